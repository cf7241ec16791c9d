#include "addins/j1939/server/MivoJ1939AddIn.h"

#include "addins/j1939/CANEngine.h"
#include "addins/j1939/J1939Texts.h"
#include "common/AfxMessageBox.h"
#include "common/ZentLanguage.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Application.h"

CMivoJ1939AddIn::CMivoJ1939AddIn() : TAutoObjectEx(&J1939AddIn6TypeLib(), IID_IMivoJ1939AddIn) {}

void ShowJ1939ErrorBox(const QString &text, const QString &caption)
{
    TMessageBoxRequest request = AfxMessageBoxRequest(QString(), text, mtError, MsgButtons({mbOK}), false);
    request.Title = caption;
    AfxShowMessageBox(request);
}

bool CMivoJ1939AddIn::OnConnection(IDispatch *pApp, bool, int32_t dwCookie)
{
    if (!pApp)
        throw EOleSysError(E_POINTER);
    m_cookie = dwCookie;
    ComPtr<IVTApplication> app = ComPtr<IDispatch>(pApp).as<IVTApplication>();
    if (!app)
        return false;
    ApplyJ1939Language(ZentReadHostLanguage());
    // The engine's errors are shown by the host's message box.
    clsCANEngine::SetErrorReport(ShowJ1939ErrorBox);
    try {
        // No command dispatch and no images: the add-in adds no commands.
        // Linux has no module instance handle to give.
        app->SetAddInInfo(0, nullptr, -1, -1, dwCookie);
    } catch (...) {
        return false;
    }
    return true;
}
