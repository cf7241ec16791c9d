#include "veltrix/connections/ui/XmtWindowTexts.h"

#include "veltrix/connections/GermanTexts.h"

namespace {

const TGermanText kGermanXmtWindowTexts[] = {
    {&XmtWindow_MenuNewMessage, "&Neue Nachricht..."},
    {&XmtWindow_MenuAddVariableToWatchFmt, "\"%s\" zum Beobachtungsfenster hinzufügen"},
    {&XmtWindow_MenuEditMessage, "Nachricht &bearbeiten..."},
    {&XmtWindow_MenuEditVariables, "&Variablen bearbeiten..."},
    {&XmtWindow_MenuSend, "&Senden"},
    {&XmtWindow_MenuTogglePause, "&Pause/Fortsetzen"},
    {&XmtWindow_MenuPauseAll, "&Alle pausieren"},
    {&XmtWindow_MenuResumeAll, "Alle &fortsetzen"},
    {&XmtWindow_MenuClearCounters, "&Zähler löschen"},
    {&XmtWindow_MenuCopy, "&Kopieren"},
    {&XmtWindow_MenuPaste, "&Einfügen"},
    {&XmtWindow_MenuDelete, "&Löschen"},
    {&XmtWindow_MenuLoadSendSymbols, "Sende&symbole laden"},
    {&XmtWindow_MenuExport, "E&xportieren..."},
};

void addXmtWindowTextsStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanXmtWindowTexts)
        s.Add(*g.record);
}

} // namespace

void XmtWindowTexts::ApplyLanguage(int language) { ApplyGermanTexts(kGermanXmtWindowTexts, addXmtWindowTextsStrings, language); }
