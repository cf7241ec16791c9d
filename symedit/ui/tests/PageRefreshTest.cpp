// What follows a commit in the window: the element's node, band and row, the nodes that
// refer to it, the bound message keys; the page's buttons and choices; the list's choice and
// colour editors; the layout commands.
#include "symedit/model/AppSymbols.h"
#include "symedit/model/CustomSignal.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/LayoutCommands.h"
#include "symedit/ui/NavigatorCommands.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PageEdits.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/PropertyTags.h"
#include "symedit/ui/SearchCommands.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/BitGrid.h"
#include "symedit/views/LinkedListView.h"
#include "symedit/views/core/SearchElement.h"
#include "symedit/views/NavigatorNode.h"

#include "common/HelpOpener.h"
#include "common/ZentLanguage.h"
#include "common/controls/DlgEditData.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace symedit;
using namespace symedit::test;

namespace {

struct TPageRefreshTest : ::testing::Test, TDocumentFixture
{
    TSearchCommands *search = new TSearchCommands(*form, *doc);
    TNavigatorCommands *commands = new TNavigatorCommands(*form, *doc);
    TLayoutCommands *layout = new TLayoutCommands(*form, doc);

    void open(const QByteArray &text = kFixture60)
    {
        ASSERT_TRUE(doc->OpenFile(write(QStringLiteral("r.sym"), text), omNormal)) << lastBox().toStdString();
        form->show();
    }
    template <class T> T *c(const char *name) const { return doc->PropertyArea().Pages().Control<T>(name); }
    void select(QTreeWidgetItem *node)
    {
        ASSERT_TRUE(node);
        doc->SelectNavigatorNode(node, 2 | 4 | 8);
    }
    void select(const QString &text) { select(find(text)); }
    TPageEdits &edits() const { return doc->PropertyArea().Edits(); }
    TElementListModel &rows() const { return doc->PropertyArea().List().Rows(); }
    void type(TzentEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    TCustomBitGrid *grid() const { return form->LayoutGrid()->Grid(); }
    TVarItem *band(const void *object) const
    {
        for (int i = 0; i < grid()->Items().Count(); ++i)
            if (grid()->Items().GetItem(i)->Data() == object)
                return grid()->Items().GetItem(i);
        return nullptr;
    }
    int column(int tag) const
    {
        for (int c = 0; c < rows().columnCount(); ++c)
            if (rows().Tag(c) == tag)
                return c;
        return -1;
    }
    int row(const void *object) const
    {
        for (int r = 0; r < rows().rowCount(); ++r)
            if (rows().Row(r)->_Object() == object)
                return r;
        return -1;
    }
    TSymbol *symbolNamed(const QString &name) const
    {
        for (int i = 0; i < model.Count(); ++i)
            if (model.GetSymbol(i)->Name() == name)
                return model.GetSymbol(i);
        return nullptr;
    }
    QStringList texts(const QComboBox *box) const
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};

// ---------------------------------------------------------------- editing --

TEST_F(TPageRefreshTest, HexadecimalIdIsEditedAsDigitsAndShownWithItsSuffix)
{
    open();
    select(QStringLiteral("Cmd (010h)"));
    auto *id = c<TzentEdit>("eSymbolCanIdFrom");
    auto *name = c<TzentEdit>("eSymbolName");
    id->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(id->text(), QStringLiteral("10"));
    name->setFocus();    // left untouched: the shown form again, nothing committed
    QApplication::processEvents();
    EXPECT_EQ(id->text(), QStringLiteral("010h"));
    EXPECT_FALSE(misc->FileModified());

    type(id, QStringLiteral("7FF"));
    const TSymbol *cmd = NodeDataOf(find(QStringLiteral("Cmd (7FFh)")))->_ObjectAsSymbol();
    EXPECT_EQ(cmd->CANIdAsInt(), 0x7FF);
    EXPECT_EQ(id->text(), QStringLiteral("7FFh"));
    EXPECT_TRUE(misc->FileModified());
}

TEST_F(TPageRefreshTest, DataLengthLeftEmptyShowsTheHeldLength)
{
    open();
    select(QStringLiteral("Cmd (010h)"));
    auto *length = c<QComboBox>("cbSymbolDataLen");
    {
        TPageEdits::TFilling hold(edits());
        length->setCurrentIndex(-1);
    }
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(length, &leave);
    EXPECT_EQ(length->currentText(), QStringLiteral("8"));
}

// ------------------------------------------------------------ refresh steps --

TEST_F(TPageRefreshTest, RenamedAndMovedVariableKeepsItsBandAndNode)
{
    open();
    QTreeWidgetItem *node = find(QStringLiteral("Torque"));
    select(node);
    TVariable *torque = NodeDataOf(node)->_ObjectAsVariable();
    ASSERT_TRUE(band(torque));
    type(c<TzentEdit>("eVarName"), QStringLiteral("Moment"));
    EXPECT_EQ(node->text(0), QStringLiteral("Moment"));
    ASSERT_TRUE(band(torque));
    EXPECT_EQ(band(torque)->Name(), QStringLiteral("Moment"));

    c<QSpinBox>("udVarBitStart")->setValue(40);
    EXPECT_EQ(torque->BitStart(), 40);
    EXPECT_EQ(band(torque)->Bitstart(), 40);
}

TEST_F(TPageRefreshTest, MultiplexerFieldFollowsItsLengthAndName)
{
    open();
    QTreeWidgetItem *node = find(QStringLiteral("Doors"));
    select(node);
    TMultiplexor *doors = NodeDataOf(node)->_ObjectAsMultiplexer();
    c<QSpinBox>("udMuxLength")->setValue(4);
    ASSERT_TRUE(grid()->Items().GetMultiplexer());
    EXPECT_EQ(grid()->Items().GetMultiplexer()->Bitlength(), 4);
    type(c<TzentEdit>("eMuxName"), QStringLiteral("Hatches"));
    EXPECT_EQ(doors->Name(), QStringLiteral("Hatches"));
    EXPECT_EQ(grid()->Items().GetMultiplexer()->Name(), QStringLiteral("Hatches"));
    EXPECT_EQ(node->text(0), QStringLiteral("Hatches"));
}

TEST_F(TPageRefreshTest, RenamedSignalRenamesBothPlacements)
{
    open();
    select(QStringLiteral("Speed"));
    type(c<TzentEdit>("eSigName"), QStringLiteral("Velocity"));
    const auto placed = tree()->findItems(QStringLiteral("Velocity"), Qt::MatchExactly | Qt::MatchRecursive);
    int placements = 0;
    for (QTreeWidgetItem *n : placed)
        placements += NodeDataOf(n)->Kind() == nkMsgSignal;
    EXPECT_EQ(placements, 2);
    EXPECT_TRUE(tree()->findItems(QStringLiteral("Speed"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}

TEST_F(TPageRefreshTest, ListCellsUpdateTheirRowsNodeNotTheShownOne)
{
    open();
    select(QStringLiteral("Symbols"));
    QTreeWidgetItem *cmdNode = find(QStringLiteral("Cmd (010h)"));
    const void *cmd = NodeDataOf(cmdNode)->_Object();
    const int id = column(tags::SymbolCanIdFrom);
    ASSERT_GE(id, 0);
    rows().setData(rows().index(row(cmd), id), QStringLiteral("20"));
    EXPECT_EQ(cmdNode->text(0), QStringLiteral("Cmd (020h)"));
    EXPECT_EQ(misc->ActNode(), find(QStringLiteral("Symbols")));
}

TEST_F(TPageRefreshTest, FormatChangeRebuildsTheRoots)
{
    open();
    select(QStringLiteral("Symbols"));
    auto *format = c<TzentComboBox>("cbSymbolsFormat");
    format->setCurrentIndex(format->findText(QStringLiteral("5.0")));
    emit format->OnChange();
    ASSERT_EQ(model.FormatVersion(), QStringLiteral("5.0"));
    EXPECT_FALSE(doc->Navigator().Root(nkSignals));
    EXPECT_TRUE(doc->Navigator().Root(nkVirtualVars));
    EXPECT_TRUE(form->Action(QStringLiteral("Edit_AddVirtualVariable"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("Edit_AddSignal"))->isEnabled());
}

TEST_F(TPageRefreshTest, AddedEnumJoinsTheEnumChoices)
{
    open();
    select(doc->Navigator().Root(nkEnums));
    form->Action(QStringLiteral("Edit_AddEnum"))->trigger();
    EXPECT_EQ(texts(c<QComboBox>("cbVarEnumName")), QStringList({QStringLiteral("<None>"), QStringLiteral("Enum1"), QStringLiteral("Gear")}));
    EXPECT_EQ(texts(c<QComboBox>("cbSigEnumName")), texts(c<QComboBox>("cbVarEnumName")));
}

// ---------------------------------------------------------------- buttons --

TEST_F(TPageRefreshTest, EnumButtonAndSignalLinkGoToTheirElements)
{
    open("FormatVersion=6.0 // Do not edit this line!\nTitle=\"E\"\n\n{ENUMS}\nEnum=Gear\n0=\"Neutral\"\n\n"
         "{SIGNALS}\nSig=Speed unsigned 16\n\n{SEND}\n\n[Cmd]\nID=10h\nLen=8\nVar=Shift unsigned 0,8 /e:Gear\n"
         "Var=Plain unsigned 8,8\nSigRef=Speed 16\n");
    select(QStringLiteral("Plain"));
    auto *go = c<QAbstractButton>("btnVarEditEnum");
    EXPECT_FALSE(go->isEnabled());
    select(QStringLiteral("Shift"));
    ASSERT_TRUE(go->isEnabled());
    go->click();
    EXPECT_EQ(misc->ActNode(), find(QStringLiteral("Gear")));

    QTreeWidgetItem *placed = nullptr;
    for (QTreeWidgetItem *n : tree()->findItems(QStringLiteral("Speed"), Qt::MatchExactly | Qt::MatchRecursive))
        if (NodeDataOf(n)->Kind() == nkMsgSignal)
            placed = n;
    select(placed);
    auto *link = c<QLabel>("lbMsgSigProperties");
    EXPECT_TRUE(link->text().contains(QStringLiteral("Speed properties")));
    emit link->linkActivated(QStringLiteral("signal"));
    ASSERT_TRUE(misc->ActNode());
    EXPECT_EQ(NodeDataOf(misc->ActNode())->Kind(), nkSignal);
}

TEST_F(TPageRefreshTest, LinkedEntriesGoToTheirElements)
{
    open("FormatVersion=6.0\n\n{ENUMS}\nEnum=Gear\n0=\"N\"\n\n"
         "{SIGNALS}\nSig=Speed unsigned 16 /e:Gear\n\n{SEND}\n\n[Cmd]\nID=10h\nLen=8\nVar=Shift unsigned 0,8 /e:Gear\n"
         "SigRef=Speed 16\n\n[Other]\nID=20h\nLen=8\nSigRef=Speed 0\n");
    TLinkedListView *linked = doc->PropertyArea().Linked();
    auto click = [&](int row) {
        ASSERT_LT(row, linked->count());
        const QRect r = linked->visualItemRect(linked->item(row));
        QTest::mouseClick(linked->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 4, r.center().y()));
    };
    select(QStringLiteral("Speed"));
    ASSERT_EQ(linked->count(), 2) << "placed in two symbols";
    EXPECT_EQ(linked->item(1)->text(), QStringLiteral("Other.Speed"));
    click(1);
    QTreeWidgetItem *placed = form->MainTree()->currentItem();
    ASSERT_TRUE(placed);
    EXPECT_EQ(NodeDataOf(placed)->Kind(), nkMsgSignal);
    EXPECT_EQ(placed->parent()->text(0).left(5), QStringLiteral("Other")) << placed->parent()->text(0).toStdString();

    select(QStringLiteral("Gear"));
    ASSERT_EQ(linked->count(), 2) << "the signal and the variable use it";
    for (int row = 0; row < 2; ++row) {
        const bool variable = linked->item(row)->text().contains(QStringLiteral("Shift"));
        click(row);
        const TTreeNodeData *node = NodeDataOf(form->MainTree()->currentItem());
        ASSERT_TRUE(node);
        EXPECT_EQ(node->Kind(), variable ? nkVariable : nkSignal) << linked->item(row)->text().toStdString();
        select(QStringLiteral("Gear"));
    }
}

TEST_F(TPageRefreshTest, ClearSearchingForgetsTheHistory)
{
    open();
    TSearchElement *element = form->SearchObj();
    ASSERT_TRUE(element);
    element->Find(QStringLiteral("Speed"), true);
    ASSERT_GT(element->Count(), 0);
    element->SetDirection(sdBackward);
    search->ClearSearching();
    EXPECT_EQ(element->Count(), 0);
    EXPECT_TRUE(element->SearchText().isEmpty());
    EXPECT_EQ(element->Direction(), sdForward);
}

TEST_F(TPageRefreshTest, RawDefaultIsEditedAsDataBytes)
{
    open("FormatVersion=6.0 // Do not edit this line!\nTitle=\"R\"\n\n{SEND}\n\n[Cmd]\nID=10h\nLen=8\n"
         "Var=Blob raw 0,16\nVar=Number unsigned 16,8\n");
    int bits = 0;
    edits().EditData = [&](QWidget *, QVariant &value, int maxBits) {
        bits = maxBits;
        value = QStringLiteral("1234");
        return true;
    };
    select(QStringLiteral("Number"));
    EXPECT_FALSE(c<QWidget>("btnVarEditDefData")->isEnabled());
    select(QStringLiteral("Blob"));
    auto *button = c<QAbstractButton>("btnVarEditDefData");
    ASSERT_TRUE(button->isEnabled());
    const TVariable *blob = NodeDataOf(find(QStringLiteral("Blob")))->_ObjectAsVariable();
    const QString before = blob->DefaultValue();
    button->click();
    EXPECT_EQ(bits, 16);
    EXPECT_NE(blob->DefaultValue(), before);
    EXPECT_EQ(c<QLineEdit>("eVarDefValue")->text(), blob->DefaultValue());
    EXPECT_TRUE(misc->FileModified());
}

TEST_F(TPageRefreshTest, EditDataHelpOpensTheSymbolEditorsHelpTopic)
{
    open("FormatVersion=6.0 // Do not edit this line!\nTitle=\"R\"\n\n{SEND}\n\n[Cmd]\nID=10h\nLen=8\n"
         "Var=Blob raw 0,16\n");
    QList<QUrl> opened;
    const TZentHelpOpener previous = ZentSetHelpOpener([&](const QUrl &url) { opened << url; return true; });
    select(QStringLiteral("Blob"));
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TEditDataDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->ShowHelp();
        dialog->reject();
    });
    c<QAbstractButton>("btnVarEditDefData")->click();
    ZentSetHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fragment(), QStringLiteral("ctx10550"));
}

TEST_F(TPageRefreshTest, DataTypeChoicesSpeakTheWindowsLanguageAndFitTheirBox)
{
    misc->m_nLanguage = ZENT_LANGUAGE_GERMAN;
    form->ApplyLanguage(false);
    open();
    for (const char *node : {"Torque", "Speed"}) {
        select(QString::fromLatin1(node));
        auto *box = c<QComboBox>(QByteArray(node) == "Torque" ? "cbVarDataType" : "cbSigDataType");
        ASSERT_TRUE(box) << node;
        ASSERT_EQ(box->count(), 9) << node;
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.frame = box->hasFrame();
        const int room = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box).width();
        for (int type = 1; type <= 9; ++type) {
            // The element list's words for the type, at index type - 1.
            EXPECT_EQ(box->itemText(type - 1), DataTypeText(type)) << node;
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(type - 1)), room) << node << " " << type;
        }
    }
    EXPECT_EQ(c<QComboBox>("cbVarDataType")->itemText(4), QStringLiteral("5 - Vorzeichenlos"));
}

