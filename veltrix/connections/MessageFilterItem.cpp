/*
 * Holds the state changes, transmit decisions and project storage of one filter rule. The setters
 * of single values go through set, which for a rule in a filter has the rules rebuilt under the
 * filter's lock and then reports the change; loading and range conversion write the fields
 * directly. Selected symbols take two steps: names are stored, then UpdateSymbolsObjects turns
 * them into the pointers that FilterRxMessage compares. Transmitted frames use the receive
 * decision for kinds without a transmit rule of their own.
 */
#include "veltrix/connections/MessageFilterItem.h"

#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilters.h"

#include "common/J1939.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"

#include <algorithm>

namespace {

// Leaves out untouched when the attribute is missing, so the field keeps its value. The answer
// lets the loader try another name.
bool intAttr(const TVTAttributes &a, const char *name, qint32 &out)
{
    bool found = false;
    const qint32 v = a.getIntAttribute(QLatin1String(name), &found);
    if (found)
        out = v;
    return found;
}

bool boolAttr(const TVTAttributes &a, const char *name, bool &out)
{
    bool found = false;
    const bool v = a.getBoolAttribute(QLatin1String(name), &found);
    if (found)
        out = v;
    return found;
}

} // namespace

TMessageFilterItem::TMessageFilterItem(TMessageFilter *collection) : m_collection(collection) {}

// Copies every field of the template, then replaces what ties the copy to the template's filter.
TMessageFilterItem::TMessageFilterItem(TMessageFilter *collection, const TMessageFilterItem &t)
    : TMessageFilterItem(t)
{
    m_collection = collection;
    m_symbolsObjects.clear();
    m_fSymbolsResolved = false;
    // Looks the copied names up again instead of sharing the template's pointers.
    UpdateSymbolsObjects(TMessageFilters::Host().symbols);
}

template <class T> void TMessageFilterItem::set(T &field, T value)
{
    // Storing an equal value costs no rebuild and sends no notification.
    if (field == value)
        return;
    // Without a filter there is no lock to take and nobody to tell.
    if (!m_collection) {
        field = value;
        return;
    }
    {
        // The field and the rules built from it change under one lock, so a thread holding that
        // lock never sees one without the other.
        std::lock_guard<std::mutex> guard(m_collection->Lock());
        field = value;
        m_collection->RebuildRulesLocked();
    }
    // Called after the guard is gone: a std::mutex is not recursive, so code reached from here
    // could not take the lock otherwise.
    m_collection->Changed();
}

void TMessageFilterItem::SetBus(int v)
{
    // Bus 0 stands for every bus. Other values outside 1..16 leave the old bus in place.
    if (v >= 0 && v <= 16)
        set(m_nBus, v);
}

void TMessageFilterItem::SetType(int v)
{
    if (v == fikJ1939 && !TMessageFilters::J1939Allowed())
        return;
    set(m_type, v);
}

void TMessageFilterItem::SetEnabled(bool v) { set(m_fEnabled, v); }
void TMessageFilterItem::SetAccCode(uint32_t v) { set(m_dwAccCode, v); }
void TMessageFilterItem::SetAccMask(uint32_t v) { set(m_dwAccMask, v); }
void TMessageFilterItem::SetIDfrom(uint32_t v) { set(m_dwIDfrom, v); }
void TMessageFilterItem::SetIDto(uint32_t v) { set(m_dwIDto, v); }
void TMessageFilterItem::SetIsExtended(bool v) { set(m_fIsExtended, v); }
void TMessageFilterItem::SetJ1939FilterFlags(int v) { set(m_J1939FilterFlags, v); }
void TMessageFilterItem::SetPGN(int v) { set(m_nPGN, v); }
void TMessageFilterItem::SetPriority(uint8_t v) { set(m_bPriority, v); }
void TMessageFilterItem::SetSource(uint8_t v) { set(m_bSource, v); }
void TMessageFilterItem::SetDestination(uint8_t v) { set(m_bDestination, v); }
void TMessageFilterItem::SetRTR(bool v) { set(m_fRTR, v); }
void TMessageFilterItem::SetErrorWarnings(bool v) { set(m_fErrorWarnings, v); }
void TMessageFilterItem::SetErrorFrames(bool v) { set(m_fErrorFrames, v); }
void TMessageFilterItem::SetEvents(bool v) { set(m_fEvents, v); }
void TMessageFilterItem::SetExclude(bool v) { set(m_fExclude, v); }

void TMessageFilterItem::SetSelectedSymbols(const QString &names)
{
    // Splitting an empty text would give a list with one empty name, hence the separate case.
    m_symbolsNames = names.isEmpty() ? QStringList() : names.split(QLatin1Char(';'));
}

// ---- decisions ----

