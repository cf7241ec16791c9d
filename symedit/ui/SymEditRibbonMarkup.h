/*
 * Numbers the ribbon's tabs, groups, commands and context menus in one enumeration and gives the
 * application modes as bits. SymEditRibbonMarkup hands out the markup as a TRibbonMarkup, and
 * ActionNameOfCommand turns a command number into the name of the action behind it. The
 * enumerators link the two, so a number has to mean the same command on both sides.
 */
#pragma once

// The symbol editor's ribbon: command identifiers, names, kinds, default
// texts, images and placement, and the table from identifier to the window's
// action.

#include "platform/ribbon/RibbonMarkup.h"

namespace symedit {

// Each value is written out, so adding or removing an enumerator leaves the others' numbers alone.
// The numbering has gaps, for example 23, 26 to 30, 63, 64, 74 and 91, so the values cannot be
// walked as an unbroken range.
enum TSymEditCommandId {
    CmdTabStart = 2, CmdTabEdit = 3, CmdTabView = 4, CmdTabPrint = 5,
    CmdGroupFile = 6, CmdGroupExtern = 7, CmdGroupPrint = 8, CmdGroupEnums = 9, CmdGroupSymbols = 10,
    CmdGroupHelp = 11, CmdGroupSearch = 12, CmdGroupNavigation = 13, CmdGroupView = 14, CmdGroupZoom = 15,
    CmdGroupClose = 16, CmdGroupItems = 17, CmdGroupColumns = 18, CmdGroupLayout = 19, CmdGroupTools = 20,
    CmdNew = 21, CmdOpen = 22, CmdSave = 24, CmdSaveAs = 25, CmdClose = 31, CmdImportDBC = 32,
    CmdImportARXML = 33, CmdImportMore = 34, CmdHeaderImport = 35, CmdExportDBC = 36, CmdObfuscate = 37,
    CmdSymbolsInsight = 38, CmdSearch = 39, CmdSearchForward = 40, CmdSearchBackward = 41, CmdPreview = 42,
    CmdPrint = 43, CmdPrintSetup = 44, CmdPrintMore = 45, CmdHeaderPrint = 46, CmdOptions = 47, CmdExit = 48,
    CmdAddEnum = 49, CmdAddValue = 50, CmdEditValue = 51, CmdDeleteValue = 52, CmdAddSymbol = 53,
    CmdAddMultiplexer = 54, CmdAddVariable = 55, CmdAddVirtualVariable = 56, CmdAddSignalMore = 57,
    CmdAddSignal = 58, CmdAddAssignedSignal = 59, CmdAddMessageKey = 60, CmdAddMacroKey = 61,
    CmdHelpContents = 62, CmdAbout = 65, CmdPreviewNextPage = 66, CmdPreviewPrevPage = 67,
    CmdPreviewMargins = 68, CmdPreviewNumbers = 69, CmdPreviewPageWidth = 70, CmdPreviewWholePage = 71,
    CmdPreviewZoomIn = 72, CmdPreviewZoomOut = 73, CmdPreviewClose = 75, CmdRecentDocuments = 76,
    CmdPrintQuick = 77, CmdClone = 78, CmdRename = 79, CmdDelete = 80, CmdRefresh = 81,
    CmdSortAscending = 82, CmdSortDescending = 83, CmdShowAsHex = 84, CmdColumnConfigure = 85,
    CmdColumnReset = 86, CmdBringToFront = 87, CmdSendToBack = 88, CmdInvertBitIndex = 89,
    CmdApplicationMenu = 90, CmdContextPopupItemNaviMenuAllItems = 92, CmdContextPopupItemNaviMenuEnums = 93,
    CmdContextPopupItemNaviMenuSymbols = 94, CmdContextPopupItemNaviMenuVirtualVariables = 95,
    CmdContextPopupItemNaviMenuSignals = 96, CmdContextPopupItemNaviMenuMessageKeys = 97,
    CmdContextPopupItemNaviMenuMacroKeys = 98, CmdContextPopupEnumValuesMenu = 99,
    CmdContextPopupColumnMenu = 100, CmdContextPopupLayoutMenu = 101, CmdQuickAccessToolbar = 102,
    CmdConvert = 103,
};

// Application modes: the editor and the print preview.
inline constexpr unsigned kModeEditor = 1u << 0;
// The modes are separate bits, 1 and 2, so one mask can name both: kModeEditor | kModePreview is
// 3.
inline constexpr unsigned kModePreview = 1u << 1;

// The reference is const, so callers can read the markup but not change it through it.
const TRibbonMarkup &SymEditRibbonMarkup();

// The name of the action a command stands for ("File_New"); empty for none.
const char *ActionNameOfCommand(int commandId);

} // namespace symedit
