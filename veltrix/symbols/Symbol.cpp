/*
 * Builds one symbol from its description and decides which of its multiplexers explains a received
 * message. GetRightMultiplexer answers that without storing anything, while
 * RegisterReceivedMultiplexer also finds or creates the record for the sender in m_RcvMuxList.
 * Records are told apart by bus and id, or by bus and address pair for J1939, and refer to
 * multiplexers through plain pointers, so those must outlive them. Both paths rely on the fallback
 * multiplexers that the constructor sets up last. A null record means that the message gets no
 * entry.
 */
#include "veltrix/symbols/Symbol.h"

#include "veltrix/symbols/ShownPropertySet.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsTexts.h"

#include "busaccess/MsgBuff.h"
#include "common/J1939.h"
#include "mivosym/automation/MivoSymIntf.h"

#include <algorithm>

namespace {

// Largest data size for the multiplexer that accepts every length. For J1939 it is the limit of
// the transport protocol: 255 packets of 7 bytes make 1785. CAN FD frames carry up to 64 bytes,
// classic frames 8.
uint16_t allLengthsSize(VtSymbolType type)
{
    if (type == vtSymbolTypeJ1939PG)
        return 1785;
    return type == vtSymbolTypeFDStandard || type == vtSymbolTypeFDExtended ? 64 : 8;
}

} // namespace

