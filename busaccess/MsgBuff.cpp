/*
 * Keeps one CAN message (identifier, type flags, length code and data) and converts it to and from
 * the driver's API 2 and API 4 records, automation message objects, a flat memory form and text.
 * The type flags decide what a length code means, so the methods that fill the buffer set the
 * flags first, then the code or length, then the data. SetDLC and SetDataLength keep code and
 * length in step, and resize moves the bytes between a small inline store and a vector for long
 * messages. The error texts come from a cache when it is filled and otherwise straight from the
 * resource records.
 */
#include "busaccess/MsgBuff.h"

#include "common/DataBuff.h"
#include "common/ZentResourceStrings.h"
#include "typelibs/Mivo4.h"

#include <algorithm>
#include <cstring>

using namespace Driver;

// The index is a data length from 0 to 8, and entry n keeps the low n bytes of a 64-bit value:
// entry 3 is FFFFFFh. Callers cap the length at 8 before they index.
const uint64_t DataMasks64[9] = {0,
                                 0xFFull,
                                 0xFFFFull,
                                 0xFFFFFFull,
                                 0xFFFFFFFFull,
                                 0xFFFFFFFFFFull,
                                 0xFFFFFFFFFFFFull,
                                 0xFFFFFFFFFFFFFFull,
                                 ~0ull};

QString g_strBitError, g_strFormError, g_strStuffError, g_strOtherError;
QString g_ECC_DESCRIPTIONS[32];
static QString g_strTypeData;

namespace {

ZENT_RESOURCESTRING(MsgBuff_BitError, "Bit");
ZENT_RESOURCESTRING(MsgBuff_FormError, "Form");
ZENT_RESOURCESTRING(MsgBuff_StuffError, "Stuff");
ZENT_RESOURCESTRING(MsgBuff_OtherError, "Other");
ZENT_RESOURCESTRING(MsgBuff_TypeData, "Data");
ZENT_RESOURCESTRING(MsgBuff_Error2, "ID.28 to ID.21");
ZENT_RESOURCESTRING(MsgBuff_Error3, "Start of frame");
ZENT_RESOURCESTRING(MsgBuff_Error4, "Bit SRTR");
ZENT_RESOURCESTRING(MsgBuff_Error5, "Bit IDE");
ZENT_RESOURCESTRING(MsgBuff_Error6, "ID.20 to ID.18");
ZENT_RESOURCESTRING(MsgBuff_Error7, "ID.17 to ID.13");
ZENT_RESOURCESTRING(MsgBuff_Error8, "CRC sequence");
ZENT_RESOURCESTRING(MsgBuff_Error9, "Reserved bit 0");
ZENT_RESOURCESTRING(MsgBuff_Error10, "Data field");
ZENT_RESOURCESTRING(MsgBuff_Error11, "Data Length Code");
ZENT_RESOURCESTRING(MsgBuff_Error12, "Bit RTR");
ZENT_RESOURCESTRING(MsgBuff_Error13, "Reserved bit 1");
ZENT_RESOURCESTRING(MsgBuff_Error14, "ID.4 to ID.0");
ZENT_RESOURCESTRING(MsgBuff_Error15, "ID.12 to ID.5");
ZENT_RESOURCESTRING(MsgBuff_Error17, "Active error flag");
ZENT_RESOURCESTRING(MsgBuff_Error18, "Intermission");
ZENT_RESOURCESTRING(MsgBuff_Error19, "Tolerate dominant bits");
ZENT_RESOURCESTRING(MsgBuff_Error22, "Passive error flag");
ZENT_RESOURCESTRING(MsgBuff_Error23, "Error delimiter");
ZENT_RESOURCESTRING(MsgBuff_Error24, "CRC delimiter");
ZENT_RESOURCESTRING(MsgBuff_Error25, "Acknowledge slot");
ZENT_RESOURCESTRING(MsgBuff_Error26, "End of frame");
ZENT_RESOURCESTRING(MsgBuff_Error27, "Acknowledge delimiter");
ZENT_RESOURCESTRING(MsgBuff_Error28, "Overload flag");

struct TEccText {
    int code;
    const TResStringRec *rec;
};
// The codes 0, 1, 16, 20, 21 and 29 to 31 have no entry, so lookups of them end in an empty text.
// Each code must stay below 32, because TranslateMsgBuffStrings uses it as an index into
// g_ECC_DESCRIPTIONS.
const TEccText EccTexts[] = {
    {2, &MsgBuff_Error2},   {3, &MsgBuff_Error3},   {4, &MsgBuff_Error4},   {5, &MsgBuff_Error5},
    {6, &MsgBuff_Error6},   {7, &MsgBuff_Error7},   {8, &MsgBuff_Error8},   {9, &MsgBuff_Error9},
    {10, &MsgBuff_Error10}, {11, &MsgBuff_Error11}, {12, &MsgBuff_Error12}, {13, &MsgBuff_Error13},
    {14, &MsgBuff_Error14}, {15, &MsgBuff_Error15}, {17, &MsgBuff_Error17}, {18, &MsgBuff_Error18},
    {19, &MsgBuff_Error19}, {22, &MsgBuff_Error22}, {23, &MsgBuff_Error23}, {24, &MsgBuff_Error24},
    {25, &MsgBuff_Error25}, {26, &MsgBuff_Error26}, {27, &MsgBuff_Error27}, {28, &MsgBuff_Error28},
};

// The index is the length code of an FD frame, the entry its length in bytes. Up to 8 both are the
// same; above that the steps widen, so code 9 means 12 bytes and code 15 means 64.
const uint16_t FDLengths[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};

// Integer of the text form: decimal, or hexadecimal after "$" or "0x"; -1
// when it does not read.
int64_t readNumber(const QString &text)
{
    // The prefix picks the base: "16" gives 16, while "$16" and "0x16" give 22. A minus sign is
    // accepted as well, so callers test for a negative result rather than for -1 alone.
    QString t = text.trimmed();
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        t.remove(0, 1);
        base = 16;
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        t.remove(0, 2);
        base = 16;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    return ok ? v : -1;
}

} // namespace

