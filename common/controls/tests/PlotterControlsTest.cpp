/*
 * Exercises small form controls through direct calls, counted signals and painted pixels, with no
 * user at hand. Each test builds its own controls and compares exact texts, rectangles or indexes
 * where it can. The font dialog is the one that would open a further dialog to ask for a colour; a
 * subclass answers that question, so the path from list entry to resulting font runs through in
 * one go.
 */
#include "common/controls/ControlHelpers.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentFontPicker.h"
#include "common/controls/ZentListBox.h"
#include "common/controls/ZentListView.h"
#include "common/controls/ZentReflection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ZentColors;

TEST(ControlHelpers, EditIntegerTable)
{
    // The prefixes "0x" and "$" are read as hex and the field is rewritten with a trailing "h", so
    // "$1A" gives 26 and shows "1Ah". Only a lower-case "h" marks hex: "FFH" gives 0. Text that is
    // not a number as a whole gives 0, not its leading digits, and stays as typed.
    struct Case { const char *text; int value; const char *after; } cases[] = {
        {"ffh", 255, "ffh"}, {"0x1F", 31, "1Fh"}, {"$1A", 26, "1Ah"}, {"FFH", 0, "FFH"}, {"12abc", 0, "12abc"},
        {" 42 ", 42, " 42 "}, {"", 0, ""}, {"-7", -7, "-7"}, {"xyh", 0, "xyh"}};
    for (const Case &c : cases) {
        QLineEdit edit;
        edit.setText(QString::fromLatin1(c.text));
        QSignalSpy changed(&edit, &QLineEdit::textChanged);
        EXPECT_EQ(TEditHelper::GetAsInteger(&edit), c.value) << c.text;
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.after)) << c.text;
        // Rewriting the notation must not look like an edit by the user.
        EXPECT_EQ(changed.count(), 0) << c.text;
    }
}

TEST(ControlHelpers, SettersAreSilent)
{
    QLineEdit edit;
    QComboBox combo;
    combo.addItems({"a", "b"});
    QCheckBox box;
    // The spies come after addItems, since the first item added to an empty combo box moves its
    // current index from -1 to 0 and signals that.
    QSignalSpy editSpy(&edit, &QLineEdit::textChanged), comboSpy(&combo, &QComboBox::currentIndexChanged),
        boxSpy(&box, &QCheckBox::toggled);
    TEditHelper::SetAsInteger(&edit, 12);
    TComboBoxHelper::SetAsInteger(&combo, 1);
    TCheckBoxHelper::SetAsBoolean(&box, true);
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(TComboBoxHelper::GetAsString(&combo), "b");
    EXPECT_TRUE(TCheckBoxHelper::GetAsBoolean(&box));
    EXPECT_EQ(editSpy.count() + comboSpy.count() + boxSpy.count(), 0);
    // Blocking must end with the setter, or later edits by the user would go unheard.
    EXPECT_FALSE(edit.signalsBlocked());
}

TEST(ZentListBox, SwatchAndTextPlaces)
{
    const QRect entry(0, 10, 100, 16);
    // The entry covers rows 10 to 25; the swatch keeps one row free above and below, so 11 to 24.
    // Text starts at 22 beside a swatch and at 2 without one.
    EXPECT_EQ(TzentListBox::SwatchRect(entry), QRect(QPoint(2, 11), QPoint(17, 24)));
    EXPECT_EQ(TzentListBox::TextRect(entry, true).left(), 22);
    EXPECT_EQ(TzentListBox::TextRect(entry, false).left(), 2);

    TzentListBox box;
    box.addItems({"one", "two"});
    bool swatch = false;
    TColor color = 0;
    QString text;
    // With no callback set, the row itself gives the defaults: a swatch, a colour and the item's
    // text.
    box.ItemData(1, swatch, color, text);
    EXPECT_TRUE(swatch);
    EXPECT_EQ(color, clRed);
    EXPECT_EQ(text, "two");
    // The callback gets the defaults by reference and changes them in place, so "two" turns into
    // "two!".
    box.SetOnGetData([](int index, bool &draw, TColor &c, QString &t) {
        draw = index == 0;
        c = clBlue;
        t += "!";
    });
    box.ItemData(1, swatch, color, text);
    EXPECT_FALSE(swatch);
    EXPECT_EQ(text, "two!");
}

