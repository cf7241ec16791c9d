/*
 * Shows library files as a tree with one top-level node per group and lists the contents lazily,
 * when a node unfolds. Captions and registry values drive it: a group is found by its caption, its
 * folder and its expanded state come from the registry. Each listing replaces the node's children,
 * so item pointers must not be kept across one. Symbol files are read by a loader and their result
 * is matched to the tree again by file path. Opening, macros, properties and project work go out
 * through optional callbacks of the host, which are tested before use.
 */
#include "packages/toolwindows/LibraryBrowser.h"
#include "packages/toolwindows/TreeTopRow.h"

#include "packages/toolwindows/LibraryNodeProperties.h"

#include "common/BusyCursor.h"
#include "common/DragFormats.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "packages/toolwindows/TreeGlyph.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Item roles: the first holds the node's data holder, the second the image number, since a QIcon
// cannot tell which number it was made from.
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
const char *const kWindowKind = "{0EFDD5ED-3FFB-4FEC-AA56-927B865C3B3A}";

// Nodes own their data through this holder in the item's data role.
struct TNodeDataHolder
{
    // A QVariant needs a copyable value, so the pointer is shared: copies of the holder made when
    // the role is read still refer to the one data object, and changes made through DataOf() reach
    // the node.
    std::shared_ptr<TLibBrwsTreeNodeData> data;
};

} // namespace

// Lets QVariant store and return the holder; makeNode() and DataOf() depend on it.
Q_DECLARE_METATYPE(TNodeDataHolder)

// The tree: keys and clicks go to the browser first, drags carry the node's
// payload in the suite's formats.
class TLibraryTree : public QTreeWidget
{
public:
    explicit TLibraryTree(TLibraryBrowser *browser) : QTreeWidget(browser), m_browser(browser) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // The browser has first say. When handleKey() returns true the key is used up, even if it
        // had nothing to act on, and the base class never sees it.
        if (m_browser->handleKey(event->key(), event->modifiers()))
            return;
        QTreeWidget::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_browser->m_fSkipMouseDown = false;
        m_dragOrigin = event->position().toPoint();
        m_dragArmed = event->button() == Qt::LeftButton;
        QTreeWidget::mousePressEvent(event);
    }
    // A drag starts once the mouse moved more than 2 pixels in X or Y, less
    // than the desktop's distance: library items are small targets.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_dragArmed && (event->buttons() & Qt::LeftButton)
            && TLibraryBrowser::DragDistancePassed(m_dragOrigin, event->position().toPoint())) {
            // Disarmed before the drag begins, because the drag runs its own event loop; one press
            // therefore starts at most one drag.
            m_dragArmed = false;
            startDrag(Qt::CopyAction | Qt::MoveAction);
            return;
        }
        QTreeWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_dragArmed = false;
        QTreeWidget::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Climbs from the clicked item to its top-level node, because GetTreeRootType() answers
        // only for top-level nodes. A click on empty space gives null for both.
        QTreeWidgetItem *node = itemAt(event->position().toPoint());
        QTreeWidgetItem *root = node;
        while (root && root->parent())
            root = root->parent();
        // In the symbol-file group a double click only unfolds and folds.
        if (node && m_browser->GetTreeRootType(root) != rtSymbolFiles) {
            setCurrentItem(node);
            m_browser->ProcessNode(node);
            // Returning without the base class keeps the double click from also toggling the
            // node's expansion.
            m_browser->m_fSkipMouseDown = true;
            return;
        }
        QTreeWidget::mouseDoubleClickEvent(event);
    }
    // The offered actions are ignored: the payload's format decides. A project file is dragged as
    // a move, message text as a copy, and format 0 means the node has nothing to drag.
    void startDrag(Qt::DropActions) override
    {
        QTreeWidgetItem *node = currentItem();
        const auto [format, text] = m_browser->DragPayload(node);
        if (format == 0)
            return;
        // Allocated on the heap and not deleted here: Qt takes over the drag object and its mime
        // data once the drag is executed.
        auto *drag = new QDrag(this);
        drag->setMimeData(DragFormat::Make(format, text));
        drag->exec(format == DragFormat::ProjectFile ? Qt::MoveAction : Qt::CopyAction);
    }

private:
    TLibraryBrowser *m_browser;
    QPoint m_dragOrigin;
    bool m_dragArmed = false;
};

bool TLibraryBrowser::DragDistancePassed(const QPoint &origin, const QPoint &pos)
{
    // The axes are tested separately and the limit is exclusive: from (10,10), a move to (12,12)
    // is no drag yet, while (13,10) is one.
    return std::abs(pos.x() - origin.x()) > 2 || std::abs(pos.y() - origin.y()) > 2;
}

// Creates the fixed groups in the order they appear in the tree, still empty; the folders are read
// only in Initialize(). Each type named in the loop must be known to LibraryGroups, as the result
// of Find() is used unchecked. Groups that depend on an add-in are added later by checkAddIn().
TLibraryBrowser::TLibraryBrowser(QWidget *parent)
    : TToolClient(parent), m_tree(new TLibraryTree(this)), m_registryRoot(QStringLiteral("Software\\Zent\\Veltrix\\6.0"))
{
    setWindowTitle(ZentGetResourceString(LibBrws_Caption));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setIndentation(19);
    m_tree->setDragEnabled(true);
    m_tree->setDragDropMode(QAbstractItemView::DragOnly);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    for (TTreeRootType type : {rtProjects, rtSymbolFiles, rtVBSMacroFiles, rtStandardMacros, rtXmtFiles,
                               rtTraceFiles, rtCallbackLibraries}) {
        const TLibraryGroup *group = LibraryGroups::Find(type);
        std::unique_ptr<TLibBrwsTreeNodeData> data;
        // The macro file group gets no data because it has no folder of its own: its files come
        // from a registered list. Missing data on a top-level node is how expanding(), collapsed()
        // and the menu handler recognize it.
        if (type != rtVBSMacroFiles) {
            data = std::make_unique<TLibBrwsTreeNodeData>();
            data->name = group->Caption();
        }
        addNode(nullptr, group->Caption(), group->image, std::move(data), false);
    }
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) { expanding(node); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *node) { collapsed(node); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { selectionChanged(); });
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QTreeWidgetItem *node = m_tree->itemAt(pos);
        if (!node || (!node->parent() && !DataOf(node)))
            return;
        // The node becomes current first, so that the selection and the shown properties agree
        // with the menu.
        m_tree->setCurrentItem(node);
        if (QMenu *menu = CreateContextMenu(node, this)) {
            // popup() returns at once, so the menu has to delete itself when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(m_tree->viewport()->mapToGlobal(pos));
        }
    });
    connect(&m_loader, &TLibrarySymbolLoader::loaded, this, &TLibraryBrowser::symbolsLoaded);
}

