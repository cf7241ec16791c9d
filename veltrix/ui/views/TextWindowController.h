// TTextWindowController: what the text window adds around its editor once
// it shows a text document: the status bar (info, position, insert or
// overwrite, read-only, caps and num lock), the keys (Home toggling to the
// first text, Page Up/Down through the document's selection, Tab indenting
// the selection, Insert switching overwrite), the search with its
// highlight, clear all, formatted copy, export as RTF or HTML, apply, the
// context menu with the bookmarks and Deactivate of a symbols file, and the
// window's command interfaces for the main window's menus. What needs the
// rest of the program comes through TTextWindowHost, so tests give stubs.
#pragma once

#include "platform/com/ComPtr.h"
#include "veltrix/app/Language.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <functional>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class TPlusMemo;
class TTextDocument;
class TTextWindow;
struct TFindStruct;

struct TTextWindowHost {
    // A main window action by command name ("FileApply"), null when missing.
    std::function<QAction *(const QString &name)> mainAction;
    // A confirmation: true for Yes / OK.
    std::function<bool(const QString &instruction, const QString &text)> confirm;
    std::function<void(const QString &text)> showError;
    std::function<bool(TFindStruct &find)> findDialog;
    // The export file chosen in a save dialog (empty: cancelled) and the
    // 1-based filter picked there.
    std::function<QString(const QString &proposed, const QString &filters, int *filter)> exportFile;
    // The names of the connections whose symbols file is that file, and
    // setting their symbols file to none.
    std::function<QStringList(const QString &fullName)> symbolsUsers;
    std::function<void(const QString &fullName)> deactivateSymbols;
    std::function<bool()> saveOnApply;
    std::function<void()> beep;
    // Caps lock and num lock, when the platform tells.
    std::function<bool()> capsLock;
    std::function<bool()> numLock;

    static TTextWindowHost &Current();
};

class TTextWindowController : public QObject
{
    Q_OBJECT

public:
    TTextWindowController(TTextDocument *doc, TTextWindow *window);
    ~TTextWindowController() override;
    // Gives a text window its controller (the window owns it).
    static TTextWindowController *Attach(TTextDocument *doc, TTextWindow *window);
    static TTextWindowController *Of(TTextWindow *window);

    TTextDocument *Document() const { return m_document; }
    TPlusMemo *Memo() const;
    QStatusBar *StatusBar() const { return m_statusBar; }

    // --- status bar ----------------------------------------------------------------------
    void UpdateStatusBar();
    QString StatusText() const { return m_strStatusText; }
    QString FieldText(int field) const; // 0 info, 1 position, 2 insert, 3 read-only, 4 caps, 5 num

    // --- the commands (command numbers as the main window's menus) ----------------------
    bool EditCommandEnabled(int command) const;
    bool EditCommand2Enabled(int command) const;
    bool FileCommandEnabled(int command) const;
    void ClearAll();
    void Cut(bool asHtml);
    void Copy(bool asHtml);
    void Find();
    void FindNext();
    void FindPrevious();
    void Home(bool extend);
    bool Apply();
    bool Export();
    bool Print();
    void LineCommand(int command); // IEditCommands2: 1 comment ... 6 lower case

    // --- parse errors ---------------------------------------------------------------
    // Places the caret or selects the error (type 0 shows nothing and
    // answers false), beeps when asked and the error has a place, keeps the
    // record and focuses the editor.
    bool ShowError(const TParseErrorInfo &error, bool beep);
    const TParseErrorInfo &LastError() const { return m_ErrInfo; }

    // The editor's font from the text editor's fonts and colours, keeping
    // the vertical scroll position.
    void UIElementChanged();

    // --- search ------------------------------------------------------------------------------
    void SetSearch(const QString &text, bool matchCase, bool wholeWord, bool searchUp);
    bool DoSearch(bool forward);
    bool SearchHighlightActive() const { return m_bSearchKeywordActive; }
    void RemoveSearchHighlight();
    // How hits are marked: the "searchresult" item of the text editor's
    // fonts and colours (its default without the registry).
    static QTextCharFormat SearchResultFormat();

    // --- context menu ---------------------------------------------------------------------------
    // Filled as it opens: bookmark check marks, the VBS macro entries only
    // for VBS macros, Deactivate only for symbols files.
    QMenu *ContextMenu();
    void Deactivate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStatusBar();
    void fitStatusFields();
    void buildContextMenu();
    void updateContextMenu();
    bool handleKey(QKeyEvent *key);
    bool autoIndent();
    bool backUnindent();
    QString language() const;
    void putOnClipboard(bool asHtml);

    TTextDocument *m_document;
    QPointer<TTextWindow> m_window;
    // The editor, held apart from the window: while the window is destroyed
    // its editor still sends events (hide, focus) to the filter here, when
    // the window itself may no longer be asked for anything.
    QPointer<TPlusMemo> m_memo;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_fields[6] = {};
    QTimer *m_timer = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_toggleMarks = nullptr;
    QMenu *m_gotoMarks = nullptr;
    QAction *m_deactivate = nullptr;
    QList<QAction *> m_macroEntries;
    TParseErrorInfo m_ErrInfo;
    QString m_strStatusText;
    QString m_strSearch;
    bool m_bMatchCase = false;
    bool m_bWholeWord = false;
    bool m_bSearchUp = false;
    bool m_bSearchKeywordActive = false;
    bool m_printing = false;
    ComPtr<IUnknown> m_commands;
    std::function<void()> m_detachCommands;
};
