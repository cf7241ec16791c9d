// The import dialog offscreen: reading in the background, the list and its
// buttons, the warning after a failed read, sorting by value, German texts,
// and where the dialog goes over its parent.
#include "arxmlimport/ui/DlgImport.h"

#include "arxmlimport/canmatrix_impl.h"

#include "arxmlimport/ui/DataModule.h"
#include "arxmlimport/ui/FrameListModel.h"
#include "common/AfxMessageBox.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

using namespace arxml;

namespace {

QString fixturePath(const char *name) { return QStringLiteral(ARXML_TEST_DATA "/") + QLatin1String(name); }

// Stands in for the message box while it exists: requests are recorded and answered with OK, so no
// box waits for a user. The tests create it before the dialog, so it also outlives the dialog, and
// its destructor puts the previous presenter back.
struct TBoxes
{
    QList<TMessageBoxRequest> shown;
    TMessageBoxPresenter previous;
    TBoxes()
    {
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            shown << r;
            return int(mrOk);
        });
    }
    ~TBoxes() { SetMessageBoxPresenter(previous); }
};

// Starts a read and waits for its end. The two checks right after OpenFile hold however fast the
// worker is, because OnThreadEnd is queued and cannot run before the wait serves events.
bool read(TImportDlg &dlg, const QString &file)
{
    bool finished = false;
    QObject::connect(&dlg, &TImportDlg::ReadFinished, [&] { finished = true; });
    dlg.OpenFile(file);
    EXPECT_TRUE(dlg.Reading());
    EXPECT_FALSE(dlg.ApplyButton()->isEnabled());
    return TestWait::until([&] { return finished; });
}

// Collects a column's display texts from top to bottom, so the result reflects the current
// sorting.
QStringList column(const TFrameListModel &m, int c)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.index(i, c).data().toString();
    return r;
}

} // namespace

TEST(DlgImport, FailedReadLeavesTheListEmptyAndWarns)
{
    // The data module is shared by all tests in the process, so the language is set explicitly
    // before English texts are compared.
    DataModule().RefreshLanguage(9);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bad.arxml"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Neither element is closed, so the text is not well-formed XML and the read has to report an
    // error.
    f.write("<AUTOSAR>\n<X>\n");
    f.close();
    TBoxes boxes;
    TImportDlg dlg;
    dlg.show();
    ASSERT_TRUE(read(dlg, file));
    EXPECT_EQ(dlg.Model()->rowCount(), 0);
    for (QPushButton *b : {dlg.ApplyButton(), dlg.SelectAllButton(), dlg.SelectNoneButton()})
        EXPECT_FALSE(b->isEnabled());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].Type, mtWarning);
    // Both parts are joined, since the test does not depend on how the box divides its text.
    const QString text = boxes.shown[0].Instruction + boxes.shown[0].Content;
    EXPECT_TRUE(text.contains(QStringLiteral("The following warnings/errors occured while reading file:"))) << text.toStdString();
    // Each error is expected on a line of its own that starts with a position, in the form "3:
    // column 1: ".
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n\\d+: column \\d+: ")))) << text.toStdString();
    QStringList frames;
    canmatrix::TcanMatrix *bus = nullptr;
    // With an empty list both getters must refuse, and a null pointer must be refused as well.
    EXPECT_FALSE(dlg.GetSelectedFrames(&frames));
    EXPECT_FALSE(dlg.GetSelectedBus(&bus));
    EXPECT_FALSE(dlg.GetSelectedFrames(nullptr));

    // A file without a CAN cluster: the user is told why the list stays empty.
    const QString extract = dir.filePath(QStringLiteral("extract.arxml"));
    QFile e(extract);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS><ECU-INSTANCE><SHORT-NAME>E"
            "</SHORT-NAME></ECU-INSTANCE></ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>");
    e.close();
    TImportDlg second;
    second.show();
    ASSERT_TRUE(read(second, extract));
    EXPECT_EQ(second.Model()->rowCount(), 0);
    // The recorder is shared by both dialogs, so the second warning is entry 1.
    ASSERT_EQ(boxes.shown.size(), 2);
    const QString why = boxes.shown[1].Instruction + boxes.shown[1].Content;
    EXPECT_TRUE(why.contains(QStringLiteral("no CAN cluster found")) && why.contains(QStringLiteral("extract.arxml")))
        << why.toStdString();
}