TEST(ZentListBox, DeletesSelectAndReportOldIndex)
{
    TzentListBox box;
    // A QPointer turns null when its object is destroyed, which shows whether the list deleted it.
    QPointer<QObject> objects[3];
    for (int i = 0; i < 3; ++i) {
        objects[i] = new QObject;
        box.AddObject(QString::number(i), objects[i]);
    }
    QList<int> reported;
    QObject::connect(&box, &TzentListBox::OnChange, [&](TzentListBox *, int old) { reported.append(old); });
    box.SelectLast();
    // The signal carries the index selected before, -1 for none.
    EXPECT_EQ(reported, QList<int>({-1}));
    // Deleting the last row selects the one before it; deleting row 0 further down selects the row
    // that moves up into its place.
    box.DeleteSelectedObject();
    EXPECT_TRUE(objects[2].isNull());
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentRow(), 1);
    box.SetItemIndex(0);
    box.DeleteSelectedObject();
    EXPECT_TRUE(objects[0].isNull());
    EXPECT_EQ(box.currentRow(), 0);
    EXPECT_EQ(box.item(0)->text(), "1");
    box.addItem("x");
    box.SetItemIndex(1);
    reported.clear();
    // Removes the row above the selected one. The selection is dropped without a signal, so the
    // next SetItemIndex reports -1 as the old index.
    box.DeleteString(0);
    box.SetItemIndex(0);
    EXPECT_EQ(reported, QList<int>({-1}));
    EXPECT_FALSE(objects[1].isNull()) << "DeleteString leaves the object to the caller";
    delete objects[1];
    // Removes "x", which was added without an object.
    box.DeleteSelectedObject();
    box.DeleteSelectedObject();  // empty: nothing
    EXPECT_EQ(box.count(), 0);
}

TEST(ZentListView, OwnerPaintsOverHeaderItems)
{
    TzentListView view;
    view.setColumnCount(2);
    view.setHeaderLabels({"Name", "Description"});
    view.resize(300, 200);
    QList<int> painted;
    view.SetOnDrawHeaderItem([&](TzentListView *, QPainter &p, int item, const QRect &rect, bool) {
        painted.append(item);
        p.fillRect(rect.adjusted(2, 2, -2, -2), Qt::red);
    });
    view.show();
    const QImage header = view.header()->grab().toImage();
    EXPECT_TRUE(painted.contains(0));
    EXPECT_TRUE(painted.contains(1));
    // Red here, not the header's own background, shows that the callback's painting ends up on
    // top.
    EXPECT_EQ(header.pixelColor(header.width() / 4, header.height() / 2), QColor(Qt::red));
}

TEST(ZentFontPicker, DescriptionsInBothLanguages)
{
    TzentFont font;
    font.Font = QFont("Arial");
    font.Font.setPointSize(10);
    font.Font.setBold(true);
    font.Font.setItalic(true);
    font.Color = clRed;
    EXPECT_EQ(TzentFontPicker::FontDescription(font, 0), "Arial 10 pt, bold, italic, Red");
    EXPECT_EQ(TzentFontPicker::FontDescription(font, 7), "Arial 10 pt, fett, kursiv, Rot");
    font.Font.setBold(false);
    font.Font.setItalic(false);
    font.Font.setUnderline(true);
    font.Font.setStrikeOut(true);
    // A colour outside the named ones is described as custom.
    font.Color = 0x123456;
    EXPECT_EQ(TzentFontPicker::FontDescription(font, 0), "Arial 10 pt, underline, strikeout, Custom");
    EXPECT_EQ(TzentFontPicker::FontDescription(font, 7), "Arial 10 pt, unterstrichen, durchgestrichen, Benutzerdefiniert");

    TzentFontPicker picker;
    EXPECT_EQ(picker.text(), "&Font...");
    picker.SetLanguage(7);
    EXPECT_EQ(picker.text(), "&Schriftart...");
    EXPECT_EQ(picker.CustomColorCaption(), "Benutzerdefiniert");
}

