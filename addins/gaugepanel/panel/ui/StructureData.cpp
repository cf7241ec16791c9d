/*
 * Runs a side pane that lists the panel's scenes and their instruments in a tree, and keeps that
 * tree and the panel's selection in step both ways. A change in the panel comes in through
 * RefreshStructure, which refills the tree or just copies the selection; a click in the tree goes
 * through OnSelectionChanged to TakeOver, which drives the editor. Flags stop one direction from
 * setting off the other. The pane is either docked in the body's layout or floats over the body,
 * where a timer slides it in and out. SetVisible and SetIsDocked hold that state, and ReadSettings
 * sets it without showing anything.
 */
#include "addins/gaugepanel/panel/ui/StructureData.h"

#include "common/controls/ZentImageButton.h"
#include "common/controls/ZentShape.h"

#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ui/PanelPictures.h"
#include "common/BusyCursor.h"
#include "common/controls/ZentColors.h"
#include "common/StorageFileIntf.h"
#include "platform/registry/Registry.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using GaugeTypes::TControlType;

namespace {

// Used when the settings are read or written without a store.
const QString kRegistryKey = QStringLiteral("Software\\Zent\\VT Instruments Panel Add-in\\6.0");
constexpr int kObjectRole = Qt::UserRole;
constexpr int kMinWidth = 100;
// An eighth of the width is moved per 20 ms tick, so a slide takes about 160 ms whatever the
// width.
constexpr int kSlideSteps = 8;

// The command pictures are the add-in's 24-pixel strip, one tile per
// command number from 1.
QIcon CommandIcon(int command)
{
    // Loaded at the first call and kept, so filling a large tree does not load the strip again for
    // each node.
    static const QPixmap strip(QStringLiteral(":/addins/GaugePanel/128.png"));
    const int x = (command - 1) * 24;
    // Command 4 gives x 72 and so columns 72 to 95. Number 0, which stands for a kind without a
    // command, a missing strip and a tile past the strip's end all give an empty icon.
    if (command < 1 || strip.isNull() || x + 24 > strip.width())
        return {};
    return QIcon(strip.copy(x, 0, 24, 24));
}

// The command number that inserts the kind (0 for none).
int InsertCommandOf(TControlType kind)
{
    // Turns KindOfCommand round by trying the numbers 4 to 27; the lowest one that yields the kind
    // wins. A new insert command outside this range would leave its instruments without a picture
    // in the tree.
    for (int id = 4; id <= 27; ++id)
        if (TInstrumentsPanel::KindOfCommand(id) == kind)
            return id;
    return 0;
}

QObject *ObjectOf(const QTreeWidgetItem *node)
{
    // The node holds a plain pointer that does not notice the object's deletion, so the tree has
    // to be refilled before a removed object's node is used again.
    return node ? node->data(0, kObjectRole).value<QObject *>() : nullptr;
}

} // namespace

// The panel is the parent and so deletes this object. Build comes first because the event filter
// on the body works with the pane that it creates.
TStructureData::TStructureData(TInstrumentsPanel &panel, QWidget *body, QBoxLayout *dockLayout)
    : QObject(&panel), m_panel(panel), m_body(body), m_dockLayout(dockLayout)
{
    Build();
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &TStructureData::Tick);
    m_body->installEventFilter(this);
}

TStructureData::~TStructureData() = default;

