/*
 * Exercises the property pages and the element list through the real window: a fixture file is
 * opened, a navigator node selected, and a control or list cell changed as a user would. The
 * effect is then read from the model, the node texts, the modified flag and the last message box.
 * TPageEditsTest does this for page controls, and TListEditTest builds on it for list cells. Modal
 * dialogs are answered by timers queued before the command that opens them. Two table tests check
 * static rules without a window.
 */
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Symbol.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/PropertyTags.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/NavigatorNode.h"

#include "common/ZentLanguage.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/dialogs/DlgColumns.h"
#include "symedit/ui/dialogs/DlgEditJ1939ID.h"

#include <QAction>
#include <QListWidget>
#include <QTreeView>
#include "symedit/ui/ElementList.h"
#include "symedit/views/BitGrid.h"
#include "symedit/ui/ListEditRules.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/model/Variable.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Signal.h"

#include <QApplication>
#include <QAbstractButton>
#include <QSpinBox>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace symedit;
using namespace symedit::test;

namespace {

struct TPageEditsTest : ::testing::Test, TDocumentFixture
{
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on an
        // open document.
        ASSERT_TRUE(doc->OpenFile(fixture(), omNormal)) << lastBox().toStdString();
        form->show();
    }
    // Controls are found by object name, so renaming one on a page shows up when the tests run,
    // not when they compile.
    template <class T> T *c(const char *name) const { return doc->PropertyArea().Pages().Control<T>(name); }
    // The text is the node's whole caption, identifier included, such as "Cmd (010h)". A missing
    // node ends this helper but not the calling test.
    void select(const QString &text)
    {
        QTreeWidgetItem *node = find(text);
        ASSERT_TRUE(node) << text.toStdString();
        doc->SelectNavigatorNode(node, 2 | 4 | 8);
    }
    // The node must exist, because the result of find is dereferenced at once. After a rename or a
    // new identifier, pass the new caption.
    TSymbol *symbol(const QString &text) const { return NodeDataOf(find(text))->_ObjectAsSymbol(); }
    // Types into the edit as the user does and confirms with Enter.
    void type(TzentEdit *edit, const QString &text)
    {
        edit->setFocus();
        // With everything selected, the first key replaces the old text instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

TEST_F(TPageEditsTest, TypedNameReachesTheModelAndTheNodeAndMarksTheFile)
{
    select(QStringLiteral("Cmd (010h)"));
    // Fetched before the rename, since the old caption no longer leads to the node afterwards.
    TSymbol *s = symbol(QStringLiteral("Cmd (010h)"));
    type(c<TzentEdit>("eSymbolName"), QStringLiteral("Command"));
    EXPECT_EQ(s->Name(), QStringLiteral("Command"));
    EXPECT_TRUE(misc->FileModified());
    EXPECT_TRUE(find(QStringLiteral("Command (010h)")));
}

TEST_F(TPageEditsTest, NameInUseIsRefusedWithTheMessageAndTheOldNameBack)
{
    select(QStringLiteral("Cmd (010h)"));
    auto *name = c<TzentEdit>("eSymbolName");
    type(name, QStringLiteral("Body"));
    // Finding the symbol under its old caption also shows that the node was not renamed.
    EXPECT_EQ(symbol(QStringLiteral("Cmd (010h)"))->Name(), QStringLiteral("Cmd"));
    EXPECT_EQ(name->text(), QStringLiteral("Cmd"));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("already in use"))) << lastBox().toStdString();
    EXPECT_FALSE(misc->FileModified());
}

TEST_F(TPageEditsTest, ActiveEditIsCommittedBeforeACommand)
{
    select(QStringLiteral("Cmd (010h)"));
    auto *comment = c<TzentEdit>("eSymbolComment");
    comment->setFocus();
    // No Enter follows, so the text sits in the edit until CommitActiveEdit takes it to the model.
    QTest::keyClicks(comment, QStringLiteral("typed"));
    ASSERT_TRUE(form->CommitActiveEdit);
    form->CommitActiveEdit();
    EXPECT_EQ(symbol(QStringLiteral("Cmd (010h)"))->Comment(), QStringLiteral("typed"));
}

