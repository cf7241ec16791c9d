/*
 * Collects the add-in's texts for the shared resource string store and switches the plotter
 * between English and German. The table of texts is added through a registration object at
 * namespace scope, so this happens without a call from the add-in's own code.
 * ApplyPlotAddInLanguage settles on one language and hands the same number to the chart,
 * properties, model and common texts, so that the parts of a plot window agree. The language it
 * settled on is kept in one variable, which PlotAddInLanguage returns.
 */
#include "addins/plot/addin/PlotAddInTexts.h"

#include "addins/plot/chart/PlotChartTexts.h"
#include "addins/plot/model/PlotTexts.h"
#include "addins/plot/props/PropsTexts.h"
#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace plotaddin {
namespace {

// Pointers to the records declared in the header. A new text needs an entry here as well as its
// declaration, or addPlotAddInTextsStrings never adds it.
const TResStringRec *const kTexts[] = {
    &AddIn_WrongVeltrixVersion, &AddIn_CmdPlotterShowInfo, &AddIn_CmdPlotterStartInfo, &AddIn_CmdPlotterStopInfo,
    &AddIn_CmdPlotterImportInfo, &AddIn_DocNewName, &AddIn_DocOpenFilter, &AddIn_DocSaveFilter,
    &AddIn_DocDescription, &Commands_NoSignalsFound, &Plotter_ChannelHasDataPointsFmt, &Plotter_HelpFile, &Plotter_Untitled,
    &Plotter_ErrorLoadingDefaults, &Plotter_ConfirmClearAll, &Plotter_StringRawSignal, &Plotter_ThreadSyncMissing,
    &Plotter_PlotterStartHint, &Plotter_PlotterStopHint, &Plotter_PlotterStart, &Plotter_PlotterStop,
    &Plotter_XAxisSpan, &Plotter_XAxisSpan100ms, &Plotter_XAxisSpan500ms, &Plotter_XAxisSpan1s,
    &Plotter_XAxisSpan5s, &Plotter_XAxisSpan10s, &Plotter_XAxisSpan30s, &Plotter_XAxisSpan1min,
    &Plotter_XAxisSpan5min, &Plotter_XAxisSpan10min, &Plotter_XAxisSpan30min, &Plotter_XAxisSpan1h,
    &Plotter_XAxisSpan24h, &Plotter_LegendColumnTitle, &Plotter_LegendColumnXAxisTitle,
    &Plotter_LegendColumnYAxisTitle, &Plotter_LegendColumnYMin, &Plotter_LegendColumnYMax,
    &Plotter_LegendColumnYMean, &Plotter_AxisTimeTitle,
    &Plotter_AddChannel, &Plotter_RemoveChannel, &Plotter_SelectSignal, &Plotter_ClearData, &Plotter_ClearAllData, &Plotter_SetMasterAxis, &Plotter_SaveAxisSettings, &Plotter_SaveAllAxesSettings, &Plotter_ZoomToFit, &Plotter_ZoomToFitAll, &Plotter_ZoomToFitSignal, &Plotter_AxisTrackingEnabled, &Plotter_RemoveAnnotation, &Plotter_NextAnnotation, &Plotter_PreviousAnnotation, &Plotter_DataCursorCutDataLeft, &Plotter_DataCursorCutDataRight, &Plotter_ChannelPopupTitle, &Plotter_XAxisPopupTitle, &Plotter_YAxisPopupTitle, &Plotter_DataCursorPopupTitle, &Plotter_LegendPopupTitle, &Plotter_AnnotationPopupTitle, &Plotter_PlotterPopupTitle, &Plotter_ChannelYAxisSubmenu, &Plotter_DataCursorCutDataSubmenu, &PropsChannels_YAxisNone, &Plotter_ConfirmClearChannelDataFmt,
    &DlgAnnotation_CaptionAdd, &DlgAnnotation_CaptionEdit, &DlgAnnotation_Annotation, &DlgAnnotation_ReferenceLabel, &DlgAnnotation_ReferenceDataView, &DlgAnnotation_ReferenceChannelFmt, &DlgAnnotation_StyleLabel, &DlgAnnotation_StyleText, &DlgAnnotation_StyleTextBox, &DlgAnnotation_GroupBoxCaption, &DlgAnnotation_BrushColor, &DlgAnnotation_PenColor, &DlgAnnotation_PenWidth, &DlgAnnotation_OuterMargin, &Plotter_OKButton, &Plotter_CancelButton, &Plotter_HelpButton, &DlgSignals_Caption, &DlgSignals_SignalsLabel, &DlgSignals_ColumnName, &DlgSignals_ColumnDescription, &DlgSignals_SeparateYAxes, &DlgSignals_ZoomXAxisCheckBox, &DlgSignals_ZoomYAxesCheckBox, &DlgAbout_Caption, &DlgAbout_Copyright, &DlgAbout_AllRightsReserved, &Plotter_HelpAbout, &Plotter_AddAnnotation, &Plotter_EditProperties, &Plotter_EditLayout, &Plotter_HelpFileMissingFmt, &Plotter_PlotterImportHint, &Plotter_PlotterExportCSVHint, &Plotter_PlotterAboutHint, &Plotter_PlotterPropertiesHint, &Plotter_CancelFullScreen, &Plotter_CSVFilter, &Plotter_SaveFilter,
    &Plotter_DataCursorChannelSubmenu, &Plotter_DataCursorStyleSubmenu, &PropsCursors_AllChannels, &Plotter_DataCursorStyleValueXY, &Plotter_DataCursorStyleValueX, &Plotter_DataCursorStyleValueY, &Plotter_DataCursorStyleValueYScopeStyle, &Plotter_DataCursorStyleDeltaX, &Plotter_DataCursorStylePeakPeak, &Plotter_DataCursorStyleFrequency, &Plotter_DataCursorSnapToDataPoint, &Plotter_DataCursorFlipAlignment, &Plotter_DataCursorFindTimestampInTracerSubmenu};

void addPlotAddInTextsStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : kTexts)
        s.Add(*r);
}

