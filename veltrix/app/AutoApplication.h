// TAutoApplication: the automation object "Application" (IVTApplication) of
// the main program with the private host interface IApplication, and its
// class in this process's running-object table and class registrations.
//
// The members are those of TApplication: the typed interface forwards to it,
// and late binding uses TApplication's published members (its Q_PROPERTY and
// Q_INVOKABLE face and DispId class infos), so the names are declared once.
// The members that hand out other subsystems' objects and the add-in
// commands are published here; a name is looked up here first.
// The object is counted; the application holds one reference and clients
// more. A client may keep its reference past the application's end: from then
// on every call fails with RPC_E_DISCONNECTED instead of reaching freed memory.
#pragma once

#include <functional>

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/App.h"

#include <QPointer>

class TAutoApplication final : public TAutoObjectEx<IVTApplication, IApplication>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTApplication")
    Q_CLASSINFO("DispId:Application", "4")
    Q_CLASSINFO("DispId:Windows", "5")
    Q_CLASSINFO("DispId:Documents", "6")
    Q_CLASSINFO("DispId:MainWindow", "7")
    Q_CLASSINFO("DispId:ActiveDocument", "10")
    Q_CLASSINFO("DispId:ActiveWindow", "11")
    Q_CLASSINFO("DispId:Connections", "12")
    Q_CLASSINFO("DispId:MessageFilters", "13")
    Q_CLASSINFO("DispId:SymbolsManager", "14")
    Q_CLASSINFO("DispId:TextEditor", "15")
    Q_CLASSINFO("DispId:Signals", "19")
    Q_CLASSINFO("DispId:SetAddInInfo", "24")
    Q_CLASSINFO("DispId:AddCommand", "25")
    Q_CLASSINFO("DispId:AddCommandBarButton", "26")
    Q_CLASSINFO("DispId:GetPrivateObject", "28")
    Q_CLASSINFO("DispId:AddIns", "30")
    Q_CLASSINFO("DispId:ActiveProject", "35")
    Q_CLASSINFO("DispId:VBSMacroFiles", "39")
    Q_CLASSINFO("DispId:ReceiveMessages", "40")
    Q_CLASSINFO("DispId:TransmitMessages", "41")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTWindows> Windows READ Windows)
    Q_PROPERTY(ComPtr<IVTDocuments> Documents READ Documents)
    Q_PROPERTY(ComPtr<IVTWindow> MainWindow READ MainWindow)
    Q_PROPERTY(ComPtr<IVTDocument> ActiveDocument READ ActiveDocument)
    Q_PROPERTY(ComPtr<IVTWindow> ActiveWindow READ ActiveWindow)
    Q_PROPERTY(ComPtr<IVTConnections> Connections READ Connections)
    Q_PROPERTY(ComPtr<IVTMessageFilters> MessageFilters READ MessageFilters)
    Q_PROPERTY(ComPtr<IVTSymbolsManager> SymbolsManager READ SymbolsManager)
    Q_PROPERTY(ComPtr<IVTTextEditor> TextEditor READ TextEditor)
    Q_PROPERTY(ComPtr<IVTSignals> Signals READ Signals)
    Q_PROPERTY(ComPtr<IVTAddIns> AddIns READ AddIns)
    // As an interface, so that a script sees Nothing without a project.
    Q_PROPERTY(ComPtr<IDispatch> ActiveProject READ ActiveProject)
    Q_PROPERTY(ComPtr<IVTVBSMacroFiles> VBSMacroFiles READ VBSMacroFiles)
    Q_PROPERTY(ComPtr<IVTReceiveMessages> ReceiveMessages READ ReceiveMessages)
    Q_PROPERTY(ComPtr<IVTTransmitMessages> TransmitMessages READ TransmitMessages)