TLibraryBrowser::~TLibraryBrowser()
{
    // Saved while the tree and its items still exist. The wait that follows keeps running loads
    // from outliving the loader, which is a member and is destroyed after this body.
    WriteExpandedStatesToRegistry();
    m_loader.WaitForAll();
}

QString TLibraryBrowser::GetObjectKind() const
{
    return QString::fromLatin1(kWindowKind);
}

QTreeWidget *TLibraryBrowser::Tree() const
{
    return m_tree;
}

// The flag is set after the first update on purpose. While it is false, writeExpandedState() does
// nothing; otherwise the first update would overwrite the saved states with the folded state of
// the new tree before they were read.
void TLibraryBrowser::Initialize()
{
    DoUpdate();
    m_fInitialized = true;
}

// Returns a plain pointer that the item keeps alive: it is valid until the item is deleted. Null
// comes back for a null node and for nodes without data, such as the macro file group or pure
// caption nodes, so callers must test it.
TLibBrwsTreeNodeData *TLibraryBrowser::DataOf(const QTreeWidgetItem *node)
{
    if (!node)
        return nullptr;
    return node->data(0, kDataRole).value<TNodeDataHolder>().data.get();
}

// A null parent puts the node at the top level. The tree owns the node afterwards.
QTreeWidgetItem *TLibraryBrowser::addNode(QTreeWidgetItem *parent, const QString &caption, int image,
                                          std::unique_ptr<TLibBrwsTreeNodeData> data, bool expandButton)
{
    QTreeWidgetItem *node = makeNode(caption, image, std::move(data), expandButton);
    if (parent)
        parent->addChild(node);
    else
        m_tree->addTopLevelItem(node);
    return node;
}