// ------------------------------------------------------------ message keys --

const char *kKeys31 = "FormatVersion=3.1 // Do not edit this line!\n\n{SEND}\n\n"
                      "[Engine]\nID=100h\nLen=8\nVar=Speed unsigned 0,16\n\n"
                      "[Body]\nID=200h\nMux=Doors 0,8 01h\nLen=4\nVar=Left bit 8,1\nMux=Lights 0,8 02h\nLen=6\nVar=Level unsigned 8,8\n";

TEST_F(TPageRefreshTest, KeyFollowsTheChosenSymbolAndMultiplexer)
{
    open(kKeys31);
    select(doc->Navigator().Root(nkMsgKeys));
    form->Action(QStringLiteral("Edit_AddMsgKey"))->trigger();
    QTreeWidgetItem *keyNode = doc->Navigator().Root(nkMsgKeys)->child(0);
    ASSERT_EQ(misc->ActNode(), keyNode);
    auto *key = static_cast<TMessageKey *>(NodeDataOf(keyNode)->_Object());
    auto *sym = c<TzentComboBox>("cbMsgKey_Sym");
    auto *mux = c<TzentComboBox>("cbMsgKey_Mux");
    auto *values = c<QWidget>("btnMsgKeyEditValues");
    EXPECT_EQ(texts(sym), QStringList({QStringLiteral("<None>"), QStringLiteral("Body"), QStringLiteral("Engine")}));
    EXPECT_FALSE(mux->isEnabled());

    // Without named multiplexers: "<Empty>", fixed, and the variables can be edited.
    sym->setCurrentIndex(sym->findText(QStringLiteral("Engine")));
    emit sym->OnChange();
    EXPECT_EQ(key->Symbol(), symbolNamed(QStringLiteral("Engine")));
    EXPECT_EQ(keyNode->text(0), key->Key_() + QStringLiteral(" (Engine)"));
    EXPECT_EQ(mux->currentText(), QStringLiteral("<Empty>"));
    EXPECT_FALSE(mux->isEnabled());
    EXPECT_TRUE(values->isEnabled());
    EXPECT_EQ(c<QLineEdit>("eMsgKey_CANID")->text(), QStringLiteral("100h"));

    // Named ones: chosen by the user, whose value goes into the data.
    sym->setCurrentIndex(sym->findText(QStringLiteral("Body")));
    emit sym->OnChange();
    EXPECT_EQ(texts(mux), QStringList({QStringLiteral("Doors"), QStringLiteral("Lights")}));
    EXPECT_TRUE(mux->isEnabled());
    EXPECT_FALSE(values->isEnabled());
    mux->setCurrentIndex(1);
    emit mux->OnChange();
    EXPECT_EQ(key->DataByte(0), 0x02);
    EXPECT_EQ(key->DLC_(), 6);
    EXPECT_EQ(mux->currentText(), QStringLiteral("Lights"));
    EXPECT_TRUE(values->isEnabled());
    EXPECT_TRUE(misc->FileModified());

    // Shown again: the binding is read back from the key.
    select(doc->Navigator().Root(nkMsgKeys));
    select(keyNode);
    EXPECT_EQ(sym->currentText(), QStringLiteral("Body"));
    EXPECT_EQ(mux->currentText(), QStringLiteral("Lights"));

    sym->setCurrentIndex(0);    // "<None>" frees the key
    emit sym->OnChange();
    EXPECT_FALSE(key->Symbol());
    EXPECT_EQ(keyNode->text(0), key->Key_() + QStringLiteral(" (") + key->CANId_() + QLatin1Char(')'));
}

