#include "veltrix/app/WindowTexts.h"

#include "common/GermanTexts.h"

#include <iterator>

namespace {

const TGermanText kGerman[] = {
    {&AddInDoc_InvalidFileFormat, "Die Datei hat ein ungültiges Format und kann nicht geöffnet werden."},
    {&Window_ErrorLoadingFile, "Das Add-In konnte die Datei nicht laden."},
    {&Window_ErrorReadingData, "Fehler beim Lesen der Daten der Datei."},
    {&Main_AboutWindowCaption, "Über Veltrix"},
    {&DlgProjectSettings_Caption, "Projekteinstellungen"},
    {&DlgProjectSettings_Settings, "Einstellungen"},
    {&DlgProjectSettings_PageGeneral, "Allgemein"},
    {&DlgProjectSettings_PageCAN, "CAN"},
    {&DlgProjectSettings_PageConnections, "Verbindungen"},
    {&DlgProjectSettings_PageTracers, "Tracer"},
    {&DlgProjectSettings_ProjectNameLabel, "Name:"},
    {&DlgProjectSettings_DescriptionLabel, "Beschreibung:"},
    {&DlgProjectSettings_PostLoadCommandLabel, "Befehl nach dem Laden des Projekts ausführen:"},
    {&DlgProjectSettings_HintLabel, "Wird beim Laden des Projekts [Umschalt] gedrückt, wird der Befehl nicht ausgeführt."},
    {&DlgProjectSettings_RTR, "Remote Transmit Requests"},
    {&DlgProjectSettings_ProcessRTR, "Remote-Request-Frames verarbeiten"},
    {&DlgProjectSettings_IgnoreRTRLength, "Data Length Code ignorieren"},
    {&DlgProjectSettings_ErrorWarnings, "Fehlerwarnungen"},
    {&DlgProjectSettings_AutoReset, "Automatischer Reset bei BUSOFF"},
    {&DlgProjectSettings_SelectConnectionLabel, "Bitte wählen Sie eine Verbindung unter dem Knoten Verbindungen in der Kategorienliste."},
    {&DlgProjectSettings_SelectTracerLabel, "Bitte wählen Sie einen Tracer unter dem Knoten Tracer in der Kategorienliste."},
    {&DlgProjectSettings_OKButton, "OK"},
    {&DlgProjectSettings_CancelButton, "Abbrechen"},
    {&DlgProjectSettings_HelpButton, "Hilfe"},
};

void AddStrings(TzentResourceStrings &s)
{
    ZentAddGermanTexts(s, kGerman);
}

} // namespace

void WindowTexts::ApplyLanguage(const QString &locale)
{
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(AddStrings);
        return true;
    }();
    (void)registered;
    ZentApplyGermanTexts(kGerman, locale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0);
}
