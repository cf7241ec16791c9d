/*
 * Drives the NetConfig dialogs and main window through their own widgets and checks what they
 * show, what they write back and what they refuse. Tests on NetConfigFixture work with its devices
 * and nets, while the plain TEST cases register the program's strings themselves. Where a test
 * expects a message box or a help page, a lambda takes the place of the real presenter or opener
 * and records the request, so nothing waits for a user. Such a test puts the previous handler back
 * as its last step, because the handler outlives the dialog that used it.
 */
#include "common/automation/ThemeHelper.h"
#include "NetConfigFixture.h"

#include "netconfig/DlgBitrates.h"
#include "netconfig/DlgNetProperties.h"
#include "netconfig/FrmMain.h"
#include "netconfig/Helpers.h"
#include "netconfig/ItemImages.h"
#include "common/controls/ZentMDITabSet.h"
#include "common/Format.h"
#include "common/MessageBoxTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QStyle>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

using namespace NetConfig;

// A bad name is entered together with a valid clock change. If Apply() wrote fields one by one,
// the new clock would already be in the net when the name fails.
TEST_F(NetConfigFixture, NetEditorChecksEverythingBeforeItChangesTheNet)
{
    Make();
    auto *net = static_cast<TNetItemV4 *>(Device()->FindNet("VirtualFD2"));
    // Held by value, so it keeps the old timing when Apply() later changes the net.
    const auto before = net->BitrateFD();
    TNetForm form;
    form.Prepare(net);
    form.NameV4Edit->setText("Bad,Name");
    form.BitrateClockComboBox->setCurrentIndex(form.BitrateClockComboBox->findText("40 MHz"));
    EXPECT_FALSE(form.Apply());
    // The form is not shown in this test, so isVisible() would be false in any case. isVisibleTo()
    // asks whether the panel would appear if the form did.
    EXPECT_TRUE(form.MessagePanel->isVisibleTo(&form));
    EXPECT_EQ(form.MessageLabel->text(), "Net names cannot contain commas!");
    EXPECT_EQ(net->Caption(), "VirtualFD2");
    EXPECT_EQ(net->BitrateFD().f_core, before.f_core) << "nothing applied before every field passed";
    EXPECT_FALSE(net->Modified());

    form.NameV4Edit->setText("virtual2");
    EXPECT_FALSE(form.Apply()) << "another net's name in other letters";
    EXPECT_EQ(form.MessageLabel->text(), "Net name already in use!");
    // The form still holds the 40 MHz choice made at the start, so this one Apply() writes the
    // name and the clock together.
    form.NameV4Edit->setText("Renamed");
    EXPECT_TRUE(form.Apply());
    EXPECT_EQ(net->Caption(), "Renamed");
    EXPECT_EQ(net->BitrateFD().f_core, 40000000u);
    EXPECT_TRUE(net->Modified());
}

