#pragma once
// The localized texts of the symbol editor's model (English here, German in the resource
// ":/ZENTLOCALIZATION/SymEditModel").

#include "common/ZentResourceStrings.h"

// File-wide format reasons.
ZENT_RESOURCESTRING(SYMObj_Format31Items, "The selected symbols file format does not allow to save message or macro keys.");
ZENT_RESOURCESTRING(SYMObj_Format50Items1, "The selected Symbols File Format does not allow to save Virtual Variables and changed Title.");
ZENT_RESOURCESTRING(SYMObj_Format50Items2, "The selected Symbols File Format does not allow to save Symbols with J1939 PG Type.");
ZENT_RESOURCESTRING(SYMObj_Format60Items1, "The selected Symbols File Format does not allow to save Symbols with FD Standard and FD Extended Type.");
ZENT_RESOURCESTRING(SYMObj_Format60Items2, "The selected Symbols File Format does not allow to save Signals.");
// Symbol reasons and labels.
ZENT_RESOURCESTRING(SYMObj_DoubleId, "The CAN-ID already in use by another symbol.");
ZENT_RESOURCESTRING(SYMObj_WrongSymType, "The Symbol Type is not supported by the currently selected Symbols File Format.");
ZENT_RESOURCESTRING(SYMObj_DataLenCount, "The Data Length is not supported by the currently selected Symbol type.");
ZENT_RESOURCESTRING(SYMObj_MuxDynamicDataLen, "Valid for all Data Lengths is not supported by the currently selected Symbols file Format.");
ZENT_RESOURCESTRING(SYMObj_SigCount, "Too many Variables are defined.");
ZENT_RESOURCESTRING(SYMObj_LabelCANId, "CAN ID (Hex)");
ZENT_RESOURCESTRING(SYMObj_LabelType, "Type:");
ZENT_RESOURCESTRING(SYMObj_LabelDataLength, "Data Length:");
ZENT_RESOURCESTRING(SYMObj_LabelAllDataLengths, "Valid for all Data Lengths");
// Multiplexer reasons and labels.
ZENT_RESOURCESTRING(SYMObj_MuxOutOfDataLen, "The Multiplexer is beyond Data Length.");
ZENT_RESOURCESTRING(SYMObj_MuxDoubleVal, "The Multiplexer Value is already defined in another Multiplexer.");
ZENT_RESOURCESTRING(SYMObj_MuxValOutOfLen, "The Multiplexer Value too large.");
ZENT_RESOURCESTRING(SYMObj_MuxDoubleDataLen, "Symbol/Multiplexer with same Data Length is already defined.");
ZENT_RESOURCESTRING(SYMObj_MuxSigOver, "Variable and Multiplexer have overlapping bits.");
ZENT_RESOURCESTRING(SYMObj_LabelStartBit, "Start Bit:");
ZENT_RESOURCESTRING(SYMObj_LabelMuxValue, "Multiplexer Value:");
ZENT_RESOURCESTRING(SYMObj_Yes, "Yes");
ZENT_RESOURCESTRING(SYMObj_No, "No");
// Variable and signal reasons and labels.
ZENT_RESOURCESTRING(SYMObj_SigDoubleName, "The Variable Name already in use.");
ZENT_RESOURCESTRING(SYMObj_SigOutOfDataLen, "Variable bits are beyond Data Length.");
ZENT_RESOURCESTRING(SYMObj_SigOvercut, "Variable bits already in use.");
ZENT_RESOURCESTRING(SYMObj_SigWrongBitPos, "The Bit Start not supported by this Data Type.");
ZENT_RESOURCESTRING(SYMObj_SigBitStart, "The Bit Start not allowed.");
ZENT_RESOURCESTRING(SYMObj_SigBits64Align, "The Variable bits must be byte-aligned.");
ZENT_RESOURCESTRING(SYMObj_SigBitLen, "The Bit Length not allowed.");
ZENT_RESOURCESTRING(SYMObj_SigDataType, "The Data Type is not supported by the Symbols File Format or Symbol Type.");
ZENT_RESOURCESTRING(SYMObj_LabelName, "Name:");
ZENT_RESOURCESTRING(SYMObj_LabelLength, "Length:");
ZENT_RESOURCESTRING(SYMObj_LabelDataType, "Data Type:");
// Names and words.
ZENT_RESOURCESTRING(SYMObj_None, "<None>");
ZENT_RESOURCESTRING(SYMObj_Untitled, "Untitled");
ZENT_RESOURCESTRING(SYMObj_FunctionKeyFmt, "F%d");
ZENT_RESOURCESTRING(SYMObj_Send, "Send");
ZENT_RESOURCESTRING(SYMObj_Receive, "Receive");
ZENT_RESOURCESTRING(SYMObj_BiDirectional, "Bi-Directional");
ZENT_RESOURCESTRING(SYMObj_TypeStandard, "Standard");
ZENT_RESOURCESTRING(SYMObj_TypeExtended, "Extended");
ZENT_RESOURCESTRING(SYMObj_TypeJ1939, "J1939 PG");
ZENT_RESOURCESTRING(SYMObj_TypeFDStandard, "FD Standard");
ZENT_RESOURCESTRING(SYMObj_TypeFDExtended, "FD Extended");
ZENT_RESOURCESTRING(SYMObj_J1939Null, "Null");
ZENT_RESOURCESTRING(SYMObj_J1939Global, "Global");
// The menu paths of the Symbols Insight's command rows.
ZENT_RESOURCESTRING(SYMObj_MenuFile, "File");
ZENT_RESOURCESTRING(SYMObj_MenuExternal, "External");
ZENT_RESOURCESTRING(SYMObj_MenuPrint, "Print");
ZENT_RESOURCESTRING(SYMObj_MenuEdit, "Edit");
ZENT_RESOURCESTRING(SYMObj_MenuEnums, "Enums");
ZENT_RESOURCESTRING(SYMObj_MenuSymbols, "Symbols");
ZENT_RESOURCESTRING(SYMObj_MenuItemNavigator, "Item Navigator");
ZENT_RESOURCESTRING(SYMObj_MenuView, "View");
ZENT_RESOURCESTRING(SYMObj_MenuColumns, "Columns");
ZENT_RESOURCESTRING(SYMObj_MenuLayout, "Layout");
ZENT_RESOURCESTRING(SYMObj_MenuTools, "Tools");
ZENT_RESOURCESTRING(SYMObj_FormatVersionFmt, "Symbols File Format %s");
ZENT_RESOURCESTRING(SYMObj_DataType0, "0 - None");
ZENT_RESOURCESTRING(SYMObj_DataType1, "1 - Bit");
ZENT_RESOURCESTRING(SYMObj_DataType2, "2 - Char");
ZENT_RESOURCESTRING(SYMObj_DataType3, "3 - String");
ZENT_RESOURCESTRING(SYMObj_DataType4, "4 - Signed");
ZENT_RESOURCESTRING(SYMObj_DataType5, "5 - Unsigned");
ZENT_RESOURCESTRING(SYMObj_DataType6, "6 - Float");
ZENT_RESOURCESTRING(SYMObj_DataType7, "7 - Enum");
ZENT_RESOURCESTRING(SYMObj_DataType8, "8 - Double");
ZENT_RESOURCESTRING(SYMObj_DataType9, "9 - Raw");
// Warning list and questions.
ZENT_RESOURCESTRING(SYMObj_WarnSignal, "[Warnung]: Signal '%s' causes a conflict. (%s)");
ZENT_RESOURCESTRING(SYMObj_WarnSymbol, "[Warning]: Symbol '%s' causes a conflict. (%s)");
ZENT_RESOURCESTRING(SYMObj_WarnMux, "[Warning]: Multiplexer '%s' in Symbol '%s' causes a conflict. (%s)");
ZENT_RESOURCESTRING(SYMObj_WarnVariable, "[Warning]: Variable '%s' in Symbol '%s' causes a conflict. (%s)");
ZENT_RESOURCESTRING(SYMObj_WarnMsgSignal, "[Warnung]: Signal '%s' in Symbol '%s' causes a conflict. (%s)");
ZENT_RESOURCESTRING(SYMObj_AskSaveWithWarnings, "Warnings are detected in the file. \r\nIf you save now, it is possible to lose some data. \r\nDo you really want to save now?");
ZENT_RESOURCESTRING(SYMObj_WarningsAfterConverting, "Some Warnings are detected already in the file. \r\nBefore the file can be saved completely, all warnings must be corrected. Otherwise it is possible to lose some data.");
// DBC correction report.
ZENT_RESOURCESTRING(SYMObj_CorrectedSymbol, "Name of Symbol '%s' corrected into '%s'");
ZENT_RESOURCESTRING(SYMObj_CorrectedMux, "Name of Multiplexer '%s' corrected into '%s'");
ZENT_RESOURCESTRING(SYMObj_CorrectedVariable, "Name of Variable '%s' corrected into '%s'");
ZENT_RESOURCESTRING(SYMObj_CorrectedSignal, "Name of Signal '%s' corrected into '%s'");
ZENT_RESOURCESTRING(SYMObj_UnknownFmt, "Unknown%d");
// Storage.
ZENT_RESOURCESTRING(SYMObj_UnhandledException, "Unhandled exception is occured. \r\n \r\nError: \r\n%s");
ZENT_RESOURCESTRING(SYMObj_SaveException, "%s \r\n \r\nUnhandled exception is occured. \r\n \r\nFehler: \r\n%s");
ZENT_RESOURCESTRING(SYMObj_WriteLibraryError, "Error while writing within Mivo Symbols Library interface. \r\n \r\nError: \r\n%s");
ZENT_RESOURCESTRING(SYMObj_ObfuscateRefused, "No random name was accepted for '%s' after %d attempts.");
ZENT_RESOURCESTRING(SYMObj_ErrCANdbNotInstalled, "Error while loading Veltrix CANdb Add-in. \r\n \r\nReason: \r\nThere is no supported Add-in installed or registered.");
ZENT_RESOURCESTRING(SYMObj_ErrCANdbNotSupported, "Error while loading Veltrix CANdb Add-in. \r\n \r\nReason: \r\nThe Add-in version %d is not supported.");
ZENT_RESOURCESTRING(SYMObj_ErrCANdbFailed, "Error while loading Veltrix CANdb Add-in %d. \r\n \r\nReason: \r\nAn instance of the Add-in could not created.");
ZENT_RESOURCESTRING(SYMObj_ErrCANdbQuery, "Error while loading Veltrix CANdb Add-in %d. \r\n \r\nReason: \r\nThe specified object does not support the interface.");
ZENT_RESOURCESTRING(SYMObj_ErrCANdbExcepted, "Error while loading Veltrix CANdb Add-in %d. \r\n \r\nReason: \r\nThe Add-in is not installed, not registered or damaged. \r\n \r\nError: \r\n%s");
ZENT_RESOURCESTRING(SYMObj_ErrInterfaceExcepted, "Unhandled exception is occured. \r\n \r\nError: \r\n%s");
ZENT_RESOURCESTRING(SYMObj_CatEnums, "Enums");
ZENT_RESOURCESTRING(SYMObj_CatSymbols, "Symbols");
ZENT_RESOURCESTRING(SYMObj_CatVirtualVars, "Virtual Variables");
ZENT_RESOURCESTRING(SYMObj_CatMsgKeys, "Message Keys");
ZENT_RESOURCESTRING(SYMObj_CatMacroKeys, "Macro Keys");
ZENT_RESOURCESTRING(SYMObj_CatSignals, "Signals");
ZENT_RESOURCESTRING(SYMObj_CatAssignedSignals, "Assigned Signals");
ZENT_RESOURCESTRING(SYMObj_CatMultiplexers, "Multiplexers");
ZENT_RESOURCESTRING(SYMObj_CatVariables, "Variables");
ZENT_RESOURCESTRING(SYMObj_CatCommands, "Commands");
ZENT_RESOURCESTRING(SYMObj_CatRecentFiles, "&Recent Files");
ZENT_RESOURCESTRING(SYMObj_DescPGN, "PGN: %d");
ZENT_RESOURCESTRING(SYMObj_DescIn, "in: %s");
ZENT_RESOURCESTRING(SYMObj_DescSPN, "SPN: %d");
ZENT_RESOURCESTRING(SYMObj_DescName, "Name: %s");
ZENT_RESOURCESTRING(SYMObj_DescID, "ID: %s");
ZENT_RESOURCESTRING(SYMObj_OpenFileMissing, "The file '%s' does not exist.");
ZENT_RESOURCESTRING(SYMObj_ImportNotInstalled, "The import and export of DBC and ARXML files is not installed.");
ZENT_RESOURCESTRING(SYMObj_MsgSignalNoSignal, "TMessageSignal can not create with a invalid instance of TSignal");
ZENT_RESOURCESTRING(SYMObj_MsgSignalNoSource, "TMessageSignal can not create with a invalid instance of TMessageSignal");
ZENT_RESOURCESTRING(SYMObj_MsgSignalNoItem, "TMessageSignal can not create with a invalid instance of IMessageSignal");
ZENT_RESOURCESTRING(SYMObj_MsgSignalItemNoSignal, "IMessageSignal does not has a valid instance of ISignal");
// Obtaining the symbols library.
ZENT_RESOURCESTRING(SYMObj_ErrInterfaceSymNotLoaded, "Error while loading Mivo Symbols Library. \r\n \r\nReason: \r\nThe dynamic loading of the library failed and the loading of a registered version is not supported.");
ZENT_RESOURCESTRING(SYMObj_ErrInterfaceSymFailed, "Error while loading Mivo Symbols Library. \r\n \r\nReason: \r\nAn instance of the Library could not created. \r\n \r\nError: \r\n%s");
ZENT_RESOURCESTRING(SYMObj_ErrInterfaceSymExcepted, "Error while loading Mivo Symbols Library. \r\n \r\nError: \r\n%s");

namespace symedit::SymEditTexts {
// Registers the texts with the repository (once).
void Register();
}