// Builds a node that belongs to no tree yet, so whole branches can be prepared before they are
// inserted; the caller owns it until then. With expandButton the node shows an arrow although it
// has no children, which is what lets the user unfold something not listed yet.
QTreeWidgetItem *TLibraryBrowser::makeNode(const QString &caption, int image, std::unique_ptr<TLibBrwsTreeNodeData> data,
                                           bool expandButton)
{
    auto *node = new QTreeWidgetItem;
    node->setText(0, caption);
    setIcon(node, image);
    if (data) {
        if (!data->comment.isEmpty())
            node->setToolTip(0, data->comment);
        node->setData(0, kDataRole, QVariant::fromValue(TNodeDataHolder{std::shared_ptr<TLibBrwsTreeNodeData>(std::move(data))}));
    }
    node->setChildIndicatorPolicy(expandButton ? QTreeWidgetItem::ShowIndicator
                                               : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return node;
}

QIcon TLibraryBrowser::imageIcon(int image) const
{
    // Style icons and pixmaps need a GUI application. Without one the icon is empty and the cache
    // below stays unfilled, so a later call can still build it.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    static QList<QIcon> icons;
    if (icons.isEmpty()) {
        QStyle *st = QApplication::style();
        const QColor sym(0x8e, 0x24, 0xaa), mac(0xef, 0x6c, 0x00);
        // The image numbers used elsewhere are positions in this list: 0 and 1 are the closed and
        // open folder, 2 to 4 the states of a symbol file, 8 a macro file, 9 a macro. The empty
        // icons at 11 and 13 hold their places; removing one would shift all that follow.
        icons = {st->standardIcon(QStyle::SP_DirClosedIcon), st->standardIcon(QStyle::SP_DirOpenIcon),
                 TreeGlyph(sym, QLatin1Char('S')), TreeGlyph(Qt::red, QLatin1Char('!')),
                 TreeGlyph(sym.darker(), QLatin1Char('C')), TreeGlyph(sym, QLatin1Char('s')),
                 TreeGlyph(sym.lighter(), QLatin1Char('M')), TreeGlyph(sym.lighter(), QLatin1Char('v')),
                 TreeGlyph(mac, QLatin1Char('V')), TreeGlyph(mac.lighter(), QLatin1Char('s')),
                 TreeGlyph(mac.darker(), QLatin1Char('M')), QIcon(), TreeGlyph(Qt::darkCyan, QLatin1Char('X')),
                 QIcon(), TreeGlyph(QColor(0x1e, 0x88, 0xe5), QLatin1Char('T')),
                 TreeGlyph(Qt::darkGreen, QLatin1Char('D')), TreeGlyph(Qt::darkMagenta, QLatin1Char('P')),
                 TreeGlyph(Qt::darkYellow, QLatin1Char('I')), TreeGlyph(QColor(0x37, 0x47, 0x4f), QLatin1Char('P')),
                 TreeGlyph(Qt::darkGray, QLatin1Char('L'))};
    }
    return image >= 0 && image < icons.size() ? icons[image] : QIcon();
}

void TLibraryBrowser::setIcon(QTreeWidgetItem *node, int image)
{
    node->setData(0, kImageRole, image);
    node->setIcon(0, imageIcon(image));
}

// Compares the visible caption, so captions must be unique among the groups and must not be edited
// in the tree. Null means the group is unknown or currently not in the tree.
QTreeWidgetItem *TLibraryBrowser::FindRoot(TTreeRootType type) const
{
    const TLibraryGroup *group = LibraryGroups::Find(type);
    if (!group)
        return nullptr;
    const QString caption = group->Caption();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (m_tree->topLevelItem(i)->text(0) == caption)
            return m_tree->topLevelItem(i);
    return nullptr;
}

// Answers only for top-level nodes. A null node or one with a parent gives rtUnknown, so callers
// holding a deeper node climb to the root first.
TTreeRootType TLibraryBrowser::GetTreeRootType(const QTreeWidgetItem *node) const
{
    if (!node || node->parent())
        return rtUnknown;
    const TLibraryGroup *group = LibraryGroups::FindByCaption(node->text(0));
    return group ? group->type : rtUnknown;
}

// Reads the group's folder from the registry, at most 255 characters, lets the host translate it
// and ends it with a slash: "/data/sym" becomes "/data/sym/".
QString TLibraryBrowser::groupFolder(const TLibraryGroup &group) const
{
    TRegistry reg(KEY_READ);
    QString path;
    if (reg.OpenKeyReadOnly(m_registryRoot + QString::fromLatin1(group.folderKey))) {
        try {
            path = reg.ReadStringDef(QStringLiteral("DefaultPath"), QString()).left(255);
        } catch (const std::exception &) {
            path.clear();   // a value of another kind is no folder
        }
    }
    if (m_commands.Host().translateFileName)
        path = m_commands.Host().translateFileName(path);
    // An empty path must stay empty. With a slash added it would name the root of the file system
    // and the group would list that.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Relists all groups and then puts scroll position and selection back. The selection is remembered
// as two captions, its own and its group's, because relisting deletes the items and a kept pointer
// would dangle.
void TLibraryBrowser::DoUpdate()
{
    QTreeWidgetItem *selected = m_tree->currentItem();
    QTreeWidgetItem *selectedRoot = selected;
    while (selectedRoot && selectedRoot->parent())
        selectedRoot = selectedRoot->parent();
    const QString rootCaption = selectedRoot ? selectedRoot->text(0) : QString();
    const QString selectedCaption = selected ? selected->text(0) : QString();
    const int topIndex = TreeTopRow::Position(m_tree);

    TBusyCursor busy;
    m_tree->setUpdatesEnabled(false);
    const bool wasListing = m_fListing;
    // Keeps expanding() from listing while the groups are being listed here. The old value is put
    // back instead of false, so nested use works.
    m_fListing = true;
    for (const TLibraryGroup &group : LibraryGroups::All()) {
        // A group that names an add-in takes part only while that add-in is connected;
        // checkAddIn() adds or removes its top-level node on the way.
        if (*group.addIn && !checkAddIn(group))
            continue;
        enumGroup(group);
    }
    m_fListing = wasListing;

    QList<QTreeWidgetItem *> order;
    // Collects the items depth first, folded branches included. When the old scroll position
    // cannot be restored, the first of them goes to the top.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        order << *it;
    if (!order.isEmpty() && !TreeTopRow::Restore(m_tree, topIndex))
        m_tree->scrollToItem(order.first(), QAbstractItemView::PositionAtTop);
    if (!selectedCaption.isEmpty()) {
        QTreeWidgetItem *root = nullptr;
        for (QTreeWidgetItem *n : order)
            if (n->text(0) == rootCaption) {
                root = n;
                break;
            }
        if (root) {
            // The group itself is the fallback: if the selected file is gone or the group is
            // folded, its top-level node becomes current.
            QTreeWidgetItem *target = root;
            for (QTreeWidgetItemIterator it(root); *it; ++it) {
                if (*it != root && !root->isExpanded())
                    break;
                // The iterator does not stop at the end of the branch but goes on to the next
                // group. Climbing from each item shows whether it still lies below root; reaching
                // null means the branch is finished.
                QTreeWidgetItem *up = *it;
                while (up && up != root)
                    up = up->parent();
                if (!up)
                    break;   // left the root's subtree
                if ((*it)->text(0) == selectedCaption) {
                    target = *it;
                    break;
                }
            }
            m_tree->setCurrentItem(target);
        }
    }
    m_tree->setUpdatesEnabled(true);
    m_fSkipMouseDown = false;
}

// Relists one group, if it is in the tree. Unlike DoUpdate() it does not restore selection or
// scroll position.
void TLibraryBrowser::RefreshGroup(TTreeRootType type)
{
    if (const TLibraryGroup *group = LibraryGroups::Find(type)) {
        const bool wasListing = m_fListing;
        m_fListing = true;
        enumGroup(*group);
        m_fListing = wasListing;
    }
}

// The order matters: save the state, list or probe, then read the state back. In a running browser
// this returns what was just saved, so a refresh leaves the group folded or unfolded as it was. In
// the first update nothing is saved, and the state from the last session is applied.
void TLibraryBrowser::enumGroup(const TLibraryGroup &group)
{
    QTreeWidgetItem *root = FindRoot(group.type);
    if (!root)
        return;
    const bool vbs = group.type == rtVBSMacroFiles;
    if (TLibBrwsTreeNodeData *data = DataOf(root))
        data->fullPath = groupFolder(group);
    writeExpandedState(root, group.expandedValue);
    if (root->isExpanded()) {
        listGroup(root, group);
    } else {
        // A folded group is not listed; it is enough to know whether there is anything to show.
        // The arrow has to be right before readExpandedState() runs, since that skips a node with
        // neither arrow nor children.
        bool has;
        if (vbs) {
            has = !LibraryGroups::RegisteredMacroFiles(m_registryRoot + QStringLiteral("\\Macros")).isEmpty();
        } else {
            QStringList extensions;
            for (const auto &e : group.Extensions())
                extensions << e.extension;
            // Groups other than the macro files have data from their creation on, so the pointer
            // needs no test here or in listGroup().
            has = LibraryGroups::CheckHasFiles(DataOf(root)->fullPath, extensions);
        }
        root->setChildIndicatorPolicy(has ? QTreeWidgetItem::ShowIndicator
                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    readExpandedState(root, group.expandedValue);
}

void TLibraryBrowser::listGroup(QTreeWidgetItem *root, const TLibraryGroup &group)
{
    if (group.type == rtVBSMacroFiles) {
        listVBSMacroFiles(root);
        return;
    }
    enumFiles(root, group.nodeKind, DataOf(root)->fullPath, QString::fromLatin1(group.extensions),
              group.type == rtSymbolFiles);
}

// Replaces the node's children with the matching entries of the folder. Subfolders come back
// folded, as their old nodes are deleted. The string arguments may belong to the node's own data,
// as they do when expanding() calls: only children are deleted, so the references stay valid.
void TLibraryBrowser::enumFiles(QTreeWidgetItem *node, TTreeNodeType kind, const QString &path,
                                const QString &extensions, bool filesHaveChildren)
{
    if (!node)
        return;
    qDeleteAll(node->takeChildren());
    for (const TLibraryEntry &e :
         LibraryGroups::ListFolder(path, TreeNodeText::ParseExtensionList(extensions), true)) {
        auto data = std::make_unique<TLibBrwsTreeNodeData>();
        data->name = e.fileName;
        data->fullPath = e.fullPath;
        if (e.folder) {
            // A folder keeps the file kind, the extensions and the children flag of its group, so
            // that expanding() can later list it by the same rules without looking up the group.
            data->type = ntFolder;
            data->extensionList = extensions;
            data->directoryChildrenType = kind;
            data->filesHaveChildren = filesHaveChildren;
        } else {
            data->type = kind;
        }
        // A folder gets its arrow unseen, without a look inside. If it proves empty when unfolded,
        // the policy set after the loop takes the arrow away.
        addNode(node, e.caption, e.image, std::move(data), e.folder || filesHaveChildren);
    }
    node->setChildIndicatorPolicy(node->childCount() ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Lists the registered macro files, sorted by caption rather than by registration. The text of
// each file is read here for its description, which becomes the tooltip. The caption drops only
// the last suffix: "a.b.vbs" shows as "a.b".
void TLibraryBrowser::listVBSMacroFiles(QTreeWidgetItem *root)
{
    qDeleteAll(root->takeChildren());
    for (const QString &file : LibraryGroups::RegisteredMacroFiles(m_registryRoot + QStringLiteral("\\Macros"))) {
        const QFileInfo info(file);
        auto data = std::make_unique<TLibBrwsTreeNodeData>();
        data->type = ntVBSMacroFile;
        data->name = info.fileName();
        data->fullPath = info.absoluteFilePath();
        data->comment = TreeNodeText::TrimAndExpandTabs(LibraryGroups::MacroFileDescription(LibraryGroups::ReadLines(file)));
        addNode(root, info.completeBaseName(), 8, std::move(data), true);
    }
    root->sortChildren(0, Qt::AscendingOrder);
}

// Expects the node of a macro file, whose data it uses without a test.
void TLibraryBrowser::listMacroCommands(QTreeWidgetItem *node)
{
    TLibBrwsTreeNodeData *file = DataOf(node);
    qDeleteAll(node->takeChildren());
    // The program's own list of the file's commands decides (the script
    // engine knows which Subs bind to events); the text is read only for a
    // file the program has not loaded.
    std::optional<QList<TLibraryMacroCommand>> commands;
    if (m_commands.Host().macroCommands)
        commands = m_commands.Host().macroCommands(file->fullPath);
    // No value and an empty list differ: without a value the file's text is searched, while an
    // empty list is the host's answer and leaves the node without children.
    if (!commands)
        commands = LibraryGroups::MacroCommands(LibraryGroups::ReadLines(file->fullPath));
    for (const TLibraryMacroCommand &c : *commands) {
        auto data = std::make_unique<TLibBrwsTreeNodeData>();
        data->type = ntVBSMacro;
        data->name = c.name;
        // This name is what MacroExecute() runs. The path stays empty, because the macro's file is
        // found through the parent node.
        data->data = c.name;
        data->comment = TreeNodeText::TrimAndExpandTabs(c.comment);
        addNode(node, c.name, 9, std::move(data), false);
    }
}

// Brings the presence of the group's top-level node in line with the add-in and returns whether
// the group should be listed. A host without the callback counts as not connected. A new node goes
// to the end of the tree.
bool TLibraryBrowser::checkAddIn(const TLibraryGroup &group)
{
    const bool connected = m_commands.Host().addInConnected &&
                           m_commands.Host().addInConnected(QString::fromLatin1(group.addIn));
    QTreeWidgetItem *root = FindRoot(group.type);
    if (connected && !root) {
        auto data = std::make_unique<TLibBrwsTreeNodeData>();
        data->name = group.Caption();
        addNode(nullptr, group.Caption(), group.image, std::move(data), false);
    } else if (!connected && root) {
        // Saved before the node goes, so the group can return in the same state when the add-in is
        // connected again. Deleting the item deletes its children too.
        writeExpandedState(root, group.expandedValue);
        delete root;
    }
    return connected;
}

// Applies the saved state. A node with nothing to unfold, a missing key and a missing value all
// leave the node as it is.
void TLibraryBrowser::readExpandedState(QTreeWidgetItem *node, const char *name)
{
    if (node->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator && node->childCount() == 0)
        return;
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(m_registryRoot + QStringLiteral("\\LibraryBrowser")) ||
        !reg.ValueExists(QString::fromLatin1(name)))
        return;
    bool expanded;
    try {
        expanded = reg.ReadInteger(QString::fromLatin1(name)) != 0;
    } catch (const std::exception &) {
        return;   // a value of another kind keeps the node as it is
    }
    const bool wasListing = m_fListing;
    // setExpanded() reaches expanding() through the tree's signal, and that returns at once while
    // the flag is set. Left on, the group would unfold without its files.
    m_fListing = false;   // an expansion from the settings lists the group
    if (expanded != node->isExpanded())
        node->setExpanded(expanded);
    m_fListing = wasListing;
}

void TLibraryBrowser::writeExpandedState(QTreeWidgetItem *node, const char *name) const
{
    // Nothing is saved before the first update is complete, nor for a group with nothing to
    // unfold: being folded only for lack of files must not replace the state the user chose.
    if (!m_fInitialized || (node->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator && node->childCount() == 0))
        return;
    TRegistry reg;
    if (reg.OpenKey(m_registryRoot + QStringLiteral("\\LibraryBrowser"), true))
        reg.WriteInteger(QString::fromLatin1(name), node->isExpanded() ? 1 : 0);
}

// Saves the groups in one go with the key opened once. Groups without arrow and children are left
// out, so their stored value survives.
void TLibraryBrowser::WriteExpandedStatesToRegistry() const
{
    TRegistry reg;
    if (!reg.OpenKey(m_registryRoot + QStringLiteral("\\LibraryBrowser"), true))
        return;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = m_tree->topLevelItem(i);
        const TLibraryGroup *group = LibraryGroups::Find(GetTreeRootType(root));
        if (group && (root->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator || root->childCount()))
            reg.WriteInteger(QString::fromLatin1(group->expandedValue), root->isExpanded() ? 1 : 0);
    }
}

// Fills a node at the moment it unfolds, according to its kind. Files and macros are listed at
// once; a symbol file is only handed to the loader, and its children arrive later through
// symbolsLoaded().
void TLibraryBrowser::expanding(QTreeWidgetItem *node)
{
    m_fSkipMouseDown = true;
    if (m_fListing)
        return;
    TLibBrwsTreeNodeData *data = DataOf(node);
    if (!data) {
        if (GetTreeRootType(node) == rtVBSMacroFiles)
            listVBSMacroFiles(node);
        return;
    }
    switch (data->type) {
    case ntRootNode:
        if (const TLibraryGroup *group = LibraryGroups::Find(GetTreeRootType(node)))
            listGroup(node, *group);
        break;
    case ntVBSMacroFile:
        listMacroCommands(node);
        break;
    case ntSymbolsFile:
        // Symbols already held mean the file is loaded, so no second load is started. Without a
        // language callback, 0 is passed.
        if (!data->symbols)
            m_loader.Start(data->fullPath, m_commands.Host().language ? m_commands.Host().language() : 0);
        break;
    case ntFolder:
        if (!data->fullPath.isEmpty())
            enumFiles(node, data->directoryChildrenType, data->fullPath, data->extensionList,
                      data->filesHaveChildren);
        setIcon(node, 1);
        break;
    default:
        break;
    }
}

// Macro and symbol files drop their children when folded, so the next unfolding reads the file
// again. Folders keep theirs until then and change only the icon.
void TLibraryBrowser::collapsed(QTreeWidgetItem *node)
{
    m_fSkipMouseDown = true;
    TLibBrwsTreeNodeData *data = DataOf(node);
    const bool vbsRoot = !data && GetTreeRootType(node) == rtVBSMacroFiles;
    if (vbsRoot || (data && (data->type == ntVBSMacroFile || data->type == ntSymbolsFile))) {
        qDeleteAll(node->takeChildren());
        // Without children the node would lose its arrow under the other policy and could not be
        // unfolded again.
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        if (data && data->type == ntSymbolsFile) {
            // Besides freeing this node's hold on the symbols, this ends a listing still in
            // progress, which checks for the same symbol file before it continues. Bold type marks
            // a loaded file and goes with it.
            data->symbols.reset();
            QFont f = node->font(0);
            f.setBold(false);
            node->setFont(0, f);
        }
    } else if (data && data->type == ntFolder) {
        setIcon(node, 0);
    }
}

// Finds the node by exact path, as late results must not rely on a stored item pointer. Folded
// nodes do not count, because a result for them is no longer wanted.
QTreeWidgetItem *TLibraryBrowser::expandedFileNode(const QString &fileName) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const TLibBrwsTreeNodeData *d = DataOf(*it);
        if (d && d->type == ntSymbolsFile && d->fullPath == fileName && (*it)->isExpanded())
            return *it;
    }
    return nullptr;
}

// Builds detached items for part of the list, with their whole branches below them. The end is
// clipped: for 400 nodes, first 300 and count 150 give 100 items. first must not lie beyond the
// end of the list.
QList<QTreeWidgetItem *> TLibraryBrowser::makeSymbolItems(const TSharedSymbolFile &file,
                                                          const QList<TLibrarySymbolNode> &nodes, qsizetype first,
                                                          qsizetype count)
{
    QList<QTreeWidgetItem *> items;
    const qsizetype end = std::min(nodes.size(), first + count);
    items.reserve(end - first);
    for (qsizetype i = first; i < end; ++i) {
        const TLibrarySymbolNode &n = nodes[i];
        std::unique_ptr<TLibBrwsTreeNodeData> d;
        // A negative symbol index marks a mere caption. Its item gets no data and therefore offers
        // no menu and no drag.
        if (n.symbol >= 0) {
            d = std::make_unique<TLibBrwsTreeNodeData>();
            d->type = n.kind;
            // Each item shares ownership of the symbol file, so the indexes stored beside it
            // remain usable as long as the item lives. The path stays empty, which makes
            // DragPayload() offer message text instead of a file.
            d->symbols = file;
            d->symbol = n.symbol;
            d->mux = n.mux;
            d->variable = n.variable;
            const auto &s = file->symbols[size_t(n.symbol)];
            // The indexes are used unchecked: a multiplexer needs a valid mux, and the comment of
            // a kind below it needs a valid variable as well. Only symbols and multiplexers take
            // their name from the file, the others use the caption.
            d->name = n.kind == ntSymbol        ? s.name
                      : n.kind == ntMultiplexer ? s.multiplexers[size_t(n.mux)].name
                                                : n.caption;
            d->comment = TreeNodeText::TrimAndExpandTabs(
                n.kind == ntSymbol ? s.comment
                : n.kind == ntMultiplexer
                    ? s.multiplexers[size_t(n.mux)].comment
                    : s.multiplexers[size_t(n.mux)].variables[size_t(n.variable)].comment);
        }
        QTreeWidgetItem *child = makeNode(n.caption, n.image, std::move(d), false);
        child->addChildren(makeSymbolItems(file, n.children, 0, n.children.size()));
        items << child;
    }
    return items;
}

void TLibraryBrowser::symbolsLoaded(const QString &fileName, TSharedSymbolFile file, const mivosym::SymbolError &error)
{
    // The node may have been collapsed, relisted or deleted meanwhile: only
    // an expanded node of the file takes the result.
    QTreeWidgetItem *node = expandedFileNode(fileName);
    if (!node)
        return;
    TLibBrwsTreeNodeData *data = DataOf(node);
    if (error.failed()) {
        // After an error the node holds no symbols, so folding and unfolding it tries the load
        // again.
        setIcon(node, 3);
        const QString question = LibrarySymbols::ErrorQuestion(fileName, error);
        // Copied because the error is only a reference and is not to be relied on when the timer
        // fires. With the browser as the timer's context, the question is dropped if the browser
        // is destroyed first.
        const qsizetype index = error.index, length = error.length;
        // Asked after the expansion has finished.
        QTimer::singleShot(0, this, [this, question, fileName, index, length] {
            const TLibraryBrowserHost &host = m_commands.Host();
            if (host.confirm && host.confirm(question, QString()) && host.editAtError)
                host.editAtError(fileName, index, length);
        });
        return;
    }
    data->comment = TreeNodeText::TrimAndExpandTabs(LibrarySymbols::FileComment(file->title, file->comment));
    node->setToolTip(0, data->comment);
    // Two loads of one file may both arrive while the node is unfolded. Clearing the children and
    // replacing the symbols lets the later result win, and the earlier listing stops at its next
    // turn.
    qDeleteAll(node->takeChildren());
    setIcon(node, fileName.endsWith(QLatin1String(".csym"), Qt::CaseInsensitive) ? 4 : 2);
    data->symbols = file;
    QFont f = node->font(0);
    f.setBold(true);
    node->setFont(0, f);
    // The built list is shared between the turns, so it lives until the last one is done and is
    // not copied each time.
    listSymbols(node, file, std::make_shared<const QList<TLibrarySymbolNode>>(LibrarySymbols::Build(*file)), 0);
    // The properties were shown before the comment and symbols were known, and the selection
    // itself does not change, so they are refreshed by hand.
    if (m_tree->currentItem() == node)
        selectionChanged();
}

// Adds one portion and schedules the next. With 400 nodes the turns start at 0, 150 and 300; after
// the third, next is 450 and the listing ends.
void TLibraryBrowser::listSymbols(QTreeWidgetItem *node, const TSharedSymbolFile &file,
                                  const std::shared_ptr<const QList<TLibrarySymbolNode>> &nodes, qsizetype first)
{
    // A large file is listed a few hundred symbols per turn of the event
    // loop, so that the window never stands still for long; the items of a
    // turn go into the tree in one call.
    constexpr qsizetype kSymbolsPerTurn = 150;
    m_tree->setUpdatesEnabled(false);
    node->addChildren(makeSymbolItems(file, *nodes, first, kSymbolsPerTurn));
    m_tree->setUpdatesEnabled(true);
    const qsizetype next = first + kSymbolsPerTurn;
    if (next >= nodes->size())
        return;
    // The path is carried to the next turn instead of the node, which may be deleted by then.
    const QString fileName = DataOf(node)->fullPath;
    QTimer::singleShot(0, this, [this, fileName, file, nodes, next] {
        // Folded, relisted or loaded anew meanwhile: that listing is over.
        QTreeWidgetItem *still = expandedFileNode(fileName);
        // Compares the pointers, not the contents: a reload of the same file yields another object
        // and so ends this listing.
        if (still && DataOf(still)->symbols == file)
            listSymbols(still, file, nodes, next);
    });
}

void TLibraryBrowser::selectionChanged()
{
    const TLibraryBrowserHost &host = m_commands.Host();
    // A hidden browser, or one losing its current node while it relists a
    // group, leaves the properties of what the user selected elsewhere alone.
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!host.showProperties || !node || !m_tree->isVisible())
        return;
    TLibBrwsTreeNodeData *data = DataOf(node);
    // A node without data passes null, which tells the host there are no properties to show. The
    // local pointer holds the set during the call.
    const ComPtr<TProperties> set = data ? LibraryNodeProperties::Build(*data, nullptr) : ComPtr<TProperties>();
    host.showProperties(set.get());
}

// Returns whether the key is used up, not whether something happened: Delete on a group heading
// does nothing and still returns true.
bool TLibraryBrowser::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    QTreeWidgetItem *node = m_tree->currentItem();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ProcessNode(node);
        return true;
    case Qt::Key_Delete:
        // Only files and folders right below a file group; the menu deletes deeper ones.
        if (node && node->parent() && !node->parent()->parent()) {
            const TTreeRootType root = GetTreeRootType(node->parent());
            // Projects, registered macro files and callback libraries cannot be deleted by key.
            // Shift asks for deletion for good.
            if (root != rtProjects && root != rtVBSMacroFiles && root != rtCallbackLibraries && root != rtUnknown)
                DoFileDelete(node, modifiers.testFlag(Qt::ShiftModifier));
        }
        m_tree->setFocus();
        return true;
    case Qt::Key_F5:
        DoUpdate();
        return true;
    default:
        return false;
    }
}

