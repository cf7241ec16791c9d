// TAutoApplication: the automation object "Application" (IVTApplication) of
// the main program, and its class in this process's running-object table and
// class registrations.
//
// The members are those of TApplication: the typed interface forwards to it,
// and late binding uses TApplication's published members (its Q_PROPERTY and
// Q_INVOKABLE face and DispId class infos), so the names are declared once.
// The object is counted; the application holds one reference and clients
// more. A client may keep its reference past the application's end: from then
// on every call fails with RPC_E_DISCONNECTED instead of reaching freed memory.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/App.h"

#include <QPointer>

class TAutoApplication final : public TAutoObjectEx<IVTApplication>
{
public:
    // Counted from the start, with one reference for the caller.
    static TAutoApplication *create(TApplication *app);

    // The application has ended: calls fail from now on.
    void disconnect() { m_app.clear(); }
    IVTApplication *intf() { return this; }

    // --- late binding from TApplication's meta object -------------------------
    HRESULT GetTypeInfo(uint32_t index, LCID, ITypeInfo **info) override;
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids) override;
    HRESULT Invoke(DISPID dispid, const IID &, LCID, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override;
    HRESULT GetDispID(const QString &name, uint32_t, DISPID *id) override;

    // --- IVTApplication ---------------------------------------------------------
    QString Name() override;
    bool IsActive() override;
    void setIsActive(bool value) override;
    QString FullName() override;
    QString Path() override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTWindows> Windows() override { return nullptr; }
    ComPtr<IVTDocuments> Documents() override { return nullptr; }
    ComPtr<IVTWindow> MainWindow() override { return nullptr; }
    QString Version() override;
    QString RegistryRoot() override;
    ComPtr<IVTDocument> ActiveDocument() override { return nullptr; }
    ComPtr<IVTWindow> ActiveWindow() override { return nullptr; }
    ComPtr<IVTConnections> Connections() override { return nullptr; }
    ComPtr<IVTMessageFilters> MessageFilters() override { return nullptr; }
    ComPtr<IVTSymbolsManager> SymbolsManager() override { return nullptr; }
    ComPtr<IVTTextEditor> TextEditor() override { return nullptr; }
    void Quit() override;
    QString CurrentDirectory() override;
    void setCurrentDirectory(const QString &value) override;
    ComPtr<IVTSignals> Signals() override { return nullptr; }
    void PrintToOutputWindow(const QString &message) override;
    void Wait(int32_t millis) override;
    int32_t Handle() override;
    void ExecuteCommand(const QString &szCommandName, const Variant &vParameter) override;
    // The add-in list is not part of this program yet: nothing to add to.
    void SetAddInInfo(int32_t, IDispatch *, int32_t, int32_t, int32_t) override {}
    bool AddCommand(const QString &, const QString &, int32_t, int32_t) override { return false; }
    void AddCommandBarButton(const QString &, int32_t) override {}
    void AddKeybinding(const QString &szKey, const QString &szCommandName) override;
    ComPtr<IUnknown> GetPrivateObject(const QString &szName) override;
    ComPtr<IVTAddIns> AddIns() override { return nullptr; }
    double CurrentTime() override;
    QString ApplicationDataDirectory() override;
    int32_t GetCommandShortcut(const QString &szCommandName) override;
    ComPtr<IDispatch> ActiveProject() override;
    void NewProject(const QString &szName, const QString &szPath) override;
    QString TimeFormat() override;
    void setTimeFormat(const QString &value) override;
    QString TimeToString(double value, const Variant &vFormat) override;
    ComPtr<IVTVBSMacroFiles> VBSMacroFiles() override { return nullptr; }
    ComPtr<IVTReceiveMessages> ReceiveMessages() override { return nullptr; }
    ComPtr<IVTTransmitMessages> TransmitMessages() override { return nullptr; }

private:
    explicit TAutoApplication(TApplication *app);
    // The live application; throws EOleSysError RPC_E_DISCONNECTED after its end.
    TApplication &app() const;

    QPointer<TApplication> m_app;
};

// The application's places in this process's registrations: the running
// object table (weak registration) and the class object of CLSID_Application
// (single use when started for automation, so that a second client request
// is not served by this instance). Each step that fails is reported through
// the returned text and leaves the others standing.
class TApplicationRegistration
{
public:
    QString Register(IUnknown *object, bool singleUse);
    void Revoke();
    bool Registered() const { return m_rotCookie != 0; }

private:
    uint32_t m_rotCookie = 0;
    uint32_t m_classCookie = 0;
    ComPtr<IUnknown> m_factory;
};
