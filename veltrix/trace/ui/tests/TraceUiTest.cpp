/*
 * Exercises the trace user interface from line drawing and the scrolling view up to whole trace
 * windows, their dialogs and popups. Fake row sources, layout storage and host callbacks take the
 * place of large buffers, layout files, the clipboard and message boxes. Window tests usually log
 * messages into a TTracer, call UpdateTrace so that the model takes them over, and then inspect
 * widgets or run commands. Tests that need program-wide settings or playback call
 * TTraceManager::Initialize first and Cleanup last. State changes are often passed on by calling
 * OnSetState directly, and posted events are flushed before results that depend on them are read.
 */
#include "veltrix/trace/ui/ExportDataDialog.h"
#include "veltrix/trace/ui/HexView.h"
#include "veltrix/trace/ui/MultiProgressForm.h"
#include "veltrix/trace/ui/OverwriteDialog.h"
#include "veltrix/trace/ui/TextLinePainter.h"
#include "veltrix/trace/ui/TraceFindDialog.h"
#include "veltrix/trace/ui/TraceFinder.h"
#include "veltrix/trace/ui/TraceLineModel.h"
#include "veltrix/trace/ui/TraceLineView.h"
#include "veltrix/trace/ui/TraceWindow.h"

#include "veltrix/trace/TraceWndTexts.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/tests/TraceTestSupport.h"
#include "veltrix/trace/tests/TracerFakes.h"
#include "veltrix/trace/Tracer.h"

#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// A buffer of any size that makes its entries up from their index and keeps nothing.
class TFakeRows final : public ITraceRows
{
public:
    explicit TFakeRows(uint64_t n) : m_count(n) {}
    uint64_t Count() const override { return m_count; }
    // Builds the entry afresh on each call, so a hundred million rows cost no storage here and
    // memory growth in a test comes from the model or the view.
    bool GetEntry(uint64_t i, TLogEntry &e) const override
    {
        if (i >= m_count)
            return false;
        TMsgBuff m;
        // Keeps the ID within 11 bits, so IDs repeat after 2048 rows: row 2048 has ID 0 again.
        m.m_dwID = uint32_t(i & 0x7FF);
        m.SetDLC(2);
        // The two data bytes are the low 16 bits of the index, low byte first: row 0x1234 gives 34
        // 12.
        m.SetData8(0, uint8_t(i));
        m.SetData8(1, uint8_t(i >> 8));
        e.InitializeMessage(uint32_t(i), 1000 + i * 100, 1, m, true);
        ++reads;
        return true;
    }
    bool FindPreviousTimestamp(uint64_t, uint64_t &) const override { return false; }
    uint64_t LastNumber() const override { return m_count; }
    // Public so that a test can let the buffer grow while a model is using it.
    uint64_t m_count;
    // Counts successful reads; mutable because GetEntry is const.
    mutable uint64_t reads = 0;
};

// Layout values by name, as a window layout file keeps them.
struct TMapStorage final : IStorageFile {
    // Only integers are really stored. Boolean and string reads hand back the default, and writes
    // of them are accepted and dropped.
    std::map<QString, int32_t> ints;
    HRESULT ReadBool(const QString &, bool def, bool *v) override { *v = def; return S_OK; }
    HRESULT WriteBool(const QString &, bool) override { return S_OK; }
    HRESULT ReadInteger(const QString &n, int32_t def, int32_t *v) override
    {
        auto i = ints.find(n);
        *v = i == ints.end() ? def : i->second;
        return S_OK;
    }
    HRESULT WriteInteger(const QString &n, int32_t v) override { ints[n] = v; return S_OK; }
    HRESULT ReadString(const QString &, const QString &def, QString *v) override { *v = def; return S_OK; }
    HRESULT WriteString(const QString &, const QString &) override { return S_OK; }
    // S_FALSE reports that there is no such value and leaves the output argument untouched.
    HRESULT ReadSectionInteger(const QString &, const QString &, int32_t *) override { return S_FALSE; }
    HRESULT ReadSectionString(const QString &, const QString &, QString *) override { return S_FALSE; }
    HRESULT QueryInterface(const IID &, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count is a constant because the object lives on the test's stack: Release must never
    // delete it.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
};

// Returns the resident memory of this process in KiB, taken from the VmRSS line: six characters of
// label are cut off, then the first word is the number. The result is 0 when the file cannot be
// opened or has no such line.
long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

} // namespace

