#include "packages/dialogs/DlgPrint.h"

#include "common/controls/ZentButton.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/StdDialogsTexts.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

namespace {
// The printer the setup button chose, for the prints that follow.
QPrinter &sharedPrinter()
{
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

// A label that shortens a long path in its middle.
class TPathLabel : public TzentLabel
{
public:
    using TzentLabel::TzentLabel;
    void SetPath(const QString &path)
    {
        m_path = path;
        refit();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        TzentLabel::resizeEvent(event);
        refit();
    }

private:
    void refit() { setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, qMax(40, width()))); }
    QString m_path;
};
} // namespace

TPrintSelectionDialog::TPrintSelectionDialog(QWidget *parent) : TDialogFrame(parent, HelpContextId, false)
{
    setObjectName(QStringLiteral("PrintSelectionDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    auto *file = new QGroupBox(ZentGetResourceString(DlgPrint_FileToPrint), this);
    auto *fl = new QVBoxLayout(file);
    FileNameLabel = new TPathLabel(file);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    FileNameLabel->setMinimumWidth(300);
    SelectionBox = new TzentCheckBox(ZentGetResourceString(DlgPrint_Selection), file);
    SelectionBox->setObjectName(QStringLiteral("SelectionBox"));
    fl->addWidget(FileNameLabel);
    fl->addWidget(SelectionBox);
    outer->addWidget(file);
    auto *options = new QGroupBox(ZentGetResourceString(DlgPrint_Options), this);
    auto *og = new QGridLayout(options);
    HeaderBox = new TzentCheckBox(ZentGetResourceString(DlgPrint_Header), options);
    HeaderBox->setObjectName(QStringLiteral("HeaderBox"));
    WrapBox = new TzentCheckBox(ZentGetResourceString(DlgPrint_Wrap), options);
    WrapBox->setObjectName(QStringLiteral("WrapBox"));
    auto *marginLabel = new TzentLabel(ZentGetResourceString(DlgPrint_LeftMargin), options);
    MarginEdit = new TzentEdit(options);
    MarginEdit->setObjectName(QStringLiteral("MarginEdit"));
    MarginEdit->setText(QStringLiteral("0"));
    MarginEdit->setFixedWidth(60);
    marginLabel->setBuddy(MarginEdit);
    og->addWidget(HeaderBox, 0, 0, 1, 3);
    og->addWidget(WrapBox, 1, 0, 1, 3);
    og->addWidget(marginLabel, 2, 0);
    og->addWidget(MarginEdit, 2, 1);
    og->setColumnStretch(2, 1);
    outer->addWidget(options);
    auto *buttons = CreateButtonRow();
    SetupButton = new TzentButton(ZentGetResourceString(DlgPrint_SetupButton), this);
    SetupButton->setObjectName(QStringLiteral("SetupButton"));
    SetupButton->setAutoDefault(false);
    buttons->insertWidget(HelpButton ? 1 : 0, SetupButton);
    outer->addLayout(buttons);
    setWindowTitle(ZentGetResourceString(DlgPrint_Caption));
    connect(SetupButton, &QPushButton::clicked, this, [this] { ShowPrinterSetup(); });
}

QDialog *TPrintSelectionDialog::CreatePrinterSetup()
{
    // The printer dialog chooses the printer and its paper; what to print
    // is this dialog's business, so its page choices are left out, and its
    // button only takes the choice.
    auto *setup = new QPrintDialog(&sharedPrinter(), this);
    setup->setObjectName(QStringLiteral("PrinterSetupDialog"));
    setup->setOptions(QAbstractPrintDialog::PrintDialogOptions());
    setup->setWindowTitle(ZentGetResourceString(DlgPrint_PrinterSetupCaption));
    if (auto *box = setup->findChild<QDialogButtonBox *>())
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
            ok->setText(ZentGetResourceString(Veltrix_OKButton));
    return setup;
}

void TPrintSelectionDialog::ShowPrinterSetup()
{
    std::unique_ptr<QDialog> setup(CreatePrinterSetup());
    setup->exec();
}

void TPrintSelectionDialog::SetPrintStruct(const TPrintStruct &print) { m_print = print; }

void TPrintSelectionDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    static_cast<TPathLabel *>(FileNameLabel)->SetPath(m_print.strFileName);
    SelectionBox->setEnabled(m_print.bSelection);
    SelectionBox->setChecked(m_print.bSelection);
    HeaderBox->setChecked(m_print.bHeader);
    WrapBox->setChecked(m_print.bWrapLines);
    MarginEdit->SetAsInteger(m_print.nLeftMargin);
    CenterOnMainForm();
}

void TPrintSelectionDialog::accept()
{
    m_print.bSelection = SelectionBox->isEnabled() && SelectionBox->isChecked();
    m_print.bHeader = HeaderBox->isChecked();
    m_print.bWrapLines = WrapBox->isChecked();
    m_print.nLeftMargin = MarginEdit->AsInteger();
    TDialogFrame::accept();
}

QPrinter &PrintDialogPrinter() { return sharedPrinter(); }

bool PrintDialog(IVTApplication *app, TPrintStruct &print)
{
    if (!app)
        return false;
    TPrintSelectionDialog form(QApplication::activeWindow());
    form.SetPrintStruct(print);
    if (ExecPackageDialog(form) != QDialog::Accepted)
        return false;
    print = form.PrintStruct();
    return true;
}
