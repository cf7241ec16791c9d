/*
 * Keeps one identifier and derives the shown texts and list entries from it on demand, so a change
 * to one field reaches the others without further updating. The setters turn a list entry or a
 * typed text back into a number and put it into the identifier through the J1939 helpers. The hex
 * switch affects only how a PGN is shown and read.
 */
#include "symedit/ui/dialogs/J1939IdEditor.h"

#include "common/J1939.h"
#include "common/controls/ZentControls.h"

namespace symedit {

namespace {

constexpr std::uint32_t kPgnBits = 0x3FFFF;

// Decimal, or hexadecimal in one of the edit's notations; 0 for anything else.
std::uint32_t readNumber(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (IsHexValueText(t)) {
        QString digits = t;
        StripHexMarks(digits);
        // Parsing in 64 bits lets a value beyond 32 bits be recognised and read as 0 instead of
        // being cut.
        const qulonglong v = digits.toULongLong(&ok, 16);
        return ok && v <= 0xFFFFFFFFull ? std::uint32_t(v) : 0;
    }
    const int v = t.toInt(&ok, 10);
    return ok ? std::uint32_t(v) : 0;
}

// A typed address: decimal, or hexadecimal with "$".
std::uint32_t readAddress(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // "$1F" and "31" both give 31; a trailing "h" is not understood here, so "1Fh" gives 0.
    const uint v = t.startsWith(u'$') ? t.mid(1).toUInt(&ok, 16) : t.toUInt(&ok, 10);
    return ok ? v : 0;
}

} // namespace

QString TJ1939IdEditor::PGNText() const
{
    const std::uint32_t pgn = J1939::IDtoPGN(m_dwID);
    // PGN 0x100 shows as "0100h", or as "256" in decimal.
    return m_hex ? QString::number(pgn, 16).toUpper().rightJustified(4, u'0') + u'h' : QString::number(pgn);
}

std::uint32_t TJ1939IdEditor::Priority() const { return J1939::IDtoPriority(m_dwID); }

int TJ1939IdEditor::SourceEntry() const
{
    const std::uint32_t a = J1939::IDtoSourceAddress(m_dwID);
    // 254 and 255 are tested first because the general rule would give them entries 255 and 256;
    // address 253 is entry 254.
    return a == 254 ? 0 : a == 255 ? 1 : int(a) + 1;
}

bool TJ1939IdEditor::SourceInvalid() const { return J1939::IDtoSourceAddress(m_dwID) == 255; }

int TJ1939IdEditor::DestinationEntry() const
{
    // In a PDU2 group this byte is part of the PGN, so it must not be shown as an address.
    if (!DestinationEnabled())
        return 1;
    const std::uint32_t a = J1939::IDtoDestinationAddress(m_dwID);
    return a == 254 ? 0 : a == 255 ? 1 : int(a) + 2;
}

bool TJ1939IdEditor::DestinationEnabled() const { return J1939::IDtoPDUFormat(m_dwID) < J1939::PDU2Start; }

std::uint32_t TJ1939IdEditor::ReadPGNText(const QString &text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // With hex on, a bare "1234" means 0x1234. Marked texts go on to readNumber, which takes bare
    // digits as decimal.
    if (m_hex && !t.startsWith(u'$') && !t.endsWith(u'h', Qt::CaseInsensitive)) {
        bool ok = false;
        const qulonglong v = t.toULongLong(&ok, 16);
        return ok && v <= 0xFFFFFFFFull ? std::uint32_t(v) : 0;
    }
    return readNumber(t);
}

void TJ1939IdEditor::CommitPGNText(const QString &text)
{
    m_dwID = J1939::PGNToID(ReadPGNText(text) & kPgnBits, m_dwID);
}

void TJ1939IdEditor::SetPriority(int priority)
{
    if (priority >= 0 && priority < 8)
        m_dwID = J1939::PriorityToID(std::uint32_t(priority), m_dwID);
}

void TJ1939IdEditor::SetSourceEntry(int entry, const QString &typed)
{
    // Reverses SourceEntry: entry 1 writes address 0, and a negative entry reads the typed text.
    const std::uint32_t a = entry < 0 ? readAddress(typed) : entry == 0 ? 254 : std::uint32_t(entry - 1);
    m_dwID = J1939::SourceAddressToID(a & 0xFF, m_dwID);
}

void TJ1939IdEditor::SetDestinationEntry(int entry, const QString &typed)
{
    const std::uint32_t a = entry < 0 ? readAddress(typed)
                            : entry == 0 ? 254
                            : entry == 1 ? 255
                                         : std::uint32_t(entry - 2);
    m_dwID = J1939::DestinationAddressToID(a & 0xFF, m_dwID);
}

} // namespace symedit
