/*
 * Holds the German watch texts and switches the watch strings between them and their English
 * defaults.
 */
#include "veltrix/symbols/ui/WatchTexts.h"

#include "common/GermanTexts.h"

namespace {

// The & marks a menu's access key. The letters h, L, o, u, S and A differ, so each key picks one
// entry.
const TGermanText kGermanWatchTexts[] = {
    {&Watch_Caption, "Überwachung"},
    {&Watch_Caption1, "Überwachung 1"},
    {&Watch_Caption2, "Überwachung 2"},
    {&Watch_Caption3, "Überwachung 3"},
    {&Watch_Caption4, "Überwachung 4"},
    {&Watch_ColumnName, "Name"},
    {&Watch_ColumnValue, "Wert"},
    {&Watch_ColumnTime, "Zeit"},
    {&Watch_ColumnType, "Typ"},
    {&Watch_ColumnMeter, "Anzeige"},
    {&Watch_ColumnComment, "Kommentar"},
    {&Watch_MenuAddSignal, "Signal &hinzufügen..."},
    {&Watch_MenuDelete, "&Löschen"},
    {&Watch_MenuMoveUp, "Nach &oben"},
    {&Watch_MenuMoveDown, "Nach &unten"},
    {&Watch_MenuColumns, "&Spalten"},
    {&Watch_MenuHide, "&Ausblenden"},
};

void addWatchTextsStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGermanWatchTexts); }

} // namespace

namespace WatchTexts {

void ApplyLanguage(int language)
{
    // A function-local static is initialized once, so repeated language changes run only the
    // switch below and do not register the strings again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addWatchTextsStrings);
        return true;
    }();
    (void)registered;
    ZentApplyGermanTexts(kGermanWatchTexts, language == 7);
}

} // namespace WatchTexts