// Claims just the keys handleKey() knows, and only while the tree has the focus, so the same keys
// keep working in other windows.
bool TLibraryBrowser::OnTranslateAccelerator(QKeyCombination key)
{
    if (!m_tree->hasFocus())
        return false;
    const int k = key.key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Delete && k != Qt::Key_F5)
        return false;
    return handleKey(k, key.keyboardModifiers());
}

// Performs the default action for Enter and double click. Projects and macros have their own; a
// folder has none. The rest is opened if its path names an existing file, so symbols, which carry
// no path, do nothing.
void TLibraryBrowser::ProcessNode(QTreeWidgetItem *node)
{
    TLibBrwsTreeNodeData *data = DataOf(node);
    if (!data)
        return;
    switch (data->type) {
    case ntProject:
        if (QFileInfo(data->fullPath).isFile() && m_commands.Host().openProject)
            m_commands.Host().openProject(data->fullPath);
        break;
    case ntVBSMacro:
        MacroExecute(node);
        break;
    case ntFolder:
        break;
    default:
        if (QFileInfo(data->fullPath).isFile())
            DoFileOpen(node);
        break;
    }
}

void TLibraryBrowser::DoFileOpen(QTreeWidgetItem *node)
{
    TLibBrwsTreeNodeData *data = DataOf(node);
    // Tested again here because the context menu calls this directly, and the file may have
    // vanished since it was listed.
    if (!data || !QFileInfo(data->fullPath).isFile() || !m_commands.Host().openFile)
        return;
    TBusyCursor busy;
    m_commands.Host().openFile(data->fullPath);
}

