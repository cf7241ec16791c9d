/*
 * Builds the main window and ties actions, ribbon, status bar, language and settings together.
 * Commands centre on QActions: shortcuts and the ribbon trigger them, beforeAction runs first, and
 * then the handlers connected by this window or by its parts. The constructor's order matters:
 * actions, widgets, handlers, settings and language, and last the ribbon, whose callbacks bind its
 * commands to the actions. The state of the file lives in Misc(), from which the title, the panels
 * and the enabled actions are derived. Function members such as OpenFileByName and
 * CommitActiveEdit let other code supply behaviour and are tested before use.
 */
#include "symedit/ui/FrmMain.h"
#include "common/automation/ThemeHelper.h"

#include "common/AfxMessageBox.h"
#include "common/HelpOpener.h"
#include "common/ZentLanguage.h"
#include "common/ZentResourceStrings.h"
#include "common/controls/ZentTreeView.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonCommand.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/ArxmlInterface.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/ui/ActionRules.h"
#include "symedit/ui/CommandLine.h"
#include "symedit/ui/DlgInfo.h"
#include "symedit/ui/ImagesModule.h"
#include "symedit/ui/RibbonHelper.h"
#include "symedit/ui/SymEditRibbonMarkup.h"
#include "symedit/ui/WindowStatus.h"
#include "symedit/ui/HelpContexts.h"
#include "common/controls/ZentStatusBar.h"
#include "symedit/ui/texts/FormMainTexts.h"
#include "symedit/ui/texts/LocalizeTexts.h"
#include "symedit/ui/texts/SymEditTexts.h"
#include "symedit/views/BitGrid.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/TreeSearch.h"
#include "symedit/views/core/SearchElement.h"
#include "symedit/views/NavigatorNode.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace symedit {

