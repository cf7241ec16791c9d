#include "veltrix/ui/main/MainForm.h"
#include "veltrix/app/DocTypeIcons.h"
#include "veltrix/ui/main/MainFormParts.h"

#include "veltrix/ui/main/MDIClientFrame.h"
#include "common/WindowContentIntf.h"
#include "common/Debug.h"
#include "common/vtcore/ComputeDockingRect.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/ProjectManagerHost.h"
#include "common/vtcore/ToolClient.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/BorderSnap.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/main/FullScreenHost.h"
#include "veltrix/ui/main/MDITabSet.h"
#include "typelibs/Veltrix6/PlotterHost.h"

#include "veltrix/app/TransparentDragDockObject.h"
#include <QStatusBar>
#include <QMenuBar>
#include <QMdiArea>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QCursor>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <memory>
#include <QToolBar>

namespace {

Qt::DockWidgetArea areaOf(TDockPanel panel)
{
    switch (panel) {
    case dpLeft: return Qt::LeftDockWidgetArea;
    case dpRight: return Qt::RightDockWidgetArea;
    case dpTop: return Qt::TopDockWidgetArea;
    default: return Qt::BottomDockWidgetArea;
    }
}

} // namespace

using namespace MainFormParts;

// ------------------------------------------------------------------------------------
// windows: containers, tabs, docking

void TMainForm::PlaceWindow(TWindow *window, int oldStyle)
{
    (void)oldStyle;
    // The window moves between containers: full screen ends first, so that
    // it leaves the one it is shown in.
    if (window == m_wndFullScreen)
        CancelFullScreenWindow();
    const int style = window->WindowStyle();
    window->hide();
    // Where the window was on the screen: a window made floating floats
    // near it, unless it floated before and has its own place. Taken before
    // the frame floats, which moves it.
    QRect wasAt;
    auto floatPlace = [window, &wasAt] {
        return window->HasFloatPosition() || !wasAt.isValid() ? QRect(window->FloatPosition(), wasAt.size()) : wasAt;
    };
    if (TDockFrame *frame = FrameOf(window)) {
        if (style != wsTabbed) {
            const bool floated = frame->isFloating();
            wasAt = QRect(frame->mapToGlobal(QPoint()), frame->size());
            const QRect place = floatPlace();
            frame->ApplyStyle(style);
            // Shown first: a frame without its window is held to its caption's size.
            window->show();
            if (!floated && frame->isFloating())
                placeFloat(window, frame, place);
            // Framed before it had its kind: it takes the kind's panel now.
            if (const TDockPanel panel = firstPanelOf(window); panel != dpPanelCount && frame->isFloating())
                DockWindow(window, panel);
            return;
        }
        frame->TakeWindow();
        removeDockWidget(frame);
        frame->deleteLater();
    }
    if (QMdiSubWindow *sub = SubWindowOf(window)) {
        if (sub->isVisible())
            wasAt = QRect(m_mdi->viewport()->mapToGlobal(sub->pos()), sub->size());
        sub->setWidget(nullptr);
        window->setParent(nullptr);
        m_mdi->removeSubWindow(sub);
        sub->deleteLater();
        const int tab = m_tabs->Model().FindData(window);
        if (tab >= 0) {
            m_tabs->Model().Remove(tab);
            m_tabs->TabsChanged();
        }
    }
    if (!window->property("veltrixPlaced").toBool()) {
        window->setProperty("veltrixPlaced", true);
        connect(window, &QObject::destroyed, this, [this, window] { windowGone(window); });
        connect(window, &QWidget::windowTitleChanged, this, [this, window](const QString &t) {
            const int i = m_tabs->Model().FindData(window);
            if (i >= 0) {
                m_tabs->Model().SetText(i, t);
                m_tabs->TabsChanged();
            }
        });
    }
    if (style == wsTabbed) {
        QMdiSubWindow *sub = m_mdi->addSubWindow(window);
        sub->setProperty("veltrixWindowFrame", true);
        sub->setWindowTitle(window->Caption());
        // The frame shows the window's own icon, never the toolkit's
        // placeholder: a plain page until the window has one, and the
        // window's icon whenever it changes.
        sub->setWindowIcon(window->windowIcon().isNull() ? DocTypeIcons::KindIcon(QString()) : window->windowIcon());
        connect(window, &QWidget::windowIconChanged, sub, [sub](const QIcon &icon) {
            if (!icon.isNull())
                sub->setWindowIcon(icon);
        });
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        // Window > Close owns the close keys: the frame's own menu holding
        // them too would make every press ambiguous, and none would close.
        if (QMenu *menu = sub->systemMenu())
            for (QAction *a : menu->actions())
                if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                    a->setShortcuts({});
        if (window->InitRect().isValid() && window->InitRect().right() > 0 && window->InitRect().bottom() > 0)
            sub->setGeometry(window->InitRect());
        else {
            const QRect own = sub->geometry();
            sub->setGeometry(MainFormRules::InitialChildRect(own, m_mdi->viewport()->size()));
            // Before the main window is first shown the client area has a
            // stand-in size: such a window takes its place again once the
            // area has its own (the start page opens that early).
            if (sub->geometry() != own && !m_mdi->viewport()->isVisible())
                sub->setProperty("veltrixWaitsForArea", true);
        }
        // A window whose content is bound after its style gets this again
        // from OnInitializeWindow, when the content is there.
        if (window->Content())
            growToContent(sub);
        // While a layout is read the tabs keep their saved order.
        AddMDITab(window, !m_layout.Loading());
        window->show();
        sub->show();
        return;
    }
    const QRect place = floatPlace();
    auto *frame = new TDockFrame(window, this);
    frame->setProperty("veltrixWindowFrame", true);
    frame->SetWindowMenu(m_windowPopup);
    frame->ApplyStyle(style);
    addDockWidget(Qt::LeftDockWidgetArea, frame);
    TDockPanel panel = DockZones::PanelOf(window->DockedTo());
    if (panel == dpPanelCount)
        panel = firstPanelOf(window);
    if (style == wsDockable && panel != dpPanelCount) {
        addDockWidget(areaOf(panel), frame);
        frame->setFloating(false);
        sizePanel(frame, panel);
    } else {
        frame->setFloating(true);
        placeFloat(window, frame, place);
    }
    connect(frame, &QDockWidget::dockLocationChanged, this, [window](Qt::DockWidgetArea area) {
        const TDockPanel p = panelOf(area);
        if (window->WindowStyle() == wsDockable)
            window->SetDockedTo(p == dpPanelCount ? QString() : DockZones::PanelName(p));
    });
    connect(frame, &QDockWidget::topLevelChanged, this, [window, frame](bool floating) {
        if (floating)
            window->SetDockedTo(QString());
        else if (window->WindowStyle() == wsDockable)
            window->SetDockedTo(DockZones::PanelName(panelOf(static_cast<QMainWindow *>(frame->parentWidget())->dockWidgetArea(frame))));
    });
    if (window->InitiallyVisible())
        frame->show();
    else
        frame->hide();
}

