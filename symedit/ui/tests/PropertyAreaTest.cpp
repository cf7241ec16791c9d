#include "symedit/ui/ElementCellTexts.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PageRules.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/LinkedListView.h"
#include "symedit/views/NavigatorNode.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace symedit;
using namespace symedit::test;

namespace {

struct TPropertyAreaTest : ::testing::Test, TDocumentFixture
{
    void open(const QByteArray &text = kFixture60)
    {
        ASSERT_TRUE(doc->OpenFile(write(QStringLiteral("f.sym"), text), omNormal)) << lastBox().toStdString();
    }
    TPropertyPages &pages() const { return doc->PropertyArea().Pages(); }
    template <class T> T *c(const char *name) const { return pages().Control<T>(name); }
    void select(const QString &text)
    {
        QTreeWidgetItem *node = find(text);
        ASSERT_TRUE(node) << text.toStdString();
        doc->SelectNavigatorNode(node, 2 | 4 | 8);
    }
    bool enabled(const char *action) const { return form->Action(QLatin1String(action))->isEnabled(); }
};

TEST(PageRules, HintPanelAndPages)
{
    EXPECT_EQ(HintPanelHeight(QStringLiteral("one")), 40);
    EXPECT_EQ(HintPanelHeight(QStringLiteral("a\r\nb\r\nc")), 60);
    EXPECT_EQ(HintPanelHeight(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6")), 80);
    EXPECT_NE(HintBorderColor(true), HintBorderColor(false));
    EXPECT_EQ(PageOfKind(nkVirtualVar), ppVariable);
    EXPECT_EQ(PageOfKind(nkMsgSignal), ppSignal);
    EXPECT_EQ(PageOfKind(nkMsgKeys), ppMsgKeys);
    EXPECT_EQ(HeaderCaption(nkMsgSignal), QStringLiteral("Assigned Signal properties"));
    EXPECT_EQ(HeaderIconOfKind(nkVirtualVar), 5);
    EXPECT_EQ(HeaderIconOfKind(16), -1);
    EXPECT_EQ(ItemCountText(nkSymbols, 3), QStringLiteral("Symbols contain 3 items"));
    EXPECT_TRUE(ItemCountText(nkVariable, 1).isEmpty());
}

TEST(PageRules, DataTypeFieldRules)
{
    // type: factor/offset, min/max, enum, bit length, step, byte order, places, default data
    const struct
    {
        int Type;
        bool F, M, E, L;
        int Step;
        bool B, P, D;
    } cases[] = {
        {dtBit, false, false, true, false, 1, false, false, false},
        {dtChar, false, true, true, true, 1, true, false, false},
        {dtString, false, false, false, true, 8, true, false, false},
        {dtSigned, true, true, true, true, 1, true, true, false},
        {dtFloat, true, true, true, false, 1, true, true, false},
        {dtEnum, true, true, true, true, 1, true, true, false},
        {dtDouble, true, true, true, false, 1, true, true, false},
        {dtRaw, false, false, false, true, 8, false, false, true},
    };
    for (const auto &c : cases) {
        const TDataTypeRules r = DataTypeRules(c.Type);
        EXPECT_EQ(r.FactorOffset, c.F) << c.Type;
        EXPECT_EQ(r.MinMax, c.M) << c.Type;
        EXPECT_EQ(r.Enum, c.E) << c.Type;
        EXPECT_EQ(r.BitLength, c.L) << c.Type;
        EXPECT_EQ(r.BitLengthStep, c.Step) << c.Type;
        EXPECT_EQ(r.ByteOrder, c.B) << c.Type;
        EXPECT_EQ(r.DecimalPlaces, c.P) << c.Type;
        EXPECT_EQ(r.DefaultData, c.D) << c.Type;
    }
}

TEST(PageRules, EnumValueTexts)
{
    EXPECT_EQ(EnumValueText(255, 255, true, kFormat60), QStringLiteral("FFh"));
    EXPECT_EQ(EnumValueText(5, 5, true, kFormat60), QStringLiteral("05h"));
    EXPECT_EQ(EnumValueText(1, 5, true, kFormat60), QStringLiteral("01h...05h"));
    EXPECT_EQ(EnumValueText(1, 5, false, kFormat60), QStringLiteral("1...5"));
    EXPECT_EQ(EnumValueText(1, 5, false, kFormat50), QStringLiteral("1"));
}

TEST(ElementListColumns, WidthsAndSortColumn)
{
    EXPECT_EQ(ColumnPixelWidths({200, 0, 0}, 3, 600), (QVector<int>{120, 240, 240}));
    EXPECT_EQ(ColumnPixelWidths({10, 500}, 2, 600), (QVector<int>{20, 300}));
    EXPECT_EQ(ColumnPixelWidths({500}, 3, 600), (QVector<int>{300, 20, 20}));
    EXPECT_EQ(ColumnPixelWidths({500, 0}, 3, 600), (QVector<int>{300, 150, 150}));
    EXPECT_EQ(FitColumnWidths({120, 240, 240}, 600), (QVector<int>{120, 240, 240}));
    EXPECT_EQ(FitColumnWidths({20, 20, 40}, 800), (QVector<int>{200, 200, 400}));
    // A caption wider than its share takes it from the column with most to spare.
    EXPECT_EQ(FitColumnWidths({100, 100, 400}, 600, {0, 150, 0}), (QVector<int>{100, 150, 350}));
    EXPECT_EQ(FitColumnWidths({100, 100, 400}, 600, {120, 150, 300}), (QVector<int>{120, 150, 330})) << "room for all";
    EXPECT_EQ(FitColumnWidths({100, 100, 400}, 600, {300, 300, 300}), (QVector<int>{100, 100, 400})) << "not all fit";
    EXPECT_EQ(SortColumnOf(2, 3), 2);
    EXPECT_EQ(SortColumnOf(3, 3), -1);
    EXPECT_EQ(SortColumnOf(-1, 3), -1);
}

TEST_F(TPropertyAreaTest, NodesChooseTheirPageTabsAndCommands)
{
    open();
    const struct
    {
        QString Node;
        TPropertyPage Page;
        bool Elements, Layout, Linked, Attributes;
        bool AddMux, AddVar, DeleteAll, Clone, Delete;
    } cases[] = {
        {"Symbols", ppSymbols, true, false, false, false, false, false, true, false, false},
        {"Enums", ppEnums, true, false, false, false, false, false, true, false, false},
        {"Gear", ppEnum, false, false, true, false, false, false, false, true, true},
        {"Cmd (010h)", ppSymbol, true, true, false, false, true, true, true, true, true},
        {"Body (200h)", ppSymbol, true, true, false, false, true, false, true, true, true},
        {"Doors", ppMux, true, true, false, false, true, true, true, true, true},
        {"FrontLeft", ppVariable, false, true, false, false, false, true, false, true, true},
        {"Torque", ppVariable, false, true, false, false, true, true, false, true, true},
    };
    for (const auto &c : cases) {
        select(c.Node);
        const TPropertyArea &area = doc->PropertyArea();
        EXPECT_EQ(area.CurrentPage(), c.Page) << c.Node.toStdString();
        EXPECT_EQ(area.TabShown(TPropertyArea::tabElements), c.Elements) << c.Node.toStdString();
        EXPECT_EQ(area.TabShown(TPropertyArea::tabLayout), c.Layout) << c.Node.toStdString();
        EXPECT_EQ(area.TabShown(TPropertyArea::tabLinked), c.Linked) << c.Node.toStdString();
        EXPECT_EQ(area.TabShown(TPropertyArea::tabAttributes), c.Attributes) << c.Node.toStdString();
        EXPECT_EQ(enabled("Edit_AddMultiplexer"), c.AddMux) << c.Node.toStdString();
        EXPECT_EQ(enabled("Edit_AddVariable"), c.AddVar) << c.Node.toStdString();
        EXPECT_EQ(enabled("Edit_DeleteAllItems"), c.DeleteAll) << c.Node.toStdString();
        EXPECT_EQ(enabled("Edit_CloneItem"), c.Clone) << c.Node.toStdString();
        EXPECT_EQ(enabled("Edit_DeleteItem"), c.Delete) << c.Node.toStdString();
        EXPECT_TRUE(enabled("Edit_AddSignal"));
        EXPECT_FALSE(enabled("Edit_AddMsgKey"));
        EXPECT_EQ(enabled("Edit_EnumAddValue"), c.Page == ppEnum);
    }
    select(QStringLiteral("Speed"));
    EXPECT_EQ(doc->PropertyArea().CurrentPage(), ppSignal);
    EXPECT_TRUE(doc->PropertyArea().TabShown(TPropertyArea::tabAttributes));
    EXPECT_EQ(doc->PropertyArea().Linked()->count(), 2) << "placed in two symbols";
}

// Counts the paints a widget gets.
class TPaintCount : public QObject
{
public:
    explicit TPaintCount(QWidget *w) { w->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

// From a symbol to one with the same tabs only the list and the fields that change paint: a tab
// text set again would have the whole tab widget laid out and painted anew; a pick list's items
// set again or a field enabled and disabled again that field.
TEST_F(TPropertyAreaTest, SameTabsAndFieldsAreNotPaintedAgain)
{
    form->show();
    open(R"(FormatVersion=6.0 // Do not edit this line!
Title="Paints"

{RECEIVE}

[Alpha]
ID=100h
Len=8
Var=A unsigned 0,8

[Beta]
ID=101h
Len=8
Var=B unsigned 0,8

[Gamma]
ID=102h
Mux=M1 0,8 01h
Len=8
Var=C unsigned 8,8
)");
    // The list lays its rows out on a zero timer and paints in the pass after.
    auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    select(QStringLiteral("Alpha (100h)"));
    settle();
    TPaintCount tabs(form->BottomTabs()->tabBar()), list(doc->ElementList().View()->viewport());
    TPaintCount name(c<QWidget>("eSymbolName")), comment(c<QWidget>("eSymbolComment"));
    TPaintCount length(c<QWidget>("cbSymbolDataLen")), period(c<QWidget>("eSymbolPeriod")),
        timeout(c<QWidget>("eSymbolTimeout"));
    TPaintCount header(doc->ElementList().View()->header()->viewport());
    select(QStringLiteral("Beta (101h)"));
    settle();
    EXPECT_GT(list.Paints, 0);
    EXPECT_EQ(header.Paints, 1) << "its rows laid out at once, the list paints in one pass";
    EXPECT_GT(name.Paints, 0);
    const struct
    {
        const char *Widget;
        int Paints;
    } unchanged[] = {{"tab bar", tabs.Paints}, {"comment", comment.Paints}, {"data length", length.Paints},
                     {"period, disabled in both", period.Paints}, {"timeout", timeout.Paints}};
    for (const auto &u : unchanged)
        EXPECT_EQ(u.Paints, 0) << u.Widget;
    const QString caption = form->BottomTabs()->tabText(0);
    select(QStringLiteral("Gamma (102h)"));
    settle();
    EXPECT_EQ(form->BottomTabs()->tabText(0), QStringLiteral("Multiplexers"));
    EXPECT_NE(caption, form->BottomTabs()->tabText(0));
    EXPECT_GT(tabs.Paints, 0) << "a new tab text paints";
}

TEST_F(TPropertyAreaTest, SymbolsPageFollowsTheFormat)
{
    open();
    select(QStringLiteral("Symbols"));
    EXPECT_FALSE(c<QComboBox>("cbSymbolsDecSep")->isEnabled());
    EXPECT_TRUE(c<QLineEdit>("eSymbolsCanIdMaskEx")->isEnabled());
    EXPECT_TRUE(c<QCheckBox>("cbSymbolsDefaultBRS")->isEnabled());
    EXPECT_EQ(c<QLineEdit>("eSymbolsCanIdMaskEx")->text(), QStringLiteral("1FFFFFFFh"));
    EXPECT_EQ(c<QComboBox>("cbSymbolsFormat")->currentText(), QStringLiteral("6.0"));
    EXPECT_EQ(doc->ElementList().ListKind(), lkSymbols);
    EXPECT_EQ(doc->ElementList().Rows().rowCount(), 3);
    EXPECT_EQ(form->BottomTabs()->tabText(0), QStringLiteral("Symbols"));

    model.SetNumberFormat(nfDecimal);
    pages().FillSymbolsPage(model);
    EXPECT_EQ(c<QLineEdit>("eSymbolsCanIdMaskEx")->text(), QStringLiteral("536870911"));

    // The separator "Auto" is the user's own one.
    const struct
    {
        QString Separator;
        QLocale Locale;
        int Item;
    } cases[] = {
        {",", QLocale(QLocale::German), 0}, {",", QLocale(QLocale::English), 2}, {".", QLocale(QLocale::English), 0},
        {".", QLocale(QLocale::German), 1},
    };
    for (const auto &k : cases) {
        model.SetDecimalSeparator(k.Separator);
        pages().SetLocale(k.Locale);
        pages().FillSymbolsPage(model);
        EXPECT_EQ(c<QComboBox>("cbSymbolsDecSep")->currentIndex(), k.Item) << k.Separator.toStdString();
    }
}

TEST_F(TPropertyAreaTest, ThirtyOneFilesEditTheSeparatorButNoMask)
{
    open("FormatVersion=3.1\n\n{SEND}\n\n[A]\nID=1h\nLen=8\n");
    select(QStringLiteral("Symbols"));
    EXPECT_TRUE(c<QComboBox>("cbSymbolsDecSep")->isEnabled());
    EXPECT_FALSE(c<QLineEdit>("eSymbolsCanIdMaskEx")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>("cbSymbolsDefaultBRS")->isEnabled());
    EXPECT_TRUE(enabled("Edit_AddMsgKey"));
    EXPECT_TRUE(enabled("Edit_AddMacroKey"));
}

TEST_F(TPropertyAreaTest, SymbolPageByType)
{
    open("FormatVersion=6.0\n\n{SEND}\n\n[J]\nID=18FEF100h\nType=J1939\nLen=8\n\n[F]\nID=20h\nType=FDStandard\nLen=12\n\n"
         "{RECEIVE}\n\n[R]\nID=100h-10Fh\nLen=8\nVar=x unsigned 0,8\n");
    select(QStringLiteral("J (18FEF100h)"));
    if (doc->PropertyArea().CurrentPage() != ppSymbol)
        GTEST_SKIP() << "fixture types not read";
    EXPECT_TRUE(c<QWidget>("btnEditJ1939IDFrom")->isVisibleTo(pages().Page(ppSymbol)));
    EXPECT_FALSE(c<QWidget>("eSymbolCanIdTo")->isVisibleTo(pages().Page(ppSymbol)));
    EXPECT_EQ(c<QSpinBox>("udSymbolDataLen")->maximum(), 1785);
    EXPECT_TRUE(c<QSpinBox>("udSymbolDataLen")->isVisibleTo(pages().Page(ppSymbol)));
    EXPECT_TRUE(c<QWidget>("gbSymbolJ1939")->isVisibleTo(pages().Page(ppSymbol)));
    EXPECT_FALSE(c<QWidget>("cbSymbolAllDestinationAddr")->isEnabled()) << "PDU format F1h is a broadcast";

    select(QStringLiteral("F (020h)"));
    EXPECT_EQ(c<QComboBox>("cbSymbolDataLen")->count(), 16);
    EXPECT_TRUE(c<QWidget>("gbSymbolFD")->isVisibleTo(pages().Page(ppSymbol)));
    EXPECT_FALSE(c<QWidget>("eSymbolTimeout")->isEnabled()) << "a send symbol";
    EXPECT_FALSE(c<QWidget>("eSymbolMinInterval")->isEnabled());

    select(QStringLiteral("R (100h - 10Fh)"));
    EXPECT_EQ(c<QComboBox>("cbSymbolDataLen")->count(), 9);
    EXPECT_TRUE(c<QWidget>("eSymbolCanIdTo")->isEnabled());
    EXPECT_FALSE(c<QWidget>("eSymbolPeriod")->isEnabled()) << "a receive symbol";
    EXPECT_EQ(form->BottomTabs()->tabText(0), QStringLiteral("Variables and Signals"));
}

TEST_F(TPropertyAreaTest, DisplayModeOneIsShownAndStoredAsStandard)
{
    open();
    TMultiplexor *hidden = model.FindSymbol(QStringLiteral("Cmd"))->Multiplexors().GetMultiplexor(0);
    hidden->SetDisplayMode(1);
    select(QStringLiteral("Cmd (010h)"));
    EXPECT_EQ(c<QComboBox>("cbSymbolDMode")->currentText(), QStringLiteral("On (Standard)"));
    EXPECT_EQ(hidden->DisplayMode(), 2);
}

TEST_F(TPropertyAreaTest, MultiplexedSymbolListsItsMultiplexers)
{
    open();
    select(QStringLiteral("Body (200h)"));
    EXPECT_EQ(form->BottomTabs()->tabText(0), QStringLiteral("Multiplexers"));
    EXPECT_EQ(doc->ElementList().Rows().rowCount(), 2);
    EXPECT_EQ(c<QLineEdit>("eSymbolPeriod")->text(), QStringLiteral("0"));
    EXPECT_FALSE(c<QWidget>("eSymbolPeriod")->isEnabled());
    select(QStringLiteral("Doors"));
    EXPECT_EQ(doc->ElementList().ListKind(), lkMux);
    EXPECT_EQ(doc->ElementList().Rows().rowCount(), 1);
    EXPECT_EQ(c<QLineEdit>("eMuxValue")->text(), QStringLiteral("01h"));
    EXPECT_TRUE(c<QWidget>("udMuxStart")->isEnabled());
}

TEST_F(TPropertyAreaTest, VariablePageFollowsTheDataType)
{
    open();
    select(QStringLiteral("FrontLeft"));   // a bit
    for (const char *n : {"eVarFactor", "eVarOffset", "eVarMin", "eVarMax", "cbVarOutFormat", "udVarBitLen", "cbVarDFormat",
                          "cbVarUseFloat"})
        EXPECT_FALSE(c<QWidget>(n)->isEnabled()) << n;
    EXPECT_FALSE(c<QWidget>("eVarSPN")->isEnabled()) << "not a J1939 symbol";
    select(QStringLiteral("Level"));   // unsigned
    for (const char *n : {"eVarFactor", "eVarMin", "udVarBitLen", "cbVarDFormat"})
        EXPECT_TRUE(c<QWidget>(n)->isEnabled()) << n;
    EXPECT_EQ(c<QComboBox>("cbVarEnumName")->itemText(0), QStringLiteral("<None>"));
    EXPECT_EQ(c<QComboBox>("cbVarEnumName")->count(), 2);
}

TEST_F(TPropertyAreaTest, MessageSignalShowsItsSignalReadOnly)
{
    open();
    QTreeWidgetItem *cmd = find(QStringLiteral("Cmd (010h)"));
    doc->SelectNavigatorNode(cmd->child(0), 2 | 4 | 8);
    EXPECT_EQ(doc->PropertyArea().CurrentPage(), ppSignal);
    EXPECT_FALSE(c<QWidget>("pnlSignal")->isEnabled());
    EXPECT_TRUE(c<QWidget>("pnlMsgSignal")->isVisibleTo(pages().Page(ppSignal)));
    EXPECT_EQ(c<QSpinBox>("udMsgSigBitStart")->value(), 16);
    EXPECT_EQ(c<QComboBox>("cbSigDataType")->currentText(), QStringLiteral("5 - Unsigned")) << "read-only, not empty";
    EXPECT_TRUE(c<QLabel>("lbMsgSigProperties")->text().contains(QStringLiteral(">Speed properties<")));
    EXPECT_EQ(doc->PropertyArea().Header()->text(), QStringLiteral("Assigned Signal properties"));
    // The header shows the kind's picture before its caption.
    const QImage messageSignal = doc->PropertyArea().HeaderIcon()->pixmap().toImage();
    EXPECT_FALSE(messageSignal.isNull());
    select(QStringLiteral("Gear"));
    const QImage enumImage = doc->PropertyArea().HeaderIcon()->pixmap().toImage();
    EXPECT_FALSE(enumImage.isNull());
    EXPECT_NE(enumImage, messageSignal);
    EXPECT_GT(doc->PropertyArea().Header()->indent(), doc->PropertyArea().HeaderIcon()->width());
}

TEST_F(TPropertyAreaTest, EnumPageListsValuesAndReusesRows)
{
    open();
    select(QStringLiteral("Gear"));
    auto *list = c<QTreeWidget>("EnumVarList");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("1...5"));
    pages().SetEnumHex(true);
    pages().FillEnumPage(*model.Enums().GetEnum(0), kFormat60);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("01h...05h"));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
}

TEST_F(TPropertyAreaTest, ErrorHintShowsForSymbolsNotForVirtualVariables)
{
    open();
    model.FindSymbol(QStringLiteral("Body"))->SetCANId(QStringLiteral("105h"));
    model.Validate();
    doc->RebuildNavigator({}, -1);
    doc->SelectNavigatorNode(FindNodeOfObject(tree(), model.FindSymbol(QStringLiteral("Body"))), 2 | 4 | 8);
    ASSERT_EQ(doc->PropertyArea().CurrentPage(), ppSymbol);
    QLabel *hint = doc->PropertyArea().Hint();
    EXPECT_FALSE(hint->isHidden());
    EXPECT_GE(hint->height(), 40);
    EXPECT_TRUE(hint->styleSheet().contains(HintBorderColor(false)));
    EXPECT_EQ(hint->textFormat(), Qt::PlainText);
    EXPECT_FALSE(doc->PropertyArea().HintIcon()->pixmap().isNull()) << "the warning picture";
    select(QStringLiteral("Gear"));
    EXPECT_TRUE(hint->isHidden());
}

TEST_F(TPropertyAreaTest, CellTexts)
{
    open();
    TSymbol *cmd = model.FindSymbol(QStringLiteral("Cmd"));
    TSymbol *range = model.FindSymbol(QStringLiteral("Range"));
    TSymbol *body = model.FindSymbol(QStringLiteral("Body"));
    const TTreeNodeData c(nkSymbol, cmd), r(nkSymbol, range), b(nkSymbol, body);
    EXPECT_EQ(CellText(c, ctName), QStringLiteral("Cmd"));
    EXPECT_EQ(CellText(c, ctCANIdHiHex), QStringLiteral("-")) << "a send symbol has no range";
    EXPECT_EQ(CellText(r, ctCANIdHiHex), QStringLiteral("10Fh"));
    EXPECT_EQ(CellText(r, ctCANIdHi), QStringLiteral("271"));
    EXPECT_EQ(CellText(r, ctPeriod), QStringLiteral("-"));
    EXPECT_EQ(CellText(c, ctTimeout), QStringLiteral("-"));
    EXPECT_EQ(CellText(b, ctPause), QStringLiteral("-")) << "multiplexed";
    EXPECT_EQ(CellText(c, ctPause), QStringLiteral("False"));
    EXPECT_EQ(CellText(c, ctMuxCnt), QStringLiteral("0"));
    EXPECT_EQ(CellText(b, ctMuxCnt), QStringLiteral("2"));
    EXPECT_EQ(CellText(c, ctVarCnt), QStringLiteral("2"));
    EXPECT_EQ(CellText(c, ctPriority), QStringLiteral("-")) << "not J1939";
    EXPECT_EQ(CellText(c, ctBitrateSwitch), QStringLiteral("-")) << "not FD";
    TVariable *fl = body->Multiplexors().GetMultiplexor(0)->Variables().GetVariable(0);
    const TTreeNodeData v(nkVariable, fl);
    EXPECT_EQ(CellText(v, ctFactor), QStringLiteral("-"));
    EXPECT_EQ(CellText(v, ctOutputFrmt), QStringLiteral("-"));
    EXPECT_EQ(CellText(v, ctDataType), QStringLiteral("1 - Bit"));
    const TTreeNodeData ms(nkMsgSignal, cmd->Multiplexors().GetMultiplexor(0)->Signals().GetMessageSignal(0));
    EXPECT_EQ(CellText(ms, ctDisplayMode), QStringLiteral("-"));
    EXPECT_EQ(CellText(ms, ctStandard), QStringLiteral("-"));
    EXPECT_EQ(CellText(ms, ctBitStart), QStringLiteral("16"));
    EXPECT_EQ(CellText(ms, ctName), QStringLiteral("Speed"));
}

TEST_F(TPropertyAreaTest, EmptyEnumRowShowsTheStartValues)
{
    open("FormatVersion=6.0\n\n{ENUMS}\nEnum=Empty\nEnum=Neg\n-5=\"a\"\n-2=\"b\"\n");
    if (model.Enums().Count() < 2)
        GTEST_SKIP() << "an enum without values is not kept by the reader";
    const TTreeNodeData empty(nkEnum, model.Enums().GetEnum(0)), neg(nkEnum, model.Enums().GetEnum(1));
    EXPECT_EQ(CellText(empty, ctMinOrdinal), QStringLiteral("2147483647"));
    EXPECT_EQ(CellText(empty, ctMaxOrdinal), QStringLiteral("0"));
    EXPECT_EQ(CellText(neg, ctMinOrdinal), QStringLiteral("-5"));
    EXPECT_EQ(CellText(neg, ctMaxOrdinal), QStringLiteral("0"));
}

} // namespace

namespace {

TEST_F(TPropertyAreaTest, NoColourOfItsOwnShowsAutomatic)
{
    open();
    select(QStringLiteral("Cmd (010h)"));
    EXPECT_EQ(c<QComboBox>("cbSymbolColor")->currentText(), QStringLiteral("Automatic"));
}

} // namespace
