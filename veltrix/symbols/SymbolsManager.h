// The one symbols manager of the program: the loaded symbol collections
// (one per file, shared by every connection that uses the file), the bus
// table that the receive and transmit paths, the trace and the macros ask
// for a bus's collection, the global value tables and the three J1939
// reserved-value tables.
#pragma once

#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/Symbols.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TConnection;

// What the manager needs of the program: kept apart so that the manager
// runs in tests without an application. The default host reads files
// through the symbols library directly.
class ISymbolsManagerHost
{
public:
    virtual ~ISymbolsManagerHost() = default;
    // A project item's full path for the name, "J1939Default.sym" in the
    // program's Data folder, else the name itself.
    virtual QString ResolveFileName(const QString &name);
    virtual bool HasApplication() { return false; }
    virtual bool IsOpeningProject() { return false; }
    virtual void OutputMessage(const QString &text, int type) { (void)text; (void)type; }
    // Opens the file's document and parses it; errors are shown where the
    // document and output windows show them. None on failure.
    virtual std::unique_ptr<TSymbols> Load(const QString &fullName);
    // The document of a collection is closed unless it is to be kept.
    virtual void CloseDocument(TSymbols *symbols) { (void)symbols; }
    virtual void Activated(TSymbols *symbols) { (void)symbols; }
    virtual void Deactivated(TSymbols *symbols) { (void)symbols; }
    virtual void WarningBox(const QString &instruction, const QString &text) { (void)instruction; (void)text; }
    // The select-connections dialog: bus numbers separated by commas, empty when cancelled.
    virtual QString SelectConnections(const QString &fullName) { (void)fullName; return QString(); }
    virtual void DebugOut(const QString &tag, const QString &text) { (void)tag; (void)text; }
    // The open document of that full name (or name) that can be applied: its
    // full name and name. False when no such document is open.
    virtual bool FindDocument(const QString &name, QString *fullName, QString *documentName)
    {
        (void)name; (void)fullName; (void)documentName;
        return false;
    }
};

class TSymbolsManager
{
public:
    static TSymbolsManager *Initialize();
    static void Cleanup();
    static TSymbolsManager *Instance();
    static bool Exists() { return Instance() != nullptr; }

    TSymbolsManager();
    ~TSymbolsManager();
    TSymbolsManager(const TSymbolsManager &) = delete;
    TSymbolsManager &operator=(const TSymbolsManager &) = delete;

    // The host stays the caller's; null: the default host.
    void SetHost(ISymbolsManagerHost *host);
    ISymbolsManagerHost &Host() { return m_host ? *m_host : m_defaultHost; }

    void Clear();
    bool AddSymbols(const QString &fileName, int bus, TSymbols **symbols, bool autoActivate);
    void RemoveSymbols(TSymbols *symbols, bool keepDocument);
    // Applies a symbol file to the connections (the apply command).
    void InternalUpdateSymbols(const QString &fullName, const QString &documentName);
    // IVTSymbolsManager.UpdateSymbols: applies the open document of that name.
    void UpdateSymbolsOfDocument(const QString &name);
    TSymbols *FindSymbols(const QString &fileName) const;
    TSymbols *FindSymbolsByTitle(const QString &title) const;
    TSymbols *FindSymbolsByName(const QString &name) const;
    bool FindSymbolByName(const QString &name, TSymbol **symbol) const;
    // By a 1-based index, a file name or a title; none when nothing matches.
    TSymbols *Item(const QString &text) const;
    TSymbols *Item(int index1) const { return ItemAt(index1 - 1); }
    void SetFloatFormat(VtFloatFormat v);
    void SetDecimalPlaces(int v);
    void UpdateBusSymbols();
    void UnregisterAllReceivedSymbols();
    void ResetVariableValues(int bus);

    // Off the main thread only under a TSymbolsReadLock (SymbolsReadLock.h),
    // which the table's writers take.
    TSymbols *BusSymbols(int bus) const { return bus >= 0 && bus <= 16 ? m_BusSymbols[size_t(bus)] : nullptr; }
    TSymbols *ItemAt(int index) const
    {
        return index >= 0 && index < Count() ? m_symbols[size_t(index)].symbols.get() : nullptr;
    }
    QString FileNameAt(int index) const
    {
        return index >= 0 && index < Count() ? m_symbols[size_t(index)].fileName : QString();
    }
    int Count() const { return int(m_symbols.size()); }
    TEnums &Enums() { return m_enums; }
    TEnum &J1939_8BitEnum() { return *m_J1939_8BitEnum; }
    TEnum &J1939_16BitEnum() { return *m_J1939_16BitEnum; }
    TEnum &J1939_32BitEnum() { return *m_J1939_32BitEnum; }
    int MaxSymbolNameLength() const;
    int MaxMuxTextWithSymbolLength() const;
    int MaxQualifiedNameLength() const;

    // Whether a connection still uses the collection.
    bool InUse(const TSymbols *symbols) const;

    // The connections' hooks: load a connection's symbol file, drop it.
    IConnectionSymbols *LoadForConnection(TConnection *connection);
    TAutomationSlot &automation() { return m_auto; }
    void ReleaseForConnection(TConnection *connection, IConnectionSymbols *symbols);

private:
    struct TEntry {
        QString fileName;
        std::unique_ptr<TSymbols> symbols;
    };
    void activate(TSymbols *symbols);
    void deactivate(TSymbols *symbols);
    void setBusSymbols(int bus, TSymbols *symbols);

    std::vector<TEntry> m_symbols;
    TEnums m_enums;
    std::unique_ptr<TEnum> m_J1939_8BitEnum, m_J1939_16BitEnum, m_J1939_32BitEnum;
    std::array<TSymbols *, 17> m_BusSymbols{};
    ISymbolsManagerHost m_defaultHost;
    ISymbolsManagerHost *m_host = nullptr;
    TAutomationSlot m_auto;
};
