#include "addins/dbc/server/SymbolsSource.h"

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

} // namespace

void SetSymbolsLibraryPath(const QString &absolutePath)
{
    QMutexLocker lock(&g_mutex);
    g_path = absolutePath;
    g_loader.reset();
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
    const QString path = SymbolsLibraryPath();
    ComPtr<ISymbols> object;
    if (QFileInfo(path).isAbsolute() && QFileInfo::exists(path)) {
        QMutexLocker lock(&g_mutex);
        if (!g_loader)
            g_loader = std::make_unique<TCOMObjectLoader>(path);
        g_loader->GetObjectInterface(CLSID_Symbols, object);
        return object;
    }
    CoCreateInstance(CLSID_Symbols, nullptr, CLSCTX_INPROC_SERVER, IID_ISymbols, object.putVoid());
    return object;
}

} // namespace dbcaddin
