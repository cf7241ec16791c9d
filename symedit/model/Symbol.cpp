/*
 * Holds one symbol's identifier range, type, direction and multiplexer field, and keeps them
 * consistent while they are edited, validated, loaded and written. Most setters adjust the values
 * that depend on theirs, then call MarkDirty, which also informs the owning TAppSymbols;
 * ValidateWith later turns the state into a set of reasons and clears the flag. The error getters
 * read that set through the tables at the top. The field is kept in forward numbering and copied
 * into each multiplexer, and FindMux uses the mask derived from it to match data. The J1939
 * functions at the end read and rewrite parts of the identifier through the public setters.
 */
#include "symedit/model/Symbol.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymRules.h"

#include "common/J1939.h"
#include "mivosym/automation/MivoSymIntf.h"

namespace symedit {

namespace {

// ErrorText and ErrorProperty both read this table, so each reason that ValidateWith can set needs
// an entry. Keep the first three in the order ErrorValue tests them, since that value belongs to
// the label chosen here. A null label makes ErrorProperty return an empty text.
const TReasonText kSymbolReasons[] = {
    {rtDoubleId, &SYMObj_DoubleId, &SYMObj_LabelCANId},
    {rtWrongSymType, &SYMObj_WrongSymType, &SYMObj_LabelType},
    {rtDataLenCount, &SYMObj_DataLenCount, &SYMObj_LabelDataLength},
    {rtMuxDynamicDataLen, &SYMObj_MuxDynamicDataLen, &SYMObj_LabelAllDataLengths},
    {rtSigCount, &SYMObj_SigCount, nullptr},
};
// The reasons that ErrorCount counts and ErrorReason can return. The message text stays null
// because those two methods use only the reason.
const TReasonText kSymbolMain[] = {
    {rtDoubleId, nullptr, &SYMObj_LabelCANId},
    {rtWrongSymType, nullptr, &SYMObj_LabelType},
    {rtDataLenCount, nullptr, &SYMObj_LabelDataLength},
};
// Indexed directly by the symbol type, so the order must follow the enumeration from stStandard =
// 0 to stFDExtended = 4.
const TResStringRec *const kTypeTexts[] = {&SYMObj_TypeStandard, &SYMObj_TypeExtended, &SYMObj_TypeJ1939,
                                           &SYMObj_TypeFDStandard, &SYMObj_TypeFDExtended};

// Data limit in bits: 8 bytes for classic frames, 64 for FD, 1785 for J1939. Each is a whole
// number of bytes, which the end test in SetMuxMotorola relies on.
int limitOf(int type) { return type == stJ1939PG ? kJ1939Bits : (type == stFDStandard || type == stFDExtended) ? kFDBits : kClassicBits; }

} // namespace

// Reads decimal text, or hexadecimal after "$" or "0x". On failure value keeps what it had.
bool ReadInt32(const QString &input, std::int32_t &value)
{
    const QString text = input.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (text.startsWith(QLatin1Char('$')))
        v = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = text.mid(2).toLongLong(&ok, 16);
    else
        v = text.toLongLong(&ok, 10);
    // The accepted range joins the signed and the unsigned 32-bit range, so both -1 and 4294967295
    // pass and end up as the same bit pattern.
    if (!ok || v < INT32_MIN || v > UINT32_MAX)
        return false;
    value = std::int32_t(std::uint32_t(v));
    return true;
}

// Hexadecimal with an optional "h" at the end or "$" in front, but not both: from "$7FFh" only the
// "h" is removed, and the remaining "$" makes the conversion fail. No 32-bit range is enforced
// here; the identifier setters keep the low 32 bits.
bool ReadHexText(const QString &input, std::int64_t &value)
{
    QString text = input.trimmed();
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        text.chop(1);
    else if (text.startsWith(QLatin1Char('$')))
        text.remove(0, 1);
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 16);
    if (ok)
        value = v;
    return ok && !text.isEmpty();
}

TSymbol::TSymbol(TAppSymbols *owner) : m_pOwner(owner)
{
    // Without an owner there are no settings to ask, and the members keep their initial values.
    if (owner) {
        m_nType = owner->Settings().DefaultNewSymbolType();
        m_fBRS = owner->DefaultBRS();
    }
}

TSymbol::~TSymbol()
{
    // The owner's index and key list are told to drop this symbol before its memory goes away. The
    // owner, with both of them, must therefore still exist when a symbol is destroyed.
    if (m_pOwner) {
        m_pOwner->IndexRef().Remove(this);
        m_pOwner->Keys().ForgetSymbol(this);
    }
}

bool TSymbol::HasMessageSignals() const
{
    for (const auto &mux : m_pMuxs)
        if (mux->Signals().Count() > 0)
            return true;
    return false;
}

