/*
 * Checks how a 29-bit J1939 identifier is split into priority, PGN, destination and source, and
 * put together again after an edit. TJ1939IdEditor is tested first without a window, then the
 * dialog through its controls. The last tests run the commands that write an identifier into a
 * symbol or reset the model's mask, with Steps recording the refreshes they request.
 */
#include "symedit/ui/dialogs/DlgEditJ1939ID.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ZentEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace symedit;

TEST(J1939IdEditor, PartsOfAnIdentifier)
{
    // The priority is the top three bits: 18FEF100h shifted right by 26 is 6. The format byte FEh
    // is 240 or more, so F1h belongs to the PGN and there is no destination to edit.
    TJ1939IdEditor e(0x18FEF100);
    EXPECT_EQ(e.PGNText(), "FEF1h");
    EXPECT_EQ(e.Priority(), 6u);
    EXPECT_EQ(e.SourceEntry(), 1) << "source 00h";
    EXPECT_FALSE(e.DestinationEnabled());
    EXPECT_EQ(e.DestinationEntry(), 1) << "Global";
    e.SetHex(false);
    EXPECT_EQ(e.PGNText(), "65265");
    EXPECT_EQ(e.CANID(), 0x18FEF100u) << "the notation changes no bit";
}

TEST(J1939IdEditor, PGNCommit)
{
    // expected is the whole identifier after the commit, and shown is the PGN text written back,
    // which differs from the typed text wherever the low byte went to the destination.
    struct Case { std::uint32_t id; bool hex; const char *text; std::uint32_t expected; const char *shown; };
    const Case cases[] = {
        // PDU1: the low byte becomes the destination address.
        {0x18EA3400, true, "EA12h", 0x18EA1200, "EA00h"},
        {0x18EA3400, true, "EA12", 0x18EA1200, "EA00h"},
        {0x00000000, true, "12", 0x00001200, "0000h"},
        {0x00000000, false, "12", 0x00000C00, "0"},
        {0x18FEF100, false, "$FEF2", 0x18FEF200, "65266"},
        {0x18FEF100, true, "", 0x18000000, "0000h"},
        {0x18FEF100, true, "zz", 0x18000000, "0000h"},
        // Beyond 18 bits only the low bits are taken; the priority stays.
        {0x18FEF100, true, "40000h", 0x18000000, "0000h"},
        {0x18FEF100, true, "7FEF1h", 0x1BFEF100, "3FEF1h"},
    };
    for (const Case &c : cases) {
        // In hex mode a bare 12 means 12h, in decimal mode 0Ch, and $ marks hex in either.
        // Unreadable or empty text counts as 0. For 7FEF1h the low 18 bits are 3FEF1h; shifted
        // left by 8 and joined to priority 6 they give 1BFEF100h.
        TJ1939IdEditor e(c.id);
        e.SetHex(c.hex);
        e.CommitPGNText(c.text);
        EXPECT_EQ(e.CANID(), c.expected) << c.text;
        EXPECT_EQ(e.PGNText(), c.shown) << c.text;
        // The comparison yields 1 or 0, so priority 6 is expected for the identifiers that start
        // with it and 0 for the zero identifier.
        EXPECT_EQ(e.Priority(), 6u * (c.id == 0x18FEF100 || c.id == 0x18EA3400)) << c.text;
    }
}

TEST(J1939IdEditor, AddressEntries)
{
    TJ1939IdEditor e(0x18EA34FF);
    EXPECT_TRUE(e.SourceInvalid());
    // FFh is no valid source, so the list falls back to the entry for 00h.
    EXPECT_EQ(e.SourceEntry(), 1);
    // Entries 0 and 1 of the destination list are 254 and 255 (Global), so address n sits at n +
    // 2. The source list sets aside only entry 0 for 254, so there it sits at n + 1.
    EXPECT_EQ(e.DestinationEntry(), 0x34 + 2);
    e.SetSourceEntry(0);
    EXPECT_EQ(e.CANID() & 0xFF, 254u);
    // Entry -1 means that nothing was picked from the list, so the typed text is read instead.
    e.SetSourceEntry(-1, "$1F");
    EXPECT_EQ(e.CANID() & 0xFF, 0x1Fu);
    e.SetSourceEntry(-1, "300");
    EXPECT_EQ(e.CANID() & 0xFF, 300u & 0xFF) << "only the low 8 bits";
    e.SetDestinationEntry(1);
    EXPECT_EQ((e.CANID() >> 8) & 0xFF, 255u);
    e.SetDestinationEntry(0);
    EXPECT_EQ((e.CANID() >> 8) & 0xFF, 254u);
    e.SetDestinationEntry(12);
    EXPECT_EQ((e.CANID() >> 8) & 0xFF, 10u);
    // 8 does not fit into three bits; it is ignored and the 6 stays.
    e.SetPriority(8);
    EXPECT_EQ(e.Priority(), 6u);
    e.SetPriority(3);
    EXPECT_EQ(e.Priority(), 3u);
}

namespace {
struct J1939Dialog : ::testing::Test
{
    std::vector<TMessageBoxRequest> messages;
    TMessageBoxPresenter previous;
    J1939Dialog()
    {
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            messages.push_back(r);
            return int(mrOk);
        });
    }
    // The presenter captures this fixture, so it must be replaced before the fixture is destroyed.
    ~J1939Dialog() override { SetMessageBoxPresenter(previous); }
};
} // namespace

