/*
 * Gives the comparisons behind sorted list columns and the navigator tree, each returning -1, 0 or
 * 1, where 0 also stands for "do not sort".
 */
#include "symedit/ui/dialogs/ListSorting.h"

#include "common/VTCommon.h"
#include "symedit/views/core/NodeData.h"

#include <QLocale>

#include <cmath>

namespace symedit {

namespace {
int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }
} // namespace

bool IsNumericSortTag(int tag)
{
    // Both ends are included: {32, 36} covers 34, and {10, 10} is a single tag.
    static const int ranges[][2] = {{5, 6},   {10, 10},  {17, 18},  {20, 21},  {32, 36},  {40, 41},   {50, 52},
                                    {63, 63}, {65, 67},  {71, 73},  {102, 110}, {113, 113}, {120, 129}};
    for (const auto &r : ranges)
        if (tag >= r[0] && tag <= r[1])
            return true;
    return false;
}

int CompareListCells(const QString &a, const QString &b, int tag, TListSortOrder order, bool columnVisible)
{
    if (!columnVisible || order == lsoNone)
        return 0;
    const int direction = order == lsoAscending ? 1 : -1;
    // As numbers 9 comes before 10, as text after it. If either cell is "-" or not a number, both
    // are compared as text.
    if (IsNumericSortTag(tag) && a != QLatin1String("-") && b != QLatin1String("-")) {
        const double x = StringToDouble(a.trimmed()), y = StringToDouble(b.trimmed());
        if (!std::isnan(x) && !std::isnan(y))
            return direction * (x < y ? -1 : x > y ? 1 : 0);
    }
    return direction * sign(a.compare(b, Qt::CaseSensitive));
}

// An unsorted column starts ascending.
TListSortOrder NextSortOrder(TListSortOrder order) { return order == lsoAscending ? lsoDescending : lsoAscending; }

int CompareNavigatorNodes(const TObjectData *a, const QString &textA, const TObjectData *b, const QString &textB)
{
    if (!a || !b || !a->IsSortableObject() || !b->IsSortableObject())
        return 0;
    // The system locale is read once, at the first comparison that gets here. Lowering both texts
    // makes the order ignore case.
    static const QLocale locale = QLocale::system();
    return sign(QString::localeAwareCompare(locale.toLower(textA), locale.toLower(textB)));
}

} // namespace symedit
