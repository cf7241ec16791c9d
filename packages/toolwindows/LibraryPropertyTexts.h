// The texts of the library browser's property sets. The records carry the
// names the symbol module's property sets use too, so that translating a name
// translates both; the namespace keeps them apart in C++.
#pragma once

#include "common/ZentResourceStrings.h"

namespace LibraryPropertyTexts {

// The records stand in byte order of their names, capitals before small letters, so BRS comes
// before BitCount and CanIDHex before CanID. A new record put in its place by that order makes a
// name used twice easy to see. None of the texts holds a placeholder, so a translation must not
// bring one in.
ZENT_RESOURCESTRING(Property_BRS_Display, "Bit rate switch");
ZENT_RESOURCESTRING(Property_BRS_Help, "CAN FD frames of the file switch to the data bit rate.");
// One caption serves multiplexer and variable alike, and the help text alone differs by kind; the
// part Multiplexer, Variable or Symbol in a record's name tells which. Changing such a caption
// changes it for both kinds.
ZENT_RESOURCESTRING(Property_BitCount_Display, "Bit count");
ZENT_RESOURCESTRING(Property_BitCount_Multiplexer_Help, "The number of bits of the multiplexer value.");
ZENT_RESOURCESTRING(Property_BitCount_Variable_Help, "The number of bits of the variable.");
// Start bit and bit count are read together: with Intel byte order a field of 8 bits that starts
// at bit 4 ends at bit 11.
ZENT_RESOURCESTRING(Property_BitStart_Display, "Start bit");
ZENT_RESOURCESTRING(Property_BitStart_Multiplexer_Help, "The first bit of the multiplexer value.");
ZENT_RESOURCESTRING(Property_BitStart_Variable_Help, "The first bit of the variable.");
// Intel puts the low byte first, Motorola the high byte: the 16-bit value 0x1234 lies in the data
// as 34 12 or as 12 34.
ZENT_RESOURCESTRING(Property_ByteOrder_Display, "Byte order");
ZENT_RESOURCESTRING(Property_ByteOrder_Multiplexer_Help, "The byte order of the multiplexer value: Intel or Motorola.");
ZENT_RESOURCESTRING(Property_ByteOrder_Variable_Help, "The byte order of the variable: Intel or Motorola.");
// The same number as the plain identifier, in base 16: 256 is 100 in hexadecimal. The one help
// text below covers both notations.
ZENT_RESOURCESTRING(Property_CanIDHex_Display, "Identifier (hex)");
ZENT_RESOURCESTRING(Property_CanID_Display, "Identifier");
// A symbol can cover a run of identifiers. LibrarySymbols::Build takes the larger of id and idHigh
// as the end of the run, so a symbol whose idHigh is not above its id stands for one identifier.
ZENT_RESOURCESTRING(Property_CanID_Symbol_Help, "The CAN identifier of the symbol, or its range.");
ZENT_RESOURCESTRING(Property_CategoryData, "Data");
ZENT_RESOURCESTRING(Property_CategoryDefinition, "Definition");
ZENT_RESOURCESTRING(Property_CategoryJ1939, "J1939");
ZENT_RESOURCESTRING(Property_CategoryMisc, "Miscellaneous");
ZENT_RESOURCESTRING(Property_Comment_Display, "Comment");
ZENT_RESOURCESTRING(Property_Comment_Help, "The comment.");
ZENT_RESOURCESTRING(Property_Count_Display, "Count");
ZENT_RESOURCESTRING(Property_Count_Help, "The number of items.");
ZENT_RESOURCESTRING(Property_CycleTime_Display, "Cycle time");
// The unit has to be in the help because the property is a bare int: 100 means ten frames a
// second.
ZENT_RESOURCESTRING(Property_CycleTime_Symbol_Help, "The default cycle time of periodic sending in milliseconds.");
ZENT_RESOURCESTRING(Property_DataLength_Display, "Data length");
// Classic CAN frames carry up to 8 data bytes, CAN FD frames up to 64.
ZENT_RESOURCESTRING(Property_DataLength_Help, "The number of data bytes.");
ZENT_RESOURCESTRING(Property_DataType_Display, "Data type");
ZENT_RESOURCESTRING(Property_DataType_Variable_Help, "How the bits of the variable are read.");
ZENT_RESOURCESTRING(Property_DecimalPlaces_Display, "Decimal places");
ZENT_RESOURCESTRING(Property_DecimalPlaces_Symbols_Help, "The decimal places the file sets for floating-point values.");
ZENT_RESOURCESTRING(Property_DecimalPlaces_Variable_Help, "The decimal places of the variable's value.");
ZENT_RESOURCESTRING(Property_DefaultValue_Display, "Default value");
ZENT_RESOURCESTRING(Property_DefaultValue_Variable_Help, "The value of the variable in the default data.");
ZENT_RESOURCESTRING(Property_Direction_Display, "Direction");
ZENT_RESOURCESTRING(Property_Direction_Symbol_Help, "Whether the symbol is sent, received or both.");
ZENT_RESOURCESTRING(Property_DisplayMode_Display, "Display");
ZENT_RESOURCESTRING(Property_DisplayMode_Multiplexer_Help, "How the multiplexer is shown in the lists.");
ZENT_RESOURCESTRING(Property_DisplayMode_Symbol_Help, "How the symbol is shown in the lists.");
ZENT_RESOURCESTRING(Property_DisplayMode_Variable_Help, "How the variable is shown in the lists.");
ZENT_RESOURCESTRING(Property_EnumName_Display, "Value table");
ZENT_RESOURCESTRING(Property_EnumName_Help, "The value table that names the raw values.");
ZENT_RESOURCESTRING(Property_Factor_Display, "Factor");
// The physical value is the raw value times the factor, plus the offset: with factor 0.5 and
// offset -40 a raw 100 becomes 10. Minimum and maximum are physical values too, so they belong to
// the 10 and not to the 100.
ZENT_RESOURCESTRING(Property_Factor_Variable_Help, "The factor from raw to physical value.");
ZENT_RESOURCESTRING(Property_FileDate_Display, "Modified");
ZENT_RESOURCESTRING(Property_FileDate_Help, "The date and time of the file's last change.");
ZENT_RESOURCESTRING(Property_FileName_Help, "The name of the file.");
ZENT_RESOURCESTRING(Property_FileSize_Display, "Size");
ZENT_RESOURCESTRING(Property_FileSize_Help, "The size of the file.");
ZENT_RESOURCESTRING(Property_FileType, "File");
ZENT_RESOURCESTRING(Property_FolderType, "Folder");
ZENT_RESOURCESTRING(Property_FormatVersion_Display, "Format version");
ZENT_RESOURCESTRING(Property_FormatVersion_Help, "The version of the symbol file format.");
ZENT_RESOURCESTRING(Property_FullName_Display, "Full Name");
ZENT_RESOURCESTRING(Property_FullName_File_Help, "The full path of the file.");
ZENT_RESOURCESTRING(Property_FullName_Folder_Help, "The full path of the folder.");
// The same English words as Property_BRS_Display in a record of its own: that one is about the
// whole file, this one about a single symbol. As translations go by record name, both need one,
// and the two should stay alike.
ZENT_RESOURCESTRING(Property_IsBRS_Display, "Bit rate switch");
ZENT_RESOURCESTRING(Property_IsBRS_Symbol_Help, "The CAN FD frame switches to the data bit rate.");
ZENT_RESOURCESTRING(Property_IsPaused_Display, "Paused");
ZENT_RESOURCESTRING(Property_IsPaused_Symbol_Help, "Periodic sending starts paused.");
ZENT_RESOURCESTRING(Property_IsStandard_Display, "Standard variable");
ZENT_RESOURCESTRING(Property_IsStandard_Help, "The variable shown when the multiplexer is collapsed.");
ZENT_RESOURCESTRING(Property_IsTraced_Display, "Traced");
ZENT_RESOURCESTRING(Property_IsTraced_Help, "Whether the tracer records it.");
// Both PGN captions are for one number, 65262 being FEEE in hexadecimal, and they share one help
// text.
ZENT_RESOURCESTRING(Property_J1939PGNHex_Display, "PGN (hex)");
ZENT_RESOURCESTRING(Property_J1939PGN_Display, "PGN");
ZENT_RESOURCESTRING(Property_J1939PGN_Help, "The J1939 parameter group number.");
ZENT_RESOURCESTRING(Property_Max_Display, "Maximum");
ZENT_RESOURCESTRING(Property_Max_Help, "The largest physical value.");
ZENT_RESOURCESTRING(Property_Min_Display, "Minimum");
ZENT_RESOURCESTRING(Property_Min_Help, "The smallest physical value.");
// LibrarySymbols::Build makes no node for a multiplexer without selector bits and hangs its
// variables directly under the symbol, so this word is for multiplexers that do have a selector.
ZENT_RESOURCESTRING(Property_MultiplexerType, "Multiplexer");
ZENT_RESOURCESTRING(Property_Name_Display, "Name");
ZENT_RESOURCESTRING(Property_Name_Folder_Help, "The name of the folder.");
ZENT_RESOURCESTRING(Property_Name_Help, "The name.");
ZENT_RESOURCESTRING(Property_Offset_Display, "Offset");
ZENT_RESOURCESTRING(Property_Offset_Variable_Help, "The offset added to the scaled raw value.");
ZENT_RESOURCESTRING(Property_OutputFormat_Display, "Output format");
ZENT_RESOURCESTRING(Property_OutputFormat_Help, "How integer values are written.");
ZENT_RESOURCESTRING(Property_SymbolType, "Symbol");
ZENT_RESOURCESTRING(Property_Timeout_Display, "Time-out");
// As with the cycle time, the value is a bare int and the help carries its unit: 1500 means one
// and a half seconds.
ZENT_RESOURCESTRING(Property_Timeout_Multiplexer_Help, "The time after which a missing frame of the multiplexer is reported, in milliseconds.");
ZENT_RESOURCESTRING(Property_Timeout_Symbol_Help, "The time after which a missing frame is reported, in milliseconds.");
ZENT_RESOURCESTRING(Property_Title_Display, "Title");
ZENT_RESOURCESTRING(Property_Title_Symbols_Help, "The title of the symbol file.");
ZENT_RESOURCESTRING(Property_Type_Display, "Type");
ZENT_RESOURCESTRING(Property_Type_Symbol_Help, "The kind of frame the symbol describes.");
ZENT_RESOURCESTRING(Property_UniqueVariables_Display, "Unique variables");
ZENT_RESOURCESTRING(Property_UniqueVariables_Help, "Variable names must be unique in the file.");
ZENT_RESOURCESTRING(Property_Unit_Display, "Unit");
ZENT_RESOURCESTRING(Property_Unit_Variable_Help, "The unit of the physical value.");
ZENT_RESOURCESTRING(Property_VBSMacroType, "VBS Macro");
ZENT_RESOURCESTRING(Property_Value_Display, "Value");
// This is the selector. LibrarySymbols::MessageText sets it in the data at its start bit: in Intel
// order a value of 3 at bit 4 becomes 0x30 in byte 0.
ZENT_RESOURCESTRING(Property_Value_Multiplexer_Help, "The multiplexer value that selects this layout.");
ZENT_RESOURCESTRING(Property_VariableType, "Variable");
// Extended frames have identifiers of 29 bits and standard frames of 11 bits, so the highest
// standard identifier is 7FF in hexadecimal. CAN FD knows both lengths, hence the two FD records;
// J1939 uses the extended one.
ZENT_RESOURCESTRING(Symbols_TypeExtended, "Extended");
ZENT_RESOURCESTRING(Symbols_TypeFDExtended, "CAN FD extended");
ZENT_RESOURCESTRING(Symbols_TypeFDStandard, "CAN FD standard");
ZENT_RESOURCESTRING(Symbols_TypeJ1939PG, "J1939 parameter group");
ZENT_RESOURCESTRING(Symbols_TypeStandard, "Standard");
// The direction also decides about dragging: LibrarySymbols::MessageText gives a text for symbols
// that are sent or go both ways, and an empty one for symbols that are only received.
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DirectionBiDir, "Send and receive");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DirectionReceive, "Receive");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DirectionSend, "Send");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DisplayAll, "All");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DisplayOff, "Off");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DisplayValue, "Value");
// The three formats write one integer in different ways: 26 is 11010 in binary, 26 in decimal and
// 1A in hexadecimal.
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_OutputBinary, "Binary");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_OutputDecimal, "Decimal");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_OutputHexadecimal, "Hexadecimal");

} // namespace LibraryPropertyTexts
