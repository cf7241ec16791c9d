#pragma once
// The chart's own texts (English here, German in PlotChartTexts.cpp), and
// the translation table a program fills to replace the texts the chart
// shows built in (matched by their English text).

#include "common/ZentResourceStrings.h"

#include <QList>
#include <QPair>
#include <QString>

ZENT_RESOURCESTRING(PlotChart_Resume, "Resume");
ZENT_RESOURCESTRING(PlotChart_Pause, "Pause");
ZENT_RESOURCESTRING(PlotChart_ScrollAxes, "Scroll (Axes)");
ZENT_RESOURCESTRING(PlotChart_ZoomAxes, "Zoom (Axes)");
ZENT_RESOURCESTRING(PlotChart_ZoomOutAll, "Zoom Out All Axes");
ZENT_RESOURCESTRING(PlotChart_ZoomInAll, "Zoom In All Axes");
ZENT_RESOURCESTRING(PlotChart_Select, "Select");
ZENT_RESOURCESTRING(PlotChart_ZoomBox, "Zoom Box");
ZENT_RESOURCESTRING(PlotChart_Cursor, "Cursor");
ZENT_RESOURCESTRING(PlotChart_Edit, "Edit");
ZENT_RESOURCESTRING(PlotChart_Copy, "Copy to Clipboard");
ZENT_RESOURCESTRING(PlotChart_Save, "Save as Image");
ZENT_RESOURCESTRING(PlotChart_Print, "Print");
ZENT_RESOURCESTRING(PlotChart_None, "<None>");
ZENT_RESOURCESTRING(PlotChart_All, "<All>");
ZENT_RESOURCESTRING(PlotChart_Empty, "Empty");
ZENT_RESOURCESTRING(PlotChart_NoChannel, "No Channel");
ZENT_RESOURCESTRING(PlotChart_Channel, "Channel");
ZENT_RESOURCESTRING(PlotChart_Style, "Style");
ZENT_RESOURCESTRING(PlotChart_ValueXY, "Value X-Y");
ZENT_RESOURCESTRING(PlotChart_ValueX, "Value X");
ZENT_RESOURCESTRING(PlotChart_ValueY, "Value Y");
ZENT_RESOURCESTRING(PlotChart_ValueYScope, "Value Y (Scope Style)");
ZENT_RESOURCESTRING(PlotChart_DeltaX, "Delta X");
ZENT_RESOURCESTRING(PlotChart_DeltaY, "Delta Y");
ZENT_RESOURCESTRING(PlotChart_InverseDeltaX, "Inverse Delta X");
ZENT_RESOURCESTRING(PlotChart_PeakPeak, "Peak-Peak");
ZENT_RESOURCESTRING(PlotChart_Frequency, "Frequency");
ZENT_RESOURCESTRING(PlotChart_SnapToDataPoint, "Snap to Data-Point");
ZENT_RESOURCESTRING(PlotChart_Settings, "Settings");
ZENT_RESOURCESTRING(PlotChart_Close, "Close");
ZENT_RESOURCESTRING(PlotChart_ImageFilter,
                    "Bitmap (*.bmp)|*.bmp|SVG File (*.svg)|*.svg|JPEG File (*.jpg)|*.jpg|PNG (*.png)|*.png");
ZENT_RESOURCESTRING(PlotChart_UnknownImageTypeFmt,
                    "The file %s was not written: \"%s\" is no image type the chart writes (bmp, jpg, jpeg, png, svg).");
ZENT_RESOURCESTRING(PlotChart_ImageWriteErrorFmt, "The image %s could not be written: %s");
ZENT_RESOURCESTRING(PlotChart_LogFileNameMissing, "Log File Name not defined!");
ZENT_RESOURCESTRING(PlotChart_LogFileErrorFmt, "The log file %s could not be written: %s");

namespace PlotChartTexts {
// Registers the texts (once) and applies German (7) or English (any other).
void ApplyLanguage(int language);
}

// Pairs (built-in English text, replacement) that the chart uses instead of
// its texts; empty: the texts of the active language.
class TPlotTranslationTable
{
public:
    void Clear() { m_pairs.clear(); }
    void Add(const QString &builtIn, const QString &replacement) { m_pairs.append({builtIn, replacement}); }
    bool IsEmpty() const { return m_pairs.isEmpty(); }
    QString Text(const TResStringRec &record) const;
    // A text the chart holds (a caption from the model): its replacement, or itself.
    QString Translate(const QString &builtIn) const;

private:
    QList<QPair<QString, QString>> m_pairs;
};
