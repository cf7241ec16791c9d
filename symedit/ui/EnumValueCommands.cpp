/*
 * Turns the Edit tab's enum actions and the value list's mouse and key input into changes on the
 * enum behind the navigator's current node. Actions, double click and keys end in the same public
 * methods, which look that enum up again on each call. The list's top-level rows have to stand in
 * the order of the enum's values, because a row number is used as the value's index. Adding,
 * editing and deleting touch single rows, while sorting and the hex switch refill the whole page.
 */
#include "symedit/ui/EnumValueCommands.h"

#include "common/AfxMessageBox.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/Enums.h"
#include "symedit/ui/Document.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/PageRules.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/SymEditRibbonMarkup.h"
#include "symedit/ui/dialogs/DlgEnumProp.h"
#include "symedit/ui/texts/NavigatorCommandTexts.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorNode.h"

#include <QAction>
#include <QKeyEvent>
#include <QTreeWidget>

namespace symedit {

TEnumValueCommands::TEnumValueCommands(TMainForm &form, TDocument &doc) : QObject(&doc), m_form(form), m_doc(doc)
{
    // A name the window has no action for is passed over without a message, so a mistyped name
    // here leaves its command dead.
    auto on = [this](const char *name, std::function<void()> run) {
        if (QAction *a = m_form.Action(QLatin1String(name)))
            connect(a, &QAction::triggered, this, std::move(run));
    };
    on("Edit_EnumAddValue", [this] { AddValue(); });
    on("Edit_EnumDelValue", [this] { DeleteValues(); });
    on("Edit_EnumEditValue", [this] { EditValue(); });
    on("Edit_EnumSortByValuesAsc", [this] { SortByValues(true); });
    on("Edit_EnumSortByValuesDesc", [this] { SortByValues(false); });
    // Qt flips the check mark before it emits triggered, so isChecked() already gives the new
    // state.
    if (QAction *hex = m_form.Action(QStringLiteral("Edit_EnumShowHexValue")))
        connect(hex, &QAction::triggered, this, [this, hex] { ShowHexValues(hex->isChecked()); });
    if (QTreeWidget *list = ValueList()) {
        connect(list, &QTreeWidget::itemSelectionChanged, this, &TEnumValueCommands::selectionChanged);
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { EditValue(); });
        list->installEventFilter(this);
        m_form.BindContextPopup(list, CmdContextPopupEnumValuesMenu);
    }
}

QTreeWidget *TEnumValueCommands::ValueList() const
{
    return m_doc.PropertyArea().Pages().Control<QTreeWidget>("EnumVarList");
}

TEnum *TEnumValueCommands::activeEnum() const
{
    // Null without a current node or when that node is not an enum; callers test for it before
    // they touch the list.
    const TTreeNodeData *d = NodeDataOf(m_form.Misc().ActNode());
    return d && d->Kind() == nkEnum ? d->_ObjectAsEnum() : nullptr;
}

void TEnumValueCommands::refillPage()
{
    if (TEnum *e = activeEnum())
        m_doc.PropertyArea().Pages().FillEnumPage(*e, m_form.Model().FormatVersionAsInt());
}

void TEnumValueCommands::selectionChanged()
{
    // With no row selected both actions are off, with one both are on, and with three only
    // deleting stays on.
    const int selected = int(ValueList()->selectedItems().size());
    if (QAction *a = m_form.Action(QStringLiteral("Edit_EnumDelValue")))
        a->setEnabled(selected >= 1);
    if (QAction *a = m_form.Action(QStringLiteral("Edit_EnumEditValue")))
        a->setEnabled(selected == 1);
}

