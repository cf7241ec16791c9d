#include "veltrix/symbols/ui/WatchColumns.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace {

const char kLetters[] = ".nvTtmc";

} // namespace

TWatchColumn TWatchColumns::KindOf(QChar letter)
{
    for (int k = 1; k <= 6; ++k)
        if (letter == QLatin1Char(kLetters[k]))
            return TWatchColumn(k);
    return TWatchColumn::None;
}

QChar TWatchColumns::LetterOf(TWatchColumn kind) { return QLatin1Char(kLetters[int(kind)]); }

int TWatchColumns::PositionOf(TWatchColumn kind) const
{
    return kind == TWatchColumn::None ? -1 : int(letters.indexOf(LetterOf(kind)));
}

void TWatchColumns::SetShown(TWatchColumn kind, bool shown)
{
    if (kind == TWatchColumn::None || kind == TWatchColumn::Name)
        return;
    const int at = PositionOf(kind);
    if (shown && at < 0 && Count() < kMax) {
        letters += LetterOf(kind);
        Normalize();
    } else if (!shown && at >= 0) {
        letters.remove(at, 1);
        std::rotate(percents.begin() + at, percents.begin() + at + 1, percents.end());
        percents[kMax - 1] = 0;
        Normalize();
    }
}

void TWatchColumns::MoveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from >= Count() || to >= Count() || from == to)
        return;
    const QChar letter = letters.at(from);
    letters.remove(from, 1);
    letters.insert(to, letter);
    if (from < kMax && to < kMax)
        std::swap(percents[size_t(from)], percents[size_t(to)]);
}

void TWatchColumns::TakeWidths(const QList<int> &widths, int clientWidth)
{
    if (clientWidth <= 0)
        return;
    for (int i = 0; i < std::min<int>(int(widths.size()), kMax); ++i)
        percents[size_t(i)] = std::max(0, widths[i]) * 100 / clientWidth;
}

void TWatchColumns::NormalizeColumnPercents(std::array<int, kMax> &p, int n)
{
    n = std::clamp(n, 0, kMax);
    for (int i = 0; i < n; ++i)
        p[size_t(i)] = std::max(p[size_t(i)], kMinPercent);
    auto measure = [&](int &excess, int &wide, int &share) {
        excess = std::accumulate(p.begin(), p.begin() + n, 0) - 100;
        wide = int(std::count_if(p.begin(), p.begin() + n, [](int v) { return v > kMinPercent; }));
        share = wide > 0 ? excess / wide : 0;
    };
    int excess = 0, wide = 0, share = 0;
    measure(excess, wide, share);
    if (excess <= 0 || wide == 0)
        return;
    for (int i = 0; i < n; ++i)
        if (p[size_t(i)] - share < kMinPercent)
            p[size_t(i)] = kMinPercent;
    measure(excess, wide, share);
    for (int i = 0; i < n && excess > 0; ++i) {
        int &v = p[size_t(i)];
        if (v <= kMinPercent)
            continue;
        if (wide < 2) {
            v = std::max(kMinPercent, v - excess);
            excess = 0;
        } else if (v - share < kMinPercent) {
            excess -= v - kMinPercent;
            v = kMinPercent;
            --wide;
        } else {
            v -= share;
            excess -= share;
            --wide;
        }
    }
}

void TWatchColumns::Load(const QString &value)
{
    const QStringList fields = value.split(u',');
    if (fields.isEmpty() || fields[0].isEmpty())
        return;
    QString kept;
    std::array<int, kMax> read = percents;
    for (int i = 0; i < fields[0].size() && kept.size() < kMax; ++i) {
        const QChar c = fields[0][i];
        if (KindOf(c) == TWatchColumn::None || kept.contains(c))
            continue;
        bool ok = false;
        const int pct = i + 1 < fields.size() ? fields[i + 1].trimmed().toInt(&ok) : 0;
        if (ok && pct > 0)
            read[size_t(kept.size())] = pct;
        kept += c;
    }
    if (!kept.contains(u'n'))
        kept.prepend(u'n');
    letters = kept.left(kMax);
    percents = read;
}

QString TWatchColumns::Save()
{
    Normalize();
    QString out = letters;
    for (int i = 0; i < std::min<int>(Count(), kMax); ++i)
        out += u',' + QString::number(percents[size_t(i)]);
    return out;
}