TEST_F(TPageRefreshTest, AnotherFunctionKeyRenamesTheKeysNode)
{
    open(kKeys31);
    select(doc->Navigator().Root(nkMsgKeys));
    form->Action(QStringLiteral("Edit_AddMsgKey"))->trigger();
    QTreeWidgetItem *keyNode = doc->Navigator().Root(nkMsgKeys)->child(0);
    ASSERT_TRUE(keyNode->text(0).startsWith(QStringLiteral("F2 ")));
    auto *keys = c<TzentComboBox>("cbMessageKey_Key");
    keys->setCurrentIndex(keys->findText(QStringLiteral("F7")));
    emit keys->OnChange();
    EXPECT_TRUE(keyNode->text(0).startsWith(QStringLiteral("F7 "))) << keyNode->text(0).toStdString();
}

TEST_F(TPageRefreshTest, AttributeRowsCommitUnderTheirTags)
{
    open();
    select(QStringLiteral("Speed"));
    TSignal *speed = NodeDataOf(find(QStringLiteral("Speed")))->_ObjectAsSignal();
    ASSERT_TRUE(speed);
    QTreeWidget *attributes = doc->PropertyArea().Attributes();
    ASSERT_EQ(attributes->topLevelItemCount(), 2);
    EXPECT_TRUE(attributes->editTriggers() & QAbstractItemView::EditKeyPressed);
    QTreeWidgetItem *spn = attributes->topLevelItem(1);
    EXPECT_TRUE(spn->flags() & Qt::ItemIsEditable);
    spn->setText(0, QStringLiteral("521"));
    EXPECT_EQ(speed->SPN(), QStringLiteral("521"));
    EXPECT_EQ(c<QLineEdit>("eSigSPN")->text(), QStringLiteral("521")) << "the page shows the new SPN";
    // The page shown again has made its rows again.
    ASSERT_EQ(attributes->topLevelItemCount(), 2);
    EXPECT_EQ(attributes->topLevelItem(1)->text(0), QStringLiteral("521"));
    QTreeWidgetItem *slot = attributes->topLevelItem(0);
    slot->setText(0, QStringLiteral("SAEtm01"));
    EXPECT_EQ(speed->Slot(), QString()) << "a slot is a number";
    EXPECT_EQ(slot->text(0), QString()) << "a refused value shows the held one";
    slot->setText(0, QStringLiteral("12"));
    EXPECT_EQ(speed->Slot(), QStringLiteral("12"));
}

