/*
 * Reads a symbol file into a string with plain "\n" line ends and writes it back in its former
 * form, and builds a shortened copy of a text for display. Load records the byte-order mark and
 * the line ends, and Save relies on these flags, so Load has to come first for a file's form to be
 * kept. TBoundedText notes each cut while it builds the copy, and Shown uses these notes to
 * convert positions.
 */
#include "symedit/ui/SymbolFileText.h"

#include "common/SaveFile.h"

#include <QFile>

namespace symedit {

namespace {
const QByteArray kBom("\xEF\xBB\xBF", 3);
}

bool TSymbolFileText::Load(const QString &fileName, QString &error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    QByteArray bytes = f.readAll();
    // readAll returns what it got even after a failure, so the error state has to be checked or a
    // partly read file would pass as complete.
    if (f.error() != QFileDevice::NoError) {
        error = f.errorString();
        return false;
    }
    byteOrderMark = bytes.startsWith(kBom);
    if (byteOrderMark)
        bytes.remove(0, kBom.size());
    crlf = bytes.contains("\r\n");
    text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return true;
}

bool TSymbolFileText::Save(const QString &fileName, QString &error) const
{
    TSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    QString out = text;
    if (crlf)
        out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (byteOrderMark)
        f.write(kBom);
    f.write(out.toUtf8());
    if (!f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}

TBoundedText::TBoundedText(const QString &text, qsizetype maxLine)
{
    const QChar ellipsis(0x2026);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        if (end - start > maxLine) {
            m_text += QStringView(text).mid(start, maxLine);
            m_text += ellipsis;
            // With maxLine 3, "abcdef\nx" becomes "abc…\nx" and records the cut {3, 3}.
            m_cuts.push_back({start + maxLine, end - start - maxLine});
        } else {
            m_text += QStringView(text).mid(start, end - start);
        }
        if (end < text.size())
            m_text += QLatin1Char('\n');
        start = end + 1;
    }
    if (m_cuts.empty())
        m_text = text;   // shared, not copied
}

qsizetype TBoundedText::Shown(qsizetype position) const
{
    qsizetype shift = 0;
    // Cuts lie in ascending order because the lines were walked from the front, so the search can
    // stop early. In that example position 4 lies inside the cut and gives 3, the ellipsis;
    // position 7, the "x", is shifted by 2 and gives 5.
    for (const TCut &c : m_cuts) {
        if (position < c.from)
            break;
        if (position < c.from + c.count)
            return c.from - shift;
        shift += c.count - 1;   // the ellipsis stands for what was left out
    }
    return position - shift;
}

} // namespace symedit
