/*
 * Saves and restores the desktop of the main form: the windows on MDI tabs, those docked at the
 * four sides, and the toolbars. LoadLayout and SaveLayout drive the window part through m_layout
 * and the .dsk file named by LayoutFileName, while TAppWindows adds its own data around the read
 * and after the write. The remaining window methods report the state of tabs and docks, or rebuild
 * it from stored names, groups and sizes. Toolbars are kept apart, as a Qt state in Toolbars.ini,
 * and can also be laid out in rows by width.
 */
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormParts.h"

#include "common/WindowContentIntf.h"
#include "common/Debug.h"
#include "common/IniFile.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/main/MainTexts.h"
#include "veltrix/ui/main/MDITabSet.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QFileInfo>
#include <QStyle>
#include <QToolBar>
#include <QMdiSubWindow>

#include <algorithm>

using namespace MainFormParts;

// ------------------------------------------------------------------------------------
// layouts and toolbars

QString TMainForm::LayoutFileName() const
{
    // A project that has a file name keeps its layout beside that file: /work/demo.v1.prj gives
    // /work/demo.v1.dsk, since completeBaseName drops just the last suffix. An unnamed project, or
    // none, shares the file in the user data directory.
    if (TProject *p = m_app->ActiveProject(); p && !p->fullName().isEmpty()) {
        const QFileInfo f(p->fullName());
        return f.absolutePath() + u'/' + f.completeBaseName() + QStringLiteral(".dsk");
    }
    return TApplication::GetUserDataDir() + QStringLiteral("Veltrix.dsk");
}

void TMainForm::LoadLayout()
{
    // Open windows are closed before the file is read, so the restored ones don't come on top of
    // them.
    if (TWindows::WindowsExist())
        TWindows::Instance()->CloseAll(caaForceCloseAll, nullptr);
    // The default layout in the program directory stands in for a missing file. If that is missing
    // too, nothing is read, but the steps after the read still run with its path.
    QString file = LayoutFileName();
    if (!QFileInfo::exists(file))
        file = TApplication::GetProgramDir() + QStringLiteral("Data/Veltrix.default.dsk");
    if (QFileInfo::exists(file)) {
        // The watch list reads its part of the file (its signals) first.
        if (TAppWindows *windows = TAppWindows::Instance())
            windows->BeforeLoadLayout(file);
        // The flag is up just while m_layout reads, and must be lowered again before
        // AfterLoadLayout and the activation below.
        if (TWindows::WindowsExist())
            TWindows::Instance()->SetLoadingLayout(true);
        m_layout.ReadLayoutFile(file);
        if (TWindows::WindowsExist())
            TWindows::Instance()->SetLoadingLayout(false);
    }
    // The output, watch and connections windows are there after every load,
    // whether the file held them or not (the watch list's signals need one).
    if (TAppWindows *windows = TAppWindows::Instance())
        windows->AfterLoadLayout(file);
    if (const TMDITab *tab = m_tabs->Model().SelectedTab())
        ActivateWindow(static_cast<TWindow *>(tab->data));
}

// Returns false after telling the user when the layout can't be written. The message box appears
// here, so callers need not report the failure again.
bool TMainForm::SaveLayout()
{
    QString error;
    if (m_layout.SaveLayout(LayoutFileName(), &error)) {
        // The watch list writes its signals, every window its settings
        // section, into the file just written.
        if (TAppWindows *windows = TAppWindows::Instance(); windows && QFileInfo::exists(LayoutFileName()))
            windows->AfterSaveLayout(LayoutFileName());
        return true;
    }
    if (m_app->DebugLogEnabled())
        DebugOut(QStringLiteral("MainForm"), QStringLiteral("SaveLayout"), error);
    TApplication::ShowMessage(TMsgKind::Error, QString(), ZentFormat(Main_LayoutSaveFailedFmt, {LayoutFileName(), error}));
    return false;
}

// Does nothing while the form is hidden or the option is off. The result of SaveLayout is dropped,
// as it has already shown its own message.
void TMainForm::AutoSaveLayout()
{
    if (m_fAutoSaveProjectDesktop && isVisible())
        SaveLayout();
}

QSize TMainForm::ClientSize() const
{
    return size();
}

// Tabbed windows come first, in tab order, then the others in the order TWindows holds them. With
// tabs B, A and windows A, B, C the result is B, A, C; the contains check keeps a tabbed window
// from being listed twice.
QList<TWindow *> TMainForm::WindowsInSaveOrder() const
{
    QList<TWindow *> order;
    for (int i = 0; i < m_tabs->Model().Count(); ++i)
        order << static_cast<TWindow *>(m_tabs->Model().Tab(i).data);
    if (TWindows::WindowsExist())
        for (TWindow *w : TWindows::Instance()->Windows())
            if (!order.contains(w))
                order << w;
    return order;
}

int TMainForm::WindowListCount() const
{
    return TWindows::WindowsExist() ? TWindows::Instance()->Count() : 0;
}