// A net whose timing no bit-rate definition has (the virtual device's nets
// are made by the driver with timings of its own) shows its own bit rate,
// as the tree does, and OK without a change leaves its timing as it was.
TEST_F(NetConfigFixture, NetEditorShowsTheNetsOwnBitRateAndOkKeepsIt)
{
    Make();
    // Counts the nets that pass the filter below. Without the final check on it, a device with no
    // editable net would let the test pass with nothing compared.
    int checked = 0;
    for (TNetItem *item : Device()->Nets()) {
        auto *net = dynamic_cast<TNetItemV4 *>(item);
        if (!net || net->IsBitrateLocked() || net->IsLocked() || net->InUse())
            continue;
        // Both timings are read before the form touches the net. Which of the two is compared
        // depends on IsFD().
        const auto nominal = net->Bitrate();
        const auto fd = net->BitrateFD();
        TNetForm form;
        form.Prepare(net);
        const QString name = net->Caption();
        if (net->IsFD()) {
            EXPECT_EQ(form.NominalBitrateComboBox->currentText(), BitrateInfoToText(BitrateInfoFromFD(fd, false))) << name.toStdString();
            if (net->HasDataBitrate())
                EXPECT_EQ(form.DataBitrateComboBox->currentText(), BitrateInfoToText(BitrateInfoFromFD(fd, true))) << name.toStdString();
        } else {
            EXPECT_EQ(form.NominalBitrateComboBox->currentText(), BitrateInfoToText(BitrateInfoFromNominal(nominal)))
                << name.toStdString();
        }
        ASSERT_TRUE(form.Apply()) << name.toStdString();
        if (net->IsFD()) {
            const auto after = net->BitrateFD();
            // The timing fields are compared one by one because equal rates do not prove equal
            // timing: at 40 MHz, prescaler 1 with 80 quanta per bit and prescaler 2 with 40 quanta
            // both give 500 kBit/s.
            EXPECT_EQ(after.f_core, fd.f_core) << name.toStdString();
            EXPECT_EQ(after.nom_brp, fd.nom_brp) << name.toStdString();
            EXPECT_EQ(after.nom_tseg1, fd.nom_tseg1) << name.toStdString();
            EXPECT_EQ(after.nom_tseg2, fd.nom_tseg2) << name.toStdString();
            EXPECT_EQ(after.data_brp, fd.data_brp) << name.toStdString();
            EXPECT_EQ(after.data_tseg1, fd.data_tseg1) << name.toStdString();
            EXPECT_EQ(after.data_tseg2, fd.data_tseg2) << name.toStdString();
        } else {
            const auto after = net->Bitrate();
            EXPECT_EQ(after.f_core, nominal.f_core) << name.toStdString();
            EXPECT_EQ(after.brp, nominal.brp) << name.toStdString();
            EXPECT_EQ(after.tseg1, nominal.tseg1) << name.toStdString();
            EXPECT_EQ(after.tseg2, nominal.tseg2) << name.toStdString();
            EXPECT_EQ(after.sjw, nominal.sjw) << name.toStdString();
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);

    // Driver API 2: a word of a definition chooses it; one without shows the
    // net's own rate and its details, and OK keeps the word.
    struct TCase
    {
        uint16_t word;
        const char *shown;
    };
    // 0x0325 splits into 03h, prescaler 4, and 25h, segments of 6 and 3 quanta. With the sync
    // quantum a bit has 10 quanta, so an 8 MHz clock gives 8000000 / (4 * 10) = 200 kBit/s.
    for (const TCase &c : {TCase{0x001C, "500 kBit/s"}, TCase{0x0325, "200 kBit/s"}}) {
        TNetItemV2 classic(Device(), nullptr, 0, QStringLiteral("Classic"), false, c.word);
        TNetForm form;
        form.Prepare(&classic);
        EXPECT_EQ(form.BitrateComboBox->currentText(), QLatin1String(c.shown)) << c.word;
        EXPECT_EQ(form.BTR0BTR1Edit->text(), Format(QStringLiteral("%.4xh"), {c.word})) << c.word;
        EXPECT_FALSE(form.BitrateValue->text().isEmpty()) << c.word;
        ASSERT_TRUE(form.Apply()) << c.word;
        EXPECT_EQ(classic.BTR0BTR1(), c.word);
    }
}

TEST_F(NetConfigFixture, NetEditorCanFdSwitchLeavesTheClassicClock)
{
    Make();
    TNetForm form;
    // The lambda is called on the spot to build the timing argument. It zeroes the structure and
    // sets its size field before BitrateInfoToNominal() fills in the rest.
    TNetItemV4 net(Device(), nullptr, 0, "New", false, [] {
        TBusApi4::can_param_bitrate_nom_t r{};
        r.base.size = sizeof r;
        BitrateInfoToNominal(BitrateInfoFromValues(20000000, 5, 2, 1, 1, false), r);
        return r;
    }());
    // The net gets its hardware before Prepare() reads it, and the CAN FD box is expected to be
    // enabled after that.
    net.SetParentForEdit(Hw(1));
    form.Prepare(&net);
    ASSERT_TRUE(form.FDCheckBox->isEnabled());
    // click() does nothing on a disabled box, hence the assertion before it. Unlike setChecked(),
    // it also emits clicked(), as a user's click does.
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
    // The lambda refers to the local list, so the previous presenter must be back before the list
    // goes out of scope.
    auto previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r.Instruction + "|" + r.Content;
        return int(mrOk);
    });
    TBitrateManager manager;
    TBitratesDialog dlg(nullptr, manager);
    dlg.BitrateType = btData;
    dlg.Clock = 40000000;
    // The dialog is shown without exec(), so the test goes on running and can call accept() itself
    // and then look at isVisible().
    dlg.show();
    EXPECT_FALSE(dlg.NominalRadioButton->isHidden());
    dlg.AddBitrate();
    ASSERT_NE(dlg.Current(), nullptr);
    EXPECT_EQ(dlg.Current()->Type, btData);
    EXPECT_TRUE(dlg.PrescalerEdit->isEnabled());
    // 1025 is the first value above the range. The 7 entered next is valid, yet Tseg1 must stay at
    // 1, because accept() stops at the prescaler.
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
    // The dialog edits a copy of the manager it was given: the 62 definitions plus the added one
    // make 63 there, while the caller's object still counts 62.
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
    // Both spellings mean 0x001C. The high byte 00h gives prescaler 1 and jump width 1. In the low
    // byte 1Ch, the digit C (12) gives Tseg1 13 and the 1 gives Tseg2 2, since the registers hold
    // each value less one.
    for (const char *text : {"1C", "001Ch"}) {
        dlg.BTR0BTR1Edit->setText(text);
        // QLineEdit emits editingFinished() on Return or loss of focus, not on setText(), so the
        // handler is called directly.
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
    // Taken before the trigger, because duplicating makes the copy the current entry.
    const QString before = dlg.Current()->Caption();
    actions[2]->trigger();
    EXPECT_EQ(dlg.Current()->Caption(), "Copy of " + before);
}

