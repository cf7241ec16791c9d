// The texts of the J1939 protocol of the connections and of the J1939 helpers.
#pragma once

#include "common/ZentResourceStrings.h"

// Raised for the add-in as a whole; the next text is for the later step, where the node object
// itself cannot be created.
ZENT_RESOURCESTRING(ProtocolJ1939_J1939NotLoadedFmt, "Connection %s: J1939 is not available, the J1939 add-in is not loaded.");
ZENT_RESOURCESTRING(Connections_J1939NotFoundFmt, "%s cannot create the J1939 node of the J1939 add-in.");
// The %d shows the bare error number; ConnectionTexts::J1939ErrorText has the words for it, for
// example 13 for a timeout.
ZENT_RESOURCESTRING(Connections_ConnectionJ1939ErrorFmt, "Connection %s could not connect: J1939 error %d");
ZENT_RESOURCESTRING(Connections_J1939AddressingProtocolDisabledFmt, "Bus %d: the J1939 addressing protocol is off");
// Bus comes first, then address. Both are %d, so swapped arguments would still format: bus 2 and
// address 248 must give "Bus 2: claiming J1939 address 248".
ZENT_RESOURCESTRING(Connections_J1939ClaimingAddressFmt, "Bus %d: claiming J1939 address %d");
// The net name stands between two numbers, so the arguments go in the order bus, net, address.
ZENT_RESOURCESTRING(Connections_J1939IdenticalNamesFmt,
                    "Bus %d: another connection on net %s has claimed address %d with the same NAME");
ZENT_RESOURCESTRING(Connections_J1939AddressClaimedFmt, "Bus %d: J1939 address %d claimed");
ZENT_RESOURCESTRING(Connections_J1939CannotClaimAddressFmt, "Bus %d: J1939 address %d cannot be claimed");
ZENT_RESOURCESTRING(Connections_J1939AddressReleasedFmt, "Bus %d: J1939 address %d released");
// Takes the bus alone, unlike the claimed and released texts, which also take the address.
ZENT_RESOURCESTRING(Connections_J1939AddressLostFmt, "Bus %d: the J1939 address was lost");
// The number is the channel of the device, so two channels of one device get different names.
ZENT_RESOURCESTRING(ProtocolJ1939_HardwareNameFmt, "%s (channel %d)");
// Three strings in order: connection, attribute, value. The quotes keep an empty value visible, as
// "".
ZENT_RESOURCESTRING(ProtocolJ1939_BadAttributeFmt, "Connection %s: the project value %s \"%s\" is not valid and is ignored.");
// Short form of the name for 254; J1939_NullAddress is the longer form for the same number. In
// J1939, 254 marks a node without an address, so it is not one that can be claimed.
ZENT_RESOURCESTRING(J1939_AddressNull, "Null (254)");
ZENT_RESOURCESTRING(Property_CategoryCAN, "CAN");
ZENT_RESOURCESTRING(Property_J1939AddressingProtocolEnabled_Display, "Addressing protocol");
ZENT_RESOURCESTRING(Property_J1939AddressingProtocolEnabled_Help,
                    "Whether the connection claims a J1939 address before it sends (address claiming).");
ZENT_RESOURCESTRING(Property_J1939ClaimAddressOnStartup_Display, "Claim address on start");
ZENT_RESOURCESTRING(Property_J1939ClaimAddressOnStartup_Help,
                    "Whether the connection claims its preferred address as soon as it starts.");
// This is the address held at the moment, which can differ from the preferred one, for instance
// before a claim has succeeded.
ZENT_RESOURCESTRING(Property_J1939ClaimedAddress_Display, "Claimed address");
ZENT_RESOURCESTRING(Property_J1939ClaimedAddress_Help,
                    "The J1939 address the connection holds now; the button claims or releases it.");
ZENT_RESOURCESTRING(Property_J1939Monitoring_Display, "Monitoring");
ZENT_RESOURCESTRING(Property_J1939Monitoring_Help,
                    "Whether the connection receives every message on the net, not only those sent to its address.");
ZENT_RESOURCESTRING(Property_J1939ReassembleIncomingPackets_Display, "Reassemble packets");
ZENT_RESOURCESTRING(Property_J1939ReassembleIncomingPackets_Help,
                    "Whether the packets of a transport session are joined into one long message.");
