/*
 * Holds the German wording of the program's two messages and hands it to the suite's text switch,
 * which is told whether the host language is German.
 */
#include "tools/UpdateCleanup/UpdateCleanupTexts.h"

#include "common/GermanTexts.h"
#include "common/ZentLanguage.h"

namespace UpdateCleanup {

namespace {

// Each German text needs the same format places as its English one: here one %s each, the folder
// or the argument.
const TGermanText kGermanTexts[] = {
    {&UpdateCleanup_UsageFmt,
     "Aufruf: UpdateCleanup [--help]\n\n"
     "Entfernt alte heruntergeladene Updates von Veltrix. Im Update-Ordner\n"
     "  %s\n"
     "behält es die drei neuesten Ordner mit dem Namen \"Update\" und einer Version (\"Update 6.0.5\")\n"
     "und löscht jeden anderen Ordner dort mit seinem ganzen Inhalt. Dateien bleiben.\n"
     "Ohne Argument tut es das sofort und ohne Rückfrage.\n\n"
     "Optionen:\n"
     "  --help, -h, /?   zeigt diesen Text und löscht nichts\n"},
    {&UpdateCleanup_UnknownArgumentFmt,
     "UpdateCleanup: unbekanntes Argument \"%s\"; es wird nichts gelöscht. "
     "\"UpdateCleanup --help\" sagt, was das Programm tut.\n"},
};

} // namespace

void ApplyLanguage()
{
    ZentApplyGermanTexts(kGermanTexts, ZentReadHostLanguage() == ZENT_LANGUAGE_GERMAN);
}

} // namespace UpdateCleanup