// For a code of 16 or more the result is false and length is still written, as 0.
bool FD_DLCToDataLength(uint16_t code, uint16_t &length)
{
    length = code < 16 ? uint16_t(fdDlcToLength(code)) : 0;
    return code < 16;
}

// Only the sixteen exact lengths have a code, nothing is rounded up: 12 gives code 9, but 13 gives
// false and code 0. A caller must look at the result, as code 0 is also the right answer for
// length 0.
bool FD_DataLengthToDLC(uint16_t length, uint16_t &code)
{
    const auto *end = FDLengths + 16;
    const auto *it = std::find(FDLengths, end, length);
    code = it == end ? 0 : uint16_t(it - FDLengths);
    return it != end;
}

// The cached texts are filled only where TranslateMsgBuffStrings runs (the access server
// module); elsewhere the texts come from the records themselves. Filling the cache in the
// main program is no way out: these globals are exported by more than one module, and a
// cache that holds text is freed once per module at exit.
QString MsgBuffErrorKindText(uint32_t kind)
{
    // The kinds are single bits, 1, 2, 4 and 8, not a running index. Any other value, a
    // combination included, gives an empty text.
    switch (kind) {
    case 1: return g_strBitError.isEmpty() ? ZentGetResourceString(MsgBuff_BitError) : g_strBitError;
    case 2: return g_strFormError.isEmpty() ? ZentGetResourceString(MsgBuff_FormError) : g_strFormError;
    case 4: return g_strStuffError.isEmpty() ? ZentGetResourceString(MsgBuff_StuffError) : g_strStuffError;
    case 8: return g_strOtherError.isEmpty() ? ZentGetResourceString(MsgBuff_OtherError) : g_strOtherError;
    default: return {};
    }
}

QString MsgBuffEccText(uint8_t code)
{
    if (code >= 32)
        return {};
    if (!g_ECC_DESCRIPTIONS[code].isEmpty())
        return g_ECC_DESCRIPTIONS[code];
    // Reached when the cache is empty for this code, either because it was never filled or because
    // the code has no text at all.
    for (const auto &e : EccTexts)
        if (e.code == code)
            return ZentGetResourceString(*e.rec);
    return {};
}

// The lookups prefer a cached text to the resource record, so once this has run, a change of
// language shows in them only after it runs again.
void TranslateMsgBuffStrings()
{
    g_strBitError = ZentGetResourceString(MsgBuff_BitError);
    g_strFormError = ZentGetResourceString(MsgBuff_FormError);
    g_strStuffError = ZentGetResourceString(MsgBuff_StuffError);
    g_strOtherError = ZentGetResourceString(MsgBuff_OtherError);
    g_strTypeData = ZentGetResourceString(MsgBuff_TypeData);
    for (auto &t : g_ECC_DESCRIPTIONS)
        t.clear();
    for (const auto &e : EccTexts)
        g_ECC_DESCRIPTIONS[e.code] = ZentGetResourceString(*e.rec);
}

// Hands over the same records that the lookups read, so a text added to EccTexts is included
// without a change here.
void AddMsgBuffStrings(TzentResourceStrings &strings)
{
    for (const auto *r : {&MsgBuff_BitError, &MsgBuff_FormError, &MsgBuff_StuffError, &MsgBuff_OtherError,
                          &MsgBuff_TypeData})
        strings.Add(*r);
    for (const auto &e : EccTexts)
        strings.Add(*e.rec);
}

// ---------------------------------------------------------------------------

TMsgBuff::TMsgBuff(const TMsgBuff *source)
{
    // A null source is allowed and leaves the new buffer as its member initializers made it.
    if (source)
        Assign(*source);
}

TMsgBuff &TMsgBuff::operator=(const TMsgBuff &source)
{
    if (this != &source)
        Assign(source);
    return *this;
}

// Makes an exact copy: identifier and flags are taken over as they are, without the corrections
// SetID makes. The flags must be in place before SetDLC, which reads the code according to them.
void TMsgBuff::Assign(const TMsgBuff &source)
{
    m_dwID = source.m_dwID;
    m_MsgType = source.m_MsgType;
    m_bReserved = source.m_bReserved;
    SetDLC(source.m_wDLC);
    // Events and J1939 messages take their length from the code; a source
    // whose length the code does not give still copies its bytes exactly.
    if (m_wDataLength != source.m_wDataLength) {
        // A parameter event shows the need: it has 10 bytes and code 10, which SetDLC reads by the
        // classic rule as 8 bytes. The code is set again as well, because SetDLC refuses one above
        // 15 outside J1939.
        resize(source.m_wDataLength);
        m_wDLC = source.m_wDLC;
    }
    SetData(&source);
}

// Unlike Assign this goes through SetID, so the identifier rules apply to the copy, and the length
// follows from the code alone.
void TMsgBuff::AssignTo(TMsgBuff &dest) const
{
    dest.m_MsgType = m_MsgType;
    dest.SetID(m_dwID);
    // Must come after SetID, which may overwrite this byte with a part of the identifier.
    dest.m_bReserved = m_bReserved;
    dest.SetDLC(m_wDLC);
    dest.SetData(this);
}

// The vector for long data keeps its storage, so a buffer that is cleared and refilled need not
// allocate again.
void TMsgBuff::Clear()
{
    m_dwID = 0;
    m_MsgType = 0;
    m_bReserved = 0;
    resize(0);
    m_wDLC = 0;
}