bool TSymbol::SetName(const QString &name)
{
    // The test comes after cleaning, so a name made only of dots is refused as well and the old
    // name stays. Whether another symbol has the name is not looked at here; CheckNewName asks the
    // owner that.
    const QString clean = CleanName(name);
    if (clean.isEmpty())
        return false;
    m_strName = clean;
    MarkDirty();
    return true;
}

void TSymbol::SetCANIdAsInt(std::int32_t id)
{
    if (id == m_nCANID)
        return;
    m_nCANID = id;
    // 11-bit identifiers end at 2047. The unsigned comparison makes a negative value count as a
    // large identifier. The type only moves up to its extended form; a later small identifier does
    // not bring it back.
    if (std::uint32_t(id) >= 2048) {
        if (m_nType == stStandard)
            m_nType = stExtended;
        else if (m_nType == stFDStandard)
            m_nType = stFDExtended;
    }
    // Only a receive symbol has a range. Its upper end is pushed up when the lower end passes it:
    // with 100h to 200h, a new identifier 300h gives 300h to 300h, while 150h leaves the upper end
    // at 200h. For other directions both ends stay equal.
    if (m_nDirect == dirReceive) {
        if (m_nCANIDHi < m_nCANID)
            m_nCANIDHi = m_nCANID;
    } else {
        m_nCANIDHi = m_nCANID;
    }
    MarkDirty();
}

void TSymbol::SetCANIdHiAsInt(std::int32_t id)
{
    // An upper end below the lower one is refused without a message, so a caller moving both ends
    // downwards has to set the lower end first, as storeId does.
    if (id == m_nCANIDHi || id < m_nCANID)
        return;
    m_nCANIDHi = id;
    if (std::uint32_t(id) >= 2048) {
        if (m_nType == stStandard)
            m_nType = stExtended;
        else if (m_nType == stFDStandard)
            m_nType = stFDExtended;
    }
    MarkDirty();
}

QString TSymbol::CANIdAsHex() const
{
    const int digits = m_nType == stStandard || m_nType == stFDStandard ? 3 : 8;
    // Written in place, from the back: every symbol's navigator label carries it, on each rebuild.
    static constexpr char16_t hexDigits[] = u"0123456789ABCDEF";
    // Room for the eight digits of a 32-bit value plus the "h", with no terminator because the
    // length is passed to QString.
    char16_t text[9];
    int at = 8;
    text[at] = u'h';
    std::uint32_t v = std::uint32_t(m_nCANID);
    // The loop body runs at least once, so identifier 0 still gets a digit.
    do {
        text[--at] = hexDigits[v & 15];
        v >>= 4;
    } while (v);
    // 8 - at is the number of digits written so far. For a standard symbol with 1Ah, at is 6 after
    // the loop, one zero is added, and the result is the 4 characters "01Ah".
    while (8 - at < digits)
        text[--at] = u'0';
    return QString(reinterpret_cast<const QChar *>(text + at), 9 - at);
}

void TSymbol::SetCANIdAsHex(const QString &text)
{
    std::int64_t v;
    if (ReadHexText(text, v))
        SetCANIdAsInt(std::int32_t(v));
}

QString TSymbol::CANId() const
{
    const bool hex = !m_pOwner || m_pOwner->NumberFormat() == nfHexadecimal;
    return hex ? CANIdAsHex() : QString::number(m_nCANID);
}

void TSymbol::SetCANId(const QString &text)
{
    if (text.isEmpty())
        return;
    // The same text can mean different identifiers: "100" is 256 in hexadecimal mode and 100 in
    // decimal mode. Decimal mode still takes "$100" and "0x100" as hexadecimal through ReadInt32.
    // Unreadable text changes nothing.
    if (!m_pOwner || m_pOwner->NumberFormat() == nfHexadecimal)
        SetCANIdAsHex(text);
    else if (std::int32_t v; ReadInt32(text, v))
        SetCANIdAsInt(v);
}

QString TSymbol::CANIdHiAsHex() const
{
    // A dash stands for "no range", which here covers J1939 symbols whatever their direction.
    if (m_nDirect != dirReceive || m_nType == stJ1939PG)
        return QStringLiteral("-");
    const int digits = m_nType == stStandard || m_nType == stFDStandard ? 3 : 8;
    return QString::number(std::uint32_t(m_nCANIDHi), 16).toUpper().rightJustified(digits, QLatin1Char('0')) + QLatin1Char('h');
}

void TSymbol::SetCANIdHiAsHex(const QString &text)
{
    std::int64_t v;
    if (ReadHexText(text, v))
        SetCANIdHiAsInt(std::int32_t(v));
}

