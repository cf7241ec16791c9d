/*
 * Keeps the bit-layout grid and the symbol model in step, in both directions. A selected navigator
 * node is resolved to its symbol and multiplexer, the grid is refilled if it shows something else,
 * and the node's band is selected. In return, a band moved by mouse is looked up by name in the
 * active node's multiplexer and its new position is written to the model. Both directions rely on
 * the active node in TGLMisc and on the grid's tag, which holds the node of the shown multiplexer.
 */
#include "symedit/views/GridBinding.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/views/BitGrid.h"
#include "symedit/views/EditorWindow.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/ViewsTexts.h"

#include <QComboBox>

#include <algorithm>

namespace symedit {

TGridBinding::TGridBinding(TGLMisc *misc) : QObject(misc), m_pMisc(misc) { ViewsTexts::Register(); }

void TGridBinding::SetGrid(TzentBitGrid *grid)
{
    // The lambdas below use this as their context object, so one disconnect by receiver removes
    // them too. Without it, attaching the same grid twice would run the handlers twice per event.
    if (m_pGrid)
        disconnect(m_pGrid->Grid(), nullptr, this, nullptr);
    m_pGrid = grid;
    if (!grid)
        return;
    TCustomBitGrid *g = grid->Grid();
    connect(g, &TCustomBitGrid::OnItemMoving, this,
            [this](TVarItem *item, bool *allowed, int, int, int, int lastRow) { ItemMoving(item, allowed, lastRow); });
    connect(g, &TCustomBitGrid::OnItemMoved, this, [this](TVarItem *item, int, int) { ItemMoved(item); });
    connect(g, &TCustomBitGrid::OnGridDblClick, this, &TGridBinding::GoToItemNode);
    connect(g, &TCustomBitGrid::OnGridKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            GoToItemNode();
    });
}

void TGridBinding::SetMuxCombo(QComboBox *combo)
{
    if (m_pCombo)
        disconnect(m_pCombo, nullptr, this, nullptr);
    m_pCombo = combo;
    if (combo)
        connect(combo, &QComboBox::currentIndexChanged, this, &TGridBinding::MuxChosen);
}

// Resolves a node to the objects its layout needs. Symbol stays null for a node without an object
// and for a variable or signal without a parent multiplexer, and ReadLayoutInfo then fills
// nothing.
TGridBinding::TTarget TGridBinding::targetOf(QTreeWidgetItem *node)
{
    TTarget t;
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d || !d->_Object())
        return t;
    switch (d->Kind()) {
    case nkSymbol: t.Symbol = d->_ObjectAsSymbol(); break;
    case nkMux:
        t.Mux = d->_ObjectAsMultiplexer();
        t.Symbol = t.Mux->ParentSymbol();
        break;
    case nkVariable:
        t.Mux = d->_ObjectAsVariable()->ParentMultiplexer();
        t.Symbol = t.Mux ? t.Mux->ParentSymbol() : nullptr;
        t.Name = d->_ObjectAsVariable()->Name();
        break;
    case nkMsgSignal:
        t.Mux = d->_ObjectAsMessageSignal()->ParentMultiplexer();
        t.Symbol = t.Mux ? t.Mux->ParentSymbol() : nullptr;
        t.Name = d->_ObjectAsMessageSignal()->GetName();
        break;
    default: break;
    }
    return t;
}

// Climbs from the active node to the node of the multiplexer's symbol, two steps up from a
// variable below a multiplexer, then searches that node's direct children. Without an active node
// the result is nullptr, so it must be set first.
QTreeWidgetItem *TGridBinding::nodeOf(const TMultiplexor *mux) const
{
    QTreeWidgetItem *act = m_pMisc->ActNode();
    if (!act || !mux)
        return nullptr;
    // A multiplexer's node is a child of its symbol's node, which is almost
    // always the active node or one of its parents: no walk through a large tree.
    const TSymbol *symbol = mux->ParentSymbol();
    QTreeWidgetItem *symbolNode = act;
    while (symbolNode && !(NodeDataOf(symbolNode) && NodeDataOf(symbolNode)->_Object() == symbol))
        symbolNode = symbolNode->parent();
    if (!symbolNode)
        return FindNodeOfObject(act->treeWidget(), mux);
    for (int i = 0; i < symbolNode->childCount(); ++i)
        if (const TTreeNodeData *d = NodeDataOf(symbolNode->child(i)); d && d->_Object() == mux)
            return symbolNode->child(i);
    return nullptr;
}

