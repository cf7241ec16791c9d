#include "veltrix/trace/ui/TraceWindow.h"

#include "veltrix/trace/TraceLineProperties.h"
#include "veltrix/trace/Tracer.h"

#include "veltrix/connections/VariablesEditor.h"
#include "typelibs/Veltrix6/Properties.h"

#include "tests/support/WaitFor.h"

#include <QElapsedTimer>

#include <QLabel>
#include <QHelpEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Lists the row names in display order and checks on the way that every row is read-only. A null
// set gives an empty list, so an entry kind without rows passes whether LineSet returns null or an
// empty set.
QStringList rowNames(IVTProperties *set)
{
    QStringList names;
    for (int i = 0; set && i < set->Count(); ++i) {
        ComPtr<IVTProperty> p = set->Item(Variant(int32_t(i + 1)));  // counted from 1
        names << p->Name();
        EXPECT_TRUE(p->IsReadOnly()) << p->Name().toStdString();
    }
    return names;
}

// Fills the data with 1, 2, 3 and so on, so a dlc of 3 gives the bytes 1, 2, 3. Later checks rely
// on byte 0 being 1.
TMsgBuff frame(uint32_t id, int dlc)
{
    TMsgBuff m;
    m.m_dwID = id;
    m.SetDLC(uint16_t(dlc));
    for (int i = 0; i < dlc; ++i)
        m.SetData8(i, uint8_t(i + 1));
    return m;
}

} // namespace

TEST(TraceLineProperties, RowsByEntryKind)
{
    TLogEntry message;
    message.InitializeMessage(7, 1000, 2, frame(0x123, 3), true);
    // Differs from the first message by zeros in the first and third arguments, and its expected
    // rows lack Bus and Index: a zero there drops the row instead of showing 0.
    TLogEntry onBusZero;
    onBusZero.InitializeMessage(0, 1000, 0, frame(0x10, 1), false);
    TLogEntry event(ltEvent), comment(ltComment), command(ltCommand), parseError(ltParseError);
    event.SetBus(1);
    event.SetText(QStringLiteral("bus off"));
    comment.SetText(QStringLiteral("a note"));
    command.SetText(QStringLiteral("print hello world"));
    struct Case {
        const TLogEntry *entry;
        QStringList rows;
    };
    const Case cases[] = {
        {&message, {"Bus", "AbsoluteTime", "RelativeTime", "TypeText", "Index", "CanID", "DataLength", "DLC",
                    "IsExtended", "IsRTR"}},
        {&onBusZero, {"AbsoluteTime", "RelativeTime", "TypeText", "CanID", "DataLength", "DLC", "IsExtended", "IsRTR"}},
        {&event, {"Bus", "AbsoluteTime", "RelativeTime", "Text"}},
        {&comment, {"Text"}},
        {&command, {"CommandText", "Text"}},
        {&parseError, {}},
    };
    // The checks don't stop the loop, so one run reports each failing kind; the number printed is
    // the entry's type.
    for (const Case &c : cases) {
        ComPtr<IVTProperties> set = TraceLineProperties::LineSet(*c.entry, QStringLiteral("12:00:00"),
                                                                 QStringLiteral("0.0010"), nullptr);
        EXPECT_EQ(rowNames(set.get()), c.rows) << int(c.entry->Type());
    }
    // A command's text is split at its first blank: "print hello world" gives CommandText "print"
    // and Text "hello world", with the second blank kept. The time texts can be empty because a
    // command has no time rows.
    ComPtr<IVTProperties> set = TraceLineProperties::LineSet(command, {}, {}, nullptr);
    EXPECT_EQ(set->Item(Variant(QStringLiteral("CommandText")))->AsString(), QStringLiteral("print"));
    EXPECT_EQ(set->Item(Variant(QStringLiteral("Text")))->AsString(), QStringLiteral("hello world"));
    set = TraceLineProperties::LineSet(message, {}, QStringLiteral("0.0010"), nullptr);
    EXPECT_EQ(set->Item(Variant(QStringLiteral("DataLength")))->AsInteger(), 3);
    EXPECT_EQ(set->Item(Variant(QStringLiteral("RelativeTime")))->AsString(), QStringLiteral("0.0010"));
}

// What the window hands the properties window, in order.
struct TPropertiesLog {
    QStringList shown;  // object types; "" for an emptied window, "document" for the document
    QList<int32_t> removed;
    // Incremented before it is handed out, so the first cookie is 1 and 0 stays free to mean that
    // no list is shown.
    int32_t next = 0;
};

