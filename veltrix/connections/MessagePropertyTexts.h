// The texts of the message and message-list property sets that the
// receive and transmit lists share.
#pragma once

#include "common/ZentResourceStrings.h"

// Holds the type names, object names, category and property texts for a received message and for
// the receive list. An identifier's ending tells its role: _Display is the label of a property,
// _Help the sentence that explains it. The bus and the CAN identifier have a help text only.
ZENT_RESOURCESTRING(MsgList_ReceiveMessageType, "Received message");
ZENT_RESOURCESTRING(MsgList_ReceiveMessageName, "Message");
ZENT_RESOURCESTRING(Property_Bus_Help, "The bus of the message.");
ZENT_RESOURCESTRING(Property_CanID_Help, "The CAN identifier of the message.");
ZENT_RESOURCESTRING(Property_DLC_Display, "DLC");
// The code is not always a byte count: in CAN FD, code 9 stands for 12 bytes, so it differs from
// the data length.
ZENT_RESOURCESTRING(Property_DLC_Help, "The data length code of the frame.");
ZENT_RESOURCESTRING(Property_IsExtended_Display, "Extended");
ZENT_RESOURCESTRING(Property_IsExtended_Help, "Whether the identifier has 29 bits.");
ZENT_RESOURCESTRING(Property_IsRTR_Display, "Remote frame");
ZENT_RESOURCESTRING(Property_IsRTR_Help, "Whether the frame is a remote frame.");
ZENT_RESOURCESTRING(Property_ReceiveMessagesType, "Receive list");
ZENT_RESOURCESTRING(Property_ReceiveMessagesName, "Received messages");
ZENT_RESOURCESTRING(Property_CategoryReceive, "Receive");
ZENT_RESOURCESTRING(Property_ShowSymbolComments_Display, "Show symbol comments");
ZENT_RESOURCESTRING(Property_ShowSymbolComments_Help, "Whether the comments of the symbols are shown in the list.");
ZENT_RESOURCESTRING(Property_ShowSymbolsAndHex_Display, "Show symbols and hex");
ZENT_RESOURCESTRING(Property_ShowSymbolsAndHex_Help,
                    "Whether a message with a symbol shows its raw data bytes as well.");
ZENT_RESOURCESTRING(Property_AutoExpandSymbols_Display, "Expand symbols");
ZENT_RESOURCESTRING(Property_AutoExpandSymbols_Help, "Whether new messages with a symbol show their variables at once.");
