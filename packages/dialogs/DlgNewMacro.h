#pragma once

// The new-macro dialog: the name and description of a new VBS macro (mode 0,
// added to a file) or of a new macro file (mode 1). A given name is shown
// read-only and the description takes the focus.

#include "packages/dialogs/DialogFrame.h"

class QPlainTextEdit;
class TzentEdit;
struct IVTApplication;

class TNewMacroDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TNewMacroDialog(QWidget *parent = nullptr);
    void SetMode(int mode);

    TzentEdit *NameEdit = nullptr;
    QPlainTextEdit *DescriptionMemo = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// True on OK: the name, and the description or, when it is empty, the
// no-description text. False (texts unchanged) on Cancel or without an
// application object.
bool NewMacroDialog(IVTApplication *app, int mode, QString &name, QString &description);
