/*
 * Finds the lines of the document text that belong to one navigator node. PrintElementOf climbs
 * from the node to a symbol, enum or signal and returns its kind and name; SelectedTextLines then
 * searches the text for that heading and cuts out what belongs to it. The two share nothing but
 * kind and name, so the text must come from the same model as the node.
 */
#include "symedit/ui/PrintSelection.h"

#include "symedit/model/Enums.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/views/NavigatorNode.h"

namespace symedit {

namespace {

// "Key=Name" followed by the line's end or a character that no name holds.
bool startsEntry(const QString &trimmed, const QString &key, const QString &name)
{
    const QString head = key + name;
    if (!trimmed.startsWith(head))
        return false;
    if (trimmed.size() == head.size())
        return true;
    // Keeps the name Gear from matching the line "Enum=Gearbox", while "Enum=Gear(" passes.
    const QChar next = trimmed[head.size()];
    return !next.isLetterOrNumber() && next != QLatin1Char('_');
}

bool startsBlock(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char('[')) || trimmed.startsWith(QLatin1Char('{'));
}

} // namespace

TPrintElement PrintElementOf(const QTreeWidgetItem *node)
{
    for (; node; node = node->parent()) {
        const TTreeNodeData *d = NodeDataOf(node);
        if (!d)
            return {};
        switch (d->Kind()) {
        case nkSymbol: return {nkSymbol, d->_ObjectAsSymbol()->Name()};
        case nkEnum: return {nkEnum, d->_ObjectAsEnum()->Name()};
        case nkSignal: return {nkSignal, d->_ObjectAsSignal()->Name()};
        case nkMux:
        case nkVariable:
        case nkMsgSignal: continue;  // its symbol
        default: return {};
        }
    }
    return {};
}

QStringList SelectedTextLines(const QStringList &lines, const TPrintElement &element, int &firstLine)
{
    firstLine = 0;
    const QString symbolHead = QLatin1Char('[') + element.Name + QLatin1Char(']');
    int first = -1;
    for (int i = 0; i < lines.size() && first < 0; ++i) {
        const QString t = lines[i].trimmed();
        if ((element.Kind == nkSymbol && t == symbolHead)
            || (element.Kind == nkEnum && startsEntry(t, QStringLiteral("Enum="), element.Name))
            || (element.Kind == nkSignal && startsEntry(t, QStringLiteral("Sig="), element.Name)))
            first = i;
    }
    if (first < 0)
        return {};
    // A signal stays at its one line; a symbol or enum runs on to the next block, an enum also to
    // the next Enum line.
    int end = first + 1;
    if (element.Kind != nkSignal)
        for (; end < lines.size(); ++end) {
            const QString t = lines[end].trimmed();
            if (startsBlock(t) || (element.Kind == nkEnum && t.startsWith(QLatin1String("Enum="))))
                break;
        }
    // Blank lines before the next block are dropped, but the heading itself stays: with only blank
    // lines behind it, the result is one line.
    while (end - 1 > first && lines[end - 1].trimmed().isEmpty())
        --end;
    firstLine = first;
    return lines.mid(first, end - first);
}

} // namespace symedit
