/*
 * Registers factories for two tool windows and ties each new window to the application through a
 * binding object. A binding is a child of its window and so is deleted with it. It gives the
 * window callbacks into the application and listens to application events, which it turns into
 * calls on the window or its model. In the other direction, property operations reach the
 * properties window through PropertiesWindowHost, where its binding enters itself.
 */
#include "packages/toolwindows/app/ToolWindowsRegistration.h"

#include "common/AfxMessageBox.h"
#include "packages/toolwindows/ProjectManager.h"
#include "packages/toolwindows/PropertiesWindow.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"

#include <QPointer>

namespace {

const QString kRegistryRoot = QStringLiteral("Software\\Zent\\Veltrix\\6.0");

// The program's signals as the project manager lists them; a node's object is
// the signal's automation face, which shows the signal's properties.
QList<TPrjMngrSignal> signalList()
{
    QList<TPrjMngrSignal> list;
    const TSignals *all = TSignals::Instance();
    // Without the signals object the list is simply empty.
    if (!all)
        return list;
    list.reserve(all->Count());
    // The cast goes from the automation interface across to QObject and gives null if the object
    // is not one; the signal is listed all the same.
    for (const auto &s : *all)
        list.append({s->ShortName(), s->Name(), s->LongName(), s->IsBound(),
                     dynamic_cast<QObject *>(AutoObjectOf(s.get()))});
    return list;
}

// Keeps the project manager bound to the active project and passes the
// application events that change its trees.
class TProjectManagerBinding : public QObject, public IInternalEvents
{
public:
    explicit TProjectManagerBinding(TProjectManager *window) : QObject(window), m_window(window)
    {
        // Paired with the call in the destructor, so that no event is sent to a binding that is
        // gone.
        TAppEvents::RegisterInternalEvents(this);
        TApplication *app = TApplication::Instance();
        TProjectManagerSources sources;
        sources.signalList = signalList;
        // Looks the application up on each call instead of capturing it, so a changed setting is
        // seen and a missing application yields 0.
        sources.signalNameDisplayMode = [] {
            TApplication *a = TApplication::Instance();
            return a ? a->Settings().m_nSignalNameDisplayMode : 0;
        };
        // A selected project item shows its own property set; connections
        // and filters are shown through the application's objects, which
        // this binding does not reach yet: the window is cleared for them.
        sources.selectObject = [](QObject *node, TProjectItem *item) {
            // Stays null if any step below fails, and a null here leads to the window being
            // cleared, so properties of an earlier selection do not linger.
            ComPtr<ISelectableItem> selectable;
            // The item takes precedence; the node's object is looked at only when there is no
            // item.
            if (item) {
                if (ComPtr<IVTProjectItem> automation = itemAutomation(item))
                    if (ComPtr<IDispatch> object = automation->Object())
                        selectable = object.as<ISelectableItem>();
            } else if (auto *own = dynamic_cast<ISelectableItem *>(node)) {
                selectable = ComPtr<ISelectableItem>(own);  // a signal node's automation face
            }
            if (selectable)
                selectable->Select();
            else if (IPropertiesWindowOps *window = PropertiesWindowHost::Get())
                window->Clear();
        };
        sources.newProject = [] {
            if (TApplication *a = TApplication::Instance())
                a->NewProject(QString(), QString());
        };
        // Sources and command host are set before SetProject below, so that a tree filled for the
        // active project can already use them.
        window->Model().SetSources(std::move(sources));
        TProjectManagerCommandHost host;
        host.confirm = [](const QString &instruction, const QString &content) {
            // Anything but Yes, such as closing the box, counts as a refusal.
            return AfxMessageBox(instruction, content, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
        };
        host.showError = [](const QString &message) { AfxMessageBox(message, mtError, MsgButtons({mbOK})); };
        window->Commands().SetHost(std::move(host));
        // The window may be created while a project is already open; its open event has passed, so
        // the project is fetched here.
        window->SetProject(app ? app->ActiveProject() : nullptr);
    }
    ~TProjectManagerBinding() override { TAppEvents::UnregisterInternalEvents(this); }

    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        // The QPointer turns null when the window is destroyed, so a late event is dropped.
        if (!m_window)
            return;
        TApplication *app = TApplication::Instance();
        TProjectManagerModel &model = m_window->Model();
        switch (kind) {
        case evOnProjectNew:
        case evOnProjectOpen:
            // The project is read from the application and not from the event's subject, so the
            // application must have made it active before sending the event.
            model.SetProject(app ? app->ActiveProject() : nullptr);
            break;
        case evOnProjectClose:
            // Unbinds the model so that its nodes do not keep pointers to objects of the closed
            // project.
            model.SetProject(nullptr);
            break;
        case evOnSymbolsActivate:
            model.OnSymbolsActivate();
            break;
        case evOnSymbolsDeactivated:
            // The only case that passes the subject on, as the model has to know which symbols
            // went away.
            model.OnSymbolsDeactivated(subject);
            break;
        case evOnConnectionChanged:
            model.UpdateConnections();
            break;
        case evOnMessageFilterChanged:
            model.UpdateMessageFilters();
            break;
        default:
            break;
        }
    }

private:
    QPointer<TProjectManager> m_window;
};

// The properties window as the application's property operations see it.
class TPropertiesWindowBinding : public QObject, public IPropertiesWindowOps, public IInternalEvents
{
public:
    explicit TPropertiesWindowBinding(TPropertiesWindow *window) : QObject(window), m_window(window)
    {
        TPropertiesWindowSources sources;
        sources.translate = [](const QString &text) {
            TApplication *a = TApplication::Instance();
            // With no application the text is shown untranslated.
            return a ? a->Translate(text) : text;
        };
        sources.showError = [](const QString &message) { AfxMessageBox(message, mtError, MsgButtons({mbOK})); };
        window->SetSources(std::move(sources));
        window->ReadSettings(kRegistryRoot);
        // Comes after sources and settings, so that whoever reaches the window through the host
        // finds it set up.
        PropertiesWindowHost::Set(this);
        TAppEvents::RegisterInternalEvents(this);
    }
    ~TPropertiesWindowBinding() override
    {
        TAppEvents::UnregisterInternalEvents(this);
        // A window created later may have taken the place in the meantime; clearing it
        // unconditionally would cut that one off.
        if (PropertiesWindowHost::Get() == this)
            PropertiesWindowHost::Set(nullptr);
        if (m_window)
            m_window->WriteSettings(kRegistryRoot);
    }

