#include "veltrix/ui/main/VTOleControl.h"

#include "common/vtcore/ToolClient.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/app/Window.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The help pages are HTML here; without a file the program's own help
// opens at the context.
void showHelp(const QString &file, int context)
{
    if (file.isEmpty())
        AppHelp::ShowContext(context);
    else
        AppHelp::ShowFile(file, context);
}

TVTOleControl::THelpViewer &helpViewer()
{
    static TVTOleControl::THelpViewer viewer = showHelp;
    return viewer;
}

TVTOleControl::TFocusHandler &focusHandler()
{
    static TVTOleControl::TFocusHandler handler;
    return handler;
}

QPointer<QWidget> &mainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void TVTOleControl::SetHelpViewer(THelpViewer viewer)
{
    helpViewer() = viewer ? std::move(viewer) : THelpViewer(showHelp);
}
void TVTOleControl::SetFocusHandler(TFocusHandler handler) { focusHandler() = std::move(handler); }
void TVTOleControl::SetMainWindow(QWidget *window) { mainWindow() = window; }

TVTOleControl::TVTOleControl(QWidget *control, const QString &clsid, QWidget *owner)
    : QWidget(owner), m_control(control), m_clsid(clsid)
{
    setObjectName(QStringLiteral("VTOleControl"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (control) {
        layout->addWidget(control);
        setFocusProxy(control);
        watch(control);
    }
}

QWidget *TVTOleControl::CreateHosted(TWindow *owner, const QString &clsid)
{
    QWidget *control = AddInControlHost::CreateControl(owner, clsid);
    auto *host = new TVTOleControl(control, clsid);
    // The add-in's object moves to the host, which the window takes as its
    // content: it is asked for the add-in's interfaces and lets the object
    // go only after the widget is gone.
    if (QObject *holder = control->findChild<QObject *>(QStringLiteral("VTControlObject"), Qt::FindDirectChildrenOnly))
        holder->setParent(host);
    return host;
}

void TVTOleControl::watch(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watch(child);
}

IToolClient *TVTOleControl::toolClient() const
{
    if (auto *tool = qobject_cast<TToolClient *>(m_control.data()))
        return tool->toolClient();
    // An add-in answers for itself through its object.
    return AddInControlHost::Query<IToolClient>(const_cast<TVTOleControl *>(this));
}

bool TVTOleControl::HandleKey(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    IToolClient *client = toolClient();
    if (!client)
        return false;
    const bool handled = client->TranslateAccelerator(key);
    if (key == Qt::Key_Escape) {
        // Escape never goes on: what the control leaves moves the focus out.
        if (!handled && mainWindow())
            mainWindow()->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return handled;
}

void TVTOleControl::ShowHelp()
{
    QString file;
    int context = 0;
    bool handled = false;
    if (auto *help = dynamic_cast<IContextHelp *>(m_control.data()))
        handled = help->GetContextHelp(file, context);
    if (!handled)
        file.clear(), context = 0;
    if (context == 0 && file.isEmpty()) {
        // The nearest form with a help context supplies the help.
        // The window frame knows what the add-in named when it was made.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            auto *window = qobject_cast<TWindow *>(w);
            const int formContext = window ? window->HelpContext() : w->property("HelpContext").toInt();
            if (formContext != 0) {
                context = formContext;
                file = window ? window->HelpFile() : w->property("HelpFile").toString();
                break;
            }
        }
    }
    static const char *const helpKinds[] = {".html", ".htm", ".chm", ".hlp"};
    if (!file.isEmpty() && std::none_of(std::begin(helpKinds), std::end(helpKinds), [&](const char *ext) {
            return file.endsWith(QLatin1String(ext), Qt::CaseInsensitive);
        }))
        return;   // no viewer for other files
    if (helpViewer())
        helpViewer()(file, context);
}

bool TVTOleControl::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            ShowHelp();
            return true;
        }
        if (HandleKey(key->key()))
            return true;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (focusHandler())
            focusHandler()(this, e->type() == QEvent::FocusIn);
        break;
    case QEvent::ChildAdded:
        if (auto *child = static_cast<QChildEvent *>(e)->child(); child && child->isWidgetType())
            watch(child);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}
