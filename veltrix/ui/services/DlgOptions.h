// TOptionsDialog: the modal "Options" dialog. A tree selects one of 16
// pages; each page reads its values from the object that owns them and, on
// OK, writes them back to that owner, which stores them. Fonts and colours
// and the keyboard map are edited on working copies that OK commits. A page
// whose owner this program does not have shows disabled with a note.
// DlgOptions.cpp holds the frame (tree, navigation, loading and writing
// back); each page is built in its own DlgOptions<Page>Page.cpp.
#pragma once

#include "common/ZentResourceStrings.h"
#include "veltrix/app/KeyboardMapIntf.h"
#include "veltrix/ui/services/FontsColorsIntf.h"
#include "veltrix/ui/services/OptionsValues.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TAppSettings;
class TCommands;
class TDocTemplate;
class TDocuments;
class QTableWidget;
class TFontsAndColors;
class TKeyboardMap;
class TTraceManager;
class TzentColorBox;
class TSampleBox;
class TJ1939AutoValuesPage;
class QToolButton;

// What the dialog edits; null members are parts this program lacks.
struct TOptionsOwners {
    TAppSettings *settings = nullptr;
    TDocuments *documents = nullptr; // the document types: recent lists, line numbers, default folders
    QObject *mainWindow = nullptr;       // ShowStatusBar, AutoSaveProjectDesktop, PlaySoundOnEvent
    TTraceManager *traceManager = nullptr;
    TFontsAndColors *fonts = nullptr;
    TKeyboardMap *keyboard = nullptr;
    std::function<QList<QAction *>()> commands;   // every command, for the Keyboard page
    std::function<void()> resetShortcuts;         // Reset All: the live actions' built-in keys
    // Asked before Reset All; true: go on.
    std::function<bool()> confirmResetShortcuts;
    TOptionsOwner<TTextEditorOptions> textEditor;
    TOptionsOwner<TRcvXmtOptions> rcvXmt;
    TOptionsOwner<TMacroOptions> macros;
    // Only while the J1939 add-in is connected: the J1939 page shows then.
    TOptionsOwner<TJ1939Options> j1939;
    TOptionsOwner<TAdvancedOptions> advanced;
    // Only while the news manager exists: the Internet page's news row.
    TOptionsOwner<TNewsOptions> news;
    // The General page's "symbols only for enabled connections" (the connections).
    TOptionsOwner<bool> symbolsOnlyEnabledConnections;
    // The Windows page's Reset Layout: the shipped default layout is copied
    // over the application's current layout file, which the main window loads.
    QString defaultLayoutFile;
    std::function<QString()> layoutFile;
    std::function<void()> loadLayout;
    // Opens the help topic of a help context (the Help button).
    std::function<void(int context)> showHelp;
};

class TOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    enum : int { pgGeneral, pgEnvironment, pgWindows, pgDocuments, pgTextEditor, pgFontsAndColors, pgKeyboard,
                 pgReceiveTransmit, pgTracer, pgTraceWindow, pgMacros, pgLibrary, pgInternet, pgJ1939,
                 pgJ1939AutoValues, pgAdvanced, pgCount };

    TOptionsDialog(const TOptionsOwners &owners, int pageIndex, QWidget *parent = nullptr);
    ~TOptionsDialog() override;

    // Shows the dialog modally: the last shown page after OK, -1 after Cancel.
    static int Execute(const TOptionsOwners &owners, int pageIndex, QWidget *parent = nullptr);

    int PageIndex() const { return m_nPageIndex; }
    // Selects the page's tree node; false when the page has none (yet).
    bool ShowPage(int page);
    // The page shown now, -1 when no node is selected.
    int CurrentPage() const;
    // Adds the Advanced page (Ctrl and a double-click on the tree).
    void RevealAdvancedPage();
    bool IsPageEnabled(int page) const;
    QTreeWidget *Tree() const { return m_tree; }
    void accept() override;

    // The dialog size is kept below this key, restored only with both values.
    static QString SizeKey();
    // The help context of a page; the dialog's own for the Advanced page.
    static int HelpContextOf(int page);
    // The Help button: the current page's topic.
    void ShowHelp();
    // Reset Layout: false (after a warning) when the default layout is missing.
    bool ResetLayout();
    TJ1939AutoValuesPage *J1939AutoValuesPage() const { return m_autoValues; }
    // The library grid's browse button for the selected folder row.
    QToolButton *GridBrowseButton() const { return m_gridBrowse; }
    void BrowseGridFolder();

    // Keyboard page: the pending key of the key field (0 none).
    void PressKey(QKeyCombination key);
    void ReleaseKey();
    TKeyboardMap *KeyboardCopy() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *page(int index, const TResStringRec &title);
    // A page whose owner this program lacks: disabled, with a note why.
    void requireOwner(int index, bool owned);
    void placeGridBrowseButton();
    void buildTree();
    void buildGeneral();
    void buildEnvironment();
    void buildWindows();
    void buildDocuments();
    void buildFonts();
    void buildKeyboard();
    void buildTextEditor();
    void buildReceiveTransmit();
    void buildTracer();
    void buildTraceWindow();
    void buildMacros();
    void buildJ1939();
    void buildJ1939AutoValues();
    void buildLibrary();
    void buildInternet();
    void buildAdvanced();
    void load();
    void pageShown(int index);
    void fillFonts();
    void showElement(int index);
    void chooseFont(const QString &face);
    void applySize();
    void showItem(int row);
    void fillCommands();
    void selectCommand();
    void keyFieldChanged();
    void restoreSize();
    void writeBack();
    void loadOwnedPages();
    void writeOwnedPages();
    void clearListToggled(bool on);
    void loadAdvanced();
    void showSpace();
    void fillDocumentTypes();
    void writeDocumentTypes();

    TOptionsOwners m_owners;
    int m_nPageIndex;
    QTreeWidget *m_tree;
    QStackedWidget *m_notebook;
    QTreeWidgetItem *m_nodes[pgCount] = {};
    QWidget *m_bodies[pgCount] = {};
    bool m_filled[pgCount] = {};
    bool m_enabled[pgCount] = {};
    QTreeWidgetItem *m_pageAdvanced = nullptr;
    int m_lastShownPage = -1;

    // General
    QComboBox *m_floatFormat = nullptr, *m_sep = nullptr, *m_signalNames = nullptr, *m_timeFormat = nullptr;
    QSpinBox *m_decimalPlaces = nullptr;
    QCheckBox *m_symbolsEnabled = nullptr, *m_autoResetSignals = nullptr;
    // Environment
    QComboBox *m_startAction = nullptr, *m_language = nullptr, *m_style = nullptr;
    QCheckBox *m_showStatusBar = nullptr, *m_autoSaveDesktop = nullptr, *m_showSplash = nullptr,
              *m_playSound = nullptr, *m_debugLog = nullptr;
    // Windows
    QCheckBox *m_borderSnap = nullptr;
    QSpinBox *m_borderSnapDistance = nullptr;
    // Documents
    QCheckBox *m_detectChange = nullptr, *m_fileReload = nullptr, *m_autoApply = nullptr, *m_autoSaveOnApply = nullptr;
    // The document types each list shows, row by row.
    QListWidget *m_recentFiles = nullptr, *m_lineNumbers = nullptr;
    QTableWidget *m_dirGrid = nullptr;
    QToolButton *m_gridBrowse = nullptr;
    std::vector<TDocTemplate *> m_recentTypes, m_lineNumberTypes, m_folderTypes;
    // Fonts and colours
    std::vector<ComPtr<IUIElement>> m_UICopies;
    ComPtr<IUIElement> m_pCurrentUIElement;
    ComPtr<IDisplayItem> m_pCurrentDisplayItem;
    QComboBox *m_settingsFor = nullptr, *m_fontBox = nullptr, *m_sizeBox = nullptr;
    QListWidget *m_items = nullptr;
    TzentColorBox *m_foreBox = nullptr, *m_backBox = nullptr;
    QCheckBox *m_bold = nullptr, *m_italic = nullptr, *m_underline = nullptr;
    TSampleBox *m_sample = nullptr;
    bool m_showing = false;
    // Keyboard
    ComPtr<IKeyboardMap> m_pKeyboardMapCopy;
    ComPtr<TCommands> m_pCommands;
    QComboBox *m_category = nullptr;
    QListWidget *m_commandList = nullptr;
    QLabel *m_description = nullptr, *m_assignedLabel = nullptr, *m_assignedTo = nullptr;
    QLineEdit *m_currentShortcut = nullptr, *m_keyField = nullptr;
    QPushButton *m_assign = nullptr, *m_remove = nullptr;
    TShortCut m_InputShortCut = 0;
    // Text Editor
    QCheckBox *m_autoIndent = nullptr, *m_backspaceUnindent = nullptr, *m_useTabs = nullptr,
              *m_findAtCursor = nullptr;
    QSpinBox *m_tabStops = nullptr;
    // Receive/Transmit
    QCheckBox *m_rcvComments = nullptr, *m_autoExpand = nullptr, *m_rcvSymbolsHex = nullptr,
              *m_xmtComments = nullptr, *m_xmtSymbolsHex = nullptr, *m_rcvClearList = nullptr,
              *m_rcvClearCounters = nullptr, *m_rcvClearTime = nullptr, *m_xmtClearCounters = nullptr,
              *m_xmtClearTime = nullptr, *m_xmtReschedule = nullptr;
    // Trace window
    QCheckBox *m_traceStatusBar = nullptr, *m_traceColCaptions = nullptr, *m_traceHexView = nullptr,
              *m_traceDataHint = nullptr, *m_traceOverwriteWarning = nullptr;
    QComboBox *m_traceTimestamps = nullptr;
    QButtonGroup *m_traceIdFormat = nullptr, *m_traceLength = nullptr, *m_traceDataFormat = nullptr,
                 *m_tracePgns = nullptr, *m_traceAddresses = nullptr;
    // Macros
    QButtonGroup *m_reload = nullptr;
    QCheckBox *m_autoShowStatus = nullptr, *m_statusTimestamps = nullptr, *m_checkMaxArguments = nullptr;
    TMacroOptions m_macroOptions;
    // J1939
    QCheckBox *m_processRequests = nullptr;
    QSpinBox *m_ctsPacks = nullptr, *m_reCts = nullptr, *m_rtsPacks = nullptr, *m_retries = nullptr,
             *m_interpacket = nullptr;
    TJ1939AutoValuesPage *m_autoValues = nullptr;
    // Tracer
    QComboBox *m_bufferType = nullptr;
    QLabel *m_spaceLabel = nullptr;
    QSpinBox *m_bufferSize = nullptr;
    QCheckBox *m_firstEntry = nullptr, *m_includeFileName = nullptr, *m_appendFilterName = nullptr;
    QLineEdit *m_tempDir = nullptr;
    // Library
    QLineEdit *m_libDir = nullptr;
    // Internet
    QCheckBox *m_updateCheck = nullptr, *m_newsUpdate = nullptr, *m_proxyAuth = nullptr;
    QSpinBox *m_updateInterval = nullptr, *m_newsInterval = nullptr;
    QLineEdit *m_proxyUser = nullptr, *m_proxyPassword = nullptr;
    // Advanced
    QSpinBox *m_gridUpdate = nullptr, *m_waitRcvEvent = nullptr, *m_maxMsgRead = nullptr, *m_setupDelay = nullptr;
    QCheckBox *m_suppressBuslight = nullptr, *m_useRcvEvent = nullptr, *m_saveCompiled = nullptr,
              *m_useTimer = nullptr;
    QComboBox *m_sendPriority = nullptr;
    TAdvancedOptions m_advanced;
    bool m_fAdvancedOptionChanged = false;
};
