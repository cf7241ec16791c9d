/*
 * Keeps two trees for one project: its files and folders in one, its connections, message filters,
 * macros, active symbols and signals in the other. DoUpdate builds both from scratch; afterwards
 * the project's notifications and the symbol events patch single nodes or refill one group.
 * Symbols, macro Subs and long signal lists are at first only marked as pending and are filled
 * through fillPending. Expansion is remembered by caption in two sets apart from the nodes, so it
 * survives a refill. What the project cannot tell comes from the callbacks in m_sources, any of
 * which may be unset.
 */
#include "packages/toolwindows/ProjectManagerModel.h"
#include "packages/toolwindows/TreeGlyph.h"

#include "common/ZentResourceStrings.h"
#include "common/DragFormats.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>

using K = TProjectItemKind;

namespace {

QString caption(const TResStringRec &rec)
{
    return ZentGetResourceString(rec);
}

std::unique_ptr<TPrjMngrTreeNodeData> itemData(TProjectItem *item)
{
    return std::make_unique<TPrjMngrTreeNodeData>(ntProjectItem, item);
}

bool isFolder(K kind)
{
    return kind == K::PhysicalFolder || kind == K::VirtualFolder;
}

// The file tree's order: same kinds (or a node without item) by caption
// ignoring case; of two kinds a virtual folder first.
bool fileTreeLess(const TProjectTreeNode &a, const TProjectTreeNode &b)
{
    // Only nodes of type ntProjectItem can give an item; for the others the pointer stays null and
    // the caption decides.
    const TProjectItem *ia = a.data && a.data->Type() == ntProjectItem ? a.data->Item() : nullptr;
    const TProjectItem *ib = b.data && b.data->Type() == ntProjectItem ? b.data->Item() : nullptr;
    // Two files compare by caption, so "alpha" comes before "Beta". With a virtual folder and a
    // file the last line answers true when the folder is a and false when it is b, so the folder
    // leads whichever way the sort asks.
    if (!ia || !ib || ia->kind() == ib->kind())
        return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
    return ia->kind() == K::VirtualFolder;
}

bool captionLess(const TProjectTreeNode &a, const TProjectTreeNode &b)
{
    return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
}

QIcon glyph(const QColor &color, QChar letter)
{
    return TreeGlyph(color, letter);
}

} // namespace

// The trees call back here for pictures and for the children of pending nodes. The closing
// DoUpdate runs with no project bound and gives each tree its "no project" node, so neither starts
// out empty.
TProjectManagerModel::TProjectManagerModel(QObject *parent) : QObject(parent)
{
    for (TProjectTreeModel *tree : {&m_files, &m_items}) {
        tree->imageProvider = [this](int image) { return Image(image); };
        tree->fillPending = [this](TProjectTreeNode *node) { fillPending(node); };
    }
    DoUpdate();
}

// The project still has this model registered as a listener; without unadvise its next
// notification would reach a destroyed object.
TProjectManagerModel::~TProjectManagerModel()
{
    if (m_project)
        m_project->unadvise(this);
}

// Passing the bound project again keeps the one registration and only rebuilds the trees. On a
// change the old project is left before the new one is joined, and null unbinds the model.
void TProjectManagerModel::SetProject(TProject *project)
{
    if (m_project && m_project != project)
        m_project->unadvise(this);
    if (project && project != m_project)
        project->advise(this);
    m_project = project;
    DoUpdate();
}

QString TProjectManagerModel::rootCaption() const
{
    if (!m_project)
        return caption(PrjMngr_NoProject);
    return ZentFormat(PrjMngr_ProjectNodeFmt, {m_project->name()});
}