void TMainForm::placeFloat(TWindow *window, TDockFrame *frame, const QRect &place)
{
    const QSize size = window->UndockSizeOr(place.isValid() ? place.size() : window->size());
    const QPoint at = place.topLeft();
    const QScreen *screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(at, size);
    // Before the main window is shown its bars are not where they will be:
    // the float is kept off them once the window is there.
    if (!isVisible())
        frame->setProperty("veltrixFloatWaitsForBars", true);
    frame->setGeometry(MainFormRules::FloatRect(QRect(at, size), frame->FloatSizeHint(), barsBand(), room));
}

QRect TMainForm::barsBand() const
{
    if (!isVisible())
        return {};
    int bottom = -1;
    if (const QWidget *menu = menuWidget(); menu && menu->isVisible())
        bottom = menu->mapToGlobal(QPoint(0, menu->height() - 1)).y();
    for (const QToolBar *bar : findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        if (bar->isVisible() && !bar->isFloating() && toolBarArea(const_cast<QToolBar *>(bar)) == Qt::TopToolBarArea)
            bottom = std::max(bottom, bar->mapToGlobal(QPoint(0, bar->height() - 1)).y());
    const QRect outer = frameGeometry();
    return bottom < outer.top() ? QRect() : QRect(outer.left(), outer.top(), outer.width(), bottom - outer.top() + 1);
}

void TMainForm::placeWaitingWindows()
{
    if (!m_mdi->viewport()->isVisible())
        return;
    for (TDockFrame *f : findChildren<TDockFrame *>()) {
        if (!f->property("veltrixFloatWaitsForBars").toBool())
            continue;
        f->setProperty("veltrixFloatWaitsForBars", QVariant());
        if (f->isFloating() && screen())
            f->setGeometry(MainFormRules::FloatRect(f->geometry(), f->FloatSizeHint(), barsBand(), screen()->availableGeometry()));
    }
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        const bool place = sub->property("veltrixWaitsForArea").toBool();
        const bool grow = sub->property("veltrixGrowsWithArea").toBool();
        if (!place && !grow)
            continue;
        sub->setProperty("veltrixWaitsForArea", QVariant());
        sub->setProperty("veltrixGrowsWithArea", QVariant());
        if (sub->isMaximized() || sub->isMinimized())
            continue;
        if (place)
            sub->setGeometry(MainFormRules::InitialChildRect(QRect(), m_mdi->viewport()->size()));
        growToContent(sub);
    }
}

