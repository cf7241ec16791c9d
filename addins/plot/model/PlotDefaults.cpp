/*
 * Stores a chart's look as the user's defaults and applies it to other charts later. Saving turns
 * the chart into key lines, encodes them and replaces the defaults file; loading decodes the file
 * into TPlotKeyLines and hands the keys to the chart, its axes, channels, data view and cursors.
 * Single channels and Y axes can also be given their defaults on their own, each time by reading
 * the file again. The chart's Initializing flag keeps the Y axis route quiet while a full load
 * runs. Malformed content is raised as EPlotFileError, whereas a missing file just means there are
 * no defaults.
 */
#include "addins/plot/model/PlotDefaults.h"

#include "addins/plot/model/PlotComp.h"
#include "addins/plot/model/PlotNumber.h"
#include "addins/plot/model/PlotTexts.h"
#include "common/AfxTools.h"
#include "common/CodePage.h"
#include "common/FileWrite.h"
#include "common/SaveFile.h"
#include "platform/win/ShellFolders.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace PlotDefaults {

namespace {

// Every path of the object that is not in keep.
QStringList allBut(const QObject &object, const QStringList &keep)
{
    // Turns a list of wanted keys into the left-out list WriteObjectKeys expects. A new property
    // thus stays out of the file until its path is added to the wanted list, and a misspelt path
    // is dropped without notice. The comparison here is case-sensitive.
    QStringList leftOut;
    for (const QString &path : PlotComp::PropertyPaths(object))
        if (!keep.contains(path))
            leftOut << path;
    return leftOut;
}

QStringList words(const char *text) { return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts); }

// Property paths of a Y axis that go into the defaults. Visible has to stay in the list, because
// readMarkedAxis takes its line as the sign that the file holds the axis. Each literal but the
// last needs its closing space: without it the last name of one line and the first of the next
// would fuse and match nothing.
const char *const YAxisKeys =
    "Visible Horizontal ZOrder StartPercent StopPercent Min Span DesiredStart DesiredIncrement ReverseScale "
    "InnerMargin OuterMargin TitleMargin TitleFont.Color TitleFont.Height TitleFont.Name TitleFont.Orientation "
    "TitleFont.Style TitleFont.Quality TitleShow MajorLength MinorLength MinorCount LabelsVisible LabelsMargin "
    "LabelsFont.Color LabelsFont.Height LabelsFont.Name LabelsFont.Orientation LabelsFont.Style LabelsFont.Quality "
    "LabelSeparation LabelShowEnumStrings LabelsPrecision LabelsPrecisionStyle LabelsFormatStyle DateTimeFormat "
    "LabelsMinLength LabelsMinLengthAutoAdjust ScaleLineShow ScaleLinesShow ScaleLinesColor StackingEndsMargin "
    "ScaleType TrackingStyle TrackingIncrementStyle TrackingAlignFirstStyle TrackingScrollCompressMax "
    "CursorUseDefaultFormat CursorFormatStyle CursorDateTimeFormat CursorPrecisionStyle CursorPrecision "
    "LegendUseDefaultFormat LegendFormatStyle LegendDateTimeFormat LegendPrecisionStyle LegendPrecision CursorScaler "
    "ScrollMinMaxEnabled ScrollMax ScrollMin RestoreValuesOnResume MasterUIInput GridLinesVisible";

// The order of the names has no effect, since the output follows the property table.
const char *const DataCursorKeys =
    "Name ScopeStyle Style Font.Charset Font.Color Font.Height Font.Name Font.Orientation Font.Pitch Font.Style "
    "Font.Quality Color UseChannelColor HintPosition Pointer1Position Pointer2Position PointerPenWidth "
    "MenuUserCanChangeOptions SnapToDataPoint";

// Same shape as the lines of WriteObjectKeys, for values that are not written through an object's
// property table.
void line(QByteArray &out, const char *key, const QByteArray &value)
{
    out += key;
    out += " = ";
    out += value;
    out += "\r\n";
}

