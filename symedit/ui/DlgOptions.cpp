/*
 * Builds the options dialog page by page, fills its controls from the settings object and the
 * symbol model, and writes them back when the dialog ends with OK. The constructor builds the four
 * pages before it calls load(), because load() touches controls on each of them; done() calls
 * store() only for an accepted result. The colours of the grid elements live in m_colors, indexed
 * by the row of the element list, and the boxes and warnings only show that copy. Several combo
 * boxes use their row number as the enum value, so the order of their entries is part of what gets
 * stored.
 */
#include "symedit/ui/DlgOptions.h"

#include "symedit/ui/dialogs/DialogHelp.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/model/SymRules.h"
#include "symedit/ui/texts/DlgOptionsTexts.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/SymbolHelper.h"

#include "common/controls/ZentColorBox.h"
#include "platform/win/VersionInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace symedit {

using namespace OptionsRules;

namespace {

QString Text(const TResStringRec &r) { return ZentGetResourceString(r); }

// The items become rows 0, 1, 2 and so on in the order given; load() and store() work with these
// row numbers.
QComboBox *Combo(QWidget *parent, std::initializer_list<const TResStringRec *> items)
{
    auto *c = new QComboBox(parent);
    for (const TResStringRec *r : items)
        c->addItem(Text(*r));
    return c;
}

QGroupBox *Group(const TResStringRec &title, QWidget *parent)
{
    return new QGroupBox(Text(title), parent);
}

// Reduces the box's choice to a plain RGB value, the form in which SetElementColor() and store()
// pass it on.
TLayoutColor BoxColor(const TzentColorBox *box) { return ZentColors::ColorToRGB(box->Selected()); }

} // namespace

// Without a registered path the result is the one for "not registered". A path whose file yields
// no version still counts as registered, but as version 0.0.0, so CANdbOptionsFor decides what
// that lowest version allows.
OptionsRules::TCANdbOptions RegisteredCANdbOptions(const TIInterfaceHelper &helper)
{
    QString path;
    if (!helper.GetRegisteredCANdbPath(path))
        return CANdbOptionsFor(false, 0, 0, 0);
    const platform::ModuleVersion v = platform::VersionInfo::fileVersion(path);
    return v.valid ? CANdbOptionsFor(true, v.major, v.minor, v.build) : CANdbOptionsFor(true, 0, 0, 0);
}

// The settings object and the model are kept by reference and must outlive the dialog; the CANdb
// options are copied.
TOptionsDlg::TOptionsDlg(QWidget *owner, TGLMisc &misc, TAppSymbols &model, const TCANdbOptions &candb)
    : QDialog(owner), m_misc(misc), m_model(model), m_candb(candb)
{
    setWindowTitle(Text(DlgOptions_Caption));
    m_pPages = new QListWidget(this);
    m_pPages->setFixedWidth(150);
    m_pStack = new QStackedWidget(this);
    // The order of these calls fixes the stack indexes: 0 general, 1 layout, 2 items, 3 advanced.
    // A row of the page list is used directly as a stack index. The list starts with three rows,
    // so the entry that PageListDoubleClicked() appends becomes row 3 and opens the page already
    // waiting there.
    m_pStack->addWidget(buildGeneral());
    m_pStack->addWidget(buildLayout());
    m_pStack->addWidget(buildItems());
    m_pStack->addWidget(buildAdvanced());
    for (const TResStringRec *r : {&DlgOptions_Page_General, &DlgOptions_Page_Layout, &DlgOptions_Page_Items})
        m_pPages->addItem(Text(*r));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The topic is handed over as a function, not a number, because it changes with the shown
    // page.
    InstallDialogHelp(*this, 14000, buttons, [this] { return PageHelpContext(); });
    // The hidden page's gesture arrives as a double-click on the list's empty area.
    m_pPages->viewport()->installEventFilter(this);
    auto *row = new QHBoxLayout;
    row->addWidget(m_pPages);
    row->addWidget(m_pStack, 1);
    auto *box = new QVBoxLayout(this);
    box->addLayout(row, 1);
    box->addWidget(buttons);
    connect(m_pPages, &QListWidget::currentRowChanged, m_pStack, &QStackedWidget::setCurrentIndex);
    // Must run before the rows are chosen below: selecting element row 0 triggers
    // elementChanged(), which reads m_colors and finds nothing to show while that is empty.
    load();
    m_pPages->setCurrentRow(0);
    m_pElements->setCurrentRow(0);
    // The keys start in the page list: arrows choose the page, F1 opens its topic.
    m_pPages->setFocus();
    resize(640, 440);
}