// A line drawn as a glyph run looks as the painter's own text drawing does; other
// characters still show.
TEST(TextLinePainter, DrawsLinesAsThePainterDoes)
{
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Draws the text on a fresh white image, by the line painter or by QPainter, with the same
    // font, pen and baseline, so the two results can be compared pixel by pixel.
    auto render = [&](const QString &text, bool fast) {
        QImage image(600, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        TTextLinePainter lines;
        lines.SetFont(font);
        const int baseline = QFontMetrics(font).ascent() + 2;
        if (fast)
            lines.Draw(p, 4, baseline, text);
        else
            p.drawText(QPointF(4, baseline), text);
        return image;
    };
    // The first text is plain ASCII, the second has characters outside it, so both kinds of line
    // are compared.
    for (const QString &text : {QStringLiteral("  1.2345  1  123  Rx d 8  01 02 0A FF  ~!{}|"),
                                QStringLiteral("Größe \u00b5s")}) {
        const QImage fast = render(text, true), slow = render(text, false);
        EXPECT_EQ(fast, slow) << text.toStdString();
        // Two blank images would be equal as well; comparing with an empty text rules that out.
        EXPECT_NE(fast, render(QString(), true)) << "something is drawn";
    }
}

TEST(TraceLineView, AHundredMillionRowsScrollWithFlatMemory)
{
    TFakeRows small(10), huge(100000000);
    TTraceLineModel model;
    TTraceLineView view;
    view.resize(800, 400);
    view.setModel(&model);
    // The view is shown with ten rows before memory is measured, so the cost of creating and first
    // painting the widgets is not counted as growth.
    model.SetRows(&small);
    view.show();
    QApplication::processEvents();
    const long before = residentKiB();

    model.SetRows(&huge);
    EXPECT_EQ(model.rowCount(), 100000000);
    view.SetTopIndex(view.verticalScrollBar()->maximum());
    view.repaint();
    // The last row is at the bottom: first visible index plus visible lines equals the row count.
    EXPECT_EQ(view.TopIndex() + view.VisibleLines(), 100000000);
    EXPECT_LE(model.CachedLines(), view.VisibleLines() + 2);
    // Read before the LineText call below, which may fetch an entry itself and add to the count.
    EXPECT_LE(huge.reads, uint64_t(3 * (view.VisibleLines() + 3)));  // only what is on screen was read
    EXPECT_FALSE(model.LineText(99999999).isEmpty());
    // Growth arrives as one insertion and the view follows the end.
    huge.m_count += 1000;
    // The fake only changes its count, so the model learns of the new rows through Refresh.
    EXPECT_TRUE(model.Refresh());
    EXPECT_EQ(view.TopIndex() + view.VisibleLines(), 100001000);
    const long after = residentKiB();
    // The limit is 4 MiB. Even a single byte kept per row would take about 95 MiB for these rows.
    EXPECT_LT(after - before, 4096) << "resident memory grew by " << (after - before) << " KiB";
}

TEST(TraceFinder, ContinuesBehindAMatchAndStopsAtTheLastLine)
{
    const QStringList lines = {"alpha beta", "gamma alpha alpha", "delta"};
    // The finder sees the text through two callbacks, one for a line and one for the number of
    // lines, so it needs no window here.
    TTraceFinder f([&](int i) { return lines[i]; }, [&] { return int(lines.size()); });
    ASSERT_EQ(f.Start(QStringLiteral("alpha"), false, 1), TTraceFinder::fsSearching);
    ASSERT_EQ(f.Step(100), TTraceFinder::fsFound);
    EXPECT_EQ(f.MatchLine(), 1);
    // Positions count from 0: "gamma " takes 0 to 5, the first alpha begins at 6 and the second at
    // 12.
    EXPECT_EQ(f.MatchPos(), 6);
    // Starting again on the line of the last match must go on behind position 6 rather than report
    // it once more.
    f.Start(QStringLiteral("alpha"), false, f.MatchLine());
    ASSERT_EQ(f.Step(100), TTraceFinder::fsFound);  // the second match of the same line
    EXPECT_EQ(f.MatchPos(), 12);
    f.Start(QStringLiteral("ALPHA"), true, 1);
    EXPECT_EQ(f.Step(1), TTraceFinder::fsSearching);  // one line per slice
    EXPECT_EQ(f.Step(100), TTraceFinder::fsNotFound);
    // The text is in that very line, but with nothing below it Start reports the end at once,
    // without a Step.
    EXPECT_EQ(f.Start(QStringLiteral("delta"), false, 2), TTraceFinder::fsNotFound);  // last line selected
}

TEST(MultiProgressForm, RowsComeAndGoAndTheWindowClosesWithTheLast)
{
    int aborted = 0;
    // The first row creates the shared window. The returned cookie names the row in later calls,
    // while the widget accessors below go by position.
    const uint32_t a = TMultiProgressForm::AddProgress(QStringLiteral("first.trc"), QStringLiteral("Loading"),
                                                       [&] { ++aborted; }, true);
    const uint32_t b = TMultiProgressForm::AddProgress(QStringLiteral("second.trc"), QStringLiteral("Saving"), {}, true);
    TMultiProgressForm *form = TMultiProgressForm::Instance();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(form->height(), 2 * TMultiProgressForm::RowHeight);
    // Separators stand between rows, so the last one is hidden. isHidden asks for the row's own
    // flag and does not depend on the form being visible.
    EXPECT_FALSE(form->Separator(0)->isHidden());
    EXPECT_TRUE(form->Separator(1)->isHidden());
    TMultiProgressForm::UpdateProgress(a, 42);
    EXPECT_EQ(form->ProgressBar(0)->value(), 42);
    EXPECT_EQ(form->PercentLabel(0)->text(), QStringLiteral("42 %"));
    // Values outside 0 to 100 are ignored, not clamped: the bar stays at 42 instead of going to
    // 100 or 0.
    TMultiProgressForm::UpdateProgress(a, 101);
    TMultiProgressForm::UpdateProgress(a, -1);
    EXPECT_EQ(form->ProgressBar(0)->value(), 42);
    TMultiProgressForm::UpdateProgress(999, 5);  // unknown cookie: nothing
    // Abort runs the callback and leaves the row in place; the row goes with CompleteProgress.
    form->AbortButton(0)->click();
    EXPECT_EQ(aborted, 1);
    // The second row moves up to position 0, so the accessors with index 0 now mean "second.trc",
    // which as the last row loses its separator.
    TMultiProgressForm::CompleteProgress(a);
    ASSERT_EQ(TMultiProgressForm::Instance(), form);
    EXPECT_EQ(form->Rows().Rows().size(), 1u);
    EXPECT_EQ(form->height(), TMultiProgressForm::RowHeight);
    EXPECT_TRUE(form->Separator(0)->isHidden());
    TMultiProgressForm::CompleteProgress(b);
    // The window went with its last row, so the pointer in form must not be used from here on.
    EXPECT_EQ(TMultiProgressForm::Instance(), nullptr);
    TMultiProgressForm::CompleteProgress(b);  // no window: nothing
}

namespace {
// Settings of an exporter that offers the two message modes only.
struct MessagesOnly : TExportSettingsValues {
    // Two bits in the mode mask mean that the signals page is not offered. The text extension is
    // .txt here, where other tests see .log, which shows that the presenter takes it from the
    // settings.
    MessagesOnly()
    {
        m_modeMask = maskBit(emMessagesText) | maskBit(emMessagesCSV);
        m_textExt = QStringLiteral(".txt");
        m_textColumns = std::make_unique<TMsgListColumns>(QStringLiteral("xlbXDS"), QStringLiteral("T"),
                                                          QStringLiteral("xlD"), QStringLiteral("xlbXSD"));
    }
};
} // namespace

TEST(ExportDataPresenter, PagesExtensionsAndClosing)
{
    MessagesOnly s;
    s.SetExportMode(emSignalsCSV);  // hidden here: the first page becomes active
    TExportDataPresenter p;
    p.SetSettings(&s);
    p.Show(QStringLiteral("/tmp/run.log"));
    EXPECT_FALSE(p.PageVisible(TExportDataPresenter::PageSignalsCSV));
    EXPECT_EQ(p.ActivePage(), TExportDataPresenter::PageText);
    // The name was given with .log; the active text page replaces that by the exporter's own .txt.
    EXPECT_EQ(p.Path(), QStringLiteral("/tmp/run.txt"));
    p.PathEdited(QStringLiteral("/tmp/run.csv"));
    EXPECT_EQ(p.ActivePage(), TExportDataPresenter::PageMessagesCSV);
    p.PathEdited(QStringLiteral("/tmp/run.txt"));
    EXPECT_EQ(p.ActivePage(), TExportDataPresenter::PageText);
    p.SetActivePage(TExportDataPresenter::PageMessagesCSV);
    EXPECT_EQ(p.Path(), QStringLiteral("/tmp/run.csv"));

    // The values are edited in the presenter's copy; the settings do not see this before Close.
    p.Values().csvHeadings = false;
    p.Close(false);  // cancel keeps the page's mode, nothing else
    EXPECT_EQ(s.ExportMode(), emMessagesCSV);
    EXPECT_TRUE(s.ColumnHeadings());
    // The edited value is still held after the cancel, so the same presenter can now store it.
    p.Close(true);
    EXPECT_FALSE(s.ColumnHeadings());

    // These settings do offer the signals page, so the stored mode is honoured and survives a
    // cancel.
    TTraceExportSettings trace;
    trace.SetExportMode(emSignalsCSV);
    TExportDataPresenter q;
    q.SetSettings(&trace);
    q.Show(QStringLiteral("run.log"));
    EXPECT_EQ(q.ActivePage(), TExportDataPresenter::PageSignalsCSV);
    q.Close(false);
    EXPECT_EQ(trace.ExportMode(), emSignalsCSV);
}

TEST(ExportDataPresenter, AlignmentWarning)
{
    MessagesOnly s;
    TExportDataPresenter p;
    p.SetSettings(&s);
    p.Show(QStringLiteral("x.txt"));
    // A reference into the presenter: changes made through v count at the next call, without
    // showing the dialog again.
    TExportDialogValues &v = p.Values();
    v.header = true;
    v.outputVariables = false;
    // Without variables there is nothing to align, so there is neither a warning nor a choice of
    // alignment, although the header is on.
    EXPECT_TRUE(p.AlignmentWarning().isEmpty());
    EXPECT_FALSE(p.AlignmentEnabled());
    v.outputVariables = true;
    EXPECT_TRUE(p.AlignmentWarning().isEmpty());  // data is the last column
    // The order puts D second and the visible set leaves x, D, l, so a column now follows the data
    // and variables can no longer simply run on at the end of the line.
    p.TextColumns()->SetOrder(QStringLiteral("xDlbXS"));
    p.TextColumns()->SetVisibleColumns(QStringLiteral("xlD"));
    EXPECT_TRUE(p.AlignmentWarning().contains(QLatin1Char('\n')));
    p.TextColumns()->SetVisibleColumns(QStringLiteral("xl"));  // no data column
    EXPECT_TRUE(p.AlignmentWarning().endsWith(QLatin1Char('|')));
    // With variables in separate rows the place of the data column no longer matters, even though
    // it is still missing here.
    v.alignment = vaSeparateRows;
    EXPECT_TRUE(p.AlignmentWarning().isEmpty());
}

TEST(ExportDataDialog, WidgetsFollowThePresenter)
{
    TTraceExportSettings s;
    TExportDataDialog dlg;
    dlg.SetSettings(&s);
    dlg.SetFilename(QStringLiteral("/tmp/trace.log"));
    dlg.Prepare();
    EXPECT_EQ(dlg.Pages()->currentIndex(), 0);
    EXPECT_FALSE(dlg.AlignmentCombo()->isEnabled());
    // The alignment choice depends on variable output, so ticking the box must enable it at once.
    dlg.OutputVariablesBox()->setChecked(true);
    EXPECT_TRUE(dlg.AlignmentCombo()->isEnabled());
    EXPECT_TRUE(dlg.MarkedVariablesBox()->isEnabled());
    dlg.Pages()->setCurrentIndex(2);
    EXPECT_EQ(dlg.PathCombo()->currentText(), QStringLiteral("/tmp/trace.csv"));
    dlg.reject();
    // A cancel still stores the mode of the page last shown, but not the ticked box, as the next
    // check shows.
    EXPECT_EQ(s.ExportMode(), emSignalsCSV);
    EXPECT_FALSE(s.OutputVariables());
}

TEST(TraceWindow, ShowsATracerAndCopiesMessages)
{
    TTracer t;
    t.ClearBuffer();
    t.TraceStart(false);
    TMsgBuff m;
    // 0x123 is 291; the copied text below gives the ID in decimal.
    m.m_dwID = 0x123;
    m.SetDLC(2);
    m.SetData8(0, 0xAB);
    t.LogMsg(2, m, true, t.StartTime() + 100);
    t.TracePause();
    TTraceWindow w(&t);
    w.resize(900, 400);
    w.show();
    // Called by hand so that the row count does not depend on when the window would refresh by
    // itself.
    w.UpdateTrace();
    EXPECT_EQ(w.Model()->rowCount(), 1);
    EXPECT_EQ(w.StateLabel()->text(), QStringLiteral("Paused"));
    const QString copy = w.CopyText(0);
    EXPECT_TRUE(copy.startsWith(QStringLiteral("Bus=2,ID=291,"))) << copy.toStdString();
    // The caller owns the returned object, hence the unique_ptr.
    std::unique_ptr<QMimeData> drag(w.DragData(0));
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->data(QLatin1String(TTraceWindow::MessageMimeType)), copy.toUtf8());
    w.ShowHexMessage(0);
    EXPECT_FALSE(w.HexPanel()->isHidden());
    // The hex view's height goes into the window layout and comes back from it.
    TMapStorage layout;
    w.OnSaveLayout(&layout);
    EXPECT_EQ(layout.ints.count(QStringLiteral("HexViewSize")), 1u);
    layout.ints[QStringLiteral("HexViewSize")] = 120;
    w.OnLoadLayout(&layout);
    EXPECT_EQ(w.HexViewSize(), 120);
    // Emptied first, so the 120 found afterwards can only have been written by the window and is
    // not the value put in above.
    layout.ints.clear();
    w.OnSaveLayout(&layout);
    EXPECT_EQ(layout.ints[QStringLiteral("HexViewSize")], 120);

    // The window must work with no tracer at all and then shows zero rows.
    TTraceWindow none(nullptr);  // a document without tracer: no crash, the error text shows
    none.show();
    EXPECT_EQ(none.Model()->rowCount(), 0);
}