QString TSymbol::CANIdHi() const
{
    if (m_nDirect != dirReceive)
        return QStringLiteral("-");
    const bool hex = !m_pOwner || m_pOwner->NumberFormat() == nfHexadecimal;
    return hex ? CANIdHiAsHex() : QString::number(m_nCANIDHi);
}

void TSymbol::SetCANIdHi(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!m_pOwner || m_pOwner->NumberFormat() == nfHexadecimal)
        SetCANIdHiAsHex(text);
    else if (std::int32_t v; ReadInt32(text, v))
        SetCANIdHiAsInt(v);
}

void TSymbol::SetDirection(int d)
{
    m_nDirect = d;
    // Leaving the receive direction collapses the range to the lower identifier; switching back
    // does not restore the former upper end.
    if (d != dirReceive)
        m_nCANIDHi = m_nCANID;
    MarkDirty();
}

QString TSymbol::DirectionStr() const
{
    switch (m_nDirect) {
    case dirSend: return ZentGetResourceString(SYMObj_Send);
    case dirReceive: return ZentGetResourceString(SYMObj_Receive);
    case dirBoth: return ZentGetResourceString(SYMObj_BiDirectional);
    default: return {};
    }
}

void TSymbol::SetSymbolType(int type)
{
    if (type < stStandard || type > stFDExtended)
        return;
    // Identifiers too large for 11 bits are clamped to 2047 rather than refused. Clamping both
    // ends alike keeps the lower one from passing the upper. This has to run before m_nType is
    // overwritten, because it compares with the old type.
    if ((type == stStandard || type == stFDStandard) && type != m_nType) {
        if (std::uint32_t(m_nCANID) >= 2048)
            m_nCANID = 2047;
        if (std::uint32_t(m_nCANIDHi) >= 2048)
            m_nCANIDHi = 2047;
    }
    m_nType = type;
    MarkDirty();
}

QString TSymbol::SymbolTypeText(int type)
{
    return type >= 0 && type <= 4 ? ZentGetResourceString(*kTypeTexts[type]) : QString();
}

QString TSymbol::SymbolTypeStr() const { return SymbolTypeText(m_nType); }

void TSymbol::SetSymbolTypeStr(const QString &text)
{
    // Compares with the texts of the current resource language, ignoring case. A text that matches
    // none leaves the type alone.
    for (int t = 0; t <= 4; ++t)
        if (SymbolTypeText(t).compare(text, Qt::CaseInsensitive) == 0) {
            SetSymbolType(t);
            return;
        }
}

int TSymbol::DataLength() const
{
    // -1 means that no single length applies. ValidateWith relies on this: -1 passes both of its
    // length checks.
    if (IsValidAllDataLength() || IsMuxSymbol() || m_pMuxs.Count() == 0)
        return -1;
    return m_pMuxs.GetMultiplexor(0)->DataLength();
}

void TSymbol::SetDataLength(int length)
{
    if (IsValidAllDataLength() || m_pMuxs.Count() != 1)
        return;
    TMultiplexor *m = m_pMuxs.GetMultiplexor(0);
    // Only the unnamed multiplexer of a plain symbol takes the length from here; once it has a
    // name or a field, its length is its own.
    if (m->Name() == EmptyMuxName() && m->ForwardStart() < 1 && m->MuxLength() < 1)
        m->SetDataLength(length);
}

bool TSymbol::IsValidAllDataLength() const
{
    // A symbol without multiplexers counts as valid for all lengths. The early return also
    // protects the access to element 0 below.
    if (m_pMuxs.Count() == 0)
        return true;
    const TMultiplexor *m = m_pMuxs.GetMultiplexor(0);
    return m_pMuxs.Count() == 1 && m->IsValidAllDataLength() && !m->IsVisible();
}

void TSymbol::SetIsValidAllDataLength(bool v)
{
    if (m_pMuxs.Count() == 1)
        m_pMuxs.GetMultiplexor(0)->SetIsValidAllDataLength(v);
}

bool TSymbol::IsMuxSymbol() const
{
    if (m_pMuxs.Count() > 1)
        return true;
    if (m_pMuxs.Count() == 0)
        return false;
    // A plain symbol also owns one multiplexer, which merely holds its variables and signals. It
    // is recognised by the reserved empty name together with a field length of 0, so either a name
    // or a length makes the symbol multiplexed.
    const TMultiplexor *m = m_pMuxs.GetMultiplexor(0);
    return m->Name() != EmptyMuxName() || m->MuxLength() > 0;
}

bool TSymbol::IsAnyChildDefined() const
{
    return IsMuxSymbol() || (m_pMuxs.Count() > 0 && m_pMuxs.GetMultiplexor(0)->Variables().Count() > 0);
}

