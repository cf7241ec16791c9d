#pragma once
// TSymbol: one CAN message of the symbol file — name, identifier or receive range, direction,
// type, J1939 options, bit-rate switch, the shared multiplexer field and the multiplexers —
// and the J1939 routines on its identifier.

#include "symedit/model/Multiplexor.h"

struct ISymbol;
struct ISymbols;

namespace symedit {

class TSymbol : public TErrorObject
{
public:
    explicit TSymbol(TAppSymbols *owner);
    ~TSymbol() override;

    TAppSymbols *Parent() const { return m_pOwner; }
    // Cuts the symbol off the file that is dropping it whole: its end then leaves the file's
    // indexes and keys alone (they are emptied at once) and touches nothing outside the symbol.
    // Not for a symbol whose message signals are registered with the file's signals.
    void Orphan() { m_pOwner = nullptr; }
    // Whether a multiplexer of the symbol holds message signals.
    bool HasMessageSignals() const;
    TMultiplexors &Multiplexors() { return m_pMuxs; }
    const TMultiplexors &Multiplexors() const { return m_pMuxs; }

    const QString &Name() const { return m_strName; }
    bool SetName(const QString &name);
    const QString &Comment() const { return m_strComment; }
    void SetComment(const QString &c) { m_strComment = c; MarkDirty(); }
    QString ObjectName() const override { return m_strName; }
    QString ListName(bool) const { return m_strName; }

    std::int32_t CANIdAsInt() const { return m_nCANID; }
    void SetCANIdAsInt(std::int32_t id);
    std::int32_t CANIdHiAsInt() const { return m_nCANIDHi; }
    void SetCANIdHiAsInt(std::int32_t id);
    QString CANIdAsHex() const;
    void SetCANIdAsHex(const QString &text);
    QString CANId() const;
    void SetCANId(const QString &text);
    QString CANIdHiAsHex() const;
    void SetCANIdHiAsHex(const QString &text);
    QString CANIdHi() const;
    void SetCANIdHi(const QString &text);
    int Direction() const { return m_nDirect; }
    void SetDirection(int d);
    QString DirectionStr() const;
    int SymbolType() const { return m_nType; }
    void SetSymbolType(int type);
    QString SymbolTypeStr() const;
    void SetSymbolTypeStr(const QString &text);
    static QString SymbolTypeText(int type);
    bool IsExtended() const { return m_nType == stExtended || m_nType == stJ1939PG || m_nType == stFDExtended; }
    bool IsFD() const { return m_nType == stFDStandard || m_nType == stFDExtended; }
    int DataLength() const;
    void SetDataLength(int length);
    bool IsValidAllDataLength() const;
    void SetIsValidAllDataLength(bool v);
    bool BRS() const { return m_fBRS; }
    void SetBRS(bool v) { m_fBRS = v; MarkDirty(); }
    bool IsMuxSymbol() const;
    bool IsAnyChildMuxDefined() const { return IsMuxSymbol(); }
    bool IsAnyChildDefined() const;
    int SendPeriod() const;
    int Timeout() const;
    int MinInterval() const;
    int MuxStart() const;
    void SetMuxStart(int display);
    int ForwardMuxStart() const { return m_nMuxStart; }
    int MuxLength() const { return m_nMuxLen; }
    void SetMuxLength(int length);
    bool MuxMotorola() const { return m_fMuxMotorola; }
    void SetMuxMotorola(bool motorola);
    bool MuxMotorolaAssigned() const { return m_fMuxMotorolaAssigned; }
    std::uint64_t MuxMask() const { return m_llMuxMask; }
    // Stores a forward start, length and byte order on the symbol and every multiplexer.
    void SetField(int forwardStart, int length, bool motorola);
    int DataBitLimit() const;

    bool Multipacket() const { return m_nType == stJ1939PG && m_fMultipacket; }
    void SetMultipacket(bool on);
    bool IsValidAllSourceAddresses() const;
    void SetIsValidAllSourceAddresses(bool on);
    bool IsValidAllDestinationAddresses() const;
    void SetIsValidAllDestinationAddresses(bool on);
    bool IsValidAllPriorities() const { return m_nType == stJ1939PG && m_fIgnorePriority; }
    void SetIsValidAllPriorities(bool on);
    bool ElementNotExists() const;

    void Assign(const TSymbol &source, const QString &newName = QString());
    TMultiplexor *FindMux(std::int32_t id, int msgType, int dataLength, std::uint64_t data) const;
    bool CheckNewName(const QString &name) const;
    bool ValidateData(int format) override;
    // One pass with the identifier answer of the index.
    void ValidateWith(int format, bool doubleId);
    void GetSortedMuxNames(QStringList &list) const;
    int IndexOf(const QString &muxName) const;
    QString CorrectNameForDBC();

    QString ErrorText() const override;
    QString ErrorProperty() const override;
    QString ErrorValue() const override;
    TReasonType ErrorReason() const override;
    int ErrorCount() const override;
    static TReasonTypes CountingReasons();
    void MarkDirty() override;
    bool Dirty() const { return m_fDirty; }
    void ClearDirty() { m_fDirty = false; }

    void LoadFrom(ISymbol *item);
    void WriteToLibrary(ISymbols *lib) const;

    // The identifier range the conflict index holds for this symbol.
    struct TIndexKey
    {
        bool indexed = false;
        bool send = false;
        bool extended = false;
        int type = 0;
        std::int32_t lo = 0, hi = 0;
        QString name;
    } m_indexKey;

private:
    void recalcMuxMask();

    TAppSymbols *m_pOwner;
    TMultiplexors m_pMuxs{this};
    QString m_strName;
    QString m_strComment;
    std::int32_t m_nCANID = 0;
    std::int32_t m_nCANIDHi = 0;
    int m_nDirect = dirBoth;
    int m_nType = stStandard;
    bool m_fBRS = true;
    int m_nMuxStart = -1;
    int m_nMuxLen = -1;
    bool m_fMuxMotorola = false;
    bool m_fMuxMotorolaAssigned = false;
    bool m_fMultipacket = false;
    bool m_fIgnoreSource = true;
    bool m_fIgnoreDestination = true;
    bool m_fIgnorePriority = true;
    std::uint64_t m_llMuxMask = 0;
    bool m_fDirty = false;
};

// J1939 fields of a symbol's identifier.
bool IsSymbolPDU2(const TSymbol &s);
int SymbolToPGN(const TSymbol &s);
int SymbolToPriority(const TSymbol &s);
int SymbolToSourceAddress(const TSymbol &s);
int SymbolToDestinationAddress(const TSymbol &s);
void PGNToSymbol(TSymbol &s, int pgn);
void PriorityToSymbol(TSymbol &s, int priority);
void SourceAddressToSymbol(TSymbol &s, int address);
void DestinationAddressToSymbol(TSymbol &s, int address);
QString SymbolPGNToText(const TSymbol &s, bool hex);
QString SymbolSourceAddressToText(const TSymbol &s, bool hex);
QString SymbolDestinationAddressToText(const TSymbol &s, bool hex);
bool TextToSymbolPGN(TSymbol &s, const QString &text, bool hex);
bool TextToSymbolSourceAddress(TSymbol &s, const QString &text, bool hex);
bool TextToSymbolDestinationAddress(TSymbol &s, const QString &text, bool hex);

// Reads a 32-bit integer: decimal, or hexadecimal after "$" or "0x". False for anything else.
bool ReadInt32(const QString &text, std::int32_t &value);
// Hexadecimal with suffix "h", prefix "$" or bare digits.
bool ReadHexText(const QString &text, std::int64_t &value);

} // namespace symedit
