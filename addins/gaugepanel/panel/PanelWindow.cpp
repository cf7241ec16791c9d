/*
 * Links the panel widget to its host as an automation object. OnWindowCreate stores the window,
 * application and document, hands their services to the panel and gives it hooks that call back
 * into the host; OnWindowDestroy takes all this away again. Application events come in through one
 * sink and are passed on to the panel, while OnSave and OnLoad move its content through a host
 * stream. The widget can end before this object, and m_panel is null from then on.
 */
#include "addins/gaugepanel/panel/PanelWindow.h"

#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/PanelThreads.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ScenesAutomation.h"
#include "common/ZentResourceStrings.h"
#include "common/automation/EventSink.h"
#include "platform/com/ErrorInfo.h"
#include "common/automation/HostStyle.h"
#include "typelibs/Veltrix6Events.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QDir>

TPanelWindow::TPanelWindow() : TAutoObjectEx(&GaugePanel6TypeLib(), IID_IInstrumentsPanel)
{
    RegisterPanelTexts();
    m_panel = new TInstrumentsPanel;
    m_panel->SetWindowFace(static_cast<IInstrumentsPanel *>(this));
    // Covers the case that the widget ends first. The cleanup runs while m_panel is still set,
    // because OnWindowDestroy works on it, and the pointer is nulled after that.
    m_panel->SetDestroyHook([this] {
        OnWindowDestroy();
        m_panel = nullptr;
    });
}

TPanelWindow::~TPanelWindow()
{
    OnWindowDestroy();
    // The host owns the widget once it took it; otherwise it is ours.
    if (m_panel) {
        // The hook captures this, so it is taken out before the delete, and also when a parent
        // keeps the widget beyond this object's life.
        m_panel->SetDestroyHook({});
        m_panel->SetWindowFace(nullptr);
        if (!m_panel->parentWidget())
            delete m_panel;
    }
}

QWidget *TPanelWindow::Widget() { return m_panel; }

ComPtr<IDispatch> TPanelWindow::Scenes()
{
    // Without the widget the caller gets an error here, whereas RunMode just reports false.
    if (!m_panel)
        throw EOleSysError(RPC_E_DISCONNECTED);
    return ComPtr<IDispatch>(TScenes::Of(m_panel));
}

ComPtr<IDispatch> TPanelWindow::ActiveScene()
{
    if (!m_panel)
        throw EOleSysError(RPC_E_DISCONNECTED);
    ComPtr<IScene> scene;
    // Capturing the local scene by reference works because ThreadSafeCall returns only after the
    // work has run.
    PanelThreads::ThreadSafeCall([&] { scene = TAutoScene::Of(m_panel->ActiveScene()); });
    return ComPtr<IDispatch>(scene);
}

bool TPanelWindow::RunMode() { return m_panel && m_panel->Locked(); }

void TPanelWindow::setRunMode(bool value)
{
    PanelThreads::ThreadSafeCall([&] {
        // Checked inside the call, since the widget can be gone by the time the main thread gets
        // to it. Setting the mode that is already on does nothing.
        if (!m_panel || value == m_panel->Locked())
            return;
        value ? m_panel->RunModeAction() : m_panel->DesignModeAction();
    });
}

void TPanelWindow::ExecuteCommand(int32_t ID)
{
    if (m_panel)
        m_panel->ExecuteCommand(ID);
}

int32_t TPanelWindow::QueryCommandStatus(int32_t ID) { return m_panel ? m_panel->QueryCommandStatus(ID) : 0; }

void TPanelWindow::FitToContents()
{
    PanelThreads::ThreadSafeCall([&] {
        if (m_panel)
            m_panel->FitToContents();
    });
}

