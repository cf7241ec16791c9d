/*
 * Holds the German versions of the chart's texts and looks up which text the chart shows.
 * ApplyLanguage registers the table once and then switches the language, while
 * TPlotTranslationTable lets a program's own replacements win over whichever language is active.
 */
#include "addins/plot/chart/PlotChartTexts.h"

#include "common/GermanTexts.h"

namespace {

// One table serves both registration and switching. A translated format text must keep its %s
// fields in the English order, and the image filter must stay an alternating list of name and
// pattern, because SaveImageDialog reads it in pairs.
const TGermanText kGermanPlotChartTexts[] = {
    {&PlotChart_Resume, "Fortsetzen"},
    {&PlotChart_Pause, "Anhalten"},
    {&PlotChart_ScrollAxes, "Verschieben (Achsen)"},
    {&PlotChart_ZoomAxes, "Zoomen (Achsen)"},
    {&PlotChart_ZoomOutAll, "Alle Achsen verkleinern"},
    {&PlotChart_ZoomInAll, "Alle Achsen vergrößern"},
    {&PlotChart_Select, "Auswählen"},
    {&PlotChart_ZoomBox, "Zoom-Rahmen"},
    {&PlotChart_Cursor, "Cursor"},
    {&PlotChart_Edit, "Bearbeiten"},
    {&PlotChart_Copy, "In die Zwischenablage kopieren"},
    {&PlotChart_Save, "Als Bild speichern"},
    {&PlotChart_Print, "Drucken"},
    {&PlotChart_None, "<Keiner>"},
    {&PlotChart_All, "<Alle>"},
    {&PlotChart_Empty, "Leer"},
    {&PlotChart_NoChannel, "Kein Kanal"},
    {&PlotChart_Channel, "Kanal"},
    {&PlotChart_Style, "Stil"},
    {&PlotChart_ValueXY, "Wert X-Y"},
    {&PlotChart_ValueX, "Wert X"},
    {&PlotChart_ValueY, "Wert Y"},
    {&PlotChart_ValueYScope, "Wert Y (Oszilloskop-Stil)"},
    {&PlotChart_DeltaX, "Delta X"},
    {&PlotChart_DeltaY, "Delta Y"},
    {&PlotChart_InverseDeltaX, "Inverses Delta X"},
    {&PlotChart_PeakPeak, "Spitze-Spitze"},
    {&PlotChart_Frequency, "Frequenz"},
    {&PlotChart_SnapToDataPoint, "Am Datenpunkt einrasten"},
    {&PlotChart_Settings, "Einstellungen"},
    {&PlotChart_Close, "Schließen"},
    {&PlotChart_ImageFilter,
     "Bitmap (*.bmp)|*.bmp|SVG-Datei (*.svg)|*.svg|JPEG-Datei (*.jpg)|*.jpg|PNG (*.png)|*.png"},
    {&PlotChart_UnknownImageTypeFmt,
     "Die Datei %s wurde nicht geschrieben: \"%s\" ist kein Bildtyp, den das Diagramm schreibt (bmp, jpg, jpeg, png, svg)."},
    {&PlotChart_ImageWriteErrorFmt, "Das Bild %s konnte nicht geschrieben werden: %s"},
    {&PlotChart_LogFileNameMissing, "Kein Name für die Protokolldatei festgelegt!"},
    {&PlotChart_LogFileErrorFmt, "Die Protokolldatei %s konnte nicht geschrieben werden: %s"},
};

void addPlotChartTextsStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGermanPlotChartTexts); }

} // namespace

namespace PlotChartTexts {
void ApplyLanguage(int language)
{
    // The static local runs its initialiser on the first call only, so repeated language changes
    // do not register the strings again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addPlotChartTextsStrings);
        return true;
    }();
    (void)registered;
    ZentApplyGermanTexts(kGermanPlotChartTexts, language == 7);
}
} // namespace PlotChartTexts

QString TPlotTranslationTable::Text(const TResStringRec &record) const
{
    // The lookup key is the record's own Text, not the active language's text. After Add("Close",
    // "Exit") the Close entry reads "Exit" in German too. The match is exact and case-sensitive,
    // and of duplicate pairs the first added wins.
    const QString builtIn = QString::fromUtf8(record.Text);
    for (const auto &p : m_pairs)
        if (p.first == builtIn)
            return p.second;
    return ZentGetResourceString(record);
}

QString TPlotTranslationTable::Translate(const QString &builtIn) const
{
    for (const auto &p : m_pairs)
        if (p.first == builtIn)
            return p.second;
    // Unlike Text, an unmatched caption comes back as it is and is not looked up in the resource
    // strings.
    return builtIn;
}