// The node goes only when the deletion is reported as done, so a refused one leaves the tree
// unchanged. Afterwards the node, its data and its children are gone, and callers must not touch
// them.
void TLibraryBrowser::DoFileDelete(QTreeWidgetItem *node, bool forGood)
{
    TLibBrwsTreeNodeData *data = DataOf(node);
    if (data && !data->fullPath.isEmpty() && m_commands.Delete(data->fullPath, forGood))
        delete node;
}

void TLibraryBrowser::DoAddToProject(QTreeWidgetItem *node)
{
    if (TLibBrwsTreeNodeData *data = DataOf(node))
        m_commands.AddToProject(data->fullPath);
}

void TLibraryBrowser::DoCopyAndAddToProject(QTreeWidgetItem *node)
{
    if (TLibBrwsTreeNodeData *data = DataOf(node))
        m_commands.CopyAndAddToProject(data->fullPath);
}

// A macro node passes its own caption and the path of the file node above it. A macro file or
// standard macro passes its path and an empty name.
void TLibraryBrowser::MacroEdit(QTreeWidgetItem *node)
{
    TLibBrwsTreeNodeData *data = DataOf(node);
    if (!data || !m_commands.Host().editMacro)
        return;
    QString sub;
    if (data->type == ntVBSMacro) {
        sub = node->text(0);
        data = DataOf(node->parent());
        if (!data || data->type != ntVBSMacroFile)
            return;
    } else if (data->type != ntVBSMacroFile && data->type != ntStandardMacro) {
        return;
    }
    m_commands.Host().editMacro(data->fullPath, sub);
}