bool TPanelWindow::OnWindowCreate(IVTWindow *pWnd)
{
    if (!pWnd || !m_panel)
        return false;
    // Window and application are stored first: styleChanged, readSignalNameDisplayMode and
    // connectAppEvents read m_pApp and have nothing to work with before that.
    m_pWnd = ComPtr<IVTWindow>(pWnd);
    m_pApp = pWnd->Application();
    m_panel->SetApplication(m_pApp.get());
    m_panel->SetHostWindow(pWnd);
    styleChanged();
    m_panel->ApplyStyleDefaults();
    m_panel->Actions().ReadHostShortcuts();
    m_pDocument = pWnd->Document();
    m_panel->SetSignals(m_pApp ? m_pApp->Signals().get() : nullptr);
    m_panel->SetConnections(m_pApp ? m_pApp->Connections().get() : nullptr);
    if (m_pDocument)
        m_panel->SetDocumentName(m_pDocument->Name());
    // The hook keeps a plain pointer, not a reference. m_pDocument holds the document until
    // OnWindowDestroy, which empties the hook before it lets go.
    IVTDocument *document = m_pDocument.get();
    m_panel->SetModifiedHook([document] {
        if (document)
            document->setIsSaved(false);
    });
    ComPtr<IApplication> app = m_pApp ? m_pApp.as<IApplication>() : ComPtr<IApplication>();
    IApplication *output = app.get();
    m_panel->SetOutputHook([output](const QString &text) {
        if (output)
            output->OutputMessage(text, 2);
    });
    readSignalNameDisplayMode();
    // The window's outer size is the client size plus what the host puts
    // around the panel.
    IVTWindow *window = pWnd;
    TInstrumentsPanel *panel = m_panel;
    m_panel->SetFitClientHook([window, panel](QSize client, bool unlessMaximized) {
        if (unlessMaximized && window->WindowState() == vtWindowStateMaximized)
            return;
        // With a window 820 wide around a panel 800 wide, the surroundings take 20, so a client
        // width of 640 sets 640 + 820 - 800 = 660.
        window->setWidth(client.width() + window->Width() - panel->width());
        window->setHeight(client.height() + window->Height() - panel->height());
    });
    connectAppEvents();
    return true;
}

void TPanelWindow::readSignalNameDisplayMode()
{
    if (ComPtr<IApplication> app = m_pApp ? m_pApp.as<IApplication>() : ComPtr<IApplication>())
        m_panel->SetSignalNameDisplayMode(app->GetSignalNameDisplayMode());
}

// Uses m_panel unchecked: the event handler has tested it before calling, and another caller has
// to do the same.
void TPanelWindow::optionsChanged()
{
    readSignalNameDisplayMode();
    m_panel->UpdateStatusBar();
    m_panel->Actions().ReadHostShortcuts();
}

void TPanelWindow::styleChanged()
{
    ComPtr<IApplication> app = m_pApp ? m_pApp.as<IApplication>() : ComPtr<IApplication>();
    if (!app || !m_panel)
        return;
    // The skin itself is the program's: it sets the application's style and
    // palette for every window, the panel's among them.
    TInstrumentsPanel::TLook look;
    look.Dark = HostStyle::IsDark(app.get());
    look.Background = HostStyle::Color(app.get(), 6, look.Background);
    look.HeaderColor = HostStyle::Color(app.get(), 10, look.HeaderColor);
    look.HeaderGradient = HostStyle::Color(app.get(), 11, look.HeaderGradient);
    look.HeaderText = HostStyle::Color(app.get(), 14, look.HeaderText);
    m_panel->ApplyLook(look);
}

void TPanelWindow::connectAppEvents()
{
    // A former sink goes first, so a second call does not leave two of them handling the same
    // events. The handler captures this, so the sink must not outlive the object; OnWindowDestroy
    // drops it.
    m_AppEventSink.reset();
    if (!m_pApp)
        return;
    m_AppEventSink = std::make_unique<TEventSink>(IID_IVTApplicationEvents,
                                                  [this](TEventSink *, DISPID dispId, DISPPARAMS *params, Variant *) {
                                                      if (!m_panel)
                                                          return;
                                                      if (dispId == DISPID_OnWindowActivate)
                                                          windowActivated(params);
                                                      else if (dispId == DISPID_OnSymbolsActivate)
                                                          m_panel->OnSymbolsActivate();
                                                      else if (dispId == DISPID_OnSymbolsDeactivated)
                                                          m_panel->OnSymbolsDeactivated();
                                                      else if (dispId == DISPID_OnOptionsChanged)
                                                          optionsChanged();
                                                      else if (dispId == DISPID_OnStyleChanged)
                                                          styleChanged();
                                                  });
    try {
        m_AppEventSink->Connect(m_pApp.get());
    } catch (const Exception &) {
        // A host without application events: bindings are made when loading.
        m_AppEventSink.reset();
    }
}

