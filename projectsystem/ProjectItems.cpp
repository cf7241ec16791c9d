/*
 * Builds, changes, copies, loads and saves the tree of project items. An item owns its kind object
 * and, where needed, a collection; the collection owns the child items, while the pointers back up
 * the tree own nothing. Most additions end in appendItem, which links the item before it tells the
 * project, and removals unlink the item before the event and free it afterwards. Loading, saving
 * and copying recurse by turns through item and collection.
 */
#include "projectsystem/ProjectItems.h"

#include "projectsystem/ProjectTexts.h"
#include "projectsystem/Project_Impl.h"

#include <QFileInfo>

#include <algorithm>

// --- TProjectItem ------------------------------------------------------------

TProjectItem::TProjectItem(TProjectItems *collection, const QString &name, TProjectItemKind kind,
                           TProject *project)
    : m_collection(collection), m_project(project)
{
    m_object = TProjectItemObject::create(kind, project, this);
    if (m_object) {
        m_object->setNameNoEvent(name);
        // Containers get their collection at once, so it exists even while empty; a File gets one
        // only when something asks for it.
        if (m_object->kindInfo().container)
            projectItemsRequired();
    }
}

TProjectItem::~TProjectItem()
{
    // Children first: their macro entries go before this item's object.
    m_items.reset();
    m_object.reset();
}

TProjectItems &TProjectItem::projectItemsRequired()
{
    if (!m_items)
        m_items = std::make_unique<TProjectItems>(this, m_project);
    return *m_items;
}

QString TProjectItem::name() const
{
    // Nameless items all answer the same text, so a find for "noname" returns the first of them.
    if (!m_object || !m_object->hasName())
        return QStringLiteral("noname");
    return m_object->name();
}

TProjectItemKind TProjectItem::kind() const
{
    return m_object ? m_object->kind() : TProjectItemKind::Unknown;
}

QString TProjectItem::kindText() const
{
    return m_object ? m_object->kindText() : QString();
}

void TProjectItem::endUpdate()
{
    // Nested updates report once: a count of 2 drops to 1 silently, and the next call reaches 0
    // and reports. An extra call gives -1, which is set back to 0 and still reports.
    if (--m_nUpdateCount <= 0) {
        m_nUpdateCount = 0;
        changed();
    }
}

void TProjectItem::changed()
{
    if (m_nUpdateCount > 0)
        return;
    // An update on the direct parent also silences this item; the parent's own endUpdate then
    // reports the parent, not the child. Updates further up are not looked at.
    if (m_collection && m_collection->parent() && m_collection->parent()->updateCount() > 0)
        return;
    m_project->setModified();
    m_project->fireItemChanged(this);
}

void TProjectItem::clear()
{
    if (m_object)
        m_object->attributes().assign(TVTAttributes(nullptr));
    // The children go without an event each, so that the call below is the one report for the
    // whole clearing. The collection object itself stays.
    if (m_items)
        m_items->clearSilently();
    changed();
}

bool TProjectItem::moveTo(TProjectItems *target)
{
    if (!target || target == m_collection || !m_collection || target->project() != m_project)
        return false;
    // Asked before the removal, because afterwards `self` is the sole owner and an item refused by
    // the target would be freed on return. A successful move raises ItemRemoved, then ItemAdded.
    if (!target->canAddItem(name(), kind()))
        return false;
    std::unique_ptr<TProjectItem> self = m_collection->removeItemNoDelete(this);
    if (!self)
        return false;
    return target->insertItem(self);
}

std::unique_ptr<TProjectItem> TProjectItem::createCopy(TProjectItems *collection) const
{
    // Starts as Unknown so that no empty collection is built first; object and children are then
    // copied with the new item as their parent. The copy is not yet in `collection`: the caller
    // has to insert it.
    auto copy = std::make_unique<TProjectItem>(collection, QString(), TProjectItemKind::Unknown, m_project);
    if (m_object)
        copy->m_object = m_object->createCopy(copy.get());
    if (m_items)
        copy->m_items = m_items->createCopy(copy.get());
    return copy;
}

void TProjectItem::saveToXml(TXmlElement &parent, const TProjectFileContext &context)
{
    // Kinds without an element, such as Macro, are left out together with everything below them.
    if (!m_object || !m_object->kindInfo().element)
        return;
    TXmlElement element(QString::fromLatin1(m_object->kindInfo().element));
    m_object->saveToXml(element, context);
    if (m_items)
        m_items->saveToXml(element, context);
    // Kept elements follow the known children, so a file that mixed the two comes back with them
    // regrouped.
    for (const TXmlElement &kept : m_object->keptElements())
        element.appendChild(kept);
    parent.appendChild(std::move(element));
}

