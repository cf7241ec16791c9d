// The localized texts of the transmit rows, the transmit list and its file.
#pragma once

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(MsgList_SendReasonRTR, "Remote request");
ZENT_RESOURCESTRING(MsgList_SendReasonTime, "Time");
ZENT_RESOURCESTRING(MsgList_SendReasonManual, "Manual");
ZENT_RESOURCESTRING(MsgList_SendReasonAutomation, "Automation");
ZENT_RESOURCESTRING(MsgList_SendReasonJ1939Request, "J1939 request");
ZENT_RESOURCESTRING(MsgList_SendReasonWait, "wait");
ZENT_RESOURCESTRING(MsgList_CreatorUser, "User");
ZENT_RESOURCESTRING(MsgList_CreatorFile, "File");
ZENT_RESOURCESTRING(MsgList_OtherErrorFmt, "Bus %d: %s (error %d)");
ZENT_RESOURCESTRING(MsgList_ErrXmtNoConnection, "the message has no connection");
ZENT_RESOURCESTRING(MsgList_ErrXmtConnectionNotEnabled, "the connection of the message is not enabled");
ZENT_RESOURCESTRING(MsgList_J1939IncompatibleMessageFmt, "Bus %d: the J1939 protocol cannot send this message.");
ZENT_RESOURCESTRING(MsgList_CANIncompatibleMessageFmt, "Bus %d: the CAN protocol cannot send this message.");
ZENT_RESOURCESTRING(MsgList_J1939ErrorFmt, "Bus %d: J1939 error: %s (%d)");
ZENT_RESOURCESTRING(MsgList_AddConnectionBeforeLoadingFile,
                    "Please add a connection before loading a transmit list without bus numbers.");
ZENT_RESOURCESTRING(MsgList_TransmitMessagesSetToDefaultBusFmt,
                    "%s: the messages of the transmit list were put on bus %d.");
ZENT_RESOURCESTRING(XmtFile_NoMessagesFmt, "%s: the file holds no transmit messages.");
ZENT_RESOURCESTRING(XmtFile_LinesSkippedFmt, "%s: lines %s are not transmit messages and were skipped.");
ZENT_RESOURCESTRING(XmtFile_LineTooLongFmt, "%s, line %d: the line is longer than 64 KiB; the file was not loaded.");
ZENT_RESOURCESTRING(XmtFile_BinaryFmt, "%s: the file is not a text file; it was not loaded.");
ZENT_RESOURCESTRING(XmtFile_CycleTimeTooLargeFmt, "%s, line %d: the cycle time is too large; the line was skipped.");
ZENT_RESOURCESTRING(XmtFile_LoadError, "Error while loading file");
ZENT_RESOURCESTRING(XmtWindow_Caption, "Transmit");
ZENT_RESOURCESTRING(RcvXmt_ConfirmCancelManualSort,
                    "The messages are in the order you arranged. Sort them by this column instead?");
ZENT_RESOURCESTRING(Xmt_ConfirmClearAllFmt, "Remove all %d messages of the transmit list?");
ZENT_RESOURCESTRING(MsgListExport_TextFileFilter, "Text files (*.txt)|*.txt|All files (*.*)|*.*");

namespace XmtTexts {
// German (7) or the built-in English texts.
void ApplyLanguage(int language);
// The creator text to show for a stored one: the program's own creator texts
// (user, file) are stored in the language they were made in and read in the
// language of now; any other text (a script's) stands as it is.
QString ShownCreator(const QString &stored);
}
