/*
 * Shows a modal form that adds or edits one CAN message filter. FormShow reads the filter into
 * m_items, working copies that the rows point to, and accept writes them back through WriteFilter,
 * so a cancelled dialog changes nothing in the host. Selecting a row leads through
 * SelectionChanged and ShowItem to the Update method of the page for that item type. User input
 * goes the other way: handlers and Commit methods store it in m_SelectedFilterItem, then rewrite
 * the row. m_bUpdating marks the times when code, not the user, changes the widgets.
 */
#include "packages/dialogs/DlgMessageFilter.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ZentBevel.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentUpDown.h"
#include "packages/dialogs/BusDialogsTexts.h"
#include "packages/dialogs/DataModuleCAN.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/HostPrivate.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace DlgMessageFilter;

namespace {

const char *const SettingsName = "MessageFilter";
// H demands a hex digit in that place and the > turns letters to upper case. The mask limits the
// number of digits, not the value: 800 fits the three places but exceeds Max11, so the commit
// methods still compare with the limit.
const char *const Mask11 = ">HHH";
const char *const Mask29 = ">HHHHHHHH";
constexpr uint32_t Max11 = 0x7FF;
constexpr uint32_t Max29 = 0x1FFFFFFF;

// The type entries of the combo box and the item type each stands for.
constexpr int EntryTypes[6] = {0, 1, 2, 3, 5, 4};

// Turns an item type into its combo entry by searching EntryTypes. The last two entries are
// crossed: type 5 gives entry 4 and type 4 gives entry 5. Type 6 has no entry, so the result is -1
// and the combo shows no choice.
int entryOfType(int type)
{
    for (int e = 0; e < 6; ++e)
        if (EntryTypes[e] == type)
            return e;
    return -1;
}

// The edit starts with the three digit mask. UpdateIDRange and UpdateCodeMaskEdit switch it to
// eight digits when the shown item is extended, and the fixed width serves both lengths.
QLineEdit *maskEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setInputMask(QString::fromLatin1(Mask11));
    e->setFixedWidth(90);
    return e;
}

} // namespace

// BuildForm must come first: the stored hex setting goes into a check box that it creates, and
// SetTexts finds the widgets by the object names that it gives them. No item exists yet, so the
// restored setting needs no refresh of rows or pages.
TMessageFilterDialog::TMessageFilterDialog(QWidget *parent) : TDialogFrame(parent, HelpContextId, false)
{
    BusDialogsTexts::Register();
    setObjectName(QStringLiteral("MessageFilterDialog"));
    BuildForm();
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(DialogSettingsKey(SettingsName)))
        J1939HexCheckBox->setChecked(reg.ReadBoolDef(QStringLiteral("ShowHexValues"), false));
    SetTexts();
}

// The hex setting is saved however the dialog was closed, cancelled or not. A registry error is
// swallowed because an exception that leaves a destructor ends the program.
TMessageFilterDialog::~TMessageFilterDialog()
{
    try {
        TRegistry reg;
        if (reg.OpenKey(DialogSettingsKey(SettingsName), true))
            reg.WriteBool(QStringLiteral("ShowHexValues"), J1939HexCheckBox->isChecked());
    } catch (const ERegistryException &) {
    }
}

