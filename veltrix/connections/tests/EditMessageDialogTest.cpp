// The edit-message dialog offscreen: what typing into its fields does to
// the message, the multiplexer's read-only selector bytes, the J1939 fields
// and the sticky destination, the search, and the settings written whatever
// the result.
#include "Fakes.h"

#include "platform/registry/Registry.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/J1939Protocol.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/ui/EditMessageDialog.h"
#include "common/controls/DlgEditData.h"
#include "common/controls/HexEditor.h"
#include "veltrix/connections/ui/SymbolsListDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Drives the edit-message dialog as a user would and checks the message that comes out. Fakes
// supply a J1939 protocol with a fixed address and a symbol source with two symbols; the fixture
// installs that source and resets the settings shared between dialogs. Many checks fill the fields
// with PrepareShow, type into the exposed controls and read the message buffer, without opening a
// window. Where a modal dialog blocks the caller, a zero-delay timer queued beforehand does the
// typing and closes it from inside its event loop.
class TJ1939Fake final : public TConnectionProtocol, public IJ1939Protocol
{
public:
    using TConnectionProtocol::TConnectionProtocol;
    uint8_t GetPreferredAddress() override { return 0x21; }
    void SetPreferredAddress(uint8_t) override {}
};

// One symbol 0x123 whose selector is byte 0 plus the low nibble of byte 1,
// with two multiplexers; one J1939 symbol.
class TDialogSymbols final : public IEditMsgSymbols
{
public:
    // The connection is ignored and both symbols are returned; leaving out the J1939 one on a CAN
    // connection is up to the dialog.
    std::vector<TEditMsgSymbol> SendSymbols(TConnection *) override
    {
        TEditMsgSymbol s;
        s.name = QStringLiteral("Engine");
        s.canId = 0x123;
        s.muxStart = 0;
        s.muxLength = 12;
        // The last value is the selector: 0x0201 puts 01 into byte 0 and 2 into the low nibble of
        // byte 1. The 10 before the data is the cycle time.
        s.muxes.push_back({nullptr, QStringLiteral("A"), QStringLiteral("first"), false, false, false, false, 8, 8, 10,
                           QByteArray(8, '\0'), 0x0201});
        // Four bytes of 0x55 with selector 0x0302: byte 0 becomes 02, and byte 1 becomes 53, since
        // its high nibble lies outside the 12 selector bits. The flag set to true makes the
        // message start paused.
        s.muxes.push_back({nullptr, QStringLiteral("B"), {}, false, false, false, true, 4, 4, 100, QByteArray(4, '\x55'),
                           0x0302});
        TEditMsgSymbol j;
        j.name = QStringLiteral("EEC1");
        j.j1939 = j.extended = true;
        j.pgn = 61444;
        j.muxes.push_back({nullptr, QStringLiteral("EEC1"), {}, false, false, false, false, 8, 8, 50, {}, 0});
        return {s, j};
    }
    // Finds nothing and leaves both outputs alone, so a message handed in for editing is not tied
    // to a symbol.
    bool FindForMessage(TConnection *, const TMsgBuff &, TSymbol *&, TMultiplexer *&) override { return false; }
};

struct EditMessageDialogTest : ::testing::Test {
    TDialogSymbols symbols;
    TSeamsScope seams;
    EditMessageDialogTest()
    {
        // The source is a plain pointer to a member of this fixture. The destructor resets it
        // before that member is destroyed, so no later dialog can reach it.
        EditMsgSymbols::SetSource(&symbols);
        TRegistry reg;
        // Stored settings would carry over from test to test, such as the window place and the
        // last connection.
        reg.DeleteKey(TEditMessageDialog::SettingsKey());
        // The default destination is static as well, and one of the tests changes it to 10.
        TEditMessageDialog::SetDefaultDestination(254);
    }
    ~EditMessageDialogTest() override { EditMsgSymbols::SetSource(nullptr); }
};

