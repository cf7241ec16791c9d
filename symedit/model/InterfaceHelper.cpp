#include "symedit/model/InterfaceHelper.h"

#include "symedit/model/SymEditTexts.h"

#include "mivosym/automation/MivoSymIntf.h"
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComRuntime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace symedit {

TIInterfaceHelper::TIInterfaceHelper(bool allowRegistered, const QString &libraryPath) : m_allowRegistered(allowRegistered)
{
    m_path = libraryPath.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MivoSym.so"))
                                   : libraryPath;
    m_loader = std::make_unique<TCOMObjectLoader>(m_path);
}

TIInterfaceHelper::~TIInterfaceHelper() = default;

bool TIInterfaceHelper::GetISymbolsObject(ComPtr<ISymbols> &object)
{
    QString ignored;
    return GetISymbolsObject(object, ignored);
}

bool TIInterfaceHelper::GetKeywords(QStringList &words)
{
    words.clear();
    ComPtr<ISymbols> lib;
    if (!GetISymbolsObject(lib))
        return false;
    try {
        ComPtr<ISymbolsTools> tools = queryInterface<ISymbolsTools>(lib.get());
        if (!tools)
            return false;
        const int n = tools->GetKeywordCount();
        for (int i = 0; i < n; ++i)
            words << tools->GetKeyword(i).toString();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TIInterfaceHelper::GetISymbolsObject(ComPtr<ISymbols> &object, QString &errorText)
{
    object = nullptr;
    errorText.clear();
    try {
        if (QFileInfo::exists(m_path)) {
            if (m_loader->GetObjectInterface(CLSID_Symbols, object))
                return true;
            errorText = ZentFormat(SYMObj_ErrInterfaceSymFailed, {m_loader->lastError()});
            return false;
        }
        if (!m_allowRegistered) {
            errorText = ZentGetResourceString(SYMObj_ErrInterfaceSymNotLoaded);
            return false;
        }
        const HRESULT hr = CoCreateInstance(CLSID_Symbols, nullptr, CLSCTX_INPROC_SERVER, IID_ISymbols, object.putVoid());
        if (FAILED(hr) || !object) {
            object = nullptr;
            errorText = ZentFormat(SYMObj_ErrInterfaceSymFailed, {hresultText(hr)});
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        object = nullptr;
        errorText = ZentFormat(SYMObj_ErrInterfaceSymExcepted, {QString::fromUtf8(e.what())});
        return false;
    }
}

} // namespace symedit