void TMessageFilterDialog::BuildForm()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    auto *nameLabel = new TzentLabel(this);
    nameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameEdit = new TzentEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    nameLabel->setBuddy(NameEdit);
    auto *descriptionLabel = new TzentLabel(this);
    descriptionLabel->setObjectName(QStringLiteral("DescriptionLabel"));
    DescriptionEdit = new TzentEdit(this);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    descriptionLabel->setBuddy(DescriptionEdit);
    EnabledCheckBox = new TzentCheckBox(this);
    EnabledCheckBox->setObjectName(QStringLiteral("EnabledCheckBox"));
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(NameEdit, 0, 1);
    grid->addWidget(EnabledCheckBox, 0, 2);
    grid->addWidget(descriptionLabel, 1, 0);
    grid->addWidget(DescriptionEdit, 1, 1, 1, 2);

    auto *itemsLabel = new TzentLabel(this);
    itemsLabel->setObjectName(QStringLiteral("FilterItemsLabel"));
    FilterItemsListView = new QTreeWidget(this);
    FilterItemsListView->setObjectName(QStringLiteral("FilterItemsListView"));
    FilterItemsListView->setColumnCount(3);
    FilterItemsListView->setRootIsDecorated(false);
    FilterItemsListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FilterItemsListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FilterItemsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FilterItemsListView->header()->setSectionsClickable(false);
    FilterItemsListView->header()->setStretchLastSection(true);
    FilterItemsListView->setColumnWidth(0, 110);
    FilterItemsListView->setMinimumHeight(150);
    FilterItemsListView->setColumnWidth(1, 170);
    // Key events go to the tree itself and not to its viewport, so the filter is installed here.
    // eventFilter then sees Ctrl+Up, Ctrl+Down and Delete before the tree handles them.
    FilterItemsListView->installEventFilter(this);
    itemsLabel->setBuddy(FilterItemsListView);
    grid->addWidget(itemsLabel, 2, 0, 1, 3);
    grid->addWidget(FilterItemsListView, 3, 0, 1, 3);

    auto *itemButtons = new QHBoxLayout;
    // The button member is taken by reference so that the call sets it. Without
    // setAutoDefault(false) Qt could make one of these buttons the default of the dialog, and
    // Enter in an edit would then add or delete an item instead of confirming.
    auto button = [this, itemButtons](TzentButton *&b, const char *name, int picture) {
        b = new TzentButton(this);
        b->setObjectName(QString::fromLatin1(name));
        SetCaptionPicture(b, DataModuleCAN().CommonButtonImage(picture));
        b->setAutoDefault(false);
        itemButtons->addWidget(b);
    };
    button(AddFilterItemButton, "AddFilterItemButton", 1);
    button(DeleteFilterItemButton, "DeleteFilterItemButton", 2);
    DeleteFilterItemButton->SetDisabledPicture(DataModuleCAN().CommonButtonImage(3));
    DeleteFilterItemButton->setEnabled(false);
    itemButtons->addStretch(1);
    button(MoveUpButton, "MoveUpButton", 6);
    MoveUpButton->SetDisabledPicture(DataModuleCAN().CommonButtonImage(5));
    button(MoveDownButton, "MoveDownButton", 4);
    MoveDownButton->SetDisabledPicture(DataModuleCAN().CommonButtonImage(7));
    MoveUpButton->setEnabled(false);
    MoveDownButton->setEnabled(false);
    grid->addLayout(itemButtons, 4, 0, 1, 3);

    TabControl = new QTabWidget(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    auto *settings = new QWidget;
    auto *sg = new QGridLayout(settings);
    auto *busLabel = new TzentLabel(settings);
    busLabel->setObjectName(QStringLiteral("BusLabel"));
    BusComboBox = new TzentComboBox(settings);
    BusComboBox->setObjectName(QStringLiteral("BusComboBox"));
    // Both combos stay disabled until ShowItem has an item to show, as their handlers do nothing
    // without a selected one.
    BusComboBox->setEnabled(false);
    busLabel->setBuddy(BusComboBox);
    auto *typeLabel = new TzentLabel(settings);
    typeLabel->setObjectName(QStringLiteral("FilterItemTypeLabel"));
    FilterItemTypeComboBox = new TzentComboBox(settings);
    FilterItemTypeComboBox->setObjectName(QStringLiteral("FilterItemTypeComboBox"));
    FilterItemTypeComboBox->setEnabled(false);
    typeLabel->setBuddy(FilterItemTypeComboBox);
    sg->addWidget(busLabel, 0, 0);
    sg->addWidget(BusComboBox, 0, 1);
    sg->addWidget(typeLabel, 0, 2);
    sg->addWidget(FilterItemTypeComboBox, 0, 3);
    sg->setColumnStretch(1, 1);
    sg->setColumnStretch(3, 1);
    auto *detailsLabel = new TzentLabel(settings);
    detailsLabel->setObjectName(QStringLiteral("DetailsLabel"));
    sg->addWidget(detailsLabel, 1, 0);
    auto *bevel = new TzentBevel(settings);
    bevel->SetShape(bsTopLine);
    bevel->setFixedHeight(4);
    sg->addWidget(bevel, 1, 1, 1, 3, Qt::AlignVCenter);

    Notebook = new QStackedWidget(settings);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    auto *none = new TzentLabel(Notebook);
    none->setObjectName(QStringLiteral("NoneLabel"));
    none->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The order of the addWidget calls fixes the page indexes, and the pg constants passed to
    // setCurrentIndex and compared in CommitPage have to agree with it. A page added or moved here
    // needs the same change in those constants.
    Notebook->addWidget(none);
    Notebook->addWidget(BuildIDRangePage());
    Notebook->addWidget(BuildCodeMaskPage());
    Notebook->addWidget(BuildOptionsPage());
    Notebook->addWidget(BuildJ1939Page());
    Notebook->addWidget(BuildSelectedSymbolsPage());
    auto *notLoaded = new TzentLabel(Notebook);
    notLoaded->setObjectName(QStringLiteral("J1939NotLoadedLabel"));
    notLoaded->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Notebook->addWidget(notLoaded);
    sg->addWidget(Notebook, 2, 0, 1, 4);
    TabControl->addTab(settings, QString());
    TabControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    grid->addWidget(TabControl, 5, 0, 1, 3);
    grid->setRowStretch(3, 1);
    grid->addLayout(CreateButtonRow(), 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(AddFilterItemButton, &QPushButton::clicked, this, [this] { AddItem(); });
    connect(DeleteFilterItemButton, &QPushButton::clicked, this, [this] { DeleteSelectedItem(); });
    connect(MoveUpButton, &QPushButton::clicked, this, [this] { MoveSelectedItemUp(); });
    connect(MoveDownButton, &QPushButton::clicked, this, [this] { MoveSelectedItemDown(); });
    connect(FilterItemsListView, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    // itemChanged also fires when code writes a row, hence the m_bUpdating test. The check box
    // sits in column 0. The item is taken from the clicked row and not from m_SelectedFilterItem,
    // because a box can be ticked in a row that is not the selected one.
    connect(FilterItemsListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *row, int column) {
        if (m_bUpdating || column != 0)
            return;
        if (TMessageFilterItem *item = ItemOfRow(row))
            item->Enabled = row->checkState(0) == Qt::Checked;
    });
    // activated comes from a choice by the user and not from setCurrentIndex, so ShowItem can set
    // the combo without writing to the item. Entry 0 stands for all buses and is stored as Bus 0;
    // the other entries carry their bus number as item data.
    connect(BusComboBox, &QComboBox::activated, this, [this](int entry) {
        if (!m_SelectedFilterItem)
            return;
        m_SelectedFilterItem->Bus = entry <= 0 ? 0 : BusComboBox->itemData(entry).toInt();
        UpdateSelectedListItem();
    });
    connect(FilterItemTypeComboBox, &QComboBox::activated, this, [this](int entry) { TypeChanged(entry); });
    // The setting affects two places: the fields and address lists of the J1939 page, and the
    // details text of the J1939 rows. UpdateJ1939 returns early without a selected item, but the
    // rows must be rewritten even then.
    connect(J1939HexCheckBox, &QCheckBox::clicked, this, [this] {
        UpdateJ1939();
        UpdateAllJ1939ListItems();
    });
}

QWidget *TMessageFilterDialog::BuildIDRangePage()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    g->setContentsMargins(0, 4, 0, 0);
    IDFromLabel = new TzentLabel(page);
    IDFromLabel->setObjectName(QStringLiteral("IDFromLabel"));
    IDfromEdit = maskEdit(page, "IDfromEdit");
    auto *hex = new TzentLabel(page);
    hex->setObjectName(QStringLiteral("HexLabel"));
    auto *toLabel = new TzentLabel(page);
    toLabel->setObjectName(QStringLiteral("IDToLabel"));
    IDtoEdit = maskEdit(page, "IDtoEdit");
    IDFromLabel->setBuddy(IDfromEdit);
    toLabel->setBuddy(IDtoEdit);
    auto *mode = new TzentLabel(page);
    mode->setObjectName(QStringLiteral("ModeLabel"));
    IDStandardRadio = new QRadioButton(page);
    IDStandardRadio->setObjectName(QStringLiteral("IDStandardRadio"));
    IDStandardRadio->setChecked(true);
    IDExtendedRadio = new QRadioButton(page);
    IDExtendedRadio->setObjectName(QStringLiteral("IDExtendedRadio"));
    IDRangeExcludeCheckBox = new TzentCheckBox(page);
    IDRangeExcludeCheckBox->setObjectName(QStringLiteral("IDRangeExcludeCheckBox"));
    IDRangeRTRCheckBox = new TzentCheckBox(page);
    IDRangeRTRCheckBox->setObjectName(QStringLiteral("IDRangeRTRCheckBox"));
    g->addWidget(IDFromLabel, 0, 0);
    g->addWidget(IDfromEdit, 0, 1);
    g->addWidget(toLabel, 0, 2, Qt::AlignRight);
    g->addWidget(IDtoEdit, 0, 3);
    g->addWidget(hex, 0, 4);
    g->addWidget(mode, 1, 0);
    g->addWidget(IDStandardRadio, 1, 1, 1, 2);
    g->addWidget(IDExtendedRadio, 1, 3, 1, 2);
    g->addWidget(IDRangeExcludeCheckBox, 2, 1, 1, 2);
    g->addWidget(IDRangeRTRCheckBox, 2, 3, 1, 2);
    g->setColumnStretch(5, 1);
    g->setRowStretch(3, 1);

    // Leaving extended mode cuts both limits to their low 11 bits, for example 18FEF100 becomes
    // 100, since a larger value would not fit the three digit edits. Going to extended mode
    // changes no value. IDExtended is set before UpdateIDRange, which picks the input mask from
    // it.
    auto radio = [this](bool extended) {
        if (!m_SelectedFilterItem || m_bUpdating)
            return;
        if (m_SelectedFilterItem->IDExtended && !extended) {
            m_SelectedFilterItem->SetIDfrom(m_SelectedFilterItem->IDfrom() & Max11);
            m_SelectedFilterItem->SetIDto(m_SelectedFilterItem->IDto() & Max11);
            // SetIDto keeps the pair ordered; a masked To below From follows From
            m_SelectedFilterItem->SetIDto(m_SelectedFilterItem->IDto() & Max11);
        }
        m_SelectedFilterItem->IDExtended = extended;
        UpdateIDRange();
        UpdateSelectedListItem();
    };
    connect(IDStandardRadio, &QRadioButton::clicked, this, [radio] { radio(false); });
    connect(IDExtendedRadio, &QRadioButton::clicked, this, [radio] { radio(true); });
    // Qt emits editingFinished on Enter or loss of focus, and for an edit with an input mask only
    // when the input satisfies the mask. A partly filled field is therefore not stored here;
    // CommitPage reads the visible page once more on OK.
    connect(IDfromEdit, &QLineEdit::editingFinished, this, [this] { CommitIDEdit(IDfromEdit); });
    connect(IDtoEdit, &QLineEdit::editingFinished, this, [this] { CommitIDEdit(IDtoEdit); });
    // clicked is emitted for a user's click and not for setChecked, so filling the page in
    // UpdateIDRange does not come back here. The label of the first limit changes too, as its
    // wording depends on whether the range lets identifiers through or blocks them.
    connect(IDRangeExcludeCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_SelectedFilterItem)
            return;
        m_SelectedFilterItem->Exclude = on;
        IDFromLabel->setText(ZentGetResourceString(on ? DlgMessageFilter_CloseFilterFrom : DlgMessageFilter_OpenFilterFrom));
        UpdateSelectedListItem();
    });
    connect(IDRangeRTRCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_SelectedFilterItem)
            return;
        m_SelectedFilterItem->RTR = on;
        UpdateSelectedListItem();
    });
    return page;
}