int TMainForm::SelectedTabIndex() const { return m_tabs->Model().TabIndex(); }
int TMainForm::TabCount() const { return m_tabs->Model().Count(); }

// Changes the tab model and asks for a repaint. It makes no ActivateWindow call itself; LoadLayout
// does that for the selected tab at its end.
void TMainForm::SelectTab(int index)
{
    m_tabs->Model().SetTabIndex(index);
    m_tabs->update();
}

bool TMainForm::SelectedTabMaximized() const
{
    // In full screen the answer is the remembered state from before, not the present state of the
    // subwindow.
    if (m_wndFullScreen)
        return m_BeforeFullScreenChildMaximized;
    const TMDITab *tab = m_tabs->Model().SelectedTab();
    QMdiSubWindow *sub = tab ? SubWindowOf(static_cast<TWindow *>(tab->data)) : nullptr;
    return sub && sub->isMaximized();
}

// Lists the frames docked at one side, with group numbers counted from 0. If A and B are tabbed
// together and C stands alone, A and B get one number and C another. ArrangeDocked takes entries
// of the same form.
QList<TDockZoneEntry> TMainForm::DockedWindows(TDockPanel panel) const
{
    QList<TDockZoneEntry> entries;
    QList<TDockFrame *> seen;
    int group = 0;
    for (TDockFrame *f : findChildren<TDockFrame *>()) {
        // Skips frames without a window and floating ones, and those already listed as a tab
        // partner of an earlier frame; otherwise each partner would open its group again.
        if (!f->Window() || f->isFloating() || panelOf(dockWidgetArea(f)) != panel || seen.contains(f))
            continue;
        // Frames tabbed together share one group.
        QList<TDockFrame *> members{f};
        for (QDockWidget *t : tabifiedDockWidgets(f))
            if (auto *tf = qobject_cast<TDockFrame *>(t); tf && tf->Window())
                members << tf;
        for (TDockFrame *m : members) {
            seen << m;
            // The extent runs along the side: height at the left and right, width at the top and
            // bottom. ApplyPanelSizes sets the other dimension.
            const int extent = panel == dpLeft || panel == dpRight ? m->height() : m->width();
            entries << TDockZoneEntry{m->Window()->objectName(), group, extent};
        }
        ++group;
    }
    return entries;
}

// Rebuilds tab groups and sizes for windows that are already docked at this side; entries with no
// such window are skipped. The first usable entry of a group becomes its head and later ones are
// tabbed onto it, so the order of the entries matters.
void TMainForm::ArrangeDocked(TDockPanel panel, const QList<TDockZoneEntry> &zones)
{
    QHash<int, TDockFrame *> groupHead;
    QList<QDockWidget *> heads;
    QList<int> extents;
    for (const TDockZoneEntry &e : zones) {
        TWindow *w = TWindows::WindowsExist() ? TWindows::Instance()->FindName(e.name) : nullptr;
        TDockFrame *f = FrameOf(w);
        if (!f || DockedPanel(w) != panel)
            continue;
        if (TDockFrame *head = groupHead.value(e.group)) {
            tabifyDockWidget(head, f);
        } else {
            groupHead.insert(e.group, f);
            heads << f;
            // Just the head's extent counts for a group, and it is raised to at least 20. Heads
            // and extents must stay the same length, because resizeDocks pairs them by position.
            extents << std::max(e.extent, 20);
        }
    }
    if (!heads.isEmpty())
        resizeDocks(heads, extents, panel == dpLeft || panel == dpRight ? Qt::Vertical : Qt::Horizontal);
}

// Creates a window from one section of the layout. A false result and a std::exception end alike:
// the window is deleted and the caller gets nullptr, which it must expect.
TWindow *TMainForm::RestoreWindow(TMemIniFile &ini, const QString &section)
{
    auto *w = new TWindow(this);
    if (TWindows::WindowsExist())
        TWindows::Instance()->Add(w);
    bool ok = false;
    try {
        ok = w->LoadLayoutFromCustomIni(ini, this, section);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ok) {
        delete w;
        return nullptr;
    }
    // One bad dimension is enough to replace both, so 0 x 400 becomes 300 x 200.
    if (w->width() <= 0 || w->height() <= 0)
        w->resize(300, 200);
    return w;
}

void TMainForm::ReadClosedWindows(const TMemIniFile &ini)
{
    if (TWindows::WindowsExist())
        TWindows::Instance()->OnLoadLayout(ini);
}

void TMainForm::WriteClosedWindows(TMemIniFile &ini)
{
    if (TWindows::WindowsExist())
        TWindows::Instance()->OnSaveLayout(ini);
}

