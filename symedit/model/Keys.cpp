/*
 * Keeps three things in step for the function keys of a model: the key lists, the mask of taken
 * numbers and the model's dirty mark. Numbers are claimed and released through Use, which also
 * marks the model; the message and macro setters report through NoteChange. A message key links
 * its CAN message to a model symbol: FindSymbolForID sets the link from id and length, and
 * CheckUsingSymbol tests it against the whole message, data included. A key copied between models
 * needs a new lookup, as the copied link points into the source's model.
 */
#include "symedit/model/Keys.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymRules.h"

namespace symedit {

QString TKey::Key_() const { return ZentFormat(SYMObj_FunctionKeyFmt, {m_nFuncIdx}); }

// Takes up to two digits after the first character, so "F12" gives 12. The key's present number
// counts as taken too, so setting "F5" on the F5 key returns false and changes nothing.
bool TKey::SetKey_(const QString &text)
{
    bool ok = false;
    const int n = text.mid(1, 2).toInt(&ok);
    if (text.isEmpty() || !ok || n < 2 || n > 12 || !m_pOwner || m_pOwner->IsUsed(n))
        return false;
    // The old bit has to be cleared, or that number would stay missing from GetFreeFunctionKeys.
    // Use marks the model as changed, so no NoteChange follows.
    m_pOwner->Use(m_nFuncIdx, false);
    m_pOwner->Use(n, true);
    m_nFuncIdx = n;
    return true;
}

void TKey::NoteChange() const
{
    if (m_pOwner && m_pOwner->Owner())
        m_pOwner->Owner()->MarkRootDirty(false);
}

void TMessageKey::changed() { NoteChange(); }

void TMacroKey::SetMacro(const QString &name)
{
    m_strName = name;
    NoteChange();
}

TMessageKey::TMessageKey(TKeys *owner, const TCANMessage &msg) : TKey(owner), m_MessageData(msg) { FindSymbolForID(); }

QString TMessageKey::UsedSymbolName() const { return m_pUsedSym ? m_pUsedSym->Name() : QString(); }

void TMessageKey::SetSymbol(TSymbol *s)
{
    m_pUsedSym = s;
    if (s)
        m_MessageData.CanId = s->CANIdAsInt();
    changed();
}

QString TMessageKey::CANId_() const
{
    const TAppSymbols *root = m_pOwner ? m_pOwner->Owner() : nullptr;
    if (root && root->NumberFormat() != nfHexadecimal)
        return QString::number(m_MessageData.CanId);
    // Three digits hold an 11-bit id and eight a 29-bit one: id 256 reads "100h" as standard and
    // "00000100h" as extended.
    return QString::number(std::uint32_t(m_MessageData.CanId), 16).toUpper().rightJustified(IsExtended() ? 8 : 3, QLatin1Char('0')) +
           QLatin1Char('h');
}

void TMessageKey::SetCANId_(const QString &text)
{
    if (text.isEmpty())
        return;
    const TAppSymbols *root = m_pOwner ? m_pOwner->Owner() : nullptr;
    std::int32_t id = 0;
    if (!root || root->NumberFormat() == nfHexadecimal) {
        std::int64_t v = 0;
        id = ReadHexText(text, v) ? std::int32_t(v) : 0;
    } else if (!ReadInt32(text, id)) {
        id = 0;
    }
    // 2047 is the largest 11-bit id, so 2048 and above turn the extended flag on. A smaller id
    // leaves the flag alone, because low ids are valid in both kinds.
    if (std::uint32_t(id) >= 2048)
        m_MessageData.MsgType |= 2;
    m_MessageData.CanId = id;
    FindSymbolForID();
    changed();
}

void TMessageKey::SetDLC_(int dlc)
{
    if (dlc >= 0 && dlc <= 8) {
        m_MessageData.DLC = dlc;
        changed();
    }
}

void TMessageKey::SetIsExtended(bool on)
{
    if (on)
        m_MessageData.MsgType |= 2;
    else {
        m_MessageData.MsgType &= ~2;
        // Without the flag the id must fit 11 bits: extended id 5000 becomes 2047, while 300 is
        // kept.
        if (std::uint32_t(m_MessageData.CanId) >= 2048)
            m_MessageData.CanId = 2047;
    }
    changed();
}

void TMessageKey::SetIsRTR(bool on)
{
    m_MessageData.MsgType = on ? m_MessageData.MsgType | 1 : m_MessageData.MsgType & ~1;
    changed();
}

std::uint8_t TMessageKey::DataByte(int i) const
{
    if (i < 0 || i > 7)
        return 0;
    // Byte 0 is the lowest byte of DataLo and byte 4 the lowest of DataHi: with DataLo 0x44332211,
    // byte 1 is 0x22.
    const std::uint32_t word = std::uint32_t(i < 4 ? m_MessageData.DataLo : m_MessageData.DataHi);
    return std::uint8_t(word >> ((i % 4) * 8));
}

QString TMessageKey::DataText(int i) const
{
    if (i >= m_MessageData.DLC)
        return QStringLiteral("00");
    return QString::number(DataByte(i), 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

bool TMessageKey::SetDataText(int i, const QString &text)
{
    std::int64_t v;
    if (i < 0 || i > 7 || !ReadHexText(text, v) || v < 0 || v > 255)
        return false;
    std::int32_t &word = i < 4 ? m_MessageData.DataLo : m_MessageData.DataHi;
    const int shift = (i % 4) * 8;
    // Clears the one byte, then puts the new value in its place: "A7" for byte 5 shifts by 8 and
    // lands in bits 8 to 15 of DataHi.
    word = std::int32_t((std::uint32_t(word) & ~(0xFFu << shift)) | (std::uint32_t(v) << shift));
    changed();
    return true;
}

void TMessageKey::Assign(const TMessageKey &s)
{
    m_nFuncIdx = s.m_nFuncIdx;
    m_pUsedSym = s.m_pUsedSym;
    m_MessageData = s.m_MessageData;
}

void TMessageKey::CopyTo(TMessageKey &d) const
{
    d.m_pUsedSym = m_pUsedSym;
    d.m_MessageData = m_MessageData;
    d.m_pOwner = m_pOwner;
    d.m_nFuncIdx = m_nFuncIdx;
}

void TMessageKey::FindSymbolForID()
{
    m_pUsedSym = nullptr;
    const TAppSymbols *root = m_pOwner ? m_pOwner->Owner() : nullptr;
    if (!root)
        return;
    for (const auto &s : *root) {
        if (s->Direction() == dirReceive || s->SymbolType() == stJ1939PG || s->IsFD() ||
            (s->SymbolType() == stStandard && IsExtended()))
            continue;
        // Only the two ends of the symbol's id range are compared here. The first symbol that
        // matches ends the search even when none of its multiplexors has the message's length; the
        // key then has no symbol.
        if (s->CANIdAsInt() == m_MessageData.CanId || s->CANIdHiAsInt() == m_MessageData.CanId) {
            for (const auto &m : s->Multiplexors())
                if (m->DataLength() == m_MessageData.DLC)
                    m_pUsedSym = s.get();
            return;
        }
    }
}

// Keeps a symbol already set, else takes the first whose id range holds the message id. The link
// survives only if the id kind agrees, a multiplexor has the message's length and FindMux succeeds
// for the data. With a range of 100h to 1FFh, id 150h is found here but not by FindSymbolForID.
bool TMessageKey::CheckUsingSymbol()
{
    const TAppSymbols *root = m_pOwner ? m_pOwner->Owner() : nullptr;
    if (!m_pUsedSym && root)
        for (const auto &s : *root)
            if (s->SymbolType() != stJ1939PG && s->Direction() != dirReceive && s->IsExtended() == IsExtended() &&
                s->CANIdAsInt() <= m_MessageData.CanId && m_MessageData.CanId <= s->CANIdHiAsInt()) {
                m_pUsedSym = s.get();
                break;
            }
    bool ok = false;
    if (m_pUsedSym && m_pUsedSym->IsExtended() == IsExtended()) {
        bool hasLength = false;
        for (const auto &m : m_pUsedSym->Multiplexors())
            hasLength = hasLength || m->DataLength() == m_MessageData.DLC;
        const std::uint64_t data = MakeInt64(m_MessageData.DataLo, m_MessageData.DataHi);
        ok = hasLength && m_pUsedSym->FindMux(m_MessageData.CanId, m_MessageData.MsgType, m_MessageData.DLC, data);
    }
    if (!ok)
        m_pUsedSym = nullptr;
    return ok;
}

// ---- TKeys ----

void TKeys::Use(int index, bool on)
{
    if (index < 0 || index > 15)
        return;
    m_KeyMask = on ? std::uint16_t(m_KeyMask | (1u << index)) : std::uint16_t(m_KeyMask & ~(1u << index));
    if (m_pOwner)
        m_pOwner->MarkRootDirty(false);
}

int TKeys::firstFree() const
{
    for (int n = 2; n <= 12; ++n)
        if (!IsUsed(n))
            return n;
    return -1;
}

void TKeys::Clear()
{
    while (!m_MessageList.empty()) {
        Use(m_MessageList.back()->KeyIndex_(), false);
        m_MessageList.pop_back();
    }
    while (!m_MacroList.empty()) {
        Use(m_MacroList.back()->KeyIndex_(), false);
        m_MacroList.pop_back();
    }
    m_KeyMask = 0;
}

void TKeys::Assign(const TKeys &source)
{
    // source must be another object, since this one is emptied before the copying. The symbols
    // have to be in the model by then, or the lookup below finds none.
    Clear();
    for (const auto &k : source.m_MessageList) {
        auto c = std::make_unique<TMessageKey>(this);
        c->Assign(*k);
        // The copy's symbol is found again in this model.
        c->FindSymbolForID();
        Use(k->KeyIndex_(), true);
        m_MessageList.push_back(std::move(c));
    }
    for (const auto &k : source.m_MacroList) {
        auto c = std::make_unique<TMacroKey>(this);
        c->Assign(*k);
        Use(k->KeyIndex_(), true);
        m_MacroList.push_back(std::move(c));
    }
}

TMessageKey *TKeys::AddMessageKey()
{
    const int n = firstFree();
    if (n < 0)
        return nullptr;
    return AddMessageKey(n, TCANMessage());
}

TMacroKey *TKeys::AddMacroKey()
{
    const int n = firstFree();
    if (n < 0)
        return nullptr;
    return AddMacroKey(n, QString());
}

// index isn't checked here, so the caller passes a free one. The constructor already looks up the
// symbol for msg.
TMessageKey *TKeys::AddMessageKey(int index, const TCANMessage &msg)
{
    auto k = std::make_unique<TMessageKey>(this, msg);
    k->SetKeyIndex(index);
    Use(index, true);
    m_MessageList.push_back(std::move(k));
    return m_MessageList.back().get();
}

TMacroKey *TKeys::AddMacroKey(int index, const QString &name)
{
    auto k = std::make_unique<TMacroKey>(this, name);
    k->SetKeyIndex(index);
    Use(index, true);
    m_MacroList.push_back(std::move(k));
    return m_MacroList.back().get();
}

void TKeys::GetFreeFunctionKeys(QStringList &list) const
{
    list.clear();
    for (int n = 2; n <= 12; ++n)
        if (!IsUsed(n))
            list << ZentFormat(SYMObj_FunctionKeyFmt, {n});
}

bool TKeys::DeleteMessageKey(TMessageKey *key)
{
    for (size_t i = 0; i < m_MessageList.size(); ++i)
        if (m_MessageList[i].get() == key) {
            // Erasing destroys the key, so its number is read and released first.
            Use(key->KeyIndex_(), false);
            m_MessageList.erase(m_MessageList.begin() + long(i));
            return true;
        }
    return false;
}

bool TKeys::DeleteMacroKey(TMacroKey *key)
{
    for (size_t i = 0; i < m_MacroList.size(); ++i)
        if (m_MacroList[i].get() == key) {
            Use(key->KeyIndex_(), false);
            m_MacroList.erase(m_MacroList.begin() + long(i));
            return true;
        }
    return false;
}

// To be called before the symbol is destroyed, as the keys hold plain pointers to it.
void TKeys::ForgetSymbol(const TSymbol *s)
{
    for (const auto &k : m_MessageList)
        k->ForgetSymbol(s);
}

} // namespace symedit