// Constructed during static initialization of the module. The callback reads only kTexts, which
// holds addresses and therefore needs no earlier dynamic initialization of its own.
const TzentResourceStringsRegistration plotAddInTextsRegistration(addPlotAddInTextsStrings);

TzentLocalizer &localizer()
{
    // A function-local static is built on the first call, so its construction does not depend on
    // the order in which static objects of different source files are set up.
    static TzentLocalizer l(QStringLiteral("PlotAddIn"));
    return l;
}

// English is reported until ApplyPlotAddInLanguage has run for the first time.
int g_language = ZENT_LANGUAGE_ENGLISH;

} // namespace

// Does nothing but refer to the registration object. The reference gives callers, such as the
// TPlotter constructor, a way to tie themselves to this source file and its static registration.
void RegisterPlotAddInTexts() { (void)plotAddInTextsRegistration; }

int ApplyPlotAddInLanguage(int language)
{
    RegisterPlotAddInTexts();
    // German needs both the localizer's success and the German number. With the German number and
    // a localizer that returns false, the result is English.
    const bool german = ZentApplyLanguage(localizer(), language) && language == ZENT_LANGUAGE_GERMAN;
    // The dependent parts get the settled language, not the requested one. If German was asked for
    // but could not be applied, they are all told English, which prevents a window with mixed
    // languages.
    const int active = german ? language : ZENT_LANGUAGE_ENGLISH;
    PlotChartTexts::ApplyLanguage(active);
    plotprops::ApplyLanguage(active);
    PlotTexts::ApplyLanguage(active);
    ZentApplyCommonLanguage(active);
    g_language = german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH;
    return g_language;
}

int PlotAddInLanguage() { return g_language; }

} // namespace plotaddin
