// TTimingError: one violation of a multiplexer's timing limits that the
// timing-error monitor keeps. The multiplexer's qualified name and limits are
// copied into the record: its symbols set may be deactivated (and the
// multiplexer freed) while the record stays in the list, the log and the
// clipboard.
#pragma once

#include "busaccess/MsgBuff.h"

#include <QString>

#include <cstdint>

class TMultiplexer;

// What a record keeps of its multiplexer.
struct TTimingMux {
    QString name;          // qualified name, never empty
    int timeout = 0;       // ms, not above 0: none
    int minInterval = 0;   // ms, not above 0: none
    const void *identity = nullptr; // only compared, never followed

    static TTimingMux Of(const TMultiplexer *mux);
    // The same multiplexer: same identity and name (an address may be reused
    // by a multiplexer of a set loaded later).
    bool Is(const TTimingMux &other) const { return identity == other.identity && name == other.name; }
};

class TTimingError
{
public:
    TTimingError(int bus, const TMsgBuff &msg, TTimingMux mux, uint64_t period, uint64_t time)
        : m_MsgBuff(msg), m_nBus(bus), m_mux(std::move(mux)), m_llPeriod(period), m_llTime(time)
    {
    }

    int Bus() const { return m_nBus; }
    const TMsgBuff &Msg() const { return m_MsgBuff; }
    const TTimingMux &Multiplexer() const { return m_mux; }
    uint64_t Period() const { return m_llPeriod; }
    void SetPeriod(uint64_t period) { m_llPeriod = period; }
    uint64_t Time() const { return m_llTime; }
    int ListIndex() const { return m_nListIndex; }
    void SetListIndex(int index) { m_nListIndex = index; }

    // The log and clipboard line; timeText: the record's time as text.
    QString ToString(const QString &timeText) const;
    // The texts of a list row after the time: bus, ID, symbol, min. interval,
    // timeout, period ("-" for no limit, "?" for a period still open).
    QStringList RowTexts() const;
    static QString LimitText(int ms, const QString &none);

private:
    TMsgBuff m_MsgBuff;
    int m_nBus;
    TTimingMux m_mux;
    uint64_t m_llPeriod;
    uint64_t m_llTime;
    int m_nListIndex = -1;
};
