#include "symedit/ui/SymEditRibbonMarkup.h"

#include <QHash>

namespace symedit {

namespace {

using K = TRibbonCommandKind;

struct TBinding
{
    int Id;
    const char *Action;
};

// Identifier to action, for every command that stands for one.
constexpr TBinding kBindings[] = {
    {CmdNew, "File_New"}, {CmdOpen, "File_Open"}, {CmdSave, "File_Save"}, {CmdSaveAs, "File_SaveAs"},
    {CmdClose, "File_Close"}, {CmdImportDBC, "File_ImportDBC"}, {CmdImportARXML, "File_ImportARXML"},
    {CmdExportDBC, "File_ExportDBC"}, {CmdObfuscate, "File_Obfuscate"}, {CmdSymbolsInsight, "Edit_SymbolsInsight"},
    {CmdSearch, "Edit_Search"}, {CmdSearchForward, "Edit_SearchForward"}, {CmdSearchBackward, "Edit_SearchBackward"},
    {CmdPreview, "File_PrintPreview"}, {CmdPrint, "File_Print"}, {CmdPrintSetup, "Print_Setup"},
    {CmdOptions, "Tools_Options"}, {CmdExit, "Application_Exit"}, {CmdAddEnum, "Edit_AddEnum"},
    {CmdAddValue, "Edit_EnumAddValue"}, {CmdEditValue, "Edit_EnumEditValue"}, {CmdDeleteValue, "Edit_EnumDelValue"},
    {CmdAddSymbol, "Edit_AddSymbol"}, {CmdAddMultiplexer, "Edit_AddMultiplexer"}, {CmdAddVariable, "Edit_AddVariable"},
    {CmdAddVirtualVariable, "Edit_AddVirtualVariable"}, {CmdAddSignal, "Edit_AddSignal"},
    {CmdAddAssignedSignal, "Edit_AddAssignedSignal"}, {CmdAddMessageKey, "Edit_AddMsgKey"},
    {CmdAddMacroKey, "Edit_AddMacroKey"}, {CmdHelpContents, "Help_Contents"}, {CmdAbout, "Help_About"},
    {CmdPreviewNextPage, "Preview_NextPage"}, {CmdPreviewPrevPage, "Preview_PrevPage"},
    {CmdPreviewMargins, "Preview_Margins"}, {CmdPreviewNumbers, "Preview_Numbers"},
    {CmdPreviewPageWidth, "Preview_PageWidth"}, {CmdPreviewWholePage, "Preview_WholePage"},
    {CmdPreviewZoomIn, "Preview_ZoomIn"}, {CmdPreviewZoomOut, "Preview_ZoomOut"}, {CmdPreviewClose, "Preview_Close"},
    {CmdPrintQuick, "Print_Quick"}, {CmdClone, "Edit_CloneItem"}, {CmdRename, "Edit_RenameItem"},
    {CmdDelete, "Edit_DeleteItem"}, {CmdRefresh, "View_RefreshItemNavigator"},
    {CmdSortAscending, "Edit_EnumSortByValuesAsc"}, {CmdSortDescending, "Edit_EnumSortByValuesDesc"},
    {CmdShowAsHex, "Edit_EnumShowHexValue"}, {CmdColumnConfigure, "Elements_ConfigureColumns"},
    {CmdColumnReset, "Elements_ResetColumns"}, {CmdBringToFront, "Layout_BringToFront"},
    {CmdSendToBack, "Layout_SendToBack"}, {CmdInvertBitIndex, "Layout_InvertBitIndex"}, {CmdConvert, "File_Convert"},
};

// Standard verbs by their icon theme name; the editor's own by our pictures.
QString own(int id) { return QStringLiteral(":/SymEditImages/cmd%1.svg").arg(id); }

TRibbonMarkup build()
{
    TRibbonMarkup m;
    auto cmd = [&m](int id, const char *name, K kind, const char *label, const char *keytip = "",
                    const QString &image = QString()) {
        m.Commands.push_back({id, QString::fromLatin1(name), kind, QString::fromUtf8(label),
                              QString::fromLatin1(keytip), image});
    };
    cmd(CmdTabStart, "CmdTabStart", K::Tab, "Start", "S");
    cmd(CmdTabEdit, "CmdTabEdit", K::Tab, "Edit", "E");
    cmd(CmdTabView, "CmdTabView", K::Tab, "View", "V");
    cmd(CmdTabPrint, "CmdTabPrint", K::Tab, "Print", "P");
    const struct { int id; const char *name; const char *label; } groups[] = {
        {CmdGroupFile, "CmdGroupFile", "File"}, {CmdGroupExtern, "CmdGroupExtern", "External"},
        {CmdGroupPrint, "CmdGroupPrint", "Print"}, {CmdGroupEnums, "CmdGroupEnums", "Enums"},
        {CmdGroupSymbols, "CmdGroupSymbols", "Symbols"}, {CmdGroupHelp, "CmdGroupHelp", "Help"},
        {CmdGroupSearch, "CmdGroupSearch", "Search"}, {CmdGroupNavigation, "CmdGroupNavigation", "Preview"},
        {CmdGroupView, "CmdGroupView", "View"}, {CmdGroupZoom, "CmdGroupZoom", "Zoom"},
        {CmdGroupClose, "CmdGroupClose", "Close"}, {CmdGroupItems, "CmdGroupItems", "Item Navigator"},
        {CmdGroupColumns, "CmdGroupColumns", "Columns"}, {CmdGroupLayout, "CmdGroupLayout", "Layout"},
        {CmdGroupTools, "CmdGroupTools", "Tools"}};
    for (const auto &g : groups)
        cmd(g.id, g.name, K::Group, g.label, "", own(g.id));
    const struct { int id; const char *name; K kind; const char *label; QString image; } commands[] = {
        {CmdNew, "CmdNew", K::Button, "New", QStringLiteral("document-new")},
        {CmdOpen, "CmdOpen", K::Button, "Open", QStringLiteral("document-open")},
        {CmdSave, "CmdSave", K::Button, "Save", QStringLiteral("document-save")},
        {CmdSaveAs, "CmdSaveAs", K::Button, "Save As", QStringLiteral("document-save-as")},
        {CmdClose, "CmdClose", K::Button, "Close", own(CmdClose)},
        {CmdImportDBC, "CmdImportDBC", K::Button, "Import DBC", own(CmdImportDBC)},
        {CmdImportARXML, "CmdImportARXML", K::Button, "Import ARXML", own(CmdImportARXML)},
        {CmdImportMore, "CmdImportMore", K::DropDown, "I&mport", own(CmdImportMore)},
        {CmdHeaderImport, "CmdHeaderImport", K::MenuGroupHeader, "Import from external source", QString()},
        {CmdExportDBC, "CmdExportDBC", K::Button, "Export DBC", own(CmdExportDBC)},
        {CmdObfuscate, "CmdObfuscate", K::Button, "Obfuscate", own(CmdObfuscate)},
        {CmdSymbolsInsight, "CmdSymbolsInsight", K::Button, "Symbols Insight", own(CmdSymbolsInsight)},
        {CmdSearch, "CmdSearch", K::Button, "Search", QStringLiteral("edit-find")},
        {CmdSearchForward, "CmdSearchForward", K::Button, "Search Forward", QStringLiteral("go-next")},
        {CmdSearchBackward, "CmdSearchBackward", K::Button, "Search Backward", QStringLiteral("go-previous")},
        {CmdPreview, "CmdPreview", K::Button, "Print Preview", QStringLiteral("document-print-preview")},
        {CmdPrint, "CmdPrint", K::Button, "Print", QStringLiteral("document-print")},
        {CmdPrintSetup, "CmdPrintSetup", K::Button, "Print Setup", QStringLiteral("document-properties")},
        {CmdPrintMore, "CmdPrintMore", K::SplitButton, "Print", QStringLiteral("document-print")},
        {CmdHeaderPrint, "CmdHeaderPrint", K::MenuGroupHeader, "Preview and print the document", QString()},
        {CmdOptions, "CmdOptions", K::Button, "Options", own(CmdOptions)},
        {CmdExit, "CmdExit", K::Button, "Exit", QStringLiteral("system-log-out")},
        {CmdAddEnum, "CmdAddEnum", K::Button, "Add Enum", own(CmdAddEnum)},
        {CmdAddValue, "CmdAddValue", K::Button, "Add Value", QStringLiteral("list-add")},
        {CmdEditValue, "CmdEditValue", K::Button, "Edit Value", own(CmdEditValue)},
        {CmdDeleteValue, "CmdDeleteValue", K::Button, "Delete Value", QStringLiteral("list-remove")},
        {CmdAddSymbol, "CmdAddSymbol", K::Button, "Add Symbol", own(CmdAddSymbol)},
        {CmdAddMultiplexer, "CmdAddMultiplexer", K::Button, "Add Multiplexer", own(CmdAddMultiplexer)},
        {CmdAddVariable, "CmdAddVariable", K::Button, "Add Variable", own(CmdAddVariable)},
        {CmdAddVirtualVariable, "CmdAddVirtualVariable", K::Button, "Add Virtual Variable", own(CmdAddVirtualVariable)},
        {CmdAddSignalMore, "CmdAddSignalMore", K::SplitButton, "Add Signal", own(CmdAddSignal)},
        {CmdAddSignal, "CmdAddSignal", K::Button, "Add Signal", own(CmdAddSignal)},
        {CmdAddAssignedSignal, "CmdAddAssignedSignal", K::Button, "Assign Signal", own(CmdAddAssignedSignal)},
        {CmdAddMessageKey, "CmdAddMessageKey", K::Button, "Add Message Key", own(CmdAddMessageKey)},
        {CmdAddMacroKey, "CmdAddMacroKey", K::Button, "Add Macro Key", own(CmdAddMacroKey)},
        {CmdHelpContents, "CmdHelpContents", K::Button, "Help Contents", QStringLiteral("help-browser")},
        {CmdAbout, "CmdAbout", K::Button, "About", own(CmdAbout)},
        {CmdPreviewNextPage, "CmdPreviewNextPage", K::Button, "Next Page", QStringLiteral("go-next")},
        {CmdPreviewPrevPage, "CmdPreviewPrevPage", K::Button, "Previous Page", QStringLiteral("go-previous")},
        {CmdPreviewMargins, "CmdPreviewMargins", K::Toggle, "Show Margins", own(CmdPreviewMargins)},
        {CmdPreviewNumbers, "CmdPreviewNumbers", K::Toggle, "Show Numbers", own(CmdPreviewNumbers)},
        {CmdPreviewPageWidth, "CmdPreviewPageWidth", K::Toggle, "Page Width", own(CmdPreviewPageWidth)},
        {CmdPreviewWholePage, "CmdPreviewWholePage", K::Toggle, "Whole Page", own(CmdPreviewWholePage)},
        {CmdPreviewZoomIn, "CmdPreviewZoomIn", K::Button, "Zoom In", own(CmdPreviewZoomIn)},
        {CmdPreviewZoomOut, "CmdPreviewZoomOut", K::Button, "Zoom Out", own(CmdPreviewZoomOut)},
        {CmdPreviewClose, "CmdPreviewClose", K::Button, "Close Print Preview", own(CmdPreviewClose)},
        {CmdRecentDocuments, "CmdRecentDocuments", K::RecentItems, "&Recent Files", QString()},
        {CmdPrintQuick, "CmdPrintQuick", K::Button, "Quick Print", own(CmdPrintQuick)},
        {CmdClone, "CmdClone", K::Button, "Clone", QStringLiteral("edit-copy")},
        {CmdRename, "CmdRename", K::Button, "Rename", own(CmdRename)},
        {CmdDelete, "CmdDelete", K::Button, "Delete", QStringLiteral("edit-delete")},
        {CmdRefresh, "CmdRefresh", K::Button, "Refresh", QStringLiteral("view-refresh")},
        {CmdSortAscending, "CmdSortAscending", K::Button, "Sort Ascending", own(CmdSortAscending)},
        {CmdSortDescending, "CmdSortDescending", K::Button, "Sort Descending", own(CmdSortDescending)},
        {CmdShowAsHex, "CmdShowAsHex", K::Toggle, "Show as Hex", own(CmdShowAsHex)},
        {CmdColumnConfigure, "CmdColumnConfigure", K::Button, "Configure Columns", own(CmdColumnConfigure)},
        {CmdColumnReset, "CmdColumnReset", K::Button, "Reset Columns", own(CmdColumnReset)},
        {CmdBringToFront, "CmdBringToFront", K::Button, "Bring to Front", own(CmdBringToFront)},
        {CmdSendToBack, "CmdSendToBack", K::Button, "Send to Back", own(CmdSendToBack)},
        {CmdInvertBitIndex, "CmdInvertBitIndex", K::Toggle, "Invert Bit Index", own(CmdInvertBitIndex)},
        {CmdApplicationMenu, "CmdApplicationMenu", K::ApplicationMenu, "File", QString()},
        {CmdQuickAccessToolbar, "CmdQuickAccessToolbar", K::QuickAccessToolbar, "", QString()},
        {CmdConvert, "CmdConvert", K::Button, "Convert", own(CmdConvert)},
    };
    for (const auto &c : commands)
        cmd(c.id, c.name, c.kind, c.label, "", c.image);
    const struct { int id; const char *name; } popups[] = {
        {CmdContextPopupItemNaviMenuAllItems, "CmdContextPopupItemNaviMenuAllItems"},
        {CmdContextPopupItemNaviMenuEnums, "CmdContextPopupItemNaviMenuEnums"},
        {CmdContextPopupItemNaviMenuSymbols, "CmdContextPopupItemNaviMenuSymbols"},
        {CmdContextPopupItemNaviMenuVirtualVariables, "CmdContextPopupItemNaviMenuVirtualVariables"},
        {CmdContextPopupItemNaviMenuSignals, "CmdContextPopupItemNaviMenuSignals"},
        {CmdContextPopupItemNaviMenuMessageKeys, "CmdContextPopupItemNaviMenuMessageKeys"},
        {CmdContextPopupItemNaviMenuMacroKeys, "CmdContextPopupItemNaviMenuMacroKeys"},
        {CmdContextPopupEnumValuesMenu, "CmdContextPopupEnumValuesMenu"},
        {CmdContextPopupColumnMenu, "CmdContextPopupColumnMenu"},
        {CmdContextPopupLayoutMenu, "CmdContextPopupLayoutMenu"}};
    for (const auto &p : popups)
        cmd(p.id, p.name, K::ContextPopup, "");

    using C = TRibbonControl;
    const TRibbonControl importMenu(CmdImportMore, 0, CmdHeaderImport, {CmdImportDBC, CmdImportARXML}, kModeEditor);
    const TRibbonControl printMenu(CmdPrintMore, CmdPrint, CmdHeaderPrint,
                                   {CmdPrint, CmdPrintQuick, CmdPrintSetup, CmdPreview});
    m.ApplicationMenu = CmdApplicationMenu;
    m.MenuGroups = {
        {C(CmdNew), C(CmdOpen), C(CmdSave), C(CmdSaveAs), C(CmdClose, kModeEditor)},
        {importMenu, C(CmdExportDBC, kModeEditor)},
        {C(CmdObfuscate, kModeEditor), C(CmdConvert, kModeEditor)},
        {printMenu},
        {C(CmdOptions), C(CmdExit)}};
    m.RecentItems = CmdRecentDocuments;
    m.RecentPlaces = 20;
    m.QuickAccessToolbar = CmdQuickAccessToolbar;
    m.QuickAccessOffered = {CmdNew, CmdOpen, CmdSave, CmdSymbolsInsight};
    m.QuickAccessShown = {CmdNew, CmdOpen, CmdSymbolsInsight};

    const TRibbonControl signalSplit(CmdAddSignalMore, CmdAddSignal, 0, {CmdAddSignal, CmdAddAssignedSignal});
    m.Tabs = {
        {CmdTabStart,
         {{CmdGroupFile, {C(CmdNew), C(CmdOpen), C(CmdSave), C(CmdSaveAs), C(CmdClose)}},
          {CmdGroupExtern, {C(CmdImportDBC), C(CmdImportARXML), C(CmdExportDBC)}},
          {CmdGroupPrint, {C(CmdPreview), C(CmdPrintSetup), C(CmdPrint), C(CmdPrintQuick)}},
          {CmdGroupSearch, {C(CmdSymbolsInsight), C(CmdSearch), C(CmdSearchBackward), C(CmdSearchForward)}},
          {CmdGroupTools, {C(CmdOptions), C(CmdObfuscate), C(CmdConvert)}},
          {CmdGroupHelp, {C(CmdHelpContents), C(CmdAbout)}}},
         kModeEditor},
        {CmdTabEdit,
         {{CmdGroupEnums, {C(CmdAddEnum), C(CmdAddValue), C(CmdDeleteValue), C(CmdEditValue), C(CmdSortAscending),
                           C(CmdSortDescending), C(CmdShowAsHex)}},
          {CmdGroupSymbols, {C(CmdAddSymbol), C(CmdAddMultiplexer), C(CmdAddVariable), C(CmdAddVirtualVariable),
                             signalSplit, C(CmdAddMessageKey), C(CmdAddMacroKey)}},
          {CmdGroupItems, {C(CmdClone), C(CmdRename), C(CmdDelete), C(CmdRefresh)}}},
         kModeEditor},
        {CmdTabView,
         {{CmdGroupColumns, {C(CmdColumnConfigure), C(CmdColumnReset)}},
          {CmdGroupLayout, {C(CmdBringToFront), C(CmdSendToBack), C(CmdInvertBitIndex)}}},
         kModeEditor},
        {CmdTabPrint,
         {{CmdGroupPrint, {C(CmdPrint), C(CmdPrintSetup)}},
          {CmdGroupView, {C(CmdPreviewMargins), C(CmdPreviewNumbers)}},
          {CmdGroupNavigation, {C(CmdPreviewPrevPage), C(CmdPreviewNextPage)}},
          {CmdGroupZoom, {C(CmdPreviewWholePage), C(CmdPreviewPageWidth), C(CmdPreviewZoomIn), C(CmdPreviewZoomOut)}},
          {CmdGroupClose, {C(CmdPreviewClose)}}},
         kModePreview},
    };
    const QList<int> itemCommands{CmdClone, CmdRename, CmdDelete};
    m.Popups = {
        {CmdContextPopupItemNaviMenuAllItems,
         {{CmdAddEnum}, {CmdAddSymbol, CmdAddMultiplexer, CmdAddVariable}, {CmdAddVirtualVariable}, {CmdAddSignal},
          {CmdAddAssignedSignal}, {CmdAddMessageKey, CmdAddMacroKey}, itemCommands, {CmdRefresh}}},
        {CmdContextPopupItemNaviMenuEnums, {{CmdAddEnum}, itemCommands, {CmdRefresh}}},
        {CmdContextPopupItemNaviMenuSymbols,
         {{CmdAddSymbol, CmdAddMultiplexer, CmdAddVariable}, {CmdAddAssignedSignal}, itemCommands, {CmdRefresh}}},
        {CmdContextPopupItemNaviMenuVirtualVariables, {{CmdAddVirtualVariable}, itemCommands, {CmdRefresh}}},
        {CmdContextPopupItemNaviMenuSignals, {{CmdAddSignal}, itemCommands, {CmdRefresh}}},
        {CmdContextPopupItemNaviMenuMessageKeys, {{CmdAddMessageKey}, {CmdDelete}, {CmdRefresh}}},
        {CmdContextPopupItemNaviMenuMacroKeys, {{CmdAddMacroKey}, {CmdDelete}, {CmdRefresh}}},
        {CmdContextPopupEnumValuesMenu,
         {{CmdAddValue, CmdDeleteValue, CmdEditValue}, {CmdSortAscending, CmdSortDescending}, {CmdShowAsHex}}},
        {CmdContextPopupColumnMenu, {{CmdColumnConfigure, CmdColumnReset}}},
        {CmdContextPopupLayoutMenu, {{CmdBringToFront, CmdSendToBack}, {CmdInvertBitIndex}}},
    };
    return m;
}

} // namespace

const TRibbonMarkup &SymEditRibbonMarkup()
{
    static const TRibbonMarkup markup = build();
    return markup;
}

const char *ActionNameOfCommand(int commandId)
{
    for (const TBinding &b : kBindings)
        if (b.Id == commandId)
            return b.Action;
    return "";
}

} // namespace symedit