namespace {

// The height below which the layout grid's eight byte rows, stretched to fill
// it, get too low for their bit numbers and band names above the band's arrow
// line (drawn 5 px above a cell's bottom); each row also loses 1 px to its border.
int layoutGridMinimumHeight(const TzentBitGrid &host)
{
    const TCustomBitGrid *g = host.Grid();
    const int text = std::max({QFontMetrics(g->NumberFont()).height(), QFontMetrics(g->CaptionFont()).height(),
                               QFontMetrics(g->FixedFont()).height()});
    // With a tallest font of 15 px a row takes 15 + 7 + 1 = 23 px and the eight rows 184 px; the
    // fixed row, the bar, the frame at top and bottom and 2 px come on top.
    return g->FixedRowHeight() + 8 * (text + 7 + 1) + host.Bar()->sizeHint().height() + 2 * host.frameWidth() + 2;
}

// The window's actions: name, caption, hint, shortcut, check mark.
struct TActionDef
{
    // Serves as the action's object name and as the key for Action(), so a renamed entry must be
    // renamed wherever it is looked up.
    const char *Name;
    // Caption and hint are pointers to resource records, not texts, so that ApplyLanguageTexts can
    // read them again after a change of language.
    const TResStringRec *Caption;
    const TResStringRec *Hint;
    QKeySequence Shortcut;
    bool Checkable = false;
};

const QList<TActionDef> &actionDefs()
{
    // Built once at the first call; createActions and ApplyLanguageTexts both walk this list, so
    // an entry added here gets its action and its texts without further code.
    static const QList<TActionDef> defs = {
        {"File_New", &FormMain_Cmd_File_New, &FormMain_Cmd_File_NewHint, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"File_Open", &FormMain_Cmd_File_Open, &FormMain_Cmd_File_OpenHint, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"File_Reopen", &FormMain_Cmd_File_Reopen, &FormMain_Cmd_File_ReopenHint, {}},
        {"File_Save", &FormMain_Cmd_File_Save, &FormMain_Cmd_File_SaveHint, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"File_SaveAs", &FormMain_Cmd_File_SaveAs, &FormMain_Cmd_File_SaveAsHint, {}},
        {"File_Close", &FormMain_Cmd_File_Close, &FormMain_Cmd_File_CloseHint, {}},
        {"File_ImportDBC", &FormMain_Cmd_File_ImportDBC, &FormMain_Cmd_File_ImportDBCHint, {}},
        {"File_ImportARXML", &FormMain_Cmd_File_ImportARXML, &FormMain_Cmd_File_ImportARXMLHint, {}},
        {"File_ExportDBC", &FormMain_Cmd_File_ExportDBC, &FormMain_Cmd_File_ExportDBCHint, {}},
        {"File_Obfuscate", &FormMain_Cmd_File_Obfuscate, &FormMain_Cmd_File_ObfuscateHint, {}},
        {"File_Convert", &FormMain_Cmd_File_Convert, &FormMain_Cmd_File_ConvertHint, {}},
        {"File_Print", &FormMain_Cmd_File_Print, &FormMain_Cmd_File_PrintHint, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"File_PrintPreview", &FormMain_Cmd_File_PrintPreview, &FormMain_Cmd_File_PrintPreviewHint, {}},
        {"Print_Setup", &FormMain_Cmd_Print_Setup, &FormMain_Cmd_Print_SetupHint, {}},
        {"Print_Quick", &FormMain_Cmd_Print_Quick, &FormMain_Cmd_Print_QuickHint, {}},
        {"Application_Exit", &FormMain_Cmd_Application_Exit, &FormMain_Cmd_Application_ExitHint, {}},
        {"Tools_Options", &FormMain_Cmd_Tools_Options, &FormMain_Cmd_Tools_OptionsHint, {}},
        {"Edit_AddEnum", &FormMain_Cmd_Edit_AddEnum, &FormMain_Cmd_Edit_AddEnumHint, {}},
        {"Edit_EnumAddValue", &FormMain_Cmd_Edit_EnumAddValue, &FormMain_Cmd_Edit_EnumAddValueHint, {}},
        {"Edit_EnumEditValue", &FormMain_Cmd_Edit_EnumEditValue, &FormMain_Cmd_Edit_EnumEditValueHint, {}},
        {"Edit_EnumDelValue", &FormMain_Cmd_Edit_EnumDelValue, &FormMain_Cmd_Edit_EnumDelValueHint, {}},
        {"Edit_EnumSortByValuesAsc", &FormMain_Cmd_Edit_EnumSortByValuesAsc, &FormMain_Cmd_Edit_EnumSortByValuesAscHint, {}},
        {"Edit_EnumSortByValuesDesc", &FormMain_Cmd_Edit_EnumSortByValuesDesc, &FormMain_Cmd_Edit_EnumSortByValuesDescHint, {}},
        {"Edit_EnumShowHexValue", &FormMain_Cmd_Edit_EnumShowHexValue, &FormMain_Cmd_Edit_EnumShowHexValueHint, {}, true},
        {"Edit_AddSymbol", &FormMain_Cmd_Edit_AddSymbol, &FormMain_Cmd_Edit_AddSymbolHint, {}},
        {"Edit_AddMultiplexer", &FormMain_Cmd_Edit_AddMultiplexer, &FormMain_Cmd_Edit_AddMultiplexerHint, {}},
        {"Edit_AddVariable", &FormMain_Cmd_Edit_AddVariable, &FormMain_Cmd_Edit_AddVariableHint, {}},
        {"Edit_AddVirtualVariable", &FormMain_Cmd_Edit_AddVirtualVariable, &FormMain_Cmd_Edit_AddVirtualVariableHint, {}},
        {"Edit_AddSignal", &FormMain_Cmd_Edit_AddSignal, &FormMain_Cmd_Edit_AddSignalHint, {}},
        {"Edit_AddAssignedSignal", &FormMain_Cmd_Edit_AddAssignedSignal, &FormMain_Cmd_Edit_AddAssignedSignalHint, {}},
        {"Edit_AddMsgKey", &FormMain_Cmd_Edit_AddMsgKey, &FormMain_Cmd_Edit_AddMsgKeyHint, {}},
        {"Edit_AddMacroKey", &FormMain_Cmd_Edit_AddMacroKey, &FormMain_Cmd_Edit_AddMacroKeyHint, {}},
        {"Edit_CloneItem", &FormMain_Cmd_Edit_CloneItem, &FormMain_Cmd_Edit_CloneItemHint, {}},
        {"Edit_RenameItem", &FormMain_Cmd_Edit_RenameItem, &FormMain_Cmd_Edit_RenameItemHint, QKeySequence(Qt::Key_F2)},
        {"Edit_DeleteItem", &FormMain_Cmd_Edit_DeleteItem, &FormMain_Cmd_Edit_DeleteItemHint, {}},
        {"Edit_DeleteAllItems", &FormMain_Cmd_Edit_DeleteAllItems, &FormMain_Cmd_Edit_DeleteAllItemsHint, {}},
        {"Edit_SymbolsInsight", &FormMain_Cmd_Edit_SymbolsInsight, &FormMain_Cmd_Edit_SymbolsInsightHint,
         QKeySequence(Qt::CTRL | Qt::Key_Period)},
        {"Edit_Search", &FormMain_Cmd_Edit_Search, &FormMain_Cmd_Edit_SearchHint, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"Edit_SearchForward", &FormMain_Cmd_Edit_SearchForward, &FormMain_Cmd_Edit_SearchForwardHint, {}},
        {"Edit_SearchBackward", &FormMain_Cmd_Edit_SearchBackward, &FormMain_Cmd_Edit_SearchBackwardHint, {}},
        {"Edit_SearchAgain", &FormMain_Cmd_Edit_SearchAgain, &FormMain_Cmd_Edit_SearchAgainHint, QKeySequence(Qt::Key_F3)},
        {"Elements_ConfigureColumns", &FormMain_Cmd_Elements_ConfigureColumns, &FormMain_Cmd_Elements_ConfigureColumnsHint, {}},
        {"Elements_ResetColumns", &FormMain_Cmd_Elements_ResetColumns, &FormMain_Cmd_Elements_ResetColumnsHint, {}},
        {"Layout_BringToFront", &FormMain_Cmd_Layout_BringToFront, &FormMain_Cmd_Layout_BringToFrontHint, {}},
        {"Layout_SendToBack", &FormMain_Cmd_Layout_SendToBack, &FormMain_Cmd_Layout_SendToBackHint, {}},
        {"Layout_InvertBitIndex", &FormMain_Cmd_Layout_InvertBitIndex, &FormMain_Cmd_Layout_InvertBitIndexHint, {}, true},
        {"Help_Contents", &FormMain_Cmd_Help_Contents, &FormMain_Cmd_Help_ContentsHint, QKeySequence(Qt::Key_F1)},
        {"Help_Index", &FormMain_Cmd_Help_Index, &FormMain_Cmd_Help_IndexHint, {}},
        {"Help_Search", &FormMain_Cmd_Help_Search, &FormMain_Cmd_Help_SearchHint, {}},
        {"Help_About", &FormMain_Cmd_Help_About, &FormMain_Cmd_Help_AboutHint, {}},
        {"Preview_Close", &FormMain_Cmd_Preview_Close, &FormMain_Cmd_Preview_CloseHint, {}},
        {"Preview_Margins", &FormMain_Cmd_Preview_Margins, &FormMain_Cmd_Preview_MarginsHint, {}, true},
        {"Preview_Numbers", &FormMain_Cmd_Preview_Numbers, &FormMain_Cmd_Preview_NumbersHint, {}, true},
        {"Preview_NextPage", &FormMain_Cmd_Preview_Next, &FormMain_Cmd_Preview_NextHint, {}},
        {"Preview_PrevPage", &FormMain_Cmd_Preview_Previous, &FormMain_Cmd_Preview_PreviousHint, {}},
        {"Preview_WholePage", &FormMain_Cmd_Preview_Factor_WholePage, &FormMain_Cmd_Preview_Factor_WholePageHint, {}, true},
        {"Preview_PageWidth", &FormMain_Cmd_Preview_Factor_PageWith, &FormMain_Cmd_Preview_Factor_PageWithHint, {}, true},
        {"Preview_ZoomIn", &FormMain_Cmd_Preview_ZoomIn, &FormMain_Cmd_Preview_ZoomInHint, {}},
        {"Preview_ZoomOut", &FormMain_Cmd_Preview_ZoomOut, &FormMain_Cmd_Preview_ZoomOutHint, {}},
        {"View_StandardBar", &FormMain_Cmd_View_StandardBar, &FormMain_Cmd_View_StandardBarHint, {}, true},
        {"View_EditBar", &FormMain_Cmd_View_EditBar, &FormMain_Cmd_View_EditBarHint, {}, true},
        {"View_TogglePropHeader", &FormMain_Cmd_View_TogglePropHeader, &FormMain_Cmd_View_TogglePropHeaderHint, {}, true},
        {"View_RefreshItemNavigator", &FormMain_Cmd_View_RefreshItemNavigator, &FormMain_Cmd_View_RefreshItemNavigatorHint,
         QKeySequence(Qt::Key_F5)},
    };
    return defs;
}

// Fixed captions of the commands without action: tabs (with keytips),
// groups, the import drop-down, the two menu headers and the recent pane.
struct TFixedText
{
    int Id;
    const TResStringRec *Caption;
    const TResStringRec *Keytip;
};
// An entry takes effect only when its command is in m_commandList, so the id must also pass the
// test in onCommandCreated.
constexpr TFixedText kFixedTexts[] = {
    {CmdTabStart, &FormMain_RibbonTab_Start, &FormMain_RibbonTab_Start_Keytip},
    {CmdTabEdit, &FormMain_RibbonTab_Edit, &FormMain_RibbonTab_Edit_Keytip},
    {CmdTabView, &FormMain_RibbonTab_View, &FormMain_RibbonTab_View_Keytip},
    {CmdTabPrint, &FormMain_RibbonTab_Print, &FormMain_RibbonTab_Print_Keytip},
    {CmdGroupFile, &FormMain_RibbonGroup_File, nullptr},
    {CmdGroupExtern, &FormMain_RibbonGroup_Extern, nullptr},
    {CmdGroupPrint, &FormMain_RibbonGroup_Print, nullptr},
    {CmdGroupEnums, &FormMain_RibbonGroup_Enums, nullptr},
    {CmdGroupSymbols, &FormMain_RibbonGroup_Symbols, nullptr},
    {CmdGroupHelp, &FormMain_RibbonGroup_Help, nullptr},
    {CmdGroupSearch, &FormMain_RibbonGroup_Search, nullptr},
    {CmdGroupNavigation, &FormMain_RibbonGroup_Preview, nullptr},
    {CmdGroupView, &FormMain_RibbonGroup_View, nullptr},
    {CmdGroupZoom, &FormMain_RibbonGroup_Zoom, nullptr},
    {CmdGroupClose, &FormMain_RibbonGroup_Close, nullptr},
    {CmdGroupItems, &FormMain_RibbonGroup_ItemNavi, nullptr},
    {CmdGroupColumns, &FormMain_RibbonGroup_Columns, nullptr},
    {CmdGroupLayout, &FormMain_RibbonGroup_Layout, nullptr},
    {CmdGroupTools, &FormMain_RibbonGroup_Tools, nullptr},
    {CmdImportMore, &FormMain_Cmd_File_Import, nullptr},
    {CmdHeaderImport, &FormMain_RibbonMenu_Header_Import, nullptr},
    {CmdHeaderPrint, &FormMain_RibbonMenu_Header_Print, nullptr},
    {CmdRecentDocuments, &Localize_SAppMenuRecentFiles, nullptr},
};

constexpr const char *kHintProperty = "hint";

} // namespace