void TStructureData::Build()
{
    auto *pane = new QFrame(m_body);
    pane->setObjectName(QStringLiteral("StructureClientPanel"));
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setAutoFillBackground(true);
    // The pane starts as a hidden child of the body in no layout; Place later docks it or gives it
    // a geometry. StartOpening relies on the hidden state to know that it must show the pane and
    // give it the focus.
    pane->hide();
    m_pane = pane;
    auto *row = new QHBoxLayout(pane);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *content = new QWidget(pane);
    row->addWidget(content, 1);
    m_grip = new QWidget(pane);
    m_grip->setObjectName(QStringLiteral("StructurePaintBox"));
    m_grip->setFixedWidth(5);
    m_grip->setCursor(Qt::SplitHCursor);
    // The grip is a plain widget: its painting and its dragging are both done in eventFilter.
    m_grip->installEventFilter(this);
    row->addWidget(m_grip);

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header: a gradient shape under the caption and the two buttons.
    auto *header = new TzentShape(content);
    header->setObjectName(QStringLiteral("StructureTopShape"));
    header->setFixedHeight(20);
    header->SetPen(Qt::NoPen);
    header->SetGradient(true);
    header->SetGradientOrientation(goVertical);
    m_header = header;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(4, 2, 2, 2);
    headerRow->setSpacing(0);
    auto *caption = new QLabel(ZentGetResourceString(PanelTexts_StructureCaption), header);
    caption->setObjectName(QStringLiteral("StructureTopLabel"));
    headerRow->addWidget(caption, 1);
    m_caption = caption;
    auto button = [&](const char *name) {
        auto *b = new TzentImageButton(header);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(16, 16);
        b->setCursor(Qt::PointingHandCursor);
        headerRow->addWidget(b);
        return b;
    };
    m_dockButton = button("StructureDockButton");
    m_closeButton = button("StructureCloseButton");
    // With both flags set this toggles. While the pane is still sliding out m_fVisible is already
    // false, so a click then brings it back.
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { ShowOrHide(true, true); });
    connect(m_dockButton, &QAbstractButton::clicked, this, [this] {
        // A pane that is sliding out no longer counts as visible, so its dock button does nothing.
        if (m_fVisible)
            SetIsDocked(!m_fIsDocked);
    });
    column->addWidget(header);
    // The line under the header, in the light style only.
    auto *bevel = new QFrame(content);
    bevel->setObjectName(QStringLiteral("StructureTopBevel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->hide();
    m_bevel = bevel;
    column->addWidget(bevel);

    // The three actions belong to this object, and the toolbar and the context menu share them.
    // Enabling or disabling one therefore shows in both places.
    m_delete = new QAction(pane->style()->standardIcon(QStyle::SP_TrashIcon),
                           ZentGetResourceString(PanelTexts_ActControlDelete), this);
    m_up = new QAction(pane->style()->standardIcon(QStyle::SP_ArrowUp), ZentGetResourceString(PanelTexts_ActMoveUp), this);
    m_down = new QAction(pane->style()->standardIcon(QStyle::SP_ArrowDown), ZentGetResourceString(PanelTexts_ActMoveDown),
                         this);
    connect(m_delete, &QAction::triggered, this, &TStructureData::RunElementDelete);
    connect(m_up, &QAction::triggered, this, [this] { RunMove(true); });
    connect(m_down, &QAction::triggered, this, [this] { RunMove(false); });
    // Nothing is selected yet; the commands come alive through EnableElementCommands.
    DisableElementCommands();
    auto *toolbar = new QToolBar(content);
    toolbar->setObjectName(QStringLiteral("tbxToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->addAction(m_delete);
    toolbar->addSeparator();
    toolbar->addAction(m_up);
    toolbar->addAction(m_down);
    column->addWidget(toolbar);

    m_tree = new QTreeWidget(content);
    m_tree->setObjectName(QStringLiteral("StructureTreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->installEventFilter(this);
    // Kept so that eventFilter can compare against it without asking the tree.
    m_treeViewport = m_tree->viewport();
    m_treeViewport->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TStructureData::OnSelectionChanged);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu;
        menu.addAction(m_delete);
        menu.addSeparator();
        menu.addAction(m_up);
        menu.addAction(m_down);
        menu.exec(m_tree->viewport()->mapToGlobal(at));
    });
    column->addWidget(m_tree, 1);
    // Comes last, since it colours the header, caption, bevel, buttons and grip made above.
    OnStyleChanged();
}

void TStructureData::SetDockPictures()
{
    // The pictures of the mode the pane is in: a click changes it.
    m_dockButton->SetImageIndex(m_fIsDocked ? 1 : 0);
}

void TStructureData::OnStyleChanged()
{
    // The style and the background are kept because the grip's painting in eventFilter reads them
    // later; whoever changes the style must call this method for the grip to follow.
    m_bDarkStyle = m_panel.DarkStyle();
    m_clBackground = m_panel.BackgroundColor();
    const auto picture = [](const QIcon &icon) { return icon.pixmap(16, 16); };
    m_dockButton->SetImages({picture(PanelPictures::DockButton(false, m_bDarkStyle)),
                             picture(PanelPictures::DockButton(true, m_bDarkStyle))});
    SetDockPictures();
    m_closeButton->SetImages({picture(PanelPictures::CloseButton(m_bDarkStyle))});
    m_closeButton->SetImageIndex(0);
    const TInstrumentsPanel::TLook &look = m_panel.Look();
    m_header->SetColor(look.HeaderColor);
    m_header->SetColorGradient(look.HeaderGradient);
    // A single-line border and the header's bevel in the light style; the
    // dark one draws neither.
    auto *pane = static_cast<QFrame *>(m_pane);
    pane->setFrameShape(m_bDarkStyle ? QFrame::NoFrame : QFrame::Box);
    pane->setLineWidth(1);
    m_bevel->setVisible(!m_bDarkStyle);
    // The header paints the theme's gradient itself and the caption has its
    // colour by a style sheet: the program's switch of the application's
    // style and palette polishes its windows again after this, which gives
    // widgets back the palette they had before.
    m_caption->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                                 .arg(ZentColors::ToQColor(m_panel.Look().HeaderText).name()));
    m_header->update();
    m_grip->update();
}

bool TStructureData::Focused() const
{
    // The tree stays a live widget while the pane slides out, so the focus alone would not tell
    // that the pane is in use.
    return m_fVisible && m_tree->hasFocus();
}

QTreeWidgetItem *TStructureData::NodeOf(const QObject *object) const
{
    // Looks through the scenes and their direct children, comparing addresses without touching the
    // objects. The result is null for an object that has no node, for instance one added since the
    // last Fill.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *scene = m_tree->topLevelItem(i);
        if (ObjectOf(scene) == object)
            return scene;
        for (int j = 0; j < scene->childCount(); ++j)
            if (ObjectOf(scene->child(j)) == object)
                return scene->child(j);
    }
    return nullptr;
}

