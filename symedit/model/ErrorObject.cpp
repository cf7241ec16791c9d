/*
 * Makes object identifiers, keeps the error state and builds the texts shown for it. The reasons
 * are bits of one set in which rtNone stands for "empty", so that bit is removed before a change
 * and put back only when nothing else is left. The flag follows the counting reasons alone, so an
 * object can have a reason without being in error.
 */
#include "symedit/model/ErrorObject.h"

#include <QRandomGenerator>

namespace symedit {

// Random (version 4) identifiers from one generator seeded once per thread: asking the
// system for every object costs more than the rest of a load.
QUuid TErrorObject::NewIdentifier()
{
    thread_local QRandomGenerator64 random(QRandomGenerator::system()->generate64());
    std::uint64_t a = random.generate64(), b = random.generate64();
    // Replaces the top four bits of the third group: A3C5 becomes 43C5.
    a = (a & ~0xF000ull) | 0x4000ull;                   // version 4
    b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // variant 1
    return QUuid(uint(a >> 32), ushort(a >> 16), ushort(a), uchar(b >> 56), uchar(b >> 48), uchar(b >> 40),
                 uchar(b >> 32), uchar(b >> 24), uchar(b >> 16), uchar(b >> 8), uchar(b));
}

TErrorObject::TErrorObject() = default;

QString TErrorObject::ErrorTextFirstOnly() const
{
    const QString text = ErrorText();
    const int cut = text.indexOf(QStringLiteral("\r\n"));
    return cut < 0 ? text : text.left(cut);
}

void TErrorObject::Assign(const TErrorObject *source, bool copyIdentifier)
{
    if (!source)
        return;
    // Otherwise the target keeps its own identifier, or makes one on first use.
    if (copyIdentifier)
        m_sUniqueId = source->Uuid();
    m_fOldError = source->m_fOldError;
    m_fError = source->m_fError;
    m_ErrorReasons = source->m_ErrorReasons;
}

void TErrorObject::ResetError()
{
    m_fOldError = m_fError = false;
    m_ErrorReasons = reasonBit(rtNone);
}

void TErrorObject::CommitReasons(TReasonTypes reasons, TReasonTypes counting)
{
    reasons &= ~reasonBit(rtNone);
    // Must come before the flag is overwritten, or ErrorChanged could not see a change.
    m_fOldError = m_fError;
    m_fError = (reasons & counting) != 0;
    m_ErrorReasons = reasons ? reasons : reasonBit(rtNone);
}

void TErrorObject::SetReason(TReasonType r, bool on, TReasonTypes counting)
{
    TReasonTypes reasons = m_ErrorReasons & ~reasonBit(rtNone);
    reasons = on ? reasons | reasonBit(r) : reasons & ~reasonBit(r);
    // The previous flag stays, so ErrorChanged still compares with the state before the last full
    // validation.
    m_fError = (reasons & counting) != 0;
    m_ErrorReasons = reasons ? reasons : reasonBit(rtNone);
}

QString TErrorObject::JoinTexts(TReasonTypes reasons, std::span<const TReasonText> table)
{
    QString text;
    // The row order of the table sets the order of the lines, and so which text ErrorTextFirstOnly
    // returns.
    for (const TReasonText &t : table) {
        if (!(reasons & reasonBit(t.reason)) || !t.text)
            continue;
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += ZentGetResourceString(*t.text);
    }
    return text;
}

const TReasonText *TErrorObject::FirstOf(TReasonTypes reasons, std::span<const TReasonText> table)
{
    for (const TReasonText &t : table)
        if (reasons & reasonBit(t.reason))
            return &t;
    return nullptr;
}

} // namespace symedit
