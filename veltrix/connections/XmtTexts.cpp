#include "veltrix/connections/XmtTexts.h"

#include "veltrix/connections/GermanTexts.h"

namespace {

const TGermanText kGermanXmtTexts[] = {
    {&MsgList_SendReasonRTR, "Remote-Anfrage"},
    {&MsgList_SendReasonTime, "Zeit"},
    {&MsgList_SendReasonManual, "Manuell"},
    {&MsgList_SendReasonAutomation, "Automation"},
    {&MsgList_SendReasonJ1939Request, "J1939-Anfrage"},
    {&MsgList_SendReasonWait, "wartet"},
    {&MsgList_CreatorUser, "Benutzer"},
    {&MsgList_CreatorFile, "Datei"},
    {&MsgList_OtherErrorFmt, "Bus %d: %s (Fehler %d)"},
    {&MsgList_ErrXmtNoConnection, "die Nachricht hat keine Verbindung"},
    {&MsgList_ErrXmtConnectionNotEnabled, "die Verbindung der Nachricht ist nicht aktiviert"},
    {&MsgList_J1939IncompatibleMessageFmt, "Bus %d: das J1939-Protokoll kann diese Nachricht nicht senden."},
    {&MsgList_CANIncompatibleMessageFmt, "Bus %d: das CAN-Protokoll kann diese Nachricht nicht senden."},
    {&MsgList_J1939ErrorFmt, "Bus %d: J1939-Fehler: %s (%d)"},
    {&MsgList_AddConnectionBeforeLoadingFile,
     "Bitte legen Sie eine Verbindung an, bevor Sie eine Sendeliste ohne Busnummern laden."},
    {&MsgList_TransmitMessagesSetToDefaultBusFmt, "%s: die Nachrichten der Sendeliste wurden auf Bus %d gelegt."},
    {&XmtFile_NoMessagesFmt, "%s: die Datei enthält keine Sendenachrichten."},
    {&XmtFile_LinesSkippedFmt, "%s: die Zeilen %s sind keine Sendenachrichten und wurden übersprungen."},
    {&XmtFile_LineTooLongFmt, "%s, Zeile %d: die Zeile ist länger als 64 KiB; die Datei wurde nicht geladen."},
    {&XmtFile_BinaryFmt, "%s: die Datei ist keine Textdatei; sie wurde nicht geladen."},
    {&XmtFile_CycleTimeTooLargeFmt, "%s, Zeile %d: die Zykluszeit ist zu groß; die Zeile wurde übersprungen."},
    {&XmtFile_LoadError, "Fehler beim Laden der Datei"},
    {&XmtWindow_Caption, "Senden"},
    {&RcvXmt_ConfirmCancelManualSort,
     "Die Nachrichten stehen in der von Ihnen angeordneten Reihenfolge. Stattdessen nach dieser Spalte sortieren?"},
    {&Xmt_ConfirmClearAllFmt, "Alle %d Nachrichten der Sendeliste entfernen?"},
    {&MsgListExport_TextFileFilter, "Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"},
};

void addXmtTextsStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanXmtTexts)
        s.Add(*g.record);
}

} // namespace

void XmtTexts::ApplyLanguage(int language) { ApplyGermanTexts(kGermanXmtTexts, addXmtTextsStrings, language); }

QString XmtTexts::ShownCreator(const QString &stored)
{
    for (const TResStringRec *own : {&MsgList_CreatorUser, &MsgList_CreatorFile}) {
        if (stored == QLatin1String(own->Text))
            return ZentGetResourceString(*own);
        for (const TGermanText &g : kGermanXmtTexts)
            if (g.record == own && stored == QString::fromUtf8(g.text))
                return ZentGetResourceString(*own);
    }
    return stored;
}
