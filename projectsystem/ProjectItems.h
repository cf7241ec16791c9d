// The item tree of a project: TProjectItem (an item with its kind object and
// children) and TProjectItems (an ordered collection that owns its items).
#pragma once

#include "projectsystem/ProjectItem.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TProject;
class TProjectItems;

class TProjectItem
{
public:
    TProjectItem(TProjectItems *collection, const QString &name, TProjectItemKind kind, TProject *project);
    ~TProjectItem();

    TProjectItems *collection() const { return m_collection; }
    void setCollection(TProjectItems *collection) { m_collection = collection; }
    TProject *project() const { return m_project; }
    TProjectItems *projectItems() const { return m_items.get(); }
    TProjectItems &projectItemsRequired();
    TProjectItemObject *object() const { return m_object.get(); }
    template <class T> T *objectAs() const { return dynamic_cast<T *>(m_object.get()); }

    // The object's name, or "noname" for a kind without name.
    QString name() const;
    TProjectItemKind kind() const;
    // Empty for an item without object.
    QString kindText() const;

    void beginUpdate() { ++m_nUpdateCount; }
    void endUpdate();
    int updateCount() const { return m_nUpdateCount; }
    // Marks the project modified and raises ItemChanged unless an update bracket is open.
    void changed();
    // Frees the object's attributes and the children, then Changed.
    void clear();

    // Moves the item into another collection when that accepts it; true when moved.
    bool moveTo(TProjectItems *target);

    std::unique_ptr<TProjectItem> createCopy(TProjectItems *collection) const;
    void saveToXml(TXmlElement &parent, const TProjectFileContext &context);
    void loadFromXml(const TXmlElement &element, const TProjectFileContext &context);

    // The automation object of this item; disconnected when it goes.
    TAutomationSlot &automation() { return m_automation; }

private:
    TProjectItems *m_collection;
    TProject *m_project;
    std::unique_ptr<TProjectItems> m_items;
    std::unique_ptr<TProjectItemObject> m_object;
    int m_nUpdateCount = 0;
    TAutomationSlot m_automation; // last: disconnected before anything else goes
};

class TProjectItems
{
public:
    TProjectItems(TProjectItem *parent, TProject *project);
    ~TProjectItems();

    TProjectItem *parent() const { return m_parent; }
    TProject *project() const { return m_project; }
    int count() const { return int(m_items.size()); }
    // Item at a 0-based index, null out of range.
    TProjectItem *at(int index) const;
    // Item at a 1-based position, null out of range.
    TProjectItem *item(int position) const { return at(position - 1); }
    // First item whose name equals `name` without regard to case.
    TProjectItem *find(const QString &name) const;
    int indexOf(const TProjectItem *item) const;
    bool isRoot() const { return m_parent == nullptr; }

    bool canAddItem(const QString &name, TProjectItemKind kind) const;
    bool canAddItem(const QString &name, const QString &kindText) const;
    // AddItem of the automation interface: null when refused.
    TProjectItem *addItem(const QString &name, const QString &kindText);
    TProjectItem *doAddItem(const QString &name, TProjectItemKind kind);
    TProjectItem *addFile(const QString &path);
    TProjectItem *addFolder(const QString &name);
    TProjectItem *addMacro(const QString &path);
    void removeMacro(const QString &path, bool doEvent);
    // Appends a new item without asking the kind rules (the reader's way).
    TProjectItem *append(TProjectItemKind kind, const QString &name = {});

    void removeItem(TProjectItem *item);
    std::unique_ptr<TProjectItem> removeItemNoDelete(TProjectItem *item);
    bool insertItem(std::unique_ptr<TProjectItem> &item);
    bool renameItem(const QString &oldName, const QString &newName);
    // Frees all items without events, then the owning item's Changed.
    void clear();
    // Frees all items without events and without notification.
    void clearSilently();

    // A deep copy owned by `parent`; no events.
    std::unique_ptr<TProjectItems> createCopy(TProjectItem *parent) const;
    void correctFileNames(const QStringList &oldPaths, const QStringList &newPaths);
    // Calls `visit` for every item, depth first, children after their item.
    void forEach(const std::function<void(TProjectItem *)> &visit) const;

    void saveToXml(TXmlElement &element, const TProjectFileContext &context);
    // Reads the item elements below `element`. Throws EXmlError for an
    // element that names no item kind.
    void loadFromXml(const TXmlElement &element, const TProjectFileContext &context);

    // The automation object of this collection; disconnected when it goes.
    TAutomationSlot &automation() { return m_automation; }

private:
    TProjectItem *appendItem(std::unique_ptr<TProjectItem> item);

    TProjectItem *m_parent;
    TProject *m_project;
    std::vector<std::unique_ptr<TProjectItem>> m_items;
    TAutomationSlot m_automation; // last: disconnected before anything else goes
};
