/*
 * Holds the function keys of one model. TKeys owns the message keys and the macro keys in two
 * lists and keeps one mask of taken numbers for both, so a number used by a macro isn't offered to
 * a message. Each key points back to its TKeys, and that to the model, which is how a change in a
 * key reaches the model's dirty mark.
 */
#pragma once
// Function keys F2 to F12 of format 3.1: a key sends a CAN message or runs a macro.

#include "symedit/model/SymTypes.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace symedit {

class TAppSymbols;
class TKeys;
class TMultiplexor;
class TSymbol;

class TKey
{
public:
    explicit TKey(TKeys *owner) : m_pOwner(owner) {}
    virtual ~TKey() = default;

    TKeys *Owner() const { return m_pOwner; }
    int KeyIndex_() const { return m_nFuncIdx; }
    QString Key_() const;
    // Moves the key to a free function key ("F5"); false when taken or unreadable.
    bool SetKey_(const QString &text);
    // Counts a change of the file the key belongs to.
    void NoteChange() const;
    // Stores the number only; the caller sets the bit through Use as well, as AddMessageKey does.
    void SetKeyIndex(int index) { m_nFuncIdx = index; }

protected:
    TKeys *m_pOwner;
    int m_nFuncIdx = 0;
};

class TMessageKey : public TKey
{
public:
    explicit TMessageKey(TKeys *owner) : TKey(owner) {}
    TMessageKey(TKeys *owner, const TCANMessage &msg);

    TSymbol *Symbol() const { return m_pUsedSym; }
    bool UsedSymbol() const { return m_pUsedSym != nullptr; }
    QString UsedSymbolName() const;
    void SetSymbol(TSymbol *s);
    const TCANMessage &CANMsg() const { return m_MessageData; }
    // Replaces the whole message without a new symbol search; FindSymbolForID or CheckUsingSymbol
    // brings the link in line with it.
    void SetCANMsg(const TCANMessage &m) { m_MessageData = m; changed(); }

    QString CANId_() const;
    void SetCANId_(const QString &text);
    int DLC_() const { return m_MessageData.DLC; }
    void SetDLC_(int dlc);
    // Value 2 in MsgType marks a 29-bit id and value 1 a remote request, so 3 means both.
    bool IsExtended() const { return m_MessageData.MsgType & 2; }
    void SetIsExtended(bool on);
    bool IsRTR() const { return m_MessageData.MsgType & 1; }
    void SetIsRTR(bool on);
    std::uint8_t DataByte(int i) const;
    QString DataText(int i) const;
    bool SetDataText(int i, const QString &text);

    void Assign(const TMessageKey &source);
    void CopyTo(TMessageKey &dest) const;
    bool ValidateData() const { return true; }
    bool CheckUsingSymbol();
    void FindSymbolForID();
    // Forgets a symbol that is being deleted.
    void ForgetSymbol(const TSymbol *s) { if (m_pUsedSym == s) m_pUsedSym = nullptr; }

private:
    void changed();

    // Not owned: points to a symbol of the model, or is null when none is linked.
    TSymbol *m_pUsedSym = nullptr;
    TCANMessage m_MessageData;
};

class TMacroKey : public TKey
{
public:
    explicit TMacroKey(TKeys *owner, const QString &name = QString()) : TKey(owner), m_strName(name) {}
    const QString &Macro() const { return m_strName; }
    void SetMacro(const QString &name);
    void Assign(const TMacroKey &source) { m_nFuncIdx = source.m_nFuncIdx; m_strName = source.m_strName; }
    bool ValidateData() const { return true; }

private:
    QString m_strName;
};

class TKeys
{
public:
    explicit TKeys(TAppSymbols *root) : m_pOwner(root) {}

    TAppSymbols *Owner() const { return m_pOwner; }
    int MessageCount() const { return int(m_MessageList.size()); }
    int MacroCount() const { return int(m_MacroList.size()); }
    TMessageKey *GetMessageKey(int i) const { return i >= 0 && i < MessageCount() ? m_MessageList[size_t(i)].get() : nullptr; }
    TMacroKey *GetMacroKey(int i) const { return i >= 0 && i < MacroCount() ? m_MacroList[size_t(i)].get() : nullptr; }
    void Clear();
    void Assign(const TKeys &source);
    // Takes the lowest free number; null when all eleven from F2 to F12 are taken.
    TMessageKey *AddMessageKey();
    TMacroKey *AddMacroKey();
    TMessageKey *AddMessageKey(int index, const TCANMessage &msg);
    TMacroKey *AddMacroKey(int index, const QString &name);
    void GetFreeFunctionKeys(QStringList &list) const;
    bool DeleteMessageKey(TMessageKey *key);
    bool DeleteMacroKey(TMacroKey *key);
    bool IsUsed(int index) const { return m_KeyMask & (1u << index); }
    std::uint16_t KeyMask() const { return m_KeyMask; }
    void Use(int index, bool on);
    void ForgetSymbol(const TSymbol *s);

private:
    int firstFree() const;

    TAppSymbols *m_pOwner;
    // Owning pointers, so a key keeps its address when the list grows or another key is deleted.
    std::vector<std::unique_ptr<TMessageKey>> m_MessageList;
    std::vector<std::unique_ptr<TMacroKey>> m_MacroList;
    // Bit n is set while Fn is taken: F2 and F5 together give 0x24.
    std::uint16_t m_KeyMask = 0;
};

} // namespace symedit
