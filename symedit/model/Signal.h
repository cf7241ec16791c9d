/*
 * Lets one signal be placed many times and keeps its placements in step with it. TSignals owns the
 * signals and TMessageSignals the placements of one multiplexer, while a TMessageSignal only
 * points to its signal and adds its own position, default value, output format, comment and colour
 * index. A change of byte order, type or length is put to the listeners through SignalChanging()
 * before it is applied and reported through SignalChanged() afterwards.
 */
#pragma once
// Stand-alone signals of format 6.0 (TSignal, TSignals) and their placements in multiplexers
// (TMessageSignal, TMessageSignals). A placement registers with its signal and adapts when
// the signal's byte order, type or length changes.

#include "symedit/model/CustomSignal.h"
#include "symedit/model/SymCollections.h"

struct ISignal;
struct ISignals;
struct IMessageSignal;
struct IMessageSignals;
struct ISymbols;

namespace symedit {

class TMessageSignals;
class TMultiplexor;
class TSignals;
class TSymbol;
class TVariable;

class TSignal : public TCustomSignal
{
public:
    explicit TSignal(TSignals *list);
    ~TSignal() override;

    TSignals *Parent() const { return m_pOwner; }
    TAppSymbols *Root() const override;
    QString QualifiedName() const override { return m_strName; }
    int Timeout() const { return m_nTimeout; }
    void SetTimeout(int v) { m_nTimeout = v; }

    void Assign(const TSignal &source, const QString &newName = QString());
    void Assign(const TVariable &source, const QString &newName = QString());
    void RefreshMinMaxValues() { ResetForDataType(); MarkDirty(); }
    void Include(ISignalListener *listener);
    void Exclude(ISignalListener *listener);
    // Counts the entries of the changing list alone. Nothing merges equal entries, so a listener
    // entered twice counts twice.
    int ListenerCount() const { return m_OnChangingLst.Count(); }

    void SetBitLength(int length) override;
    void SetDataType(int type) override;
    void SetIsMotorola(bool motorola) override;
    static bool AdjustBitLengthForType(int type, int &length);

    bool CheckNewName(const QString &name) const;
    bool ValidateData(int format) override;
    bool ValidForObject(TErrorObject *object, bool *alreadyExists = nullptr) const;
    bool UsedByItem() const;
    QString CorrectNameForDBC();
    void MarkDirty() override;

    void LoadFrom(ISignal *item);
    void WriteToLibrary(ISignals *list) const;

private:
    // Asks every placement, applies, tells every placement.
    template <class Apply>
    bool change(int kind, int newValue, Apply apply);

    TSignals *m_pOwner;
    int m_nTimeout = 0;
    // Both lists hold bare pointers and own nothing: a listener has to leave both before it is
    // destroyed, or the next change would call a dead object.
    TSymbolEventList m_OnChangingLst;
    TSymbolEventList m_OnChangedLst;
};

class TSignals
{
public:
    explicit TSignals(TAppSymbols *root) : m_pOwner(root) {}

    TAppSymbols *Parent() const { return m_pOwner; }
    int Count() const { return m_SigLst.Count(); }
    TSignal *GetSignal(int i) const { return m_SigLst.GetItem(i); }
    TSignal *Add();
    TSignal *Add(ISignal *item);
    void Assign(const TSignals &source);
    void Clear();
    // Compares bare names ignoring case, so with "Speed" in the list "SPEED" exists too.
    bool ExistingSignal(const QString &name) const { return m_SigLst.Exists(name, false); }
    TSignal *Clone(const TSignal *source);
    bool Delete(TSignal *s);
    bool GetSignalByName(const QString &name, TSignal *&s) const;
    void Validate(int format);
    bool CheckUniqueNames(TSignal *changed);
    bool CheckName(const QString &name, const TSignal *self) const;
    TSignal *FindSame(const TCustomSignal &other) const;
    // Name, long name, comment, unit, type, default, scaling, length, format, range, enum, byte
    // order, traced flag, decimal places and suspect number all equal.
    static bool IsSame(const TSignal &signal, const TCustomSignal &other);
    TSignal *Find(const QString &name, bool qualified) const { return m_SigLst.Find(name, qualified); }
    bool Exists(const QString &name, bool qualified) const { return m_SigLst.Exists(name, qualified); }
    // Text that is not a GUID, or is the null GUID, yields nullptr before any signal is looked at.
    TSignal *FindUnique(const QString &id) const { return m_SigLst.FindUnique(id); }
    // The elements are unique_ptr objects, which cannot be copied, so loop by reference. Adding or
    // deleting a signal inside the loop invalidates the iterators.
    auto begin() const { return m_SigLst.begin(); }
    auto end() const { return m_SigLst.end(); }

    void LoadFrom(ISymbols *lib);
    void LoadFrom(ISignals *items);
    void WriteToLibrary(ISymbols *lib) const;
    void Changed();

private:
    TAppSymbols *m_pOwner;
    TSymbolObjects<TSignal> m_SigLst;
};

class TMessageSignal : public TErrorObject, public ISignalListener
{
public:
    // Raises std::invalid_argument without a signal.
    TMessageSignal(TMessageSignals *list, TSignal *signal);
    TMessageSignal(TMessageSignals *list, const TMessageSignal *source);
    ~TMessageSignal() override;

