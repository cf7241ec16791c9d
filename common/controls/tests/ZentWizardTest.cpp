/*
 * Checks page navigation, the button bar, the title's height and the removal of pages.
 * TWizardFixture builds a wizard on a plain form and writes each button click and page change into
 * one list of strings, so a test can compare both which events came and in what order. Tests that
 * need other behaviour replace a handler after the fixture is built.
 */
#include "common/controls/ZentWizard.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct TWizardFixture
{
    QWidget form;
    TzentWizard *wizard;
    std::vector<TzentWizardPage *> pages;
    QStringList events;

    explicit TWizardFixture(int n = 3)
    {
        form.resize(600, 400);
        wizard = new TzentWizard(&form);
        for (int i = 0; i < n; ++i)
            pages.push_back(wizard->AddPage());
        // The first page is chosen before the handlers are set, so this change is not recorded.
        wizard->SetPageIndex(0);
        // The target page is passed by reference, so a handler can send the wizard to another
        // page; here it is only recorded.
        wizard->OnPageChanging = [this](TzentWizard *, TzentWizardPage *&to) {
            events << QStringLiteral("changing %1").arg(wizard->IndexOf(to));
        };
        wizard->OnPageChanged = [this](TzentWizard *) { events << QStringLiteral("changed %1").arg(wizard->PageIndex()); };
        // k is captured by value, so that each handler keeps the number of its own button after
        // the loop has moved on.
        for (int k = 0; k < kWizardButtonCount; ++k)
            wizard->OnButtonClick[size_t(k)] = [this, k](TzentWizard *, bool &) { events << QStringLiteral("click %1").arg(k); };
    }
    QPushButton *button(TzentWizardButtonKind k) { return wizard->Button(k).Control(); }
};

} // namespace

TEST(ZentWizard, NavigationAtTheEndsRaisesNothing)
{
    TWizardFixture f;
    f.events.clear();
    f.wizard->Click(bkBack);
    EXPECT_EQ(f.wizard->PageIndex(), 0);
    f.wizard->SetPageIndex(2);
    f.events.clear();
    f.wizard->Click(bkNext);
    EXPECT_EQ(f.wizard->PageIndex(), 2);
    // At the last page Next does not even raise its click event, so the list stays empty.
    EXPECT_TRUE(f.events.isEmpty());
    f.wizard->Click(bkBack);
    // A step that succeeds reports in this order: the click, the change about to happen with its
    // target, then the finished change.
    EXPECT_EQ(f.events, (QStringList{"click 1", "changing 1", "changed 1"}));
}

TEST(ZentWizard, StopAndReplacement)
{
    TWizardFixture f;
    // Setting stop in the click handler keeps the wizard on its page.
    f.wizard->OnButtonClick[bkNext] = [](TzentWizard *, bool &stop) { stop = true; };
    f.wizard->Click(bkNext);
    EXPECT_EQ(f.wizard->PageIndex(), 0);
    f.wizard->OnButtonClick[bkNext] = nullptr;
    f.wizard->OnPageChanging = [&f](TzentWizard *, TzentWizardPage *&to) {
        f.events << "changing";
        // Next from page 0 would lead to page 1; the replacement sends it to page 2, and page 1 is
        // never shown.
        to = f.pages[2];
    };
    f.events.clear();
    f.wizard->Click(bkNext);
    EXPECT_EQ(f.wizard->ActivePage(), f.pages[2]);
    EXPECT_TRUE(f.pages[2]->isVisibleTo(&f.form));
    EXPECT_FALSE(f.pages[1]->isVisibleTo(&f.form));
    EXPECT_EQ(f.events, (QStringList{"changing", "changed 2"}));
}

TEST(ZentWizard, NextAndPreviousWrap)
{
    TWizardFixture f;
    f.wizard->PreviousPage();
    // Unlike the Back button, which stops at the first page, PreviousPage goes round to the last.
    EXPECT_EQ(f.wizard->PageIndex(), 2);
    f.wizard->NextPage();
    EXPECT_EQ(f.wizard->PageIndex(), 0);
    f.wizard->SetPageIndex(7); // out of range: ignored
    EXPECT_EQ(f.wizard->PageIndex(), 0);
}

