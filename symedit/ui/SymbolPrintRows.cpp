#include "symedit/ui/SymbolPrintRows.h"

#include <algorithm>

namespace symedit {

namespace {

// How many characters of line from start fit into room: a binary search over the
// measured prefixes, at least one character.
int FittingLength(const QString &line, int start, int room, const std::function<int(const QString &)> &measure)
{
    int low = 1, high = int(line.size()) - start;
    if (measure(line.mid(start)) <= room)
        return high;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (measure(line.mid(start, mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

} // namespace

TPrintRows WrapPrintLines(const QStringList &lines, int width, int indent,
                          const std::function<int(const QString &)> &measure)
{
    TPrintRows rows;
    rows.reserve(lines.size());
    const int continuedRoom = std::max(1, width - std::clamp(indent, 0, width / 2));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        int start = 0;
        do {
            const int room = start > 0 ? continuedRoom : width;
            int length = FittingLength(line, start, room, measure);
            if (start + length < line.size()) {
                // Break after the last space of the piece, or the one just after it (a
                // trailing space prints nothing), when there is one.
                const int space = int(line.lastIndexOf(QLatin1Char(' '), start + length));
                if (space > start)
                    length = space + 1 - start;
            }
            rows.append({i, start, std::max(0, length)});
            start += length;
        } while (start < line.size());
    }
    return rows;
}

} // namespace symedit