TEST_F(TPageEditsTest, WideCanIdSwitchesTheTypeWhileTyping)
{
    select(QStringLiteral("Cmd (010h)"));
    auto *id = c<TzentEdit>("eSymbolCanIdFrom");
    id->setFocus();
    id->selectAll();
    // Read as hexadecimal, 800 is 2048, one above 7FFh, the largest 11-bit identifier. Read as
    // decimal it would be 320h and still fit. The type has to change without Enter.
    QTest::keyClicks(id, QStringLiteral("800"));
    EXPECT_EQ(c<QComboBox>("cbSymbolType")->currentIndex(), 1);
}

TEST_F(TPageEditsTest, ReceiveEnablesTheUpperIdAndDisablesThePeriod)
{
    select(QStringLiteral("Cmd (010h)"));
    auto *direction = c<TzentComboBox>("cbSymbolDirection");
    direction->setCurrentIndex(1);
    // Emitted by hand to stand for the user's choice; the edit is bound to this signal rather than
    // to the new index alone.
    emit direction->OnChange();
    // The index is not the stored value: entry 1 of the box stands for direction 2.
    EXPECT_EQ(symbol(QStringLiteral("Cmd (010h)"))->Direction(), 2);
    EXPECT_TRUE(c<QWidget>("eSymbolCanIdTo")->isEnabled());
    EXPECT_FALSE(c<QWidget>("eSymbolPeriod")->isEnabled());
}

TEST_F(TPageEditsTest, MultiplexerLengthZeroDisablesItsField)
{
    select(QStringLiteral("Doors"));
    auto *length = c<QSpinBox>("udMuxLength");
    // Unlike the combo boxes, the spin box needs no extra signal here: setValue alone reaches the
    // model.
    length->setValue(0);
    const auto *mux = NodeDataOf(find(QStringLiteral("Doors")))->_ObjectAsMultiplexer();
    EXPECT_EQ(mux->MuxLength(), 0);
    for (const char *name : {"udMuxStart", "eMuxValue", "cbMuxDFormat"})
        EXPECT_FALSE(c<QWidget>(name)->isEnabled()) << name;
}

TEST_F(TPageEditsTest, ClearingCustomDecimalPlacesShowsZeroDisabled)
{
    select(QStringLiteral("Torque"));
    auto *custom = c<TzentCheckBox>("cbVarUseFloat");
    ASSERT_TRUE(custom);
    // Brings the box to the checked state first, so that the next click clears it whichever way
    // the fixture file has it.
    if (!custom->isChecked())
        custom->click();
    custom->click();
    auto *places = c<QSpinBox>("udVarFloatPrecision");
    EXPECT_EQ(places->value(), 0);
    EXPECT_FALSE(places->isEnabled());
}

TEST_F(TPageEditsTest, Format31DisablesTitleAndMask)
{
    select(QStringLiteral("Symbols"));
    auto *format = c<TzentComboBox>("cbSymbolsFormat");
    // Chosen by text, so the order of the formats may change. A missing entry gives index -1,
    // which the version check below would catch.
    format->setCurrentIndex(format->findText(QStringLiteral("5.0")));
    emit format->OnChange();
    ASSERT_EQ(model.FormatVersionAsInt(), kFormat50) << lastBox().toStdString();
    // Seen enabled under 5.0 first, so that the disabled state under 3.1 is a real change and not
    // how the page started.
    EXPECT_TRUE(c<QWidget>("eSymbolsTitel")->isEnabled());
    EXPECT_TRUE(c<QWidget>("eSymbolsCanIdMaskEx")->isEnabled());
    EXPECT_TRUE(c<QWidget>("btnSymbolsCanIdMaskReset")->isEnabled());
    format->setCurrentIndex(format->findText(QStringLiteral("3.1")));
    emit format->OnChange();
    ASSERT_EQ(model.FormatVersionAsInt(), kFormat31) << lastBox().toStdString();
    EXPECT_FALSE(c<QWidget>("eSymbolsTitel")->isEnabled());
    EXPECT_FALSE(c<QWidget>("eSymbolsCanIdMaskEx")->isEnabled());
    EXPECT_FALSE(c<QWidget>("btnSymbolsCanIdMaskReset")->isEnabled()) << "the mask's reset goes with it";
}

