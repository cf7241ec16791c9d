#include "veltrix/app/WindowTexts.h"

#include <iterator>

namespace {

struct TGerman {
    const TResStringRec *record;
    const char *text;
};

const TGerman kGerman[] = {
    {&AddInDoc_InvalidFileFormat, "Die Datei hat ein ungültiges Format und kann nicht geöffnet werden."},
    {&Window_ErrorLoadingFile, "Das Add-In konnte die Datei nicht laden."},
    {&Window_ErrorReadingData, "Fehler beim Lesen der Daten der Datei."},
    {&Main_AboutWindowCaption, "Über Veltrix"},
    {&App_AboutHtml, "About_deu.html"},
};

void AddStrings(TzentResourceStrings &s)
{
    for (const TGerman &g : kGerman)
        s.Add(*g.record);
}

} // namespace

void WindowTexts::ApplyLanguage(const QString &locale)
{
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(AddStrings);
        return true;
    }();
    (void)registered;
    const bool german = locale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0;
    for (const TGerman &g : kGerman) {
        if (german)
            ZentSetResourceString(*g.record, QString::fromUtf8(g.text));
        else
            ZentResetResourceString(*g.record);
    }
}