ZENT_RESOURCESTRING(Property_J1939PreferredAddress_Display, "Preferred address");
// The range stops at 253 because 254 is the null address and 255 the global one.
ZENT_RESOURCESTRING(Property_J1939PreferredAddress_Help, "The J1939 address the connection claims (0 to 253).");
ZENT_RESOURCESTRING(Property_ErrorFrames_Display, "Error frames");
ZENT_RESOURCESTRING(Property_ErrorFrames_Help, "Whether the connection receives the error frames of the bus.");
ZENT_RESOURCESTRING(Property_J1939NameName, "J1939 NAME");
ZENT_RESOURCESTRING(Property_J1939Name_Display, "J1939 NAME");
// The fields below take 63 of the 64 bits: 1 + 3 + 8 + 5 + 21 + 3 + 11 + 7 + 4. The standard
// reserves the remaining bit.
ZENT_RESOURCESTRING(Property_J1939Name_Help, "The 64-bit J1939 NAME of the connection's node, by its fields.");
ZENT_RESOURCESTRING(Property_J1939ArbitraryAddressCapable_Display, "Arbitrary address capable");
ZENT_RESOURCESTRING(Property_J1939ArbitraryAddressCapable_Help, "Whether the node may take another address when it loses its own.");
// Three bits wide, hence 0 to 7.
ZENT_RESOURCESTRING(Property_J1939ECUInstance_Display, "ECU instance");
ZENT_RESOURCESTRING(Property_J1939ECUInstance_Help, "The instance of the control unit (0 to 7).");
ZENT_RESOURCESTRING(Property_J1939Function_Display, "Function");
ZENT_RESOURCESTRING(Property_J1939Function_Help, "The function of the node (0 to 255).");
// Tells apart nodes with the same function; five bits, hence 0 to 31.
ZENT_RESOURCESTRING(Property_J1939FunctionInstance_Display, "Function instance");
ZENT_RESOURCESTRING(Property_J1939FunctionInstance_Help, "The instance of the function (0 to 31).");
ZENT_RESOURCESTRING(Property_J1939IdentityNumber_Display, "Identity number");
// The limit is given in hexadecimal: 1FFFFF is 2097151, the largest value of 21 bits.
ZENT_RESOURCESTRING(Property_J1939IdentityNumber_Help, "The identity number of the node (0 to 1FFFFF hexadecimal).");
ZENT_RESOURCESTRING(Property_J1939IndustryGroup_Display, "Industry group");
ZENT_RESOURCESTRING(Property_J1939IndustryGroup_Help, "The industry group of the node (0 to 7).");
ZENT_RESOURCESTRING(Property_J1939ManufacturerCode_Display, "Manufacturer code");
// Eleven bits, so 2047 is the largest code that fits.
ZENT_RESOURCESTRING(Property_J1939ManufacturerCode_Help, "The manufacturer code of the node (0 to 2047).");
ZENT_RESOURCESTRING(Property_J1939VehicleSystem_Display, "Vehicle system");
ZENT_RESOURCESTRING(Property_J1939VehicleSystem_Help, "The vehicle system of the node (0 to 127).");
ZENT_RESOURCESTRING(Property_J1939VehicleSystemInstance_Display, "Vehicle system instance");
// Four bits, against seven for the vehicle system itself.
ZENT_RESOURCESTRING(Property_J1939VehicleSystemInstance_Help, "The instance of the vehicle system (0 to 15).");
// Captions for the one button of the claimed address property, which either claims or releases.
ZENT_RESOURCESTRING(Connections_EditButtonClaim, "Claim");
ZENT_RESOURCESTRING(Connections_EditButtonRelease, "Release");
ZENT_RESOURCESTRING(Connections_ConnectionNotEnabled, "The connection is not enabled.");
// The global address is the destination of a broadcast and cannot belong to a node.
ZENT_RESOURCESTRING(J1939_AddressAll, "Global (255)");
ZENT_RESOURCESTRING(J1939_NullAddress, "Null address (254)");
ZENT_RESOURCESTRING(J1939_GlobalAddress, "Global address (255)");

namespace ConnectionProtocolJ1939Texts {
// Registers the texts (once) and applies German (7) or English (9).
void ApplyLanguage(int language);
} // namespace ConnectionProtocolJ1939Texts