TEST_F(TPageEditsTest, MaskResetModifiesOnlyAnotherMask)
{
    select(QStringLiteral("Symbols"));
    auto *reset = c<QAbstractButton>("btnSymbolsCanIdMaskReset");
    // 0x1FFFFFFF has all 29 bits of an extended identifier set. The mask already holds the reset
    // value, so the first click must leave the file unmodified.
    ASSERT_EQ(model.CANIdMaskAsInt(), 0x1FFFFFFF);
    reset->click();
    EXPECT_FALSE(misc->FileModified());
    // A typed mask is committed first, then reset.
    auto *mask = c<TzentEdit>("eSymbolsCanIdMaskEx");
    mask->setFocus();
    mask->selectAll();
    QTest::keyClicks(mask, QStringLiteral("7FFh"));
    reset->click();
    EXPECT_EQ(model.CANIdMaskAsInt(), 0x1FFFFFFF);
    // The model is back at its starting mask, so the modified flag is what shows that 7FFh got
    // there in between.
    EXPECT_TRUE(misc->FileModified());
    EXPECT_EQ(mask->text(), TPropertyPages::MaskText(0x1FFFFFFF, true));
}

// Sixteen characters is the limit for typing; a longer unit read from a file is shown whole and
// stays so when the field is left untouched or a refused key is pressed.
TEST_F(TPageEditsTest, ALongUnitFromAFileIsKeptWhole)
{
    const QString unit = QStringLiteral("revolutions per minute");   // 22 characters
    ASSERT_TRUE(find(QStringLiteral("Torque")));
    TVariable *v = NodeDataOf(find(QStringLiteral("Torque")))->_ObjectAsVariable();
    // Set on the model before the node is selected, so the page is filled with a text longer than
    // typing allows.
    v->SetUnit(unit);
    select(QStringLiteral("Torque"));
    auto *edit = c<TzentEdit>("eVarUnit");
    EXPECT_EQ(edit->text(), unit);
    edit->setFocus();
    // Puts the caret behind the text with nothing selected; otherwise the key could replace a
    // selection instead of trying to add a 23rd character.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("s"));   // refused: the field is full
    QTest::keyClick(edit, Qt::Key_Return);
    // Enter and this explicit commit both get the chance to write a shortened unit back; neither
    // may.
    form->CommitActiveEdit();
    EXPECT_EQ(v->Unit_(), unit);
    // A unit within the limit still gets through, so keeping the long one does not lock the field.
    type(edit, QStringLiteral("rpm"));
    EXPECT_EQ(v->Unit_(), QStringLiteral("rpm"));
}

// Options OK shows the open node again: its layout takes the new text colour at once, not
// when another node is selected.
TEST_F(TPageEditsTest, OptionsOkShowsTheOpenNodeAgain)
{
    select(QStringLiteral("Cmd (010h)"));
    const std::uint32_t before = form->LayoutGrid()->Grid()->CaptionColor();
    // Stands in for the dialog, with true meaning OK. It picks a colour that differs from the
    // present one: 0x0000FF becomes 0x00FF00, anything else becomes 0x0000FF. The last check
    // therefore cannot pass on an unchanged grid.
    form->ShowOptionsDialog = [this, before] {
        misc->SetLayoutTextColor(before == 0x0000FF ? 0x00FF00 : 0x0000FF);
        return true;
    };
    form->Action(QStringLiteral("Tools_Options"))->trigger();
    EXPECT_EQ(form->MainTree()->currentItem(), find(QStringLiteral("Cmd (010h)")));
    EXPECT_EQ(form->LayoutGrid()->Grid()->CaptionColor(), misc->LayoutTextColor());
}

