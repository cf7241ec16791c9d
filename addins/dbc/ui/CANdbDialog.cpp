#include "addins/dbc/ui/CANdbDialog.h"

#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/ui/CANdbForm.h"

#include <QDialog>
#include <QVBoxLayout>

bool RunCANdbDialog(dbc::TDBCFile &file, bool import, std::int32_t ownerHandle)
{
    QWidget *owner = ownerHandle ? QWidget::find(WId(quint32(ownerHandle))) : nullptr;
    QDialog dialog(owner);
    dialog.setMinimumSize(450, 200);
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new TCANdbForm(&dialog);
    layout->addWidget(form);
    form->SetDialogMode(import ? TCANdbForm::ckImport : TCANdbForm::ckExport);
    form->SetFile(&file);
    // The export lists the messages the symbols object gave; the import starts empty.
    if (!import)
        form->RefreshList(QStringLiteral("ALL"));
    dialog.setWindowTitle(form->windowTitle());
    dialog.resize(475, 350);
    form->OnDialogDone = [&dialog](bool accepted) { accepted ? dialog.accept() : dialog.reject(); };
    const bool ok = dialog.exec() == QDialog::Accepted;
    form->StopWork();
    if (import)
        file.SetOpened(true);
    return ok;
}
