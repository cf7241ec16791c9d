#include "plotbrowser/LocalizationResStrings.h"

namespace PlotBrowser {

namespace {

const TResStringRec *const kTexts[] = {
    &AfxTools_AfxMsgBoxConfirmation,
    &AfxTools_AfxMsgBoxError,
    &AfxTools_AfxMsgBoxInformation,
    &AfxTools_AfxMsgBoxWarning,
    &DlgAbout_AllRightsReserved,
    &DlgAbout_Caption,
    &DlgAbout_Copyright,
    &Main_ApplicationExit,
    &Main_Close,
    &Main_CSVFilter,
    &Main_EditCopy,
    &Main_EditCopyHint,
    &Main_EditCursor,
    &Main_EditCursorHint,
    &Main_EditScroll,
    &Main_EditScrollHint,
    &Main_EditSelect,
    &Main_EditSelectHint,
    &Main_EditZoom,
    &Main_EditZoomBox,
    &Main_EditZoomBoxHint,
    &Main_EditZoomHint,
    &Main_EditZoomIn,
    &Main_EditZoomInHint,
    &Main_EditZoomOut,
    &Main_EditZoomOutHint,
    &Main_FileExportCSV,
    &Main_FileExportCSVHint,
    &Main_FileOpen,
    &Main_FileOpenHint,
    &Main_FilePrint,
    &Main_FilePrintHint,
    &Main_FilePrintPreview,
    &Main_FileSave,
    &Main_FileSaveHint,
    &Main_HelpAbout,
    &Main_HelpAboutHint,
    &Main_LanguageAuto,
    &Main_LanguageEnglish,
    &Main_LanguageGerman,
    &Main_MenuColumnSeparator,
    &Main_MenuDecimalSeparator,
    &Main_MenuEdit,
    &Main_MenuExportSettings,
    &Main_MenuFile,
    &Main_MenuHelp,
    &Main_MenuLanguage,
    &Main_PlotAll,
    &Main_PlotChannel,
    &Main_PlotDeltaX,
    &Main_PlotEmpty,
    &Main_PlotFilter,
    &Main_PlotFrequency,
    &Main_PlotNoChannel,
    &Main_PlotPeakPeak,
    &Main_PlotSnapToDataPoint,
    &Main_PlotStyle,
    &Main_PlotValueX,
    &Main_PlotValueXY,
    &Main_PlotValueY,
    &Main_PlotValueYScope,
    &Main_SeparatorAutomatic,
    &Main_SeparatorComma,
    &Main_SeparatorPoint,
    &Main_SeparatorSemicolon,
    &Main_Settings,
    &Main_ZoomToFit,
    &Menus_Ctrl,
    &Menus_Shift,
};

void AddStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : kTexts)
        s.Add(*r);
}

} // namespace

void RegisterPlotBrowserStrings()
{
    static bool done = false;
    if (!done)
        ResourceStringsRepository().RegisterStrings(AddStrings);
    done = true;
}

int PlotBrowserStringCount() { return int(sizeof kTexts / sizeof kTexts[0]); }

const TResStringRec *PlotBrowserString(int index) { return kTexts[index]; }

} // namespace PlotBrowser
