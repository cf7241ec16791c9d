/*
 * Keeps the variants of a message as objects whose inline setters store one member and then call
 * MarkDirty. The list owns its multiplexers, and each of them holds a plain pointer back to the
 * list, which is its way up to the symbol and the model. Variables and placed signals live inside
 * the multiplexer and get a pointer to it when it is built. LoadFrom and WriteToLibrary carry the
 * data in from and out to the library's interfaces.
 */
#pragma once
// TMultiplexor (one variant of a symbol's message: its value, data length, timing, variables
// and placed signals) and TMultiplexors, a symbol's list.

#include "symedit/model/ErrorObject.h"
#include "symedit/model/Signal.h"
#include "symedit/model/SymCollections.h"
#include "symedit/model/Variable.h"

#include <QByteArray>

#include <memory>
#include <vector>

struct IMultiplexer;
struct IMultiplexers;

namespace symedit {

class TMultiplexors;
class TSymbol;

// The name of the unnamed multiplexer of a symbol without field; a name of the file format,
// so not translated.
inline const QString &EmptyMuxName()
{
    // Built once, on the first call, and then shared, so the returned reference stays usable for
    // as long as the program runs normally.
    static const QString name = QStringLiteral("<Empty>");
    return name;
}

class TMultiplexor : public TErrorObject
{
public:
    explicit TMultiplexor(TMultiplexors *owner);
    ~TMultiplexor() override;

    TMultiplexors *Parent() const { return m_pOwner; }
    TSymbol *ParentSymbol() const;
    TAppSymbols *Root() const;
    TVariables &Variables() { return m_pVars; }
    const TVariables &Variables() const { return m_pVars; }
    TMessageSignals &Signals() { return m_pMsgSignals; }
    const TMessageSignals &Signals() const { return m_pMsgSignals; }

    const QString &Name() const { return m_strName; }
    bool SetName(const QString &name);
    const QString &LongName() const { return m_strLongName; }
    void SetLongName(const QString &v) { m_strLongName = v; MarkDirty(); }
    const QString &Comment() const { return m_strComment; }
    void SetComment(const QString &v) { m_strComment = v; MarkDirty(); }
    QString QualifiedName() const;
    QString ObjectName() const override { return QualifiedName(); }
    QString ListName(bool qualified) const { return qualified ? QualifiedName() : m_strName; }

    // The field (shared with the symbol): forward start, length, byte order.
    int ForwardStart() const { return m_nMuxStart; }
    int FileStart() const { return m_fMotorola ? MirrorStart() : m_nMuxStart; }
    // Start 0 is a real position, so only a negative start means none, while a length must be at
    // least 1. A new multiplexer has -1 for both and therefore no field.
    bool HasField() const { return m_nMuxStart >= 0 && m_nMuxLen > 0; }
    int MuxStart() const;
    void SetMuxStart(int display);
    int MuxLength() const { return m_nMuxLen; }
    void SetMuxLength(int length);
    bool IsMotorola() const { return m_fMotorola; }
    void SetIsMotorola(bool motorola);
    void SetMuxPosition(int start, int length);
    void CopyField(int start, int length, bool motorola);
    // The multiplexer value is kept in a 64-bit unsigned integer, so a field of this length still
    // fits it.
    int GetMaxMuxBitLength() const { return 64; }
    int SymbolBitLength() const;
    int GetMaxDataBits() const;

    // Gives -1 while every length is valid. The stored number survives underneath: with 8 stored
    // and the flag set this returns -1 and StoredDataLength() returns 8, and clearing the flag
    // brings the 8 back.
    int DataLength() const { return m_fIsAllDataLen ? -1 : m_nDataLen; }
    int StoredDataLength() const { return m_nDataLen; }
    void SetDataLength(int length);
    bool IsValidAllDataLength() const { return m_fIsAllDataLen; }
    void SetIsValidAllDataLength(bool v) { m_fIsAllDataLen = v; MarkDirty(); }
    int DisplayMode() const { return m_nDMode; }
    void SetDisplayMode(int v) { m_nDMode = v; MarkDirty(); }
    int SendPeriod() const { return m_nPeriod; }
    // A negative period is ignored and leaves the object unmarked; 0 is accepted. Timeout and
    // minimum interval keep the same rule.
    void SetSendPeriod(int v) { if (v >= 0) { m_nPeriod = v; MarkDirty(); } }
    int Timeout() const { return m_nTimeout; }
    void SetTimeout(int v) { if (v >= 0) { m_nTimeout = v; MarkDirty(); } }
    int MinInterval() const { return m_nMinInterval; }
    void SetMinInterval(int v) { if (v >= 0) { m_nMinInterval = v; MarkDirty(); } }
    QString MuxValue() const;
    // "1Fh", "0x1F", "$1F" or decimal; other text keeps the value.
    void SetMuxValue(const QString &text);
    std::uint64_t MuxValue_() const { return m_llMuxVal; }
    void SetMuxValue_(std::uint64_t v) { m_llMuxVal = v; MarkDirty(); }
    bool IsPaused() const { return m_fPaused; }
    void SetIsPaused(bool v) { m_fPaused = v; MarkDirty(); }
    bool IsTraced() const { return m_fTraced; }
    void SetIsTraced(bool v) { m_fTraced = v; MarkDirty(); }
    // -1 is stored for "no colour of its own" and read as 0xFEFEFE. SetColor turns 0xFEFEFE back
    // into -1, so writing back a colour just read does not make the default an explicit choice.
    int Color() const { return m_nColor == -1 ? 0xFEFEFE : m_nColor; }
    void SetColor(int c) { m_nColor = c == 0xFEFEFE ? -1 : c; MarkDirty(); }
    int StoredColor() const { return m_nColor; }
    bool IsVisible() const;

