#pragma once

// The symbol editor's main window: ribbon, item navigator, property area,
// the bottom tabs, the warnings list and the status bar; the window's
// actions with the rules that run before each, the title, the save question,
// the settings it keeps, the language switch and the ribbon commands with
// their states. Later parts of the editor fill the panels and the actions'
// handlers through the hooks below.

#include "symedit/model/SymTypes.h"
#include "symedit/ui/SymEditSettings.h"
#include "symedit/ui/dialogs/DialogHelp.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemView;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TRibbonBar;
class TRibbonCommand;
class TRegistry;
class TzentStatusBar;

namespace symedit {

class TAppSymbols;
class TGLMisc;
class TSearchElement;
class TTreeSearch;
class TzentBitGrid;
class TIInterfaceHelper;
class TImagesModule;

// The process-wide objects, owned by main() for the whole run.
struct TSymEditProcess
{
    TIInterfaceHelper *Finder = nullptr;
    TAppSymbols *Model = nullptr;
    TRegistry *Reader = nullptr;
    TGLMisc *Misc = nullptr;
    TImagesModule *Images = nullptr;
};

enum TOpenMode { omNormal, omCommandLine, omRecent };

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(const TSymEditProcess &process, QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- hooks of later parts -------------------------------------------
    // Commits the property-page edit that has the focus (before every action).
    std::function<void()> CommitActiveEdit;
    // Opens a file by name; the default loads a symbol file through the model.
    std::function<bool(const QString &fileName, TOpenMode mode)> OpenFileByName;
    // Rebuilds the item navigator, selecting the element of the path.
    std::function<void(const QStringList &elementPath)> RebuildItemNavigator;
    // Closes the print preview (the window does not close while it is shown).
    std::function<void()> ClosePreview;
    // The window became active again (a queued call, after the activation).
    std::function<void()> OnActivated;
    // Whether the ARXML import library is there.
    std::function<bool()> ArxmlImportLoaded;
    // The user interface language of the system: 7 German, else 9.
    std::function<int()> SystemLanguage;
    // Called by ApplyLanguageTexts after the window's own texts, in order.
    void RegisterRetranslate(std::function<void()> retranslate);
    // A part that works on the window (the document, its links, the print
    // commands) and so must not outlive it: the window owns it and deletes
    // its parts, last made first, before anything of its own goes.
    void AdoptPart(QObject *part);
    // The area beside the ribbon that shows the editor, the start page or the
    // print preview; a page added here is shown by ShowHostPage.
    QStackedWidget *HostArea() const { return m_host; }
    int AddHostPage(QWidget *page);
    void ShowHostPage(int index);
    void ShowEditor();
    bool StartPageShown() const { return m_fStartPageShown; }
    void SetStartPage(QWidget *page);
    bool PreviewShown() const { return m_fPreviewShown; }
    void SetPreviewShown(bool shown);

    // --- window state ----------------------------------------------------
    bool IsAutoLoad() const { return m_fAutoLoad; }
    void SetAutoLoad(bool on) { m_fAutoLoad = on; }
    bool Automatic() const { return m_fAutomatic; }
    // Applies the process arguments (without the program); true when they
    // named a file and it is open afterwards.
    bool ReadCommandLine(const QStringList &args);
    const QStringList &ElementPath() const { return m_elementPath; }

    QAction *Action(const QString &name) const { return m_actions.value(name); }
    QList<QAction *> Actions() const { return m_actionList; }
    TRibbonBar *Ribbon() const { return m_ribbon; }
    TRibbonCommand *RibbonCommand(int id) const;
    TGLMisc &Misc() const { return *m_process.Misc; }
    TAppSymbols &Model() const { return *m_process.Model; }

    // kind 0: the program's name; 1 "Untitled - …"; 2 to 4 the file's name.
    void SetTitle(int kind, const QString &fileName = QString());
    // saveAsOnly: Yes saves under a new name even over an open normal file.
    bool QuerySaveChanges(bool saveAsOnly = false);
    const TSymEditProcess &Process() const { return m_process; }
    void SetActiveNode(QTreeWidgetItem *node);
    // --- status bar ----------------------------------------------------------
    TzentStatusBar *StatusPanels() const { return m_status; }
    // "Modified", "Read-only" and Save follow the editor state's changes.
    void RefreshFileStatus();
    // The first panel: how many items the navigator node holds.
    void ShowItemCount(const QTreeWidgetItem *node);
    void SetActiveNodeKind(TNodeKind kind);

    // --- language ----------------------------------------------------------
    void ApplyLanguage(bool force);
    void UseSystemLanguage(bool force);
    void SetEnglish(bool force);
    void SetGerman(bool force);
    void ApplyLanguageTexts();
    QString HelpFile() const { return m_helpFile; }
    // The help file at a context's topic (0: the contents).
    void ShowHelp(int context);
    // F1's context: in the property area by the selected node's kind, else the focused widget's.
    int FocusedHelpContext() const;
    // What one wheel step scrolls the property pages by, before the 2 px added to it.
    static constexpr int kPropertyWheelStep = 25;

    // --- ribbon ------------------------------------------------------------
    // Loads the markup: every command is made, bound and kept, then the saved
    // placement, ribbon state and panel sizes are applied.
    void LoadRibbon();
    void showHelpTopic(const QString &topic);
    bool SetRibbonChecked(int commandId, bool checked);
    bool SetRibbonEnabled(int commandId, bool enabled);
    void SyncRibbonFromActions();
    void OnRibbonToggle(TRibbonCommand *command, bool value);
    void UpdateRecentFiles(const QString &fileName);
    void OnRecentItemSelect(int index, const QString &label);
    void EnableFileActions(bool open);
    void EnableImportARXML(bool enabled);
    void EnableDBCActions(bool enabled);
    // The navigator popup's identifier for a top-level kind; 0 for none.
    static int PopupOfTopLevelKind(TNodeKind kind);
    void ShowContextPopup(int popupId, const QPoint &globalPos);
    // A right-click (or the menu key) on the list shows the popup at the mouse.
    void BindContextPopup(QAbstractItemView *list, int popupId);

    // --- options -------------------------------------------------------------
    // What the options dialog may change, taken before it opens.
    struct TOptionsSnapshot
    {
        TNumberFormat NumberFormat = nfHexadecimal;
        TAppColorStyle ColorStyle = acsBlue;
        int Language = 0;
        bool OptimizeEnums = true;
        bool AssignMuxVtNames = true;
    };
    TOptionsSnapshot TakeOptionsSnapshot() const;
    // After OK in the options dialog: status bar, bit index, navigator,
    // language (applied and stored) and the DBC options (stored when changed).
    void ApplyOptions(const TOptionsSnapshot &before);
    // Shows the options dialog and returns whether it was confirmed; the
    // dialog comes with a later part of the editor.
    std::function<bool()> ShowOptionsDialog;
    // Applies the colours of the colour style (a later part).
    std::function<void()> ApplyThemeColors;
    // Shows the selected navigator node again from scratch (its page, layout and list).
    std::function<void()> ShowSelectedNodeAgain;

    // --- settings ------------------------------------------------------------
    void SaveEditorSettings();
    // The element list's column was resized (nothing while the window fills
    // the list itself).
    void StoreColumnWidth(const TListColumn &column);
    const TShellOptions &Options() const { return m_options; }
    // The options the window's own dialogs keep (stored with the settings).
    TShellOptions &EditOptions() { return m_options; }
    QSplitter *NavigatorSplitter() const { return m_hSplit; }
    QSplitter *PropertySplitter() const { return m_vSplit; }
    QTreeWidget *MainTree() const { return m_tree; }
    QTabWidget *BottomTabs() const { return m_bottomTabs; }
    TzentBitGrid *LayoutGrid() const { return m_layoutGrid; }
    // The search engine over the item navigator (its history is kept).
    TSearchElement *SearchObj() const { return m_search.get(); }
    // The layout commands follow the bottom tab: invert on the "Layout" tab,
    // front and back there only while a grid item is selected.
    void OnTabSheetShow(int index);

    // Posted after the first show: ribbon states, then editor or start page.
    void AfterShow();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createLayout();
    void bindDefaultHandlers();
    void beforeAction(QAction *action);
    void onCommandCreated(TRibbonCommand *command);
    void onRibbonLoaded();
    void setRibbonCommandTexts(TRibbonCommand *command);
    void refreshRibbonTexts();
    void readWindowPlacement();
    void readPanelSizes();
    bool defaultOpen(const QString &fileName, TOpenMode mode);
    void optionsExecute();
    void aboutExecute();
    int language() const;

    TSymEditProcess m_process;
    TShellOptions m_options;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_actionList;
    QList<TRibbonCommand *> m_commandList;
    QList<std::function<void()>> m_retranslate;
    TRibbonBar *m_ribbon = nullptr;
    QStackedWidget *m_host = nullptr;
    QWidget *m_editor = nullptr;
    QWidget *m_startPage = nullptr;
    QSplitter *m_hSplit = nullptr;
    QSplitter *m_vSplit = nullptr;
    QTreeWidget *m_tree = nullptr;
    QLabel *m_navigatorTitle = nullptr;
    QLabel *m_propertyHeader = nullptr;
    QTabWidget *m_bottomTabs = nullptr;
    QLabel *m_warningsTitle = nullptr;
    TzentBitGrid *m_layoutGrid = nullptr;
    std::unique_ptr<TTreeSearch> m_searchTree;
    std::unique_ptr<TSearchElement> m_search;
    QComboBox *m_layoutMux = nullptr;
    QListWidget *m_errors = nullptr;
    TzentStatusBar *m_status = nullptr;
    int m_tabBeforePreview = -1;   // the ribbon tab to show again when the preview closes
    QStringList m_elementPath;
    QString m_helpFile;
    bool m_fAutoLoad = false;
    bool m_fAutomatic = false;
    bool m_fInitializing = false;
    bool m_fPreviewShown = false;
    bool m_fStartPageShown = false;
    bool m_fShownOnce = false;
    bool m_fSettingsRead = false;
    bool m_fHelpByKey = false;
    THelpViewer m_previousHelpViewer;
    QScrollArea *m_notebook = nullptr;
    std::vector<QPointer<QObject>> m_parts;
};

} // namespace symedit