    TMessageSignals *Parent() const { return m_pOwner; }
    TMultiplexor *ParentMultiplexer() const;
    TAppSymbols *Root() const;
    TSignal *Signal() const { return m_pSignal; }
    QString GetName() const;
    QString QualifiedName() const;
    QString ObjectName() const override { return QualifiedName(); }
    // TSymbolObjects calls this by name when it searches, so the signature must stay: true
    // compares the qualified name, false the bare one.
    QString ListName(bool qualified) const { return qualified ? QualifiedName() : GetName(); }

    int BitStart() const;
    void SetBitStart(int display);
    int BytePos() const { return m_nBytePos; }
    int BitPos() const { return m_nBitPos; }
    void SetPosition(int byte, int bit);
    // Counts bits from byte 0 whatever the byte order: byte 2, bit 3 gives 2 * 8 + 3 = 19. The
    // result is unique to a position only while the bit stays within 0 to 7.
    int ForwardStart() const { return m_nBytePos * 8 + m_nBitPos; }
    int FileStart() const;
    int ColorIndex() const { return m_nColorIndex; }
    QString DefaultValue() const;
    const QVariant &StoredDefault() const { return m_vDefValue; }
    // An invalid QVariant stands for no default of its own; a stored 0 or empty text is valid and
    // counts as set.
    bool DefaultValueSet() const { return m_vDefValue.isValid(); }
    bool SetDefaultValue(const QVariant &v);
    int OutputFormat() const;
    void SetOutputFormat(int v);
    bool OwnOutputFormat() const { return m_fOwnOFormat; }
    const QString &Comment() const { return m_strComment; }
    void SetComment(const QString &v) { m_strComment = v; MarkDirty(); }

    void Assign(const TMessageSignal &source);
    // Moves the placement (and its handlers) to another signal.
    bool AssignSignal(TSignal *signal);
    bool IsOutside(int limit) const;
    bool IsStartAllowedForType() const;
    bool CheckOutSide(int format) const;
    bool ValidateData(int format) override;
    QString ErrorText() const override;
    QString ErrorProperty() const override;
    QString ErrorValue() const override;
    TReasonType ErrorReason() const override;
    static TReasonTypes CountingReasons() { return reasonBits(rtSigOutOfDataLen, rtSigWrongBitPos); }
    void MarkDirty() override;

    // Asked before the signal is altered, so Signal() still shows the old state and the proposed
    // one is in newValue alone.
    bool SignalChanging(int kind, int newValue) override;
    void SignalChanged(int kind, bool changed) override;

    void LoadFrom(IMessageSignal *item);
    void WriteToLibrary(IMessageSignals *list) const;

private:
    void attach(TSignal *signal);
    // Takes no signal, so it depends on m_pSignal and has to run before that pointer is replaced;
    // otherwise the old signal would keep calling this placement.
    void detach();

    TMessageSignals *m_pOwner;
    // Not owned: the signal belongs to a TSignals list and must outlive the placement, which
    // reaches it through this pointer.
    TSignal *m_pSignal = nullptr;
    int m_nBitPos = 0;
    int m_nBytePos = 0;
    QVariant m_vDefValue;
    int m_nOFormat = 0;
    QString m_strComment;
    // -1 means no index. TIntRefCountList returns the same value when it has none to give, and its
    // RemoveIndex() ignores it.
    int m_nColorIndex = -1;
    bool m_fOwnOFormat = false;
};

class TMessageSignals
{
public:
    explicit TMessageSignals(TMultiplexor *mux) : m_pOwner(mux) {}

    TMultiplexor *Parent() const { return m_pOwner; }
    int Count() const { return m_MsgSigLst.Count(); }
    TMessageSignal *GetMessageSignal(int i) const { return m_MsgSigLst.GetItem(i); }
    // Places a signal; none when it cannot be placed here.
    TMessageSignal *Add(TSignal *signal);
    TMessageSignal *Add(const TMessageSignal *source);
    TMessageSignal *Add(IMessageSignal *item);
    void Assign(const TMessageSignals &source);
    void Clear();
    bool Delete(TMessageSignal *m);
    void RemoveMessageSignals(const TSignal *signal);
    bool GetAssignedSignals(const TSignal *signal, QStringList &names, std::vector<TMessageSignal *> *objects = nullptr) const;
    void Validate(int format);
    bool CheckUniqueNames(TMessageSignal *) { return false; }
    TSignal *FindSignal(IMessageSignal *item) const;
    TMessageSignal *Find(const QString &name, bool qualified) const { return m_MsgSigLst.Find(name, qualified); }
    bool Exists(const QString &name, bool qualified) const { return m_MsgSigLst.Exists(name, qualified); }
    auto begin() const { return m_MsgSigLst.begin(); }
    auto end() const { return m_MsgSigLst.end(); }

    void LoadFrom(IMessageSignals *items);
    void WriteToLibrary(IMessageSignals *items) const;

private:
    TMultiplexor *m_pOwner;
    // Owns the placements: erasing an entry runs ~TMessageSignal() at once, and pointers handed
    // out by GetMessageSignal() or Find() are dead from then on.
    TSymbolObjects<TMessageSignal> m_MsgSigLst;
};

} // namespace symedit
