#pragma once
// Helpers of the editor's pages over the model: free names, identifier captions, suffixes and
// the pick lists of symbol types, data lengths and J1939 addresses.

#include <QString>
#include <QStringList>

#include <functional>

namespace symedit {

class TSymbol;

// pattern formatted with 1, 2, ... ("%d") until taken(name) is false; the default without a test.
QString GetFreeName(const std::function<bool(const QString &)> &taken, const QString &pattern, const QString &fallback);
QString GetSymbolIdCaption(const TSymbol &s);
// Mode 0 cuts the text before the suffix and the blanks before it; mode 1 appends " suffix".
QString StripOrAppendSuffix(const QString &text, const QString &suffix, int mode);
QStringList GetSymbolTypeList(bool j1939);
QStringList GetDataLengthList(int symbolType);
// "Null", optionally "Global", then 0 to 253 (decimal or two hexadecimal digits with "h").
QStringList GetJ1939AddressList(bool hex, bool withGlobal);

} // namespace symedit