// Node pointers held elsewhere are invalid after this, so aboutToRebuild goes out while the old
// nodes still exist, and rebuilt once the new ones are complete. While m_fUpdating is set,
// NodeExpanded and NodeCollapsed do not touch the remembered captions, so a view that reacts to
// the clearing cannot erase them.
void TProjectManagerModel::DoUpdate()
{
    m_fUpdating = true;
    emit aboutToRebuild();
    m_files.Clear();
    m_items.Clear();
    if (m_project) {
        TProjectTreeNode *root = m_files.AddNode(nullptr, rootCaption(), PrjMngrImage::Project,
                                                 std::make_unique<TPrjMngrTreeNodeData>(ntProject, static_cast<QObject *>(nullptr)));
        outputItems(&m_files, root, &m_project->items());
        root->expanded = true;
        SortFiles();
        TProjectTreeNode *items = m_items.AddNode(nullptr, rootCaption(), PrjMngrImage::Project,
                                                  std::make_unique<TPrjMngrTreeNodeData>(ntProject, static_cast<QObject *>(nullptr)));
        struct TGroup
        {
            const TResStringRec *text;
            int image;
            TProjectItem *owner;
            std::uint8_t id;
        };
        const TGroup groups[] = {
            {&PrjMngr_Connections, PrjMngrImage::ConnectionsGroup, &m_project->connections(), PrjMngrGroup::Connections},
            {&PrjMngr_MessageFilters, PrjMngrImage::MessageFiltersGroup, &m_project->messageFilters(),
             PrjMngrGroup::MessageFilters},
            {&PrjMngr_Macros, PrjMngrImage::MacroSub, &m_project->macros(), PrjMngrGroup::Macros},
        };
        // These three group nodes carry the owning project item as data. That is how
        // findParentNode later matches the collection of a new connection, filter or macro to its
        // group.
        for (const TGroup &g : groups) {
            auto data = itemData(g.owner);
            data->SetID(g.id);
            TProjectTreeNode *node = m_items.AddNode(items, caption(*g.text), g.image, std::move(data));
            node->expanded = m_expandedItems.Contains(node->caption);
        }
        auto active = std::make_unique<TPrjMngrTreeNodeData>(ntActiveSymbols, static_cast<QObject *>(nullptr));
        active->SetID(PrjMngrGroup::ActiveSymbols);
        m_items.AddNode(items, caption(PrjMngr_ActiveSymbols), PrjMngrImage::ActiveSymbolsGroup, std::move(active));
        auto signalsGroup = std::make_unique<TPrjMngrTreeNodeData>(ntSignals, static_cast<QObject *>(nullptr));
        signalsGroup->SetID(PrjMngrGroup::Signals);
        m_items.AddNode(items, caption(PrjMngr_Signals), PrjMngrImage::Signal, std::move(signalsGroup));
        // The group nodes must exist by now: each of these calls looks its group up by ID and does
        // nothing when it is missing. They also restore the expansion of the last two groups,
        // which the loop above does not cover.
        EnumConnections();
        EnumMessageFilters();
        EnumMacros();
        EnumActiveSymbols();
        EnumSignals();
        items->expanded = true;
    } else {
        // The placeholder has no data, so code that walks the nodes must test data before using
        // it.
        m_files.AddNode(nullptr, caption(PrjMngr_NoProject), -1, nullptr);
        m_items.AddNode(nullptr, caption(PrjMngr_NoProject), -1, nullptr);
    }
    m_fUpdating = false;
    UpdateSymbolsFilesActiveState();
    emit rebuilt();
}

void TProjectManagerModel::SortFiles()
{
    // The project node is the only top node, so sorting its children covers the whole file tree.
    if (!m_files.Root()->children.empty())
        m_files.SortChildren(m_files.Root()->children.front().get(), fileTreeLess, true);
}

// Adds the items of a collection below a node and descends into folders. Collections count from 1,
// so the last item is item(count()), and a null collection adds nothing.
void TProjectManagerModel::outputItems(TProjectTreeModel *tree, TProjectTreeNode *node, TProjectItems *items)
{
    if (!items)
        return;
    for (int i = 1; i <= items->count(); ++i) {
        TProjectItem *item = items->item(i);
        TProjectTreeNode *child = tree->AddNode(node, item->name(), GetProjectItemImageIndex(item), itemData(item));
        if (item->kind() != K::File && item->projectItems())
            outputItems(tree, child, item->projectItems());
        // GetProjectItemImageIndex gives folders the closed picture only, so a folder restored as
        // expanded has to be switched to the open one here.
        child->expanded = m_expandedFolders.Contains(child->caption);
        if (child->expanded && child->image == PrjMngrImage::FolderClosed)
            child->image = PrjMngrImage::FolderOpen;
    }
}

// Finds the node whose children mirror the collection, comparing collections by address. The
// project's own top collection belongs to the project node, any other to the node of the item that
// owns it.
TProjectTreeNode *TProjectManagerModel::findParentNode(TProjectTreeModel *tree, const TProjectItems *collection) const
{
    if (!m_project || !collection)
        return nullptr;
    for (TProjectTreeNode *n : tree->AllNodes()) {
        if (!n->data)
            continue;
        if (n->data->Type() == ntProject && &m_project->items() == collection)
            return n;
        if (n->data->Type() == ntProjectItem && n->data->Item() && n->data->Item()->projectItems() == collection)
            return n;
    }
    return nullptr;
}

