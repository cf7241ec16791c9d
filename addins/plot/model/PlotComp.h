#pragma once
// Plot text: the plotter's document stream and the ".plt" files of the plot
// browser. Key lines first ("Key = value", the chart's objects in order), then
// the line "------ Channel Data ------", a column-title line and one row of
// tab-separated X and Y fields per point index.
//
// One reader serves two profiles. Plotter: UTF-8 (a byte-order mark skipped),
// the "FileType" line checked, the plotter's switches and signal names read, a
// Y that is no number skipped. Browser: decoded by its byte-order mark, else
// as UTF-8 when that is valid, else as Windows-1252; no file-type check; the
// seven layout keys required; a Y that is no number fails the load.
// Either way only the objects' property tables are applied, counts are
// bounded by the lines the file holds, and a failed load keeps what it read.

#include "addins/plot/model/PlotChart.h"
#include "addins/plot/model/PlotKeyLines.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <string_view>
#include <vector>

enum class TPlotProfile { Plotter, Browser };

// CutShort: the data part ends inside a row (no line break, fewer cells than
// the channels' pairs); the points before the cut are read.
enum class TPlotErrorKind { NoMarker, FileType, BadNumber, CountTooLarge, Unreadable, CutShort };

class EPlotFileError : public std::runtime_error
{
public:
    EPlotFileError(TPlotErrorKind kind, int line, const QString &detail, const QString &message);
    TPlotErrorKind Kind() const { return m_kind; }
    int Line() const { return m_line; }              // 1-based, 0 when no line is to blame
    const QString &Detail() const { return m_detail; } // the key, or the text at fault
    const QString &Message() const { return m_message; }
    static const char *KindName(TPlotErrorKind kind);

private:
    TPlotErrorKind m_kind;
    int m_line;
    QString m_detail;
    QString m_message;
};

// What a load took from the file, for the plot dump and for tests.
struct TPlotLoadRecord
{
    bool HasFileType = false;
    QString FileType;
    // Header keys found, with the value as applied.
    std::vector<std::pair<QString, QString>> Header;
    // Per object, the property paths ("Font.Color") the file set, in table order.
    QHash<const QObject *, QStringList> SetProperties;
    // Channels whose SignalName line was present.
    QHash<const QObject *, bool> SignalNameRead;
};

namespace PlotComp {

inline constexpr const char *ChannelDataMarker = "------ Channel Data ------";
inline constexpr int MaxObjectCount = 10000;
inline constexpr qsizetype MaxLineBytes = qsizetype(16) << 20;

// Appends the plot text of the chart to stream.
void SavePlotToStream(const TPlotChart &chart, QByteArray &stream);
// Rebuilds the chart from a plot text; raises EPlotFileError.
void LoadPlotFromStream(TPlotChart &chart, const QByteArray &stream, TPlotProfile profile = TPlotProfile::Plotter,
                        TPlotLoadRecord *record = nullptr);
// The plot browser's reader.
void LoadPlotFile(TPlotChart &chart, const QByteArray &stream, TPlotLoadRecord *record = nullptr);

// True for "Plotter 1.x" and "Plotter 6.0"; takes the FileType line out.
bool IsCompatiblePlotFile(TPlotKeyLines &keyLines);

// The property paths of an object in table order; groups expand to their members.
QStringList PropertyPaths(const QObject &object);
// The keys the plot text leaves out for an object of this kind.
QStringList LeftOutKeys(const TPlotObject &object);

// Writes "<prefix>.<path> = <value>" CR LF for every property path of the
// object that is not in leftOut (compared without regard to case).
void WriteObjectKeys(const QObject &object, const QString &prefix, QByteArray &out, const QStringList &leftOut);
// Applies the key lines of <prefix>.<path> to the object's properties; a
// malformed number raises EPlotFileError.
void ReadObjectKeys(QObject &object, const QString &prefix, TPlotKeyLines &keyLines,
                    TPlotLoadRecord *record = nullptr);

// The value of one property path (invalid for a path the object lacks).
QVariant PropertyValue(const QObject &object, const QString &path);

// One data row split at tab characters: with keepTrailing the text after a
// last tab is an (empty) cell too.
void SplitDataRow(std::string_view row, std::vector<std::string_view> &cells, bool keepTrailing = true);

// Text lines of a file, decoded for the profile (UTF-8 out).
QByteArray DecodeForProfile(const QByteArray &bytes, TPlotProfile profile);

} // namespace PlotComp