bool TMessageFilterItem::symbolsAnswer(int bus, TSymbol *symbol, TMultiplexer *mux, IFilterSymbols *symbols,
                                       bool tx) const
{
    // With a known symbol the marked kind follows the trace mark, and the other kind follows the
    // direction: 1 passes only when transmitting, 2 only when receiving, 3 both ways.
    if (symbol && mux && symbols) {
        if (m_type == fikMarkedSymbols)
            return symbols->TraceMark(mux);
        const int direction = symbols->TransferDirection(symbol);
        return direction == 3 || direction == (tx ? 1 : 2);
    }
    // A frame without a symbol passes only a rule for all buses, and only if its own bus has no
    // symbols. A rule for bus 2 therefore rejects it.
    return m_nBus == 0 && !(symbols && symbols->BusHasSymbols(bus));
}

bool TMessageFilterItem::FilterTxMessage(int bus, const TMsgBuff &msg, TSymbol *symbol, TMultiplexer *mux,
                                         IFilterSymbols *symbols) const
{
    // A rule for another bus gives its neutral answer: an exclude rule does not block the frame,
    // and an include rule does not admit it.
    if (otherBus(bus))
        return m_fExclude;
    switch (m_type) {
    case fikAllSymbols:
    case fikMarkedSymbols:
        return msg.IsDataFrame() && symbolsAnswer(bus, symbol, mux, symbols, true);
    case fikOptions:
        // Transmitted events are not offered to the options.
        return msg.IsErrorFrame() ? m_fErrorFrames : msg.IsStatus() ? m_fErrorWarnings : msg.IsRTR() && m_fRTR;
    case fikSelectedSymbols:
        // Transmitted frames are not matched against the selected symbols.
        return true;
    default:
        // The range, code/mask and J1939 kinds decide just as for received frames.
        return FilterRxMessage(bus, msg, symbol, mux, symbols);
    }
}

void TMessageFilterItem::UpdateSymbolsObjects(IFilterSymbols *symbols)
{
    // Drops the old pointers first, so that none survive when the checks below end the call. The
    // symbols themselves are not owned.
    m_symbolsObjects.clear();
    m_fSymbolsResolved = false;
    if (m_type != fikSelectedSymbols || !symbols || TMessageFilters::Host().Closing())
        return;
    m_fSymbolsResolved = true;
    // Names that are not found are skipped: with "A;B" and only A known, one pointer is stored.
    for (const QString &name : m_symbolsNames)
        if (TSymbol *s = symbols->FindSymbol(m_nBus, name))
            m_symbolsObjects.push_back(s);
}

// ---- project item ----

void TMessageFilterItem::LoadFromProjectItem(TProjectItem *item)
{
    if (!item || !item->object())
        return;
    const TVTAttributes &a = item->object()->attributes();
    // Type is read early because the Exclude and IsExtended steps further down depend on it.
    boolAttr(a, "Enabled", m_fEnabled);
    qint32 v = 0;
    if (intAttr(a, "Type", v) && v >= fikIDRange && v <= fikSelectedSymbols)
        m_type = v;
    if (intAttr(a, "Bus", v) && v >= 0 && v <= 16)
        m_nBus = v;
    qint32 from = 0, to = 0;
    // The first form found wins: IDfrom, then ID11From, then ID29From. Only the first sets
    // m_f50Style, which marks the limits as still awaiting conversion; the other two also fix the
    // frame format.
    if (intAttr(a, "IDfrom", from)) {
        m_dwIDfrom = uint32_t(from);
        if (intAttr(a, "IDto", to))
            m_dwIDto = uint32_t(to);
        m_f50Style = true;
    } else if (intAttr(a, "ID11From", from)) {
        m_dwIDfrom = uint32_t(from);
        if (intAttr(a, "ID11To", to))
            m_dwIDto = uint32_t(to);
        m_fIsExtended = false;
    } else if (intAttr(a, "ID29From", from)) {
        m_dwIDfrom = uint32_t(from);
        if (intAttr(a, "ID29To", to))
            m_dwIDto = uint32_t(to);
        m_fIsExtended = true;
    }
    boolAttr(a, "RTR", m_fRTR);
    // The symbols and options kinds have no exclude mode and do not write
    // one: a stray "Exclude" would change their decisions until the next
    // save dropped it.
    if (m_type != fikAllSymbols && m_type != fikMarkedSymbols && m_type != fikOptions)
        boolAttr(a, "Exclude", m_fExclude);
    if (intAttr(a, "AccCode", v))
        m_dwAccCode = uint32_t(v);
    if (intAttr(a, "AccMask", v))
        m_dwAccMask = uint32_t(v);
    // For ranges the format was already settled by the attribute names above.
    if (m_type == fikCodeMask)
        boolAttr(a, "IsExtended", m_fIsExtended);
    intAttr(a, "J1939FilterFlags", m_J1939FilterFlags);
    // The short name has priority; the long one is tried only when it is missing.
    if (intAttr(a, "PGN", v) || intAttr(a, "J1939PGN", v))
        m_nPGN = v;
    if (intAttr(a, "Priority", v) || intAttr(a, "J1939Priority", v))
        m_bPriority = uint8_t(v);
    if (intAttr(a, "Source", v) || intAttr(a, "J1939SourceAddress", v))
        m_bSource = uint8_t(v);
    if (intAttr(a, "Destination", v) || intAttr(a, "J1939DestinationAddress", v))
        m_bDestination = uint8_t(v);
    boolAttr(a, "ErrorWarnings", m_fErrorWarnings);
    boolAttr(a, "ErrorFrames", m_fErrorFrames);
    boolAttr(a, "Events", m_fEvents);
    bool found = false;
    const QString symbols = a.value(QStringLiteral("Symbols"), &found);
    if (found)
        SetSelectedSymbols(symbols);
    UpdateSymbolsObjects(TMessageFilters::Host().symbols);
}