// The symbol column is as wide as the longest symbol text and is laid out again when the
// symbols change; a text longer than a stale column is cut, so the later columns keep
// their places.
TEST(TraceWindow, SymbolColumnFollowsTheSymbols)
{
    TTraceManager *manager = TTraceManager::Initialize(false);
    TTracer t;
    t.ClearBuffer();
    int longest = 0;  // no symbols loaded yet
    TTraceWindowHost host;
    // The text is filled in for every entry, but the return value decides: only ID 0x100 has a
    // symbol.
    host.symbol = [](const TLogEntry &e, QString &text, int &colour) {
        colour = -1;
        text = QStringLiteral("brake_controls");
        return e.MsgBuff()->ID() == 0x100;
    };
    // Captures by reference, so changing longest later plays the part of newly loaded symbols.
    host.longestSymbolText = [&] { return longest; };
    TTraceWindow w(&t, host);
    // The manager reaches open windows through this callback; SymbolsChanged below relies on it to
    // get to w.
    manager->Host().traceWindows = [&] { return std::vector<ITraceWindowCommands *>{&w}; };
    w.resize(900, 300);
    w.show();
    TMsgBuff m;
    m.m_dwID = 0x100;
    m.SetDLC(1);
    t.TraceStart();
    t.LogMsg(1, m, true, t.StartTime() + 10);
    m.m_dwID = 0x200;
    // Twenty lines without a symbol follow the one with it: they serve the column comparison and
    // leave enough to scroll at the end.
    for (int i = 0; i < 20; ++i)
        t.LogMsg(1, m, true, t.StartTime() + 20 + uint64_t(i));
    t.TraceStop();
    w.UpdateTrace();
    const auto direction = [&](uint64_t line) { return w.Model()->LineText(line).indexOf(QStringLiteral("Rx")); };
    // With no symbols loaded the column falls back to 11 characters. "brake_controls" has 14, so
    // it is cut to ten and one blank: "brake_cont ".
    EXPECT_EQ(w.Model()->Formatter().SymbolCharCount(), 11);
    EXPECT_TRUE(w.Model()->LineText(0).contains(QStringLiteral("brake_cont Rx"))) << w.Model()->LineText(0).toStdString();
    EXPECT_EQ(direction(0), direction(1));

    longest = 14;
    manager->SymbolsChanged(false);
    // The longest text of 14 plus two blanks gives 16, so the name now fits whole.
    EXPECT_EQ(w.Model()->Formatter().SymbolCharCount(), 16);
    EXPECT_TRUE(w.Model()->LineText(0).contains(QStringLiteral("brake_controls  Rx")))
        << w.Model()->LineText(0).toStdString();
    EXPECT_EQ(direction(0), direction(1));
    const int symbolSection = 3;
    // The header must leave room for the column's 16 characters, otherwise the captions would not
    // stand over their text.
    EXPECT_GE(w.Header()->sectionSize(symbolSection), 16 * w.View()->CharWidth());
    // The hex view's caption is the receive/transmit window's, with the symbol when there is one.
    const auto caption = [&](int line) {
        w.ShowHexMessage(line);
        return w.HexPanel()->findChild<QLabel *>()->text();
    };
    EXPECT_EQ(caption(0), QStringLiteral("Received 100h (brake_controls)  DLC 1  1 bytes"));
    EXPECT_EQ(caption(1), QStringLiteral("Received 200h  DLC 1  1 bytes"));
    // The window's own interface moves the top line; negative lines count as 0.
    ITraceWindow *own = nullptr;
    ASSERT_EQ(w.QueryInterface(iidOf<ITraceWindow>(), reinterpret_cast<void **>(&own)), S_OK);
    // Scrolling needs more entries than fit: at this height the 21 lines no longer do.
    w.resize(900, 120);  // fewer lines than entries fit
    QCoreApplication::processEvents();
    own->SetTopLine(5);
    EXPECT_EQ(w.View()->TopIndex(), 5);
    own->SetTopLine(-3);
    EXPECT_EQ(w.View()->TopIndex(), 0);
    // The callback holds the address of the local window, so it is taken out before that window
    // goes.
    manager->Host().traceWindows = {};
    TTraceManager::Cleanup();
}

