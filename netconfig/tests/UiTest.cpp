#include "NetConfigFixture.h"

#include "netconfig/DlgBitrates.h"
#include "netconfig/DlgNetProperties.h"
#include "netconfig/Helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

using namespace NetConfig;

TEST_F(NetConfigFixture, NetEditorChecksEverythingBeforeItChangesTheNet)
{
    Make();
    auto *net = static_cast<TNetItemV4 *>(Device()->FindNet("VirtualFD2"));
    const auto before = net->BitrateFD();
    TNetForm form;
    form.Prepare(net);
    form.NameV4Edit->setText("Bad,Name");
    form.BitrateClockComboBox->setCurrentIndex(form.BitrateClockComboBox->findText("40 MHz"));
    EXPECT_FALSE(form.Apply());
    EXPECT_TRUE(form.MessagePanel->isVisibleTo(&form));
    EXPECT_EQ(form.MessageLabel->text(), "Net names cannot contain commas!");
    EXPECT_EQ(net->Caption(), "VirtualFD2");
    EXPECT_EQ(net->BitrateFD().f_core, before.f_core) << "nothing applied before every field passed";
    EXPECT_FALSE(net->Modified());

    form.NameV4Edit->setText("virtual2");
    EXPECT_FALSE(form.Apply()) << "another net's name in other letters";
    EXPECT_EQ(form.MessageLabel->text(), "Net name already in use!");
    form.NameV4Edit->setText("Renamed");
    EXPECT_TRUE(form.Apply());
    EXPECT_EQ(net->Caption(), "Renamed");
    EXPECT_EQ(net->BitrateFD().f_core, 40000000u);
    EXPECT_TRUE(net->Modified());
}

TEST_F(NetConfigFixture, NetEditorCanFdSwitchLeavesTheClassicClock)
{
    Make();
    TNetForm form;
    TNetItemV4 net(Device(), nullptr, 0, "New", false, [] {
        TBusApi4::can_param_bitrate_nom_t r{};
        r.base.size = sizeof r;
        BitrateInfoToNominal(BitrateInfoFromValues(20000000, 5, 2, 1, 1, false), r);
        return r;
    }());
    net.SetParentForEdit(Hw(1));
    form.Prepare(&net);
    ASSERT_TRUE(form.FDCheckBox->isEnabled());
    form.FDCheckBox->click();
    EXPECT_TRUE(form.FDCheckBox->isChecked());
    EXPECT_EQ(form.BitrateClockComboBox->findText("8 MHz"), -1) << "CAN FD has no 8 MHz clock";
    EXPECT_GT(form.DataBitrateComboBox->count(), 0);
    EXPECT_TRUE(form.Apply());
    EXPECT_TRUE(net.IsFD());
    EXPECT_EQ(net.BitrateFD().data_brp, net.BitrateFD().nom_brp) << "no data bit rate chosen: the nominal one";
}

TEST(BitratesDialog, AValueOutOfRangeKeepsTheDialogOpen)
{
    RegisterNetConfigStrings();
    QStringList boxes;
    auto previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r.Instruction + "|" + r.Content;
        return int(mrOk);
    });
    TBitrateManager manager;
    TBitratesDialog dlg(nullptr, manager);
    dlg.BitrateType = btData;
    dlg.Clock = 40000000;
    dlg.show();
    EXPECT_FALSE(dlg.NominalRadioButton->isHidden());
    dlg.AddBitrate();
    ASSERT_NE(dlg.Current(), nullptr);
    EXPECT_EQ(dlg.Current()->Type, btData);
    EXPECT_TRUE(dlg.PrescalerEdit->isEnabled());
    dlg.PrescalerEdit->setText("1025");
    dlg.Tseg1Edit->setText("7");
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible()) << "an error keeps the dialog open";
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last(), "Illegal prescaler value|Please enter a value between 1 and 1024.");
    EXPECT_EQ(dlg.Current()->Tseg1, 1u) << "nothing after the prescaler is stored";
    dlg.PrescalerEdit->setText("1");
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Manager().Count(), 63);
    EXPECT_EQ(manager.Count(), 62) << "the caller's definitions stay until it takes the copy";
    SetMessageBoxPresenter(previous);
}

