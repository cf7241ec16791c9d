// One CAN identifier, one contiguous range of identifiers, or one J1939
// parameter group, with its multiplexers, its fallback and remote-request
// multiplexers and its per-bus records of received multiplexers.
#pragma once

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/ReceivedMultiplexer.h"

#include "common/AutomationSlot.h"
#include "common/DataBuff.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TMsgBuff;
class TSymbols;
struct ISymbol;

// Plain-value form of a symbol. DescOf returns one for an ISymbol, and the TSymbol constructor
// works from it instead of from the interface.
struct TSymbolDesc {
    QString name, comment;
    uint32_t canId = 0, canIdHi = 0;
    int muxStart = 0, muxLength = 0;
    bool muxMotorola = false;
    VtSymbolType type = vtSymbolTypeStandard;
    uint8_t priority = 6;
    int pgn = 0;
    uint8_t sourceAddress = 0, destinationAddress = 255;
    bool multipacket = false;
    // A sum of TJ1939SymbolMaskBit values, held as int here and as uint8_t in the symbol; smPGN
    // with smSA, for example, is 2 + 8 = 10.
    int maskFlags = smPGN;
    bool brs = false;
    bool extended = false;
    int direction = vtXferBidirectional;  // 0 is taken as bidirectional
    std::vector<TMultiplexerDesc> multiplexers;
};

enum TSymbolMember { smName, smComment, smDecPGN, smHexPGN };

// A symbol owns its received records and its remote-request multiplexers and cannot be copied.
// TSymbols keeps raw pointers to it in buckets and lists, so its address must not change while the
// collection uses it.
class TSymbol
{
public:
    TSymbol(TSymbols *symbols, const TSymbolDesc &desc);
    ~TSymbol();
    TSymbol(const TSymbol &) = delete;
    TSymbol &operator=(const TSymbol &) = delete;

    static TSymbolDesc DescOf(ISymbol *symbol);

    // The result can be null. TSymbols::GetHashedJ1939Symbol then goes on to the next candidate,
    // whereas GetHashedSymbol and GetIDRangeSymbol report the symbol with a null multiplexer.
    TMultiplexer *GetRightMultiplexer(const TMsgBuff &msg) const;
    // The record of the frame on the bus, made on first use; none when the
    // frame is not to be shown.
    TReceivedMultiplexer *RegisterReceivedMultiplexer(int bus, const TMsgBuff &msg);
    void UnregisterReceivedMultiplexer(int bus, const TMsgBuff *msg, TMultiplexer *mux);
    void UnregisterReceivedMultiplexer(TReceivedMultiplexer *record);
    // The list owns the records, so clearing it destroys them, and pointers obtained from
    // RegisterReceivedMultiplexer must not be used afterwards.
    void UnregisterAllReceivedMultiplexer() { m_RcvMuxList.clear(); }
    int ReceivedMultiplexerCount() const { return int(m_RcvMuxList.size()); }

    bool TestCanIdMatch(uint32_t id, bool extended, bool fd) const;
    bool MatchesSearchText(const QString &text, TSymbolMember member) const;
    int Compare(const TSymbol &other, TSymbolMember member) const;
    QString GetCanIDText() const;

