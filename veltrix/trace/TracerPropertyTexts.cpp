/*
 * Supplies the German wording for the property texts whose English is declared in the header, and
 * switches between the two. The table is used twice: a registered callback adds it to the resource
 * string repository, and ApplyLanguage applies it directly with a flag for German. Registration
 * happens on the first ApplyLanguage call, so until then the repository has received nothing from
 * here. Property sets fetch their texts while they are being built, which means the language
 * should be applied before a set is created.
 */
#include "veltrix/trace/TracerPropertyTexts.h"

#include "common/GermanTexts.h"

namespace {

// Each line pairs the address of a resource record with its German text, so the match is by record
// and not by English wording; two records that both read "Hexadecimal addresses" still need a line
// each. The lines follow the header's order and cover each text declared there, which makes a
// forgotten one easy to spot when a text is added. Texts that the property sets borrow from other
// headers, such as Property_CategoryJ1939, have no line here. The umlauts stand directly in the
// literals, so the file's encoding must be kept when it is edited.
const TGermanText kGermanTracerPropertyTexts[] = {
    {&Property_TracerType, "Tracer"},
    {&Property_TraceManagerName, "Trace-Manager"},
    {&Property_CategoryGeneral, "Allgemein"},
    {&Property_CategoryTrace, "Trace"},
    {&Property_CategoryPlayback, "Wiedergabe"},
    {&Property_CategoryVisual, "Darstellung"},
    {&Property_Description_Display, "Beschreibung"},
    {&Property_TracerDescription_Help, "Eine Beschreibung des Traces, in der Trace-Datei gespeichert."},
    {&Property_Filter_Tracer_Help, "Der Nachrichtenfilter der Frames, die der Tracer aufzeichnet."},
    {&Property_FirstEntrySetsStartTime_Display, "Erster Eintrag setzt Startzeit"},
    {&Property_FirstEntrySetsStartTime_Help, "Relative Zeiten zählen ab dem ersten aufgezeichneten Eintrag, nicht ab dem Start der Aufzeichnung."},
    {&Property_TimestampFormat_Display, "Zeitformat"},
    {&Property_TimestampFormat_Help, "Wie die Zeit einer Zeile gezeigt wird: relativ, absolut oder als Abstand zur Zeile davor."},
    {&Property_BufferSize_Display, "Puffergröße"},
    {&Property_BufferSize_Help, "Wie viele Einträge ein linearer Puffer oder Ringpuffer fasst."},
    {&Property_BufferType_Display, "Puffertyp"},
    {&Property_BufferType_Help, "Wie der Tracer seine Einträge hält: wachsend im Speicher, linear, als Ring oder in einer Datei."},
    {&Property_TracePlaybackRepeat_Display, "Wiederholen"},
    {&Property_TracePlaybackRepeat_Help, "Ob die Wiedergabe nach dem letzten Eintrag neu beginnt."},
    {&Property_TracePlaybackRepeatCount_Display, "Anzahl Wiederholungen"},
    {&Property_TracePlaybackRepeatCount_Help, "Wie oft die Wiedergabe den Trace wiederholt (0: ohne Ende)."},
    {&Property_TracePlaybackRepeatPause_Display, "Pause zwischen Wiederholungen"},
    {&Property_TracePlaybackRepeatPause_Help, "Millisekunden zwischen dem Ende des Traces und seiner nächsten Wiederholung."},
    {&Property_ShowHexAddresses_Display, "Hexadezimale Adressen"},
    {&Property_ShowHexAddresses_Help, "Ob J1939-Quell- und -Zieladressen hexadezimal gezeigt werden."},
    {&Property_ShowHexPGNs_Display, "Hexadezimale PGNs"},
    {&Property_ShowHexPGNs_Help, "Ob J1939-Parametergruppennummern hexadezimal gezeigt werden."},
    {&Property_DefaultBufferType_Display, "Standard-Puffertyp"},
    {&Property_DefaultBufferType_Help, "Der Puffertyp neuer Tracer."},
    {&Property_DefaultBufferSize_Display, "Standard-Puffergröße"},
    {&Property_DefaultBufferSize_Help, "Die Puffergröße neuer Tracer, in Einträgen."},
    {&Property_DefaultTimestampFormat_Display, "Standard-Zeitformat"},
    {&Property_DefaultTimestampFormat_Help, "Das Zeitformat neuer Trace-Fenster."},
    {&Property_DefaultDataFormat_Display, "Standard-Datenformat"},
    {&Property_DefaultDataFormat_Help, "Das Datenformat neuer Trace-Fenster: hexadezimal, dezimal oder ASCII."},
    {&Property_DefaultShowHexAddresses_Display, "Hexadezimale Adressen"},
    {&Property_DefaultShowHexAddresses_Help, "Ob neue Trace-Fenster J1939-Adressen hexadezimal zeigen."},
    {&Property_DefaultShowHexPGNs_Display, "Hexadezimale PGNs"},
    {&Property_DefaultShowHexPGNs_Help, "Ob neue Trace-Fenster J1939-Parametergruppennummern hexadezimal zeigen."},
    {&Property_ShowColCaptions_Display, "Spaltenüberschriften"},
    {&Property_ShowColCaptions_Help, "Ob Trace-Fenster die Überschriften ihrer Spalten zeigen."},
    {&Property_ShowStatusBar_Display, "Statusleiste"},
    {&Property_ShowTracerStatusBar_Help, "Ob Trace-Fenster ihre Statusleiste zeigen."},
    {&Property_TraceMessageType, "Trace-Botschaft"},
    {&Property_TraceMessageName, "Botschaft"},
    {&Property_TraceEventType, "Trace-Ereignis"},
    {&Property_TraceEventName, "Ereignis"},
    {&Property_TraceCommentType, "Trace-Kommentar"},
    {&Property_TraceCommentName, "Kommentar"},
    {&Property_TraceCommandType, "Trace-Befehl"},
    {&Property_TraceCommandName, "Befehl"},
    {&Property_Bus_Help, "Der Bus, auf dem der Eintrag aufgezeichnet wurde."},
    {&Property_AbsoluteTime_Display, "Absolute Zeit"},
    {&Property_AbsoluteTimeRcv_Help, "Wann die Botschaft empfangen wurde."},
    {&Property_AbsoluteTimeXmt_Help, "Wann die Botschaft gesendet wurde."},
    {&Property_AbsoluteTimeEvent_Help, "Wann das Ereignis eintrat."},
    {&Property_RelativeTime_Display, "Relative Zeit"},
    {&Property_RelativeTime_Help, "Sekunden seit dem Beginn des Trace."},
    {&Property_Type_Trace_Help, "Die Art der Botschaft."},
    {&Property_TraceIndex_Display, "Index"},
    {&Property_TraceIndex_Help, "Die laufende Nummer des Eintrags."},
    {&Property_CanIdTrace_Help, "Der Identifier der Botschaft."},
    {&Property_DataLengthTrace_Help, "Die Anzahl der Datenbytes."},
    {&Property_DLC_Display, "DLC"},
    {&Property_DLC_Help, "Der Datenlängencode des Frames."},
    {&Property_IsExtended_Display, "Erweiterter Identifier"},
    {&Property_IsExtended_Help, "Ob der Identifier 29 Bit hat."},
    {&Property_IsRTR_Display, "Remote-Frame"},
    {&Property_IsRTR_Help, "Ob der Frame Daten anfordert."},
    {&Property_Description_Event_Help, "Der Text des Ereignisses."},
    {&Property_CommandText_Display, "Befehl"},
    {&Property_Command_Trace_Help, "Der aufgezeichnete Befehl."},
    {&Property_Parameter_Display, "Parameter"},
    {&Property_Parameter_Trace_Help, "Die Parameter des Befehls."},
};

// Has the plain function form that RegisterStrings accepts; the repository passes in the
// collection to be filled, and the table itself stays unchanged.
void addTracerPropertyTextsStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGermanTracerPropertyTexts); }

} // namespace

namespace TracerPropertyTexts {
// May be called again for each change of language: the registration is done once, the texts are
// applied each time.
void ApplyLanguage(int language)
{
    // A function-local static is initialised the first time control reaches it, and only once even
    // with several threads. That keeps a second language change from registering the same callback
    // again. The value itself carries no information; the cast to void below just keeps the
    // compiler from warning about an unused variable.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addTracerPropertyTextsStrings);
        return true;
    }();
    (void)registered;
    // The comparison is exact: 7 passes true and selects the German texts, any other number, such
    // as 0 or 9, passes false.
    ZentApplyGermanTexts(kGermanTracerPropertyTexts, language == 7);
}
} // namespace TracerPropertyTexts
