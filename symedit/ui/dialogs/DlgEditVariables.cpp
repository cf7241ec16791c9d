/*
 * Edits the variable values of a message key in a grid of name, value, data type and range. An
 * editor made by TKeyValueDelegate passes its text to TKeyValuesModel::setData, which commits it
 * to m_values. The delegate and the model share reportRefusal, which decides whether a refused
 * value brings up a message. EditMessageKeyValues runs the dialog and copies the key back after
 * OK.
 */
#include "symedit/ui/dialogs/DlgEditVariables.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ZentColors.h"
#include "common/controls/ZentControls.h"
#include "symedit/ui/dialogs/DialogHelp.h"
#include "symedit/ui/dialogs/DialogTexts.h"
#include "symedit/views/core/EditorKeys.h"
#include "symedit/views/core/WindowSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace symedit {

// The table is flat: a valid parent is a cell, and cells have no children.
int TKeyValuesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_values.RowCount(); }
int TKeyValuesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : colCount; }

QVariant TKeyValuesModel::data(const QModelIndex &index, int role) const
{
    // The cells that cannot be edited are shaded a little darker than the window.
    if (role == Qt::BackgroundRole && index.column() != colValue)
        return ZentColors::ToQColor(GetMiddleRGB(ZentColors::clWindow, ZentColors::clBlack, 95));
    // Both roles give the same text, so an editor opens with what the cell shows.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case colName: return m_values.Name(index.row());
    case colValue: return m_values.ValueText(index.row());
    case colDataType: return m_values.DataTypeText(index.row());
    case colRange: return m_values.RangeText(index.row());
    default: return {};
    }
}

QVariant TKeyValuesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The section number is the index, so the titles must stand in the order of the columns. The
    // table holds records, not texts, and the text is fetched on each call.
    static const TResStringRec *const titles[] = {&DlgEditVariables_Label_Column_Name, &DlgEditVariables_Label_Column_Value,
                                                  &DlgEditVariables_Label_Column_DataType,
                                                  &DlgEditVariables_Label_Column_Range};
    return section >= 0 && section < colCount ? ZentGetResourceString(*titles[section]) : QVariant();
}

Qt::ItemFlags TKeyValuesModel::flags(const QModelIndex &index) const
{
    // Only value cells can be selected and edited.
    if (index.column() != colValue)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TKeyValuesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != colValue)
        return false;
    const bool ok = m_values.Commit(index.row(), value.toString());
    if (!ok && reportRefusal)
        AfxMessageBox(ZentGetResourceString(Localize_Error_InvalidValue), mtError, MsgButtons({mbOK}));
    // Cleared after success as well as refusal, so one press of Enter does not bring up a message
    // for a later commit.
    reportRefusal = false;
    // Emitted after a refusal too, so that the view reads the cell again and shows what m_values
    // holds.
    emit dataChanged(index, index);
    return ok;
}

QWidget *TKeyValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // A row with picks gets an editable combo box, so other values can still be typed; a row
    // without gets a plain line edit.
    const QStringList picks = m_model.Values().PickList(index.row());
    QWidget *editor;
    if (!picks.isEmpty()) {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(picks);
        // A choice from the list is taken at once, without a message.
        connect(box, &QComboBox::activated, this, [this, box, index](int) {
            // The value is in the model from here on while the editor stays open, so Escape
            // afterwards does not take the choice back.
            m_model.setData(index, box->currentText(), Qt::EditRole);
        });
        editor = box;
    } else {
        editor = new QLineEdit(parent);
    }
    // createEditor is const but the filter has to be a non-const object, hence the cast. Qt holds
    // a filter object once per watched object, so the view installing the delegate too does not
    // double the calls.
    editor->installEventFilter(const_cast<TKeyValueDelegate *>(this));
    return editor;
}

void TKeyValueDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    // setEditText changes the text and not the chosen entry, so a value outside the pick list is
    // shown as well.
    if (auto *box = qobject_cast<QComboBox *>(editor))
        box->setEditText(text);
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
}

void TKeyValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // createEditor makes these two kinds of editor and no other, and the second cast relies on
    // that. A third kind needs a branch here.
    const QString text = qobject_cast<QComboBox *>(editor) ? qobject_cast<QComboBox *>(editor)->currentText()
                                                            : qobject_cast<QLineEdit *>(editor)->text();
    model->setData(index, text, Qt::EditRole);
}

bool TKeyValueDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The flag is set before the base class handles Enter and commits the text. It is a member
        // because that commit can come later through the event queue. Leaving the cell by Tab or a
        // click commits without it, so a refusal is then silent.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_model.reportRefusal = true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

