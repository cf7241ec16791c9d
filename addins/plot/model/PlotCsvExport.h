#pragma once
// CSV export of every channel's points, for spreadsheets: an X and a Y column
// per channel, or one common time column with the channels' points merged by
// X. Fields that hold the column separator, a quote or a line break are quoted
// (RFC 4180); nothing else is. Reals are the shortest text that reads back to
// the same double, with the chosen decimal separator. The file is
// Windows-1252, or UTF-8 with a byte-order mark when a name needs more.

#include "addins/plot/model/PlotChart.h"
#include "common/FormatSettings.h"

#include <QByteArray>
#include <QString>

namespace PlotCsvExport {

struct TSeparators
{
    char Decimal = '.';
    char Column = ',';
};

// The separators the chart's options choose; `locale` gives the decimal
// separator of the automatic option.
TSeparators ChooseSeparators(const TPlotCsvOptions &options, const TFormatSettings &locale);

// Writes the file (replacing an existing one only when all is written); false
// with *error naming the file and the reason.
bool ExportCSV(const TPlotChart &chart, const QString &fileName, const TFormatSettings &locale, QString *error);

// The two forms as text lines (CR LF), before encoding.
QByteArray WriteCSVPerChannel(const TPlotChart &chart, const TSeparators &separators);
QByteArray WriteCSVCommonTime(const TPlotChart &chart, const TSeparators &separators);

// A channel's column name: with qualified names its signal name (the legend
// title when it has none), else the legend title.
QString GetQualifiedSignalName(const TPlotChannel &channel);
QString ColumnName(const TPlotChart &chart, const TPlotChannel &channel);

// Appends Text to Line, after the separator unless index is 0; quoted when needed.
void AddCSVField(QString &line, int index, QChar separator, const QString &text);

} // namespace PlotCsvExport