// Stores the identifier and brings the flags into line with it. The flags already set matter, so a
// caller that changes both sets the type first. The extended flag is only ever added here: a small
// identifier leaves an extended frame extended.
void TMsgBuff::SetID(uint32_t v)
{
    m_dwID = v;
    if (v >= 0x800)
        m_MsgType |= mtExtended;
    // 1FFFFFFFh is the largest identifier of 29 bits. A status message is exempt and keeps its
    // full 32-bit value.
    if (m_dwID > 0x1FFFFFFF && !IsStatus())
        m_dwID = 0x1FFFFFFF;
    // An error frame carries its error kind as identifier; without a kind, only its counters mean
    // something. The comparison is with the whole flag word, so an error frame with a further flag
    // is left alone.
    if (m_MsgType == mtErrorFrame && m_dwID == 0)
        m_MsgType = mtErrorCounter;
    // In J1939 a PDU format below 240 means that the next byte is the destination address. For
    // 18EA2100h the format is EAh, or 234, so 21h is stored; for 18FEF100h it is FEh, or 254, and
    // the byte keeps its old value.
    if (((m_dwID >> 16) & 0xFF) < 240)
        m_bReserved = uint8_t(m_dwID >> 8);
}

QString TMsgBuff::GetDecIDText() const
{
    QString s = QString::number(m_dwID);
    if (IsExtended())
        s += QLatin1Char('x');
    return s;
}

// The number of digits shows the frame format: 1Ah reads "01A" as a standard identifier and
// "0000001A" as an extended one.
QString TMsgBuff::GetHexIDText() const
{
    return QStringLiteral("%1").arg(m_dwID, IsExtended() ? 8 : 3, 16, QLatin1Char('0')).toUpper();
}

QString TMsgBuff::GetIDString() const { return GetHexIDText() + QLatin1Char('h'); }

// Accepts the digits plain, after "$" or "0x", or before a closing "h". Text that does not read,
// or a value above 29 bits, leaves the buffer as it was.
void TMsgBuff::SetHexIDText(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('$')))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        t.remove(0, 2);
    else if (t.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        t.chop(1);
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok, 16);
    if (!ok || t.isEmpty() || v > 0x1FFFFFFF)
        return;
    // The number of digits counts, not the value, which mirrors GetHexIDText: "123" leaves the
    // flag alone, "00000123" makes the frame extended. This is why prefix and suffix are taken off
    // first.
    if (t.size() > 3)
        m_MsgType |= mtExtended;
    m_dwID = uint32_t(v);
}

void TMsgBuff::SetIsExtended(bool v)
{
    setBit(mtExtended, v);
    // An identifier that does not fit into 11 bits becomes the largest standard one; it is not cut
    // to its low bits.
    if (!v && m_dwID >= 0x800)
        m_dwID = 0x7FF;
}

void TMsgBuff::SetIsRTR(bool v)
{
    if (!v) {
        m_MsgType &= ~mtRemote;
        return;
    }
    // A remote frame cannot be an FD frame. This call also brings a long FD length back to 8,
    // which clearing the flag alone would not do. The mask then drops the flags that are not to
    // stand beside the remote flag.
    SetIsFD(false);
    m_MsgType = (m_MsgType & 0x7C3D) | mtRemote;
}

void TMsgBuff::SetIsFD(bool v)
{
    if (v) {
        m_MsgType = (m_MsgType & 0x6C3D) | mtFD;
        return;
    }
    // Bit-rate switch and error state indicator exist in FD frames only, so they go together with
    // the FD flag. A frame of 64 bytes with code 15 ends as 8 bytes with code 8; J1939 data is
    // left out, since its length is not bound to one frame.
    m_MsgType &= ~(mtFD | mtBRS | mtESI);
    if (!IsJ1939() && m_wDataLength > 8)
        SetDataLength(8);
}

// Switching this on makes the frame an FD frame first; switching it off leaves it one. SetIsESI
// works the same way.
void TMsgBuff::SetIsBRS(bool v)
{
    if (v)
        SetIsFD(true);
    setBit(mtBRS, v);
}

void TMsgBuff::SetIsESI(bool v)
{
    if (v)
        SetIsFD(true);
    setBit(mtESI, v);
}

// J1939 uses 29-bit identifiers only, so the extended flag is set with it. It stays set when J1939
// is switched off, while data beyond 8 bytes is cut.
void TMsgBuff::SetIsJ1939(bool v)
{
    if (v) {
        m_MsgType = (m_MsgType & 0x0C39) | mtJ1939 | mtExtended;
    } else if (IsJ1939()) {
        m_MsgType &= ~mtJ1939;
        if (m_wDataLength > 8)
            SetDataLength(8);
    }
}

// The first test that holds wins, so the order decides the answer for a message that carries
// several flags.
TFrameType TMsgBuff::FrameType() const
{
    if (IsDataFrame())
        return ftData;
    if (IsErrorFrame())
        return ftError;
    if (IsErrorCounter())
        return ftErrorCounter;
    if (IsStatus())
        return ftStatus;
    if (IsRTR())
        return ftRTR;
    if (IsEvent())
        return ftEvent;
    return ftUnknown;
}

// ---- length ----

uint16_t TMsgBuff::lengthOfCode(uint16_t c) const
{
    // One code, three meanings: 9 is 9 bytes in J1939, 12 in an FD frame and 8 in a classic frame,
    // where the codes 9 to 15 all stand for 8 bytes.
    if (IsJ1939())
        return c;
    if (IsFD())
        return c < 16 ? FDLengths[c] : 0;
    return std::min<uint16_t>(c, 8);
}

// Changes the length and keeps as many bytes as fit both lengths. Up to InlineBytes the data lives
// in m_inline, beyond that in m_long, and crossing the limit copies it over. New bytes are always
// 0.
void TMsgBuff::resize(uint16_t n)
{
    const uint16_t old = m_wDataLength;
    if (n == old)
        return;
    const uint16_t keep = std::min(old, n);
    if (n > InlineBytes) {
        // The vector grows but never shrinks, so its size says nothing about the message;
        // m_wDataLength alone does. When the old data was long too, its bytes are already in
        // place.
        if (m_long.size() < n)
            m_long.resize(n);
        if (old <= InlineBytes)
            std::memcpy(m_long.data(), m_inline, keep);
        // The vector may still hold bytes of an earlier, longer message, so the new part is
        // cleared even when nothing was allocated.
        std::memset(m_long.data() + keep, 0, n - keep);
    } else {
        if (old > InlineBytes)
            std::memcpy(m_inline, m_long.data(), keep);
        // Bytes beyond the length stay 0, so GetData64 and the 8-byte records
        // of short frames never carry stale bytes.
        std::memset(m_inline + keep, 0, InlineBytes - keep);
    }
    m_wDataLength = n;
}