void TMainForm::growToContent(QMdiSubWindow *sub)
{
    if (sub->isMaximized() || sub->isMinimized())
        return;
    // A frame below its content's minimum lays the content over itself
    // (labels on labels, links cut off), and the toolkit gives a window
    // opened into a shown area only what its size hint and the area say.
    QSize minimum = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    // A content may let the user make it smaller than it needs (its own
    // minimum below its hint, as the trace window's): it opens at its need.
    if (auto *window = qobject_cast<TWindow *>(sub->widget()))
        if (QWidget *content = window->Content(); content && content->isVisible())
            minimum = minimum.expandedTo(content->minimumSizeHint() + (sub->size() - content->size()));
    const QSize client = m_mdi->viewport()->size();
    sub->setGeometry(MainFormRules::AtLeastContentRect(sub->geometry(), minimum, client));
    // The stand-in client area before the first show may hold less than the
    // content needs: the window grows on when the area has its real size.
    if (!m_mdi->viewport()->isVisible() && (sub->width() < minimum.width() || sub->height() < minimum.height()))
        sub->setProperty("veltrixGrowsWithArea", true);
}

void TMainForm::OnDestroyWindow(QWidget *window)
{
    // The application object hears of it from the window itself. The tab
    // goes in windowGone, on the window's destroyed signal: removed now, it
    // would move the activation while this window's content is still there,
    // and the application would keep command interfaces of a content about
    // to go. The icons of the tabs go with the last tab.
    // The full-screen window going ends full screen: else the main window
    // would stay so, its menus and panels hidden, with no window to leave
    // full screen from.
    if (window && window == m_wndFullScreen.data())
        leaveFullScreen(true);
    const TMDITabsModel &tabs = m_tabs->Model();
    if (tabs.Count() > 1 || (tabs.Count() == 1 && tabs.FindData(window) != 0) || m_tabs->ImageCount() == 0)
        return;
    // A window keeps the index of the icon it added; with the images gone it
    // adds its icon again when it next gets a tab.
    m_tabs->SetImages({});
    if (TWindows::WindowsExist())
        for (TWindow *w : TWindows::Instance()->Windows())
            w->SetWindowImageIndex(-1);
}

void TMainForm::windowGone(TWindow *window)
{
    const int tab = m_tabs->Model().FindData(window);
    if (tab >= 0) {
        m_tabs->Model().Remove(tab);
        m_tabs->TabsChanged();
    }
    // The window says it is gone while its frame still holds it: the frame
    // goes with it, else an empty frame with its title stays behind.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (!sub->widget() || sub->widget() == window) {
            m_mdi->removeSubWindow(sub);
            sub->deleteLater();
        }
    for (TDockFrame *f : findChildren<TDockFrame *>())
        if (f->HoldsNoneOr(window)) {
            removeDockWidget(f);
            f->deleteLater();
        }
    // m_wndFullScreen clears itself when the window is gone; asked now, it
    // would take a window that is no longer one for a TWindow.
}

bool TMainForm::ShowToolWindow(QWidget *window, bool visible)
{
    auto *w = qobject_cast<TWindow *>(window);
    if (visible && w && w == m_wndFullScreen)
        return true;
    TDockFrame *frame = w ? frameOutOfFullScreen(w) : nullptr;
    if (!frame)
        return false;
    // The window says what it shows (its IsVisible), the frame is what the user sees.
    w->setVisible(visible);
    frame->setVisible(visible);
    return true;
}

bool TMainForm::ActivateListedWindow(QWidget *widget)
{
    auto *window = qobject_cast<TWindow *>(widget);
    if (!window || (window != m_wndFullScreen && !canShowFullScreen(window)))
        return false;
    // Another window in full screen hands it over, whatever the styles.
    if (m_wndFullScreen && m_wndFullScreen != window) {
        setUpdatesEnabled(false);
        ReplaceFullScreenWindow(window);
        setUpdatesEnabled(true);
    }
    ActivateWindow(window);
    if (QMdiSubWindow *sub = SubWindowOf(window))
        sub->raise();
    window->DoActivate();
    return true;
}

bool TMainForm::UserCloseWindow(TWindow *window)
{
    if (!window)
        return false;
    // A document closes its own window once its question was answered, so
    // the window may be gone on return: only the guard is asked after it.
    QPointer<TWindow> guard(window);
    if (TDocument *doc = window->Document()) {
        doc->Close(scPrompt);
        return !guard;
    }
    if (window->WindowStyle() != wsTabbed) {
        // A tool window is only hidden: it comes back where it was.
        if (TDockFrame *f = frameOutOfFullScreen(window))
            f->hide();
        return true;
    }
    delete window;
    return true;
}

bool TMainForm::DockWindow(TWindow *window, TDockPanel panel)
{
    // Only dockable windows dock; a floating one is refused by every panel.
    TDockFrame *frame = FrameOf(window);
    if (!frame || window->WindowStyle() != wsDockable || panel == dpPanelCount)
        return false;
    addDockWidget(areaOf(panel), frame);
    frame->setFloating(false);
    sizePanel(frame, panel);
    window->SetDockedTo(DockZones::PanelName(panel));
    if (window->InitiallyVisible() || frame->isVisible())
        frame->show();
    return true;
}