TEST_F(TPageRefreshTest, BoundKeysFollowTheirSymbolsNameAndDirection)
{
    open(kKeys31);
    TSymbol *engine = symbolNamed(QStringLiteral("Engine"));
    TMessageKey *key = model.Keys().AddMessageKey();
    ASSERT_TRUE(key);
    key->SetSymbol(engine);
    doc->ValidateAndRebuild({}, -1);
    QTreeWidgetItem *keyNode = doc->Navigator().Root(nkMsgKeys)->child(0);
    select(QStringLiteral("Engine (100h)"));
    type(c<TzentEdit>("eSymbolName"), QStringLiteral("Motor"));
    EXPECT_EQ(keyNode->text(0), key->Key_() + QStringLiteral(" (Motor)"));
    auto *direction = c<TzentComboBox>("cbSymbolDirection");
    direction->setCurrentIndex(1);
    emit direction->OnChange();
    EXPECT_FALSE(key->Symbol());
    EXPECT_EQ(keyNode->text(0), key->Key_() + QStringLiteral(" (") + key->CANId_() + QLatin1Char(')'));
}

TEST_F(TPageRefreshTest, VariablesButtonChecksBeforeItOpens)
{
    open(kKeys31);
    select(doc->Navigator().Root(nkMsgKeys));
    form->Action(QStringLiteral("Edit_AddMsgKey"))->trigger();
    bool opened = false;
    edits().EditKeyValues = [&](QWidget *, TMessageKey &, const TMultiplexor *) { return opened = true; };
    edits().EditKeyVariableValues();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().Content, QStringLiteral("The assigned Symbol is not found."));
    auto *sym = c<TzentComboBox>("cbMsgKey_Sym");
    sym->setCurrentIndex(sym->findText(QStringLiteral("Engine")));
    emit sym->OnChange();
    edits().EditKeyVariableValues();
    EXPECT_TRUE(opened);
}