namespace {

// Answers the question for a custom colour at once and counts how often it was asked.
class ScriptedFontDialog : public TMyFontDialog
{
public:
    using TMyFontDialog::TMyFontDialog;
    TColor answer = 0x00FF8040;
    int asked = 0;

protected:
    bool PickCustomColor(TColor &color) override
    {
        ++asked;
        color = answer;
        return true;
    }
};

} // namespace

TEST(MyFontDialog, OneCustomEntryTakesTheChosenColour)
{
    TzentFont font;
    font.Font = QFont("Arial", 9);
    font.Color = 0x00010203;
    ScriptedFontDialog dialog(font, QString(), 0);
    // Sixteen named colours and one custom entry at index 16, which is selected because the font's
    // colour is not among the named ones.
    EXPECT_EQ(dialog.ColorList->count(), 17);
    EXPECT_EQ(dialog.ColorList->itemText(16), "Custom");
    EXPECT_EQ(dialog.ColorList->currentIndex(), 16);
    EXPECT_EQ(dialog.Font().Color, 0x00010203u);
    dialog.SetFont(font);  // shown again: still one custom entry
    EXPECT_EQ(dialog.ColorList->count(), 17);
    // Emitted by hand: Qt sends activated only when a user chooses an entry, not on
    // setCurrentIndex.
    emit dialog.ColorList->activated(16);
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_EQ(dialog.Font().Color, 0x00FF8040u);
    dialog.ColorList->setCurrentIndex(dialog.ColorList->findText("Red"));
    emit dialog.ColorList->activated(dialog.ColorList->currentIndex());
    // A named colour is taken straight from the list, so the count stays at 1.
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_EQ(dialog.Font().Color, clRed);
    font.Color = clRed;
    ScriptedFontDialog listed(font, QStringLiteral("Benutzerdefiniert"), 7);
    EXPECT_EQ(listed.ColorList->currentText(), "Rot");
    EXPECT_EQ(listed.ColorList->itemText(16), "Benutzerdefiniert");
}

TEST(ZentReflection, MirrorsAndFadesBelowThePicture)
{
    QWidget form;
    auto *picture = new QLabel(&form);
    QPixmap pixmap(120, 50);
    pixmap.fill(Qt::white);
    {
        // The block ends the painter before the pixmap is handed to the label.
        QPainter p(&pixmap);
        p.fillRect(0, 40, 120, 10, Qt::blue);  // the bottom rows come first in the mirror
    }
    picture->setPixmap(pixmap);
    picture->setGeometry(10, 20, 120, 50);
    TzentReflection reflection(&form);
    form.show();
    reflection.SetAssociate(picture);
    reflection.SetPercent(75);
    reflection.SetStartTransparency(20);
    reflection.SetMargin(2);
    // The top is the picture's bottom plus the margin, 20 + 50 + 2 = 72; the height is 75 percent
    // of 50, cut to 37.
    EXPECT_EQ(reflection.geometry(), QRect(10, 72, 120, 37));
    const QImage image = reflection.Reflection();
    const QColor top = image.pixelColor(5, 0);
    EXPECT_GT(top.blue(), 150);
    EXPECT_LT(top.red(), 60);
    // A start transparency of 20 percent leaves 80 percent of 255, which is 204.
    EXPECT_NEAR(top.alpha(), 204, 3);
    EXPECT_LT(image.pixelColor(5, 36).alpha(), 20);
    picture->move(30, 20);
    // The reflection follows its picture without a further call.
    EXPECT_EQ(reflection.pos(), QPoint(30, 72));
}