TSymbol::TSymbol(TSymbols *symbols, const TSymbolDesc &d) : m_symbols(symbols), m_multiplexers(this)
{
    // Longer names are cut, so two names that differ only after the 32nd character become equal
    // here.
    m_strName = d.name.left(32);
    m_strComment = d.comment;
    m_dwCanId = d.canId;
    m_dwCanIdHi = d.canIdHi;
    m_J1939Mask = smPGN;
    // Without a collection, all 29 bits of an extended id take part in the comparison.
    m_dwCanIdMask = symbols ? symbols->CanIdMask() : 0x1FFFFFFF;
    m_nMuxStart = d.muxStart;
    m_nMuxLength = d.muxLength;
    m_fMuxMotorola = d.muxMotorola;
    m_MuxMask.SetSize(8);
    // Both values are cast to unsigned, so a negative one, which would turn into a huge position,
    // must be kept out here.
    if (m_nMuxStart >= 0 && m_nMuxLength >= 0)
        m_MuxMask.CreateAlignedMask(uint16_t(m_nMuxStart), uint16_t(m_nMuxLength), m_fMuxMotorola);
    // Looks for the last byte the mask touches, because a message must reach that far to carry the
    // whole multiplexer value. If byte 1 is the last one with mask bits, the minimum length is 2.
    if (m_nMuxLength >= 1)
        for (int b = 7; b >= 0; --b)
            if (m_MuxMask.GetData8(b)) {
                m_nMinDataLength = b + 1;
                break;
            }
    m_type = d.type;
    if (m_type == vtSymbolTypeJ1939PG) {
        m_bIsJ1939 = true;
        if (symbols)
            symbols->SetJ1939();
        m_bPriority = d.priority;
        m_nPGN = d.pgn;
        m_bSourceAddress = d.sourceAddress;
        m_bDestinationAddress = d.destinationAddress;
        m_bMultipacket = d.multipacket;
        // In J1939 a PDU format below 240 means that the next byte of the id holds a destination
        // address and does not belong to the PGN.
        const bool pdu1 = J1939::IDtoPDUFormat(m_dwCanId) < J1939::PDU2Start;
        // Both masks start again from zero, so a J1939 symbol compares only the id fields its
        // flags name and ignores the collection's mask.
        m_J1939Mask = 0;
        m_dwCanIdMask = 0;
        if (d.maskFlags & smPriority) {
            m_J1939Mask |= smPriority;
            m_dwCanIdMask |= 0x1C000000;
        }
        if (d.maskFlags & smPGN) {
            m_J1939Mask |= smPGN;
            // For PDU1 the destination byte stays out of the PGN part and is added only by smDA.
            // PGN with destination gives 0x03FF0000 | 0x0000FF00 = 0x03FFFF00; for PDU2 the PGN
            // flag alone gives that same mask.
            m_dwCanIdMask |= pdu1 ? 0x03FF0000 : 0x03FFFF00;
        }
        if ((d.maskFlags & smDA) && pdu1) {
            m_J1939Mask |= smDA;
            m_dwCanIdMask |= 0x0000FF00;
        }
        if (d.maskFlags & smSA) {
            m_J1939Mask |= smSA;
            m_dwCanIdMask |= 0x000000FF;
        }
    } else if (m_type == vtSymbolTypeFDStandard || m_type == vtSymbolTypeFDExtended) {
        m_bIsFD = true;
        m_bIsBRS = d.brs;
    }
    m_bIsExtended = d.extended;
    // Must come after m_bIsExtended is set, which decides between 8 and 3 hex digits.
    formIdTexts();
    m_direction = d.direction == 0 ? vtXferBidirectional : d.direction;

    for (const TMultiplexerDesc &md : d.multiplexers) {
        auto mux = std::make_unique<TMultiplexer>(symbols, this, md);
        // With no multiplexer field, an entry valid for all lengths takes the messages that no
        // entry of fixed length fits. If there are several, the last one wins.
        if (mux->ValidForAllDataLengths() && m_nMuxLength == 0)
            m_StandardMux = mux.get();
        if (mux->IsTraced())
            m_fTraceRTR = true;
        // Moving the unique_ptr does not move the multiplexer itself, so the pointer kept in
        // m_StandardMux stays good.
        m_multiplexers.Add(std::move(mux));
    }
    // A single entry without a multiplexer field means that the symbol has one plain layout. For
    // multipacket symbols it is made dynamic, so that messages of other lengths can use it too.
    if (m_nMuxLength < 1 && m_multiplexers.Count() == 1) {
        m_bHasNoMux = true;
        m_EmptyMux = m_multiplexers.Item(0);
        if (m_bMultipacket)
            m_EmptyMux->SetDynamicDataLength(true);
    }
    if (m_EmptyMux && m_EmptyMux->ValidForAllDataLengths()) {
        m_StandardMux = m_EmptyMux;
    } else if (!m_StandardMux) {
        // Last resort, so that m_StandardMux is set in every case; the look-ups return it or pass
        // it on without a test for null.
        m_ownStandardMux = std::make_unique<TMultiplexer>(symbols, this);
        m_ownStandardMux->SetupEmpty(false, 0, allLengthsSize(m_type), true, vtDisplayAll);
        m_StandardMux = m_ownStandardMux.get();
    }
    // A remote frame carries no data, only a length, so there is one multiplexer for each length
    // from 0 to 8 and the length serves as index.
    for (int i = 0; i <= 8; ++i) {
        m_RTRMuxs[size_t(i)] = std::make_unique<TMultiplexer>(symbols, this);
        m_RTRMuxs[size_t(i)]->SetupEmpty(true, m_nMuxLength, uint16_t(i), false, vtDisplayAll);
    }
}

TSymbol::~TSymbol()
{
    // A shown property set leaves the properties window with its symbol.
    SymbolsAuto::WithdrawShownProperties(m_auto);
}

// Copies everything the constructor needs out of the symbol interface, so the new symbol does not
// depend on that object afterwards. The J1939 fields keep their defaults if the object does not
// offer IJ1939Symbol.
TSymbolDesc TSymbol::DescOf(ISymbol *s)
{
    TSymbolDesc d;
    d.name = s->GetName();
    d.comment = s->GetComment();
    d.canId = uint32_t(s->GetID());
    d.canIdHi = uint32_t(s->GetIDHigh());
    d.muxStart = s->GetMuxStart();
    d.muxLength = s->GetMuxLength();
    d.muxMotorola = s->GetMuxMotorola();
    d.type = VtSymbolType(s->GetType());
    if (d.type == vtSymbolTypeJ1939PG) {
        if (auto j = queryInterface<IJ1939Symbol>(s)) {
            d.priority = uint8_t(j->GetPriority());
            d.pgn = j->GetPGN();
            d.sourceAddress = uint8_t(j->GetSourceAddress());
            d.destinationAddress = uint8_t(j->GetDestinationAddress());
            d.multipacket = j->GetMultipacket();
            d.maskFlags = j->GetMatchFlags();
        }
    } else if (d.type == vtSymbolTypeFDStandard || d.type == vtSymbolTypeFDExtended) {
        d.brs = s->GetBRS();
    }
    d.extended = s->GetExtended();
    d.direction = s->GetDirection();
    ComPtr<IMultiplexers> muxes = s->GetMultiplexers();
    const int n = muxes ? muxes->GetCount() : 0;
    // The interface counts its items from 1. A null item is left out, so the description can hold
    // fewer multiplexers than GetCount reports.
    for (int i = 1; i <= n; ++i)
        if (ComPtr<IMultiplexer> m = muxes->GetItem(Variant(int32_t(i))))
            d.multiplexers.push_back(TMultiplexer::DescOf(m.get(), d.type));
    return d;
}