TMainForm::TMainForm(const TSymEditProcess &process, QWidget *parent) : QMainWindow(parent), m_process(process)
{
    RegisterSymEditTexts();
    setObjectName(QStringLiteral("MainForm"));
    // A change of the desktop's style repaints this window.
    TzentThemeManager::setMainForm(this);
    // These defaults are in place before ApplyLanguage runs further down, which already asks for
    // the system language and the ARXML import. Replacements assigned to the finished window
    // therefore act only from the next call on.
    SystemLanguage = [] { return TGLMisc::SystemLanguage(); };
    OpenFileByName = [this](const QString &fileName, TOpenMode mode) { return defaultOpen(fileName, mode); };
    ArxmlImportLoaded = [] { return ArxmlInterface().IsDllLoaded(); };
    // Handlers are bound last, since they look up actions by name and connect to the header, the
    // tabs and the tree that createLayout makes.
    createActions();
    createLayout();
    bindDefaultHandlers();
    // The modal dialogs' F1 and Help buttons open their topics in this window's help file.
    m_previousHelpViewer = SetHelpViewer([this](int context) { ShowHelp(context); });
    Misc().SetLayoutGrid(m_layoutGrid);
    Misc().SetLayoutMuxCombo(m_layoutMux);

    // The symbols library: without it files can be neither read nor written.
    ComPtr<ISymbols> lib;
    // Without a finder the check is skipped. A missing library only brings a warning, and the
    // window still comes up.
    if (m_process.Finder && !m_process.Finder->GetISymbolsObject(lib))
        AfxMessageBox(ZentGetResourceString(Localize_SErrInterfaceSymNotInstalled), mtWarning, MsgButtons({mbOK}));

    // Settings: language, general and layout values, then the language applied.
    m_fInitializing = true;
    // m_fSettingsRead becomes true only when both reads came through; after an exception the
    // values read so far stay.
    try {
        ReadLanguageSetting(Misc());
        ReadEditorSettings(Misc(), Model(), m_options);
        m_fSettingsRead = true;
    } catch (...) {
        // A damaged value must not stop the window: defaults stand for the rest.
    }
    m_fInitializing = false;
    // Forced, because the widgets have no texts yet: an unchanged image language alone would leave
    // them blank.
    ApplyLanguage(true);

    statusBar()->setVisible(Misc().m_fSBarVisible);
    m_fAutomatic = false;
    m_fAutoLoad = false;
    m_fAutomatic = true;
    m_searchTree = std::make_unique<TTreeSearch>(m_tree, m_process.Misc);
    // The search engine holds a plain pointer to the tree search, so it is made after it and
    // released before it in the destructor.
    m_search = std::make_unique<TSearchElement>(m_searchTree.get());
    m_fAutomatic = false;
    Misc().SetFileType(ftNormal);
    EnableDBCActions(true);
    Model().SetJ1939Support(true);
    ReadDbcOptions(Misc());

    // The callbacks are set before LoadRibbon, as otherwise the commands of the first load would
    // not be bound to their actions.
    m_ribbon->OnCommandCreated = [this](TRibbonCommand *c) { onCommandCreated(c); };
    m_ribbon->OnLoaded = [this] { onRibbonLoaded(); };
    m_ribbon->OnRecentItemSelect = [this](int index, const QString &label) { OnRecentItemSelect(index, label); };
    LoadRibbon();
    EnableFileActions(false);
    // The tabs were filled before currentChanged was connected, so the state of the layout actions
    // for the first tab is set by hand here.
    OnTabSheetShow(m_bottomTabs->currentIndex());
}

void TMainForm::LoadRibbon()
{
    // A load makes the commands anew: the kept ones go with the old ones.
    m_commandList.clear();
    m_ribbon->Load(SymEditRibbonMarkup());
}

TMainForm::~TMainForm()
{
    // The current help viewer captures this window, so the earlier one is put back before anything
    // is torn down.
    SetHelpViewer(std::move(m_previousHelpViewer));
    // The parts call on the window and its widgets up to their last line:
    // they go while both are whole, not among the children that QWidget's
    // destructor deletes after this class has gone.
    while (!m_parts.empty()) {
        // Parts go in reverse order of adoption, so a later part may rely on an earlier one. The
        // guarded pointer turns null when a part was deleted elsewhere, and deleting null does
        // nothing.
        QPointer<QObject> part = m_parts.back();
        m_parts.pop_back();
        delete part.data();
    }
    // The search engine writes its history and settings back.
    m_search.reset();
    // The editor state outlives the window: it lets go of the grid first.
    if (m_process.Misc) {
        Misc().SetLayoutGrid(nullptr);
        Misc().SetLayoutMuxCombo(nullptr);
    }
}

void TMainForm::AdoptPart(QObject *part)
{
    // The parent is only a second safeguard: the destructor deletes the parts through m_parts,
    // while the window's members still exist.
    part->setParent(this);
    m_parts.emplace_back(part);
}

void TMainForm::OnTabSheetShow(int index)
{
    // Index 1 is the layout tab by the order in which createLayout adds the pages; a page inserted
    // before it would shift this test and the widget(1) calls there.
    const bool layout = index == 1;
    // Bringing to front and sending to back need a selected item in the grid as well as the open
    // tab; inverting the bit index needs only the tab.
    const bool selected = layout && m_layoutGrid->Grid() && m_layoutGrid->Grid()->Selected();
    Action(QStringLiteral("Layout_InvertBitIndex"))->setEnabled(layout);
    Action(QStringLiteral("Layout_BringToFront"))->setEnabled(selected);
    Action(QStringLiteral("Layout_SendToBack"))->setEnabled(selected);
}

void TMainForm::createActions()
{
    for (const TActionDef &d : actionDefs()) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(d.Name));
        a->setShortcut(d.Shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setCheckable(d.Checkable);
        // Every action passes the window's rule first: this connection is
        // made before any handler of the action.
        connect(a, &QAction::triggered, this, [this, a] { beforeAction(a); });
        // A shortcut works only for an action that belongs to a widget; adding it to the window
        // makes the keys work for commands that are in no menu.
        addAction(a);
        m_actions.insert(a->objectName(), a);
        m_actionList << a;
    }
}