QWidget *TMessageFilterDialog::BuildCodeMaskPage()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    g->setContentsMargins(0, 4, 0, 0);
    auto *codeLabel = new TzentLabel(page);
    codeLabel->setObjectName(QStringLiteral("AccCodeLabel"));
    CodeEdit = maskEdit(page, "CodeEdit");
    auto *maskLabel = new TzentLabel(page);
    maskLabel->setObjectName(QStringLiteral("AccMaskLabel"));
    MaskEdit = maskEdit(page, "MaskEdit");
    codeLabel->setBuddy(CodeEdit);
    maskLabel->setBuddy(MaskEdit);
    auto *hex = new TzentLabel(page);
    hex->setObjectName(QStringLiteral("HexLabel2"));
    auto *display = new TzentLabel(page);
    display->setObjectName(QStringLiteral("DisplayAsLabel"));
    CodeMaskStandardRadio = new QRadioButton(page);
    CodeMaskStandardRadio->setObjectName(QStringLiteral("CodeMaskStandardRadio"));
    CodeMaskStandardRadio->setChecked(true);
    CodeMaskExtendedRadio = new QRadioButton(page);
    CodeMaskExtendedRadio->setObjectName(QStringLiteral("CodeMaskExtendedRadio"));
    CodeMaskExcludeCheckBox = new TzentCheckBox(page);
    CodeMaskExcludeCheckBox->setObjectName(QStringLiteral("CodeMaskExcludeCheckBox"));
    g->addWidget(codeLabel, 0, 0);
    g->addWidget(CodeEdit, 0, 1);
    g->addWidget(maskLabel, 0, 2, Qt::AlignRight);
    g->addWidget(MaskEdit, 0, 3);
    g->addWidget(hex, 0, 4);
    g->addWidget(display, 1, 0);
    g->addWidget(CodeMaskStandardRadio, 1, 1, 1, 2);
    g->addWidget(CodeMaskExtendedRadio, 1, 3, 1, 2);
    g->addWidget(CodeMaskExcludeCheckBox, 2, 1, 1, 2);
    g->setColumnStretch(5, 1);
    g->setRowStretch(3, 1);
    // The choice changes how code and mask are displayed, not their stored bits, so unlike the ID
    // range nothing is cut here. UpdateCodeMaskEdit converts the stored 29 bit values for the
    // chosen view.
    auto radio = [this](bool extended) {
        if (!m_SelectedFilterItem || m_bUpdating)
            return;
        m_SelectedFilterItem->CodeMaskExtended = extended;
        UpdateCodeMaskEdit();
        UpdateSelectedListItem();
    };
    connect(CodeMaskStandardRadio, &QRadioButton::clicked, this, [radio] { radio(false); });
    connect(CodeMaskExtendedRadio, &QRadioButton::clicked, this, [radio] { radio(true); });
    connect(CodeEdit, &QLineEdit::editingFinished, this, [this] { CommitCodeMaskEdit(CodeEdit); });
    connect(MaskEdit, &QLineEdit::editingFinished, this, [this] { CommitCodeMaskEdit(MaskEdit); });
    connect(CodeMaskExcludeCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_SelectedFilterItem)
            return;
        m_SelectedFilterItem->Exclude = on;
        UpdateSelectedListItem();
    });
    return page;
}

QWidget *TMessageFilterDialog::BuildOptionsPage()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    g->setContentsMargins(0, 4, 0, 0);
    // Each entry ties a check box member to the bool of the item that it edits, so one loop can
    // build the four boxes with the same handler.
    struct Box { TzentCheckBox **box; const char *name; bool TMessageFilterItem::*field; };
    const Box boxes[4] = {{&RTRCheckBox, "RTRCheckBox", &TMessageFilterItem::RTR},
                          {&ErrorWarningsCheckBox, "ErrorWarningsCheckBox", &TMessageFilterItem::ErrorWarnings},
                          {&ErrorsCheckBox, "ErrorsCheckBox", &TMessageFilterItem::ErrorFrames},
                          {&EventsCheckBox, "EventsCheckBox", &TMessageFilterItem::Events}};
    for (int i = 0; i < 4; ++i) {
        auto *b = new TzentCheckBox(page);
        b->setObjectName(QString::fromLatin1(boxes[i].name));
        *boxes[i].box = b;
        g->addWidget(b, i / 2, i % 2);
        // The handler takes its own copy of the member pointer, because boxes is a local array
        // that is gone by the time the user clicks. For i = 2 the box stands in row 1, column 0.
        auto field = boxes[i].field;
        connect(b, &QCheckBox::clicked, this, [this, field](bool on) {
            if (!m_SelectedFilterItem)
                return;
            m_SelectedFilterItem->*field = on;
            UpdateSelectedListItem();
        });
    }
    g->setRowStretch(2, 1);
    g->setColumnStretch(2, 1);
    return page;
}

