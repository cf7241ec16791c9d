/*
 * Shows the project as a tree of files and a tree of items, one per tab, over a single
 * TProjectManagerModel. Toolbar, context menu and keys pass the current node to m_commands, and
 * UpdateActions then refreshes the buttons. In the other direction selectionChanged reports the
 * current node of the visible tree to the host's selectObject callback. The model's updating flag
 * separates expanding done by code from a user's, so code that opens branches sets it first. Node
 * pointers are good only until the next rebuild and must not be kept across one.
 */
#include "packages/toolwindows/ProjectManager.h"

#include "common/DragFormats.h"
#include "packages/toolwindows/ProjectManagerImages.h"
#include "packages/toolwindows/ProjectStateMarkers.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "packages/toolwindows/TreeTopRow.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "common/StorageFileIntf.h"
#include "common/WindowKindIds.h"

#include <QHeaderView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeView>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

// The order of the steps matters: the models are set before the loops that connect to
// selectionModel(), because setModel gives the view a new selection model, and the tabs exist
// before handlers that ask for TabIndex can run.
TProjectManager::TProjectManager(QWidget *parent) : TToolClient(parent)
{
    setWindowTitle(ZentGetResourceString(PrjMngr_Caption));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stack = new QStackedWidget(this);
    m_files = new TProjectTreeView(m_stack);
    m_items = new TProjectTreeView(m_stack);
    m_files->setObjectName(QStringLiteral("FilesTreeView"));
    m_items->setObjectName(QStringLiteral("ItemsTreeView"));
    // Files first, items second: the page order made here has to match the order of the tabs,
    // since a tab's index is used as the page index, with 0 for files and 1 for items.
    for (QTreeView *view : {m_files, m_items}) {
        view->setHeaderHidden(true);
        view->setUniformRowHeights(true);
        // Only the edit key starts an edit in the view, because a double click is taken for
        // opening the node.
        view->setEditTriggers(QAbstractItemView::EditKeyPressed);
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragDrop);
        view->setDefaultDropAction(Qt::MoveAction);
        view->setAcceptDrops(true);
        view->setDropIndicatorShown(true);
        view->setFrameShape(QFrame::NoFrame);
        m_stack->addWidget(view);
    }
    m_files->setModel(m_model.Files());
    m_files->setItemDelegate(new TProjectStateMarkers(m_files));
    m_items->setModel(m_model.Items());
    m_tabs = new QTabBar(this);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    m_tabs->addTab(ZentGetResourceString(PrjMngr_TabProjectFiles));
    m_tabs->addTab(ZentGetResourceString(PrjMngr_TabProjectItems));
    // The toolbar: New, Add and Remove with picture and text.
    m_toolbar = new QToolBar(this);
    // Text under the pictures: the German captions fit a narrow dock.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(24, 24));
    QAction *newAction = m_toolbar->addAction(PrjMngrActionImage(QStringLiteral("ItemNew")), ZentGetResourceString(PrjMngr_ButtonItemNew));
    QAction *addAction = m_toolbar->addAction(PrjMngrActionImage(QStringLiteral("ItemAdd")), ZentGetResourceString(PrjMngr_ButtonItemAdd));
    QAction *removeAction = m_toolbar->addAction(PrjMngrActionImage(QStringLiteral("ItemRemove")), ZentGetResourceString(PrjMngr_ActionItemRemove));
    // The object names are the keys UpdateActions passes to IsActionEnabled; a toolbar action
    // without a name is skipped there and keeps its state.
    newAction->setObjectName(QStringLiteral("ItemNew"));
    addAction->setObjectName(QStringLiteral("ItemAdd"));
    removeAction->setObjectName(QStringLiteral("ItemRemove"));
    connect(newAction, &QAction::triggered, this, [this] {
        m_commands.ItemNew();
        UpdateActions();
    });
    connect(addAction, &QAction::triggered, this, [this] {
        m_commands.AddFile(SelectedNode());
        UpdateActions();
    });
    connect(removeAction, &QAction::triggered, this, [this] {
        m_commands.RemoveSelected(SelectedNode());
        UpdateActions();
    });
    layout->addWidget(m_toolbar);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_tabs);
    // Connected after the tabs were added, as adding the first tab makes it current and would
    // already emit this signal. By the time it arrives TabIndex gives the new tab, so
    // selectionChanged accepts the view passed to it.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_stack->setCurrentIndex(index);
        UpdateActions();
        selectionChanged(index == 0 ? m_files : m_items);
    });
    // A click on the tab already shown or on the node already selected
    // brings that node's properties back after another window showed its own.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click on another tab arrives here before the tab changes, so the indexes differ and
        // currentChanged does the reporting.
        if (index == m_tabs->currentIndex())
            selectionChanged(activeView());
    });
    for (QTreeView *view : {m_files, m_items})
        connect(static_cast<TProjectTreeView *>(view), &TProjectTreeView::pressedInPlace, this,
                [this, view] { selectionChanged(view); });
    for (QTreeView *view : {m_files, m_items}) {
        TProjectTreeModel *tree = treeOfView(view);
        connect(view, &QTreeView::expanded, this,
                [this, tree](const QModelIndex &i) { m_model.NodeExpanded(tree, tree->NodeOf(i)); });
        connect(view, &QTreeView::collapsed, this,
                [this, tree](const QModelIndex &i) { m_model.NodeCollapsed(tree, tree->NodeOf(i)); });
        connect(view, &QTreeView::doubleClicked, this,
                [this, tree](const QModelIndex &i) { m_commands.OpenNode(tree->NodeOf(i)); });
        // New rows start out closed in the view, so those whose node is flagged as expanded are
        // opened here. The updating flag keeps this from counting as a user's expanding; as the
        // handler leaves early when the flag is already set, clearing it at the end is correct.
        connect(tree, &QAbstractItemModel::rowsInserted, this, [this, view, tree](const QModelIndex &parent, int first, int last) {
            if (m_model.IsUpdating())
                return;
            m_model.SetUpdating(true);
            for (int r = first; r <= last; ++r) {
                const QModelIndex i = tree->index(r, 0, parent);
                if (tree->NodeOf(i)->expanded)
                    view->expand(i);
            }
            m_model.SetUpdating(false);
        });
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, view] {
            UpdateActions();
            selectionChanged(view);
        });
    }
    for (QTreeView *view : {m_files, m_items}) {
        TProjectTreeModel *tree = treeOfView(view);
        installDragAndDrop(tree);
        // These hooks let the tree model ask m_commands whether a caption may be edited, which
        // text the editor starts with and whether the new text is accepted.
        tree->canEdit = [this](const TProjectTreeNode *n) { return m_commands.CanRename(n); };
        tree->editText = [this](const TProjectTreeNode *n) { return m_commands.RenameText(n); };
        tree->commitEdit = [this, tree](TProjectTreeNode *n, const QString &text) {
            return m_commands.CommitRename(tree, n, text);
        };
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view, tree](const QPoint &pos) {
            // A press on a node selects it; on empty space the menu is that
            // of the node selected before.
            if (view->indexAt(pos).isValid())
                view->setCurrentIndex(view->indexAt(pos));
            if (!view->currentIndex().isValid())
                return;
            TProjectTreeNode *node = tree->NodeOf(view->currentIndex());
            // A node without commands yields no menu. popup returns at once, so the menu has to
            // delete itself on closing; otherwise each one would stay a child of the panel until
            // the panel goes.
            if (QMenu *menu = CreateContextMenu(node, this)) {
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(view->viewport()->mapToGlobal(pos));
            }
        });
    }
    // A rebuild keeps each tree's scroll position: the row that was at the
    // top comes back there while the tree still has that many rows.
    connect(&m_model, &TProjectManagerModel::aboutToRebuild, this, [this] {
        // Files first, then items, as restoreTopRows reads them.
        m_topRows = {TreeTopRow::Position(m_files), TreeTopRow::Position(m_items)};
    });
    // Branches are opened first, since a position among nested rows counts only when those are
    // open. Making the first row current can scroll the view, so the scroll positions are restored
    // after it.
    connect(&m_model, &TProjectManagerModel::rebuilt, this, [this] {
        applyExpanded(m_files, m_model.Files());
        applyExpanded(m_items, m_model.Items());
        for (QTreeView *view : {m_files, m_items})
            if (view->model()->rowCount() > 0)
                view->setCurrentIndex(view->model()->index(0, 0));
        restoreTopRows();
        UpdateActions();
    });
    connect(&m_model, &TProjectManagerModel::showNode, this,
            [this](TProjectTreeModel *tree, TProjectTreeNode *node) { selectNode(tree, node); });
    // For nodes the model already holds, no rebuilt signal reaches this object, so their flags are
    // applied by hand.
    applyExpanded(m_files, m_model.Files());
    applyExpanded(m_items, m_model.Items());
}