TEST(ZentWizard, ButtonsRightAlignedByPage)
{
    TWizardFixture f;
    // isVisible() is true only when the parents are shown too, so the form must be on screen
    // before the checks.
    f.form.show();
    TzentWizardPage *p = f.pages[0];
    p->SetVisibleButtons(wbSet(bkBack, bkNext, bkCancel));
    p->SetEnabledButtons(wbSet(bkCancel));
    QPushButton *back = f.button(bkBack), *next = f.button(bkNext), *cancel = f.button(bkCancel);
    EXPECT_TRUE(back->isVisible() && next->isVisible() && cancel->isVisible());
    EXPECT_FALSE(f.button(bkStart)->isVisible() || f.button(bkFinish)->isVisible() || f.button(bkHelp)->isVisible());
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    const int barWidth = f.wizard->ButtonsPanel()->width();
    // Buttons are placed from the right with gaps of 5. QRect::right() is the last pixel inside,
    // hence the + 1 to get the outer edge.
    EXPECT_EQ(cancel->geometry().right() + 1, barWidth - 5);
    EXPECT_EQ(next->geometry().right() + 1, cancel->x() - 5);
    EXPECT_EQ(back->geometry().right() + 1, next->x() - 5);
    // A kind the page does not show cannot be enabled.
    p->EnableButton(bkFinish, true);
    EXPECT_FALSE(p->EnabledButtons() & wbBit(bkFinish));
    p->EnableButton(bkNext, true);
    // Enabling a button on the active page reaches the real push button at once.
    EXPECT_TRUE(next->isEnabled());
}

TEST(ZentWizard, AdvancedTitleHeightAndBorders)
{
    TWizardFixture f;
    f.wizard->Steps().SetPaintStyle(pspsAdvanced);
    // The title is one pixel higher than an item: 50 + 1 here, and 60 + 1 after the change below.
    EXPECT_EQ(f.wizard->TitleControl()->height(), 51);
    f.wizard->Steps().SetItemHeight(51); // odd: ignored in the advanced style
    EXPECT_EQ(f.wizard->Steps().ItemHeight(), 50);
    f.wizard->Steps().SetItemHeight(60);
    EXPECT_EQ(f.wizard->TitleControl()->height(), 61);
    EXPECT_EQ(f.wizard->ActivePage()->geometry(), f.wizard->PageRect());
    f.wizard->SetBorderWidth(0);
    // A width of 0 turns off all three borders, and a width above 0 turns them on again.
    EXPECT_FALSE(f.wizard->ButtonsBorder() || f.wizard->Steps().Border() || f.wizard->Title().Border());
    f.wizard->SetBorderWidth(2);
    EXPECT_TRUE(f.wizard->ButtonsBorder() && f.wizard->Steps().Border() && f.wizard->Title().Border());
    EXPECT_THROW(f.wizard->SetBorderWidth(-1), EzentWizardError);
    // Every style paints without trouble, with the border on and off.
    for (TzentStepPaintStyle s : {pspsStandard, pspsIndented, pspsAdvanced}) {
        f.wizard->Steps().SetPaintStyle(s);
        EXPECT_FALSE(f.form.grab().isNull());
    }
}

TEST(ZentWizard, DeletingPages)
{
    TWizardFixture f;
    f.wizard->SetPageIndex(2);
    // Takes the page out of the wizard without destroying it, which is why the test deletes the
    // object itself below. The active page was the last one, so its predecessor takes over.
    f.wizard->DeletePage(f.pages[2]);
    EXPECT_EQ(f.wizard->PageCount(), 2);
    EXPECT_EQ(f.wizard->ActivePage(), f.pages[1]);
    EXPECT_EQ(f.wizard->PageIndex(), 1);
    delete f.pages[2];
    delete f.pages[0]; // destroyed: leaves the list too
    EXPECT_EQ(f.wizard->PageCount(), 1);
    // The active page stays the same, but its index drops from 1 to 0 because the page before it
    // is gone.
    EXPECT_EQ(f.wizard->PageIndex(), 0);
    delete f.pages[1];
    EXPECT_EQ(f.wizard->PageIndex(), -1);
    EXPECT_EQ(f.wizard->ActivePage(), nullptr);
    // A wizard cannot be built without a parent.
    EXPECT_THROW(TzentWizard(nullptr), EzentWizardError);
}
