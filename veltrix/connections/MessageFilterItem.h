// One rule of a message filter: which frames of which bus it matches, and
// whether a match lets the frame pass (include) or blocks it (exclude).
#pragma once

#include "busaccess/MsgBuff.h"
#include "common/AutomationSlot.h"
#include "common/J1939.h"

#include <QString>
#include <QStringList>

#include <algorithm>

#include <cstdint>
#include <vector>

class TMessageFilter;
class TMultiplexer;
class TProjectItem;
class TSymbol;

enum TMessageFilterItemKind : int {
    fikIDRange, fikCodeMask, fikAllSymbols, fikMarkedSymbols, fikJ1939, fikOptions, fikSelectedSymbols
};

enum TJ1939FilterFlag : int { jffPGN = 1, jffPriority = 2, jffSource = 4, jffDestination = 8 };

// What a filter needs to know of the symbols; none while no symbols manager exists.
class IFilterSymbols
{
public:
    virtual ~IFilterSymbols() = default;
    // 1 send, 2 receive, 3 both.
    virtual int TransferDirection(TSymbol *symbol) = 0;
    virtual bool TraceMark(TMultiplexer *mux) = 0;
    virtual bool BusHasSymbols(int bus) = 0;
    // Bus 0 looks in every loaded symbol file in order; none when not found.
    virtual TSymbol *FindSymbol(int bus, const QString &name) = 0;
};

class TMessageFilterItem
{
public:
    explicit TMessageFilterItem(TMessageFilter *collection);
    TMessageFilterItem(TMessageFilter *collection, const TMessageFilterItem &templ);

    TMessageFilter *Collection() const { return m_collection; }

    // The item's answers; `symbols` may be none.
    bool FilterRxMessage(int bus, const TMsgBuff &msg, TSymbol *symbol, TMultiplexer *mux,
                         IFilterSymbols *symbols) const;
    bool FilterTxMessage(int bus, const TMsgBuff &msg, TSymbol *symbol, TMultiplexer *mux,
                         IFilterSymbols *symbols) const;
    bool FilterErrorWarning(int bus) const { return otherBus(bus) ? m_fExclude : m_type == fikOptions && m_fErrorWarnings; }
    bool FilterErrorFrame(int bus) const { return otherBus(bus) ? m_fExclude : m_type == fikOptions && m_fErrorFrames; }
    bool FilterEvent(int bus) const { return otherBus(bus) ? m_fExclude : m_type == fikOptions && m_fEvents; }
    bool AppliesTo(int bus) const { return m_nBus == 0 || m_nBus == bus; }

    // Reading returns whether the item was of the old range form (converted by the filter).
    void LoadFromProjectItem(TProjectItem *item);
    void SaveToProjectItem(TProjectItem *item) const;
    void UpdateSymbolsObjects(IFilterSymbols *symbols);

    int Bus() const { return m_nBus; }
    int Type() const { return m_type; }
    bool Enabled() const { return m_fEnabled; }
    uint32_t AccCode() const { return m_dwAccCode; }
    uint32_t AccMask() const { return m_dwAccMask; }
    uint32_t IDfrom() const { return m_dwIDfrom; }
    uint32_t IDto() const { return m_dwIDto; }
    bool Is50Style() const { return m_f50Style; }
    bool IsExtended() const { return m_fIsExtended; }
    int J1939FilterFlags() const { return m_J1939FilterFlags; }
    int PGN() const { return m_nPGN; }
    uint8_t Priority() const { return m_bPriority; }
    uint8_t Source() const { return m_bSource; }
    uint8_t Destination() const { return m_bDestination; }
    bool RTR() const { return m_fRTR; }
    bool ErrorWarnings() const { return m_fErrorWarnings; }
    bool ErrorFrames() const { return m_fErrorFrames; }
    bool Events() const { return m_fEvents; }
    bool Exclude() const { return m_fExclude; }
    const QStringList &SymbolsNames() const { return m_symbolsNames; }
    QString SelectedSymbols() const { return m_symbolsNames.join(QLatin1Char(';')); }

    // Setters store a changed value and tell the filter; a bus outside 0..16
    // and the J1939 kind without J1939 are ignored.
    void SetBus(int v);
    void SetType(int v);
    void SetEnabled(bool v);
    void SetAccCode(uint32_t v);
    void SetAccMask(uint32_t v);
    void SetIDfrom(uint32_t v);
    void SetIDto(uint32_t v);
    void SetIsExtended(bool v);
    void SetJ1939FilterFlags(int v);
    void SetPGN(int v);
    void SetPriority(uint8_t v);
    void SetSource(uint8_t v);
    void SetDestination(uint8_t v);
    void SetRTR(bool v);
    void SetErrorWarnings(bool v);
    void SetErrorFrames(bool v);
    void SetEvents(bool v);
    void SetExclude(bool v);
    // Stored at once, without change notification; resolved by UpdateSymbolsObjects.
    void SetSelectedSymbols(const QString &names);

