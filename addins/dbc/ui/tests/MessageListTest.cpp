// The DBC window's message list and form: row texts, the sort by header
// clicks, ticking and its label, loading on the worker, the German texts.
#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/ui/CANdbDialog.h"
#include "addins/dbc/ui/CANdbForm.h"
#include "addins/dbc/ui/DbcAddInTexts.h"
#include "addins/dbc/ui/DbcMessageModel.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "common/ZentLanguage.h"
#include "mivosym/automation/SymbolsAutomation.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/dbc/DbcGenerator.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using namespace dbc;

namespace {

// Three messages that cover three kinds of row. 100 is 0x64, a standard identifier; 2566844672 is
// 0x98FEF100 and 2147484160 is 0x80000200, where bit 31 marks an extended frame, leaving
// 0x18FEF100 and 0x200. The attribute value 3 picks the fourth name of the enum, counted from 0,
// which is J1939PG. The file order Gamma, Engine, Alpha differs from the name order, so a missing
// sort would show.
const QByteArray kThree =
    "BU_: N1\n"
    "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\";\n"
    "BO_ 100 Gamma: 8 N1\n SG_ S1 : 0|8@1+ (1,0) [0|255] \"\" N1\n"
    "BO_ 2566844672 Engine: 8 N1\n SG_ Rpm : 0|16@1+ (1,0) [0|0] \"\" N1\n"
    "BO_ 2147484160 Alpha: 8 N1\n"
    "BA_ \"VFrameFormat\" BO_ 2566844672 3;\n"
    "CM_ BO_ 100 \"the gamma\";\n";

QStringList rowTexts(const TDbcMessageModel &m, int row)
{
    QStringList texts;
    for (int c = 0; c < m.columnCount(); ++c)
        texts << m.data(m.index(row, c), Qt::DisplayRole).toString();
    return texts;
}

QStringList names(const TDbcMessageModel &m)
{
    QStringList list;
    for (int r = 0; r < m.rowCount(); ++r)
        list << m.data(m.index(r, 0), Qt::DisplayRole).toString();
    return list;
}

// Each test gets its own freshly loaded file and starts in English, whatever language an earlier
// test applied. If the load fails, the assertion in SetUp keeps the test body from running.
struct MessageList : ::testing::Test
{
    TDBCFile file;
    void SetUp() override
    {
        dbcaddin::ApplyDbcAddInLanguage(ZENT_LANGUAGE_ENGLISH);
        file.SetJ1939Supported(true);
        ASSERT_TRUE(file.LoadFromStream(kThree)) << file.LastError().toStdString();
        file.SetOpened(true);
    }
};

} // namespace

TEST_F(MessageList, RowTextsOfStandardExtendedAndJ1939Messages)
{
    TDbcMessageModel model;
    model.SetFile(&file);
    ASSERT_EQ(model.rowCount(), 3);
    // Sorted by name: Alpha (extended 0x200), Engine (J1939 0x18FEF100), Gamma (standard 100).
    EXPECT_EQ(rowTexts(model, 0), (QStringList {"Alpha", "00000200h", "-", "-", "-", "-", "Extended", ""}));
    EXPECT_EQ(rowTexts(model, 1), (QStringList {"Engine", "18FEF100h", "FEF1h", "6", "00h", "Global", "J1939PG", ""}));
    EXPECT_EQ(rowTexts(model, 2), (QStringList {"Gamma", "064h", "-", "-", "-", "-", "Standard", "the gamma"}));
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).isNull());
    // The warning is worked out when data() is called, so flipping the flag on the file shows at
    // once with no Reset. No icon was set here, yet the variant that carries it is not null, and
    // that is what tells a warned row from the others.
    file.SetJ1939Supported(false);
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::DecorationRole).isNull()) << "J1939 rows warn without J1939";
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::DecorationRole).isNull());
}

