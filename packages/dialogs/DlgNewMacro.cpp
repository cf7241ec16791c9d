#include "packages/dialogs/DlgNewMacro.h"

#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/ExtDialogsTexts.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TNewMacroDialog::TNewMacroDialog(QWidget *parent) : TDialogFrame(parent, 0, false)
{
    ExtDialogsTexts::Register();
    setObjectName(QStringLiteral("NewMacroDialog"));
    setWindowTitle(ZentGetResourceString(DlgNewMacro_AddMacro));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 12);
    auto *grid = new QGridLayout;
    NameEdit = new TzentEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    DescriptionMemo = new QPlainTextEdit(this);
    DescriptionMemo->setObjectName(QStringLiteral("DescriptionMemo"));
    // Two lines of description inside the memo's own text margin, so the
    // text keeps clear of the frame in any font; the edit counts a line as
    // shown only with one pixel to spare below it.
    DescriptionMemo->setFixedHeight(2 * DescriptionMemo->fontMetrics().lineSpacing()
                                    + 2 * int(DescriptionMemo->document()->documentMargin())
                                    + 2 * DescriptionMemo->frameWidth() + 1);
    DescriptionMemo->installEventFilter(this);
    auto *nameLabel = new TzentLabel(ZentGetResourceString(DlgNewMacro_Name), this);
    auto *descriptionLabel = new TzentLabel(ZentGetResourceString(DlgNewMacro_Description), this);
    nameLabel->setBuddy(NameEdit);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(NameEdit, 0, 1);
    grid->addWidget(descriptionLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(DescriptionMemo, 1, 1);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    outer->addLayout(CreateButtonRow());
    setFixedSize(sizeHint().expandedTo(QSize(379, 126)));
}

void TNewMacroDialog::SetMode(int mode)
{
    setWindowTitle(ZentGetResourceString(mode == 1 ? DlgNewMacro_NewMacroFile : DlgNewMacro_AddMacro));
    NameEdit->setEnabled(mode != 1);
}

void TNewMacroDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (!NameEdit->text().isEmpty()) {
        // A given name is fixed; the description is what is asked for.
        NameEdit->setReadOnly(true);
        QPalette pal = NameEdit->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        NameEdit->setPalette(pal);
        DescriptionMemo->setFocus();
    } else {
        NameEdit->setFocus();
    }
}

bool TNewMacroDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter confirms instead of breaking the line.
    if (watched == DescriptionMemo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}

bool NewMacroDialog(IVTApplication *app, int mode, QString &name, QString &description)
{
    ExtDialogsTexts::FollowHost(app);
    if (!app)
        return false;
    TNewMacroDialog form(QApplication::activeWindow());
    form.SetMode(mode);
    form.NameEdit->setText(name);
    form.DescriptionMemo->setPlainText(description);
    form.CenterOnMainForm();
    if (ExecPackageDialog(form) != QDialog::Accepted)
        return false;
    name = form.NameEdit->text();
    description = form.DescriptionMemo->toPlainText();
    if (description.isEmpty())
        description = ZentGetResourceString(DlgNewMacro_NoDescription);
    return true;
}