// m_closing is set first: a selection change caused by letting go of the project then ends in
// selectionChanged without a call to the host.
TProjectManager::~TProjectManager()
{
    m_closing = true;
    m_model.SetProject(nullptr);
}

QString TProjectManager::GetObjectKind() const
{
    return WindowKind::ProjectManager;
}

// Connects the tree model's drag hooks to this panel. The mime data carries a payload text, while
// m_dragNode remembers the very node, so that a drop back into the panel can move it without
// searching.
void TProjectManager::installDragAndDrop(TProjectTreeModel *tree)
{
    tree->mimeTypesHook = [] {
        return QStringList{DragFormat::MimeType(DragFormat::ProjectFile), DragFormat::MimeType(DragFormat::VirtualFolder),
                           QStringLiteral("text/uri-list")};
    };
    tree->makeMimeData = [this, tree](const QModelIndexList &indexes) -> QMimeData * {
        // Cleared first, so that a drag that fails below leaves no node of an earlier drag behind.
        m_dragNode = nullptr;
        if (indexes.isEmpty())
            return nullptr;
        // One node is dragged at a time: the first index decides, and a payload without a format
        // means the node cannot be dragged.
        TProjectTreeNode *node = tree->NodeOf(indexes.front());
        const TProjectManagerModel::TDragPayload payload = m_model.DragPayload(node);
        if (!payload.format)
            return nullptr;
        m_dragNode = node;
        return DragFormat::Make(payload.format, payload.text);
    };
    tree->dropMimeDataHook = [this, tree](const QMimeData *data, const QModelIndex &target) {
        return Drop(tree, data, tree->NodeOf(target));
    };
    // Every rebuild frees the nodes: a drag that outlives one moves nothing.
    connect(tree, &QAbstractItemModel::modelReset, this, [this] { m_dragNode = nullptr; });
    connect(tree, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_dragNode = nullptr; });
}