// CellText is static and needs no file, so the identifiers can be tried directly. In 0x18EA21FE
// the format 0xEA is below 240, so 0x21 is the destination and the PGN is EA00h. 0x0CF004FF sits
// on the limit with 0xF0: 04 belongs to the PGN and the destination is global. The ftNone case
// falls back to fExtended for its type text.
TEST(MessageListTexts, J1939AddressesAndTypes)
{
    struct Case {
        qint64 id;
        TCanDBFrameType type;
        bool extended;
        QStringList texts;  // PGN, priority, source, destination, type
    } cases[] = {
        {0x18EA21FE, ftJ1939PG, true, {"EA00h", "6", "Null", "21h", "J1939PG"}},
        {0x0CF004FF, ftJ1939PG, true, {"F004h", "3", "Invalid", "Global", "J1939PG"}},
        {0x00EAFF00, ftJ1939PG, true, {"EA00h", "0", "00h", "Global", "J1939PG"}},
        {0x123, ftStandardCAN_FD, false, {"-", "-", "-", "-", "FD Standard"}},
        {0x123, ftExtendedCAN_FD, true, {"-", "-", "-", "-", "FD Extended"}},
        {0x123, ftNone, true, {"-", "-", "-", "-", "Extended"}},
    };
    for (const Case &c : cases) {
        TSymbol s;
        s.nCanID = c.id;
        s.Type_ = c.type;
        s.fExtended = c.extended;
        QStringList got;
        for (int col = TDbcMessageModel::colPgn; col <= TDbcMessageModel::colType; ++col)
            got << TDbcMessageModel::CellText(s, col);
        EXPECT_EQ(got, c.texts) << std::hex << c.id;
    }
}

TEST_F(MessageList, HeaderClicksSortAndKeepEqualKeysInOrder)
{
    TDbcMessageModel model;
    model.SetFile(&file);
    EXPECT_EQ(names(model), (QStringList {"Alpha", "Engine", "Gamma"}));
    // Ascending by number, the identifiers run 0x64, 0x200, 0x18FEF100.
    model.ClickColumn(TDbcMessageModel::colCanId);
    EXPECT_EQ(names(model), (QStringList {"Gamma", "Alpha", "Engine"}));
    model.ClickColumn(TDbcMessageModel::colCanId);
    EXPECT_EQ(model.SortOrder(), psoDown);
    EXPECT_EQ(names(model), (QStringList {"Engine", "Alpha", "Gamma"}));
    model.ClickColumn(TDbcMessageModel::colMessage);
    EXPECT_EQ(model.SortOrder(), psoUp);
    EXPECT_EQ(names(model), (QStringList {"Alpha", "Engine", "Gamma"}));
    // Non-J1939 rows share the PGN key: a stable sort keeps the name order.
    model.ClickColumn(TDbcMessageModel::colPgn);
    // Alpha and Gamma both have the key -1, below Engine's 0xFEF1.
    EXPECT_EQ(names(model), (QStringList {"Alpha", "Gamma", "Engine"}));
    // Names compare case-sensitively (ordinal): upper case first.
    file.SymbolObjects().GlSyms[0].sName = QStringLiteral("alpha");
    // Index 0 is the first message of the file, formerly Gamma. SortBy reads the names afresh, so
    // the change needs no Reset, and 'a' (0x61) comes after 'A' (0x41) and 'E' (0x45).
    model.SortBy(TDbcMessageModel::colMessage, psoUp);
    EXPECT_EQ(names(model).last(), QStringLiteral("alpha"));
}