void TGridBinding::hideChooser()
{
    if (!m_pCombo)
        return;
    m_pCombo->setEnabled(false);
    if (m_pCombo->parentWidget())
        m_pCombo->parentWidget()->setVisible(false);
}

// Makes node the active one and shows its layout. Moving between two variables of one multiplexer
// keeps the bands and changes just the selection; another multiplexer or symbol causes a refill.
void TGridBinding::ReadLayoutInfo(QTreeWidgetItem *node, bool forceReadLayout)
{
    if (!m_pGrid || !node || (node == m_pMisc->ActNode() && !forceReadLayout))
        return;
    QTreeWidgetItem *previous = m_pMisc->ActNode();
    const TTreeNodeData *prevData = NodeDataOf(previous);
    const TNodeKind prevKind = prevData ? prevData->Kind() : nkNone;
    const TTarget before = targetOf(previous);
    // Must precede the calls below, because nodeOf starts its climb at the active node.
    m_pMisc->m_actNode = node;   // the kind stays as the window set it
    const TTreeNodeData *d = NodeDataOf(node);
    const TTarget t = targetOf(node);
    switch (d ? d->Kind() : nkNone) {
    case nkVariable:
    case nkMsgSignal: {
        if (!t.Symbol)
            return;
        const bool multiplexed = t.Symbol->IsMuxSymbol();
        bool refill = forceReadLayout || !before.Symbol;
        // After a symbol node just the symbols are compared, as its target carries no multiplexer;
        // the tag test below catches a different one picked in the combo box. A previous node of a
        // kind without a layout forces a refill.
        if (prevKind == nkSymbol)
            refill = refill || before.Symbol != t.Symbol;
        else if (prevKind == nkMux)
            refill = refill || before.Mux != t.Mux;
        else if (prevKind == nkVariable || prevKind == nkMsgSignal)
            refill = refill || before.Symbol != t.Symbol || before.Mux != t.Mux;
        else
            refill = true;
        // A multiplexed symbol shows one multiplexer at a time: the one of the node must be shown.
        if (multiplexed && m_pGrid->Grid()->Tag() != nodeOf(t.Mux))
            refill = true;
        if (refill) {
            if (multiplexed)
                FillGrid(t.Mux, t.Symbol->SymbolType(), t.Symbol->IsValidAllDataLength(), t.Symbol->Multipacket());
            else
                RefreshLayout(t.Symbol);
        }
        m_pGrid->Grid()->Select(t.Name, true);
        hideChooser();
        return;
    }
    case nkSymbol:
        RefreshLayout(t.Symbol);
        return;
    case nkMux:
        if (!t.Symbol)
            return;
        FillGrid(t.Mux, t.Symbol->SymbolType(), t.Symbol->IsValidAllDataLength(), t.Symbol->Multipacket());
        m_pGrid->Grid()->Select(t.Mux->Name(), false);
        hideChooser();
        return;
    default: return;
    }
}

void TGridBinding::RefreshLayout(TSymbol *symbol)
{
    if (!m_pGrid || !symbol)
        return;
    RefreshLayoutMuxCombo(&symbol->Multiplexors());
    TMultiplexor *first = symbol->Multiplexors().GetMultiplexor(0);
    FillGrid(first, symbol->SymbolType(), symbol->IsValidAllDataLength(), symbol->Multipacket());
    // FillGrid leaves the tag alone when there is no multiplexer, so an old node would remain, and
    // it may set one for a symbol that is not multiplexed. Both end with a null tag here, which
    // tells GoToItemNode to search directly below the symbol.
    m_pGrid->Grid()->SetTag(symbol->IsMuxSymbol() && first ? nodeOf(first) : nullptr);
}

