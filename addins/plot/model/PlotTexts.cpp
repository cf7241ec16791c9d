/*
 * Hands the plot model's message texts to the shared string registration during static
 * initialization, and routes language changes to one localizer that is created on first use.
 */
#include "addins/plot/model/PlotTexts.h"

#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace {

// Has to name each text declared in PlotTexts.h: one left out still compiles but is not
// registered.
void addPlotTextsStrings(TzentResourceStrings &s)
{
    s.Add(PlotComp_IncompatibleFileFormat);
    s.Add(PlotComp_EmptyFile);
    s.Add(PlotComp_NoMarker);
    s.Add(PlotComp_BadKeyValueFmt);
    s.Add(PlotComp_MissingKeyFmt);
    s.Add(PlotComp_BadCellFmt);
    s.Add(PlotComp_CountTooLargeFmt);
    s.Add(PlotComp_LineTooLongFmt);
    s.Add(PlotComp_CutShortFmt);
    s.Add(PlotComp_ChannelFullFmt);
    s.Add(PlotComp_CannotCreateDirectory);
    s.Add(PlotComp_Caption);
    s.Add(PlotComp_WriteErrorFmt);
    s.Add(PlotComp_ReadErrorFmt);
}

const TzentResourceStringsRegistration plotTextsRegistration(addPlotTextsStrings);

TzentLocalizer &localizer()
{
    // Never destroyed: its destructor resets texts in the shared table, which static
    // destruction may already have freed.
    static TzentLocalizer *instance = new TzentLocalizer(QStringLiteral("PlotModel"));
    return *instance;
}

} // namespace

// The first call also creates the localizer.
void PlotTexts::ApplyLanguage(int language) { ZentApplyLanguage(localizer(), language); }