TEST_F(J1939Dialog, ShowsThePartsAndRewritesInDecimal)
{
    TEditJ1939IDDlg d;
    d.SetCANID(0x18FEF100);
    d.show();
    EXPECT_EQ(d.PGNEdit()->text(), "FEF1h");
    EXPECT_EQ(d.PriorityEdit()->value(), 6);
    EXPECT_EQ(d.SourceAddressComboBox()->currentText(), "00h");
    EXPECT_EQ(d.DestinationAddressComboBox()->currentText(), "Global");
    EXPECT_FALSE(d.DestinationAddressComboBox()->isEnabled());
    d.HexCheckBox()->click();
    EXPECT_EQ(d.PGNEdit()->text(), "65265");
    // Entry 5 is address 4, because entry 0 is taken by 254; unticking Hex rewrites the list as
    // well as the PGN.
    EXPECT_EQ(d.SourceAddressComboBox()->itemText(5), "4");
    EXPECT_EQ(d.CANID(), 0x18FEF100u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(J1939Dialog, PGNEnterCommitsAndKeepsTheDialogOpen)
{
    TEditJ1939IDDlg d;
    d.SetCANID(0x18EA3400);
    d.show();
    QApplication::setActiveWindow(&d);
    d.PGNEdit()->setFocus();
    d.PGNEdit()->selectAll();
    QTest::keyClicks(d.PGNEdit(), "EA12h");
    // The text has not been committed yet, so this Return applies it and must not close the
    // dialog. The later Return finds nothing left to commit and accepts.
    QTest::keyClick(d.PGNEdit(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.PGNEdit()->text(), "EA00h");
    EXPECT_EQ(d.DestinationAddressComboBox()->currentText(), "12h");
    EXPECT_TRUE(d.DestinationAddressComboBox()->isEnabled());
    EXPECT_EQ(d.CANID(), 0x18EA1200u);
    // A destination chosen from the list.
    d.DestinationAddressComboBox()->setCurrentIndex(0x20 + 2);
    // Index 22h less the two leading entries is address 20h.
    EXPECT_EQ(d.CANID(), 0x18EA2000u);
    QTest::keyClick(d.PGNEdit(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(J1939Dialog, SourceAddress255IsReportedAndCancelStillTakesThePriority)
{
    TEditJ1939IDDlg d;
    d.SetCANID(0x18FEF1FF);
    d.show();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Content, "Invalid Source Address!");
    EXPECT_EQ(d.SourceAddressComboBox()->currentText(), "00h");
    EXPECT_EQ(d.CANID() & 0xFF, 0xFFu) << "kept until another source is chosen";
    d.PriorityEdit()->setValue(3);
    d.reject();
    // Priority 3 shifted left by 26 is 0C000000h; the PGN and the invalid source are carried over
    // as they were.
    EXPECT_EQ(d.CANID(), 0x0CFEF1FFu);
}

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Symbol.h"
#include "symedit/ui/dialogs/IdentifierCommands.h"
#include "symedit/ui/dialogs/PropertyCommit.h"
#include "symedit/views/GlobalMisc.h"

namespace {
// Records the requested refreshes in order and reports any node as shown.
struct Steps : ICommitRefresh
{
    std::vector<TRefreshStep> seen;
    void Refresh(TRefreshStep step, void *, int, const QString &) override { seen.push_back(step); }
    bool IsShownNode(const TTreeNodeData *) const override { return true; }
};
} // namespace

TEST(IdentifierCommands, J1939IdentifierAndMaskReset)
{
    TAppSymbols model;
    TSymbol *s = model.Add();
    s->SetSymbolType(stJ1939PG);
    s->SetCANIdAsInt(0x18FEF100);
    Steps steps;
    // The same identifier refreshes the fields but validates nothing.
    EXPECT_FALSE(ApplyJ1939Identifier(*s, 0x18FEF100, nullptr, steps));
    EXPECT_EQ(steps.seen, std::vector<TRefreshStep>{rsCanIdFields});
    // Only the priority differs, 3 instead of 6, and that is enough to count as a change and end
    // with the error hint.
    EXPECT_TRUE(ApplyJ1939Identifier(*s, 0x0CFEF100, nullptr, steps));
    EXPECT_EQ(s->CANIdAsInt(), 0x0CFEF100);
    EXPECT_EQ(steps.seen.back(), rsErrorHint);

    TGLMisc misc(&model);
    misc.SetFileType(ftNormal);
    misc.SetFileModified(false);
    EXPECT_FALSE(ResetCANIdMask(model, &misc));
    EXPECT_FALSE(misc.FileModified()) << "already 1FFFFFFFh";
    // An 11-bit mask differs from the full 29 bits, so this time the reset has something to change
    // and marks the file as modified.
    model.SetCANIdMaskAsInt(0x7FF);
    EXPECT_TRUE(ResetCANIdMask(model, &misc));
    EXPECT_EQ(model.CANIdMaskAsInt(), 0x1FFFFFFF);
    EXPECT_TRUE(misc.FileModified());
}

TEST_F(J1939Dialog, CancellingTheCommandKeepsOnlyTheHexOption)
{
    TAppSymbols model;
    TSymbol *s = model.Add();
    s->SetSymbolType(stJ1939PG);
    s->SetCANIdAsInt(0x18FEF100);
    Steps steps;
    bool hex = true;
    // Armed before the command, because EditJ1939Identifier returns only once its modal dialog has
    // been closed.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TEditJ1939IDDlg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->HexCheckBox()->click();
        d->PriorityEdit()->setValue(2);
        d->reject();
    });
    EXPECT_FALSE(EditJ1939Identifier(nullptr, *s, hex, nullptr, steps));
    // hex is passed by reference and is updated even on cancel. The dialog's reject takes over the
    // priority, but the command then leaves the symbol's identifier alone.
    EXPECT_FALSE(hex);
    EXPECT_EQ(s->CANIdAsInt(), 0x18FEF100);
}