// Returns null when no node was added: for a null item, a MessageFilterItem, a collection without
// a node in the tree, or a macro whose file does not exist.
TProjectTreeNode *TProjectManagerModel::DoAddItem(TProjectItem *item)
{
    if (!item || item->kind() == K::MessageFilterItem)
        return nullptr;
    const K kind = item->kind();
    TProjectTreeModel *tree = (kind == K::File || isFolder(kind)) ? &m_files : &m_items;
    TProjectTreeNode *parent = findParentNode(tree, item->collection());
    if (!parent)
        return nullptr;
    TProjectTreeNode *node = nullptr;
    if (kind == K::VirtualFolder) {
        node = tree->AddNode(parent, item->name(), GetProjectItemImageIndex(item), itemData(item));
        outputItems(tree, node, item->projectItems());
        node->expanded = m_expandedFolders.Contains(node->caption);
    } else if (kind == K::Macro) {
        const TVTMacro *macro = item->objectAs<TVTMacro>();
        if (!macro || !QFileInfo::exists(macro->fullName()))
            return nullptr;
        // Macro nodes carry the file name instead of the item and have types of their own, so
        // FindItemNode does not find them. This is why ItemRemoved and ItemRenamed list the whole
        // macro group anew rather than touching one node.
        if (macro->isVBSMacro()) {
            auto data = std::make_unique<TPrjMngrTreeNodeData>(ntVBSMacroFile, nullptr, QString(), macro->fullName());
            data->SetComment(MacroFileDescription(macro->fullName()));
            node = tree->AddNode(parent, item->name(), PrjMngrImage::VBSMacro, std::move(data));
            tree->SetChildrenPending(node, true);
            node->expanded = m_expandedItems.Contains(node->caption);
        } else {
            node = tree->AddNode(parent, item->name(), PrjMngrImage::StandardMacro,
                                 std::make_unique<TPrjMngrTreeNodeData>(ntStandardMacro, nullptr, QString(),
                                                                        macro->fullName()));
        }
    } else {
        node = tree->AddNode(parent, item->name(), GetProjectItemImageIndex(item), itemData(item));
    }
    return node;
}

TProjectTreeNode *TProjectManagerModel::findItemNodeIn(const TProjectTreeModel &tree, const TProjectItem *item) const
{
    if (!item)
        return nullptr;
    for (TProjectTreeNode *n : tree.AllNodes())
        if (n->data && n->data->Type() == ntProjectItem && n->data->Item() == item)
            return n;
    return nullptr;
}

TProjectTreeNode *TProjectManagerModel::FindFileNode(const TProjectItem *item) const
{
    return findItemNodeIn(m_files, item);
}

TProjectTreeNode *TProjectManagerModel::FindItemNode(const TProjectItem *item) const
{
    return findItemNodeIn(m_items, item);
}

// Only nodes directly below the top node count as groups; one further down is passed over even if
// its ID matches.
TProjectTreeNode *TProjectManagerModel::FindItemsMainNode(std::uint8_t id) const
{
    for (TProjectTreeNode *n : m_items.AllNodes())
        if (n->depth() == 1 && n->data && n->data->ID() == id)
            return n;
    return nullptr;
}

// The item's kind picks the tree and its address finds the node, so the item must still exist when
// this is called.
void TProjectManagerModel::DoRemoveItem(TProjectItem *item)
{
    if (!item)
        return;
    const K kind = item->kind();
    TProjectTreeModel *tree = (kind == K::File || isFolder(kind)) ? &m_files : &m_items;
    tree->DeleteNode(findItemNodeIn(*tree, item));
}

// Emptying the group first keeps a repeated call from doubling its entries. DoAddItem then finds
// the parent through the item's collection, not through the ID.
void TProjectManagerModel::enumGroup(std::uint8_t id, TProjectItem &container)
{
    TProjectTreeNode *group = FindItemsMainNode(id);
    if (!group)
        return;
    m_items.DeleteChildren(group);
    if (TProjectItems *items = container.projectItems())
        for (int i = 1; i <= items->count(); ++i)
            DoAddItem(items->item(i));
}

void TProjectManagerModel::EnumConnections()
{
    if (m_project)
        enumGroup(PrjMngrGroup::Connections, m_project->connections());
}

void TProjectManagerModel::EnumMessageFilters()
{
    if (m_project)
        enumGroup(PrjMngrGroup::MessageFilters, m_project->messageFilters());
}

void TProjectManagerModel::EnumMacros()
{
    if (m_project)
        enumGroup(PrjMngrGroup::Macros, m_project->macros());
}

void TProjectManagerModel::UpdateConnections()
{
    if (TProjectTreeNode *group = FindItemsMainNode(PrjMngrGroup::Connections))
        for (auto &c : group->children)
            if (c->data && c->data->Type() == ntProjectItem)
                m_items.SetImage(c.get(), GetProjectItemImageIndex(c->data->Item()));
}