// --- filling ---

void TStructureData::InitStructure() { Fill(); }

void TStructureData::RefreshStructure()
{
    // A hidden pane has an empty tree and is filled when it is shown. During a fill, or while
    // TakeOver hands the tree's selection to the editor, a refresh would work on a half-made state
    // and could delete the nodes still in use.
    if (!m_fVisible || m_fInitOrFinalStructure || m_fTaking)
        return;
    // A refill throws away which scenes are expanded, so it is done just when the listing differs.
    // Otherwise it is enough to copy the selection.
    if (StructureChanged())
        Fill();
    else
        SyncSelection();
}

bool TStructureData::StructureChanged() const
{
    // Compares the live panel with the snapshot that Fill took. The snapshot's pointers are
    // compared and not followed, as their objects may be gone; names are read from the live
    // objects. Names count because the nodes show them, so a rename also leads to a refill.
    const QList<TScene *> &scenes = m_panel.Scenes();
    if (scenes.size() != m_shown.size())
        return true;
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        const TShown &shown = m_shown[i];
        if (shown.scene != scenes[i] || shown.name != scenes[i]->objectName())
            return true;
        const QList<QWidget *> all = scenes[i]->Instruments();
        if (all.size() != shown.items.size())
            return true;
        // Front to back, as the tree lists them.
        for (qsizetype j = 0; j < all.size(); ++j) {
            // The scene's list runs the other way round: with three instruments, row 0 of the tree
            // is all[2] and row 2 is all[0].
            QWidget *w = all[all.size() - 1 - j];
            if (shown.items[j] != w || shown.names[j] != w->objectName())
                return true;
        }
    }
    return false;
}

void TStructureData::Fill()
{
    TBusyCursor busy;
    m_fInitOrFinalStructure = true;
    {
        // Clearing a tree with a selection would emit itemSelectionChanged and, through it,
        // unselect everything in the editor. The blocker prevents that.
        QSignalBlocker block(m_tree);
        m_tree->setUpdatesEnabled(false);
        m_tree->clear();
        m_shown.clear();
        // These are pointers to nodes that clear() has just deleted, so they must go with them.
        m_lastSelection.clear();
        const QIcon sceneIcon = m_tree->style()->standardIcon(QStyle::SP_FileDialogDetailedView);
        for (TScene *scene : m_panel.Scenes()) {
            auto *node = new QTreeWidgetItem(m_tree, QStringList(scene->objectName()));
            node->setData(0, kObjectRole, QVariant::fromValue<QObject *>(scene));
            node->setIcon(0, sceneIcon);
            TShown shown {scene, scene->objectName(), {}, {}};
            const QList<QWidget *> all = scene->Instruments();
            // Walked backwards to put the front instrument on top. The snapshot is filled in the
            // same order, which StructureChanged relies on when it compares row by row.
            for (auto it = all.crbegin(); it != all.crend(); ++it) {
                auto *child = new QTreeWidgetItem(node, QStringList((*it)->objectName()));
                child->setData(0, kObjectRole, QVariant::fromValue<QObject *>(*it));
                // A kind outside the class table gets no picture.
                child->setIcon(0, CommandIcon(InsertCommandOf(InstrumentAccess::Kind(*it))));
                shown.items.append(*it);
                shown.names.append((*it)->objectName());
            }
            m_shown.append(shown);
        }
        m_tree->setUpdatesEnabled(true);
    }
    m_fInitOrFinalStructure = false;
    // The new nodes carry no selection, so it is taken from the panel again. This comes after the
    // blocker's scope and the flag have ended.
    SyncSelection();
}