void TMainForm::sizePanel(QDockWidget *frame, TDockPanel panel)
{
    // A panel opens at its remembered size.
    const bool sideways = panel == dpLeft || panel == dpRight;
    resizeDocks({frame}, {std::max(m_layout.PanelSize(panel), TMainLayout::MinPanelSize)}, sideways ? Qt::Horizontal : Qt::Vertical);
    // Along the panel the toolkit gives a newcomer what its hint says, a
    // sliver beside wide neighbours; a layout that is read keeps its sizes.
    // Queued, and for a frame still hidden once it is shown: the frame is
    // laid out only after this.
    auto *dock = qobject_cast<TDockFrame *>(frame);
    if (m_layout.Loading() || !dock)
        return;
    auto share = [this, f = QPointer<TDockFrame>(dock)] {
        QTimer::singleShot(0, this, [this, f] {
            if (f)
                shareAlongPanel(f);
        });
    };
    if (dock->isVisible()) {
        share();
        return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(dock, &QDockWidget::visibilityChanged, this, [once, share](bool visible) {
        if (!visible)
            return;
        disconnect(*once);
        share();
    });
}

void TMainForm::shareAlongPanel(TDockFrame *frame)
{
    // The frames' geometry is the toolkit's only once the layout ran.
    layout()->activate();
    const Qt::DockWidgetArea area = dockWidgetArea(frame);
    if (frame->isFloating() || !frame->isVisible() || area == Qt::NoDockWidgetArea)
        return;
    // Left and right panels hold their windows one above the other.
    const bool stacked = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    auto length = [stacked](const QWidget *w) { return stacked ? w->height() : w->width(); };
    auto across = [stacked](const QRect &r) { return stacked ? std::pair{r.left(), r.right()} : std::pair{r.top(), r.bottom()}; };
    const auto [from, to] = across(frame->geometry());
    QList<QDockWidget *> row;
    QList<int> lengths, needs;
    for (TDockFrame *f : findChildren<TDockFrame *>()) {
        const auto [a, b] = across(f->geometry());
        if (f->isFloating() || !f->isVisible() || dockWidgetArea(f) != area || b < from || a > to)
            continue;
        int need = length(f);
        if (const QWidget *content = f->Window() ? f->Window()->Content() : nullptr; content && content->isVisible())
        {
            const QSize reads = content->sizeHint().expandedTo(content->minimumSizeHint());
            need += (stacked ? reads.height() : reads.width()) - length(content);
        }
        row << f;
        lengths << length(f);
        needs << need;
    }
    if (row.size() > 1)
        resizeDocks(row, MainFormRules::ShareAlongPanel(lengths, needs), stacked ? Qt::Vertical : Qt::Horizontal);
}

void TMainForm::UndockWindow(TWindow *window)
{
    if (TDockFrame *frame = FrameOf(window)) {
        frame->setFloating(true);
        window->SetDockedTo(QString());
    }
}

TDockPanel TMainForm::DockedPanel(const TWindow *window) const
{
    TDockFrame *frame = FrameOf(window);
    if (!frame || frame->isFloating())
        return dpPanelCount;
    return panelOf(dockWidgetArea(frame));
}

bool TMainForm::PanelVisible(TDockPanel panel) const
{
    for (TDockFrame *f : findChildren<TDockFrame *>())
        if (!f->isFloating() && !f->isHidden() && panelOf(dockWidgetArea(f)) == panel)
            return true;
    return false;
}

TDockFrame *TMainForm::FrameOf(const TWindow *window) const
{
    if (!window)
        return nullptr;
    for (QWidget *p = window->parentWidget(); p; p = p->parentWidget())
        if (auto *f = qobject_cast<TDockFrame *>(p))
            return f->Window() == window ? f : nullptr;
    return nullptr;
}

QMdiSubWindow *TMainForm::SubWindowOf(const TWindow *window) const
{
    if (!window)
        return nullptr;
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub->widget() == window)
            return sub;
    return nullptr;
}

TWindow *TMainForm::ActiveWindow() const
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto *tw = qobject_cast<TWindow *>(w))
            return tw;
    if (QMdiSubWindow *sub = m_mdi->activeSubWindow())
        return qobject_cast<TWindow *>(sub->widget());
    if (const TMDITab *tab = m_tabs->Model().SelectedTab())
        return static_cast<TWindow *>(tab->data);
    return nullptr;
}

TWindow *TMainForm::FrontDocumentWindow() const
{
    TWindow *active = ActiveWindow();
    if (active && active->Document())
        return active;
    if (QMdiSubWindow *sub = m_mdi->currentSubWindow())
        if (auto *w = qobject_cast<TWindow *>(sub->widget()))
            return w;
    if (const TMDITab *tab = m_tabs->Model().SelectedTab())
        return static_cast<TWindow *>(tab->data);
    return active;
}

