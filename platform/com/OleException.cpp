#include "platform/com/OleException.h"

#include "platform/com/ErrorInfo.h"

void OleCheck(HRESULT hr)
{
    if (FAILED(hr))
        raiseFromErrorInfo(hr);
}

void raiseFromErrorInfo(HRESULT hr)
{
    ComPtr<IErrorInfo> info;
    QString source, description, helpFile;
    uint32_t helpContext = 0;
    if (GetErrorInfo(0, info.put()) == S_OK && info) {
        info->GetSource(&source);
        info->GetDescription(&description);
        info->GetHelpFile(&helpFile);
        info->GetHelpContext(&helpContext);
    }
    if (hr == E_SILENT_ABORT)
        throw EAbort(description);
    if (description.isEmpty())
        description = hresultText(hr);
    throw EOleException(hr, description, source, helpFile, static_cast<int>(helpContext));
}

HRESULT resultOfException(std::exception_ptr e, QString *description, int *helpContext)
{
    QString text;
    int context = -1;
    HRESULT hr = E_UNEXPECTED;
    try {
        std::rethrow_exception(e);
    } catch (const EAbort &ex) {
        hr = E_SILENT_ABORT;
        text = ex.message();
        context = ex.helpContext();
    } catch (const EOleSysError &ex) {
        if (FAILED(ex.errorCode()))
            hr = ex.errorCode();
        text = ex.message();
        context = ex.helpContext();
    } catch (const Exception &ex) {
        text = ex.message();
        context = ex.helpContext();
    } catch (const std::exception &ex) {
        text = QString::fromUtf8(ex.what());
        context = 0;
    } catch (...) {
        // Not an exception object: no text, no help context.
    }
    if (description)
        *description = text;
    if (helpContext)
        *helpContext = context;
    return hr;
}

HRESULT handleSafeCallException(const IID &errorIID, const QString &source, const QString &helpFile)
{
    QString description;
    int helpContext = 0;
    HRESULT hr = resultOfException(std::current_exception(), &description, &helpContext);
    ComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.put())) || !create)
        return E_UNEXPECTED;
    create->SetGUID(errorIID);
    if (!source.isEmpty())
        create->SetSource(source);
    if (!helpFile.isEmpty())
        create->SetHelpFile(helpFile);
    if (!description.isEmpty())
        create->SetDescription(description);
    if (helpContext != 0)
        create->SetHelpContext(static_cast<uint32_t>(helpContext));
    SetErrorInfo(0, create.as<IErrorInfo>().get());
    return hr;
}