void TStructureData::ClearTree()
{
    // Same protection as in Fill: emptying the tree must not reach the editor as a cleared
    // selection.
    m_fInitOrFinalStructure = true;
    {
        QSignalBlocker block(m_tree);
        m_tree->clear();
    }
    m_shown.clear();
    m_lastSelection.clear();
    m_fInitOrFinalStructure = false;
}

// The panel's selection in the tree: its instruments on the active scene,
// else the active scene's node.
void TStructureData::SyncSelection()
{
    TScene *active = m_panel.ActiveScene();
    // Without a node for the active scene the tree is out of date or empty, and the selection is
    // left as it is.
    QTreeWidgetItem *sceneNode = NodeOf(active);
    if (!sceneNode)
        return;
    QList<QTreeWidgetItem *> wanted;
    const QList<QWidget *> sel = m_panel.Editor().SelectedControls();
    for (QWidget *w : sel)
        if (QTreeWidgetItem *n = NodeOf(w))
            wanted.append(n);
    // Asks the editor's list and not the found nodes: if instruments are selected but have no
    // node, the scene's node must not stand in for them.
    if (sel.isEmpty())
        wanted.append(sceneNode);
    {
        // This selection comes from the panel; without the blocker it would return to the panel
        // through OnSelectionChanged and TakeOver.
        QSignalBlocker block(m_tree);
        m_tree->clearSelection();
        for (QTreeWidgetItem *n : wanted)
            n->setSelected(true);
        // NoUpdate moves the keyboard's position alone. A plain setCurrentItem would replace a
        // selection of several nodes by this one.
        if (!wanted.isEmpty())
            m_tree->setCurrentItem(wanted.first(), 0, QItemSelectionModel::NoUpdate);
        sceneNode->setExpanded(true);
    }
    m_lastSelection = wanted;
    // The commands are offered for a single node. With two instruments selected, Delete and both
    // moves are disabled.
    if (wanted.size() == 1)
        EnableElementCommands(wanted.first());
    else
        DisableElementCommands();
}

// --- selection from the tree ---

void TStructureData::OnSelectionChanged()
{
    if (m_fInitOrFinalStructure)
        return;
    QList<QTreeWidgetItem *> nodes = m_tree->selectedItems();
    // A scene node stands alone; instrument nodes belong to one scene.
    QTreeWidgetItem *ref = m_tree->currentItem();
    if (!ref || !ref->isSelected())
        ref = nodes.value(0);
    if (ref) {
        // The corrections below must not call this method again for each node that they deselect.
        QSignalBlocker block(m_tree);
        for (QTreeWidgetItem *n : nodes)
            if (n != ref && (!ref->parent() || n->parent() != ref->parent()))
                n->setSelected(false);
        nodes = m_tree->selectedItems();
    }
    if (nodes.isEmpty()) {
        // Tells RefreshStructure to stay out while the editor changes its selection.
        m_fTaking = true;
        m_panel.Editor().UnselectAll();
        m_fTaking = false;
        DisableElementCommands();
        return;
    }
    // The same nodes as before (not merely as many) change nothing.
    if (nodes.size() > 1 && QSet<QTreeWidgetItem *>(nodes.begin(), nodes.end())
                                == QSet<QTreeWidgetItem *>(m_lastSelection.begin(), m_lastSelection.end()))
        return;
    // A single node gets here even if it was the last one taken over. Larger selections are
    // compared as sets, so the order in which the nodes were picked does not matter.
    m_lastSelection = nodes;
    TakeOver(nodes);
}