QWidget *TOptionsDlg::buildGeneral()
{
    auto *page = new QWidget(this);
    auto *box = new QVBoxLayout(page);
    auto *env = Group(DlgOptions_Head_Environment, page);
    auto *envForm = new QFormLayout(env);
    m_pStatusBar = new QCheckBox(Text(DlgOptions_Label_ShowStatusBar), env);
    m_pLanguage = Combo(env, {&DlgOptions_Item_Automatic, &DlgOptions_Item_English, &DlgOptions_Item_German});
    // load() and store() still pass the style through this hidden box, so OK writes back the style
    // that was read. Its rows stand for the TAppColorStyle values 0 to 2.
    m_pColorStyle = new QComboBox(env); // kept, never shown
    m_pColorStyle->addItems({QStringLiteral("Blue"), QStringLiteral("Black"), QStringLiteral("Silver")});
    m_pColorStyle->hide();
    envForm->addRow(m_pStatusBar);
    envForm->addRow(Text(DlgOptions_Label_Language), m_pLanguage);
    box->addWidget(env);
    auto *bits = Group(DlgOptions_Label_StartBitFormat, page);
    auto *bitsForm = new QFormLayout(bits);
    // The rows of this box and the next are cast to TMotorolaFormat and TIntelFormat in store(),
    // and back in load(). Reordering the entries without the enums would change what a stored
    // setting means.
    m_pMotorola = Combo(bits, {&DlgOptions_Item_ForwardLSB, &DlgOptions_Item_ForwardMSB, &DlgOptions_Item_Sequential});
    m_pIntel = Combo(bits, {&DlgOptions_Item_Standard, &DlgOptions_Item_Sequential});
    bitsForm->addRow(Text(DlgOptions_Label_Motorola), m_pMotorola);
    bitsForm->addRow(Text(DlgOptions_Label_Intel), m_pIntel);
    box->addWidget(bits);
    auto *numbers = Group(DlgOptions_Label_NumberFormat, page);
    auto *numRow = new QHBoxLayout(numbers);
    // Both buttons have the group box as parent, which makes Qt treat them as exclusive. That is
    // why load() checks just one of them and store() asks only the decimal one.
    m_pDecimal = new QRadioButton(Text(DlgOptions_Label_Decimal), numbers);
    m_pHex = new QRadioButton(Text(DlgOptions_Label_Hexadecimal), numbers);
    numRow->addWidget(m_pDecimal);
    numRow->addWidget(m_pHex);
    numRow->addStretch(1);
    box->addWidget(numbers);
    auto *formatRow = new QFormLayout;
    m_pDefaultFormat = new QComboBox(page);
    // Matched by text, not by row: load() selects the entry that equals the stored string, and a
    // string missing from this list leaves the selection as it was.
    m_pDefaultFormat->addItems({QStringLiteral("3.1"), QStringLiteral("5.0"), QStringLiteral("6.0")});
    formatRow->addRow(Text(DlgOptions_Label_DefaultFormat), m_pDefaultFormat);
    box->addLayout(formatRow);
    box->addStretch(1);
    return page;
}