// The window follows the program's trace settings: column captions and status bar by the
// manager's settings, the file-overwrite warning hidden for the session or for good in
// every window, a double click on the state item pauses or starts, Clear All also clears
// the description.
TEST(TraceWindow, SettingsWarningStateItemAndClearAll)
{
    TTraceManager *manager = TTraceManager::Initialize(false);
    // Set before the first window is created, which has to take over both settings on its own.
    manager->SetShowColCaptions(false);
    manager->SetShowStatusBar(false);
    QTemporaryDir dir;
    TTracer t;
    t.ClearBuffer();
    // The overwrite warning concerns file buffers, so the type is set before recording.
    t.SetBufferType(TCANLogBuffer::btFile);
    t.SetFileName(dir.filePath(QStringLiteral("rec.trc")));
    TTraceWindow hidden(&t);
    hidden.show();
    EXPECT_FALSE(hidden.Header()->isVisible());
    EXPECT_FALSE(hidden.StateLabel()->isVisible());
    manager->SetShowColCaptions(true);
    manager->SetShowStatusBar(true);
    // Two windows on one tracer, to see that hiding the warning in one reaches the other.
    TTraceWindow w(&t), other(&t);
    w.show();
    other.show();
    EXPECT_TRUE(w.Header()->isVisible());
    EXPECT_TRUE(w.StateLabel()->isVisible());

    // The state item shows the state's image, another for each state.
    const QImage stopped = w.StateImage()->pixmap().toImage();
    EXPECT_FALSE(stopped.isNull());

    // Double clicks on the state item: start, pause, start again.
    auto doubleClick = [&] {
        // A made-up mouse event, delivered by sendEvent before it returns, so the tracer's state
        // can be read right after it.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(w.StateLabel(), &dbl);
        return t.State();
    };
    EXPECT_EQ(doubleClick(), vtTraceStarted);
    w.OnSetState(t.State());
    EXPECT_NE(w.StateImage()->pixmap().toImage(), stopped);
    TMsgBuff m;
    m.m_dwID = 0x10;
    m.SetDLC(1);
    // One entry is needed: the warning is about recorded data that a new start would overwrite.
    t.LogMsg(1, m, true, t.StartTime() + 10);
    EXPECT_EQ(doubleClick(), vtTracePaused);
    EXPECT_EQ(doubleClick(), vtTraceStarted);
    t.TraceStop();
    w.UpdateTrace();
    other.UpdateTrace();
    QCoreApplication::processEvents();

    // The buttons are found by object name and their parent is the warning panel, whose visibility
    // is what counts.
    QWidget *panel = w.findChild<QPushButton *>(QStringLiteral("WarningHide"))->parentWidget();
    QWidget *otherPanel = other.findChild<QPushButton *>(QStringLiteral("WarningHide"))->parentWidget();
    w.OnSetState(t.State());
    other.OnSetState(t.State());
    ASSERT_TRUE(panel->isVisible()) << "a file-type trace with entries warns before it is overwritten";
    w.findChild<QPushButton *>(QStringLiteral("WarningHide"))->click();
    // The window whose button was clicked hides its panel at once; the other is brought up to date
    // by its next state change.
    other.OnSetState(t.State());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(otherPanel->isVisible()) << "hidden for the program's session";
    // Two flags are involved: the plain hide button clears the one of the session and leaves the
    // lasting one on.
    EXPECT_FALSE(manager->SessionShowFileOverwriteWarning());
    EXPECT_TRUE(manager->ShowFileOverwriteWarning());
    // Turning the lasting setting on again also ends the hiding for the session, since the panel
    // comes back.
    manager->SetShowFileOverwriteWarning(true);
    w.OnSetState(t.State());
    ASSERT_TRUE(panel->isVisible());
    w.findChild<QPushButton *>(QStringLiteral("WarningHidePermanently"))->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(manager->ShowFileOverwriteWarning());

    // Clear All: entries and description go.
    TTracer mem;
    // A second tracer with a memory buffer, so that clearing is tried apart from the recording
    // file.
    mem.ClearBuffer();
    mem.SetBufferType(TCANLogBuffer::btDynamic);
    TTraceWindow cleared(&mem);
    cleared.show();
    mem.TraceStart();
    mem.LogMsg(1, m, true, mem.StartTime() + 10);
    mem.TraceStop();
    mem.SetDescription(QStringLiteral("brake test"));
    cleared.OnSetState(mem.State());
    EXPECT_EQ(cleared.ClearAll(), S_OK);
    EXPECT_TRUE(mem.IsEmpty());
    EXPECT_TRUE(mem.Description().isEmpty());
    TTraceManager::Cleanup();
}

