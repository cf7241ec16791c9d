/*
 * Runs one drag at a time inside the navigator tree, held in g_current from BeginItemDrag to
 * EndItemDrag. During the drag DragOver takes each mouse position, refreshes the move-or-copy
 * state, lets CheckDropTarget ask the model whether the node accepts the signal, and picks the
 * timer event that scrolls the tree or opens a node. The answer is shown by a bold target node and
 * by a hint window that draws tagged text. DropItems then adds the placement to the model first
 * and to the tree second, using the moving state left by the last DragOver. EndItemDrag has to
 * follow, whether or not something was placed.
 */
#include "symedit/views/DragDrop.h"

#include "symedit/model/Enums.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/ViewsTexts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>

#include <memory>

namespace symedit {

// Category nodes are answered from their own text before the object is looked at, so they need no
// object behind them. For the other kinds the node kind decides which typed accessor is used, so
// kind and stored object must agree. An empty string means no name, and ShowDragWindow turns that
// into the not-supported text.
QString GetNameFromNode(QTreeWidgetItem *node)
{
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d)
        return QString();
    switch (d->Kind()) {
    case nkEnums: case nkSymbols: case nkVirtualVars: case nkMsgKeys: case nkMacroKeys: case nkSignals:
        return node->text(0);
    default: break;
    }
    if (!d->_Object())
        return QString();
    switch (d->Kind()) {
    case nkEnum: return d->_ObjectAsEnum()->Name();
    case nkSymbol: return d->_ObjectAsSymbol()->Name();
    case nkMux: return d->_ObjectAsMultiplexer()->Name();
    case nkVariable: case nkVirtualVar: return d->_ObjectAsVariable()->Name();
    case nkSignal: return d->_ObjectAsSignal()->Name();
    case nkMsgSignal: return d->_ObjectAsMessageSignal()->GetName();
    case nkMsgKey: return d->_ObjectAsMsgKey()->Key_();
    case nkMacroKey: return d->_ObjectAsMacroKey()->Key_();
    default: return QString();
    }
}

// --- the hint window -------------------------------------------------------------------------

namespace {

// A run of hint text drawn in a single font and colour. The tag is the lower-case first letter of
// the tag name, so h1 and h2 both become h.
struct TPiece
{
    QString Text;
    QChar Tag;   // 0 plain
};

// Splits tagged text in one pass without a stack: an opening tag replaces the current one, and a
// closing tag of whatever name returns to plain. Example: "<a>Speed</a> fits" gives "Speed" with
// tag a, then " fits" with the null tag. Text that does not match the pattern, such as a lone "<"
// or a tag with attributes, stays visible as text.
QVector<TPiece> pieces(const QString &tagged)
{
    QVector<TPiece> out;
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z][a-zA-Z0-9]*)>"));
    int pos = 0;
    QChar current;
    for (auto it = tag.globalMatch(tagged); it.hasNext();) {
        const auto m = it.next();
        // Tags that follow each other directly have no text between them, and this test keeps
        // empty pieces out of the list.
        if (m.capturedStart() > pos)
            out.push_back({tagged.mid(pos, m.capturedStart() - pos), current});
        current = m.captured(1).isEmpty() ? m.captured(2).at(0).toLower() : QChar();
        pos = int(m.capturedEnd());
    }
    if (pos < tagged.size())
        out.push_back({tagged.mid(pos), current});
    return out;
}

// Measuring in ShowHint and drawing in paintEvent both take their fonts from here; if they
// differed, the window would no longer fit its text. Bold applies to every tagged piece, also to
// tags that have no colour of their own.
QFont fontOf(QChar tag, const QFont &base)
{
    QFont f = base;
    f.setPointSize(tag == u'h' ? 11 : 9);
    f.setBold(!tag.isNull());
    return f;
}

QColor colourOf(QChar tag)
{
    if (tag == u'a')
        return Qt::red;
    if (tag == u'i')
        return QColor(0, 128, 0);
    return Qt::black;
}

} // namespace

// The tool-tip window type together with the two focus settings keeps activation and keyboard
// focus where they are while the hint appears in the middle of a drag.
TDragHintWindow::TDragHintWindow(QWidget *parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The background fill uses the Window role, so the tool-tip colour is copied into that role.
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    setPalette(pal);
}

