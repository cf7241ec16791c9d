#pragma once
// The non-visual core of the bit-layout grid: the bands (items) of one frame, the numbering
// that turns a start bit, a length and a byte order into a run of cells, the layered cell map
// and the overlap test. TBitGridCore holds the geometry; the grid control derives from it and
// paints.
//
// Bit b (0 = least significant) of data byte B has the forward position B*8 + b and the
// MSB-first position B*8 + 7 - b. Row 0 is the header row, data byte B is row B + 1, bit columns
// are 1..8: under baNormal bit b sits in column 8 - b, under baInvert in column b + 1.

#include "symedit/model/SymRules.h"
#include "symedit/model/SymTypes.h"
#include "symedit/views/core/CellMap.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace symedit {

enum TBitAlignment { baNormal, baInvert };
enum TBitOverlapCheck { bocNormal, bocExtented };
enum TRefreshMode { rmNone, rmAdd, rmMoving, rmMoved, rmToggleFront, rmToggleBack, rmChange, rmAddBehindDLC };
enum TSelectDrawStyle { sdsSingleColor, sdsGradient, sdsGradientInvert };
enum TVariablesOption {
    voShowHiddenColor, voShowBehindDLC, voMergeColor, voOldDragNotAllow, voDragNotAllowColorMerge, voBitsOverlapping
};
using TVariablesOptions = std::uint8_t;
constexpr TVariablesOptions voBit(TVariablesOption o) { return TVariablesOptions(1u << o); }

struct TCell
{
    int Row = 0;
    int Col = 0;
    bool operator==(const TCell &) const = default;
};
struct TCellRange
{
    TCell FirstCell;
    TCell LastCell;
};

// The walks along a signal in forward positions: the model's own walks, so that the grid and
// the model agree on every bit.
inline int LastBitOf(int p, int length, bool motorola) { return EndBit(p, length, motorola); }
inline int FirstBitOf(int p, int length, bool motorola) { return StartBit(p, length, motorola); }
inline int MsbFirstPosition(int p) { return MirrorBit(p); }

class TBitGridCore;
class TVarItems;

class TVarItem
{
public:
    TVarItem(TVarItems *owner, bool isMux);

    TVarItems *Parent() const { return m_pOwner; }
    const QString &Name() const { return m_strName; }
    void SetName(const QString &name);
    const QString &Caption() const { return m_strCaption; }
    void SetCaption(const QString &caption);
    int Bitstart() const;
    void SetBitstart(int start);
    int Bitlength() const { return m_nBitLen; }
    void SetBitlength(int length);
    const TCellRange &CellPos() const { return m_CPos; }
    std::uint32_t Color() const { return m_Color; }
    void SetColor(std::uint32_t c) { m_Color = c; }
    bool IsMotorola() const { return m_fIsMotorola; }
    void SetIsMotorola(bool on);
    bool IsMultiplexer() const { return m_fIsMultiplexer; }
    void SetIsMultiplexer(bool on);
    bool Selected() const { return m_fIsSelected; }
    void SetSelected(bool on);
    void *Data() const { return m_pData; }
    void SetData(void *data) { m_pData = data; }
    // The list position; 0 for an item outside the list.
    int Index() const;
    // (msb, lsb) as the hint shows them, in the current display format.
    std::pair<int, int> GetMsbLsb() const;
    int BytePos() const { return m_nBytePos; }
    int BitPos() const { return m_nBitPos; }
    // Moves the anchor (byte, bit 0..7) and recomputes the cells.
    void SetAnchor(int byte, int bit) { setAnchor(byte, bit); }
    // Puts the anchor back without touching the cells (a refused move keeps showing its place).
    void KeepAnchor(int byte, int bit)
    {
        m_nBytePos = byte;
        m_nBitPos = bit;
    }
    // Anchor, length, cells and byte order of another item (the drag shadow).
    void CopyPlacement(const TVarItem &other);
    // Whether the walk from FirstCell goes to the right.
    bool WalksRight() const;
    // The cell after one step of the walk.
    TCell Step(TCell c) const;

private:
    friend class TVarItems;
    TBitGridCore *grid() const;
    void setAnchor(int byte, int bit);
    void calcLastCell();

    TVarItems *m_pOwner;
    QString m_strName;
    QString m_strCaption;
    int m_nBytePos = 0;
    int m_nBitPos = 0;
    int m_nBitLen = 1;
    TCellRange m_CPos{{1, 8}, {1, 8}};
    std::uint32_t m_Color = 0;
    bool m_fIsMotorola = false;
    bool m_fIsMultiplexer = false;
    bool m_fIsSelected = false;
    void *m_pData = nullptr;
    int m_nIndex = -1;
};

class TVarItems
{
public:
    explicit TVarItems(TBitGridCore *grid) : m_pGrid(grid) {}

    TBitGridCore *Grid() const { return m_pGrid; }
    int Count() const { return int(m_Items.size()); }
    TVarItem *GetItem(int index) const { return index >= 0 && index < Count() ? m_Items[size_t(index)].get() : nullptr; }
    bool HasMultiplexer() const { return GetMultiplexer() != nullptr; }
    TVarItem *GetMultiplexer() const;
    // Without regard to case; nullptr when none.
    TVarItem *ItemOf(const QString &name) const;
    TVarItem *ItemOfEx(const QString &caption) const;
    TVarItem *ItemAtCell(int col, int row) const;
    // The item shown in a cell (layer 0) and whether others lie behind it.
    int FrontEntry(int row, int col) const { return m_CellMatrix.Entry(0, row, col); }
    bool HasHiddenItems(int row, int col) const;

