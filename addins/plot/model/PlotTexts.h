/*
 * Declares the messages around plot files and the call that switches their language. Names ending
 * in Fmt hold printf-style placeholders without argument numbers, so callers and translations must
 * keep their order and types.
 */
#pragma once
// Localized texts of the plot model (English here, German in localization/PlotModel).

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(PlotComp_IncompatibleFileFormat, "Incompatible Plotter File Format");
ZENT_RESOURCESTRING(PlotComp_EmptyFile, "The plot file is empty: its key lines and the line \"------ Channel Data ------\" are missing.");
ZENT_RESOURCESTRING(PlotComp_NoMarker, "The plot file has no line \"------ Channel Data ------\".");
ZENT_RESOURCESTRING(PlotComp_BadKeyValueFmt, "Line %d: the value of %s is not a valid number: \"%s\"");
ZENT_RESOURCESTRING(PlotComp_MissingKeyFmt, "The plot file has no key %s.");
ZENT_RESOURCESTRING(PlotComp_BadCellFmt, "Line %d, cell %d: \"%s\" is not a number.");
ZENT_RESOURCESTRING(PlotComp_CountTooLargeFmt, "Line %d: %s = %d is more than the file can hold (at most %d).");
// The limit is part of the text, so changing it in the reader means changing this wording too.
ZENT_RESOURCESTRING(PlotComp_LineTooLongFmt, "Line %d is longer than 16 MiB.");
ZENT_RESOURCESTRING(PlotComp_CutShortFmt, "The plot data end inside line %d: the file is cut short. The points before it are shown.");
ZENT_RESOURCESTRING(PlotComp_ChannelFullFmt, "Line %d: channel %d cannot take more points.");
ZENT_RESOURCESTRING(PlotComp_CannotCreateDirectory, "Error: Cannot create directory.");
ZENT_RESOURCESTRING(PlotComp_Caption, "Plotter");
ZENT_RESOURCESTRING(PlotComp_WriteErrorFmt, "The file %s could not be written: %s");
ZENT_RESOURCESTRING(PlotComp_ReadErrorFmt, "The file %s could not be read: %s");

namespace PlotTexts {
// Shows the plot model's texts in a language (ZENT_LANGUAGE_GERMAN or English).
void ApplyLanguage(int language);
} // namespace PlotTexts
