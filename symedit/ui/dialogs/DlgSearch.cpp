/*
 * Shows the modal search dialog and carries settings between a TSearchElement and the widgets. The
 * constructor picks the object kinds for the file format, creates the controls and then loads the
 * element into them; ApplyTo goes the other way, and here it runs after the dialog was accepted.
 * The entry table and the check list share one index: row i of the list stands for entry i, so
 * neither may be sorted or filtered on its own. The typed text travels apart from the element,
 * through SearchText.
 */
#include "symedit/ui/dialogs/DlgSearch.h"

#include "symedit/ui/dialogs/DialogHelp.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/ui/dialogs/DialogTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace symedit {

// The order of the appends is the order on screen. 0x600 and 0x301 give six entries, 0x500 gives
// five and other versions four. The list box in buildControls has room for six and no scroll bars,
// so a seventh entry needs a larger box.
QVector<TSearchObjectEntry> SearchObjectEntries(int formatVersion)
{
    const bool f31 = formatVersion == 0x301, f50 = formatVersion == 0x500, f60 = formatVersion == 0x600;
    QVector<TSearchObjectEntry> list{{&SYMObj_CatEnums, nkEnum}};
    if (f60)
        list.append({&SYMObj_CatSignals, nkSignal});
    list.append({&SYMObj_CatSymbols, nkSymbol});
    list.append({&Localize_Multiplexer, nkMux});
    list.append({&SYMObj_CatVariables, nkVariable});
    if (f60)
        list.append({&Localize_MessageSignals, nkMsgSignal});
    if (f50)
        list.append({&SYMObj_CatVirtualVars, nkVirtualVar});
    if (f31) {
        list.append({&SYMObj_CatMsgKeys, nkMsgKey});
        list.append({&SYMObj_CatMacroKeys, nkMacroKey});
    }
    return list;
}

// Walks both lists up to the end of the shorter one, so an entry without a check keeps its bit.
// With entries for enum and symbol and the checks true and false, the enum bit is set, the symbol
// bit is cleared and a signal bit stays as it came in.
TSearchObjects ApplyObjectChecks(TSearchObjects objects, const QVector<TSearchObjectEntry> &entries,
                                 const QVector<bool> &checked)
{
    for (int i = 0; i < entries.size() && i < checked.size(); ++i) {
        const TSearchObjects bit = searchBit(entries[i].kind);
        objects = checked[i] ? (objects | bit) : (objects & ~bit);
    }
    return objects;
}

// The order matters: buildControls makes one list row per element of m_entries, and fill sets
// states on widgets that must already exist.
TSearchDlg::TSearchDlg(const TSearchElement &element, int formatVersion, QWidget *parent)
    : QDialog(parent), m_entries(SearchObjectEntries(formatVersion))
{
    setObjectName(QStringLiteral("SearchDlg"));
    setWindowTitle(ZentGetResourceString(DlgSearch_Caption));
    buildControls();
    fill(element);
}

