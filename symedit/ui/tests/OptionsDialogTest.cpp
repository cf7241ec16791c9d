/*
 * Tests the rules behind the options dialog as plain functions, then the dialog itself on a model
 * and settings object without a main window. The dialog tests set stored values, build the dialog,
 * work its controls and read the values back after accept or reject. The dialog edits working
 * copies, so changes are expected in the settings after accept and not after reject. The CANdb
 * options given to the constructor decide which of those settings can be changed and stored.
 */
#include "symedit/model/AppSymbols.h"
#include "symedit/ui/DlgOptions.h"
#include "symedit/ui/ImagesModule.h"
#include "symedit/ui/dialogs/DialogHelp.h"
#include "symedit/views/GlobalMisc.h"

#include "common/controls/ZentColorBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace symedit;
using namespace symedit::OptionsRules;

TEST(OptionsRules, LanguagesLengthsAndCANdbVersions)
{
    EXPECT_EQ(LanguageIndex(0), 0);
    EXPECT_EQ(LanguageIndex(7), 2);
    EXPECT_EQ(LanguageIndex(9), 1);
    // An unknown language falls back to index 1, which maps back to 9, so 1234 does not survive a
    // round trip.
    EXPECT_EQ(LanguageIndex(1234), 1);
    EXPECT_EQ(LanguageFromIndex(1), 9);
    EXPECT_EQ(LanguageFromIndex(2), 7);
    EXPECT_EQ(DataLengthList(stStandard).size(), 9);
    EXPECT_EQ(DataLengthList(stFDExtended).last(), QStringLiteral("64"));
    // The FD list has 16 entries with 64 as the last. A length that is not in the list selects the
    // last entry, so 100 in the nine-entry standard list gives index 8; text that is no number
    // counts as length 8.
    EXPECT_EQ(LengthIndex(DataLengthList(stFDExtended), 64), 15);
    EXPECT_EQ(LengthIndex(DataLengthList(stStandard), 100), 8);
    EXPECT_EQ(LengthOf(QStringLiteral("x")), 8);
    struct TCase { bool reg; int major, minor, build; bool enums, mux; };
    // The build number matters when the version is exactly 3.0: build 71 gives neither option, 73
    // the enums alone, 74 both. Version 3.1 has both even with build 0, 2.9 has none even with
    // build 99, and an unregistered add-in gets none whatever its version.
    const TCase cases[] = {{false, 6, 0, 0, false, false}, {true, 6, 0, 0, true, true}, {true, 3, 1, 0, true, true},
                           {true, 3, 0, 73, true, false},  {true, 3, 0, 74, true, true}, {true, 3, 0, 71, false, false},
                           {true, 2, 9, 99, false, false}};
    for (const TCase &c : cases) {
        const TCANdbOptions o = CANdbOptionsFor(c.reg, c.major, c.minor, c.build);
        EXPECT_EQ(o.optimizeEnums, c.enums) << c.major << "." << c.minor << " build " << c.build;
        EXPECT_EQ(o.assignMuxVtNames, c.mux) << c.major << "." << c.minor << " build " << c.build;
        EXPECT_EQ(o.registered, c.reg);
    }
}

TEST(OptionsRules, ColourSlotsAndWarnings)
{
    TLayoutColors model;
    const std::vector<TLayoutColor> w = WorkingColors(model);
    ASSERT_EQ(int(w.size()), model.Count());
    // The working list is ordered differently from the model: its first slots take the model's
    // last colours backwards, and from slot 3 on it follows the model from 0. Slots 4 and 5 are
    // therefore model colours 1 and 2, as the check after storing shows.
    EXPECT_EQ(w[0], model.Get(model.Count() - 1));
    EXPECT_EQ(w[2], model.Get(model.Count() - 3));
    EXPECT_EQ(w[3], model.Get(0));
    std::vector<TLayoutColor> changed = w;
    changed[4] = 0x123456;
    changed[5] = 0x123456;
    TLayoutColors back = model;
    StoreWorkingColors(changed, back);
    EXPECT_EQ(back.Get(1), 0x123456u);
    EXPECT_EQ(back.Get(2), 0x123456u);
    QStringList captions;
    for (size_t i = 0; i < changed.size(); ++i)
        captions << QStringLiteral("E%1").arg(i);
    // The warning names the other element with the same colour, not the one asked about.
    EXPECT_EQ(ColorWarnings(changed, 4, captions), QStringList{QStringLiteral("Already assigned from 'E5'")});
    EXPECT_EQ(ColorWarnings(changed, 5, captions), QStringList{QStringLiteral("Already assigned from 'E4'")});
}