TEST_F(TPageEditsTest, ConvertLinkRunsTheConvertCommand)
{
    select(QStringLiteral("Symbols"));
    int runs = 0;
    QAction *convert = form->Action(QStringLiteral("File_Convert"));
    QObject::connect(convert, &QAction::triggered, [&runs] { ++runs; });
    // A disabled QAction ignores trigger(), so the command is enabled by hand whatever the
    // document's state says.
    convert->setEnabled(true);
    c<QAbstractButton>("lblSymbolsConvert")->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(TPageEditsTest, J1939ButtonSetsTheIdentifierAndKeepsTheHexOption)
{
    TSymbol *s = symbol(QStringLiteral("Cmd (010h)"));
    // The type is set before the node is selected, so the page is filled for a J1939 symbol.
    s->SetSymbolType(stJ1939PG);
    select(QStringLiteral("Cmd (010h)"));
    // Queues the answer to a dialog that is not open yet. click() blocks in the dialog's own event
    // loop, and the timer fires there, so answer() has to be called before the click.
    const auto answer = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto *dlg = qobject_cast<TEditJ1939IDDlg *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dlg);
            dlg->HexCheckBox()->setChecked(false);
            dlg->SetCANID(0x18FEF100);
            dlg->FillControls();
            ok ? dlg->accept() : dlg->reject();
        });
    };
    const int before = s->CANIdAsInt();
    answer(false);
    c<QAbstractButton>("btnEditJ1939IDFrom")->click();
    EXPECT_EQ(s->CANIdAsInt(), before);
    // Cancel discards the identifier but still keeps the state of the hex box.
    EXPECT_FALSE(form->Options().EditJ1939CanIdDlgHex);
    answer(true);
    c<QAbstractButton>("btnEditJ1939IDFrom")->click();
    EXPECT_EQ(s->CANIdAsInt(), 0x18FEF100);
    // Compared with the symbol's own text, so the check does not depend on how identifiers are
    // formatted.
    EXPECT_EQ(c<TzentEdit>("eSymbolCanIdFrom")->text(), s->CANId());
}

// The key's own name goes among the free ones by number, not as text: F2 comes before F10 at
// position 0, and F11 follows F3 at position 2. With no free keys the list is the own key alone.
TEST(KeyPages, OwnKeyAmongTheFreeOnes)
{
    const struct
    {
        QStringList Free;
        QString Own;
        QStringList Items;
        int At;
    } cases[] = {
        {{"F2", "F3", "F7", "F12"}, "F5", {"F2", "F3", "F5", "F7", "F12"}, 2},
        {{"F2", "F3"}, "F11", {"F2", "F3", "F11"}, 2},
        {{}, "F4", {"F4"}, 0},
        {{"F10", "F12"}, "F2", {"F2", "F10", "F12"}, 0},
    };
    for (const auto &c : cases) {
        // Filled by reference; starting at -1 makes a position that was not set fail the
        // comparison.
        int at = -1;
        EXPECT_EQ(TPropertyPages::KeyComboItems(c.Free, c.Own, at), c.Items) << c.Own.toStdString();
        EXPECT_EQ(at, c.At) << c.Own.toStdString();
    }
    // The highest bit comes first: 0x12 is 0001 0010.
    EXPECT_EQ(TPropertyPages::ByteBits(0x12), QStringLiteral("00010010"));
}