bool TEnumValueCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps these keys from the view; the others go on to it, so arrow keys still
    // move the selection.
    if (watched == ValueList() && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: EditValue(); return true;
        case Qt::Key_Insert: AddValue(); return true;
        case Qt::Key_Delete: DeleteValues(); return true;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TEnumValueCommands::AddValue()
{
    TEnum *e = activeEnum();
    if (!e)
        return;
    // A negative index means that no value was added; leaving here keeps the list and the enum in
    // step.
    const int index = e->Add();
    if (index < 0)
        return;
    QTreeWidget *list = ValueList();
    auto *row = new QTreeWidgetItem;
    row->setText(0, EnumValueText(e->GetOrdinalMin(index), e->GetOrdinalMax(index),
                                  m_doc.PropertyArea().Pages().EnumHex(), m_form.Model().FormatVersionAsInt()));
    row->setText(1, e->GetValue(index));
    row->setText(2, e->GetComment(index));
    // The row goes to the index that Add gave, not simply to the end, since EditValue reads the
    // index back from the row's position.
    list->insertTopLevelItem(index, row);
    // EditValue wants exactly one selected row: with an older selection kept, the new value's
    // dialog would not open.
    list->clearSelection();
    list->setCurrentItem(row);
    row->setSelected(true);
    list->scrollToItem(row);
    m_form.Misc().SetFileModified(true);
    EditValue();
}

void TEnumValueCommands::DeleteValues()
{
    TEnum *e = activeEnum();
    QTreeWidget *list = ValueList();
    if (!e)
        return;
    QList<int> rows;
    for (QTreeWidgetItem *item : list->selectedItems())
        rows << list->indexOfTopLevelItem(item);
    // Highest row first: if row 1 went before row 3, the old row 3 would already be row 2 and the
    // wrong value would be deleted.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        e->Delete(row);
        delete list->takeTopLevelItem(row);
    }
    if (!rows.isEmpty())
        m_form.Misc().SetFileModified(true);
    selectionChanged();
}

void TEnumValueCommands::EditValue()
{
    TEnum *e = activeEnum();
    QTreeWidget *list = ValueList();
    if (!e || list->selectedItems().size() != 1)
        return;
    QTreeWidgetItem *row = list->selectedItems().first();
    const int index = list->indexOfTopLevelItem(row);
    const int format = m_form.Model().FormatVersionAsInt();
    const bool hex = m_doc.PropertyArea().Pages().EnumHex();
    if (!m_dialog) {
        m_dialog = new TEnumPropDlg(format, &m_form.Misc(), &m_form);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_dialog->SetEnum(e, index, hex);
    // No enum after SetEnum means the dialog refused this value: the row stays as it is and the
    // user gets a message.
    if (!m_dialog->Enum()) {
        m_dialog->close();
        AfxMessageBox(ZentGetResourceString(Nav_CannotEditEnumValue), mtError, MsgButtons({mbOK}));
        return;
    }
    // exec() deletes a dialog that has WA_DeleteOnClose before it returns, so the result is kept
    // apart and the guarded pointer is tested before close().
    const QPointer<TEnumPropDlg> dialog = m_dialog;
    const bool ok = dialog->exec() == QDialog::Accepted;
    if (dialog)
        dialog->close();
    if (!ok)
        return;
    // The texts are read back from the enum, not from the dialog, which may be gone by now.
    row->setText(0, EnumValueText(e->GetOrdinalMin(index), e->GetOrdinalMax(index), hex, format));
    row->setText(1, e->GetValue(index));
    row->setText(2, e->GetComment(index));
}

void TEnumValueCommands::ShowHexValues(bool on)
{
    m_doc.PropertyArea().Pages().SetEnumHex(on);
    refillPage();
}

void TEnumValueCommands::SortByValues(bool ascending)
{
    if (TEnum *e = activeEnum()) {
        // Sorting reorders the enum itself, so it counts as a file change, and the refill below
        // brings the rows back in line with the value indices.
        e->SortByOrdinal(ascending ? stpAscending : stpDescending);
        m_form.Misc().SetFileModified(true);
    }
    refillPage();
}

} // namespace symedit