public:
    // Counted from the start, with one reference for the caller.
    static TAutoApplication *create(TApplication *app);
    // The symbols part's copy-or-link question behind IApplication.AddSymbolsToProject.
    static void SetAddSymbolsToProject(std::function<int32_t()> run);

    // The application has ended: calls fail from now on.
    void disconnect() { m_app.clear(); }
    IVTApplication *intf() { return this; }

    // IVTApplication and IApplication, and the delegated interfaces:
    // IConnectionPointContainer (the events hub's), IKeyboardMap (the
    // registered keyboard map's), IThreadSyncHelper (the application's) and
    // IVTPropertiesProvider (a provider of the settings' property list).
    HRESULT QueryInterface(const IID &iid, void **object) override;

    // --- late binding: the members published here, then TApplication's ------
    HRESULT GetTypeInfo(uint32_t index, LCID, ITypeInfo **info) override;
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids) override;
    HRESULT Invoke(DISPID dispid, const IID &, LCID, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override;
    HRESULT GetDispID(const QString &name, uint32_t, DISPID *id) override;

    // --- IVTApplication ---------------------------------------------------------
    // The objects of other subsystems come from their registered providers
    // (TAppObjects); while a subsystem is not built its getter fails with a
    // text that names it.
    QString Name() override;
    bool IsActive() override;
    void setIsActive(bool value) override;
    QString FullName() override;
    QString Path() override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTWindows> Windows() override;
    ComPtr<IVTDocuments> Documents() override;
    ComPtr<IVTWindow> MainWindow() override;
    QString Version() override;
    QString RegistryRoot() override;
    ComPtr<IVTDocument> ActiveDocument() override;
    ComPtr<IVTWindow> ActiveWindow() override;
    ComPtr<IVTConnections> Connections() override;
    ComPtr<IVTMessageFilters> MessageFilters() override;
    ComPtr<IVTSymbolsManager> SymbolsManager() override;
    ComPtr<IVTTextEditor> TextEditor() override;
    void Quit() override;
    QString CurrentDirectory() override;
    void setCurrentDirectory(const QString &value) override;
    ComPtr<IVTSignals> Signals() override;
    void PrintToOutputWindow(const QString &message) override;
    void Wait(int32_t millis) override;
    int32_t Handle() override;
    void ExecuteCommand(const QString &szCommandName, const Variant &vParameter) override;
    // For add-ins only (TAddInCommands): the cookie names the add-in.
    Q_INVOKABLE void SetAddInInfo(int32_t nInstanceHandle, IDispatch *pCmdDispatch, int32_t nIDGraphicsResource,
                                  int32_t nGraphicsOffset, int32_t dwCookie) override;
    Q_INVOKABLE bool AddCommand(const QString &szCmdName, const QString &szMethodName, int32_t nGraphicsOffset,
                                int32_t dwCookie) override;
    Q_INVOKABLE void AddCommandBarButton(const QString &szCmdName, int32_t dwCookie) override;
    void AddKeybinding(const QString &szKey, const QString &szCommandName) override;
    // "OutputWindow", "WatchWindow", "ConnectionsWindow", "WatchTool" in any
    // letter case; any other name gives nothing.
    Q_INVOKABLE ComPtr<IUnknown> GetPrivateObject(const QString &szName) override;
    ComPtr<IVTAddIns> AddIns() override;
    double CurrentTime() override;
    QString ApplicationDataDirectory() override;
    int32_t GetCommandShortcut(const QString &szCommandName) override;
    ComPtr<IDispatch> ActiveProject() override;
    void NewProject(const QString &szName, const QString &szPath) override;
    QString TimeFormat() override;
    void setTimeFormat(const QString &value) override;
    QString TimeToString(double value, const Variant &vFormat) override;
    ComPtr<IVTVBSMacroFiles> VBSMacroFiles() override;
    ComPtr<IVTReceiveMessages> ReceiveMessages() override;
    ComPtr<IVTTransmitMessages> TransmitMessages() override;

    // --- IApplication -------------------------------------------------------
    void ResetAdvancedOptions() override;
    void WriteAdvancedSettings() override;
    ComPtr<IUnknown> GetCommands() override;
    ComPtr<IUnknown> GetFontsAndColors() override;
    bool GetUserHasAdminRights() override;
    int64_t GetInstanceHandle() override;
    ComPtr<IUnknown> GetStandardMacroFiles() override;
    ComPtr<IUnknown> GetTraceManager() override;
    ComPtr<IUnknown> GetUserTools() override;
    QString GetArgumentVariableName(int32_t index) override;
    uint32_t GetStyleColor(int32_t index) override;
    int32_t GetSignalNameDisplayMode() override;
    // The property operations reach the properties window; without one
    // they change nothing and answer 0 or false.
    void ClearProperties() override;
    int32_t AddProperties(IVTProperties *properties) override;
    void RemoveProperties(int32_t cookie) override;
    void ShowProperties(int32_t cookie) override;
    int32_t AddAndShowProperties(IVTProperties *properties) override;
    bool ContainsProperties(int32_t cookie) override;
    void UpdateProperties() override;
    const TypeLib *GetTypeLib() override;
    int32_t GetDecimalPlaces() override;
    void OutputMessage(const QString &text, int32_t type) override;
    bool GetJ1939Enabled() override;
    QString GetHelpFile() override;
    int64_t GetDialogHandle() override { return m_dialogHandle; }
    void SetDialogHandle(int64_t handle) override { m_dialogHandle = handle; }
    QString GetStyleName() override;
    QString GetDarkSkinFileName() override;
    int32_t GetLanguage() override;
    int32_t AddSymbolsToProject() override;
    QString Translate(const QString &text) override;
    void OpenProjectAsync(const QString &fileName) override;
    ComPtr<IDispatch> CreateProject() override;
    ComPtr<IDispatch> CreateCANAccessClient() override;
    bool GetAutoSaveOnApply() override;
    bool GetDebugLogEnabled() override;
    void ExecuteCommandAsync(const QString &command) override;

private:
    explicit TAutoApplication(TApplication *app);
    // The live application; throws EOleSysError RPC_E_DISCONNECTED after its end.
    TApplication &app() const;

    QPointer<TApplication> m_app;
    int64_t m_dialogHandle = 0;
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