TEST_F(TPageEditsTest, MessageKeyPageShowsTheDlcBytesAndHidesThemForRemoteFrames)
{
    TKeys &keys = model.Keys();
    TCANMessage msg;
    msg.CanId = 0x123;
    msg.DLC = 3;
    // The lowest byte is D0: 0x563412 gives D0 = 12h, D1 = 34h and D2 = 56h, which are the three
    // bit patterns expected below. With a DLC of 3, D3 to D7 are hidden and read 00.
    msg.DataLo = 0x563412;
    TMessageKey *key = keys.AddMessageKey(5, msg);
    ASSERT_TRUE(key);
    TPropertyPages &pages = doc->PropertyArea().Pages();
    QWidget *page = pages.Page(ppMsgKey);
    QStringList freeKeys;
    keys.GetFreeFunctionKeys(freeKeys);
    // The page is filled directly, with no node selected, so a change to the key shows up after
    // another call.
    pages.FillMessageKeyPage(*key, freeKeys, true);
    EXPECT_EQ(c<QComboBox>("cbMessageKey_Key")->currentText(), key->Key_());
    const char *bits[] = {"00010010", "00110100", "01010110"};
    for (int i = 0; i < 8; ++i) {
        auto *b = pages.Control<QLineEdit>(QStringLiteral("eMsgKey_D%1").arg(i));
        // isVisibleTo asks whether the field would show if the page did. Plain isVisible would
        // also be false merely because the page is not on show.
        EXPECT_EQ(b->isVisibleTo(page), i < 3) << i;
        if (i < 3)
            EXPECT_EQ(b->toolTip(), QLatin1String(bits[i])) << i;
        else
            EXPECT_EQ(b->text(), QStringLiteral("00")) << i;
    }
    // The DLC is still 3, yet a remote frame carries no data, so all eight fields have to go.
    key->SetIsRTR(true);
    pages.FillMessageKeyPage(*key, freeKeys, true);
    EXPECT_TRUE(c<QCheckBox>("cbMsgKey_RTR")->isChecked());
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(pages.Control<QWidget>(QStringLiteral("eMsgKey_D%1").arg(i))->isVisibleTo(page)) << i;
}

TEST_F(TPageEditsTest, KeyPageRemoteFrameAndDlcShowTheirDataBytes)
{
    // Replaces the document opened by SetUp, so the key has to be added after this call.
    ASSERT_TRUE(doc->OpenFile(write(QStringLiteral("k.sym"), "FormatVersion=3.1\n\n{SEND}\n\n[A]\nID=1h\nLen=8\n"), omNormal));
    TCANMessage msg;
    msg.CanId = 0x123;
    msg.DLC = 3;
    TMessageKey *key = model.Keys().AddMessageKey(5, msg);
    // The key was put straight into the model, so the navigator has to be rebuilt before its node
    // can be found.
    form->RebuildItemNavigator({});
    const QString nodeText = TNavigatorTree::MessageKeyNodeText(*key);
    ASSERT_TRUE(find(nodeText)) << nodeText.toStdString();
    select(nodeText);
    QWidget *page = doc->PropertyArea().Pages().Page(ppMsgKey);
    // Counts by adding each bool as 0 or 1.
    auto visibleBytes = [&] {
        int n = 0;
        for (int i = 0; i < 8; ++i)
            n += doc->PropertyArea().Pages().Control<QWidget>(QStringLiteral("eMsgKey_D%1").arg(i))->isVisibleTo(page);
        return n;
    };
    EXPECT_EQ(visibleBytes(), 3);
    // Goes through the page's own edit this time: the key and the visible fields must both follow
    // from 3 to 5 without a refill by the test.
    c<QSpinBox>("udMsgKey_DLC")->setValue(5);
    EXPECT_EQ(key->DLC_(), 5);
    EXPECT_EQ(visibleBytes(), 5);
    c<TzentCheckBox>("cbMsgKey_RTR")->click();
    EXPECT_TRUE(key->IsRTR());
    EXPECT_EQ(visibleBytes(), 0);
}

