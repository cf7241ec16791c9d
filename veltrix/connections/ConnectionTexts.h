// The localized texts of the connections and message lists, and the short
// and long texts of driver error flags.
#pragma once

#include "common/ZentResourceStrings.h"

#include <QString>

#include <cstdint>

// Short forms of the bus states. The entries further down whose names end in Long spell the same
// states out as sentences, so a change of wording here needs a look at its counterpart there.
ZENT_RESOURCESTRING(Connections_BusErrorBusOff, "Bus-Off");
ZENT_RESOURCESTRING(Connections_BusErrorPassive, "Error passive");
ZENT_RESOURCESTRING(Connections_BusErrorWarning, "Warning");
// The trailing blank is part of the text, because a value is meant to stand right behind it: the
// listen-only label followed by Connections_ParamOn reads "Listen only: on". A translation has to
// keep the blank.
ZENT_RESOURCESTRING(Connections_ParamBitRate, "Bit rate: ");
ZENT_RESOURCESTRING(Connections_ParamErrorFrames, "Error frames: ");
ZENT_RESOURCESTRING(Connections_ParamListenOnly, "Listen only: ");
ZENT_RESOURCESTRING(Connections_ParamOff, "off");
ZENT_RESOURCESTRING(Connections_ParamOn, "on");
ZENT_RESOURCESTRING(Connections_J1939ErrorOk, "OK");
ZENT_RESOURCESTRING(Connections_J1939ErrorNotConnected, "Not connected");
ZENT_RESOURCESTRING(Connections_J1939ErrorAlreadyConnected, "Already connected");
ZENT_RESOURCESTRING(Connections_J1939ErrorAlreadySending, "A transfer is already running");
ZENT_RESOURCESTRING(Connections_J1939ErrorWrongParamValue, "Wrong parameter value");
ZENT_RESOURCESTRING(Connections_J1939ErrorAddressBeingClaimed, "Address is being claimed");
ZENT_RESOURCESTRING(Connections_J1939ErrorAddressLost, "Address lost");
ZENT_RESOURCESTRING(Connections_J1939ErrorAddressNotClaimed, "Address not claimed");
ZENT_RESOURCESTRING(Connections_J1939ErrorAddressClaimFailed, "Address claim failed");
ZENT_RESOURCESTRING(Connections_J1939ErrorQueueEmpty, "Queue empty");
ZENT_RESOURCESTRING(Connections_J1939ErrorCANObject, "CAN object error");
ZENT_RESOURCESTRING(Connections_J1939ErrorResource, "Out of resources");
ZENT_RESOURCESTRING(Connections_J1939ErrorAborted, "Transfer aborted");
ZENT_RESOURCESTRING(Connections_J1939ErrorTimeout, "Time-out");
ZENT_RESOURCESTRING(Connections_J1939ErrorUnknown, "Unknown error");
ZENT_RESOURCESTRING(Connections_QXmtFullsOverflow, "> 9999999");
ZENT_RESOURCESTRING(Connections_InvalidConnectionFmt, "Connection %s: the net or the device does not exist.");
ZENT_RESOURCESTRING(Connections_J1939ConnectionNotAllowedFmt,
                    "Connection %s: J1939 needs the J1939 add-in, which is not loaded.");
ZENT_RESOURCESTRING(Connections_UselessFilterWarningFmt,
                    "Connection %s: its message filter has no entry for the connection's bus.");
ZENT_RESOURCESTRING(Connections_HardwarePlugInFmt, "Bus %d: hardware plugged in");
ZENT_RESOURCESTRING(Connections_HardwarePlugOutFmt, "Bus %d: hardware removed");
// The first placeholder takes a complete text and the second an unsigned count of the repeats
// after the first occurrence. With "Bus-Off" and 3 it reads "Bus-Off (3 more times)", which stands
// for four occurrences.
ZENT_RESOURCESTRING(Connections_EventRepeatedFmt, "%s (%u more times)");
ZENT_RESOURCESTRING(Connections_MivoNotFoundFmt, "%s cannot reach the CAN access server Mivo4.");
// Both placeholders are strings, the connection first and the device second. Swapped arguments
// would still format without an error and only read wrongly, so the order at the call matters.
ZENT_RESOURCESTRING(Connections_InvalidDeviceFmt, "Connection %s: the device %s is not available.");
// The code is printed in upper-case hexadecimal with at least four digits: 0x40 appears as
// "0040h", while a larger code shows all of its digits.
ZENT_RESOURCESTRING(Connections_ConnectionErrorFmt, "Connection %s could not connect: %s (code %.4Xh)");
// TConnections::GetCANErrorText does not take this text for code 0. It returns a fixed "OK", which
// stays the same in both languages.
ZENT_RESOURCESTRING(Connections_BusErrorOK, "No error");
ZENT_RESOURCESTRING(Connections_BusErrorXmtFullLong, "Transmit buffer of the CAN controller is full");
ZENT_RESOURCESTRING(Connections_BusErrorOverrunLong, "Receive buffer overrun in the CAN controller");
ZENT_RESOURCESTRING(Connections_BusErrorLightLong, "Error counter of the CAN controller reached the light limit");
ZENT_RESOURCESTRING(Connections_BusErrorPassiveLong, "CAN controller is error passive");
ZENT_RESOURCESTRING(Connections_BusErrorWarningLong, "Error counter of the CAN controller reached the warning limit");
// Differs from Connections_BusErrorWarningLong by ruling out the error passive state explicitly,
// so the two are not interchangeable.
ZENT_RESOURCESTRING(Connections_BusErrorWarningNoPassiveLong,
                    "Error counter of the CAN controller reached the warning limit (not error passive)");