QWidget *TOptionsDlg::buildLayout()
{
    auto *page = new QWidget(this);
    auto *box = new QVBoxLayout(page);
    auto *settings = Group(DlgOptions_Head_Settings, page);
    auto *form = new QFormLayout(settings);
    // Row 0 is standard and row 1 inverted; store() writes the row number itself as the bit index
    // setting.
    m_pBitIndex = Combo(settings, {&DlgOptions_Item_Standard, &DlgOptions_Item_Inverted});
    form->addRow(Text(DlgOptions_Label_BitIndex), m_pBitIndex);
    m_pShowName = new QCheckBox(Text(DlgOptions_Label_ShowName), settings);
    m_pShowHint = new QCheckBox(Text(DlgOptions_Label_ShowHint), settings);
    m_pAutoSize = new QCheckBox(Text(DlgOptions_Label_AutoSize), settings);
    m_pAutoDataLen = new QCheckBox(Text(DlgOptions_Label_AutoDataLen), settings);
    for (QCheckBox *c : {m_pShowName, m_pShowHint, m_pAutoSize, m_pAutoDataLen})
        form->addRow(c);
    box->addWidget(settings);
    auto *colors = Group(DlgOptions_Head_Colors, page);
    auto *grid = new QGridLayout(colors);
    m_pTextColor = new TzentColorBox(colors);
    m_pSelColor = new TzentColorBox(colors);
    m_pVarColor = new TzentColorBox(colors);
    m_pElements = new QListWidget(colors);
    m_pWarnings = new QPlainTextEdit(colors);
    m_pWarnings->setReadOnly(true);
    m_pWarnings->setMaximumHeight(60);
    m_pReset = new QPushButton(Text(DlgOptions_Button_ResetColors), colors);
    // Labels with their buddies, so that their "&" marks the mnemonic.
    auto label = [colors](const TResStringRec &text, QWidget *buddy) {
        auto *l = new QLabel(Text(text), colors);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(DlgOptions_Label_TextColor, m_pTextColor), 0, 0);
    grid->addWidget(m_pTextColor, 0, 1);
    grid->addWidget(label(DlgOptions_Label_SelColor, m_pSelColor), 1, 0);
    grid->addWidget(m_pSelColor, 1, 1);
    grid->addWidget(label(DlgOptions_Label_Items, m_pElements), 2, 0);
    // Spans grid rows 3 to 5 in the left column, beside the colour box, the warnings label and the
    // warnings text on the right.
    grid->addWidget(m_pElements, 3, 0, 3, 1);
    grid->addWidget(label(DlgOptions_Label_Color, m_pVarColor), 2, 1);
    grid->addWidget(m_pVarColor, 3, 1);
    grid->addWidget(label(DlgOptions_Label_Warnings, m_pWarnings), 4, 1);
    grid->addWidget(m_pWarnings, 5, 1);
    for (TzentColorBox *b : {m_pTextColor, m_pSelColor, m_pVarColor})
        b->SetLanguage(m_misc.GetCurrentLanguage());
    grid->addWidget(m_pReset, 6, 1, Qt::AlignRight);
    box->addWidget(colors, 1);
    // Fires for selections made by code too, and with no current row while the list is emptied;
    // elementChanged() ignores that case.
    connect(m_pElements, &QListWidget::currentRowChanged, this, [this] { elementChanged(); });
    // A colour picked here goes straight into the working copy of the selected element, so moving
    // to another element loses nothing.
    connect(m_pVarColor, &TzentColorBox::OnSelect, this, [this] { SetElementColor(BoxColor(m_pVarColor)); });
    connect(m_pReset, &QPushButton::clicked, this, [this] { resetColors(); });
    return page;
}

QWidget *TOptionsDlg::buildItems()
{
    auto *page = new QWidget(this);
    auto *box = new QVBoxLayout(page);
    auto *defaults = Group(DlgOptions_Head_Defaults, page);
    auto *form = new QFormLayout(defaults);
    m_pType = new QComboBox(defaults);
    // The row number is later taken as the type value itself, by load(), typeChanged() and
    // store(). This holds only while stStandard is 0 and the types up to stFDExtended follow
    // without gaps.
    for (int t = stStandard; t <= stFDExtended; ++t)
        m_pType->addItem(TSymbol::SymbolTypeText(t));
    // Two editors share one form row for the length: the list for types with fixed steps and the
    // spin box for stJ1939PG. Only one is visible at a time.
    m_pLength = new QComboBox(defaults);
    m_pLengthEdit = new QSpinBox(defaults);
    m_pLengthEdit->setRange(0, kJ1939MaxBytes);
    auto *lengths = new QHBoxLayout;
    lengths->addWidget(m_pLength);
    lengths->addWidget(m_pLengthEdit);
    form->addRow(Text(DlgOptions_Label_TypeOfNewSym), m_pType);
    form->addRow(Text(DlgOptions_Label_LenOfNewSym), lengths);
    box->addWidget(defaults);
    box->addStretch(1);
    connect(m_pType, &QComboBox::currentIndexChanged, this, [this] { typeChanged(); });
    return page;
}