void TMainForm::ActivateWindow(TWindow *window)
{
    if (!window)
        return;
    if (QMdiSubWindow *sub = SubWindowOf(window)) {
        if (sub->isMinimized())
            sub->showNormal();
        m_mdi->setActiveSubWindow(sub);
        const int tab = m_tabs->Model().FindData(window);
        if (tab >= 0) {
            m_tabs->Model().SetTabIndexNoEvent(tab);
            m_tabs->update();
        }
    } else if (TDockFrame *f = FrameOf(window)) {
        f->show();
        f->raise();
        f->Caption()->SetActive(true);
    }
    window->setFocus();
    window->UserActivate();
}

void TMainForm::AddMDITab(TWindow *window, bool first)
{
    TMDITabsModel &model = m_tabs->Model();
    const int existing = model.FindData(window);
    if (existing >= 0) {
        model.SetText(existing, window->Caption());
    } else {
        int image = window->WindowImageIndex();
        if (image < 0 && !window->windowIcon().isNull()) {
            image = m_tabs->AddImage(window->windowIcon());
            window->SetWindowImageIndex(image);
        }
        const int index = first ? model.AddFirst(window->Caption(), window, image) : model.Add(window->Caption(), window, image);
        model.SetTabIndexNoEvent(index);
    }
    m_tabs->TabsChanged();
}

void TMainForm::tabSelected(int index, bool byUser)
{
    (void)byUser;
    auto *window = static_cast<TWindow *>(m_tabs->Model().Tab(index).data);
    QMdiSubWindow *sub = SubWindowOf(window);
    if (!sub)
        return;
    BeginClientUpdate();
    if (sub->isMinimized())
        sub->showNormal();
    // A window left beyond the client's edge comes back into sight.
    const QRect client = m_mdi->viewport()->rect();
    QPoint pos = sub->pos();
    if (pos.x() > client.right())
        pos.setX(client.right() - 50);
    if (pos.y() > client.bottom())
        pos.setY(client.bottom() - 50);
    sub->move(pos);
    m_mdi->setActiveSubWindow(sub);
    EndClientUpdate();
    window->UserActivate();
}

TDockPanel TMainForm::firstPanelOf(const TWindow *window) const
{
    // A dockable tool window that never had a place (no panel, no floating
    // bounds of a layout) takes its kind's panel, not a floating frame of
    // its bare size.
    if (window->WindowStyle() != wsDockable || !window->DockedTo().isEmpty() || window->UndockSize().isValid()
        || m_layout.Loading())
        return dpPanelCount;
    return DefaultPanel(window->ObjectKind());
}

void TMainForm::OnInitializeWindow(QWidget *widget)
{
    auto *window = qobject_cast<TWindow *>(widget);
    // A tabbed window placed before its content came opens at what the
    // content needs. A content made in a shown window is shown only by the
    // layout's queued call, and until then it counts for nothing in the
    // frame's minimum: the frame grows after that call.
    // Queued on the main window: a frame whose window went is taken out of
    // the area at once but freed only later, so it may outlive the main
    // window; one gone or taken out meanwhile has nothing left to grow.
    if (QMdiSubWindow *sub = window ? SubWindowOf(window) : nullptr) {
        QTimer::singleShot(0, this, [this, frame = QPointer<QMdiSubWindow>(sub)] {
            if (frame && frame->mdiArea() == m_mdi)
                growToContent(frame);
        });
        return;
    }
    TDockFrame *frame = window ? FrameOf(window) : nullptr;
    if (!frame || !frame->isFloating())
        return;
    if (const TDockPanel panel = firstPanelOf(window); panel != dpPanelCount)
        DockWindow(window, panel);
}

TDockPanel TMainForm::DefaultPanel(const QString &kind)
{
    static const std::pair<const QString *, TDockPanel> panels[] = {
        {&WindowKind::ProjectManager, dpLeft},      {&WindowKind::LibraryBrowser, dpLeft},
        {&WindowKind::ConnectionsWindow, dpLeft},   {&WindowKind::WatchWindow, dpBottom},
        {&WindowKind::TimingWindow, dpBottom},      {&WindowKind::OutputWindow, dpBottom},
        {&WindowKind::MacroStatusWindow, dpBottom}, {&WindowKind::ToolsWindow, dpRight},
        {&WindowKind::PropertiesWindow, dpRight},
    };
    for (const auto &[k, panel] : panels)
        if (kind.compare(*k, Qt::CaseInsensitive) == 0)
            return panel;
    return dpPanelCount;
}

