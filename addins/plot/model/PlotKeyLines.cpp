/*
 * Fills and drains one queue of values per folded key. AddLine and the lookups must fold keys
 * identically, or stored lines would not be found. Taking a line moves its value out and advances
 * the queue's index; the vector itself never shrinks.
 */
#include "addins/plot/model/PlotKeyLines.h"

QString TPlotKeyLines::TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    // Untrimmed text is returned as a shared copy, without new storage.
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

// Other letters, such as "Ä", keep their case.
QString TPlotKeyLines::FoldKey(const QString &key)
{
    QString folded = key;
    for (QChar &c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return folded;
}

namespace {

QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

void TPlotKeyLines::AddLine(const QString &line, int lineNumber)
{
    // Only the first "=" splits: "Title = a=b" gives key "title" and value "a=b".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return;
    ++m_lineCount;
    const QStringView view(line);
    QString key = trimmedView(view.left(eq)).toString();
    for (QChar &c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    m_keys[key].Lines.push_back({trimmedView(view.mid(eq + 1)).toString(), lineNumber});
}

bool TPlotKeyLines::TakeKeyValue(const QString &key, TPlotKeyValue *value)
{
    return TakeFoldedKeyValue(FoldKey(key), value);
}

bool TPlotKeyLines::TakeFoldedKeyValue(const QString &foldedKey, TPlotKeyValue *value)
{
    const auto it = m_keys.find(foldedKey);
    // Next equal to the size means that all lines of the key are taken; the emptied queue stays in
    // the hash.
    if (it == m_keys.end() || it->Next >= it->Lines.size())
        return false;
    *value = std::move(it->Lines[it->Next++]);
    return true;
}

bool TPlotKeyLines::PeekKeyValue(const QString &key, TPlotKeyValue *value) const
{
    // Copies the value, so a later take still finds it.
    const auto it = m_keys.constFind(FoldKey(key));
    if (it == m_keys.constEnd() || it->Next >= it->Lines.size())
        return false;
    *value = it->Lines[it->Next];
    return true;
}
