#include "symedit/model/Multiplexor.h"
#include "symedit/model/Symbol.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/NavigatorNode.h"

#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/dialogs/DlgEditJ1939ID.h"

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
        ASSERT_TRUE(doc->OpenFile(fixture(), omNormal)) << lastBox().toStdString();
        form->show();
    }
    template <class T> T *c(const char *name) const { return doc->PropertyArea().Pages().Control<T>(name); }
    void select(const QString &text)
    {
        QTreeWidgetItem *node = find(text);
        ASSERT_TRUE(node) << text.toStdString();
        doc->SelectNavigatorNode(node, 2 | 4 | 8);
    }
    TSymbol *symbol(const QString &text) const { return NodeDataOf(find(text))->_ObjectAsSymbol(); }
    // Types into the edit as the user does and confirms with Enter.
    void type(TzentEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

TEST_F(TPageEditsTest, TypedNameReachesTheModelAndTheNodeAndMarksTheFile)
{
    select(QStringLiteral("Cmd (010h)"));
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
    QTest::keyClicks(id, QStringLiteral("800"));
    EXPECT_EQ(c<QComboBox>("cbSymbolType")->currentIndex(), 1);
}

TEST_F(TPageEditsTest, ReceiveEnablesTheUpperIdAndDisablesThePeriod)
{
    select(QStringLiteral("Cmd (010h)"));
    auto *direction = c<TzentComboBox>("cbSymbolDirection");
    direction->setCurrentIndex(1);
    emit direction->OnChange();
    EXPECT_EQ(symbol(QStringLiteral("Cmd (010h)"))->Direction(), 2);
    EXPECT_TRUE(c<QWidget>("eSymbolCanIdTo")->isEnabled());
    EXPECT_FALSE(c<QWidget>("eSymbolPeriod")->isEnabled());
}

TEST_F(TPageEditsTest, MultiplexerLengthZeroDisablesItsField)
{
    select(QStringLiteral("Doors"));
    auto *length = c<QSpinBox>("udMuxLength");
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
    format->setCurrentIndex(format->findText(QStringLiteral("5.0")));
    emit format->OnChange();
    ASSERT_EQ(model.FormatVersionAsInt(), kFormat50) << lastBox().toStdString();
    EXPECT_TRUE(c<QWidget>("eSymbolsTitel")->isEnabled());
    EXPECT_TRUE(c<QWidget>("eSymbolsCanIdMaskEx")->isEnabled());
    format->setCurrentIndex(format->findText(QStringLiteral("3.1")));
    emit format->OnChange();
    ASSERT_EQ(model.FormatVersionAsInt(), kFormat31) << lastBox().toStdString();
    EXPECT_FALSE(c<QWidget>("eSymbolsTitel")->isEnabled());
    EXPECT_FALSE(c<QWidget>("eSymbolsCanIdMaskEx")->isEnabled());
}

TEST_F(TPageEditsTest, MaskResetModifiesOnlyAnotherMask)
{
    select(QStringLiteral("Symbols"));
    auto *reset = c<QAbstractButton>("btnSymbolsCanIdMaskReset");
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
    EXPECT_TRUE(misc->FileModified());
    EXPECT_EQ(mask->text(), TPropertyPages::MaskText(0x1FFFFFFF, true));
}

TEST_F(TPageEditsTest, J1939ButtonSetsTheIdentifierAndKeepsTheHexOption)
{
    TSymbol *s = symbol(QStringLiteral("Cmd (010h)"));
    s->SetSymbolType(stJ1939PG);
    select(QStringLiteral("Cmd (010h)"));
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
    EXPECT_FALSE(form->Options().EditJ1939CanIdDlgHex);
    answer(true);
    c<QAbstractButton>("btnEditJ1939IDFrom")->click();
    EXPECT_EQ(s->CANIdAsInt(), 0x18FEF100);
    EXPECT_EQ(c<TzentEdit>("eSymbolCanIdFrom")->text(), s->CANId());
}

} // namespace