namespace {

struct TOptionsFixture
{
    // Must stay declared before misc, which receives its address; members are constructed in this
    // order and destroyed in reverse.
    TAppSymbols model;
    TGLMisc misc{&model};
    TOptionsFixture() { RegisterSymEditTexts(); }
};

} // namespace

TEST(OptionsDialog, LanguageAndLengths)
{
    TOptionsFixture f;
    // No language has this value, so the dialog shows the fallback, and accepting stores 9 in its
    // place.
    f.misc.m_nLanguage = 1234;
    f.model.Settings().SetDefaultNewSymbolType(stFDExtended);
    f.model.Settings().SetDefaultNewSymbolLength(64);
    {
        TOptionsDlg d(nullptr, f.misc, f.model, CANdbOptionsFor(false, 0, 0, 0));
        EXPECT_EQ(d.LanguageList()->currentText(), QStringLiteral("English"));
        EXPECT_EQ(d.LengthList()->currentText(), QStringLiteral("64"));
        d.accept();
    }
    EXPECT_EQ(f.misc.m_nLanguage, 9);
    EXPECT_EQ(f.model.Settings().DefaultNewSymbolLength(), 64);
    f.model.Settings().SetDefaultNewSymbolType(stJ1939PG);
    f.model.Settings().SetDefaultNewSymbolLength(100);
    TOptionsDlg d(nullptr, f.misc, f.model, CANdbOptionsFor(false, 0, 0, 0));
    EXPECT_EQ(d.LengthEdit()->value(), 100);
    // The type list is indexed by the type's enum value. The old length of 100 is not in the
    // standard list, so the last entry, 8, is selected.
    d.TypeList()->setCurrentIndex(stStandard);
    EXPECT_EQ(d.LengthList()->currentText(), QStringLiteral("8"));
}

// The hidden page comes with Ctrl + double-click on the list's empty area; Help opens the
// shown page's topic.
TEST(OptionsDialog, TheGestureAndTheHelpButtonReachTheDialog)
{
    TOptionsFixture f;
    TOptionsDlg d(nullptr, f.misc, f.model, CANdbOptionsFor(true, 3, 0, 73));
    QList<int> topics;
    // The viewer is shared beyond this dialog and the lambda refers to the local topics list, so
    // the previous viewer is put back at the end of the test.
    const THelpViewer previous = SetHelpViewer([&topics](int context) { topics << context; });
    d.show();
    QWidget *viewport = d.PageList()->viewport();
    // Mouse events of a list widget go to its viewport. The assertion below makes sure that this
    // point near the bottom edge really lies under no entry.
    const QPoint empty(10, viewport->height() - 5);
    ASSERT_EQ(d.PageList()->itemAt(empty), nullptr);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_EQ(d.PageList()->count(), 3);
    // The gesture does nothing while an entry is selected, so the selection has to go first.
    d.PageList()->clearSelection();
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::ControlModifier, empty);
    EXPECT_EQ(d.PageList()->count(), 4);
    QPushButton *help = nullptr;
    // The button is found by its role, so the test does not depend on a caption.
    for (QPushButton *b : d.findChildren<QPushButton *>())
        if (auto *box = qobject_cast<QDialogButtonBox *>(b->parentWidget()); box && box->buttonRole(b) == QDialogButtonBox::HelpRole)
            help = b;
    ASSERT_TRUE(help);
    // Row 3 exists because the gesture above added the hidden page; its topic is 14000, while the
    // first three rows count up from 14001.
    for (int row : {0, 1, 2, 3}) {
        d.PageList()->setCurrentRow(row);
        help->click();
    }
    EXPECT_EQ(topics, (QList<int>{14001, 14002, 14003, 14000}));
    SetHelpViewer(previous);
}