TWindow *TMainForm::FindOrCreateToolWindow(const QString &kind, TDockPanel panel, bool create)
{
    if (!TWindows::WindowsExist())
        return nullptr;
    if (TWindow *w = TWindows::Find(kind))
        return w;
    if (!create || !TWindowKinds::FindWindowKindClass(kind))
        return nullptr;
    auto *w = new TWindow(this);
    TWindows::Instance()->Add(w);
    try {
        w->SetObjectKind(kind);
    } catch (const std::exception &e) {
        if (m_app->DebugLogEnabled())
            DebugOut(QStringLiteral("MainForm"), QStringLiteral("FindOrCreateToolWindow"), QString::fromUtf8(e.what()));
    }
    if (w->ObjectKind().isEmpty()) {
        delete w;
        return nullptr;
    }
    w->SetDockedTo(DockZones::PanelName(panel));
    w->SetWindowStyle(wsDockable);
    DockWindow(w, panel);
    return w;
}

TWindow *TMainForm::ShowReceiveTransmitWindow()
{
    if (!TWindows::WindowsExist())
        return nullptr;
    TWindow *w = TWindows::Find(WindowKind::RcvXmtForm);
    if (!w) {
        if (!TWindowKinds::FindWindowKindClass(WindowKind::RcvXmtForm))
            return nullptr;
        w = new TWindow(this);
        TWindows::Instance()->Add(w);
        try {
            w->SetObjectKind(WindowKind::RcvXmtForm);
        } catch (const std::exception &e) {
            if (m_app->DebugLogEnabled())
                DebugOut(QStringLiteral("MainForm"), QStringLiteral("ShowReceiveTransmitWindow"), QString::fromUtf8(e.what()));
        }
        if (w->ObjectKind().isEmpty()) {
            delete w;
            return nullptr;
        }
        w->SetWindowStyle(wsTabbed);
    }
    ActivateWindow(w);
    return w;
}

void TMainForm::SetWindowStyle(qintptr style, qintptr window)
{
    auto *w = reinterpret_cast<TWindow *>(window);
    if (TWindows::WindowsExist() && TWindows::Instance()->HasWindow(w))
        w->SetWindowStyle(int(style));
}

// ------------------------------------------------------------------------------------
// full screen

namespace {

// Contents of the program and add-in contents (a plotter) hear of it alike.
void tellFullScreen(TWindow *window, bool on)
{
    if (auto *tool = window->ToolInterface<IToolWindow>())
        tool->FullScreenChanged(on);
    if (auto *content = window->ToolInterface<IFullScreen>())
        on ? content->SetFullScreen() : content->CancelFullScreen();
}

} // namespace

bool TMainForm::canShowFullScreen(const TWindow *window) const
{
    return window && (SubWindowOf(window) || FrameOf(window));
}

void TMainForm::SetFullScreenWindow(TWindow *window)
{
    // Only a window the main window holds can fill it.
    if (!canShowFullScreen(window))
        return;
    if (m_wndFullScreen) {
        ReplaceFullScreenWindow(window);
        return;
    }
    setUpdatesEnabled(false);
    m_beforeFullScreenDocks = saveState();
    m_BeforeFullScreenWindowState = windowState();
    m_rcBeforeFullScreenBounds = isMaximized() ? normalGeometry() : geometry();
    m_tabs->hide();
    m_clientFrame->SetBorderShown(false);
    for (QToolBar *b : std::as_const(m_toolbars))
        b->setProperty("visibleBeforeFullScreen", b->isVisible()), b->hide();
    menuBar()->hide();
    for (QDockWidget *d : findChildren<QDockWidget *>())
        d->setProperty("visibleBeforeFullScreen", d->isVisible()), d->hide();
    statusBar()->hide();
    // The state a tabbed window gets back: the full-screen one's own, else
    // that of the window in front of the document area.
    const QMdiSubWindow *front = SubWindowOf(window) ? SubWindowOf(window) : m_mdi->currentSubWindow();
    m_BeforeFullScreenChildMaximized = front && front->isMaximized();
    m_wndFullScreen = window;
    showInFullScreenPlace(window);
    showFullScreen();
    setUpdatesEnabled(true);
    tellFullScreen(window, true);
}

void TMainForm::ReplaceFullScreenWindow(TWindow *window)
{
    if (!m_wndFullScreen) {
        SetFullScreenWindow(window);
        return;
    }
    TWindow *old = m_wndFullScreen;
    if (old == window || !canShowFullScreen(window))
        return;
    leaveFullScreenPlace(old, true, false);
    tellFullScreen(old, false);
    m_wndFullScreen = window;
    showInFullScreenPlace(window);
    tellFullScreen(window, true);
}

void TMainForm::CancelFullScreenWindow() { leaveFullScreen(false); }

void TMainForm::showInFullScreenPlace(TWindow *window)
{
    if (QMdiSubWindow *sub = SubWindowOf(window)) {
        m_fullScreenHost->hide();
        m_clientFrame->show();
        sub->setWindowFlag(Qt::FramelessWindowHint, true);
        sub->showMaximized();
        m_mdi->setActiveSubWindow(sub);
    } else if (TDockFrame *frame = FrameOf(window)) {
        // Its frame shows again with the others when full screen ends,
        // even when it was hidden before: the window was the one shown.
        frame->setProperty("visibleBeforeFullScreen", true);
        m_clientFrame->hide();
        m_fullScreenHost->Take(window, frame);
    }
    window->setFocus();
}

