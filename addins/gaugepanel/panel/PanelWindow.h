#pragma once
// TPanelWindow (coclass InstrumentsPanel): the panel document window as the
// host sees it. It owns the panel widget until the host takes it, binds to
// the host window and document, loads and saves the panel through the
// document stream and runs the commands of IInstrumentsPanel.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/GaugePanel6/GaugePanel6.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/ControlWidget.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/Extensibility.h"
#include "typelibs/Veltrix6/PlotterHost.h"
#include "typelibs/Veltrix6/Streams.h"
#include "typelibs/Veltrix6/Windows.h"


#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelEditCommands.h"

#include <memory>

class TEventSink;

class TPanelWindow final
    : public TAutoObjectEx<IInstrumentsPanel, IVTToolWindow, IVTToolDocument, IVTControlWidget, IFullScreen>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IInstrumentsPanel")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Scenes", "3")
    Q_CLASSINFO("DispId:ActiveScene", "4")
    Q_CLASSINFO("DispId:RunMode", "5")
    Q_CLASSINFO("DispId:ExecuteCommand", "16")
    Q_CLASSINFO("DispId:QueryCommandStatus", "17")
    Q_CLASSINFO("DispId:FitToContents", "32")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTWindow> Parent READ Parent)
    Q_PROPERTY(ComPtr<IDispatch> Scenes READ Scenes)
    Q_PROPERTY(ComPtr<IDispatch> ActiveScene READ ActiveScene)
    Q_PROPERTY(bool RunMode READ RunMode WRITE setRunMode)

public:
    TPanelWindow();
    ~TPanelWindow() override;

    // --- IInstrumentsPanel ---
    ComPtr<IVTApplication> Application() override { return m_pApp; }
    ComPtr<IVTWindow> Parent() override { return m_pWnd; }
    ComPtr<IDispatch> Scenes() override;
    ComPtr<IDispatch> ActiveScene() override;
    bool RunMode() override;
    void setRunMode(bool value) override;
    Q_INVOKABLE void ExecuteCommand(int32_t ID) override;
    Q_INVOKABLE int32_t QueryCommandStatus(int32_t ID) override;
    Q_INVOKABLE void FitToContents() override;

    // --- IVTToolWindow ---
    bool OnWindowCreate(IVTWindow *pWnd) override;
    void OnWindowDestroy() override;
    QString QueryHelpFile() override;
    int32_t QueryHelpContext() override { return 1000; }

    // --- IVTToolDocument ---
    void OnDocumentCreate(IVTDocument *) override {}
    void OnDocumentDestroy() override {}
    void OnSave(IVTStream *pStream) override;
    // False, with nothing changed, when the stream's size cannot be had.
    bool OnLoad(IVTStream *pStream) override;

    // --- IFullScreen: how the program tells a hosted content (its window
    // holds the add-in's widget inside a host of its own) ---
    HRESULT SetFullScreen() override;
    HRESULT CancelFullScreen() override;

    // --- IVTControlWidget ---
    QWidget *Widget() override;

    TInstrumentsPanel *Panel() const { return m_panel; }
    // IEditCommands, beside the window's own interfaces.
    HRESULT QueryInterface(const IID &iid, void **object) override;

private:
    void connectAppEvents();
    // The host's options: how signal names show, the keys of its commands.
    void readSignalNameDisplayMode();
    void optionsChanged();
    // The host's style: dark or not and its theme colours, to the panel.
    void styleChanged();
    // Cleared when the panel goes, before its children (the host's holder of
    // this object among them) do.
    TInstrumentsPanel *m_panel = nullptr;
    ComPtr<IVTApplication> m_pApp;
    ComPtr<IVTWindow> m_pWnd;
    // The host activated a window: when it is this panel's, the properties
    // window shows the panel's selection (or its scene) instead of what
    // another window put there.
    void windowActivated(DISPPARAMS *params);
    ComPtr<IVTDocument> m_pDocument;
    TPanelEditCommands m_editCommands {this};
    // The host application's events (symbols activated or left, options,
    // style).
    std::unique_ptr<TEventSink> m_AppEventSink;
};
