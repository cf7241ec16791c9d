#pragma once

// What every dialog of the packages shares: the form font, the OK, Cancel
// and Help buttons with their common texts, the help request, the settings
// keys, the colour scaling, and the road by which a failing host call ends
// the dialog and reaches the caller of the export after the form is gone
// (an exception must not cross Qt's event loop).

#include <QColor>
#include <QDialog>

#include <exception>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class TzentButton;

// Help buttons and F1 ask for a help topic; the host shows it.
class TDialogHelp : public QObject
{
    Q_OBJECT
signals:
    void HelpRequested(int helpContext);
};
TDialogHelp &DialogHelp();

// "Software\Zent\Veltrix\6.0\Dialogs\<name>".
QString DialogSettingsKey(const QString &name);
inline const char *const VeltrixGeneralKey = "Software\\Zent\\Veltrix\\6.0\\General";

// Each of red, green and blue multiplied by percent / 100, truncated.
QColor ScaleColor(const QColor &color, int percent);

class TDialogFrame : public QDialog
{
    Q_OBJECT

public:
    // helpContext 0: no Help button and no F1 topic.
    TDialogFrame(QWidget *parent, int helpContext, bool sizeable);

    int HelpContext() const { return m_nHelpContext; }

    // Runs host work; when it raises, the exception is kept and the dialog
    // ends with Cancel. False when it raised.
    bool Guard(const std::function<void()> &work);
    // After exec(): raises the kept exception, if any.
    void RethrowPending();
    bool HasPendingError() const { return bool(m_pending); }

    TzentButton *OKButton = nullptr;
    TzentButton *CancelButton = nullptr;
    TzentButton *HelpButton = nullptr;

    // Centres the form on the host's main window (the active window), else
    // on the screen.
    void CenterOnMainForm();

protected:
    // A row with Help on the left (when the dialog has a topic and wants the
    // button; F1 opens the topic either way) and OK and Cancel on the right;
    // the texts are the common ones.
    QHBoxLayout *CreateButtonRow(bool withCancel = true, bool withHelp = true);
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_nHelpContext = 0;
    std::exception_ptr m_pending;
};

// A picture left of the button's caption.
void SetCaptionPicture(TzentButton *button, const QPixmap &picture);

// Runs an export's modal form: shows it, rethrows a kept host error (the
// form is destroyed by the caller's owner either way) and gives the result.
// The form is no child of its parent while it runs, so the parent may be
// deleted meanwhile.
int ExecPackageDialog(TDialogFrame &form);
