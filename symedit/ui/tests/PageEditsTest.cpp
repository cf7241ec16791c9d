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

#include <QSpinBox>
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

} // namespace