QByteArray readFile(const QString &fileName, bool *exists)
{
    QFile file(fileName);
    *exists = file.exists();
    if (!*exists)
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EPlotFileError(TPlotErrorKind::Unreadable, 0, fileName,
                             ZentFormat(PlotComp_ReadErrorFmt, {fileName, file.errorString()}));
    return file.readAll();
}

// The key lines of a defaults file, decoded by its byte-order mark.
TPlotKeyLines keyLinesOf(const QByteArray &bytes)
{
    // The counterpart of EncodeDefaults: text without a mark is taken as Windows-1252 and never
    // tried as UTF-8. DecodeForProfile returns UTF-8, so the UTF-16 branch decodes a second time
    // to get a QString.
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        text = QString::fromUtf8(PlotComp::DecodeForProfile(bytes, TPlotProfile::Browser));
    else
        text = CodePage::Decode(bytes, 1252);
    TPlotKeyLines keys;
    int number = 0;
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = begin;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // Empty lines are counted too, so the numbers in error messages match a text editor.
        ++number;
        if (end - begin > PlotComp::MaxLineBytes)
            throw EPlotFileError(TPlotErrorKind::Unreadable, number, QStringLiteral("line-too-long"),
                                 ZentFormat(PlotComp_LineTooLongFmt, {number}));
        keys.AddLine(text.mid(begin, end - begin), number);
        // CR LF counts as one break, a lone CR or LF as one as well. For "a", CR, LF, "b" the
        // first line ends at 1 and the next begins at 3; with a lone LF it begins at 2.
        begin = end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? end + 2
                                                                                                            : end + 1;
    }
    return keys;
}

// Holds layout and updates back for a scope, and releases them when an exception leaves it. The
// scopes nest: LoadUserDefaults holds one while LoadChannelDefaults opens another on the same
// chart. Layout is enabled again before the update ends.
class TSuspend
{
public:
    explicit TSuspend(TPlotChart &chart) : m_chart(chart)
    {
        m_chart.DisableLayout();
        m_chart.BeginUpdate();
    }
    ~TSuspend()
    {
        m_chart.EnableLayout();
        m_chart.EndUpdate();
    }

private:
    TPlotChart &m_chart;
};

// Hands the key's number to apply; without the key apply is not called and the chart keeps its
// value. A malformed number raises, unless lenient is set, in which case apply still runs and has
// to cope with the value it gets.
void takeInt(TPlotKeyLines &keys, const char *key, const std::function<void(int)> &apply, bool lenient = false)
{
    TPlotKeyValue kv;
    if (!keys.TakeKeyValue(QLatin1StringView(key), &kv))
        return;
    int v = 0;
    if (!PlotNumber::ParseInt(kv.Value, &v) && !lenient)
        throw EPlotFileError(TPlotErrorKind::BadNumber, kv.Line, QLatin1StringView(key),
                             ZentFormat(PlotComp_BadKeyValueFmt, {kv.Line, QLatin1StringView(key), kv.Value}));
    apply(v);
}

void takeReal(TPlotKeyLines &keys, const char *key, double *target)
{
    TPlotKeyValue kv;
    if (!keys.TakeKeyValue(QLatin1StringView(key), &kv))
        return;
    if (!PlotNumber::ParseReal(kv.Value, target))
        throw EPlotFileError(TPlotErrorKind::BadNumber, kv.Line, QLatin1StringView(key),
                             ZentFormat(PlotComp_BadKeyValueFmt, {kv.Line, QLatin1StringView(key), kv.Value}));
}

// Reads <prefix> into the axis when the file marks it with <prefix>.Visible;
// the mark itself is not applied.
bool readMarkedAxis(TPlotKeyLines &keys, TPlotYAxis &axis, const QString &prefix)
{
    TPlotKeyValue mark;
    if (!keys.TakeKeyValue(prefix + QStringLiteral(".Visible"), &mark))
        return false;
    // Saved and put back around the read, so an axis the user has hidden or shown stays that way
    // whatever the file says.
    const bool visible = axis.Visible;
    PlotComp::ReadObjectKeys(axis, prefix, keys);
    axis.Visible = visible;
    return true;
}

} // namespace

