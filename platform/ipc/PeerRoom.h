#pragma once

#include <cstddef>

namespace platform {

// Whether a server whose table holds at most `limit` live peers has a place
// for one more: a free one, or that of the peer idle longest among those that
// may go (`mayGo`: it holds nothing a client would lose), which is evicted.
// Idle peers of one user would otherwise lock every later client out. The
// caller holds the table's lock; `idleSince(peer)` is its last activity.
template <class Peers, class IsLive, class MayGo, class IdleSince, class Evict>
bool MakeRoomForPeer(const Peers &peers, std::size_t limit, IsLive isLive, MayGo mayGo, IdleSince idleSince,
                     Evict evict)
{
    std::size_t live = 0;
    decltype(&*peers.front()) idlest = nullptr;
    for (const auto &p : peers) {
        if (!isLive(*p))
            continue;
        ++live;
        if (mayGo(*p) && (!idlest || idleSince(*p) < idleSince(*idlest)))
            idlest = &*p;
    }
    if (live < limit)
        return true;
    if (!idlest)
        return false;
    evict(*idlest);
    return true;
}

} // namespace platform