void TStructureData::TakeOver(const QList<QTreeWidgetItem *> &nodes)
{
    m_fTaking = true;
    // The list must not be empty. OnSelectionChanged has reduced it to one scene or to instruments
    // of one scene, so the first node speaks for all of them.
    QTreeWidgetItem *first = nodes.first();
    TPanelEditor &editor = m_panel.Editor();
    if (!first->parent()) {
        auto *scene = qobject_cast<TScene *>(ObjectOf(first));
        editor.UnselectAll();
        if (scene) {
            m_panel.ActivateScene(scene, true);
            m_panel.SelectScene(false);
        }
    } else {
        auto *scene = qobject_cast<TScene *>(ObjectOf(first->parent()));
        if (!scene) {
            // This early way out has to drop the flag by hand, or RefreshStructure would ignore
            // later changes.
            m_fTaking = false;
            return;
        }
        // The scene is switched before the instruments are selected, and left alone if it is
        // already active. Clearing the selection afterwards lets the loop start from nothing.
        if (scene != m_panel.ActiveScene()) {
            m_panel.ActivateScene(scene, false);
            m_panel.SelectScene(false);
        }
        editor.UnselectAll();
        for (QTreeWidgetItem *n : nodes)
            if (auto *w = qobject_cast<QWidget *>(ObjectOf(n)))
                editor.Select(w, true);
    }
    m_fTaking = false;
    m_panel.UpdateStatusBar();
    if (nodes.size() == 1)
        EnableElementCommands(first);
    else
        DisableElementCommands();
}

void TStructureData::EnableElementCommands(QTreeWidgetItem *node)
{
    QObject *object = ObjectOf(node);
    if (!object) {
        DisableElementCommands();
        return;
    }
    if (!node->parent()) {
        // Scenes are listed in the panel's order, so up means a lower index. With three scenes the
        // first can just move down and the last just up. A scene that is not found has index -1
        // and gets neither move.
        const QList<TScene *> &scenes = m_panel.Scenes();
        const qsizetype i = scenes.indexOf(static_cast<TScene *>(object));
        m_delete->setEnabled(scenes.size() > 1);
        m_up->setEnabled(i > 0);
        m_down->setEnabled(i >= 0 && i < scenes.size() - 1);
        return;
    }
    auto *w = static_cast<QWidget *>(object);
    auto *scene = qobject_cast<TScene *>(ObjectOf(node->parent()));
    const QList<QWidget *> all = scene ? scene->Instruments() : QList<QWidget *>();
    const qsizetype i = all.indexOf(w);
    m_delete->setEnabled(true);
    // Reversed against the scenes, as the tree lists instruments from the last to the first. Of
    // three, index 2 is the top row: up is disabled and down enabled. Index -1 disables both.
    m_up->setEnabled(i >= 0 && i < all.size() - 1);
    m_down->setEnabled(i > 0);
}

void TStructureData::DisableElementCommands()
{
    m_delete->setEnabled(false);
    m_up->setEnabled(false);
    m_down->setEnabled(false);
}

void TStructureData::RunElementDelete()
{
    if (!m_delete->isEnabled())
        return;
    TPanelEditor &editor = m_panel.Editor();
    // The editor's selection decides, not the tree's node: if instruments are selected they are
    // deleted, otherwise the active scene goes by way of the panel's own action.
    if (!editor.SelectedControls().isEmpty()) {
        editor.DeleteSelection();
    } else {
        // Re-checked first: one scene is never removed.
        m_panel.Actions().UpdateState(nullptr);
        if (m_panel.Actions().RemoveScene->isEnabled())
            m_panel.Actions().RemoveScene->trigger();
    }
    RefreshStructure();
}

void TStructureData::RunMove(bool up)
{
    TPanelEditor &editor = m_panel.Editor();
    // Instruments take precedence; if the editor has nothing to order, the active scene moves
    // instead, where up is one place towards the list's start.
    if (editor.CanOrder())
        editor.MoveOne(up);
    else if (TScene *scene = m_panel.ActiveScene())
        m_panel.MoveScene(scene, up ? -1 : 1);
    // The new order differs from the snapshot, so this refills the tree, and the selection follows
    // from the panel.
    RefreshStructure();
}

// --- keys and mouse ---

bool TStructureData::OnElementKeyDown(int key)
{
    // True means that the key is used up and does not reach the tree; other keys, such as the
    // arrows, keep their usual effect there.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Clearing the tree's selection also clears the editor's, through OnSelectionChanged.
        if (key == Qt::Key_Escape && m_fIsDocked)
            m_tree->clearSelection();
        // With both flags false this closes a floating pane and leaves a docked one open. On a
        // docked pane Tab and Enter thus have no effect, but are still kept from the tree.
        ShowOrHide(false, false);
        return true;
    case Qt::Key_Delete: {
        QTreeWidgetItem *node = m_tree->currentItem();
        // Instruments go by the Delete command, not by this key.
        if (node && node->isSelected() && !node->parent() && m_panel.Scenes().size() >= 2) {
            m_panel.Actions().UpdateState(nullptr);
            if (m_panel.Actions().RemoveScene->isEnabled())
                m_panel.Actions().RemoveScene->trigger();
            RefreshStructure();
        }
        // Used up even when nothing was removed, for instance with an instrument as the current
        // node or with a single scene left.
        return true;
    }
    default:
        return false;
    }
}

