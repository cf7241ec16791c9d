// The program's one collection of signals, in order of creation. Names are
// unique without regard to case (a sorted upper-case list answers "taken?"
// by binary search); look-up by name follows the rules of Find.
#pragma once

#include "veltrix/symbols/Signal.h"

#include "common/AutomationSlot.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TDdeServerConv;

class TSignals
{
public:
    TSignals() = default;
    ~TSignals();
    TSignals(const TSignals &) = delete;
    TSignals &operator=(const TSignals &) = delete;

    static void Initialize();
    static void Cleanup();
    static TSignals *Instance();
    static bool SignalsAssigned() { return Instance() != nullptr; }
    // Searches the global collection; null without one.
    static TSignal *Find(const QString &name);

    // Frees every signal without telling their callbacks.
    void Clear();
    // Empty name: Signal1 … Signal100, the first free. Null when the name is
    // taken or no automatic name is free.
    TSignal *AddSignal(const QString &name);
    // Tells the callbacks (OnRemove), then frees the signal.
    void RemoveSignal(TSignal *signal);
    TSignal *FindSignal(const QString &name) const;
    int IndexOf(const TSignal *signal) const;

    int Count() const { return int(m_signals.size()); }
    TSignal *Item(int index) const
    {
        return index >= 0 && index < Count() ? m_signals[size_t(index)].get() : nullptr;
    }
    auto begin() const { return m_signals.begin(); }
    auto end() const { return m_signals.end(); }

    bool IsNameTaken(const QString &name) const;
    // The collection's part of a rename: false when the new name is taken.
    bool Rename(const QString &oldName, const QString &newName);

    // The signal server.
    void OnCloseDDEConversation();

    TAutomationSlot &automation() { return m_auto; }

private:
    void addName(const QString &name);
    void removeName(const QString &name);

    std::vector<std::unique_ptr<TSignal>> m_signals;
    QStringList m_names; // upper case, sorted
    TAutomationSlot m_auto;
};
