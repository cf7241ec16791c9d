#pragma once
// TVariable (a value inside a multiplexer's data, or a virtual variable of format 5.0) and
// TVariables, the list of a multiplexer or of the root.

#include "symedit/model/CustomSignal.h"
#include "symedit/model/NodeSlab.h"
#include "symedit/model/SymCollections.h"

struct IVariable;
struct IVariables;
struct ISymbols;

namespace symedit {

class TMessageSignal;
class TMultiplexor;
class TVariables;

class TVariable : public TCustomSignal
{
public:
    // A new normal variable starts at the multiplexer's first free start of a 1-bit field.
    explicit TVariable(TVariables *list, bool placeAtFreeStart = true);
    ~TVariable() override;
    // A file's variables come and go by the ten thousand: from slabs, not one block each.
    static void *operator new(std::size_t size) { return TNodeSlab::Allocate(size); }
    static void operator delete(void *block) noexcept { TNodeSlab::Free(block); }

    TVariables *Parent() const { return m_pOwner; }
    TMultiplexor *ParentMultiplexer() const;
    TAppSymbols *Root() const override;
    TVariableType VarType() const { return m_eType; }
    bool IsVirtual() const { return m_eType == vtVirtual; }
    QString QualifiedName() const override;
    QString ListName(bool qualified) const { return TCustomSignal::ListName(qualified); }
    int Index() const;

    // Start in display numbering (-1 for virtual variables); the setter keeps the field inside
    // the maximum data bits.
    int BitStart() const;
    void SetBitStart(int display);
    int BytePos() const { return m_nBytePos; }
    int BitPos() const { return m_nBitPos; }
    void SetPosition(int byte, int bit);
    int ForwardStart() const { return m_nBytePos * 8 + m_nBitPos; }
    // Intel: forward; Motorola: MSB-first (the symbol file's numbering).
    int FileStart() const { return m_fMotorola ? m_nBytePos * 8 + 7 - m_nBitPos : ForwardStart(); }
    int MaxBitLength() const;
    bool IsStandard() const { return m_fStandard; }
    void SetIsStandard(bool on);
    int ColorIndex() const { return m_nColorIndex; }
    const QString &MarkChar() const { return m_strMarkChar; }
    void SetMarkChar(const QString &v) { m_strMarkChar = v; MarkDirty(); }
    bool IsJ1939() const;
    std::uint64_t Mask() const { return m_llMask; }

    bool SetName(const QString &name) override;
    void SetDataType(int type) override;
    void SetBitLength(int length) override;
    void SetIsMotorola(bool motorola) override;
    // Adjusts length (and, with move, the position) to the type; false refuses the type.
    bool AdjustBitLengthForType(int type, int &length, bool move);

    void Assign(const TVariable &source, const QString &newName, bool checkBitStart);
    void Assign(const TMessageSignal &source);
    void RefreshMinMaxValues() { ResetForDataType(); MarkDirty(); }

    void GetValueText(QString &text, const TCANMessage &msg) const;
    QString GetRangeText() const;
    bool SetValueText(TCANMessage &msg, const QString &text) const;

    bool IsOutside(int limit) const;
    bool CheckOutSide(int format) const;
    bool CheckNewName(const QString &name) const;
    bool ValidateData(int format) override;
    QString ErrorValue() const override;
    QString CorrectNameForDBC();
    void MarkDirty() override;

    void LoadFrom(IVariable *item);
    void WriteToLibrary(IVariables *list) const;
    void RecalcMasks();

    // The name the unique-name index holds for this variable.
    QString m_indexedName;

protected:
    int RangeBits() const override { return IsVirtual() ? 32 : m_nBitLen; }
    bool IsVirtualLike() const override { return IsVirtual(); }

private:
    friend class TVariables;
    void reindexName();
    void placeAtFreeStart();

    TVariables *m_pOwner;
    TVariableType m_eType;
    QString m_strMarkChar;
    int m_nBytePos = 0;
    int m_nBitPos = 0;
    bool m_fStandard = false;
    std::uint64_t m_llMask = 0;
    std::uint64_t m_llSignCheckMask = 0;
    std::uint64_t m_llSignExtendMask = 0;
    int m_nColorIndex = -1;
};

class TVariables
{
public:
    explicit TVariables(TMultiplexor *mux) : m_pMux(mux) {}
    explicit TVariables(TAppSymbols *root) : m_pRoot(root) {}

    int Count() const { return m_VarLst.Count(); }
    TVariable *GetVariable(int i) const { return m_VarLst.GetItem(i); }
    TMultiplexor *Parent() const { return m_pMux; }
    TAppSymbols *Symbols() const;
    TVariableType Type_() const { return m_pMux ? vtNormal : m_pRoot ? vtVirtual : vtNone; }
    int SymbolType_() const;
    int Format() const;

    // A new variable; none under formats below 5.0 when the list holds 64 already.
    TVariable *Add();
    // A variable read from a file: always taken (a list beyond 64 is flagged, not cut).
    TVariable *Add(IVariable *item);
    TVariable *AddCopy(const TVariable &source, const QString &newName, bool checkBitStart);
    void Assign(const TVariables &source);
    void Clear();
    bool ExistingVariable(const QString &name) const;
    TVariable *Clone(const TVariable *source);
    bool Delete(TVariable *v);
    bool GetVariableByName(const QString &name, TVariable *&v) const;
    void Validate(int format);
    bool CheckUniqueNames(TVariable *changed);
    bool CheckName(const QString &name, const TVariable *self) const;
    TVariable *Find(const QString &name, bool qualified) const { return m_VarLst.Find(name, qualified); }
    bool Exists(const QString &name, bool qualified) const { return m_VarLst.Exists(name, qualified); }
    TVariable *FindUnique(const QString &id) const { return m_VarLst.FindUnique(id); }
    int IndexOf(const TVariable *v) const { return m_VarLst.IndexOf(v); }
    auto begin() const { return m_VarLst.begin(); }
    auto end() const { return m_VarLst.end(); }

    void LoadFrom(IVariables *items);
    void WriteToLibrary(IVariables *items) const;
    void WriteVirtualToLibrary(ISymbols *lib) const;
    void Changed();

private:
    TMultiplexor *m_pMux = nullptr;
    TAppSymbols *m_pRoot = nullptr;
    TSymbolObjects<TVariable> m_VarLst;
};

} // namespace symedit