// Example for standard ids 0x100 to 0x1FF: the decimal text is 256-511 and the hex text 100h-1FF.
// The hex text ends without an h for a range as well as for a single id, which reads 100.
void TSymbol::formIdTexts()
{
    const bool range = m_dwCanId < m_dwCanIdHi;
    const int digits = m_bIsExtended ? 8 : 3;
    auto hex = [digits](uint32_t v) { return QString::number(v, 16).toUpper().rightJustified(digits, QLatin1Char('0')); };
    if (range) {
        m_strCanId = QStringLiteral("%1-%2").arg(m_dwCanId).arg(m_dwCanIdHi);
        m_strCanIdHex = hex(m_dwCanId) + QStringLiteral("h-") + hex(m_dwCanIdHi);
    } else {
        m_strCanId = QString::number(m_dwCanId);
        m_strCanIdHex = hex(m_dwCanId);
    }
}

// Lower-case hex of the first id only, even for a range: 0x1AB gives 1ab.
QString TSymbol::GetCanIDText() const
{
    return QString::number(m_dwCanId, 16).rightJustified(m_bIsExtended ? 8 : 3, QLatin1Char('0'));
}

QString TSymbol::TypeStr() const
{
    // The order must follow the numbers of VtSymbolType, since the type is the index. The table
    // holds resource records and not texts, so the string is fetched anew on each call.
    static const TResStringRec *const kTypes[] = {&Symbols_TypeStandard, &Symbols_TypeExtended, &Symbols_TypeJ1939PG,
                                                  &Symbols_TypeFDStandard, &Symbols_TypeFDExtended};
    return m_type >= 0 && m_type <= 4 ? ZentGetResourceString(*kTypes[m_type]) : QString();
}