// The array is indexed by TDockPanel. Left and right frames take their value as a width, top and
// bottom frames as a height, so each pair needs its own resizeDocks call.
void TMainForm::ApplyPanelSizes(const int sizes[dpPanelCount])
{
    QList<QDockWidget *> docks;
    QList<int> horizontal, vertical;
    QList<QDockWidget *> hDocks, vDocks;
    for (TDockFrame *f : findChildren<TDockFrame *>()) {
        const TDockPanel p = DockedPanel(f->Window());
        if (p == dpLeft || p == dpRight)
            hDocks << f, horizontal << sizes[p];
        else if (p == dpTop || p == dpBottom)
            vDocks << f, vertical << sizes[p];
    }
    if (!hDocks.isEmpty())
        resizeDocks(hDocks, horizontal, Qt::Horizontal);
    if (!vDocks.isEmpty())
        resizeDocks(vDocks, vertical, Qt::Vertical);
}

void TMainForm::MaximizeActive(bool maximize)
{
    // Tabbed windows whose left or top came out negative move back to 0.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        QPoint p = sub->pos();
        if (p.x() < 0 || p.y() < 0)
            sub->move(std::max(p.x(), 0), std::max(p.y(), 0));
    }
    // With maximize false the method ends with the position fix above; it doesn't bring a
    // maximized window back to normal size.
    const TMDITab *tab = m_tabs->Model().SelectedTab();
    if (QMdiSubWindow *sub = tab ? SubWindowOf(static_cast<TWindow *>(tab->data)) : nullptr; sub && maximize)
        sub->showMaximized();
}

void TMainForm::restoreToolbars()
{
    const QString file = TApplication::GetUserDataDir() + QStringLiteral("Toolbars.ini");
    if (!QFileInfo::exists(file))
        return;
    TMemIniFile ini(file);
    // The state is stored as hex text. A missing key gives an empty state and counts as damaged.
    // The 1 passed to restoreState must match the version saveToolbars gives to saveState, or Qt
    // refuses the state.
    const QByteArray state = QByteArray::fromHex(ini.ReadString(QStringLiteral("Toolbars"), QStringLiteral("State"), QString()).toLatin1());
    // A damaged file leaves the default toolbars.
    m_toolbarsRestored = !state.isEmpty() && restoreState(state, 1);
    if (!m_toolbarsRestored)
        PrintOutput(ZentFormat(Main_ToolbarsDamagedFmt, {file}), 2);
    menuBar()->show();
}

// True as soon as one visible toolbar in the top area is narrower than its size hint, meaning it
// can't show its full content.
bool TMainForm::toolbarSqueezed() const
{
    for (QToolBar *bar : findChildren<QToolBar *>())
        if (bar->parentWidget() == this && bar->isVisible() && toolBarArea(bar) == Qt::TopToolBarArea
            && bar->width() < bar->sizeHint().width())
            return true;
    return false;
}

// Spreads the toolbars of the top area over as many rows as the form's width calls for. Old breaks
// are removed first so that just the new ones divide the rows.
void TMainForm::arrangeToolbarRows()
{
    QList<QToolBar *> bars;
    QList<int> widths;
    for (QToolBar *bar : findChildren<QToolBar *>()) {
        if (bar->parentWidget() != this || toolBarArea(bar) != Qt::TopToolBarArea || bar->isHidden())
            continue;
        removeToolBarBreak(bar);
        bars << bar;
    }
    // In the order the window shows them: left to right, row by row.
    std::stable_sort(bars.begin(), bars.end(), [](const QToolBar *a, const QToolBar *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    // Each bar takes its handle and the gaps between bars beside its own width.
    const int spacing = style()->pixelMetric(QStyle::PM_ToolBarHandleExtent) + 2 * style()->pixelMetric(QStyle::PM_ToolBarFrameWidth) + 6;
    // With a handle of 10 and a frame of 2 the spacing is 10 + 4 + 6 = 20, so a bar with a hint of
    // 200 counts as 220.
    for (QToolBar *bar : std::as_const(bars))
        widths << bar->sizeHint().width() + spacing;
    // Placed again row by row: a bar moves to the end of the last row.
    const QList<QList<int>> rows = MainFormRules::ToolbarRows(widths, width());
    // Rows hold indexes into the sorted bars. Rows {0, 1} and {2} place bars 0 and 1, then a
    // break, then bar 2; the first row needs no break.
    for (int r = 0; r < rows.size(); ++r) {
        if (r > 0)
            addToolBarBreak(Qt::TopToolBarArea);
        for (int i : rows[r]) {
            // Visibility is read before the bar is placed again and set back afterwards, so moving
            // it doesn't change whether it shows.
            const bool visible = bars[i]->isVisible();
            addToolBar(Qt::TopToolBarArea, bars[i]);
            bars[i]->setVisible(visible);
        }
    }
}

void TMainForm::saveToolbars()
{
    TMemIniFile ini(TApplication::GetUserDataDir() + QStringLiteral("Toolbars.ini"));
    ini.WriteString(QStringLiteral("Toolbars"), QStringLiteral("State"), QString::fromLatin1(saveState(1).toHex().toUpper()));
    ini.UpdateFile();
}
