/*
 * Checks the HTML built to describe a file format and the dialog that chooses between a new file
 * and a recent one. The dialog tests set the choices directly and read the outcome through
 * Finalize, which writes into the caller's variables. Size and choice persist in the registry
 * between dialogs, so the dialog tests clear those keys at both ends.
 */
#include "symedit/ui/DlgFileSelect.h"

#include "platform/registry/Registry.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/FormatDescription.h"
#include "symedit/views/core/EditorKeys.h"
#include "symedit/views/core/WindowSettings.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTest>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

const QStringList kRecent{QStringLiteral("/data/a.sym"), QStringLiteral("/data/b.dbc")};

// Removes the stored settings of both dialog modes, so that a choice left by an earlier run cannot
// change the defaults being tested.
void ClearDialogKeys()
{
    TRegistry reg;
    reg.DeleteKey(QStringLiteral("\\") + kWindowsRegKey + QStringLiteral("StartupDialog"));
    reg.DeleteKey(QStringLiteral("\\") + kWindowsRegKey + QStringLiteral("NewFileDialog"));
}

} // namespace

TEST(FormatDescription, PagesAreBuiltFromThePieces)
{
    // The page is compared character for character, including the CRLF line ends, so a change in
    // spacing or style in the builder also needs a change here.
    const QString head = QStringLiteral(
        "<html>\r\n<style>\r\n<!--\r\nbody {\r\nfont-family: Arial, Helvetica, Verdana, Times, serif;\r\nfont-size: 9pt;\r\n}\r\n"
        "h2 {\r\nfont-size: 10pt;\r\n}\r\n-->\r\n</style>\r\n<body style=\"background-color: white\">\r\n\r\n");
    const QString span = QStringLiteral("<span style=\"color: #000080;\">%1</span>");
    const QString v50 = head + QStringLiteral("<h2>Format Version 5.0</h2>\r\n")
                        + QStringLiteral("<p>Usable in: ") + span.arg(QStringLiteral("Veltrix 5, 6")) + QStringLiteral("</p>\r\n")
                        + QStringLiteral("<p>Features:</p>\r\n<ul>\r\n<li>") + span.arg(QStringLiteral("Virtual Variables"))
                        + QStringLiteral(" are supported</li>\r\n</ul>\r\n<p>Restrictions:</p>\r\n<ul>\r\n<li>No ")
                        + span.arg(QStringLiteral("Signals")) + QStringLiteral(" are supported</li>\r\n<li>No ")
                        + span.arg(QStringLiteral("Message")) + QStringLiteral(" and ") + span.arg(QStringLiteral("Macro Keys"))
                        + QStringLiteral(" are supported</li>\r\n</ul>\r\n</html>");
    EXPECT_EQ(BuildFormatDescriptionHtml(kFormat50, true), v50);
    // The second argument false gives the page its grey background, while the format's own text is
    // still there.
    const QString grey = BuildFormatDescriptionHtml(kFormat60, false);
    EXPECT_TRUE(grey.contains(QStringLiteral("background-color: #EFEFEF")));
    EXPECT_TRUE(grey.contains(QStringLiteral("FD Extended")));
    // Counts the list items of features and restrictions together.
    EXPECT_EQ(BuildFormatDescriptionHtml(kFormat31, true).count(QStringLiteral("<li>")), 4);
    // An unknown format: "?" and no usable-in line.
    const QString unknown = BuildFormatDescriptionHtml(0x400, true);
    EXPECT_TRUE(unknown.contains(QStringLiteral("<h2>Format Version ?</h2>")));
    EXPECT_FALSE(unknown.contains(QStringLiteral("Usable in")));
}