// PGN 65265 gives FEF1h; shorter numbers are filled with zeros to four digits.
QString TSymbol::PGNHex() const
{
    return m_bIsJ1939 ? QString::number(m_nPGN, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char('h')
                      : QString();
}

// Both sides are masked before they are compared. With mask 0x03FFFF00 the id 0x18FEF117 matches a
// symbol with 0x18FEF100, since both become 0x00FEF100: priority and source address drop out. A
// range masks its two ends in the same way and includes both.
bool TSymbol::TestCanIdMatch(uint32_t id, bool extended, bool fd) const
{
    if (extended != m_bIsExtended || fd != m_bIsFD)
        return false;
    const uint32_t m = m_dwCanIdMask;
    if (m_dwCanId == m_dwCanIdHi)
        return (id & m) == (m_dwCanId & m);
    return (m_dwCanId & m) <= (id & m) && (id & m) <= (m_dwCanIdHi & m);
}

// The bits stay in their place and are not shifted down, so the result can be compared only with
// MuxData, which has the same layout.
uint64_t TSymbol::muxValueOf(const TMsgBuff &msg) const
{
    return msg.GetData64() & m_MuxMask.GetData64();
}

TMultiplexer *TSymbol::GetRightMultiplexer(const TMsgBuff &msg) const
{
    const int len = msg.DataLength();
    // The RTR table ends at length 8, so a longer frame must not be used as index.
    if (msg.IsRTR())
        return len <= 8 ? m_RTRMuxs[size_t(len)].get() : m_StandardMux;
    TMultiplexer *remembered = nullptr;
    if (m_nMuxLength == 0) {
        for (const auto &m : m_multiplexers)
            if (!m->ValidForAllDataLengths() && m->DataLength() == len) {
                // A fixed-length entry that is switched off ends the search, and the message falls
                // to the standard multiplexer. The register methods answer null in that case.
                if (m->DisplayMode() != vtDisplayOff)
                    return m.get();
                break;
            }
    } else {
        const uint64_t v = muxValueOf(msg);
        for (const auto &m : m_multiplexers) {
            if (m->ValidForAllDataLengths()) {
                // Only remembered, because a later entry with the same value and exactly this
                // length takes precedence.
                if (len >= m_nMinDataLength && m->MuxData().GetData64() == v)
                    remembered = m.get();
            } else if (m->DataLength() == len && m->MuxData().GetData64() == v) {
                if (m->DisplayMode() != vtDisplayOff)
                    return m.get();
                break;
            }
        }
        if (remembered)
            return remembered;
    }
    if (m_bMultipacket && m_EmptyMux && m_EmptyMux->DynamicDataLength())
        return m_EmptyMux;
    return m_StandardMux;
}

// Returns a pointer that stays valid while the list grows, since the list holds unique_ptrs and
// not the records themselves. It ends when the record is unregistered.
TReceivedMultiplexer *TSymbol::newRecord(int bus, const TMsgBuff &msg, TMultiplexer *mux)
{
    if (!mux)
        return nullptr;
    if (m_bIsJ1939)
        m_RcvMuxList.push_back(std::make_unique<TReceivedMultiplexer>(
            bus, uint8_t(J1939::IDtoSourceAddress(msg.ID())), uint8_t(J1939::IDtoDestinationAddress(msg.ID())),
            msg.DataLength(), mux));
    else
        m_RcvMuxList.push_back(std::make_unique<TReceivedMultiplexer>(bus, msg.ID(), mux));
    return m_RcvMuxList.back().get();
}

TReceivedMultiplexer *TSymbol::RegisterReceivedMultiplexer(int bus, const TMsgBuff &msg)
{
    if (m_bIsJ1939)
        return m_nMuxLength != 0 ? registerJ1939Mux(bus, msg) : registerJ1939(bus, msg);
    return m_nMuxLength != 0 ? registerCanMux(bus, msg) : registerCan(bus, msg);
}

// For ids without multiplexer field or J1939. Existing records are searched first, so a repeated
// message normally ends in the loop; a new record is made only when none fits.
TReceivedMultiplexer *TSymbol::registerCan(int bus, const TMsgBuff &msg)
{
    const int len = msg.DataLength();
    TReceivedMultiplexer *remembered = nullptr;
    for (const auto &r : m_RcvMuxList) {
        if (r->Bus() != bus || r->ID() != msg.ID())
            continue;
        TMultiplexer *m = r->Multiplexer();
        // A record valid for all lengths is not returned at once: if the symbol has an entry for
        // exactly this length that has not been received yet, the message must get its own record
        // under that entry.
        if (m->ValidForAllDataLengths())
            remembered = r.get();
        else if (m->DataLength() == len && m->IsRTR() == msg.IsRTR())
            return r.get();
    }
    // A remote frame of this length seen before was already found above, so this is its first
    // arrival.
    if (msg.IsRTR())
        return len <= 8 ? newRecord(bus, msg, m_RTRMuxs[size_t(len)].get()) : nullptr;
    for (const auto &m : m_multiplexers)
        if (!m->ValidForAllDataLengths() && m->DataLength() == len)
            return m->DisplayMode() == vtDisplayOff ? nullptr : newRecord(bus, msg, m.get());
    if (remembered)
        return remembered;
    return newRecord(bus, msg, m_StandardMux);
}

// Order of preference: entry with this value and this length, entry with this value for all
// lengths, then the plain one without a value. In the last two steps an existing record is taken
// before a new one is made.
TReceivedMultiplexer *TSymbol::registerCanMux(int bus, const TMsgBuff &msg)
{
    const int len = msg.DataLength();
    const uint64_t v = muxValueOf(msg);
    TReceivedMultiplexer *plain = nullptr, *valueRecord = nullptr;
    for (const auto &r : m_RcvMuxList) {
        if (r->Bus() != bus || r->ID() != msg.ID())
            continue;
        TMultiplexer *m = r->Multiplexer();
        if (m->IsRTR() != msg.IsRTR())
            continue;
        if (m->IsRTR()) {
            if (m->DataLength() == len)
                return r.get();
        } else if (m->ValidForAllDataLengths()) {
            if (m->Length() == 0)
                plain = r.get();
            else if (len >= m_nMinDataLength && m->MuxData().GetData64() == v)
                valueRecord = r.get();
        } else if (m->DataLength() == len && m->MuxData().GetData64() == v) {
            return r.get();
        }
    }
    if (msg.IsRTR())
        return len <= 8 ? newRecord(bus, msg, m_RTRMuxs[size_t(len)].get()) : nullptr;
    TMultiplexer *rememberedMux = nullptr;
    for (const auto &m : m_multiplexers) {
        // An entry without a multiplexer value cannot match by value; such messages are left to
        // the standard multiplexer at the end.
        if (m->Length() == 0)
            continue;
        if (m->ValidForAllDataLengths()) {
            if (len >= m_nMinDataLength && m->MuxData().GetData64() == v)
                rememberedMux = m.get();
        } else if (m->DataLength() == len && m->MuxData().GetData64() == v) {
            return m->DisplayMode() == vtDisplayOff ? nullptr : newRecord(bus, msg, m.get());
        }
    }
    // May be used only now, after the loop has shown that no entry fits both value and length.
    if (valueRecord)
        return valueRecord;
    if (rememberedMux)
        return rememberedMux->DisplayMode() == vtDisplayOff ? nullptr : newRecord(bus, msg, rememberedMux);
    if (plain)
        return plain;
    return newRecord(bus, msg, m_StandardMux);
}

// Here a sender is known by its source and destination address and not by the id, so the same
// message sent with another priority goes to the same record.
TReceivedMultiplexer *TSymbol::registerJ1939(int bus, const TMsgBuff &msg)
{
    if (msg.IsRTR())
        return nullptr;
    const int len = msg.DataLength();
    const uint8_t sa = uint8_t(J1939::IDtoSourceAddress(msg.ID()));
    const uint8_t da = uint8_t(J1939::IDtoDestinationAddress(msg.ID()));
    const uint64_t v = muxValueOf(msg);
    TReceivedMultiplexer *remembered = nullptr;
    for (const auto &r : m_RcvMuxList) {
        if (r->Bus() != bus || r->Source() != sa || r->Destination() != da)
            continue;
        TMultiplexer *m = r->Multiplexer();
        if (m->ValidForAllDataLengths())
            remembered = r.get();
        else if (m->DynamicDataLength() && m_bMultipacket)
            return r.get();
        else if (m->DataLength() == len && m->MuxData().GetData64() == v)
            return r.get();
    }
    for (const auto &m : m_multiplexers) {
        if (m->ValidForAllDataLengths())
            continue;
        if (m->DataLength() != len && !(m_bMultipacket && m->DynamicDataLength()))
            continue;
        return m->DisplayMode() == vtDisplayOff ? nullptr : newRecord(bus, msg, m.get());
    }
    if (remembered)
        return remembered;
    return newRecord(bus, msg, m_StandardMux);
}

// The counterpart of registerCanMux with addresses in place of the id. A dynamic multiplexer of a
// multipacket symbol matches here whatever the length and the multiplexer value are, so it ends
// the search as soon as it is reached.
TReceivedMultiplexer *TSymbol::registerJ1939Mux(int bus, const TMsgBuff &msg)
{
    if (msg.IsRTR())
        return nullptr;
    const int len = msg.DataLength();
    const uint8_t sa = uint8_t(J1939::IDtoSourceAddress(msg.ID()));
    const uint8_t da = uint8_t(J1939::IDtoDestinationAddress(msg.ID()));
    const uint64_t v = muxValueOf(msg);
    TReceivedMultiplexer *plain = nullptr, *valueRecord = nullptr;
    for (const auto &r : m_RcvMuxList) {
        if (r->Bus() != bus || r->Source() != sa || r->Destination() != da)
            continue;
        TMultiplexer *m = r->Multiplexer();
        if (m->ValidForAllDataLengths()) {
            if (m->Length() == 0)
                plain = r.get();
            else if (len >= m_nMinDataLength && m->MuxData().GetData64() == v)
                valueRecord = r.get();
        } else if ((m_bMultipacket && m->DynamicDataLength()) ||
                   (m->DataLength() == len && m->MuxData().GetData64() == v)) {
            return r.get();
        }
    }
    TMultiplexer *rememberedMux = nullptr;
    for (const auto &m : m_multiplexers) {
        if (m->Length() == 0)
            continue;
        if (m->ValidForAllDataLengths()) {
            if (len >= m_nMinDataLength && m->MuxData().GetData64() == v)
                rememberedMux = m.get();
        } else if ((m_bMultipacket && m->DynamicDataLength()) ||
                   (m->DataLength() == len && m->MuxData().GetData64() == v)) {
            return m->DisplayMode() == vtDisplayOff ? nullptr : newRecord(bus, msg, m.get());
        }
    }
    if (valueRecord)
        return valueRecord;
    if (rememberedMux)
        return rememberedMux->DisplayMode() == vtDisplayOff ? nullptr : newRecord(bus, msg, rememberedMux);
    if (plain)
        return plain;
    return newRecord(bus, msg, m_StandardMux);
}

// For J1939 without a message, all records of this bus and multiplexer go. Otherwise only the
// first match goes, and for J1939 its source address must also equal that of the message; the
// destination is not compared.
void TSymbol::UnregisterReceivedMultiplexer(int bus, const TMsgBuff *msg, TMultiplexer *mux)
{
    auto matches = [&](const std::unique_ptr<TReceivedMultiplexer> &r) {
        if (r->Bus() != bus || r->Multiplexer() != mux)
            return false;
        return !(m_bIsJ1939 && msg) || r->Source() == uint8_t(J1939::IDtoSourceAddress(msg->ID()));
    };
    if (m_bIsJ1939 && !msg) {
        std::erase_if(m_RcvMuxList, matches);
        return;
    }
    auto it = std::find_if(m_RcvMuxList.begin(), m_RcvMuxList.end(), matches);
    if (it != m_RcvMuxList.end())
        m_RcvMuxList.erase(it);
}

// Frees the record, so the caller's pointer is dead afterwards. A pointer that is not in the list
// changes nothing.
void TSymbol::UnregisterReceivedMultiplexer(TReceivedMultiplexer *record)
{
    std::erase_if(m_RcvMuxList, [record](const auto &r) { return r.get() == record; });
}

bool TSymbol::MatchesSearchText(const QString &text, TSymbolMember member) const
{
    switch (member) {
    case smName: return m_strName.contains(text, Qt::CaseInsensitive);
    case smComment: return m_strComment.contains(text, Qt::CaseInsensitive);
    case smDecPGN: return QString::number(m_nPGN).contains(text, Qt::CaseInsensitive);
    case smHexPGN:
        // Searches the four-digit form without the h that PGNHex adds: fef finds FEF1, but FEF1h
        // finds nothing.
        return QString::number(m_nPGN, 16).toUpper().rightJustified(4, QLatin1Char('0')).contains(text, Qt::CaseInsensitive);
    }
    return false;
}

// PGNs count only if both symbols are J1939, and comments only if neither is empty; every other
// case is decided by name. The two PGN columns sort alike, because the number is compared and not
// its text.
int TSymbol::Compare(const TSymbol &other, TSymbolMember member) const
{
    if ((member == smDecPGN || member == smHexPGN) && m_bIsJ1939 && other.m_bIsJ1939) {
        if (m_nPGN == other.m_nPGN)
            return 0;
        return other.m_nPGN < m_nPGN ? 1 : -1;
    }
    if (member == smComment && !m_strComment.isEmpty() && !other.m_strComment.isEmpty())
        return m_strComment.compare(other.m_strComment);
    return m_strName.compare(other.m_strName);
}