TEST(TraceWindow, SelectionRestsBeforePropertiesAndHexViewFollow)
{
    TTracer t;
    t.ClearBuffer();
    t.TraceStart(false);
    t.LogMsg(2, frame(0x123, 2), true, t.StartTime() + 100);
    t.LogEvent(1, QStringLiteral("bus off"), t.StartTime() + 200);
    t.TracePause();

    TPropertiesLog log;
    TTraceWindowHost host;
    // An emptied window is logged too but gets cookie 0, so it uses up no number.
    host.showProperties = [&](IVTProperties *set) {
        log.shown << (set ? set->ObjectType() : QString());
        return set ? ++log.next : 0;
    };
    host.removeProperties = [&](int32_t cookie) { log.removed << cookie; };
    host.showDocumentProperties = [&] { log.shown << QStringLiteral("document"); };
    TTraceWindow w(&t, host);
    w.resize(900, 400);
    w.show();
    w.UpdateTrace();

    // Started before the selection changes, so the measured time covers the whole delay. The lower
    // bound proves that the window waited; the 10000 only limits how long a slow machine may take.
    QElapsedTimer clock;
    clock.start();
    w.View()->SetSelLine(0);
    EXPECT_TRUE(w.SelectLineTimer().isActive());
    EXPECT_TRUE(log.shown.isEmpty());  // nothing while the selection may still move
    ASSERT_TRUE(TestWait::until([&] { return !log.shown.isEmpty(); }, 10000));
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(log.shown, QStringList{QStringLiteral("Trace Message")});
    EXPECT_FALSE(w.HexPanel()->isHidden());

    w.View()->SetSelLine(1);  // the event: its list replaces the message's, the hex view empties
    // Called directly to act on the selection without waiting for the timer.
    w.SelectLine();
    EXPECT_EQ(log.shown.last(), QStringLiteral("Trace Event"));
    // The message's list had cookie 1 and must be taken back by that number; the event's list then
    // holds cookie 2.
    EXPECT_EQ(log.removed, QList<int32_t>{1});
    EXPECT_EQ(w.PropertiesCookie(), 2);

    // With no line selected the document's own properties are shown. That callback returns no
    // cookie, so the window must fall back to 0.
    w.View()->SetSelLine(-1);
    w.SelectLine();
    EXPECT_EQ(log.shown.last(), QStringLiteral("document"));
    EXPECT_EQ(w.PropertiesCookie(), 0);

    // With its signals blocked the view cannot report the new selection, so only UserActivated can
    // have brought the message's list back.
    w.View()->blockSignals(true);  // the window comes back to the front with a line selected
    w.View()->SetSelLine(0);
    w.View()->blockSignals(false);
    w.UserActivated();
    EXPECT_EQ(log.shown.last(), QStringLiteral("Trace Message"));
}

TEST(TraceWindow, InspectVariablesOpensTheDialogReadOnlyOnAMessageCopy)
{
    TTracer t;
    t.ClearBuffer();
    t.TraceStart(false);
    t.LogMsg(1, frame(0x100, 2), true, t.StartTime() + 100);
    t.LogEvent(1, QStringLiteral("x"), t.StartTime() + 200);
    t.TracePause();

    int opened = 0;
    bool readOnly = false;
    VariablesEditor::Set(
        [&](TConnection *, TMsgBuff &msg, bool ro, QWidget *) {
            ++opened;
            readOnly = ro;
            msg.SetData8(0, 0xEE);  // must not reach the trace
            return true;
        },
        [](TConnection *, const TMsgBuff &msg) { return msg.ID() == 0x100; });
    // Only its address is used, as a non-null connection. Both callbacks above ignore that
    // argument, and nothing may read through the pointer.
    int connectionToken = 0;
    TTraceWindowHost host;
    host.connection = [&](int bus) { return bus == 1 ? reinterpret_cast<TConnection *>(&connectionToken) : nullptr; };
    TTraceWindow w(&t, host);
    w.show();
    w.UpdateTrace();

    // In turn: no selection, the message, the event, and a line past the two that exist.
    struct Case {
        int line;
        bool can;
    } cases[] = {{-1, false}, {0, true}, {1, false}, {5, false}};
    for (const Case &c : cases) {
        w.View()->SetSelLine(c.line);
        EXPECT_EQ(w.CanInspectVariables(), c.can) << c.line;
    }
    w.View()->SetSelLine(0);
    w.InspectVariables();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(readOnly);
    // Read back from the tracer itself: byte 0 is still the 1 from frame(), not the 0xEE that the
    // callback wrote into its copy.
    TLogEntry e;
    ASSERT_TRUE(t.GetEntry(0, e));
    EXPECT_EQ(e.MsgBuff()->GetData8(0), 1);

    t.TraceStart(false);  // recording: nothing to inspect
    w.OnSetState(t.State());
    EXPECT_FALSE(w.CanInspectVariables());
    t.TraceStop();
    // The callbacks are shared beyond this test and refer to its locals, so they must be gone
    // before those locals are.
    VariablesEditor::Set(nullptr, nullptr);
}