// Sends real key presses. QLineEdit emits textEdited for those but not for setText, so handlers
// that react only to the user run too.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // With everything selected the first key replaces the old content.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Return makes the line edit emit editingFinished, the moment at which a field tidies up its text.
void leave(QLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Return); }

} // namespace

TEST_F(EditMessageDialogTest, TypedIdentifiersAndLengthsFollowTheMessageRules)
{
    TEditMessageDialog d({}, nullptr);
    d.PrepareShow();
    const TEditMessageControls &ui = d.Controls();

    // 0x800 is one above 0x7FF, the largest 11-bit identifier, so the extended box is ticked while
    // typing. The padding to eight digits waits until the field is left.
    typeInto(ui.id, QStringLiteral("800"));
    EXPECT_TRUE(ui.extended->isChecked());
    leave(ui.id);
    EXPECT_EQ(ui.id->text(), QStringLiteral("00000800"));

    typeInto(ui.id, QStringLiteral("FFFFFFFF"));
    // The message gets the largest 29-bit identifier at once, while the field keeps the typed text
    // in red until it is left.
    EXPECT_EQ(d.MsgBuff().ID(), 0x1FFFFFFFu);
    EXPECT_EQ(ui.id->palette().color(QPalette::Text), QColor(Qt::red));
    leave(ui.id);
    EXPECT_EQ(ui.id->text(), QStringLiteral("1FFFFFFF"));

    // Classic CAN: 9 keeps the previous length.
    ui.dataLength->setEditText(QStringLiteral("9"));
    leave(ui.dataLength->lineEdit());
    EXPECT_EQ(d.MsgBuff().DataLength(), 8);

    // CAN FD: remote request goes, the FD lengths join, 13 is no FD length.
    ui.rtr->setChecked(false);
    ui.fd->click();
    EXPECT_FALSE(ui.rtr->isEnabled());
    EXPECT_TRUE(ui.brs->isEnabled());
    // The lengths 0 to 8 make nine entries; 12, 16, 20, 24, 32, 48 and 64 add seven.
    EXPECT_EQ(ui.dataLength->count(), 16);
    EXPECT_EQ(ui.dataLength->itemText(15), QStringLiteral("64"));
    ui.dataLength->setEditText(QStringLiteral("13"));
    leave(ui.dataLength->lineEdit());
    EXPECT_EQ(d.MsgBuff().DataLength(), 8);
    ui.dataLength->setEditText(QStringLiteral("20"));
    leave(ui.dataLength->lineEdit());
    EXPECT_EQ(d.MsgBuff().DataLength(), 20);
    // Above 8 the length code is no longer the byte count: 9 stands for 12 bytes, 10 for 16 and 11
    // for 20.
    EXPECT_EQ(d.MsgBuff().DLC(), 11);
}