void TMainForm::createLayout()
{
    m_ribbon = new TRibbonBar(this);
    setMenuWidget(m_ribbon);
    m_host = new QStackedWidget(this);
    m_host->setObjectName(QStringLiteral("HostArea"));
    setCentralWidget(m_host);

    m_editor = new QWidget(m_host);
    m_editor->setObjectName(QStringLiteral("EditorPanel"));
    auto *col = new QVBoxLayout(m_editor);
    col->setContentsMargins(2, 2, 2, 2);
    auto *mainSplit = new QSplitter(Qt::Vertical, m_editor);
    m_hSplit = new QSplitter(Qt::Horizontal, mainSplit);
    m_hSplit->setObjectName(QStringLiteral("LeftClientPanelSplitter"));
    // Together with the minimum width of 80 px this stops the user from dragging the navigator
    // down to nothing.
    m_hSplit->setChildrenCollapsible(false);
    auto *left = new QWidget(m_hSplit);
    left->setObjectName(QStringLiteral("LeftClientPanel"));
    left->setMinimumWidth(80);
    auto *leftCol = new QVBoxLayout(left);
    leftCol->setContentsMargins(0, 0, 0, 0);
    m_navigatorTitle = new QLabel(left);
    m_navigatorTitle->setObjectName(QStringLiteral("Title_ItemNavigator"));
    m_navigatorTitle->setStyleSheet(QStringLiteral("font-weight:bold;padding:2px;"));
    leftCol->addWidget(m_navigatorTitle);
    auto *navigator = new TzentTreeView(left);
    // A selection repaints the navigator's screenful of labels: drawn from kept layouts.
    navigator->SetKeepTextLayouts(true);
    m_tree = navigator;
    m_tree->setObjectName(QStringLiteral("MainTree"));
    m_tree->setProperty("helpContext", 10000);
    m_tree->setHeaderHidden(true);
    // Every node is one line with its icon: a node moved among thousands of siblings (a rename)
    // does not measure them all again.
    m_tree->setUniformRowHeights(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    leftCol->addWidget(m_tree);

    m_vSplit = new QSplitter(Qt::Vertical, m_hSplit);
    m_vSplit->setObjectName(QStringLiteral("TopClientPanelSplitter"));
    m_vSplit->setChildrenCollapsible(false);
    auto *top = new QWidget(m_vSplit);
    top->setObjectName(QStringLiteral("TopClientPanel"));
    top->setMinimumHeight(60);
    auto *topCol = new QVBoxLayout(top);
    topCol->setContentsMargins(0, 0, 0, 0);
    m_propertyHeader = new QLabel(top);
    m_propertyHeader->setObjectName(QStringLiteral("TopHeaderGradient"));
    m_propertyHeader->setStyleSheet(QStringLiteral(
        "QLabel{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #dbe6f4,stop:1 #ffffff);font-weight:bold;padding:4px;}"));
    topCol->addWidget(m_propertyHeader);
    auto *notebook = new QScrollArea(top);
    notebook->setObjectName(QStringLiteral("Notebook"));
    notebook->setWidgetResizable(true);
    // A click on an empty part of the page gives the area the focus, which eventFilter demands
    // before it lets the wheel scroll.
    notebook->setFocusPolicy(Qt::ClickFocus);
    notebook->setProperty("helpContext", 13000);
    // Wheel events of a scroll area arrive at its viewport, so the filter sits there and not on
    // the area itself.
    notebook->viewport()->installEventFilter(this);
    m_notebook = notebook;
    topCol->addWidget(notebook, 1);
    m_bottomTabs = new QTabWidget(m_vSplit);
    m_bottomTabs->setObjectName(QStringLiteral("BottomTabs"));
    const int tabContexts[] = {11000, 12000, 11500, 12500};
    for (const char *name : {"ElementsTab", "LayoutTab", "LinkedTab", "AttributesTab"}) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        // count() is read before the page is added, so it is the page's own index: the first page
        // gets 11000, the second 12000. Names and contexts must keep the same order.
        page->setProperty("helpContext", tabContexts[m_bottomTabs->count()]);
        m_bottomTabs->addTab(page, QString());
    }
    // The "Layout" tab: the multiplexer choice over the bit-layout grid.
    auto *layoutCol = new QVBoxLayout(m_bottomTabs->widget(1));
    layoutCol->setContentsMargins(2, 2, 2, 2);
    // The choice sits on a panel of its own: the grid binding hides the
    // combo's parent for a symbol without multiplexers, which must not be
    // the whole tab with the grid.
    auto *muxPanel = new QWidget(m_bottomTabs->widget(1));
    muxPanel->setObjectName(QStringLiteral("LayoutMuxPanel"));
    auto *muxRow = new QHBoxLayout(muxPanel);
    muxRow->setContentsMargins(0, 0, 0, 0);
    m_layoutMux = new QComboBox(muxPanel);
    m_layoutMux->setObjectName(QStringLiteral("cbLayoutMux"));
    muxRow->addWidget(m_layoutMux);
    muxRow->addStretch();
    layoutCol->addWidget(muxPanel);
    m_layoutGrid = new TzentBitGrid(m_bottomTabs->widget(1));
    m_layoutGrid->setObjectName(QStringLiteral("LayoutGrid"));
    // Kept readable when the warning list below takes its share of the height.
    m_layoutGrid->setMinimumHeight(layoutGridMinimumHeight(*m_layoutGrid));
    layoutCol->addWidget(m_layoutGrid, 1);
    // Extra height is shared 3 to 2 between the properties and the tabs, and extra width goes to
    // the right side, until readPanelSizes sets the stored sizes.
    m_vSplit->setStretchFactor(0, 3);
    m_vSplit->setStretchFactor(1, 2);
    m_hSplit->setStretchFactor(1, 1);

    auto *bottom = new QWidget(mainSplit);
    auto *bottomCol = new QVBoxLayout(bottom);
    bottomCol->setContentsMargins(0, 0, 0, 0);
    m_warningsTitle = new QLabel(bottom);
    bottomCol->addWidget(m_warningsTitle);
    m_errors = new QListWidget(bottom);
    m_errors->setObjectName(QStringLiteral("lbErrors"));
    bottomCol->addWidget(m_errors);
    bottom->hide();   // shown when the file has warnings
    mainSplit->setStretchFactor(0, 1);
    col->addWidget(mainSplit);
    m_host->addWidget(m_editor);

    // The file name's panel takes the free room: fixed widths would set the window's minimum.
    m_status = new TzentStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->AddPanel(220);
    m_status->AddPanel(120);
    m_status->AddPanel(120);
    m_status->AddPanel(0);
    setStatusBar(m_status);
    // Code that changes the file state in Misc() need not touch the status bar or the save action;
    // this signal brings them up to date.
    connect(&Misc(), &TGLMisc::FileStatusChanged, this, [this] { RefreshFileStatus(); });
}

void TMainForm::RefreshFileStatus()
{
    // The start page and the preview show texts of their own.
    if (m_fStartPageShown || m_fPreviewShown)
        return;
    // The early return above also leaves the save action as it was, so ShowHostPage and
    // SetPreviewShown call this again when the editor comes back.
    const TFileStatus s = FileStatusFor(Misc().FileState(), Misc().FileType(), Misc().FileModified());
    m_status->SetPanelText(spModified, s.Modified);
    m_status->SetPanelText(spReadOnly, s.ReadOnly);
    if (QAction *save = Action(QStringLiteral("File_Save")))
        save->setEnabled(s.SaveEnabled);
}

void TMainForm::ShowItemCount(const QTreeWidgetItem *node) { m_status->SetPanelText(spItemCount, ItemCountOf(node)); }

void TMainForm::bindDefaultHandlers()
{
    connect(Action(QStringLiteral("Application_Exit")), &QAction::triggered, this, [this] { close(); });
    connect(Action(QStringLiteral("Help_About")), &QAction::triggered, this, [this] { aboutExecute(); });
    connect(Action(QStringLiteral("Tools_Options")), &QAction::triggered, this, [this] { optionsExecute(); });
    // F1 reaches the action as a shortcut event: that is a help request at the focused
    // widget's topic; the ribbon's Contents command opens the contents.
    Action(QStringLiteral("Help_Contents"))->installEventFilter(this);
    connect(Action(QStringLiteral("Help_Contents")), &QAction::triggered, this, [this] {
        // eventFilter sets the flag when the shortcut arrives, just before the action triggers. It
        // is cleared after one use, so that a later click on the ribbon opens the contents and not
        // the topic of the focused widget.
        const int context = m_fHelpByKey ? FocusedHelpContext() : 0;
        m_fHelpByKey = false;
        ShowHelp(context);
    });
    // The index and the search page of the help file.
    connect(Action(QStringLiteral("Help_Index")), &QAction::triggered, this, [this] { showHelpTopic(QStringLiteral("index")); });
    connect(Action(QStringLiteral("Help_Search")), &QAction::triggered, this, [this] { showHelpTopic(QStringLiteral("search")); });
    // Bound to toggled and not to triggered, so a setChecked() from code moves the header as well;
    // readPanelSizes blocks the signal for that reason.
    connect(Action(QStringLiteral("View_TogglePropHeader")), &QAction::toggled, m_propertyHeader, &QWidget::setVisible);
    connect(m_bottomTabs, &QTabWidget::currentChanged, this, [this](int index) { OnTabSheetShow(index); });
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QTreeWidgetItem *item = m_tree->itemAt(pos);
        if (!item)
            return;   // an empty area: no menu, the selection stays
        // The clicked node becomes the current one first, so the commands of the menu act on the
        // node under the mouse.
        m_tree->setCurrentItem(item);
        // The menu depends on the root above the node: a right click on a variable deep below the
        // symbols root still gives the symbols menu. A root kind without a menu yields 0 and ends
        // here.
        QTreeWidgetItem *topLevel = item;
        while (topLevel->parent())
            topLevel = topLevel->parent();
        const TTreeNodeData *top = NodeDataOf(topLevel);
        const int popup = top ? PopupOfTopLevelKind(top->Kind()) : 0;
        if (!popup)
            return;
        const TTreeNodeData *data = NodeDataOf(item);
        // Clone, rename and delete are set just before the menu opens, from whether the node
        // carries data, whether it is a root, and its kind.
        const TItemCommandStates states =
            NavigatorItemStates(true, data != nullptr, item->parent() == nullptr, data ? data->Kind() : nkNone);
        Action(QStringLiteral("Edit_CloneItem"))->setEnabled(states.Clone);
        Action(QStringLiteral("Edit_RenameItem"))->setEnabled(states.Rename);
        Action(QStringLiteral("Edit_DeleteItem"))->setEnabled(states.Delete);
        // The position of the signal is relative to the viewport, not to the tree's frame, so the
        // viewport has to map it.
        ShowContextPopup(popup, m_tree->viewport()->mapToGlobal(pos));
    });
}

