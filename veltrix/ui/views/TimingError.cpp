#include "veltrix/ui/views/TimingError.h"

#include "veltrix/symbols/Multiplexer.h"

#include <QStringList>

TTimingMux TTimingMux::Of(const TMultiplexer *mux)
{
    TTimingMux info;
    if (!mux)
        return info;
    info.name = mux->QualifiedNameNoEmpty();
    info.timeout = mux->Timeout();
    info.minInterval = mux->MinInterval();
    info.identity = mux;
    return info;
}

QString TTimingError::LimitText(int ms, const QString &none)
{
    return ms > 0 ? QString::number(ms) : none;
}

namespace {

QString left(const QString &text, int width) { return text.leftJustified(width, u' '); }

} // namespace

QString TTimingError::ToString(const QString &timeText) const
{
    // "%-16s %-2u   %-9s  %-30s  %-8s %-8s %-8d"
    QString line = left(timeText, 16) + u' ' + left(QString::number(m_nBus), 2) + QStringLiteral("   ") +
                   left(m_MsgBuff.GetIDString(), 9) + QStringLiteral("  ") + left(m_mux.name, 30) +
                   QStringLiteral("  ") + left(LimitText(m_mux.minInterval, QStringLiteral("n/a")), 8) + u' ' +
                   left(LimitText(m_mux.timeout, QStringLiteral("n/a")), 8) + u' ';
    if (m_llPeriod == 0)
        return line + u'?';
    return line + left(QString::number(qint64(m_llPeriod / 1000)), 8);
}

QStringList TTimingError::RowTexts() const
{
    return {QString::number(m_nBus),
            m_MsgBuff.GetIDString(),
            m_mux.name,
            LimitText(m_mux.minInterval, QStringLiteral("-")),
            LimitText(m_mux.timeout, QStringLiteral("-")),
            m_llPeriod == 0 ? QStringLiteral("?") : QString::number(qint64(m_llPeriod / 1000))};
}