TEST(DlgImport, ListedFramesChecksAndSortByValue)
{
    DataModule().RefreshLanguage(9);
    TBoxes boxes;
    TImportDlg dlg;
    dlg.show();
    ASSERT_TRUE(read(dlg, fixturePath("ar4.arxml")));
    EXPECT_TRUE(boxes.shown.isEmpty());  // warnings of a good read are not shown
    EXPECT_FALSE(dlg.Progress()->isVisible());
    TFrameListModel &m = *dlg.Model();
    ASSERT_EQ(m.rowCount(), 5) << "the frame without a PDU is listed too";
    EXPECT_TRUE(dlg.ApplyButton()->isEnabled());
    EXPECT_EQ(m.CheckedCount(), 5);

    // By value the order is 5, 7, 26, 256, 416. Compared as text, "000001A0h" would come first, so
    // this tells the two kinds of sorting apart.
    dlg.SortByColumn(TFrameListModel::ColCanId);
    EXPECT_EQ(column(m, TFrameListModel::ColCanId), (QStringList{"005h", "007h", "01Ah", "100h", "000001A0h"}));
    EXPECT_EQ(column(m, TFrameListModel::ColType), (QStringList{"Standard", "Standard", "Standard", "Standard", "Extended"}));
    // The same column again reverses the order, which brings the highest ID to the top.
    dlg.SortByColumn(TFrameListModel::ColCanId);
    EXPECT_EQ(column(m, TFrameListModel::ColCanId).front(), QStringLiteral("000001A0h"));
    dlg.SortByColumn(TFrameListModel::ColName);
    EXPECT_EQ(column(m, TFrameListModel::ColName), (QStringList{"Engine", "EngineGw", "FdFrame", "MuxFrame", "NoPdu"}));

    dlg.SelectNoneButton()->click();
    EXPECT_FALSE(dlg.ApplyButton()->isEnabled());
    // After the sort by name, row 1 is "EngineGw". Checking it through the model, as the view
    // would, must be enough to enable the Apply button.
    m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(dlg.ApplyButton()->isEnabled());
    QStringList frames;
    ASSERT_TRUE(dlg.GetSelectedFrames(&frames));
    EXPECT_EQ(frames, QStringList{"EngineGw"});
    canmatrix::TcanMatrix *bus = nullptr;
    // The bus is found although its row is hidden, and it still holds all five frames: the check
    // marks affect only the list of names.
    ASSERT_TRUE(dlg.GetSelectedBus(&bus));
    EXPECT_EQ(bus->Frames().Count(), 5);
    dlg.SelectAllButton()->click();
    EXPECT_EQ(m.CheckedCount(), 5);
}

