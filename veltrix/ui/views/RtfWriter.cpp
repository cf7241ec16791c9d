/*
 * Write walks the document block by block and turns the format ranges in each block's layout into
 * RTF groups, while Escape makes text safe to put between the control words. Colours are collected
 * during that walk, so the body is built first and the header with its finished colour table is
 * joined in front of it at the end.
 */
#include "veltrix/ui/views/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

namespace TRtfWriter {

QString Escape(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (c == u'\t')
            out += QStringLiteral("\\tab ");
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(int(short(u)));
    }
    return out;
}

namespace {

struct TRun {
    int start, length;
    QTextCharFormat format;
};

// Returns a 1-based number, adding the colour when it is new, because the table opens with an
// empty entry that takes index 0.
int colorIndex(std::vector<QColor> &colors, const QColor &color)
{
    for (size_t i = 0; i < colors.size(); ++i)
        if (colors[i] == color)
            return int(i) + 1;
    colors.push_back(color);
    return int(colors.size());
}

} // namespace

QString Write(const QTextDocument &document, const QFont &font)
{
    std::vector<QColor> colors;
    QString body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        std::vector<TRun> runs;
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            runs.push_back({range.start, range.length, range.format});
        int pos = 0;
        for (const TRun &run : runs) {
            // A run that starts inside text already written is dropped, so overlapping ranges
            // cannot output characters twice.
            if (run.start < pos || run.start >= text.size())
                continue;
            body += Escape(text.mid(pos, run.start - pos));
            QString open = QStringLiteral("{");
            if (run.format.hasProperty(QTextFormat::ForegroundBrush))
                open += QStringLiteral("\\cf%1").arg(colorIndex(colors, run.format.foreground().color()));
            if (run.format.fontWeight() >= QFont::Bold)
                open += QStringLiteral("\\b");
            if (run.format.fontItalic())
                open += QStringLiteral("\\i");
            body += open + u' ' + Escape(text.mid(run.start, run.length)) + u'}';
            pos = run.start + run.length;
        }
        body += Escape(text.mid(pos));
        if (block.next().isValid())
            body += QStringLiteral("\\par\n");
    }
    QString colorTable = QStringLiteral("{\\colortbl;");
    for (const QColor &c : colors)
        colorTable += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    colorTable += u'}';
    // \fs counts half points, so 10 pt gives 20; a font sized in pixels reports -1 and falls back
    // to 10 pt.
    const int halfPoints = qMax(2, qRound((font.pointSizeF() > 0 ? font.pointSizeF() : 10) * 2));
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern %1;}}").arg(Escape(font.family())) +
           colorTable + QStringLiteral("\n\\f0\\fs%1 ").arg(halfPoints) + body + QStringLiteral("\\par\n}\n");
}

} // namespace TRtfWriter