void TLibraryBrowser::MacroExecute(QTreeWidgetItem *node)
{
    TLibBrwsTreeNodeData *data = DataOf(node);
    TLibBrwsTreeNodeData *file = node ? DataOf(node->parent()) : nullptr;
    // The chosen file's own Sub runs, never a command of the same name.
    if (data && data->type == ntVBSMacro && file && m_commands.Host().runMacro)
        m_commands.Host().runMacro(file->fullPath, data->data);
}

void TLibraryBrowser::EditWithSymbolEditor(QTreeWidgetItem *node)
{
    TLibBrwsTreeNodeData *data = DataOf(node);
    if (data && data->type == ntSymbolsFile)
        m_commands.StartSymbolEditor(data->fullPath);
}

bool TLibraryBrowser::SymbolEditorAvailable() const
{
    // Without a callback for the program folder, the editor is looked for beside the running
    // application.
    const QString folder = m_commands.Host().programFolder ? m_commands.Host().programFolder()
                                                           : QCoreApplication::applicationDirPath();
    return QFileInfo(QDir(folder).filePath(QStringLiteral("SymEdit"))).isExecutable();
}

// Gives the menu as action names in display order, "-" being a separator. The names must match the
// table in CreateContextMenu(); one without an entry there produces no item. A symbol file right
// below its group gives AddToProject, CopyAndAddToProject, -, FileOpen, EditWithSymbolEditor,
// FileDelete, the editor only if it is installed.
QStringList TLibraryBrowser::MenuActions(const QTreeWidgetItem *node) const
{
    const TLibBrwsTreeNodeData *data = DataOf(node);
    if (!data)
        return {};
    const QStringList add{QStringLiteral("AddToProject"), QStringLiteral("CopyAndAddToProject"), QStringLiteral("-")};
    switch (data->type) {
    case ntProject:
        return {QStringLiteral("FileOpen")};
    case ntVBSMacroFile:
        return add + QStringList{QStringLiteral("MacroEdit")};
    case ntVBSMacro:
        return {QStringLiteral("MacroExecute"), QStringLiteral("MacroEdit")};
    case ntStandardMacro:
        return add + QStringList{QStringLiteral("MacroEdit"), QStringLiteral("FileDelete")};
    case ntSymbolsFile: case ntSymbol: case ntMultiplexer: case ntVariable: {
        QStringList actions = add + QStringList{QStringLiteral("FileOpen")};
        // Only a symbol file right below its group offers the symbol editor.
        if (data->type == ntSymbolsFile && node->parent() && !node->parent()->parent() && SymbolEditorAvailable())
            actions << QStringLiteral("EditWithSymbolEditor");
        return actions << QStringLiteral("FileDelete");
    }
    case ntXmtFile: case ntTraceFile: case ntCallbackLibrary: case ntPlotterFile: case ntPanelFile: case ntCANdbFile:
        return add + QStringList{QStringLiteral("FileOpen"), QStringLiteral("FileDelete")};
    case ntFolder:
        return {QStringLiteral("FileDelete")};
    default:
        return {};
    }
}