void TMainForm::beforeAction(QAction *action)
{
    // A modifying action marks the file changed unless it is closed; the
    // edit that has the focus is committed first.
    if (IsModifyingAction(action->objectName()) && Misc().FileState() != fsClose)
        Misc().SetFileModified(true);
    // Only a new or an open file can have a pending edit. Committing it before the action's own
    // handlers run means that a save, for example, writes the text just typed.
    if ((Misc().FileState() == fsNew || Misc().FileState() == fsOpen) && CommitActiveEdit)
        CommitActiveEdit();
}

TRibbonCommand *TMainForm::RibbonCommand(int id) const { return m_ribbon->Command(id); }

// The function is only stored here and runs at the end of each later ApplyLanguageTexts, so the
// caller sets its first texts itself.
void TMainForm::RegisterRetranslate(std::function<void()> retranslate) { m_retranslate << std::move(retranslate); }

// The returned index is the one ShowHostPage expects.
int TMainForm::AddHostPage(QWidget *page) { return m_host->addWidget(page); }

void TMainForm::ShowHostPage(int index)
{
    m_host->setCurrentIndex(index);
    // The flag's old value is kept because RefreshFileStatus does nothing while the start page is
    // flagged. The flag therefore changes first, and the panels that were left alone in the
    // meantime are filled after it.
    const bool wasShown = m_fStartPageShown;
    m_fStartPageShown = m_startPage && m_host->currentWidget() == m_startPage;
    // The start page has one simple panel for the hints.
    m_status->SetPanelsVisible(!m_fStartPageShown);
    if (wasShown && !m_fStartPageShown) {
        RefreshFileStatus();
        ShowItemCount(m_tree->currentItem());
    }
}

void TMainForm::ShowEditor() { ShowHostPage(m_host->indexOf(m_editor)); }

void TMainForm::SetStartPage(QWidget *page)
{
    m_startPage = page;
    // A page that is already in the stack is not added twice. A null page is allowed and makes
    // AfterShow go straight to the editor.
    if (page && m_host->indexOf(page) < 0)
        m_host->addWidget(page);
}

void TMainForm::SetPreviewShown(bool shown)
{
    // Back from the preview, the ribbon shows the tab that was open before it.
    if (shown && !m_fPreviewShown)
        m_tabBeforePreview = m_ribbon->CurrentTab();
    // Must be worked out before m_fPreviewShown is overwritten. A repeated call with true does not
    // store the tab again either, which would replace the editor's tab with one of the preview.
    const bool leaving = !shown && m_fPreviewShown;
    m_fPreviewShown = shown;
    // The modes change before the tab is chosen, since the editor's tab has to be back in the
    // ribbon before it can be made current.
    m_ribbon->SetApplicationModes(shown ? kModePreview : kModeEditor);
    if (leaving && m_tabBeforePreview >= 0)
        m_ribbon->SetCurrentTab(m_tabBeforePreview);
    if (!shown) {
        RefreshFileStatus();
        ShowItemCount(m_tree->currentItem());
    }
}

int TMainForm::language() const
{
    return Misc().m_nLanguage == ZENT_LANGUAGE_GERMAN ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH;
}

// ------------------------------------------------------------ command line --

bool TMainForm::ReadCommandLine(const QStringList &args)
{
    const TCommandLine line = ParseCommandLine(args);
    // A wrong argument ends the reading with a message, and even a file name given beside it is
    // not opened.
    if (line.Failed()) {
        AfxMessageBox(ZentGetResourceString(Localize_SWrongParam),
                      ZentFormat(Localize_SParamNotSupported, {line.WrongArgument}), mtError, MsgButtons({mbOK}));
        return false;
    }
    if (line.FileName.isEmpty())
        return false;
    // Set before the opening and taken back when it fails: AfterShow reads it to choose between
    // the editor and the start page.
    m_fAutoLoad = true;
    m_elementPath = line.ElementPath;
    if (OpenFileByName)
        OpenFileByName(line.FileName, omCommandLine);
    // The file state decides, not the return value of the opener, so a replaced OpenFileByName has
    // to set the state to count as a success.
    const bool open = Misc().FileState() == fsOpen;
    if (open && !line.ElementPath.isEmpty() && RebuildItemNavigator)
        RebuildItemNavigator(line.ElementPath);
    if (!open)
        m_fAutoLoad = false;
    return open;
}

bool TMainForm::defaultOpen(const QString &fileName, TOpenMode mode)
{
    Q_UNUSED(mode);
    if (!QFileInfo(fileName).isFile()) {
        AfxMessageBox(ZentGetResourceString(Localize_SFileNotFound), fileName, mtError, MsgButtons({mbOK}));
        return false;
    }
    QString error;
    TParseErrorInfo parseError;
    // The state, the name and the title change only after the load succeeded, so a failed load
    // leaves them as they were.
    if (!Model().LoadFromFile(fileName, ftNormal, error, parseError)) {
        AfxMessageBox(ZentGetResourceString(Localize_SErrOpenFile), error.isEmpty() ? fileName : error, mtError,
                      MsgButtons({mbOK}));
        return false;
    }
    Misc().SetOpenFileName(fileName);
    Misc().SetFileType(ftNormal);
    Misc().SetFileState(fsOpen);
    Misc().SetFileModified(false);
    SetTitle(2, fileName);
    UpdateRecentFiles(fileName);
    EnableFileActions(true);
    return true;
}

// ------------------------------------------------------------- title, save --

void TMainForm::SetTitle(int kind, const QString &fileName)
{
    const QString app = ZentGetResourceString(FormMain_Caption);
    // Kind 1 is an unnamed file, 2 to 4 a named one, and others give the bare caption. With
    // "C:/Data/Engine.sym" and kind 2 the title begins with "Engine.sym", while the status panel
    // shows the whole path. arg() gets both texts in one call, so a "%2" within a file name is not
    // taken for a place marker.
    if (kind == 1)
        setWindowTitle(QStringLiteral("%1 - %2").arg(ZentGetResourceString(Localize_SUntitle), app));
    else if (kind >= 2 && kind <= 4)
        setWindowTitle(QStringLiteral("%1 - %2").arg(QFileInfo(fileName).fileName(), app));
    else
        setWindowTitle(app);
    m_status->SetPanelText(spFileName, kind >= 2 ? fileName : QString());
}

bool TMainForm::QuerySaveChanges(bool saveAsOnly)
{
    // The question's rules work on this bundle of values and functions and need no window.
    // ModelDiffers and StillModified are functions, so the model is compared only when the rules
    // ask for it, and then in its state of that moment.
    TSaveQuestion q;
    q.FileModified = Misc().FileModified();
    q.State = Misc().FileState();
    q.FileName = Misc().OpenFileName();
    // With saveAsOnly the file never counts as a normal open one, whatever its state.
    q.NormalFileOpen = !saveAsOnly && Misc().FileState() == fsOpen && Misc().FileType() == ftNormal;
    q.ModelDiffers = [this] { return Model().IsModified(ssNormal); };
    q.Ask = [](const QString &text) {
        return AfxMessageBox(text, mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}));
    };
    // Saving goes through the actions, so beforeAction commits a pending edit first. trigger()
    // reports no result, which is why StillModified asks afterwards whether the save really
    // happened.
    auto run = [this](const char *name) {
        if (QAction *a = Action(QLatin1String(name)))
            a->trigger();
    };
    q.Save = [run] { run("File_Save"); };
    q.SaveAs = [run] { run("File_SaveAs"); };
    q.StillModified = [this] { return Misc().FileModified() || Model().IsModified(ssNormal); };
    q.ClearModified = [this] { Misc().SetFileModified(false); };
    // The qualifier is needed: without it the name would find this member function instead of the
    // free one.
    return symedit::QuerySaveChanges(q);
}

