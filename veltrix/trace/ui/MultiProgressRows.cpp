/*
 * Keeps the running operations in the order they were added and finds them by cookie. Update and
 * Complete report whether something changed, which the window uses to decide whether to touch its
 * widgets.
 */
#include "veltrix/trace/ui/MultiProgressRows.h"

uint32_t TMultiProgressRows::s_nextCookie = 0;

uint32_t TMultiProgressRows::Add(const QString &fileName, const QString &operation, std::function<void()> abort)
{
    if (++s_nextCookie == 0)
        ++s_nextCookie;  // 0 means no row
    m_rows.push_back({s_nextCookie, fileName, operation, -1, std::move(abort)});
    return s_nextCookie;
}

int TMultiProgressRows::IndexOf(uint32_t cookie) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].cookie == cookie)
            return int(i);
    return -1;
}

bool TMultiProgressRows::Update(uint32_t cookie, int progress)
{
    const int i = IndexOf(cookie);
    // A new row holds -1, so a first update to 0 still counts as a change.
    if (i < 0 || progress < 0 || progress > 100 || m_rows[size_t(i)].progress == progress)
        return false;
    m_rows[size_t(i)].progress = progress;
    return true;
}

bool TMultiProgressRows::Complete(uint32_t cookie)
{
    const int i = IndexOf(cookie);
    if (i < 0)
        return false;
    m_rows.erase(m_rows.begin() + i);
    return true;
}