// ------------------------------------------------------------ list editors --

TEST_F(TPageRefreshTest, ChoiceAndColourCellsEditThroughTheirOwnEditors)
{
    open();
    select(QStringLiteral("Symbols"));
    QTreeView *view = doc->PropertyArea().List().View();
    const void *cmd = NodeDataOf(find(QStringLiteral("Cmd (010h)")))->_Object();
    const int direction = column(tags::SymbolDirection);
    ASSERT_GE(direction, 0);
    const QModelIndex cell = rows().index(row(cmd), direction);
    view->edit(cell);
    auto *box = qobject_cast<QComboBox *>(view->indexWidget(cell) ? view->indexWidget(cell) : view->focusWidget());
    ASSERT_TRUE(box);
    box->setCurrentIndex(1);
    view->itemDelegate()->setModelData(box, &rows(), cell);
    EXPECT_EQ(static_cast<const TSymbol *>(cmd)->Direction(), 2);
    EXPECT_EQ(rows().data(cell, Qt::DisplayRole).toString(), box->itemText(1));

    for (TMyColumn &col : model.Settings().ColSetting(csMuxes).rcColumns)
        col.fVisible = col.fSupported;
    select(QStringLiteral("Body (200h)"));
    const void *doors = NodeDataOf(find(QStringLiteral("Doors")))->_Object();
    const int color = column(tags::MuxColor);
    ASSERT_GE(color, 0);
    ASSERT_EQ(rows().EditType(color), lctColor);
    const QModelIndex colorCell = rows().index(row(doors), color);
    rows().setData(colorCell, 0x0000FF, TElementListModel::kColorRole);
    EXPECT_EQ(static_cast<const TMultiplexor *>(doors)->StoredColor(), 0x0000FF);
    rows().setData(colorCell, 0xFEFEFE, TElementListModel::kColorRole);
}