void TMainForm::SetActiveNode(QTreeWidgetItem *node) { Misc().SetActNode(node); }

void TMainForm::SetActiveNodeKind(TNodeKind kind) { Misc().m_actNodeKind = kind; }

// ---------------------------------------------------------------- language --

void TMainForm::ApplyLanguage(bool force)
{
    // The old value is restored rather than set to false, because ApplyLanguageTexts nests the
    // same guard inside this one.
    const bool wasAutomatic = m_fAutomatic;
    m_fAutomatic = true;
    if (Misc().m_nLanguage == 0)
        UseSystemLanguage(force);
    else if (Misc().m_nLanguage == ZENT_LANGUAGE_GERMAN)
        SetGerman(force);
    else
        SetEnglish(force);
    // The ARXML import dialog speaks the stored language (0 automatic).
    if (ArxmlImportLoaded && ArxmlImportLoaded())
        ArxmlInterface().SetLanguage(Misc().m_nLanguage);
    m_fAutomatic = wasAutomatic;
}

void TMainForm::UseSystemLanguage(bool force)
{
    // Both setters store their own language, so the 0 has to be written after them; otherwise the
    // automatic choice would turn into a fixed one.
    if (SystemLanguage && SystemLanguage() == ZENT_LANGUAGE_GERMAN)
        SetGerman(force);
    else
        SetEnglish(force);
    Misc().m_nLanguage = 0;   // automatic stays automatic
}

void TMainForm::SetEnglish(bool force)
{
    Misc().m_nLanguage = ZENT_LANGUAGE_ENGLISH;
    // Without an images module nothing counts as changed, and then only force brings the new
    // texts.
    const bool changed = m_process.Images && m_process.Images->ChangeLanguage(ZENT_LANGUAGE_ENGLISH);
    if (force || changed)
        ApplyLanguageTexts();
}

void TMainForm::SetGerman(bool force)
{
    Misc().m_nLanguage = ZENT_LANGUAGE_GERMAN;
    const bool changed = m_process.Images && m_process.Images->ChangeLanguage(ZENT_LANGUAGE_GERMAN);
    // Applying the texts touches the whole window, so it is left out when the language was already
    // in use and nobody forces it.
    if (force || changed)
        ApplyLanguageTexts();
}

void TMainForm::ApplyLanguageTexts()
{
    const bool wasAutomatic = m_fAutomatic;
    m_fAutomatic = true;
    // The help file's name is a text of the language too, so the help opened from here on follows
    // the switch.
    m_helpFile = ZentGetResourceString(SymEdit_HelpFile);
    QApplication::setApplicationDisplayName(ZentGetResourceString(FormMain_Caption));
    for (const TActionDef &d : actionDefs()) {
        QAction *a = Action(QLatin1String(d.Name));
        a->setText(ZentGetResourceString(*d.Caption));
        // A hint holds several parts parted by a bar: "Open|Opens a file" gives the tool tip
        // "Open" and the status tip "Opens a file". Without a bar the status tip is empty.
        const QString hint = ZentGetResourceString(*d.Hint);
        a->setProperty(kHintProperty, hint);
        a->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        a->setStatusTip(hint.section(QLatin1Char('|'), 1, 1));
    }
    refreshRibbonTexts();
    m_navigatorTitle->setText(ZentGetResourceString(FormMain_Title_ItemNavigator));
    m_propertyHeader->setText(ZentGetResourceString(FormMain_NoProperties));
    m_warningsTitle->setText(ZentGetResourceString(FormMain_Label_Warnings));
    // The order must be that of the pages made in createLayout, since texts and pages are matched
    // by index alone.
    const TResStringRec *tabs[] = {&FormMain_Tab_Elements, &FormMain_Tab_Layout, &FormMain_Tab_Linked,
                                   &FormMain_Tab_Attributes};
    for (int i = 0; i < 4; ++i)
        m_bottomTabs->setTabText(i, ZentGetResourceString(*tabs[i]));
    // The grid words its own state bar and hints: it follows the window (here the
    // language is the one in effect, also while the choice is automatic).
    m_layoutGrid->Grid()->SetLanguage(Misc().GetCurrentLanguage());
    // The file state picks the title: the bare caption without a file, the untitled form for a new
    // file without a name, otherwise the file's name.
    if (windowTitle().isEmpty() || Misc().FileState() == fsNone || Misc().FileState() == fsClose)
        SetTitle(0);
    else if (Misc().FileState() == fsNew && Misc().OpenFileName().isEmpty())
        SetTitle(1);
    else
        SetTitle(Misc().FileType() == ftNormal ? 2 : 3, Misc().OpenFileName());
    // Registered functions run after the window's own texts, so they can replace what was just
    // set, such as the "no properties" header.
    for (const auto &retranslate : std::as_const(m_retranslate))
        retranslate();
    // The status panels speak the new language at once, not at the next selection.
    RefreshFileStatus();
    if (!m_fStartPageShown && !m_fPreviewShown)
        ShowItemCount(m_tree->currentItem());
    m_fAutomatic = wasAutomatic;
}

// ------------------------------------------------------------------ ribbon --

void TMainForm::onCommandCreated(TRibbonCommand *command)
{
    const int id = command->Id();
    const QString actionName = QLatin1String(ActionNameOfCommand(id));
    // A command with an action takes its texts and state from there. Boolean ones also report
    // through OnRibbonToggle, which turns the new value into a trigger of the action.
    if (QAction *action = actionName.isEmpty() ? nullptr : Action(actionName)) {
        BindCommandToAction(command, action, language());
        if (command->IsBoolean())
            command->OnToggle = [this](TRibbonCommand *c, bool value) { OnRibbonToggle(c, value); };
        m_commandList << command;
        return;
    }
    // The range holds the tab and group ids, so a new tab or group needs an id between these two,
    // or it is neither kept nor given a caption.
    if ((id >= CmdTabStart && id <= CmdGroupTools) || id == CmdImportMore || id == CmdHeaderImport
        || id == CmdHeaderPrint || id == CmdRecentDocuments || id == CmdApplicationMenu) {
        m_commandList << command;
        setRibbonCommandTexts(command);
    }
}

void TMainForm::onRibbonLoaded()
{
    // The order counts: the placement sets the window's size, the stored ribbon state can change
    // the ribbon's height, and readPanelSizes works with both.
    refreshRibbonTexts();
    UpdateRecentFiles(QString());
    readWindowPlacement();
    m_ribbon->LoadSettings(ReadRibbonState());   // a damaged or foreign block changes nothing
    readPanelSizes();
}

void TMainForm::setRibbonCommandTexts(TRibbonCommand *command)
{
    // True from SetCommandTexts means the texts are done; what remains are the application menu
    // and the commands of the fixed table.
    if (!command || SetCommandTexts(command, language()))
        return;
    if (command->Id() == CmdApplicationMenu) {
        // Of this hint the first part is the label and the third the keytip; the middle one is not
        // used here.
        const QString hint = ZentGetResourceString(FormMain_Cmd_AppMenu_Hint);
        command->SetLabel(hint.section(QLatin1Char('|'), 0, 0));
        command->SetKeytip(hint.section(QLatin1Char('|'), 2, 2));
        return;
    }
    for (const TFixedText &t : kFixedTexts) {
        if (t.Id != command->Id())
            continue;
        command->SetLabel(ZentGetResourceString(*t.Caption));
        command->SetTooltipTitle(ZentGetResourceString(*t.Caption));
        if (t.Keytip)
            command->SetKeytip(ZentGetResourceString(*t.Keytip));
    }
}

void TMainForm::refreshRibbonTexts()
{
    for (TRibbonCommand *c : std::as_const(m_commandList))
        setRibbonCommandTexts(c);
}

