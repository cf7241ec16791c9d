/*
 * Lets the user reorder and tick the columns of a message list. The list widget holds the working
 * state: filling it turns the column set's order into checkable items that carry their column
 * type, and moves and ticks change only those items. OK reads the items back into letter strings
 * and writes them to the set, whereas a reset changes the set directly and refills the list. The
 * dialog's size is kept in the registry under the current user, whichever way the dialog closes.
 */
#include "veltrix/connections/ui/SelectColumnsDialog.h"

#include "veltrix/connections/GermanTexts.h"

#include "platform/registry/Registry.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

ZENT_RESOURCESTRING(DlgColumns_Caption, "Select Columns");
ZENT_RESOURCESTRING(DlgColumns_HeaderLabel, "&Columns:");
ZENT_RESOURCESTRING(DlgColumns_MoveUpButton, "Move Up");
ZENT_RESOURCESTRING(DlgColumns_MoveDownButton, "Move Down");
ZENT_RESOURCESTRING(DlgColumns_ResetButton, "Reset");
ZENT_RESOURCESTRING(DlgColumns_Description, "Description");
ZENT_RESOURCESTRING(DlgColumns_OKButton, "OK");
ZENT_RESOURCESTRING(DlgColumns_CancelButton, "Cancel");
ZENT_RESOURCESTRING(DlgColumns_HelpButton, "Help");

// Pairs each caption with its German text by the record's address. addSelectColumnsDialogStrings
// walks this same table, so a caption without a row here is not added there either.
const TGermanText kGermanSelectColumnsDialog[] = {
    {&DlgColumns_Caption, "Spalten auswählen"}, {&DlgColumns_HeaderLabel, "&Spalten:"},
    {&DlgColumns_MoveUpButton, "Nach oben"},    {&DlgColumns_MoveDownButton, "Nach unten"},
    {&DlgColumns_ResetButton, "Zurücksetzen"},  {&DlgColumns_Description, "Beschreibung"},
    {&DlgColumns_OKButton, "OK"},               {&DlgColumns_CancelButton, "Abbrechen"},
    {&DlgColumns_HelpButton, "Hilfe"},
};

void addSelectColumnsDialogStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanSelectColumnsDialog)
        s.Add(*g.record);
}

const QString kSizeKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\Dialogs\\SelectColumns");

} // namespace

namespace SelectColumnsTexts {
void ApplyLanguage(int language) { ApplyGermanTexts(kGermanSelectColumnsDialog, addSelectColumnsDialogStrings, language); }
} // namespace SelectColumnsTexts

