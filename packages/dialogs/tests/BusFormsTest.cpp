// The connection, filter and selection forms offscreen, driven with real
// clicks and keys where a fault would show.
#include "DialogTestSupport.h"
#include "FakeHost.h"

#include "common/controls/ZentButton.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentPanel.h"
#include "common/controls/ZentUpDown.h"
#include "packages/dialogs/BusDialogs.h"
#include "packages/dialogs/BusDialogsTexts.h"
#include "platform/registry/Registry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A host with a virtual and a USB device; the USB device has two nets.
struct THost
{
    TFakeApp app;
    THost()
    {
        app.client.acceptedDevices = {"mivo_virtual", "mivo_usb"};
        // Nets are keyed by device name, then by net number; the pair holds the net name and a
        // hardware number. Virtual1 has hardware 0, for which no entry is made, while both USB
        // nets share hardware 9.
        app.client.nets["mivo_virtual"] = {{1, {"Virtual1", 0}}};
        app.client.nets["mivo_usb"] = {{2, {"Fast", 9}}, {3, {"Slow", 9}}};
        // Name, number of channels and channel counted from 0. With more than one channel the net
        // list shows the channel counted from 1.
        app.client.hardware[9] = {"USB-Twin", 2, 0};
        app.client.bitrates[2] = 500000;
        app.client.bitrates[3] = 125000;
    }
};

// Reads one column from top to bottom, so comparing the result checks the sort order as well as
// the texts.
QStringList rows(QTreeWidget *list, int column = 0)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// The connection forms keep their sort settings beyond their own lifetime. Tests that show such a
// form call this first, otherwise a sort order left by an earlier test could reorder the rows they
// expect.
void clearConnectSettings()
{
    TRegistry reg;
    reg.DeleteKey("Software\\Zent\\Veltrix\\6.0\\Dialogs\\Connect");
}

} // namespace

// Follows a plain CAN connection from the empty form to the host: tabs from the devices, rows from
// the nets of the current tab, and OK writing the choice to the fake connections.
TEST(AddConnectionDialog, CreatesTheConnectionOfTheChosenNet)
{
    clearConnectSettings();
    THost host;
    // One connection exists already, so the proposed name must carry the number 2.
    host.app.connections.add(1, "One");
    TAddConnectionDialog form;
    form.SetApplication(&host.app);
    form.show();
    ASSERT_EQ(form.DeviceTabControl->count(), 2);
    EXPECT_EQ(form.DeviceTabControl->tabText(1), "USB");
    EXPECT_EQ(form.NameEdit->text(), ZentFormat(DlgAddConnection_ConnectionFmt, {2}));
    EXPECT_FALSE(form.J1939AddressLabel->isVisible()) << "CAN has no preferred address";
    form.DeviceTabControl->setCurrentIndex(1);
    EXPECT_EQ(rows(form.NetListView), QStringList({"Fast", "Slow"}));
    // Channel 0 of the twin device is shown as channel 1.
    EXPECT_EQ(rows(form.NetListView, 1).first(), ZentFormat(DlgAddConnection_HardwareChannelFmt, {QStringLiteral("USB-Twin"), 1}));
    // Row 1 is "Slow", not the first row, so the test shows that the chosen net is used and not a
    // default.
    form.NetListView->setCurrentItem(form.NetListView->topLevelItem(1));
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_TRUE(form.Result());
    // The fake notes a new connection as net@device|name.
    EXPECT_EQ(host.app.connections.added, QStringList({"Slow@mivo_usb|" + form.NameEdit->text()}));
    auto &made = *host.app.connections.items.back();
    EXPECT_TRUE(made.f_IsEnabled); // "Enable Connection" is checked by default
    // Zero means that the updates begun on the connection were also ended.
    EXPECT_EQ(made.updateDepth, 0);
}

