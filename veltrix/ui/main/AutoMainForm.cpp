/*
 * Carries IVTWindow calls over to a TMainForm held by a guarded pointer that can turn null between
 * two calls. Setters and Close hand a lambda to onMain and test the pointer inside it, because the
 * window may go before the work gets its turn. Application events travel the other way, through
 * OnInternalEvent to the window. Next and Previous lead into the TWindows list. The object and the
 * window know each other, so create takes a reference for the window and the destructor reports
 * back to it.
 */
#include "veltrix/ui/main/AutoMainForm.h"

#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/AutoWindows.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/app/PropertiesProvider.h"
#include "veltrix/ui/main/MainTexts.h"
#include "common/automation/Properties.h"
#include "veltrix/app/Window.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/MainForm.h"

#include <QApplication>

namespace {
// The lambdas passed in capture locals by reference, and Close reads its status right afterwards,
// so run must not return before the work is done.
void onMain(const std::function<void()> &work) { platform::MainThread::run(work); }
} // namespace

TAutoMainForm::TAutoMainForm(TMainForm *owner) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTWindow), m_owner(owner) {}

HRESULT TAutoMainForm::QueryInterface(const IID &iid, void **object)
{
    // Only the properties provider is answered here; other interfaces go through the base class.
    if (iid != IID_IVTPropertiesProvider)
        return TAutoIntfObjectEx::QueryInterface(iid, object);
    // The set is not built here: Serve receives the function that builds it, together with the
    // text for a window that is gone.
    return TPropertiesProvider::Serve(static_cast<IVTWindow *>(this), m_owner.data(), object,
                                      QStringLiteral("The main window has been closed"), &MainWindowProperties);
}

ComPtr<IVTProperties> TAutoMainForm::MainWindowProperties(TMainForm *owner)
{
    TApplication *app = TApplication::Instance();
    auto *set = new TProperties(owner, app ? app->AutomationObject() : nullptr, &VTPropertiesTypeLib(), nullptr,
                                QStringLiteral("MainWindow"), QStringLiteral("Window"));
    // The ComPtr takes hold of the new object before any row is added, so it is owned from here
    // on.
    ComPtr<IVTProperties> result(set);
    const QString category = ZentGetResourceString(Property_CategoryEnvironment);
    const struct {
        const char *name;
        const TResStringRec &display, &help;
    } rows[] = {
        {"AutoSaveProjectDesktop", Property_AutoSaveProjectDesktop_Display, Property_AutoSaveProjectDesktop_Help},
        {"PlaySoundOnEvent", Property_PlaySoundOnEvent_Display, Property_PlaySoundOnEvent_Help},
        {"ShowStatusBar", Property_ShowStatusBar_Display, Property_ShowStatusBar_Help},
    };
    // Each name must match a published property of the window, since values are read and written
    // through it. Another Boolean setting needs just one more row.
    for (const auto &r : rows)
        set->Add(owner, category, QString::fromLatin1(r.name), ZentGetResourceString(r.display),
                 ZentGetResourceString(r.help), vtPropertyTypeBool);
    return result;
}

TAutoMainForm::~TAutoMainForm()
{
    // After Detach, or once the window is destroyed, the pointer is null and nobody is told.
    if (m_owner)
        m_owner->AutoObjectGone(this);
}

void TAutoMainForm::OnInternalEvent(TEventKind kind, QObject *subject, int param)
{
    (void)param;
    if (m_owner)
        m_owner->OnAppEvent(kind, subject);
}

TAutoMainForm *TAutoMainForm::create(TMainForm *owner)
{
    auto *object = new TAutoMainForm(owner);
    // Counting is switched on before the main window's reference is taken.
    object->setCountedObject(true);
    object->ObjAddRef();
    return object;
}

QString TAutoMainForm::Caption() { return m_owner ? m_owner->windowTitle() : QString(); }

void TAutoMainForm::setCaption(const QString &value)
{
    onMain([&] {
        if (m_owner)
            m_owner->setWindowTitle(value);
    });
}

ComPtr<IVTApplication> TAutoMainForm::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IVTWindows> TAutoMainForm::Collection()
{
    // WindowsExist is asked first, so Instance is not called when there is no window list.
    return TWindows::WindowsExist() ? ComPtr<IVTWindows>(static_cast<IVTWindows *>(TWindows::Instance()->AutoObject()))
                                    : nullptr;
}

bool TAutoMainForm::IsVisible() { return m_owner && m_owner->isVisible(); }

void TAutoMainForm::setIsVisible(bool value)
{
    onMain([&] {
        if (!m_owner)
            return;
        // Floating windows are top-level windows of their own, so they are hidden explicitly
        // before the main window. Showing it again does not bring them back here.
        if (!value && TWindows::WindowsExist())
            TWindows::Instance()->HideAllFloating();
        m_owner->setVisible(value);
    });
}

// True while any window of the program is active, so a dialog or a floating window counts too.
bool TAutoMainForm::IsActive() { return m_owner && QApplication::activeWindow() != nullptr; }

