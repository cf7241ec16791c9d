/*
 * Lets the user browse and edit bit-rate definitions. Control runs down a chain: Prepare sets the
 * type and clock, Fill loads the clock box, TypeClicked and ClockSelected rebuild the list,
 * Selected picks m_current, and ShowCurrent with TakeOverValues moves its numbers between the
 * edits and the definition. The steps call each other directly, because m_filling mutes the
 * control signals while lists are rebuilt. List rows carry plain pointers into m_manager, so a row
 * must go before its definition does.
 */
#include "netconfig/DlgBitrates.h"

#include "common/AfxMessageBox.h"
#include "common/Format.h"
#include "netconfig/ItemImages.h"
#include "netconfig/Helpers.h"
#include "netconfig/NetConfigTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace NetConfig {

namespace {

// Upper limits of the four timing values; the lower limit is 1 for each. SetRangeLabels shows
// these numbers and TakeOverValues enforces them, so both must go on reading them from RangesOf.
struct TRanges { uint32_t brp, tseg1, tseg2, sjw; };
TRanges RangesOf(TBitrateType t)
{
    switch (t) {
    case btSJA1000: return {64, 16, 8, 4};
    case btNominal: return {1024, 256, 128, 128};
    // btData has no case of its own and lands here, so a new type would silently get the data
    // limits too.
    default: return {1024, 32, 16, 16};
    }
}

QLineEdit *DigitsEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    // The validator stops letters but lets 0 and values above the type's limit through, since that
    // limit changes with BitrateType. The real range check is in TakeOverValues.
    e->setValidator(new QIntValidator(0, 99999, e));
    e->setMaximumWidth(70);
    return e;
}

QLineEdit *ResultEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setMinimumWidth(110);
    return e;
}

QLabel *BoldLabel(const TResStringRec &text, QWidget *parent)
{
    auto *l = new QLabel(ZentGetResourceString(text), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}


} // namespace