// Sets length and matching code together, and silently ignores a length the kind of message cannot
// have: 12 gives an FD frame code 9, 13 changes nothing, and 9 is refused for a classic frame. If
// the length is already right, the code stays as it is, so a classic frame with code 12 and 8
// bytes keeps its 12.
void TMsgBuff::SetDataLength(uint16_t n)
{
    if (n == m_wDataLength)
        return;
    uint16_t code = n;
    if (IsJ1939()) {
        if (n > MaxJ1939Length)
            return;
    } else if (IsFD()) {
        if (!FD_DataLengthToDLC(n, code))
            return;
    } else if (n > 8 && !IsEvent()) {
        return;
    }
    m_wDLC = code;
    resize(n);
}

// Takes over a code and derives the length. The code is kept as given even where the length is
// capped: a classic frame with code 12 holds 8 bytes and still reports 12. A code out of range
// changes nothing.
void TMsgBuff::SetDLC(uint16_t c)
{
    // The same code may stand for another length once the kind changed (an FD
    // buffer reused for a classic frame): compare the length too.
    if (c == m_wDLC && lengthOfCode(c) == m_wDataLength)
        return;
    if (IsJ1939() ? c > MaxJ1939Length : c > 15)
        return;
    m_wDLC = c;
    resize(lengthOfCode(c));
}

// ---- data ----

uint64_t TMsgBuff::GetData64() const
{
    uint64_t v;
    // Eight bytes are read whatever the length is, which the inline store has room for. The mask
    // then leaves only those that belong to the message.
    std::memcpy(&v, data(), 8);
    return v & DataMasks64[std::min<uint16_t>(m_wDataLength, 8)];
}

// Writes no more than the present length, so the bytes behind it stay 0. The length must therefore
// be set before the data.
void TMsgBuff::SetData64(uint64_t v)
{
    std::memcpy(data(), &v, std::min<uint16_t>(m_wDataLength, 8));
}

void TMsgBuff::SetData(const TMsgBuff *source)
{
    if (source && source != this)
        SetData(source->data(), source->m_wDataLength);
}

// Never changes the length: surplus source bytes are dropped, and after a shorter source the
// remaining bytes keep their old values. takeData is the variant that clears them.
void TMsgBuff::SetData(const uint8_t *bytes, uint16_t count)
{
    const uint16_t n = std::min(count, m_wDataLength);
    std::memcpy(data(), bytes, n);
}

// A message without data counts as zero, too.
bool TMsgBuff::IsDataZero() const
{
    const uint8_t *p = data();
    return std::all_of(p, p + m_wDataLength, [](uint8_t b) { return b == 0; });
}