QWidget *TMessageFilterDialog::BuildJ1939Page()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    g->setContentsMargins(0, 4, 0, 0);
    // Each of these boxes sets or clears one bit of J1939FilterFlags and leaves the other bits
    // alone. The number belonging to the bit stays in the item when the box is cleared, so ticking
    // it again brings the earlier value back into use.
    auto flagBox = [this, page](TzentCheckBox *&box, const char *name, uint32_t flag) {
        box = new TzentCheckBox(page);
        box->setObjectName(QString::fromLatin1(name));
        connect(box, &QCheckBox::clicked, this, [this, flag](bool on) {
            if (!m_SelectedFilterItem)
                return;
            if (on)
                m_SelectedFilterItem->J1939FilterFlags |= flag;
            else
                m_SelectedFilterItem->J1939FilterFlags &= ~flag;
            UpdateSelectedListItem();
        });
    };
    flagBox(PGNCheckBox, "PGNCheckBox", vtJ1939PGN);
    flagBox(PriorityCheckBox, "PriorityCheckBox", vtJ1939Priority);
    flagBox(SourceCheckBox, "SourceCheckBox", vtJ1939SourceAddress);
    flagBox(DestinationCheckBox, "DestinationCheckBox", vtJ1939DestinationAddress);
    PGNEdit = new TzentEdit(page);
    PGNEdit->setObjectName(QStringLiteral("PGNEdit"));
    PriorityEdit = new TzentEdit(page);
    PriorityEdit->setObjectName(QStringLiteral("PriorityEdit"));
    PriorityEdit->setText(QStringLiteral("0"));
    PriorityEdit->setFixedWidth(50);
    PriorityUpDown = new TzentUpDown(page);
    PriorityUpDown->SetRange(0, 7);
    PriorityUpDown->SetAssociate(PriorityEdit);
    SourceComboBox = new TzentComboBox(page);
    SourceComboBox->setObjectName(QStringLiteral("SourceComboBox"));
    SourceComboBox->setEditable(true);
    SourceComboBox->setMaxVisibleItems(20);
    DestinationComboBox = new TzentComboBox(page);
    DestinationComboBox->setObjectName(QStringLiteral("DestinationComboBox"));
    DestinationComboBox->setEditable(true);
    DestinationComboBox->setMaxVisibleItems(20);
    // This box lies on the J1939 page but holds a setting of the whole dialog: ShowHex reads it
    // for the rows of the list as well, and the constructor and destructor load and save it.
    J1939HexCheckBox = new TzentCheckBox(page);
    J1939HexCheckBox->setObjectName(QStringLiteral("J1939HexCheckBox"));
    J1939ExcludeCheckBox = new TzentCheckBox(page);
    J1939ExcludeCheckBox->setObjectName(QStringLiteral("J1939ExcludeCheckBox"));
    g->addWidget(PGNCheckBox, 0, 0);
    g->addWidget(PGNEdit, 0, 1);
    g->addWidget(PriorityCheckBox, 1, 0);
    auto *priority = new QHBoxLayout;
    priority->setSpacing(0);
    priority->addWidget(PriorityEdit);
    priority->addWidget(PriorityUpDown);
    priority->addStretch(1);
    g->addLayout(priority, 1, 1);
    g->addWidget(SourceCheckBox, 0, 2);
    g->addWidget(SourceComboBox, 0, 3);
    g->addWidget(DestinationCheckBox, 1, 2);
    g->addWidget(DestinationComboBox, 1, 3);
    g->addWidget(J1939HexCheckBox, 2, 0, 1, 2);
    g->addWidget(J1939ExcludeCheckBox, 2, 2, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    connect(PGNEdit, &QLineEdit::editingFinished, this, [this] { CommitPGN(); });
    connect(PriorityEdit, &QLineEdit::editingFinished, this, [this] { CommitPriority(); });
    connect(PriorityUpDown, &TzentUpDown::OnChanged, this, [this] { CommitPriority(); });
    // A pick from the list arrives as activated and typed text as editingFinished, and both end in
    // CommitAddress. Storing the same address twice does no harm. lineEdit() is null for a combo
    // that is not editable, so setEditable must have run before this loop.
    for (TzentComboBox *box : {SourceComboBox, DestinationComboBox}) {
        connect(box, &QComboBox::activated, this, [this, box] { CommitAddress(box); });
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] { CommitAddress(box); });
    }
    connect(J1939ExcludeCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_SelectedFilterItem)
            return;
        m_SelectedFilterItem->Exclude = on;
        UpdateSelectedListItem();
    });
    return page;
}

// This page displays symbols that the item already has. Its type 6 has no entry in the type combo,
// so the user can turn such an item into another type but cannot choose this one.
QWidget *TMessageFilterDialog::BuildSelectedSymbolsPage()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    g->setContentsMargins(0, 4, 0, 0);
    auto *label = new TzentLabel(page);
    label->setObjectName(QStringLiteral("SymbolsLabel"));
    SelectedSymbolsListBox = new QListWidget(page);
    SelectedSymbolsListBox->setObjectName(QStringLiteral("SelectedSymbolsListBox"));
    label->setBuddy(SelectedSymbolsListBox);
    SelectedSymbolsExcludeCheckBox = new TzentCheckBox(page);
    SelectedSymbolsExcludeCheckBox->setObjectName(QStringLiteral("SelectedSymbolsExcludeCheckBox"));
    // The Add and Remove buttons have no action: such items come from the host's filter model.
    auto *add = new TzentButton(page);
    add->setObjectName(QStringLiteral("SelectedSymbolsAddButton"));
    add->setEnabled(false);
    auto *remove = new TzentButton(page);
    remove->setObjectName(QStringLiteral("SelectedSymbolsRemoveButton"));
    remove->setEnabled(false);
    g->addWidget(label, 0, 0);
    g->addWidget(SelectedSymbolsListBox, 1, 0, 3, 1);
    g->addWidget(add, 1, 1);
    g->addWidget(remove, 2, 1);
    g->addWidget(SelectedSymbolsExcludeCheckBox, 4, 0);
    g->setRowStretch(3, 1);
    // Exclude is one field shared by the ID range, code mask, J1939 and symbols pages. A tick made
    // on one of them therefore still holds after the item gets another of these types.
    connect(SelectedSymbolsExcludeCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_SelectedFilterItem)
            return;
        m_SelectedFilterItem->Exclude = on;
        UpdateSelectedListItem();
    });
    return page;
}

// Captions are assigned by object name. A name that matches no widget is skipped silently and
// leaves the caption empty, so the strings here must equal those given to setObjectName. findChild
// returns one match per name, which is why the two hex labels have different names.
void TMessageFilterDialog::SetTexts()
{
    auto set = [this](const char *name, const TResStringRec &text) {
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(name))) {
            if (auto *l = qobject_cast<QLabel *>(w))
                l->setText(ZentGetResourceString(text));
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                b->setText(ZentGetResourceString(text));
        }
    };
    set("EnabledCheckBox", DlgMessageFilter_EnableFilter);
    set("NameLabel", DlgMessageFilter_Name);
    set("DescriptionLabel", DlgMessageFilter_Description);
    set("FilterItemsLabel", DlgMessageFilter_FilterItems);
    FilterItemsListView->setHeaderLabels({ZentGetResourceString(DlgMessageFilter_BusColumn),
                                          ZentGetResourceString(DlgMessageFilter_TypeColumn),
                                          ZentGetResourceString(DlgMessageFilter_DetailsColumn)});
    set("AddFilterItemButton", DlgMessageFilter_AddItemButton);
    set("DeleteFilterItemButton", DlgMessageFilter_DeleteItemButton);
    set("MoveUpButton", DlgMessageFilter_MoveUpButton);
    set("MoveDownButton", DlgMessageFilter_MoveDownButton);
    TabControl->setTabText(0, ZentGetResourceString(DlgMessageFilter_Settings));
    set("BusLabel", DlgMessageFilter_Bus);
    // Rebuilds the bus list with its first entry alone. FormShow appends the connections
    // afterwards, so a call of SetTexts once the form is shown would drop them.
    BusComboBox->clear();
    BusComboBox->addItem(ZentGetResourceString(DlgMessageFilter_AllBusses));
    set("FilterItemTypeLabel", DlgMessageFilter_FilterItemType);
    FilterItemTypeComboBox->clear();
    // The order must be that of EntryTypes and of the cases in TypeChanged: Options is entry 4 and
    // is stored as type 5, J1939 is entry 5 and is stored as type 4.
    for (const TResStringRec *r : {&DlgMessageFilter_IDRange, &DlgMessageFilter_SJA1000CodeMask,
                                   &DlgMessageFilter_AdjustToSymbols, &DlgMessageFilter_TypeAdjustToMarkedSymbols,
                                   &DlgMessageFilter_Options, &DlgMessageFilter_J1939})
        FilterItemTypeComboBox->addItem(ZentGetResourceString(*r));
    set("DetailsLabel", DlgMessageFilter_Details);
    set("NoneLabel", DlgMessageFilter_None);
    set("ModeLabel", DlgMessageFilter_Mode);
    set("DisplayAsLabel", DlgMessageFilter_CodeMaskDisplayAs);
    for (const char *n : {"IDStandardRadio", "CodeMaskStandardRadio"})
        set(n, DlgMessageFilter_IDStandard);
    for (const char *n : {"IDExtendedRadio", "CodeMaskExtendedRadio"})
        set(n, DlgMessageFilter_IDExtended);
    set("IDFromLabel", DlgMessageFilter_OpenFilterFrom);
    set("HexLabel", DlgMessageFilter_Hex);
    set("HexLabel2", DlgMessageFilter_Hex);
    set("IDToLabel", DlgMessageFilter_OpenFilterTo);
    set("IDRangeRTRCheckBox", DlgMessageFilter_IDRangeRTR);
    set("IDRangeExcludeCheckBox", DlgMessageFilter_IDRangeExclude);
    set("AccCodeLabel", DlgMessageFilter_CodeMaskAccCode);
    set("AccMaskLabel", DlgMessageFilter_CodeMaskAccMask);
    set("CodeMaskExcludeCheckBox", DlgMessageFilter_CodeMaskExclude);
    set("RTRCheckBox", DlgMessageFilter_OptionsRTR);
    set("ErrorWarningsCheckBox", DlgMessageFilter_OptionsErrorWarnings);
    set("ErrorsCheckBox", DlgMessageFilter_OptionsErrorFrames);
    set("EventsCheckBox", DlgMessageFilter_OptionsEvents);
    set("J1939HexCheckBox", DlgMessageFilter_J1939HexValues);
    set("PGNCheckBox", DlgMessageFilter_J1939PGN);
    set("PriorityCheckBox", DlgMessageFilter_J1939Priority);
    set("SourceCheckBox", DlgMessageFilter_J1939Source);
    set("DestinationCheckBox", DlgMessageFilter_J1939Destination);
    set("J1939ExcludeCheckBox", DlgMessageFilter_J1939Exclude);
    set("SymbolsLabel", DlgMessageFilter_Symbols);
    set("SelectedSymbolsAddButton", DlgMessageFilter_SelectedSymbolsAddButton);
    set("SelectedSymbolsRemoveButton", DlgMessageFilter_SelectedSymbolsRemoveButton);
    set("SelectedSymbolsExcludeCheckBox", DlgMessageFilter_SelectedSymbolsExclude);
    set("J1939NotLoadedLabel", DlgMessageFilter_J1939NotLoaded);
}