// Returns null when the node has no actions, so no empty menu pops up. Whether an action is
// enabled is decided now, not when it is chosen. The actions keep the plain node pointer, so the
// node must live until the menu is done.
QMenu *TLibraryBrowser::CreateContextMenu(QTreeWidgetItem *node, QWidget *parent)
{
    const QStringList actions = MenuActions(node);
    if (actions.isEmpty())
        return nullptr;
    const TLibBrwsTreeNodeData *data = DataOf(node);
    const bool hasPath = data && !data->fullPath.isEmpty();
    const bool project = m_commands.Host().hasActiveProject && m_commands.Host().hasActiveProject();
    auto *menu = new QMenu(parent);
    for (const QString &name : actions) {
        if (name == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        struct Entry { const char *name; const TResStringRec *text; bool enabled; std::function<void()> run; };
        const Entry entries[] = {
            {"FileOpen", &LibBrws_ActionFileOpen, hasPath, [this, node] {
                 // Projects take the way through ProcessNode(), which calls openProject; the other
                 // kinds go to openFile.
                 if (DataOf(node) && DataOf(node)->type == ntProject)
                     ProcessNode(node);
                 else
                     DoFileOpen(node);
             }},
            {"FileDelete", &LibBrws_ActionFileDelete, hasPath, [this, node] {
                 // Shift is read when the action is chosen, not when the menu opens.
                 DoFileDelete(node, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
             }},
            {"EditWithSymbolEditor", &LibBrws_ActionEditWithSymbolEditor, true, [this, node] { EditWithSymbolEditor(node); }},
            {"AddToProject", &LibBrws_ActionAddToProject, project, [this, node] { DoAddToProject(node); }},
            {"CopyAndAddToProject", &LibBrws_ActionCopyAndAddToProject, project, [this, node] { DoCopyAndAddToProject(node); }},
            {"MacroEdit", &LibBrws_ActionMacroEdit, true, [this, node] { MacroEdit(node); }},
            {"MacroExecute", &LibBrws_ActionMacroExecute, data && data->type == ntVBSMacro, [this, node] { MacroExecute(node); }},
        };
        for (const Entry &e : entries)
            if (name == QLatin1String(e.name)) {
                QAction *action = menu->addAction(ZentGetResourceString(*e.text));
                // The untranslated name identifies the action whatever language its caption is in.
                action->setObjectName(name);
                action->setEnabled(e.enabled);
                // connect() copies the function, so it outlives the local table.
                connect(action, &QAction::triggered, this, e.run);
            }
    }
    return menu;
}

// Returns format and text, with format 0 for nothing to drag, as for group headings. A path takes
// precedence, so a loaded symbol file is still dragged as a file. Otherwise only symbols and
// multiplexers have a payload.
std::pair<int, QString> TLibraryBrowser::DragPayload(const QTreeWidgetItem *node) const
{
    const TLibBrwsTreeNodeData *data = DataOf(node);
    if (!node || !node->parent() || !data)
        return {0, {}};
    if (!data->fullPath.isEmpty())
        return {DragFormat::ProjectFile, data->fullPath};
    if (!data->symbols || (data->type != ntSymbol && data->type != ntMultiplexer))
        return {0, {}};
    // -1 asks for the symbol as a whole, any other value for that one multiplexer.
    const QString text = LibrarySymbols::MessageText(*data->symbols, data->symbol,
                                                     data->type == ntMultiplexer ? data->mux : -1);
    return text.isEmpty() ? std::pair<int, QString>{0, {}} : std::pair<int, QString>{DragFormat::MessageText, text};
}

// Relists the group a saved document belongs to. The kind is compared without regard to case, the
// language exactly. Text in another language or an unknown kind leaves rtUnknown, and the tree is
// merely repainted.
void TLibraryBrowser::OnDocumentSaved(const QString &kind, const QString &language)
{
    static const QString kText = QStringLiteral("{80FDDCF6-A897-4A13-8893-1450FCB1754F}");
    static const QString kXmt = QStringLiteral("{9B06D6BC-2C36-41CC-8633-E7CFDE493D4F}");
    static const QString kTrace = QStringLiteral("{ABF79C99-1166-4A10-90D3-5058EB7E94C5}");
    TTreeRootType group = rtUnknown;
    if (kind.compare(kText, Qt::CaseInsensitive) == 0) {
        if (language == QLatin1String("CAN Symbols"))
            group = rtSymbolFiles;
        else if (language == QLatin1String("Macro"))
            group = rtStandardMacros;
        else if (language == QLatin1String("VBS Macro"))
            group = rtVBSMacroFiles;
    } else if (kind.compare(kXmt, Qt::CaseInsensitive) == 0) {
        group = rtXmtFiles;
    } else if (kind.compare(kTrace, Qt::CaseInsensitive) == 0) {
        group = rtTraceFiles;
    }
    if (group != rtUnknown)
        RefreshGroup(group);
    m_tree->viewport()->update();
}

HRESULT TLibraryBrowser::QueryInterface(const IID &, void **object)
{
    // The caller's pointer is cleared before the refusal, as COM expects of a failed query.
    if (object)
        *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TLibraryBrowser::QueryEditCommandEnabled(int32_t command, bool &enabled)
{
    const TLibBrwsTreeNodeData *data = DataOf(m_tree->currentItem());
    // Only command 5, the one Delete() asks about, can be enabled, and it needs a node with a path
    // below a group. The test of data also covers a missing current item, so parent() is reached
    // only with a valid one.
    enabled = command == 5 && data && !data->fullPath.isEmpty() && m_tree->currentItem()->parent();
    return S_OK;
}

// Returns S_OK also when nothing was deleted, because the command was not enabled or the deletion
// was refused.
HRESULT TLibraryBrowser::Delete()
{
    bool enabled = false;
    QueryEditCommandEnabled(5, enabled);
    if (enabled)
        DoFileDelete(m_tree->currentItem(), QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
    return S_OK;
}
