#include "veltrix/app/AutoWindows.h"

#include "common/automation/Enum_Impl.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"

#include <QAction>
#include <QMdiArea>

namespace {

bool isIntegerIndex(const Variant &v) { return v.valueType() == VT_I2 || v.valueType() == VT_I4; }

TAutoWindows::TAddHost &addHost()
{
    static TAutoWindows::TAddHost host;
    return host;
}

// The MDI area a tabbed window lives in, when it has been hosted in one.
QMdiArea *mdiAreaOf(QWidget *window)
{
    for (QWidget *w = window->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QMdiArea *>(w))
            return area;
    return nullptr;
}

} // namespace

TAutoWindows::TAutoWindows(TWindows *owner) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTWindows), m_owner(owner) {}

TAutoWindows *TAutoWindows::create(TWindows *owner)
{
    auto *object = new TAutoWindows(owner);
    object->setCountedObject(true);
    object->ObjAddRef();
    return object;
}

void TAutoWindows::SetAddHost(TAddHost host) { addHost() = std::move(host); }

ComPtr<IVTWindow> TAutoWindows::mainWindow()
{
    if (!TAppObjects::IsRegistered(TAppObjectKind::MainWindow))
        return nullptr;
    try {
        return TAppObjects::As<IVTWindow>(TAppObjectKind::MainWindow);
    } catch (...) {
        return nullptr;
    }
}

ComPtr<IVTWindow> TAutoWindows::resolve(const Variant &index) const
{
    if (!m_owner)
        return nullptr;
    auto byPosition = [&](int n) -> ComPtr<IVTWindow> {
        if (n == 1)
            return mainWindow();
        return n >= 2 ? TAutoWindow::autoOf(m_owner->GetWindow(n - 2)) : nullptr;
    };
    auto byText = [&](const QString &text) -> ComPtr<IVTWindow> {
        if (TWindow *w = TWindows::Find(text))
            return TAutoWindow::autoOf(w);
        ComPtr<IVTWindow> main = mainWindow();
        if (main && (main->Caption().compare(text, Qt::CaseInsensitive) == 0 ||
                     main->Kind().compare(text, Qt::CaseInsensitive) == 0))
            return main;
        return nullptr;
    };
    if (index.vt() == (VT_BYREF | VT_VARIANT)) {
        // A variant inside a variant is taken as text: a non-zero number is
        // a position, anything else a caption or kind.
        const QString text = index.dereferenced().toString();
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok && n != 0 ? byPosition(n) : byText(text);
    }
    const Variant v = index.dereferenced();
    if (isIntegerIndex(v))
        return byPosition(v.toInt());
    if (v.valueType() == VT_BSTR)
        return byText(v.toString());
    return nullptr;
}

ComPtr<IVTWindow> TAutoWindows::Item(const Variant &index)
{
    ComPtr<IVTWindow> result;
    platform::MainThread::run([&] { result = resolve(index); });
    return result;
}

ComPtr<IVTApplication> TAutoWindows::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IDispatch> TAutoWindows::Parent()
{
    ComPtr<IVTApplication> app = Application();
    return app ? app.as<IDispatch>() : nullptr;
}

int32_t TAutoWindows::Count() { return m_owner ? m_owner->Count() + 1 : 1; }

void TAutoWindows::Arrange(const Variant &vArrangeStyle)
{
    const Variant v = vArrangeStyle.dereferenced();
    if (!isIntegerIndex(v))
        return;
    const int style = v.toInt();
    platform::MainThread::run([&] {
        if (!m_owner)
            return;
        QMdiArea *area = nullptr;
        for (TWindow *w : m_owner->Windows())
            if (w->WindowStyle() == wsTabbed && !area)
                area = mdiAreaOf(w);
        if (style == 1) {
            for (TWindow *w : m_owner->Windows())
                if (w->WindowStyle() == wsTabbed)
                    w->showMinimized();
        } else if (area && style == 0) {
            area->cascadeSubWindows();
        } else if (style == 2 || style == 3) {
            // The main window's own tilings, one above the other (2) or side
            // by side (3); a window without them gets the area's grid.
            TApplication *app = TApplication::Instance();
            QAction *tile = app ? app->FindCommandAction(style == 2 ? QStringLiteral("WindowTileHorizontal")
                                                                    : QStringLiteral("WindowTileVertical"))
                                : nullptr;
            if (tile)
                tile->trigger();
            else if (area)
                area->tileSubWindows();
        }
    });
}

ComPtr<IVTWindow> TAutoWindows::Add(const QString &kind, const Variant &vtReserved)
{
    (void)vtReserved;
    TWindow *made = nullptr;
    platform::MainThread::run([&] {
        if (!m_owner || kind.isEmpty() || !m_owner->CheckNewInstanceAllowed(kind))
            return;
        auto *window = new TWindow(nullptr);
        try {
            window->SetObjectKind(kind);
        } catch (const std::exception &) {
        }
        if (window->ObjectKind().isEmpty()) {
            delete window;
            return;
        }
        window->SetWindowStyle(wsTabbed);
        if (addHost())
            addHost()(window);
        made = window;
    });
    return TAutoWindow::autoOf(made);
}

ComPtr<IUnknown> TAutoWindows::NewEnum()
{
    QList<ComPtr<IUnknown>> items;
    platform::MainThread::run([&] {
        if (ComPtr<IVTWindow> main = mainWindow())
            items << main.as<IUnknown>();
        if (m_owner)
            for (TWindow *w : m_owner->Windows())
                items << ComPtr<IUnknown>(static_cast<IVTWindow *>(w->AutoObject())).as<IUnknown>();
    });
    return ComPtr<IUnknown>(new TEnumVariant(static_cast<IVTWindows *>(this), items));
}
