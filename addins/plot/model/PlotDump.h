#pragma once
// The plot dump: a plain text of everything a plot file gave a new chart, so
// that other readers of the format can be compared line by line with this one.
//
//   profile plotter|browser
//   filetype <value>|-
//   header <Key> <value>                     (the layout and switch keys found)
//   object <Prefix>                          (Chart, Label1, Legend, XAxis, YAxis0, ...)
//     <Property[.Member]> <value>            (the properties the file set, table order)
//     SignalName <text>                      (channels, plotter profile)
//   points Channel<i> <n>
//     <x> <y>|null
//   ok | error <kind> <line> <detail>
//
// Integers, booleans, ordinals and colours are signed decimals, reals "%.17g",
// texts as read with "\" as "\\", tab as "\t" and other characters below
// U+0020 as "\xHH". Lines end with LF; the text is UTF-8.

#include "addins/plot/model/PlotComp.h"

#include <QByteArray>

namespace PlotDump {

QByteArray DumpPlotFile(const QByteArray &bytes, TPlotProfile profile);
QString EscapeText(const QString &text);

} // namespace PlotDump