TEST(DlgImport, CanIdTextsCompareByValue)
{
    struct Case { const char *a, *b; int expected; };
    // The pairs cover different lengths in both directions, texts that are no number and so
    // compare equal to anything, and leading zeros, where "010h" and "10h" are both 16.
    const Case cases[] = {{"01Ah", "000001A0h", -1}, {"1A0h", "01Ah", 1}, {"", "01Ah", 0}, {"xyzh", "01Ah", 0}, {"010h", "10h", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(TFrameListModel::CompareTexts(TFrameListModel::ColCanId, QLatin1String(c.a), QLatin1String(c.b)), c.expected)
            << c.a << " " << c.b;
    EXPECT_EQ(TFrameListModel::IdText(0x1A0, true), QStringLiteral("000001A0h"));
    EXPECT_EQ(TFrameListModel::IdText(0x1A, false), QStringLiteral("01Ah"));
}

TEST(DlgImport, GermanTexts)
{
    // The dialog takes its texts in the constructor, so the language has to be chosen before it is
    // created.
    DataModule().RefreshLanguage(7);
    EXPECT_EQ(DataModule().Language(), 7);
    {
        TImportDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("AUTOSAR Import"));
        EXPECT_EQ(dlg.SelectAllButton()->text(), QString::fromUtf8("Alle Auswählen"));
        EXPECT_EQ(dlg.SelectNoneButton()->text(), QString::fromUtf8("Alle Abwählen"));
        EXPECT_EQ(dlg.ApplyButton()->text(), QString::fromUtf8("Übernehmen"));
        EXPECT_EQ(dlg.Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("CAN-ID"));
    }
    // 3 is neither German nor the system setting, so it must give English on any machine.
    DataModule().RefreshLanguage(3);
    EXPECT_EQ(DataModule().Language(), 9);
    // A new dialog is needed here, as an existing one would not be relabelled.
    TImportDlg english;
    EXPECT_EQ(english.ApplyButton()->text(), QStringLiteral("Apply"));
}

TEST(DlgImport, PlacementOverTheParent)
{
    // The second monitor lies to the left of the first, so its x coordinates are negative and a
    // clamp to 0 instead of to the monitor's edge would show.
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)};
    const QSize dialog(450, 360);
    struct Case { QRect frame, normal; bool maximized; std::optional<QPoint> expected; };
    // Worked out, the first two cases give (-865, 332) and (275, 220). In the third, 10 + 100 -
    // 225 = -115 and 5 + 50 - 180 = -125 are both raised to 0. In the fourth, -1270 + 100 - 225 =
    // -1395 is raised to -1280.
    const Case cases[] = {
        // maximised on the monitor left of the primary one: centred on that monitor
        {QRect(-1280, 0, 1280, 1024), QRect(-1000, 100, 400, 300), true, QPoint(-1280 + 640 - 225, 512 - 180)},
        // a normal window: centred on it
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600), false, QPoint(100 + 400 - 225, 100 + 300 - 180)},
        // a small window near the corner: not left of or above its monitor
        {QRect(10, 5, 200, 100), QRect(10, 5, 200, 100), false, QPoint(0, 0)},
        {QRect(-1270, 5, 200, 100), QRect(-1270, 5, 200, 100), false, QPoint(-1280, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImportDialogLocation(screens, c.frame, c.normal, c.maximized, dialog), c.expected);
    // Without monitors there is no position, and RestoreLocation uses its own fallback.
    EXPECT_EQ(ImportDialogLocation({}, QRect(0, 0, 10, 10), QRect(0, 0, 10, 10), false, dialog), std::nullopt);
}

TEST(DlgImport, ClosingWhileReadingWaitsForTheRead)
{
    DataModule().RefreshLanguage(9);
    TBoxes boxes;
    // big enough that the read is still running when the dialog closes
    QByteArray xml = "<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS>";
    for (int i = 0; i < 200000; ++i)
        xml += "<UNIT><SHORT-NAME>U" + QByteArray::number(i) + "</SHORT-NAME></UNIT>";
    xml += "</ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.arxml"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    auto dlg = std::make_unique<TImportDlg>();
    dlg->show();
    dlg->OpenFile(file);
    // reject passes through done, which returns only after the worker has been joined, so Reading
    // must be false on the next line.
    dlg->reject();
    EXPECT_FALSE(dlg->Reading());
    dlg.reset();
    // An end notice still queued at this point must not reach the deleted dialog or open a box.
    TestWait::drainPostedEvents();
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST(DlgImport, SizeIsKeptBetweenDialogs)
{
    {
        // The size is written by the destructor, so the inner scope has to close before the next
        // dialog is created and reads it.
        TImportDlg dlg;
        dlg.resize(640, 480);
    }
    TImportDlg again;
    EXPECT_EQ(again.size(), QSize(640, 480));
    {
        TImportDlg small;
        // The minimum size applies both when resizing and when restoring, so the next dialog must
        // not come up smaller than 450 by 350.
        small.resize(100, 100);  // below the minimum
    }
    TImportDlg clamped;
    EXPECT_GE(clamped.width(), 450);
    EXPECT_GE(clamped.height(), 350);
}