void TAutoMainForm::setIsActive(bool value)
{
    onMain([&] {
        if (m_owner && value) {
            // raise and activateWindow do not restore a minimized window, so that comes first.
            if (m_owner->isMinimized())
                m_owner->showNormal();
            m_owner->raise();
            m_owner->activateWindow();
        } else if (m_owner) {
            // False passes the activation on to another window instead of merely dropping it.
            MyDekl::ActivateNextTopLevelWindow();
        }
    });
}

// As Qt defines them, height and width leave out the window frame while x and y include it. resize
// and move follow the same convention, so writing back a value just read changes nothing.
int32_t TAutoMainForm::Height() { return m_owner ? m_owner->height() : 0; }
int32_t TAutoMainForm::Width() { return m_owner ? m_owner->width() : 0; }
int32_t TAutoMainForm::Left() { return m_owner ? m_owner->x() : 0; }
int32_t TAutoMainForm::Top() { return m_owner ? m_owner->y() : 0; }

void TAutoMainForm::setHeight(int32_t value)
{
    // resize needs both dimensions; the other one is read inside the lambda, on the main thread,
    // so it is current.
    onMain([&] { if (m_owner) m_owner->resize(m_owner->width(), value); });
}

void TAutoMainForm::setWidth(int32_t value)
{
    onMain([&] { if (m_owner) m_owner->resize(value, m_owner->height()); });
}

void TAutoMainForm::setLeft(int32_t value)
{
    onMain([&] { if (m_owner) m_owner->move(value, m_owner->y()); });
}

void TAutoMainForm::setTop(int32_t value)
{
    onMain([&] { if (m_owner) m_owner->move(m_owner->x(), value); });
}

VtWindowState TAutoMainForm::WindowState()
{
    if (!m_owner)
        return vtWindowStateNormal;
    // Qt can hold the minimized and maximized flags together; such a window answers minimized.
    if (m_owner->isMinimized())
        return vtWindowStateMinimized;
    return m_owner->isMaximized() ? vtWindowStateMaximized : vtWindowStateNormal;
}

void TAutoMainForm::setWindowState(VtWindowState value)
{
    // The value indexes the states array below, so anything outside it is dropped here. The array
    // must keep the enum's order: normal, minimized, maximized.
    if (value < vtWindowStateNormal || value > vtWindowStateMaximized)
        return;
    onMain([&] {
        const Qt::WindowState states[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
        if (m_owner)
            m_owner->setWindowState(states[value]);
    });
}

VtSaveStatus TAutoMainForm::Close(const Variant &vSaveChanges)
{
    const Variant given = vSaveChanges.dereferenced();
    // An omitted, empty or null argument means ask the user.
    const int mode = given.isEmpty() || given.isMissing() || given.isNull() ? vtSaveChangesPrompt : given.toInt();
    // Stays canceled on every early return and is changed only after the window has really closed.
    VtSaveStatus status = vtSaveCanceled;
    onMain([&] {
        TApplication *app = TApplication::Instance();
        if (!m_owner || !app)
            return;
        bool agreed = true;
        if (mode == vtSaveChangesYes) {
            TProject *p = app->ActiveProject();
            // The project is saved first; if that fails, the documents are not saved at all.
            if (p && !p->isSaved() && !p->save())
                agreed = false;
            // An answer of 2 counts as a refusal and keeps the program running.
            if (agreed && app->DocumentTypes() && app->DocumentTypes()->SaveAllDocuments(nullptr) == 2)
                agreed = false;
        } else if (mode == vtSaveChangesPrompt) {
            agreed = app->SaveModified();
        } else if (app->ActiveProject()) {
            // Any mode other than yes or prompt discards: the project is marked as saved without
            // being written.
            app->ActiveProject()->setIsSaved(true);
        }
        if (!agreed)
            return;
        // The question is answered: the window closes without asking again.
        TAppStateScope answered(asForcedTermination);
        // close answers false when the window refuses, and the status then stays canceled.
        if (m_owner->close()) {
            status = vtSaveSucceeded;
            // Quitting is queued so that this call can still return its status to the client
            // before the event loop ends.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
        }
    });
    return status;
}

ComPtr<IVTWindow> TAutoMainForm::Next()
{
    // The main window stands before the list: next is the first entry, and Previous wraps round to
    // the last.
    if (!TWindows::WindowsExist() || TWindows::Instance()->Count() == 0)
        return nullptr;
    return TAutoWindow::autoOf(TWindows::Instance()->GetWindow(0));
}

ComPtr<IVTWindow> TAutoMainForm::Previous()
{
    if (!TWindows::WindowsExist() || TWindows::Instance()->Count() == 0)
        return nullptr;
    return TAutoWindow::autoOf(TWindows::Instance()->GetWindow(TWindows::Instance()->Count() - 1));
}

QString TAutoMainForm::ObjectKind() { return QLatin1String(TMainForm::Kind); }

int32_t TAutoMainForm::HWnd()
{
    // winId would create a native window if there is none yet, so the attribute is tested first
    // and 0 is answered.
    return m_owner && m_owner->testAttribute(Qt::WA_WState_Created) ? int32_t(m_owner->winId()) : 0;
}