// During playback the status bar shows the time played and, with a repeat count, the cycle.
TEST(TraceWindow, PlaybackStatusShowsTimeAndCycle)
{
    TTraceManager *manager = TTraceManager::Initialize(false);
    TFakeBuses buses;
    // The fake buses carry their own time, which RunUntil moves on, so playback needs no real
    // waiting.
    buses.now = 50000000;
    manager->SetBuses(&buses);
    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    t.SetBufferType(TCANLogBuffer::btDynamic);
    // Frames at 0, 250 and 1500 ms after kStart; the factor 1000 turns milliseconds into the
    // microseconds of the timestamps.
    for (uint64_t ms : {0, 250, 1500})
        t.LogMsg(1, Frame(0x100, {1}), true, kStart + ms * 1000);
    t.SetPlaybackRepeat(true);
    t.SetPlaybackRepeatCount(3);
    TTraceWindow w(&t);
    w.show();
    t.TracePlay();
    ASSERT_EQ(t.State(), vtTracePlaying);
    // 800 ms in, the frames at 0 and 250 ms are out and the one at 1500 ms is not. The status
    // shows the time of the last frame sent, 0.2500 s, not the 0.8 s that went by.
    buses.RunUntil(buses.now + 800000);  // the second frame has gone
    w.OnSetState(t.State());
    w.UpdateCounterIndicators();
    // The indicators are found as labels beside the state label and checked by their text, so
    // their order does not matter.
    const QList<QLabel *> items = w.StateLabel()->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    QStringList texts;
    for (const QLabel *l : items)
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("0.2500 s"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Cycle 1 of 3"))) << texts.join(u'|').toStdString();
    t.TraceStop();
    TTraceManager::Cleanup();
}

TEST(TraceWindow, HostCommandsFollowTheTracerState)
{
    TTracer t;
    t.ClearBuffer();
    QString clipboard;
    int finds = 0;
    TTraceWindowHost host;
    host.clipboardText = [&](const QString &text) { clipboard = text; };
    host.findDialog = [&](TTraceWindow *) { ++finds; };
    TTraceWindow w(&t, host);
    w.resize(900, 400);
    w.show();
    // The flag starts as false, so a command that leaves it alone counts as disabled.
    auto traceOn = [&](int command) {
        bool e = false;
        EXPECT_EQ(w.QueryTraceCommandEnabled(command, e), S_OK);
        return e;
    };
    auto editOn = [&](int command) {
        bool e = false;
        w.QueryEditCommandEnabled(command, e);
        return e;
    };
    auto fileOn = [&](int command) {
        bool e = false;
        w.QueryFileCommandEnabled(command, e);
        return e;
    };
    // enter moves the tracer into the state, the flags say which commands must then be enabled.
    struct Row {
        const char *state;
        std::function<void()> enter;
        bool start, pauseStop, play, clearAll, find, exportOn;
    };
    TMsgBuff m;
    m.m_dwID = 0x321;
    m.SetDLC(1);
    // The order matters: each row continues from the state the one before it left, and the message
    // logged while started is the entry that the later rows rely on.
    const Row rows[] = {
        {"stopped, empty", [] {}, true, false, false, false, false, false},
        {"started", [&] { w.Start(); t.LogMsg(1, m, true, t.StartTime() + 10); }, false, true, false, false, false, true},
        {"paused", [&] { w.Pause(); }, true, true, true, false, true, true},
        {"stopped with entries", [&] { w.Stop(); }, true, false, true, true, true, true},
    };
    for (const Row &r : rows) {
        r.enter();
        SCOPED_TRACE(r.state);
        EXPECT_EQ(traceOn(0), r.start);
        // Commands 1 and 2, pause and stop, share a column because they are enabled in the same
        // states, also while paused.
        EXPECT_EQ(traceOn(1), r.pauseStop);
        EXPECT_EQ(traceOn(2), r.pauseStop);
        EXPECT_EQ(traceOn(3), r.play);
        EXPECT_FALSE(traceOn(4));
        // Clear All needs a stopped tracer with entries; being paused is not enough, whereas Find
        // is already allowed then.
        EXPECT_EQ(editOn(1), r.clearAll);
        EXPECT_EQ(editOn(8), r.find);
        EXPECT_EQ(fileOn(4), r.exportOn);
        EXPECT_FALSE(editOn(2) || editOn(4) || fileOn(2));
    }
    // Copy needs a selected line; Find opens the dialog after the command returned.
    EXPECT_FALSE(editOn(3));
    w.UpdateTrace();
    w.View()->SetSelLine(0);
    EXPECT_TRUE(editOn(3));
    w.Copy();
    EXPECT_TRUE(clipboard.startsWith(QStringLiteral("Bus=1,"))) << clipboard.toStdString();
    w.Find();
    // Find only posts its request, so the host has not been called yet; sending the posted events
    // delivers it.
    EXPECT_EQ(finds, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(w.Cut(), E_NOTIMPL);
    EXPECT_EQ(w.Print(), E_NOTIMPL);
    // Clear All empties the stopped tracer and the window follows.
    w.ClearAll();
    EXPECT_EQ(t.EntryCount(), 0u);
    // The model is already empty without a call of UpdateTrace, so the command itself refreshes
    // the window.
    EXPECT_EQ(w.Model()->rowCount(), 0);
    EXPECT_FALSE(editOn(1));
}

// While recording with auto scroll the newest line is fully in view, above the status bar,
// also after the window changes its height.
TEST(TraceWindow, RecordingKeepsTheNewestLineWhole)
{
    TTracer t;
    t.ClearBuffer();
    t.TraceStart(false);
    TMsgBuff m;
    m.SetDLC(1);
    // 200 lines are more than fit at the heights tried, so the view has to scroll to show the
    // newest. Tracing goes on until the end of the test.
    for (uint32_t i = 0; i < 200; ++i) {
        m.m_dwID = i;
        t.LogMsg(1, m, true, t.StartTime() + i);
    }
    TTraceWindow w(&t);
    w.resize(900, 420);
    w.show();
    w.UpdateTrace();
    // The first height is the one already set, then the window shrinks and grows; both directions
    // must keep the end in view.
    for (int height : {420, 333, 517}) {
        SCOPED_TRACE(height);
        w.resize(900, height);
        QCoreApplication::sendPostedEvents();
        TTraceLineView *view = w.View();
        const int last = w.Model()->rowCount() - 1;
        // With 200 rows last is 199, so a view of 15 whole lines, for example, would have to start
        // at 185.
        EXPECT_EQ(view->TopIndex(), last + 1 - view->VisibleLines());
        const QRect line = view->visualRect(w.Model()->index(last, 0));
        ASSERT_FALSE(line.isEmpty());
        // QRect's bottom is the last pixel row inside the rectangle, so it may equal the viewport
        // height minus one.
        EXPECT_LE(line.bottom(), view->viewport()->height() - 1);
        // The line and the status label have different parents, so both are mapped into window
        // coordinates before they are compared.
        const QPoint below = view->viewport()->mapTo(&w, QPoint(0, line.bottom()));
        EXPECT_LT(below.y(), w.StateLabel()->mapTo(&w, QPoint(0, 0)).y()) << "the status bar lies below";
        // Starts as false, so the check below also fails when no action bears the auto scroll
        // text.
        bool autoScrollChecked = false;
        for (QAction *a : w.findChildren<QAction *>())
            if (a->text() == ZentGetResourceString(TraceWnd_AutoScroll))
                autoScrollChecked = a->isChecked();
        EXPECT_TRUE(autoScrollChecked) << "following is no scrolling by the user";
    }
    t.TraceStop();
}

// The lines' popup offers the plotter look-up only for plotters that hold the selected
// line's time, and follows the tracer's state.
TEST(TraceWindow, PopupFindsTheLineInPlotters)
{
    TTracer t;
    t.ClearBuffer();
    t.TraceStart(false);
    TMsgBuff m;
    m.SetDLC(1);
    t.LogMsg(1, m, true, t.StartTime() + 1500);
    t.TraceStop();
    double asked = 0;
    int shown = 0;
    QString copied;
    TTraceWindowHost host;
    host.clipboardText = [&](const QString &text) { copied = text; };
    // Notes the time the window asks for and offers one plotter, whose callback counts the jumps.
    host.plotterTargets = [&](double at) {
        asked = at;
        return std::vector<TTracePlotterTarget>{{QStringLiteral("Engine.plt"), [&] { ++shown; }}};
    };
    TTraceWindow w(&t, host);
    w.show();
    w.UpdateTrace();
    auto find = [](QMenu *menu, const TResStringRec &text) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->text() == ZentGetResourceString(text))
                return a;
        return nullptr;
    };
    // Created without a parent, so the test owns the menu and the unique_ptr deletes it.
    std::unique_ptr<QMenu> none(w.CreateTracePopup(nullptr));
    EXPECT_FALSE(find(none.get(), TraceWnd_FindInPlotter)->isVisible()) << "no line selected";
    // The tracer is stopped with one entry: there is nothing to stop, but something to clear.
    EXPECT_FALSE(find(none.get(), TraceWnd_Stop)->isEnabled());
    EXPECT_TRUE(find(none.get(), TraceWnd_ClearAll)->isEnabled());
    w.View()->SetSelLine(0);
    // The menu is built anew because its plotter entry is made from the selection at that moment.
    std::unique_ptr<QMenu> menu(w.CreateTracePopup(nullptr));
    QAction *plotter = find(menu.get(), TraceWnd_FindInPlotter);
    ASSERT_TRUE(plotter && plotter->isVisible() && plotter->menu());
    // The message was logged 1500 after the start; the host gets that offset converted by the
    // tracer, not the raw number.
    EXPECT_DOUBLE_EQ(asked, t.TimestampToMicroDateTime(1500));
    ASSERT_EQ(plotter->menu()->actions().size(), 1);
    EXPECT_EQ(plotter->menu()->actions()[0]->text(), QStringLiteral("Engine.plt"));
    plotter->menu()->actions()[0]->trigger();
    EXPECT_EQ(shown, 1);
    find(menu.get(), TraceWnd_Copy)->trigger();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Bus=1,"))) << copied.toStdString();
    find(menu.get(), TraceWnd_ClearAll)->trigger();
    EXPECT_EQ(t.EntryCount(), 0u);
}

