/*
 * Gets a symbols object either from a library file or from the registered class. GetISymbolsObject
 * asks ModulePath for the file, loads it through TCOMObjectLoader if it exists and otherwise turns
 * to CoCreateInstance. The path override is shared by the whole process and guarded by a mutex,
 * while load type and last error belong to each helper. Failures, exceptions included, come back
 * as false with a text.
 */
#include "arxmlimport/InterfaceHelper.h"

#include "mivosym/automation/MivoSymIntf.h"
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComRuntime.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <dlfcn.h>

namespace arxml {
namespace {

QMutex g_pathLock;
QString g_modulePath;

QString ownFolder()
{
    // dladdr maps this function's address to the module that contains it, so the folder is the
    // library's own and not the host program's.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&ownFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QString();
}

} // namespace

void TIInterfaceHelper::SetModulePath(const QString &path)
{
    QMutexLocker lock(&g_pathLock);
    g_modulePath = path;
}

QString TIInterfaceHelper::ModulePath()
{
    QMutexLocker lock(&g_pathLock);
    if (!g_modulePath.isEmpty())
        return g_modulePath;
    return QDir(ownFolder()).absoluteFilePath(QStringLiteral("MivoSym.so"));
}

bool TIInterfaceHelper::GetISymbolsObject(ComPtr<ISymbols> &obj)
{
    obj = nullptr;
    m_eLoadType = isltNone;
    try {
        const QString path = ModulePath();
        const bool present = QFileInfo::exists(path);
        if (present) {
            TCOMObjectLoader loader(path);
            if (loader.GetObjectInterface(CLSID_Symbols, obj)) {
                m_eLoadType = isltDynamic;
                return true;
            }
            // A file that exists but yields no object ends the attempt here, even if the
            // registered class is allowed.
            m_lastError = loader.lastError();
            return false;
        }
        m_lastError = QStringLiteral("The symbols library '%1' is missing").arg(path);
        if (!m_fCanLoadRegistered)
            return false;
        const HRESULT hr = CoCreateInstance(CLSID_Symbols, nullptr, CLSCTX_INPROC_SERVER, iidOf<ISymbols>(), obj.putVoid());
        if (FAILED(hr) || !obj) {
            obj = nullptr;
            m_lastError = QStringLiteral("The class Symbols is not available: %1").arg(hresultText(hr));
            return false;
        }
        m_eLoadType = isltRegistered;
        return true;
    } catch (const std::exception &e) {
        obj = nullptr;
        m_lastError = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace arxml