// This and the next two getters return -1 for a multiplexed symbol, where each multiplexer has its
// own value, and for a symbol with no multiplexer.
int TSymbol::SendPeriod() const { return IsMuxSymbol() || !m_pMuxs.Count() ? -1 : m_pMuxs.GetMultiplexor(0)->SendPeriod(); }
int TSymbol::Timeout() const { return IsMuxSymbol() || !m_pMuxs.Count() ? -1 : m_pMuxs.GetMultiplexor(0)->Timeout(); }
int TSymbol::MinInterval() const { return IsMuxSymbol() || !m_pMuxs.Count() ? -1 : m_pMuxs.GetMultiplexor(0)->MinInterval(); }

int TSymbol::MuxStart() const
{
    return m_pOwner ? ToDisplayStart(m_nMuxStart, m_nMuxLen, m_fMuxMotorola, m_pOwner->MotorolaFormat(), m_pOwner->IntelFormat())
                    : m_nMuxStart;
}

// The one place where edits change the field. The symbol and all its multiplexers must hold the
// same field, so start, length and byte order are passed on together, and the mask is rebuilt from
// the members just set.
void TSymbol::SetField(int forwardStart, int length, bool motorola)
{
    m_nMuxStart = forwardStart;
    m_nMuxLen = length;
    m_fMuxMotorola = motorola;
    for (const auto &m : m_pMuxs)
        m->CopyField(forwardStart, length, motorola);
    recalcMuxMask();
    MarkDirty();
}

void TSymbol::SetMuxStart(int display)
{
    // The conversion uses the length and byte order stored now, so when several parts of the field
    // change, set those two before the display start.
    const int f = m_pOwner ? FromDisplayStart(display, m_nMuxLen, m_fMuxMotorola, m_pOwner->MotorolaFormat(), m_pOwner->IntelFormat())
                           : display;
    SetField(f, m_nMuxLen, m_fMuxMotorola);
}

void TSymbol::SetMuxLength(int length) { SetField(m_nMuxStart, length, m_fMuxMotorola); }

int TSymbol::DataBitLimit() const { return limitOf(m_nType); }

void TSymbol::SetMuxMotorola(bool motorola)
{
    const bool old = m_fMuxMotorola;
    int start = m_nMuxStart;
    const int L = m_nMuxLen;
    const int limit = limitOf(m_nType);
    if (L >= 1 && start >= 0 && motorola != old) {
        // A field that fills the whole data area can begin at only one place: bit 7 of byte 0 for
        // Motorola, bit 0 for Intel.
        if (L >= limit) {
            start = motorola ? 7 : 0;
        } else {
            // The start stays in its byte; only the position inside the byte is moved for the new
            // order.
            const int bit = MoveBitForByteOrder(start % 8, L, motorola);
            start = (start / 8) * 8 + bit;
        }
    }
    bool order = motorola;
    // Testing the last bit is enough, since a walk never returns to a lower byte. With a limit of
    // 64, a Motorola field of 8 bits from 59 runs 59 to 56, then 71 to 68; its end at 68 is
    // outside, so the order is not changed.
    if (L >= 1 && start >= 0 && EndBit(start, L, motorola) >= limit)
        order = old; // the start keeps its new value
    // Set even when the old order was kept, and not set by SetField, so changing only start or
    // length does not count as assigning an order.
    m_fMuxMotorolaAssigned = true;
    SetField(start, L, order);
}

void TSymbol::recalcMuxMask()
{
    // The Motorola mask wants the MSB-first start: forward 7 becomes 0. An undefined field gives
    // mask 0, which FindMux reads as "no value to compare".
    if (m_nMuxLen <= 0 || m_nMuxStart < 0)
        m_llMuxMask = 0;
    else
        m_llMuxMask = GetBitMask(m_fMuxMotorola ? MirrorBit(m_nMuxStart) : m_nMuxStart, m_nMuxLen, m_fMuxMotorola);
}

void TSymbol::SetMultipacket(bool on)
{
    if (m_nType != stJ1939PG)
        return;
    m_fMultipacket = on;
    // Without multipacket transfer the data has to fit one frame of 8 bytes, so longer stored
    // lengths are cut. The cut is permanent; switching multipacket on again does not bring them
    // back.
    if (!on) {
        if (IsMuxSymbol()) {
            for (const auto &m : m_pMuxs)
                if (m->StoredDataLength() > 8)
                    m->SetDataLength(8);
        } else if (m_pMuxs.Count() && m_pMuxs.GetMultiplexor(0)->StoredDataLength() > 8) {
            m_pMuxs.GetMultiplexor(0)->SetDataLength(8);
        }
    }
    MarkDirty();
}

bool TSymbol::IsValidAllSourceAddresses() const
{
    if (m_nType != stJ1939PG)
        return false;
    // From format 6.0 on, the identifier itself says "any source" by carrying address 254. Older
    // formats use the separate flag.
    if (m_pOwner && m_pOwner->FormatVersionAsInt() >= kFormat60)
        return J1939::IDtoSourceAddress(std::uint32_t(m_nCANID)) == 254;
    return m_fIgnoreSource;
}