void TMainForm::leaveFullScreenPlace(TWindow *window, bool keepMaximized, bool going)
{
    if (m_fullScreenHost->Holds(window)) {
        // The frame of a window being destroyed goes with it, unseen.
        if (TDockFrame *frame = going ? m_fullScreenHost->Frame() : nullptr)
            frame->setProperty("visibleBeforeFullScreen", false);
        going ? m_fullScreenHost->Drop() : m_fullScreenHost->GiveBack();
        m_clientFrame->show();
        return;
    }
    QMdiSubWindow *sub = going ? nullptr : SubWindowOf(window);
    if (!sub)
        return;
    sub->setWindowFlag(Qt::FramelessWindowHint, false);
    if (keepMaximized || m_BeforeFullScreenChildMaximized)
        sub->showMaximized();
    else
        sub->showNormal();
}

void TMainForm::leaveFullScreen(bool windowGoing)
{
    if (!m_wndFullScreen)
        return;
    TWindow *window = m_wndFullScreen;
    m_wndFullScreen.clear();
    setUpdatesEnabled(false);
    // The window first: its frame is then shown with the other docks.
    leaveFullScreenPlace(window, false, windowGoing);
    m_tabs->show();
    m_clientFrame->SetBorderShown(true);
    menuBar()->show();
    for (QToolBar *b : std::as_const(m_toolbars))
        b->setVisible(b->property("visibleBeforeFullScreen").toBool());
    for (QDockWidget *d : findChildren<QDockWidget *>())
        d->setVisible(d->property("visibleBeforeFullScreen").toBool());
    statusBar()->setVisible(m_bShowStatusBar);
    if (m_BeforeFullScreenWindowState & Qt::WindowMaximized) {
        showNormal();
        setGeometry(m_rcBeforeFullScreenBounds);
        showMaximized();
    } else {
        showNormal();
        setGeometry(m_rcBeforeFullScreenBounds);
    }
    setUpdatesEnabled(true);
    // A window being destroyed has let its content go already.
    if (!windowGoing)
        tellFullScreen(window, false);
}

TDockFrame *TMainForm::frameOutOfFullScreen(TWindow *window)
{
    if (window && window == m_wndFullScreen && !SubWindowOf(window))
        CancelFullScreenWindow();
    return FrameOf(window);
}

// ------------------------------------------------------------------------------------
// border snapping and dock drags

void TMainForm::snapSubWindow(QMdiSubWindow *sub, const QRect &before)
{
    if (m_snapping || m_snapSuspended || m_layout.Loading() || m_wndFullScreen || !m_app->Settings().m_bWindowBorderSnap
        || sub->isMaximized() || sub->isMinimized() || !sub->isVisible())
        return;
    QList<QRect> others;
    for (QMdiSubWindow *o : m_mdi->subWindowList())
        if (o != sub && o->isVisible() && !o->isMinimized())
            others << o->geometry();
    const BorderSnap::TEdges edges = BorderSnap::CollectSnapEdges(m_mdi->viewport()->size(), others);
    const QRect snapped = BorderSnap::Snap(before, sub->geometry(), edges, m_app->Settings().m_nWindowBorderSnapDistance);
    if (snapped == sub->geometry())
        return;
    m_snapping = true;
    sub->setGeometry(snapped);
    m_snapping = false;
}

void TMainForm::rememberPanelSize(TDockFrame *frame)
{
    // Sizing a docked window sizes its panel, which keeps that size for the
    // next time it opens and in the layout file.
    if (m_fInitializing || m_layout.Loading() || m_wndFullScreen || frame->isFloating() || frame->isHidden())
        return;
    const TDockPanel panel = DockedPanel(frame->Window());
    if (panel == dpPanelCount)
        return;
    const int size = panel == dpLeft || panel == dpRight ? frame->width() : frame->height();
    if (size >= TMainLayout::MinPanelSize)
        m_layout.SetPanelSize(panel, size);
}