// Built for every dialog even though its page is not listed at first, because load() and store()
// use both check boxes in any case.
QWidget *TOptionsDlg::buildAdvanced()
{
    auto *page = new QWidget(this);
    auto *box = new QVBoxLayout(page);
    auto *advanced = Group(DlgOptions_Head_Advanced, page);
    auto *inner = new QVBoxLayout(advanced);
    m_pOptimizeEnums = new QCheckBox(Text(DlgOptions_Label_OptimizeEnums), advanced);
    m_pAssignMux = new QCheckBox(Text(DlgOptions_Label_AssignMuxVtNames), advanced);
    inner->addWidget(m_pOptimizeEnums);
    inner->addWidget(m_pAssignMux);
    box->addWidget(advanced);
    box->addStretch(1);
    return page;
}

void TOptionsDlg::load()
{
    m_pStatusBar->setChecked(m_misc.m_fSBarVisible);
    m_pLanguage->setCurrentIndex(LanguageIndex(m_misc.m_nLanguage));
    m_pColorStyle->setCurrentIndex(int(m_misc.m_AppColorStyle));
    m_pMotorola->setCurrentIndex(int(m_misc.DispFrmtMotorola()));
    m_pIntel->setCurrentIndex(int(m_misc.DispFrmtIntel()));
    (m_misc.m_NumberFrmt == nfDecimal ? m_pDecimal : m_pHex)->setChecked(true);
    m_pDefaultFormat->setCurrentText(m_model.Settings().DefaultFormat());
    m_pBitIndex->setCurrentIndex(m_misc.LayoutBitIndex() > 0 ? 1 : 0);
    const TLayoutTextStyle style = m_misc.LayoutTextStyle();
    // One text style is split into two boxes: ltsBoth checks name and hint, ltsText only the name,
    // ltsHint only the hint, and any other style neither. store() joins them again.
    m_pShowName->setChecked(style == ltsText || style == ltsBoth);
    m_pShowHint->setChecked(style == ltsHint || style == ltsBoth);
    m_pAutoSize->setChecked(m_misc.LayoutGridAutoSize());
    m_pAutoDataLen->setChecked(m_misc.LayoutGridAutoDataLen());
    // From here on the dialog edits its own copy; the settings object keeps its colours until
    // store().
    m_colors = OptionsRules::WorkingColors(m_misc.Colors());
    m_textColor = m_misc.LayoutTextColor();
    m_selColor = m_misc.LayoutSelectedColor();
    m_pTextColor->SetSelected(m_textColor);
    m_pSelColor->SetSelected(m_selColor);
    m_pElements->clear();
    // These three captions name slots 0 to 2 of m_colors. The loop below adds one row for each
    // remaining slot, so with 11 colours it counts from 1 to 8 and fills rows 3 to 10. List row
    // and colour slot must stay equal.
    m_pElements->addItems({Text(DlgOptions_Item_BeyondDataLength), Text(DlgOptions_Item_Unused), Text(DlgOptions_Item_Multiplexer)});
    for (int i = 1; i <= int(m_colors.size()) - 3; ++i)
        m_pElements->addItem(ZentFormat(DlgOptions_Item_VariableFmt, {i}));
    // The length list follows the type; fill it for the stored type first.
    const int type = m_model.Settings().DefaultNewSymbolType();
    // Without the blocker, setting the type would run typeChanged(), which would read a length
    // from the still empty list.
    const QSignalBlocker block(m_pType);
    m_pType->setCurrentIndex(type);
    m_nLastType = type;
    const int length = m_model.Settings().DefaultNewSymbolLength();
    m_pLength->addItems(DataLengthList(type));
    // Picks the row for the stored length within the list of this type. The spin box gets the same
    // length, so either editor starts from it.
    m_pLength->setCurrentIndex(LengthIndex(DataLengthList(type), length));
    m_pLengthEdit->setValue(length);
    m_pLength->setVisible(type != stJ1939PG);
    m_pLengthEdit->setVisible(type == stJ1939PG);
    m_pOptimizeEnums->setChecked(m_misc.CANdb_OptimizeEnums());
    m_pAssignMux->setChecked(m_misc.CANdb_AssignMuxVtNames());
    // An option the add-in does not allow is greyed but still shows its stored value; store()
    // leaves that value alone.
    m_pOptimizeEnums->setEnabled(m_candb.optimizeEnums);
    m_pAssignMux->setEnabled(m_candb.assignMuxVtNames);
}