// Has to be called before the dialog is shown, because FormShow uses m_app without a test. A null
// filter selects add mode, in which accept creates the filter; otherwise the given one is edited.
void TMessageFilterDialog::SetFilter(IVTApplication *app, IVTMessageFilter *filter)
{
    m_app = app;
    m_filter = filter;
}

bool TMessageFilterDialog::ShowHex() const { return J1939HexCheckBox->isChecked(); }

void TMessageFilterDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // A spontaneous event comes from the window system, for example when the window is restored.
    // FormShow must run once: a second run would append the rows and the bus entries again.
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    resize(qMax(width(), 641), qMax(height(), 573));
    CenterOnMainForm();
    Guard([this] { FormShow(); });
}

// Fills the form in an order that matters. The J1939 permission is needed by ReadFilterItems, and
// the bus combo must be complete before the first row is selected, since that selection makes
// ShowItem look up the bus of the item.
void TMessageFilterDialog::FormShow()
{
    setWindowTitle(m_filter ? ZentFormat(DlgMessageFilter_EditFilterCaptionFmt, {m_filter->Name()})
                            : ZentGetResourceString(DlgMessageFilter_AddFilterCaption));
    auto host = m_app.as<IApplication>();
    m_bJ1939Allowed = host && host->GetJ1939Enabled();
    if (m_filter) {
        EnabledCheckBox->setChecked(m_filter->IsEnabled());
        NameEdit->setText(m_filter->Name());
        DescriptionEdit->setText(m_filter->Description());
        m_items = ReadFilterItems(m_filter.get(), m_bJ1939Allowed);
        m_bUpdating = true;
        // Hidden items get no row but stay in m_items, and accept passes them to WriteFilter with
        // the others. Row numbers and positions in m_items can therefore differ, which is what
        // FullIndex is for.
        for (const auto &item : m_items)
            if (!item->Hidden)
                AddRow(item.get());
        m_bUpdating = false;
    } else {
        EnabledCheckBox->setChecked(true);
        // In add mode the host proposes a name. If its collection does not offer IMessageFilters,
        // the name stays empty for the user to fill in. No filter is created at this point.
        if (auto names = m_app->MessageFilters().as<IMessageFilters>())
            NameEdit->setText(names->GetNewFilterName());
        NameEdit->setFocus();
    }
    ComPtr<IVTConnections> connections = m_app->Connections();
    // The collection counts from 1. A connection on bus 1 named Main would appear as " 1 - Main"
    // with 1 as item data, the number that ShowItem compares with the Bus of an item.
    for (int i = 1, n = connections->Count(); i <= n; ++i)
        if (ComPtr<IVTConnection> c = connections->Item(Variant(int32_t(i))))
            BusComboBox->addItem(Format(QStringLiteral(" %u - %s"), {c->Bus(), c->Name()}), c->Bus());
    if (FilterItemsListView->topLevelItemCount())
        FilterItemsListView->setCurrentItem(FilterItemsListView->topLevelItem(0));
}

// Writes the texts, the check state and the link to the item. The row stores a plain address; it
// stays valid while m_items grows or is reordered, because the vector holds owning pointers and
// the items themselves do not move. For a row already in the tree the caller sets m_bUpdating
// first, as these writes fire itemChanged.
void TMessageFilterDialog::SetToListItem(QTreeWidgetItem *row, const TMessageFilterItem &item) const
{
    row->setText(0, item.GetBusText());
    row->setText(1, item.GetTypeText());
    row->setText(2, item.GetDetailsText(ShowHex()));
    row->setCheckState(0, item.Enabled ? Qt::Checked : Qt::Unchecked);
    row->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(&item)));
}

// The row is filled before it joins the tree. Until then it has no view to emit itemChanged, so
// AddItem can call this without setting m_bUpdating. A negative position appends the row.
void TMessageFilterDialog::AddRow(TMessageFilterItem *item, int at)
{
    auto *row = new QTreeWidgetItem;
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    SetToListItem(row, *item);
    if (at < 0)
        FilterItemsListView->addTopLevelItem(row);
    else
        FilterItemsListView->insertTopLevelItem(at, row);
}

