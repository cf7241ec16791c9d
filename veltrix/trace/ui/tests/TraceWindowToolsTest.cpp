// The trace window's tools over a host that records its calls: the filter box and the
// Apply, Edit and Add Filter buttons, the lines' popup (all tracers, time format, full
// screen, properties, Save As), formats changed behind the window's back, and the drag of a
// message that a transmit list takes.
#include "veltrix/trace/ui/TraceWindow.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/TraceWndTexts.h"
#include "veltrix/trace/Tracer.h"

#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/tests/XmtFakes.h"
#include "veltrix/connections/ui/XmtWindow.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lets every entry through, so choosing a filter never changes which lines are shown; the tests
// look only at its name.
struct TNamedFilter final : ITraceFilter {
    explicit TNamedFilter(QString n) : name(std::move(n)) {}
    QString name;
    QString Name() const override { return name; }
    bool UsesBus(int) const override { return true; }
    bool FilterRxMessage(int, const TMsgBuff &, TMultiplexer *, TSymbol *) override { return true; }
    bool FilterTxMessage(int, const TMsgBuff &, TMultiplexer *, TSymbol *) override { return true; }
    bool FilterErrorWarning(int, uint32_t) override { return true; }
    bool FilterEvent(int) override { return true; }
};

// Menu entries are looked up by the same resource text that the window uses, so the tests don't
// depend on the wording.
QString t(const TResStringRec &r) { return ZentGetResourceString(r); }

// Searches depth first and returns the first exact match, comparing an action's own text before
// entering its submenu. The result is null when nothing matches, which the tests use to show that
// an entry is absent.
QAction *actionNamed(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction *inner = actionNamed(a->menu(), text))
                return inner;
    }
    return nullptr;
}

// The trace manager of the test (its tracers are the ones "all tracers" reach).
struct TManager {
    // Tied to the object's lifetime, so Cleanup also runs when a failed ASSERT leaves a test
    // early.
    TManager() { TTraceManager::Initialize(false); }
    ~TManager() { TTraceManager::Cleanup(); }
};

// The order of the members matters: the manager is built first and destroyed last, around the
// tracer. The host's callbacks capture this, so they see later changes to filters and fullScreen.
struct TraceWindowTools : ::testing::Test {
    TManager manager;
    // The tracer gets a raw pointer. Holding each filter by unique_ptr keeps its address fixed
    // when the vector grows.
    std::vector<std::unique_ptr<TNamedFilter>> made;  // outlive the tracer that uses them
    TTracer tracer;
    QStringList filters = {QStringLiteral("Engine"), QStringLiteral("body"), QStringLiteral("Alarm")};
    QStringList calls;
    bool fullScreen = false;
    TTraceWindowHost host;

    TraceWindowTools()
    {
        tracer.SetBufferType(TCANLogBuffer::btDynamic);  // the manager's default is the file type
        tracer.ClearBuffer();
        TMsgBuff m;
        m.m_dwID = 0x123;
        m.SetDLC(2);
        tracer.LogMsg(2, m, true, tracer.StartTime() + 100);
        host.filterNames = [this] { return filters; };
        // An empty name removes the filter. Any other name makes a new object, even for a name
        // used before, and earlier ones are kept until the fixture ends.
        host.setFilter = [this](TTracer *tr, const QString &name) {
            if (name.isEmpty()) {
                tr->SetFilter(nullptr);
                return;
            }
            made.push_back(std::make_unique<TNamedFilter>(name));
            tr->SetFilter(made.back().get());
        };
        // Only records the call and leaves the tracer's filter alone, so applying "body" below
        // doesn't replace Engine.
        host.applyFilter = [this](TTracer *, const QString &name) { calls << "apply " + name; };
        // Needs a filter on the tracer, as it reads its name; the window must keep Edit disabled
        // while there is none.
        host.editFilter = [this](TTracer *tr) { calls << "edit " + tr->Filter()->Name(); };
        // Returns the new name as well as listing it, which is how the window learns what to
        // select.
        host.addFilter = [this] {
            filters << QStringLiteral("Fresh");
            calls << "add";
            return QStringLiteral("Fresh");
        };
        host.fullScreen = [this] { return fullScreen; };
        host.cancelFullScreen = [this] { calls << "cancel full screen"; };
        host.showDocumentProperties = [this] { calls << "properties"; };
        host.saveAs = [this] { calls << "save as"; };
    }
};

} // namespace