bool TSymbol::IsValidAllDestinationAddresses() const
{
    if (m_nType != stJ1939PG)
        return false;
    if (m_pOwner && m_pOwner->FormatVersionAsInt() >= kFormat60)
        return J1939::IDtoDestinationAddress(std::uint32_t(m_nCANID)) == 254;
    // A PDU2 identifier has no destination address, as that byte extends the group number, so
    // there is nothing to ignore.
    return IsSymbolPDU2(*this) ? false : m_fIgnoreDestination;
}

void TSymbol::SetIsValidAllSourceAddresses(bool on)
{
    if (m_nType != stJ1939PG)
        return;
    m_fIgnoreSource = on;
    // In format 6.0 the choice is also written into the identifier: 254 for all addresses, 0 when
    // switched off. The members are set directly, so both ends are assigned here to keep them
    // equal.
    if (m_pOwner && m_pOwner->FormatVersionAsInt() == kFormat60) {
        const std::int32_t id = std::int32_t(J1939::SourceAddressToID(on ? 254 : 0, std::uint32_t(m_nCANID)));
        if (id != m_nCANID) {
            m_nCANID = m_nCANIDHi = id;
            MarkDirty();
            // A changed identifier may now equal another symbol's or stop doing so, hence the
            // validation of the whole model. The return keeps the closing MarkDirty from setting
            // the flag again afterwards.
            m_pOwner->Validate();
            return;
        }
    }
    MarkDirty();
}

void TSymbol::SetIsValidAllDestinationAddresses(bool on)
{
    if (m_nType != stJ1939PG)
        return;
    m_fIgnoreDestination = on;
    // Same scheme as for the source address, including the validation and the early return.
    if (m_pOwner && m_pOwner->FormatVersionAsInt() == kFormat60) {
        const std::int32_t id = std::int32_t(J1939::DestinationAddressToID(on ? 254 : 0, std::uint32_t(m_nCANID)));
        if (id != m_nCANID) {
            m_nCANID = m_nCANIDHi = id;
            MarkDirty();
            m_pOwner->Validate();
            return;
        }
    }
    MarkDirty();
}

void TSymbol::SetIsValidAllPriorities(bool on)
{
    if (m_nType != stJ1939PG)
        return;
    m_fIgnorePriority = on;
    MarkDirty();
}

bool TSymbol::ElementNotExists() const
{
    if (m_pMuxs.Count() == 0)
        return true;
    if (m_pMuxs.Count() != 1)
        return false;
    const TMultiplexor *m = m_pMuxs.GetMultiplexor(0);
    // Signals count as content only from format 6.0 on; in an older format a symbol holding
    // nothing but signals is still reported as not existing.
    const bool v6 = m_pOwner && m_pOwner->FormatVersionAsInt() >= kFormat60;
    return m->Name() == EmptyMuxName() && m->Variables().Count() == 0 &&
           (!v6 || m->Signals().Count() == 0);
}

// Copies everything except the owner, so a symbol can be copied between models. An empty newName
// keeps the source's name; uniqueness is left to the caller.
void TSymbol::Assign(const TSymbol &s, const QString &newName)
{
    m_strName = newName.isEmpty() ? s.m_strName : newName;
    m_strComment = s.m_strComment;
    m_nCANID = s.m_nCANID;
    m_nCANIDHi = s.m_nCANIDHi;
    m_nDirect = s.m_nDirect;
    m_nType = s.m_nType;
    m_fBRS = s.m_fBRS;
    m_nMuxStart = s.m_nMuxStart;
    m_nMuxLen = s.m_nMuxLen;
    m_fMuxMotorola = s.m_fMuxMotorola;
    m_fMuxMotorolaAssigned = s.m_fMuxMotorolaAssigned;
    m_fMultipacket = s.m_fMultipacket;
    m_fIgnoreSource = s.m_fIgnoreSource;
    m_fIgnoreDestination = s.m_fIgnoreDestination;
    m_fIgnorePriority = s.m_fIgnorePriority;
    TErrorObject::Assign(&s, false);
    m_pMuxs.Assign(s.m_pMuxs);
    // The mask is derived from the copied field instead of being copied.
    recalcMuxMask();
    MarkDirty();
}