TMessageFilterItem *TMessageFilterDialog::ItemOfRow(QTreeWidgetItem *row) const
{
    return row ? reinterpret_cast<TMessageFilterItem *>(row->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// Finds an item by address and gives its place in m_items, counting hidden items. With m_items A,
// H, B and H hidden, B is in row 1 but the result is 2. An item that is not in the list gives -1.
int TMessageFilterDialog::FullIndex(const TMessageFilterItem *item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return int(i);
    return -1;
}

void TMessageFilterDialog::SelectionChanged()
{
    // The tree can have a current row that is not selected, for instance after clearSelection.
    // Such a row counts as no selection.
    QTreeWidgetItem *row = FilterItemsListView->currentItem();
    if (row && !row->isSelected())
        row = nullptr;
    DeleteFilterItemButton->setEnabled(FilterItemsListView->topLevelItemCount() > 0);
    if (!row) {
        // The pointer is cleared at once, so that handlers stop writing to the item, while the
        // visible change waits for the event loop. By then a new row may have been selected, hence
        // the second test inside the timer. With this as context the call is dropped if the dialog
        // is destroyed first.
        m_SelectedFilterItem = nullptr;
        // Disabled later, so that moving from row to row does not flicker.
        QTimer::singleShot(0, this, [this] {
            if (m_SelectedFilterItem)
                return;
            BusComboBox->setEnabled(false);
            FilterItemTypeComboBox->setEnabled(false);
            Notebook->setCurrentIndex(pgNone);
            UpdateMoveButtons();
        });
        return;
    }
    ShowItem(ItemOfRow(row));
}

// Makes the item current and brings up its page. The item must not be null. m_SelectedFilterItem
// is set first because the Update methods read it and return when it is null.
void TMessageFilterDialog::ShowItem(TMessageFilterItem *item)
{
    m_SelectedFilterItem = item;
    BusComboBox->setEnabled(true);
    FilterItemTypeComboBox->setEnabled(true);
    // An item may name a bus for which no connection is listed. The combo then shows no entry, and
    // the item keeps its bus number until the user picks another.
    int busEntry = -1;
    if (item->Bus == 0)
        busEntry = 0;
    else
        for (int e = 1; e < BusComboBox->count(); ++e)
            if (BusComboBox->itemData(e).toInt() == item->Bus) {
                busEntry = e;
                break;
            }
    BusComboBox->setCurrentIndex(busEntry);
    FilterItemTypeComboBox->setCurrentIndex(entryOfType(item->Type));
    switch (item->Type) {
    case 0: Notebook->setCurrentIndex(pgIDRange); UpdateIDRange(); break;
    case 1: Notebook->setCurrentIndex(pgCodeMask); UpdateCodeMaskEdit(); break;
    case 4: Notebook->setCurrentIndex(pgJ1939); UpdateJ1939(); break;
    case 5: Notebook->setCurrentIndex(pgOptions); UpdateOptions(); break;
    case 6: Notebook->setCurrentIndex(pgSelectedSymbols); UpdateSelectedSymbols(); break;
    default: Notebook->setCurrentIndex(pgNone); break;
    }
    UpdateMoveButtons();
}

// Positions are counted among the visible rows. With three rows the middle one can move both ways,
// and a single row neither way. Without a selected item the index is -1 and both buttons are off.
void TMessageFilterDialog::UpdateMoveButtons()
{
    QTreeWidgetItem *row = m_SelectedFilterItem ? FilterItemsListView->currentItem() : nullptr;
    const int index = row ? FilterItemsListView->indexOfTopLevelItem(row) : -1;
    MoveUpButton->setEnabled(index > 0);
    MoveDownButton->setEnabled(index >= 0 && index < FilterItemsListView->topLevelItemCount() - 1);
}

// Stores the type and shows its page. The other fields of the item are left alone, so values
// entered for an earlier type reappear when the user goes back to it.
void TMessageFilterDialog::TypeChanged(int entry)
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item)
        return;
    switch (entry) {
    case 0: Notebook->setCurrentIndex(pgIDRange); item->Type = 0; UpdateIDRange(); break;
    case 1: Notebook->setCurrentIndex(pgCodeMask); item->Type = 1; UpdateCodeMaskEdit(); break;
    case 2: Notebook->setCurrentIndex(pgNone); item->Type = 2; break;
    case 3: Notebook->setCurrentIndex(pgNone); item->Type = 3; break;
    case 4: Notebook->setCurrentIndex(pgOptions); item->Type = 5; UpdateOptions(); break;
    case 5:
        // Where J1939 is not enabled the notice page is shown and the item keeps its former type.
        // The row is rewritten below from the item and so still names that type.
        if (m_bJ1939Allowed) {
            Notebook->setCurrentIndex(pgJ1939);
            item->Type = 4;
            UpdateJ1939();
        } else {
            Notebook->setCurrentIndex(pgJ1939NotLoaded);
        }
        break;
    default: Notebook->setCurrentIndex(pgNone); break;
    }
    UpdateSelectedListItem();
}

// Relies on the current row being the one of m_SelectedFilterItem, since it binds that row to the
// item again while writing the texts.
void TMessageFilterDialog::UpdateSelectedListItem()
{
    QTreeWidgetItem *row = FilterItemsListView->currentItem();
    if (!m_SelectedFilterItem || !row)
        return;
    m_bUpdating = true;
    SetToListItem(row, *m_SelectedFilterItem);
    m_bUpdating = false;
}

void TMessageFilterDialog::UpdateAllJ1939ListItems()
{
    m_bUpdating = true;
    for (int i = 0; i < FilterItemsListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = FilterItemsListView->topLevelItem(i);
        if (TMessageFilterItem *item = ItemOfRow(row); item && item->Type == vtFilterItemJ1939)
            SetToListItem(row, *item);
    }
    m_bUpdating = false;
}

void TMessageFilterDialog::UpdateIDRange()
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item)
        return;
    m_bUpdating = true;
    const bool ext = item->IDExtended;
    (ext ? IDExtendedRadio : IDStandardRadio)->setChecked(true);
    // The mask must be changed before the text is set, as text set under the three digit mask
    // would be cut to it. The formats pad with zeros to fill the required places: 12 hex is shown
    // as 012 in standard mode and as 00000012 in extended mode.
    for (QLineEdit *e : {IDfromEdit, IDtoEdit})
        e->setInputMask(QString::fromLatin1(ext ? Mask29 : Mask11));
    IDfromEdit->setText(Format(QString::fromLatin1(ext ? "%.8X" : "%.3X"), {item->IDfrom()}));
    IDtoEdit->setText(Format(QString::fromLatin1(ext ? "%.8X" : "%.3X"), {item->IDto()}));
    IDRangeRTRCheckBox->setChecked(item->RTR);
    IDRangeExcludeCheckBox->setChecked(item->Exclude);
    IDFromLabel->setText(ZentGetResourceString(item->Exclude ? DlgMessageFilter_CloseFilterFrom
                                                             : DlgMessageFilter_OpenFilterFrom));
    m_bUpdating = false;
}

void TMessageFilterDialog::UpdateCodeMaskEdit()
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item)
        return;
    m_bUpdating = true;
    const bool ext = item->CodeMaskExtended;
    (ext ? CodeMaskExtendedRadio : CodeMaskStandardRadio)->setChecked(true);
    for (QLineEdit *e : {CodeEdit, MaskEdit})
        e->setInputMask(QString::fromLatin1(ext ? Mask29 : Mask11));
    // AccCode and AccMask are held in 29 bit position. A standard identifier occupies the upper 11
    // of these bits, so it is shown after a shift by 18: a stored 048C0000 appears as 123.
    // CommitCodeMaskEdit does the reverse.
    if (ext) {
        CodeEdit->setText(Format(QStringLiteral("%.8X"), {item->AccCode}));
        MaskEdit->setText(Format(QStringLiteral("%.8X"), {item->AccMask}));
    } else {
        CodeEdit->setText(Format(QStringLiteral("%.3X"), {(item->AccCode >> 18) & Max11}));
        MaskEdit->setText(Format(QStringLiteral("%.3X"), {(item->AccMask >> 18) & Max11}));
    }
    CodeMaskExcludeCheckBox->setChecked(item->Exclude);
    m_bUpdating = false;
}

// The list starts with the null address and, if asked for, the global one; the numbers 0 to 253
// follow. J1939 reserves 254 and 255 for those two, so they are not listed as numbers. With the
// global entry, address a stands at index a + 2, so 26 is entry 28 and reads 26 or 1Ah.
void TMessageFilterDialog::FillAddressComboBox(TzentComboBox *box, bool hex, bool withGlobal)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(ZentGetResourceString(J1939_NullAddress));
    if (withGlobal)
        box->addItem(ZentGetResourceString(J1939_GlobalAddress));
    for (int a = 0; a <= 253; ++a)
        box->addItem(hex ? Format(QStringLiteral("%.2Xh"), {a}) : QString::number(a));
}