// Builds and connects the controls but loads no definitions. The caller still has to set the
// public properties, which Prepare reads later.
TBitratesDialog::TBitratesDialog(QWidget *parent, const TBitrateManager &manager) : QDialog(parent), m_manager(manager)
{
    setObjectName(QStringLiteral("BitratesDialog"));
    setWindowTitle(ZentGetResourceString(DlgBitrates_Caption));
    NominalRadioButton = new QRadioButton(ZentGetResourceString(DlgBitrates_Nominal), this);
    DataRadioButton = new QRadioButton(ZentGetResourceString(DlgBitrates_Data), this);
    NominalRadioButton->setChecked(true);
    ClockLabel = new QLabel(ZentGetResourceString(DlgBitrates_Clock), this);
    ClockComboBox = new QComboBox(this);
    ClockComboBox->setMinimumWidth(100);
    ListLabel = new QLabel(ZentGetResourceString(DlgBitrates_Bitrates), this);
    BitrateListView = new QListWidget(this);
    BitrateListView->setMinimumSize(220, 250);
    MoveUpButton = new QToolButton(this);
    MoveUpButton->setArrowType(Qt::UpArrow);
    MoveDownButton = new QToolButton(this);
    MoveDownButton->setArrowType(Qt::DownArrow);
    NewBitratesLinkLabel = new QLabel(this);
    NewBitratesLinkLabel->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(ZentGetResourceString(DlgBitrates_NewBitrateDefinitionsAvailableLink)));
    NewBitratesLinkLabel->hide();
    AddButton = new QPushButton(ZentGetResourceString(DlgBitrates_AddBitrate), this);
    RemoveButton = new QPushButton(ZentGetResourceString(DlgBitrates_RemoveBitrate), this);
    DuplicateButton = new QPushButton(ZentGetResourceString(DlgBitrates_DuplicateBitrate), this);
    CaptionEdit = new QLineEdit(this);
    PrescalerEdit = DigitsEdit(this);
    Tseg1Edit = DigitsEdit(this);
    Tseg2Edit = DigitsEdit(this);
    SjwEdit = DigitsEdit(this);
    PrescalerRange = new QLabel(this);
    Tseg1Range = new QLabel(this);
    Tseg2Range = new QLabel(this);
    SjwRange = new QLabel(this);
    BitrateEdit = ResultEdit(this);
    SamplePointEdit = ResultEdit(this);
    TqEdit = ResultEdit(this);
    TimeQuantaEdit = ResultEdit(this);
    BTR0BTR1Edit = new QLineEdit(this);
    BTR0BTR1Edit->setMaximumWidth(70);
    BTR0BTR1Label = new QLabel(QStringLiteral("Bus Timing Register:"), this);
    OKButton = new QPushButton(ZentGetResourceString(NetConfig_ButtonOK), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(ZentGetResourceString(NetConfig_ButtonCancel), this);
    HelpButton = new QPushButton(ZentGetResourceString(NetConfig_ButtonHelp), this);

    auto *left = new QGridLayout;
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(NominalRadioButton);
    typeRow->addWidget(DataRadioButton);
    typeRow->addSpacing(12);
    typeRow->addWidget(ClockLabel);
    typeRow->addWidget(ClockComboBox);
    typeRow->addStretch();
    left->addLayout(typeRow, 0, 0, 1, 2);
    left->addWidget(ListLabel, 1, 0, 1, 2);
    left->addWidget(BitrateListView, 2, 0);
    auto *moves = new QVBoxLayout;
    moves->addWidget(MoveUpButton);
    moves->addWidget(MoveDownButton);
    moves->addStretch();
    left->addLayout(moves, 2, 1);
    left->addWidget(NewBitratesLinkLabel, 3, 0, 1, 2);
    auto *actions = new QHBoxLayout;
    actions->addWidget(AddButton);
    actions->addWidget(DuplicateButton);
    actions->addWidget(RemoveButton);
    actions->addStretch();
    left->addLayout(actions, 4, 0, 1, 2);

    auto *values = new QGridLayout;
    int row = 0;
    values->addWidget(new QLabel(ZentGetResourceString(DlgBitrates_CaptionLabel), this), row, 0);
    values->addWidget(CaptionEdit, row++, 1, 1, 2);
    const struct { const TResStringRec *text; QLineEdit *edit; QLabel *range; } rows[] = {
        {&DlgBitrates_Prescaler, PrescalerEdit, PrescalerRange}, {&DlgBitrates_Tseg1, Tseg1Edit, Tseg1Range},
        {&DlgBitrates_Tseg2, Tseg2Edit, Tseg2Range}, {&DlgBitrates_SyncJumpWidth, SjwEdit, SjwRange}};
    for (const auto &r : rows) {
        values->addWidget(new QLabel(ZentGetResourceString(*r.text), this), row, 0);
        values->addWidget(r.edit, row, 1);
        values->addWidget(r.range, row++, 2);
    }
    values->setRowMinimumHeight(row++, 10);
    values->addWidget(BoldLabel(DlgBitrates_Bitrate, this), row, 0);
    values->addWidget(BitrateEdit, row++, 1, 1, 2);
    values->addWidget(BoldLabel(DlgBitrates_SamplePoint, this), row, 0);
    values->addWidget(SamplePointEdit, row++, 1, 1, 2);
    auto *tqLabel = new QLabel(QStringLiteral("Tq:"), this);
    QFont bold = tqLabel->font();
    bold.setBold(true);
    tqLabel->setFont(bold);
    values->addWidget(tqLabel, row, 0);
    values->addWidget(TqEdit, row++, 1, 1, 2);
    values->addWidget(BoldLabel(DlgBitrates_TimeQuanta, this), row, 0);
    values->addWidget(TimeQuantaEdit, row++, 1, 1, 2);
    values->addWidget(BTR0BTR1Label, row, 0);
    values->addWidget(BTR0BTR1Edit, row++, 1);
    values->setRowStretch(row, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addSpacing(12);
    body->addLayout(values, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    auto *all = new QVBoxLayout(this);
    all->addLayout(body);
    all->addLayout(buttons);
    LinkBuddies(this);
    ClockLabel->setBuddy(ClockComboBox);
    ListLabel->setBuddy(BitrateListView);

    // One connection covers both radio buttons: they exclude each other, so a change of choice
    // also toggles the nominal one. The m_filling test here and in the next two connections keeps
    // a rebuild from running the handlers on half-filled controls.
    connect(NominalRadioButton, &QRadioButton::toggled, this, [this] { if (!m_filling) TypeClicked(); });
    connect(ClockComboBox, &QComboBox::currentIndexChanged, this, [this] { if (!m_filling) ClockSelected(); });
    connect(BitrateListView, &QListWidget::currentRowChanged, this, [this] { if (!m_filling) Selected(); });
    connect(MoveUpButton, &QToolButton::clicked, this, [this] { MoveSelected(-1); });
    connect(MoveDownButton, &QToolButton::clicked, this, [this] { MoveSelected(1); });
    connect(AddButton, &QPushButton::clicked, this, &TBitratesDialog::AddBitrate);
    connect(DuplicateButton, &QPushButton::clicked, this, &TBitratesDialog::DuplicateBitrate);
    connect(RemoveButton, &QPushButton::clicked, this, &TBitratesDialog::RemoveBitrate);
    BitrateListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(BitrateListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        FillListMenu(menu);
        menu.exec(BitrateListView->viewport()->mapToGlobal(at));
    });
    // The result is dropped because TakeOverValues has already shown its message, and done calls
    // it again on OK. An edit left empty does not satisfy the validator and raises no
    // editingFinished, so that case is caught in done.
    for (QLineEdit *e : {PrescalerEdit, Tseg1Edit, Tseg2Edit, SjwEdit})
        connect(e, &QLineEdit::editingFinished, this, [this] { TakeOverValues(); });
    connect(BTR0BTR1Edit, &QLineEdit::editingFinished, this, &TBitratesDialog::BTR0BTR1EditingFinished);
    connect(CaptionEdit, &QLineEdit::editingFinished, this, &TBitratesDialog::CaptionEditingFinished);
    connect(NewBitratesLinkLabel, &QLabel::linkActivated, this, &TBitratesDialog::LinkActivated);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelp(QString::fromLatin1(kHelpBitrates)); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads on the first show, which lets the caller set the properties between construction and exec.
// Showing the dialog again keeps the user's edits and selection.
void TBitratesDialog::showEvent(QShowEvent *event)
{
    if (!m_prepared)
        Prepare();
    QDialog::showEvent(event);
}

void TBitratesDialog::Prepare()
{
    m_prepared = true;
    if (InitialBitrate) {
        BitrateType = InitialBitrate->Type;
        Clock = InitialBitrate->Clock;
        // InitialBitrate's address means nothing in the copy held here, so the matching definition
        // is searched by its timing values. When none is found, m_initial is null and the first
        // row gets selected.
        m_initial = m_manager.Find(InitialBitrate->Type, InitialBitrate->Clock, InitialBitrate->Brp,
                                   InitialBitrate->Tseg1, InitialBitrate->Tseg2, InitialBitrate->SyncJumpWidth,
                                   InitialBitrate->SampleCount3);
    }
    Fill();
    // The SJA1000 type has one fixed clock and no nominal or data variant, so the radio buttons
    // stay hidden for it even when AllowTypeSelection is set.
    const bool types = AllowTypeSelection && BitrateType != btSJA1000;
    NominalRadioButton->setVisible(types);
    DataRadioButton->setVisible(types);
    NewBitratesLinkLabel->setVisible(m_manager.NewBitrateDefinitionsAvailable());
}

// Rebuilds everything from BitrateType and Clock, starting at the clock box. m_filling has to be
// false again before ClockSelected or TypeClicked is called, because ClockSelected sets and clears
// the flag itself and would end an outer span early.
void TBitratesDialog::Fill()
{
    m_filling = true;
    ClockComboBox->clear();
    if (BitrateType == btSJA1000) {
        ClockComboBox->addItem(TBitrateManager::GetClockString(8000000), 8000000u);
        ClockComboBox->setCurrentIndex(0);
        m_filling = false;
        ClockSelected();
        SetRangeLabels();
        return;
    }
    for (const auto &c : m_manager.GetClockStrings(8000000))
        ClockComboBox->addItem(c.first, c.second);
    const int at = ClockComboBox->findData(Clock);
    // A clock that is not offered falls back to the first entry; ClockSelected then overwrites
    // Clock with the one really shown.
    ClockComboBox->setCurrentIndex(at >= 0 ? at : 0);
    DataRadioButton->setChecked(BitrateType == btData);
    NominalRadioButton->setChecked(BitrateType != btData);
    m_filling = false;
    TypeClicked();
}

void TBitratesDialog::TypeClicked()
{
    // SJA1000 is kept whatever the hidden radio buttons say; otherwise the nominal button, checked
    // in the constructor, would turn the type into btNominal.
    if (BitrateType != btSJA1000)
        BitrateType = NominalRadioButton->isChecked() ? btNominal : btData;
    ClockSelected();
    SetRangeLabels();
}

void TBitratesDialog::SetRangeLabels()
{
    const TRanges r = RangesOf(BitrateType);
    PrescalerRange->setText(Format(QStringLiteral("1..%u"), {r.brp}));
    Tseg1Range->setText(Format(QStringLiteral("1..%u"), {r.tseg1}));
    Tseg2Range->setText(Format(QStringLiteral("1..%u"), {r.tseg2}));
    SjwRange->setText(Format(QStringLiteral("1..%u"), {r.sjw}));
}

// AddListItem stores the definition as a void pointer under Qt::UserRole, and it must be read back
// as that same type. Gives null for a row that does not exist. The list does not own the
// definition.
TBitrate *TBitratesDialog::ItemBitrate(int row) const
{
    QListWidgetItem *item = BitrateListView->item(row);
    return item ? static_cast<TBitrate *>(item->data(Qt::UserRole).value<void *>()) : nullptr;
}

void TBitratesDialog::AddListItem(TBitrate *b)
{
    auto *item = new QListWidgetItem(b->Caption(), BitrateListView);
    item->setData(Qt::UserRole, QVariant::fromValue<void *>(b));
    item->setIcon(QIcon(ItemImage(b->Kind == bkDefault ? 6 : 9)));
}

// Refills the list for the shown clock and type. The order matters: the list is cleared with
// signals muted, m_current is dropped since its row is gone, and a row is selected after that.
void TBitratesDialog::ClockSelected()
{
    Clock = ClockComboBox->currentIndex() >= 0 ? ClockComboBox->currentData().toUInt() : 0;
    m_filling = true;
    BitrateListView->clear();
    for (TBitrate *b : m_manager.GetStrings(Clock, BitrateType == btData))
        AddListItem(b);
    int select = 0;
    for (int i = 0; i < BitrateListView->count(); ++i)
        if (ItemBitrate(i) == m_initial)
            select = i;
    m_filling = false;
    m_current = nullptr;
    if (BitrateListView->count() > 0)
        BitrateListView->setCurrentRow(select);
    // Called outright because an empty list has no row to select and sends no signal, yet the
    // buttons and edits must still be cleared and disabled.
    Selected();
    const bool btr = Clock == 8000000;
    BTR0BTR1Edit->setVisible(btr);
    BTR0BTR1Label->setVisible(btr);
}

void TBitratesDialog::FillListMenu(QMenu &menu)
{
    // Each menu action clicks the matching button, so menu and buttons share one handler and one
    // set of enabling rules.
    for (QPushButton *button : {AddButton, RemoveButton, DuplicateButton}) {
        QAction *a = menu.addAction(button->text());
        a->setEnabled(button->isEnabled());
        connect(a, &QAction::triggered, button, &QPushButton::click);
    }
}

// Makes the definition of the current row the current one. With three rows, row 0 can move down
// only, row 2 up only and row 1 both ways. Definitions that are not the user's own cannot be
// removed, but they can be duplicated.
void TBitratesDialog::Selected()
{
    const int row = BitrateListView->currentRow();
    m_current = row >= 0 ? ItemBitrate(row) : nullptr;
    MoveUpButton->setEnabled(row > 0);
    MoveDownButton->setEnabled(row >= 0 && row + 1 < BitrateListView->count());
    RemoveButton->setEnabled(m_current && m_current->Kind == bkUser);
    DuplicateButton->setEnabled(m_current != nullptr);
    ShowCurrent();
}

// Writes the definition into the edits and lets TakeOverValues read them back, which also works
// out the result fields and ends in EnableFields.
void TBitratesDialog::ShowCurrent()
{
    if (!m_current) {
        for (QLineEdit *e : {CaptionEdit, PrescalerEdit, Tseg1Edit, Tseg2Edit, SjwEdit, BitrateEdit, SamplePointEdit,
                             TqEdit, TimeQuantaEdit, BTR0BTR1Edit}) {
            e->clear();
            e->setEnabled(false);
        }
        return;
    }
    CaptionEdit->setText(m_current->Caption());
    PrescalerEdit->setText(QString::number(m_current->Brp));
    Tseg1Edit->setText(QString::number(m_current->Tseg1));
    Tseg2Edit->setText(QString::number(m_current->Tseg2));
    SjwEdit->setText(QString::number(m_current->SyncJumpWidth));
    TakeOverValues();
}

bool TBitratesDialog::TakeOverValues()
{
    if (!m_current)
        return true;
    const TRanges r = RangesOf(BitrateType);
    const struct { QLineEdit *edit; uint32_t max; uint32_t *field; const TResStringRec *title; } fields[] = {
        {PrescalerEdit, r.brp, &m_current->Brp, &DlgBitrates_IllegalPrescalerValue},
        {Tseg1Edit, r.tseg1, &m_current->Tseg1, &DlgBitrates_IllegalTseg1Value},
        {Tseg2Edit, r.tseg2, &m_current->Tseg2, &DlgBitrates_IllegalTseg2Value},
        {SjwEdit, r.sjw, &m_current->SyncJumpWidth, &DlgBitrates_IllegalSjwValue}};
    // Fields are checked and stored one by one, so a refusal at the third leaves the first two
    // already stored. Under the SJA1000 limits a prescaler of 64 is taken, while 65 brings up the
    // box with 64 as the limit and returns false.
    for (const auto &f : fields) {
        bool ok = false;
        const long long v = f.edit->text().toLongLong(&ok);
        // Empty or unreadable text counts as 0 and is refused like any value below 1. Disabled
        // edits skip the refusal, since the user could not correct them.
        const long long value = ok ? v : 0;
        if (f.edit->isEnabled() && (value <= 0 || value > f.max)) {
            f.edit->setFocus();
            AfxMessageBox(ZentGetResourceString(*f.title), ZentFormat(DlgBitrates_EnterValueInRangeFmt, {f.max}),
                          mtError, MsgButtons({mbOK}));
            return false;
        }
        *f.field = uint32_t(std::max(0ll, value));
    }
    const TBitrateInfo info = BitrateInfoFromBitrate(*m_current);
    BitrateEdit->setText(BitrateInfoToText(info));
    TimeQuantaEdit->setText(QString::number(info.timeQuanta));
    TqEdit->setText(BitrateInfoTimeQuantumText(info));
    SamplePointEdit->setText(BitrateInfoSamplePointText(info));
    if (m_current->Type == btSJA1000)
        BTR0BTR1Edit->setText(Format(QStringLiteral("%.4xh"), {m_current->BTR0BTR1()}));
    EnableFields();
    return true;
}

void TBitratesDialog::EnableFields()
{
    const bool user = m_current && m_current->Kind == bkUser;
    for (QLineEdit *e : {CaptionEdit, PrescalerEdit, Tseg1Edit, Tseg2Edit, SjwEdit})
        e->setEnabled(user);
    for (QLineEdit *e : {BitrateEdit, SamplePointEdit, TqEdit, TimeQuantaEdit})
        e->setEnabled(m_current != nullptr);
    BTR0BTR1Edit->setEnabled(user);
}

// Takes the register value in hexadecimal with or without a trailing h: "001Ch" and "1c" both give
// 0x001C. A readable value of at most 0xFFFF replaces the whole timing; other text changes
// nothing, and ShowCurrent then shows the stored values again.
void TBitratesDialog::BTR0BTR1EditingFinished()
{
    if (!m_current)
        return;
    QString text = BTR0BTR1Edit->text().trimmed();
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        text.chop(1);
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    if (!text.isEmpty() && ok && v <= 0xFFFF)
        m_current->Initialize(BitrateInfoFromBTR0BTR1(uint16_t(v)), btSJA1000);
    ShowCurrent();
}

void TBitratesDialog::CaptionEditingFinished()
{
    if (!m_current)
        return;
    const QString text = CaptionEdit->text();
    // An empty caption is refused by restoring the old one. An accepted one goes to the list row
    // as well, because the row holds its own copy of the text.
    if (text.isEmpty()) {
        CaptionEdit->setText(m_current->Caption());
        return;
    }
    m_current->SetCaption(text);
    if (QListWidgetItem *item = BitrateListView->currentItem())
        item->setText(text);
}

void TBitratesDialog::AddBitrate()
{
    TBitrate *b = m_manager.Add();
    b->Kind = bkUser;
    // Starts with 1 in the timing values, the lowest the range check allows, so the new definition
    // passes as soon as it is selected.
    b->Initialize(BitrateInfoFromValues(Clock, 1, 1, 1, 1, false), BitrateType);
    b->SetCaption(ZentGetResourceString(DlgBitrates_Unnamed));
    AddListItem(b);
    // Selecting the new last row raises the row signal, which runs Selected and makes the new
    // definition current before its caption gets the focus.
    BitrateListView->setCurrentRow(BitrateListView->count() - 1);
    BitrateListView->scrollToItem(BitrateListView->currentItem());
    CaptionEdit->setFocus();
}

void TBitratesDialog::DuplicateBitrate()
{
    if (!m_current)
        return;
    TBitrate *b = m_manager.Add();
    b->Initialize(*m_current);
    // Set after Initialize so that the duplicate of a default definition ends up as the user's
    // own, whatever Initialize does to Kind; EnableFields unlocks the edits by it.
    b->Kind = bkUser;
    b->SetCaption(ZentGetResourceString(DlgBitrates_CopyOf) + QLatin1Char(' ') + m_current->Caption());
    AddListItem(b);
    BitrateListView->setCurrentRow(BitrateListView->count() - 1);
    BitrateListView->scrollToItem(BitrateListView->currentItem());
    CaptionEdit->setFocus();
}

// Drops the row, then the pointers to the definition, then the definition itself, so that nothing
// reads it after Delete. takeItem runs muted because it moves the current row and would call
// Selected in between; it also hands the item over, hence the delete.
void TBitratesDialog::RemoveBitrate()
{
    const int row = BitrateListView->currentRow();
    if (!m_current || m_current->Kind != bkUser || row < 0)
        return;
    TBitrate *gone = m_current;
    m_filling = true;
    delete BitrateListView->takeItem(row);
    m_filling = false;
    if (gone == m_initial)
        m_initial = nullptr;
    m_current = nullptr;
    m_manager.Delete(m_manager.Find(gone));
    // Removing row 3 leads to row 2, and removing row 0 stays at 0. Taking the item may already
    // have made that row current, in which case no signal comes, so Selected is called as well.
    if (BitrateListView->count() > 0)
        BitrateListView->setCurrentRow(std::max(0, row - 1));
    Selected();
}

void TBitratesDialog::MoveSelected(int delta)
{
    const int row = BitrateListView->currentRow(), to = row + delta;
    if (row < 0 || to < 0 || to >= BitrateListView->count())
        return;
    // Taking and inserting both shift the current row, so their signals are muted. The reinserted
    // item is not current at that point, so setCurrentRow below does signal and brings the buttons
    // up to date.
    m_filling = true;
    QListWidgetItem *item = BitrateListView->takeItem(row);
    BitrateListView->insertItem(to, item);
    m_filling = false;
    BitrateListView->setCurrentRow(to);
}

void TBitratesDialog::LinkActivated()
{
    if (!m_manager.NewBitrateDefinitionsAvailable() || !m_manager.PromptNewBitrateDefinitionsAvailable())
        return;
    // The definitions may differ after the prompt, so the old pointer is dropped before Fill
    // compares rows with it, and the first row gets selected.
    m_initial = nullptr;
    Fill();
    NewBitratesLinkLabel->hide();
}

// Both OK and Cancel end here, and Cancel skips the checks. With no current definition
// TakeOverValues returns true, so an empty list can be accepted.
void TBitratesDialog::done(int result)
{
    // The field being edited is taken over first; a value out of range keeps the dialog open.
    if (result == Accepted && !TakeOverValues())
        return;
    if (result == Accepted)
        CaptionEditingFinished();
    QDialog::done(result);
}

} // namespace NetConfig
