/*
 * Shows the rows of TColumnsEditor as a list with check boxes, where row r of the list is row r of
 * the editor. Ticks and moves go to m_editor at once, and ConfigureColumns copies the result to
 * the caller after OK. While code changes the list itself, m_filling keeps the itemChanged handler
 * from taking that for user input.
 */
#include "symedit/ui/dialogs/DlgColumns.h"

#include "symedit/ui/dialogs/DialogTexts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace symedit {

TColumnsDlg::TColumnsDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ColumnsDlg"));
    setWindowTitle(ZentGetResourceString(DlgColumns_Caption));
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    m_list = new QListWidget(this);
    auto *label = new QLabel(ZentGetResourceString(DlgColumns_Label_Columns), this);
    label->setBuddy(m_list);
    m_up = new QPushButton(ZentGetResourceString(DlgColumns_Button_MoveUp), this);
    m_down = new QPushButton(ZentGetResourceString(DlgColumns_Button_MoveDown), this);
    grid->addWidget(label, 0, 0);
    // The list spans three grid rows and the buttons take the first two; the stretch on the third
    // keeps them at the top.
    grid->addWidget(m_list, 1, 0, 3, 1);
    grid->addWidget(m_up, 1, 1);
    grid->addWidget(m_down, 2, 1);
    grid->setRowStretch(3, 1);
    top->addLayout(grid, 1);
    auto *group = new QGroupBox(ZentGetResourceString(DlgColumns_Label_Description), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_description = new QLabel(group);
    m_description->setWordWrap(true);
    // Three lines are reserved, so descriptions up to that length do not shift the layout as the
    // selection changes.
    m_description->setMinimumHeight(m_description->fontMetrics().height() * 3);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    groupLayout->addWidget(m_description);
    top->addWidget(group);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Ok), QDialogButtonBox::AcceptRole);
    buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Cancel), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
    resize(420, 420);

    connect(m_list, &QListWidget::currentRowChanged, this, &TColumnsDlg::select);
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_filling)
            m_editor.SetChecked(m_list->row(item), item->checkState() == Qt::Checked);
    });
    connect(m_up, &QPushButton::clicked, this, [this] { move(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { move(false); });
}

void TColumnsDlg::Initialize(const TMyColumns &columns)
{
    m_editor.Initialize(columns);
    fillList();
    // The buttons are set for row 0 here because select is not called for an empty set, where both
    // must be off.
    m_up->setEnabled(false);
    m_down->setEnabled(m_editor.RowCount() > 1);
    if (m_editor.RowCount() > 0)
        m_list->setCurrentRow(0);
}

void TColumnsDlg::fillList()
{
    // setFlags already emits itemChanged, at a time when the new item still counts as unchecked.
    // Without the flag SetChecked would clear fVisible before the check state is read from it.
    m_filling = true;
    m_list->clear();
    for (int r = 0; r < m_editor.RowCount(); ++r) {
        const TMyColumn &c = m_editor.RowColumn(r);
        auto *item = new QListWidgetItem(c.sText, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c.fVisible ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

void TColumnsDlg::select(int row)
{
    // The list reports row -1 when it has no current item; the description and buttons then stay
    // as they are.
    if (row < 0 || row >= m_editor.RowCount())
        return;
    m_description->setText(m_editor.RowColumn(row).sDescription);
    m_up->setEnabled(m_editor.CanMoveUp(row));
    m_down->setEnabled(m_editor.CanMoveDown(row));
}

void TColumnsDlg::move(bool up)
{
    const int row = m_list->currentRow();
    const int to = up ? m_editor.MoveUp(row) : m_editor.MoveDown(row);
    // The editor returns the same row at either end of the list, and for -1 when nothing is
    // selected.
    if (to == row)
        return;
    m_filling = true;
    // takeItem hands the item over with its check state, and insertItem gives it back to the list.
    // Taking it can make a neighbour current, so the row is set again afterwards.
    QListWidgetItem *item = m_list->takeItem(row);
    m_list->insertItem(to, item);
    m_filling = false;
    m_list->setCurrentRow(to);
    // Sets the description and buttons for the new place even if the list reports no change of
    // row.
    select(to);
}

// After Cancel the caller's columns are untouched, as the edits went to the dialog's copy.
bool ConfigureColumns(QWidget *owner, TMyColumns &columns)
{
    TColumnsDlg dialog(owner);
    dialog.Initialize(columns);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    columns = dialog.Finalize();
    return true;
}

} // namespace symedit
