#include "common/ZentLanguage.h"
#include "symedit/model/Enums.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/NavigatorCommands.h"
#include "symedit/ui/NavigatorTree.h"
#include "common/controls/ZentTreeView.h"
#include "symedit/ui/dialogs/DlgInsight.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/DragDrop.h"
#include "symedit/views/NavigatorDrag.h"
#include "symedit/views/NavigatorNode.h"

#include <QAction>
#include <QMimeData>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace symedit;
using namespace symedit::test;

namespace {

struct TNavigatorCommandsTest : ::testing::Test, TDocumentFixture
{
    TNavigatorCommands *commands = new TNavigatorCommands(*form, *doc);

    void open(const QByteArray &text = kFixture60)
    {
        ASSERT_TRUE(doc->OpenFile(write(QStringLiteral("n.sym"), text), omNormal)) << lastBox().toStdString();
    }
    void select(QTreeWidgetItem *node) { doc->SelectNavigatorNode(node, 1 | 2 | 4 | 8); }
    void run(const char *action) { form->Action(QLatin1String(action))->trigger(); }
    QTreeWidgetItem *root(TNodeKind kind) const { return doc->Navigator().Root(kind); }
    QTreeWidgetItem *startingWith(const QString &prefix) const
    {
        const auto items = tree()->findItems(prefix, Qt::MatchStartsWith | Qt::MatchRecursive);
        return items.value(0);
    }
    static QStringList childTexts(const QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; node && i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
    QString lastText() const { return boxes.isEmpty() ? QString() : boxes.last().Content; }
    QString selectedText() const { return misc->ActNode() ? misc->ActNode()->text(0) : QString(); }
};

TEST_F(TNavigatorCommandsTest, AddEnumTakesTheFirstFreeNameAndSelectsIt)
{
    open("FormatVersion=6.0 // Do not edit this line!\nTitle=\"E\"\n\n{ENUMS}\nEnum=Enum1\n0=\"a\"\nEnum=Enum3\n0=\"b\"\n");
    select(root(nkEnums));
    run("Edit_AddEnum");
    EXPECT_EQ(childTexts(root(nkEnums)), (QStringList{"Enum1", "Enum2", "Enum3"}));
    EXPECT_EQ(selectedText(), QStringLiteral("Enum2"));
    EXPECT_EQ(model.Enums().Count(), 3);
    EXPECT_TRUE(misc->FileModified());
}

TEST_F(TNavigatorCommandsTest, AddSymbolInAnEmptyFileThenItsFirstMultiplexer)
{
    doc->NewFile(false, kFormat60, false);
    run("Edit_AddSymbol");
    ASSERT_EQ(model.Count(), 1);
    TSymbol *symbol = model.GetSymbol(0);
    EXPECT_EQ(symbol->Name(), QStringLiteral("Symbol1"));
    EXPECT_EQ(symbol->Multiplexors().Count(), 1);
    EXPECT_TRUE(selectedText().startsWith(QStringLiteral("Symbol1 (")));
    EXPECT_EQ(misc->ActNode()->childCount(), 0);    // the plain multiplexer has no node

    // Its free "<Empty>" multiplexer becomes the first named one.
    run("Edit_AddMultiplexer");
    ASSERT_EQ(symbol->Multiplexors().Count(), 1);
    TMultiplexor *mux = symbol->Multiplexors().GetMultiplexor(0);
    EXPECT_EQ(mux->Name(), QStringLiteral("Multiplexer1"));
    EXPECT_EQ(mux->MuxStart(), 0);
    EXPECT_EQ(mux->MuxLength(), 1);
    EXPECT_EQ(selectedText(), QStringLiteral("Multiplexer1"));
    EXPECT_EQ(childTexts(startingWith(QStringLiteral("Symbol1"))), QStringList{"Multiplexer1"});
}

TEST_F(TNavigatorCommandsTest, AddMultiplexerKeepsTheVariablesOfTheEmptyOne)
{
    open();
    QTreeWidgetItem *cmd = startingWith(QStringLiteral("Cmd"));
    select(cmd->child(0));    // Torque, whose node goes when the symbol's children are rebuilt
    run("Edit_AddMultiplexer");
    TSymbol *symbol = NodeDataOf(cmd)->_ObjectAsSymbol();
    ASSERT_EQ(symbol->Multiplexors().Count(), 2);
    TMultiplexor *first = symbol->Multiplexors().GetMultiplexor(0);
    EXPECT_EQ(first->Variables().Count(), 1);
    EXPECT_GE(first->MuxLength(), 0);
    ASSERT_EQ(cmd->childCount(), 2);
    EXPECT_EQ(selectedText(), symbol->Multiplexors().GetMultiplexor(1)->Name());
    QTreeWidgetItem *holder = cmd->child(0)->childCount() ? cmd->child(0) : cmd->child(1);
    EXPECT_EQ(childTexts(holder), (QStringList{"Speed", "Torque"}));
}

TEST_F(TNavigatorCommandsTest, AddVariableBesideTheSelectedOne)
{
    open();
    QTreeWidgetItem *cmd = startingWith(QStringLiteral("Cmd"));
    select(tree()->findItems(QStringLiteral("Torque"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    run("Edit_AddVariable");
    EXPECT_EQ(childTexts(cmd), (QStringList{"Speed", "Torque", "Variable1"}));
    EXPECT_EQ(selectedText(), QStringLiteral("Variable1"));
    EXPECT_EQ(misc->ActNode()->parent(), cmd);
}

TEST_F(TNavigatorCommandsTest, AddKeysUntilTheFunctionKeysRunOut)
{
    open("FormatVersion=3.1 // Do not edit this line!\nTitle=\"K\"\n");
    select(root(nkMsgKeys));
    for (int i = 0; i < 12; ++i)
        run(i % 2 ? "Edit_AddMacroKey" : "Edit_AddMsgKey");
    EXPECT_EQ(root(nkMsgKeys)->childCount() + root(nkMacroKeys)->childCount(), 11);    // F2 to F12
    EXPECT_EQ(model.Keys().MessageCount() + model.Keys().MacroCount(), 11);
}

TEST_F(TNavigatorCommandsTest, CloneInsertsTheCopyAmongItsSiblings)
{
    open();
    QTreeWidgetItem *gear = tree()->findItems(QStringLiteral("Gear"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    select(gear);
    run("Edit_CloneItem");
    EXPECT_EQ(model.Enums().Count(), 2);
    EXPECT_EQ(root(nkEnums)->childCount(), 2);
    EXPECT_EQ(misc->ActNode(), gear);
    QTreeWidgetItem *body = startingWith(QStringLiteral("Body"));
    select(body->child(0));    // a multiplexer: the copy comes with its variables
    const int vars = body->child(0)->childCount();
    run("Edit_CloneItem");
    ASSERT_EQ(body->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(body->child(i)->childCount(), 1) << body->child(i)->text(0).toStdString();
    EXPECT_GE(vars, 1);
}

TEST_F(TNavigatorCommandsTest, DeleteAsksAndASignalTakesItsPlacements)
{
    open();
    QTreeWidgetItem *speed = root(nkSignals)->child(0);
    select(speed);
    answers << mrNo;
    run("Edit_DeleteItem");
    EXPECT_EQ(lastText(), QStringLiteral("Delete item 'Speed' ?"));
    EXPECT_EQ(root(nkSignals)->childCount(), 1);

    answers << mrYes;
    run("Edit_DeleteItem");
    EXPECT_EQ(root(nkSignals)->childCount(), 0);
    EXPECT_EQ(model.Signals().Count(), 0);
    EXPECT_TRUE(tree()->findItems(QStringLiteral("Speed"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    EXPECT_EQ(misc->ActNode(), root(nkSignals));
    EXPECT_TRUE(misc->FileModified());

    images.ChangeLanguage(ZENT_LANGUAGE_GERMAN);
    select(root(nkEnums)->child(0));
    run("Edit_DeleteItem");
    EXPECT_EQ(lastText(), QStringLiteral("Element 'Gear' löschen?"));
    EXPECT_EQ(model.Enums().Count(), 1);
}

TEST_F(TNavigatorCommandsTest, DeleteOnARootAsksNothingAndKeepsEverything)
{
    open();
    select(root(nkSymbols));
    const int boxesBefore = boxes.size();
    run("Edit_DeleteItem");
    EXPECT_EQ(boxes.size(), boxesBefore);
    EXPECT_EQ(model.Count(), 3);
}

TEST_F(TNavigatorCommandsTest, DeletingAMultiplexerRebuildsTheSymbolsChildren)
{
    open();
    QTreeWidgetItem *body = startingWith(QStringLiteral("Body"));
    select(body->child(0));
    answers << mrYes;
    run("Edit_DeleteItem");
    EXPECT_EQ(NodeDataOf(body)->_ObjectAsSymbol()->Multiplexors().Count(), 1);
    EXPECT_EQ(childTexts(body), QStringList{"Lights"});
    EXPECT_EQ(misc->ActNode(), body);

    // Left with only the plain multiplexer, the symbol shows its variables directly.
    QTreeWidgetItem *cmd = startingWith(QStringLiteral("Cmd"));
    select(cmd);
    run("Edit_AddMultiplexer");
    ASSERT_EQ(cmd->childCount(), 2);
    select(startingWith(QStringLiteral("Multiplexer1")));
    answers << mrYes;
    run("Edit_DeleteItem");
    EXPECT_EQ(childTexts(cmd), (QStringList{"Speed", "Torque"}));
}

TEST_F(TNavigatorCommandsTest, DeleteAllOnTheSymbolsRoot)
{
    open();
    select(root(nkSymbols));
    answers << mrYes;
    run("Edit_DeleteAllItems");
    EXPECT_EQ(lastText(), QStringLiteral("Delete all sub-items of '%1' ?").arg(root(nkSymbols)->text(0)));
    EXPECT_EQ(root(nkSymbols)->childCount(), 0);
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(doc->ElementList().Rows().rowCount(), 0);
}

TEST_F(TNavigatorCommandsTest, TheDeleteKeyDeletesExceptWhileEditingALabel)
{
    open();
    QTreeWidgetItem *gear = root(nkEnums)->child(0);
    select(gear);
    form->show();
    gear->setFlags(gear->flags() | Qt::ItemIsEditable);
    tree()->editItem(gear);
    auto *editor = tree()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    answers << mrYes;
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(model.Enums().Count(), 1);
    EXPECT_EQ(answers.size(), 1);    // nothing was asked
    tree()->closePersistentEditor(gear);
    QTest::keyClick(tree(), Qt::Key_Delete);
    EXPECT_EQ(model.Enums().Count(), 0);
}

TEST_F(TNavigatorCommandsTest, AssignSignalPlacesThePickedSignalInTheMultiplexer)
{
    open(QByteArray(kFixture60) + "\n{SIGNALS}\nSig=Temp unsigned 8\n");
    QTreeWidgetItem *level = tree()->findItems(QStringLiteral("Level"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(level, nullptr);
    QTreeWidgetItem *lights = level->parent();
    select(level);    // a variable: its multiplexer takes the signal
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<TInsightDlg *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        offered << dlg->windowTitle();
        int pick = -1;
        for (int n = 0; n < dlg->Rows().VisibleCount(); ++n)
            if (!dlg->Rows().VisibleRow(n)->IsCategory()) {
                offered << dlg->Rows().VisibleRow(n)->Caption();
                if (dlg->Rows().VisibleRow(n)->Caption() == QStringLiteral("Speed"))
                    pick = n;
            }
        dlg->SelectRow(pick);
        dlg->OkButton()->click();
    });
    run("Edit_AddAssignedSignal");
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first(), QStringLiteral("Assign Signal"));
    const TMultiplexor *mux = NodeDataOf(lights)->_ObjectAsMultiplexer();
    ASSERT_EQ(mux->Signals().Count(), 1) << offered.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(childTexts(lights), (QStringList{"Level", "Speed"}));
    EXPECT_EQ(selectedText(), QStringLiteral("Speed"));
    EXPECT_EQ(NodeDataOf(misc->ActNode())->Kind(), nkMsgSignal);
}

TEST_F(TNavigatorCommandsTest, ADropPlacesTheSignalAndShowsItsNode)
{
    open();
    form->show();
    QTreeWidgetItem *speed = root(nkSignals)->child(0);
    QTreeWidgetItem *doors = find(QStringLiteral("Doors"));
    const TMultiplexor *mux = NodeDataOf(doors)->_ObjectAsMultiplexer();
    QMimeData mime;
    mime.setData("application/x-veltrix-symedit-signal", "Speed");
    QString hint;
    auto dropAt = [&](QTreeWidgetItem *target) {
        tree()->expandAll();
        tree()->scrollToItem(target);
        DragDrop::BeginItemDrag(speed, tree(), form.get());
        const QPoint at = tree()->visualItemRect(target).center();
        QDragMoveEvent over(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        commands->Drag()->eventFilter(tree()->viewport(), &over);
        hint = DragDrop::Current() && DragDrop::Current()->HintWindow() ? TDragHintWindow::PlainText(DragDrop::Current()->HintWindow()->Text()) : QString();
        QDropEvent drop(at, Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        commands->Drag()->eventFilter(tree()->viewport(), &drop);
        DragDrop::EndItemDrag(tree());
    };
    misc->SetFileModified(false);
    dropAt(root(nkEnums));    // refused: nothing changes
    EXPECT_FALSE(misc->FileModified());
    EXPECT_EQ(mux->Signals().Count(), 0);

    dropAt(doors);
    EXPECT_EQ(mux->Signals().Count(), 1) << hint.toStdString() << " at " << doors->text(0).toStdString();
    EXPECT_TRUE(misc->FileModified());
    EXPECT_TRUE(childTexts(doors).contains(QStringLiteral("Speed")));
    EXPECT_EQ(misc->ActNode(), tree()->currentItem());
}

struct TRenameTest : TNavigatorCommandsTest
{
    TzentTreeView *view() const { return qobject_cast<TzentTreeView *>(tree()); }
    // F2 on the node; the editor's text, or "-" without an editor.
    QString startRename(QTreeWidgetItem *node)
    {
        select(node);
        form->show();
        run("Edit_RenameItem");
        EXPECT_TRUE(!view()->LabelEditor() || !view()->LabelEditor()->isVisible())
            << "the editor opens after the command has returned";
        QApplication::processEvents();
        return view()->LabelEditor() ? view()->LabelEditor()->text() : QStringLiteral("-");
    }
    void type(const QString &text)
    {
        QLineEdit *editor = view()->LabelEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(TRenameTest, ASymbolIsRenamedByItsNameAlone)
{
    open();
    QTreeWidgetItem *cmd = startingWith(QStringLiteral("Cmd"));
    ASSERT_EQ(startRename(cmd), QStringLiteral("Cmd"));
    const QString idPart = cmd->text(0).mid(3);    // " (010h)"
    type(QStringLiteral("Motor"));
    EXPECT_EQ(cmd->text(0), QStringLiteral("Motor") + idPart);
    EXPECT_EQ(NodeDataOf(cmd)->_ObjectAsSymbol()->Name(), QStringLiteral("Motor"));
    EXPECT_TRUE(misc->FileModified());

    ASSERT_EQ(startRename(cmd), QStringLiteral("Motor"));
    type(QString());    // an empty name keeps the old one
    EXPECT_EQ(cmd->text(0), QStringLiteral("Motor") + idPart);
    EXPECT_EQ(NodeDataOf(cmd)->_ObjectAsSymbol()->Name(), QStringLiteral("Motor"));
}

TEST_F(TRenameTest, ADuplicateNameIsRefusedWithTheMessage)
{
    open();
    QTreeWidgetItem *doors = find(QStringLiteral("Doors"));
    ASSERT_EQ(startRename(doors), QStringLiteral("Doors"));
    type(QStringLiteral("Lights"));
    EXPECT_EQ(NodeDataOf(doors)->_ObjectAsMultiplexer()->Name(), QStringLiteral("Doors"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().Content.contains(QStringLiteral("already in use"))) << boxes.last().Content.toStdString();
    ASSERT_NE(view()->LabelEditor(), nullptr);    // reopened with the refused text
    EXPECT_EQ(view()->LabelEditor()->text(), QStringLiteral("Lights"));
}

TEST_F(TRenameTest, RootsAndKeysAreNotEdited)
{
    open("FormatVersion=3.1 // Do not edit this line!\nTitle=\"K\"\n");
    EXPECT_EQ(startRename(root(nkSymbols)), QStringLiteral("-"));
    select(root(nkMsgKeys));
    run("Edit_AddMsgKey");
    ASSERT_EQ(root(nkMsgKeys)->childCount(), 1);
    EXPECT_EQ(startRename(root(nkMsgKeys)->child(0)), QStringLiteral("-"));
}

} // namespace