// Handles two sources: a node of this panel, which is moved, and local files from elsewhere, which
// are added to the project. The target counts only for the first. The result says whether the drop
// was taken.
bool TProjectManager::Drop(TProjectTreeModel *tree, const QMimeData *data, TProjectTreeNode *target)
{
    if (!data)
        return false;
    const bool own = data->hasFormat(DragFormat::MimeType(DragFormat::ProjectFile))
                     || data->hasFormat(DragFormat::MimeType(DragFormat::VirtualFolder));
    // Data can have one of our formats without m_dragNode, for instance after a rebuild during the
    // drag; it then goes on to the test for URLs. The member is cleared before the move, so one
    // drag moves at most once.
    if (own && m_dragNode) {
        TProjectTreeNode *dragged = m_dragNode;
        m_dragNode = nullptr;
        // Moving works in the file tree only; a node dropped on the item tree is refused.
        return tree == m_model.Files() && m_model.MoveByDrop(dragged, target);
    }
    if (!data->hasUrls())
        return false;
    QStringList files;
    // URLs that are not local files are passed over: a file URL and a web address dropped together
    // add one file, and a web address alone is refused.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    if (files.isEmpty())
        return false;
    m_model.AddDroppedFiles(files);
    SetTabIndex(0);
    return true;
}

void TProjectManager::restoreTopRows()
{
    // Scrolling to a row opens its parents: that is no user's expanding.
    const bool updating = m_model.IsUpdating();
    // The former value is put back at the end, not simply false, so that an update already under
    // way stays marked as one.
    m_model.SetUpdating(true);
    TreeTopRow::Restore(m_files, m_topRows[0]);
    TreeTopRow::Restore(m_items, m_topRows[1]);
    m_model.SetUpdating(updating);
}

TProjectTreeModel *TProjectManager::treeOfView(QTreeView *view)
{
    // Whatever is not m_files is taken for the item tree, so pass only these two views.
    return view == m_files ? m_model.Files() : m_model.Items();
}

void TProjectManager::applyExpanded(QTreeView *view, TProjectTreeModel *tree)
{
    // Expanding from the stored flags leaves the expanded-state lists alone.
    const bool updating = m_model.IsUpdating();
    m_model.SetUpdating(true);
    // QTreeView remembers the expanded state of a row even while its parent is closed, so the
    // order of the nodes does not matter. Rows are only opened here, never closed.
    for (TProjectTreeNode *node : tree->AllNodes())
        if (node->expanded)
            view->expand(tree->IndexOf(node));
    m_model.SetUpdating(updating);
}