bool TMainForm::SetRibbonChecked(int commandId, bool checked)
{
    for (TRibbonCommand *c : std::as_const(m_commandList)) {
        if (c->Id() != commandId)
            continue;
        // The result tells whether the command is in the list, not whether it took the value: a
        // command that is not boolean is left alone and still gives true.
        if (c->IsBoolean())
            c->SetBooleanValue(checked);
        return true;
    }
    return false;
}

bool TMainForm::SetRibbonEnabled(int commandId, bool enabled)
{
    for (TRibbonCommand *c : std::as_const(m_commandList))
        if (c->Id() == commandId)
            return SetCommandEnabled(c, enabled);
    // False also stands for a command that the list does not hold.
    return false;
}

void TMainForm::SyncRibbonFromActions()
{
    // Copies the enabled state of the actions to their commands once the window is up, so states
    // set before that show in the ribbon; commands without an action are left out.
    for (TRibbonCommand *c : std::as_const(m_commandList))
        if (c->Action())
            c->SetEnabled(c->Action()->isEnabled());
}

void TMainForm::OnRibbonToggle(TRibbonCommand *command, bool value)
{
    QAction *action = command->Action();
    if (!action)
        return;
    // For on = true the action is first set to false, and trigger() then flips it to true, so the
    // handlers see the state the user chose.
    auto run = [&](QAction *a, bool on) {
        // The action's trigger flips a checkable action: start from the other state.
        a->setChecked(!on);
        a->trigger();
    };
    switch (command->Id()) {
    case CmdPreviewPageWidth:
    case CmdPreviewWholePage: {
        if (!value) {
            // Switching either off does nothing: one of the two stays on.
            command->SetBooleanValue(true);
            return;
        }
        // Page width and whole page act like a pair of radio buttons: the other one is switched
        // off in the ribbon and on its action, with setChecked() so that its handlers on triggered
        // do not run.
        const int other = command->Id() == CmdPreviewPageWidth ? CmdPreviewWholePage : CmdPreviewPageWidth;
        SetRibbonChecked(other, false);
        if (TRibbonCommand *o = RibbonCommand(other); o && o->Action())
            o->Action()->setChecked(false);
        run(action, true);
        break;
    }
    default:
        run(action, value);
        break;
    }
}

void TMainForm::UpdateRecentFiles(const QString &fileName)
{
    if (!m_process.Misc)
        return;
    // An empty name adds nothing and only fills the ribbon's list again, which is how
    // onRibbonLoaded uses it.
    if (!fileName.isEmpty())
        Misc().RecentFiles().Add(fileName);
    // Both lists grow together, so one index finds the shown label and the full path;
    // OnRecentItemSelect depends on that.
    QStringList labels, paths;
    for (const TRecentFileList::TEntry &e : Misc().RecentFiles().MenuEntries()) {
        labels << e.Caption;
        paths << e.Path;
    }
    m_ribbon->SetRecentEntries(labels, paths);
}

void TMainForm::OnRecentItemSelect(int index, const QString &label)
{
    // The label is shortened for long paths: the item's description holds the whole path.
    QString file = m_ribbon->RecentDescriptions().value(index, label);
    // A label doubles the ampersand to show it, so "A&&B.sym" becomes "A&B.sym" again before it is
    // used as a file name.
    file.replace(QLatin1String("&&"), QLatin1String("&"));
    // The question comes before the opening: after a Cancel the current file stays open.
    if (OpenFileByName && QuerySaveChanges())
        OpenFileByName(file, omRecent);
}

void TMainForm::EnableFileActions(bool open)
{
    // FileActionStates makes the decisions and this method only gathers its input. A name in the
    // result that has no action here is passed over.
    TFileActionContext c;
    c.Open = open;
    c.Type = Misc().FileType();
    c.State = Misc().FileState();
    c.Format = Model().FormatVersionAsInt();
    c.ArxmlLoaded = ArxmlImportLoaded && ArxmlImportLoaded();
    c.Searched = m_search && m_search->FirstTimeSearched();
    const QHash<QString, bool> states = FileActionStates(c);
    for (auto it = states.begin(); it != states.end(); ++it)
        if (QAction *a = Action(it.key()))
            a->setEnabled(it.value());
}

void TMainForm::EnableImportARXML(bool enabled)
{
    TFileActionContext c;
    // The file is taken as open, so the caller's flag decides together with the file's type and
    // state. Only the ARXML import is taken from the result; the other states are dropped.
    c.Open = true;
    c.ArxmlLoaded = enabled;
    c.Type = Misc().FileType();
    c.State = Misc().FileState();
    Action(QStringLiteral("File_ImportARXML"))->setEnabled(FileActionStates(c).value(QStringLiteral("File_ImportARXML")));
}

void TMainForm::EnableDBCActions(bool enabled)
{
    TFileActionContext c;
    // The caller's flag stands in for an open file here, and only the two DBC entries are used, so
    // other file actions keep their state.
    c.Open = enabled;
    c.Type = Misc().FileType();
    c.State = Misc().FileState();
    const QHash<QString, bool> s = FileActionStates(c);
    Action(QStringLiteral("File_ImportDBC"))->setEnabled(s.value(QStringLiteral("File_ImportDBC")));
    Action(QStringLiteral("File_ExportDBC"))->setEnabled(s.value(QStringLiteral("File_ExportDBC")));
}

int TMainForm::PopupOfTopLevelKind(TNodeKind kind)
{
    switch (kind) {
    case nkEnums: return CmdContextPopupItemNaviMenuEnums;
    case nkSymbols: return CmdContextPopupItemNaviMenuSymbols;
    case nkVirtualVars: return CmdContextPopupItemNaviMenuVirtualVariables;
    case nkSignals: return CmdContextPopupItemNaviMenuSignals;
    case nkMsgKeys: return CmdContextPopupItemNaviMenuMessageKeys;
    case nkMacroKeys: return CmdContextPopupItemNaviMenuMacroKeys;
    // 0 means no menu; the navigator's context menu handler leaves without showing one.
    default: return 0;
    }
}

void TMainForm::ShowContextPopup(int popupId, const QPoint &globalPos) { m_ribbon->ShowContextPopup(popupId, globalPos); }

void TMainForm::BindContextPopup(QAbstractItemView *list, int popupId)
{
    // With any other policy Qt would not emit the signal connected below. It gives viewport
    // coordinates, hence the mapping through the viewport.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list, popupId](const QPoint &pos) {
        ShowContextPopup(popupId, list->viewport()->mapToGlobal(pos));
    });
}

// ---------------------------------------------------------------- settings --

void TMainForm::readWindowPlacement()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QList<QRect> monitors;
    // The available area leaves out task bars and docks, so the placement is judged against the
    // space a window can really use.
    for (QScreen *s : QGuiApplication::screens())
        monitors << s->availableGeometry();
    const TWindowPlacement p = ReadWindowPlacement(screen->availableGeometry(), monitors);
    // The bounds are set before the maximised state, so they become the size the window returns to
    // when it is restored.
    setGeometry(p.Bounds);
    if (p.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::readPanelSizes()
{
    const QSize client = size();
    const TPanelSizes s = ReadPanelSizes(client.width(), client.height(), m_ribbon->sizeHint().height(),
                                         !m_propertyHeader->isHidden());
    // The right side gets the rest: 1000 px with a navigator of 250 gives 250 and 750. A stored
    // width above the window's would make the rest negative, so it stops at 0 and the splitter
    // applies its minimum sizes.
    m_hSplit->setSizes({s.NavigatorWidth, std::max(0, client.width() - s.NavigatorWidth)});
    const int below = client.height() - m_ribbon->sizeHint().height();
    m_vSplit->setSizes({s.PropertyHeight, std::max(0, below - s.PropertyHeight)});
    m_propertyHeader->setVisible(s.HeaderShown);
    QAction *header = Action(QStringLiteral("View_TogglePropHeader"));
    // The header has just been shown or hidden, so the check mark follows silently instead of
    // sending toggled for the same change.
    const QSignalBlocker block(header);
    header->setChecked(s.HeaderShown);
}

void TMainForm::StoreColumnWidth(const TListColumn &column)
{
    // While the program itself changes texts or lists, m_fAutomatic is set and resulting widths
    // are not stored as if the user had chosen them.
    if (!m_fAutomatic)
        symedit::StoreColumnWidth(Model(), column);
}

void TMainForm::SaveEditorSettings()
{
    WriteEditorSettings(Misc(), Model(), m_options);
    WriteDbcOptions(Misc());
    QByteArray state;
    // When the ribbon gives no state, the stored one stays instead of being overwritten with an
    // empty block.
    if (m_ribbon->SaveSettings(state))
        WriteRibbonState(state);
    TPanelSizes panels;
    const QList<int> h = m_hSplit->sizes(), v = m_vSplit->sizes();
    panels.NavigatorWidth = h.value(0);
    panels.PropertyHeight = v.value(0);
    // isHidden() tells whether the header itself was switched off. isVisible() would also be false
    // while the start page covers the editor, and the header would then be stored as off.
    panels.HeaderShown = !m_propertyHeader->isHidden();
    WritePanelSizes(panels);
    // A maximised window keeps its restored size for the next start.
    WriteWindowPlacement(normalGeometry().isValid() ? normalGeometry() : geometry(), isMaximized());
}

// ------------------------------------------------------------- show, close --

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Showing the window again, as after minimising, must not run the first-time steps once more.
    if (m_fShownOnce)
        return;
    m_fShownOnce = true;
    // The ribbon's commands exist already: one queued call replaces the retries.
    QMetaObject::invokeMethod(this, [this] { AfterShow(); }, Qt::QueuedConnection);
}