TEST_F(MessageList, TickingCountsAndTheFormLabelFollows)
{
    TCANdbForm form;
    form.SetDocumentMode();
    form.SetFile(&file);
    int changes = 0;
    form.OnSelectionChanged = [&] { ++changes; };
    // The list names messages by hexadecimal identifier, with bit 31 set for extended ones: 64 is
    // Gamma and 98FEF100 is Engine.
    form.RefreshList(QStringLiteral("64;98FEF100;"));
    EXPECT_EQ(form.SelectionLabel()->text(), QStringLiteral("2 of 3 messages selected"));
    EXPECT_EQ(file.GetSelectedSymbols(skAll), QStringLiteral("64;98FEF100;"));
    TDbcMessageModel *model = form.Model();
    // A click on the box of row 0 (Alpha) ticks it.
    EXPECT_TRUE(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(form.SelectionLabel()->text(), QStringLiteral("3 of 3 messages selected"));
    // With all three ticked the text form collapses from a list of identifiers to ALL.
    EXPECT_EQ(file.GetSelectedSymbols(skAll), QStringLiteral("ALL"));
    form.SelectNoneButton()->click();
    EXPECT_EQ(form.SelectionLabel()->text(), QStringLiteral("0 of 3 messages selected"));
    EXPECT_TRUE(form.ApplyButton()->isEnabled()) << "document mode can always apply";
    form.SelectAllButton()->click();
    EXPECT_EQ(model->CheckedCount(), 3);
    // One each for the ticked box, select none and select all. The RefreshList above also changed
    // ticks with the callback in place, but does not count as a change of this kind.
    EXPECT_EQ(changes, 3);
    // Unknown ids and a cut last item select nothing more.
    form.RefreshList(QStringLiteral("7FF;64;98FEF1"));
    EXPECT_EQ(form.SelectionLabel()->text(), QStringLiteral("1 of 3 messages selected"));
}

TEST_F(MessageList, LoadingRunsOnTheWorkerAndAMissingFileIsNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.dbc"));
    {
        // The block ends the life of f, which closes and flushes the file before the form opens
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kThree);
    }
    QStringList boxes;
    // Takes the place of the modal box, whose exec() would wait for a click, and records the text.
    // It refers to the local boxes, so it is cleared at the end of the test.
    dbcaddin::SetMessagePresenter([&](dbcaddin::TMsgKind, const QString &, const QString &text, int) {
        boxes << text;
        return int(dbcaddin::idOK);
    });
    TDBCFile target;
    TCANdbForm form;
    form.SetFile(&target);
    form.LoadFile(dir.filePath(QStringLiteral("gone.dbc")), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("File ''%1'' not found!").arg(dir.filePath(QStringLiteral("gone.dbc"))));
    form.LoadFile(path, QStringLiteral("ALL"));
    EXPECT_TRUE(form.IsLoading());
    QElapsedTimer t;
    t.start();
    // Pumps events while the worker runs; the five-second limit turns a stuck load into a failed
    // check instead of a hang.
    while (form.IsLoading() && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(form.IsLoading());
    EXPECT_EQ(form.Model()->rowCount(), 3);
    EXPECT_EQ(form.SelectionLabel()->text(), QStringLiteral("3 of 3 messages selected"));

    // A file that stops parsing: one box, and what was read stays listed.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The quote opened on the fourth line is not closed, so the parse fails there, after both
        // messages were read; this is where the line number and the two rows expected below come
        // from.
        f.write("BU_: N1\nBO_ 100 Gamma: 8 N1\nBO_ 200 Delta: 8 N1\nCM_ BO_ 100 \"never closed;\n");
    }
    boxes.clear();
    form.LoadFile(path, QStringLiteral("ALL"));
    t.restart();
    while (form.IsLoading() && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QLatin1String("CANdb Import - Parsing Error!"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QLatin1String("line 4"))) << boxes[0].toStdString();
    EXPECT_EQ(form.Model()->rowCount(), 2);
    dbcaddin::SetMessagePresenter({});
}