QString TDragHintWindow::PlainText(const QString &taggedText)
{
    QString out;
    for (const TPiece &p : pieces(taggedText))
        out += p.Text;
    return out;
}

void TDragHintWindow::ShowHint(const QPoint &screenPoint, const QString &taggedText)
{
    // The offset puts the hint below and to the right of the mouse: a mouse at (100, 100) gives a
    // corner at (116, 132).
    const QPoint at = screenPoint + QPoint(16, 32);
    // The hint is requested on each mouse move of a drag, mostly with the same text, so a visible
    // window with that text is moved without being measured and painted again.
    if (taggedText == m_text && isVisible()) {
        move(at);
        return;
    }
    m_text = taggedText;
    int width = 0, height = 0;
    for (const TPiece &p : pieces(taggedText)) {
        const QFontMetrics fm(fontOf(p.Tag, font()));
        width += fm.horizontalAdvance(p.Text);
        height = std::max(height, fm.height());
    }
    // The pieces stand side by side on one line, so widths add up and the tallest font sets the
    // height. The extra 8 pixels each way hold the frame and the margin: text of 100 by 15 gives a
    // window of 108 by 23.
    QRect r(at, QSize(width + 8, height + 2 + 6));
    // The offset only pushes right and down, so only those two edges are corrected. With a work
    // area ending at x 1919, a mouse at 1900 and a width of 108, the hint would run from 1916 to
    // 2023 and is moved back to 1812 to 1919.
    if (const QScreen *s = QGuiApplication::screenAt(screenPoint)) {
        const QRect area = s->availableGeometry();
        if (r.right() > area.right())
            r.moveRight(area.right());
        if (r.bottom() > area.bottom())
            r.moveBottom(area.bottom());
    }
    setGeometry(r);
    show();
    raise();
    update();
}

void TDragHintWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    // A rectangle drawn with a one-pixel pen covers one pixel more than its width and height, so
    // without the adjustment the right and bottom lines would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    int x = 3;
    for (const TPiece &piece : pieces(m_text)) {
        const QFont f = fontOf(piece.Tag, font());
        p.setFont(f);
        p.setPen(colourOf(piece.Tag));
        const QFontMetrics fm(f);
        // drawText expects the baseline, so each piece adds its own ascent to the top margin of 3.
        p.drawText(x, 3 + fm.ascent(), piece.Text);
        x += fm.horizontalAdvance(piece.Text);
    }
}

// --- the drag object -------------------------------------------------------------------------

TItemDragObject::TItemDragObject(QTreeWidget *tree, QWidget *parent) : FWinControl(tree), FParent(parent)
{
    ViewsTexts::Register();
    connect(&m_timer, &QTimer::timeout, this, &TItemDragObject::checkTargetNode);
}

// The hint window is a child of the form or the tree, not of this object, so without this call it
// would stay on screen after the drag has ended.
TItemDragObject::~TItemDragObject() { HideDragWindow(); }

// The first accepted item fixes the kind for the whole drag, and later items of another kind are
// ignored. That lets readers of Data choose one cast from DragKind. The pointers are stored
// without ownership, and canMove of the last accepted item counts for all.
void TItemDragObject::AddData(void *object, TDragDataKind kind, bool canMove)
{
    if (!object || kind == ddkNone || (FDragKind != ddkNone && FDragKind != kind))
        return;
    FDragKind = kind;
    FDragData.push_back(object);
    FCanMoving = canMove;
}

void TItemDragObject::RefreshCursorState(Qt::KeyboardModifiers modifiers)
{
    FMoving = FCanMoving && !(modifiers & Qt::ControlModifier);
}

// Chooses by three facts: one or several items, moving or not, and whether moving is possible at
// all. A single placement gives dcStandard, with Ctrl held dcCopy; a single signal can't be moved,
// so it gives dcLink.
TDragCursor TItemDragObject::GetDragCursor(bool accepted) const
{
    if (!accepted || DragCount() == 0)
        return dcNoDrag;
    if (FMoving)
        return DragCount() == 1 ? dcStandard : dcMulti;
    if (DragCount() == 1)
        return FCanMoving ? dcCopy : dcLink;
    return FCanMoving ? dcMultiCopy : dcMultiLink;
}