// Two separate hosts are used: the first has a device without nets, the second an existing J1939
// connection whose address feeds the proposal.
TEST(AddConnectionDialog, RefusesWithoutNetAndWithABadJ1939Address)
{
    clearConnectSettings();
    THost host;
    host.app.f_GetJ1939Enabled = true;
    host.app.client.nets["mivo_virtual"].clear();
    host.app.client.acceptedDevices = {"mivo_virtual"};
    {
        TAddConnectionDialog form;
        form.SetApplication(&host.app);
        form.show();
        EXPECT_TRUE(form.NetListView->isHidden());
        // Return on the form acts like OK, which needs a net.
        QTest::keyClick(&form, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible()); // no net: refused with a beep
    }
    THost j1939;
    j1939.app.f_GetJ1939Enabled = true;
    auto &existing = j1939.app.connections.add(1, "J");
    existing.f_Protocol = vtProtocolJ1939;
    // The proposal is one above this address, hence 251 below.
    existing.preferredAddress = 250;
    TAddConnectionDialog form;
    form.SetApplication(&j1939.app);
    form.show();
    EXPECT_EQ(form.J1939AddressUpDown->AsInteger(), 251);
    // Index 1 is J1939, as the protocol of the finished connection confirms; only then does the
    // address field appear.
    form.ProtocolComboBox->setCurrentIndex(1);
    EXPECT_TRUE(form.J1939AddressEdit->isVisible());
    // An address has to fit into 0 to 255, so 300 must be refused.
    form.J1939AddressEdit->setText("300");
    // Collects the message boxes the form asks for, so the test can check their number and type
    // while the click returns.
    TMessageBoxRecorder boxes;
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].Type, mtError);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(j1939.app.connections.added.isEmpty());
    // The same form must still be usable after the refusal: a valid address now goes through and
    // reaches the new connection.
    form.J1939AddressEdit->setText("17");
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    ASSERT_TRUE(form.Result());
    auto &made = *j1939.app.connections.items.back();
    EXPECT_EQ(made.f_Protocol, vtProtocolJ1939);
    EXPECT_EQ(made.preferredAddress, 17);
}

TEST(AddConnectionDialog, TheNameColumnOpensWideEnoughForTwentyLetters)
{
    clearConnectSettings();
    THost host;
    TAddConnectionDialog form;
    form.SetApplication(&host.app);
    form.show();
    // Measured in the list's own font, so the check holds for other fonts too. With an X 8 pixels
    // wide, the column has to be 160 to 192 pixels wide; the extra 32 leave room for margins.
    const int twenty = form.NetListView->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('X')));
    EXPECT_GE(form.NetListView->columnWidth(0), twenty);
    EXPECT_LE(form.NetListView->columnWidth(0), twenty + 32);
}

TEST(AddConnectionDialog, ACanFdNetsBitRatesAreShownWhole)
{
    clearConnectSettings();
    THost host;
    host.app.client.bitrates[1] = 500000;
    // A text given for a net takes the place of the one made from its plain bit rate.
    host.app.client.bitrateTexts[1] = QStringLiteral("Nominal 500 kBit/s, Data 2 MBit/s, sample points 80 % and 75 %");
    TAddConnectionDialog form;
    form.SetApplication(&host.app);
    form.show();
    ASSERT_EQ(rows(form.NetListView, 2), QStringList({host.app.client.bitrateTexts[1]}));
    QTreeWidget *list = form.NetListView;
    // All three columns have to fit into the visible area, the last with its full text width.
    // QTreeView redeclares sizeHintForColumn as protected, so it is called through the base class,
    // where it is public; the override still runs.
    EXPECT_GE(list->viewport()->width(), list->columnWidth(0) + list->columnWidth(1) + static_cast<QAbstractItemView *>(list)->sizeHintForColumn(2));
}