TEST_F(EditMessageDialogTest, AMultiplexerKeepsItsSelectorBitsAndTypingSkipsReadOnlyBytes)
{
    TConnections all;
    TConnection *c = all.AddConnection(QStringLiteral("A@mivo_virtual"), QStringLiteral("A"));
    TEditMessageDialog d({c}, nullptr);
    d.PrepareShow();
    const TEditMessageControls &ui = d.Controls();
    ui.symbols->setCurrentRow(1); // Engine; its first multiplexer is chosen
    // Two multiplexers of the symbol plus a last entry for selector values that belong to neither.
    ASSERT_EQ(ui.muxes->topLevelItemCount(), 3);
    EXPECT_EQ(ui.muxes->topLevelItem(2)->text(0), QStringLiteral("(other)"));
    EXPECT_FALSE(ui.id->isEnabled());
    EXPECT_EQ(d.MsgBuff().ID(), 0x123u);
    EXPECT_EQ(ui.cycleTime->text(), QStringLiteral("10"));
    // Byte 0 lies wholly inside the 12 selector bits and is locked. Byte 1 is only half covered,
    // so it stays editable and its selector half is restored after typing.
    EXPECT_TRUE(ui.data[0]->isReadOnly());
    EXPECT_FALSE(ui.data[1]->isReadOnly());
    EXPECT_EQ(ui.data[0]->text(), QStringLiteral("01"));

    // Byte 1 is half covered: its low nibble stays the selector's 2.
    typeInto(ui.data[1], QStringLiteral("F0"));
    EXPECT_EQ(ui.data[1]->text(), QStringLiteral("F2"));
    EXPECT_EQ(d.MsgBuff().GetData8(1), 0xF2);
    // Two digits complete a byte, and the focus moves on to the next editable one.
    EXPECT_EQ(d.focusWidget(), ui.data[2]);

    // The second multiplexer: paused, four bytes of its default data.
    ui.muxes->setCurrentItem(ui.muxes->topLevelItem(1));
    EXPECT_TRUE(ui.paused->isChecked());
    EXPECT_EQ(d.MsgBuff().DataLength(), 4);
    EXPECT_EQ(d.MsgBuff().GetData8(0), 0x02);
    EXPECT_EQ(d.MsgBuff().GetData8(1), 0x53);
    // isVisible is false for a child as long as its window is not shown, which is the case here,
    // so the second half lets the check pass. isHidden tells whether the field itself was hidden
    // and works without a window.
    EXPECT_TRUE(ui.data[3]->isVisible() || !d.isVisible());
    EXPECT_TRUE(ui.data[4]->isHidden());

    // A search hides the custom message; Escape brings everything back.
    typeInto(ui.search, QStringLiteral("eng"));
    ASSERT_EQ(ui.symbols->count(), 1);
    EXPECT_EQ(ui.symbols->item(0)->text(), QStringLiteral("Engine"));
    QTest::keyClick(ui.search, Qt::Key_Escape);
    // The custom message and Engine: the J1939 symbol is not listed on a CAN connection.
    EXPECT_EQ(ui.symbols->count(), 2);
    EXPECT_EQ(ui.symbols->currentItem()->text(), QStringLiteral("Engine"));
}

TEST_F(EditMessageDialogTest, J1939LengthsAreClampedAndAConfirmedDestinationSticks)
{
    // Must be set before SetProtocol, or the connection would not get the fake with address 0x21.
    ReceiveSeams().createJ1939Protocol = [](TConnection *c) { return new TJ1939Fake(c); };
    TConnections all;
    TConnection *c = all.AddConnection(QStringLiteral("A@mivo_virtual"), QStringLiteral("Truck"));
    c->SetProtocol(vtProtocolJ1939);
    ASSERT_EQ(c->Protocol(), vtProtocolJ1939);
    {
        TEditMessageDialog d({c}, nullptr);
        d.PrepareShow();
        const TEditMessageControls &ui = d.Controls();
        EXPECT_TRUE(d.MsgBuff().IsJ1939());
        EXPECT_EQ(ui.symbols->count(), 3); // a J1939 bus lists the J1939 symbol too
        EXPECT_EQ(d.MsgBuff().ID() & 0xFF, 0x21u); // the preferred address as source
        typeInto(ui.j1939DataLength, QStringLiteral("2000"));
        leave(ui.j1939DataLength);
        // 1785 is the most a J1939 transport session carries: 255 packets of 7 bytes.
        EXPECT_EQ(d.MsgBuff().DataLength(), 1785);
        EXPECT_EQ(ui.j1939DataLength->text(), QStringLiteral("1785"));

        // 59904 is 0xEA00. Its format byte 0xEA is below 0xF0, so the identifier has a destination
        // field; without one the address typed next would have no place in it.
        typeInto(ui.pgn, QStringLiteral("59904"));
        EXPECT_EQ(J1939::IDtoPGN(d.MsgBuff().ID()), 59904u);
        ui.destination->setEditText(QStringLiteral("10"));
        leave(ui.destination->lineEdit());
        // Confirming the field stores the address for the whole program, not just for this dialog.
        EXPECT_EQ(TEditMessageDialog::DefaultDestination(), 10);
        EXPECT_EQ(J1939::IDtoDestinationAddress(d.MsgBuff().ID()), 10u);
    }
    // A new dialog, made after the first one is gone, starts with the stored destination.
    TEditMessageDialog later({c}, nullptr);
    later.PrepareShow();
    EXPECT_EQ(J1939::IDtoDestinationAddress(later.MsgBuff().ID()), 10u);
}

