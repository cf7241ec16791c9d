/*
 * Turns a command collection into rows of text for a grid. Collect() filters the commands, pairs
 * each row with its sort key, sorts the pairs and keeps only the rows, which ClipboardText() can
 * then join for copying. The column numbers in Cell() match the values of TMySortType and must
 * stay in step with them.
 */
#include "packages/dialogs/KeyboardMapRows.h"

#include "typelibs/Veltrix6/CommandsPrivate.h"

#include <algorithm>

QString TKeyboardMapRow::Cell(int column) const
{
    switch (column) {
    case 0: return Command;
    case 1: return Alias;
    case 2: return Key;
    default: return Description;
    }
}

namespace KeyboardMapRows {

QString DisplayCaption(const QString &caption)
{
    // The "&" goes first, because removing it can bring three dots together. "Save &As..." becomes
    // "Save As".
    return QString(caption).remove(u'&').remove(QStringLiteral("..."));
}

QVector<TKeyboardMapRow> Collect(ICommands *commands, const TKeyboardMapFilter &filter, TMySortType sort,
                                 bool descending)
{
    struct TEntry { QString key; TKeyboardMapRow row; };
    std::vector<TEntry> entries;
    // Without a collection the loop makes no pass and the result is empty. Items are counted from
    // 1.
    for (int i = 1, n = commands ? commands->Count() : 0; i <= n; ++i) {
        ComPtr<ICommand> c = commands->Item(Variant(int32_t(i)));
        if (!c)
            continue;
        if (filter.Kind == TKeyboardMapFilter::fkBound && c->ShortCut() == 0)
            continue;
        if (filter.Kind == TKeyboardMapFilter::fkCategory
            && c->Category().compare(filter.Category, Qt::CaseInsensitive) != 0)
            continue;
        TEntry e;
        const QString caption = c->Caption();
        e.row = {DisplayCaption(caption), c->Name(), c->ShortCutText(), c->Description()};
        switch (sort) {
        case stCommand: e.key = QString(caption).remove(u'&'); break;
        case stAlias: e.key = e.row.Alias; break;
        case stKey: e.key = e.row.Key; break;
        case stDescription: e.key = e.row.Description; break;
        }
        entries.push_back(std::move(e));
    }
    // The stable sort keeps commands with equal keys, such as several without a shortcut, in the
    // collection's order.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry &a, const TEntry &b) {
        return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
    });
    QVector<TKeyboardMapRow> rows;
    rows.reserve(int(entries.size()));
    for (const TEntry &e : entries)
        rows.push_back(e.row);
    // Reversing the finished rows turns ties around as well, so descending is the exact mirror of
    // ascending.
    if (descending)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

QString ClipboardText(const QVector<TKeyboardMapRow> &rows)
{
    QString text;
    for (const TKeyboardMapRow &r : rows)
        text += r.Command + u'\t' + r.Alias + u'\t' + r.Key + u'\t' + r.Description + QStringLiteral("\r\n");
    return text;
}

} // namespace KeyboardMapRows