ZENT_RESOURCESTRING(Connections_BusErrorHeavyLong, "Error counter of the CAN controller reached the heavy limit");
ZENT_RESOURCESTRING(Connections_BusErrorBusOffLong, "CAN controller is bus-off");
ZENT_RESOURCESTRING(Connections_BusErrorQRcvEmptyLong, "Receive queue is empty");
ZENT_RESOURCESTRING(Connections_BusErrorQOverrunLong, "Receive queue overrun");
ZENT_RESOURCESTRING(Connections_BusErrorQXmtFullLong, "Transmit queue is full");
ZENT_RESOURCESTRING(Connections_BusErrorRegTestLong, "Register test of the CAN controller failed");
ZENT_RESOURCESTRING(Connections_BusErrorNoDriverLong, "CAN driver is not loaded");
ZENT_RESOURCESTRING(Connections_BusErrorHwInUseLong, "Hardware is already in use");
ZENT_RESOURCESTRING(Connections_BusErrorNetInUseLong, "Another client is already connected to the net");
ZENT_RESOURCESTRING(Connections_BusErrorIllHwLong, "Hardware handle is not valid");
ZENT_RESOURCESTRING(Connections_BusErrorIllNetLong, "Net handle is not valid");
ZENT_RESOURCESTRING(Connections_BusErrorIllClientLong, "Client handle is not valid");
ZENT_RESOURCESTRING(Connections_BusErrorResourceLong, "Out of driver resources");
ZENT_RESOURCESTRING(Connections_BusErrorIllParamTypeLong, "Parameter is not allowed");
ZENT_RESOURCESTRING(Connections_BusErrorIllParamValLong, "Parameter value is not valid");
// Filled by readRanged in Connections.cpp with name, value, lower and upper limit, in this order.
// A MaxMsgRead of 50 gives "Setting MaxMsgRead: the value 50 lies outside 100 to 30000 and is
// ignored." The last three must stay integers.
ZENT_RESOURCESTRING(Connections_SettingIgnoredFmt, "Setting %s: the value %d lies outside %d to %d and is ignored.");
ZENT_RESOURCESTRING(Connections_DriverLost, "Driver service lost");
// The long form names the bus and tells the user that no action is needed, while
// Connections_DriverLost above is the bare state without any placeholder.
ZENT_RESOURCESTRING(Connections_DriverLostFmt,
                    "Bus %d: the connection to the driver service was lost; it is restored when the service is back.");
ZENT_RESOURCESTRING(Connections_DriverBackFmt, "Bus %d: the driver service is back; the connection receives again.");
// The last placeholder takes the text of the exception that stopped the handling of the frame.
// TConnections::reportDroppedFrame fills it and sends the result to the debug log.
ZENT_RESOURCESTRING(Connections_DispatchErrorFmt, "Bus %d: a received frame was dropped: %s");
ZENT_RESOURCESTRING(ProtocolCAN_HardwareNameFmt, "%s (controller %d)");
ZENT_RESOURCESTRING(MsgList_NoData, "(no data)");
ZENT_RESOURCESTRING(MsgList_SendReasonMacro, "Macro");

namespace ConnectionTexts {
// Registers the texts (once) and applies German (7) or English (9).
void ApplyLanguage(int language);
// The J1939 error text of a code; empty for an unknown code.
QString J1939ErrorText(uint32_t err);
// The short texts of driver error flags ("OVERRUN, BUSOFF").
QString ErrorFlagsText(uint32_t err);
// Counterpart of ErrorFlagsText for connections whose UseBusApi4 is true. The same number has to
// go to the function that fits its connection, and only this one lets the caller choose whether
// the texts are localized.
QString ErrorFlagsTextBusApi4(uint32_t err, bool localized);
// The long text of driver error flags (IVTConnection's windows and the transmit list).
QString LongErrorText(uint32_t err, bool busApi4, int bus, bool includeBusNumber, bool multiline);
} // namespace ConnectionTexts