    // The item's automation object (made by the automation layer).
    TAutomationSlot &automation() { return m_automation.slot; }

    // The old range form's conversion: this item keeps the standard part.
    void TakeOldRangeStandardPart();
    void MakeExtendedRangeOf(const TMessageFilterItem &oldForm);

private:
    bool otherBus(int bus) const { return m_nBus != 0 && m_nBus != bus; }
    bool symbolsAnswer(int bus, TSymbol *symbol, TMultiplexer *mux, IFilterSymbols *symbols, bool tx) const;
    template <class T> void set(T &field, T value);

    TMessageFilter *m_collection;
    int m_nBus = 0;
    int m_type = fikIDRange;
    bool m_fEnabled = true;
    uint32_t m_dwAccCode = 0;
    uint32_t m_dwAccMask = 0x1FFFFFFF;
    uint32_t m_dwIDfrom = 0;
    uint32_t m_dwIDto = 2047;
    bool m_f50Style = false;
    bool m_fIsExtended = false;
    int m_J1939FilterFlags = 0;
    int m_nPGN = 0;
    uint8_t m_bPriority = 0;
    uint8_t m_bSource = 254;
    uint8_t m_bDestination = 254;
    bool m_fRTR = false;
    bool m_fErrorWarnings = false;
    bool m_fErrorFrames = false;
    bool m_fEvents = false;
    bool m_fExclude = false;
    QStringList m_symbolsNames;
    std::vector<TSymbol *> m_symbolsObjects;
    bool m_fSymbolsResolved = false;
    // A copy of an item gets an automation object of its own.
    struct TSlotHolder {
        TSlotHolder() = default;
        TSlotHolder(const TSlotHolder &) {}
        TSlotHolder &operator=(const TSlotHolder &) { return *this; }
        TAutomationSlot slot;
    } m_automation;  // last: disconnected before anything else goes
};

// Inline: the receive path asks every rule of a bus for every frame. The
// J1939 fields come from the identifier.
inline bool TMessageFilterItem::FilterRxMessage(int bus, const TMsgBuff &msg, TSymbol *symbol, TMultiplexer *mux,
                                         IFilterSymbols *symbols) const
{
    if (otherBus(bus))
        return m_fExclude;
    const bool data = msg.IsDataFrame();
    switch (m_type) {
    case fikIDRange: {
        const bool rtr = msg.IsRTR();
        if (!data && !rtr)
            return false;
        const uint32_t id = msg.ID();
        const bool match = msg.IsExtended() == m_fIsExtended && id >= m_dwIDfrom && id <= m_dwIDto && rtr == m_fRTR;
        return match != m_fExclude;
    }
    case fikCodeMask: {
        if (!data)
            return false;
        const uint32_t id = msg.IsExtended() ? msg.ID() : msg.ID() << 18;
        return (((id ^ m_dwAccCode) & ~m_dwAccMask) == 0) != m_fExclude;
    }
    case fikAllSymbols:
    case fikMarkedSymbols:
        return data && symbolsAnswer(bus, symbol, mux, symbols, false);
    case fikJ1939: {
        if (!data)
            return false;
        const bool match = (!(m_J1939FilterFlags & jffPGN) || J1939::IDtoPGN(msg.ID()) == uint32_t(m_nPGN)) &&
                           (!(m_J1939FilterFlags & jffPriority) || J1939::IDtoPriority(msg.ID()) == m_bPriority) &&
                           (!(m_J1939FilterFlags & jffSource) || J1939::IDtoSourceAddress(msg.ID()) == m_bSource) &&
                           (!(m_J1939FilterFlags & jffDestination) || J1939::IDtoDestinationAddress(msg.ID()) == m_bDestination);
        return match != m_fExclude;
    }
    case fikOptions:
        if (msg.IsErrorFrame())
            return m_fErrorFrames;
        if (msg.IsStatus())
            return m_fErrorWarnings;
        if (msg.IsRTR())
            return m_fRTR;
        if (msg.IsEvent())
            return m_fEvents;
        return false;
    case fikSelectedSymbols: {
        if (!msg.IsRTR() && (!symbol || !data))
            return false;
        const bool match = symbol && std::find(m_symbolsObjects.begin(), m_symbolsObjects.end(), symbol) !=
                                         m_symbolsObjects.end();
        return match != m_fExclude;
    }
    default:
        return true;
    }
}
