#pragma once

// The print dialog of text documents: the selection or the whole text, a
// header with page numbers, line wrapping, the left margin, printer setup.

#include "packages/dialogs/DialogFrame.h"
#include "packages/dialogs/DialogStructs.h"

class QGroupBox;
class TzentCheckBox;
class TzentEdit;
class TzentLabel;
struct IVTApplication;

class TPrintSelectionDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TPrintSelectionDialog(QWidget *parent = nullptr);

    static constexpr int HelpContextId = 11100;

    void SetPrintStruct(const TPrintStruct &print);
    const TPrintStruct &PrintStruct() const { return m_print; }
    void accept() override;
    // The printer setup that Setup shows: the choice of printer and paper
    // for the prints that follow. The caller owns it.
    QDialog *CreatePrinterSetup();

    TzentLabel *FileNameLabel = nullptr;
    TzentCheckBox *SelectionBox = nullptr;
    TzentCheckBox *HeaderBox = nullptr;
    TzentCheckBox *WrapBox = nullptr;
    TzentEdit *MarginEdit = nullptr;
    TzentButton *SetupButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowPrinterSetup();
    TPrintStruct m_print;
    bool m_bShown = false;
};

bool PrintDialog(IVTApplication *app, TPrintStruct &print);
// The printer the dialog's Setup button sets up: the following prints use it.
class QPrinter;
QPrinter &PrintDialogPrinter();
