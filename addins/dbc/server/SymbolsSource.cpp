/*
 * Creates symbols objects from the symbols library, with the registered class as the fallback. The
 * path, the loader and the failure flag are shared by all callers under one mutex. The loader is
 * made on first use and kept, and setting a path discards it together with a remembered failure,
 * so the new library gets its own attempt.
 */
#include "addins/dbc/server/SymbolsSource.h"

#include "addins/dbc/ui/DbcAddInTexts.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComRuntime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <memory>

namespace dbcaddin {
namespace {

QMutex g_mutex;
QString g_path;
std::unique_ptr<TCOMObjectLoader> g_loader;
// The library is there but cannot be loaded.
bool g_unloadable = false;

} // namespace

void SetSymbolsLibraryPath(const QString &absolutePath)
{
    QMutexLocker lock(&g_mutex);
    g_path = absolutePath;
    g_loader.reset();
    g_unloadable = false;
}

QString SymbolsLibraryPath()
{
    QMutexLocker lock(&g_mutex);
    if (!g_path.isEmpty())
        return g_path;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("MivoSym.so"));
}

ComPtr<ISymbols> NewSymbolsObject()
{
    // Fetched before the lock below: SymbolsLibraryPath takes the same mutex, which is not
    // recursive, so calling it inside would deadlock.
    const QString path = SymbolsLibraryPath();
    ComPtr<ISymbols> object;
    // A relative path or a missing file goes straight to the registered class, without a message.
    if (QFileInfo(path).isAbsolute() && QFileInfo::exists(path)) {
        QString reason;
        {
            // The lock ends with this block, so the mutex is not held while the message box waits
            // for its answer.
            QMutexLocker lock(&g_mutex);
            if (!g_unloadable) {
                if (!g_loader)
                    g_loader = std::make_unique<TCOMObjectLoader>(path);
                if (g_loader->GetObjectInterface(CLSID_Symbols, object))
                    return object;
                // A library that loads but serves no symbols object is no
                // case for the registered class.
                if (!g_loader->moduleNotLoaded())
                    return object;
                g_unloadable = true;
                reason = g_loader->lastError();
            }
        }
        // Said once; from then on the registered class stands in.
        if (!reason.isEmpty())
            ShowMessage(TMsgKind::Information,
                        ZentGetResourceString(InterfaceHlp_LoadLibraryFailed) + QStringLiteral("\n\n") + reason);
    }
    // The result is not checked; the caller recognises a failure by the null object.
    CoCreateInstance(CLSID_Symbols, nullptr, CLSCTX_INPROC_SERVER, IID_ISymbols, object.putVoid());
    return object;
}

} // namespace dbcaddin