void TItemDragObject::ShowDragWindow(const QString &source, const QString &target, TNodeKind sourceKind,
                                     TNodeKind targetKind, bool allowed, bool exists, const QPoint &screenPoint)
{
    QString text;
    if (source.isEmpty() || target.isEmpty() || (sourceKind != nkSignal && sourceKind != nkMsgSignal)) {
        text = ZentGetResourceString(DragDrop_NotSupported);
    } else {
        const TResStringRec *const insert[] = {&DragDrop_InsertAllowed, &DragDrop_InsertExists, &DragDrop_InsertSameName,
                                               &DragDrop_InsertNotSupported};
        const TResStringRec *const copy[] = {&DragDrop_CopyAllowed, &DragDrop_CopyExists, &DragDrop_CopySameName,
                                             &DragDrop_CopyNotSupported};
        const TResStringRec *const move[] = {&DragDrop_MoveAllowed, &DragDrop_MoveExists, &DragDrop_MoveSameName,
                                             &DragDrop_MoveNotSupported};
        // The three tables share one order: allowed, exists, same name, not supported. The source
        // kind and FMoving pick the table, the outcome picks the entry. Example: a placement
        // dragged with Ctrl to a multiplexer that refuses it, with exists false, reads copy[2],
        // the same-name text. A new entry must go into all three tables at the same position.
        const TResStringRec *const *set = sourceKind == nkSignal ? insert : FMoving ? move : copy;
        const int which = allowed ? 0 : exists ? 1 : targetKind == nkMux ? 2 : 3;
        text = ZentFormat(*set[which], {source, target});
    }
    // The window is created with the first hint and reused for the rest of the drag. The guarded
    // pointer becomes null if the parent deletes the window, and a new one is then made here.
    if (!FDragWindow)
        FDragWindow = new TDragHintWindow(FParent ? FParent.data() : FWinControl.data());
    FDragWindow->ShowHint(screenPoint, text);
}

void TItemDragObject::HideDragWindow()
{
    if (FDragWindow) {
        FDragWindow->hide();
        delete FDragWindow.data();
    }
}

// Called on each mouse move, so a timer already running for the same purpose is left alone;
// restarting it each time would keep the pause or the scroll step from ever elapsing. For a hover,
// another node restarts the pause. An event outside 1 to 3 stops the timer.
void TItemDragObject::ActivateTimer(int event, QTreeWidgetItem *hovered)
{
    if (event == 1) {
        if (hovered != FCurrTarget) {
            StopTimer();
            FLastTarget = FCurrTarget;
            FCurrTarget = hovered;
        }
        if (!m_timer.isActive()) {
            m_timerEvent = 1;
            m_timer.start(m_hoverMs);
        }
        return;
    }
    if (event == 2 || event == 3) {
        if (m_timer.isActive() && m_timerEvent != event)
            StopTimer();
        if (!m_timer.isActive()) {
            m_timerEvent = event;
            m_timer.start(16);
        }
        return;
    }
    StopTimer();
}

void TItemDragObject::StopTimer()
{
    m_timer.stop();
    m_timerEvent = 0;
}

// The timer repeats, so a scroll goes on by one step per tick while the mouse rests at the edge,
// and the scroll bar itself stops at its limits. The hover case stops the timer first, so a node
// is opened once per pause.
void TItemDragObject::checkTargetNode()
{
    if (!FWinControl)
        return;
    QScrollBar *bar = FWinControl->verticalScrollBar();
    switch (m_timerEvent) {
    case 2: bar->setValue(bar->value() - 1); break;
    case 3: bar->setValue(bar->value() + 1); break;
    case 1:
        StopTimer();
        if (FCurrTarget && !FCurrTarget->isExpanded())
            FCurrTarget->setExpanded(true);
        break;
    default: StopTimer(); break;
    }
}

// --- the module's operations -----------------------------------------------------------------