// Lists the multiplexers in their own order, since MuxChosen and ItemMoved use the entry's index
// as the multiplexer's index. With nullptr or an empty list the box is emptied and its panel
// hidden.
void TGridBinding::RefreshLayoutMuxCombo(const TMultiplexors *muxes)
{
    if (!m_pCombo)
        return;
    // Otherwise clear and setCurrentIndex could emit currentIndexChanged and run MuxChosen, which
    // would fill the grid during the rebuild.
    const QSignalBlocker block(m_pCombo);
    m_pCombo->clear();
    QWidget *panel = m_pCombo->parentWidget();
    if (!muxes || muxes->Count() == 0) {
        if (panel)
            panel->setVisible(false);
        return;
    }
    // A lone multiplexer with this name offers no choice. The box stays empty with current index
    // -1, which ItemMoved maps to 0.
    const bool single = muxes->Count() == 1 && muxes->GetMultiplexor(0)->Name() == QLatin1String("<Empty>");
    if (single) {
        hideChooser();
        return;
    }
    for (const auto &mux : *muxes)
        m_pCombo->addItem(mux->Name());
    m_pCombo->setEnabled(true);
    if (panel)
        panel->setVisible(true);
    m_pCombo->setCurrentIndex(0);
}

// From format 50 on, automatic length covers every row. Otherwise the length is clamped: on an
// 8-byte grid, 12 becomes 8 and -1 becomes 0.
void TGridBinding::RefreshGridDataLength(int dataLength, bool autoDataLength)
{
    if (!m_pGrid || !m_pMisc->ActNode())
        return;
    const TAppSymbols *model = m_pMisc->Model();
    TCustomBitGrid *g = m_pGrid->Grid();
    const bool all = model && model->FormatVersionAsInt() >= kFormat50 && autoDataLength;
    // The grid takes only lengths within its rows.
    g->SetDataLength(all ? g->ByteCount() : std::clamp(dataLength, 0, g->ByteCount()));
}