bool TStructureData::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress)
        return OnElementKeyDown(static_cast<QKeyEvent *>(event)->key());
    // The viewport is compared as it was kept: the tree may be on its way out,
    // past the point where it could still be asked for its viewport.
    if (watched == m_treeViewport && event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        // Shift and Ctrl extend the selection, which the tree does by itself.
        if (me->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
            return false;
        QTreeWidgetItem *node = m_tree->itemAt(me->position().toPoint());
        if (me->button() == Qt::RightButton) {
            // The node under the pointer becomes the whole selection before the context menu
            // opens, so the menu's commands apply to it. On empty ground nothing stays selected
            // and they are disabled.
            m_tree->clearSelection();
            if (node)
                m_tree->setCurrentItem(node);
        } else if (!node) {
            m_tree->clearSelection();
        } else if (m_tree->selectedItems().size() > 1) {
            // A plain click on one of several selected nodes reduces the selection to that node at
            // once, on the press.
            m_tree->clearSelection();
            m_tree->setCurrentItem(node);
        }
        // The tree still has to handle the press itself.
        return false;
    }
    if (watched == m_grip) {
        switch (event->type()) {
        case QEvent::Paint: {
            // The pane's background; in the light style a shadow line down
            // its left edge.
            QPainter p(m_grip);
            p.fillRect(m_grip->rect(), ZentColors::ToQColor(m_clBackground));
            if (!m_bDarkStyle) {
                p.setPen(m_grip->palette().color(QPalette::Dark));
                p.drawLine(0, 0, 0, m_grip->height() - 1);
            }
            return true;
        }
        case QEvent::MouseButtonPress:
            m_fSizing = true;
            return true;
        case QEvent::MouseMove:
            if (m_fSizing) {
                // Measured in the panel's coordinates: the grip moves along with the width, so a
                // position within the grip would shift during the drag.
                const int x = m_grip->mapTo(&m_panel, static_cast<QMouseEvent *>(event)->position().toPoint()).x();
                // The pane's left edge is taken to be at the panel's x 0, and the 2 keeps the
                // pointer on the grip. A pointer at 250 gives a width of 252, one at 60 the
                // minimum of 100.
                SetWidth(x < kMinWidth ? kMinWidth : x + 2);
            }
            return true;
        case QEvent::MouseButtonRelease:
            m_fSizing = false;
            return true;
        default:
            break;
        }
    }
    // A floating pane is in no layout, so its height has to follow the body here; docked, the
    // layout does it.
    if (watched == m_body && event->type() == QEvent::Resize && m_fVisible && !m_fIsDocked)
        m_pane->resize(m_pane->width(), m_body->height());
    return QObject::eventFilter(watched, event);
}

// --- showing, docking, sliding ---

void TStructureData::SetVisible(bool visible)
{
    if (visible == m_fVisible)
        return;
    // Set before the calls below, because StartOpening and StartClosing return at once if the flag
    // does not match their direction.
    m_fVisible = visible;
    if (visible) {
        InitStructure();
        // The step is worked out on opening and used for the closing slide too. A width of 200
        // gives 25 pixels per tick.
        m_nEffectIncCounter = Width() / kSlideSteps;
        StartOpening();
    } else {
        StartClosing();
        // The tree is emptied as soon as the slide begins, so it keeps no pointers to scenes or
        // instruments while the pane is hidden.
        ClearTree();
    }
    m_panel.UpdateStructureIndicator();
}

void TStructureData::Place()
{
    if (m_fIsDocked) {
        m_pane->setFixedWidth(Width());
        // The pane goes first in the layout. The check keeps a repeated call from inserting it
        // twice.
        if (m_dockLayout->indexOf(m_pane) < 0)
            m_dockLayout->insertWidget(0, m_pane);
    } else {
        m_dockLayout->removeWidget(m_pane);
        // Docking fixed the width; these two lines lift that limit, or the floating pane could not
        // be resized.
        m_pane->setMinimumWidth(0);
        m_pane->setMaximumWidth(QWIDGETSIZE_MAX);
        // A pane on screen keeps its x, so a call during a slide does not make it jump. A hidden
        // one waits just outside the left edge.
        m_pane->setGeometry(m_fVisible && m_pane->isVisible() ? m_pane->x() : -Width(), 0, Width(), m_body->height());
    }
}