// Returns the first multiplexer that fits a received message, or null. The pointer stays owned by
// the symbol.
TMultiplexor *TSymbol::FindMux(std::int32_t, int msgType, int dataLength, std::uint64_t data) const
{
    // A remote frame carries no data, so its length alone decides.
    if (msgType & 1) {
        for (const auto &m : m_pMuxs)
            if (m->DataLength() == dataLength)
                return m.get();
        return nullptr;
    }
    const int fileStart = m_fMuxMotorola ? MirrorBit(m_nMuxStart) : m_nMuxStart;
    for (const auto &m : m_pMuxs) {
        if (m->DataLength() != dataLength || m->DisplayMode() == 0)
            continue;
        // The multiplexer value is moved to its place in the data word and compared under the
        // mask. For an Intel field at bit 8 with length 8 the mask is FF00h; value 5 becomes 0500h
        // and matches data 0512h. With mask 0 both sides are 0, and the first displayed
        // multiplexer of the right length wins.
        const std::uint64_t placed = m_llMuxMask ? PlaceField(0, m->MuxValue_(), fileStart, m_nMuxLen, m_fMuxMotorola) : 0;
        if ((data & m_llMuxMask) == placed)
            return m.get();
    }
    return nullptr;
}

bool TSymbol::CheckNewName(const QString &name) const { return m_pOwner && m_pOwner->CheckSymbolName(this, name); }

bool TSymbol::ValidateData(int V)
{
    // The result speaks of the duplicate identifier only; other problems have to be read from the
    // reasons. A symbol without an owner cannot be a duplicate.
    ValidateWith(V, m_pOwner && !m_pOwner->CheckDoubleId(this));
    return !HasReason(rtDoubleId);
}

// V is the format version to check against, as in kFormat50. The duplicate check is passed in as a
// result, so a caller may determine it in its own way.
void TSymbol::ValidateWith(int V, bool doubleId)
{
    TReasonTypes r = 0;
    if (doubleId)
        r |= reasonBit(rtDoubleId);
    const int D = DataLength();
    if (IsFD()) {
        if (V < kFormat60)
            r |= reasonBit(rtWrongSymType);
        // FD frames allow only certain lengths above 8, for example 12 but not 10.
        if (D >= 0 && !IsFDLength(D))
            r |= reasonBit(rtDataLenCount);
    } else if (m_nType == stJ1939PG) {
        if (V < kFormat50)
            r |= reasonBit(rtWrongSymType);
    } else if (D > 8) {
        r |= reasonBit(rtDataLenCount);
    }
    const bool mux = IsMuxSymbol();
    // A plain symbol valid for all lengths needs format 5.0. The count test is needed because a
    // symbol without multiplexers also reports true, yet has nothing to object to.
    if (!mux && IsValidAllDataLength() && V < kFormat50 && m_pMuxs.Count() > 0)
        r |= reasonBit(rtMuxDynamicDataLen);
    if (!mux && V < kFormat50 && m_pMuxs.Count() == 1 && m_pMuxs.GetMultiplexor(0)->Variables().Count() > 64)
        r |= reasonBit(rtSigCount);
    m_pMuxs.Validate(V);
    CommitReasons(r, CountingReasons());
    m_fDirty = false;
}

// Must list each reason that ValidateWith can set, so a new check there needs an entry here and in
// kSymbolReasons.
TReasonTypes TSymbol::CountingReasons()
{
    return reasonBits(rtDoubleId, rtWrongSymType, rtDataLenCount, rtMuxDynamicDataLen, rtSigCount);
}

void TSymbol::GetSortedMuxNames(QStringList &list) const
{
    list.clear();
    // Leaves out the unnamed multiplexer and those valid for all data lengths.
    for (const auto &m : m_pMuxs)
        if (m->Name() != EmptyMuxName() && !m->IsValidAllDataLength())
            list << m->Name();
    list.sort();
}

int TSymbol::IndexOf(const QString &muxName) const
{
    for (int i = 0; i < m_pMuxs.Count(); ++i)
        if (m_pMuxs.GetMultiplexor(i)->Name() == muxName)
            return i;
    return -1;
}

QString TSymbol::CorrectNameForDBC()
{
    QString name = CorrectNameChars(m_strName, NameChars());
    // "12 Speed" becomes "Speed", but a name such as "123" loses everything. Then numbered names
    // are tried from 1 upwards until the owner knows none like it; without an owner that cannot be
    // checked, and the old name is returned unchanged.
    if (name.isEmpty()) {
        if (!m_pOwner)
            return m_strName;
        for (int n = 1;; ++n) {
            name = ZentFormat(SYMObj_UnknownFmt, {n});
            if (!m_pOwner->ExistingSymbol(name))
                break;
        }
    }
    m_strName = name;
    MarkDirty();
    return m_strName;
}

QString TSymbol::ErrorText() const { return JoinTexts(ErrorReasons(), kSymbolReasons); }

QString TSymbol::ErrorProperty() const
{
    const TReasonText *t = FirstOf(ErrorReasons(), kSymbolReasons);
    return t && t->label ? ZentGetResourceString(*t->label) : QString();
}

