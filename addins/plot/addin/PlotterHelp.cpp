/*
 * Turns a context number into its decimal text and opens the add-in's help file at that topic.
 */
#include "addins/plot/addin/PlotterHelp.h"

#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/VTAddIn.h"
#include "common/HelpOpener.h"

QString PlotterHelpTopic(int context) { return QString::number(context); }

void ShowPlotterHelp(int context)
{
    ZentShowHelpFile(TVTAddIn::HelpFile(), PlotterHelpTopic(context),
                     ZentGetResourceString(plotaddin::Plotter_HelpFileMissingFmt));
}