TEST(AddConnectionDialog, SortSettingsSurviveIntoTheNextCall)
{
    clearConnectSettings();
    THost host;
    // Only the USB device is offered, so both its nets show at once and their order can be
    // compared.
    host.app.client.acceptedDevices = {"mivo_usb"};
    {
        TAddConnectionDialog form;
        form.SetApplication(&host.app);
        form.show();
        // The list starts sorted by name, ascending. A click on the current sort column turns the
        // direction round.
        form.HeaderClicked(0); // name, now descending
        EXPECT_EQ(rows(form.NetListView), QStringList({"Slow", "Fast"}));
        // A click on another column changes the key but keeps the direction: 500000 comes before
        // 125000, so "Fast" is first.
        form.HeaderClicked(2); // bit rate, still descending
        EXPECT_EQ(rows(form.NetListView), QStringList({"Fast", "Slow"}));
    }
    // The first form is destroyed by now, so the order can only come from the stored settings.
    TAddConnectionDialog again;
    again.SetApplication(&host.app);
    again.show();
    EXPECT_EQ(again.SortType(), stBitrate);
    EXPECT_TRUE(again.SortDescending());
    EXPECT_EQ(rows(again.NetListView), QStringList({"Fast", "Slow"}));
}

TEST(AddConnectionDialog, ConnectionUpdateIsClosedWhenTheHostRaises)
{
    clearConnectSettings();
    THost host;
    // The fake raises while the new connection is being enabled, that is, after it was created and
    // its update begun.
    host.app.connections.newRaisesOnEnable = true;
    TAddConnectionDialog form;
    form.SetApplication(&host.app);
    form.show();
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Exceptions must not pass through Qt's event handling, so the form keeps the error, closes as
    // rejected and throws it again here, outside the click.
    EXPECT_THROW(form.RethrowPending(), EOleSysError);
    auto &made = *host.app.connections.items.back();
    EXPECT_EQ(made.updateDepth, 0);
    // The depth alone would also be 0 if no update had been begun; the count shows that it was
    // begun and ended exactly once.
    EXPECT_EQ(made.endUpdates, 1);
    EXPECT_FALSE(form.Result());
}

// Without a host the calls return their empty value at once instead of opening a form: no object,
// -1 or an empty string.
TEST(AddConnectionDialog, ExportGivesNothingWithoutApplication)
{
    EXPECT_FALSE(AddConnectionDialog(nullptr));
    EXPECT_FALSE(ChangeConnectionDialog(nullptr));
    EXPECT_EQ(SelectBusDialog(nullptr, sbTrace), -1);
    EXPECT_EQ(SelectConnectionsDialog(nullptr, "x"), "");
    // Starts with a text to prove that the reference parameter is cleared and not just left alone.
    QString selection = "keep";
    SelectConnections2Dialog(nullptr, selection);
    EXPECT_EQ(selection, "");
    EXPECT_FALSE(AddMessageFilterDialog(nullptr));
    TFakeApp app;
    // A host alone is not enough to edit; there must be a filter as well.
    EXPECT_FALSE(EditMessageFilterDialog(&app, nullptr));
}

// The connection uses a device that the client does not accept. Its tab must still be there and be
// the current one, with a message in place of the net list.
TEST(ChangeConnectionDialog, OwnDeviceKeepsItsTabWithoutDriver)
{
    clearConnectSettings();
    THost host;
    host.app.client.acceptedDevices = {"mivo_usb"};
    TFakeConnection connection;
    connection.f_Name = "Motor";
    connection.f_Connection = "CAN9@mivo_pci";
    connection.f_Device = "mivo_pci";
    connection.f_IsEnabled = true;
    // The form gets no host of its own here; it reaches it through the connection.
    connection.f_Application = ComPtr<IVTApplication>(&host.app);
    TChangeConnectionDialog form;
    form.SetConnection(&connection);
    form.show();
    ASSERT_EQ(form.DeviceTabControl->count(), 2);
    EXPECT_EQ(form.TabIndexToDevice(), "mivo_pci");
    EXPECT_TRUE(form.NetListView->isHidden());
    EXPECT_EQ(form.NetListPanel->Caption(), ZentFormat(DlgChangeConnection_DriverNotLoadedFmt, {QStringLiteral("PCI")}));
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible()); // no net to choose
    // The current device is mivo_pci, as checked above, so the condition is false and index 1, the
    // USB tab, is chosen.
    form.DeviceTabControl->setCurrentIndex(form.TabIndexToDevice() == "mivo_usb" ? 0 : 1);
    EXPECT_EQ(rows(form.NetListView), QStringList({"Fast", "Slow"}));
    form.EnableCheckBox->setChecked(false);
    // No row was clicked on the new tab, so the first net, "Fast", is taken.
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_EQ(connection.f_Connection, "Fast@mivo_usb");
    EXPECT_FALSE(connection.f_IsEnabled);
}

