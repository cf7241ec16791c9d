/*
 * Defines the English source texts for the column sets: captions, long names, description
 * patterns, element names and pick list entries. Many columns have a pair, a short caption and a
 * longer form with the suffix Text, while the others have a single text. Descriptions are put
 * together from a pattern, a long name and an element name, so one changed word can show up in
 * many of them. A new text also needs an entry in the table of the source file, which is what
 * Register delivers.
 */
#pragma once
// The localized captions, long names and descriptions of the Elements list's columns (German in
// ":/ZENTLOCALIZATION/SymEditModel").

#include "common/ZentResourceStrings.h"

// Has no longer partner, and its description has a pattern of its own, SYMCol_DescNameFmt.
ZENT_RESOURCESTRING(SYMCol_Name, "Name");
// Decimal and hexadecimal are separate columns, not two views of one, so the notation has to be
// part of the caption to tell them apart.
ZENT_RESOURCESTRING(SYMCol_CANId, "CAN ID (Dec)");
// The long form spells out the notation that the caption shortens to "Dec".
ZENT_RESOURCESTRING(SYMCol_CANIdText, "CAN ID (Decimal)");
ZENT_RESOURCESTRING(SYMCol_CANIdHex, "CAN ID (Hex)");
ZENT_RESOURCESTRING(SYMCol_CANIdHexText, "CAN ID (Hexadecimal)");
ZENT_RESOURCESTRING(SYMCol_CANIdHi, "CAN ID Hi (Dec)");
ZENT_RESOURCESTRING(SYMCol_CANIdHiText, "CAN ID Hi (Decimal)");
ZENT_RESOURCESTRING(SYMCol_CANIdHiHex, "CAN ID Hi (Hex)");
ZENT_RESOURCESTRING(SYMCol_CANIdHiHexText, "CAN ID Hi (Hexadecimal)");
ZENT_RESOURCESTRING(SYMCol_Direction, "Direction");
ZENT_RESOURCESTRING(SYMCol_Type, "Type");
ZENT_RESOURCESTRING(SYMCol_MuxCnt, "Mux. Count");
ZENT_RESOURCESTRING(SYMCol_MuxCntText, "Multiplexer Count");
// One column covers variables and signals together, as the long form says in full.
ZENT_RESOURCESTRING(SYMCol_VarCnt, "Var/Sig Count");
ZENT_RESOURCESTRING(SYMCol_VarCntText, "Variable and Signal Count");
ZENT_RESOURCESTRING(SYMCol_LongName, "Long Name");
ZENT_RESOURCESTRING(SYMCol_DataLen, "Data Length");
ZENT_RESOURCESTRING(SYMCol_DisplayMode, "Display");
ZENT_RESOURCESTRING(SYMCol_DisplayModeText, "Display Mode");
ZENT_RESOURCESTRING(SYMCol_ValidForAllDataLen, "All Data Lengths");
ZENT_RESOURCESTRING(SYMCol_ValidForAllDataLenText, "Valid for all Data lengths");
ZENT_RESOURCESTRING(SYMCol_Pause, "Pause");
ZENT_RESOURCESTRING(SYMCol_Trace, "Trace");
ZENT_RESOURCESTRING(SYMCol_Period, "Period");
ZENT_RESOURCESTRING(SYMCol_Timeout, "Timeout");
ZENT_RESOURCESTRING(SYMCol_Color, "Color");
ZENT_RESOURCESTRING(SYMCol_BitStart, "Start Bit");
// The caption is only "Length", while SYMCol_DataLen reads "Data Length"; the two belong to
// different column kinds, ctBitLength and ctDataLen.
ZENT_RESOURCESTRING(SYMCol_BitLength, "Length");
ZENT_RESOURCESTRING(SYMCol_DataFormat, "Data Format");
// The caption alone does not say whose value it is; the long form does.
ZENT_RESOURCESTRING(SYMCol_MuxVal, "Value");
ZENT_RESOURCESTRING(SYMCol_MuxValText, "Multiplexer Value");
ZENT_RESOURCESTRING(SYMCol_DataType, "Data Type");
ZENT_RESOURCESTRING(SYMCol_Factor, "Factor");
ZENT_RESOURCESTRING(SYMCol_Offset, "Offset");
ZENT_RESOURCESTRING(SYMCol_Unit, "Unit");
ZENT_RESOURCESTRING(SYMCol_OutputFrmt, "Output Frmt");
ZENT_RESOURCESTRING(SYMCol_OutputFrmtText, "Output Format");
ZENT_RESOURCESTRING(SYMCol_Min, "Min");
ZENT_RESOURCESTRING(SYMCol_MinText, "Minimum");
ZENT_RESOURCESTRING(SYMCol_Max, "Max");
ZENT_RESOURCESTRING(SYMCol_MaxText, "Maximum");
ZENT_RESOURCESTRING(SYMCol_DefValue, "Default");
ZENT_RESOURCESTRING(SYMCol_DefValueText, "Default Value");
// Caption of the column; the element itself is called by SYMCol_ElemEnum.
ZENT_RESOURCESTRING(SYMCol_Enum, "Enum Name");
ZENT_RESOURCESTRING(SYMCol_Standard, "Std");
ZENT_RESOURCESTRING(SYMCol_StandardText, "Standard");
ZENT_RESOURCESTRING(SYMCol_Data, "Data (0..7)");
ZENT_RESOURCESTRING(SYMCol_FunctionKey, "Key");
ZENT_RESOURCESTRING(SYMCol_FunctionKeyText, "Function Key");
ZENT_RESOURCESTRING(SYMCol_FileName, "File Name");
ZENT_RESOURCESTRING(SYMCol_OrdinalCnt, "Ordinal Count");
ZENT_RESOURCESTRING(SYMCol_MinOrdinal, "Minimum Ordinal");
ZENT_RESOURCESTRING(SYMCol_MaxOrdinal, "Maximum Ordinal");
ZENT_RESOURCESTRING(SYMCol_MinInterval, "Min. Interval");
ZENT_RESOURCESTRING(SYMCol_Priority, "Prio.");
ZENT_RESOURCESTRING(SYMCol_PriorityText, "Priority");
ZENT_RESOURCESTRING(SYMCol_PGN, "PGN (Dec)");
ZENT_RESOURCESTRING(SYMCol_PGNText, "PGN (Decimal)");
ZENT_RESOURCESTRING(SYMCol_PGNHex, "PGN (Hex)");
ZENT_RESOURCESTRING(SYMCol_PGNHexText, "PGN (Hexadecimal)");
ZENT_RESOURCESTRING(SYMCol_SourceAddress, "Source (Dec)");
ZENT_RESOURCESTRING(SYMCol_SourceAddressText, "Source (Decimal)");
ZENT_RESOURCESTRING(SYMCol_SourceAddressHex, "Source (Hex)");
ZENT_RESOURCESTRING(SYMCol_SourceAddressHexText, "Source (Hexadecimal)");
ZENT_RESOURCESTRING(SYMCol_DestAddress, "Destination (Dec)");
ZENT_RESOURCESTRING(SYMCol_DestAddressText, "Destination (Decimal)");
ZENT_RESOURCESTRING(SYMCol_DestAddressHex, "Destination (Hex)");
ZENT_RESOURCESTRING(SYMCol_DestAddressHexText, "Destination (Hexadecimal)");
ZENT_RESOURCESTRING(SYMCol_SPN, "SPN (Dec)");
ZENT_RESOURCESTRING(SYMCol_SPNText, "SPN (Decimal)");
// Two letters keep the caption narrow, so the long form is the readable one.
ZENT_RESOURCESTRING(SYMCol_MultiPacket, "MP");
ZENT_RESOURCESTRING(SYMCol_MultiPacketText, "Multipacket");
// The caption leaves out "Valid for", which the long form adds; the destination and priority
// columns follow the same pattern.
ZENT_RESOURCESTRING(SYMCol_IgnoreSource, "All Source Addresses");
ZENT_RESOURCESTRING(SYMCol_IgnoreSourceText, "Valid for all Source Addresses");
ZENT_RESOURCESTRING(SYMCol_IgnoreDestination, "All Destination Addresses");
ZENT_RESOURCESTRING(SYMCol_IgnoreDestinationText, "Valid for all Destination Addresses");
ZENT_RESOURCESTRING(SYMCol_IgnorePriority, "All Priorities");
ZENT_RESOURCESTRING(SYMCol_IgnorePriorityText, "Valid for all Priorities");
ZENT_RESOURCESTRING(SYMCol_BitrateSwitch, "BRS");
ZENT_RESOURCESTRING(SYMCol_BitrateSwitchText, "Bit Rate Switch");
// Descriptions: "<long name> of <element>." unless a column has its own sentence.
ZENT_RESOURCESTRING(SYMCol_DescFmt, "%s of %s.");
// Takes one argument, the element, and gives for example "Name of Symbol." SYMCol_DescFmt needs
// two, so the patterns cannot be exchanged without changing the call.
ZENT_RESOURCESTRING(SYMCol_DescNameFmt, "Name of %s.");
// A complete sentence without placeholders: the element is written into it, which is why symbols
// and messages each have their own.
ZENT_RESOURCESTRING(SYMCol_DescIdHexSymbol, "ID of the Symbol in hexadecimal notation.");
ZENT_RESOURCESTRING(SYMCol_DescIdHexMessage, "ID of the message in hexadecimal notation.");
// Names the Variable directly, so it does not suit the start bit column of another element.
ZENT_RESOURCESTRING(SYMCol_DescBitStartVariable, "Defines the bit start position of the Variable.");
// The eight element names follow the order of TColumnSetId, from csEnums to csMacroKeys. They fill
// the second placeholder of SYMCol_DescFmt: "Data Length" and "Symbol" give "Data Length of
// Symbol."
ZENT_RESOURCESTRING(SYMCol_ElemEnum, "Enum");
ZENT_RESOURCESTRING(SYMCol_ElemSymbol, "Symbol");
ZENT_RESOURCESTRING(SYMCol_ElemMux, "Multiplexer");
ZENT_RESOURCESTRING(SYMCol_ElemVariable, "Variable");
ZENT_RESOURCESTRING(SYMCol_ElemVirtualVariable, "Virtual Variable");
ZENT_RESOURCESTRING(SYMCol_ElemSignal, "Signal");
ZENT_RESOURCESTRING(SYMCol_ElemMsgKey, "Message Key");
ZENT_RESOURCESTRING(SYMCol_ElemMacroKey, "Macro Key");
// Pick lists.
ZENT_RESOURCESTRING(SYMCol_Intel, "Intel");
// The two byte orders: the entry above stands for little-endian, this one for big-endian.
ZENT_RESOURCESTRING(SYMCol_Motorola, "Motorola");
ZENT_RESOURCESTRING(SYMCol_Off, "Off");
// The bracketed word is part of the text, so a comparison with the plain "On" does not match.
ZENT_RESOURCESTRING(SYMCol_OnStandard, "On (Standard)");
ZENT_RESOURCESTRING(SYMCol_OnlyValue, "Only Value");
ZENT_RESOURCESTRING(SYMCol_AllStandard, "All (Standard)");
// These three stand alone as list entries; the captions above carry their notation inside their
// own text.
ZENT_RESOURCESTRING(SYMCol_Decimal, "Decimal");
ZENT_RESOURCESTRING(SYMCol_Hexadecimal, "Hexadecimal");
ZENT_RESOURCESTRING(SYMCol_Binary, "Binary");

namespace symedit::ColumnTexts {
// Registers the texts above with the localizer (once).
void Register();
}