QString TMsgBuff::GetHexDataAsString() const
{
    QString s;
    s.reserve(m_wDataLength * 3);
    const uint8_t *p = data();
    for (int i = 0; i < m_wDataLength; ++i) {
        if (i)
            s += QLatin1Char(' ');
        s += QStringLiteral("%1").arg(p[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    return s;
}

void TMsgBuff::SetData(const TDataBuff *source)
{
    if (source)
        SetData(source->GetDataPointer(), source->Size());
}

// The text form is the data buffer's own; a short-lived buffer carries it.
QString TMsgBuff::GetDataText() const
{
    const auto buffer = TDataBuff::Create(m_wDataLength);
    std::memcpy(buffer->GetDataPointer(), data(), m_wDataLength);
    return buffer->GetAsString();
}

void TMsgBuff::SetDataText(const QString &text)
{
    // The temporary buffer has the present length, so text can neither lengthen nor shorten the
    // message; the length has to be set before.
    const auto buffer = TDataBuff::Create(m_wDataLength);
    buffer->SetAsString(text);
    std::memcpy(data(), buffer->GetDataPointer(), m_wDataLength);
}

// Layout: identifier at 0, flags at 4, length code at 6, data from 8 on. The caller provides 8
// bytes plus the data length. m_bReserved is not part of this form.
void TMsgBuff::SaveToMemory(void *p) const
{
    auto *b = static_cast<uint8_t *>(p);
    store<uint32_t>(b, m_dwID);
    store<uint16_t>(b + 4, m_MsgType);
    store<uint16_t>(b + 6, m_wDLC);
    std::memcpy(b + 8, data(), m_wDataLength);
}

void TMsgBuff::LoadFromMemory(const void *p)
{
    const auto *b = static_cast<const uint8_t *>(p);
    m_dwID = load<uint32_t>(b);
    m_MsgType = load<uint16_t>(b + 4);
    // The flags are loaded before this, because they decide how many bytes the code stands for and
    // so how many are read from offset 8.
    SetDLC(load<uint16_t>(b + 6));
    std::memcpy(data(), b + 8, m_wDataLength);
}

// ---- message types ----

uint8_t TMsgBuff::BusApi2MsgType() const
{
    // Status and error are returned alone, without further flags. Error frame and error counter
    // share one API 2 type; SetFromCANmsg tells them apart again by the identifier.
    if (IsStatus())
        return Type2Status;
    if (IsErrorFrame() || IsErrorCounter())
        return Type2ErrorFrame;
    uint8_t t = 0;
    if (IsRTR())
        t |= Type2Remote;
    if (IsExtended())
        t |= Type2Extended;
    if (IsSelfReceive())
        t |= Type2SelfReceive;
    if (IsSingleShot())
        t |= Type2SingleShot;
    return t;
}

void TMsgBuff::SetBusApi2MsgType(uint8_t t)
{
    if (t & Type2Status) {
        m_MsgType = mtStatus;
    } else if (t & Type2ErrorFrame) {
        m_MsgType = mtErrorFrame;
    } else {
        m_MsgType = (t & Type2Remote ? mtRemote : 0) | (t & Type2Extended ? mtExtended : 0) |
                    (t & Type2SelfReceive ? mtSelfReceive : 0) | (t & Type2SingleShot ? mtSingleShot : 0);
    }
}

// Remote and FD have no flag here, since in API 4 the type of the record expresses them.
uint16_t TMsgBuff::BusApi4MsgType() const
{
    return (IsExtended() ? Type4Extended : 0) | (IsSelfReceive() ? Type4SelfReceive : 0) |
           (m_MsgType & mtSelfReceive4 ? Type4SelfReceive2 : 0) | (IsSingleShot() ? Type4SingleShot : 0) |
           (IsBRS() ? Type4BRS : 0) | (IsESI() ? Type4ESI : 0);
}

// Replaces the whole flag word, which is why SetFrom_msg_rtr and SetFrom_msg_fd add their own flag
// after this call and not before.
void TMsgBuff::SetBusApi4MsgType(uint16_t t)
{
    m_MsgType = (t & Type4Extended ? mtExtended : 0) | (t & Type4SelfReceive ? mtSelfReceive : 0) |
                (t & Type4SelfReceive2 ? mtSelfReceive4 : 0) | (t & Type4SingleShot ? mtSingleShot : 0) |
                (t & Type4BRS ? mtBRS : 0) | (t & Type4ESI ? mtESI : 0);
}

namespace {
// Pairs one bit of the automation interface's message type with one flag of this class. Both
// directions run over the same table, so they cannot drift apart.
struct TMivoBit {
    uint32_t mivo;
    uint16_t flag;
};
// MivoMsgType bits and the flags they stand for; self-receive reads both forms.
const TMivoBit MivoBits[] = {{1, mtRemote},         {2, mtExtended},     {4, mtSelfReceive},
                             {8, mtSingleShot},     {0x40, mtErrorFrame}, {0x80, mtStatus},
                             {0x100, mtErrorCounter}, {0x200, mtBusload}, {0x400, mtFD},
                             {0x800, mtBRS},        {0x1000, mtESI}};
} // namespace

uint32_t TMsgBuff::Mivo4MsgType() const
{
    // An extended FD frame with bit-rate switch gives 2 + 400h + 800h = C02h. Flags without a
    // table entry, J1939 among them, are lost on this road.
    uint32_t t = 0;
    for (const auto &b : MivoBits)
        if (m_MsgType & b.flag)
            t |= b.mivo;
    // The second self-receive flag shares bit 4 with the first, so on the way back only
    // mtSelfReceive is set.
    if (m_MsgType & mtSelfReceive4)
        t |= 4;
    return t;
}

void TMsgBuff::SetMivo4MsgType(uint32_t t)
{
    m_MsgType = 0;
    for (const auto &b : MivoBits)
        if (t & b.mivo)
            m_MsgType |= b.flag;
}

// Types 1 to 4 stand for extended, J1939, FD and extended FD; any other number gives a standard
// data frame. Identifier, length and data are not touched.
void TMsgBuff::SetMivoSymbolType(int t)
{
    m_MsgType = 0;
    switch (t) {
    case 1: m_MsgType = mtExtended; break;
    case 2: SetIsJ1939(true); break;
    case 3: m_MsgType = mtFD; break;
    case 4: m_MsgType = mtFD | mtExtended; break;
    default: break;
    }
}

// ---- driver API 2 record ----

void TMsgBuff::SetToCANmsg(TCANMsg &msg) const
{
    msg.dwID = m_dwID;
    msg.bMsgType = BusApi2MsgType();
    // A J1939 code is a length and may exceed 15, the largest code of a CAN frame, so it is
    // capped. Of longer data only the first 8 bytes go into the record.
    msg.bDLC = uint8_t(std::min<uint16_t>(m_wDLC, 15));
    store<uint64_t>(msg.data, GetData64());
}

void TMsgBuff::SetFromCANmsg(const TCANMsg &msg)
{
    m_dwID = msg.dwID;
    SetBusApi2MsgType(msg.bMsgType);
    // API 2 has one type for both kinds, and an identifier of 0 means that no error kind is given.
    if (m_MsgType == mtErrorFrame && m_dwID == 0)
        m_MsgType = mtErrorCounter;
    SetDLC(msg.bDLC);
    SetData64(load<uint64_t>(msg.data) & DataMasks64[std::min<uint16_t>(m_wDataLength, 8)]);
}

// ---- driver API 4 records ----

namespace {
// Clears the whole record before its header is filled, so fields that the caller does not set go
// out as 0 and not as leftover memory.
template <typename R> void initRecord(R &r, uint16_t type)
{
    std::memset(&r, 0, sizeof r);
    r.h.size = sizeof r;
    r.h.type = type;
}
} // namespace

void TMsgBuff::SetTo_msg(can_msg_t &r) const
{
    initRecord(r, RecMsg);
    r.id = m_dwID;
    r.msgtype = BusApi4MsgType();
    r.dlc = uint8_t(m_wDLC);
    store<uint64_t>(r.data, GetData64());
}

void TMsgBuff::SetTo_msg_rtr(can_msg_rtr_t &r) const
{
    initRecord(r, RecMsgRtr);
    r.id = m_dwID;
    r.msgtype = BusApi4MsgType();
    r.dlc = uint8_t(m_wDLC);
}

void TMsgBuff::SetTo_msg_fd(can_msg_fd_t &r) const
{
    initRecord(r, RecMsgFD);
    r.msgtype = BusApi4MsgType();
    r.id = m_dwID;
    r.dlc = uint8_t(m_wDLC);
    // The copy is bounded by the record, as J1939 data can be longer than its data field.
    std::memcpy(r.data, data(), std::min<uint16_t>(m_wDataLength, sizeof r.data));
}

void TMsgBuff::SetFrom_msg(const can_msg_t &r)
{
    m_dwID = r.id;
    SetBusApi4MsgType(r.msgtype);
    SetDLC(r.dlc);
    SetData64(load<uint64_t>(r.data));
}

void TMsgBuff::SetFrom_msg_rtr(const can_msg_rtr_t &r)
{
    m_dwID = r.id;
    SetBusApi4MsgType(r.msgtype);
    m_MsgType |= mtRemote;
    SetDLC(r.dlc);
    // A remote frame has a length code but carries no data. The bytes are cleared so that a reused
    // buffer does not show those of the message before.
    std::memset(data(), 0, m_wDataLength);
}

void TMsgBuff::SetFrom_msg_fd(const can_msg_fd_t &r)
{
    m_dwID = r.id;
    SetBusApi4MsgType(r.msgtype);
    m_MsgType |= mtFD;
    // Without the mask SetDLC would refuse a code above 15 and keep the length of the previous
    // message. With it the length always comes from this record and is at most 64.
    SetDLC(r.dlc & 0x0F);
    std::memcpy(data(), r.data, m_wDataLength);
}

// Common start of the records that are not frames. The flags come first because SetDataLength
// judges by them: the 10 bytes of a parameter event would be too long for a classic frame. The
// identifier becomes 0, so a caller that needs one sets it afterwards.
void TMsgBuff::setKind(uint16_t flags, uint16_t length)
{
    m_MsgType = flags;
    m_dwID = 0;
    SetDataLength(length);
    std::memset(data(), 0, m_wDataLength);
}

// The status goes in with its high byte first, whatever the byte order of the machine: 10h is
// stored as 00 00 00 10, and StatusText finds its bits in byte 3.
void TMsgBuff::SetFrom_hwstatus(const can_hwstatus_t &r)
{
    setKind(mtStatus, 4);
    uint8_t *p = data();
    p[0] = uint8_t(r.status >> 24);
    p[1] = uint8_t(r.status >> 16);
    p[2] = uint8_t(r.status >> 8);
    p[3] = uint8_t(r.status);
}

// The identifier takes the error kind and the four bytes hold direction, error code, receive and
// transmit error counter. ErrorFrameToText relies on this layout.
void TMsgBuff::SetFrom_errorframe(const can_errorframe_t &r)
{
    setKind(mtErrorFrame, 4);
    m_dwID = r.errortype;
    uint8_t *p = data();
    p[0] = r.direction;
    p[1] = r.ecc;
    p[2] = r.rxErrCount;
    p[3] = r.txErrCount;
}

// Uses the layout of an error frame, so the counters sit in bytes 2 and 3, where ErrorCounterText
// reads them.
void TMsgBuff::SetFrom_errorcounter_decrement(const can_errorcounter_decrement_t &r)
{
    setKind(mtErrorCounter, 4);
    uint8_t *p = data();
    p[0] = 1;
    p[1] = 0;
    p[2] = r.rxErrCount;
    p[3] = r.txErrCount;
}

void TMsgBuff::SetFrom_busload(const can_busload_t &r)
{
    setKind(mtBusload, 2);
    store<uint16_t>(data(), r.busload);
}

// Handle in byte 0, net in byte 1, plug type in bytes 4 to 7. Bytes 2 and 3 stay 0 from setKind.
// The EventPnP getters read the same offsets.
void TMsgBuff::SetFrom_event_pnp(const can_event_pnp_t &r)
{
    setKind(mtEventPnP, 8);
    uint8_t *p = data();
    p[0] = r.hw;
    p[1] = r.hw_net;
    store<uint32_t>(p + 4, r.plug_type);
}

void TMsgBuff::SetFrom_event_param(const can_event_param_t &r)
{
    setKind(mtEventParam, 10);
    uint8_t *p = data();
    store<uint32_t>(p, r.objclass);
    store<uint32_t>(p + 4, r.objhandle);
    store<uint16_t>(p + 8, r.parameter);
}

// Picks the reader by the record type. available is the number of bytes the caller has at record.
// The result is false, with the buffer unchanged, for an unknown type or a record that is too
// short; the first test makes sure that the header itself can be read.
bool TMsgBuff::SetFromRecord(const void *record, uint32_t available)
{
    if (available < sizeof(RecordHeader))
        return false;
    const auto &h = *static_cast<const RecordHeader *>(record);
    // A record must hold the fields of its type, whatever its size field says.
    auto fits = [&](size_t need) { return available >= need && h.size >= need; };
    // The records are packed; copying them out keeps every field access aligned.
    auto as = [&](auto &r) -> auto & {
        std::memcpy(&r, record, sizeof r);
        return r;
    };
    switch (h.type) {
    case RecMsg: {
        can_msg_t r;
        if (!fits(sizeof r)) return false;
        SetFrom_msg(as(r));
        return true;
    }
    case RecMsgRtr: {
        can_msg_rtr_t r;
        if (!fits(sizeof r)) return false;
        SetFrom_msg_rtr(as(r));
        return true;
    }
    case RecMsgFD: {
        can_msg_fd_t r;
        if (!fits(sizeof r)) return false;
        SetFrom_msg_fd(as(r));
        return true;
    }
    case RecHwStatus: {
        can_hwstatus_t r;
        if (!fits(sizeof r)) return false;
        SetFrom_hwstatus(as(r));
        return true;
    }
    case RecErrorFrame: {
        can_errorframe_t r;
        if (!fits(sizeof r)) return false;
        SetFrom_errorframe(as(r));
        return true;
    }
    case RecErrorCounterDecrement: {
        can_errorcounter_decrement_t r;
        if (!fits(sizeof r)) return false;
        SetFrom_errorcounter_decrement(as(r));
        return true;
    }
    case RecBusload: {
        can_busload_t r;
        if (!fits(sizeof r)) return false;
        SetFrom_busload(as(r));
        return true;
    }
    case RecEventPnP: {
        can_event_pnp_t r;
        if (!fits(sizeof r)) return false;
        SetFrom_event_pnp(as(r));
        return true;
    }
    case RecEventParam: {
        can_event_param_t r;
        if (!fits(sizeof r)) return false;
        SetFrom_event_param(as(r));
        return true;
    }
    default:
        return false;
    }
}

// ---- automation and J1939 message objects ----

Variant TMsgBuff::GetDataArray() const
{
    return Variant::fromBytes(QByteArray(reinterpret_cast<const char *>(data()), m_wDataLength));
}

void TMsgBuff::takeData(const QByteArray &bytes)
{
    // A buffer reused for the next message must not keep bytes of the last
    // one where a short array leaves them unset.
    const uint16_t n = uint16_t(std::min<qsizetype>(bytes.size(), m_wDataLength));
    std::memcpy(data(), bytes.constData(), n);
    std::memset(data() + n, 0, m_wDataLength - n);
}

// Does not set the kind. The caller has to make the buffer a J1939 one first, because
// SetDataLength would refuse a length such as 20 for a classic frame.
void TMsgBuff::setFromJ1939(uint32_t id, uint8_t responder, int32_t length, const QByteArray &bytes)
{
    m_dwID = id;
    m_bReserved = responder;
    if (length >= 0 && length <= 0xFFFF)
        SetDataLength(uint16_t(length));
    takeData(bytes);
}

void TMsgBuff::SetToMivoMessage(IMivoMessage &msg) const
{
    msg.setID(int32_t(m_dwID));
    msg.setMsgType(int32_t(Mivo4MsgType()));
    msg.setDataArray(GetDataArray());
}

void TMsgBuff::SetFromMivoMessage(IMivoMessage &msg)
{
    // Everything is read from the object before the buffer changes, so an exception from one of
    // these calls leaves the old message whole.
    const int32_t id = msg.ID();
    const int32_t type = msg.MsgType();
    const int32_t code = msg.DLC();
    const QByteArray bytes = msg.DataArray().toBytes();
    m_dwID = uint32_t(id);
    SetMivo4MsgType(uint32_t(type));
    if (code >= 0 && code <= 0xFFFF)
        SetDLC(uint16_t(code));
    takeData(bytes);
}

uint8_t TMsgBuff::EventPnP_HardwareHandle() const
{
    // Kind and length are both tested before the bytes are read, so another message gives 0 and
    // not a part of its data. The getters below do the same, with 10 bytes for parameter events.
    return m_MsgType == mtEventPnP && m_wDataLength == 8 ? data()[0] : 0;
}

uint8_t TMsgBuff::EventPnP_HardwareNet() const
{
    return m_MsgType == mtEventPnP && m_wDataLength == 8 ? data()[1] : 0;
}

uint32_t TMsgBuff::EventPnP_PlugType() const
{
    return m_MsgType == mtEventPnP && m_wDataLength == 8 ? load<uint32_t>(data() + 4) : 0;
}

uint32_t TMsgBuff::EventParam_ObjClass() const
{
    return m_MsgType == mtEventParam && m_wDataLength == 10 ? load<uint32_t>(data()) : 0;
}

uint32_t TMsgBuff::EventParam_ObjHandle() const
{
    return m_MsgType == mtEventParam && m_wDataLength == 10 ? load<uint32_t>(data() + 4) : 0;
}

uint16_t TMsgBuff::EventParam_Parameter() const
{
    return m_MsgType == mtEventParam && m_wDataLength == 10 ? load<uint16_t>(data() + 8) : 0;
}

// ---- text ----

QString TMsgBuff::MsgTypeString() const
{
    // Remote is tested before J1939 and J1939 before FD. An FD frame reads "F" or "B" with
    // bit-rate switch; the error state indicator adds a letter, giving "FE" or "BI".
    if (IsRTR())
        return QStringLiteral("R");
    if (IsJ1939())
        return QStringLiteral("J");
    if (IsFD()) {
        if (IsBRS())
            return IsESI() ? QStringLiteral("BI") : QStringLiteral("B");
        return IsESI() ? QStringLiteral("FE") : QStringLiteral("F");
    }
    return QStringLiteral("D");
}

// Reads the letters of MsgTypeString, with "E" or "I" accepted after either FD letter; an unknown
// letter gives a data frame. All flags are rebuilt, but the extended one is carried over, as it
// comes from the identifier and not from this text.
void TMsgBuff::SetMsgTypeString(const QString &text)
{
    if (text.isEmpty())
        return;
    const bool extended = IsExtended();
    m_MsgType = 0;
    switch (text[0].unicode()) {
    case 'B': m_MsgType = mtFD | mtBRS; break;
    case 'F': m_MsgType = mtFD; break;
    case 'J': m_MsgType = mtJ1939 | mtExtended; break;
    case 'R': m_MsgType = mtRemote; break;
    default: break;
    }
    if (text.size() > 1 && (text[1] == QLatin1Char('E') || text[1] == QLatin1Char('I')) && IsFD())
        m_MsgType |= mtESI;
    setBit(mtExtended, extended);
}

// Writes the fields in the order SetAsString needs to read them. A standard frame with identifier
// 123h and two zero bytes gives "ID=291,Type=D,Length=2". Zero data is left out, since the reader
// starts from a cleared buffer and ends with the same bytes.
QString TMsgBuff::GetAsString() const
{
    QString s = QStringLiteral("ID=%1").arg(m_dwID);
    if (IsExtended())
        s += QLatin1Char('x');
    s += QStringLiteral(",Type=%1,Length=%2").arg(MsgTypeString()).arg(m_wDataLength);
    if (IsJ1939())
        s += QStringLiteral(",DA=%1").arg(m_bReserved);
    if (m_wDataLength != 0 && !IsRTR() && !IsDataZero())
        s += QStringLiteral(",Data=") + GetDataText();
    if (IsSingleShot())
        s += QStringLiteral(",SingleShot=1");
    return s.trimmed();
}

// Fields act from left to right, so their order counts: Type before Length, as 12 bytes are
// refused unless the frame is already FD; Length before Data, which only fills the present length;
// DA after ID, which may set the same byte; SingleShot after Type, which clears it. Unknown
// fields, and those without "=", are skipped.
void TMsgBuff::SetAsString(const QString &text)
{
    Clear();
    const auto fields = text.split(QLatin1Char(','));
    for (const QString &field : fields) {
        const int eq = field.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = field.left(eq).trimmed();
        QString value = field.mid(eq + 1).trimmed();
        auto is = [&](const char *k) { return key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
        if (is("ID")) {
            if (value.endsWith(QLatin1Char('x'), Qt::CaseInsensitive)) {
                m_MsgType |= mtExtended;
                value.chop(1);
            }
            const int64_t v = readNumber(value);
            // Through SetID, so that no text makes an identifier above
            // 1FFFFFFFh or a standard frame with an identifier of 800h or more.
            if (v >= 0 && v <= 0xFFFFFFFFll)
                SetID(uint32_t(v));
        } else if (is("Type")) {
            SetMsgTypeString(value);
        } else if (is("DA")) {
            const int64_t v = readNumber(value);
            if (v >= 0 && v <= 255)
                m_bReserved = uint8_t(v);
        } else if (is("Length")) {
            const int64_t v = readNumber(value);
            if (v >= 0 && v <= 0xFFFF)
                SetDataLength(uint16_t(v));
        } else if (is("DLC")) {
            const int64_t v = readNumber(value);
            if (v >= 0 && v <= 0xFFFF)
                SetDLC(uint16_t(v));
        } else if (is("Data")) {
            // With spaces each part is a number of its own, so "10 $10" gives the bytes 10 and 16.
            // A part that does not read as 0 to 255 leaves its byte alone but still takes up its
            // place.
            if (value.contains(QLatin1Char(' '))) {
                const auto parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (int i = 0; i < parts.size() && i < m_wDataLength; ++i) {
                    const int64_t v = readNumber(parts[i]);
                    if (v >= 0 && v <= 255)
                        data()[i] = uint8_t(v);
                }
            } else {
                SetDataText(value);
            }
        } else if (is("SingleShot")) {
            // Only the value 1 sets the flag; any other text clears it.
            setBit(mtSingleShot, readNumber(value) == 1);
        }
    }
}

QString TMsgBuff::DataTypeText() const
{
    if (!IsDataFrame())
        return {};
    // More than 8 bytes do not fit one J1939 frame and travel by its transport protocol, hence the
    // own name.
    if (IsJ1939() && m_wDataLength > 8)
        return QStringLiteral("J1939TP");
    if (IsFD()) {
        QString s = QStringLiteral("FD");
        if (IsBRS())
            s += QStringLiteral(",BRS");
        if (IsESI())
            s += QStringLiteral(",ESI");
        return s;
    }
    return g_strTypeData.isEmpty() ? ZentGetResourceString(MsgBuff_TypeData) : g_strTypeData;
}

// Lists the names of the set bits, each with its closing blank: a low byte of 14h has bits 2 and 4
// and gives "BUSLIGHT BUSOFF ". No set bit gives an empty text.
QString TMsgBuff::StatusText() const
{
    if (!IsStatus() || m_wDataLength != 4)
        return {};
    static const char *const names[8] = {"XMTFULL ",  "OVERRUN ",   "BUSLIGHT ", "BUSHEAVY ",
                                         "BUSOFF ",   "QRCVEMPTY ", "QOVERRUN ", "QXMTFULL "};
    const uint8_t low = data()[3];  // Motorola order: byte 3 holds bits 0 to 7
    QString s;
    for (int bit = 0; bit < 8; ++bit)
        if (low & (1u << bit))
            s += QLatin1String(names[bit]);
    return s;
}

QString TMsgBuff::ErrorCounterText() const
{
    if (m_wDataLength != 4)
        return {};
    return QStringLiteral("RxErr=%1, TxErr=%2").arg(data()[2]).arg(data()[3]);
}

// With type and localized texts, kind 4, direction 1, code 10 and the counters 0 and 8 read
// "Stuff, Rx, Data field, RxErr=0, TxErr=8" in English. An unknown kind adds no word, and without
// four data bytes everything after the kind is missing.
QString TMsgBuff::ErrorFrameToText(bool includeType, bool localized) const
{
    QString s;
    if (includeType) {
        static const uint32_t kinds[4] = {1, 2, 4, 8};
        static const char *const builtIn[4] = {"Bit", "Form", "Stuff", "Other"};
        int index = -1;
        switch (m_dwID) {
        case 1: index = 0; break;
        case 2: index = 1; break;
        case 4: index = 2; break;
        case 8: index = 3; break;
        default: break;
        }
        if (index >= 0)
            s += (localized ? MsgBuffErrorKindText(kinds[index]) : QLatin1String(builtIn[index])) + QStringLiteral(", ");
    }
    if (m_wDataLength == 4) {
        const uint8_t *p = data();
        s += p[0] ? QStringLiteral("Rx, ") : QStringLiteral("Tx, ");
        // The code is described only when the frame has an error kind, and the limit of 32 keeps
        // the index inside the table.
        if (m_dwID != 0 && p[1] < 32)
            s += (localized ? MsgBuffEccText(p[1]) : g_ECC_DESCRIPTIONS[p[1]]) + QStringLiteral(", ");
        s += QStringLiteral("RxErr=%1, TxErr=%2").arg(p[2]).arg(p[3]);
    }
    return s.left(255);
}
