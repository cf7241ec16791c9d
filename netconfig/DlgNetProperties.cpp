/*
 * Shows the settings of one net and writes them back on OK. Prepare loads the controls from the
 * net, the change handlers keep dependent controls in step, and Apply runs its checks before it
 * writes. V4 nets use the page with clock, nominal and data bit rates, other nets the page with
 * the bus timing register. The bit rate boxes carry pointers to definitions of the shared bitrate
 * manager, plus a marked entry without a pointer for a timing that no definition matches.
 * Refilling a box drops that entry, so it has to be added again afterwards.
 */
#include "netconfig/DlgNetProperties.h"

#include "common/AfxMessageBox.h"
#include "common/Format.h"
#include "netconfig/Bitrate.h"
#include "netconfig/DeviceItem.h"
#include "netconfig/DlgBitrates.h"
#include "netconfig/HardwareItem.h"
#include "netconfig/Helpers.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace NetConfig {

namespace {

// Device number that stands for no binding: Prepare compares the net's number with it, and Apply
// passes it on when the box is not ticked.
constexpr uint32_t kUnbound = 0xFFFFFFFFu;

QToolButton *Dots(QWidget *parent, const TResStringRec &hint)
{
    auto *b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setToolTip(ZentGetResourceString(hint));
    return b;
}

QLabel *Label(const TResStringRec &text, QWidget *parent) { return new QLabel(ZentGetResourceString(text), parent); }

// A device number as typed: decimal, or hexadecimal as "1Ah", "$1A" or "0x1A".
bool ParseDeviceNumber(QString text, uint32_t &value)
{
    text = text.trimmed();
    bool ok = false;
    int base = 10;
    // The suffix is tested before the prefixes. "1Ah" loses its h and "$1A" its sign, and both are
    // read in base 16 as 26, whereas a plain "26" is read in base 10.
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive)) {
        text.chop(1);
        base = 16;
    } else if (text.startsWith(QLatin1Char('$'))) {
        text.remove(0, 1);
        base = 16;
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        text.remove(0, 2);
        base = 16;
    }
    // toUInt gives 0 on failure, so value means nothing unless the function returns true. Empty
    // text, letters in a decimal number and numbers above 32 bits fail.
    value = text.toUInt(&ok, base);
    return ok;
}

} // namespace