TEST_F(TPageRefreshTest, AnIdentifierCellIsEditedInItsPlainForm)
{
    open();
    select(QStringLiteral("Symbols"));
    QTreeView *view = doc->PropertyArea().List().View();
    const void *cmd = NodeDataOf(find(QStringLiteral("Cmd (010h)")))->_Object();
    const int id = column(5);
    ASSERT_GE(id, 0);
    const QModelIndex cell = rows().index(row(cmd), id);
    ASSERT_EQ(rows().data(cell, Qt::DisplayRole).toString(), QStringLiteral("010h"));
    view->edit(cell);
    auto *line = qobject_cast<QLineEdit *>(view->indexWidget(cell) ? view->indexWidget(cell) : view->focusWidget());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), QStringLiteral("10"));   // without the display suffix
}

TEST_F(TPageRefreshTest, ADoubleClickedRowShowsItsNodeAndCheckCellsAreBoxes)
{
    open();
    select(QStringLiteral("Body (200h)"));
    QTreeView *view = doc->PropertyArea().List().View();
    QTreeWidgetItem *lights = find(QStringLiteral("Lights"));
    const int r = row(NodeDataOf(lights)->_Object());
    ASSERT_GE(r, 0);
    emit view->doubleClicked(rows().index(r, 0));
    EXPECT_EQ(misc->ActNode(), lights);

    select(QStringLiteral("Symbols"));
    for (int col = 0; col < rows().columnCount(); ++col)
        if (rows().EditType(col) == lctCheck) {
            const QModelIndex cell = rows().index(0, col);
            if (!rows().CellEditable(cell))
                continue;
            QStyleOptionViewItem option;
            std::unique_ptr<QWidget> editor(view->itemDelegate()->createEditor(view->viewport(), option, cell));
            EXPECT_TRUE(qobject_cast<QCheckBox *>(editor.get())) << col;
            break;
        }
}

