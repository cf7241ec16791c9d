#pragma once
// Helpers of the editor's pages over the model: free names, identifier captions, suffixes and
// the pick lists of symbol types, data lengths and J1939 addresses.

#include <QString>
#include <QStringList>

#include <functional>

namespace symedit {

class TAppSymbols;
class TMultiplexors;
class TSignals;
class TSymbol;
class TVariables;

// pattern formatted with 1, 2, ... ("%d") until taken(name) is false; the default without a test.
QString GetFreeName(const std::function<bool(const QString &)> &taken, const QString &pattern, const QString &fallback);
QString GetSymbolIdCaption(const TSymbol &s);
// Mode 0 cuts the text before the suffix and the blanks before it; mode 1 appends " suffix"
// unless the text holds it. An empty text or suffix stays as it is.
QString StripOrAppendSuffix(const QString &text, const QString &suffix, int mode);
QStringList GetSymbolTypeList(bool j1939);
QStringList GetDataLengthList(int symbolType);
// "Null", optionally "Global", then 0 to 253 (decimal or two hexadecimal digits with "h").
QStringList GetJ1939AddressList(bool hex, bool withGlobal);
// from..to in decimal, or as at least two hexadecimal digits followed by "h".
QStringList GetDecimalList(int from, int to);
QStringList GetHexList(int from, int to);
// The localized pick lists of the pages: "1 - Bit" ... "9 - Raw"; Intel, Motorola; Send,
// Receive, Bi-Directional; Off and Only Value, All (Standard) for variables or On (Standard)
// otherwise; Decimal, Hexadecimal, Binary.
QStringList GetDataTypeList();
QStringList GetByteOrderList();
QStringList GetDirectionList();
QStringList GetStandardOptionList(bool forVariable);
QStringList GetOutputFormatList();
QString TrimTrailingBlanks(const QString &text);
// The main window's action by its name: the caption without "&" and "..." behind its
// localized menu path ("File | External | Import DBC"), and its image number (0: none).
QString GetActionListCaption(const QString &actionName, const QString &caption);
int GetActionImageResId(const QString &actionName);
// The first free "pattern" name by the container's own name test; the default without one.
QString GetFreeSymbolName(const TAppSymbols *symbols, const QString &pattern, const QString &fallback);
QString GetFreeMultiplexerName(const TMultiplexors *muxes, const QString &pattern, const QString &fallback);
QString GetFreeVariableName(const TVariables *vars, const QString &pattern, const QString &fallback);
QString GetFreeSignalName(const TSignals *sigs, const QString &pattern, const QString &fallback);

} // namespace symedit
