#pragma once
// The plotter's help: the topic of a help context in the add-in's help page
// (beside the host, in the user's language), shown in the desktop's browser.

// The anchor of a context in the help page (its number, "12000").
#include <QString>

QString PlotterHelpTopic(int context);
void ShowPlotterHelp(int context);