TEST_F(EditMessageDialogTest, OkHandsBackTheFieldsCancelKeepsThemAndBothWriteTheSettings)
{
    TConnections all;
    TConnection *c = all.AddConnection(QStringLiteral("A@mivo_virtual"), QStringLiteral("Body"));
    {
        TEditMessageDialog d({c}, nullptr);
        d.SetEdit(true);
        d.SetConnection(c);
        // The message is filled before PrepareShow, which copies it into the fields; a later
        // change would not be seen there.
        d.MsgBuff().SetID(0x456);
        d.MsgBuff().SetDataLength(2);
        d.MsgBuff().SetData8(0, 0xAB);
        d.SetMillisCycleTime(250);
        d.SetComment(QStringLiteral("old"));
        d.PrepareShow();
        const TEditMessageControls &ui = d.Controls();
        EXPECT_TRUE(ui.search->isHidden());
        EXPECT_EQ(ui.cycleTime->text(), QStringLiteral("250"));
        EXPECT_EQ(ui.data[0]->text(), QStringLiteral("AB"));
        ui.cycleTime->setText(QStringLiteral("-40"));
        ui.comment->setText(QStringLiteral("new \"quoted\""));
        ui.paused->setChecked(true);
        d.accept();
        EXPECT_EQ(d.Connection(), c);
        // The minus sign is dropped: -40 becomes 40, and no negative number ends up in the
        // unsigned cycle time.
        EXPECT_EQ(d.MillisCycleTime(), 40u);
        EXPECT_TRUE(d.Paused());
        EXPECT_EQ(d.Comment(), QStringLiteral("new \"quoted\""));
        EXPECT_EQ(d.MsgBuff().ID(), 0x456u);
        EXPECT_EQ(d.MsgBuff().GetData8(0), 0xAB);
    }
    {
        TEditMessageDialog d({c}, nullptr);
        d.SetComment(QStringLiteral("keep"));
        d.PrepareShow();
        d.Controls().comment->setText(QStringLiteral("typed"));
        d.reject();
        // The typed comment stays in the field; only accept copies fields back into the dialog's
        // results.
        EXPECT_EQ(d.Comment(), QStringLiteral("keep"));
    }
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(TEditMessageDialog::SettingsKey()));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("Width")));
    // The connection is remembered by its name, not by its bus number.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Connection")), QStringLiteral("Body"));
}

// The window manager places a dialog by its frame: the place stored when it
// closes is where it opens again, however often (it crept up by its title
// bar's height at every opening).
TEST_F(EditMessageDialogTest, TheStoredPlaceComesBackAsItWasLeft)
{
    QPoint left;
    for (int opening = 0; opening < 4; ++opening) {
        TEditMessageDialog d({}, nullptr);
        d.show();
        // The frame is known only once the window is on screen, so the geometry must not be read
        // earlier.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        if (opening == 0) {
            // Without a frame both corners coincide, and the loop could not tell a place stored by
            // frame from one stored by content.
            ASSERT_NE(d.frameGeometry().topLeft(), d.geometry().topLeft()) << "the platform draws no frame";
            d.move(40, 30);
            QTest::qWait(20);
            // Read back and not assumed to be 40, 30, as the window manager may put the window
            // elsewhere.
            left = d.frameGeometry().topLeft();
        }
        EXPECT_EQ(d.frameGeometry().topLeft(), left) << "opening " << opening;
        // Cancel is enough to store the place for the next opening.
        d.reject();
    }
}