// The captions are fetched once, here, so a language applied later shows only in dialogs created
// afterwards.
TSelectColumnsDialog::TSelectColumnsDialog(TMsgListColumns &columns, bool j1939, QWidget *parent)
    : QDialog(parent), m_columns(columns), m_j1939(j1939)
{
    setWindowTitle(ZentGetResourceString(DlgColumns_Caption));
    setMinimumSize(280, 300);
    // The starting size; it stays when restoreSize finds no stored one.
    resize(342, 443);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(ZentGetResourceString(DlgColumns_HeaderLabel), this);
    m_list = new QListWidget(this);
    label->setBuddy(m_list);
    m_up = new QPushButton(ZentGetResourceString(DlgColumns_MoveUpButton), this);
    m_down = new QPushButton(ZentGetResourceString(DlgColumns_MoveDownButton), this);
    m_reset = new QPushButton(ZentGetResourceString(DlgColumns_ResetButton), this);
    m_up->setEnabled(false);
    m_down->setEnabled(false);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    auto *group = new QGroupBox(ZentGetResourceString(DlgColumns_Description), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_description = new QLabel(group);
    m_description->setWordWrap(true);
    m_description->setMinimumHeight(m_description->fontMetrics().height() * 2);
    groupLayout->addWidget(m_description);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ZentGetResourceString(DlgColumns_OKButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(ZentGetResourceString(DlgColumns_CancelButton), QDialogButtonBox::RejectRole);
    QPushButton *help = buttons->addButton(ZentGetResourceString(DlgColumns_HelpButton), QDialogButtonBox::HelpRole);
    help->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    connect(help, &QPushButton::clicked, this, &TSelectColumnsDialog::ShowHelp);
    grid->addWidget(label, 0, 0);
    // The list spans rows 1 to 4 beside the buttons. The stretch on row 3 takes the spare height,
    // which keeps the move buttons at the top and Reset level with the list's bottom edge.
    grid->addWidget(m_list, 1, 0, 4, 1);
    grid->addWidget(m_up, 1, 1);
    grid->addWidget(m_down, 2, 1);
    grid->setRowStretch(3, 1);
    grid->addWidget(m_reset, 4, 1, Qt::AlignBottom);
    grid->addWidget(group, 5, 0, 1, 2);
    grid->addWidget(buttons, 6, 0, 1, 2);
    // accept() is virtual, so the button ends up in this class's override, which writes the
    // columns before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_up, &QPushButton::clicked, this, [this] { MoveUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveDown(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { ResetColumns(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { selectionChanged(); });
    // Must come after the buttons and the description label exist, because filling ends in
    // selectionChanged, which uses them.
    FillColumnsList();
    restoreSize();
}

namespace {
// One handler shared by all dialogs. As a function-local static it is constructed on first use, so
// it can be set before any dialog exists.
std::function<void(int)> &helpHandler()
{
    static std::function<void(int)> handler;
    return handler;
}
} // namespace

void TSelectColumnsDialog::SetHelpHandler(std::function<void(int)> handler) { helpHandler() = std::move(handler); }

void TSelectColumnsDialog::ShowHelp()
{
    if (helpHandler())
        helpHandler()(HelpContext);
}

void TSelectColumnsDialog::FillColumnsList()
{
    m_list->clear();
    for (QChar code : m_columns.Order()) {
        const TMsgListColumnType type = ColumnTypeOfLetter(code);
        // J1939 kinds are passed over unless the caller offered them; a kind without a display
        // name gets no entry either.
        if (IsJ1939ColumnType(type) && !m_j1939)
            continue;
        const QString name = ColumnTypeDisplayName(type);
        if (name.isEmpty())
            continue;
        // Passing the list as parent appends the item and hands over its ownership.
        auto *item = new QListWidgetItem(name, m_list);
        // The type travels with the item, so it survives moves and drags; the description and both
        // result strings are read from it, not from the row number.
        item->setData(Qt::UserRole, int(type));
        // Without the drop flag on the items, a drag can only land between entries, not on top of
        // one and replace its contents.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsDropEnabled);
        item->setCheckState(m_columns.IsColumnVisible(type) ? Qt::Checked : Qt::Unchecked);
    }
    // No entry is current after a refill, so this clears the description and turns both move
    // buttons off.
    selectionChanged();
}

void TSelectColumnsDialog::selectionChanged()
{
    const int row = m_list->currentRow();
    QListWidgetItem *item = m_list->currentItem();
    m_description->setText(item ? ColumnTypeDescription(TMsgListColumnType(item->data(Qt::UserRole).toInt())) : QString());
    m_up->setEnabled(row > 0);
    // The test for row >= 0 matters when nothing is current: -1 is below count - 1 in a filled
    // list and would enable the button. With 5 entries, row 0 allows only Down and row 4 only Up.
    m_down->setEnabled(row >= 0 && row < m_list->count() - 1);
}

void TSelectColumnsDialog::moveBy(int delta)
{
    const int row = m_list->currentRow();
    const int target = row + delta;
    // Covers no current entry as well as a move past either end, so the keyboard path needs no
    // check of its own.
    if (row < 0 || target < 0 || target >= m_list->count())
        return;
    // takeItem gives up ownership without deleting, and insertItem takes it back. The target needs
    // no correction for the gap: moving row 1 of 4 down takes it out, the old row 2 becomes row 1,
    // and inserting at 2 lands right behind it.
    QListWidgetItem *item = m_list->takeItem(row);
    m_list->insertItem(target, item);
    m_list->setCurrentRow(target);
    // Called directly because the button states must fit the new position even if setCurrentRow
    // reports no change.
    selectionChanged();
}

void TSelectColumnsDialog::ResetColumns()
{
    // Takes effect at once; Cancel afterwards keeps the defaults.
    m_columns.Reset();
    FillColumnsList();
}

QString TSelectColumnsDialog::OrderText() const
{
    QString out;
    for (int i = 0; i < m_list->count(); ++i)
        out += ColumnTypeLetter(TMsgListColumnType(m_list->item(i)->data(Qt::UserRole).toInt()));
    return out;
}

// A subset of OrderText in the same sequence: entries with the letters A, B and C, with B
// unticked, give ABC there and AC here.
QString TSelectColumnsDialog::VisibleText() const
{
    QString out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            out += ColumnTypeLetter(TMsgListColumnType(m_list->item(i)->data(Qt::UserRole).toInt()));
    return out;
}

void TSelectColumnsDialog::accept()
{
    m_columns.SetOrder(OrderText());
    m_columns.SetVisibleColumns(VisibleText());
    storeSize();
    QDialog::accept();
}

void TSelectColumnsDialog::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must be exactly Ctrl; Ctrl+Shift+Up, for instance, goes on to QDialog.
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        moveBy(event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSelectColumnsDialog::restoreSize()
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    // Width and height count only as a pair; if either is missing, the size set in the constructor
    // stays.
    if (!reg.OpenKeyReadOnly(kSizeKey) || !reg.ValueExists(QStringLiteral("Width")) ||
        !reg.ValueExists(QStringLiteral("Height")))
        return;
    const int w = reg.ReadIntegerDef(QStringLiteral("Width"), width());
    const int h = reg.ReadIntegerDef(QStringLiteral("Height"), height());
    // A stored size below the minimum is raised per dimension: 200 x 600 becomes 280 x 600.
    resize(std::max(w, minimumWidth()), std::max(h, minimumHeight()));
}

void TSelectColumnsDialog::storeSize()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    // Failing to open the key only means the size is not remembered; closing goes on.
    if (!reg.OpenKey(kSizeKey, true))
        return;
    reg.WriteInteger(QStringLiteral("Width"), width());
    reg.WriteInteger(QStringLiteral("Height"), height());
}

bool TSelectColumnsDialog::SelectColumns(TMsgListColumns &columns, bool j1939, QWidget *parent)
{
    TSelectColumnsDialog dialog(columns, j1939, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // accept() has already stored the size on OK, so only the cancelled case is left to do here.
    if (!ok)
        dialog.storeSize();
    return ok;
}