int TProjectManager::TabIndex() const
{
    return m_tabs->currentIndex();
}

void TProjectManager::SetTabIndex(int index)
{
    // An index out of range leaves the tab alone; OnLoadLayout relies on this for its default of
    // -1.
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

void TProjectManager::SetDarkStyle(bool dark)
{
    m_tabs->setDocumentMode(dark);
}

void TProjectManager::OnStyleChanged()
{
    const auto &dark = m_model.Sources().darkStyle;
    // A host that sets no darkStyle callback gets the light look.
    SetDarkStyle(dark && dark());
}

// The tab is switched last. While the other tab is up, selectionChanged ignores this view, and the
// switch then reports the node once; if the tab is up already, the change of the current row does
// it.
void TProjectManager::selectNode(TProjectTreeModel *tree, TProjectTreeNode *node)
{
    QTreeView *view = tree == m_model.Files() ? m_files : m_items;
    const QModelIndex index = tree->IndexOf(node);
    view->setCurrentIndex(index);
    view->scrollTo(index);
    SetTabIndex(view == m_files ? 0 : 1);
}

// Returns false and leaves tab and selection unchanged when the file has no node in the tree.
bool TProjectManager::ShowProjectFile(const TProjectItem *file)
{
    TProjectTreeNode *node = m_model.FindFileNode(file);
    if (!node)
        return false;
    selectNode(m_model.Files(), node);
    return true;
}

bool TProjectManager::ShowProjectItem(const TProjectItem *item)
{
    TProjectTreeNode *node = m_model.FindItemNode(item);
    if (!node)
        return false;
    selectNode(m_model.Items(), node);
    return true;
}

// Tells the host what to show properties for: a project item in the second argument, the object of
// other nodes in the first, or null in both for a node without data. Nothing is sent while the
// panel closes, is hidden or updates, or when the host set no callback.
void TProjectManager::selectionChanged(QTreeView *view)
{
    const auto &select = m_model.Sources().selectObject;
    if (m_closing || !isVisible() || m_model.IsUpdating() || !select)
        return;
    // The hidden tree changes its current row too, for example after a rebuild, and must not
    // replace what the visible one reported.
    if (view != (TabIndex() == 0 ? m_files : m_items))
        return;
    TProjectTreeNode *node = treeOfView(view)->NodeOf(view->currentIndex());
    if (!view->currentIndex().isValid() || !node)
        return;
    if (!node->data) {
        // Two nulls clear the host's selection, so the properties of the node before do not stay
        // on display.
        select(nullptr, nullptr);
        return;
    }
    if (node->data->Type() == ntProjectItem && node->data->Item()) {
        select(nullptr, node->data->Item());
        return;
    }
    select(node->data->Object(), nullptr);
}

// Collects the captions of the branches open in the view itself, not of those flagged in the
// nodes. The const_cast is needed only to reach the model's trees; nothing in them is changed. The
// loop starts at 1 and so leaves out the first entry of AllNodes.
QString TProjectManager::ExpandedCaptions(QTreeView *view) const
{
    auto &model = const_cast<TProjectManagerModel &>(m_model);
    TProjectTreeModel *tree = view->model() == model.Files() ? model.Files() : model.Items();
    TExpandedList list;
    const std::vector<TProjectTreeNode *> nodes = tree->AllNodes();
    for (size_t i = 1; i < nodes.size(); ++i)
        if (view->isExpanded(tree->IndexOf(nodes[i])))
            list.Add(nodes[i]->caption);
    return list.Text();
}

// Fills the model's two lists but opens no branch itself; the views follow the nodes' flags in
// applyExpanded. The keys must stay the same as those in OnSaveLayout.
void TProjectManager::OnLoadLayout(IStorageFile *storage)
{
    if (!storage)
        return;
    int32_t tab = -1;
    storage->ReadInteger(QStringLiteral("TabIndex"), -1, &tab);
    SetTabIndex(tab);
    QString folders;
    QString items;
    storage->ReadString(QStringLiteral("ExpandedFolders"), QString(), &folders);
    storage->ReadString(QStringLiteral("ExpandedItems"), QString(), &items);
    m_model.ExpandedFolders().SetText(folders);
    m_model.ExpandedItems().SetText(items);
}

void TProjectManager::OnSaveLayout(IStorageFile *storage)
{
    if (!storage)
        return;
    storage->WriteInteger(QStringLiteral("TabIndex"), TabIndex());
    storage->WriteString(QStringLiteral("ExpandedFolders"), ExpandedCaptions(m_files));
    storage->WriteString(QStringLiteral("ExpandedItems"), ExpandedCaptions(m_items));
}

QTreeView *TProjectManager::activeView() const
{
    return TabIndex() == 1 ? m_items : m_files;
}

// Gives the current node of the visible tree, or null when there is none. The pointer is valid
// until the next rebuild, so ask again instead of storing it.
TProjectTreeNode *TProjectManager::SelectedNode() const
{
    QTreeView *view = activeView();
    if (!view->currentIndex().isValid())
        return nullptr;
    return const_cast<TProjectManager *>(this)->treeOfView(view)->NodeOf(view->currentIndex());
}

// Builds the menu from the names MenuActions returns, in that order; the table only adds the
// captions. A name without a table entry is left out silently, so a new command needs a line there
// and a branch in runAction unless HostCommand or ItemCommand takes it. The result is null when no
// action remains.
QMenu *TProjectManager::CreateContextMenu(TProjectTreeNode *node, QWidget *parent)
{
    struct TEntry
    {
        const char *name;
        const TResStringRec *caption;
    };
    static const TEntry entries[] = {
        {"FileOpen", &PrjMngr_ActionFileOpen},
        {"EditSymbols", &PrjMngr_ActionEditSymbols},
        {"ItemAdd", &PrjMngr_ActionItemAdd},
        {"FolderNew", &PrjMngr_ActionFolderNew},
        {"OpenInExplorer", &PrjMngr_ActionOpenInExplorer},
        {"AddConnection", &PrjMngr_ActionAddConnection},
        {"ChangeConnection", &PrjMngr_ActionChangeConnection},
        {"EnableConnection", &PrjMngr_ActionEnableConnection},
        {"DisableConnection", &PrjMngr_ActionDisableConnection},
        {"EditConnectionMessageFilter", &PrjMngr_ActionEditConnectionMessageFilter},
        {"AddMessageFilter", &PrjMngr_ActionAddMessageFilter},
        {"EditMessageFilter", &PrjMngr_ActionEditMessageFilter},
        {"EnableMessageFilter", &PrjMngr_ActionEnableMessageFilter},
        {"DisableMessageFilter", &PrjMngr_ActionDisableMessageFilter},
        {"DuplicateMessageFilter", &PrjMngr_ActionDuplicateMessageFilter},
        {"MacroRun", &PrjMngr_ActionMacroRun},
        {"MacroEdit", &PrjMngr_ActionMacroEdit},
        {"WatchSignal", &PrjMngr_ActionWatchSignal},
        {"FileApply", &PrjMngr_ActionFileApply},
        {"ItemNew", &PrjMngr_ActionItemNew},
        {"ProjectSettings", &PrjMngr_ActionProjectSettings},
        {"ItemProperties", &PrjMngr_ActionItemProperties},
        {"FileRename", &PrjMngr_ActionRename},
        {"ItemRemove", &PrjMngr_ActionItemRemove},
        {"OpenInSymbolEditor", &PrjMngr_ActionOpenInSymbolEditor},
        {"SymbolsDeactivate", &PrjMngr_ActionSymbolsDeactivate},
    };
    auto *menu = new QMenu(parent);
    bool pendingSeparator = false;
    for (const QString &action : m_commands.MenuActions(node)) {
        if (action == QLatin1String("-")) {
            // A separator is only noted here and added when another action follows, so none stands
            // first, last or doubled: "-", A, "-", "-", B, "-" becomes A, separator, B.
            pendingSeparator = !menu->actions().isEmpty();
            continue;
        }
        for (const TEntry &e : entries)
            if (action == QLatin1String(e.name)) {
                if (pendingSeparator)
                    menu->addSeparator();
                pendingSeparator = false;
                QAction *a = menu->addAction(PrjMngrActionImage(action), ZentGetResourceString(*e.caption));
                a->setObjectName(action);
                a->setEnabled(m_commands.IsActionEnabled(action, node));
                // The captured node may be gone when the action fires; runAction compares the
                // pointer with the current node before using it.
                connect(a, &QAction::triggered, this, [this, action, node] {
                    runAction(action, node);
                    UpdateActions();
                });
            }
    }
    if (menu->actions().isEmpty()) {
        // The empty menu already belongs to the parent and would otherwise live as long as that
        // does.
        delete menu;
        return nullptr;
    }
    return menu;
}

// Runs the command of a menu entry by its name. Names with a branch of their own come first, then
// HostCommand is asked, and only what it declines reaches ItemCommand, provided the name contains
// Connection or MessageFilter, as in AddConnection.
void TProjectManager::runAction(const QString &name, TProjectTreeNode *node)
{
    // The menu may outlive a rebuild: act only on the node still selected.
    if (node != SelectedNode())
        return;
    if (name == QLatin1String("FileRename")) {
        m_commands.WarnIfFileMissing(node);
        activeView()->edit(activeView()->currentIndex());
    }
    else if (name == QLatin1String("ItemRemove"))
        m_commands.RemoveSelected(node);
    else if (name == QLatin1String("SymbolsDeactivate"))
        m_commands.DeactivateSymbols(node);
    else if (name == QLatin1String("OpenInSymbolEditor")) {
        const QStringList target = m_commands.SymbolEditorTarget(node);
        // Only a list of exactly two strings is a usable target; with any other size nothing
        // starts.
        if (target.size() == 2)
            m_commands.StartSymEdit(target[0], target[1]);
    }
    else if (name == QLatin1String("FileOpen"))
        m_commands.OpenNode(node);
    else if (name == QLatin1String("EditSymbols"))
        m_commands.EditSymbols(node);
    else if (name == QLatin1String("MacroRun"))
        m_commands.RunMacro(node);
    else if (name == QLatin1String("MacroEdit"))
        m_commands.EditMacro(node);
    else if (name == QLatin1String("WatchSignal"))
        m_commands.WatchSignal(node);
    else if (name == QLatin1String("FileApply"))
        m_commands.ApplyFile(node);
    else if (name == QLatin1String("OpenInExplorer"))
        m_commands.OpenProjectFolder();
    else if (name == QLatin1String("ItemAdd"))
        m_commands.AddFile(node);
    else if (name == QLatin1String("FolderNew"))
        NewFolder();
    else if (name == QLatin1String("ItemNew"))
        m_commands.ItemNew();
    else if (m_commands.HostCommand(name))
        return;
    else if (name.contains(QLatin1String("Connection")) || name.contains(QLatin1String("MessageFilter")))
        m_commands.ItemCommand(name, node);
}

// True means the key was used up here, false leaves it to others. Keys with a modifier are never
// taken.
bool TProjectManager::OnTranslateAccelerator(QKeyCombination key)
{
    if (key.keyboardModifiers() != Qt::NoModifier)
        return false;
    TProjectTreeNode *node = SelectedNode();
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While a caption is being edited, focus is in a line edit and Enter has to reach it to
        // finish the edit.
        if (qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            return false;
        // Enter opens; running a macro is the double click's and Run's.
        return m_commands.OpenProjectItem(node);
    case Qt::Key_Delete:
        // Delete inside a caption edit belongs to the edit.
        if (qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            return false;
        m_commands.RemoveSelected(node);
        // Removing the node can take the focus away, and the next key should still go to the tree.
        activeView()->setFocus();
        return true;
    case Qt::Key_F2:
        if (!node)
            return false;
        activeView()->edit(activeView()->currentIndex());
        return true;
    case Qt::Key_F5:
        DoUpdate();
        // Reported explicitly, because selectionChanged stays silent while the model is updating.
        selectionChanged(activeView());
        return true;
    default:
        return false;
    }
}

bool TProjectManager::NewFolder()
{
    // New folders belong to the file tree; its new node opens for naming.
    if (activeView() != m_files)
        return false;
    // The folder is created under a default name first and then looked up in the tree, since the
    // caption editor needs an existing node. Without a folder or node the result is false.
    const TProjectItem *folder = m_commands.NewFolder(SelectedNode(), ZentGetResourceString(PrjMngr_NewFolderName));
    TProjectTreeNode *node = folder ? m_model.FindFileNode(folder) : nullptr;
    if (!node)
        return false;
    // Selecting comes before editing, so that the row is current and scrolled into view when its
    // editor opens.
    selectNode(m_model.Files(), node);
    m_files->edit(m_model.Files()->IndexOf(node));
    return true;
}

// Reads the current node anew on each call, so it has to run after whatever may change the
// selection or the project. The node can be null, and unnamed toolbar actions are left alone.
void TProjectManager::UpdateActions()
{
    TProjectTreeNode *node = SelectedNode();
    for (QAction *action : m_toolbar->actions())
        if (!action->objectName().isEmpty())
            action->setEnabled(m_commands.IsActionEnabled(action->objectName(), node));
}
