/*
 * Builds the widgets of the property pages once and afterwards copies the values of a model object
 * into them whenever a page is filled. The constructor creates the pages, records the named
 * widgets in m_controls and lets RetranslateTexts supply the translated texts and pick lists. The
 * build and fill methods are tied together by object names alone, so a control renamed in one
 * place must be renamed in the other. RefreshEnumCombos has to run before a variable or signal
 * page is filled, or the enum's name is not found in its box. Values flow from model to widgets,
 * except that FillSymbolPage may also change a display mode in the model.
 */
#include "symedit/ui/PropertyPages.h"

#include "common/ZentResourceStrings.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/CustomSignal.h"
#include "symedit/model/Keys.h"
#include "symedit/ui/PropertyTags.h"
#include "symedit/ui/dialogs/MsgKeyBinding.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/views/SymbolHelper.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QStyle>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace symedit {

namespace {

// The dynamic property that ties a widget to its caption's string record. It holds the record's
// address as a quintptr, which RetranslateTexts casts back and dereferences, so a record stored
// here must live at least as long as the widget; a temporary must not be passed.
constexpr const char *kTextProperty = "textRecord";

// A page's grid: label in column 0, control in 1, unit or second control in 2.
struct TPageGrid
{
    QWidget *Page;
    QGridLayout *Grid;
    // The next free row. A helper that adds to the row just finished therefore works at Row - 1.
    int Row = 0;
};

// The stretch below the grid keeps the rows at the top of a tall page, and the stretch on the
// otherwise empty column 4 takes up spare width, so columns 0 to 3 stay together on the left. The
// page must not have a layout yet, as a widget accepts just one.
TPageGrid makeGrid(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(8, 8, 8, 8);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    outer->addLayout(grid);
    outer->addStretch(1);
    grid->setColumnStretch(4, 1);
    return {page, grid};
}

// Plain text is forced so that a caption containing markup characters is shown as written. The
// name is copied into the object name, so the caller's buffer may go away afterwards.
QLabel *textLabel(QWidget *parent, const char *name, const TResStringRec &text)
{
    auto *l = new QLabel(ZentGetResourceString(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setProperty(kTextProperty, QVariant::fromValue(quintptr(&text)));
    return l;
}

// Creates the control with the two things others find it by: its object name and its number in the
// "tag" property. T needs a constructor that takes just the parent.
template <class T> T *control(QWidget *parent, const char *name, int tag)
{
    auto *c = new T(parent);
    c->setObjectName(QLatin1String(name));
    c->setProperty("tag", tag);
    return c;
}

// Advances Row after placing label and control, and returns the control so that the caller can
// chain a range, a length limit or items to the same statement.
template <class T> T *row(TPageGrid &g, const char *label, const TResStringRec &text, const char *name, int tag)
{
    g.Grid->addWidget(textLabel(g.Page, label, text), g.Row, 0);
    T *c = control<T>(g.Page, name, tag);
    g.Grid->addWidget(c, g.Row, 1);
    ++g.Row;
    return c;
}

// A check box carries its own caption, so it has no label and spans two columns. Column 1 lines it
// up with the controls of the other rows, column 0 with their labels.
TzentCheckBox *checkRow(TPageGrid &g, const char *name, const TResStringRec &text, int tag, int column = 1)
{
    auto *c = control<TzentCheckBox>(g.Page, name, tag);
    c->setText(ZentGetResourceString(text));
    c->setProperty(kTextProperty, QVariant::fromValue(quintptr(&text)));
    g.Grid->addWidget(c, g.Row++, column, 1, 2);
    return c;
}

// Refills the list in the current language and puts the chosen index back: with item 2 chosen,
// item 2 is chosen again in the new words. On the first call the box is empty and the index is -1;
// adding the first item would select it, and restoring -1 leaves nothing chosen until a page is
// filled. The order of the records must stay fixed, because the fill methods choose by index.
void fillItems(QComboBox *combo, std::initializer_list<const TResStringRec *> items)
{
    const int at = combo->currentIndex();
    combo->clear();
    for (const TResStringRec *r : items)
        combo->addItem(ZentGetResourceString(*r));
    combo->setCurrentIndex(at);
}

// The data types 1 to 9 at the item indexes 0 to 8, in the words the element
// list shows for them (its pick list's), so both speak the window's language.
void fillDataTypes(QComboBox *combo)
{
    // Remembered because clear() drops the choice. Index and type differ by one, so type 1 is item
    // 0 and type 9 is item 8.
    const int at = combo->currentIndex();
    combo->clear();
    for (int type = 1; type <= 9; ++type)
        combo->addItem(DataTypeText(type));
    combo->setCurrentIndex(at);
}

// A small "..." button beside the control of the row just added.
QToolButton *sideButton(TPageGrid &g, const char *name, const TResStringRec &hint)
{
    auto *b = new QToolButton(g.Page);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    b->setToolTip(ZentGetResourceString(hint));
    b->setProperty("hintRecord", QVariant::fromValue(quintptr(&hint)));
    // Row already points past the control's row, hence the - 1. The call must follow directly on
    // the row() it belongs to; another row in between would take the button instead.
    g.Grid->addWidget(b, g.Row - 1, 2, Qt::AlignLeft);
    return b;
}

// Null entries are skipped, so a list may name a control that a lookup did not find.
void setEnabledAll(std::initializer_list<QWidget *> widgets, bool on)
{
    for (QWidget *w : widgets)
        if (w)
            w->setEnabled(on);
}

// Fifteen significant digits are what a double holds reliably in decimal: 0.1 shows as 0.1, where
// 17 digits would show 0.10000000000000001. Trailing zeros are dropped, and very large or small
// values switch to exponent form.
QString number(double v) { return QString::number(v, 'g', 15); }

// A pick list's items for the node shown. Cleared and filled again, the same items too, the list
// repaints; those it already has stay.
void showItems(QComboBox *combo, const QStringList &items)
{
    // The sizes are compared first, so the loop never reads past the shorter list, and it ends at
    // the first difference. After an early return the current choice is untouched; after a refill
    // it is not, so callers set the index themselves in either case.
    bool same = combo->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = combo->itemText(i) == items[i];
    if (same)
        return;
    combo->clear();
    combo->addItems(items);
}

// The model reports "no colour of its own" as FEFEFE: the boxes name it.
void setAutomaticEntry(QComboBox *box)
{
    // The entry is looked up by its colour and not by its text, since the text changes with the
    // language. A second call thus renames the existing entry and does not add another one.
    const QVariant automatic = QVariant::fromValue(TColor(0xFEFEFE));
    const int at = box->findData(automatic);
    // Goes to the second place, or to the first when the box is still empty: min(1, 0) is 0.
    if (at < 0)
        box->insertItem(std::min(1, box->count()), ZentGetResourceString(Doc_Automatic), automatic);
    else
        box->setItemText(at, ZentGetResourceString(Doc_Automatic));
}

} // namespace

// The stack must come in empty: pages are added in the order of TPropertyPage, and Page() uses the
// enum value directly as the stack index. The order of the steps matters too. The pages exist
// before the build methods fetch them, the names are registered after the last control is built,
// and RetranslateTexts comes at the end because it looks controls up by name.
TPropertyPages::TPropertyPages(QStackedWidget *stack, QObject *parent) : QObject(parent), m_stack(stack)
{
    for (int p = 0; p < ppCount; ++p) {
        auto *page = new QWidget(m_stack);
        page->setObjectName(QStringLiteral("Page%1").arg(p));
        m_stack->addWidget(page);
    }
    buildEmptyPages();
    buildSymbolsPage();
    buildSymbolPage();
    buildMuxPage();
    buildVariablePage();
    buildSignalPage();
    buildEnumPage();
    buildKeyPages();
    // Searches the whole tree below the stack, so controls nested in panels and group boxes are
    // registered as well. A named widget created after this loop is not entered here.
    for (QWidget *w : m_stack->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            m_controls.insert(w->objectName(), w);
    RetranslateTexts();
}

QWidget *TPropertyPages::Page(TPropertyPage page) const { return m_stack->widget(int(page)); }

void TPropertyPages::buildEmptyPages()
{
    // These nodes have nothing to edit, so their pages hold just a notice. The label has the same
    // object name on all five pages, which makes that name unsuitable for finding one particular
    // label.
    for (TPropertyPage p : {ppEnums, ppVirtualVars, ppSignals, ppMsgKeys, ppMacroKeys}) {
        auto *col = new QVBoxLayout(Page(p));
        col->addWidget(textLabel(Page(p), "lblNoProperties", Doc_NoProperties), 0, Qt::AlignTop | Qt::AlignLeft);
    }
}

void TPropertyPages::buildSymbolsPage()
{
    TPageGrid g = makeGrid(Page(ppSymbols));
    row<TzentEdit>(g, "lblSymbolsTitel", Doc_Title, "eSymbolsTitel", tags::SymbolsTitle)->setMinimumWidth(220);
    auto *format = row<TzentComboBox>(g, "lblSymbolsFormat", Doc_Format, "cbSymbolsFormat", tags::SymbolsFormat);
    // FillSymbolsPage finds the entry by comparing these texts with the model's FormatVersion(),
    // so they have to match it character for character.
    format->addItems({QStringLiteral("3.1"), QStringLiteral("5.0"), QStringLiteral("6.0")});
    auto *convert = new QPushButton(ZentGetResourceString(Doc_Convert), g.Page);
    convert->setObjectName(QStringLiteral("lblSymbolsConvert"));
    convert->setFlat(true);
    convert->setProperty(kTextProperty, QVariant::fromValue(quintptr(&Doc_Convert)));
    // Shares the row of the format box, which row() has already counted.
    g.Grid->addWidget(convert, g.Row - 1, 2);
    row<TzentComboBox>(g, "lblSymbolsDecSep", Doc_DecSep, "cbSymbolsDecSep", tags::SymbolsDecSep);
    checkRow(g, "cbSymbolsCustomFloat", Doc_CustomFloat, tags::SymbolsCustomFloat, 0);
    row<QSpinBox>(g, "lblSymbolsFloatPrecision", Doc_Places, "udSymbolsFloatPrecision", tags::SymbolsFloatPrecision)
        ->setRange(0, 15);
    checkRow(g, "cbSymbolsUniqueVars", Doc_UniqueVars, tags::SymbolsUniqueVars, 0);
    row<TzentEdit>(g, "lblSymbolsCanIdMask", Doc_CanIdMask, "eSymbolsCanIdMaskEx", tags::SymbolsCanIdMask);
    auto *reset = new QToolButton(g.Page);
    reset->setObjectName(QStringLiteral("btnSymbolsCanIdMaskReset"));
    reset->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
    // Shown in place of the icon where the icon theme has no "edit-undo". The tool tip is set in
    // RetranslateTexts, as this button carries no string record of its own.
    reset->setText(QStringLiteral("..."));
    g.Grid->addWidget(reset, g.Row - 1, 2);
    checkRow(g, "cbSymbolsDefaultBRS", Doc_DefaultBRS, tags::SymbolsDefaultBRS, 0);
    row<TzentEdit>(g, "lblSymbolsComment", Doc_Comment, "eSymbolsComment", tags::SymbolsComment);
}

void TPropertyPages::buildSymbolPage()
{
    // Two spots of this page hold two controls each, and FillSymbolPage shows the one that suits
    // the symbol type. In the CAN ID row the "to" label and the J1939 button share column 2; in
    // the data length row the pick list and the spin box share column 1.
    TPageGrid g = makeGrid(Page(ppSymbol));
    // The limit is on typing and also cuts text set by code, so a name longer than 32 characters
    // would be shown shortened.
    row<TzentEdit>(g, "lblSymbolName", Doc_Name, "eSymbolName", tags::SymbolName)->setMaxLength(32);
    row<TzentEdit>(g, "lblSymbolCanId", Doc_CanIdHex, "eSymbolCanIdFrom", tags::SymbolCanIdFrom);
    g.Grid->addWidget(textLabel(g.Page, "lblSymbolCanIdTo", Doc_To), g.Row - 1, 2);
    g.Grid->addWidget(control<TzentEdit>(g.Page, "eSymbolCanIdTo", tags::SymbolCanIdTo), g.Row - 1, 3);
    auto *j1939 = control<QPushButton>(g.Page, "btnEditJ1939IDFrom", tags::SymbolJ1939Button);
    j1939->setText(QStringLiteral("..."));
    g.Grid->addWidget(j1939, g.Row - 1, 2);
    // The order is that of the symbol type values: FillSymbolPage passes SymbolType() straight in
    // as the index. These names are not translated, so RetranslateTexts leaves them alone.
    row<TzentComboBox>(g, "lblSymbolType", Doc_Type, "cbSymbolType", tags::SymbolType)
        ->addItems({QStringLiteral("Standard"), QStringLiteral("Extended"), QStringLiteral("J1939 PG"),
                    QStringLiteral("FD Standard"), QStringLiteral("FD Extended")});
    row<TzentComboBox>(g, "lblSymbolDirection", Doc_Direction, "cbSymbolDirection", tags::SymbolDirection);
    row<TzentComboBox>(g, "lblSymbolDataLen", Doc_DataLength, "cbSymbolDataLen", tags::SymbolDataLen);
    // Lies in the same cell as the pick list and has the same tag, so both stand for one property.
    // J1939 symbols use the spin box because their lengths run up to 1785, too many for a list.
    g.Grid->addWidget(control<QSpinBox>(g.Page, "udSymbolDataLen", tags::SymbolDataLen), g.Row - 1, 1);
    row<TzentComboBox>(g, "lblSymbolDMode", Doc_DisplayMode, "cbSymbolDMode", tags::SymbolDMode);
    row<TzentEdit>(g, "lblSymbolPeriod", Doc_SendPeriod, "eSymbolPeriod", tags::SymbolPeriod);
    row<TzentEdit>(g, "lblSymbolTimeout", Doc_Timeout, "eSymbolTimeout", tags::SymbolTimeout);
    row<TzentEdit>(g, "lblSymbolMinInterval", Doc_MinInterval, "eSymbolMinInterval", tags::SymbolMinInterval);
    row<TzentColorBox>(g, "lblSymbolColor", Doc_Color, "cbSymbolColor", tags::SymbolColor);
    checkRow(g, "cbSymbolPaused", Doc_Paused, tags::SymbolPaused);
    checkRow(g, "cbSymbolTraced", Doc_Trace, tags::SymbolTraced);
    checkRow(g, "cbSymbolAllDataLen", Doc_AllDataLen, tags::SymbolAllDataLen);
    auto *j1939Group = new QGroupBox(ZentGetResourceString(Doc_J1939Options), g.Page);
    j1939Group->setObjectName(QStringLiteral("gbSymbolJ1939"));
    j1939Group->setProperty(kTextProperty, QVariant::fromValue(quintptr(&Doc_J1939Options)));
    auto *jCol = new QVBoxLayout(j1939Group);
    // The braced list needs one common tuple type. The conversions of the tags to int make sure of
    // that, and the names and texts are plain pointers in each entry.
    for (auto [name, text, tag] : {std::tuple{"cbSymbolMP", &Doc_Multipacket, int(tags::SymbolMultipacket)},
                                   std::tuple{"cbSymbolAllSourceAddr", &Doc_IgnoreSource, int(tags::SymbolAllSource)},
                                   std::tuple{"cbSymbolAllDestinationAddr", &Doc_IgnoreDestination, int(tags::SymbolAllDestination)},
                                   std::tuple{"cbSymbolAllPriorities", &Doc_IgnorePriority, int(tags::SymbolAllPriorities)}}) {
        auto *c = control<TzentCheckBox>(j1939Group, name, tag);
        c->setText(ZentGetResourceString(*text));
        c->setProperty(kTextProperty, QVariant::fromValue(quintptr(text)));
        jCol->addWidget(c);
    }
    // Column span 3 lets the group reach below the label, control and unit columns. A hidden group
    // takes no height, so FillSymbolPage can hide it for other symbol types without leaving a gap.
    g.Grid->addWidget(j1939Group, g.Row++, 0, 1, 3);
    auto *fdGroup = new QGroupBox(ZentGetResourceString(Doc_FDOptions), g.Page);
    fdGroup->setObjectName(QStringLiteral("gbSymbolFD"));
    fdGroup->setProperty(kTextProperty, QVariant::fromValue(quintptr(&Doc_FDOptions)));
    auto *brs = control<TzentCheckBox>(fdGroup, "cbSymbolBRS", tags::SymbolBRS);
    brs->setText(ZentGetResourceString(Doc_BRS));
    (new QVBoxLayout(fdGroup))->addWidget(brs);
    g.Grid->addWidget(fdGroup, g.Row++, 0, 1, 3);
    row<TzentEdit>(g, "lblSymbolComment", Doc_Comment, "eSymbolComment", tags::SymbolComment);
}

void TPropertyPages::buildMuxPage()
{
    TPageGrid g = makeGrid(Page(ppMux));
    row<TzentEdit>(g, "lblMuxName", Doc_Name, "eMuxName", tags::MuxName)->setMaxLength(32);
    row<QSpinBox>(g, "lblMuxStart", Doc_StartBit, "udMuxStart", tags::MuxStart);
    row<QSpinBox>(g, "lblMuxLength", Doc_Length, "udMuxLength", tags::MuxLength);
    row<TzentEdit>(g, "lblMuxValue", Doc_MuxValue, "eMuxValue", tags::MuxValue);
    // Index 0 is Intel and index 1 Motorola, which is what the fill method relies on when it turns
    // IsMotorola() into an index.
    row<TzentComboBox>(g, "lblMuxDFormat", Doc_ByteOrder, "cbMuxDFormat", tags::MuxDFormat)
        ->addItems({QStringLiteral("Intel"), QStringLiteral("Motorola")});
    row<TzentComboBox>(g, "lblMuxDMode", Doc_DisplayMode, "cbMuxDMode", tags::MuxDMode);
    row<TzentComboBox>(g, "lblMuxDataLen", Doc_DataLength, "cbMuxDataLen", tags::MuxDataLen);
    // Same cell and tag as the pick list above; FillMultiplexerPage makes one of the two visible.
    g.Grid->addWidget(control<QSpinBox>(g.Page, "udMuxDataLen", tags::MuxDataLen), g.Row - 1, 1);
    row<TzentEdit>(g, "lblMuxPeriod", Doc_SendPeriod, "eMuxPeriod", tags::MuxPeriod);
    row<TzentEdit>(g, "lblMuxTimeout", Doc_Timeout, "eMuxTimeout", tags::MuxTimeout);
    row<TzentEdit>(g, "lblMuxMinInterval", Doc_MinInterval, "eMuxMinInterval", tags::MuxMinInterval);
    row<TzentColorBox>(g, "lblMuxColor", Doc_Color, "cbMuxColor", tags::MuxColor);
    checkRow(g, "cbMuxPaused", Doc_Paused, tags::MuxPaused);
    checkRow(g, "cbMuxTraced", Doc_Trace, tags::MuxTraced);
    checkRow(g, "cbMuxAllDataLen", Doc_AllDataLen, tags::MuxAllDataLen);
    row<TzentEdit>(g, "lblMuxComment", Doc_Comment, "eMuxComment", tags::MuxComment);
}

namespace {

// The rows shared by the variable page and the signal page's lower panel.
void buildValueRows(TPageGrid &g, const char *prefix, const int (&t)[14])
{
    // Puts an object name together from kind, prefix and name: "lbl", "Var" and "Unit" give
    // "lblVarUnit". The result is a temporary that lasts until the end of the statement, which is
    // enough because the row helpers copy the name. Do not keep the constData() pointer in a
    // variable.
    auto n = [prefix](const char *kind, const char *name) { return QByteArray(kind) + prefix + name; };
    row<TzentEdit>(g, n("lbl", "Name").constData(), Doc_Name, n("e", "Name").constData(), t[0])->setMaxLength(32);
    row<TzentEdit>(g, n("lbl", "Unit").constData(), Doc_Unit, n("e", "Unit").constData(), t[1]);
    auto *type = row<TzentComboBox>(g, n("lbl", "DataType").constData(), Doc_DataType, n("cb", "DataType").constData(), t[2]);
    // Sized to its longest entry in the language shown (the German words are the longer).
    type->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Filled here so that the box has its entries from the start; RetranslateTexts fills it again
    // for a change of language.
    fillDataTypes(type);
    row<TzentEdit>(g, n("lbl", "Factor").constData(), Doc_Factor, n("e", "Factor").constData(), t[3]);
    row<TzentEdit>(g, n("lbl", "Offset").constData(), Doc_Offset, n("e", "Offset").constData(), t[4]);
    row<QSpinBox>(g, n("lbl", "BitLen").constData(), Doc_Length, n("ud", "BitLen").constData(), t[5]);
    row<TzentComboBox>(g, n("lbl", "DFormat").constData(), Doc_ByteOrder, n("cb", "DFormat").constData(), t[6])
        ->addItems({QStringLiteral("Intel"), QStringLiteral("Motorola")});
    row<TzentComboBox>(g, n("lbl", "OutFormat").constData(), Doc_OutFormat, n("cb", "OutFormat").constData(), t[7]);
    row<TzentEdit>(g, n("lbl", "Min").constData(), Doc_Minimum, n("e", "Min").constData(), t[8]);
    row<TzentEdit>(g, n("lbl", "Max").constData(), Doc_Maximum, n("e", "Max").constData(), t[9]);
    checkRow(g, n("cb", "AutoCalcMinMax").constData(), Doc_AutoMinMax, t[10]);
    row<TzentEdit>(g, n("lbl", "DefValue").constData(), Doc_DefValue, n("e", "DefValue").constData(), t[11]);
    sideButton(g, n("btn", "EditDefData").constData(), Doc_EditDefData);
    row<TzentComboBox>(g, n("lbl", "EnumName").constData(), Doc_Enum, n("cb", "EnumName").constData(), t[12]);
    sideButton(g, n("btn", "EditEnum").constData(), Doc_GotoEnum);
    checkRow(g, n("cb", "Traced").constData(), Doc_Trace, t[13]);
}

} // namespace

void TPropertyPages::buildVariablePage()
{
    TPageGrid g = makeGrid(Page(ppVariable));
    // The tags must stand in the order buildValueRows reads them. The rows added below are those
    // that the signal page lacks or places elsewhere. The names with "LongName", "Comment",
    // "UseFloat" and "FloatPrecision" must keep the same pattern as on the signal page, since
    // fillValueRows finds them by prefix.
    buildValueRows(g, "Var", {tags::VarName, tags::VarUnit, tags::VarDataType, tags::VarFactor, tags::VarOffset,
                              tags::VarBitLen, tags::VarDFormat, tags::VarOutFormat, tags::VarMin, tags::VarMax,
                              tags::VarAutoMinMax, tags::VarDefValue, tags::VarEnum, tags::VarTraced});
    row<QSpinBox>(g, "lblVarBitStart", Doc_StartBit, "udVarBitStart", tags::VarBitStart);
    row<TzentComboBox>(g, "lblVarDMode", Doc_DisplayMode, "cbVarDMode", tags::VarDMode);
    checkRow(g, "cbVarStandard", Doc_Standard, tags::VarStandard);
    checkRow(g, "cbVarUseFloat", Doc_CustomFloat, tags::VarUseFloat);
    row<QSpinBox>(g, "lblVarFloatPrecision", Doc_Places, "udVarFloatPrecision", tags::VarFloatPrecision)->setRange(0, 15);
    row<TzentEdit>(g, "lblVarSPN", Doc_SPN, "eVarSPN", tags::VarSPN);
    row<TzentEdit>(g, "lblVarLongName", Doc_LongName, "eVarLongName", tags::VarLongName);
    row<TzentEdit>(g, "lblVarComment", Doc_Comment, "eVarComment", tags::VarComment);
}

void TPropertyPages::buildSignalPage()
{
    // Two panels lie one above the other. The upper one holds what belongs to a signal's use in a
    // message, the lower one the signal itself. FillSignalPage hides the upper panel when a signal
    // is shown on its own and disables the lower one when it is shown through a message.
    auto *page = Page(ppSignal);
    auto *col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    auto *upper = new QWidget(page);
    upper->setObjectName(QStringLiteral("pnlMsgSignal"));
    TPageGrid u = makeGrid(upper);
    // The last bit of the longest J1939 message: 1785 bytes are 14280 bits, numbered 0 to 14279.
    row<QSpinBox>(u, "lblMsgSigBitStart", Doc_StartBit, "udMsgSigBitStart", tags::MsgSigBitStart)->setRange(0, 14279);
    row<TzentEdit>(u, "lblMsgSigDefValue", Doc_DefValue, "eMsgSigDefValue", tags::MsgSigDefValue);
    sideButton(u, "btnMsgSigEditDefData", Doc_EditDefData);
    row<TzentComboBox>(u, "lblMsgSigOutFormat", Doc_OutFormat, "cbMsgSigOutFormat", tags::MsgSigOutFormat);
    row<TzentEdit>(u, "lblMsgSigComment", Doc_Comment, "eMsgSigComment", tags::MsgSigComment);
    // The signal's own properties, one click away.
    auto *link = new QLabel(upper);
    link->setObjectName(QStringLiteral("lbMsgSigProperties"));
    // Rich text is needed for the anchor that FillSignalPage writes. Text put into this label must
    // therefore be escaped first. It has no string record, because RetranslateTexts would replace
    // the anchor by a plain caption.
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    u.Grid->addWidget(link, u.Row++, 0, 1, 3);
    col->addWidget(upper);
    auto *lower = new QWidget(page);
    lower->setObjectName(QStringLiteral("pnlSignal"));
    TPageGrid g = makeGrid(lower);
    buildValueRows(g, "Sig", {tags::SigName, tags::SigUnit, tags::SigDataType, tags::SigFactor, tags::SigOffset,
                              tags::SigBitLen, tags::SigDFormat, tags::SigOutFormat, tags::SigMin, tags::SigMax,
                              tags::SigAutoMinMax, tags::SigDefValue, tags::SigEnum, tags::SigTraced});
    checkRow(g, "cbSigUseFloat", Doc_CustomFloat, tags::SigUseFloat);
    row<QSpinBox>(g, "lblSigFloatPrecision", Doc_Places, "udSigFloatPrecision", tags::SigFloatPrecision)->setRange(0, 15);
    row<TzentEdit>(g, "lblSigSPN", Doc_SPN, "eSigSPN", tags::SigSPN);
    row<TzentEdit>(g, "lblSigLongName", Doc_LongName, "eSigLongName", tags::SigLongName);
    row<TzentEdit>(g, "lblSigComment", Doc_Comment, "eSigComment", tags::SigComment);
    col->addWidget(lower, 1);
}

void TPropertyPages::buildEnumPage()
{
    auto *page = Page(ppEnum);
    auto *col = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    grid->addWidget(textLabel(page, "lblEnumName", Doc_Name), 0, 0);
    grid->addWidget(control<TzentEdit>(page, "eEnumName", tags::EnumName), 0, 1);
    col->addLayout(grid);
    auto *list = new QTreeWidget(page);
    list->setObjectName(QStringLiteral("EnumVarList"));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The tree opens no cell editor by itself on a click or key; editing has to be started by
    // code.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Value, text and comment, in the order in which FillEnumPage writes the cells and
    // RetranslateTexts the headings.
    list->setColumnCount(3);
    list->setColumnWidth(0, 90);
    list->setColumnWidth(1, 300);
    col->addWidget(list, 1);
    auto *comment = new QGridLayout;
    comment->addWidget(textLabel(page, "lblEnumComment", Doc_Comment), 0, 0);
    comment->addWidget(control<TzentEdit>(page, "eEnumComment", tags::EnumComment), 0, 1);
    col->addLayout(comment);
}

void TPropertyPages::buildKeyPages()
{
    TPageGrid m = makeGrid(Page(ppMsgKey));
    row<TzentComboBox>(m, "lblMessageKey_Key", Doc_FunctionKey, "cbMessageKey_Key", tags::MsgKeyKey);
    row<TzentEdit>(m, "lblMsgKey_CANID", Doc_CanIdHex, "eMsgKey_CANID", tags::MsgKeyCanId);
    // Eight bytes are the most a classic CAN frame carries, and there is one edit field below for
    // each of them.
    row<QSpinBox>(m, "lblMsgKey_DLC", Doc_DataLength, "udMsgKey_DLC", tags::MsgKeyDLC)->setRange(0, 8);
    checkRow(m, "cbMsgKey_ExtFrame", Doc_ExtendedFrame, tags::MsgKeyExtFrame);
    checkRow(m, "cbMsgKey_RTR", Doc_RemoteFrame, tags::MsgKeyRTR);
    m.Grid->addWidget(textLabel(m.Page, "lblMsgKey_Data", Doc_DataBytes), m.Row, 0);
    auto *bytes = new QHBoxLayout;
    bytes->setSpacing(4);
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "eMsgKey_D" + QByteArray::number(i);
        // Adds the byte's index to the first tag, so the tags of the eight bytes must be
        // consecutive numbers.
        auto *b = control<TzentEdit>(m.Page, name.constData(), tags::MsgKeyD0 + i);
        // Two characters are one byte in hexadecimal.
        b->setMaxLength(2);
        // Measured from the font, so two wide characters still fit when the font is larger.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 8);
        bytes->addWidget(b);
    }
    bytes->addStretch(1);
    m.Grid->addLayout(bytes, m.Row++, 1, 1, 3);
    // The symbol the key follows; its choices commit through the key's own handlers.
    m.Grid->addWidget(textLabel(m.Page, "lblMsgKey_Sym", Doc_KeySymbol), m.Row, 0);
    // Created without control(), so it has no "tag" property, and the same goes for the
    // multiplexer box below.
    auto *sym = new TzentComboBox(m.Page);
    sym->setObjectName(QStringLiteral("cbMsgKey_Sym"));
    m.Grid->addWidget(sym, m.Row++, 1);
    m.Grid->addWidget(textLabel(m.Page, "lblMsgKey_Mux", Doc_KeyMux), m.Row, 0);
    auto *mux = new TzentComboBox(m.Page);
    mux->setObjectName(QStringLiteral("cbMsgKey_Mux"));
    m.Grid->addWidget(mux, m.Row, 1);
    auto *values = new QPushButton(ZentGetResourceString(Doc_KeyVariables), m.Page);
    values->setObjectName(QStringLiteral("btnMsgKeyEditValues"));
    values->setProperty(kTextProperty, QVariant::fromValue(quintptr(&Doc_KeyVariables)));
    m.Grid->addWidget(values, m.Row++, 2);
    TPageGrid k = makeGrid(Page(ppMacroKey));
    row<TzentComboBox>(k, "lblMacroKey_Key", Doc_FunctionKey, "cbMacroKey_Key", tags::MacroKeyKey);
    row<TzentEdit>(k, "lblMacroKey_Macros", Doc_Macro, "eMacroKey_Macros", tags::MacroKeyMacro);
}

void TPropertyPages::FillMessageKeyPage(const TMessageKey &key, const QStringList &freeKeys, bool hexIds)
{
    fillKeyCombo(Control<QComboBox>("cbMessageKey_Key"), freeKeys, key.Key_());
    // The caption follows the number format of the IDs. RetranslateTexts puts back the text of the
    // record the label was built with, which is the hexadecimal one, so this page has to be filled
    // again after a change of language.
    Control<QLabel>("lblMsgKey_CANID")->setText(ZentGetResourceString(hexIds ? Doc_CanIdHex : Doc_CanIdDec) + QLatin1Char(':'));
    Control<QLineEdit>("eMsgKey_CANID")->setText(key.CANId_());
    Control<QSpinBox>("udMsgKey_DLC")->setValue(key.DLC_());
    Control<QCheckBox>("cbMsgKey_ExtFrame")->setChecked(key.IsExtended());
    Control<QCheckBox>("cbMsgKey_RTR")->setChecked(key.IsRTR());
    ShowDataBytes(key);
}

void TPropertyPages::FillMsgKeyCombos(const TMessageKey &key, const TAppSymbols &model)
{
    auto *sym = Control<QComboBox>("cbMsgKey_Sym");
    auto *mux = Control<QComboBox>("cbMsgKey_Mux");
    QStringList names;
    names.reserve(model.Count());
    for (const auto &s : model)
        names << s->Name();
    // Sorted before the "none" entry is added, so that entry stays at index 0 whatever its
    // translation is.
    std::sort(names.begin(), names.end());
    names.prepend(ZentGetResourceString(Doc_NoneEnum));
    sym->clear();
    sym->addItems(names);
    mux->clear();
    const TSymbol *bound = key.Symbol();
    // Asked for only when a symbol is bound. A key without a symbol has no matching multiplexer,
    // and the box below then stays empty and disabled.
    const TMultiplexor *matched = bound ? KeySelectedMux(key) : nullptr;
    // The search starts at 1, so a symbol that happens to be called like the "none" entry is still
    // found at its own place. A name missing from the list gives -1, which max() turns into 0, the
    // "none" entry.
    sym->setCurrentIndex(bound ? std::max(0, int(names.indexOf(bound->Name(), 1))) : 0);
    QStringList muxNames;
    if (bound) {
        muxNames = KeyMuxNames(*bound);
        // An invisible multiplexer is not among the names shown for choosing, so it gets a
        // substitute entry at the end; otherwise the lookup below would not find it.
        if (matched && !matched->IsVisible())
            muxNames << EmptyMuxName();
    }
    // Enabled first: a disabled choice forgets its item.
    mux->setEnabled(!muxNames.isEmpty());
    mux->addItems(muxNames);
    if (matched)
        mux->setCurrentIndex(mux->findText(matched->IsVisible() ? matched->Name() : EmptyMuxName()));
    // Editing values needs a multiplexer to take the variables from. A remote frame carries no
    // data, so the button is off for it as well.
    Control<QWidget>("btnMsgKeyEditValues")->setEnabled(bound && matched && !key.IsRTR());
}

void TPropertyPages::ShowDataBytes(const TMessageKey &key)
{
    for (int i = 0; i < 8; ++i) {
        auto *b = Control<QLineEdit>(QStringLiteral("eMsgKey_D%1").arg(i));
        // The length decides which bytes exist: with a DLC of 3, bytes 0 to 2 are read from the
        // key and shown, and bytes 3 to 7 are reset to 00 and hidden. The key is not asked for
        // bytes beyond its length. For a remote frame the texts are still set, but all eight
        // fields are hidden.
        const bool used = i < key.DLC_();
        b->setText(used ? key.DataText(i) : QStringLiteral("00"));
        b->setToolTip(ByteBits(used ? key.DataByte(i) : 0));
        b->setVisible(used && !key.IsRTR());
    }
}

void TPropertyPages::FillMacroKeyPage(const TMacroKey &key, const QStringList &freeKeys)
{
    fillKeyCombo(Control<QComboBox>("cbMacroKey_Key"), freeKeys, key.Key_());
    Control<QLineEdit>("eMacroKey_Macros")->setText(key.Macro());
}

// KeyComboItems returns the list and the position of the key's own entry together, so the choice
// needs no search afterwards.
void TPropertyPages::fillKeyCombo(QComboBox *combo, const QStringList &freeKeys, const QString &own)
{
    int at = 0;
    const QStringList items = KeyComboItems(freeKeys, own, at);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(at);
}

// The free keys leave out the key's own one, which must still be on offer, so it is inserted at
// its place. Free keys F1, F3, F5 with own key F4: the first larger number is at index 2, so the
// result is F1, F3, F4, F5 and ownIndex is 2. If no number is larger, or the list is empty, the
// own key goes to the end. The free keys must come in ascending order.
QStringList TPropertyPages::KeyComboItems(const QStringList &freeKeys, const QString &own, int &ownIndex)
{
    // The number after the "F": the keys stay in key order with the own key among them.
    const auto number = [](const QString &key) { return key.mid(1, 2).toInt(); };
    QStringList items = freeKeys;
    ownIndex = int(items.size());
    for (int i = 0; i < items.size(); ++i)
        if (number(items[i]) > number(own)) {
            ownIndex = i;
            break;
        }
    items.insert(ownIndex, own);
    return items;
}

// The lowest eight bits with leading zeros, highest bit first: 5 gives 00000101. The mask cuts
// larger or negative values to one byte, so -1 gives 11111111.
QString TPropertyPages::ByteBits(int value) { return QStringLiteral("%1").arg(value & 0xFF, 8, 2, QLatin1Char('0')); }

void TPropertyPages::RetranslateTexts()
{
    // Goes through the widgets by the records stored on them, so a control built with a record
    // needs no line of its own here. Tool tip and caption are handled separately, because a side
    // button has a hint record but no text record.
    for (QWidget *w : m_stack->findChildren<QWidget *>()) {
        if (const QVariant hint = w->property("hintRecord"); hint.isValid())
            w->setToolTip(ZentGetResourceString(*reinterpret_cast<const TResStringRec *>(hint.value<quintptr>())));
        const QVariant rec = w->property(kTextProperty);
        if (!rec.isValid())
            continue;
        const QString text = ZentGetResourceString(*reinterpret_cast<const TResStringRec *>(rec.value<quintptr>()));
        if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(text);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(text);
        else if (auto *gb = qobject_cast<QGroupBox *>(w))
            gb->setTitle(text);
    }
    // Takes the part of the text before the first "|": "Short|Longer text" gives "Short". A text
    // without the bar is used whole.
    Control<QWidget>("btnSymbolsCanIdMaskReset")->setToolTip(ZentGetResourceString(Doc_ResetMask).section(QLatin1Char('|'), 0, 0));
    // The lists from here on are filled by position, and the fill methods rely on it. Index 0, 1
    // and 2 of the separator box are automatic, point and comma, for instance. A changed order
    // here must be matched there.
    fillItems(Control<QComboBox>("cbSymbolsDecSep"), {&Doc_DecAuto, &Doc_DecPoint, &Doc_DecComma});
    fillItems(Control<QComboBox>("cbSymbolDirection"), {&Doc_Send, &Doc_Receive, &Doc_BiDirectional});
    // Two choices where a multiplexer has three. FillSymbolPage therefore maps the display mode to
    // 0 or 1 and does not use it as the index.
    fillItems(Control<QComboBox>("cbSymbolDMode"), {&Doc_Off, &Doc_OnStandard});
    fillItems(Control<QComboBox>("cbMuxDMode"), {&Doc_Off, &Doc_OnlyValue, &Doc_AllStandard});
    fillItems(Control<QComboBox>("cbVarDMode"), {&Doc_Off, &Doc_Value, &Doc_AllStandard});
    for (const char *n : {"cbVarDataType", "cbSigDataType"})
        fillDataTypes(Control<QComboBox>(n));
    for (const char *n : {"cbVarOutFormat", "cbSigOutFormat", "cbMsgSigOutFormat"})
        fillItems(Control<QComboBox>(n), {&Doc_Decimal, &Doc_Hexadecimal, &Doc_Binary});
    for (const char *n : {"cbSymbolColor", "cbMuxColor"})
        setAutomaticEntry(Control<QComboBox>(n));
    if (auto *list = Control<QTreeWidget>("EnumVarList"))
        list->setHeaderLabels({ZentGetResourceString(Doc_EnumValue), ZentGetResourceString(Doc_EnumString),
                               ZentGetResourceString(Doc_EnumComment)});
}

// Sets the width of the opened list so that the longest entry can be read, while the box itself
// keeps its size. With a widest text of 100 pixels the list asks for 140, plus the scroll bar when
// there are more entries than fit at once. In a box 120 wide that becomes the minimum; in one 200
// wide the minimum goes back to 0, which also clears what a former, longer list had set. Call it
// after the items have changed.
void TPropertyPages::WidenDropDown(QComboBox *combo)
{
    const QFontMetrics metrics(combo->view()->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    int width = widest + 40;
    if (combo->count() > combo->maxVisibleItems())
        width += combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Never narrower than the box itself.
    combo->view()->setMinimumWidth(width > combo->width() ? width : 0);
}

// Classic frames take 0 to 8 bytes, and CAN FD adds its fixed larger sizes. Index and length agree
// just up to 8: length 12 stands at index 9. Callers must therefore find an entry by its text.
QStringList TPropertyPages::DataLengths(int symbolType)
{
    QStringList lengths;
    for (int i = 0; i <= 8; ++i)
        lengths << QString::number(i);
    if (symbolType == stFDStandard || symbolType == stFDExtended)
        for (int l : {12, 16, 20, 24, 32, 48, 64})
            lengths << QString::number(l);
    return lengths;
}

// In hexadecimal the mask is read as unsigned and padded to eight digits, so 0x7FF gives 000007FFh
// and -1 gives FFFFFFFFh. The "h" is added after toUpper() and so stays small. In decimal the
// signed value is shown, and -1 stays -1.
QString TPropertyPages::MaskText(std::int32_t mask, bool hex)
{
    return hex ? QString::number(std::uint32_t(mask), 16).toUpper().rightJustified(8, QLatin1Char('0')) + QLatin1Char('h')
               : QString::number(mask);
}

void TPropertyPages::FillSymbolsPage(const TAppSymbols &model)
{
    const int format = model.FormatVersionAsInt();
    Control<QLineEdit>("eSymbolsTitel")->setText(model.Title());
    // 3.1 files keep no title.
    setEnabledAll({Control<QWidget>("eSymbolsTitel"), Control<QWidget>("lblSymbolsTitel")}, format != kFormat31);
    auto *fmt = Control<QComboBox>("cbSymbolsFormat");
    // An unknown version gives -1 and shows no choice.
    fmt->setCurrentIndex(fmt->findText(model.FormatVersion()));
    auto *sep = Control<QComboBox>("cbSymbolsDecSep");
    setEnabledAll({sep, Control<QWidget>("lblSymbolsDecSep")}, format == kFormat31);
    const QString s = model.DecimalSeparator();
    // The automatic entry is tested first, since the system's own separator is also a point or a
    // comma. Where the locale uses a comma, a "," in the model shows as automatic and not as
    // comma.
    if (s == m_locale.decimalPoint())
        sep->setCurrentIndex(0);
    else if (s == QLatin1String("."))
        sep->setCurrentIndex(1);
    else if (s == QLatin1String(","))
        sep->setCurrentIndex(2);
    const bool custom = model.UseFloatDecimalPlaces();
    Control<QCheckBox>("cbSymbolsCustomFloat")->setChecked(custom);
    auto *places = Control<QSpinBox>("udSymbolsFloatPrecision");
    places->setValue(model.FloatDecimalPlaces());
    setEnabledAll({places, Control<QWidget>("lblSymbolsFloatPrecision")}, custom);
    Control<QCheckBox>("cbSymbolsUniqueVars")->setChecked(model.UniqueVariables());
    auto *mask = Control<QLineEdit>("eSymbolsCanIdMaskEx");
    mask->setText(MaskText(model.CANIdMaskAsInt(), model.NumberFormat() == nfHexadecimal));
    // The mask and its reset button are usable from format 5.0 on, the BRS default below in 6.0
    // alone. The values are shown in either case.
    setEnabledAll({mask, Control<QWidget>("lblSymbolsCanIdMask"), Control<QWidget>("btnSymbolsCanIdMaskReset")},
                  format >= kFormat50);
    auto *brs = Control<QCheckBox>("cbSymbolsDefaultBRS");
    brs->setEnabled(format == kFormat60);
    brs->setChecked(model.DefaultBRS());
    Control<QLineEdit>("eSymbolsComment")->setText(model.Comment());
}

// Takes the symbol as non-const because the display mode of its first multiplexer may be corrected
// on the way. Without multiplexing, that first multiplexer stores the symbol's length, times,
// colour and flags, so most of the lower half of the page shows its values.
void TPropertyPages::FillSymbolPage(TSymbol &symbol, int format, bool hexIds)
{
    const bool j1939 = symbol.SymbolType() == stJ1939PG;
    Control<QLineEdit>("eSymbolName")->setText(symbol.Name());
    Control<QLineEdit>("eSymbolCanIdFrom")->setText(symbol.CANId());
    auto *to = Control<QLineEdit>("eSymbolCanIdTo");
    to->setVisible(!j1939);
    Control<QWidget>("lblSymbolCanIdTo")->setVisible(!j1939);
    to->setEnabled(symbol.Direction() == dirReceive);
    to->setText(symbol.CANIdHi());
    Control<QWidget>("btnEditJ1939IDFrom")->setVisible(j1939);
    Control<QLabel>("lblSymbolCanId")->setText(ZentGetResourceString(hexIds ? Doc_CanIdHex : Doc_CanIdDec) + QLatin1Char(':'));
    Control<QLineEdit>("eSymbolComment")->setText(symbol.Comment());
    Control<QComboBox>("cbSymbolType")->setCurrentIndex(symbol.SymbolType());
    // Directions count from 1 and the entries of the box from 0, so direction 1 selects the first
    // entry.
    Control<QComboBox>("cbSymbolDirection")->setCurrentIndex(symbol.Direction() - 1);
    auto *jGroup = Control<QGroupBox>("gbSymbolJ1939");
    jGroup->setVisible(j1939);
    Control<QCheckBox>("cbSymbolMP")->setChecked(symbol.Multipacket());
    Control<QCheckBox>("cbSymbolAllSourceAddr")->setChecked(symbol.IsValidAllSourceAddresses());
    Control<QCheckBox>("cbSymbolAllDestinationAddr")->setChecked(symbol.IsValidAllDestinationAddresses());
    Control<QCheckBox>("cbSymbolAllPriorities")->setChecked(symbol.IsValidAllPriorities());
    Control<QCheckBox>("cbSymbolAllDataLen")->setChecked(symbol.IsValidAllDataLength());
    Control<QGroupBox>("gbSymbolFD")->setVisible(symbol.IsFD());
    Control<QCheckBox>("cbSymbolBRS")->setChecked(symbol.BRS());
    // Broadcast groups (PDU format 240 and above) have no destination.
    const bool broadcast = ((std::uint32_t(symbol.CANIdAsInt()) >> 16) & 0xFF) >= 240;
    Control<QWidget>("cbSymbolAllDestinationAddr")->setEnabled(j1939 && !broadcast);

    auto *lenSpin = Control<QSpinBox>("udSymbolDataLen");
    auto *lenCombo = Control<QComboBox>("cbSymbolDataLen");
    // Set before the value further down, since a spin box cuts a value to its limits. 1785 is the
    // longest message of the J1939 transport protocol: 255 packets of 7 bytes.
    lenSpin->setMaximum(j1939 ? 1785 : 8);
    lenSpin->setVisible(j1939);
    lenCombo->setVisible(!j1939);
    showItems(lenCombo, DataLengths(symbol.SymbolType()));

    QWidget *fields[] = {Control<QWidget>("lblSymbolDMode"), Control<QWidget>("lblSymbolDataLen"),
                         Control<QWidget>("lblSymbolPeriod"), Control<QWidget>("lblSymbolTimeout"),
                         Control<QWidget>("lblSymbolMinInterval"), Control<QWidget>("lblSymbolColor"),
                         Control<QWidget>("cbSymbolColor"), Control<QWidget>("cbSymbolDMode"),
                         Control<QWidget>("eSymbolPeriod"), Control<QWidget>("eSymbolTimeout"),
                         Control<QWidget>("eSymbolMinInterval"), Control<QWidget>("cbSymbolPaused"),
                         Control<QWidget>("cbSymbolTraced"), lenSpin, lenCombo};
    // Stays null for a multiplexed symbol, whose values belong to its several multiplexers and are
    // edited on their pages, and for a symbol without any multiplexer, where index 0 would not
    // exist.
    TMultiplexor *hidden = symbol.IsMuxSymbol() || symbol.Multiplexors().Count() == 0 ? nullptr : symbol.Multiplexors().GetMultiplexor(0);
    if (!hidden) {
        // There is no single value to show, so the fields are disabled and set to neutral
        // contents. Otherwise those of the symbol shown before would remain.
        for (QWidget *w : fields)
            w->setEnabled(false);
        lenSpin->setValue(0);
        lenCombo->setCurrentIndex(-1);
        for (const char *n : {"eSymbolPeriod", "eSymbolTimeout", "eSymbolMinInterval"})
            Control<QLineEdit>(n)->setText(QStringLiteral("0"));
        Control<QCheckBox>("cbSymbolPaused")->setChecked(false);
        Control<QCheckBox>("cbSymbolTraced")->setChecked(false);
    } else {
        const bool all = symbol.IsValidAllDataLength();
        const bool minInterval = format == kFormat60;
        // Each field straight to its state: one enabled and then disabled again repaints.
        const std::pair<QWidget *, bool> own[] = {
            {lenSpin, !all}, {lenCombo, !all},
            {Control<QWidget>("eSymbolPeriod"), symbol.Direction() != dirReceive},
            {Control<QWidget>("eSymbolTimeout"), symbol.Direction() != dirSend},
            {Control<QWidget>("eSymbolMinInterval"), minInterval && symbol.Direction() != dirSend},
            {Control<QWidget>("lblSymbolMinInterval"), minInterval}};
        for (QWidget *w : fields) {
            const auto *rule = std::find_if(std::begin(own), std::end(own), [w](const auto &o) { return o.first == w; });
            w->setEnabled(rule == std::end(own) || rule->second);
        }
        lenSpin->setValue(all ? 0 : hidden->DataLength());
        // Follows the loop above on purpose, as the box must have its enabled state before an item
        // is chosen. When any length is accepted there is no length to show and the choice is
        // cleared.
        lenCombo->setCurrentIndex(all ? -1 : lenCombo->findText(QString::number(hidden->DataLength())));
        // A symbol offers just "off" and "on", so mode 1 has no entry of its own and is stored as
        // 2. This writes to the model while the page is being filled.
        if (hidden->DisplayMode() == 1)
            hidden->SetDisplayMode(2);
        Control<QComboBox>("cbSymbolDMode")->setCurrentIndex(hidden->DisplayMode() == 0 ? 0 : 1);
        Control<QLineEdit>("eSymbolPeriod")->setText(QString::number(hidden->SendPeriod()));
        Control<QLineEdit>("eSymbolTimeout")->setText(QString::number(hidden->Timeout()));
        Control<QLineEdit>("eSymbolMinInterval")->setText(QString::number(hidden->MinInterval()));
        Control<QCheckBox>("cbSymbolPaused")->setChecked(hidden->IsPaused());
        Control<QCheckBox>("cbSymbolTraced")->setChecked(hidden->IsTraced());
        static_cast<TzentColorBox *>(Control<QComboBox>("cbSymbolColor"))->SetSelected(TColor(hidden->Color()));
    }
    Control<QWidget>("cbSymbolAllDataLen")->setEnabled(!symbol.IsMuxSymbol());
}

void TPropertyPages::FillMultiplexerPage(const TMultiplexor &mux, int format)
{
    const TSymbol *symbol = mux.ParentSymbol();
    Control<QLineEdit>("eMuxName")->setText(mux.Name());
    auto *length = Control<QSpinBox>("udMuxLength");
    auto *start = Control<QSpinBox>("udMuxStart");
    // Both limits come before the values, or the limits left by the node shown before would cut
    // them. The start may go to the last bit at most: with a maximum length of 16 it ends at 15.
    length->setMaximum(mux.GetMaxMuxBitLength());
    start->setMaximum(mux.GetMaxMuxBitLength() - 1);
    start->setValue(mux.MuxStart());
    length->setValue(mux.MuxLength());
    // A length of 0 means that there is no multiplexer field in the data, so start bit, value and
    // byte order have no meaning and are disabled.
    const bool field = mux.MuxLength() > 0;
    setEnabledAll({start, Control<QWidget>("eMuxValue"), Control<QWidget>("cbMuxDFormat")}, field);
    Control<QComboBox>("cbMuxDMode")->setCurrentIndex(mux.DisplayMode());
    const bool j1939 = symbol && symbol->SymbolType() == stJ1939PG;
    auto *lenSpin = Control<QSpinBox>("udMuxDataLen");
    auto *lenCombo = Control<QComboBox>("cbMuxDataLen");
    lenSpin->setMaximum(format == kFormat31 ? 8 : 1785);
    lenSpin->setVisible(j1939);
    lenCombo->setVisible(!j1939);
    // A multiplexer without a parent symbol is treated as part of a standard one, and below as
    // going in both directions, which leaves period and timeout enabled.
    showItems(lenCombo, DataLengths(symbol ? symbol->SymbolType() : stStandard));
    const bool all = mux.IsValidAllDataLength();
    lenSpin->setEnabled(!all);
    lenCombo->setEnabled(!all);   // before the item: a disabled choice forgets it
    lenSpin->setValue(all ? 0 : mux.StoredDataLength());
    // Unlike the symbol page, this one shows length 0 when any length is accepted. The stored
    // length is not changed by that.
    lenCombo->setCurrentIndex(lenCombo->findText(QString::number(all ? 0 : mux.StoredDataLength())));
    Control<QCheckBox>("cbMuxAllDataLen")->setChecked(all);
    const int dir = symbol ? symbol->Direction() : dirBoth;
    Control<QLineEdit>("eMuxPeriod")->setText(QString::number(mux.SendPeriod()));
    Control<QLineEdit>("eMuxTimeout")->setText(QString::number(mux.Timeout()));
    Control<QLineEdit>("eMuxMinInterval")->setText(QString::number(mux.MinInterval()));
    Control<QWidget>("eMuxPeriod")->setEnabled(dir != dirReceive);
    Control<QWidget>("eMuxTimeout")->setEnabled(dir != dirSend);
    Control<QWidget>("eMuxMinInterval")->setEnabled(dir != dirSend && format == kFormat60);
    Control<QWidget>("lblMuxMinInterval")->setEnabled(format == kFormat60);
    Control<QLineEdit>("eMuxValue")->setText(mux.MuxValue());
    Control<QLineEdit>("eMuxComment")->setText(mux.Comment());
    Control<QComboBox>("cbMuxDFormat")->setCurrentIndex(mux.IsMotorola() ? 1 : 0);
    Control<QCheckBox>("cbMuxPaused")->setChecked(mux.IsPaused());
    Control<QCheckBox>("cbMuxTraced")->setChecked(mux.IsTraced());
    static_cast<TzentColorBox *>(Control<QComboBox>("cbMuxColor"))->SetSelected(TColor(mux.Color()));
}

namespace {

// The data-type rules on the shared rows of a variable ("Var") or signal ("Sig").
void applyTypeRules(const TPropertyPages &p, const QString &prefix, int dataType, bool editable, bool enumAssigned)
{
    const TDataTypeRules r = DataTypeRules(dataType);
    auto w = [&](const char *kind, const char *name) {
        return p.Control<QWidget>(QLatin1String(kind) + prefix + QLatin1String(name));
    };
    setEnabledAll({w("e", "Factor"), w("e", "Offset"), w("lbl", "Factor"), w("lbl", "Offset")}, editable && r.FactorOffset);
    setEnabledAll({w("e", "Min"), w("e", "Max"), w("lbl", "Min"), w("lbl", "Max"), w("cb", "AutoCalcMinMax"),
                   w("cb", "OutFormat"), w("lbl", "OutFormat")},
                  editable && r.MinMax);
    setEnabledAll({w("cb", "EnumName"), w("lbl", "EnumName")}, editable && r.Enum);
    setEnabledAll({w("ud", "BitLen"), w("lbl", "BitLen")}, editable && r.BitLength);
    setEnabledAll({w("cb", "DFormat"), w("lbl", "DFormat")}, editable && r.ByteOrder);
    setEnabledAll({w("cb", "UseFloat")}, editable && r.DecimalPlaces);
    // Only a raw value is edited as data bytes.
    setEnabledAll({w("btn", "EditDefData")}, editable && r.DefaultData);
    // Going to the enum needs one to go to, so the type must allow an enum and one must also be
    // assigned.
    setEnabledAll({w("btn", "EditEnum")}, editable && r.Enum && enumAssigned);
    if (auto *len = qobject_cast<QSpinBox *>(w("ud", "BitLen")))
        len->setSingleStep(r.BitLengthStep);
}

// Sets the values that both pages share, found by prefix and name. The static casts trust the
// control types chosen in the build methods: a control changed to another class there must be
// changed here too. Bit length and byte order are left to the callers, which treat them
// differently.
void fillValueRows(TPropertyPages &p, const QString &prefix, const TCustomSignal &s, int format)
{
    auto c = [&](const char *kind, const char *name) {
        return p.Control<QWidget>(QLatin1String(kind) + prefix + QLatin1String(name));
    };
    static_cast<QLineEdit *>(c("e", "Name"))->setText(s.Name());
    auto *unit = static_cast<QLineEdit *>(c("e", "Unit"));
    // The format's limit is for typing: a longer unit read from a file is shown and kept whole.
    const int limit = format >= kFormat50 ? 16 : 10;
    // Must come before setText(), which cuts the text to the limit in force. A unit of 20
    // characters in format 5.0 raises the limit to 20; one of 3 characters leaves it at 16.
    unit->setMaxLength(std::max<int>(limit, int(s.Unit_().size())));
    unit->setText(s.Unit_());
    static_cast<QComboBox *>(c("cb", "DataType"))->setCurrentIndex(TSymbolHelper::DataTypeToIndex(s.DataType()));
    static_cast<QLineEdit *>(c("e", "Factor"))->setText(number(s.Factor()));
    static_cast<QLineEdit *>(c("e", "Offset"))->setText(number(s.Offset()));
    static_cast<QComboBox *>(c("cb", "OutFormat"))->setCurrentIndex(s.OutputFormat());
    auto *en = static_cast<QComboBox *>(c("cb", "EnumName"));
    // Shows no choice when the name is not in the list, so the list must be up to date by now.
    en->setCurrentIndex(en->findText(s.EnumName()));
    static_cast<QLineEdit *>(c("e", "Min"))->setText(number(s.Min()));
    static_cast<QLineEdit *>(c("e", "Max"))->setText(number(s.Max()));
    static_cast<QCheckBox *>(c("cb", "AutoCalcMinMax"))->setChecked(s.AutoCalcMinMax());
    static_cast<QLineEdit *>(c("e", "DefValue"))->setText(s.DefaultValue());
    static_cast<QCheckBox *>(c("cb", "Traced"))->setChecked(s.IsTraced());
    static_cast<QLineEdit *>(c("e", "LongName"))->setText(s.LongName());
    static_cast<QLineEdit *>(c("e", "Comment"))->setText(s.Comment());
    static_cast<QCheckBox *>(c("cb", "UseFloat"))->setChecked(s.UseFloatDecimalPlaces());
    auto *places = static_cast<QSpinBox *>(c("ud", "FloatPrecision"));
    places->setValue(s.UseFloatDecimalPlaces() ? s.FloatDecimalPlaces() : 0);
}

} // namespace

void TPropertyPages::FillVariablePage(TVariable &var, bool isVirtual, int format)
{
    // The steps build on each other: values first, then the rules of the data type, then the
    // restrictions of a virtual variable, which has no place in the message data. Moving
    // applyTypeRules to the end would enable fields again that a virtual variable must not offer.
    fillValueRows(*this, QStringLiteral("Var"), var, format);
    const TDataTypeRules r = DataTypeRules(var.DataType());
    applyTypeRules(*this, QStringLiteral("Var"), var.DataType(), true, var.EnumAssigned());
    setEnabledAll({Control<QWidget>("eVarFactor"), Control<QWidget>("eVarOffset")}, r.FactorOffset && !isVirtual);
    const bool j1939 = var.IsJ1939();
    auto *spn = Control<QLineEdit>("eVarSPN");
    spn->setText(j1939 ? var.SPN() : QString());
    setEnabledAll({spn, Control<QWidget>("lblVarSPN")}, j1939);
    auto *start = Control<QSpinBox>("udVarBitStart");
    auto *len = Control<QSpinBox>("udVarBitLen");
    if (isVirtual) {
        // With both limits at 0 the boxes can show nothing but 0, whatever the variable shown
        // before had left in them.
        start->setMaximum(0);
        len->setMinimum(0);
        len->setMaximum(0);
        start->setValue(0);
        len->setValue(0);
    } else {
        len->setMaximum(var.MaxBitLength());
        // The last possible start bit, 63 for a maximum of 64 bits. The lower bound of 0 keeps the
        // range valid if the maximum length is 0.
        start->setMaximum(std::max(0, var.MaxBitLength() - 1));
        start->setValue(var.BitStart());
        len->setValue(var.BitLength());
    }
    start->setEnabled(!isVirtual);
    if (isVirtual)
        len->setEnabled(false);
    auto *dmode = Control<QComboBox>("cbVarDMode");
    dmode->setEnabled(r.DisplayMode && !isVirtual);
    dmode->setCurrentIndex(var.DisplayMode());
    auto *order = Control<QComboBox>("cbVarDFormat");
    // Index -1 leaves the box blank, as a virtual variable has no byte order.
    order->setCurrentIndex(isVirtual ? -1 : (var.IsMotorola() ? 1 : 0));
    if (isVirtual)
        order->setEnabled(false);
    setEnabledAll({Control<QWidget>("cbVarTraced"), Control<QWidget>("cbVarStandard")}, !isVirtual);
    Control<QCheckBox>("cbVarStandard")->setChecked(var.IsStandard());
    // Needs both: a data type that has decimal places and the variable's own setting in use.
    Control<QWidget>("udVarFloatPrecision")->setEnabled(r.DecimalPlaces && var.UseFloatDecimalPlaces());
}

// ms is null when the signal itself is shown; then its properties can be edited. With ms given,
// the page shows the signal as used in that message: the upper panel is filled and the signal's
// own rows are there for reading.
void TPropertyPages::FillSignalPage(const TSignal &signal, const TMessageSignal *ms, int format)
{
    Control<QWidget>("pnlMsgSignal")->setVisible(ms != nullptr);
    // Enabled states first: a choice that is disabled forgets its item.
    Control<QWidget>("pnlSignal")->setEnabled(ms == nullptr);
    fillValueRows(*this, QStringLiteral("Sig"), signal, format);
    Control<QLineEdit>("eSigSPN")->setText(signal.SPN());
    Control<QComboBox>("cbSigDFormat")->setCurrentIndex(signal.IsMotorola() ? 1 : 0);
    auto *len = Control<QSpinBox>("udSigBitLen");
    // Comes before the value, which would otherwise be cut at the limit in force. 14280 bits are
    // the 1785 bytes of the longest J1939 message.
    len->setMaximum(14280);
    len->setValue(signal.BitLength());
    if (!ms) {
        applyTypeRules(*this, QStringLiteral("Sig"), signal.DataType(), true, signal.EnumAssigned());
        Control<QWidget>("udSigFloatPrecision")->setEnabled(DataTypeRules(signal.DataType()).DecimalPlaces &&
                                                            signal.UseFloatDecimalPlaces());
        // The upper panel is hidden here, so its fields need no values. In the other case the
        // disabled panel blocks all the rows in it, and the rules of the data type need not be
        // applied to them.
        return;
    }
    Control<QLabel>("lbMsgSigProperties")
        ->setText(QStringLiteral("<a href=\"signal\">%1</a>").arg(ZentFormat(Doc_SignalOf, {signal.Name()}).toHtmlEscaped()));
    Control<QSpinBox>("udMsgSigBitStart")->setValue(ms->BitStart());
    auto *def = Control<QLineEdit>("eMsgSigDefValue");
    // An empty field means that the message sets no default of its own. The signal's default then
    // shows through as the placeholder, which keeps the inherited value apart from one that was
    // entered.
    def->setText(ms->DefaultValueSet() ? ms->DefaultValue() : QString());
    def->setPlaceholderText(signal.DefaultValue());
    Control<QWidget>("btnMsgSigEditDefData")->setEnabled(DataTypeRules(signal.DataType()).DefaultData);
    auto *out = Control<QComboBox>("cbMsgSigOutFormat");
    out->setCurrentIndex(ms->OutputFormat());
    // The same rule that governs the output format on the lower panel in applyTypeRules.
    out->setEnabled(DataTypeRules(signal.DataType()).MinMax);
    Control<QLineEdit>("eMsgSigComment")->setText(ms->Comment());
}

void TPropertyPages::FillEnumPage(const TEnum &e, int format)
{
    Control<QLineEdit>("eEnumName")->setText(e.Name());
    auto *list = Control<QTreeWidget>("EnumVarList");
    // Repainting is held back until the rows are complete. The matching call below must be reached
    // on each path, so do not return in between.
    list->setUpdatesEnabled(false);
    // Rows are reused, so a selection left on them would pass to the entries of the next enum.
    list->clearSelection();
    for (int i = 0; i < e.Count(); ++i) {
        // Existing rows are rewritten and new ones are created just for the surplus. Going from an
        // enum with 5 entries to one with 3 rewrites three rows, and the loop below removes the
        // other two from the end.
        QTreeWidgetItem *item = i < list->topLevelItemCount() ? list->topLevelItem(i) : new QTreeWidgetItem(list);
        item->setText(0, EnumValueText(e.GetOrdinalMin(i), e.GetOrdinalMax(i), m_enumHex, format));
        item->setText(1, e.GetValue(i));
        item->setText(2, e.GetComment(i));
    }
    while (list->topLevelItemCount() > e.Count())
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    // An empty enum leaves an empty list, where there is no first row to make current.
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
        list->scrollToItem(list->topLevelItem(0));
    }
    list->setUpdatesEnabled(true);
    Control<QLineEdit>("eEnumComment")->setText(e.Comment());
}

// Sorted by the rules of the language and without regard to case, so an item's index says nothing
// about the enum's place in the model; use the name to find it. The "none" entry is added after
// sorting and is always at index 0.
QStringList EnumChoiceItems(const TAppSymbols &model)
{
    QStringList names;
    for (int i = 0; i < model.Enums().Count(); ++i)
        names << model.Enums().GetEnum(i)->Name();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    names.prepend(ZentGetResourceString(Doc_NoneEnum));
    return names;
}

// Refilling drops the enum that was chosen, and a filled box starts at the "none" entry. The
// variable or signal page therefore has to be filled again after this call. The drop-down width is
// measured last, from the new names.
void TPropertyPages::RefreshEnumCombos(const TAppSymbols &model)
{
    const QStringList names = EnumChoiceItems(model);
    for (const char *n : {"cbVarEnumName", "cbSigEnumName"}) {
        auto *combo = Control<QComboBox>(n);
        combo->clear();
        combo->addItems(names);
        WidenDropDown(combo);
    }
}

} // namespace symedit