TEST_F(TPageEditsTest, UniqueVariablesWarnsWhenSwitchedOn)
{
    select(QStringLiteral("Symbols"));
    auto *unique = c<TzentCheckBox>("cbSymbolsUniqueVars");
    ASSERT_FALSE(unique->isChecked());
    unique->click();
    // The message is a warning, not a refusal: the option is on although the box was shown.
    EXPECT_TRUE(model.UniqueVariables()) << lastBox().toStdString();
    EXPECT_TRUE(lastBox().contains(QStringLiteral("identical names"))) << lastBox().toStdString();
}

// Several rows come in pairs that differ in one member, which shows what decides: "10Fh" under tag
// 6 flips with the flag after it, tag 134 with the second flag, and tag 32 with the data type
// (dtBit no, dtUnsigned yes). Members left out take their defaults.
TEST(ListEditRules, WhichCellsAreEdited)
{
    const struct
    {
        TListCell Cell;
        bool Editable;
    } cases[] = {
        {{lkSymbols, nkSymbol, 4, "Cmd"}, true},
        {{lkSymbols, nkSymbol, 15, "comment"}, false},
        {{lkSymbols, nkSymbol, 6, "10Fh", true}, true},
        {{lkSymbols, nkSymbol, 6, "10Fh", false}, false},
        {{lkSymbols, nkSymbol, 13, "-"}, false},
        {{lkSymbols, nkSymbol, 134, "False", false, false}, false},
        {{lkSymbols, nkSymbol, 134, "False", false, true}, true},
        {{lkSymbols, nkSymbol, 107, "12h", false, false, 240}, false},
        {{lkSymbol, nkMsgSignal, 35, "16"}, true},
        {{lkSymbol, nkMsgSignal, 28, "Speed"}, false},
        {{lkSymbol, nkMsgSignal, 43, "-"}, false},
        {{lkSymbol, nkVariable, 40, "0"}, true},
        {{lkSymbol, nkVariable, 32, "1", false, false, 0, dtBit}, false},
        {{lkSymbol, nkVariable, 32, "1", false, false, 0, dtUnsigned}, true},
        {{lkEnums, nkEnum, 70, "Gear"}, true},
        {{lkEnums, nkEnum, 74, "x"}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListCellEditable(c.Cell), c.Editable) << c.Cell.List << "/" << c.Cell.Tag << "/" << c.Cell.Text.toStdString();
}

// Finds cells by column tag and element pointer rather than by position, since sorting and column
// settings move both.
struct TListEditTest : TPageEditsTest
{
    TElementListModel &rows() const { return doc->PropertyArea().List().Rows(); }
    // Gives -1 for a tag the list does not show, for instance a hidden column, so callers check it
    // before building an index.
    int column(int tag) const
    {
        for (int c = 0; c < rows().columnCount(); ++c)
            if (rows().Tag(c) == tag)
                return c;
        return -1;
    }
    // Compares addresses, so the element must belong to the list on show; otherwise the result is
    // -1.
    int row(const void *object) const
    {
        for (int r = 0; r < rows().rowCount(); ++r)
            if (rows().Row(r)->_Object() == object)
                return r;
        return -1;
    }
};

TEST_F(TListEditTest, ThreeHeaderClicksSortAscendingDescendingAscending)
{
    select(QStringLiteral("Symbols"));
    TElementList &list = doc->PropertyArea().List();
    const int name = column(tags::SymbolName);
    ASSERT_GE(name, 0);
    auto names = [&] {
        QStringList out;
        for (int r = 0; r < rows().rowCount(); ++r)
            out << rows().data(rows().index(r, name), Qt::DisplayRole).toString();
        return out;
    };
    // Order 1 is ascending and 2 descending. The third click goes back to 1; there is no unsorted
    // state in the cycle.
    for (int order : {1, 2, 1}) {
        list.HeaderClicked(name);
        EXPECT_EQ(list.SortOrder(), order);
        // The order is also kept in the settings, which is what lets it survive the change of node
        // further down.
        EXPECT_EQ(model.Settings().ColSetting(csSymbols).nSortOrder, order);
        // The expected order is made from the rows' own texts, so no names are fixed here.
        // std::sort compares QStrings case-sensitively.
        QStringList sorted = names();
        std::sort(sorted.begin(), sorted.end());
        if (order == 2)
            std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(names(), sorted);
    }
    // Shown again: the stored order stands.
    select(QStringLiteral("Cmd (010h)"));
    select(QStringLiteral("Symbols"));
    QStringList sorted = names();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names(), sorted);
    EXPECT_EQ(list.SortOrder(), 1);
}