void TPanelWindow::windowActivated(DISPPARAMS *params)
{
    if (!params || params->cArgs < 1 || !m_pWnd)
        return;
    ComPtr<IDispatch> window;
    try {
        // COM passes arguments in reverse, so the first one stands last in rgvarg: index 0 with
        // one argument, index 1 with two.
        window = params->rgvarg[params->cArgs - 1].toDispatch();
    } catch (const Exception &) {
        return;
    }
    // Objects compare by their IUnknown identity.
    ComPtr<IUnknown> activated = window ? window.as<IUnknown>() : ComPtr<IUnknown>();
    ComPtr<IUnknown> own = m_pWnd.as<IUnknown>();
    if (activated && activated.get() == own.get())
        m_panel->Editor().ShowProperties();
}

void TPanelWindow::OnWindowDestroy()
{
    // The sink goes first, so that no event reaches a half-cleared panel. The destructor runs this
    // method again even after the host has called it, so its steps have to bear repeating.
    m_AppEventSink.reset();
    if (m_panel) {
        // The hooks are emptied before ClearScenes, so that nothing the clearing sets off can mark
        // the document unsaved or write to the host's output.
        m_panel->SetModifiedHook({});
        m_panel->SetOutputHook({});
        m_panel->SetFitClientHook({});
        m_panel->ClearScenes();
        m_panel->SetSceneSignal(QString());
        m_panel->SetSignals(nullptr);
        m_panel->SetConnections(nullptr);
        m_panel->SetApplication(nullptr);
        m_panel->SetHostWindow(nullptr);
    }
    // The references are released last, after the panel has been told to forget the objects behind
    // them.
    m_pDocument = {};
    m_pWnd = {};
    m_pApp = {};
}

HRESULT TPanelWindow::SetFullScreen()
{
    if (m_panel)
        m_panel->FullScreenChanged(true);
    return S_OK;
}

HRESULT TPanelWindow::CancelFullScreen()
{
    if (m_panel)
        m_panel->FullScreenChanged(false);
    return S_OK;
}

QString TPanelWindow::QueryHelpFile()
{
    // With C:/App as the application's path and the English text, this gives
    // C:/App/Help/GaugePanel_enu.html. Without an application it is empty.
    return m_pApp ? QDir(m_pApp->Path()).filePath(QStringLiteral("Help/") + ZentGetResourceString(PanelTexts_HelpFile))
                  : QString();
}

void TPanelWindow::OnSave(IVTStream *pStream)
{
    if (!pStream || !m_panel)
        return;
    // The bytes go out in one write with no length in front; OnLoad takes the length from the
    // stream's size.
    const QByteArray text = m_panel->Save();
    pStream->Write(reinterpret_cast<const uint8_t *>(text.constData()), int32_t(text.size()));
}

bool TPanelWindow::OnLoad(IVTStream *pStream)
{
    if (!pStream || !m_panel)
        return false;
    // A stream that throws when asked for its size, or gives a negative one, ends the load before
    // the panel is touched.
    int32_t size = -1;
    try {
        size = pStream->Size();
    } catch (const Exception &) {
        return false;
    }
    if (size < 0)
        return false;
    QByteArray bytes(size, Qt::Uninitialized);
    // A size of 0 skips the read, and the panel gets an empty text to judge. The buffer starts
    // uninitialized, so it is cut to what came in: if 60 of 100 bytes are read, 60 stay, and a
    // negative result leaves none.
    const int32_t read = size > 0 ? pStream->Read(reinterpret_cast<uint8_t *>(bytes.data()), size) : 0;
    bytes.truncate(std::max(0, read));
    // The host tells a failure once, with the file's name: the reader's
    // message goes to it as the call's error information.
    QString error;
    const bool ok = m_panel->Load(bytes, &error);
    // Comes after Load, so that a change reported through the modified hook while loading does not
    // leave the document marked unsaved.
    if (ok && m_pDocument)
        m_pDocument->setIsSaved(true);
    if (!ok)
        setErrorInfo(iidOf<IVTToolDocument>(), ZentGetResourceString(PanelTexts_Caption), error);
    return ok;
}

HRESULT TPanelWindow::QueryInterface(const IID &iid, void **object)
{
    // The member m_editCommands provides this interface, so the request is answered here. AddRef
    // counts on the whole object, because the member lives only as long as it does. A null object
    // pointer goes on to the base class.
    if (iid == IID_IEditCommands && object) {
        *object = static_cast<IEditCommands *>(&m_editCommands);
        AddRef();
        return S_OK;
    }
    return TAutoObjectEx::QueryInterface(iid, object);
}
