/*
 * Turns a chart into plot file text and back. pathTable lists the Qt property paths of each object
 * kind; WriteObjectKeys writes them as key lines and ReadObjectKeys looks them up under the same
 * prefix. SavePlotToStream puts out keys, then the marker line, a title row and tab-separated X/Y
 * pairs per channel. LoadPlotFromStream runs a TReader that collects the lines up to the marker,
 * rebuilds the objects from them and then fills the channels from the rows. The profile decides on
 * encoding, required keys and strictness, and a file that cannot be used ends in an
 * EPlotFileError.
 */
#include "addins/plot/model/PlotComp.h"

#include "addins/plot/model/PlotNumber.h"
#include "addins/plot/model/PlotTexts.h"
#include "common/CodePage.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <mutex>

// what() carries the message as UTF-8, while m_message keeps the QString for display. A line of 0
// is used where the error belongs to no single line.
EPlotFileError::EPlotFileError(TPlotErrorKind kind, int line, const QString &detail, const QString &message)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_line(line), m_detail(detail), m_message(message)
{
}

const char *EPlotFileError::KindName(TPlotErrorKind kind)
{
    switch (kind) {
    case TPlotErrorKind::NoMarker: return "no-marker";
    case TPlotErrorKind::FileType: return "file-type";
    case TPlotErrorKind::BadNumber: return "bad-number";
    case TPlotErrorKind::CountTooLarge: return "count-too-large";
    case TPlotErrorKind::Unreadable: return "unreadable";
    case TPlotErrorKind::CutShort: return "cut-short";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so that a
    // compiler can warn about a kind that is added but not named here.
    return "unreadable";
}

namespace PlotComp {

namespace {

// Skips the properties of QObject itself, such as objectName, which would otherwise turn up as
// file keys. Properties of the base classes in between are kept.
int firstOwnProperty() { return QObject::staticMetaObject.propertyCount(); }

// A group is a value type with properties of its own, such as a font or margins. It is stored as
// one key per member, not as one value.
bool isGroup(const QMetaProperty &p) { return p.metaType().flags().testFlag(QMetaType::IsGadget); }

// The chart's own keys have no prefix. For an axis, "YAxis0" and "LabelShowEnumStrings" give
// "YAxis0.LabelShowEnumStrings".
QString keyOf(const QString &prefix, const QString &path)
{
    return prefix.isEmpty() ? path : prefix + u'.' + path;
}

bool containsKey(const QStringList &list, const QString &key)
{
    for (const QString &k : list)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Texts stay on their key line: a line break would end the line early and let
// the rest of the text pose as further key lines (or as the marker).
void appendText(QByteArray &out, const QString &text)
{
    // Replacing single bytes cannot damage a character, as all bytes of a multi-byte UTF-8
    // sequence are 0x80 or above. CR LF becomes two blanks, so the text keeps its length.
    QByteArray utf8 = text.toUtf8();
    for (char &c : utf8)
        if (c == '\r' || c == '\n')
            c = ' ';
    out += utf8;
}

// The counterpart of convertValue: whatever form is written here must be accepted there for the
// same property type.
void appendValue(QByteArray &out, const QVariant &value)
{
    const QMetaType type = value.metaType();
    switch (type.id()) {
    case QMetaType::Bool:
        out += value.toBool() ? '1' : '0';
        return;
    case QMetaType::Double: {
        char buf[PlotNumber::MaxRealChars];
        out.append(buf, PlotNumber::FormatReal(value.toDouble(), buf));
        return;
    }
    case QMetaType::QString:
        appendText(out, value.toString());
        return;
    // An enumeration is read straight from the variant's storage as an int, so enumerations used
    // as properties must be of int size.
    default:
        // Integers, colours and enumerations (the latter as their ordinal).
        out += QByteArray::number(type.flags().testFlag(QMetaType::IsEnumeration)
                                      ? *static_cast<const int *>(value.constData())
                                      : value.toInt());
    }
}

// The value goes out as it is given; text that may hold line breaks has to pass through appendText
// first.
void appendKeyLine(QByteArray &out, const QString &key, const QByteArray &value)
{
    out += key.toUtf8();
    out += " = ";
    out += value;
    out += "\r\n";
}

// Reports the full key with its prefix as the detail, so the user can find the line even in a file
// with many channels.
[[noreturn]] void badValue(const QString &key, const TPlotKeyValue &kv)
{
    throw EPlotFileError(TPlotErrorKind::BadNumber, kv.Line, key,
                         ZentFormat(PlotComp_BadKeyValueFmt, {kv.Line, key, kv.Value}));
}

// The value of a key line converted to the property's type; reals take a
// decimal comma as well.
QVariant convertValue(const QMetaType &type, const QMetaEnum &enumerator, const QString &key, const TPlotKeyValue &kv)
{
    switch (type.id()) {
    case QMetaType::QString:
        return kv.Value;
    case QMetaType::Double: {
        QString text = kv.Value;
        // Only the first comma is turned into a point, so "2,5" is read as 2.5. The work is done
        // on a copy, and the error text still shows the value as the file has it.
        const qsizetype comma = text.indexOf(u',');
        if (comma >= 0)
            text[comma] = u'.';
        double d;
        if (!PlotNumber::ParseReal(text, &d))
            badValue(key, kv);
        return d;
    }
    default:
        break;
    }
    int i;
    if (!PlotNumber::ParseInt(kv.Value, &i))
        badValue(key, kv);
    // Any number but 0 counts as true, so 2 is accepted here although the writer puts out just 0
    // and 1.
    if (type.id() == QMetaType::Bool)
        return i != 0;
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        // An ordinal the enumeration lacks would leave the object in a state no
        // drawing code expects.
        if (!enumerator.isValid() || !enumerator.valueToKey(i))
            badValue(key, kv);
        // The variant is given the enumeration's own type and not int, so that it matches the
        // property it is written to.
        return QVariant(type, &i);
    }
    return i;
}

// One key of an object kind, with all that is needed to read or write it without searching the
// meta object again.
struct TPathEntry
{
    QMetaProperty Property;
    QMetaProperty Member;  // invalid unless the property is a group
    QString Path;          // "Name" or "Group.Member"
    QString Folded;        // Path in lower case, for lookups
};

// The property paths of a kind, made once per kind: reading a large chart looks
// up thousands of keys, and building their texts anew each time costs more
// than the lookups.
const std::vector<TPathEntry> &pathTable(const QMetaObject *meta)
{
    // The tables are shared by all charts and filled on first use, so both the lookup and the
    // insertion run under the lock.
    static std::mutex lock;
    static QHash<const QMetaObject *, std::vector<TPathEntry>> tables;
    const std::lock_guard<std::mutex> guard(lock);
    auto it = tables.find(meta);
    if (it != tables.end())
        return *it;
    std::vector<TPathEntry> table;
    // The order in which the properties are declared becomes the order of the keys in the file,
    // with inherited ones first. Moving a Q_PROPERTY line therefore changes the files that are
    // written.
    for (int i = firstOwnProperty(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // A property that cannot be set, or that is declared STORED false, gets no key: it is
        // neither written nor looked for.
        if (!p.isWritable() || !p.isStored())
            continue;
        const QString name = QString::fromLatin1(p.name());
        if (!isGroup(p)) {
            table.push_back({p, QMetaProperty(), name, TPlotKeyLines::FoldKey(name)});
            continue;
        }
        // Groups are opened one level deep. A member that is itself a group would be listed as a
        // single value.
        const QMetaObject *group = p.metaType().metaObject();
        for (int m = 0; m < group->propertyCount(); ++m) {
            const QMetaProperty member = group->property(m);
            const QString path = name + u'.' + QString::fromLatin1(member.name());
            table.push_back({p, member, path, TPlotKeyLines::FoldKey(path)});
        }
    }
    return *tables.insert(meta, std::move(table));
}

template <class Visit>
void forEachPath(const QObject &object, Visit visit)
{
    for (const TPathEntry &e : pathTable(object.metaObject()))
        visit(e.Property, e.Member, e.Path);
}

// For a group member, the variant holds a copy of the whole group and the member is read out of
// that copy, so v has to live until the read is done.
QVariant readPath(const QObject &object, const QMetaProperty &p, const QMetaProperty &member)
{
    const QVariant v = p.read(&object);
    if (!member.isValid())
        return v;
    return member.readOnGadget(v.constData());
}

// The anchors a control alignment implies (left 1, top 2, right 4, bottom 8).
int impliedAnchors(int align)
{
    // Indexed by the alignment's ordinal. Entry 1 is 7 = 1 + 2 + 4, so left, top and right are
    // held; entry 5 is 15, all four sides. Ordinals outside the table fall back to 3, left and
    // top.
    static const int anchors[] = {3, 7, 13, 11, 14, 15, 3};
    return align >= 0 && align < 7 ? anchors[align] : 3;
}

QStringList split(const char *names)
{
    return QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

// Gives all paths of the table, including those that LeftOutKeys keeps out of a file.
QStringList PropertyPaths(const QObject &object)
{
    QStringList paths;
    forEachPath(object, [&](const QMetaProperty &, const QMetaProperty &, const QString &path) { paths << path; });
    return paths;
}

// These lists steer the writer alone. ReadObjectKeys does not consult them, so a file that carries
// one of these keys still has it applied. The names are paths without the object's prefix, and a
// group has to be listed member by member.
QStringList LeftOutKeys(const TPlotObject &object)
{
    switch (object.Kind()) {
    case TPlotObjectKind::Chart: {
        QStringList list = split(
            "Tag Left Top Width Height Align Cursor ShowHint Visible Enabled Hint HelpContext HelpType "
            "HelpKeyword OptionSaveAllProperties PopupMenu UserCanEditObjects UserCanAddRemoveChannels "
            "PrintShowDialog PrintDocumentName PrinterName HintsPause HintsHidePause HintsShow "
            "HintsFont.Charset HintsFont.Color HintsFont.Height HintsFont.Name HintsFont.Orientation "
            "HintsFont.Pitch HintsFont.Style HintsFont.Quality EditorFormStyle BorderStyle "
            "Constraints.MaxHeight Constraints.MaxWidth Constraints.MinHeight Constraints.MinWidth "
            "LogFileName LogBufferSize AutoFrameRate UpdateFrameRate TabStop TabOrder ParentCustomHint "
            "DataFileColumnSeparator DataFileFormat TitleFont.Charset TitleFont.Pitch "
            "AnnotationDefaultFont.Charset AnnotationDefaultFont.Pitch AnnotationDefaultFont.Quality");
        const auto &chart = static_cast<const TPlotChart &>(object);
        // Anchors that follow from the alignment are left out. They are written when they differ
        // from what the alignment implies, since a reader could not work them out then.
        if (chart.Anchors == impliedAnchors(int(chart.Align)))
            list << QStringLiteral("Anchors");
        return list;
    }
    case TPlotObjectKind::Label:
        return split("Enabled PopupEnabled Font.Charset Font.Pitch");
    case TPlotObjectKind::Channel:
        return split(
            "PopupEnabled XAxisName DataStyle MarkersAllowIndividual MarkersFont.Charset MarkersFont.Color "
            "MarkersFont.Height MarkersFont.Name MarkersFont.Orientation MarkersFont.Pitch MarkersFont.Style "
            "MarkersFont.Quality DigitalReferenceStyle OPCGroupName OPCComputerName OPCServerName OPCItemName "
            "OPCUpdateRate OPCAutoConnect OPCXValueSource HighLowEnabled HighLowStyle HighLowBarColor "
            "HighLowBarWidth HighLowOpenShow HighLowOpenColor HighLowOpenWidth HighLowOpenHeight "
            "HighLowCloseShow HighLowCloseColor HighLowCloseWidth HighLowCloseHeight HighLowShadowColor "
            "HighLowBullishColor HighLowBearishColor BarEnabled BarPenUseChannelColor BarBrushUseChannelColor "
            "BarReference BarWidth BarPenColor BarPenWidth BarPenStyle BarBrushColor BarBrushStyle");
    case TPlotObjectKind::XAxis:
        return split(
            "Name Enabled PopupEnabled Layer DesiredStart DesiredIncrement LabelsPrecision "
            "LabelsPrecisionStyle LabelsFormatStyle LabelShowEnumStrings TrackingEnabled "
            "TrackingAlignFirstStyle TrackingScrollCompressMax CursorFormatStyle CursorPrecisionStyle "
            "CursorPrecision CursorMinLength CursorMinLengthAutoAdjust LegendFormatStyle LegendPrecisionStyle "
            "LegendPrecision LegendMinLength LegendMinLengthAutoAdjust CursorScaler ScrollMinMaxEnabled "
            "ScrollMax ScrollMin StackingEndsMargin MasterUIInput CartesianStyle CartesianChildRefAxisName "
            "CartesianChildRefValue ForceStacking AlignRefAxisName TitleRotated LabelsRotation "
            "TitleFont.Charset TitleFont.Pitch LabelsFont.Charset LabelsFont.Pitch");
    case TPlotObjectKind::YAxis:
        // LabelShowEnumStrings is always written: an axis showing value-table
        // texts must come back showing them.
        return split("PopupEnabled ForceStacking AlignRefAxisName TitleRotated LabelsRotation");
    case TPlotObjectKind::Legend:
        return split(
            "Name Enabled Layer PopupEnabled CaptionColumnTitle CaptionColumnXAxisTitle "
            "CaptionColumnYAxisTitle CaptionColumnXValue CaptionColumnYValue CaptionColumnYMax "
            "CaptionColumnYMin CaptionColumnYMean ShowColumnXAxisTitle ChannelNameColorStyle "
            "SelectedItemFont.Charset SelectedItemFont.Pitch Font.Charset Font.Pitch ColumnTitlesFont.Charset "
            "ColumnTitlesFont.Pitch");
    case TPlotObjectKind::DataView:
        return split("Name Enabled Layer PopupEnabled GridXAxisName Title AxesControlEnabled AxesControlMouseStyle "
                     "AxesControlWheelStyle");
    case TPlotObjectKind::DataCursor:
        return split(
            "PopupEnabled ChannelAllowAll ChannelShowAllInLegend HintShow HintHideOnRelease "
            "MenuItemVisibleValueXY MenuItemVisibleValueX MenuItemVisibleValueY MenuItemVisibleDeltaX "
            "MenuItemVisibleDeltaY MenuItemVisibleInverseDeltaX MenuItemCaptionValueXY MenuItemCaptionValueX "
            "MenuItemCaptionValueY MenuItemCaptionDeltaX MenuItemCaptionDeltaY MenuItemCaptionInverseDeltaX");
    case TPlotObjectKind::Limit:
        return split("PopupEnabled XAxisName");
    case TPlotObjectKind::Annotation:
        return split("Name Visible Enabled PopupEnabled TextHorzAlignment TextVertAlignment TextHorzMargin "
                     "TextVertMargin ClipToAxes ImageListIndex ImageIndex Font.Charset Font.Orientation Font.Pitch "
                     "Font.Quality");
    // Nothing to leave out here: SavePlotToStream does not write the toolbar as an object, just
    // its ZOrder as a header key.
    case TPlotObjectKind::ToolBar:
        break;
    }
    return {};
}

// Looks up "Name" or "Group.Member" on any object. An invalid variant is the answer for an unknown
// name, a group without a member, a member of something that is no group, and QObject's own
// properties. Names must match in case, unlike the keys of a file.
QVariant PropertyValue(const QObject &object, const QString &path)
{
    const QString name = path.section(u'.', 0, 0);
    const QString memberName = path.section(u'.', 1);
    const int index = object.metaObject()->indexOfProperty(name.toLatin1().constData());
    // Also catches -1, which indexOfProperty returns for an unknown name.
    if (index < firstOwnProperty())
        return {};
    const QMetaProperty p = object.metaObject()->property(index);
    if (memberName.isEmpty())
        return isGroup(p) ? QVariant() : p.read(&object);
    if (!isGroup(p))
        return {};
    const QMetaObject *group = p.metaType().metaObject();
    const int m = group->indexOfProperty(memberName.toLatin1().constData());
    return m < 0 ? QVariant() : readPath(object, p, group->property(m));
}

void WriteObjectKeys(const QObject &object, const QString &prefix, QByteArray &out, const QStringList &leftOut)
{
    forEachPath(object, [&](const QMetaProperty &p, const QMetaProperty &member, const QString &path) {
        // The left-out list is compared with the path alone, so one list serves all objects of a
        // kind, whatever their number in the file.
        if (containsKey(leftOut, path))
            return;
        out += keyOf(prefix, path).toUtf8();
        out += " = ";
        appendValue(out, readPath(object, p, member));
        out += "\r\n";
    });
}

// Walks the object's property paths and not the file's lines, so unknown keys are passed over and
// a missing key leaves the property as it was. A value that does not convert throws, and the
// properties set before it keep their new values.
void ReadObjectKeys(QObject &object, const QString &prefix, TPlotKeyLines &keyLines, TPlotLoadRecord *record)
{
    // The entry is made before any key is found, so the record also lists an object for which the
    // file had no keys.
    QStringList *set = record ? &record->SetProperties[&object] : nullptr;
    const QString folded = prefix.isEmpty() ? QString() : TPlotKeyLines::FoldKey(prefix) + u'.';
    QString key;
    for (const TPathEntry &e : pathTable(object.metaObject())) {
        // The buffer is emptied but reused for each path, which avoids a new string for every
        // lookup. Prefix and path are both folded already, so the joined key needs no further
        // folding.
        key.resize(0);
        key += folded;
        key += e.Folded;
        TPlotKeyValue kv;
        if (!keyLines.TakeFoldedKeyValue(key, &kv))
            continue;
        const QString name = keyOf(prefix, e.Path);
        if (!e.Member.isValid()) {
            e.Property.write(&object, convertValue(e.Property.metaType(), e.Property.enumerator(), name, kv));
        } else {
            // Reading a group gives a copy. The member is changed in that copy and the whole group
            // written back; without the last step the object would not change.
            QVariant group = e.Property.read(&object);
            e.Member.writeOnGadget(group.data(), convertValue(e.Member.metaType(), e.Member.enumerator(), name, kv));
            e.Property.write(&object, group);
        }
        // Recorded without the prefix and only after the write, so a path in the record means that
        // the value was converted and handed to the property.
        if (set)
            *set << e.Path;
    }
}

// Takes the FileType key and accepts "Plotter" with version 1.x or 6.0. "Plotter 6.0" and "Plotter
// 1.4" pass, "Plotter 6.1" does not. Words after the version are ignored.
bool IsCompatiblePlotFile(TPlotKeyLines &keyLines)
{
    TPlotKeyValue kv;
    if (!keyLines.TakeKeyValue(QStringLiteral("FileType"), &kv))
        return false;
    const QStringList words = kv.Value.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || words[0].compare(QLatin1StringView("Plotter"), Qt::CaseInsensitive) != 0)
        return false;
    const QStringList parts = words[1].split(u'.');
    int major = 0;
    int minor = 0;
    // A part that is no number counts as 0, so a broken major version is refused while a broken
    // minor one after 6 is accepted.
    if (!PlotNumber::ParseInt(parts.value(0), &major))
        major = 0;
    if (!PlotNumber::ParseInt(parts.value(1), &minor))
        minor = 0;
    return major == 1 || (major == 6 && minor == 0);
}

// The cells are views into the row, so the row's memory has to outlive them. Empty cells in the
// middle are kept: "1", tab, tab, "3" gives three cells.
void SplitDataRow(std::string_view row, std::vector<std::string_view> &cells, bool keepTrailing)
{
    cells.clear();
    if (row.empty())
        return;
    size_t begin = 0;
    for (;;) {
        const size_t tab = row.find('\t', begin);
        if (tab == std::string_view::npos) {
            // Decides about an empty cell after a last tab: "1", tab, "2", tab gives two cells, or
            // three with keepTrailing. An empty row gives none either way.
            if (begin < row.size() || keepTrailing)
                cells.push_back(row.substr(begin));
            return;
        }
        cells.push_back(row.substr(begin, tab - begin));
        begin = tab + 1;
    }
}

} // namespace PlotComp

// ---- Writer -----------------------------------------------------------------

namespace PlotComp {

namespace {

QByteArray intText(int v) { return QByteArray::number(v); }
QByteArray realText(double v) { return PlotNumber::RealText(v); }

// How many rows ahead writeDataRows asks for a channel's points.
constexpr uint64_t PrefetchRows = 16;

// Writes the title row, then one line per point index up to the longest channel, each channel
// giving an X and a Y cell. Points are paired by index and not by time, so values on one line may
// belong to different times.
void writeDataRows(const TPlotChart &chart, QByteArray &out)
{
    const int n = chart.ChannelCount();
    QByteArray header;
    for (int c = 0; c < n; ++c) {
        if (c > 0)
            header += '\t';
        const QString title = chart.Channel(c)->TitleText;
        appendText(header, title + QStringLiteral("(X)"));
        header += '\t';
        appendText(header, title + QStringLiteral("(Y)"));
    }
    out += header;
    out += "\r\n";

    uint64_t rows = 0;
    std::vector<const TPlotPointStore *> stores;
    std::vector<size_t> nextNull;
    for (int c = 0; c < n; ++c) {
        const TPlotPointStore &s = chart.Channel(c)->Points();
        stores.push_back(&s);
        rows = std::max(rows, s.Count());
        // Each channel keeps its place in its own list of null indexes, beginning at the first one
        // not before Start(). As rows go upwards, that place moves forward only and no row has to
        // search the list.
        nextNull.push_back(size_t(s.FirstNullFrom(s.Start())));
    }
    // Rows are laid straight into the stream; room for a whole row is made first.
    const qsizetype rowRoom = qsizetype(n) * (2 * PlotNumber::MaxRealChars + 2) + 2;
    // Counts the bytes that are filled. The size of out runs ahead of it, and the excess is cut
    // off after the last row.
    qsizetype used = out.size();
    // Room for typical rows up front (pages that stay unused cost no memory).
    out.reserve(used + qsizetype(rows) * qsizetype(n) * 48 + rowRoom);
    for (uint64_t r = 0; r < rows; ++r) {
        // Growing by half of the size and one row keeps the number of reallocations small, even
        // when rows are longer than the 48 bytes per channel reserved above.
        if (out.size() - used < rowRoom)
            out.resize(std::max<qsizetype>(used + rowRoom, out.size() * 3 / 2 + rowRoom));
        // Fetched anew for each row, since a resize may move the buffer. lastX points into the
        // same buffer and for that reason starts at null in each row.
        char *p = out.data() + used;
        const char *lastX = nullptr;
        double lastXValue = 0;
        int lastXLength = 0;
        for (int c = 0; c < n; ++c) {
            if (c > 0)
                *p++ = '\t';
            const TPlotPointStore &s = *stores[size_t(c)];
            // A channel with fewer points still gets its tab, which leaves an empty X and Y, so
            // the cells of the channels after it stay in their columns.
            if (r >= s.Count()) {
                *p++ = '\t';
                continue;
            }
            const TPlotPoint &pt = s.Point(r);
            // Ten and more channels read side by side are more streams than
            // the processor follows on its own: the points a few rows on are
            // asked for now.
            if (r + PrefetchRows < s.Count())
                __builtin_prefetch(&s.Point(r + PrefetchRows));
            // Channels fed by one message share their times: the X of the
            // channel before is copied instead of formatted again.
            if (lastX && std::memcmp(&pt.X, &lastXValue, sizeof(double)) == 0) {
                // The times were compared by their bits: 0.0 and -0.0 are equal as numbers but may
                // have different texts, and a NaN would never equal itself.
                std::memcpy(p, lastX, size_t(lastXLength));
                lastX = p;
                p += lastXLength;
            } else {
                lastX = p;
                lastXValue = pt.X;
                lastXLength = PlotNumber::FormatReal(pt.X, p);
                p += lastXLength;
            }
            *p++ = '\t';
            // Null indexes count from the store's origin and rows from Start(). With Start() at
            // 100, row 5 is null when the list holds 105 at this place.
            size_t &k = nextNull[size_t(c)];
            if (k < s.NullCount() && s.NullIndex(k) == s.Start() + r) {
                ++k;
                std::memcpy(p, "Null", 4);
                p += 4;
            } else {
                p += PlotNumber::FormatReal(pt.Y, p);
            }
        }
        *p++ = '\r';
        *p++ = '\n';
        // Kept as an offset and not as a pointer, so that it stays valid when the buffer moves.
        used = p - out.data();
    }
    // Without this cut, the unused room after the last row would become part of the file.
    out.resize(used);
}

} // namespace

// Builds the whole text in a buffer of its own and touches the stream at the very end. The counts
// tell the reader how many numbered objects to look for, so they must agree with the loops that
// follow.
void SavePlotToStream(const TPlotChart &chart, QByteArray &stream)
{
    QByteArray out;
    out += "FileType = Plotter 6.0\r\n";
    WriteObjectKeys(chart, QString(), out, LeftOutKeys(chart));
    // The title is not counted, as it has no Label block: its layout goes into the Title keys
    // below and the rest comes from the chart's own title properties.
    appendKeyLine(out, QStringLiteral("LabelCount"), intText(chart.LabelCount() - 1));
    appendKeyLine(out, QStringLiteral("ChannelCount"), intText(chart.ChannelCount()));
    appendKeyLine(out, QStringLiteral("YAxisCount"), intText(chart.YAxisCount()));
    appendKeyLine(out, QStringLiteral("DataCursorCount"), intText(chart.DataCursorCount()));
    appendKeyLine(out, QStringLiteral("LimitCount"), intText(chart.LimitCount()));
    // Put together by hand because this line has no blanks around the equals sign, which
    // appendKeyLine would add.
    out += "AnnotationCount=" + intText(chart.AnnotationCount()) + "\r\n";
    appendKeyLine(out, QStringLiteral("ToolBarZOrder"), intText(chart.ToolBar()->ZOrder));
    appendKeyLine(out, QStringLiteral("TitleZOrder"), intText(chart.Title()->ZOrder));
    appendKeyLine(out, QStringLiteral("TitleAlignment"), intText(int(chart.Title()->Alignment)));
    appendKeyLine(out, QStringLiteral("TitleStartPercent"), realText(chart.Title()->StartPercent));
    appendKeyLine(out, QStringLiteral("TitleStopPercent"), realText(chart.Title()->StopPercent));
    appendKeyLine(out, QStringLiteral("AutoUpdate"), intText(chart.Switches.AutoUpdate));
    appendKeyLine(out, QStringLiteral("AutoUpdateInterval"), intText(chart.Switches.AutoUpdateInterval));
    // UpdateFrameRate is on the chart's left-out list and is written here instead, when it differs
    // from the default of 20.
    if (chart.UpdateFrameRate != 20)
        appendKeyLine(out, QStringLiteral("UpdateFrameRate"), intText(chart.UpdateFrameRate));
    appendKeyLine(out, QStringLiteral("AutoXAxisTracking"), intText(chart.Switches.AutoXAxisTracking));
    appendKeyLine(out, QStringLiteral("AutoYAxesTracking"), intText(chart.Switches.AutoYAxesTracking));

    // Starts at 1 to pass over the title, so the number in the key is the label's index in the
    // chart. The other objects are numbered from 0.
    for (int i = 1; i < chart.LabelCount(); ++i)
        WriteObjectKeys(*chart.Label(i), QStringLiteral("Label%1").arg(i), out, LeftOutKeys(*chart.Label(i)));
    for (int i = 0; i < chart.ChannelCount(); ++i) {
        const TPlotChannel &channel = *chart.Channel(i);
        const QString prefix = QStringLiteral("Channel%1").arg(i);
        WriteObjectKeys(channel, prefix, out, LeftOutKeys(channel));
        // The signal name is written as an extra key after the channel's properties. It passes
        // through appendText, as appendKeyLine would let a line break through.
        QByteArray name;
        appendText(name, channel.SignalName);
        appendKeyLine(out, prefix + QStringLiteral(".SignalName"), name);
    }
    WriteObjectKeys(*chart.XAxis(), QStringLiteral("XAxis"), out, LeftOutKeys(*chart.XAxis()));
    for (int i = 0; i < chart.YAxisCount(); ++i)
        WriteObjectKeys(*chart.YAxis(i), QStringLiteral("YAxis%1").arg(i), out, LeftOutKeys(*chart.YAxis(i)));
    WriteObjectKeys(*chart.Legend(), QStringLiteral("Legend"), out, LeftOutKeys(*chart.Legend()));
    WriteObjectKeys(*chart.DataView(), QStringLiteral("DataView"), out, LeftOutKeys(*chart.DataView()));
    for (int i = 0; i < chart.DataCursorCount(); ++i)
        WriteObjectKeys(*chart.DataCursor(i), QStringLiteral("DataCursor%1").arg(i), out,
                        LeftOutKeys(*chart.DataCursor(i)));
    for (int i = 0; i < chart.LimitCount(); ++i)
        WriteObjectKeys(*chart.Limit(i), QStringLiteral("Limit%1").arg(i), out, LeftOutKeys(*chart.Limit(i)));
    for (int i = 0; i < chart.AnnotationCount(); ++i)
        WriteObjectKeys(*chart.Annotation(i), QStringLiteral("Annotation%1").arg(i), out,
                        LeftOutKeys(*chart.Annotation(i)));

    // Ends the key lines; after it the reader expects one title row and then numbers.
    out += ChannelDataMarker;
    out += "\r\n";
    writeDataRows(chart, out);
    // An empty stream takes over the buffer without a copy, which matters for large plots. A
    // stream with content keeps it and gets the plot appended.
    if (stream.isEmpty())
        stream = std::move(out);
    else
        stream += out;
}

} // namespace PlotComp

// ---- Reader -----------------------------------------------------------------

namespace PlotComp {

namespace {

bool startsWith(const QByteArray &b, const char *prefix, int n)
{
    return b.size() >= n && std::memcmp(b.constData(), prefix, size_t(n)) == 0;
}

// Tells UTF-8 from other encodings, so it is strict: stray or missing continuation bytes, overlong
// forms, surrogates and values above 0x10FFFF all make the text invalid. An empty text is valid.
bool isValidUtf8(const char *p, qsizetype n)
{
    const auto *s = reinterpret_cast<const unsigned char *>(p);
    const auto *end = s + n;
    while (s < end) {
        // Plain ASCII eight bytes at a time: the number table of a plot is all ASCII.
        if (end - s >= 8) {
            uint64_t w;
            std::memcpy(&w, s, 8);
            // The mask picks the top bit of each byte; if none is set, all eight are ASCII and can
            // be skipped together.
            if ((w & 0x8080808080808080ull) == 0) {
                s += 8;
                continue;
            }
        }
        const unsigned c = *s;
        if (c < 0x80) {
            ++s;
            continue;
        }
        int len;
        unsigned min;
        // Begins at 0xC2 because 0xC0 and 0xC1 could only start overlong forms of ASCII
        // characters.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            min = 0x10000;
        } else {
            return false;
        }
        if (end - s < len)
            return false;
        // The shift leaves the payload bits of the first byte: 0x1F, 0x0F or 0x07 for two, three
        // or four bytes. For E2 82 AC this starts at 2, then gives 0x82 and finally 0x20AC.
        unsigned cp = c & (0x7F >> len);
        for (int i = 1; i < len; ++i) {
            if ((s[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i] & 0x3F);
        }
        // The minimum rejects values written with more bytes than they need: E0 80 AF comes to
        // 0x2F, which is below 0x800.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        s += len;
    }
    return true;
}

// Lines of the text, ended by CR LF, LF or CR.
class TLineCursor
{
public:
    // The lines handed out are views into this memory and nothing is copied, so the text has to
    // outlive both the cursor and its lines.
    TLineCursor(const char *data, qsizetype size) : m_p(data), m_end(data + size) {}
    // Gives the next line without its line break, and false at the end of the text. Empty lines
    // are returned and counted, but a break at the very end does not produce one more empty line.
    bool Next(std::string_view &line)
    {
        if (m_p >= m_end)
            return false;
        ++m_line;
        const char *nl = static_cast<const char *>(std::memchr(m_p, '\n', size_t(m_end - m_p)));
        const char *stop = nl ? nl : m_end;
        // Looks for a CR only in front of the next LF, so whichever comes first ends the line.
        const char *cr = static_cast<const char *>(std::memchr(m_p, '\r', size_t(stop - m_p)));
        const char *lineEnd = cr ? cr : stop;
        // Checked before the line is handed out, so callers never have to deal with a longer one.
        if (lineEnd - m_p > MaxLineBytes)
            throw EPlotFileError(TPlotErrorKind::Unreadable, m_line, QStringLiteral("line-too-long"),
                                 ZentFormat(PlotComp_LineTooLongFmt, {m_line}));
        line = std::string_view(m_p, size_t(lineEnd - m_p));
        m_ended = lineEnd < m_end;
        // CR LF is passed over as one break. Taken as two, it would give an empty line after every
        // real one and double the line numbers in messages.
        if (cr && cr + 1 < m_end && cr[1] == '\n')
            m_p = cr + 2;
        else
            m_p = lineEnd + 1;
        return true;
    }
    int LineNumber() const { return m_line; }
    // Whether the last line read ended in a line break (else the text ended in it).
    bool LineEnded() const { return m_ended; }

private:
    const char *m_p;
    const char *m_end;
    int m_line = 0;
    bool m_ended = true;
};

// Compares the whole line, with A to Z matching either case. Nothing is trimmed, so a marker with
// a blank around it is read as an ordinary line.
bool isMarker(std::string_view line)
{
    static const size_t n = std::strlen(ChannelDataMarker);
    if (line.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
        char m = ChannelDataMarker[i];
        if (m >= 'A' && m <= 'Z')
            m = char(m + 32);
        if (c != m)
            return false;
    }
    return true;
}

// Removes control characters as well as blanks. The cast to unsigned keeps bytes of 0x80 and
// above, which a signed char would make negative, from being taken for blanks.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20)
        s.remove_suffix(1);
    return s;
}

bool isNullText(std::string_view s)
{
    // Setting bit 0x20 turns a capital letter into its small form, so "Null" and "NULL" both
    // match. The text must have been trimmed by the caller.
    return s.size() == 4 && (s[0] | 0x20) == 'n' && (s[1] | 0x20) == 'u' && (s[2] | 0x20) == 'l' &&
           (s[3] | 0x20) == 'l';
}

// The next tab at or after p (or end), eight bytes at a time: a byte loop
// stalls on the branch at every cell end.
const char *cellEnd(const char *p, const char *end)
{
    constexpr uint64_t Ones = 0x0101010101010101ull;
    while (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        // A byte that was a tab becomes 0. The expression below sets the top bit of each zero
        // byte; a borrow can also mark a byte above a real match, but never one below the first,
        // so the lowest set bit is right.
        const uint64_t x = w ^ (Ones * '\t');
        const uint64_t found = (x - Ones) & ~x & (Ones * 0x80);
        // With a tab as the third byte, the lowest set bit is 23, and 23 >> 3 = 2 is its offset.
        // This counts on the first byte being the lowest one, as on little-endian processors.
        if (found)
            return p + (__builtin_ctzll(found) >> 3);
        p += 8;
    }
    // The last bytes, fewer than eight, are checked one by one so that nothing beyond end is read.
    while (p < end && *p != '\t')
        ++p;
    return p;
}

// A cell [begin, end) as a number, blanks around it allowed.
bool parseCell(const char *begin, const char *end, double *value)
{
    // Trimming is done only when there is something to trim, as most time goes into this call on
    // large tables. The test for begin < end comes first because end[-1] must not be read for an
    // empty cell. Empty and blank cells give false.
    if (begin < end && (static_cast<unsigned char>(*begin) <= 0x20 || static_cast<unsigned char>(end[-1]) <= 0x20)) {
        const std::string_view t = trimmed(std::string_view(begin, size_t(end - begin)));
        return !t.empty() && PlotNumber::ParseReal(t, value);
    }
    return begin < end && PlotNumber::ParseReal(std::string_view(begin, size_t(end - begin)), value);
}

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Seventeen significant digits are enough to tell any two doubles apart, so the record shows
// exactly what was read.
QString dumpReal(double v) { return QString::asprintf("%.17g", v); }

// Layout and repaints stay suspended while the objects are rebuilt, and the
// initialising flag is set; all three are put back on every path.
class TLoadGuard
{
public:
    // Remembers the flag's former value instead of assuming false, so a load started while the
    // flag is already set does not clear it early.
    explicit TLoadGuard(TPlotChart &chart) : m_chart(chart), m_wasInitializing(chart.Initializing)
    {
        m_chart.Initializing = true;
    }
    ~TLoadGuard()
    {
        // Reached with the suspension still held when reading the keys or objects threw; without
        // this the chart's depth counters would stay raised.
        if (m_suspended) {
            m_chart.EnableLayout();
            m_chart.EndUpdate();
        }
        m_chart.Initializing = m_wasInitializing;
    }
    // Meant to be called once per guard: the counters nest, but the guard remembers just one
    // suspension to release.
    void Suspend()
    {
        m_chart.DisableLayout();
        m_chart.BeginUpdate();
        m_suspended = true;
    }
    // Ends the suspension early and leaves Initializing set until the guard is destroyed. A second
    // call does nothing.
    void Resume()
    {
        if (!m_suspended)
            return;
        m_chart.EnableLayout();
        m_chart.EndUpdate();
        m_suspended = false;
    }

private:
    TPlotChart &m_chart;
    bool m_wasInitializing;
    bool m_suspended = false;
};

// Reads one stream into one chart. Load fills m_keys with the lines before the marker, and the
// methods after it take their values from there. The chart and the record are borrowed, and the
// record may be null.
class TReader
{
public:
    TReader(TPlotChart &chart, TPlotProfile profile, TPlotLoadRecord *record)
        : m_chart(chart), m_profile(profile), m_record(record)
    {
    }
    void Load(const QByteArray &stream);

private:
    bool takeInt(const QString &key, int *value, bool required, bool lenient = false);
    bool takeReal(const QString &key, double *value, bool required);
    int takeCount(const QString &key);
    // Keeps header values for the record as they were applied, after clamping or replacement, and
    // not as the file spelled them.
    void note(const QString &key, const QString &value)
    {
        if (m_record)
            m_record->Header.emplace_back(key, value);
    }
    [[noreturn]] void missing(const QString &key)
    {
        throw EPlotFileError(TPlotErrorKind::BadNumber, 0, key, ZentFormat(PlotComp_MissingKeyFmt, {key}));
    }
    void readHeaderKeys();
    void readObjects();
    void readRows(TLineCursor &cursor);

    TPlotChart &m_chart;
    TPlotProfile m_profile;
    TPlotLoadRecord *m_record;
    TPlotKeyLines m_keys;
};

// Returns false and leaves the value alone when an optional key is missing. A text that is no
// number throws, except with lenient, where it counts as 0.
bool TReader::takeInt(const QString &key, int *value, bool required, bool lenient)
{
    TPlotKeyValue kv;
    if (!m_keys.TakeKeyValue(key, &kv)) {
        if (required)
            missing(key);
        return false;
    }
    if (!PlotNumber::ParseInt(kv.Value, value)) {
        if (!lenient)
            badValue(key, kv);
        *value = 0;
    }
    return true;
}

// Unlike convertValue, this hands the text to ParseReal as it stands, without turning a decimal
// comma into a point.
bool TReader::takeReal(const QString &key, double *value, bool required)
{
    TPlotKeyValue kv;
    if (!m_keys.TakeKeyValue(key, &kv)) {
        if (required)
            missing(key);
        return false;
    }
    if (!PlotNumber::ParseReal(kv.Value, value))
        badValue(key, kv);
    return true;
}

// A count the file cannot back with key lines would only make empty objects
// (and memory) on a broken or hostile file.
int TReader::takeCount(const QString &key)
{
    TPlotKeyValue kv;
    if (!m_keys.TakeKeyValue(key, &kv))
        return 0;
    int n;
    if (!PlotNumber::ParseInt(kv.Value, &n))
        badValue(key, kv);
    // Each object is expected to have at least one key line. In a file with 40 lines, a count of
    // 500 is refused, as the limit cannot be above 40.
    const int limit = std::min(MaxObjectCount, m_keys.LineCount());
    if (n > limit)
        throw EPlotFileError(TPlotErrorKind::CountTooLarge, kv.Line, key,
                             ZentFormat(PlotComp_CountTooLargeFmt, {kv.Line, key, n, limit}));
    // A negative count is treated as 0, and so is a missing one above, so the loops in readObjects
    // simply do not run.
    return std::max(n, 0);
}

void TReader::readHeaderKeys()
{
    // The browser profile insists on the seven layout keys that follow and throws when one is
    // missing; with the other profiles, a missing key leaves the chart's value as it is.
    const bool strict = m_profile == TPlotProfile::Browser;
    int i;
    double d;
    if (takeInt(QStringLiteral("DataViewZHorz"), &i, strict)) {
        m_chart.DataViewZHorz = i;
        note(QStringLiteral("DataViewZHorz"), QString::number(i));
    }
    if (takeInt(QStringLiteral("DataViewZVert"), &i, strict)) {
        m_chart.DataViewZVert = i;
        note(QStringLiteral("DataViewZVert"), QString::number(i));
    }
    if (takeInt(QStringLiteral("ToolBarZOrder"), &i, strict)) {
        m_chart.ToolBar()->ZOrder = i;
        note(QStringLiteral("ToolBarZOrder"), QString::number(i));
    }
    // Can be set before the objects are rebuilt, because RemoveLabelsButTitle keeps the title
    // label. Its values would be lost if the title were replaced.
    if (takeInt(QStringLiteral("TitleZOrder"), &i, strict)) {
        m_chart.Title()->ZOrder = i;
        note(QStringLiteral("TitleZOrder"), QString::number(i));
    }
    // The only lenient key: a text that is no number gives 0, the same as an ordinal out of range
    // such as 7.
    if (takeInt(QStringLiteral("TitleAlignment"), &i, strict, true)) {
        // Ordinals the alignment lacks count as centred, as text does.
        if (i < 0 || i > 2)
            i = 0;
        m_chart.Title()->Alignment = PlotEnums::THorzAlignment(i);
        note(QStringLiteral("TitleAlignment"), QString::number(i));
    }
    if (takeReal(QStringLiteral("TitleStartPercent"), &d, strict)) {
        m_chart.Title()->StartPercent = d;
        note(QStringLiteral("TitleStartPercent"), dumpReal(d));
    }
    if (takeReal(QStringLiteral("TitleStopPercent"), &d, strict)) {
        m_chart.Title()->StopPercent = d;
        note(QStringLiteral("TitleStopPercent"), dumpReal(d));
    }
    // The plotter's own switches follow. Other profiles leave them at the values the chart already
    // has.
    if (m_profile != TPlotProfile::Plotter)
        return;
    if (takeInt(QStringLiteral("AutoUpdate"), &i, false)) {
        m_chart.Switches.AutoUpdate = i != 0;
        note(QStringLiteral("AutoUpdate"), QString::number(int(m_chart.Switches.AutoUpdate)));
    }
    if (takeInt(QStringLiteral("AutoUpdateInterval"), &i, false)) {
        // The setter raises small intervals to 100, so a file with 20 gives 100, and 100 is also
        // what the record notes.
        m_chart.Switches.SetAutoUpdateInterval(i);
        note(QStringLiteral("AutoUpdateInterval"), QString::number(m_chart.Switches.AutoUpdateInterval));
    }
    if (takeInt(QStringLiteral("UpdateFrameRate"), &i, false)) {
        m_chart.UpdateFrameRate = i;
        note(QStringLiteral("UpdateFrameRate"), QString::number(i));
    }
    if (takeInt(QStringLiteral("AutoXAxisTracking"), &i, false)) {
        m_chart.Switches.AutoXAxisTracking = i != 0;
        note(QStringLiteral("AutoXAxisTracking"), QString::number(int(m_chart.Switches.AutoXAxisTracking)));
    }
    if (takeInt(QStringLiteral("AutoYAxesTracking"), &i, false)) {
        m_chart.Switches.AutoYAxesTracking = i != 0;
        note(QStringLiteral("AutoYAxesTracking"), QString::number(int(m_chart.Switches.AutoYAxesTracking)));
    }
}

void TReader::readObjects()
{
    // The lists are emptied first so that new objects get the indexes their keys are numbered by.
    // Title, legend, X axis, data view and toolbar stay, and keep their present values for keys
    // the file lacks.
    m_chart.RemoveLabelsButTitle();
    // Takes away the chart's first Y axis as well; a file without YAxisCount therefore leaves a
    // chart without Y axes.
    m_chart.RemoveAllYAxes();
    m_chart.RemoveAllChannels();
    m_chart.RemoveAllLimits();
    m_chart.RemoveAllAnnotations();
    m_chart.RemoveAllDataCursors();

    ReadObjectKeys(m_chart, QString(), m_keys, m_record);
    const int labels = takeCount(QStringLiteral("LabelCount"));
    // AddLabel tells the observers before the keys are read, so they first see the label with its
    // defaults. The same holds for the other objects added below.
    for (int i = 1; i <= labels; ++i)
        ReadObjectKeys(*m_chart.Label(m_chart.AddLabel()), QStringLiteral("Label%1").arg(i), m_keys, m_record);
    ReadObjectKeys(*m_chart.Legend(), QStringLiteral("Legend"), m_keys, m_record);
    ReadObjectKeys(*m_chart.XAxis(), QStringLiteral("XAxis"), m_keys, m_record);
    const int axes = takeCount(QStringLiteral("YAxisCount"));
    for (int i = 0; i < axes; ++i)
        ReadObjectKeys(*m_chart.YAxis(m_chart.AddYAxis()), QStringLiteral("YAxis%1").arg(i), m_keys, m_record);
    ReadObjectKeys(*m_chart.DataView(), QStringLiteral("DataView"), m_keys, m_record);
    const int channels = takeCount(QStringLiteral("ChannelCount"));
    for (int i = 0; i < channels; ++i) {
        // AddChannel has already given the channel a name, title and colour; keys in the file
        // replace them, and what the file lacks stays.
        TPlotChannel &channel = *m_chart.Channel(m_chart.AddChannel());
        const QString prefix = QStringLiteral("Channel%1").arg(i);
        ReadObjectKeys(channel, prefix, m_keys, m_record);
        // Signal names are read in the plotter profile alone, though SavePlotToStream writes them
        // for each channel.
        if (m_profile != TPlotProfile::Plotter)
            continue;
        TPlotKeyValue kv;
        if (m_keys.TakeKeyValue(prefix + QStringLiteral(".SignalName"), &kv)) {
            channel.SignalName = kv.Value;
            if (m_record)
                m_record->SignalNameRead[&channel] = true;
        }
    }
    const int cursors = takeCount(QStringLiteral("DataCursorCount"));
    for (int i = 0; i < cursors; ++i)
        ReadObjectKeys(*m_chart.DataCursor(m_chart.AddDataCursor()), QStringLiteral("DataCursor%1").arg(i), m_keys,
                       m_record);
    const int limits = takeCount(QStringLiteral("LimitCount"));
    for (int i = 0; i < limits; ++i)
        ReadObjectKeys(*m_chart.Limit(m_chart.AddLimit()), QStringLiteral("Limit%1").arg(i), m_keys, m_record);
    const int annotations = takeCount(QStringLiteral("AnnotationCount"));
    for (int i = 0; i < annotations; ++i)
        ReadObjectKeys(*m_chart.Annotation(m_chart.AddAnnotation()), QStringLiteral("Annotation%1").arg(i), m_keys,
                       m_record);
}

// The Y cell of a pair whose X was read: a number, "Null", empty (no point),
// or else skipped by the plotter and refused by the browser.
void addPoint(TPlotChannel &channel, double x, const char *begin, const char *end, bool plotter, int line, int j)
{
    // Stays true when no point is due, so that an empty or skipped cell is not mistaken for a
    // refused one.
    bool added = true;
    double y;
    // Tried first, as nearly all cells are numbers; trimming and comparing texts is left to the
    // few that are not.
    if (parseCell(begin, end, &y)) {
        added = channel.AddXY(x, y);
    } else {
        const std::string_view text = trimmed(std::string_view(begin, size_t(end - begin)));
        // An X without a Y adds nothing, whereas "Null" adds a point that is marked as having no
        // value.
        if (text.empty()) {
        } else if (isNullText(text)) {
            added = channel.AddNull(x);
        } else if (!plotter) {
            // Columns are counted from 1 with two per channel: for j = 1, the Y cell is column 4
            // and its X cell is column 3.
            throw EPlotFileError(TPlotErrorKind::BadNumber, line, fromView(text),
                                 ZentFormat(PlotComp_BadCellFmt, {line, 2 * j + 2, fromView(text)}));
        }
    }
    // The store refused the point, which is reported as a full channel; going on would lose points
    // without a word.
    if (!added)
        throw EPlotFileError(TPlotErrorKind::Unreadable, line, QStringLiteral("Channel%1").arg(j),
                             ZentFormat(PlotComp_ChannelFullFmt, {line, j}));
}

// Goes through the row in place, pair by pair, without building a list of cells. The j-th pair
// belongs to channel j, and cells beyond the last channel are ignored.
void TReader::readRows(TLineCursor &cursor)
{
    const bool plotter = m_profile == TPlotProfile::Plotter;
    const int n = m_chart.ChannelCount();
    std::vector<TPlotChannel *> channels;
    for (int c = 0; c < n; ++c)
        channels.push_back(m_chart.Channel(c));
    std::string_view row;
    while (cursor.Next(row)) {
        const char *p = row.data();
        const char *end = p + row.size();
        if (p == end)
            continue;
        // Every row the writer makes ends in a line break and holds a pair
        // of cells per channel: a last row without both was cut short.
        const bool cut = !cursor.LineEnded() && std::count(p, end, '\t') + 1 < 2 * qsizetype(n);
        // Points into the current row and is reset for each one. It is only a shortcut: an X cell
        // with the same text as the last one parsed in this row takes its value without parsing.
        const char *lastX = nullptr;
        size_t lastXLength = 0;
        double lastXValue = 0;
        for (int j = 0; j < n; ++j) {
            const char *tab = cellEnd(p, end);
            if (tab == end)
                break;  // no Y cell: an odd last cell is ignored
            const char *yBegin = tab + 1;
            // The browser's rows take no empty cell after a tab at the very end.
            if (!plotter && yBegin == end)
                break;
            // When no tab follows, this is the end of the row, so the last Y cell needs no tab
            // after it.
            const char *yTab = cellEnd(yBegin, end);
            double xv = 0;
            bool haveX = false;
            const size_t xLength = size_t(tab - p);
            // Handled before the comparison and the parsing; the Y cell of such a pair is not
            // looked at, even if it holds a number.
            if (p == tab) {
                // An empty X skips the pair.
            } else if (lastX && xLength == lastXLength && std::memcmp(p, lastX, xLength) == 0) {
                xv = lastXValue;  // channels fed by one message share their times
                haveX = true;
            } else if (parseCell(p, tab, &xv)) {
                lastX = p;
                lastXLength = xLength;
                lastXValue = xv;
                haveX = true;
            } else {
                // A cell of blanks alone is treated like an empty one. Any other text that is no
                // number is refused in all profiles, while the plotter skips such text in a Y
                // cell.
                const std::string_view x = trimmed(std::string_view(p, xLength));
                const int line = cursor.LineNumber();
                if (!x.empty())
                    throw EPlotFileError(TPlotErrorKind::BadNumber, line, fromView(x),
                                         ZentFormat(PlotComp_BadCellFmt, {line, 2 * j + 1, fromView(x)}));
            }
            if (haveX)
                addPoint(*channels[size_t(j)], xv, yBegin, yTab, plotter, cursor.LineNumber(), j);
            // A row may end early: the remaining channels just get no point from it.
            if (yTab == end)
                break;
            p = yTab + 1;
        }
        // Checked after the cells, so a bad number in the row is reported first, and the complete
        // pairs before the cut are already in the channels. With two channels, a last row of three
        // cells and no line break counts as cut, since 3 is below 4.
        if (cut) {
            const int line = cursor.LineNumber();
            throw EPlotFileError(TPlotErrorKind::CutShort, line, QString(), ZentFormat(PlotComp_CutShortFmt, {line}));
        }
    }
}

// Checks the marker and, for the plotter, the file type before it touches the chart, so a file
// refused for either leaves the chart unchanged. An error after that leaves it partly loaded.
void TReader::Load(const QByteArray &stream)
{
    QByteArray converted;
    qsizetype offset = 0;
    // Points at the stream itself or at the converted copy. Both live until the end of this
    // method, as the cursor and its lines refer to their memory.
    const QByteArray *text = &stream;
    if (m_profile == TPlotProfile::Plotter) {
        if (startsWith(stream, "\xEF\xBB\xBF", 3))
            offset = 3;
    } else {
        converted = DecodeForProfile(stream, m_profile);
        // A null array, as opposed to an empty one, means that the bytes can be read as they are.
        // The byte order mark is then still in front and has to be skipped, or it would become
        // part of the first key.
        if (!converted.isNull())
            text = &converted;
        else if (startsWith(stream, "\xEF\xBB\xBF", 3))
            offset = 3;
    }
    TLineCursor cursor(text->constData() + offset, text->size() - offset);
    std::string_view line;
    bool marker = false;
    while (cursor.Next(line)) {
        if (isMarker(line)) {
            marker = true;
            break;
        }
        // Line numbers are kept with the keys, so that a bad value found much later can still be
        // reported with its place in the file.
        m_keys.AddLine(fromView(line), cursor.LineNumber());
    }
    if (!marker)
        throw EPlotFileError(TPlotErrorKind::NoMarker, 0, QString::fromLatin1(ChannelDataMarker),
                             ZentGetResourceString(text->size() == offset ? PlotComp_EmptyFile : PlotComp_NoMarker));
    // The result is not needed: if the text ends at the marker, readRows finds no rows and the
    // channels stay empty.
    cursor.Next(line);  // the column titles

    TPlotKeyValue fileType;
    // Looked at before IsCompatiblePlotFile takes the key, because both the record and the error
    // message need its text.
    const bool hasFileType = m_keys.PeekKeyValue(QStringLiteral("FileType"), &fileType);
    if (m_record) {
        m_record->HasFileType = hasFileType;
        m_record->FileType = fileType.Value;
    }
    // Other profiles do not check the file type; for them it just goes into the record.
    if (m_profile == TPlotProfile::Plotter && !IsCompatiblePlotFile(m_keys))
        throw EPlotFileError(TPlotErrorKind::FileType, hasFileType ? fileType.Line : 0,
                             hasFileType ? fileType.Value : QStringLiteral("-"),
                             ZentGetResourceString(PlotComp_IncompatibleFileFormat));

    TLoadGuard guard(m_chart);
    guard.Suspend();
    readHeaderKeys();
    readObjects();
    // Layout is released once all objects exist, before the rows are read. The Initializing flag
    // stays set until the guard goes out of scope, and so covers the rows too.
    guard.Resume();
    readRows(cursor);
}

} // namespace

// Returns the text as UTF-8, or a null array when the bytes need no conversion. The plotter
// profile never converts.
QByteArray DecodeForProfile(const QByteArray &bytes, TPlotProfile profile)
{
    if (profile == TPlotProfile::Plotter)
        return {};
    // Without the two bytes of the mark, the rest is counted in units of two; an odd last byte is
    // dropped.
    if (startsWith(bytes, "\xFF\xFE", 2))
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2)
            .toUtf8();
    if (startsWith(bytes, "\xFE\xFF", 2)) {
        QByteArray swapped = bytes.mid(2);
        // Swapping each pair turns big-endian text into little-endian, which fromUtf16 then reads
        // as on the branch above. An odd last byte stays unswapped and is not passed on.
        for (qsizetype i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(swapped.constData()), swapped.size() / 2)
            .toUtf8();
    }
    // A marked file is taken as UTF-8 without a check; an unmarked one has to be valid throughout.
    if (startsWith(bytes, "\xEF\xBB\xBF", 3) || isValidUtf8(bytes.constData(), bytes.size()))
        return {};
    // What is left is read as Windows-1252. A lone 0xE9 before an ASCII letter is not valid UTF-8,
    // for example, and comes out as "é" here.
    return CodePage::Decode(bytes, 1252).toUtf8();
}

// Replaces the chart's objects with those of the stream, or throws an EPlotFileError. The record
// may be null; when given, it collects what was read. Each call uses a fresh reader, so no keys
// carry over from an earlier file.
void LoadPlotFromStream(TPlotChart &chart, const QByteArray &stream, TPlotProfile profile, TPlotLoadRecord *record)
{
    TReader(chart, profile, record).Load(stream);
}

// Uses the browser profile, so it converts other encodings and requires the layout keys, but
// neither checks the file type nor reads the plotter's switches and signal names.
void LoadPlotFile(TPlotChart &chart, const QByteArray &stream, TPlotLoadRecord *record)
{
    LoadPlotFromStream(chart, stream, TPlotProfile::Browser, record);
}

} // namespace PlotComp