namespace DragDrop {

namespace {
std::unique_ptr<TItemDragObject> g_current;
bool g_dragging = false;
QTreeWidgetItem *g_highlighted = nullptr;

// Removes the bold font from the marked node. The pointer is a plain one, so the node must still
// exist when this runs.
void unhighlight()
{
    if (g_highlighted) {
        QFont f = g_highlighted->font(0);
        f.setBold(false);
        g_highlighted->setFont(0, f);
    }
    g_highlighted = nullptr;
}

void highlight(QTreeWidgetItem *node)
{
    unhighlight();
    if (!node)
        return;
    QFont f = node->font(0);
    f.setBold(true);
    node->setFont(0, f);
    g_highlighted = node;
}

// Yields the signal behind the first dragged item, whether the signal itself or a placement of it
// is dragged. Data is untyped, so the cast relies on the kind that AddData stored.
TSignal *draggedSignal()
{
    if (!g_current || g_current->DragCount() == 0)
        return nullptr;
    if (g_current->DragKind() == ddkSignal)
        return static_cast<TSignal *>(g_current->Data(0));
    return static_cast<TMessageSignal *>(g_current->Data(0))->Signal();
}
} // namespace

TItemDragObject *Current() { return g_current.get(); }
bool IsItemDragging() { return g_dragging; }

TItemDragObject *BeginItemDrag(QTreeWidgetItem *node, QTreeWidget *tree, QWidget *form)
{
    // Assigning here destroys the object of an earlier drag together with its hint window. A node
    // of another kind leaves the new drag without data, and CheckDropTarget then shows the
    // not-supported hint.
    g_current = std::make_unique<TItemDragObject>(tree, form);
    const TTreeNodeData *d = NodeDataOf(node);
    if (d && d->Kind() == nkSignal)
        g_current->AddData(d->_Object(), ddkSignal, false);
    else if (d && d->Kind() == nkMsgSignal)
        g_current->AddData(d->_Object(), ddkMsgSignal, true);
    g_dragging = true;
    return g_current.get();
}

bool CheckDropTarget(QTreeWidget *tree, const QPoint &pos, QTreeWidgetItem *&node)
{
    node = nullptr;
    if (!g_current || !tree)
        return false;
    const QPoint screen = tree->viewport()->mapToGlobal(pos);
    if (g_current->DragKind() == ddkNone || g_current->DragCount() == 0) {
        g_current->ShowDragWindow(QString(), QString(), nkNone, nkNone, false, false, screen);
        return false;
    }
    node = tree->itemAt(pos);
    if (!node)
        return false;
    TSignal *signal = draggedSignal();
    const TTreeNodeData *d = NodeDataOf(node);
    bool allowed = false, exists = false;
    // Only symbols and multiplexers can take a signal. For other nodes the model is not asked, and
    // both flags stay false.
    if (signal && d && d->_Object() && (d->Kind() == nkSymbol || d->Kind() == nkMux))
        allowed = signal->ValidForObject(static_cast<TErrorObject *>(d->_Object()), &exists);
    if (node != g_highlighted)
        highlight(allowed ? node : nullptr);
    g_current->ShowDragWindow(signal ? signal->Name() : QString(), GetNameFromNode(node),
                              g_current->DragKind() == ddkSignal ? nkSignal : nkMsgSignal, d ? d->Kind() : nkNone,
                              allowed, exists, screen);
    return allowed;
}

bool DragOver(QTreeWidget *tree, const QPoint &pos, Qt::KeyboardModifiers modifiers)
{
    if (!g_current || !tree)
        return false;
    QTreeWidgetItem *hovered = tree->itemAt(pos);
    if (hovered) {
        // Over the indent (the expand marks) nothing is accepted.
        const QRect r = tree->visualItemRect(hovered);
        if (pos.x() < r.left())
            return false;
    }
    // Has to come before CheckDropTarget, because the hint text there depends on FMoving when it
    // chooses between the move and copy texts.
    g_current->RefreshCursorState(modifiers);
    QTreeWidgetItem *node = nullptr;
    const bool accepted = CheckDropTarget(tree, pos, node);
    const int rowHeight = hovered ? tree->visualItemRect(hovered).height() : 16;
    int event = 1;
    // The top and bottom strips, one row high, scroll the tree. With a viewport height of 300 and
    // rows of 20, y 10 gives event 2, y 290 gives event 3, and y 150 stays a hover.
    if (pos.y() < rowHeight)
        event = 2;
    else if (pos.y() > tree->viewport()->height() - rowHeight)
        event = 3;
    if (!hovered) {
        g_current->StopTimer();
    } else {
        // With no item above or below there is nothing to scroll to, so the first and last nodes
        // still count as hovered and can open after the pause.
        if (event == 2 && !tree->itemAbove(hovered))
            event = 1;
        if (event == 3 && !tree->itemBelow(hovered))
            event = 1;
        g_current->ActivateTimer(event, hovered);
    }
    return accepted;
}

bool DropItems(QTreeWidget *tree, const QPoint &pos)
{
    bool placed = false;
    TSignal *signal = draggedSignal();
    QTreeWidgetItem *target = tree ? tree->itemAt(pos) : nullptr;
    const TTreeNodeData *d = NodeDataOf(target);
    TMultiplexor *mux = nullptr;
    if (signal && d && d->_Object()) {
        // A symbol that is not multiplexed takes the signal in its multiplexer 0. A multiplexed
        // symbol leaves mux null, so the drop has to go to one of its multiplexer nodes.
        if (d->Kind() == nkSymbol && !d->_ObjectAsSymbol()->IsMuxSymbol())
            mux = d->_ObjectAsSymbol()->Multiplexors().GetMultiplexor(0);
        else if (d->Kind() == nkMux)
            mux = d->_ObjectAsMultiplexer();
    }
    if (mux) {
        TMessageSignal *made = nullptr;
        const bool moving = g_current->Moving();
        if (g_current->DragKind() == ddkMsgSignal) {
            auto *old = static_cast<TMessageSignal *>(g_current->Data(0));
            made = mux->Signals().Add(old);
            // The old placement goes only after the new one was made from it, so a refused Add
            // leaves it in place. Its tree node is removed before the object, because the node is
            // looked up by that object and refers to it.
            if (made && moving) {
                delete FindNodeOfObject(tree, old);
                old->Parent()->Delete(old);
            }
        } else {
            made = mux->Signals().Add(signal);
        }
        if (made) {
            auto *child = new TNavigatorNode(nkMsgSignal, made, made->GetName());
            child->setData(0, Qt::UserRole + 1, 8);   // the image of a placed signal
            target->addChild(child);
            // Cleared before setCurrentItem, which emits its selection signals at once; a slot
            // that asks IsItemDragging then already gets false.
            g_dragging = false;
            // After a move or the drop of a signal the new node is selected. After a copy the
            // selection stays, and the target is only opened to show the new child.
            if (moving || !g_current->CanMoving())
                tree->setCurrentItem(child);
            else
                target->setExpanded(true);
            placed = true;
        }
    }
    unhighlight();
    return placed;
}

void EndItemDrag(QTreeWidget *)
{
    g_current.reset();
    unhighlight();
    g_dragging = false;
}

QCursor CursorOf(TDragCursor cursor)
{
    if (cursor == dcStandard)
        return QCursor(Qt::DragMoveCursor);
    if (cursor == dcNoDrag)
        return QCursor(Qt::ForbiddenCursor);
    // Our own pictures: an arrow with a page, and a plus for copies, a chain for links, a second
    // page for several items.
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const QPolygon arrow{QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17), QPoint(6, 11), QPoint(11, 11)};
    p.drawPolygon(arrow);
    const bool several = cursor == dcMulti || cursor == dcMultiCopy || cursor == dcMultiLink;
    // The rear page is drawn first, so the white front page covers part of it.
    if (several)
        p.drawRect(14, 14, 10, 12);
    p.drawRect(12, 12, 10, 12);
    if (cursor == dcCopy || cursor == dcMultiCopy) {
        p.drawLine(24, 26, 30, 26);
        p.drawLine(27, 23, 27, 29);
    } else if (cursor == dcLink || cursor == dcMultiLink) {
        p.drawEllipse(22, 22, 5, 4);
        p.drawEllipse(25, 25, 5, 4);
    }
    // The painter must release the pixmap before the cursor takes it. The hot spot (0, 0) is the
    // tip of the arrow.
    p.end();
    return QCursor(pix, 0, 0);
}

} // namespace DragDrop

} // namespace symedit
