#include "veltrix/symbols/SymbolsManager.h"

#include "veltrix/symbols/ShownPropertySet.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/VariableSignal.h"

#include "veltrix/symbols/SymbolsLibrary.h"
#include "veltrix/symbols/SymbolsReadLock.h"
#include "veltrix/symbols/SymbolsTexts.h"

#include "common/Format.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/Language.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/J1939DefaultSymbols.h"
#include "veltrix/connections/XmtMessages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

TSymbolsManager *g_manager = nullptr;

std::unique_ptr<TEnum> reservedTable(const char *name, int32_t errLo, int32_t errHi, int32_t naLo, int32_t naHi)
{
    auto e = std::make_unique<TEnum>(nullptr, QString::fromLatin1(name));
    e->SetHexStrings(true);
    e->AddValue(errLo, errHi, QStringLiteral("Error"));
    e->AddValue(naLo, naHi, QStringLiteral("Not available"));
    return e;
}

} // namespace

// ---- the default host ----

QString ISymbolsManagerHost::ResolveFileName(const QString &name)
{
    return J1939DefaultSymbols::IsName(name) ? J1939DefaultSymbols::Path() : name;
}

std::unique_ptr<TSymbols> ISymbolsManagerHost::Load(const QString &fullName)
{
    QFile file(fullName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    if (const QString refusal = SymbolsLibrary::FileSizeRefusal(fullName, file.size()); !refusal.isEmpty()) {
        OutputMessage(refusal, 3);
        return nullptr;
    }
    SymbolsLibrary::TParseOptions options;
    options.documentName = QFileInfo(fullName).fileName();
    options.encrypted = fullName.endsWith(QLatin1String(".csym"), Qt::CaseInsensitive);
    std::unique_ptr<TSymbols> symbols;
    TParseErrorInfo err;
    // Encrypted files are bytes, which the library takes one character each.
    const QByteArray bytes = file.readAll();
    const QString text = options.encrypted ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    if (!SymbolsLibrary::Parse(text, options, &symbols, &err)) {
        OutputMessage(err.text, 3);
        return nullptr;
    }
    return symbols;
}

// ---- the manager ----

TSymbolsManager *TSymbolsManager::Initialize()
{
    if (!g_manager)
        g_manager = new TSymbolsManager;
    return g_manager;
}

void TSymbolsManager::Cleanup()
{
    delete g_manager;
    g_manager = nullptr;
}

TSymbolsManager *TSymbolsManager::Instance()
{
    return g_manager;
}

TSymbolsManager::TSymbolsManager()
{
    m_J1939_8BitEnum = reservedTable("J1939_Reserved_8Bit", 254, 254, 255, 255);
    m_J1939_16BitEnum = reservedTable("J1939_Reserved_16Bit", 0xFE00, 0xFEFF, 0xFF00, 0xFFFF);
    m_J1939_32BitEnum = reservedTable("J1939_Reserved_32Bit", int32_t(0xFE000000u), int32_t(0xFEFFFFFFu),
                                      int32_t(0xFF000000u), int32_t(0xFFFFFFFFu));
}

TSymbolsManager::~TSymbolsManager()
{
    SymbolsAuto::WithdrawShownProperties(m_auto);
    Clear();
    if (g_manager == this)
        g_manager = nullptr;
}

void TSymbolsManager::SetHost(ISymbolsManagerHost *host)
{
    m_host = host;
}

void TSymbolsManager::activate(TSymbols *symbols)
{
    if (TSignals *signalList = TSignals::Instance())
        TVariableSignal::BindAll(*symbols, *signalList);
    TXmtMessages::SymbolsActivated(symbols);
    Host().Activated(symbols);
}

void TSymbolsManager::deactivate(TSymbols *symbols)
{
    TVariableSignal::UnbindAll(*symbols);
    // Transmit rows point at symbols and multiplexers of the set; they let
    // go before it is freed.
    TXmtMessages::SymbolsDeactivating(symbols);
    Host().Deactivated(symbols);
}

void TSymbolsManager::Clear()
{
    for (TEntry &e : m_symbols) {
        try {
            deactivate(e.symbols.get());
        } catch (const std::exception &ex) {
            Host().DebugOut(QStringLiteral("SymbolsManager.Clear"), QString::fromUtf8(ex.what()));
        }
    }
    // The connections and the bus table drop their pointers before the
    // collections go.
    if (TConnections *c = TConnections::Instance())
        for (TConnection *con : c->Items())
            for (const TEntry &e : m_symbols)
                if (con->Symbols() == e.symbols.get())
                    con->SetSymbols(nullptr);
    {
        TSymbolsWriteLock lock;
        m_BusSymbols.fill(nullptr);
    }
    std::vector<TEntry> gone = std::move(m_symbols);
    m_symbols.clear();
    gone.clear();
}

bool TSymbolsManager::AddSymbols(const QString &fileName, int bus, TSymbols **out, bool autoActivate)
{
    *out = nullptr;
    const QString name = Host().ResolveFileName(fileName);
    if (name.isEmpty())
        return false;
    if (!QFileInfo::exists(name)) {
        if (Host().HasApplication())
            Host().OutputMessage(ZentFormat(Main_OutputFileNotFoundFmt, {name}), 3);
        return false;
    }
    const bool opening = Host().IsOpeningProject();
    if (TSymbols *loaded = FindSymbols(name)) {
        *out = loaded;
        if (!opening)
            UpdateBusSymbols();
        setBusSymbols(bus, loaded);
        return true;
    }
    std::unique_ptr<TSymbols> symbols = Host().Load(name);
    if (!symbols)
        return false;
    TSymbols *s = symbols.get();
    s->SetDocumentFullName(name);
    m_symbols.push_back({name, std::move(symbols)});
    if (!opening)
        UpdateBusSymbols();
    // The connection takes the collection right after; its bus points at it already.
    setBusSymbols(bus, s);
    if (autoActivate)
        activate(s);
    *out = s;
    return true;
}

bool TSymbolsManager::InUse(const TSymbols *symbols) const
{
    TConnections *c = TConnections::Instance();
    return c && c->FindFirstSymbolsConnection(symbols) != nullptr;
}

void TSymbolsManager::RemoveSymbols(TSymbols *symbols, bool keepDocument)
{
    if (!symbols)
        return;
    if (!InUse(symbols)) {
        auto it = std::find_if(m_symbols.begin(), m_symbols.end(),
                               [symbols](const TEntry &e) { return e.symbols.get() == symbols; });
        if (it != m_symbols.end()) {
            deactivate(symbols);
            std::unique_ptr<TSymbols> gone = std::move(it->symbols);
            m_symbols.erase(it);
            {
                TSymbolsWriteLock lock;
                for (TSymbols *&b : m_BusSymbols)
                    if (b == symbols)
                        b = nullptr;
            }
            if (!keepDocument)
                Host().CloseDocument(gone.get());
        }
    }
    UpdateBusSymbols();
}

void TSymbolsManager::UpdateBusSymbols()
{
    std::array<TSymbols *, 17> table{};
    if (TConnections *c = TConnections::Instance())
        for (int bus = 1; bus <= 16; ++bus)
            if (TConnection *con = c->FindBus(bus))
                table[size_t(bus)] = dynamic_cast<TSymbols *>(con->Symbols());
    TSymbolsWriteLock lock;
    m_BusSymbols = table;
}

void TSymbolsManager::setBusSymbols(int bus, TSymbols *symbols)
{
    if (bus < 1 || bus > 16)
        return;
    TSymbolsWriteLock lock;
    m_BusSymbols[size_t(bus)] = symbols;
}

IConnectionSymbols *TSymbolsManager::LoadForConnection(TConnection *connection)
{
    TSymbols *s = nullptr;
    const QString name = connection->SymbolsFullName().isEmpty() ? connection->GetSymbolsFileName()
                                                                  : connection->SymbolsFullName();
    AddSymbols(name, connection->Bus(), &s, true);
    return s;
}

void TSymbolsManager::ReleaseForConnection(TConnection *, IConnectionSymbols *symbols)
{
    RemoveSymbols(dynamic_cast<TSymbols *>(symbols), false);
}

void TSymbolsManager::InternalUpdateSymbols(const QString &fullName, const QString &documentName)
{
    TConnections *connections = TConnections::Instance();
    if (!connections || connections->Count() == 0) {
        Host().WarningBox(ZentGetResourceString(Symbols_NoConnection),
                          ZentGetResourceString(Symbols_AddConnectionBeforeApplyingFile));
        return;
    }
    std::vector<TConnection *> users;
    for (TConnection *c : connections->Items()) {
        const bool uses = !fullName.isEmpty() && !c->SymbolsFullName().isEmpty()
                              ? c->SymbolsFullName().compare(fullName, Qt::CaseInsensitive) == 0
                              : c->GetSymbolsFileName().compare(documentName, Qt::CaseInsensitive) == 0;
        if (uses) {
            users.push_back(c);
            c->SetSymbols(nullptr);
        }
    }
    RemoveSymbols(FindSymbols(fullName), true);
    if (connections->Count() == 1 && users.empty()) {
        connections->GetItem(0)->SetSymbolsFileName(fullName);
    } else if (connections->Count() >= 2) {
        bool enabledWithout = false;
        for (TConnection *c : connections->Items())
            if (c->Enabled() && !c->Symbols() && std::find(users.begin(), users.end(), c) == users.end())
                enabledWithout = true;
        if (users.empty() || enabledWithout) {
            for (const QString &part : Host().SelectConnections(fullName).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int bus = part.trimmed().toInt(&ok);
                if (TConnection *c = ok ? connections->FindBus(bus) : nullptr;
                    c && std::find(users.begin(), users.end(), c) == users.end())
                    c->SetSymbolsFileName(fullName);
            }
        }
    }
    TSymbols *last = nullptr;
    for (TConnection *c : users) {
        if (connections->SymbolsOnlyEnabledConnections() && !c->Enabled())
            continue;
        TSymbols *s = nullptr;
        if (!AddSymbols(fullName, c->Bus(), &s, false))
            break;
        c->SetSymbols(s);
        last = s;
    }
    UpdateBusSymbols();
    if (last)
        activate(last);
}

void TSymbolsManager::UpdateSymbolsOfDocument(const QString &name)
{
    QString fullName, documentName;
    if (Host().FindDocument(name, &fullName, &documentName))
        InternalUpdateSymbols(fullName, documentName);
}

TSymbols *TSymbolsManager::FindSymbols(const QString &fileName) const
{
    for (const TEntry &e : m_symbols)
        if (e.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return e.symbols.get();
    return nullptr;
}

TSymbols *TSymbolsManager::FindSymbolsByTitle(const QString &title) const
{
    for (const TEntry &e : m_symbols)
        if (e.symbols->Title().compare(title, Qt::CaseInsensitive) == 0)
            return e.symbols.get();
    return nullptr;
}

TSymbols *TSymbolsManager::FindSymbolsByName(const QString &name) const
{
    for (const TEntry &e : m_symbols)
        if (QFileInfo(e.fileName).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return e.symbols.get();
    return nullptr;
}

bool TSymbolsManager::FindSymbolByName(const QString &name, TSymbol **symbol) const
{
    for (const TEntry &e : m_symbols)
        if (e.symbols->GetSymbolByName(name, symbol))
            return true;
    *symbol = nullptr;
    return false;
}

TSymbols *TSymbolsManager::Item(const QString &text) const
{
    if (TSymbols *s = FindSymbols(text))
        return s;
    if (TSymbols *s = FindSymbolsByTitle(text))
        return s;
    bool ok = false;
    const int index = text.toInt(&ok);
    return ok ? Item(index) : nullptr;
}

void TSymbolsManager::SetFloatFormat(VtFloatFormat v)
{
    for (const TEntry &e : m_symbols)
        e.symbols->SetFloatFormat(v);
}

void TSymbolsManager::SetDecimalPlaces(int v)
{
    for (const TEntry &e : m_symbols)
        e.symbols->SetDecimalPlaces(v);
}

void TSymbolsManager::UnregisterAllReceivedSymbols()
{
    for (const TEntry &e : m_symbols)
        e.symbols->UnregisterAllReceivedSymbols();
}

void TSymbolsManager::ResetVariableValues(int bus)
{
    auto reset = [](TSymbols *s) {
        if (!s)
            return;
        for (int i = 0; i < s->Count(); ++i)
            for (const auto &m : s->Item(i)->Multiplexers())
                if (!m->IsRTR())
                    m->SetDataToDefault();
        // Virtual signals keep their own value: they go back to their initial one.
        for (const auto &v : s->VirtualVariables())
            if (TSignal *signal = v->Signal())
                signal->Reset();
    };
    if (bus == -1)
        for (const TEntry &e : m_symbols)
            reset(e.symbols.get());
    else
        reset(BusSymbols(bus));
}

int TSymbolsManager::MaxSymbolNameLength() const
{
    int n = 0;
    for (const TEntry &e : m_symbols)
        n = std::max(n, e.symbols->GetMaxSymbolNameLength());
    return n;
}

int TSymbolsManager::MaxMuxTextWithSymbolLength() const
{
    int n = 0;
    for (const TEntry &e : m_symbols)
        n = std::max(n, e.symbols->GetMaxMuxTextWithSymbolLength());
    return n;
}

int TSymbolsManager::MaxQualifiedNameLength() const
{
    int n = 0;
    for (const TEntry &e : m_symbols)
        n = std::max(n, e.symbols->GetMaxQualifiedNamesLength());
    return n;
}