// Carries the chosen length over to the new type. The order matters: the length is read from the
// editor of the previous type, remembered in m_nLastType, before the list is refilled.
void TOptionsDlg::typeChanged()
{
    const int length = m_nLastType == stJ1939PG ? m_pLengthEdit->value() : LengthOf(m_pLength->currentText());
    const int type = m_pType->currentIndex();
    m_nLastType = type;
    m_pLength->setVisible(type != stJ1939PG);
    m_pLengthEdit->setVisible(type == stJ1939PG);
    if (type == stJ1939PG) {
        // The spin box limits the value to its range of 0 to kJ1939MaxBytes. The list keeps its
        // old rows meanwhile, which does no harm since it is hidden and not read for this type.
        m_pLengthEdit->setValue(length);
        return;
    }
    const QStringList list = DataLengthList(type);
    m_pLength->clear();
    m_pLength->addItems(list);
    // The old length may not exist in the new list, so LengthIndex chooses the row instead of a
    // search by text.
    m_pLength->setCurrentIndex(LengthIndex(list, length));
}

void TOptionsDlg::elementChanged()
{
    const int slot = m_pElements->currentRow();
    // No current row gives -1, as during clear(); the upper bound keeps a row without a colour
    // slot from reading past the vector.
    if (slot < 0 || slot >= int(m_colors.size()))
        return;
    // Showing a slot's colour must not count as a choice by the user, which would come back
    // through OnSelect into SetElementColor().
    const QSignalBlocker block(m_pVarColor);
    m_pVarColor->SetSelected(m_colors[size_t(slot)]);
    refreshWarnings();
}

// Reached from the colour box and callable from outside, so it also brings the box in line with
// the new colour. With no element selected nothing changes.
void TOptionsDlg::SetElementColor(TLayoutColor color)
{
    const int slot = m_pElements->currentRow();
    if (slot < 0 || slot >= int(m_colors.size()))
        return;
    m_colors[size_t(slot)] = color;
    {
        const QSignalBlocker block(m_pVarColor);
        m_pVarColor->SetSelected(color);
    }
    refreshWarnings();
}

// Recomputes the text from the whole working copy, since a warning on the selected element can
// depend on the other colours. The captions go along in row order, matching the slots.
void TOptionsDlg::refreshWarnings()
{
    QStringList captions;
    for (int i = 0; i < m_pElements->count(); ++i)
        captions << m_pElements->item(i)->text();
    m_pWarnings->setPlainText(ColorWarnings(m_colors, m_pElements->currentRow(), captions).join(QLatin1Char('\n')));
    // Brings the first warning into view, as the box is only 60 pixels high.
    m_pWarnings->moveCursor(QTextCursor::Start);
}

void TOptionsDlg::resetColors()
{
    // The defaults go to the working copy; the model takes them with OK only.
    TLayoutColors defaults(m_misc.Colors().BeyondDataDefault());
    // Takes the default colours through the same conversion as load(), so the slots keep their
    // meaning.
    m_colors = OptionsRules::WorkingColors(defaults);
    m_textColor = ZentColors::ColorToRGB(ZentColors::clWindowText);
    m_selColor = 0;
    m_pTextColor->SetSelected(m_textColor);
    m_pSelColor->SetSelected(m_selColor);
    // Shows the selected slot's new colour and its warnings; the current row itself did not
    // change, so no signal would do it.
    elementChanged();
}

int TOptionsDlg::PageHelpContext() const
{
    const int page = m_pStack->currentIndex();
    // Stack index 0 gives 14001 and index 2 gives 14003; the advanced page at index 3 and an empty
    // stack fall back to 14000.
    return page >= 0 && page < 3 ? 14001 + page : 14000;
}