// ----------------------------------------------------------------- layout --

TEST_F(TPageRefreshTest, LayoutTabKeepsItsGridWhileTheMultiplexerChoiceComesAndGoes)
{
    open();
    select(QStringLiteral("Cmd (010h)"));
    form->BottomTabs()->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto *choice = form->findChild<QComboBox *>(QStringLiteral("cbLayoutMux"));
    ASSERT_TRUE(choice);
    // Moving on with the Layout tab open between symbols, a multiplexer and a variable. The
    // choice shows on a multiplexed symbol's node only (a multiplexer's or a variable's node
    // fixes the multiplexer); the grid stays on show throughout.
    const struct {
        const char *node;
        bool choice;
    } steps[] = {{"Body (200h)", true}, {"Cmd (010h)", false}, {"Lights", false}, {"Body (200h)", true}, {"Torque", false}};
    for (const auto &step : steps) {
        select(QString::fromLatin1(step.node));
        EXPECT_EQ(form->BottomTabs()->currentIndex(), 1) << step.node;
        EXPECT_TRUE(form->LayoutGrid()->isVisible()) << step.node;
        EXPECT_EQ(choice->isVisible(), step.choice) << step.node;
    }
}

TEST_F(TPageRefreshTest, LayoutRowsKeepRoomForTheirTextsWhenTheWarningListOpens)
{
    open();
    form->resize(1024, 700);
    select(QStringLiteral("Cmd (010h)"));
    form->BottomTabs()->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QList<QString> warnings{QStringLiteral("Symbol 'Body': the CAN ID 200h is used by another symbol."),
                                  QStringLiteral("Variable 'Body.Doors.FrontLeft': the bit range overlaps 'Level'.")};
    doc->ShowWarningList(&warnings, false);
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    ASSERT_TRUE(grid()->viewport()->isVisible());
    // The eight byte rows share the grid's height below the header row; a row's texts stand
    // above the band's arrow line, which runs 5 px above the row's bottom.
    const int row = (grid()->viewport()->height() - grid()->FixedRowHeight()) / 8 - 1;
    EXPECT_GE(row - 7, QFontMetrics(grid()->NumberFont()).height());
    EXPECT_GE(row - 7, QFontMetrics(grid()->CaptionFont()).height());
}