// The find dialog searches forward from the selected line, continues behind a match, brings
// the focus back on a miss, and cancels and clears the selection when it closes.
TEST(TraceWindow, FindDialogSearchesOnAndCancelsOnClose)
{
    TTracer t;
    t.ClearBuffer();
    t.TraceStart(false);
    TMsgBuff m;
    m.SetDLC(1);
    for (uint32_t id : {0x111u, 0x222u, 0x333u, 0x222u}) {
        m.m_dwID = id;
        t.LogMsg(1, m, true, t.StartTime() + id);
    }
    t.TraceStop();
    QStringList told;
    TTraceWindowHost host;
    // Collects the messages in place of a box that would wait for the user.
    host.information = [&](const QString &text) { told << text; };
    TTraceWindow w(&t, host);
    w.resize(900, 400);
    w.show();
    w.UpdateTrace();
    w.View()->SetSelLine(0);
    TTraceFindDialog *dialog = TTraceFindDialog::Show(&w);
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(TTraceFindDialog::Show(&w), dialog) << "one dialog per window";
    EXPECT_FALSE(dialog->FindButton()->isEnabled()) << "nothing to find yet";
    dialog->TextEdit()->setText(QStringLiteral("222"));
    // The click only starts the search, which goes on in the event loop, so the helper waits until
    // the window is no longer searching. Its result tells whether that came about in time.
    auto findOnce = [&] {
        dialog->FindButton()->click();
        return TestWait::until([&] { return !w.Searching(); });
    };
    ASSERT_TRUE(findOnce());
    EXPECT_EQ(w.View()->SelLine(), 1);
    ASSERT_TRUE(findOnce());
    EXPECT_EQ(w.View()->SelLine(), 3) << "continues behind the match";
    ASSERT_TRUE(findOnce());
    // Comparing the whole list also shows that the two hits before gave no message.
    EXPECT_EQ(told, QStringList{ZentGetResourceString(TraceWnd_SearchTextNotFound)});
    dialog->close();
    EXPECT_EQ(w.View()->SelLength(), 0);
}

