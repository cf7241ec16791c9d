#pragma once

// The tool arguments dialog, shown before a tool that prompts for its
// arguments starts: the argument text can be edited and its variables
// replaced by their current values (undoably).

#include "packages/dialogs/DialogFrame.h"
#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/HostPrivate.h"

class QPlainTextEdit;
struct IUserTool;
struct IVTApplication;

class TAskArgsDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TAskArgsDialog(QWidget *parent = nullptr);
    void SetArguments(const QString &args, IUserTool *tool);
    QString Arguments() const { return m_args; }

    QPlainTextEdit *ArgsMemo = nullptr;
    TzentButton *TranslateButton = nullptr;

    void Translate();
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_args;
    ComPtr<IUserTool> m_pUserTool;
};

// True on OK, with the edited text in args; false (args unchanged) on
// Cancel or without an application object.
bool ArgumentsDialog(IVTApplication *app, IUserTool *tool, QString &args);