// Refreshes captions as well as pictures, where UpdateConnections refreshes pictures only. Both
// change the nodes in place, so pointers to them stay valid.
void TProjectManagerModel::UpdateMessageFilters()
{
    if (TProjectTreeNode *group = FindItemsMainNode(PrjMngrGroup::MessageFilters))
        for (auto &c : group->children)
            if (c->data && c->data->Type() == ntProjectItem) {
                m_items.SetImage(c.get(), GetProjectItemImageIndex(c->data->Item()));
                m_items.SetCaption(c.get(), c->data->Item()->name());
            }
}

// The excluded object is one being deactivated, which the source may still list; leaving it out
// keeps it from coming back as a node.
void TProjectManagerModel::EnumActiveSymbols(QObject *excluded)
{
    TProjectTreeNode *group = FindItemsMainNode(PrjMngrGroup::ActiveSymbols);
    if (!group || !m_project)
        return;
    m_items.DeleteChildren(group);
    if (m_sources.activeSymbols)
        for (const TPrjMngrActiveSymbols &s : m_sources.activeSymbols()) {
            if (excluded && s.object == excluded)
                continue;
            auto data = std::make_unique<TPrjMngrTreeNodeData>(ntSymbols, s.object, QString(), s.fileName);
            data->SetComment(s.comment);
            // Entries are not created here. A file with a count above 0 gets the pending mark, and
            // enumSymbols adds them when they are asked for.
            TProjectTreeNode *node = m_items.AddNode(group, s.title, GetFileTypeImage(s.fileName), std::move(data));
            if (s.count > 0)
                m_items.SetChildrenPending(node, true);
        }
    group->expanded = m_expandedItems.Contains(group->caption);
}

void TProjectManagerModel::EnumSignals()
{
    TProjectTreeNode *group = FindItemsMainNode(PrjMngrGroup::Signals);
    if (!group)
        return;
    m_items.DeleteChildren(group);
    const int count = m_sources.signalList ? int(m_sources.signalList().size()) : 0;
    // A long list in a collapsed group costs only the pending mark until somebody opens it. A
    // group remembered as expanded is filled at once whatever its size, and so is a list of
    // exactly kLazySignalLimit signals.
    if (count > kLazySignalLimit && !m_expandedItems.Contains(group->caption)) {
        m_items.SetChildrenPending(group, true);
        return;
    }
    DoEnumSignals();
    group->expanded = m_expandedItems.Contains(group->caption);
}

void TProjectManagerModel::DoEnumSignals()
{
    TProjectTreeNode *group = FindItemsMainNode(PrjMngrGroup::Signals);
    if (!group || !m_sources.signalList)
        return;
    // Mode 1 shows the full name, mode 2 the long name, and any other value, or no callback, the
    // short name. In mode 2 a signal without a long name falls back to its short one. The node's
    // data keeps the full name in every mode, so dragging does not depend on the display.
    const int mode = m_sources.signalNameDisplayMode ? m_sources.signalNameDisplayMode() : 0;
    m_items.DeleteChildren(group);
    for (const TPrjMngrSignal &s : m_sources.signalList()) {
        QString text = s.shortName;
        if (mode == 1)
            text = s.name;
        else if (mode == 2)
            text = s.longName.isEmpty() ? s.shortName : s.longName;
        m_items.AddNode(group, text, s.hasSource ? PrjMngrImage::Signal : PrjMngrImage::VirtualSignal,
                        std::make_unique<TPrjMngrTreeNodeData>(ntSignal, s.object, s.name));
    }
    // The captions depend on the display mode, so the order can only be settled after they are
    // chosen.
    m_items.SortChildren(group, captionLess, false);
}

// Called by a tree for a node marked with SetChildrenPending; the node type tells which list to
// read. Types without a lazy list are ignored.
void TProjectManagerModel::fillPending(TProjectTreeNode *node)
{
    if (!node->data)
        return;
    switch (node->data->Type()) {
    case ntSymbols:
        enumSymbols(node);
        break;
    case ntSignals:
        DoEnumSignals();
        break;
    case ntVBSMacroFile:
        enumVBSMacroFile(node);
        break;
    default:
        break;
    }
}