void TMainForm::AfterShow()
{
    SyncRibbonFromActions();
    // A file from the command line, or no start page at all, leads to the editor.
    if (m_fAutoLoad || !m_startPage)
        ShowEditor();
    else
        ShowHostPage(m_host->indexOf(m_startPage));
    switch (Misc().FileState()) {
    // The title is set again from the file state, since a file may have been opened before the
    // window was shown.
    case fsOpen: SetTitle(Misc().FileType() == ftNormal ? 2 : 3, Misc().OpenFileName()); break;
    case fsNew: SetTitle(Misc().OpenFileName().isEmpty() ? 1 : 2, Misc().OpenFileName()); break;
    default: SetTitle(0); break;
    }
}

int TMainForm::FocusedHelpContext() const
{
    QWidget *focus = QApplication::focusWidget();
    // In the property area the topic follows the kind of the selected node, because the same
    // widgets serve several kinds. A kind without a topic of its own gives 0 and falls to the
    // focused widget's context.
    if (focus && (focus == m_notebook || m_notebook->isAncestorOf(focus))) {
        const TTreeNodeData *data = NodeDataOf(m_tree->currentItem());
        if (const int byKind = data ? PropertyHelpContext(data->Kind()) : 0)
            return byKind;
    }
    return WidgetHelpContext(focus);
}

void TMainForm::ShowHelp(int context) { showHelpTopic(HelpTopic(context)); }

void TMainForm::showHelpTopic(const QString &topic)
{
    // The help file is looked for in the Help folder beside the program, under the name
    // ApplyLanguageTexts took from the current language.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/") + m_helpFile;
    ZentShowHelpFile(path, topic, ZentGetResourceString(Localize_SHelpFileMissing));
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only the flag is set; the event goes on through the base class and triggers the action,
    // which reads the flag.
    if (event->type() == QEvent::Shortcut && watched == Action(QStringLiteral("Help_Contents")))
        m_fHelpByKey = true;
    if (event->type() == QEvent::Wheel && watched == m_notebook->viewport()) {
        // The pages scroll only while the property area has the focus, by one step plus 2 px.
        QWidget *focus = QApplication::focusWidget();
        // True swallows the event, so the wheel does not move the pages while the user works in
        // the tree or a list.
        if (!focus || (focus != m_notebook && !m_notebook->isAncestorOf(focus)))
            return true;
        const int steps = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
        QScrollBar *bar = m_notebook->verticalScrollBar();
        // A positive delta means the wheel was turned away from the user, which scrolls up, hence
        // the minus: a delta of 240 is two steps back. setValue() keeps the result within the
        // bar's range.
        bar->setValue(bar->value() - steps * (kPropertyWheelStep + 2));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::changeEvent(QEvent *event)
{
    // The base class handles the change first. The queued function tests OnActivated again,
    // because it may have been cleared before the call is carried out.
    QMainWindow::changeEvent(event);
    // Queued: the check may ask, and a question inside the activation would re-enter it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && OnActivated)
        QMetaObject::invokeMethod(this, [this] { if (OnActivated) OnActivated(); }, Qt::QueuedConnection);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Closing during the preview only leaves the preview: no question is asked, nothing is stored
    // and the window stays until it is closed again.
    if (m_fPreviewShown) {
        if (ClosePreview)
            ClosePreview();
        else
            SetPreviewShown(false);
        event->ignore();
        return;
    }
    // False means the user cancelled or the saving did not go through, so the window stays open.
    if (!QuerySaveChanges()) {
        event->ignore();
        return;
    }
    // Settings are written only once the close is certain, while the splitters and the ribbon
    // still hold their state.
    SaveEditorSettings();
    event->accept();
}

// ---------------------------------------------------------- options, about --

void TMainForm::optionsExecute()
{
    // The typed text is committed before the dialog opens, since ApplyOptions may rebuild the
    // navigator and show the node afresh, which would lose it.
    if (CommitActiveEdit)
        CommitActiveEdit();
    // Taken before the dialog opens, because ApplyOptions finds what changed by comparing it with
    // the values then in Misc(). A cancelled dialog applies nothing.
    const TOptionsSnapshot before = TakeOptionsSnapshot();
    if (ShowOptionsDialog && ShowOptionsDialog())
        ApplyOptions(before);
}

TMainForm::TOptionsSnapshot TMainForm::TakeOptionsSnapshot() const
{
    // Only options whose change costs work or a write are kept; ApplyOptions sets the others
    // without comparing.
    TOptionsSnapshot s;
    s.NumberFormat = Misc().m_NumberFrmt;
    s.ColorStyle = Misc().m_AppColorStyle;
    s.Language = Misc().m_nLanguage;
    s.OptimizeEnums = Misc().m_fCANdbOptimizeEnums;
    s.AssignMuxVtNames = Misc().m_fCANdbAssignMuxVtNames;
    return s;
}

void TMainForm::ApplyOptions(const TOptionsSnapshot &before)
{
    statusBar()->setVisible(Misc().m_fSBarVisible);
    // setChecked() does not emit triggered, so beforeAction stays out of it and the option does
    // not mark the file as modified. The ribbon's button is set on its own in the next line.
    Action(QStringLiteral("Layout_InvertBitIndex"))->setChecked(Misc().LayoutBitIndex() > 0);
    SetRibbonChecked(CmdInvertBitIndex, Misc().LayoutBitIndex() > 0);
    if (before.ColorStyle != Misc().m_AppColorStyle && ApplyThemeColors)
        ApplyThemeColors();
    if (before.NumberFormat != Misc().m_NumberFrmt) {
        // The model gets the new format before the navigator is rebuilt, so the nodes are made
        // with it.
        Model().SetNumberFormat(Misc().m_NumberFrmt);
        if (RebuildItemNavigator)
            RebuildItemNavigator(QStringList());
    }
    // The open page, layout and list take the new settings (number format, colours) at once.
    if (ShowSelectedNodeAgain)
        ShowSelectedNodeAgain();
    if (before.Language != Misc().m_nLanguage) {
        // The language is applied before it is written; an automatic choice is 0 again by then, so
        // 0 is what gets stored.
        ApplyLanguage(true);
        WriteLanguageSetting(Misc());
    }
    if (before.OptimizeEnums != Misc().m_fCANdbOptimizeEnums || before.AssignMuxVtNames != Misc().m_fCANdbAssignMuxVtNames)
        WriteDbcOptions(Misc());
}

void TMainForm::aboutExecute()
{
    TInfoDlg dialog(this);
    // Without a desktop the dialog is built but not run, so a modal loop cannot wait for a user
    // who is not there.
    if (DesktopAvailable())
        dialog.exec();
}

} // namespace symedit
