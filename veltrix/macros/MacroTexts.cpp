#include "veltrix/macros/MacroTexts.h"

#include "common/GermanTexts.h"

namespace {

const TGermanText kGermanMacroTexts[] = {
    {&VBSMacro_MacroCategory, "VBS-Makros"},
    {&VBSMacro_ScriptError, "Die VBS-Makrodatei enthält einen Fehler."},
    {&VBSMacro_ScriptErrorLineFmt, "Zeile %d: %s"},
    {&VBSMacro_NoDescription, "(keine Beschreibung)"},
    {&VBSMacro_ToDo, "' TODO: hier die Anweisungen des Makros einfügen"},
    {&VBSMacro_NoSuchSubFmt, "Die Datei enthält keine Sub namens \"%s\"."},
    {&VBSMacro_SubHasArgumentsFmt, "Die Sub \"%s\" hat Argumente und kann nicht als Makro gestartet werden."},
    {&VBSMacro_NoScriptModule, "Das Skriptmodul konnte nicht erzeugt werden, das Makro kann nicht laufen."},
    {&VBSMacro_MacrosModified, "VBS-Makrodateien wurden außerhalb von Veltrix geändert. Neu laden?"},
    {&VBSMacro_SaveBeforeRunFmt, "%s hat nicht gespeicherte Änderungen. Vor dem Start des Makros speichern? Nein startet die Datei, wie sie gespeichert ist."},
    {&VBSMacro_MacroFileExists, "Eine VBS-Makrodatei dieses Namens existiert bereits. Ersetzen?"},
    {&VBSMacro_InvalidFileNameFmt, "\"%s\" kann nicht der Name einer Makrodatei sein: er darf nicht leer sein und weder \"/\", \"\\\" noch \"..\" enthalten."},
    {&VBSMacro_NewFileFailedFmt, "Die Makrodatei %s konnte nicht angelegt werden: %s"},
    {&Macro_EditMacroFile, "Die Datei im Editor öffnen?"},
    {&Macro_MacroModified, "Die Makrodatei wurde außerhalb von Veltrix geändert. Neu laden?"},
    {&VBSMacro_MacroAction_Title, "Was soll mit dieser VBS-Makrodatei geschehen?"},
    {&VBSMacro_MacroAction_Text, "Die Datei gehört weder zum geöffneten Projekt noch zur Liste der VBS-Makrodateien."},
    {&VBSMacro_MacroAction_AddGlobalMacroButton, "Zu den VBS-Makrodateien aller Projekte hinzufügen"},
    {&VBSMacro_MacroAction_CopyFileButton, "In den Projektordner kopieren und die Kopie dem Projekt hinzufügen"},
    {&VBSMacro_MacroAction_AddFileButton, "Die Datei an ihrem Ort dem Projekt hinzufügen"},
    {&VBSMacro_MacroAction_Cancel, "Abbrechen"},
    {&Macro_ProjectHasNoPath, "Das Projekt wurde noch nicht gespeichert und hat daher keinen Ordner. Jetzt speichern?"},
    {&Macro_FileAlreadyExists, "Im Projektordner liegt bereits eine Datei dieses Namens. Ersetzen?"},
    {&VBSMacro_FileNotListed, "Die VBS-Makrodatei ist nicht mehr in der Liste."},
};

void AddStrings(TzentResourceStrings &s)
{
    ZentAddGermanTexts(s, kGermanMacroTexts);
}

} // namespace

void MacroTexts::ApplyLanguage(const QString &locale)
{
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(AddStrings);
        return true;
    }();
    (void)registered;
    ZentApplyGermanTexts(kGermanMacroTexts, locale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0);
}