// Rebuilds the grid from one multiplexer, options and size first, then the bands. The old bands
// are cleared, so a caller selects its band afterwards. A null multiplexer leaves the grid empty
// and its tag unchanged.
void TGridBinding::FillGrid(TMultiplexor *mux, int symbolType, bool allDataLength, bool multipacket)
{
    if (!m_pGrid)
        return;
    TCustomBitGrid *g = m_pGrid->Grid();
    if (!mux) {
        g->BeginUpdate();
        g->Clear();
        g->EndUpdate();
        return;
    }
    const int format = m_pMisc->Model() ? m_pMisc->Model()->FormatVersionAsInt() : kFormat60;
    g->BeginUpdate();
    g->Clear();
    if (!allDataLength)
        allDataLength = mux->IsValidAllDataLength();
    TVariablesOptions options = g->Variables().Options();
    if (format >= kFormat50) {
        options |= voBit(voBitsOverlapping);
    } else {
        options &= TVariablesOptions(~voBit(voBitsOverlapping));
        allDataLength = false;
    }
    g->Variables().SetOptions(options);
    g->SetBitOverlapCheck(format <= kFormat31 ? bocNormal : bocExtented);
    g->Variables().SetMotorolaFormat(m_pMisc->DispFrmtMotorola());
    g->Variables().SetIntelFormat(m_pMisc->DispFrmtIntel());
    TCellAutoSize sizes = g->CellAutoSize();
    // Symbols have 8 rows unless they are multipacket J1939 or one of the two FD types. Row
    // auto-sizing is removed for the longer layouts.
    int bytes = 8;
    if (symbolType == stJ1939PG && multipacket)
        bytes = kJ1939MaxBytes;
    else if (symbolType == stFDStandard || symbolType == stFDExtended)
        bytes = 64;
    if (bytes == 8 && m_pMisc->LayoutGridAutoSize())
        sizes |= csRow;
    else if (bytes != 8)
        sizes &= ~unsigned(csRow);
    g->SetCellAutoSize(sizes);
    // The row count goes first because the grid takes lengths within its rows: a length of 64
    // would not fit while it still has 8.
    g->SetByteCount(bytes);
    g->SetDataLength(allDataLength ? bytes : mux->StoredDataLength());
    g->Variables().SetSelectColor(m_pMisc->LayoutSelectedColor());
    g->SetCaptionColor(m_pMisc->LayoutTextColor());
    g->SetCaptionStyle(TTextStyle(m_pMisc->LayoutTextStyle()));
    g->SetDataLengthNoneColor(m_pMisc->GetVarColor(TLayoutColors::kBeyondDataIndex));
    g->SetCellColor(m_pMisc->GetVarColor(TLayoutColors::kFreeIndex));
    g->SetTag(nodeOf(mux));
    if (mux->MuxLength() > 0) {
        if (TVarItem *item = g->Items().Add(true)) {
            item->SetName(mux->Name());
            item->SetCaption(mux->Name());
            item->SetIsMotorola(mux->IsMotorola());
            item->SetBitstart(mux->MuxStart());
            item->SetBitlength(mux->MuxLength());
            item->SetColor(m_pMisc->GetVarColor(TLayoutColors::kMuxIndex));
            item->SetData(mux);
        }
    }
    for (const auto &var : mux->Variables())
        if (TVarItem *item = g->Items().Add(var->BitStart(), var->BitLength(), var->IsMotorola())) {
            item->SetName(var->Name());
            item->SetCaption(var->Name());
            item->SetColor(m_pMisc->GetVarColor(var->ColorIndex()));
            item->SetData(var.get());
        }
    // The start bit and colour come from the message signal, but length and byte order from the
    // signal it refers to, so a placement without a signal cannot be drawn.
    if (format >= kFormat60)
        for (const auto &ms : mux->Signals()) {
            const TSignal *sig = ms->Signal();
            if (!sig)
                continue;
            if (TVarItem *item = g->Items().Add(ms->BitStart(), sig->BitLength(), sig->IsMotorola())) {
                item->SetName(ms->GetName());
                item->SetCaption(ms->GetName());
                item->SetColor(m_pMisc->GetVarColor(ms->ColorIndex()));
                item->SetData(ms.get());
            }
        }
    g->EndUpdate();
}

// Updates the multiplexer's band after an edit. A length of 1 or more creates a missing band, and
// 0 deletes an existing one; with no band and length 0 nothing happens.
void TGridBinding::RefreshMuxInGrid(const QString &name, int bitStart, int bitLength, bool motorola)
{
    if (!m_pGrid)
        return;
    TCustomBitGrid *g = m_pGrid->Grid();
    TVarItem *item = g->Items().GetMultiplexer();
    if (!item && bitLength >= 1)
        item = g->Items().Add(true);
    if (!item)
        return;
    if (bitLength != 0) {
        item->SetName(name);
        item->SetCaption(name);
        item->SetIsMotorola(motorola);
        item->SetBitstart(bitStart);
        item->SetBitlength(bitLength);
        item->SetColor(m_pMisc->GetVarColor(TLayoutColors::kMuxIndex));
        g->ItemTextsChanged(item);
    } else {
        g->Items().Delete(item->Index());
    }
    g->Refresh();
}

