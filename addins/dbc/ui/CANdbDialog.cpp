#include "addins/dbc/ui/CANdbDialog.h"

#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/core/GlobalDekl.h"
#include "addins/dbc/ui/CANdbForm.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <QVBoxLayout>

#include <algorithm>

std::unique_ptr<QDialog> CreateCANdbDialog(dbc::TDBCFile &file, bool import, QWidget *owner, TCANdbForm *&form)
{
    auto dialog = std::make_unique<QDialog>(owner);
    auto *layout = new QVBoxLayout(dialog.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // At least 450 x 200, and never narrower than the form's rows need
    // (German texts and the selection count are wider than the design).
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    form = new TCANdbForm(dialog.get());
    form->SetLeastSize(QSize(450, 200));
    layout->addWidget(form);
    form->SetDialogMode(import ? TCANdbForm::ckImport : TCANdbForm::ckExport);
    form->SetFile(&file);
    // The export lists the messages the symbols object gave; the import starts empty.
    if (!import)
        form->RefreshList(QStringLiteral("ALL"));
    dialog->setWindowTitle(form->windowTitle());
    // The stored place and size, moved onto the screen; none stored: centred.
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    dbc::TDialogSettings settings;
    dbc::ReadDialogSettings(settings, desk.left(), desk.top(), desk.right() + 1, desk.bottom() + 1, desk.top());
    form->SetFolder(settings.Path);
    form->RestoreSort(settings.Columns);
    dialog->resize(std::max(settings.Width, 450), std::max(settings.Height, 200));
    if (settings.Left || settings.Top)
        dialog->move(settings.Left, settings.Top);
    QDialog *raw = dialog.get();
    form->OnDialogDone = [raw](bool accepted) { accepted ? raw->accept() : raw->reject(); };
    return dialog;
}

bool RunCANdbDialog(dbc::TDBCFile &file, bool import, std::int32_t ownerHandle)
{
    QWidget *owner = ownerHandle ? QWidget::find(WId(quint32(ownerHandle))) : nullptr;
    TCANdbForm *form = nullptr;
    const std::unique_ptr<QDialog> dialog = CreateCANdbDialog(file, import, owner, form);
    const bool ok = dialog->exec() == QDialog::Accepted;
    form->StopWork();
    if (import)
        file.SetOpened(true);
    dbc::TDialogSettings settings;
    settings.Left = dialog->x();
    settings.Top = dialog->y();
    settings.Width = dialog->width();
    settings.Height = dialog->height();
    settings.Path = form->Folder();
    settings.Columns = form->SortState();
    dbc::WriteDialogSettings(settings);
    return ok;
}
