#pragma once
// The per-user defaults file "Defaults.dat": the key-line syntax of the plot
// text with its own selection of keys (no file type, no labels, limits,
// annotations or points), applied to new plots, new channels and new Y axes.
// Stored in Windows-1252, or as UTF-8 with a byte-order mark when a text needs
// more; read by byte-order mark (UTF-8, UTF-16), else as Windows-1252.

#include "addins/plot/model/PlotChart.h"

#include <QByteArray>
#include <QString>

namespace PlotDefaults {

inline constexpr const char *FileName = "Defaults.dat";

// The per-user folder with a trailing "/", or empty when there is no
// application-data folder (then no defaults are read or written).
QString GetDefaultsFolder();
// GetDefaultsFolder() + FileName, or empty.
QString UserDefaultsFile();

// The key lines SaveUserDefaults writes (CR LF lines) and their bytes.
QString DefaultsText(const TPlotChart &chart);
QByteArray EncodeDefaults(const QString &text);

// Writes the chart's settings into folder/Defaults.dat (the per-user folder
// when folder is omitted); the folder is made when missing. Nothing happens
// for an empty folder. False with *error set (for a message box captioned
// "Plotter") when the folder cannot be made or the file not written; the old
// file then stays as it was.
bool SaveUserDefaults(const TPlotChart &chart, QString *error);
bool SaveUserDefaults(const TPlotChart &chart, const QString &folder, QString *error);

// Applies a defaults file to the chart; an absent file does nothing. A
// malformed number raises EPlotFileError (layout and repaints are resumed).
void LoadUserDefaults(TPlotChart &chart, const QString &fileName);
// Applies Channel<index> of the file to one channel.
void LoadChannelDefaults(const QString &fileName, int index, TPlotChannel &channel);
// Applies <prefix><index> of the per-user file to a new Y axis, when that
// file has <prefix><index>.Visible; false while the chart is initialising or
// when nothing was applied.
bool LoadYAxisDefaults(TPlotYAxis &axis, const QString &prefix, int index);
bool LoadYAxisDefaults(TPlotYAxis &axis, const QString &prefix, int index, const QString &fileName);

} // namespace PlotDefaults