    TVarItem *Add(bool isMux);
    TVarItem *Add(int bitStart, int bitLen, bool motorola);
    // Removes the item's cells and renumbers the map at once, so that no entry names a moved
    // or removed item.
    void Delete(int index);
    void Clear();
    // Drops items from the end (with their cells) until count remain.
    void Truncate(int count);

    const TCellMap &CellMatrix() const { return m_CellMatrix; }

    // The map operations of the grid's refresh modes.
    void PlaceItem(TVarItem *item);
    void UnplaceItem(TVarItem *item);
    void ToggleFront(TVarItem *item);
    void ToggleBack(TVarItem *item);
    void Rebuild();
    // Whether two items share a cell, by the grid's overlap check.
    bool ItemsOverlap(const TVarItem *a, const TVarItem *b) const;
    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }

private:
    void renumber(int from);
    TVarItem *append(std::unique_ptr<TVarItem> item);

    TBitGridCore *m_pGrid;
    std::vector<std::unique_ptr<TVarItem>> m_Items;
    TCellMap m_CellMatrix;
};

// The grid's variables object: the item list, the display format, colours and options.
class TBitGridVariables
{
public:
    explicit TBitGridVariables(TBitGridCore *grid) : m_pOwner(grid), m_pVarItems(grid) {}

    TBitGridCore *Parent() const { return m_pOwner; }
    TVarItems &Items() { return m_pVarItems; }
    const TVarItems &Items() const { return m_pVarItems; }
    TMotorolaFormat MotorolaFormat() const { return m_MotorolaFrmt; }
    void SetMotorolaFormat(TMotorolaFormat f) { m_MotorolaFrmt = f; }
    TIntelFormat IntelFormat() const { return m_IntelFrmt; }
    void SetIntelFormat(TIntelFormat f) { m_IntelFrmt = f; }
    std::uint32_t DefaultColor() const { return m_GColor; }
    void SetDefaultColor(std::uint32_t c) { m_GColor = c; }
    std::uint32_t SelectColor() const { return m_GSelColor; }
    void SetSelectColor(std::uint32_t c);
    TSelectDrawStyle SelectColorStyle() const { return m_GSelStyle; }
    void SetSelectColorStyle(TSelectDrawStyle s);
    int SelectLine() const { return m_SelWidth; }
    void SetSelectLine(int w);
    int MaxCount() const { return m_nMaxCount; }
    void SetMaxCount(int n);
    TVariablesOptions Options() const { return m_VarOptions; }
    bool HasOption(TVariablesOption o) const { return m_VarOptions & voBit(o); }
    void SetOptions(TVariablesOptions o);
    bool AnySelected() const { return Selected() != nullptr; }
    TVarItem *Selected() const;
    bool DeSelect();

private:
    TBitGridCore *m_pOwner;
    TVarItems m_pVarItems;
    TMotorolaFormat m_MotorolaFrmt = mfForwardMSB;
    TIntelFormat m_IntelFrmt = ifStandard;
    std::uint32_t m_GColor = 65535;
    std::uint32_t m_GSelColor = 255;
    TSelectDrawStyle m_GSelStyle = sdsSingleColor;
    int m_SelWidth = 1;
    int m_nMaxCount = kMaxGridItems;
    TVariablesOptions m_VarOptions = voBit(voOldDragNotAllow);
};

// The grid's geometry and its refresh, without painting: the control derives and repaints in
// the hooks.
class TBitGridCore
{
public:
    TBitGridCore();
    virtual ~TBitGridCore() = default;

    TBitGridVariables &Variables() { return m_Variables; }
    const TBitGridVariables &Variables() const { return m_Variables; }
    TVarItems &Items() { return m_Variables.Items(); }
    const TVarItems &Items() const { return m_Variables.Items(); }

    int ByteCount() const { return m_nByteCount; }
    // 1..kJ1939MaxBytes rows (0 or less ignored); DataLength follows when above; the map is rebuilt.
    void SetByteCount(int n);
    int DataLength() const { return m_nDataLength; }
    // Only 0..ByteCount is taken; another value is ignored.
    void SetDataLength(int n);
    bool AutoDataLength() const { return m_fAutoDataLength; }
    // Rebuilds the map: the rows behind the data length change with it.
    void SetAutoDataLength(bool on);
    TBitAlignment BitAlignment() const { return m_BitAlignment; }
    // Items keep their anchors; their cells and the map follow.
    void SetBitAlignment(TBitAlignment a);
    TBitOverlapCheck BitOverlapCheck() const { return m_BitOverlapCheck; }
    void SetBitOverlapCheck(TBitOverlapCheck c) { m_BitOverlapCheck = c; }
    // The column of bit b (0..7).
    int ColOfBit(int bit) const { return m_BitAlignment == baNormal ? 8 - bit : bit + 1; }
    int BitOfCol(int col) const { return m_BitAlignment == baNormal ? 8 - col : col - 1; }

    // The map part of a refresh, then the repaint (none for rmNone).
    void Refresh(TRefreshMode mode, TVarItem *item);
    void Refresh() { Refresh(rmChange, nullptr); }
    void BeginUpdate() { ++m_nUpdate; }
    void EndUpdate();
    bool Updating() const { return m_nUpdate > 0; }

protected:
    virtual void RepaintGrid() {}
    // After a rebuild for the selected item (the state bar follows).
    virtual void SelectedChanged(TVarItem *) {}
    virtual void DataLengthChanged() {}
    // The row count changed or an update ended: a view sizes its cells and scroll range again.
    virtual void LayoutChanged() {}

private:
    int m_nByteCount = 8;
    int m_nDataLength = 8;
    bool m_fAutoDataLength = false;
    TBitAlignment m_BitAlignment = baNormal;
    TBitOverlapCheck m_BitOverlapCheck = bocNormal;
    int m_nUpdate = 0;
    TBitGridVariables m_Variables;
};

} // namespace symedit