TEST(FileSelectDialog, StartUpModeChoicesAndLooks)
{
    ClearDialogKeys();
    // The variables start with values that differ from the first expected results: Finalize has to
    // turn otNew into otOpen and "x" into an empty name.
    int format = kFormat50;
    TOperationType op = otNew;
    QString file = QStringLiteral("x");
    {
        TFileSelectDlg d(nullptr, format, true, kRecent);
        // The format passed to the constructor is preselected in the list.
        EXPECT_EQ(d.FormatList()->currentData().toInt(), kFormat50);
        EXPECT_TRUE(d.Description()->isEnabled());
        EXPECT_FALSE(d.FileList()->isEnabled());
        EXPECT_TRUE(d.Description()->toHtml().contains(QStringLiteral("5.0")));
        // Switching the choice swaps which side is enabled: the description goes off and the file
        // list comes on.
        d.OpenFileChoice()->setChecked(true);
        EXPECT_FALSE(d.Description()->isEnabled());
        EXPECT_TRUE(d.FileList()->isEnabled());
        // Open with nothing selected: OK and an empty name, the format unchanged.
        EXPECT_TRUE(d.Finalize(format, op, file));
        EXPECT_EQ(op, otOpen);
        EXPECT_TRUE(file.isEmpty());
        EXPECT_EQ(format, kFormat50);
        d.FileList()->setCurrentRow(1);
        d.Finalize(format, op, file);
        EXPECT_EQ(file, kRecent[1]);
        d.NewFileChoice()->setChecked(true);
        // Row 1 of the file list was selected before, yet a new file returns an empty name
        // together with the format picked here.
        d.FormatList()->setCurrentIndex(d.FormatList()->findData(kFormat60));
        d.Finalize(format, op, file);
        EXPECT_EQ(op, otNew);
        EXPECT_EQ(format, kFormat60);
        EXPECT_TRUE(file.isEmpty());
    }
    // A double click returns the file at once.
    TFileSelectDlg d(nullptr, kFormat60, true, kRecent);
    d.show();
    d.OpenFileChoice()->setChecked(true);
    QListWidgetItem *item = d.FileList()->item(0);
    d.FileList()->setCurrentItem(item);
    // The signal is emitted directly, which needs no mouse position. The dialog must accept by
    // itself, without a click on OK.
    emit d.FileList()->itemDoubleClicked(item);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.Finalize(format, op, file);
    EXPECT_EQ(file, kRecent[0]);
    ClearDialogKeys();
}

TEST(FileSelectDialog, StoredChoiceOnlyWithAChangedSizeAndNewFileModeAlone)
{
    ClearDialogKeys();
    const QString key = kWindowsRegKey + QStringLiteral("StartupDialog");
    // The last argument, 1, stores "open file" as the choice. With the design size beside it the
    // stored choice is ignored too, and the dialog starts with a new file.
    ASSERT_TRUE(WriteWindowSettings(key, TFileSelectDlg::kDesignWidth, TFileSelectDlg::kDesignHeight, 150, 1));
    {
        TFileSelectDlg d(nullptr, kFormat60, true, kRecent);
        EXPECT_TRUE(d.NewFileChoice()->isChecked()); // the design size: nothing applied
    }
    // The same choice with 600 by 500 is applied, both the size and the open mode.
    ASSERT_TRUE(WriteWindowSettings(key, 600, 500, 150, 1));
    {
        TFileSelectDlg d(nullptr, kFormat60, true, kRecent);
        EXPECT_TRUE(d.OpenFileChoice()->isChecked());
        EXPECT_EQ(d.size(), QSize(600, 500));
        // Changed from the stored 1, so that the 0 read below must have been written when this
        // dialog was destroyed at the end of the block.
        d.NewFileChoice()->setChecked(true);
    }
    // The -1 start values are neither of the two stored choices, so a read that finds nothing
    // cannot pass as 0.
    int w = 0, h = 0, panel = -1, open = -1;
    ReadWindowSettings(key, w, h, panel, open);
    EXPECT_EQ(open, 0); // stored on close
    TFileSelectDlg n(nullptr, kFormat31, false, kRecent);
    // isVisible is true for a child just while its window is shown, so the check on the format
    // list needs this call.
    n.show();
    EXPECT_FALSE(n.OpenPanel()->isVisible());
    EXPECT_TRUE(n.FormatList()->isVisible());
    int format = 0;
    // The overload with one argument returns the format alone, as this mode offers no file to
    // open.
    EXPECT_TRUE(n.Finalize(format));
    EXPECT_EQ(format, kFormat31);
    ClearDialogKeys();
}