void TProjectItem::loadFromXml(const TXmlElement &element, const TProjectFileContext &context)
{
    if (!m_object)
        return;
    m_object->loadFromXml(element, context);
    // File is named here because it is no container but may hold FileConfiguration elements.
    // Children loaded as items must not be kept as raw elements too, or the next save would write
    // them twice.
    const bool holdsItems = m_object->kindInfo().container || kind() == TProjectItemKind::File;
    if (holdsItems) {
        if (!element.children().empty())
            projectItemsRequired().loadFromXml(element, context);
        return;
    }
    // Items that hold attributes only keep whatever the file has below them.
    for (const TXmlElement &child : element.children())
        m_object->keptElements().push_back(child);
}

// --- TProjectItems -----------------------------------------------------------

namespace {
// The elements that stand for an item inside a collection.
bool isItemElement(TProjectItemKind kind)
{
    using K = TProjectItemKind;
    // Group elements such as "Connections" or "Signals" have a kind, but are not allowed as
    // entries of a collection, so loadFromXml refuses them just like unknown names.
    switch (kind) {
    case K::File:
    case K::VirtualFolder:
    case K::Connection:
    case K::MessageFilter:
    case K::MessageFilterItem:
    case K::TransmitListItem:
    case K::FileConfiguration:
    case K::Shortcut:
    case K::Signal:
        return true;
    default:
        return false;
    }
}
} // namespace

TProjectItems::TProjectItems(TProjectItem *parent, TProject *project) : m_parent(parent), m_project(project) {}

TProjectItems::~TProjectItems()
{
    clearSilently();
}

TProjectItem *TProjectItems::at(int index) const
{
    // Tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= count())
        return nullptr;
    return m_items[size_t(index)].get();
}

// Searches this level only and ignores case, unlike renameItem; the first match wins.
TProjectItem *TProjectItems::find(const QString &name) const
{
    for (const auto &item : m_items)
        if (item->name().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

int TProjectItems::indexOf(const TProjectItem *item) const
{
    for (int i = 0; i < count(); ++i)
        if (m_items[size_t(i)].get() == item)
            return i;
    return -1;
}

bool TProjectItems::canAddItem(const QString &name, TProjectItemKind kind) const
{
    // A collection without a parent item leaves the decision to the project. A parent without a
    // kind object has no rule to ask and accepts everything.
    if (m_parent) {
        const TProjectItemObject *object = m_parent->object();
        return object ? object->canAddItem(name, kind) : true;
    }
    return m_project->canAddItem(name, kind);
}

bool TProjectItems::canAddItem(const QString &name, const QString &kindText) const
{
    return canAddItem(name, ProjectItemKinds::fromText(kindText));
}

TProjectItem *TProjectItems::addItem(const QString &name, const QString &kindText)
{
    const TProjectItemKind kind = ProjectItemKinds::fromText(kindText);
    if (kind == TProjectItemKind::Unknown)
        return nullptr;
    return doAddItem(name, kind);
}

TProjectItem *TProjectItems::appendItem(std::unique_ptr<TProjectItem> item)
{
    // Taken before the move, which leaves `item` null. List and back pointer are set before the
    // event, so sinks find the item in its place. Nothing is checked here; that is up to the
    // callers.
    TProjectItem *raw = item.get();
    raw->setCollection(this);
    m_items.push_back(std::move(item));
    m_project->setModified();
    m_project->fireItemAdded(raw);
    return raw;
}

TProjectItem *TProjectItems::doAddItem(const QString &name, TProjectItemKind kind)
{
    if (kind == TProjectItemKind::PhysicalFolder || kind == TProjectItemKind::Unknown)
        return nullptr;
    if (!canAddItem(name, kind))
        return nullptr;
    // For a file, `name` is its path. At the root, files and other kinds go through the project,
    // while folders are handled here at every level.
    if (kind == TProjectItemKind::File)
        return isRoot() ? m_project->addItem(name, kind) : addFile(name);
    if (kind == TProjectItemKind::VirtualFolder)
        return addFolder(name);
    if (isRoot())
        return m_project->addItem(name, kind);
    return append(kind, name);
}

TProjectItem *TProjectItems::append(TProjectItemKind kind, const QString &name)
{
    return appendItem(std::make_unique<TProjectItem>(this, name, kind, m_project));
}

TProjectItem *TProjectItems::addFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return nullptr;
    const QString full = QFileInfo(path).absoluteFilePath();
    auto item = std::make_unique<TProjectItem>(this, QFileInfo(full).fileName(), TProjectItemKind::File, m_project);
    // The path must be set before appendItem, so that sinks of ItemAdded already see it. For a
    // macro file the macro entry and its own event come after those of the file.
    item->objectAs<TVTFile>()->setFullName(full);
    TProjectItem *raw = appendItem(std::move(item));
    if (ProjectItemKinds::isMacroFile(full))
        if (TProjectItem *macro = m_project->addMacro(full))
            m_project->fireItemAdded(macro);
    return raw;
}

TProjectItem *TProjectItems::addFolder(const QString &name)
{
    return append(TProjectItemKind::VirtualFolder, name);
}

TProjectItem *TProjectItems::addMacro(const QString &path)
{
    auto item = std::make_unique<TProjectItem>(this, QString(), TProjectItemKind::Macro, m_project);
    item->objectAs<TVTMacro>()->setFullName(path);
    TProjectItem *raw = item.get();
    // Bypasses appendItem: the project is not marked modified and no event is raised, which is why
    // addFile raises it itself.
    m_items.push_back(std::move(item));
    return raw;
}

void TProjectItems::removeMacro(const QString &path, bool doEvent)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        const TVTMacro *macro = (*it)->objectAs<TVTMacro>();
        // The path must match exactly, and only the first match goes. The item is unlinked first
        // but lives until the return, so the event can still pass it on.
        if (macro && macro->fullName() == path) {
            std::unique_ptr<TProjectItem> item = std::move(*it);
            m_items.erase(it);
            if (doEvent && !m_project->isClosing())
                m_project->fireItemRemoved(item.get());
            return;
        }
    }
}