TEST(OptionsDialog, CANdbOptionsAndTheHiddenPage)
{
    TOptionsFixture f;
    f.misc.SetCANdb_OptimizeEnums(false);
    f.misc.SetCANdb_AssignMuxVtNames(false);
    {
        // Build 73 of version 3.0 allows the enum option but not the multiplexer one, so one box
        // is enabled and the other is not.
        TOptionsDlg d(nullptr, f.misc, f.model, CANdbOptionsFor(true, 3, 0, 73));
        EXPECT_TRUE(d.OptimizeEnumsBox()->isEnabled());
        EXPECT_FALSE(d.AssignMuxVtNamesBox()->isEnabled());
        EXPECT_EQ(d.PageList()->count(), 3);
        d.PageListDoubleClicked(true); // an entry is selected: nothing
        EXPECT_EQ(d.PageList()->count(), 3);
        d.PageList()->clearSelection();
        d.PageListDoubleClicked(true);
        // The second call must not add the page again.
        d.PageListDoubleClicked(true);
        EXPECT_EQ(d.PageList()->count(), 4);
        d.OptimizeEnumsBox()->setChecked(true);
        // setChecked works on a disabled box too, so accept has to skip this value; the stored
        // setting stays false.
        d.AssignMuxVtNamesBox()->setChecked(true);
        d.accept();
    }
    EXPECT_TRUE(f.misc.CANdb_OptimizeEnums());
    EXPECT_FALSE(f.misc.CANdb_AssignMuxVtNames());
    // No add-in registered: nothing stored.
    TOptionsDlg d(nullptr, f.misc, f.model, CANdbOptionsFor(false, 0, 0, 0));
    // The box is cleared, yet the stored value must stay true, since without an add-in accept
    // leaves these settings alone.
    d.OptimizeEnumsBox()->setChecked(false);
    d.accept();
    EXPECT_TRUE(f.misc.CANdb_OptimizeEnums());
}

TEST(OptionsDialog, ResetColorsThenCancelLeavesTheModel)
{
    TOptionsFixture f;
    f.misc.SetVarColor(0, 0x010203);
    {
        TOptionsDlg d(nullptr, f.misc, f.model, CANdbOptionsFor(false, 0, 0, 0));
        d.ResetColorsButton()->click();
        // Variable colour 0 sits in working slot 3. The reset changes the working copy at once,
        // while the stored colour survives the reject.
        EXPECT_NE(d.WorkingColors()[3], 0x010203u);
        d.reject();
    }
    EXPECT_EQ(f.misc.GetVarColor(0), 0x010203u);
    {
        TOptionsDlg d(nullptr, f.misc, f.model, CANdbOptionsFor(false, 0, 0, 0));
        d.ResetColorsButton()->click();
        d.ElementList()->setCurrentRow(4);
        // Gives element 4 the colour of element 5. That one is model colour 2, captioned 'Variable
        // 3' because captions count from 1, and after accept the stored colours 1 and 2 are equal.
        d.SetElementColor(d.WorkingColors()[5]);
        EXPECT_TRUE(d.Warnings()->toPlainText().contains(QLatin1String("'Variable 3'")));
        d.accept();
    }
    EXPECT_NE(f.misc.GetVarColor(0), 0x010203u);
    EXPECT_EQ(f.misc.GetVarColor(1), f.misc.GetVarColor(2));
}