TEditVariablesDlg::TEditVariablesDlg(const TMessageKey &key, const TMultiplexor *mux, QWidget *parent)
    : QDialog(parent), m_values(key, mux)
{
    setObjectName(QStringLiteral("EditVariablesDlg"));
    setWindowTitle(ZentGetResourceString(DlgEditVariables_Caption));
    auto *top = new QVBoxLayout(this);
    m_model = new TKeyValuesModel(m_values, this);
    m_grid = new TValueGrid(this);
    m_grid->setModel(m_model);
    m_grid->setItemDelegateForColumn(TKeyValuesModel::colValue, new TKeyValueDelegate(*m_model, m_grid));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(std::max(20, fontMetrics().height() + 6));
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    m_grid->horizontalHeader()->setFont(bold);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Without variables the dialog still opens, with the grid disabled.
    m_grid->setEnabled(m_values.RowCount() > 0);
    m_grid->resizeColumnsToContents();
    // Widths are at least 90 and otherwise 4 more than the contents need: 60 becomes 90, and 120
    // becomes 124.
    for (int c = 0; c < TKeyValuesModel::colCount; ++c)
        m_grid->setColumnWidth(c, std::max(90, m_grid->columnWidth(c) + 4));
    // The value column takes the room the others leave.
    m_grid->horizontalHeader()->setSectionResizeMode(TKeyValuesModel::colValue, QHeaderView::Stretch);
    // The dialog sees the grid's keys before the grid does, which the wrap-around in eventFilter
    // needs.
    m_grid->installEventFilter(this);
    m_grid->setProperty("helpContext", 13600);
    top->addWidget(m_grid, 1);
    // The label shows rich text, so both texts are escaped to keep a "<" in a translation from
    // being read as markup. Passing both to one arg call also keeps a "%2" inside the first from
    // being replaced.
    auto *hint = new QLabel(QStringLiteral("<b>%1</b> %2").arg(ZentGetResourceString(DlgEditVariables_Label_HintCaption).toHtmlEscaped(),
                                                            ZentGetResourceString(DlgEditVariables_Label_Hint).toHtmlEscaped()),
                            this);
    hint->setWordWrap(true);
    top->addWidget(hint);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Ok), QDialogButtonBox::AcceptRole);
    buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Cancel), QDialogButtonBox::RejectRole);
    ok->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The dialog has no context of its own. With the focus outside the grid, F1 therefore searches
    // on through the dialog's parents, and in the grid it finds the grid's context.
    InstallDialogHelp(*this, 0);
    top->addWidget(buttons);
    resize(560, 360);
    selectRow(0);
}

bool TEditVariablesDlg::Editing() const { return m_grid->Editing(); }

void TEditVariablesDlg::selectRow(int row)
{
    // Also covers an empty table, where the last row is -1.
    if (row < 0 || row >= m_values.RowCount())
        return;
    const QModelIndex i = m_model->index(row, TKeyValuesModel::colValue);
    m_grid->setCurrentIndex(i);
    m_grid->scrollTo(i);
}

bool TEditVariablesDlg::eventFilter(QObject *watched, QEvent *event)
{
    // During editing the keys belong to the cell's editor, so nothing is taken over then.
    if (watched == m_grid && event->type() == QEvent::KeyPress && !Editing()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int row = m_grid->currentIndex().row(), last = m_values.RowCount() - 1;
        switch (key) {
        case Qt::Key_Home: selectRow(0); return true;
        case Qt::Key_End: selectRow(last); return true;
        case Qt::Key_Up:
            // With five rows, Up in row 0 goes to row 4 and Down in row 4 to row 0. In between,
            // the break leaves the step to the grid.
            if (row == 0) {
                selectRow(last);
                return true;
            }
            break;
        case Qt::Key_Down:
            if (row == last) {
                selectRow(0);
                return true;
            }
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEditVariablesDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape reach the dialog only when no cell is being edited.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    // The base class turns Escape into reject.
    QDialog::keyPressEvent(event);
}

bool EditMessageKeyValues(QWidget *owner, TMessageKey &key, const TMultiplexor *mux)
{
    static const QString regPath = kWindowsRegKey + QStringLiteral("EditVariablesDialog");
    TEditVariablesDlg dialog(key, mux, owner);
    // The dialog's own size is the starting value and stays in force when no settings are read.
    int width = dialog.width(), height = dialog.height();
    if (ReadWindowSettings(regPath, width, height))
        dialog.resize(width, height);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The caller's key changes here and nowhere earlier, so Cancel drops the edits.
    if (ok)
        dialog.Key().CopyTo(key);
    // The size is stored after Cancel as well as after OK.
    WriteWindowSettings(regPath, dialog.width(), dialog.height());
    return ok;
}

} // namespace symedit
