#include "veltrix/app/AutoWindow.h"

#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/AutoWindows.h"
#include "veltrix/app/PropertiesProvider.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"

namespace {

void onMain(const std::function<void()> &work) { platform::MainThread::run(work); }

} // namespace

TAutoWindow::TAutoWindow(TWindow *owner) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTWindow), m_owner(owner) {}

TAutoWindow *TAutoWindow::create(TWindow *owner)
{
    auto *object = new TAutoWindow(owner);
    object->setCountedObject(true);
    object->ObjAddRef();
    return object;
}

ComPtr<IVTWindow> TAutoWindow::autoOf(TWindow *window)
{
    return window ? ComPtr<IVTWindow>(static_cast<IVTWindow *>(window->AutoObject())) : nullptr;
}

QString TAutoWindow::Caption() { return m_owner ? m_owner->Caption() : QString(); }

void TAutoWindow::setCaption(const QString &value)
{
    onMain([&] {
        if (m_owner)
            m_owner->SetCaption(value);
    });
}

ComPtr<IVTApplication> TAutoWindow::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IVTWindows> TAutoWindow::Collection()
{
    return TWindows::WindowsExist() ? ComPtr<IVTWindows>(static_cast<IVTWindows *>(TWindows::Instance()->AutoObject()))
                                    : nullptr;
}

bool TAutoWindow::IsVisible() { return m_owner && m_owner->IsVisible(); }

void TAutoWindow::setIsVisible(bool value)
{
    onMain([&] {
        // A docked tool shows with its frame, else only an empty dock
        // place would change.
        if (m_owner && m_owner->WindowStyle() != wsTabbed)
            TWindows::ShowToolWindow(m_owner, value);
    });
}

bool TAutoWindow::IsActive()
{
    // A tabbed window is active as the main window's active sub-window, a
    // tool window while it holds the focus.
    return m_owner && (m_owner->IsActive() || m_owner->isActiveWindow());
}

void TAutoWindow::setIsActive(bool value)
{
    onMain([&] {
        if (m_owner)
            m_owner->SetIsActive(value);
    });
}

// A docked window keeps its floating size apart: that is what scripts see
// and set, and setting it only stores it.
int32_t TAutoWindow::Height()
{
    if (!m_owner)
        return 0;
    return m_owner->IsDocked() ? m_owner->UndockSize().height() : m_owner->height();
}

void TAutoWindow::setHeight(int32_t value)
{
    if (m_owner && m_owner->IsDocked()) {
        m_owner->SetUndockSize(QSize(m_owner->UndockSize().width(), value));
        return;
    }
    onMain([&] {
        if (m_owner)
            m_owner->resize(m_owner->width(), value);
    });
}

int32_t TAutoWindow::Width()
{
    if (!m_owner)
        return 0;
    return m_owner->IsDocked() ? m_owner->UndockSize().width() : m_owner->width();
}

void TAutoWindow::setWidth(int32_t value)
{
    if (m_owner && m_owner->IsDocked()) {
        m_owner->SetUndockSize(QSize(value, m_owner->UndockSize().height()));
        return;
    }
    onMain([&] {
        if (m_owner)
            m_owner->resize(value, m_owner->height());
    });
}

int32_t TAutoWindow::Left() { return m_owner ? m_owner->NormalRect().left() : 0; }

void TAutoWindow::setLeft(int32_t value)
{
    onMain([&] {
        if (m_owner)
            m_owner->move(value, m_owner->y());
    });
}

int32_t TAutoWindow::Top() { return m_owner ? m_owner->NormalRect().top() : 0; }

void TAutoWindow::setTop(int32_t value)
{
    onMain([&] {
        if (m_owner)
            m_owner->move(m_owner->x(), value);
    });
}

VtWindowState TAutoWindow::WindowState()
{
    if (!m_owner)
        return vtWindowStateNormal;
    if (m_owner->isMinimized())
        return vtWindowStateMinimized;
    return m_owner->isMaximized() ? vtWindowStateMaximized : vtWindowStateNormal;
}

void TAutoWindow::setWindowState(VtWindowState value)
{
    if (value < vtWindowStateNormal || value > vtWindowStateMaximized)
        return;
    onMain([&] {
        if (!m_owner)
            return;
        const Qt::WindowState states[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
        m_owner->setWindowState(states[value]);
    });
}

VtSaveStatus TAutoWindow::Close(const Variant &vSaveChanges)
{
    int result = 1;
    onMain([&] {
        if (m_owner)
            result = m_owner->CloseWindow(TAutoDocument::SaveChangesMode(vSaveChanges));
    });
    return VtSaveStatus(result);
}

QString TAutoWindow::Type() { return m_owner ? m_owner->Type() : QString(); }

void TAutoWindow::SetType(const QString &bstrType)
{
    onMain([&] {
        if (m_owner)
            m_owner->SetType(bstrType);
    });
}

ComPtr<IVTWindow> TAutoWindow::Next()
{
    TWindow *next = nullptr;
    onMain([&] {
        if (m_owner && TWindows::WindowsExist())
            next = TWindows::Instance()->GetNext(m_owner);
    });
    return autoOf(next);
}

ComPtr<IVTWindow> TAutoWindow::Previous()
{
    TWindow *previous = nullptr;
    onMain([&] {
        if (m_owner && TWindows::WindowsExist())
            previous = TWindows::Instance()->GetPrevious(m_owner);
    });
    return autoOf(previous);
}

ComPtr<IVTDocument> TAutoWindow::Document()
{
    TDocument *doc = m_owner ? m_owner->Document() : nullptr;
    return doc ? ComPtr<IVTDocument>(static_cast<IVTDocument *>(doc->AutoObject())) : nullptr;
}

ComPtr<IDispatch> TAutoWindow::Object()
{
    IDispatch *object = m_owner ? AddInControlHost::Query<IDispatch>(m_owner->Object()) : nullptr;
    return ComPtr<IDispatch>(object);
}

QString TAutoWindow::ObjectKind() { return m_owner ? m_owner->ObjectKind() : QString(); }

int32_t TAutoWindow::HWnd() { return m_owner ? int32_t(m_owner->effectiveWinId()) : 0; }

QString TAutoWindow::Kind() { return ObjectKind(); }

void TAutoWindow::UpdateCaption()
{
    onMain([&] {
        if (m_owner)
            m_owner->UpdateCaption();
    });
}

VtWindowStyle TAutoWindow::WindowStyle() { return m_owner ? VtWindowStyle(m_owner->WindowStyle()) : vtWindowStyleUnknown; }

void TAutoWindow::setWindowStyle(VtWindowStyle value)
{
    onMain([&] {
        if (m_owner)
            m_owner->SetWindowStyle(int(value));
    });
}

HRESULT TAutoWindow::QueryInterface(const IID &iid, void **object)
{
    if (iid != IID_IVTPropertiesProvider)
        return TAutoIntfObjectEx::QueryInterface(iid, object);
    return TPropertiesProvider::Serve(static_cast<IVTWindow *>(this), m_owner.data(), object,
                                      QStringLiteral("The window has been closed"),
                                      [](TWindow *window) { return window->GetProperties(); });
}