TEST_F(MessageList, GermanTextsReachTheFormAndTheHeader)
{
    ASSERT_EQ(dbcaddin::ApplyDbcAddInLanguage(ZENT_LANGUAGE_GERMAN), ZENT_LANGUAGE_GERMAN);
    TCANdbForm form;
    form.SetDocumentMode();
    form.SetFile(&file);
    form.RefreshList(QStringLiteral("ALL"));
    EXPECT_EQ(form.SelectionLabel()->text(), QStringLiteral("3 von 3 Botschaften ausgew\u00e4hlt"));
    EXPECT_EQ(form.ApplyButton()->text(), QStringLiteral("Anwenden"));
    EXPECT_EQ(form.Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Botschaft"));
    EXPECT_EQ(form.Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("PGN"));
    // The form stays alive across the switch: headerData looks its title up on each call, so the
    // new language shows without rebuilding the model.
    dbcaddin::ApplyDbcAddInLanguage(ZENT_LANGUAGE_ENGLISH);
    EXPECT_EQ(form.Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Message"));
}

TEST_F(MessageList, DialogModeExportsOnTheWorkerAndNeedsAFileName)
{
    QStringList boxes;
    dbcaddin::SetMessagePresenter([&](dbcaddin::TMsgKind, const QString &, const QString &text, int) {
        boxes << text;
        return int(dbcaddin::idOK);
    });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.dbc"));
    TCANdbForm form;
    form.SetDialogMode(TCANdbForm::ckExport);
    form.SetFile(&file);
    form.RefreshList(QStringLiteral("ALL"));
    EXPECT_EQ(form.ApplyButton()->text(), QStringLiteral("Export"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("CANdb Export"));
    EXPECT_TRUE(form.CancelButton()->isVisibleTo(&form));
    // Three states: -1 until the callback runs, then 0 for rejected or 1 for accepted.
    int done = -1;
    form.OnDialogDone = [&](bool accepted) { done = accepted ? 1 : 0; };

    // With no file name entered, the export is refused with a box and without ending the dialog,
    // so done is still -1.
    EXPECT_FALSE(form.DialogApply());
    EXPECT_EQ(boxes, QStringList {QStringLiteral("Invalid Database file name!")});
    EXPECT_EQ(done, -1);

    form.FileEdit()->setText(target);
    // True here means that the export was started. Its outcome arrives later through OnDialogDone,
    // hence the wait.
    EXPECT_TRUE(form.DialogApply());
    QElapsedTimer t;
    t.start();
    while (done < 0 && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(done, 1);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), file.WriteToBytes());

    // Cancel closes without an answer of success.
    form.CancelButton()->click();
    EXPECT_EQ(done, 0);
    dbcaddin::SetMessagePresenter({});
}

TEST_F(MessageList, DialogModeImportCopiesTheTickedMessages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.dbc"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kThree);
    // Closed by hand because out lives until the end of the test, and buffered bytes could
    // otherwise be absent when the form reads the file.
    out.close();
    // This target is given a function that creates a symbols object; the result of the import is
    // read back from SelSymbols.
    TDBCFile target([] { return mivosym::createSymbolsObject(); });
    target.SetJ1939Supported(true);
    TCANdbForm form;
    form.SetDialogMode(TCANdbForm::ckImport);
    form.SetFile(&target);
    // Just Gamma (0x64) is ticked out of the three messages, so the import has to yield one
    // symbol.
    form.LoadFile(path, QStringLiteral("64;"));
    ASSERT_TRUE(TestWait::until([&] { return !form.IsLoading(); }));
    EXPECT_EQ(form.ApplyButton()->text(), QStringLiteral("Import"));
    bool accepted = false;
    form.OnDialogDone = [&](bool ok) { accepted = ok; };
    form.ApplyButton()->click();
    EXPECT_TRUE(accepted);
    ASSERT_TRUE(target.SelSymbols());
    EXPECT_EQ(target.SelSymbols()->GetSymbolCount(), 1);
}

// The import dialog applies only the file it loaded; a typed name is read
// by the edit's reload button, which shows while the text names another file.
TEST_F(MessageList, DialogFileEditReloadButtonAndApply)
{
    QTemporaryDir dir;
    // A lambda that returns a value cannot use ASSERT_TRUE, which returns without one, hence
    // EXPECT_TRUE. Each file is closed when f goes out of scope at the return.
    const auto write = [&](const char *name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kThree);
        return path;
    };
    const QString first = write("first.dbc"), second = write("second.dbc");
    TDBCFile target;
    TCANdbForm form;
    form.SetDialogMode(TCANdbForm::ckImport);
    form.SetFile(&target);
    QAction *reload = form.ReloadAction();
    EXPECT_FALSE(form.ApplyButton()->isEnabled()) << "nothing loaded yet";
    form.LoadFile(first, QStringLiteral("ALL"));
    ASSERT_TRUE(TestWait::until([&] { return !form.IsLoading(); }));
    EXPECT_TRUE(form.ApplyButton()->isEnabled());
    EXPECT_FALSE(reload->isVisible());

    struct Case
    {
        QString text;
        bool reloadShown, reloadEnabled, apply;
    };
    // The cases run in turn on one form and none triggers a reload, so first stays the loaded file
    // throughout. An existing other file can be reloaded, a name with no file shows the button
    // disabled, and an empty text hides it. Going back to first restores Apply without loading
    // again.
    const Case cases[] = {
        {second, true, true, false},
        {dir.filePath(QStringLiteral("missing.dbc")), true, false, false},
        {QStringLiteral("/no/such/folder/x.dbc"), true, false, false},
        {QString(), false, false, false},
        {first, false, false, true},  // a hidden action is disabled too
    };
    for (const Case &c : cases) {
        form.FileEdit()->setText(c.text);
        EXPECT_EQ(reload->isVisible(), c.reloadShown) << c.text.toStdString();
        EXPECT_EQ(reload->isEnabled(), c.reloadEnabled) << c.text.toStdString();
        EXPECT_EQ(form.ApplyButton()->isEnabled(), c.apply) << c.text.toStdString();
    }

    form.FileEdit()->setText(second);
    // The edit now names second, and once that is loaded the text and the loaded file agree: the
    // button goes and Apply returns.
    reload->trigger();
    ASSERT_TRUE(TestWait::until([&] { return !form.IsLoading(); }));
    EXPECT_FALSE(reload->isVisible());
    EXPECT_TRUE(form.ApplyButton()->isEnabled());
    form.SelectNoneButton()->click();
    EXPECT_FALSE(form.ApplyButton()->isEnabled()) << "nothing ticked";

    // Export names a new file: an existing folder and an extension; no reload.
    TCANdbForm exportForm;
    exportForm.SetDialogMode(TCANdbForm::ckExport);
    exportForm.SetFile(&file);
    exportForm.RefreshList(QStringLiteral("ALL"));
    // Just the first target has both an existing folder and an extension; the file itself need not
    // exist yet.
    const std::pair<QString, bool> targets[] = {
        {dir.filePath(QStringLiteral("out.dbc")), true},
        {dir.filePath(QStringLiteral("out")), false},
        {QStringLiteral("/no/such/folder/out.dbc"), false},
        {QString(), false},
    };
    for (const auto &[text, apply] : targets) {
        exportForm.FileEdit()->setText(text);
        EXPECT_FALSE(exportForm.ReloadAction()->isVisible());
        EXPECT_EQ(exportForm.ApplyButton()->isEnabled(), apply) << text.toStdString();
    }
}

TEST_F(MessageList, TheSortStateComesBackFromTheSettings)
{
    {
        TCANdbForm form;
        form.SetFile(&file);
        form.List()->horizontalHeader()->sectionClicked(TDbcMessageModel::colCanId);
        form.List()->horizontalHeader()->sectionClicked(TDbcMessageModel::colCanId);
        const std::array<int, 8> state = form.SortState();
        // One entry per column, in Column order: index 1 is colCanId, and 0 is psoNone for the
        // columns that are not sorted. Two clicks have taken that column from ascending to
        // descending.
        EXPECT_EQ(state, (std::array<int, 8> {0, psoDown, 0, 0, 0, 0, 0, 0}));
        WriteListSettings(QStringLiteral("/data/dbc"), state);
    }
    // The first form is gone by now, so the order has to reach the second one through the stored
    // settings.
    QString folder;
    TColumnOrders columns {};
    ReadListSettings(folder, columns);
    EXPECT_EQ(folder, QStringLiteral("/data/dbc"));
    TCANdbForm form;
    form.SetFile(&file);
    form.RestoreSort(columns);
    EXPECT_EQ(names(*form.Model()), (QStringList {"Engine", "Alpha", "Gamma"}));
    EXPECT_EQ(form.List()->horizontalHeader()->sortIndicatorSection(), int(TDbcMessageModel::colCanId));
    EXPECT_EQ(form.List()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(MessageList, SpaceTicksTheSelectedRowsTabLeavesAndPageKeysMove)
{
    TCANdbForm form;
    form.SetDocumentMode();
    form.SetFile(&file);
    form.RefreshList(QStringLiteral("NONE"));
    form.show();
    QTableView *list = form.List();
    list->setFocus();
    list->selectionModel()->select(form.Model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Rows 0 and 2 are selected with row 1 left out, so the check on row 1 below shows that Space
    // acts on the selection and not on a range.
    list->selectionModel()->select(form.Model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(list, &space);
    EXPECT_EQ(form.SelectionLabel()->text(), QStringLiteral("2 of 3 messages selected"));
    EXPECT_EQ(form.Model()->data(form.Model()->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QApplication::sendEvent(list, &space);
    EXPECT_EQ(form.SelectionLabel()->text(), QStringLiteral("0 of 3 messages selected"));

    list->setCurrentIndex(form.Model()->index(0, 0));
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    // With three rows a page reaches past the end, so the current row stops at the last one, 2.
    QApplication::sendEvent(list, &pageDown);
    EXPECT_EQ(list->currentIndex().row(), 2);
    // A table view by default uses Tab to step through its cells; here the key has to leave the
    // list.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(list, &tab);
    EXPECT_NE(QApplication::focusWidget(), list) << "Tab moves the focus on";
}

// The dialog keeps its least size of 450 x 200, and never gets so narrow
// that the German selection count is cut.
TEST_F(MessageList, TheDialogKeepsItsLeastSizeAndRoomForTheCount)
{
    ASSERT_EQ(dbcaddin::ApplyDbcAddInLanguage(ZENT_LANGUAGE_GERMAN), ZENT_LANGUAGE_GERMAN);
    TCANdbForm *form = nullptr;
    // The form comes back through the reference argument, while the dialog is owned by the
    // unique_ptr, so form is to be used only as long as dialog lives.
    const std::unique_ptr<QDialog> dialog = CreateCANdbDialog(file, false, nullptr, form);
    ASSERT_TRUE(form);
    dialog->show();
    // Asks for less than the least size in both directions; the events are then drained so that
    // the layout has settled before it is measured.
    dialog->resize(100, 100);
    TestWait::drainPostedEvents();
    EXPECT_GE(dialog->width(), 450);
    EXPECT_GE(dialog->height(), 200);
    QLabel *count = form->SelectionLabel();
    EXPECT_EQ(count->text(), QStringLiteral("3 von 3 Botschaften ausgew\u00e4hlt"));
    EXPECT_GE(count->width(), count->sizeHint().width());
    dbcaddin::ApplyDbcAddInLanguage(ZENT_LANGUAGE_ENGLISH);
}

// A 24 MB file loads on the worker: the list shows no rows of a model being
// replaced, the progress only rises (from 0, not from the last load's end),
// and the main thread keeps serving its events. (How often the shown list
// repaints meanwhile is bench_dbc_window's figure.)
TEST_F(MessageList, ALargeFileLoadsWhileTheWindowAnswers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.dbc"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dbcbench::GenerateDbc(20000));
    }
    TCANdbForm form;
    form.SetDocumentMode();
    form.SetFile(&file);
    form.RefreshList(QStringLiteral("ALL"));
    ASSERT_EQ(form.Model()->rowCount(), 3);
    // The fixture's load left 100 behind, so the new load has to start its progress over for the
    // rising check to hold.
    ASSERT_EQ(file.Percent(), 100) << "the last load's end";

    int ticks = 0;
    QTimer beat;
    // The timer fires on the main thread, so its ticks show that this thread was free to run
    // events.
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    beat.start(5);
    QElapsedTimer t;
    t.start();
    form.LoadFile(path, QStringLiteral("ALL"));
    EXPECT_EQ(form.Model()->rowCount(), 0) << "no rows while the worker fills the model";
    int last = 0;
    // Both flags latch: a single fall of the bar clears rose for good, and a single reading
    // strictly between 0 and 100 sets between.
    bool rose = true, between = false;
    while (form.IsLoading() && t.elapsed() < 120000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Clicks on the header and the selection buttons meanwhile touch nothing.
        form.Model()->ClickColumn(1);
        form.SelectAllButton()->click();
        const int p = form.Progress()->value();
        rose = rose && p >= last;
        last = p;
        const int percent = file.Percent();
        between = between || (percent > 0 && percent < 100);
    }
    ASSERT_FALSE(form.IsLoading());
    EXPECT_TRUE(rose);
    EXPECT_TRUE(between) << "the progress was seen on its way";
    EXPECT_GT(ticks, 0) << "the main thread served its timer while loading";
    EXPECT_EQ(form.Model()->rowCount(), 20000);
    EXPECT_EQ(form.SelectionLabel()->text(), QStringLiteral("20000 of 20000 messages selected"));
}

// Cancel while the export runs stops the writer and keeps the old file.
TEST_F(MessageList, CancelDuringTheExportKeepsTheOldFile)
{
    // 20000 messages give the writer enough work for Cancel to arrive while it still runs.
    TDBCFile large;
    ASSERT_TRUE(large.LoadFromStream(dbcbench::GenerateDbc(20000)));
    large.SetOpened(true);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.dbc"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    TCANdbForm form;
    form.SetDialogMode(TCANdbForm::ckExport);
    form.SetFile(&large);
    form.RefreshList(QStringLiteral("ALL"));
    int done = -1;
    form.OnDialogDone = [&](bool accepted) { done = accepted ? 1 : 0; };
    form.FileEdit()->setText(target);
    ASSERT_TRUE(form.DialogApply());
    EXPECT_FALSE(form.SelectAllButton()->isEnabled()) << "no ticks change under the writer";
    form.CancelButton()->click();
    EXPECT_FALSE(form.IsLoading());
    EXPECT_EQ(done, 0);
    // A completion notice still queued by the writer would be delivered here and set done to 1.
    TestWait::drainPostedEvents();
    EXPECT_EQ(done, 0) << "no late success after Cancel";
    EXPECT_EQ(large.Result(), TReadResult::Stopped);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The three bytes written before the export have to be there unchanged, with no partial output
    // in their place.
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}