TEST(ChangeConnectionDialog, PreselectsTheNetAndEndsOnAHostError)
{
    clearConnectSettings();
    THost host;
    TFakeConnection connection;
    // "Slow" is the second row, so finding it selected below shows that the net comes from the
    // connection text and not from the row order.
    connection.f_Connection = "Slow@mivo_usb";
    connection.f_Device = "mivo_usb";
    connection.f_Application = ComPtr<IVTApplication>(&host.app);
    connection.raiseOnSetConnection = true;
    TChangeConnectionDialog form;
    form.SetConnection(&connection);
    form.show();
    EXPECT_EQ(form.TabIndexToDevice(), "mivo_usb");
    ASSERT_TRUE(form.SelectedNet());
    EXPECT_EQ(form.SelectedNet()->m_strName, "Slow");
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_THROW(form.RethrowPending(), EOleSysError);
    // The connection text is written before the enabled state, so an error in the first step must
    // leave the second undone.
    EXPECT_FALSE(connection.calls.contains("setIsEnabled"));
}

// ------------------------------------------------------------ message filter

namespace {
QTreeWidgetItem *row(TMessageFilterDialog &form, int i) { return form.FilterItemsListView->topLevelItem(i); }
// Runs the pending events, so the fields of the form belong to the new row before a test reads or
// changes them.
void selectRow(TMessageFilterDialog &form, int i)
{
    form.FilterItemsListView->setCurrentItem(row(form, i));
    QApplication::processEvents();
}
} // namespace