TEST_F(TListEditTest, ListMinimumReachesTheModelAndJunkFactorFallsBack)
{
    // Shows every supported variable column before the node is selected, so the minimum and factor
    // columns exist whatever the defaults hide.
    for (TMyColumn &c : model.Settings().ColSetting(csVariables).rcColumns)
        c.fVisible = c.fSupported;
    select(QStringLiteral("Cmd (010h)"));
    TVariable *torque = NodeDataOf(find(QStringLiteral("Torque")))->_ObjectAsVariable();
    const int min = column(tags::VarMin);
    ASSERT_GE(min, 0);
    const QModelIndex cell = rows().index(row(torque), min);
    ASSERT_TRUE(rows().CellEditable(cell));
    EXPECT_TRUE(rows().setData(cell, QStringLiteral("5")));
    EXPECT_EQ(torque->Min(), 5.0);
    EXPECT_TRUE(misc->FileModified());

    const int factor = column(tags::VarFactor);
    ASSERT_GE(factor, 0);
    rows().setData(rows().index(row(torque), factor), QStringLiteral("junk"));
    // Text that is no number gives the neutral factor 1, not 0, which would wipe out every value
    // scaled with it.
    EXPECT_EQ(torque->Factor(), 1.0);
}

TEST_F(TListEditTest, ConfigureColumnsHidesAColumnAndResetBringsItBack)
{
    select(QStringLiteral("Symbols"));
    const int before = rows().columnCount();
    ASSERT_GT(before, 1);
    // Queued before the command is triggered, because trigger() does not return until the dialog
    // is closed.
    QTimer::singleShot(0, [] {
        auto *dlg = qobject_cast<TColumnsDlg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        QListWidget *list = dlg->cbColumns();
        // Unchecks the last checked column and stops, so exactly one goes. The check for more than
        // one column above leaves at least one to show.
        for (int i = list->count() - 1; i >= 0; --i)
            if (list->item(i)->checkState() == Qt::Checked) {
                list->item(i)->setCheckState(Qt::Unchecked);
                break;
            }
        dlg->accept();
    });
    QAction *configure = form->Action(QStringLiteral("Elements_ConfigureColumns"));
    ASSERT_TRUE(configure->isEnabled());
    configure->trigger();
    EXPECT_EQ(rows().columnCount(), before - 1);
    // Reset: the built-in columns, shown at once.
    form->Action(QStringLiteral("Elements_ResetColumns"))->trigger();
    // A freshly made settings object supplies the expected columns, so changing the defaults does
    // not break this test.
    TColumnSettings defaults;
    EXPECT_EQ(rows().columnCount(), defaults.ColumnCaptions(csSymbols).size());
    EXPECT_EQ(model.Settings().ColumnCaptions(csSymbols), defaults.ColumnCaptions(csSymbols));
}

