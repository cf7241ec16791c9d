#pragma once

// The add-in object (coclass MivoJ1939AddIn): it only connects to the host,
// which then allows the J1939 protocol of its connections. It registers no
// commands, buttons or document kinds.

#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "typelibs/J1939AddIn6.h"
#include "typelibs/Veltrix6/Extensibility.h"

// An engine error as a message box with an error icon and OK, titled caption.
void ShowJ1939ErrorBox(const QString &text, const QString &caption);

class CMivoJ1939AddIn final : public TAutoObjectEx<IMivoJ1939AddIn, IVTExtensibility>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoJ1939AddIn")

public:
    CMivoJ1939AddIn();

    // E_POINTER (thrown) for a null application; false when the host lacks
    // IVTApplication or refuses the add-in's information.
    bool OnConnection(IDispatch *pApp, bool bFirstTime, int32_t dwCookie) override;
    void OnDisconnection(bool) override {}
    void QueryCommandStatus(int32_t, VtCommandStatus &Status) override { Status = vtCommandStatusEnabled; }

    int32_t Cookie() const { return m_cookie; }

private:
    int32_t m_cookie = 0;
};