TEST_F(TraceWindowTools, FilterBoxAndButtonsFollowTheFilters)
{
    TTraceWindow w(&tracer, host);
    w.show();
    QComboBox *box = w.FilterCombo();
    // Three filters and one more entry at the top, so Engine is at index 1.
    ASSERT_EQ(box->count(), 4);
    EXPECT_FALSE(w.EditFilterAction()->isEnabled()) << "no filter to edit";
    box->setCurrentIndex(1);
    ASSERT_TRUE(tracer.Filter());
    EXPECT_EQ(tracer.Filter()->Name(), QStringLiteral("Engine"));
    EXPECT_TRUE(w.EditFilterAction()->isEnabled());
    EXPECT_EQ(w.ApplyFilterButton()->popupMode(), QToolButton::MenuButtonPopup) << "a split button with a filter";
    ASSERT_TRUE(w.ApplyFilterButton()->isEnabled());
    w.ApplyFilterButton()->click();
    w.EditFilterAction()->trigger();

    // The list: the tracer's filter, a separator, the others by name without regard to case.
    QMenu *menu = w.ApplyFilterButton()->menu();
    // Emitted by hand because the menu is never opened here; the window's work on it is done
    // before the actions are read.
    emit menu->aboutToShow();
    QStringList listed;
    for (QAction *a : menu->actions())
        listed << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Engine leads as the tracer's filter and the other two follow the separator. The separator
    // counts as an action, so "body" is at index 3.
    EXPECT_EQ(listed, (QStringList{"Engine", "-", "Alarm", "body"}));
    menu->actions().value(3)->trigger();

    // A filter added in the project shows up without rebuilding the window; a new one from
    // Add Filter becomes the tracer's.
    filters << QStringLiteral("Late");
    // The window has to notice the new name by itself, so the test waits. findText gives -1 while
    // the name is missing, and index 0 is not a filter's place.
    ASSERT_TRUE(TestWait::until([&] { return box->findText(QStringLiteral("Late")) > 0; }));
    w.AddFilterAction()->trigger();
    EXPECT_EQ(tracer.Filter()->Name(), QStringLiteral("Fresh"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Fresh"));
    // Clicking the button passes an empty name, hence "apply " with nothing after it, while
    // picking from its menu passes the name picked. Choices in the box go through setFilter, which
    // records nothing.
    EXPECT_EQ(calls, (QStringList{"apply ", "edit Engine", "apply body", "add"}));
}

TEST_F(TraceWindowTools, PopupOffersAllTracersTimeFormatsFullScreenPropertiesAndSaveAs)
{
    TTraceWindow w(&tracer, host);
    // The "all" commands reach only the windows listed here, so without this Stop All would not
    // find the tracer. The lambda refers to w.
    TTraceManager::Instance()->Host().traceWindows = [&w] { return std::vector<ITraceWindowCommands *>{&w}; };
    // Declared after w, so the menu is deleted before the window it was created for.
    std::unique_ptr<QMenu> menu(w.CreateTracePopup(&w));
    for (const TResStringRec *r : {&TraceWnd_StartAll, &TraceWnd_PauseAll, &TraceWnd_StopAll, &TraceWnd_Properties,
                                   &TraceWnd_SaveAs, &TraceWnd_TimeRelative})
        EXPECT_TRUE(actionNamed(menu.get(), t(*r))) << t(*r).toStdString();
    EXPECT_FALSE(actionNamed(menu.get(), t(TraceWnd_CancelFullScreen))) << "only in full screen";
    QAction *relative = actionNamed(menu.get(), t(TraceWnd_TimeRelative));
    EXPECT_TRUE(relative->isChecked());
    actionNamed(menu.get(), t(TraceWnd_TimeAbsolute))->trigger();
    // The choice must reach both the tracer, which keeps it, and the formatter of the open window,
    // here without any waiting.
    EXPECT_EQ(tracer.TimestampFormat(), 1);
    EXPECT_EQ(w.Model()->Formatter().Format().timestampFormat, 1);
    actionNamed(menu.get(), t(TraceWnd_Properties))->trigger();
    actionNamed(menu.get(), t(TraceWnd_SaveAs))->trigger();
    tracer.TraceStart(false);
    EXPECT_TRUE(tracer.IsStarted());
    actionNamed(menu.get(), t(TraceWnd_StopAll))->trigger();
    EXPECT_TRUE(tracer.IsStopped()) << "the manager stops every trace window's tracer";
    // The manager outlives w, so the callback that refers to w is taken out before the test ends.
    TTraceManager::Instance()->Host().traceWindows = nullptr;

    // A new popup is built because the entry for leaving full screen depends on the state at
    // creation.
    fullScreen = true;
    menu.reset(w.CreateTracePopup(&w));
    ASSERT_TRUE(actionNamed(menu.get(), t(TraceWnd_CancelFullScreen)));
    actionNamed(menu.get(), t(TraceWnd_CancelFullScreen))->trigger();
    // The tick comes from the tracer's stored format, so the choice made in the first popup shows
    // in the second.
    EXPECT_TRUE(actionNamed(menu.get(), t(TraceWnd_TimeAbsolute))->isChecked());
    EXPECT_EQ(calls, (QStringList{"properties", "save as", "cancel full screen"}));
}

// Formats set through automation or the properties window reach the open window at once.
TEST_F(TraceWindowTools, FormatsChangedElsewhereAreShownAtOnce)
{
    TTraceWindow w(&tracer, host);
    w.show();
    w.UpdateTrace();
    const QString before = w.Model()->LineText(0);
    ASSERT_FALSE(before.isEmpty());
    tracer.SetCanIdFormat(1);
    tracer.SetDataFormat(2);
    // The window takes up the change once events are processed. Both formats were set before that,
    // so when the first has arrived the second must be there too.
    ASSERT_TRUE(TestWait::until([&] { return w.Model()->Formatter().Format().canIdFormat == 1; }));
    EXPECT_EQ(w.Model()->Formatter().Format().dataFormat, 2);
    EXPECT_NE(w.Model()->LineText(0), before);
}

// Pressing on a message and moving the mouse starts the drag; a transmit list takes its data.
TEST_F(TraceWindowTools, DraggedMessagesJoinATransmitList)
{
    TManagerScope scope;
    TConnectionsScope connections;
    addXmtConnection(connections.all, QStringLiteral("One"));
    std::unique_ptr<QMimeData> dragged;
    // The callback takes ownership of the data. Keeping it here instead of starting a real drag
    // lets the test deliver the drop itself.
    host.startDrag = [&](QMimeData *data) { dragged.reset(data); };
    TTraceWindow w(&tracer, host);
    w.resize(800, 300);
    w.show();
    w.UpdateTrace();
    QWidget *lines = w.View()->viewport();
    const QPoint at = w.View()->visualRect(w.Model()->index(0, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, lines->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(lines, &press);
    // Distances count from the press: near is 2 + 1 = 3 pixels away, far is 6 straight down. The
    // drag must start somewhere between the two.
    const QPoint near = at + QPoint(2, 1), far = at + QPoint(0, 6);
    // A move event names no button of its own; the held left button is passed in the second button
    // argument.
    QMouseEvent small(QEvent::MouseMove, near, lines->mapToGlobal(near), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(lines, &small);
    EXPECT_FALSE(dragged) << "a small move is no drag";
    QMouseEvent move(QEvent::MouseMove, far, lines->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(lines, &move);
    ASSERT_TRUE(dragged) << "the drag started";
    EXPECT_EQ(XmtDrop::Effect(*dragged), XmtDrop::deCopy);

    // Declared before the window that works on it, so it is destroyed after that window.
    TXmtMessages list;
    TXmtWindow target(list);
    target.resize(600, 200);
    target.show();
    // A drop follows an accepted enter event, so both are sent in that order with the same data.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target.Grid()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target.Grid()->viewport(), &drop);
    // Stops the test if nothing was added, since the next line reads row 0.
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x123u);
    list.ClearAll();
}

TEST_F(TraceWindowTools, AWindowAtItsSmallestShowsEveryStatusTextWholeInGerman)
{
    // The language applies to the whole process. The inner block ends the window's life before the
    // language is set back for the tests that follow.
    TraceWndTexts::ApplyLanguage(7);
    {
        TTraceWindow w(&tracer, host);
        w.show();
        // Resized after showing, and the events are then processed so that the layout has settled
        // before widths are read.
        w.resize(w.minimumSizeHint());
        QCoreApplication::processEvents();
        auto *bar = w.findChild<QStatusBar *>();
        ASSERT_TRUE(bar);
        int shown = 0;
        for (QLabel *item : bar->findChildren<QLabel *>()) {
            if (item->text().isEmpty() || !item->isVisible())
                continue;
            // A label narrower than its size hint would cut its text; the next check catches one
            // pushed past the bar's right edge.
            EXPECT_GE(item->width(), item->sizeHint().width()) << item->text().toStdString();
            EXPECT_LE(item->geometry().right(), bar->contentsRect().right()) << item->text().toStdString();
            ++shown;
        }
        // Without a minimum count the loop would also pass if every label were empty or hidden.
        EXPECT_GE(shown, 5);
    }
    TraceWndTexts::ApplyLanguage(0);
}