void TMessageFilterDialog::UpdateJ1939()
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item)
        return;
    // While this is set the J1939 commit methods return at once, so a change signalled by the
    // up-down control during filling is not taken for user input.
    m_bUpdating = true;
    const bool hex = ShowHex();
    PGNCheckBox->setChecked(item->J1939FilterFlags & vtJ1939PGN);
    PGNEdit->setText(hex ? Format(QStringLiteral("%.4Xh"), {item->PGN}) : QString::number(item->PGN));
    PriorityCheckBox->setChecked(item->J1939FilterFlags & vtJ1939Priority);
    PriorityUpDown->SetAsInteger(int(item->Priority));
    PriorityEdit->setText(QString::number(item->Priority));
    // The address lists are built anew on each call because their texts depend on the hex setting.
    // Filling clears the current index, so the address has to be selected afterwards. Both lists
    // include the global entry, as the index conversions are not told which layout a combo has.
    FillAddressComboBox(SourceComboBox, hex, true);
    SourceCheckBox->setChecked(item->J1939FilterFlags & vtJ1939SourceAddress);
    SourceComboBox->setCurrentIndex(AddressToComboIndex(item->SourceAddress));
    FillAddressComboBox(DestinationComboBox, hex, true);
    DestinationCheckBox->setChecked(item->J1939FilterFlags & vtJ1939DestinationAddress);
    DestinationComboBox->setCurrentIndex(AddressToComboIndex(item->DestinationAddress));
    J1939ExcludeCheckBox->setChecked(item->Exclude);
    m_bUpdating = false;
}

void TMessageFilterDialog::UpdateOptions()
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item)
        return;
    m_bUpdating = true;
    RTRCheckBox->setChecked(item->RTR);
    ErrorWarningsCheckBox->setChecked(item->ErrorWarnings);
    ErrorsCheckBox->setChecked(item->ErrorFrames);
    EventsCheckBox->setChecked(item->Events);
    m_bUpdating = false;
}

void TMessageFilterDialog::UpdateSelectedSymbols()
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item)
        return;
    SelectedSymbolsListBox->clear();
    SelectedSymbolsListBox->addItems(item->SelectedSymbols);
    SelectedSymbolsExcludeCheckBox->setChecked(item->Exclude);
}

// Needs a selected item. The limit follows its mode, so 800 is refused for a standard identifier
// and 20000000 for an extended one. On failure it gives a message, puts the stored values back
// into both edits and returns false; the caller must then not use value.
bool TMessageFilterDialog::ReadIDField(QLineEdit *edit, uint32_t &value)
{
    const uint32_t limit = m_SelectedFilterItem->IDExtended ? Max29 : Max11;
    if (ParseHexField(edit->text(), value) && value <= limit)
        return true;
    // The message names the field with the caption on the form, which for the first limit depends
    // on Exclude. The accelerator mark and the colon are taken out.
    const QString field = edit == IDfromEdit ? IDFromLabel->text() : ZentGetResourceString(DlgMessageFilter_OpenFilterTo);
    AfxMessageBox(ZentFormat(DlgMessageFilter_InvalidHexFmt,
                             {edit->text(), QString(field).remove(QLatin1Char('&')).remove(QLatin1Char(':'))}),
                  mtError, MsgButtons({mbOK}));
    UpdateIDRange();
    return false;
}

// Stores one limit when its edit is finished. It returns true when there is nothing to do,
// including for an item that is no longer an ID range. Both edits are refreshed afterwards,
// because setting one limit can move the other.
bool TMessageFilterDialog::CommitIDEdit(QLineEdit *edit)
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item || m_bUpdating || item->Type != vtFilterItemIDRange)
        return true;
    uint32_t value = 0;
    if (!ReadIDField(edit, value))
        return false;
    if (edit == IDfromEdit)
        item->SetIDfrom(value);
    else
        item->SetIDto(value);
    UpdateIDRange();
    UpdateSelectedListItem();
    return true;
}

// Stores both limits on OK. Two calls of CommitIDEdit would not do: the first ends in
// UpdateIDRange, which would replace text still pending in the second edit with the stored value.
bool TMessageFilterDialog::CommitIDRange()
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item || item->Type != vtFilterItemIDRange)
        return true;
    // Both fields are read before either is stored: storing one rewrites the other.
    uint32_t from = 0, to = 0;
    if (!ReadIDField(IDfromEdit, from) || !ReadIDField(IDtoEdit, to))
        return false;
    item->SetIDfrom(from);
    item->SetIDto(to);
    UpdateIDRange();
    UpdateSelectedListItem();
    return true;
}

// Unlike CommitIDEdit this leaves the other edit untouched on success, so CommitPage can store
// code and mask one after the other. On failure both edits return to the stored values, and a code
// stored just before stays stored.
bool TMessageFilterDialog::CommitCodeMaskEdit(QLineEdit *edit)
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item || m_bUpdating || item->Type != vtFilterItemCodeMask)
        return true;
    uint32_t value = 0;
    const uint32_t limit = item->CodeMaskExtended ? Max29 : Max11;
    if (!ParseHexField(edit->text(), value) || value > limit) {
        const QString field = ZentGetResourceString(edit == CodeEdit ? DlgMessageFilter_CodeMaskAccCode
                                                                     : DlgMessageFilter_CodeMaskAccMask);
        AfxMessageBox(ZentFormat(DlgMessageFilter_InvalidHexFmt, {edit->text(), QString(field).remove(QLatin1Char(':'))}),
                      mtError, MsgButtons({mbOK}));
        UpdateCodeMaskEdit();
        return false;
    }
    // A standard value moves to the upper 11 of the 29 bits, so 123 becomes 048C0000 and the low
    // 18 bits are zero. The largest value, 7FF, gives 1FFC0000, which is still within Max29.
    if (!item->CodeMaskExtended)
        value <<= 18;
    (edit == CodeEdit ? item->AccCode : item->AccMask) = value;
    UpdateSelectedListItem();
    return true;
}

// Accepts several spellings. A leading $ or a trailing h means hexadecimal in either mode; plain
// digits follow the hex setting. F004 with hex on, F004h, $F004 and 61444 with hex off all give
// the same number. Blank text leaves the PGN unchanged when hex is on and is an error when it is
// off.
bool TMessageFilterDialog::CommitPGN()
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item || m_bUpdating || item->Type != vtFilterItemJ1939)
        return true;
    const QString text = PGNEdit->text().trimmed();
    if (text.isEmpty() && ShowHex())
        return true;
    bool ok = false;
    uint value = 0;
    if (ShowHex() && !text.startsWith(QLatin1Char('$')) && !text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        value = text.toUInt(&ok, 16);
    else if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toUInt(&ok, 16);
    else if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        value = text.chopped(1).toUInt(&ok, 16);
    else
        value = text.toUInt(&ok, 10);
    // A PGN has 18 bits, so 3FFFF is the largest value. On failure UpdateJ1939 puts the stored
    // values back into the whole page.
    if (!ok || value > 0x3FFFF) {
        AfxMessageBox(ZentFormat(DlgMessageFilter_InvalidHexFmt, {text, ZentGetResourceString(DlgMessageFilter_J1939PGN)}),
                      mtError, MsgButtons({mbOK}));
        UpdateJ1939();
        return false;
    }
    item->PGN = value;
    UpdateSelectedListItem();
    return true;
}

bool TMessageFilterDialog::CommitPriority()
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item || m_bUpdating || item->Type != vtFilterItemJ1939)
        return true;
    bool ok = false;
    const uint value = PriorityEdit->text().trimmed().toUInt(&ok);
    // Text that is not a number from 0 to 7 is stored as 0 without a message, so this step never
    // keeps the dialog open.
    item->Priority = ok && value <= 7 ? value : 0;
    UpdateSelectedListItem();
    return true;
}