// Empty when the system gives no application data folder; callers take that as having no defaults.
// Otherwise it ends in a slash, which UserDefaultsFile relies on when it appends the file name.
QString GetDefaultsFolder()
{
    const QString appData = platform::ShellFolders::path(platform::ShellFolders::AppData);
    if (appData.isEmpty())
        return {};
    return appData + QStringLiteral("/Zent/Veltrix/6.0/Plotter/");
}

QString UserDefaultsFile()
{
    const QString folder = GetDefaultsFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1StringView(FileName);
}

// Builds the defaults as text. Chart, legend, X axis, channels and data view write all but their
// left-out keys; Y axes and cursors write only the keys listed above.
QString DefaultsText(const TPlotChart &chart)
{
    QByteArray out;
    PlotComp::WriteObjectKeys(chart, QString(), out,
                              PlotComp::LeftOutKeys(chart) << QStringLiteral("TitleText"));
    line(out, "ToolBarZOrder", QByteArray::number(chart.ToolBar()->ZOrder));
    line(out, "TitleZOrder", QByteArray::number(chart.Title()->ZOrder));
    line(out, "TitleAlignment", QByteArray::number(int(chart.Title()->Alignment)));
    line(out, "TitleStartPercent", PlotNumber::RealText(chart.Title()->StartPercent));
    line(out, "TitleStopPercent", PlotNumber::RealText(chart.Title()->StopPercent));
    line(out, "AutoUpdate", QByteArray::number(int(chart.Switches.AutoUpdate)));
    line(out, "AutoUpdateInterval", QByteArray::number(chart.Switches.AutoUpdateInterval));
    // The usual rate of 20 leaves no line, and a file without the line leaves a chart's rate
    // untouched on loading.
    if (chart.UpdateFrameRate != 20)
        line(out, "UpdateFrameRate", QByteArray::number(chart.UpdateFrameRate));
    line(out, "AutoXAxisTracking", QByteArray::number(int(chart.Switches.AutoXAxisTracking)));
    line(out, "AutoYAxesTracking", QByteArray::number(int(chart.Switches.AutoYAxesTracking)));
    line(out, "DataCursorCount", QByteArray::number(chart.DataCursorCount()));
    PlotComp::WriteObjectKeys(*chart.Legend(), QStringLiteral("Legend"), out, PlotComp::LeftOutKeys(*chart.Legend()));
    PlotComp::WriteObjectKeys(*chart.XAxis(), QStringLiteral("XAxis"), out,
                              PlotComp::LeftOutKeys(*chart.XAxis()) << QStringLiteral("Min"));
    const QStringList yKeys = words(YAxisKeys);
    for (int i = 0; i < chart.YAxisCount(); ++i)
        PlotComp::WriteObjectKeys(*chart.YAxis(i), QStringLiteral("YAxis%1").arg(i), out,
                                  allBut(*chart.YAxis(i), yKeys));
    // Names, titles and axis links belong to one channel and stay out. This matters on loading,
    // where the block of channel 0 also serves channels that have none: with these keys in it they
    // would all take its name and title.
    for (int i = 0; i < chart.ChannelCount(); ++i)
        PlotComp::WriteObjectKeys(*chart.Channel(i), QStringLiteral("Channel%1").arg(i), out,
                                  PlotComp::LeftOutKeys(*chart.Channel(i))
                                      << words("Name TitleText YAxisName XAxisTrackingEnabled YAxisTrackingEnabled"));
    PlotComp::WriteObjectKeys(*chart.DataView(), QStringLiteral("DataView"), out,
                              PlotComp::LeftOutKeys(*chart.DataView()));
    const QStringList cursorKeys = words(DataCursorKeys);
    for (int i = 0; i < chart.DataCursorCount(); ++i)
        PlotComp::WriteObjectKeys(*chart.DataCursor(i), QStringLiteral("DataCursor%1").arg(i), out,
                                  allBut(*chart.DataCursor(i), cursorKeys));
    return QString::fromUtf8(out);
}