// On a rename the band still carries the old name, so oldName is the key; when it is empty, name
// is used. The multiplexer's band is left alone even if its name matches.
void TGridBinding::RefreshVarOrSigInGrid(const QString &name, int bitStart, int bitLength, bool motorola,
                                         const QString &oldName)
{
    if (!m_pGrid)
        return;
    TCustomBitGrid *g = m_pGrid->Grid();
    TVarItem *item = g->Items().ItemOf(oldName.isEmpty() ? name : oldName);
    if (!item || item->IsMultiplexer())
        return;
    item->SetName(name);
    item->SetCaption(name);
    item->SetIsMotorola(motorola);
    item->SetBitstart(bitStart);
    item->SetBitlength(bitLength);
    g->ItemTextsChanged(item);
    g->Refresh();
}

void TGridBinding::ItemMoving(TVarItem *item, bool *allowed, int lastRow)
{
    if (!item || !allowed || !m_pGrid)
        return;
    const TAppSymbols *model = m_pMisc->Model();
    // Before format 50, a band of 64 bits or more, which takes up a full 8-byte layout, may not be
    // moved.
    if (model && model->FormatVersionAsInt() < kFormat50 && item->Bitlength() >= 64) {
        *allowed = false;
        return;
    }
    TCustomBitGrid *g = m_pGrid->Grid();
    // Asks when the drag passes the data length, for example last row 6 with length 4. The flag is
    // set before the dialog opens, so later move events do not ask again. Without a window the
    // answer counts as no.
    if (g->DataLength() < lastRow && g->AutoDataLength() && !m_pMisc->AskedAutoDataLen()) {
        m_pMisc->SetAskedAutoDataLen(true);
        const bool keep = m_pWindow && m_pWindow->AskYesNo(ZentGetResourceString(GlobalMisc_AskAutoDataLength));
        if (!keep) {
            m_pMisc->SetLayoutGridAutoDataLen(false);
            g->SetAutoDataLength(false);
            *allowed = false;
        }
    }
}

// Writes the band's new position to the model first, then has the window show and revalidate the
// page, so that the checks see the new values. A combo box and a model must be attached, or
// nothing is recorded.
void TGridBinding::ItemMoved(TVarItem *item)
{
    QTreeWidgetItem *node = m_pMisc->ActNode();
    const TTreeNodeData *d = NodeDataOf(node);
    TAppSymbols *model = m_pMisc->Model();
    if (!item || !d || !d->_Object() || !m_pGrid || !m_pCombo || !model)
        return;
    TCustomBitGrid *g = m_pGrid->Grid();
    const TNodeKind kind = d->Kind();
    TMultiplexor *mux = nullptr;
    switch (kind) {
    case nkSymbol: {
        // The combo box tells which of the symbol's multiplexers is shown; index -1, from an empty
        // box, stands for the first.
        const int index = m_pCombo->currentIndex();
        mux = d->_ObjectAsSymbol()->Multiplexors().GetMultiplexor(index < 0 ? 0 : index);
        break;
    }
    case nkMux: mux = d->_ObjectAsMultiplexer(); break;
    case nkVariable: mux = d->_ObjectAsVariable()->ParentMultiplexer(); break;
    case nkMsgSignal: mux = d->_ObjectAsMessageSignal()->ParentMultiplexer(); break;
    default: break;
    }
    if (!mux)
        return;
    g->BeginUpdate();
    TVariable *movedVar = nullptr;
    TMessageSignal *movedSig = nullptr;
    const bool field = item->IsMultiplexer();
    if (field) {
        mux->SetMuxStart(item->Bitstart());
        mux->SetMuxLength(item->Bitlength());
        RefreshMuxInGrid(item->Name(), item->Bitstart(), item->Bitlength(), item->IsMotorola());
        if ((kind == nkSymbol || kind == nkMux) && m_pWindow)
            m_pWindow->RefreshMultiplexerRow(mux);
    } else if (mux->Variables().GetVariableByName(item->Name(), movedVar) && movedVar) {
        movedVar->SetBitStart(item->Bitstart());
        movedVar->SetBitLength(item->Bitlength());
        if (m_pWindow)
            m_pWindow->RefreshVariableRow(movedVar);
    } else if (model->FormatVersionAsInt() >= kFormat60) {
        movedVar = nullptr;
        movedSig = mux->Signals().Find(item->Name(), false);
        if (movedSig) {
            // Just the start bit belongs to the placement; the length is held by the signal and is
            // not written here.
            movedSig->SetBitStart(item->Bitstart());
            if (m_pWindow)
                m_pWindow->RefreshSignalRow(movedSig->Signal());
        }
    }
    // The stored length grows with the grid but does not shrink: 4 becomes 6 if the grid has 6,
    // while 6 stays if it has 4.
    if (mux->StoredDataLength() < g->DataLength())
        mux->SetDataLength(g->DataLength());
    if (m_pWindow) {
        switch (kind) {
        case nkSymbol:
            m_pWindow->ShowSymbolPage(node);
            m_pWindow->RevalidateSymbol(d->_ObjectAsSymbol());
            break;
        case nkMux:
            m_pWindow->ShowMultiplexerPage(node);
            m_pWindow->RevalidateMultiplexer(mux);
            break;
        case nkVariable:
            m_pWindow->ShowVariablePage(node);
            m_pWindow->RevalidateVariable(field ? d->_ObjectAsVariable() : movedVar);
            break;
        case nkMsgSignal:
            m_pWindow->ShowMessageSignalPage(node);
            m_pWindow->RevalidateMessageSignal(movedSig ? movedSig : d->_ObjectAsMessageSignal());
            break;
        default: break;
        }
    }
    g->EndUpdate();
    m_pMisc->SetFileModified(true);
}

