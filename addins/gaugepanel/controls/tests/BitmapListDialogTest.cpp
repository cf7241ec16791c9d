/*
 * Drives the bitmap list dialog without a user: ChooseFile and AskSplit are replaced by lambdas
 * that answer at once, and the tests call the dialog's methods and edit its fields directly. Init
 * loads a list into the dialog, edits stay in the dialog, and Apply writes them to the list. Strip
 * supplies the bitmap files in a temporary folder that goes away with the test.
 */
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/dialogs/BitmapListDialog.h"

#include "common/controls/ZentColorBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTimer>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A bitmap file of `n` blocks of w x h in distinct colours.
QString Strip(const QTemporaryDir &dir, const QString &name, int n, int w, int h)
{
    // The hue i * 60 must stay below 360, so the colours are distinct for at most 6 blocks.
    QImage img(n * w, h, QImage::Format_RGB32);
    QPainter p(&img);
    for (int i = 0; i < n; ++i)
        p.fillRect(i * w, 0, w, h, QColor::fromHsv(i * 60, 255, 255));
    p.end();
    const QString file = dir.filePath(name);
    img.save(file, "BMP");
    return file;
}

TEST(BitmapListDialog, AddingSplitsOnYesAndFixesTheSize)
{
    QTemporaryDir dir;
    const QString wide = Strip(dir, QStringLiteral("wide.bmp"), 4, 50, 50);
    for (bool yes : {true, false}) {
        TBitmapListDialog d;
        int asked = 0;
        d.ChooseFile = [&] { return wide; };
        // The comma expression notes the number of pieces and then returns the answer. A strip 200
        // wide makes 4 frames of 50.
        d.AskSplit = [&](const QString &, int n) { return asked = n, yes; };
        d.Add();
        EXPECT_EQ(asked, 4);
        EXPECT_EQ(d.List()->topLevelItemCount(), yes ? 4 : 1);
        EXPECT_EQ(d.Selected(), d.List()->topLevelItemCount() - 1); // the last added
        EXPECT_TRUE(d.WidthEdit()->isReadOnly());
        d.Clear();
        EXPECT_FALSE(d.WidthEdit()->isReadOnly());
        EXPECT_FALSE(d.ClearButton()->isEnabled());
    }
    TBitmapListDialog narrow;
    narrow.ChooseFile = [&] { return Strip(dir, QStringLiteral("narrow.bmp"), 1, 30, 50); };
    narrow.Add();
    ASSERT_EQ(narrow.Items().Count(), 1);
    EXPECT_EQ(narrow.Items().Frame(0).size(), QSize(50, 50)); // stretched
}

TEST(BitmapListDialog, OkSortsByValueIntoTheInstrument)
{
    QTemporaryDir dir;
    const QString file = Strip(dir, QStringLiteral("three.bmp"), 3, 20, 20);
    TBitmapList list;
    // The frame size has to be set before Init, so that the strip of 60x20 splits into three
    // frames of 20.
    list.SetBitmapsWidth(20);
    list.SetBitmapsHeight(20);
    TBitmapListDialog d;
    d.Init(list);
    d.ChooseFile = [&] { return file; };
    d.AskSplit = [](const QString &, int) { return true; };
    d.Add();
    const QRgb first = d.Items().Frame(0).pixel(1, 1);
    // The rows must keep their places while values are typed, as the loop addresses them by
    // number. Sorting turns 10, 0, 5 into 0, 5, 10, which moves the first picture to index 2.
    for (auto [row, value] : {std::pair{0, "10"}, {1, "0"}, {2, "5"}}) {
        d.Select(row);
        d.ValueEdit()->setText(QString::fromLatin1(value));
        // setText does not emit editingFinished, so the signal is sent by hand to make the dialog
        // take the value.
        emit d.ValueEdit()->editingFinished();
    }
    d.Apply(list);
    EXPECT_EQ(list.Items().Values(), (QList<double>{0, 5, 10}));
    EXPECT_EQ(list.Items().Frame(2).pixel(1, 1), first);
    EXPECT_EQ(list.ImageIndex(), 0);
}

TEST(BitmapListDialog, RemovingSelectsTheNextOrNothing)
{
    QTemporaryDir dir;
    const QString file = Strip(dir, QStringLiteral("two.bmp"), 2, 50, 50);
    TBitmapListDialog d;
    d.ChooseFile = [&] { return file; };
    d.AskSplit = [](const QString &, int) { return true; };
    d.Add();
    d.Select(1);
    d.Remove();
    // The last row was removed, so the selection falls back to the new last one; with no rows left
    // it becomes -1 and the controls are disabled.
    EXPECT_EQ(d.Selected(), 0);
    d.Remove();
    EXPECT_EQ(d.Selected(), -1);
    EXPECT_FALSE(d.RemoveButton()->isEnabled());
    EXPECT_FALSE(d.ValueEdit()->isEnabled());
}

} // namespace

TEST(BitmapListDialog, OkGivesTheChosenTransparentColourAndHelpAndIconComeFromTheOwner)
{
    TBitmapList list;
    list.SetTransparentColor(0x0000FF);
    TBitmapListDialog d;
    d.Init(list);
    auto *colour = d.findChild<TzentColorBox *>();
    ASSERT_TRUE(colour);
    colour->SetSelected(0x00FF00);
    d.Apply(list);
    EXPECT_EQ(list.Items().TransparentColor, TColor(0x00FF00));

    int helped = 0;
    d.ShowHelp = [&] { ++helped; };
    auto *box = d.findChild<QDialogButtonBox *>();
    ASSERT_TRUE(box);
    box->button(QDialogButtonBox::Help)->click();
    EXPECT_EQ(helped, 1);

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    bool sawIcon = false;
    // This must be queued before EditBitmapList, which blocks in its own event loop. The timer
    // fires inside that loop, looks at the icon and rejects the dialog, which makes the call
    // return false.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            sawIcon = !modal->windowIcon().isNull();
            static_cast<QDialog *>(modal)->reject();
        }
    });
    EXPECT_FALSE(EditBitmapList(nullptr, list, QIcon(picture), [] {}));
    EXPECT_TRUE(sawIcon);
}
