/*
 * Keeps the row pointers of a collection and guards each access to that storage with a recursive
 * lock. The automation object is made on first use and shares the collection's life through one
 * counted reference.
 */
#include "veltrix/connections/Messages.h"

#include "veltrix/connections/BaseMessage.h"
#include "veltrix/connections/MessageAuto.h"

#include <algorithm>

TMessages::TMessages(QObject *parent) : m_parent(parent) {}

TMessages::~TMessages()
{
    ClearAll();
    if (m_auto) {
        m_auto->detach();
        m_auto->ObjRelease();
    }
}

void TMessages::AddMessage(TBaseMessage *row)
{
    std::lock_guard lock(m_lock);
    m_messages.push_back(row);
}

void TMessages::RemoveMessage(TBaseMessage *row)
{
    std::lock_guard lock(m_lock);
    auto it = std::find(m_messages.begin(), m_messages.end(), row);
    if (it != m_messages.end())
        m_messages.erase(it);
}

TBaseMessage *TMessages::AddMessage() { return new TBaseMessage(this, TMsgBuff(), nullptr); }

void TMessages::ClearAll()
{
    std::vector<TBaseMessage *> rows;
    {
        std::lock_guard lock(m_lock);
        Clearing();
        // Rows are swapped out under the lock and deleted after it is released, so other threads
        // find an empty list, not dying rows.
        rows.swap(m_messages);
    }
    // A collection that does not own its rows only forgets them.
    if (!m_fOwnsObjects)
        return;
    for (TBaseMessage *row : rows) {
        row->Detach();
        delete row;
    }
}

int TMessages::IndexOf(const TBaseMessage *row) const
{
    std::lock_guard lock(m_lock);
    auto it = std::find(m_messages.begin(), m_messages.end(), row);
    return it == m_messages.end() ? -1 : int(it - m_messages.begin());
}

int TMessages::Count() const
{
    std::lock_guard lock(m_lock);
    return int(m_messages.size());
}

void TMessages::ForEachStored(const std::function<void(TBaseMessage *)> &visit) const
{
    // The lock is recursive, so the visitor may call Count or IndexOf, but it must not add or
    // remove rows, which would invalidate the loop.
    std::lock_guard lock(m_lock);
    for (TBaseMessage *row : m_messages)
        visit(row);
}

std::vector<TBaseMessage *> TMessages::StoredSnapshot() const
{
    std::lock_guard lock(m_lock);
    return m_messages;
}

TAutoMessages *TMessages::AutoObject()
{
    if (!m_auto) {
        m_auto = new TAutoMessages(this, false);
        m_auto->setCountedObject(true);
        m_auto->ObjAddRef();
    }
    return m_auto;
}
