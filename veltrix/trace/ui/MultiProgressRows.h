#pragma once
// The rows of the progress window, without widgets: one per running operation, with its
// cookie (1, 2, 3 ... over the program run; 0 = none), its texts and its progress (-1 until
// the first update, then 0 to 100). The window draws these rows.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct TMultiProgressInfo {
    uint32_t cookie = 0;
    QString fileName, operation;
    int progress = -1;
    std::function<void()> abort;
};

class TMultiProgressRows
{
public:
    uint32_t Add(const QString &fileName, const QString &operation, std::function<void()> abort);
    // False (nothing changes) for an unknown cookie, a value outside 0 to 100 or the same value.
    bool Update(uint32_t cookie, int progress);
    // False for an unknown cookie.
    bool Complete(uint32_t cookie);
    const std::vector<TMultiProgressInfo> &Rows() const { return m_rows; }
    int IndexOf(uint32_t cookie) const;
    // The row's separator line shows below every row but the last.
    bool SeparatorVisible(int row) const { return row >= 0 && row + 1 < int(m_rows.size()); }
    static QString PercentText(int progress) { return QStringLiteral("%1 %").arg(progress < 0 ? 0 : progress); }

private:
    std::vector<TMultiProgressInfo> m_rows;
    static uint32_t s_nextCookie;
};