// A node that already has children is left alone, so a second call adds no duplicates.
void TProjectManagerModel::enumSymbols(TProjectTreeNode *node)
{
    if (!m_sources.symbolsOf || !node->children.empty())
        return;
    for (const TPrjMngrSymbolEntry &s : m_sources.symbolsOf(node->data->Object())) {
        // The drag texts are kept in the data text: empty where the symbol
        // cannot be sent (receive only, or a multiplexer selector).
        const bool sends = s.direction == 1 || s.direction == 3;
        // A sending symbol "Engine" of document "Car" gives "Car.Engine", and its multiplexer "M1"
        // gives "Car.Engine.M1". When the symbol's muxLength is above 0, the symbol itself gets no
        // text but its multiplexers still do.
        const QString reference = s.document + QLatin1Char('.') + s.name;
        TProjectTreeNode *symbol = m_items.AddNode(
            node, TreeNodeText::SymbolCaption(s.name, s.canId, s.canIdHi, s.extended), PrjMngrImage::Symbol,
            std::make_unique<TPrjMngrTreeNodeData>(ntSymbol, s.object,
                                                   sends && s.muxLength <= 0 ? reference : QString()));
        for (const TPrjMngrSymbolEntry::TMux &m : s.multiplexers) {
            TProjectTreeNode *below = symbol;
            // A single multiplexer of length 0 gets no node of its own, and its variables hang
            // directly below the symbol. With a length of 1 or more, or with two or more
            // multiplexers, each has a node and the variables go below that.
            if (m.muxLength >= 1 || s.multiplexers.size() >= 2)
                below = m_items.AddNode(symbol, m.name, PrjMngrImage::Multiplexer,
                                        std::make_unique<TPrjMngrTreeNodeData>(
                                            ntMultiplexer, m.object,
                                            sends ? reference + QLatin1Char('.') + m.name : QString()));
            // The variables list sets the count, and the two lists beside it may be shorter. A
            // missing object becomes null and a missing signal name an empty text, which
            // DragPayload reports as nothing to drag.
            for (qsizetype v = 0; v < m.variables.size(); ++v) {
                // A variable is dragged as the name of its signal.
                auto data = std::make_unique<TPrjMngrTreeNodeData>(
                    ntVariable, v < m.variableObjects.size() ? m.variableObjects[v] : nullptr,
                    m.variableSignals.value(v));
                m_items.AddNode(below, m.variables[v], PrjMngrImage::Variable, std::move(data));
            }
        }
    }
    m_items.SortChildren(node, captionLess, false);
}

// Runs at every expansion, so the old Subs are deleted first; otherwise they would pile up.
// Without the macroCommands callback the node ends up without children.
void TProjectManagerModel::enumVBSMacroFile(TProjectTreeNode *node)
{
    m_items.DeleteChildren(node);
    if (!m_sources.macroCommands)
        return;
    for (const TPrjMngrCommand &c : m_sources.macroCommands(node->data->FullName())) {
        auto data = std::make_unique<TPrjMngrTreeNodeData>(ntVBSMacro, nullptr, c.caption);
        data->SetComment(c.description);
        m_items.AddNode(node, c.caption, PrjMngrImage::MacroSub, std::move(data));
    }
}

void TProjectManagerModel::UpdateSymbolsFilesActiveState()
{
    const std::vector<TProjectTreeNode *> nodes = m_files.AllNodes();
    // Starting at 1 passes over the first node, the top of the tree, which stands for no file.
    for (size_t i = 1; i < nodes.size(); ++i) {
        TPrjMngrTreeNodeData *d = nodes[i]->data.get();
        // A node in state nsInvalid keeps it: neither active nor default may overwrite that mark.
        if (!d || d->FullName().isEmpty() || d->State() == nsInvalid)
            continue;
        const bool active = m_sources.hasSymbolsFor && m_sources.hasSymbolsFor(d->FullName());
        const TTreeNodeState state = active ? nsActive : nsDefault;
        // Only a real change goes on to dataChanged, so a call that changes nothing causes no
        // repainting.
        if (d->State() == state)
            continue;
        d->SetState(state);
        const QModelIndex index = m_files.IndexOf(nodes[i]);
        emit m_files.dataChanged(index, index, {TProjectTreeModel::StateRole});   // the marker changes
    }
}

void TProjectManagerModel::NodeExpanded(TProjectTreeModel *tree, TProjectTreeNode *node)
{
    if (!node)
        return;
    node->expanded = true;
    if (node->image == PrjMngrImage::FolderClosed)
        tree->SetImage(node, PrjMngrImage::FolderOpen);
    // The caption is the key, not the item, and each tree has its own set. During a rebuild
    // nothing is recorded, as those expansions do not come from the user.
    if (!m_fUpdating)
        (tree == &m_files ? m_expandedFolders : m_expandedItems).Add(node->caption);
    // A VBS macro file lists its Subs anew at every expansion.
    if (node->data && node->data->Type() == ntVBSMacroFile)
        enumVBSMacroFile(node);
}

// Mirrors NodeExpanded: the picture goes back to the closed folder and the caption is forgotten,
// so the next refill leaves the node collapsed.
void TProjectManagerModel::NodeCollapsed(TProjectTreeModel *tree, TProjectTreeNode *node)
{
    if (!node)
        return;
    node->expanded = false;
    if (node->image == PrjMngrImage::FolderOpen)
        tree->SetImage(node, PrjMngrImage::FolderClosed);
    if (!m_fUpdating)
        (tree == &m_files ? m_expandedFolders : m_expandedItems).Remove(node->caption);
}