TEST(BitratesDialog, Btr0Btr1EditAndDefaults)
{
    RegisterNetConfigStrings();
    TBitrateManager manager;
    TBitratesDialog dlg(nullptr, manager);
    dlg.BitrateType = btSJA1000;
    dlg.Prepare();
    EXPECT_TRUE(dlg.NominalRadioButton->isHidden()) << "no type choice for SJA1000";
    EXPECT_EQ(dlg.ClockComboBox->count(), 1);
    EXPECT_FALSE(dlg.RemoveButton->isEnabled()) << "a default definition cannot be removed";
    EXPECT_FALSE(dlg.PrescalerEdit->isEnabled());
    dlg.DuplicateBitrate();
    EXPECT_TRUE(dlg.Current()->Caption().startsWith("Copy of "));
    EXPECT_TRUE(dlg.RemoveButton->isEnabled());
    for (const char *text : {"1C", "001Ch"}) {
        dlg.BTR0BTR1Edit->setText(text);
        dlg.BTR0BTR1EditingFinished();
        EXPECT_EQ(dlg.Current()->Brp, 1u) << text;
        EXPECT_EQ(dlg.Current()->Tseg1, 13u);
        EXPECT_EQ(dlg.Current()->Tseg2, 2u);
        EXPECT_EQ(dlg.Current()->SyncJumpWidth, 1u);
        EXPECT_EQ(dlg.BitrateEdit->text(), "500 kBit/s");
    }
    dlg.BTR0BTR1Edit->setText("zz");
    dlg.BTR0BTR1EditingFinished();
    EXPECT_EQ(dlg.BTR0BTR1Edit->text(), "001Ch") << "an unreadable text shows the word again";
}

TEST(BitratesDialog, TheListMenuOffersTheThreeListActionsAsTheirButtons)
{
    RegisterNetConfigStrings();
    TBitrateManager manager;
    TBitratesDialog dlg(nullptr, manager);
    dlg.BitrateType = btSJA1000;
    dlg.Prepare();
    QMenu menu;
    dlg.FillListMenu(menu);
    const QList<QAction *> actions = menu.actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), dlg.AddButton->text());
    EXPECT_FALSE(actions[1]->isEnabled()) << "Remove, for a default definition";
    EXPECT_TRUE(actions[2]->isEnabled());
    const QString before = dlg.Current()->Caption();
    actions[2]->trigger();
    EXPECT_EQ(dlg.Current()->Caption(), "Copy of " + before);
}

TEST(Help, EachHelpButtonOpensItsTopicAndAMissingPageIsSaid)
{
    RegisterNetConfigStrings();
    QList<QUrl> opened;
    auto previousOpener = SetHelpOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    QStringList boxes;
    auto previousBoxes = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r.Content;
        return int(mrOk);
    });
    TBitrateManager manager;
    TBitratesDialog bitrates(nullptr, manager);
    bitrates.HelpButton->click();
    TNetForm net;
    net.HelpButton->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].fragment(), kHelpBitrates);
    EXPECT_EQ(opened[1].fragment(), kHelpNetProperties);
    // The page of the program's language is found in the "Help" folder, and
    // every topic a button asks for is an anchor there.
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/Help/NetConfig_enu.html")) << opened[0].toString().toStdString();
    QFile page(opened[0].toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    for (const char *topic : {kHelpBitrates, kHelpNetProperties})
        EXPECT_TRUE(html.contains(QByteArray("id=\"") + topic + '"')) << topic;
    EXPECT_TRUE(boxes.isEmpty());

    ShowHelpFile(QStringLiteral("/nowhere/NetConfig_enu.html"), QString());
    EXPECT_EQ(opened.size(), 2) << "nothing opened";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("/nowhere/NetConfig_enu.html"));
    SetMessageBoxPresenter(previousBoxes);
    SetHelpOpener(previousOpener);
}
