#include "symedit/model/InterfaceHelper.h"

#include "symedit/model/ArxmlInterface.h"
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

TResultType TIInterfaceHelper::RunArxmlImport(TArxmlInterface &arxml, QWidget *owner, int formatVersion,
                                              ComPtr<ISymbols> &objSyms)
{
    ISymbols *target = objSyms.get();
    if (!arxml.Import(owner, formatVersion, &target)) {
        objSyms = nullptr;
        return resCanceled;
    }
    return resOK;
}

bool TIInterfaceHelper::RunArxmlLoad(TArxmlInterface &arxml, const QString &fileName, ComPtr<ISymbols> &objSyms,
                                     QString &errorText, QStringList *errorList)
{
    ISymbols *target = objSyms.get();
    if (!arxml.Load(fileName, kFormat60, &target)) {
        arxml.GetLastErrorText(errorText);
        if (errorText.isEmpty())
            errorText = ZentGetResourceString(SYMObj_ImportNotInstalled);
        objSyms = nullptr;
        return false;
    }
    if (errorList)
        arxml.GetLastErrorList(errorList);
    return true;
}

TResultType TIInterfaceHelper::ImportARXML(QWidget *owner, int formatVersion, ComPtr<ISymbols> &objSyms,
                                           QString &errorText)
{
    errorText.clear();
    if (!GetISymbolsObject(objSyms, errorText))
        return resError;
    return RunArxmlImport(ArxmlInterface(), owner, formatVersion, objSyms);
}

bool TIInterfaceHelper::OpenARXML(const QString &fileName, ComPtr<ISymbols> &objSyms, QString &errorText,
                                  QStringList *errorList)
{
    errorText.clear();
    if (!GetISymbolsObject(objSyms, errorText))
        return false;
    return RunArxmlLoad(ArxmlInterface(), fileName, objSyms, errorText, errorList);
}

} // namespace symedit