// Gives -1, no picture, for a null item or a kind without one. Connections and filters are looked
// up by name so that the picture can follow their state, with a fixed picture when the callback is
// unset.
int TProjectManagerModel::GetProjectItemImageIndex(const TProjectItem *item)
{
    if (!item)
        return -1;
    switch (item->kind()) {
    case K::File: {
        const TVTFile *file = item->objectAs<TVTFile>();
        return GetFileTypeImage(file ? file->fullName() : QString());
    }
    case K::PhysicalFolder:
    case K::VirtualFolder:
        return PrjMngrImage::FolderClosed;
    case K::Connections:
        return PrjMngrImage::ConnectionsGroup;
    case K::MessageFilters:
        return PrjMngrImage::MessageFiltersGroup;
    case K::Macros:
        return PrjMngrImage::VBSMacro;
    case K::Shortcuts:
        return PrjMngrImage::Shortcuts;
    case K::Shortcut:
        return PrjMngrImage::Shortcut;
    case K::Connection:
        return m_sources.connectionImage ? m_sources.connectionImage(item->name()) : PrjMngrImage::ConnectionUsable;
    case K::MessageFilter:
        return m_sources.messageFilterImage ? m_sources.messageFilterImage(item->name())
                                            : PrjMngrImage::MessageFilterEnabled;
    case K::Macro: {
        const TVTMacro *macro = item->objectAs<TVTMacro>();
        return macro && macro->isVBSMacro() ? PrjMngrImage::VBSMacro : PrjMngrImage::StandardMacro;
    }
    default:
        return -1;
    }
}

// Files share a picture by their last extension, ignoring case: "Trace.old.TRC" and "a.trc" both
// use the key ".trc". Names without a dot share one key of their own.
int TProjectManagerModel::GetFileTypeImage(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString key = (dot < 0 ? QString() : name.mid(dot)).toLower();
    if (auto it = m_fileTypeImages.constFind(key); it != m_fileTypeImages.constEnd())
        return it.value();
    // Icons are made when a picture is asked for; the index stands now.
    const int index = PrjMngrImage::FixedCount + int(m_fileTypeImages.size());
    m_fileTypeImages.insert(key, index);
    return index;
}

// Pictures are made on first use, behind a const interface, and kept in m_images. Without a
// QApplication, as in a console program, the result is a null icon, since styles and pixmaps need
// one.
QIcon TProjectManagerModel::Image(int index) const
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    auto *self = const_cast<TProjectManagerModel *>(this);
    if (m_images.isEmpty()) {
        QStyle *st = QApplication::style();
        QList<QIcon> &im = self->m_images;
        const QIcon folder = st->standardIcon(QStyle::SP_DirClosedIcon);
        const QIcon folderOpen = st->standardIcon(QStyle::SP_DirOpenIcon);
        const QColor conn(0x2e, 0x7d, 0x32), filt(0x1e, 0x88, 0xe5), sym(0x8e, 0x24, 0xaa), mac(0xef, 0x6c, 0x00);
        // The position in this list is the image index, so the order must match the PrjMngrImage
        // constants; an entry inserted in the middle would shift the pictures after it.
        im = {glyph(QColor(0x37, 0x47, 0x4f), QLatin1Char('P')), glyph(filt, QLatin1Char('F')),
              glyph(filt, QLatin1Char('f')), glyph(filt, QLatin1Char('f')), glyph(Qt::gray, QLatin1Char('f')),
              glyph(conn, QLatin1Char('C')), glyph(conn, QLatin1Char('c')), glyph(conn, QLatin1Char('c')),
              glyph(Qt::red, QLatin1Char('c')), glyph(Qt::gray, QLatin1Char('c')), glyph(filt.darker(), QLatin1Char('c')),
              folder, folderOpen, glyph(Qt::darkCyan, QLatin1Char('K')), glyph(Qt::darkCyan, QLatin1Char('k')),
              glyph(sym, QLatin1Char('S')), glyph(sym.lighter(), QLatin1Char('M')), glyph(sym.lighter(), QLatin1Char('v')),
              glyph(sym, QLatin1Char('s')), glyph(mac, QLatin1Char('V')), glyph(mac.lighter(), QLatin1Char('s')),
              glyph(mac.darker(), QLatin1Char('m')), glyph(Qt::darkGreen, QLatin1Char('~')),
              glyph(Qt::darkGray, QLatin1Char('~'))};
    }
    // A null entry at or above FixedCount is only a gap left by the padding below, so it does not
    // count as an answer and the search for the file type goes on.
    if (index >= 0 && index < m_images.size() && (index < PrjMngrImage::FixedCount || !m_images[index].isNull()))
        return m_images[index];
    for (auto it = m_fileTypeImages.constBegin(); it != m_fileTypeImages.constEnd(); ++it) {
        if (it.value() != index)
            continue;
        QIcon icon = m_sources.documentTypeIcon ? m_sources.documentTypeIcon(it.key()) : QIcon();
        // Three sources are tried in turn: the program's document icon, the desktop's icon for a
        // made-up name such as "file.trc", and the style's plain file icon. The test draws a 16 by
        // 16 pixmap because an icon can be non-null and still yield no picture.
        if (icon.pixmap(16, 16).isNull()) {
            static QFileIconProvider provider;
            icon = provider.icon(QFileInfo(QStringLiteral("file") + it.key()));
        }
        if (icon.pixmap(16, 16).isNull())
            icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        // File types may be asked for out of order. If FixedCount + 2 comes first, the two indexes
        // before it are filled with null icons and get their own pictures when they are requested.
        while (self->m_images.size() <= index)
            self->m_images << QIcon();
        self->m_images[index] = icon;
        return icon;
    }
    return {};
}