// The byte-order mark is needed in the fallback: keyLinesOf would read unmarked UTF-8 as
// Windows-1252, turning the bytes C3 A9 of one accented letter into two characters.
QByteArray EncodeDefaults(const QString &text)
{
    bool ok = true;
    const QByteArray ansi = CodePage::Encode(text, 1252, &ok);
    if (ok)
        return ansi;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool SaveUserDefaults(const TPlotChart &chart, QString *error)
{
    return SaveUserDefaults(chart, GetDefaultsFolder(), error);
}

bool SaveUserDefaults(const TPlotChart &chart, const QString &folder, QString *error)
{
    // With no folder nothing is saved, and that counts as success; error is not set.
    if (folder.isEmpty())
        return true;
    if (!AfxCreateDir(folder)) {
        *error = folder + QStringLiteral("\n\n") + ZentGetResourceString(PlotComp_CannotCreateDirectory);
        return false;
    }
    const QString fileName = QString(folder).replace(u'\\', u'/').chopped(folder.endsWith(u'/') ? 1 : 0) +
                             u'/' + QLatin1StringView(FileName);
    // Unbuffered, so that a write the system stops short (a full disk) is
    // seen here, with its reason, and not lost in the flush at commit.
    TSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !FileWrite::WriteAll(file, EncodeDefaults(DefaultsText(chart)))) {
        *error = ZentFormat(PlotComp_WriteErrorFmt, {fileName, file.errorString()});
        // Drops the partial text, so the previous defaults file stays in place.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = ZentFormat(PlotComp_WriteErrorFmt, {fileName, file.errorString()});
        return false;
    }
    return true;
}

// Applies the whole defaults file to a chart. The file is read and split before the chart is
// touched, so an unreadable file or an overlong line changes nothing. A bad number found later
// raises with the keys before it already applied.
void LoadUserDefaults(TPlotChart &chart, const QString &fileName)
{
    bool exists = false;
    const QByteArray bytes = readFile(fileName, &exists);
    if (!exists)
        return;
    TPlotKeyLines keys = keyLinesOf(bytes);
    const bool wasInitializing = chart.Initializing;
    // Makes LoadYAxisDefaults return at once, so no axis fetches defaults by itself during the
    // load.
    chart.Initializing = true;
    struct TRestore
    {
        TPlotChart &Chart;
        bool Was;
        ~TRestore() { Chart.Initializing = Was; }
    } restore{chart, wasInitializing};
    // Declared after restore and so destroyed before it: layout and updates resume while
    // Initializing is still set, also when a key raises.
    TSuspend suspend(chart);

    takeInt(keys, "DataViewZHorz", [&](int v) { chart.DataViewZHorz = v; });
    takeInt(keys, "DataViewZVert", [&](int v) { chart.DataViewZVert = v; });
    takeInt(keys, "ToolBarZOrder", [&](int v) { chart.ToolBar()->ZOrder = v; });
    takeInt(keys, "TitleZOrder", [&](int v) { chart.Title()->ZOrder = v; });
    // Anything but 0, 1 or 2 becomes 0, for example 5. This is the one key read leniently here, so
    // a malformed number does not stop the load.
    takeInt(keys, "TitleAlignment",
            [&](int v) { chart.Title()->Alignment = PlotEnums::THorzAlignment(v >= 0 && v <= 2 ? v : 0); }, true);
    takeReal(keys, "TitleStartPercent", &chart.Title()->StartPercent);
    takeReal(keys, "TitleStopPercent", &chart.Title()->StopPercent);
    takeInt(keys, "AutoUpdate", [&](int v) { chart.Switches.AutoUpdate = v != 0; });
    takeInt(keys, "AutoUpdateInterval", [&](int v) { chart.Switches.SetAutoUpdateInterval(v); });
    takeInt(keys, "UpdateFrameRate", [&](int v) { chart.UpdateFrameRate = v; });
    takeInt(keys, "AutoXAxisTracking", [&](int v) { chart.Switches.AutoXAxisTracking = v != 0; });
    takeInt(keys, "AutoYAxesTracking", [&](int v) { chart.Switches.AutoYAxesTracking = v != 0; });

    PlotComp::ReadObjectKeys(chart, QString(), keys);
    PlotComp::ReadObjectKeys(*chart.Legend(), QStringLiteral("Legend"), keys);
    PlotComp::ReadObjectKeys(*chart.XAxis(), QStringLiteral("XAxis"), keys);
    // Only axes the chart already has are filled; blocks for further axes in the file have no
    // effect.
    for (int i = 0; i < chart.YAxisCount(); ++i)
        readMarkedAxis(keys, *chart.YAxis(i), QStringLiteral("YAxis%1").arg(i));
    for (int i = 0; i < chart.ChannelCount(); ++i) {
        TPlotChannel &channel = *chart.Channel(i);
        TPlotKeyValue mark;
        // Only the presence of the block matters here, since LoadChannelDefaults reads the file
        // again for itself. With blocks for channels 0 and 1 and a chart of three, the third takes
        // the settings of channel 0 but keeps its own colour, so the two can still be told apart.
        if (keys.PeekKeyValue(QStringLiteral("Channel%1.Visible").arg(i), &mark)) {
            LoadChannelDefaults(fileName, i, channel);
        } else {
            const int color = channel.Color;
            LoadChannelDefaults(fileName, 0, channel);
            channel.Color = color;
        }
    }
    PlotComp::ReadObjectKeys(*chart.DataView(), QStringLiteral("DataView"), keys);
    TPlotKeyValue count;
    // Without the count the chart keeps its cursors. With it they are all replaced, and a count of
    // 0 leaves none.
    if (keys.TakeKeyValue(QStringLiteral("DataCursorCount"), &count)) {
        int n = 0;
        if (!PlotNumber::ParseInt(count.Value, &n))
            throw EPlotFileError(TPlotErrorKind::BadNumber, count.Line, QStringLiteral("DataCursorCount"),
                                 ZentFormat(PlotComp_BadKeyValueFmt, {count.Line, QStringLiteral("DataCursorCount"),
                                                                      count.Value}));
        // Stops a damaged count from creating masses of cursors: with LineCount() at 40 a count of
        // 500 raises. The check comes before the removal, so a refused count leaves the present
        // cursors alone.
        const int limit = std::min(PlotComp::MaxObjectCount, keys.LineCount());
        if (n > limit)
            throw EPlotFileError(TPlotErrorKind::CountTooLarge, count.Line, QStringLiteral("DataCursorCount"),
                                 ZentFormat(PlotComp_CountTooLargeFmt,
                                            {count.Line, QStringLiteral("DataCursorCount"), n, limit}));
        chart.RemoveAllDataCursors();
        for (int i = 0; i < n; ++i)
            PlotComp::ReadObjectKeys(*chart.DataCursor(chart.AddDataCursor()), QStringLiteral("DataCursor%1").arg(i),
                                     keys);
    }
}