void TSearchDlg::buildControls()
{
    auto *top = new QVBoxLayout(this);
    auto *textLabel = new QLabel(ZentGetResourceString(DlgSearch_Label_TextToFind), this);
    m_text = new QComboBox(this);
    m_text->setEditable(true);
    // Pressing Enter in an editable combo box would otherwise add the text to its list; here the
    // list holds just the history read from the element.
    m_text->setInsertPolicy(QComboBox::NoInsert);
    m_text->setMinimumWidth(360);
    textLabel->setBuddy(m_text);
    top->addWidget(textLabel);
    top->addWidget(m_text);

    auto *location = new QGroupBox(ZentGetResourceString(DlgSearch_Label_Location), this);
    auto *locLayout = new QVBoxLayout(location);
    m_itemNavi = new QRadioButton(ZentGetResourceString(DlgSearch_Label_InItemNavigator), location);
    m_objects = new QRadioButton(ZentGetResourceString(DlgSearch_Label_InObjects), location);
    m_list = new QListWidget(location);
    // Two columns: the entries flow down and wrap into the second column.
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    for (const TSearchObjectEntry &e : m_entries) {
        auto *item = new QListWidgetItem(ZentGetResourceString(*e.text), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // An item shows a check box only once it has a check state. The real state follows in
        // fill.
        item->setCheckState(Qt::Unchecked);
    }
    // Room for three rows in each column, no scrolling.
    const int rowHeight = std::max(20, m_list->fontMetrics().height() + 6);
    m_list->setGridSize(QSize(175, rowHeight));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Three rows plus the frame. With a font height of 16 a row is max(20, 22) = 22 pixels, which
    // gives 66 plus both frame edges and 4 spare pixels.
    m_list->setFixedHeight(rowHeight * 3 + 2 * m_list->frameWidth() + 4);
    m_list->setMinimumWidth(2 * 175 + 2 * m_list->frameWidth() + 4);
    locLayout->addWidget(m_itemNavi);
    locLayout->addWidget(m_objects);
    locLayout->addWidget(m_list);
    // Changing the location toggles both buttons, so the slot runs twice; it just reads the
    // current state, and the repeat has no effect.
    connect(m_itemNavi, &QRadioButton::toggled, this, &TSearchDlg::locationClick);
    connect(m_objects, &QRadioButton::toggled, this, &TSearchDlg::locationClick);
    top->addWidget(location);

    auto *grid = new QGridLayout;
    // Puts two parentless widgets into a titled box. The reparenting matters for the radio
    // buttons: they exclude each other among siblings, so Direction and Origin need separate
    // parents or choosing one would clear the other.
    auto group = [this](const TResStringRec &title, QWidget *a, QWidget *b) {
        auto *box = new QGroupBox(ZentGetResourceString(title), this);
        auto *l = new QVBoxLayout(box);
        a->setParent(box);
        b->setParent(box);
        l->addWidget(a);
        l->addWidget(b);
        return box;
    };
    m_case = new QCheckBox(ZentGetResourceString(DlgSearch_Label_CaseSensitive));
    m_whole = new QCheckBox(ZentGetResourceString(DlgSearch_Label_WholeWordsOnly));
    m_forward = new QRadioButton(ZentGetResourceString(DlgSearch_Label_Forward));
    m_backward = new QRadioButton(ZentGetResourceString(DlgSearch_Label_Backward));
    m_cursor = new QRadioButton(ZentGetResourceString(DlgSearch_Label_FromSelection));
    m_entire = new QRadioButton(ZentGetResourceString(DlgSearch_Label_EntireScope));
    grid->addWidget(group(DlgSearch_Label_Options, m_case, m_whole), 0, 0, 1, 2);
    grid->addWidget(group(DlgSearch_Label_Direction, m_forward, m_backward), 1, 0);
    grid->addWidget(group(DlgSearch_Label_Origin, m_cursor, m_entire), 1, 1);
    top->addLayout(grid);

    auto *buttons = new QDialogButtonBox(this);
    m_search = buttons->addButton(ZentGetResourceString(DlgSearch_Button_Search), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Cancel), QDialogButtonBox::RejectRole);
    // Lets Enter in the text field start the search.
    m_search->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallDialogHelp(*this, 16000);
    top->addWidget(buttons);
}

void TSearchDlg::fill(const TSearchElement &element)
{
    QStringList history;
    element.GetSearchList(history);
    m_text->addItems(history);
    // Must come after addItems: filling an empty combo box selects its first item, which would
    // replace the element's text in the edit field.
    m_text->setEditText(element.SearchText());
    (element.Location() == slObjects ? m_objects : m_itemNavi)->setChecked(true);
    // Sets the list's enabled state directly, so that it does not depend on setChecked having
    // emitted a toggled signal.
    locationClick();
    for (int i = 0; i < m_entries.size(); ++i)
        m_list->item(i)->setCheckState(element.Objects() & searchBit(m_entries[i].kind) ? Qt::Checked : Qt::Unchecked);
    m_case->setChecked(element.Options() & searchBit(soptCaseSensitive));
    m_whole->setChecked(element.Options() & searchBit(soptWholeWords));
    (element.Direction() == sdForward ? m_forward : m_backward)->setChecked(true);
    (element.Origin() == sorCursor ? m_cursor : m_entire)->setChecked(true);
}

// Disabling the list keeps its check marks, and ApplyTo stores them even when the item navigator
// is the chosen location.
void TSearchDlg::locationClick() { m_list->setEnabled(m_objects->isChecked()); }

void TSearchDlg::ApplyTo(TSearchElement &element) const
{
    element.SetLocation(m_itemNavi->isChecked() ? slItemNavi : slObjects);
    QVector<bool> checked;
    for (int i = 0; i < m_list->count(); ++i)
        checked.append(m_list->item(i)->checkState() == Qt::Checked);
    // Starts from the element's present set, so the kinds this format does not list pass through
    // unchanged.
    element.SetObjects(ApplyObjectChecks(element.Objects(), m_entries, checked));
    // Clears just the two bits the dialog edits; other option bits survive.
    TSearchOptions options = element.Options() & ~(searchBit(soptCaseSensitive) | searchBit(soptWholeWords));
    if (m_case->isChecked())
        options |= searchBit(soptCaseSensitive);
    if (m_whole->isChecked())
        options |= searchBit(soptWholeWords);
    element.SetOptions(options);
    element.SetDirection(m_forward->isChecked() ? sdForward : sdBackward);
    element.SetOrigin(m_cursor->isChecked() ? sorCursor : sorEntire);
}

QString TSearchDlg::SearchText() const { return m_text->currentText(); }

// The dialog takes the element by const reference, so a cancelled run cannot change it; ApplyTo is
// the one step that writes. The text is cleared before exec so that the caller never sees an old
// value after a cancel.
bool ExecuteSearchDialog(QWidget *owner, TSearchElement &element, int formatVersion, QString &searchText)
{
    TSearchDlg dialog(element, formatVersion, owner);
    searchText.clear();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.ApplyTo(element);
    searchText = dialog.SearchText();
    return true;
}

} // namespace symedit
