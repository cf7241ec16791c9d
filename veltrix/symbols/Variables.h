// The ordered variables of one multiplexer, or the virtual variables of one
// symbols collection. It owns them, finds them by name, spreads new
// multiplexer data to them and builds their aligned names.
#pragma once

#include "veltrix/symbols/Variable.h"

#include "common/AutomationSlot.h"

#include <memory>
#include <vector>

class TDataBuff;

// Told of a variable's new value after each new data of its multiplexer:
// the signal that represents the variable.
class IVariableListener
{
public:
    virtual ~IVariableListener() = default;
    virtual void OnVariableData(const TVariable &variable, const TDataBuff &ownData) = 0;
};

class TVariables
{
public:
    explicit TVariables(int maxVariables = 0) : m_nMaxVariablesCount(maxVariables) {}
    TVariables(const TVariables &) = delete;
    TVariables &operator=(const TVariables &) = delete;

    void Clear() { m_variables.clear(); m_listeners.clear(); }
    // False (the variable is handed back) when a limit is set and the list is full.
    bool Add(std::unique_ptr<TVariable> &variable);
    void CreateAlignedNames();
    bool GetVariableByName(const QString &name, TVariable **v) const;
    int GetVariableIndexByName(const QString &name) const;
    // Each variable takes its bytes of the multiplexer's new data; a bound
    // listener then reads the value.
    void OnSetData(const TDataBuff &muxData);

    int Count() const { return int(m_variables.size()); }
    TVariable *Item(int index) const
    {
        return index >= 0 && index < Count() ? m_variables[size_t(index)].get() : nullptr;
    }
    int UsedDataBytes() const;
    int MaxVariableNameLength() const { return m_nMaxVariableNameLength; }
    int MaxVariablesCount() const { return m_nMaxVariablesCount; }
    void SetMaxVariablesCount(int v) { m_nMaxVariablesCount = v; }

    // Binds a listener to variable index (nullptr unbinds).
    void SetListener(int index, IVariableListener *listener);

    auto begin() const { return m_variables.begin(); }
    auto end() const { return m_variables.end(); }
    // The owner's automation object is the collection's parent: a multiplexer, or none.
    void SetOwner(TMultiplexer *owner) { m_owner = owner; }
    TMultiplexer *Owner() const { return m_owner; }
    TAutomationSlot &automation() { return m_auto; }

private:
    std::vector<std::unique_ptr<TVariable>> m_variables;
    std::vector<IVariableListener *> m_listeners; // parallel to m_variables
    int m_nMaxVariableNameLength = 0;
    int m_nMaxVariablesCount = 0;
    TMultiplexer *m_owner = nullptr;
    TAutomationSlot m_auto;
};