void TMainForm::trackDockDrag(TDockFrame *frame)
{
    TrackDockDrag(frame, QCursor::pos(), QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void TMainForm::TrackDockDrag(TDockFrame *frame, const QPoint &globalPos, bool buttonDown)
{
    // While a dockable window is dragged its drop rectangle shows.
    if (!buttonDown) {
        endDockDrag();
        return;
    }
    if (!m_dragDock || m_dragDock->Control() != frame->Window())
        m_dragDock = std::make_unique<TTransparentDragDockObject>(frame->Window());
    const QRect rect = DockDropRect(frame->Window(), globalPos);
    if (rect.isNull())
        m_dragDock->EraseDragImage();
    else
        m_dragDock->DrawDragImage(rect);
}

void TMainForm::endDockDrag()
{
    if (m_dragDock)
        m_dragDock->EraseDragImage();
    m_dragDock.reset();
}

QRect TMainForm::DockDropRect(const TWindow *window, const QPoint &globalPos) const
{
    // Only dockable windows dock.
    if (!window || window->WindowStyle() != wsDockable)
        return QRect();
    const QWidget *client = centralWidget();
    const QRect inner(client->mapToGlobal(QPoint(0, 0)), client->size());
    const QRect outer(mapToGlobal(QPoint(0, 0)), size());
    // Beside a docked window under the point.
    for (TDockFrame *f : findChildren<TDockFrame *>()) {
        if (f->Window() == window || f->isFloating() || f->isHidden())
            continue;
        QRect rect;
        if (QRect(f->mapToGlobal(QPoint(0, 0)), f->size()).contains(globalPos)
            && ComputeDockingRect(f, rect, globalPos) != dsNone)
            return rect;
    }
    // An empty panel, when the point is near its edge of the client area
    // (within 20 pixels inside, or between the client and the window edge):
    // the area the panel would open with.
    constexpr int Reach = 20;
    const int distance[dpPanelCount] = {globalPos.x() - inner.left(), inner.right() - globalPos.x(),
                                        globalPos.y() - inner.top(), inner.bottom() - globalPos.y()};
    if (!outer.contains(globalPos))
        return QRect();
    for (int p = 0; p < dpPanelCount; ++p) {
        const auto panel = TDockPanel(p);
        if (distance[p] >= Reach || PanelVisible(panel))
            continue;
        return MainFormRules::EmptyPanelDropRect(panel, inner, m_layout.PanelSize(panel), ClientSize());
    }
    return QRect();
}

void TMainForm::updateWindowList(QMenu *menu)
{
    for (QAction *a : std::as_const(m_windowListItems)) {
        menu->removeAction(a);
        a->deleteLater();
    }
    m_windowListItems.clear();
    const TMDITabsModel &tabs = m_tabs->Model();
    if (tabs.Count() == 0)
        return;
    m_windowListItems << menu->addSeparator();
    const TWindow *active = ActiveWindow();
    for (int i = 0; i < tabs.Count(); ++i) {
        auto *window = static_cast<TWindow *>(tabs.Tab(i).data);
        // "&1 Name" for the first nine, as the other numbered menus do; a
        // "&" of the caption is no mnemonic.
        QString caption = tabs.Tab(i).text;
        caption.replace(u'&', QStringLiteral("&&"));
        QAction *a = menu->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(caption) : caption);
        a->setCheckable(true);
        a->setChecked(window == active);
        QPointer<TWindow> target(window);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                ActivateWindow(target);
        });
        m_windowListItems << a;
    }
}

void TMainForm::remapEarlyFloats()
{
    // A float shown while the main window was not mapped (a layout restored
    // at start) is no transient of it for the window manager, which then
    // stacks it below the main window at every click there. Mapped again
    // once the main window is, it stays above it.
    QTimer::singleShot(0, this, [this] {
        for (TDockFrame *f : findChildren<TDockFrame *>())
            if (f->isFloating() && f->isVisible()) {
                f->hide();
                f->show();
            }
    });
}

// ------------------------------------------------------------------------------------
// services to the rest of the program

void TMainForm::BringWindowToFront()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

TDocument *TMainForm::GetActiveTabbedDocument() const
{
    const TMDITab *tab = m_tabs->Model().SelectedTab();
    auto *window = tab ? static_cast<TWindow *>(tab->data) : nullptr;
    return window ? window->Document() : nullptr;
}

QRect TMainForm::GetClientAreaRect() const { return m_mdi->viewport()->rect(); }

namespace {

void updateToolDisplay(const QString &kind)
{
    TWindow *window = TWindows::WindowsExist() ? TWindows::Find(kind) : nullptr;
    if (auto *tool = window ? qobject_cast<TToolClient *>(window->Content()) : nullptr)
        tool->toolClient()->UpdateDisplay();
}

} // namespace

void TMainForm::UpdateProjectManager() { updateToolDisplay(WindowKind::ProjectManager); }

void TMainForm::UpdateLibraryBrowser() { updateToolDisplay(WindowKind::LibraryBrowser); }

void TMainForm::ProjectManagerUserAction(bool userAction) { ProjectManagerHost::MarkUserAction(userAction); }

bool TMainForm::ShowFileInProjectManager(const TProjectItem *item) { return ProjectManagerHost::ShowFile(item); }

void TMainForm::BeginClientUpdate()
{
    if (m_clientUpdates++ == 0)
        m_mdi->viewport()->setUpdatesEnabled(false);
}

void TMainForm::EndClientUpdate()
{
    if (m_clientUpdates == 0 || --m_clientUpdates > 0)
        return;
    QWidget *client = m_mdi->viewport();
    client->setUpdatesEnabled(true);
    client->update();
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        sub->update();
}
