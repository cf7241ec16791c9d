#include "symedit/model/ErrorObject.h"

#include <QUuid>

namespace symedit {

TErrorObject::TErrorObject() : m_sUniqueId(QUuid::createUuid().toString(QUuid::WithBraces).toUpper()) {}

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
    if (copyIdentifier)
        m_sUniqueId = source->m_sUniqueId;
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
    m_fOldError = m_fError;
    m_fError = (reasons & counting) != 0;
    m_ErrorReasons = reasons ? reasons : reasonBit(rtNone);
}

void TErrorObject::SetReason(TReasonType r, bool on, TReasonTypes counting)
{
    TReasonTypes reasons = m_ErrorReasons & ~reasonBit(rtNone);
    reasons = on ? reasons | reasonBit(r) : reasons & ~reasonBit(r);
    m_fError = (reasons & counting) != 0;
    m_ErrorReasons = reasons ? reasons : reasonBit(rtNone);
}

QString TErrorObject::JoinTexts(TReasonTypes reasons, std::span<const TReasonText> table)
{
    QString text;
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