// The hex view's popup saves the bytes as they are and changes the layout, which the
// window keeps for new views.
TEST(HexView, PopupSavesAndChangesTheLayout)
{
    THexView hex;
    // The literal is split because a, b and c are hex digits: written in one piece they would
    // become part of the \xFF escape. The length is given so that the array takes exactly six
    // bytes.
    hex.SetData(QByteArray("\x01\x02\xFF" "abc", 6));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bytes.bin"));
    // Answers in place of a file dialog, so saving runs without a user.
    hex.m_chooseFile = [&] { return file; };
    std::pair<int, int> kept;
    hex.m_layoutChosen = [&](int r, int c) { kept = {r, c}; };
    std::unique_ptr<QMenu> menu(hex.CreatePopup(nullptr));
    auto action = [&](QMenu *in, const QString &text) -> QAction * {
        for (QAction *a : in->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    QAction *save = action(menu.get(), ZentGetResourceString(TraceWnd_HexSaveToFile));
    ASSERT_TRUE(save && save->isEnabled());
    save->trigger();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), hex.Data());

    QAction *rows = action(menu.get(), ZentGetResourceString(TraceWnd_HexBytesPerRow));
    QAction *columns = action(menu.get(), ZentGetResourceString(TraceWnd_HexBytesPerColumn));
    ASSERT_TRUE(rows && rows->menu() && columns && columns->menu());
    EXPECT_TRUE(action(rows->menu(), QStringLiteral("16"))->isChecked()) << "the current layout is checked";
    // The two choices are independent: picking 4 bytes per column afterwards must keep the 8 per
    // row. The callback gets both numbers, and kept holds those of the last call, 8 and 4.
    action(rows->menu(), QStringLiteral("8"))->trigger();
    action(columns->menu(), QStringLiteral("4"))->trigger();
    EXPECT_EQ(hex.BytesPerRow(), 8);
    EXPECT_EQ(hex.BytesPerColumn(), 4);
    EXPECT_EQ(kept, std::make_pair(8, 4));
}