TEST_F(TPageRefreshTest, RightClickChoosesTheBandTheLayoutCommandsActOn)
{
    open();
    select(QStringLiteral("Cmd (010h)"));
    // The grid the user right-clicks is on show: on a hidden tab its size (and so where its bands
    // lie) is whatever the last layout left, which depends on how many events the load let run.
    form->BottomTabs()->setCurrentIndex(1);    // invert is offered on the Layout tab, too
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::sendPostedEvents();
    QAction *front = form->Action(QStringLiteral("Layout_BringToFront"));
    QWidget *cells = grid()->viewport();
    ASSERT_TRUE(cells->isVisible());
    const TVariable *torque = NodeDataOf(find(QStringLiteral("Torque")))->_ObjectAsVariable();
    TVarItem *item = band(torque);
    ASSERT_TRUE(item);
    // A point inside the band and one far outside every band.
    QPoint inside;
    for (int y = 0; y < cells->height() && inside.isNull(); y += 2)
        for (int x = 0; x < cells->width() && inside.isNull(); x += 2)
            if (grid()->GetVarItemAt(x, y) == item)
                inside = QPoint(x, y);
    ASSERT_FALSE(inside.isNull());
    QTest::mouseClick(cells, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_FALSE(grid()->Selected());
    EXPECT_FALSE(front->isEnabled());
    QTest::mouseClick(cells, Qt::RightButton, {}, inside);
    EXPECT_EQ(grid()->Selected(), item);
    EXPECT_TRUE(front->isEnabled());

    QAction *invert = form->Action(QStringLiteral("Layout_InvertBitIndex"));
    invert->setChecked(false);
    invert->trigger();
    EXPECT_EQ(misc->LayoutBitIndex(), 1);
}

} // namespace