void TStructureData::StartOpening()
{
    // While the settings load, SetVisible fills the tree and sets the flag but stops here. The
    // pane then appears with the next call, for instance by Show(false).
    if (m_fLoading || !m_fVisible)
        return;
    m_EffectType = effectNone;
    // Set before Place, which keeps the x of a visible pane: a pane caught while sliding out
    // starts again from the edge.
    if (!m_fIsDocked)
        m_pane->setGeometry(-Width(), 0, Width(), m_body->height());
    Place();
    if (!m_pane->isVisible()) {
        m_pane->show();
        // The pane must lie above its siblings in the body, as it covers them when it floats.
        m_pane->raise();
        if (m_panel.isVisible())
            m_tree->setFocus();
    }
    m_EffectType = m_fIsDocked ? effectNone : effectOpening;
    if (m_fIsDocked)
        m_timer.stop();
    else
        m_timer.start();
}

void TStructureData::StartClosing()
{
    if (m_fLoading || m_fVisible)
        return;
    // A docked pane is hidden at once. A floating one stays shown until Tick has moved it out and
    // hides it there.
    m_EffectType = m_fIsDocked ? effectNone : effectClosing;
    if (!m_fIsDocked) {
        m_timer.start();
        return;
    }
    m_timer.stop();
    m_pane->hide();
    FocusPanel();
}

void TStructureData::FocusPanel()
{
    // Without this the keyboard focus would be left in a pane that is no longer there. A hidden
    // panel is not given the focus.
    if (TScene *scene = m_panel.ActiveScene(); scene && m_panel.isVisible())
        scene->Canvas()->setFocus();
}

void TStructureData::Tick()
{
    switch (m_EffectType) {
    case effectOpening: {
        // With a width of 200 and a step of 25 the pane goes from -200 over -175 to -25, and the
        // eighth tick gives 0, which becomes -1.
        int left = m_pane->x() + m_nEffectIncCounter;
        if (left >= 0) {
            // A floating pane rests one pixel left, its frame under the edge.
            left = -1;
            m_EffectType = effectNone;
        }
        m_pane->move(left, 0);
        break;
    }
    case effectClosing: {
        int left = m_pane->x() - m_nEffectIncCounter;
        // From -1 in steps of 25 the eighth tick gives -201, past the width of 200: the pane is
        // put at -200 and hidden.
        if (left < -m_pane->width()) {
            left = -m_pane->width();
            m_EffectType = effectNone;
            m_pane->move(left, 0);
            m_pane->hide();
            FocusPanel();
            break;
        }
        m_pane->move(left, 0);
        break;
    }
    case effectNone:
        // The slide's last step just sets effectNone; the timer is stopped here, one tick later.
        m_timer.stop();
        break;
    }
}

void TStructureData::SetIsDocked(bool docked)
{
    if (docked == m_fIsDocked)
        return;
    m_fIsDocked = docked;
    // A slide in progress is dropped first, as a later tick would move a pane that now belongs to
    // the layout.
    m_EffectType = effectNone;
    m_timer.stop();
    Place();
    if (m_fVisible && !m_fLoading) {
        // Undocking puts the pane straight at its resting place, one pixel left, without a slide.
        // Place alone would keep the x that it had in the layout.
        if (!docked)
            m_pane->setGeometry(-1, 0, Width(), m_body->height());
        m_pane->show();
        m_pane->raise();
    }
    SetDockPictures();
}

void TStructureData::SetWidth(int width)
{
    // The two modes keep separate widths, so dragging the docked pane leaves the floating width
    // alone. A request for 60 is raised to 100.
    width = std::max(kMinWidth, width);
    if (m_fIsDocked) {
        m_nDockedWidth = width;
        m_pane->setFixedWidth(width);
    } else {
        m_nFloatingWidth = width;
        m_pane->resize(width, m_pane->height());
    }
}

void TStructureData::ShowOrHide(bool canShow, bool canClose)
{
    // Flags (true, true) toggle and (false, true) hide in either mode, while (false, false) hides
    // a floating pane and leaves a docked one. With (true, false) a hidden pane is shown, but a
    // visible floating one is closed.
    if (canShow && !m_fVisible)
        SetVisible(true);
    else if (!m_fIsDocked || (canClose && m_fVisible))
        SetVisible(false);
}

