/*
 * Checks the colour box: which entries its list holds, how a colour maps to an entry and back, and
 * when the custom entry asks for a colour. Selection goes by colour value: a listed colour selects
 * its own entry, and another one is kept in the custom entry at index 0. A subclass replaces the
 * colour dialog with a prepared answer and counts the calls, so the event tests run without a
 * modal window.
 */
#include "common/controls/ZentColorBox.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ZentColors;

namespace {

// Stands in for the colour dialog.
class ScriptedColorBox : public TzentColorBox
{
public:
    bool answer = false;
    TColor chosen = 0;
    int opened = 0;

    // Imitates a pick with the popup: the index is set and the popup hidden before activated is
    // sent. The keyboard case below sends activated without hidePopup, and there no dialog opens.
    void chooseFromList(int index)
    {
        setCurrentIndex(index);
        hidePopup();
        emit activated(index);
    }

protected:
    // Like an accepted dialog, a true answer stores the colour as the data of entry 0; a refusal
    // leaves that entry as it was. The call is counted in both cases.
    bool PickCustomColor() override
    {
        ++opened;
        if (answer)
            setItemData(0, QVariant::fromValue(chosen));
        return answer;
    }
};

} // namespace

TEST(ZentColorBox, ListContents)
{
    // The basic list is the custom entry plus 20 named colours, 21 in all. System colours add 30,
    // and Default and None one each: 21 + 30 + 2 = 53.
    const struct {
        bool system, withDefault, withNone;
        int count;
    } cases[] = {{false, false, false, 21}, {false, true, true, 23}, {true, false, false, 51},
                 {true, true, true, 53}, {true, true, false, 52}};
    for (const auto &c : cases) {
        TzentColorBox box;
        box.SetSystemColors(c.system);
        box.SetIncludeDefault(c.withDefault);
        box.SetIncludeNone(c.withNone);
        EXPECT_EQ(box.count(), c.count) << c.system << c.withDefault << c.withNone;
        EXPECT_EQ(box.itemText(0), "Custom...");
    }
    TzentColorBox box;
    box.SetIncludeDefault(true);
    box.SetIncludeNone(true);
    EXPECT_EQ(box.itemText(1), "Black");
    EXPECT_EQ(box.itemText(20), "Medium Gray");
    EXPECT_EQ(box.itemText(21), "Default");
    EXPECT_EQ(box.itemText(22), "None");
}

TEST(ZentColorBox, OwnerCanChangeTheList)
{
    TzentColorBox box;
    box.SetSelected(clRed);
    QObject::connect(&box, &TzentColorBox::OnGetColors, [](TzentColorBox *b) {
        b->addItem("Signal colour", QVariant::fromValue(TColor(0x0080FF)));
    });
    // The box filled its list before the handler was connected, so the owner's entry appears only
    // after a rebuild: 21 + 1 = 22. The red selection must survive that.
    box.Rebuild();
    EXPECT_EQ(box.count(), 22);
    EXPECT_EQ(box.currentText(), "Red");
    box.SetSelected(0x0080FF);
    EXPECT_EQ(box.currentText(), "Signal colour");
}

TEST(ZentColorBox, SelectingColours)
{
    TzentColorBox box;
    box.SetSelected(clTeal);
    EXPECT_EQ(box.currentText(), "Teal");
    EXPECT_EQ(box.Selected(), clTeal);

    // Not a listed colour, so entry 0 takes it and Selected() still returns the exact value.
    box.SetSelected(0x123456);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.Selected(), 0x123456u);

    // "Scroll Bar" is a colour like any other, not the empty selection.
    box.SetSelected(clScrollBar);
    EXPECT_EQ(box.currentIndex(), 0) << "the custom entry without system colours";
    EXPECT_EQ(box.Selected(), clScrollBar);
    box.SetSystemColors(true);
    box.SetSelected(clScrollBar);
    EXPECT_EQ(box.currentText(), "Scroll Bar");
    EXPECT_EQ(box.Selected(), clScrollBar);
    box.SetSelected(TzentColorBox::NoSelection);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.Selected(), TzentColorBox::NoSelection);

    // The custom entry holding a named colour still shows the name.
    box.SetSelected(clRed);
    EXPECT_EQ(box.currentText(), "Red");
}

TEST(ZentColorBox, LanguageSwitchKeepsTheSelection)
{
    TzentColorBox box;
    box.SetSelected(clTeal);
    // Language 7 gives German names and 9 English ones. The selection is held as a colour, so its
    // text changes with the language while the entry stays selected.
    box.SetLanguage(7);
    EXPECT_EQ(box.currentText(), QString::fromUtf8("Grünblau"));
    EXPECT_EQ(box.itemText(0), "Individuell...");
    box.SetLanguage(9);
    EXPECT_EQ(box.currentText(), "Teal");
}

TEST(ZentColorBox, CustomEntryOpensTheDialogOnlyFromTheListOrEnter)
{
    ScriptedColorBox box;
    box.show();
    QSignalSpy select(&box, &TzentColorBox::OnSelect);

    box.answer = false;
    box.chooseFromList(0);
    EXPECT_EQ(box.opened, 1);
    EXPECT_EQ(select.count(), 0) << "a cancelled custom colour is no selection";

    box.answer = true;
    box.chosen = 0x00AABBCC;
    box.chooseFromList(0);
    EXPECT_EQ(box.opened, 2);
    EXPECT_EQ(select.count(), 1);
    EXPECT_EQ(box.Selected(), 0x00AABBCCu);

    // A keyboard selection of the custom entry does not open the dialog.
    box.setCurrentIndex(3);
    box.setFocus();
    emit box.activated(0);
    EXPECT_EQ(box.opened, 2);

    box.setCurrentIndex(0);
    box.chosen = 0x00010203;
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.opened, 3);
    EXPECT_EQ(box.Selected(), 0x00010203u);
    // Two more selections than the one counted above, but only one more dialog.
    EXPECT_EQ(select.count(), 3);
}