TEST(TraceWindow, DataHintOnlyOverTheDataOfAMessage)
{
    TTracer t;
    t.ClearBuffer();
    t.TraceStart(false);
    t.LogMsg(1, frame(0x100, 4), true, t.StartTime() + 100);
    t.LogEvent(1, QStringLiteral("x"), t.StartTime() + 200);
    t.TracePause();
    TTraceWindowHost host;
    host.symbol = [](const TLogEntry &, QString &text, int &colour) {
        text = QStringLiteral("Engine.Speed");
        colour = -1;
        return true;
    };
    host.dataHint = [](const TLogEntry &e, QString &title, QString &text) {
        title = QStringLiteral("Engine.Speed");
        text = QStringLiteral("rpm = %1").arg(e.MsgBuff()->GetData8(0));
        return true;
    };
    bool allowed = true;
    // Reads the local at each call, so changing it below takes effect on the open window.
    host.hintsAllowed = [&](const TTraceWindow *) { return allowed; };
    TTraceWindow w(&t, host);
    w.resize(900, 300);
    w.show();
    w.UpdateTrace();
    w.RebuildColumns();

    const int lh = w.View()->LineHeight(), cw = w.View()->CharWidth();
    // Left edge of the data in viewport pixels: gutter and margin, then the formatter's start
    // column times the character width. A start column of 40 at 8 pixels a character would add
    // 320.
    const int dataLeft = TTraceLineView::GutterWidth + TTraceLineView::TextMargin +
                         w.Model()->Formatter().DataAreaStart() * cw;
    QString title, text;
    QRect rect;
    ASSERT_TRUE(w.HintAt(QPoint(dataLeft + cw, lh / 2), title, text, rect));
    EXPECT_EQ(text, QStringLiteral("rpm = 1"));
    EXPECT_EQ(rect.top(), 0);
    EXPECT_EQ(rect.left(), dataLeft);
    EXPECT_EQ(rect.height(), lh);
    EXPECT_FALSE(w.HintAt(QPoint(dataLeft - cw, lh / 2), title, text, rect));  // left of the data
    EXPECT_FALSE(w.HintAt(QPoint(rect.right() + 2 * cw, lh / 2), title, text, rect));
    EXPECT_FALSE(w.HintAt(QPoint(dataLeft + cw, lh + lh / 2), title, text, rect));  // the event
    // Five line heights down is the sixth row, and the trace has two.
    EXPECT_FALSE(w.HintAt(QPoint(dataLeft + cw, 5 * lh), title, text, rect));      // below the last line
    // The hint is the window's own, in the hint element's look, and goes when the mouse leaves its data.
    const QPoint over(dataLeft + cw, lh / 2);
    // Sent straight to the viewport, whose coordinates HintAt uses too. sendEvent returns after
    // the event is handled, so the hint can be checked without waiting.
    QHelpEvent tip(QEvent::ToolTip, over, w.View()->viewport()->mapToGlobal(over));
    QCoreApplication::sendEvent(w.View()->viewport(), &tip);
    ASSERT_TRUE(w.Hint()->isVisible());
    EXPECT_EQ(w.Hint()->Title()->text(), QStringLiteral("Engine.Speed"));
    EXPECT_EQ(w.Hint()->Text()->text(), QStringLiteral("rpm = 1"));
    const QPoint away(dataLeft - cw, lh / 2);
    QMouseEvent move(QEvent::MouseMove, away, w.View()->viewport()->mapToGlobal(away), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w.View()->viewport(), &move);
    EXPECT_FALSE(w.Hint()->isVisible());
    // The point is the one that gave a hint at first, so only the host's refusal can make the
    // difference.
    allowed = false;
    EXPECT_FALSE(w.HintAt(QPoint(dataLeft + cw, lh / 2), title, text, rect));
}