QString TSymbol::ErrorValue() const
{
    if (HasReason(rtDoubleId))
        return CANId();
    if (HasReason(rtWrongSymType))
        return SymbolTypeStr();
    if (HasReason(rtDataLenCount))
        return QString::number(DataLength());
    return {};
}

TReasonType TSymbol::ErrorReason() const
{
    const TReasonText *t = FirstOf(ErrorReasons(), kSymbolMain);
    return t ? t->reason : rtNone;
}

int TSymbol::ErrorCount() const
{
    int n = 0;
    for (const TReasonText &t : kSymbolMain)
        n += HasReason(t.reason);
    return n;
}

// The owner is called first and so still sees the previous state of m_fDirty.
void TSymbol::MarkDirty()
{
    if (m_pOwner)
        m_pOwner->NoteSymbolDirty(this);
    m_fDirty = true;
}

void TSymbol::LoadFrom(ISymbol *item)
{
    // The field is cleared before the first possible return, so an item without a multiplexer
    // collection leaves a symbol with no field and its other members as they were.
    m_nMuxStart = -1;
    m_nMuxLen = 0;
    ComPtr<IMultiplexers> muxes = item->GetMultiplexers();
    if (!muxes)
        return;
    m_pMuxs.LoadFrom(muxes.get());
    m_strName = item->GetName();
    m_strComment = item->GetComment();
    m_nCANID = item->GetID();
    m_nCANIDHi = item->GetIDHigh();
    m_nDirect = item->GetDirection();
    m_fMuxMotorola = item->GetMuxMotorola();
    const int start = item->GetMuxStart();
    // The library counts Motorola starts MSB-first, the model forward: 0 becomes 7. A negative
    // start means no field and is kept.
    m_nMuxStart = m_fMuxMotorola && start >= 0 ? MirrorBit(start) : start;
    m_nMuxLen = item->GetMuxLength();
    const int type = item->GetType();
    // Without J1939 support the symbol is held as an extended one. The block below still tests the
    // type from the file, so the J1939 flags are read even then.
    m_nType = type == stJ1939PG && !(m_pOwner && m_pOwner->J1939Support()) ? stExtended : type;
    m_fMultipacket = false;
    m_fIgnoreSource = m_fIgnoreDestination = m_fIgnorePriority = true;
    if (type == stJ1939PG)
        if (ComPtr<IJ1939Symbol> j = queryInterface<IJ1939Symbol>(item)) {
            m_fMultipacket = j->GetMultipacket();
            // A set bit means that part of the identifier is compared, so the ignore flags are its
            // inverse. If the interface is not available, all three parts stay ignored.
            const int flags = j->GetMatchFlags();
            m_fIgnoreSource = !(flags & 8);
            m_fIgnoreDestination = !(flags & 4);
            m_fIgnorePriority = !(flags & 1);
        }
    m_fBRS = item->GetBRS();
    ResetError();
    recalcMuxMask();
}

void TSymbol::WriteToLibrary(ISymbols *lib) const
{
    // A symbol with an error is left out without notice, so validate before writing if the result
    // must be complete.
    if (!lib || Error())
        return;
    ComPtr<ISymbol> item = lib->AddSymbol();
    if (!item)
        return;
    item->SetName(m_strName);
    item->SetComment(m_strComment.left(255));
    item->SetID(m_nCANID);
    item->SetIDHigh(m_nCANIDHi);
    item->SetDirection(m_nDirect);
    item->SetType(m_nType);
    if (m_nType == stJ1939PG)
        if (ComPtr<IJ1939Symbol> j = queryInterface<IJ1939Symbol>(item.get())) {
            j->SetMultipacket(m_fMultipacket);
            // Inverse of the decoding in LoadFrom, with 2 always added. Comparing only the source
            // address gives 2 + 8 = 10, which loads back as source compared, destination and
            // priority ignored.
            j->SetMatchFlags(2 + (m_fIgnoreSource ? 0 : 8) + (m_fIgnoreDestination ? 0 : 4) + (m_fIgnorePriority ? 0 : 1));
        }
    if (IsFD())
        item->SetBRS(m_fBRS);
    m_pMuxs.WriteToLibrary(item->GetMultiplexers().get());
}

// ---- J1939 routines ----

bool IsSymbolPDU2(const TSymbol &s) { return J1939::IDtoPDUFormat(std::uint32_t(s.CANIdAsInt())) >= J1939::PDU2Start; }
// These readers look at the lower identifier only; the upper end of a range plays no part.
int SymbolToPGN(const TSymbol &s) { return int(J1939::IDtoPGN(std::uint32_t(s.CANIdAsInt()))); }
int SymbolToPriority(const TSymbol &s) { return int(J1939::IDtoPriority(std::uint32_t(s.CANIdAsInt()))); }
int SymbolToSourceAddress(const TSymbol &s) { return int(J1939::IDtoSourceAddress(std::uint32_t(s.CANIdAsInt()))); }
int SymbolToDestinationAddress(const TSymbol &s) { return int(J1939::IDtoDestinationAddress(std::uint32_t(s.CANIdAsInt()))); }

