#pragma once
// The four exports of ArxmlImport.so, which lies beside the programs that load
// it by file name. Texts in are UTF-16 and zero-terminated; results are codes:
//   0 done, 1 the user cancelled, 2 no matrix or no symbols object to convert,
//   3 the file does not exist, 4 reading the file failed (texts: GetLastErrors),
//   5 the symbol file could not be saved, 6 no symbols object.
// No exception leaves an export. The symbols object stays the caller's.

#include <cstdint>

struct ISymbols;
class QWidget;

extern "C" {

// Shows the import dialog over `owner` (null: none) and converts the chosen
// frames into *iSymbols, which is not emptied first. LangID: 7 German, 0 the
// user's language, else English. FormatVersion 0x500 or 0x600.
uint32_t ImportARXML(QWidget *owner, int32_t LangID, int32_t FormatVersion, ISymbols **iSymbols);
// Empties *iSymbols and converts every frame of the file into it.
uint32_t LoadARXML(const char16_t *FileName, int32_t LangID, int32_t FormatVersion, ISymbols **iSymbols);
// Converts a file into a symbol file, with a symbols object of its own.
uint32_t ConvertARXML(const char16_t *ArXMLFile, int32_t LangID, int32_t FormatVersion, const char16_t *SymbolsFile);
// The last error text in Windows-1252: at most BufferSize - 1 bytes and a
// terminating 0; the number of bytes copied (0 without text or buffer).
uint32_t GetLastErrors(char *Buffer, uint32_t BufferSize);

using TImportARXML = uint32_t (*)(QWidget *, int32_t, int32_t, ISymbols **);
using TLoadARXML = uint32_t (*)(const char16_t *, int32_t, int32_t, ISymbols **);
using TConvertARXML = uint32_t (*)(const char16_t *, int32_t, int32_t, const char16_t *);
using TGetLastErrors = uint32_t (*)(char *, uint32_t);

}
