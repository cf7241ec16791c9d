#pragma once
// The J1939 identifier dialog's state without the dialog: the 29-bit identifier edited
// through its PGN, priority, source and destination, and the texts and list entries shown
// for them.

#include <QString>

#include <cstdint>

namespace symedit {

class TJ1939IdEditor
{
public:
    explicit TJ1939IdEditor(std::uint32_t id = 0) : m_dwID(id) {}

    std::uint32_t CANID() const { return m_dwID; }
    void SetCANID(std::uint32_t id) { m_dwID = id; }
    bool Hex() const { return m_hex; }
    void SetHex(bool on) { m_hex = on; }

    // "FEF1h" (at least four digits) or decimal.
    QString PGNText() const;
    std::uint32_t Priority() const;
    // Source list: "Null" is entry 0, address n entry n + 1. A source of 255 is invalid: entry 1
    // (address 0) is shown and the identifier keeps 255.
    int SourceEntry() const;
    bool SourceInvalid() const;
    // Destination list: "Null" 0, "Global" 1, address n entry n + 2; disabled ("Global") for a
    // PDU2 group.
    int DestinationEntry() const;
    bool DestinationEnabled() const;

    // A committed PGN text. Only the low 18 bits are taken: more would reach the priority and
    // the reserved bits. For a PDU1 group the low byte becomes the destination address.
    void CommitPGNText(const QString &text);
    // Positions of 8 and above leave the identifier as it is.
    void SetPriority(int priority);
    // entry -1: nothing chosen from the list, typed is read (decimal, or hexadecimal with "$").
    void SetSourceEntry(int entry, const QString &typed = QString());
    void SetDestinationEntry(int entry, const QString &typed = QString());

    // The number a PGN text stands for in the current notation; 0 when it is none.
    std::uint32_t ReadPGNText(const QString &text) const;

private:
    std::uint32_t m_dwID;
    bool m_hex = true;
};

} // namespace symedit