    // What the library keeps for a multiplexer and the editor carries through unchanged.
    int Repetitions() const { return m_nRepetitions; }
    void SetRepetitions(int v) { m_nRepetitions = v; MarkDirty(); }
    int StartDelay() const { return m_nStartDelay; }
    void SetStartDelay(int v) { m_nStartDelay = v; MarkDirty(); }
    int DefaultLength() const { return m_nDefaultLength; }
    void SetDefaultLength(int v) { m_nDefaultLength = v; MarkDirty(); }
    const QByteArray &DefaultData() const { return m_DefaultData; }
    void SetDefaultData(const QByteArray &d) { m_DefaultData = d; MarkDirty(); }

    void Assign(const TMultiplexor &source, const QString &newName = QString());
    // True means the name is refused; callers go on to SetName only when this returns false.
    bool CheckNewName(const QString &name) const;
    bool CheckMuxValue(int format);
    bool ValidateData(int format) override;
    int GetFreeBitStart(int bitLength, bool motorola, int dataType, bool resultAsIntel) const;
    int GetFreeBitStart(const TSignal &signal, bool resultAsIntel) const;
    // A placed signal takes an index when it is constructed and hands it back through
    // FreeColorIndex in its destructor, so the two calls have to stay paired.
    int NewColorIndex() { return m_pColorRefList.GetNextFreeIndex(); }
    void FreeColorIndex(int index) { m_pColorRefList.RemoveIndex(index); }
    void ResetToEmpty();
    QString CorrectNameForDBC();

    QString ErrorText() const override;
    QString ErrorProperty() const override;
    QString ErrorValue() const override;
    TReasonType ErrorReason() const override;
    static TReasonTypes CountingReasons();
    void MarkDirty() override;

    void LoadFrom(IMultiplexer *item);
    void WriteToLibrary(IMultiplexers *list) const;

    // One pass over this multiplexer and its variables, given the list-wide duplicate answers.
    void ValidateWith(int format, bool doubleValue, bool doubleLength);

private:
    int MirrorStart() const;

    // Not owned: the list holds this object by unique_ptr, so deleting through this pointer would
    // pull the object from under itself.
    TMultiplexors *m_pOwner;
    // Declared before the placed signals on purpose of lifetime: members are destroyed in reverse
    // order, and the destructors of the placements still call FreeColorIndex on this list.
    TIntRefCountList m_pColorRefList{64};
    // Receives the multiplexer while it is still being built. The members declared further down,
    // such as the name, do not exist yet at that moment, so the collection's constructor cannot
    // read them.
    TVariables m_pVars{this};
    TMessageSignals m_pMsgSignals{this};
    QString m_strName;
    QString m_strLongName;
    QString m_strComment;
    int m_nMuxStart = -1;
    int m_nMuxLen = -1;
    int m_nDMode = 2;
    int m_nDataLen = 8;
    int m_nPeriod = 0;
    int m_nTimeout = 0;
    int m_nMinInterval = 0;
    std::uint64_t m_llMuxVal = 0;
    int m_nColor = -1;
    bool m_fIsAllDataLen = false;
    bool m_fMotorola = false;
    bool m_fPaused = false;
    bool m_fTraced = false;
    int m_nRepetitions = 0;
    int m_nStartDelay = 0;
    int m_nDefaultLength = 0;
    QByteArray m_DefaultData;
};

// Holds the multiplexers of one symbol in order. Each lives in its own allocation, so raw pointers
// to them stay good when the vector grows and end only when the multiplexer itself is removed.
class TMultiplexors
{
public:
    explicit TMultiplexors(TSymbol *symbol) : m_pOwner(symbol) {}

    TSymbol *Parent() const { return m_pOwner; }
    int Count() const { return int(m_MuxList.size()); }
    // An index out of range gives nullptr instead of failing. TSignal::ValidForObject relies on
    // this when it asks for index 0 of a symbol that may have no multiplexer.
    TMultiplexor *GetMultiplexor(int i) const { return i >= 0 && i < Count() ? m_MuxList[size_t(i)].get() : nullptr; }
    bool IsEmpty() const;
    TMultiplexor *Add();
    TMultiplexor *Add(IMultiplexer *item);
    void Assign(const TMultiplexors &source);
    void Clear();
    bool ExistingMultiplexor(const QString &name) const;
    TMultiplexor *Clone(const TMultiplexor *source);
    void Delete(TMultiplexor *mux);
    void Validate(int format);
    bool CheckName(const QString &name, const TMultiplexor *self) const;
    int IndexOf(const TMultiplexor *m) const;
    // Iteration yields the unique_ptr elements, so loops must bind them by reference; a copy would
    // not compile.
    auto begin() const { return m_MuxList.begin(); }
    auto end() const { return m_MuxList.end(); }

    void LoadFrom(IMultiplexers *items);
    void WriteToLibrary(IMultiplexers *items) const;

private:
    TSymbol *m_pOwner;
    std::vector<std::unique_ptr<TMultiplexor>> m_MuxList;
};

} // namespace symedit
