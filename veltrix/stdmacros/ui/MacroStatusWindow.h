// TMacroStatusWindow: the tool window in which a running standard macro
// reports what it does. Lines from the run's worker wait in a pending list
// under a lock and are taken over every 100 ms; lines from the main thread
// are shown at once, after the pending ones. An append to the last line from
// the worker is queued like a line, so the view is only ever touched on the
// main thread. While a macro runs, keys tell it that a key was pressed,
// except the stop command's shortcut.
#pragma once

#include "common/vtcore/ToolClient.h"
#include "veltrix/stdmacros/MacroStatusTool.h"

#include <QKeyCombination>
#include <QTimer>

#include <functional>
#include <mutex>
#include <vector>

class QAction;
class QMenu;
class TTextOutputWindow;

class TMacroStatusWindow : public TToolClient, public IMacroStatusTool
{
    Q_OBJECT
public:
    static constexpr const char *kObjectKind = "{9D2F99BB-7967-4361-8FA6-7ACD02D41EE3}";

    explicit TMacroStatusWindow(QWidget *parent = nullptr);
    ~TMacroStatusWindow() override;

    QString GetIdent() const override { return QStringLiteral("MacroStatus"); }
    QString GetObjectKind() const override { return QString::fromLatin1(kObjectKind); }
    bool AreMultipleInstancesAllowed() const override { return false; }

    void SetMacro(TStandardMacroFile *macro) override;
    TStandardMacroFile *GetMacro() const override { return m_macro; }
    void Clear() override;
    void AddEvent(const QString &text) override;
    void AppendToLastEvent(const QString &text) override;
    // Takes font and colours of the window's display element (fonts and
    // colours options), when one is registered.
    void UIElementChanged() override;
    void MacroStarted() override;
    void MacroStopped() override;

    TTextOutputWindow *View() const { return m_wndText; }
    bool TimerActive() const { return m_updateTimer.isActive(); }
    // Takes over the pending lines (the timer's work).
    void UpdateTimerTimer();
    // The context menu: the main window's Run Macro and Stop Macro, "Clear
    // All" of this window, and the main window's Hide Window (commands the
    // program does not have are left out). The caller owns the menu.
    QMenu *BuildPopupMenu(QWidget *parent);
    // Finds a main-window command by name; the program's lookup by default.
    using TCommandFinder = std::function<QAction *(const QString &name)>;
    static void SetCommandFinder(TCommandFinder finder);

protected:
    bool OnTranslateAccelerator(QKeyCombination key) override;
    void ClearContents() override { Clear(); }
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct TPending {
        QString text;
        bool append = false;
    };
    void takeOverPending();

    TTextOutputWindow *m_wndText;
    TStandardMacroFile *m_macro = nullptr;
    QTimer m_updateTimer;
    std::mutex m_eventsLock;
    std::vector<TPending> m_newEvents;
};
