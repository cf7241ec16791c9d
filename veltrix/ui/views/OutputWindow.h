// TOutputWindow: the dockable tool window in which the program reports to the
// user. A tab strip at the bottom picks one pane: messages (three
// severities), editor (parse errors with a jump to their place), macro
// output, time-stamped events, and panes that automation clients add.
// Macro and event lines are queued and drained together (TOutputEventQueue).
// Every member that touches a control runs on the main thread.
#pragma once

#include "common/vtcore/ToolClient.h"
#include "veltrix/app/Language.h"
#include "typelibs/VTCommands.h"
#include "veltrix/app/OutputTool.h"
#include "common/WindowContentIntf.h"
#include "veltrix/ui/views/OutputEventQueue.h"
#include "veltrix/ui/views/OutputWindowPane.h"

#include <QColor>
#include <QFont>

#include <functional>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QScrollBar;
class QTabBar;
class QVBoxLayout;

// One entry of the editor pane.
struct TMyErrorInfo {
    QString fileName;
    TParseErrorInfo error;
};

// Fonts and colours of the panes: the message items (standard, warning,
// error) and the editor pane's item; the fonts-and-colours element feeds them.
struct TOutputLook {
    QFont font{QStringLiteral("Sans Serif"), 9};
    QColor fore[3] = {QColor(0, 0, 0), QColor(160, 96, 0), QColor(200, 0, 0)};
    QColor back[3] = {QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 255, 255)};
    QColor editorFore = QColor(0, 0, 0);
    QColor editorBack = QColor(255, 255, 255);
};

class TOutputWindow : public TToolClient, public IOutputTool, public IPersistentWindow, public IEditCommands
{
    Q_OBJECT

public:
    explicit TOutputWindow(QWidget *parent = nullptr);
    ~TOutputWindow() override;

    static TOutputWindow *Instance();
    // The automation objects of the window (IVTOutputWindow) and of its pane
    // collection, let go with the window.
    TAutomationSlot &automation() { return m_automation; }
    TAutomationSlot &panesAutomation() { return m_panesAutomation; }

    QString GetIdent() const override { return QStringLiteral("Output"); }
    QString GetObjectKind() const override;

    // --- IOutputTool ------------------------------------------------------------
    void ClearMessagesPane() override;
    void PrintToMessagesPane(const QString &message, int type) override;
    void ClearEditorPane() override;
    void AddErrorToEditorPane(const QString &fileName, const TParseErrorInfo *error) override;
    void ClearMacroPane() override;
    void PrintToMacroPane(const QString &text) override;
    void ClearEventsPane() override;
    void PrintToEventsPane(const QString &text, int type, quint64 timeStamp) override;
    int GetActivePaneIndex() override;
    void SetActivePaneIndex(int index) override;
    void ProcessEvents() override;
    void ShowTool() override;

    // --- panes ------------------------------------------------------------------------
    TOutputWindowPanes &Panes() { return m_panes; }
    TOutputWindowPane *ActivePane() const { return m_activePane; }
    // Without a control an editor control is made: read-only unless editable.
    TOutputWindowPane *AddPane(const QString &name, QWidget *control, int imageIndex, bool editable);
    // Adds tabs for panes that have none yet.
    void UpdatePanes();
    QPlainTextEdit *MessagesMemo() const { return m_messagesMemo; }
    QPlainTextEdit *MacroMemo() const { return m_macroMemo; }
    QPlainTextEdit *EventsMemo() const { return m_eventsMemo; }
    QListWidget *EditorListBox() const { return m_editorList; }
    const TMyErrorInfo *ErrorOfItem(int row) const;
    int QueuedLines() const { return m_queue.Count(); }

    // 1 clear all, 3 copy, 12 select all (only for an editor-control pane).
    bool EditCommandEnabled(int command) const;

    // --- IEditCommands (the main window's Edit menu) ----------------------------
    HRESULT QueryInterface(const IID &, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT QueryEditCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT ClearAll() override;
    HRESULT Cut() override { return E_NOTIMPL; }
    HRESULT Copy() override;
    HRESULT Paste() override { return E_NOTIMPL; }
    HRESULT Delete() override { return E_NOTIMPL; }
    HRESULT Undo() override { return E_NOTIMPL; }
    HRESULT Redo() override { return E_NOTIMPL; }
    HRESULT Find() override { return E_NOTIMPL; }
    HRESULT FindNext() override { return E_NOTIMPL; }
    HRESULT FindPrevious() override { return E_NOTIMPL; }
    HRESULT SelectAll() override;
    HRESULT Properties() override { return E_NOTIMPL; }
    HRESULT Home(bool) override { return E_NOTIMPL; }

    // --- IPersistentWindow: "TabIndex" and "SplitPos" -------------------------------
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;

    // --- layout values --------------------------------------------------------------
    void LoadSettings(int tabIndex, int splitPos);
    int SavedTabIndex() const;
    int SavedSplitPos() const;

    // --- fonts and colours ------------------------------------------------------------
    static TOutputLook &Look();
    void ApplyLook();

    // Opens the file of an editor-pane entry and shows the error there;
    // the default opens it through the application's documents.
    using TErrorOpener = std::function<void(const TMyErrorInfo &)>;
    static void SetErrorOpener(TErrorOpener opener);
    void OpenErrorOfItem(int row);
    // The help topic F1 opens: for the selected error of the active editor
    // pane the error kind's topic, else the window's own help context.
    int HelpTopic() const;

    // The time text of an event line (application's time format).
    static QString EventTimeText(quint64 timeStamp);

    // A line was entered in an editable pane (also fired as the
    // application event OnOutputWindowEnterText).
signals:
    void textEntered(TOutputWindowPane *pane, const QString &text);

protected:
    bool OnTranslateAccelerator(QKeyCombination key) override;
    void OnStyleChanged() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class TOutputWindowPane;
    QPlainTextEdit *makeMemo(bool readOnly);
    void tabChanged(int index);
    void appendColoredLine(QPlainTextEdit *memo, const QString &text, int type, bool select);
    void updateScrollBar();
    void emitEnteredText(TOutputWindowPane *pane, const QString &text);

    QWidget *m_client;
    QVBoxLayout *m_clientLayout;
    QTabBar *m_tabs;
    QWidget *m_scrollPanel;
    QScrollBar *m_hscroll;
    QListWidget *m_editorList;
    QPlainTextEdit *m_messagesMemo;
    QPlainTextEdit *m_eventsMemo;
    QPlainTextEdit *m_macroMemo;
    TOutputWindowPanes m_panes;
    TOutputWindowPane *m_activePane = nullptr;
    bool m_fNoHScrollEvent = false;
    TOutputEventQueue m_queue;
    std::vector<TMyErrorInfo> m_errors; // one per editor-pane item
    // Declared last: let go first, while the panes still stand.
    TAutomationSlot m_panesAutomation;
    TAutomationSlot m_automation;
};