// A language switch retitles the shown list's columns and its cells' words.
TEST_F(TListEditTest, ALanguageSwitchRetitlesTheShownList)
{
    select(QStringLiteral("Symbols"));
    auto captions = [&] {
        QStringList out;
        for (int c = 0; c < rows().columnCount(); ++c)
            out << rows().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    };
    const QStringList english = captions();
    ASSERT_TRUE(english.contains(QStringLiteral("Name")));
    // Setting the member changes nothing on screen; ApplyLanguage carries it to the window.
    misc->m_nLanguage = ZENT_LANGUAGE_GERMAN;
    form->ApplyLanguage(true);
    const QStringList german = captions();
    EXPECT_EQ(german.size(), english.size());
    EXPECT_NE(german, english);
    // The list and the stored settings must agree, otherwise the old titles could return when the
    // list is next built.
    EXPECT_EQ(model.Settings().ColumnCaptions(csSymbols), german);
    misc->m_nLanguage = ZENT_LANGUAGE_ENGLISH;
    form->ApplyLanguage(true);
    EXPECT_EQ(captions(), english);
    select(QStringLiteral("Signals"));
    const int type = column(302);
    ASSERT_GE(type, 0);
    EXPECT_EQ(rows().data(rows().index(0, type), Qt::DisplayRole).toString(), QStringLiteral("5 - Unsigned"));
    misc->m_nLanguage = ZENT_LANGUAGE_GERMAN;
    form->ApplyLanguage(true);
    // No node is selected again in between: the same cell keeps its number 5 and changes its word.
    EXPECT_EQ(rows().data(rows().index(0, type), Qt::DisplayRole).toString(), QStringLiteral("5 - Vorzeichenlos"));
    misc->m_nLanguage = ZENT_LANGUAGE_ENGLISH;
    form->ApplyLanguage(true);
}

// The window applies the stored language before its document part is made, and the column
// titles were made with the model, in English: a window that starts in German titles every list
// in German all the same.
struct TGermanStartTest : ::testing::Test, TDocumentFixture
{
    // The language goes to the base constructor, so it is in force while the window is being made.
    // There is no SetUp here; the test opens the file itself.
    TGermanStartTest() : TDocumentFixture(ZENT_LANGUAGE_GERMAN) {}
};

TEST_F(TGermanStartTest, EveryListIsTitledInTheLanguageTheWindowStartsIn)
{
    ASSERT_TRUE(doc->OpenFile(fixture(), omNormal)) << lastBox().toStdString();
    ASSERT_EQ(misc->m_nLanguage, ZENT_LANGUAGE_GERMAN);
    EXPECT_TRUE(model.Settings().ColumnCaptions(csVariables).contains(QStringLiteral("Datentyp")))
        << model.Settings().ColumnCaptions(csVariables).join(QLatin1Char(',')).toStdString();
    std::vector<QStringList> atStart;
    // Copied before ApplyLanguage makes the titles anew. Equal lists afterwards mean that no
    // column set was still waiting for that call.
    for (int set = 0; set < csCount; ++set)
        atStart.push_back(model.Settings().ColumnCaptions(TColumnSetId(set)));
    form->ApplyLanguage(true);  // German again, with every title made anew
    for (int set = 0; set < csCount; ++set)
        EXPECT_EQ(model.Settings().ColumnCaptions(TColumnSetId(set)), atStart[size_t(set)]) << "set " << set;
}

TEST_F(TListEditTest, ListNameInUseIsRefused)
{
    select(QStringLiteral("Symbols"));
    TSymbol *cmd = symbol(QStringLiteral("Cmd (010h)"));
    // The index holds a row and a column, not the symbol. It is used again below, so the refused
    // edit must leave the row where it is.
    const QModelIndex cell = rows().index(row(cmd), column(tags::SymbolName));
    rows().setData(cell, QStringLiteral("Body"));
    EXPECT_EQ(cmd->Name(), QStringLiteral("Cmd"));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("already in use"))) << lastBox().toStdString();
    // The editor opens again with the refused text.
    QCoreApplication::processEvents();
    QStringList editors;
    // Item views parent their editors to the viewport. Comparing the whole list also shows that no
    // second editor is left open.
    for (auto *e : doc->PropertyArea().List().View()->viewport()->findChildren<QLineEdit *>())
        editors << e->text();
    EXPECT_EQ(editors, QStringList{QStringLiteral("Body")});
    rows().setData(cell, QStringLiteral("Command"));
    EXPECT_EQ(cmd->Name(), QStringLiteral("Command"));
    EXPECT_TRUE(find(QStringLiteral("Command (010h)")));
}

} // namespace
