// The texts of a connection's property set.
#pragma once

#include "common/ZentResourceStrings.h"

// Captions end in _Display and the sentences that explain them in _Help. Name and Type have only a
// help sentence in this group.
ZENT_RESOURCESTRING(Property_ConnectionType, "Connection");
ZENT_RESOURCESTRING(Property_Bus_Display, "Bus");
// States the range 1 to 16 to the user and enforces nothing. A change to the permitted bus numbers
// has to be repeated in this wording.
ZENT_RESOURCESTRING(Property_Bus_Connection_Help, "The bus number of the connection (1 to 16).");
ZENT_RESOURCESTRING(Property_Name_Connection_Help, "The name of the connection in the project.");
ZENT_RESOURCESTRING(Property_NetConnection_Display, "Net connection");
ZENT_RESOURCESTRING(Property_NetConnection_Help, "The net and device of the connection, as net@device.");
ZENT_RESOURCESTRING(Property_Enabled_Display, "Enabled");
ZENT_RESOURCESTRING(Property_Enabled_Connection_Help, "Whether the connection is connected to its net.");
ZENT_RESOURCESTRING(Property_Type_Connection_Help, "The kind of driver the connection uses.");
ZENT_RESOURCESTRING(Property_Filter_Display, "Filter");
ZENT_RESOURCESTRING(Property_Filter_Connection_Help, "The message filter of the frames the connection receives.");
ZENT_RESOURCESTRING(Property_SymbolsFileName_Display, "Symbol file");
ZENT_RESOURCESTRING(Property_SymbolsFileName_Help, "The symbol file that names the connection's messages.");
ZENT_RESOURCESTRING(Property_BitRate_Display, "Bit rate");
// TConnectionProperties publishes BitRate and Type without a setter, so their texts describe
// values that are read there and not edited.
ZENT_RESOURCESTRING(Property_BitRate_Help, "The bit rate of the connection's net.");
ZENT_RESOURCESTRING(Property_Protocol_Display, "Protocol");
ZENT_RESOURCESTRING(Property_Protocol_Help, "CAN or J1939.");
ZENT_RESOURCESTRING(Property_ShowBusLoad_Display, "Show bus load");
ZENT_RESOURCESTRING(Property_ShowBusLoad_Help, "Whether the bus load of the net is measured and shown.");
ZENT_RESOURCESTRING(Property_ListenOnly_Display, "Listen only");
// A CAN controller in this mode gives no acknowledge bit, so a sender that has no other active
// node on the bus sees its frames go unacknowledged.
ZENT_RESOURCESTRING(Property_ListenOnly_Help, "Whether the controller only listens and never acknowledges or sends.");

namespace ConnectionPropertyTexts {
void ApplyLanguage(int language);
}
