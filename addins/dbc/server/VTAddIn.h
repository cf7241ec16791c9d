#pragma once
// TVTAddIn (class VTAddIn): connects the DBC add-in to the main program,
// which then opens ".dbc" files as documents of the add-in's own type;
// TCommands is the command object it hands the host.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/DbcAddIn6.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Extensibility.h"

class TCommands final : public TAutoIntfObjectEx<ICANdbImportCommands>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ICANdbImportCommands")
    Q_CLASSINFO("DispId:ImportDBC", "1")

public:
    explicit TCommands(IVTApplication *app);
    // A new DBC document; its window offers the file row to choose the file.
    Q_INVOKABLE void ImportDBC() override;
    // The active CANdbImport window answers; else offset 0 is enabled.
    void QueryCommandStatus(int32_t nBitmapOffset, VtCommandStatus &Status);

private:
    ComPtr<IVTApplication> m_app;
};

class TVTAddIn final : public TAutoObjectEx<IVTExtensibility>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTExtensibility")

public:
    TVTAddIn();
    ~TVTAddIn() override;

    // False (and a warning box) for a host whose version is not 6.
    bool OnConnection(IDispatch *pApp, bool bFirstTime, int32_t dwCookie) override;
    void OnDisconnection(bool bLastTime) override;
    void QueryCommandStatus(int32_t nBitmapOffset, VtCommandStatus &Status) override;

    // The 12 LF-separated fields the host's document list takes.
    static QString DocumentString();
    // The help file beside the host: <host path>/Help/<AddIn_HelpFile>.
    static QString HelpFile();

private:
    int32_t m_dwCookie = 0;
    ComPtr<IVTApplication> m_pApp;
    TCommands *m_commands = nullptr;
};

// The document kind of DBC documents.
inline constexpr const char *kDbcDocumentKind = "{2F2A1F0C-D8AE-4431-B845-56AE4626C053}";