    QString Name() const { return m_strName; }
    QString Comment() const { return m_strComment; }
    TSymbols *Symbols() const { return m_symbols; }
    VtSymbolType Type() const { return m_type; }
    uint32_t CanId() const { return m_dwCanId; }
    uint32_t CanIdHi() const { return m_dwCanIdHi; }
    uint32_t CanIdMask() const { return m_dwCanIdMask; }
    bool IsExtended() const { return m_bIsExtended; }
    bool IsJ1939() const { return m_bIsJ1939; }
    bool IsFD() const { return m_bIsFD; }
    bool IsBRS() const { return m_bIsBRS; }
    int MuxStart() const { return m_nMuxStart; }
    int MuxLength() const { return m_nMuxLength; }
    bool HasNoMux() const { return m_bHasNoMux; }
    const TDataBuff64 &MuxMask() const { return m_MuxMask; }
    int MinDataLength() const { return m_nMinDataLength; }
    int XferDirection() const { return m_direction; }
    // Tests a bit instead of comparing the whole value. A direction that carries both transfer
    // bits makes IsReceive and IsSend true together, and the collection then puts the symbol in
    // its receive list and its send list.
    bool IsReceive() const { return m_direction & vtXferReceive; }
    bool IsSend() const { return m_direction & vtXferSend; }
    bool TraceRTR() const { return m_fTraceRTR; }
    uint8_t Priority() const { return m_bPriority; }
    int PGN() const { return m_nPGN; }
    uint8_t SourceAddress() const { return m_bSourceAddress; }
    uint8_t DestinationAddress() const { return m_bDestinationAddress; }
    bool Multipacket() const { return m_bMultipacket; }
    uint8_t J1939Mask() const { return m_J1939Mask; }
    // Counts the match flags in the low four bits: a mask of 10 (smPGN and smSA) gives 2.
    // TSymbols::sortPGNBuckets uses the count to place the symbol with more conditions first.
    int J1939MaskFlagsCount() const { return __builtin_popcount(m_J1939Mask & 0x0F); }
    bool IgnoreSource() const { return !(m_J1939Mask & smSA); }
    TMultiplexers &Multiplexers() { return m_multiplexers; }
    const TMultiplexers &Multiplexers() const { return m_multiplexers; }
    int MuxCount() const { return m_multiplexers.Count(); }
    TMultiplexer *DefaultMultiplexer() const { return m_EmptyMux; }
    TMultiplexer *StandardMultiplexer() const { return m_StandardMux; }
    TMultiplexer *RTRMultiplexer(int length) const
    {
        // The range is tested before the cast because a negative length would become a huge index.
        // Lengths 0 to 8 have one slot each, and an empty slot also gives null.
        return length >= 0 && length <= 8 ? m_RTRMuxs[size_t(length)].get() : nullptr;
    }
    QString CanIdStr() const { return m_strCanId; }
    QString CanIdHexStr() const { return m_strCanIdHex; }
    QString TypeStr() const;
    QString PGNHex() const;
    TAutomationSlot &automation() { return m_auto; }

private:
    void formIdTexts();
    uint64_t muxValueOf(const TMsgBuff &msg) const;
    TReceivedMultiplexer *newRecord(int bus, const TMsgBuff &msg, TMultiplexer *mux);
    TReceivedMultiplexer *registerCan(int bus, const TMsgBuff &msg);
    TReceivedMultiplexer *registerCanMux(int bus, const TMsgBuff &msg);
    TReceivedMultiplexer *registerJ1939(int bus, const TMsgBuff &msg);
    TReceivedMultiplexer *registerJ1939Mux(int bus, const TMsgBuff &msg);

    TSymbols *m_symbols = nullptr;
    QString m_strName;
    QString m_strComment;
    VtSymbolType m_type = vtSymbolTypeStandard;
    // All ones lies above the largest 29-bit identifier, 0x1FFFFFFF, so this initial value cannot
    // equal the identifier of a real frame.
    uint32_t m_dwCanId = 0xFFFFFFFF;
    uint32_t m_dwCanIdHi = 0xFFFFFFFF;
    bool m_bIsExtended = false;
    bool m_bIsJ1939 = false;
    bool m_bIsFD = false;
    std::array<std::unique_ptr<TMultiplexer>, 9> m_RTRMuxs;
    std::vector<std::unique_ptr<TReceivedMultiplexer>> m_RcvMuxList;
    TMultiplexers m_multiplexers;
    TMultiplexer *m_StandardMux = nullptr;
    // Deletes its multiplexer together with the symbol; m_StandardMux is a plain pointer and owns
    // nothing.
    std::unique_ptr<TMultiplexer> m_ownStandardMux;
    TMultiplexer *m_EmptyMux = nullptr;
    int m_nMuxStart = 0;
    int m_nMuxLength = -1;
    bool m_bHasNoMux = false;
    bool m_fMuxMotorola = false;
    TDataBuff64 m_MuxMask;
    int m_direction = vtXferBidirectional;
    bool m_fTraceRTR = false;
    int m_nMinDataLength = 0;
    // Starts with all 29 bits of an extended identifier set, so at first no identifier bit is
    // masked out.
    uint32_t m_dwCanIdMask = 0x1FFFFFFF;
    uint8_t m_bPriority = 0;
    int m_nPGN = 0;
    uint8_t m_bSourceAddress = 0;
    uint8_t m_bDestinationAddress = 0;
    bool m_bMultipacket = false;
    // Starts with the parameter group as the one condition; IgnoreSource() stays true until smSA
    // is added.
    uint8_t m_J1939Mask = smPGN;
    bool m_bIsBRS = false;
    QString m_strCanId;
    QString m_strCanIdHex;
    TAutomationSlot m_auto;
};