void TGridBinding::GoToItemNode()
{
    if (!m_pGrid || !m_pWindow)
        return;
    TVarItem *item = m_pGrid->Grid()->Selected();
    QTreeWidgetItem *node = m_pMisc->ActNode();
    const TTreeNodeData *d = NodeDataOf(node);
    if (!item || !d)
        return;
    QTreeWidgetItem *found = nullptr;
    bool hide = false;
    switch (d->Kind()) {
    case nkVariable:
    case nkMsgSignal:
        found = item->IsMultiplexer() ? node->parent() : FindChildByText(node->parent(), item->Name());
        break;
    case nkMux: found = item->IsMultiplexer() ? node : FindChildByText(node, item->Name()); break;
    case nkSymbol:
        if (item->IsMultiplexer()) {
            found = FindChildByText(node, item->Name());
        } else {
            // In a multiplexed symbol the variables hang below the shown multiplexer's node, held
            // in the tag; with a null tag the search starts at the symbol's node.
            auto *tagNode = static_cast<QTreeWidgetItem *>(m_pGrid->Grid()->Tag());
            found = FindChildByText(tagNode ? tagNode : node, item->Name());
        }
        hide = true;
        break;
    default: return;
    }
    if (!found)
        return;
    if (hide)
        RefreshLayoutMuxCombo(nullptr);
    // With no active node, a ReadLayoutInfo call for the found node passes its same-node test and
    // sees no earlier symbol, so it refills the grid instead of keeping the old bands.
    m_pMisc->SetActNode(nullptr);
    m_pWindow->SelectTreeNode(found);
    m_pMisc->SetActNode(found);
}

// Acts while the active node is a symbol whose parent is a top-level node. Index -1, which an
// emptied box reports, is ignored.
void TGridBinding::MuxChosen(int index)
{
    if (!m_pGrid || !m_pCombo || index < 0)
        return;
    QTreeWidgetItem *node = m_pMisc->ActNode();
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d || d->Kind() != nkSymbol || !node->parent() || node->parent()->parent())
        return;
    TSymbol *symbol = d->_ObjectAsSymbol();
    FillGrid(symbol->Multiplexors().GetMultiplexor(index), symbol->SymbolType(), symbol->IsValidAllDataLength(),
             symbol->Multipacket());
}

} // namespace symedit
