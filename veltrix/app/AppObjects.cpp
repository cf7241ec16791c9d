/*
 * Keeps one provider function per kind of application object in a table guarded by a mutex.
 * Subsystems fill their slot with Register, and Get runs the provider anew on each request, so
 * nothing is cached here. A parallel constant table supplies the names for the error raised when a
 * slot is empty.
 */
#include "veltrix/app/AppObjects.h"

#include <QMutex>

#include <array>

namespace {

struct TSlot {
    const char *member;
    const char *part;
};

// Rows are matched to TAppObjectKind by position alone, so both must be changed together and in
// the same order. A row too few would still compile and leave null names at the end.
constexpr std::array<TSlot, size_t(TAppObjectKind::Count)> kSlots{{
    {"Windows", "the window list"},
    {"Documents", "the document list"},
    {"MainWindow", "the main window"},
    {"ActiveDocument", "the document list"},
    {"ActiveWindow", "the window list"},
    {"Connections", "the connections"},
    {"MessageFilters", "the message filters"},
    {"SymbolsManager", "the symbols manager"},
    {"TextEditor", "the text editor"},
    {"Signals", "the signals"},
    {"AddIns", "the add-in list"},
    {"VBSMacroFiles", "the VBS macro files"},
    {"ReceiveMessages", "the receive list"},
    {"TransmitMessages", "the transmit list"},
    {"KeyboardMap", "the keyboard map"},
    {"GetCommands", "the command list"},
    {"GetFontsAndColors", "the fonts and colours"},
    {"GetStandardMacroFiles", "the standard macro files"},
    {"GetTraceManager", "the trace manager"},
    {"GetUserTools", "the external tools"},
    {"GetPrivateObject(\"OutputWindow\")", "the output window"},
    {"GetPrivateObject(\"WatchWindow\")", "the watch window"},
    {"GetPrivateObject(\"ConnectionsWindow\")", "the connections window"},
    {"GetPrivateObject(\"WatchTool\")", "the watch window"},
}};

// Registered from the main thread at start-up, read from any thread that
// calls the application.
QMutex g_lock;
std::array<TAppObjects::Provider, size_t(TAppObjectKind::Count)> g_providers;

// Keeps array access in bounds: a negative value turns into a huge size_t and, like Count itself,
// falls to slot 0.
size_t index(TAppObjectKind kind)
{
    return size_t(kind) < g_providers.size() ? size_t(kind) : 0;
}

} // namespace

// A second registration for a kind replaces the first.
void TAppObjects::Register(TAppObjectKind kind, Provider provider)
{
    QMutexLocker lock(&g_lock);
    g_providers[index(kind)] = std::move(provider);
}

// Storing an empty function makes IsRegistered false and Get raise again. A Get that copied the
// provider just before can still run it afterwards, so what the provider uses must outlive such a
// call.
void TAppObjects::Unregister(TAppObjectKind kind)
{
    Register(kind, nullptr);
}

bool TAppObjects::IsRegistered(TAppObjectKind kind)
{
    QMutexLocker lock(&g_lock);
    return static_cast<bool>(g_providers[index(kind)]);
}

QString TAppObjects::MemberName(TAppObjectKind kind)
{
    return QString::fromLatin1(kSlots[index(kind)].member);
}

ComPtr<IUnknown> TAppObjects::Get(TAppObjectKind kind)
{
    // The provider is copied under the lock but called after its release. It may then take its
    // time or ask for another object through Get; with the non-recursive mutex still held, that
    // would deadlock.
    Provider provider;
    {
        QMutexLocker lock(&g_lock);
        provider = g_providers[index(kind)];
    }
    if (!provider)
        throw EOleSysError(E_NOTIMPL, QStringLiteral("Application.%1: %2 is not part of this program yet")
                                          .arg(MemberName(kind), QString::fromLatin1(kSlots[index(kind)].part)));
    return provider();
}