void TStructureData::Show(bool restoreLastState)
{
    if (!restoreLastState) {
        // Shows a pane that is already marked visible, as after ReadSettings; for one marked
        // hidden this does nothing.
        StartOpening();
        return;
    }
    // Brings back just a docked pane that was visible at the last Hide(true) and is hidden now,
    // and not while the panel is locked.
    if (m_fIsDocked && m_fLastVisible && m_fLastVisible != m_fVisible && !m_panel.Locked())
        ShowOrHide(m_fLastVisible, false);
}

void TStructureData::Hide(bool saveLastState)
{
    // Must be noted before the next call, which sets m_fVisible to false.
    if (saveLastState)
        m_fLastVisible = m_fVisible;
    ShowOrHide(false, true);
}

// --- settings ---

void TStructureData::ReadSettings(IStorageFile *store)
{
    // The assignment sets m_fLoading and yields a reference to it, which the destructor resets on
    // any way out. Until then SetIsDocked and SetVisible change the state but neither show nor
    // slide the pane.
    struct TLoading {
        bool &flag;
        ~TLoading() { flag = false; }
    } loading {m_fLoading = true};
    // The locals start from the present state, so if the registry key cannot be opened, that state
    // goes on through the rules below.
    bool visible = m_fVisible, last = m_fLastVisible, docked = m_fIsDocked;
    int32_t floating = m_nFloatingWidth, dockedWidth = m_nDockedWidth;
    if (store) {
        store->ReadBool(QStringLiteral("StructureVisible"), visible, &visible);
        store->ReadBool(QStringLiteral("StructureLastVisible"), last, &last);
        store->ReadBool(QStringLiteral("StructureDocked"), docked, &docked);
        store->ReadInteger(QStringLiteral("StructureFloatingWidth"), floating, &floating);
        store->ReadInteger(QStringLiteral("StructureDockingWidth"), dockedWidth, &dockedWidth);
    } else {
        // The registry holds no last visibility and no docked width, so these two keep their
        // present values.
        TRegistry reg;
        if (reg.OpenKeyReadOnly(kRegistryKey)) {
            docked = reg.ReadBoolDef(QStringLiteral("StructureIsDocked"), docked);
            visible = reg.ReadBoolDef(QStringLiteral("StructureIsVisible"), visible);
            floating = reg.ReadIntegerDef(QStringLiteral("StructWidth"), floating);
        }
    }
    // The widths come before SetIsDocked, since Place gives the pane its size from them.
    m_nFloatingWidth = floating;
    m_nDockedWidth = dockedWidth;
    // A floating pane would cover the scene at load: never shown then.
    if ((visible && !docked) || m_panel.Locked())
        visible = false;
    // The last visibility counts for a docked pane alone, and must be cleared before the next test
    // uses it. Docked, hidden and last visible on an unlocked panel ends as visible; the same
    // values with a floating pane end as hidden.
    if (last && !docked)
        last = false;
    if (last && !visible && !m_panel.Locked())
        visible = true;
    // Docking is settled first, so that the pane is already in its mode when SetVisible works out
    // the slide step from the width.
    SetIsDocked(docked);
    SetVisible(visible);
    m_fLastVisible = last;
}

void TStructureData::WriteSettings(IStorageFile *store)
{
    if (store) {
        store->WriteBool(QStringLiteral("StructureVisible"), m_fVisible);
        store->WriteBool(QStringLiteral("StructureLastVisible"), m_fLastVisible);
        store->WriteBool(QStringLiteral("StructureDocked"), m_fIsDocked);
        store->WriteInteger(QStringLiteral("StructureFloatingWidth"), m_nFloatingWidth);
        store->WriteInteger(QStringLiteral("StructureDockingWidth"), m_nDockedWidth);
        return;
    }
    // The registry takes three of the five values: the last visibility and the docked width are
    // kept in a store alone. If the key cannot be opened, nothing is written and the caller is not
    // told.
    TRegistry reg;
    if (!reg.OpenKey(kRegistryKey, true))
        return;
    reg.WriteBool(QStringLiteral("StructureIsDocked"), m_fIsDocked);
    reg.WriteBool(QStringLiteral("StructureIsVisible"), m_fVisible);
    reg.WriteInteger(QStringLiteral("StructWidth"), m_nFloatingWidth);
}