// Reads the description from the first line of a macro file, found by a marker in any letter case.
// An unreadable file or a line without the marker gives an empty text.
QString TProjectManagerModel::MacroFileDescription(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = f.readAll().split('\n');
    // A first line alone is not enough: a file with one line, or with a second and last line that
    // is blank, has no description.
    if (lines.size() < 2 || (lines.size() == 2 && lines[1].trimmed().isEmpty()))
        return {};
    QString first = QString::fromUtf8(lines[0]);
    if (first.startsWith(QChar(0xFEFF)))
        first.remove(0, 1);
    static const QString marker = QStringLiteral("'FILE DESCRIPTION:");
    const int p = int(first.toUpper().indexOf(marker));
    if (p < 0)
        return {};
    // In "'File Description: Start all" the marker is found at 0 and is 18 characters long, so the
    // text is taken from position 19, behind the blank. Trimming also removes the carriage return
    // that splitting at the line feed leaves behind.
    return first.mid(p + marker.size() + 1).trimmed();
}

TProjectTreeModel *TProjectManagerModel::treeOf(TProjectTreeNode *node)
{
    TProjectTreeNode *top = node;
    // Climbs until the parent is the hidden root, the one node without a parent, which leaves top
    // at the tree's visible top node. Anything not below the file tree's top node is taken to
    // belong to the items tree.
    while (top && top->parent && top->parent->parent)
        top = top->parent;
    if (!m_files.Root()->children.empty() && top == m_files.Root()->children.front().get())
        return &m_files;
    return &m_items;
}

// Active symbols bring their signals with them and mark their files, so the group, the signal list
// and the file markers are refreshed together.
void TProjectManagerModel::OnSymbolsActivate()
{
    if (!m_project)
        return;
    EnumActiveSymbols();
    EnumSignals();
    UpdateSymbolsFilesActiveState();
}

void TProjectManagerModel::OnSymbolsDeactivated(QObject *symbols)
{
    if (!m_project)
        return;
    EnumActiveSymbols(symbols);
    EnumSignals();
    UpdateSymbolsFilesActiveState();
}

// The new name is taken from the project through rootCaption, not from the argument, so the
// project must already carry it.
void TProjectManagerModel::Renamed(const QString &)
{
    for (TProjectTreeModel *tree : {&m_files, &m_items})
        if (!tree->Root()->children.empty())
            tree->SetCaption(tree->Root()->children.front().get(), rootCaption());
}

// TUserAction sets m_fUserAction while a command of the user runs; only then is the new node
// shown. Items added in any other way appear without moving the selection.
void TProjectManagerModel::ItemAdded(TProjectItem *item)
{
    TProjectTreeNode *node = DoAddItem(item);
    if (node && m_fUserAction)
        emit showNode(treeOf(node), node);
}

void TProjectManagerModel::ItemRemoved(TProjectItem *item)
{
    const bool macro = item && item->kind() == K::Macro;
    DoRemoveItem(item);
    if (macro) {
        // DoRemoveItem finds no node for a macro, so the group is read again from the project. The
        // project must have dropped the item by then, or its node would be created anew.
        EnumMacros();
        if (TProjectTreeNode *group = FindItemsMainNode(PrjMngrGroup::Macros))
            group->expanded = m_expandedItems.Contains(group->caption);
        emit rebuilt();
    }
}