// Passing no filter means a new one: the form proposes a name, and the host gets a filter only
// when OK succeeds.
TEST(MessageFilterDialog, TypedRangeStaysOrderedAndBadTextIsRefused)
{
    TFakeApp app;
    TMessageFilterDialog form;
    form.SetFilter(&app, nullptr);
    form.show();
    EXPECT_EQ(form.NameEdit->text(), "Filter1");
    QTest::mouseClick(form.AddFilterItemButton, Qt::LeftButton);
    ASSERT_EQ(form.FilterItemsListView->topLevelItemCount(), 1);
    // A new item covers all standard identifiers, which have 11 bits.
    EXPECT_EQ(row(form, 0)->text(2), "000h - 7FFh");
    form.activateWindow();
    // Only an active window has real keyboard focus. Without it, Tab would not make the field lose
    // focus and the typed text would not be committed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.IDfromEdit->setFocus();
    form.IDfromEdit->setText("700");
    QTest::keyClick(form.IDfromEdit, Qt::Key_Tab); // leaving the field commits it
    form.IDtoEdit->setFocus();
    // 100h lies below the start of 700h, so the end is raised to 700h. Both ends are then equal,
    // the row shows a single identifier, and the field is rewritten to match.
    form.IDtoEdit->setText("100");
    QTest::keyClick(form.IDtoEdit, Qt::Key_Tab);
    EXPECT_EQ(form.SelectedItem()->IDfrom(), 0x700u);
    EXPECT_EQ(form.SelectedItem()->IDto(), 0x700u);
    EXPECT_EQ(row(form, 0)->text(2), "700h");
    EXPECT_EQ(form.IDtoEdit->text(), "700");

    // Above 7FFh in standard mode: a message naming the field, nothing applied, OK refused.
    TMessageBoxRecorder boxes;
    form.IDtoEdit->setText("FFF");
    // The field is not left with Tab here; the click on OK itself has to check the text still
    // standing in it.
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_TRUE(boxes.requests[0].Content.contains("FFF"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(app.filters.made.empty());
    EXPECT_EQ(form.SelectedItem()->IDto(), 0x700u);

    // Extended: 29 bits allowed; back to standard masks both to 11 bits.
    form.IDExtendedRadio->click();
    form.IDtoEdit->setFocus();
    form.IDtoEdit->setText("12345678");
    QTest::keyClick(form.IDtoEdit, Qt::Key_Tab);
    EXPECT_EQ(form.SelectedItem()->IDto(), 0x12345678u);
    form.IDfromEdit->setFocus();
    form.IDfromEdit->setText("00000901");
    QTest::keyClick(form.IDfromEdit, Qt::Key_Tab);
    // Keeps the low 11 bits: 901h becomes 101h and 12345678h becomes 678h. The range is still in
    // order afterwards.
    form.IDStandardRadio->click();
    EXPECT_EQ(form.SelectedItem()->IDfrom(), 0x101u);
    EXPECT_EQ(form.SelectedItem()->IDto(), 0x678u);
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    // Exactly one filter, so the refused OK further up left nothing behind.
    ASSERT_EQ(app.filters.made.size(), 1u);
    const auto &written = *app.filters.made[0];
    EXPECT_EQ(written.f_Name, "Filter1");
    ASSERT_EQ(written.items.size(), 1u);
    EXPECT_EQ(written.items[0]->f_IDfrom, 0x101);
    EXPECT_FALSE(written.items[0]->f_IsExtended);
}

// The items stand in the order range, J1939, options. The list shows only the first and the last,
// so row numbers of the list and positions in the filter differ.
TEST(MessageFilterDialog, HiddenJ1939ItemsSurviveAnEdit)
{
    TFakeApp app; // J1939 unavailable
    app.connections.add(3, "Motor");
    TFakeFilter filter;
    filter.f_Name = "F";
    filter.add(0).f_IDto = 0x10;
    auto &j = filter.add(4);
    j.f_PGN = 0xFECA;
    j.f_J1939FilterFlags = vtJ1939PGN;
    filter.add(5).f_RTREnabled = true;
    TMessageFilterDialog form;
    form.SetFilter(&app, &filter);
    form.show();
    EXPECT_EQ(form.windowTitle(), ZentFormat(DlgMessageFilter_EditFilterCaptionFmt, {QStringLiteral("F")}));
    ASSERT_EQ(form.FilterItemsListView->topLevelItemCount(), 2); // the J1939 item is not shown
    // Choosing J1939 shows the not-loaded page and keeps the type.
    selectRow(form, 0);
    form.FilterItemTypeComboBox->setCurrentIndex(5);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it itself.
    emit form.FilterItemTypeComboBox->activated(5);
    EXPECT_EQ(form.Notebook->currentIndex(), TMessageFilterDialog::pgJ1939NotLoaded);
    EXPECT_EQ(form.SelectedItem()->Type, 0);
    // Bus entry of the connection.
    form.BusComboBox->setCurrentIndex(1);
    emit form.BusComboBox->activated(1);
    EXPECT_EQ(row(form, 0)->text(0), "3");
    // Moving the options item up keeps the hidden item in the middle.
    selectRow(form, 1);
    // The two visible items change places around the hidden one: range, J1939, options becomes
    // options, J1939, range.
    QTest::keyClick(form.FilterItemsListView, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(row(form, 0)->text(1), ZentGetResourceString(DlgMessageFilter_Options));
    // The row is already at the top, and the order checked below stays the same.
    QTest::keyClick(form.FilterItemsListView, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    ASSERT_EQ(filter.items.size(), 3u);
    EXPECT_EQ(filter.items[0]->f_Type, vtFilterItemOptions);
    EXPECT_EQ(filter.items[1]->f_Type, vtFilterItemJ1939);
    EXPECT_EQ(filter.items[1]->f_PGN, 0xFECA);
    // The bus set while the range was in row 0 has moved with it to the last place.
    EXPECT_EQ(filter.items[2]->f_Bus, 3);
    EXPECT_EQ(filter.updateDepth, 0);
}

// The first item has no flags set and the second only the PGN flag, so changes to one can be told
// apart from the other.
TEST(MessageFilterDialog, DeleteAndJ1939Values)
{
    TFakeApp app;
    app.f_GetJ1939Enabled = true;
    TFakeFilter filter;
    filter.add(4).f_SourceAddress = 254;
    filter.add(4).f_J1939FilterFlags = vtJ1939PGN;
    TMessageFilterDialog form;
    form.SetFilter(&app, &filter);
    form.show();
    selectRow(form, 0);
    EXPECT_EQ(form.Notebook->currentIndex(), TMessageFilterDialog::pgJ1939);
    // Address 254 sits at index 0 of the combo box and 255 at index 1; the plain addresses follow,
    // so index 2 is address 0.
    EXPECT_EQ(form.SourceComboBox->currentIndex(), 0);
    form.SourceComboBox->setCurrentIndex(2);
    emit form.SourceComboBox->activated(2);
    EXPECT_EQ(form.SelectedItem()->SourceAddress, 0u);
    QTest::mouseClick(form.SourceCheckBox, Qt::LeftButton);
    // Compared as a whole: the click sets the source flag and no other.
    EXPECT_EQ(form.SelectedItem()->J1939FilterFlags, uint32_t(vtJ1939SourceAddress));
    QTest::mouseClick(form.J1939HexCheckBox, Qt::LeftButton);
    // Row 0 is the selected one, so this shows that the change reaches the other rows too.
    EXPECT_TRUE(row(form, 1)->text(2).startsWith("PGN 0000h")); // every J1939 row rewritten
    QTest::mouseClick(form.DeleteFilterItemButton, Qt::LeftButton);
    ASSERT_EQ(form.FilterItemsListView->topLevelItemCount(), 1);
    // After a deletion the remaining row becomes current, so the next click on Delete has
    // something to work on.
    EXPECT_EQ(form.FilterItemsListView->currentItem(), row(form, 0));
    QTest::mouseClick(form.DeleteFilterItemButton, Qt::LeftButton);
    EXPECT_FALSE(form.DeleteFilterItemButton->isEnabled());
}

// ----------------------------------------------------------------- selection

TEST(SelectBusDialog, ChoosesABusOrCancels)
{
    TFakeApp app;
    app.connections.add(1, "A");
    app.connections.add(3, "B");
    // Has to be set up before the call, because the dialog blocks until it is closed; the function
    // then runs on the open form.
    WhenModal([](QWidget *w) {
        auto *form = static_cast<TSelectBusDialog *>(w);
        form->BusListBox->setCurrentRow(1);
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
    });
    // Row 1 is connection "B"; the call returns its bus number 3, not the row.
    EXPECT_EQ(SelectBusDialog(&app, sbTransmitList), 3);
    // Escape cancels, and -1 cannot be mistaken for a bus.
    WhenModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(SelectBusDialog(&app, sbStandardMacro), -1);
    TFakeApp empty;
    TSelectBusDialog form;
    form.SetInputs(&empty, sbTrace);
    // Shown without blocking, so that the form can be examined after the refused click.
    form.show();
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible()); // no entry: stays open
}

TEST(SelectConnectionsDialog, TicksTheUsersAndJoinsTheBuses)
{
    TFakeApp app;
    auto &a = app.connections.add(1, "A");
    // Differs from the file name passed below only in upper and lower case, and must still count
    // as the same file.
    a.symbolsFullName = "/lib/Car.SYM";
    app.connections.add(3, "B", false);
    TSelectConnectionsDialog form(nullptr, false);
    form.SetInputs(&app, "/lib/car.sym");
    form.show();
    ASSERT_EQ(form.ConnectionsListView->topLevelItemCount(), 2);
    EXPECT_EQ(form.ConnectionsListView->topLevelItem(0)->checkState(0), Qt::Checked);
    // The connection was added as inactive; it is listed all the same, with the state before its
    // name.
    EXPECT_EQ(form.ConnectionsListView->topLevelItem(1)->text(2), ZentGetResourceString(DlgSelectConns_Inactive) + " B");
    EXPECT_EQ(form.Selection(), "1");
    form.ConnectionsListView->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Bus numbers in row order, joined by a comma.
    EXPECT_EQ(form.Selection(), "1,3");
}
