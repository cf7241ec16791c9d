// TOutputWindowPane: one pane of the output window (a tab and the control
// that shows it), and TOutputWindowPanes, the ordered pane collection. The
// control belongs to the window; the pane writes to it on the main thread.
#pragma once

#include "common/AutomationSlot.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QWidget;
class TOutputWindow;

enum TOutputControlType { ctUnknown = 0, ctListBox = 1, ctMemo = 2 };

class TOutputWindowPane : public QObject
{
    Q_OBJECT

public:
    TOutputWindowPane(TOutputWindow *window, const QString &name, int imageIndex);

    QString Name() const { return m_strName; }
    int ImageIndex() const { return m_nImageIndex; }
    int PaneIndex() const { return m_nPaneIndex; }
    QWidget *Control() const { return m_control; }
    TOutputControlType ControlType() const { return m_controlType; }
    bool ManualNewLine() const { return m_fManualNewLine; }
    void SetManualNewLine(bool on) { m_fManualNewLine = on; }

    // Sets the control and its type; an editable editor control reports the
    // lines entered in it.
    void Attach(QWidget *control);
    void SetPaneIndex(int index) { m_nPaneIndex = index; }

    // The automation members; each runs on the main thread.
    void OutputString(const QString &text);
    void Activate();
    void Clear();
    // Only added panes (index above 3) with an editor control take keywords.
    void DefineKeyword(const QString &keyword, int foreColor, int backColor, bool wholeWord);

    TOutputWindow *Window() const { return m_window; }
    // The pane's automation object (IVTOutputWindowPane), let go with the pane.
    TAutomationSlot &automation() { return m_automation; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TOutputWindow *m_window;
    QString m_strName;
    int m_nImageIndex;
    int m_nPaneIndex = -1;
    QPointer<QWidget> m_control;
    TOutputControlType m_controlType = ctUnknown;
    bool m_fManualNewLine = false;
    TAutomationSlot m_automation;
};

class TOutputWindowPanes
{
public:
    // Appends the pane (it takes the next index); answers it.
    TOutputWindowPane *Add(std::unique_ptr<TOutputWindowPane> pane);
    int Count() const;
    // 0-based; null outside the range.
    TOutputWindowPane *Item(int index) const;
    // Compared without regard to case; null when none.
    TOutputWindowPane *Find(const QString &name) const;
    // The automation rule: an integer is a 1-based position, a text a name,
    // a text that reads as a non-zero integer a position when it came
    // wrapped in a variant (byRefText). Anything unusable gives null.
    TOutputWindowPane *ItemByIndex(const QVariant &index, bool byRefText = false) const;
    std::vector<TOutputWindowPane *> Snapshot() const;

private:
    mutable QMutex m_lock;
    std::vector<std::unique_ptr<TOutputWindowPane>> m_panes;
};