namespace {
void storeId(TSymbol &s, std::uint32_t id)
{
    // The order matters. For a receive symbol the first call only ever raises the upper end, and
    // the second then pulls it down to the same value: 100h to 200h set to 150h passes through
    // 150h to 200h. Reversed, a new value below the old lower end would be refused as upper end.
    s.SetCANIdAsInt(std::int32_t(id));
    s.SetCANIdHiAsInt(std::int32_t(id));
}
QString addressText(const TSymbol &s, int a, bool hex, bool destination)
{
    if (!s.IsExtended())
        return {};
    if (a == 254)
        return ZentGetResourceString(SYMObj_J1939Null);
    // 255 addresses all nodes and makes sense only as a destination, so as a source it gives an
    // empty text.
    if (a == 255)
        return destination ? ZentGetResourceString(SYMObj_J1939Global) : QString();
    return hex ? QString::number(a, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h') : QString::number(a);
}
bool readValue(const QString &text, bool hex, int fallback, int &out)
{
    bool ok = false;
    // In hexadecimal mode the last character is dropped unseen, so the text must end in "h": "1Fh"
    // gives 31. Unreadable text yields the fallback, and the result is true in either case.
    const int v = hex ? text.left(text.size() - 1).toInt(&ok, 16) : text.toInt(&ok);
    out = ok ? v : fallback;
    return true;
}
} // namespace

// All four setters go through storeId, so a receive range shrinks to one identifier, and a value
// from 2048 on turns a standard type into its extended form.
void PGNToSymbol(TSymbol &s, int pgn) { storeId(s, J1939::PGNToID(std::uint32_t(pgn), std::uint32_t(s.CANIdAsInt()))); }
void PriorityToSymbol(TSymbol &s, int p) { storeId(s, J1939::PriorityToID(std::uint32_t(p), std::uint32_t(s.CANIdAsInt()))); }
void SourceAddressToSymbol(TSymbol &s, int a) { storeId(s, J1939::SourceAddressToID(std::uint32_t(a), std::uint32_t(s.CANIdAsInt()))); }
void DestinationAddressToSymbol(TSymbol &s, int a)
{
    storeId(s, J1939::DestinationAddressToID(std::uint32_t(a), std::uint32_t(s.CANIdAsInt())));
}

QString SymbolPGNToText(const TSymbol &s, bool hex)
{
    if (!s.IsExtended())
        return {};
    const int pgn = SymbolToPGN(s);
    // At least four digits, so PGN 61444 reads "F004h" and PGN 0 reads "0000h".
    return hex ? QString::number(pgn, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char('h') : QString::number(pgn);
}

QString SymbolSourceAddressToText(const TSymbol &s, bool hex) { return addressText(s, SymbolToSourceAddress(s), hex, false); }
QString SymbolDestinationAddressToText(const TSymbol &s, bool hex) { return addressText(s, SymbolToDestinationAddress(s), hex, true); }

bool TextToSymbolPGN(TSymbol &s, const QString &text, bool hex)
{
    if (text.isEmpty())
        return false;
    int v;
    // The current PGN is the fallback, so unreadable text stores the same PGN again and still
    // returns true; false means only that the text was empty.
    readValue(text, hex, SymbolToPGN(s), v);
    PGNToSymbol(s, v);
    return true;
}

namespace {
bool textToAddress(TSymbol &s, const QString &text, bool hex, int current, void (*store)(TSymbol &, int))
{
    if (text.isEmpty())
        return false;
    int v;
    // The words that addressText shows are tried first, because readValue would take them for
    // unreadable text and fall back to the current address.
    if (text.compare(ZentGetResourceString(SYMObj_J1939Null), Qt::CaseInsensitive) == 0)
        v = 254;
    else if (text.compare(ZentGetResourceString(SYMObj_J1939Global), Qt::CaseInsensitive) == 0)
        v = 255;
    else
        readValue(text, hex, current, v);
    store(s, v);
    return true;
}
} // namespace

bool TextToSymbolSourceAddress(TSymbol &s, const QString &text, bool hex)
{
    return textToAddress(s, text, hex, SymbolToSourceAddress(s), SourceAddressToSymbol);
}

bool TextToSymbolDestinationAddress(TSymbol &s, const QString &text, bool hex)
{
    return textToAddress(s, text, hex, SymbolToDestinationAddress(s), DestinationAddressToSymbol);
}

} // namespace symedit