// The old name's extension tells whether a macro was renamed, so "Start.VTM" refills the macro
// group. This comes before the m_fRenaming test because macro nodes cannot be found by item and
// would otherwise keep the old name.
void TProjectManagerModel::ItemRenamed(TProjectItem *item, const QString &oldName)
{
    const QString ext = QFileInfo(oldName).suffix().toLower();
    if (ext == QLatin1String("vtm") || ext == QLatin1String("mcr"))
        EnumMacros();
    // While m_fRenaming is set the caption is left to whoever set the flag.
    if (m_fRenaming)
        return;
    TProjectTreeNode *node = FindFileNode(item);
    TProjectTreeModel *tree = &m_files;
    if (!node) {
        node = FindItemNode(item);
        tree = &m_items;
    }
    if (node)
        tree->SetCaption(node, item->name());
}

void TProjectManagerModel::ItemChanged(TProjectItem *item)
{
    TProjectTreeNode *node = FindFileNode(item);
    TProjectTreeModel *tree = &m_files;
    if (!node) {
        node = FindItemNode(item);
        tree = &m_items;
    }
    if (!node)
        return;
    // An item that calls itself "noname", in any letter case, keeps the caption it had; its
    // picture is still refreshed.
    if (item->name().compare(QLatin1String("noname"), Qt::CaseInsensitive) != 0)
        tree->SetCaption(node, item->name());
    tree->SetImage(node, GetProjectItemImageIndex(item));
}

// Turns a node into a drag format and its text. Only files and virtual folders can be dragged
// among the project items; connections, filters and the group nodes give nothing.
TProjectManagerModel::TDragPayload TProjectManagerModel::DragPayload(const TProjectTreeNode *node) const
{
    TDragPayload p;
    if (!node || !node->data)
        return p;
    const TPrjMngrTreeNodeData &d = *node->data;
    switch (d.Type()) {
    case ntProjectItem:
        if (const TProjectItem *item = d.Item()) {
            if (item->kind() == K::File) {
                if (const TVTFile *file = item->objectAs<TVTFile>())
                    p = {DragFormat::ProjectFile, file->fullName()};
            } else if (item->kind() == K::VirtualFolder) {
                p = {DragFormat::VirtualFolder, node->caption};
            }
        }
        break;
    case ntSymbol:
        p = {DragFormat::SymbolReference, d.DataString()};
        break;
    case ntMultiplexer:
        p = {DragFormat::MultiplexerReference, d.DataString()};
        break;
    case ntVariable:
    case ntSignal:
        p = {DragFormat::SignalName, d.DataString()};
        break;
    default:
        break;
    }
    // Format 0 means nothing to drag. A receive-only symbol ends here, because enumSymbols left
    // its text empty.
    if (p.text.isEmpty())
        p.format = 0;
    return p;
}

// Returns the paths that were not added. With no project bound one is requested first, and if
// there is still none the whole list comes back.
QStringList TProjectManagerModel::AddDroppedFiles(const QStringList &paths)
{
    QStringList skipped;
    if (!m_project && m_sources.newProject)
        m_sources.newProject();
    if (!m_project)
        return paths;
    const bool userAction = m_fUserAction;
    m_fUserAction = false; // dropped files are added without selecting them
    for (const QString &path : paths) {
        const QString full = QFileInfo(path).absoluteFilePath();
        // The tests run from left to right, so addItem is tried only for an existing file that the
        // project does not hold yet; a folder is skipped.
        if (!QFileInfo(full).isFile() || m_project->containsFile(full)
            || !m_project->addItem(full, TProjectItemKind::File))
            skipped << path;
    }
    m_fUserAction = userAction;
    return skipped;
}

// Moves the dragged item into the project, into a virtual folder, or beside the file it was
// dropped on. Other targets, and dragged nodes without an item, are refused and nothing changes.
bool TProjectManagerModel::MoveByDrop(TProjectTreeNode *dragged, TProjectTreeNode *target)
{
    if (!m_project || !dragged || !target || !target->data || dragged == target || !dragged->data
        || !dragged->data->Item())
        return false;
    TProjectItems *container = nullptr;
    const TPrjMngrTreeNodeData &t = *target->data;
    if (t.Type() == ntProject) {
        container = &m_project->items();
    } else if (t.Type() == ntProjectItem && t.Item()) {
        if (t.Item()->kind() == K::File)
            container = t.Item()->collection();
        else if (t.Item()->kind() == K::VirtualFolder)
            container = t.Item()->projectItems();
    }
    if (!container)
        return false;
    // The walk goes up from the target container through its owners. Dropping folder A on its
    // subfolder B meets B first and then A itself, so the move is refused before A could become
    // its own descendant.
    TProjectItem *item = dragged->data->Item();
    // A folder cannot go into itself or into one of its own folders.
    for (TProjectItem *p = container->parent(); p; p = p->collection() ? p->collection()->parent() : nullptr)
        if (p == item)
            return false;
    if (!item->moveTo(container))
        return false;
    // The moved node has to be put in its place among its new neighbours, so the tree is sorted
    // again after a successful move only.
    SortFiles();
    return true;
}
