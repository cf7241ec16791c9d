// TMessages: the collection of message rows and the automation collection
// IVTMessages. Its storage list has a lock of its own, since automation
// walks it from other threads; the rows themselves change on the main thread.
#pragma once

#include <QString>

#include <functional>
#include <mutex>
#include <vector>

class TBaseMessage;
class TAutoMessages;
class QObject;

class TMessages
{
public:
    explicit TMessages(QObject *parent = nullptr);
    virtual ~TMessages();
    TMessages(const TMessages &) = delete;
    TMessages &operator=(const TMessages &) = delete;

    // ---- slots ----
    virtual void MessageAdded(TBaseMessage *row) { (void)row; }
    virtual void MessageRemoved(TBaseMessage *row) { (void)row; }
    virtual void MessageChanged(TBaseMessage *row) { (void)row; }
    virtual void MessageIdChanging(TBaseMessage *row, uint32_t newId) { (void)row; (void)newId; }
    virtual void MessageIdChanged(TBaseMessage *row) { (void)row; }
    virtual void Clearing() {}

    void AddMessage(TBaseMessage *row);
    void RemoveMessage(TBaseMessage *row);
    // A new plain row of this collection.
    TBaseMessage *AddMessage();
    void ClearAll();
    int IndexOf(const TBaseMessage *row) const;
    int Count() const;
    // Walks the storage under its lock (automation, file writers).
    void ForEachStored(const std::function<void(TBaseMessage *)> &visit) const;
    std::vector<TBaseMessage *> StoredSnapshot() const;

    bool OwnsObjects() const { return m_fOwnsObjects; }
    void SetOwnsObjects(bool v) { m_fOwnsObjects = v; }
    bool ClearCountersOnReset() const { return m_clearCountersOnReset; }
    void SetClearCountersOnReset(bool v) { m_clearCountersOnReset = v; }
    bool ClearTimeDataOnReset() const { return m_clearTimeDataOnReset; }
    void SetClearTimeDataOnReset(bool v) { m_clearTimeDataOnReset = v; }
    virtual bool ShowSymbolsAndHex() const { return false; }
    virtual bool AutoExpandSymbols() const { return false; }
    QObject *Parent() const { return m_parent; }

    // The automation face (IVTMessages), made on first use.
    virtual TAutoMessages *AutoObject();

protected:
    QObject *m_parent;
    mutable std::recursive_mutex m_lock;
    std::vector<TBaseMessage *> m_messages;
    bool m_fOwnsObjects = true;
    bool m_clearCountersOnReset = true;
    bool m_clearTimeDataOnReset = true;
    TAutoMessages *m_auto = nullptr;
};