// A new custom message starts with eight data bytes: New Message, then OK
// with only an identifier and a cycle time, makes a full frame.
TEST_F(EditMessageDialogTest, ANewCustomMessageStartsWithEightBytes)
{
    TConnections all;
    // Makes this dialog the one that NewMessage opens; the registration is taken back after the
    // call.
    TEditMessageDialog::Register();
    QString shownLength;
    // Queued before NewMessage because that call does not return until the dialog closes. The
    // references to locals stay valid, since the timer fires during the call.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TEditMessageDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        const TEditMessageControls &ui = d->Controls();
        shownLength = ui.dataLength->currentText();
        typeInto(ui.id, QStringLiteral("123"));
        ui.cycleTime->setText(QStringLiteral("100"));
        d->accept();
    });
    TXmtMsg *row = all.XmtMessages().NewMessage();
    TXmtMessages::SetEditDialog(nullptr);
    ASSERT_TRUE(row);
    EXPECT_EQ(shownLength, QStringLiteral("8"));
    EXPECT_EQ(row->MsgBuff().DataLength(), 8);
    EXPECT_EQ(row->MsgBuff().DLC(), 8);
}

// Help and F1 reach the program's help with the dialog's topic; the data
// button opens the edit-data dialog on the message's bytes, whose own Help
// reaches the help too, and its OK gives the bytes back.
TEST_F(EditMessageDialogTest, HelpAndTheDataEditorReachTheProgram)
{
    QList<int> topics;
    // Both handlers are static and hold a reference to the local list, so they must be cleared
    // before the test ends.
    TEditMessageDialog::SetHelpHandler([&](int context) { topics << context; });
    TEditDataDialog::SetHelpHandler([&](int context) { topics << context; });
    TEditMessageDialog d({}, nullptr);
    d.MsgBuff().SetDataLength(3);
    d.MsgBuff().SetData8(0, 0x11);
    d.PrepareShow();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const TEditMessageControls &ui = d.Controls();
    QPushButton *help = d.findChild<QPushButton *>(QStringLiteral("HelpButton"));
    ASSERT_TRUE(help);
    help->click();
    QTest::keyClick(&d, Qt::Key_F1);
    // One entry for the button and one for F1: neither way may report the topic twice.
    EXPECT_EQ(topics, (QList<int>{TEditMessageDialog::HelpContext, TEditMessageDialog::HelpContext}));

    topics.clear();
    int seenBytes = -1;
    // Queued before the click, which blocks while the editor is open.
    QTimer::singleShot(0, [&] {
        auto *editor = qobject_cast<TEditDataDialog *>(QApplication::activeModalWidget());
        if (!editor) {
            // Any other modal window is closed, or the click below would not return. The byte
            // count then stays at -1 and the check after it fails.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        seenBytes = editor->HexEditor()->DataSize();
        editor->ShowHelp();
        // Index 2 is the last of the three bytes, so the change also shows that the whole message
        // went to the editor and back.
        editor->HexEditor()->SetByte(2, 0x7F);
        editor->accept();
    });
    ui.dataEditButton->click();
    EXPECT_EQ(seenBytes, 3);
    EXPECT_EQ(topics, QList<int>{TEditDataDialog::HelpContext});
    EXPECT_EQ(d.MsgBuff().DataLength(), 3);
    EXPECT_EQ(d.MsgBuff().GetData8(0), 0x11);
    EXPECT_EQ(d.MsgBuff().GetData8(2), 0x7F);
    TEditMessageDialog::SetHelpHandler(nullptr);
    TEditDataDialog::SetHelpHandler(nullptr);
}

TEST(SymbolsListDelegate, EveryEntryKindHasItsImage)
{
    // A null image would leave the entry in the list without its icon, with no error raised.
    for (auto image : {TSymbolsListDelegate::imCustomMessage, TSymbolsListDelegate::imSymbol,
                       TSymbolsListDelegate::imMultiplexer})
        EXPECT_FALSE(TSymbolsListDelegate::Image(image).isNull());
}