TEST(OverwriteDialog, LinksNameTheDefaultBufferAndAnswer)
{
    struct Row {
        int defaultType;
        const char *noText;
    };
    // A file buffer as the default is no answer to "do not overwrite the file", so the link then
    // offers the dynamic buffer.
    for (const Row &r : {Row{TCANLogBuffer::btDynamic, "No, record into a dynamic buffer"},
                         Row{TCANLogBuffer::btLinear, "No, record into a linear buffer"},
                         Row{TCANLogBuffer::btRing, "No, record into a ring buffer"},
                         Row{TCANLogBuffer::btFile, "No, record into a dynamic buffer"}}) {
        TOverwriteDialog d(QStringLiteral("Trace1.trc"), r.defaultType);
        EXPECT_EQ(d.Link(TOverwriteAnswer::No)->text(), QLatin1String(r.noText));
    }
    for (TOverwriteAnswer a : {TOverwriteAnswer::Yes, TOverwriteAnswer::No, TOverwriteAnswer::Retry}) {
        // The presenter is called with the dialog in place of showing it to a user, and what it
        // returns becomes the result of Ask. It stays set until it is replaced.
        TOverwriteDialog::SetPresenter([a](TOverwriteDialog &d) {
            d.Link(a)->click();
            return d.Answer();
        });
        EXPECT_EQ(TOverwriteDialog::Ask(QStringLiteral("Trace1.trc"), 0), a);
    }
    // Leaving without choosing a link must count as Cancel, not as one of the three answers.
    TOverwriteDialog::SetPresenter([](TOverwriteDialog &d) {
        d.reject();
        return d.Answer();
    });
    EXPECT_EQ(TOverwriteDialog::Ask(QStringLiteral("Trace1.trc"), 0), TOverwriteAnswer::Cancel);
    // Takes the callback out again, so that it does not carry over into later tests.
    TOverwriteDialog::SetPresenter({});
    EXPECT_EQ(TOverwriteDialog::Ask(QStringLiteral("Trace1.trc"), 0), TOverwriteAnswer::Cancel)
        << "nobody to answer offscreen: the file is kept";
}