TEST(Help, EachHelpButtonOpensItsTopicAndAMissingPageIsSaid)
{
    RegisterNetConfigStrings();
    QList<QUrl> opened;
    // Returning true reports success to the caller, though no viewer is started.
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
    // toLocalFile() leaves out the fragment, so this opens the page itself, and the loop can look
    // for each topic as an id in it.
    QFile page(opened[0].toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    for (const char *topic : {kHelpBitrates, kHelpNetProperties})
        EXPECT_TRUE(html.contains(QByteArray("id=\"") + topic + '"')) << topic;
    EXPECT_TRUE(boxes.isEmpty());

    // With no such file the opener must not be called, so the count stays at 2 and the one box
    // names the path.
    ShowHelpFile(QStringLiteral("/nowhere/NetConfig_enu.html"), QString());
    EXPECT_EQ(opened.size(), 2) << "nothing opened";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("/nowhere/NetConfig_enu.html"));
    SetMessageBoxPresenter(previousBoxes);
    SetHelpOpener(previousOpener);
}

// The about box is the suite's message box: its button speaks the program's
// language and gives the modal result of the suite's boxes.
TEST_F(NetConfigFixture, AboutBoxIsTheProgramsMessageBox)
{
    for (const int language : {7, 9}) {
        TMainForm form(language);
        // The caller owns the box. Declared after the form, it is destroyed before it, so a box
        // that is a child of the form is not deleted twice.
        const std::unique_ptr<QMessageBox> box(form.CreateAboutBox());
        ASSERT_EQ(box->buttons().size(), 1) << language;
        EXPECT_EQ(box->buttons().front()->text(), ZentGetResourceString(AfxTools_ButtonOK)) << language;
        EXPECT_EQ(box->windowTitle(), ZentGetResourceString(DlgAbout_Caption)) << language;
        // show() returns at once where exec() would block, so the click can follow in the same
        // thread.
        box->show();
        box->buttons().front()->click();
        EXPECT_EQ(AfxModalResultOf(*box), int(mrOk)) << language;
    }
}

// The dark style colours the main window's frame without a style sheet, so
// its dialogs (and their drop-down lists) keep the dialog's own style.
TEST_F(NetConfigFixture, DarkStyleLeavesTheDialogsStyleAlone)
{
    TMainForm form(9);
    EXPECT_EQ(TzentThemeManager::mainForm(), &form) << "a style change repaints the main window";
    form.resize(640, 460);
    form.SetDarkStyle(true);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.styleSheet().isEmpty());
    const QImage shot = form.grab().toImage();
    // Two pixels from the left edge at half height lies in the frame, clear of the tabs.
    EXPECT_EQ(shot.pixelColor(2, shot.height() / 2), QColor(0x2B, 0x3B, 0x58)) << "the frame left of the tabs";
    TNetForm dialog(&form);
    // Qt wraps a widget's style in QStyleSheetStyle once a style sheet applies to it or to an
    // ancestor, so this class name would reveal a sheet inherited from the main window.
    EXPECT_STRNE(dialog.NominalBitrateComboBox->style()->metaObject()->className(), "QStyleSheetStyle");
    form.SetDarkStyle(false);
}

// The tab above the tree stands for the computer and shows its picture.
TEST_F(NetConfigFixture, TheComputerTabShowsTheComputersPicture)
{
    TMainForm form(9);
    const TzentMDITab &tab = form.MDITabSet->Tab(0);
    EXPECT_EQ(tab.Text, QSysInfo::machineHostName().left(80));
    // These two are assertions because the next line indexes the list with 16, which needs at
    // least 17 images.
    ASSERT_EQ(tab.ImageIndex, 16);
    ASSERT_GT(int(form.MDITabSet->Images().size()), 16);
    // QPixmap has no comparison by content, so both pictures are compared as QImage.
    EXPECT_EQ(form.MDITabSet->Images()[16].toImage(), ItemImage(16).toImage());
}

// The status bar describes the selected entry; a change of language keeps the
// selection and describes it again in the new language at once.
TEST_F(NetConfigFixture, ALanguageSwitchRewritesTheStatusOfTheSelection)
{
    TMainForm form(9);
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(form.Config().Devices().size(), 1u);
    form.SelectItem(form.Config().Devices()[0]);
    EXPECT_EQ(form.tbxInfoLabel->text().toStdString(), "Device type 'Virtual' has 4 Hardwares");
    // No new SelectItem() call follows, so the German text can only come from the language switch
    // itself.
    form.LanguageGerman->trigger();
    EXPECT_EQ(form.SelectedItem(), form.Config().Devices()[0]) << "the selection stays";
    EXPECT_EQ(form.tbxInfoLabel->text().toStdString(), "Gerätetyp 'Virtuell' hat 4 Hardware");
    form.LanguageEnglish->trigger();
    EXPECT_EQ(form.tbxInfoLabel->text().toStdString(), "Device type 'Virtual' has 4 Hardwares");
    form.close();
}
