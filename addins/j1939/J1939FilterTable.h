#pragma once

// The receive filter table of a node's protocol core: one ordered list of
// items per mask (1 to 15, the fields the mask names: PGN 1, priority 2,
// source 4, destination 8), an active flag (anything passes at all) and a
// pass-all flag. A new table is closed: nothing passes until an item is
// added or the table is opened throughout. Changed and read under the
// core's lock; matching allocates nothing.

#include "addins/j1939/J1939Msg.h"
#include "typelibs/J1939AddIn6Constants.h"

#include <array>
#include <cstdint>
#include <vector>

class clsJ1939Core;


struct TJ1939FilterItem {
    uint32_t pgn = 0;
    uint8_t priority = 0;
    uint8_t source = 0;
    uint8_t destination = 0;
    bool equals(const TJ1939FilterItem &o, int mask) const;
};

// The core only asks whether a message passes and clears the table on a
// reset that asks for it.
class IJ1939FilterTable {
public:
    virtual ~IJ1939FilterTable() = default;
    virtual bool Passes(const clsJ1939RcvMsg &msg) const = 0;
    virtual bool Clear() = 0;
};

class clsJ1939FilterTable : public IJ1939FilterTable {
public:
    explicit clsJ1939FilterTable(clsJ1939Core &core) : m_core(core) {}

    bool AddFilter(int32_t mask, const TJ1939FilterItem &item);
    bool RemoveFilter(int32_t mask, const TJ1939FilterItem &item);
    bool ClearFilters();
    bool OpenThroughout();
    bool IsOpenThroughout() const;
    int FilterCount() const;

    bool Passes(const clsJ1939RcvMsg &msg) const override;
    bool Clear() override { return ClearFilters(); }

private:
    static bool validMask(int32_t mask) { return mask >= 1 && mask <= 15; }
    // Opens the driver's acceptance for every 29-bit identifier while the
    // node is connected; false (LastError 10) when the driver refuses.
    bool openDriverAcceptance();
    void removeAll();

    clsJ1939Core &m_core;
    std::array<std::vector<TJ1939FilterItem>, 16> m_lists; // index = mask; 0 unused
    bool m_active = false;
    bool m_passAll = false;
};