void TMessageFilterItem::SaveToProjectItem(TProjectItem *item) const
{
    if (!item || !item->object())
        return;
    item->beginUpdate();
    TVTAttributes &a = item->object()->attributes();
    // Starts empty, so attributes of a kind the rule had before do not linger.
    a.clear();
    a.setBoolAttribute(QStringLiteral("Enabled"), m_fEnabled);
    a.setIntAttribute(QStringLiteral("Type"), m_type);
    a.setIntAttribute(QStringLiteral("Bus"), m_nBus);
    const auto setInt = [&a](const char *name, qint32 v) { a.setIntAttribute(QLatin1String(name), v); };
    // False flags are left out. A fresh item starts with these flags false, so loading it gives
    // the same value.
    const auto setTrue = [&a](const char *name, bool v) {
        if (v)
            a.setBoolAttribute(QLatin1String(name), true);
    };
    switch (m_type) {
    case fikIDRange:
        // The format is carried by the attribute name: limits 0 to 2047 of a standard range become
        // ID11From = 0 and ID11To = 2047.
        setInt(m_fIsExtended ? "ID29From" : "ID11From", qint32(m_dwIDfrom));
        setInt(m_fIsExtended ? "ID29To" : "ID11To", qint32(m_dwIDto));
        setTrue("RTR", m_fRTR);
        setTrue("Exclude", m_fExclude);
        break;
    case fikCodeMask:
        setInt("AccCode", qint32(m_dwAccCode));
        setInt("AccMask", qint32(m_dwAccMask));
        setTrue("IsExtended", m_fIsExtended);
        setTrue("Exclude", m_fExclude);
        break;
    case fikJ1939: {
        setInt("J1939FilterFlags", m_J1939FilterFlags);
        const struct { int flag; const char *a, *b; int value; } fields[] = {
            {jffPGN, "PGN", "J1939PGN", m_nPGN},
            {jffPriority, "Priority", "J1939Priority", m_bPriority},
            {jffSource, "Source", "J1939SourceAddress", m_bSource},
            {jffDestination, "Destination", "J1939DestinationAddress", m_bDestination}};
        // Only the fields selected by the flags are written, each under both names the loader
        // accepts. Flags 5 write PGN and source; priority and destination are not kept.
        for (const auto &f : fields)
            if (m_J1939FilterFlags & f.flag) {
                setInt(f.a, f.value);
                setInt(f.b, f.value);
            }
        setTrue("Exclude", m_fExclude);
        break;
    }
    case fikOptions:
        setTrue("RTR", m_fRTR);
        setTrue("ErrorWarnings", m_fErrorWarnings);
        setTrue("ErrorFrames", m_fErrorFrames);
        setTrue("Events", m_fEvents);
        break;
    case fikSelectedSymbols:
        setTrue("Exclude", m_fExclude);
        a.setStringAttribute(QStringLiteral("Symbols"), SelectedSymbols());
        break;
    default:
        break;
    }
    item->endUpdate();
}

// Old limits hold the standard identifier in the upper 11 of 29 bits. Shifting by 18 recovers it:
// 0x048C0000 becomes 0x123.
void TMessageFilterItem::TakeOldRangeStandardPart()
{
    m_dwIDfrom >>= 18;
    m_dwIDto >>= 18;
    m_fIsExtended = false;
    m_f50Style = false;
}

// Copies the limits unshifted, so it has to run before TakeOldRangeStandardPart changes oldForm.
// Bus, flags and exclude mode are not copied.
void TMessageFilterItem::MakeExtendedRangeOf(const TMessageFilterItem &oldForm)
{
    m_type = oldForm.m_type;
    m_dwIDfrom = oldForm.m_dwIDfrom;
    m_dwIDto = oldForm.m_dwIDto;
    m_fIsExtended = true;
}
