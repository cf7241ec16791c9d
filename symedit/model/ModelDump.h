#pragma once
// A line-per-item text of a model, in model order, for comparing models across a save and a
// load (the benchmark's --dump and the round-trip tests).

#include <QString>

namespace symedit {

class TAppSymbols;

// The shortest text that reads back as the same double.
QString ShortestReal(double value);
// Quoted, with \" \\ and \n escaped.
QString QuoteDump(const QString &text);
QString DumpModel(const TAppSymbols &model);

} // namespace symedit
