#pragma once
// The trace window's find dialog: modeless, forward only, with match case. "Find next"
// continues behind the last match; closing the dialog cancels a running search, clears the
// selection and gives the focus back to the lines. A miss brings the focus back here.

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TTraceWindow;

class TTraceFindDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit TTraceFindDialog(TTraceWindow *window);
    // The window's one dialog, made on first use, shown and focused.
    static TTraceFindDialog *Show(TTraceWindow *window);

    QLineEdit *TextEdit() const { return m_text; }
    QCheckBox *MatchCaseBox() const { return m_matchCase; }
    QPushButton *FindButton() const { return m_find; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateTexts();
    void updateFindButton();

    QPointer<TTraceWindow> m_window;
    QLineEdit *m_text;
    QCheckBox *m_matchCase;
    QPushButton *m_find;
    QPushButton *m_close;
};