// Applies the block Channel<index> to a channel, which need not be the channel of that number:
// LoadUserDefaults passes 0 for channels without a block. Unlike the axis version it ignores
// Initializing, as it is called during a full load.
void LoadChannelDefaults(const QString &fileName, int index, TPlotChannel &channel)
{
    bool exists = false;
    const QByteArray bytes = readFile(fileName, &exists);
    if (!exists)
        return;
    TPlotKeyLines keys = keyLinesOf(bytes);
    TSuspend suspend(*channel.Chart());
    PlotComp::ReadObjectKeys(channel, QStringLiteral("Channel%1").arg(index), keys);
}

bool LoadYAxisDefaults(TPlotYAxis &axis, const QString &prefix, int index)
{
    return LoadYAxisDefaults(axis, prefix, index, UserDefaultsFile());
}

// True only when the file holds a block for this axis. Prefix and index are joined as they are, so
// "YAxis" and 2 look for YAxis2.Visible. False also while the chart is initializing, without a
// file name, or when the file does not exist; a file that cannot be read raises.
bool LoadYAxisDefaults(TPlotYAxis &axis, const QString &prefix, int index, const QString &fileName)
{
    if (axis.Chart()->Initializing || fileName.isEmpty())
        return false;
    bool exists = false;
    const QByteArray bytes = readFile(fileName, &exists);
    if (!exists)
        return false;
    TPlotKeyLines keys = keyLinesOf(bytes);
    TSuspend suspend(*axis.Chart());
    return readMarkedAxis(keys, axis, prefix + QString::number(index));
}

} // namespace PlotDefaults