// Creates the controls of all four pages, whichever kind of net follows. Nothing here reads a net,
// so Prepare has to run before the form is of use.
TNetForm::TNetForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NetForm"));
    setWindowTitle(ZentGetResourceString(DlgEditNet_Caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    MessagePanel = new QFrame(this);
    MessagePanel->setFrameShape(QFrame::Box);
    MessagePanel->setAutoFillBackground(true);
    MessagePanel->setMinimumHeight(55);
    QPalette pal = MessagePanel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    MessagePanel->setPalette(pal);
    auto *warnIcon = new QLabel(MessagePanel);
    warnIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    MessageLabel = new QLabel(MessagePanel);
    MessageLabel->setWordWrap(true);
    QFont bold = MessageLabel->font();
    bold.setBold(true);
    MessageLabel->setFont(bold);
    auto *ml = new QHBoxLayout(MessagePanel);
    ml->addWidget(warnIcon);
    ml->addWidget(MessageLabel, 1);
    MessagePanel->hide();

    PageControl = new QTabWidget(this);
    // Driver API 2 page.
    GeneralTabSheet = new QWidget;
    NameEdit = new QLineEdit(GeneralTabSheet);
    // NameCheck tests the same limit of 20 again, so the two have to change together.
    NameEdit->setMaxLength(20);
    BitrateComboBox = new QComboBox(GeneralTabSheet);
    BitrateComboBox->setMaxVisibleItems(16);
    ManageBitratesButton = Dots(GeneralTabSheet, DlgEditNet_ManageBitrates);
    BTR0BTR1Edit = new QLineEdit(GeneralTabSheet);
    BTR0BTR1Edit->setReadOnly(true);
    BitrateValue = new QLabel(GeneralTabSheet);
    SamplePointValue = new QLabel(GeneralTabSheet);
    SampleCountValue = new QLabel(GeneralTabSheet);
    JumpWidthValue = new QLabel(GeneralTabSheet);
    TimeQuantaValue = new QLabel(GeneralTabSheet);
    {
        auto *g = new QGridLayout(GeneralTabSheet);
        g->addWidget(Label(DlgEditNet_Name, GeneralTabSheet), 0, 0);
        g->addWidget(NameEdit, 0, 1);
        g->addWidget(Label(DlgEditNet_MaxCharacters, GeneralTabSheet), 0, 2, 1, 2);
        g->addWidget(Label(DlgEditNet_BitRate, GeneralTabSheet), 1, 0);
        g->addWidget(BitrateComboBox, 1, 1, 1, 2);
        g->addWidget(ManageBitratesButton, 1, 3);
        g->addWidget(Label(DlgEditNet_BusTiming, GeneralTabSheet), 2, 0);
        g->addWidget(BTR0BTR1Edit, 2, 1);
        auto *details = new QGroupBox(ZentGetResourceString(DlgEditNet_BitRateDetails), GeneralTabSheet);
        auto *f = new QFormLayout(details);
        f->addRow(ZentGetResourceString(DlgEditNet_BitRate2), BitrateValue);
        f->addRow(ZentGetResourceString(DlgEditNet_SamplePoint), SamplePointValue);
        f->addRow(ZentGetResourceString(DlgEditNet_SampleCount), SampleCountValue);
        f->addRow(ZentGetResourceString(DlgEditNet_JumpWidth), JumpWidthValue);
        f->addRow(ZentGetResourceString(DlgEditNet_TimeQuanta), TimeQuantaValue);
        g->addWidget(details, 3, 0, 1, 4);
        g->setRowStretch(4, 1);
        g->setColumnStretch(2, 1);
    }
    // Driver API 4 page.
    GeneralV4TabSheet = new QWidget;
    NameV4Edit = new QLineEdit(GeneralV4TabSheet);
    NameV4Edit->setMaxLength(20);
    FDCheckBox = new QCheckBox(QStringLiteral("CAN FD"), GeneralV4TabSheet);
    BitrateClockComboBox = new QComboBox(GeneralV4TabSheet);
    NominalBitrateComboBox = new QComboBox(GeneralV4TabSheet);
    NominalBitrateComboBox->setMaxVisibleItems(16);
    ManageNominalBitratesButton = Dots(GeneralV4TabSheet, DlgEditNet_ManageNominalBitrates);
    DataBitrateCheckBox = new QCheckBox(ZentGetResourceString(DlgEditNet_DataBitrate), GeneralV4TabSheet);
    DataBitrateLabel = DataBitrateCheckBox->findChild<QLabel *>(); // none: the check box carries the text
    DataBitrateComboBox = new QComboBox(GeneralV4TabSheet);
    DataBitrateComboBox->setMaxVisibleItems(16);
    ManageDataBitratesButton = Dots(GeneralV4TabSheet, DlgEditNet_ManageDataBitrates);
    IsoModeLabel = Label(DlgEditNet_IsoModeLabel, GeneralV4TabSheet);
    IsoModeComboBox = new QComboBox(GeneralV4TabSheet);
    {
        auto *g = new QGridLayout(GeneralV4TabSheet);
        g->addWidget(Label(DlgEditNet_Name, GeneralV4TabSheet), 0, 0);
        g->addWidget(NameV4Edit, 0, 1);
        g->addWidget(Label(DlgEditNet_MaxCharacters, GeneralV4TabSheet), 0, 2, 1, 2);
        g->addWidget(FDCheckBox, 1, 1);
        g->addWidget(Label(DlgEditNet_BitrateClock, GeneralV4TabSheet), 2, 0);
        g->addWidget(BitrateClockComboBox, 2, 1);
        g->addWidget(Label(DlgEditNet_NominalBitrate, GeneralV4TabSheet), 3, 0);
        g->addWidget(NominalBitrateComboBox, 3, 1, 1, 2);
        g->addWidget(ManageNominalBitratesButton, 3, 3);
        g->addWidget(DataBitrateCheckBox, 4, 0);
        g->addWidget(DataBitrateComboBox, 4, 1, 1, 2);
        g->addWidget(ManageDataBitratesButton, 4, 3);
        g->addWidget(IsoModeLabel, 5, 0);
        g->addWidget(IsoModeComboBox, 5, 1, 1, 2);
        g->setRowStretch(6, 1);
        g->setColumnStretch(2, 1);
    }
    // RP1210 page.
    RP1210TabSheet = new QWidget;
    RP1210CheckBox = new QCheckBox(ZentGetResourceString(DlgEditNet_UseForRP1210), RP1210TabSheet);
    RP1210ChannelEdit = new QSpinBox(RP1210TabSheet);
    // Channel 0 is a real channel and cannot mean "none"; the tick box carries that, and the net
    // holds a negative number for it.
    RP1210ChannelEdit->setRange(0, 128);
    RP1210ChannelInUseLabel = new QLabel(RP1210TabSheet);
    RP1210WarningLabel = new QLabel(ZentGetResourceString(DlgEditNet_RP1210Warning), RP1210TabSheet);
    RP1210WarningLabel->setTextFormat(Qt::RichText);
    RP1210WarningLabel->hide();
    {
        auto *g = new QGridLayout(RP1210TabSheet);
        g->addWidget(RP1210CheckBox, 0, 0, 1, 3);
        g->addWidget(Label(DlgEditNet_RP1210Channel, RP1210TabSheet), 1, 0);
        g->addWidget(RP1210ChannelEdit, 1, 1);
        g->addWidget(RP1210ChannelInUseLabel, 2, 0, 1, 3);
        g->addWidget(RP1210WarningLabel, 3, 0, 1, 3);
        g->setRowStretch(4, 1);
        g->setColumnStretch(2, 1);
    }
    // Device number page.
    DeviceIDTabSheet = new QWidget;
    BindToDeviceIDCheckBox = new QCheckBox(ZentGetResourceString(DlgEditNet_BindToDeviceID), DeviceIDTabSheet);
    DeviceIDEdit = new QLineEdit(DeviceIDTabSheet);
    ChannelEdit = new QSpinBox(DeviceIDTabSheet);
    // Counted from 1 here, while the hardware's controllers count from 0; Prepare adds the 1.
    ChannelEdit->setRange(1, 8);
    {
        auto *g = new QGridLayout(DeviceIDTabSheet);
        g->addWidget(BindToDeviceIDCheckBox, 0, 0, 1, 3);
        g->addWidget(Label(DlgEditNet_DeviceID, DeviceIDTabSheet), 1, 0);
        g->addWidget(DeviceIDEdit, 1, 1);
        g->addWidget(Label(DlgEditNet_Channel, DeviceIDTabSheet), 2, 0);
        g->addWidget(ChannelEdit, 2, 1);
        g->setRowStretch(3, 1);
        g->setColumnStretch(2, 1);
    }
    // Other methods address these pages by index 0 to 3, so the order of the addTab calls must not
    // change without them. The first two share a title because Prepare makes just one of them
    // visible.
    PageControl->addTab(GeneralTabSheet, ZentGetResourceString(DlgEditNet_TabGeneral));
    PageControl->addTab(GeneralV4TabSheet, ZentGetResourceString(DlgEditNet_TabGeneral));
    PageControl->addTab(RP1210TabSheet, QStringLiteral("RP1210"));
    PageControl->addTab(DeviceIDTabSheet, ZentGetResourceString(DlgEditNet_TabDeviceID));

    OKButton = new QPushButton(ZentGetResourceString(NetConfig_ButtonOK), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(ZentGetResourceString(NetConfig_ButtonCancel), this);
    HelpButton = new QPushButton(ZentGetResourceString(NetConfig_ButtonHelp), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    auto *all = new QVBoxLayout(this);
    all->addWidget(MessagePanel);
    all->addWidget(PageControl);
    all->addLayout(buttons);
    setMinimumWidth(384);
    LinkBuddies(this);

    // currentIndexChanged also fires for changes made by code, so the methods that refill these
    // boxes block signals and then call the handler themselves. The FD box uses clicked instead,
    // which setChecked does not raise.
    connect(BitrateComboBox, &QComboBox::currentIndexChanged, this, &TNetForm::BitrateChanged);
    connect(BitrateClockComboBox, &QComboBox::currentIndexChanged, this, &TNetForm::ClockSelected);
    connect(FDCheckBox, &QCheckBox::clicked, this, &TNetForm::FDClicked);
    connect(DataBitrateCheckBox, &QCheckBox::toggled, this,
            [this](bool on) { DataBitrateComboBox->setEnabled(on && DataBitrateCheckBox->isEnabled()); });
    connect(RP1210CheckBox, &QCheckBox::toggled, this, [this](bool on) {
        // Enabled first, because UpdateRP1210Label looks at the enabled state to decide whether a
        // conflict is worth showing.
        RP1210ChannelEdit->setEnabled(on);
        UpdateRP1210Label();
    });
    connect(RP1210ChannelEdit, &QSpinBox::valueChanged, this, &TNetForm::UpdateRP1210Label);
    connect(BindToDeviceIDCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        DeviceIDEdit->setEnabled(on);
        ChannelEdit->setEnabled(on);
    });
    connect(ManageBitratesButton, &QToolButton::clicked, this, [this] { ManageBitrates(0); });
    connect(ManageNominalBitratesButton, &QToolButton::clicked, this, [this] { ManageBitrates(1); });
    connect(ManageDataBitratesButton, &QToolButton::clicked, this, [this] { ManageBitrates(2); });
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelp(QString::fromLatin1(kHelpNetProperties)); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // The form closes only after a successful Apply; a refusal leaves it open with the user's
        // entries in place.
        if (Apply())
            accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit *TNetForm::NameInUse() const { return V4() ? NameV4Edit : NameEdit; }

// Null has two meanings: nothing is selected, or the net's own entry is. Callers that must tell
// them apart ask IsOwnEntry.
TBitrate *TNetForm::Chosen(QComboBox *box) const
{
    return box->currentIndex() >= 0 ? static_cast<TBitrate *>(box->currentData().value<void *>()) : nullptr;
}

// The net's own entry stands first, without a definition behind it.
constexpr int kOwnEntryRole = Qt::UserRole + 1;

// Signals are blocked, so the caller has to refresh whatever depends on the selection. A second
// call without a refill in between would add a second own entry.
void TNetForm::AddOwnEntry(QComboBox *box, const QString &text)
{
    QSignalBlocker block(box);
    box->insertItem(0, text, QVariant::fromValue<void *>(nullptr));
    box->setItemData(0, true, kOwnEntryRole);
    box->setCurrentIndex(0);
}

bool TNetForm::IsOwnEntry(const QComboBox *box)
{
    return box->currentIndex() >= 0 && box->currentData(kOwnEntryRole).toBool();
}

// Blocked so that BitrateChanged does not run on a half-filled list, since Qt selects the first
// item added to an empty box by itself. The caller chooses the entry afterwards. The entries hold
// bare pointers, so the box must be refilled when the definitions are replaced.
void TNetForm::FillList(QComboBox *box, const std::vector<TBitrate *> &items)
{
    QSignalBlocker block(box);
    box->clear();
    for (TBitrate *b : items)
        box->addItem(b->Caption(), QVariant::fromValue<void *>(b));
}

// Loads the controls from the net. The parts build on each other: first the page, then the clock,
// then the bit rate lists for that clock, then the entry that matches the net's timing.
void TNetForm::Prepare(TNetItem *net)
{
    m_net = net;
    TBitrateManager &m = Configuration().BitrateManager();
    PageControl->setTabVisible(0, !V4());
    PageControl->setTabVisible(1, V4() != nullptr);
    if (!V4()) {
        PageControl->setCurrentIndex(0);
        FillList(BitrateComboBox, m.GetStrings(net->Clock(), false));
        // The empty text means there is no earlier choice to fall back on, so a register value
        // without a definition becomes an own entry.
        ChooseBtrEntry(static_cast<TNetItemV2 *>(net)->BTR0BTR1(), QString());
        m_isoMode = imNotSupported;
    } else {
        TNetItemV4 *n = V4();
        PageControl->setCurrentIndex(1);
        // Read before FDClicked, which adjusts m_isoMode to the FD box: a net with FD off ends at
        // imNotAvailable if its device supports the ISO setting.
        m_isoMode = n->IsoMode();
        const uint32_t clock = n->Clock();
        // A locked bit rate is shown but not offered: clock and nominal box get one entry each
        // with the net's real values, and Apply leaves the bit rate alone.
        if (n->IsBitrateLocked()) {
            for (QWidget *w : std::initializer_list<QWidget *>{FDCheckBox, BitrateClockComboBox, NominalBitrateComboBox,
                                                               ManageNominalBitratesButton, DataBitrateCheckBox,
                                                               DataBitrateComboBox, ManageDataBitratesButton})
                w->setEnabled(false);
            QSignalBlocker b1(BitrateClockComboBox), b2(NominalBitrateComboBox);
            BitrateClockComboBox->clear();
            BitrateClockComboBox->addItem(TBitrateManager::GetClockString(clock), clock);
            NominalBitrateComboBox->clear();
            NominalBitrateComboBox->addItem(BitrateInfoToText(BitrateInfoFromNominal(n->Bitrate())));
        } else if (n->IsFDCapable()) {
            FDCheckBox->setEnabled(true);
            {
                // The ticks are set with signals blocked so that no handler sees one without the
                // other; FDClicked then derives what depends on both.
                QSignalBlocker b1(FDCheckBox), b2(DataBitrateCheckBox);
                FDCheckBox->setChecked(n->IsFD());
                DataBitrateCheckBox->setChecked(n->IsFD() && n->HasDataBitrate());
            }
            // Fills the clock list to suit the FD box. It tries to keep the clock shown before,
            // which need not be the net's, so the net's own clock is selected further down.
            FDClicked();
        } else {
            FDCheckBox->setEnabled(false);
            // A net without FD capability gets no choice of clock, so the box holds just its own.
            // The nominal list is still filled by ClockSelected below.
            QSignalBlocker b1(BitrateClockComboBox);
            BitrateClockComboBox->clear();
            BitrateClockComboBox->addItem(TBitrateManager::GetClockString(clock), clock);
            DataBitrateCheckBox->setEnabled(false);
            DataBitrateComboBox->setEnabled(false);
            ManageDataBitratesButton->setEnabled(false);
        }
        if (!n->IsBitrateLocked() && BitrateClockComboBox->count() > 0) {
            const int at = BitrateClockComboBox->findData(clock);
            {
                QSignalBlocker b(BitrateClockComboBox);
                BitrateClockComboBox->setCurrentIndex(at);
            }
            // Called by hand because the signal was blocked, and ahead of choose, which can select
            // a definition only once the lists hold it. If the net's clock is not listed the index
            // is -1 and the lists are not refilled.
            ClockSelected();
            // A timing that no definition of the clock has is offered as the
            // net's own entry: showing the list's first entry instead would
            // tell a wrong bit rate and write it on OK.
            auto choose = [](QComboBox *box, TBitrate *b, const TBitrateInfo &own) {
                const int i = b ? box->findData(QVariant::fromValue<void *>(b)) : -1;
                if (i >= 0)
                    box->setCurrentIndex(i);
                else
                    AddOwnEntry(box, BitrateInfoToText(own));
            };
            if (n->IsFD()) {
                // Both halves of an FD timing are looked up at the shared clock f_core, each under
                // its own type and independently: the nominal box can show a definition while the
                // data box falls back to an own entry.
                const auto &f = n->BitrateFD();
                choose(NominalBitrateComboBox, m.Find(btNominal, f.f_core, f.nom_brp, f.nom_tseg1, f.nom_tseg2, f.nom_sjw, f.nom_sam != 0),
                       BitrateInfoFromFD(f, false));
                choose(DataBitrateComboBox, m.Find(btData, f.f_core, f.data_brp, f.data_tseg1, f.data_tseg2, f.data_sjw),
                       BitrateInfoFromFD(f, true));
            } else {
                const auto &r = n->Bitrate();
                // The type has to be the one the definitions are kept under: a net capable of FD
                // uses nominal definitions even with FD off, other nets those of the SJA1000.
                choose(NominalBitrateComboBox, m.Find(n->IsFDCapable() ? btNominal : btSJA1000, r.f_core, r.brp,
                                                      r.tseg1, r.tseg2, r.sjw, r.sam != 0),
                       BitrateInfoFromNominal(r));
            }
        }
        ShowIsoControls();
    }
    NameInUse()->setText(net->Caption());
    // Without this page Apply also skips SetRP1210Channel, so the channel of a locked net stays as
    // it is.
    const bool rp = !net->IsLocked() && Configuration().RP1210Available();
    PageControl->setTabVisible(2, rp);
    if (rp) {
        // A negative channel means none: -1 leaves the box unticked and the number at 0, while
        // channel 0 ticks it.
        RP1210CheckBox->setChecked(net->RP1210Channel() >= 0);
        RP1210ChannelEdit->setValue(std::max(0, net->RP1210Channel()));
        RP1210ChannelEdit->setEnabled(net->RP1210Channel() >= 0);
    }
    TDeviceItem *device = net->Device();
    const bool binding = device && device->SupportsDeviceIDBinding();
    PageControl->setTabVisible(3, binding);
    if (binding) {
        // An unbound net shows the number of its present hardware as a proposal for when the box
        // is ticked. Controller 0 appears as channel 1; with no hardware the proposal is number 0
        // and channel 1.
        if (net->DeviceID() == kUnbound) {
            BindToDeviceIDCheckBox->setChecked(false);
            THardwareItem *hw = net->Hardware();
            DeviceIDEdit->setText(TDeviceItem::DeviceNumberText(hw ? hw->DeviceID() : 0));
            ChannelEdit->setValue(hw ? hw->Controller() + 1 : 1);
            DeviceIDEdit->setEnabled(false);
            ChannelEdit->setEnabled(false);
        } else {
            BindToDeviceIDCheckBox->setChecked(true);
            DeviceIDEdit->setText(TDeviceItem::DeviceNumberText(net->DeviceID()));
            ChannelEdit->setValue(net->HardwareChannel());
        }
    }
    // Comes last because it narrows the enabled states set above, and is forced because the state
    // remembered may belong to a net shown earlier.
    OnInUseChange(true);
}

// Runs the form modally. True means that Apply has already written the changes to the net.
bool TNetForm::EditNet(TNetItem *net)
{
    Prepare(net);
    return exec() == Accepted;
}

void TNetForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (NameInUse()->isEnabled())
        NameInUse()->setFocus();
}

// The word is looked up among the listed entries: a definition of the word
// at a clock the list does not hold would otherwise not be found in it.
void TNetForm::ChooseBtrEntry(uint16_t word, const QString &previous)
{
    // Three tries in order: the first listed definition with the same register value, then an
    // entry with the earlier caption, then an own entry made from the value. Entries without a
    // definition are skipped by the test on b.
    int at = -1;
    for (int i = 0; i < BitrateComboBox->count() && at < 0; ++i) {
        const auto *b = static_cast<const TBitrate *>(BitrateComboBox->itemData(i).value<void *>());
        if (b && b->Type == btSJA1000 && b->BTR0BTR1() == word)
            at = i;
    }
    if (at < 0 && !previous.isEmpty())
        at = BitrateComboBox->findText(previous);
    {
        QSignalBlocker block(BitrateComboBox);
        if (at >= 0)
            BitrateComboBox->setCurrentIndex(at);
        else
            AddOwnEntry(BitrateComboBox, BitrateInfoToText(BitrateInfoFromBTR0BTR1(word)));
    }
    // Called in every case: signals were blocked above, and choosing the index that is already
    // current would raise none anyway.
    BitrateChanged();
}

void TNetForm::BitrateChanged()
{
    TBitrate *b = Chosen(BitrateComboBox);
    // The cast to TNetItemV2 below holds only for a net that is not V4, which is why own demands
    // it. With neither a definition nor an own entry the details are cleared.
    const bool own = IsOwnEntry(BitrateComboBox) && !V4() && m_net;
    if (!b && !own) {
        for (QLabel *l : {BitrateValue, SamplePointValue, SampleCountValue, JumpWidthValue, TimeQuantaValue})
            l->clear();
        BTR0BTR1Edit->clear();
        return;
    }
    // The details come from the definition or, for the own entry, from the register value in the
    // net. The value is shown as four hexadecimal digits, so 0x1C appears as 001ch.
    const uint16_t word = b ? b->BTR0BTR1() : static_cast<TNetItemV2 *>(m_net)->BTR0BTR1();
    const TBitrateInfo i = b ? BitrateInfoFromBitrate(*b) : BitrateInfoFromBTR0BTR1(word);
    BTR0BTR1Edit->setText(Format(QStringLiteral("%.4xh"), {word}));
    BitrateValue->setText(BitrateInfoToText(i));
    // A sample point of 87.5 reads "87.5 %": %.5g drops trailing zeros, and the doubled percent
    // sign prints one.
    SamplePointValue->setText(Format(QStringLiteral("%.5g %%"), {i.samplePoint}));
    SampleCountValue->setText(i.sampleCount3 ? QStringLiteral("3 Samples") : QStringLiteral("1 Sample"));
    JumpWidthValue->setText(Format(QStringLiteral("%d (%.5g %%)"), {i.syncJumpWidth, i.syncJumpWidthPercent}));
    TimeQuantaValue->setText(QString::number(i.timeQuanta));
}

void TNetForm::ClockSelected()
{
    // Without a selected clock the lists keep what they hold. FDClicked can lead here when the
    // earlier clock is missing from the new list.
    if (BitrateClockComboBox->currentIndex() < 0)
        return;
    const uint32_t clock = BitrateClockComboBox->currentData().toUInt();
    TBitrateManager &m = Configuration().BitrateManager();
    FillList(NominalBitrateComboBox, m.GetStrings(clock, false));
    FillList(DataBitrateComboBox, m.GetStrings(clock, true));
    // Prepare and ManageBitrates can replace this first choice afterwards. When the user changes
    // the clock it stands, since the lists now hold the definitions of another clock.
    if (NominalBitrateComboBox->count())
        NominalBitrateComboBox->setCurrentIndex(0);
    if (DataBitrateComboBox->count())
        DataBitrateComboBox->setCurrentIndex(0);
}

// Brings clock list, data bit rate, RP1210 and ISO mode in line with the FD box. It runs on the
// user's click and, for nets capable of FD, from Prepare.
void TNetForm::FDClicked()
{
    // Noted before the list is cleared, so that the same clock can be selected again in the new
    // one.
    const uint32_t before = BitrateClockComboBox->currentIndex() >= 0 ? BitrateClockComboBox->currentData().toUInt() : 0;
    TBitrateManager &m = Configuration().BitrateManager();
    uint32_t again = before;
    const bool supportsIso = m_net && m_net->Device() && m_net->Device()->SupportsNetIsoMode();
    {
        QSignalBlocker block(BitrateClockComboBox);
        BitrateClockComboBox->clear();
        for (const auto &c : m.GetClockStrings(FDCheckBox->isChecked() ? 8000000 : 0))
            BitrateClockComboBox->addItem(c.first, c.second);
    }
    if (FDCheckBox->isChecked()) {
        DataBitrateCheckBox->setEnabled(true);
        // CAN FD and RP1210 exclude each other in this form. Removing a tick raises toggled, which
        // also clears the notice about a channel in use.
        RP1210CheckBox->setChecked(false);
        RP1210CheckBox->setEnabled(false);
        RP1210ChannelEdit->setEnabled(false);
        RP1210WarningLabel->show();
        // When FD is on, 8 MHz gives way to the first clock listed; another clock is kept if the
        // new list has it.
        if (again == 8000000 && BitrateClockComboBox->count())
            again = BitrateClockComboBox->itemData(0).toUInt();
        // Only a mode that offered no choice becomes Auto; Enabled or Disabled, as read from the
        // net, stays. Switching FD off sets imNotAvailable below, so off and on again ends at
        // Auto.
        if (supportsIso && (m_isoMode == imNotSupported || m_isoMode == imNotAvailable))
            m_isoMode = imAuto;
    } else {
        {
            QSignalBlocker block(DataBitrateCheckBox);
            DataBitrateCheckBox->setChecked(false);
        }
        DataBitrateComboBox->setEnabled(false);
        DataBitrateCheckBox->setEnabled(false);
        if (PageControl->isTabVisible(2)) {
            RP1210CheckBox->setEnabled(true);
            RP1210WarningLabel->hide();
        }
        if (supportsIso)
            m_isoMode = imNotAvailable;
    }
    DataBitrateComboBox->setEnabled(DataBitrateCheckBox->isChecked() && DataBitrateCheckBox->isEnabled());
    {
        QSignalBlocker block(BitrateClockComboBox);
        BitrateClockComboBox->setCurrentIndex(BitrateClockComboBox->findData(again));
    }
    ClockSelected();
    ShowIsoControls();
}

// The controls vanish for imNotSupported, show one greyed entry for imNotAvailable and offer a
// real choice otherwise. Clearing first keeps repeated calls from piling up entries.
void TNetForm::ShowIsoControls()
{
    IsoModeComboBox->clear();
    if (m_isoMode == imNotSupported) {
        IsoModeLabel->hide();
        IsoModeComboBox->hide();
        return;
    }
    IsoModeLabel->show();
    IsoModeComboBox->show();
    if (m_isoMode == imNotAvailable) {
        IsoModeLabel->setEnabled(false);
        IsoModeComboBox->addItem(ZentGetResourceString(DlgEditNet_IsoModeNotAvailable));
        IsoModeComboBox->setEnabled(false);
        return;
    }
    IsoModeLabel->setEnabled(true);
    IsoModeComboBox->setEnabled(true);
    // Auto, Enabled and Disabled are index 0, 1 and 2. Apply turns the index back into a mode and
    // takes a count of 3 as the sign that a choice was offered, so entries cannot be added or
    // moved here alone.
    IsoModeComboBox->addItems({ZentGetResourceString(DlgEditNet_IsoModeAuto), ZentGetResourceString(DlgEditNet_IsoModeEnabled),
                               ZentGetResourceString(DlgEditNet_IsoModeDisabled)});
    IsoModeComboBox->setCurrentIndex(m_isoMode == imEnabled ? 1 : m_isoMode == imDisabled ? 2 : 0);
}

void TNetForm::UpdateRP1210Label()
{
    // This notice only informs: a channel shared with an idle net may still be saved, while Apply
    // refuses one held by a net in use. The text stays empty for a free channel or a disabled
    // edit, which wipes an older notice. If several nets share the channel, the last one is named.
    QString text;
    if (m_net && RP1210ChannelEdit->isEnabled() && m_net->Device())
        for (TNetItem *n : m_net->Device()->Nets())
            if (n != m_net && n->RP1210Channel() == RP1210ChannelEdit->value())
                text = ZentFormat(DlgEditNet_RP1210ChannelUsedFmt, {n->Caption()});
    RP1210ChannelInUseLabel->setText(text);
}

void TNetForm::ShowMessage(const QString &text, bool warning)
{
    MessageLabel->setText(text);
    // The style is reset for a plain hint, so the red frame of an earlier warning does not remain.
    MessagePanel->setStyleSheet(warning ? QStringLiteral("QFrame { border: 1px solid red; }") : QString());
    MessagePanel->show();
}

void TNetForm::HideMessage() { MessagePanel->hide(); }

void TNetForm::OnInUseChange(bool override)
{
    // A name error occupies the message panel, so changes of state are held back until an Apply
    // passes its checks and clears the flag.
    if (m_nameError || !m_net)
        return;
    const bool warning = m_net->IsLocked() || m_net->ReadOnly() || m_net->InUse();
    // Meant for a net that has a handle but is neither saved in the registry nor modified. A
    // warning takes precedence, as the panel holds one message.
    const bool hint = !warning && !m_net->IsSavedInRegistry() && !m_net->Modified() && m_net->Handle() != 0;
    // Nothing is touched while the state is the same, so repeated calls do not disturb the
    // controls. m_stateKnown lets the first call through even if both flags happen to match
    // already.
    if (!override && m_stateKnown && warning == m_warning && hint == m_hint)
        return;
    m_stateKnown = true;
    NameEdit->setEnabled(!warning);
    BitrateComboBox->setEnabled(!warning);
    if (PageControl->isTabVisible(2)) {
        // RP1210 stays off while FD is ticked, even if the net may be edited. The channel edit
        // follows the tick box, so the box has to be settled first.
        RP1210CheckBox->setEnabled(!warning && !(V4() && FDCheckBox->isChecked()));
        RP1210ChannelEdit->setEnabled(RP1210CheckBox->isEnabled() && RP1210CheckBox->isChecked());
    }
    if (PageControl->isTabVisible(3)) {
        BindToDeviceIDCheckBox->setEnabled(!warning);
        const bool on = !warning && BindToDeviceIDCheckBox->isChecked();
        DeviceIDEdit->setEnabled(on);
        ChannelEdit->setEnabled(on);
    }
    OKButton->setEnabled(!warning);
    // The reasons are ranked: a net that is both locked and in use reports the lock.
    if (warning)
        ShowMessage(ZentGetResourceString(m_net->IsLocked() ? DlgEditNet_NetIsLocked
                                          : m_net->ReadOnly() ? DlgEditNet_NoDeviceKeyAccess
                                                              : DlgEditNet_NetInUse), true);
    else if (hint)
        ShowMessage(ZentGetResourceString(DlgEditNet_NetWasCreatedAtRuntime), false);
    else
        HideMessage();
    m_warning = warning;
    m_hint = hint;
}

bool TNetForm::NameCheck(QString &caption)
{
    caption = NameInUse()->text();
    // A name that differs from the present one in case alone counts as unchanged and skips
    // validation: typing "NET1" for "Net1" gives back "Net1".
    if (caption.compare(m_net->Caption(), Qt::CaseInsensitive) == 0) {
        caption = m_net->Caption();
        return true;
    }
    const TResStringRec *error = nullptr;
    switch (m_net->ValidateName(caption)) {
    case vnNoError: break;
    case vnIllegalPrefix: error = &DlgEditNet_IllegalNetPrefix; break;
    case vnAlreadyInUse: error = &DlgEditNet_NetNameInUse; break;
    case vnContainsQuote: error = &DlgEditNet_NetNameContainsQuote; break;
    case vnContainsComma: error = &DlgEditNet_NetNameContainsComma; break;
    }
    // Tested after ValidateName so that its more exact message wins. A name of nothing but blanks
    // is refused; blanks around a real name are kept, because caption itself is not trimmed.
    if (!error && (caption.trimmed().isEmpty() || caption.size() > 20))
        error = &DlgEditNet_MaxCharacters;
    if (!error)
        return true;
    m_nameError = true;
    ShowMessage(ZentGetResourceString(*error), true);
    NameInUse()->selectAll();
    NameInUse()->setFocus();
    return false;
}

bool TNetForm::Apply()
{
    // Every check first: a refused OK must leave the net as it was.
    QString caption;
    if (!NameCheck(caption))
        return false;
    // -1 stands for no RP1210 channel and is what gets written when the page is shown and its box
    // is not ticked.
    int channel = -1;
    if (PageControl->isTabVisible(2) && RP1210CheckBox->isChecked()) {
        channel = RP1210ChannelEdit->value();
        // The net itself is left out, so keeping its present channel is no conflict.
        for (TNetItem *n : m_net->Device()->Nets())
            if (n != m_net && n->RP1210Channel() == channel && n->InUse()) {
                AfxMessageBox(ZentFormat(DlgEditNet_RP1210ChannelNetInUseFmt, {n->Caption()}), mtError, MsgButtons({mbOK}));
                return false;
            }
    }
    uint32_t deviceId = kUnbound;
    uint8_t hwChannel = 0;
    const bool binding = m_net->Device() && m_net->Device()->SupportsDeviceIDBinding();
    if (binding && BindToDeviceIDCheckBox->isChecked()) {
        // An unreadable number refuses OK and puts the focus on its edit. deviceId no longer holds
        // kUnbound by then, but returning here keeps it from reaching SetBinding.
        if (!ParseDeviceNumber(DeviceIDEdit->text(), deviceId)) {
            DeviceIDEdit->setFocus();
            return false;
        }
        hwChannel = uint8_t(ChannelEdit->value());
    }
    // Then the changes.
    m_nameError = false;
    const bool renamed = caption != m_net->Caption();
    m_net->SetCaption(caption);
    // SetCaption can turn the new name down, which shows when the caption is read back. It runs
    // ahead of the other changes so that a refusal leaves bit rate, channel and binding as they
    // were.
    if (renamed && m_net->Caption() != caption) {
        ShowMessage(ZentGetResourceString(DlgEditNet_NetNameInUse), true);
        return false;
    }
    HideMessage();
    if (!V4()) {
        // The own entry has no definition behind it, so nothing is written and the net keeps its
        // register value.
        if (TBitrate *b = Chosen(BitrateComboBox))
            static_cast<TNetItemV2 *>(m_net)->SetBTR0BTR1(b->BTR0BTR1());
    } else if (!V4()->IsBitrateLocked()) {
        TNetItemV4 *n = V4();
        const bool fd = n->IsFDCapable() ? FDCheckBox->isChecked() : false;
        n->SetFD(fd);
        TBitrate *nominal = Chosen(NominalBitrateComboBox);
        if (fd) {
            // Starts from the net's present record, so that a half without a chosen definition
            // keeps its values. An own entry in the nominal box works this way.
            TBusApi4::can_param_bitrate_fd_t r = n->BitrateFD();
            r.base.size = sizeof r;
            if (nominal)
                nominal->SetToBitrateRecord(r);
            TBitrate *data = DataBitrateCheckBox->isChecked() ? Chosen(DataBitrateComboBox) : nullptr;
            if (data) {
                data->SetToBitrateRecord(r);
            } else if (DataBitrateCheckBox->isChecked() && IsOwnEntry(DataBitrateComboBox)) {
                // The net's own data timing stays.
            } else {
                // With no data definition or own entry to use, the data phase takes over the
                // nominal timing, so this has to follow the nominal step above: a nom_brp of 2
                // gives a data_brp of 2.
                r.data_brp = r.nom_brp;
                r.data_tseg1 = r.nom_tseg1;
                r.data_tseg2 = r.nom_tseg2;
                r.data_sjw = r.nom_sjw;
                r.data_ssp_offset = 0;
            }
            n->SetBitrateFD(r);
            if (IsoModeComboBox->isEnabled() && IsoModeComboBox->count() == 3)
                n->SetIsoMode(IsoModeComboBox->currentIndex() == 1 ? imEnabled
                              : IsoModeComboBox->currentIndex() == 2 ? imDisabled : imAuto);
        } else if (nominal) {
            TBusApi4::can_param_bitrate_nom_t r = n->Bitrate();
            r.base.size = sizeof r;
            nominal->SetToBitrateRecord(r);
            n->SetBitrate(r);
        }
    }
    if (PageControl->isTabVisible(2))
        m_net->SetRP1210Channel(channel);
    // Runs with the box unticked as well: kUnbound and channel 0 then replace an earlier binding.
    if (binding)
        m_net->SetBinding(deviceId, hwChannel);
    m_net->SetModified(true);
    return true;
}

// The number picks the box to manage: 0 for the register page, 1 for nominal and 2 for data. The
// dialog's properties have to be set before exec, since showing it reads them.
void TNetForm::ManageBitrates(int which)
{
    TBitrateManager &m = Configuration().BitrateManager();
    TBitratesDialog dlg(this, m);
    if (which == 0) {
        dlg.InitialBitrate = Chosen(BitrateComboBox);
        dlg.BitrateType = btSJA1000;
    } else {
        const uint32_t clock = BitrateClockComboBox->currentIndex() >= 0 ? BitrateClockComboBox->currentData().toUInt()
                               : BitrateClockComboBox->count() ? BitrateClockComboBox->itemData(0).toUInt() : 8000000;
        dlg.Clock = clock;
        // At 8 MHz the nominal button opens the SJA1000 definitions, at other clocks the nominal
        // ones; the data button opens data definitions at any clock.
        dlg.BitrateType = which == 2 ? btData : clock == 8000000 ? btSJA1000 : btNominal;
    }
    if (dlg.exec() != QDialog::Accepted)
        return;
    QComboBox *box = which == 0 ? BitrateComboBox : which == 1 ? NominalBitrateComboBox : DataBitrateComboBox;
    // Noted before Copy, because the entries may afterwards point to definitions that are gone. A
    // caption can still be looked up in the new list.
    const QString previous = box->currentText();
    const bool wasOwn = IsOwnEntry(box);
    m.Copy(dlg.Manager());
    // The definitions are saved at once, so cancelling the net form later does not take these
    // changes back.
    m.SaveToFile();
    if (which == 0) {
        FillList(BitrateComboBox, m.GetStrings(8000000, false));
        // For an own entry the earlier text is withheld: it is a bit rate text and not a
        // definition's caption, and could match an unrelated definition by chance.
        ChooseBtrEntry(static_cast<TNetItemV2 *>(m_net)->BTR0BTR1(), wasOwn ? QString() : previous);
    } else {
        // Both lists are filled again: each keeps the net's own entry it had.
        const bool nominalOwn = IsOwnEntry(NominalBitrateComboBox), dataOwn = IsOwnEntry(DataBitrateComboBox);
        // Read ahead of ClockSelected, which clears both boxes and the own-entry marks with them.
        const QString nominalText = NominalBitrateComboBox->currentText(), dataText = DataBitrateComboBox->currentText();
        ClockSelected();
        if (nominalOwn)
            AddOwnEntry(NominalBitrateComboBox, nominalText);
        if (dataOwn)
            AddOwnEntry(DataBitrateComboBox, dataText);
        // Finds the earlier choice of the managed box by its caption. If that definition was
        // renamed or removed, or an own entry was just put back, the selection made above stands.
        const int at = wasOwn ? -1 : box->findText(previous);
        if (at >= 0)
            box->setCurrentIndex(at);
    }
}

} // namespace NetConfig