// Watches the viewport, since that is where the list receives its mouse events and the coordinates
// itemAt() expects. The event is passed on in every case, so the list behaves as usual.
bool TOptionsDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pPages->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pPages->itemAt(mouse->position().toPoint()))
            PageListDoubleClicked(mouse->modifiers() & Qt::ControlModifier);
    }
    return QDialog::eventFilter(watched, event);
}

void TOptionsDlg::PageListDoubleClicked(bool control)
{
    // The selection check matters because a double-click on the empty area alone can leave an
    // entry selected. m_fAdvancedListed keeps the entry from being added twice.
    if (!control || m_fAdvancedListed || !m_pPages->selectedItems().isEmpty())
        return;
    m_pPages->addItem(Text(DlgOptions_Page_Advanced));
    m_fAdvancedListed = true;
}

// Reads the controls and the working colours and writes them to both the settings object and the
// model. It is the only place in the dialog that changes either of them.
void TOptionsDlg::store()
{
    m_misc.m_fSBarVisible = m_pStatusBar->isChecked();
    m_misc.m_nLanguage = LanguageFromIndex(m_pLanguage->currentIndex());
    TLayoutColors colors = m_misc.Colors();
    // Converts the working slots back into a copy of the stored colours, which then goes to the
    // settings object one index at a time.
    StoreWorkingColors(m_colors, colors);
    for (int i = 0; i < colors.Count(); ++i)
        m_misc.SetVarColor(i, colors.Get(i));
    m_misc.SetLayoutGridAutoSize(m_pAutoSize->isChecked());
    m_misc.SetLayoutGridAutoDataLen(m_pAutoDataLen->isChecked());
    m_misc.SetLayoutTextColor(BoxColor(m_pTextColor));
    m_misc.SetLayoutSelectedColor(BoxColor(m_pSelColor));
    const bool name = m_pShowName->isChecked(), hint = m_pShowHint->isChecked();
    // Name and hint both checked give ltsBoth, one alone gives ltsText or ltsHint, none gives
    // ltsNone; load() turns each of these back into the same two ticks.
    m_misc.SetLayoutTextStyle(name && hint ? ltsBoth : name ? ltsText : hint ? ltsHint : ltsNone);
    m_misc.SetLayoutBitIndex(m_pBitIndex->currentIndex());
    const TNumberFormat nf = m_pDecimal->isChecked() ? nfDecimal : nfHexadecimal;
    m_misc.m_NumberFrmt = nf;
    // The number format and both bit position formats are kept twice, in the settings object and
    // in the model, and have to be set together to agree.
    m_model.SetNumberFormat(nf);
    m_model.SetMotorolaFormat(TMotorolaFormat(m_pMotorola->currentIndex()));
    m_model.SetIntelFormat(TIntelFormat(m_pIntel->currentIndex()));
    m_misc.SetDispFrmtMotorola(TMotorolaFormat(m_pMotorola->currentIndex()));
    m_misc.SetDispFrmtIntel(TIntelFormat(m_pIntel->currentIndex()));
    m_model.Settings().SetDefaultFormat(m_pDefaultFormat->currentText());
    const int type = m_pType->currentIndex();
    m_model.Settings().SetDefaultNewSymbolType(type);
    // The type decides which editor counts, by the same test that decides which one is visible.
    m_model.Settings().SetDefaultNewSymbolLength(type == stJ1939PG ? m_pLengthEdit->value() : LengthOf(m_pLength->currentText()));
    m_misc.m_AppColorStyle = TAppColorStyle(m_pColorStyle->currentIndex());
    // A value whose box was disabled is not written, so an add-in that is absent or does not
    // support the option leaves the user's earlier choice in place.
    if (m_candb.registered) {
        if (m_candb.optimizeEnums)
            m_misc.SetCANdb_OptimizeEnums(m_pOptimizeEnums->isChecked());
        if (m_candb.assignMuxVtNames)
            m_misc.SetCANdb_AssignMuxVtNames(m_pAssignMux->isChecked());
    }
}

// OK, Cancel and Escape all end here. Storing comes before the base call, so whoever reacts to the
// dialog's finished or accepted signal already sees the new settings.
void TOptionsDlg::done(int result)
{
    if (result == QDialog::Accepted)
        store();
    QDialog::done(result);
}

} // namespace symedit