void TProjectItems::removeItem(TProjectItem *item)
{
    std::unique_ptr<TProjectItem> removed = removeItemNoDelete(item);
    // Freed here, after ItemRemoved: the sinks may still look at it.
}

// Hands the item to the caller, or returns null without an event when it is not in this
// collection. Until appendItem sets a new one, the item's collection pointer still names this
// collection.
std::unique_ptr<TProjectItem> TProjectItems::removeItemNoDelete(TProjectItem *item)
{
    const int i = indexOf(item);
    if (i < 0)
        return nullptr;
    std::unique_ptr<TProjectItem> removed = std::move(m_items[size_t(i)]);
    m_items.erase(m_items.begin() + i);
    m_project->setModified();
    m_project->fireItemRemoved(removed.get());
    return removed;
}

// Takes the pointer by reference so that a refused item stays with the caller; on success the
// caller's pointer is null.
bool TProjectItems::insertItem(std::unique_ptr<TProjectItem> &item)
{
    if (!item || !canAddItem(item->name(), item->kind()))
        return false;
    appendItem(std::move(item));
    return true;
}

bool TProjectItems::renameItem(const QString &oldName, const QString &newName)
{
    for (const auto &item : m_items)
        if (item->object() && item->object()->hasName() && item->name() == oldName)
            return item->object()->TProjectItemObject::setName(newName);
    return false;
}

// Raises no events and does not mark the project modified. The loop tests the list anew each
// round, so an item's destructor may itself remove entries.
void TProjectItems::clearSilently()
{
    // Freed one by one from the back, so that an item's destructor (a macro
    // file removing its macro entry) never sees a half-emptied list.
    while (!m_items.empty()) {
        std::unique_ptr<TProjectItem> item = std::move(m_items.back());
        m_items.pop_back();
        item.reset();
    }
}

void TProjectItems::clear()
{
    clearSilently();
    if (m_parent)
        m_parent->changed();
}

std::unique_ptr<TProjectItems> TProjectItems::createCopy(TProjectItem *parent) const
{
    auto copy = std::make_unique<TProjectItems>(parent, m_project);
    // Pushed directly, in the same order and without events, as the copy is not part of the
    // project yet.
    for (const auto &item : m_items)
        copy->m_items.push_back(item->createCopy(copy.get()));
    return copy;
}

// The lists run in parallel: the path at index i becomes newPaths[i], and an index beyond the
// shorter new list changes nothing. Each file is looked up once by its old path, so swapping two
// paths works.
void TProjectItems::correctFileNames(const QStringList &oldPaths, const QStringList &newPaths)
{
    forEach([&](TProjectItem *item) {
        if (TVTFile *file = item->objectAs<TVTFile>()) {
            const int i = oldPaths.indexOf(file->fullName());
            if (i >= 0 && i < newPaths.size())
                file->setFullName(newPaths[i]);
        }
    });
}

// Visits an item before its children. The visitor must not add to or remove from the list being
// walked, since that would invalidate the loop's iterators.
void TProjectItems::forEach(const std::function<void(TProjectItem *)> &visit) const
{
    for (const auto &item : m_items) {
        visit(item.get());
        if (item->projectItems())
            item->projectItems()->forEach(visit);
    }
}

void TProjectItems::saveToXml(TXmlElement &element, const TProjectFileContext &context)
{
    for (const auto &item : m_items)
        item->saveToXml(element, context);
}

void TProjectItems::loadFromXml(const TXmlElement &element, const TProjectFileContext &context)
{
    for (const TXmlElement &child : element.children()) {
        const TProjectItemKind kind = ProjectItemKinds::fromElement(child.name());
        // An element that names no item would be lost on the next save; the
        // file is refused instead of being opened with a hole in it.
        if (!isItemElement(kind))
            throw EXmlError(ProjectTexts::format("Project_UnknownItemFmt", {child.name()}), child.line());
        // Linked and announced before its content is read, so sinks of ItemAdded meet an unfilled
        // item. A nested "Folder" comes back here through the item's own loadFromXml. Items
        // appended before a refused element stay in the list when the error is thrown.
        TProjectItem *item = append(kind);
        item->loadFromXml(child, context);
    }
}
