/*
 * Converts the ribbon's saved state to and from a compact byte block. Save writes a nine-byte
 * header followed by four bytes per identifier, and Load accepts only a block of exactly that
 * shape. Fixed little-endian fields keep the block independent of the host's byte order.
 */
#include "platform/ribbon/RibbonState.h"

#include <QtEndian>

// Layout: "VRBS", version (u16 LE), flags (u8: bit 0 minimised, bit 1 quick
// access below), count (u16 LE), count command identifiers (i32 LE).
namespace {
constexpr char kMagic[4] = {'V', 'R', 'B', 'S'};
constexpr quint16 kVersion = 1;
constexpr int kHeader = 4 + 2 + 1 + 2;
constexpr int kMaxItems = 4096;
} // namespace

QByteArray TRibbonState::Save() const
{
    QByteArray block(kHeader + 4 * QuickAccessShown.size(), '\0');
    auto *p = reinterpret_cast<uchar *>(block.data());
    memcpy(p, kMagic, 4);
    qToLittleEndian<quint16>(kVersion, p + 4);
    p[6] = uchar((Minimized ? 1 : 0) | (QuickAccessBelow ? 2 : 0));
    qToLittleEndian<quint16>(quint16(QuickAccessShown.size()), p + 7);
    for (int i = 0; i < QuickAccessShown.size(); ++i)
        qToLittleEndian<qint32>(QuickAccessShown[i], p + kHeader + 4 * i);
    return block;
}

bool TRibbonState::Load(const QByteArray &block)
{
    if (block.size() < kHeader || memcmp(block.constData(), kMagic, 4) != 0)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(block.constData());
    // Flag bits beyond the two defined ones are refused, as is a different version.
    if (qFromLittleEndian<quint16>(p + 4) != kVersion || (p[6] & ~3u) != 0)
        return false;
    const int count = qFromLittleEndian<quint16>(p + 7);
    // The length must match the count exactly: 3 identifiers need 9 + 12 = 21 bytes.
    if (count > kMaxItems || block.size() != kHeader + 4 * count)
        return false;
    QList<int> shown;
    shown.reserve(count);
    for (int i = 0; i < count; ++i)
        shown << qFromLittleEndian<qint32>(p + kHeader + 4 * i);
    // Members are assigned only after all checks pass, so a refused block leaves the state
    // untouched.
    QuickAccessShown = shown;
    Minimized = p[6] & 1;
    QuickAccessBelow = p[6] & 2;
    return true;
}
