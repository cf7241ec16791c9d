/*
 * Loads a plot file's bytes into a fresh chart and renders the result as text. DumpPlotFile runs
 * the loader, which fills the chart and a load record; the record decides which properties
 * dumpChart prints, while the values are read back from the chart's objects. A load error becomes
 * the closing line instead of leaving the function, so there is a dump even for a file that fails
 * to load.
 */
#include "addins/plot/model/PlotDump.h"

#include <cstdio>
#include <new>

namespace PlotDump {

namespace {

// 17 significant digits are enough to tell any two doubles apart; 0.1 comes out as
// 0.10000000000000001.
QString realText(double v) { return QString::asprintf("%.17g", v); }

QString valueText(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        return realText(v.toDouble());
    case QMetaType::QString:
        return EscapeText(v.toString());
    default:
        // The ordinal is read straight from the variant's storage, which requires an enumeration
        // as wide as int.
        if (v.metaType().flags().testFlag(QMetaType::IsEnumeration))
            return QString::number(*static_cast<const int *>(v.constData()));
        return QString::number(v.toInt());
    }
}

void dumpObject(QString &out, const QObject &object, const QString &prefix, const TPlotLoadRecord &record)
{
    out += QStringLiteral("object ") + prefix + u'\n';
    // The record is keyed by object address; an object it doesn't know yields an empty list and
    // only its "object" line.
    for (const QString &path : record.SetProperties.value(&object))
        out += QStringLiteral("  ") + path + u' ' + valueText(PlotComp::PropertyValue(object, path)) + u'\n';
}

void dumpChart(QString &out, const TPlotChart &chart, const TPlotLoadRecord &record, TPlotProfile profile)
{
    dumpObject(out, chart, QStringLiteral("Chart"), record);
    // Label 0 gets no block of its own, so numbering starts at Label1.
    for (int i = 1; i < chart.LabelCount(); ++i)
        dumpObject(out, *chart.Label(i), QStringLiteral("Label%1").arg(i), record);
    dumpObject(out, *chart.Legend(), QStringLiteral("Legend"), record);
    dumpObject(out, *chart.XAxis(), QStringLiteral("XAxis"), record);
    for (int i = 0; i < chart.YAxisCount(); ++i)
        dumpObject(out, *chart.YAxis(i), QStringLiteral("YAxis%1").arg(i), record);
    dumpObject(out, *chart.DataView(), QStringLiteral("DataView"), record);
    for (int i = 0; i < chart.ChannelCount(); ++i) {
        dumpObject(out, *chart.Channel(i), QStringLiteral("Channel%1").arg(i), record);
        // Printed for each channel in this profile, even when empty, since it doesn't depend on
        // the record.
        if (profile == TPlotProfile::Plotter)
            out += QStringLiteral("  SignalName ") + EscapeText(chart.Channel(i)->SignalName) + u'\n';
    }
    for (int i = 0; i < chart.DataCursorCount(); ++i)
        dumpObject(out, *chart.DataCursor(i), QStringLiteral("DataCursor%1").arg(i), record);
    for (int i = 0; i < chart.LimitCount(); ++i)
        dumpObject(out, *chart.Limit(i), QStringLiteral("Limit%1").arg(i), record);
    for (int i = 0; i < chart.AnnotationCount(); ++i)
        dumpObject(out, *chart.Annotation(i), QStringLiteral("Annotation%1").arg(i), record);
}

void dumpPoints(QByteArray &out, const TPlotChart &chart)
{
    for (int c = 0; c < chart.ChannelCount(); ++c) {
        const TPlotPointStore &s = chart.Channel(c)->Points();
        out += "points Channel" + QByteArray::number(c) + ' ' + QByteArray::number(qulonglong(s.Count())) + '\n';
        // The longest "%.17g" text has 24 characters, so a line needs at most 2 + 24 + 1 + 24 + 1
        // = 52 plus the terminator.
        char buf[64];
        for (uint64_t i = 0; i < s.Count(); ++i) {
            const bool null = s.IsNull(i);
            const int n = null ? std::snprintf(buf, sizeof buf, "  %.17g null\n", s.X(i))
                               : std::snprintf(buf, sizeof buf, "  %.17g %.17g\n", s.X(i), s.Y(i));
            out.append(buf, n);
        }
    }
}

} // namespace

QString EscapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Doubling the backslash keeps a literal "\t" in a text distinct from a tab. Tab must be
        // tested before the general control range, which would turn it into "\x09". There, U+001F
        // becomes "\x1f", then "\X1F" by toUpper, and finally "\x1F".
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
        else
            out += c;
    }
    return out;
}

QByteArray DumpPlotFile(const QByteArray &bytes, TPlotProfile profile)
{
    // Declared outside the try block so that whatever they hold after a failed load is still
    // dumped.
    TPlotChart chart;
    TPlotLoadRecord record;
    QString error;
    try {
        PlotComp::LoadPlotFromStream(chart, bytes, profile, &record);
    } catch (const EPlotFileError &e) {
        error = QStringLiteral("error %1 %2 %3")
                    .arg(QLatin1StringView(EPlotFileError::KindName(e.Kind())))
                    .arg(e.Line())
                    .arg(EscapeText(e.Detail()));
    } catch (const std::bad_alloc &) {
        error = QStringLiteral("error unreadable 0 out-of-memory");
    }
    QString head = QStringLiteral("profile ") +
                   (profile == TPlotProfile::Plotter ? QStringLiteral("plotter") : QStringLiteral("browser")) + u'\n';
    head += QStringLiteral("filetype ") + (record.HasFileType ? EscapeText(record.FileType) : QStringLiteral("-"));
    head += u'\n';
    for (const auto &[key, value] : record.Header)
        head += QStringLiteral("header ") + key + u' ' + value + u'\n';
    dumpChart(head, chart, record, profile);
    // Points are appended as bytes after the conversion, which spares a large point list the
    // detour through UTF-16.
    QByteArray out = head.toUtf8();
    dumpPoints(out, chart);
    out += error.isEmpty() ? QByteArray("ok\n") : error.toUtf8() + '\n';
    return out;
}

} // namespace PlotDump