bool TMessageFilterDialog::CommitAddress(TzentComboBox *box)
{
    TMessageFilterItem *item = m_SelectedFilterItem;
    if (!item || m_bUpdating || item->Type != vtFilterItemJ1939)
        return true;
    uint32_t address = 0;
    // Text equal to a list entry is resolved by its position, which is how the named null and
    // global addresses are recognised. Other text goes to ParseAddressText. If that fails too, the
    // page returns to its stored values.
    const int entry = box->findText(box->currentText());
    if (entry >= 0) {
        address = ComboIndexToAddress(entry);
    } else if (!ParseAddressText(box->currentText(), address)) {
        const QString field = ZentGetResourceString(box == SourceComboBox ? DlgMessageFilter_J1939Source
                                                                          : DlgMessageFilter_J1939Destination);
        AfxMessageBox(ZentFormat(DlgMessageFilter_InvalidHexFmt, {box->currentText(), field}), mtError,
                      MsgButtons({mbOK}));
        UpdateJ1939();
        return false;
    }
    (box == SourceComboBox ? item->SourceAddress : item->DestinationAddress) = address;
    UpdateSelectedListItem();
    return true;
}

// Stores the edits of the visible page before the filter is written. Check boxes and the bus and
// type combos need nothing here, as they are stored when used. The chains stop at the first
// failure, so the user gets one message at a time.
bool TMessageFilterDialog::CommitPage()
{
    switch (Notebook->currentIndex()) {
    case pgIDRange: return CommitIDRange();
    case pgCodeMask: return CommitCodeMaskEdit(CodeEdit) && CommitCodeMaskEdit(MaskEdit);
    case pgJ1939: return CommitPGN() && CommitPriority() && CommitAddress(SourceComboBox) && CommitAddress(DestinationComboBox);
    default: return true;
    }
}

// The item is appended to m_items first, so that it is owned there before the row takes its
// address. Making the row current selects it, and SelectionChanged then shows the settings of the
// new item.
void TMessageFilterDialog::AddItem()
{
    m_items.push_back(std::make_unique<TMessageFilterItem>());
    AddRow(m_items.back().get());
    QTreeWidgetItem *row = FilterItemsListView->topLevelItem(FilterItemsListView->topLevelItemCount() - 1);
    FilterItemsListView->setCurrentItem(row);
    row->setSelected(true);
}

void TMessageFilterDialog::DeleteSelectedItem()
{
    QTreeWidgetItem *row = FilterItemsListView->currentItem();
    if (!row || !m_SelectedFilterItem)
        return;
    const int at = FilterItemsListView->indexOfTopLevelItem(row);
    // The item has to be fetched while the row still exists. m_SelectedFilterItem is cleared
    // before the row goes, and the item is erased last, when neither refers to it any longer.
    TMessageFilterItem *item = ItemOfRow(row);
    m_SelectedFilterItem = nullptr;
    delete row;
    const int full = FullIndex(item);
    if (full >= 0)
        m_items.erase(m_items.begin() + full);
    const int left = FilterItemsListView->topLevelItemCount();
    if (left) {
        // The row that moved up into the gap is selected, or the new last one. Deleting row 2 of
        // three leaves two rows and selects row 1; deleting row 0 selects row 0 again.
        QTreeWidgetItem *next = FilterItemsListView->topLevelItem(qMin(at, left - 1));
        FilterItemsListView->setCurrentItem(next);
        next->setSelected(true);
    } else {
        DeleteFilterItemButton->setEnabled(false);
    }
}

// Moves the item of row a to row b. The two rows stay where they are and exchange their contents.
// Both numbers must be valid, which the callers check. With m_items A, H, B and H hidden, swapping
// the two visible rows gives B, H, A.
void TMessageFilterDialog::SwapRows(int a, int b)
{
    QTreeWidgetItem *ra = FilterItemsListView->topLevelItem(a), *rb = FilterItemsListView->topLevelItem(b);
    TMessageFilterItem *ia = ItemOfRow(ra), *ib = ItemOfRow(rb);
    // The hidden items keep their places in the full list.
    std::swap(m_items[size_t(FullIndex(ia))], m_items[size_t(FullIndex(ib))]);
    // Without the flag, setting the check state of ra would fire itemChanged while ra still points
    // to ia, and the Enabled state of ib would be copied into ia.
    m_bUpdating = true;
    SetToListItem(ra, *ib);
    SetToListItem(rb, *ia);
    m_bUpdating = false;
    // rb is already bound to ia here, so the selection follows the moved item and SelectionChanged
    // finds the right one. The focus goes back to the list so that further Ctrl+Up or Ctrl+Down
    // presses arrive there.
    FilterItemsListView->setCurrentItem(rb);
    rb->setSelected(true);
    FilterItemsListView->setFocus();
    ShowItem(ia);
}

void TMessageFilterDialog::MoveSelectedItemUp()
{
    const int at = FilterItemsListView->indexOfTopLevelItem(FilterItemsListView->currentItem());
    if (m_SelectedFilterItem && at > 0)
        SwapRows(at, at - 1);
}

void TMessageFilterDialog::MoveSelectedItemDown()
{
    const int at = FilterItemsListView->indexOfTopLevelItem(FilterItemsListView->currentItem());
    if (m_SelectedFilterItem && at >= 0 && at < FilterItemsListView->topLevelItemCount() - 1)
        SwapRows(at, at + 1);
}

bool TMessageFilterDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FilterItemsListView && event->type() == QEvent::KeyPress && m_SelectedFilterItem) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is removed so that the arrow and Delete keys of the numeric keypad work
        // too. Returning true keeps the tree from handling the same key for its own navigation.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_Up) {
            MoveSelectedItemUp();
            return true;
        }
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_Down) {
            MoveSelectedItemDown();
            return true;
        }
        if (mods == Qt::NoModifier && key->key() == Qt::Key_Delete) {
            // Follows the same order as DeleteSelectedItem, but clears the selection at the end
            // instead of selecting a neighbour. Pressing Delete again therefore does nothing until
            // a row is chosen.
            QTreeWidgetItem *row = FilterItemsListView->currentItem();
            TMessageFilterItem *item = ItemOfRow(row);
            m_SelectedFilterItem = nullptr;
            delete row;
            if (const int full = FullIndex(item); full >= 0)
                m_items.erase(m_items.begin() + full);
            FilterItemsListView->clearSelection();
            return true;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}

// Closes the dialog only if the visible page could be stored and Guard reports success. Otherwise
// the form stays open with its input.
void TMessageFilterDialog::accept()
{
    if (!CommitPage())
        return;
    const bool ok = Guard([this] {
        // A new filter is created here and not earlier, so Cancel leaves none behind. It is kept
        // in m_filter: if writing it fails and the user presses OK again, the same filter is
        // written and no second one is added.
        if (!m_filter)
            m_filter = m_app->MessageFilters()->Add(Variant());
        if (m_filter)
            WriteFilter(m_filter.get(), EnabledCheckBox->isChecked(), NameEdit->text(), DescriptionEdit->text(), m_items);
    });
    if (ok)
        TDialogFrame::accept();
}

// Gives the filter that accept created, or an empty pointer when there is no application object or
// the user cancels.
ComPtr<IVTMessageFilter> AddMessageFilterDialog(IVTApplication *app)
{
    if (!app)
        return {};
    TMessageFilterDialog form(QApplication::activeWindow());
    form.SetFilter(app, nullptr);
    if (ExecPackageDialog(form) == QDialog::Accepted)
        return form.Filter();
    return {};
}

// True means that the user confirmed and the filter was written, not that a value differs from
// before. A missing application object or filter gives false without showing the dialog.
bool EditMessageFilterDialog(IVTApplication *app, IVTMessageFilter *filter)
{
    if (!app || !filter)
        return false;
    TMessageFilterDialog form(QApplication::activeWindow());
    form.SetFilter(app, filter);
    return ExecPackageDialog(form) == QDialog::Accepted;
}