    void Clear() override { m_window->Clear(); }
    // The cookie returned here is what the calls below use to name the property set.
    int32_t AddProperties(IVTProperties *props) override { return m_window->AddProperties(props); }
    void RemoveProperties(int32_t cookie) override { m_window->RemoveProperties(cookie); }
    void ShowProperties(int32_t cookie) override { m_window->ShowProperties(cookie); }
    bool ContainsProperties(int32_t cookie) override { return m_window->ContainsProperties(cookie); }
    void UpdateValues() override { m_window->UpdateValues(); }

    void OnInternalEvent(TEventKind kind, QObject *, int) override
    {
        switch (kind) {
        // These events can change values that are on display, so the values are refreshed while
        // the property sets stay as they are. Other events are ignored.
        case evOnSymbolsActivate:
        case evOnSymbolsDeactivate:
        case evOnConnectionConnect:
        case evOnConnectionDisconnect:
        case evOnOptionsChanged:
            if (m_window)
                m_window->UpdateValues();
            break;
        default:
            break;
        }
    }

private:
    QPointer<TPropertiesWindow> m_window;
};

void applyLanguage()
{
    // Without an application there is no locale to read, and the texts stay in their current
    // language.
    if (TApplication *app = TApplication::Instance())
        ToolWindowsTexts::ApplyLanguage(app->Settings().m_strLocale);
}

} // namespace

// Only enters the factories; no window is created until one of them is called. The quoted names
// identify the kinds, so a change has to be matched wherever they are looked up.
void RegisterToolWindows()
{
    TWindowKinds::Register({WindowKind::ProjectManager, QStringLiteral("TProjectManager"),
                            [](TWindow *owner) -> QWidget * {
                                // Runs before the constructor so that captions read while the
                                // window is built are already in the chosen language.
                                applyLanguage();
                                auto *window = new TProjectManager(owner);
                                // No pointer is kept, because the window owns the binding as its
                                // child. It is in place before notifyWindowCreated announces the
                                // window.
                                new TProjectManagerBinding(window);
                                window->notifyWindowCreated();
                                return window;
                            },
                            QStringLiteral("PrjMngr"), false});
    TWindowKinds::Register({WindowKind::PropertiesWindow, QStringLiteral("TPropertiesWindow"),
                            [](TWindow *owner) -> QWidget * {
                                applyLanguage();
                                auto *window = new TPropertiesWindow(owner);
                                // Follows the same order as the project manager: language, window,
                                // binding, announcement. The binding also makes this window the
                                // one that PropertiesWindowHost hands out, replacing an earlier
                                // one.
                                new TPropertiesWindowBinding(window);
                                window->notifyWindowCreated();
                                return window;
                            },
                            QStringLiteral("PropertiesWindow"), false});
}
