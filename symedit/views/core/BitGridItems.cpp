/*
 * Turns an item's anchor, length and byte order into a run of grid cells and records them in a
 * layered map, where overlapping items lie behind one another. An item stores its anchor as byte
 * and bit, whatever display format its start bit is read or written in. Map entries are list
 * positions, so the list, the items' indexes and the map have to change together.
 * TBitGridCore::Refresh picks the map operation by mode and then repaints; between BeginUpdate and
 * the matching EndUpdate it does nothing, and the map is rebuilt once at the end.
 */
#include "symedit/views/core/BitGridItems.h"

#include <algorithm>

namespace symedit {

// --- TVarItem -------------------------------------------------------------------------------

TVarItem::TVarItem(TVarItems *owner, bool isMux) : m_pOwner(owner), m_fIsMultiplexer(isMux)
{
    if (grid())
        m_Color = grid()->Variables().DefaultColor();
}

TBitGridCore *TVarItem::grid() const { return m_pOwner ? m_pOwner->Grid() : nullptr; }

// An unlisted item (-1) reads as 0, which is also a real position, so code that writes to the map
// tests m_nIndex itself first.
int TVarItem::Index() const { return m_nIndex < 0 ? 0 : m_nIndex; }

// The anchor is the most significant bit of a Motorola item and the least significant bit of an
// Intel item. Under baNormal high bits are on the left, so Motorola runs right and Intel runs
// left; baInvert swaps both. Without a grid baNormal is assumed.
bool TVarItem::WalksRight() const
{
    const bool normal = !grid() || grid()->BitAlignment() == baNormal;
    return m_fIsMotorola == normal;
}

// Both directions go on to the next byte row at the edge: walking right, row 1 column 8 leads to
// row 2 column 1; walking left, row 1 column 1 leads to row 2 column 8. The row is not limited
// here, so callers check it.
TCell TVarItem::Step(TCell c) const
{
    if (WalksRight()) {
        if (++c.Col > 8) {
            c.Col = 1;
            ++c.Row;
        }
    } else if (--c.Col < 1) {
        c.Col = 8;
        ++c.Row;
    }
    return c;
}

// Changes the item's own cells only, not the map. UnplaceItem finds entries by walking the current
// cells, so a listed item must be unplaced before its anchor moves, or the map rebuilt afterwards.
// Byte 2, bit 3 gives row 3, column 5 under baNormal.
void TVarItem::setAnchor(int byte, int bit)
{
    m_nBytePos = byte;
    m_nBitPos = bit;
    m_CPos.FirstCell = {byte + 1, grid() ? grid()->ColOfBit(bit) : 8 - bit};
    calcLastCell();
}

// Index, name and selection are not taken over, so a copy outside the list stays out of the map.
void TVarItem::CopyPlacement(const TVarItem &other)
{
    m_nBytePos = other.m_nBytePos;
    m_nBitPos = other.m_nBitPos;
    m_nBitLen = other.m_nBitLen;
    m_CPos = other.m_CPos;
    m_fIsMotorola = other.m_fIsMotorola;
    m_Color = other.m_Color;
}

// The first cell counts as one bit, hence length - 1 steps. An Intel item of 10 bits at byte 0,
// bit 0 under baNormal fills row 1 from column 8 to 1 and ends at row 2, column 7.
void TVarItem::calcLastCell()
{
    TCell c = m_CPos.FirstCell;
    for (int i = 1; i < m_nBitLen; ++i)
        c = Step(c);
    m_CPos.LastCell = c;
}

// Inverse of SetBitstart. Byte 1, bit 2 reads as 10 in forward counting and as 13 in sequential
// counting. Under mfForwardLSB the start is the far end of the walk, so it depends on the length
// as well.
int TVarItem::Bitstart() const
{
    const int p = m_nBytePos * 8 + m_nBitPos;
    const TBitGridCore *g = grid();
    if (!m_fIsMotorola)
        return g && g->Variables().IntelFormat() == ifSequentiell ? m_nBytePos * 8 + 7 - m_nBitPos : p;
    switch (g ? g->Variables().MotorolaFormat() : mfForwardMSB) {
    case mfForwardLSB: return LastBitOf(p, m_nBitLen, true);
    case mfSequentiell: return m_nBytePos * 8 + 7 - m_nBitPos;
    case mfForwardMSB: break;
    }
    return p;
}

void TVarItem::SetBitstart(int start)
{
    if (start < 0)
        return;   // never written by the editor; the anchor stays
    const TBitGridCore *g = grid();
    if (!m_fIsMotorola) {
        const bool seq = g && g->Variables().IntelFormat() == ifSequentiell;
        setAnchor(start / 8, seq ? 7 - start % 8 : start % 8);
        return;
    }
    switch (g ? g->Variables().MotorolaFormat() : mfForwardMSB) {
    case mfForwardLSB: {
        // The given start is the least significant bit, so the anchor is found by walking back
        // over the current length. A negative result means there is no such bit, and the anchor
        // stays.
        const int m = FirstBitOf(start, m_nBitLen, true);
        if (m >= 0)
            setAnchor(m / 8, m % 8);
        return;
    }
    case mfSequentiell: setAnchor(start / 8, 7 - start % 8); return;
    case mfForwardMSB: setAnchor(start / 8, start % 8); return;
    }
}

// The displayed start bit is what stays put. Normally that is the anchor and only the far end
// moves; under mfForwardLSB it is the least significant bit, so the anchor has to move instead.
void TVarItem::SetBitlength(int length)
{
    if (length < 1)
        length = 1;
    const TBitGridCore *g = grid();
    if (m_fIsMotorola && g && g->Variables().MotorolaFormat() == mfForwardLSB) {
        // Has to be taken with the old length, before m_nBitLen is overwritten below.
        const int lsb = LastBitOf(m_nBytePos * 8 + m_nBitPos, m_nBitLen, true);
        const int anchor = FirstBitOf(lsb, length, true);
        if (anchor >= 0) {
            m_nBytePos = anchor / 8;
            m_nBitPos = anchor % 8;
            m_CPos.FirstCell = {m_nBytePos + 1, g->ColOfBit(m_nBitPos)};
        }
    }
    // Stored even when no new anchor was found above; the item then grows or shrinks from its old
    // anchor.
    m_nBitLen = length;
    calcLastCell();
}

std::pair<int, int> TVarItem::GetMsbLsb() const
{
    const int p = m_nBytePos * 8 + m_nBitPos;
    const TBitGridCore *g = grid();
    if (!m_fIsMotorola) {
        // Mirroring keeps the byte and flips the bit within it. 12 Intel bits from byte 0, bit 0
        // are (11, 0) in forward counting and (12, 7) here.
        if (g && g->Variables().IntelFormat() == ifSequentiell)
            return {MsbFirstPosition(p + m_nBitLen - 1), m_nBytePos * 8 + 7 - m_nBitPos};
        return {p + m_nBitLen - 1, p};
    }
    // Sequential numbers rise along the Motorola walk, so the far end is a plain sum: 12 bits from
    // byte 0, bit 7 give (0, 11).
    if (g && g->Variables().MotorolaFormat() == mfSequentiell) {
        const int s = m_nBytePos * 8 + 7 - m_nBitPos;
        return {s, s + m_nBitLen - 1};
    }
    return {p, LastBitOf(p, m_nBitLen, true)};
}

void TVarItem::SetIsMotorola(bool on)
{
    if (on == m_fIsMotorola)
        return;
    // UnplaceItem walks with Step, which depends on the byte order. The old cells must be cleared
    // before the flag flips, or their entries would stay in the map.
    const bool listed = m_nIndex >= 0 && m_pOwner;
    if (listed)
        m_pOwner->UnplaceItem(this);
    m_fIsMotorola = on;
    calcLastCell();
    if (listed) {
        m_pOwner->PlaceItem(this);
        if (grid())
            grid()->Refresh(rmNone, this);
    }
}

void TVarItem::SetIsMultiplexer(bool on)
{
    if (on == m_fIsMultiplexer)
        return;
    const bool listed = m_nIndex >= 0 && m_pOwner;
    if (listed)
        m_pOwner->UnplaceItem(this);
    m_fIsMultiplexer = on;
    if (listed)
        m_pOwner->PlaceItem(this);
}

// Selecting clears the whole list first, so at most one listed item is selected. Neither case
// repaints.
void TVarItem::SetSelected(bool on)
{
    if (on && m_pOwner)
        for (const auto &item : *m_pOwner)
            item->m_fIsSelected = false;
    m_fIsSelected = on;
}

// Name and caption fill each other only while the other one is empty. An empty name is refused,
// whereas SetCaption accepts an empty caption.
void TVarItem::SetName(const QString &name)
{
    if (name.isEmpty() || name == m_strName)
        return;
    m_strName = name;
    if (m_strCaption.isEmpty())
        m_strCaption = name;
}

void TVarItem::SetCaption(const QString &caption)
{
    if (caption == m_strCaption)
        return;
    m_strCaption = caption;
    if (m_strName.isEmpty() && !caption.isEmpty())
        m_strName = caption;
}

// --- TVarItems ------------------------------------------------------------------------------

TVarItem *TVarItems::GetMultiplexer() const
{
    for (const auto &item : m_Items)
        if (item->IsMultiplexer())
            return item.get();
    return nullptr;
}

TVarItem *TVarItems::ItemOf(const QString &name) const
{
    for (const auto &item : m_Items)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

TVarItem *TVarItems::ItemOfEx(const QString &caption) const
{
    for (const auto &item : m_Items)
        if (item->Caption().compare(caption, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

// Searches from the front backwards, so an item is also found where layer 0 holds a marker, as in
// the rows behind the data length. The range test on the entry rules out both markers. Note the
// order column, row, unlike HasHiddenItems.
TVarItem *TVarItems::ItemAtCell(int col, int row) const
{
    for (int layer = 0; layer < m_CellMatrix.LayerCount(); ++layer) {
        const int e = m_CellMatrix.Entry(layer, row, col);
        if (e >= 0 && e < Count())
            return m_Items[size_t(e)].get();
    }
    return nullptr;
}

bool TVarItems::HasHiddenItems(int row, int col) const
{
    for (int layer = 1; layer < m_CellMatrix.LayerCount(); ++layer)
        if (TCellMap::IsItem(m_CellMatrix.Entry(layer, row, col)))
            return true;
    return false;
}

TVarItem *TVarItems::append(std::unique_ptr<TVarItem> item)
{
    // Set before the item is stored, so that it equals the coming position and the default name
    // counts from Var1.
    item->m_nIndex = Count();
    m_Items.push_back(std::move(item));
    TVarItem *added = m_Items.back().get();
    added->SetName(QStringLiteral("Var%1").arg(added->Index() + 1));
    // SetName has just copied the default name into the empty caption; this empties the caption
    // again and leaves the name.
    added->SetCaption(QString());
    return added;
}

TVarItem *TVarItems::Add(bool isMux)
{
    if (Count() >= m_pGrid->Variables().MaxCount() || m_pGrid->ByteCount() < 1)
        return nullptr;
    // Gives the first byte row free front cells before the item is placed there.
    if (m_pGrid->DataLength() < 1 && m_pGrid->AutoDataLength())
        m_pGrid->SetDataLength(1);
    auto item = std::make_unique<TVarItem>(this, isMux);
    item->SetBitstart(0);
    item->SetBitlength(1);
    TVarItem *added = append(std::move(item));
    m_pGrid->Refresh(rmAdd, added);
    return added;
}

TVarItem *TVarItems::Add(int bitStart, int bitLen, bool motorola)
{
    if (Count() >= m_pGrid->Variables().MaxCount() || bitStart / 8 > m_pGrid->ByteCount() - 1)
        return nullptr;
    auto item = std::make_unique<TVarItem>(this, false);
    // The byte order comes first because SetBitstart and SetBitlength interpret their values by
    // it. The item is not listed yet, so none of these calls touches the map.
    item->SetIsMotorola(motorola);
    item->SetBitstart(bitStart);
    item->SetBitlength(bitLen);
    TVarItem *added = append(std::move(item));
    const auto [msb, lsb] = added->GetMsbLsb();
    // Either end can have the higher number, depending on byte order and format. With a data
    // length of 2, an Intel item from bit 8 over 12 bits ends at bit 19, byte 2, which is behind
    // the last data byte 1; it is placed but not brought to the front.
    const int highest = std::max(msb, lsb) / 8;
    const int last = m_pGrid->DataLength() - 1;
    m_pGrid->Refresh(last < bitStart / 8 || last < highest ? rmAddBehindDLC : rmAdd, added);
    return added;
}

void TVarItems::renumber(int from)
{
    for (int i = from; i < Count(); ++i)
        m_Items[size_t(i)]->m_nIndex = i;
}

void TVarItems::Delete(int index)
{
    if (index < 0 || index > Count() - 1 || index > m_pGrid->Variables().MaxCount())
        return;
    // Entries above index drop by one here, just as the items do through erase and renumber: after
    // removing 2, the item at 3 is 2 in the map, the list and its own index.
    m_CellMatrix.ForgetPosition(index);
    m_Items.erase(m_Items.begin() + index);
    renumber(index);
}

void TVarItems::Clear()
{
    // Everything goes: one reset of the map instead of a renumbering per item.
    m_Items.clear();
    m_CellMatrix.Reset(m_pGrid->ByteCount(), m_pGrid->DataLength());
}

void TVarItems::Truncate(int count)
{
    while (Count() > std::max(0, count))
        Delete(Count() - 1);
}

// Enters each cell in the frontmost free layer, so different cells of one item can lie in
// different layers. The item must not be in the map already, or it would get a second set of
// entries behind its own.
void TVarItems::PlaceItem(TVarItem *item)
{
    if (!item || item->m_nIndex < 0)
        return;
    const int pos = item->Index();
    const int byteCount = m_pGrid->ByteCount();
    TCell c = item->CellPos().FirstCell;
    for (int placed = 0; placed < item->Bitlength(); ++placed, c = item->Step(c)) {
        // An Intel item of 8 bits from byte 7, bit 4 in a grid of 8 rows has 4 bits left in row 8,
        // so its length becomes 4. The cut is lasting: a later larger grid does not restore the
        // length.
        if (c.Row > byteCount) {
            // Runs past the last byte row: the item is cut to what fits.
            item->m_nBitLen = std::max(1, placed);
            item->calcLastCell();
            break;
        }
        if (m_CellMatrix.Entry(0, c.Row, c.Col) == kFreeCell) {
            m_CellMatrix.SetEntry(0, c.Row, c.Col, pos);
            continue;
        }
        // Layer 0 is taken by another item or is no-data because the row lies behind the data
        // length. In both cases the entry goes behind it, and the no-data marker stays.
        int layer = 1;
        while (layer < m_CellMatrix.LayerCount() && m_CellMatrix.Entry(layer, c.Row, c.Col) != kFreeCell)
            ++layer;
        if (layer == m_CellMatrix.LayerCount())
            m_CellMatrix.AddLayer();
        m_CellMatrix.SetEntry(layer, c.Row, c.Col, pos);
    }
}

void TVarItems::UnplaceItem(TVarItem *item)
{
    if (!item || item->m_nIndex < 0)
        return;
    const int pos = item->Index();
    const int byteCount = m_pGrid->ByteCount();
    // The item's cells may be spread over several layers, so each layer is searched. Only entries
    // with this position are freed, and items behind them are not moved forward.
    for (int layer = m_CellMatrix.LayerCount() - 1; layer >= 0; --layer) {
        TCell c = item->CellPos().FirstCell;
        for (int i = 0; i < item->Bitlength() && c.Row <= byteCount; ++i, c = item->Step(c))
            if (m_CellMatrix.Entry(layer, c.Row, c.Col) == pos)
                m_CellMatrix.SetEntry(layer, c.Row, c.Col, kFreeCell);
    }
    // Only empty layers at the top go: an upper layer that still holds items keeps them.
    m_CellMatrix.DropEmptyTopLayers();
}

void TVarItems::ToggleFront(TVarItem *item)
{
    if (!item || item->m_nIndex < 0)
        return;
    const int pos = item->Index();
    // Rows behind the data length are left out, since their front cells must keep the no-data
    // marker.
    const int rows = std::min(m_pGrid->DataLength(), m_pGrid->ByteCount());
    for (int layer = 1; layer < m_CellMatrix.LayerCount(); ++layer)
        for (int row = 1; row <= rows; ++row)
            for (int col = 1; col <= 8; ++col) {
                if (m_CellMatrix.Entry(layer, row, col) != pos)
                    continue;
                // Shifts the entries in front of the item back by one and then puts it in layer 0.
                // A cell holding 4, 7, 9 from front to back becomes 9, 4, 7 when item 9 is brought
                // forward.
                for (int k = layer; k >= 1; --k) {
                    const int below = m_CellMatrix.Entry(k - 1, row, col);
                    if (TCellMap::IsItem(below))
                        m_CellMatrix.SetEntry(k, row, col, below);
                    else if (k == layer)
                        m_CellMatrix.SetEntry(k, row, col, kFreeCell);   // the item moves, no copy stays
                }
                m_CellMatrix.SetEntry(0, row, col, pos);
            }
    m_CellMatrix.DropEmptyTopLayers();
}

void TVarItems::ToggleBack(TVarItem *item)
{
    if (!item || item->m_nIndex < 0)
        return;
    const int pos = item->Index();
    const int top = m_CellMatrix.LayerCount() - 1;
    for (int row = 1; row <= m_pGrid->ByteCount(); ++row)
        for (int col = 1; col <= 8; ++col) {
            int k = -1;
            for (int layer = 0; layer <= top && k < 0; ++layer)
                if (m_CellMatrix.Entry(layer, row, col) == pos)
                    k = layer;
            if (k < 0)
                continue;
            // Pulls the entries behind the item forward until a free cell or the last layer is
            // reached, so no layer is added: 4, 7, 9 becomes 7, 9, 4 for item 4. Behind the data
            // length the search finds the item above layer 0, so the marker there is not touched.
            while (k < top && m_CellMatrix.Entry(k + 1, row, col) != kFreeCell) {
                m_CellMatrix.SetEntry(k, row, col, m_CellMatrix.Entry(k + 1, row, col));
                ++k;
            }
            m_CellMatrix.SetEntry(k, row, col, pos);
        }
}

void TVarItems::Rebuild()
{
    m_CellMatrix.Reset(m_pGrid->ByteCount(), m_pGrid->DataLength());
    // Placing from the end of the list puts the later item in front where two share a cell. Any
    // order made by ToggleFront or ToggleBack is lost.
    for (int i = Count() - 1; i >= 0; --i) {
        TVarItem *item = m_Items[size_t(i)].get();
        item->setAnchor(item->m_nBytePos, item->m_nBitPos);   // cells follow the alignment
        PlaceItem(item);
    }
}

namespace {

// Visits each cell from first to last with a number that is unique within the grid: the forward
// position under baNormal, the forward position plus 2 under baInvert. The shift does not matter,
// because both items of a comparison are numbered alike.
template <class Visit>
void walkCells(const TVarItem *item, bool invert, Visit visit)
{
    TCell c = item->CellPos().FirstCell;
    const TCell last = item->CellPos().LastCell;
    // Bounds the walk in case it never meets LastCell, for instance when the stored cells were
    // computed under another alignment than Step now uses.
    for (int guard = 0; guard <= kJ1939Bits; ++guard) {
        visit(invert ? c.Row * 8 + c.Col - 7 : c.Row * 8 - c.Col);
        if (c == last)
            break;
        c = item->Step(c);
    }
}

} // namespace

// Compares the items' own cells, not the map, so it also works for an item that has just been
// unplaced. bocNormal keeps only the low eight bits of a number, so 256 counts as 0; the other
// check compares full numbers.
bool TVarItems::ItemsOverlap(const TVarItem *a, const TVarItem *b) const
{
    if (!a || !b)
        return false;
    const bool invert = m_pGrid->BitAlignment() == baInvert;
    if (m_pGrid->BitOverlapCheck() == bocNormal) {
        TSetOfInt sa, sb;
        walkCells(a, invert, [&](int n) { sa.AddToSet(n & 0xFF); });
        walkCells(b, invert, [&](int n) { sb.AddToSet(n & 0xFF); });
        return sa.Intersects(sb);
    }
    TSetOfIntEx sa, sb;
    walkCells(a, invert, [&](int n) { sa.Include(n); });
    walkCells(b, invert, [&](int n) { sb.Include(n); });
    return sa.Intersects(sb);
}

// --- TBitGridVariables ----------------------------------------------------------------------

void TBitGridVariables::SetSelectColor(std::uint32_t c)
{
    if (c == m_GSelColor)
        return;
    m_GSelColor = c;
    // rmNone leaves the map alone but still repaints, which is enough for a change of appearance.
    m_pOwner->Refresh(rmNone, nullptr);
}

void TBitGridVariables::SetSelectColorStyle(TSelectDrawStyle s)
{
    if (s == m_GSelStyle)
        return;
    m_GSelStyle = s;
    m_pOwner->Refresh(rmNone, nullptr);
}

void TBitGridVariables::SetSelectLine(int w)
{
    if (w < 1 || w == m_SelWidth)
        return;
    m_SelWidth = w;
    m_pOwner->Refresh(rmNone, nullptr);
}

void TBitGridVariables::SetOptions(TVariablesOptions o)
{
    if (o == m_VarOptions)
        return;
    m_VarOptions = o;
    m_pOwner->Refresh(rmNone, nullptr);
}

void TBitGridVariables::SetMaxCount(int n)
{
    m_nMaxCount = std::clamp(n, 0, kMaxGridItems);
    if (m_nMaxCount < m_pVarItems.Count())
        m_pVarItems.Truncate(m_nMaxCount);
}

TVarItem *TBitGridVariables::Selected() const
{
    for (const auto &item : m_pVarItems)
        if (item->Selected())
            return item.get();
    return nullptr;
}

// Returns whether anything was selected; the repaint is left to the caller.
bool TBitGridVariables::DeSelect()
{
    TVarItem *item = Selected();
    if (!item)
        return false;
    item->SetSelected(false);
    return true;
}

// --- TBitGridCore ---------------------------------------------------------------------------

TBitGridCore::TBitGridCore() : m_Variables(this) {}

void TBitGridCore::SetByteCount(int n)
{
    // A grid without byte rows is refused: the previous count stays.
    if (n <= 0)
        return;
    n = std::min(n, kJ1939MaxBytes);
    if (n == m_nByteCount)
        return;
    m_nByteCount = n;
    // The data length must fit the new row count before the refresh rebuilds the map from both.
    m_nDataLength = std::min(m_nDataLength, n);
    // During an update this call is left to EndUpdate, which makes it in any case.
    if (!Updating())
        LayoutChanged();
    Refresh(rmChange, nullptr);
}

void TBitGridCore::SetDataLength(int n)
{
    if (n < 0 || n > m_nByteCount || n == m_nDataLength)
        return;
    m_nDataLength = n;
    DataLengthChanged();
    Refresh(rmChange, nullptr);
}

void TBitGridCore::SetAutoDataLength(bool on)
{
    m_fAutoDataLength = on;
    Refresh(rmChange, nullptr);
}

void TBitGridCore::SetBitAlignment(TBitAlignment a)
{
    if (a == m_BitAlignment)
        return;
    m_BitAlignment = a;
    Refresh(rmChange, nullptr);
}

void TBitGridCore::EndUpdate()
{
    // Updates nest, and only the outermost end rebuilds. A surplus call finds the counter at 0 and
    // does nothing.
    if (m_nUpdate > 0 && --m_nUpdate == 0) {
        LayoutChanged();
        Refresh(rmChange, nullptr);
    }
}

void TBitGridCore::Refresh(TRefreshMode mode, TVarItem *item)
{
    // While an update is pending nothing is placed: EndUpdate rebuilds the whole map once.
    if (Updating())
        return;
    TVarItems &items = Items();
    switch (mode) {
    case rmNone: break;
    // PlaceItem alone would leave the new item behind those already in its cells.
    case rmAdd: items.PlaceItem(item); items.ToggleFront(item); break;
    case rmAddBehindDLC: items.PlaceItem(item); break;
    // Has to run while the item still has its old cells. Taking it out frees front cells, and the
    // items that overlapped it are placed again so that they can move up into them. rmMoved then
    // enters the item at its new cells.
    case rmMoving:
        if (item) {
            items.UnplaceItem(item);
            for (const auto &other : items)
                if (other.get() != item && items.ItemsOverlap(other.get(), item)) {
                    items.UnplaceItem(other.get());
                    items.PlaceItem(other.get());
                }
        }
        break;
    case rmMoved: items.PlaceItem(item); break;
    case rmToggleFront: items.ToggleFront(item); break;
    case rmToggleBack: items.ToggleBack(item); break;
    case rmChange:
        // The rebuild comes before SelectedChanged because it can shorten the item, and the hook
        // should see the final length.
        items.Rebuild();
        if (item && item->Selected())
            SelectedChanged(item);
        break;
    }
    RepaintGrid();
}

} // namespace symedit
