/*
 * Builds the catalogue of message list columns from one macro list and keeps, for a given list,
 * which columns show, in what order and how wide. Callers deal in code letters; SetVisibleColumns
 * turns these into the two index tables that the lookups and the pixel layout read. SetOrder
 * merely marks the order as changed, so a new order reaches the tables with the next
 * SetVisibleColumns, and Reset, MoveColumn, CopySettings and the registry reader all end up in
 * that call. SectionWidths and FitWidths turn the stored widths into pixels, and TakeSectionWidths
 * turns dragged pixels back into stored widths. ApplyLanguage exchanges the texts that the
 * caption, display name and description functions return.
 */
#include "veltrix/connections/MsgListColumns.h"

#include "veltrix/connections/GermanTexts.h"

#include "platform/registry/Registry.h"

#include <QStringList>

#include <algorithm>

namespace {

// name, code, default width, caption, German caption, display name, German
// display name, description, German description
#define VELTRIX_MSGLIST_COLUMNS(X)                                                                                   \
    X(Bus, 'b', -35, "Bus", "Bus", "Bus", "Bus", "The number of the bus of the message.",                          \
      "Die Nummer des Busses der Nachricht.")                                                                      \
    X(Connection, 'B', 120, "Connection", "Verbindung", "Connection", "Verbindung",                                \
      "The name of the connection that received or sends the message.",                                          \
      "Der Name der Verbindung, die die Nachricht empfangen hat oder sendet.")                                     \
    X(HexID, 'X', 110, "ID (hex)", "ID (hex)", "Identifier (hexadecimal)", "Identifier (hexadezimal)",            \
      "The CAN identifier in hexadecimal notation.", "Der CAN-Identifier in hexadezimaler Schreibweise.")         \
    X(DecID, 'I', 90, "ID (dec)", "ID (dez)", "Identifier (decimal)", "Identifier (dezimal)",                     \
      "The CAN identifier in decimal notation.", "Der CAN-Identifier in dezimaler Schreibweise.")                 \
    X(Type, 'Y', 80, "Type", "Typ", "Type", "Typ", "The kind of frame: standard, extended, remote, FD.",          \
      "Die Art des Frames: Standard, Extended, Remote, FD.")                                                       \
    X(DLC, 'L', 80, "DLC", "DLC", "DLC", "DLC", "The data length code of the frame.",                              \
      "Der Datenlängencode des Frames.")                                                                           \
    X(Length, 'N', 80, "Length", "Länge", "Data length", "Datenlänge", "The number of data bytes.",               \
      "Die Anzahl der Datenbytes.")                                                                                \
    X(Symbol, 'S', 260, "Symbol", "Symbol", "Symbol", "Symbol", "The symbol and multiplexer of the message.",     \
      "Das Symbol und der Multiplexer der Nachricht.")                                                             \
    X(Data, 'D', 260, "Data", "Daten", "Data", "Daten", "The data bytes of the message.",                         \
      "Die Datenbytes der Nachricht.")                                                                             \
    X(TimingErrors, 't', 100, "Timing errors", "Zeitfehler", "Timing errors", "Zeitfehler",                       \
      "How often the message came too late or too early.", "Wie oft die Nachricht zu spät oder zu früh kam.")      \
    X(CycleTime, 'P', 100, "Cycle time", "Zykluszeit", "Cycle time", "Zykluszeit",                                 \
      "The time since the previous message of this kind.", "Die Zeit seit der vorigen Nachricht dieser Art.")      \
    X(MinCycleTime, 'i', 100, "Min. cycle", "Min. Zyklus", "Minimum cycle time", "Kleinste Zykluszeit",           \
      "The shortest cycle time so far.", "Die bisher kürzeste Zykluszeit.")                                        \
    X(MaxCycleTime, 'y', 100, "Max. cycle", "Max. Zyklus", "Maximum cycle time", "Größte Zykluszeit",             \
      "The longest cycle time so far.", "Die bisher längste Zykluszeit.")                                          \
    X(MsgRate, 'm', 100, "Rate", "Rate", "Message rate", "Nachrichtenrate", "Messages of this kind per second.",   \
      "Nachrichten dieser Art pro Sekunde.")                                                                       \
    X(Count, 'C', 100, "Count", "Anzahl", "Count", "Anzahl", "How many messages of this kind arrived.",            \
      "Wie viele Nachrichten dieser Art ankamen.")                                                                 \
    X(Trigger, 'T', 100, "Trigger", "Auslöser", "Trigger", "Auslöser", "What sends the message: a key, a period.", \
      "Was die Nachricht sendet: eine Taste, eine Periode.")                                                       \
    X(Creator, 'c', 100, "Creator", "Ersteller", "Creator", "Ersteller", "Who added the message to the list.",     \
      "Wer die Nachricht in die Liste aufgenommen hat.")                                                           \
    X(Comment, 'n', 100, "Comment", "Kommentar", "Comment", "Kommentar", "A free comment on the message.",          \
      "Ein freier Kommentar zur Nachricht.")                                                                       \
    X(LastEvent, 'l', 100, "Last event", "Letztes Ereignis", "Time of last event", "Zeit des letzten Ereignisses", \
      "When the message was last received or sent.", "Wann die Nachricht zuletzt empfangen oder gesendet wurde.")  \
    X(Index, 'x', 50, "No.", "Nr.", "Number", "Nummer", "The position of the row in the list.",                   \
      "Die Position der Zeile in der Liste.")                                                                      \
    X(Direction, 'q', 50, "Dir.", "Richt.", "Direction", "Richtung", "Whether the message was received or sent.",  \
      "Ob die Nachricht empfangen oder gesendet wurde.")                                                           \
    X(Variables, 'V', 260, "Variables", "Variablen", "Variables", "Variablen",                                     \
      "The decoded variables of the symbol.", "Die entschlüsselten Variablen des Symbols.")                        \
    X(Priority, 'r', 80, "Priority", "Priorität", "J1939 priority", "J1939-Priorität",                             \
      "The J1939 priority of the message.", "Die J1939-Priorität der Nachricht.")                                 \
    X(PGN, 'p', 100, "PGN", "PGN", "J1939 PGN (decimal)", "J1939-PGN (dezimal)",                                  \
      "The J1939 parameter group number, decimal.", "Die J1939-Parametergruppennummer, dezimal.")                  \
    X(PGNHex, 'g', 100, "PGN (hex)", "PGN (hex)", "J1939 PGN (hexadecimal)", "J1939-PGN (hexadezimal)",           \
      "The J1939 parameter group number, hexadecimal.", "Die J1939-Parametergruppennummer, hexadezimal.")          \
    X(Source, 's', 100, "Source", "Quelle", "J1939 source (decimal)", "J1939-Quelle (dezimal)",                    \
      "The J1939 source address, decimal.", "Die J1939-Quelladresse, dezimal.")                                   \
    X(SourceHex, 'o', 100, "Source (hex)", "Quelle (hex)", "J1939 source (hexadecimal)",                            \
      "J1939-Quelle (hexadezimal)", "The J1939 source address, hexadecimal.",                                      \
      "Die J1939-Quelladresse, hexadezimal.")                                                                      \
    X(Destination, 'd', 100, "Destination", "Ziel", "J1939 destination (decimal)", "J1939-Ziel (dezimal)",        \
      "The J1939 destination address, decimal.", "Die J1939-Zieladresse, dezimal.")                               \
    X(DestinationHex, 'e', 100, "Destination (hex)", "Ziel (hex)", "J1939 destination (hexadecimal)",              \
      "J1939-Ziel (hexadezimal)", "The J1939 destination address, hexadecimal.",                                   \
      "Die J1939-Zieladresse, hexadezimal.")                                                                       \
    X(NetConnection, 'h', 150, "Net connection", "Netzverbindung", "Net connection", "Netzverbindung",             \
      "The net and device of the connection.", "Das Netz und das Gerät der Verbindung.")

// The column name becomes part of the resource key: the Bus row yields
// "MsgListColumns_BusCaption". Renaming a row therefore renames its three keys as well.
#define X_CAPTION(N, c, w, ce, cd, de, dd, xe, xd) {"MsgListColumns_" #N "Caption", ce},
#define X_DISPLAY(N, c, w, ce, cd, de, dd, xe, xd) {"MsgListColumns_" #N "DisplayName", de},
#define X_DESCRIPTION(N, c, w, ce, cd, de, dd, xe, xd) {"MsgListColumns_" #N "Description", xe},
// The German texts carry no key of their own. They are matched to the English records purely by
// position, which holds because both come from the same list.
#define X_GERMAN_CAPTION(N, c, w, ce, cd, de, dd, xe, xd) cd,
#define X_GERMAN_DISPLAY(N, c, w, ce, cd, de, dd, xe, xd) dd,
#define X_GERMAN_DESCRIPTION(N, c, w, ce, cd, de, dd, xe, xd) xd,
#define X_CODE(N, c, w, ce, cd, de, dd, xe, xd) c,
#define X_WIDTH(N, c, w, ce, cd, de, dd, xe, xd) w,

// Index 0 of each table is ctNone's, which has no texts.
constexpr TResStringRec kCaptions[] = {VELTRIX_MSGLIST_COLUMNS(X_CAPTION)};
// The text tables have no entry for ctNone, so Bus sits at index 0 here, while kCodes and kWidths
// below start with a filler and have Bus at index 1.
constexpr TResStringRec kDisplayNames[] = {VELTRIX_MSGLIST_COLUMNS(X_DISPLAY)};
constexpr TResStringRec kDescriptions[] = {VELTRIX_MSGLIST_COLUMNS(X_DESCRIPTION)};
const char *const kGermanCaptions[] = {VELTRIX_MSGLIST_COLUMNS(X_GERMAN_CAPTION)};
const char *const kGermanDisplayNames[] = {VELTRIX_MSGLIST_COLUMNS(X_GERMAN_DISPLAY)};
const char *const kGermanDescriptions[] = {VELTRIX_MSGLIST_COLUMNS(X_GERMAN_DESCRIPTION)};
// The blank is a filler for ctNone, so that the enum value can be used directly as the index.
// Searches start at 1, so a blank in a stored text never matches a column.
constexpr char kCodes[] = {' ', VELTRIX_MSGLIST_COLUMNS(X_CODE)};
constexpr int kWidths[] = {0, VELTRIX_MSGLIST_COLUMNS(X_WIDTH)};
// These checks compare sizes, not order. A row put at another place than its enumerator still
// compiles, but gives columns each other's letters, widths and texts.
static_assert(sizeof kCodes == ctColumnTypeCount && std::size(kWidths) == ctColumnTypeCount);
static_assert(std::size(kCaptions) == ctColumnTypeCount - 1);

// Shifts by one because the text tables lack ctNone: ctHexID is 3 and its record is at index 2.
// ctNone and values outside the enum give nullptr, which the callers turn into an empty text.
const TResStringRec *textOf(const TResStringRec *table, TMsgListColumnType type)
{
    return type > ctNone && type < ctColumnTypeCount ? &table[type - 1] : nullptr;
}

// Callback for the resource string repository. It hands over the same record objects that
// ApplyLanguage and the text functions use later.
void addMsgListStrings(TzentResourceStrings &s)
{
    for (int i = 0; i < ctColumnTypeCount - 1; ++i) {
        s.Add(kCaptions[i]);
        s.Add(kDisplayNames[i]);
        s.Add(kDescriptions[i]);
    }
}

} // namespace

namespace MsgListColumnTexts {
// May be called again for each change of language. Registration happens on the first call, before
// any text is set; 7 selects German and every other value, not just 9, restores the built-in
// English.
void ApplyLanguage(int language)
{
    static bool registered = false;
    if (!registered) {
        ResourceStringsRepository().RegisterStrings(addMsgListStrings);
        registered = true;
    }
    // Pairs each English table with its German counterpart, so that one index i addresses the same
    // column in both.
    const struct { const TResStringRec *records; const char *const *german; } tables[] = {
        {kCaptions, kGermanCaptions}, {kDisplayNames, kGermanDisplayNames}, {kDescriptions, kGermanDescriptions}};
    for (const auto &t : tables)
        for (int i = 0; i < ctColumnTypeCount - 1; ++i) {
            // The German literals hold umlauts as UTF-8 bytes, hence the explicit conversion.
            if (language == 7)
                ZentSetResourceString(t.records[i], QString::fromUtf8(t.german[i]));
            else
                ZentResetResourceString(t.records[i]);
        }
}
} // namespace MsgListColumnTexts

// The null QChar for ctNone and for values outside the enum is what IsColumnVisible tests for.
QChar ColumnTypeLetter(TMsgListColumnType type)
{
    return type > ctNone && type < ctColumnTypeCount ? QChar::fromLatin1(kCodes[type]) : QChar();
}

// The comparison respects case, and has to: 'b' is the bus and 'B' the connection. The letters are
// also what the registry stores, so changing one makes saved settings lose or swap that column.
TMsgListColumnType ColumnTypeOfLetter(QChar letter)
{
    for (int t = 1; t < ctColumnTypeCount; ++t)
        if (QChar::fromLatin1(kCodes[t]) == letter)
            return TMsgListColumnType(t);
    return ctNone;
}

// With localized false the text comes straight from the record and stays English whatever
// ApplyLanguage has set.
QString ColumnTypeCaption(TMsgListColumnType type, bool localized)
{
    const TResStringRec *r = textOf(kCaptions, type);
    if (!r)
        return QString();
    return localized ? ZentGetResourceString(*r) : QString::fromUtf8(r->Text);
}

QString ColumnTypeDisplayName(TMsgListColumnType type)
{
    const TResStringRec *r = textOf(kDisplayNames, type);
    return r ? ZentGetResourceString(*r) : QString();
}

QString ColumnTypeDescription(TMsgListColumnType type)
{
    const TResStringRec *r = textOf(kDescriptions, type);
    return r ? ZentGetResourceString(*r) : QString();
}

// Searches the captions of the language now in force: "länge" finds ctLength after
// ApplyLanguage(7), but not while the English texts apply.
TMsgListColumnType ColumnCaptionToColumnType(const QString &caption)
{
    for (int t = 1; t < ctColumnTypeCount; ++t)
        if (ColumnTypeCaption(TMsgListColumnType(t)).compare(caption, Qt::CaseInsensitive) == 0)
            return TMsgListColumnType(t);
    return ctNone;
}

// Gives the catalogue's width, not one changed by SetDefaultColumnPermille. Despite the name the
// result can be negative, as for the bus, whose -35 means 35 fixed pixels.
int DefaultColumnPermille(TMsgListColumnType type)
{
    return type >= ctNone && type < ctColumnTypeCount ? kWidths[type] : 0;
}

// ---- the column set ----

TMsgListColumns::TMsgListColumns(const QString &allowed, const QString &name, const QString &defColumns,
                                 const QString &defOrder)
    : m_strName(name), m_strAllowedColumns(allowed)
{
    // FilterColumnCodes reads m_strAllowedColumns, which the initializer list has already set.
    // Filtering the defaults once here lets Reset assign them unchecked.
    m_strDefColumns = FilterColumnCodes(defColumns);
    m_strDefOrder = FilterColumnCodes(defOrder);
    for (int t = 0; t < ctColumnTypeCount; ++t)
        m_defaultPermille[size_t(t)] = kWidths[t];
    // Fills the order, the widths and the index tables from the defaults. No handler can be
    // attached yet, so no event goes out.
    Reset();
}

TMsgListColumns::TMsgListColumns(const TMsgListColumns &o)
    : m_strName(o.m_strName), m_strDefOrder(o.m_strDefOrder), m_strDefColumns(o.m_strDefColumns),
      m_strAllowedColumns(o.m_strAllowedColumns), m_strOrder(o.m_strOrder), m_ColumnPermille(o.m_ColumnPermille),
      m_defaultPermille(o.m_defaultPermille), m_bStoreColumnWidths(o.m_bStoreColumnWidths)
{
    // The count and the index tables are not copied but rebuilt from the letters. The flag forces
    // this even if the source shows no column, since its empty text would equal the new object's
    // empty text and SetVisibleColumns would return at once.
    m_fColumnOrderChanged = true;
    SetVisibleColumns(o.m_strVisibleColumns);
}

// Keeps the first occurrence of each allowed letter in the order of the input: with "bXD" allowed,
// "XqXb" becomes "Xb". Case counts here too.
QString TMsgListColumns::FilterColumnCodes(const QString &text) const
{
    QString out;
    for (QChar c : text)
        if (m_strAllowedColumns.contains(c) && !out.contains(c))
            out += c;
    return out;
}

void TMsgListColumns::Reset()
{
    m_strOrder = m_strDefOrder;
    m_ColumnPermille = m_defaultPermille;
    // Without the flag, a reset that leaves the visible letters as they are would skip the rebuild
    // and the event, although order or widths may have changed. Both are restored beforehand, so
    // the handler already sees the default values.
    m_fColumnOrderChanged = true;
    SetVisibleColumns(m_strDefColumns);
}

// Overwrites the current width too, without an event. The type is used as an index unchecked, so
// it must be a valid enumerator.
void TMsgListColumns::SetDefaultColumnPermille(TMsgListColumnType type, int32_t v)
{
    m_defaultPermille[size_t(type)] = v;
    m_ColumnPermille[size_t(type)] = v;
}

// Leaves the index tables and the visible letters in the old order until SetVisibleColumns runs
// next. A letter missing from the new order can't be shown, because visible columns are picked
// from the order.
void TMsgListColumns::SetOrder(const QString &order)
{
    const QString value = FilterColumnCodes(order);
    if (value != m_strOrder) {
        m_strOrder = value;
        m_fColumnOrderChanged = true;
    }
}

// The order of the letters passed in doesn't matter, only which ones they are. With the order
// "bXLD", the input "DXb" gives "bXD": b, X and D get the indexes 0, 1 and 2, and L keeps -1.
void TMsgListColumns::SetVisibleColumns(const QString &columns)
{
    if (columns == m_strVisibleColumns && !m_fColumnOrderChanged)
        return;
    // Cleared before the event, so a handler that passes the same visible letters again returns at
    // the check above instead of recursing.
    m_fColumnOrderChanged = false;
    QString value = FilterColumnCodes(columns);
    // If no letter survives the filter, the hexadecimal identifier stands in. Like any other
    // letter it shows if m_strOrder contains it.
    if (value.isEmpty())
        value = QStringLiteral("X");
    m_ColumnTypeToIndex.fill(-1);
    // `columns` may refer to this very member, as in MoveColumn and Reset-like calls with stored
    // text, so it must not be read after this point; `value` holds the filtered copy.
    m_strVisibleColumns.clear();
    for (QChar c : m_strOrder)
        if (value.contains(c))
            m_strVisibleColumns += c;
    m_nCount = int(m_strVisibleColumns.size());
    m_ColumnIndexToType.clear();
    for (int i = 0; i < m_nCount; ++i) {
        const TMsgListColumnType t = ColumnTypeOfLetter(m_strVisibleColumns[i]);
        m_ColumnIndexToType.push_back(t);
        m_ColumnTypeToIndex[size_t(t)] = i;
    }
    // Comes last, so that the handler finds the count, the letters and both index tables in
    // agreement.
    if (m_OnColumnsChanged)
        m_OnColumnsChanged(this);
}

TMsgListColumnType TMsgListColumns::ColumnIndexToColumnType(int index) const
{
    return index >= 0 && index < m_nCount ? m_ColumnIndexToType[size_t(index)] : ctNone;
}

// A hidden column also gives -1, the value SetVisibleColumns fills in before it numbers the
// visible ones.
int TMsgListColumns::ColumnTypeToColumnIndex(TMsgListColumnType type) const
{
    return type > ctNone && type < ctColumnTypeCount ? m_ColumnTypeToIndex[size_t(type)] : -1;
}

bool TMsgListColumns::IsColumnVisible(TMsgListColumnType type) const
{
    const QChar c = ColumnTypeLetter(type);
    return !c.isNull() && m_strVisibleColumns.contains(c);
}

QString TMsgListColumns::SummaryText() const
{
    QStringList parts;
    for (int i = 0; i < m_nCount; ++i)
        parts << QStringLiteral("%1. %2").arg(i + 1).arg(ColumnTypeCaption(m_ColumnIndexToType[size_t(i)]));
    return parts.join(QStringLiteral(", "));
}

// Works on the full order, in which hidden columns keep their places. With the order "bXLD" and b,
// X, D visible, moving 0 to 2 removes b, finds D at 2 and inserts at 3: "XLDb". Moving it back
// from 2 to 0 finds X at 0 and inserts before it: "bXLD".
bool TMsgListColumns::MoveColumn(int from, int to)
{
    const TMsgListColumnType fromType = ColumnIndexToColumnType(from), toType = ColumnIndexToColumnType(to);
    if (fromType == ctNone || toType == ctNone)
        return false;
    const QChar f = ColumnTypeLetter(fromType), t = ColumnTypeLetter(toType);
    QString order = m_strOrder;
    order.remove(f);
    int p = int(order.indexOf(t)) + 1;
    // Reached when from equals to: the letter looked for has just been removed. m_strOrder is
    // still untouched, since the work is done on a copy.
    if (p == 0)
        return false;
    // A move to the left lands before the target column, a move to the right after it. Either way
    // the column ends up at visible index `to`.
    if (to < from)
        --p;
    order = order.left(p) + f + order.mid(p);
    if (order != m_strOrder) {
        m_strOrder = order;
        m_fColumnOrderChanged = true;
    }
    // The letters are the same as before; it is the flag that gets this call past the early
    // return, so that the tables are rebuilt in the new order.
    SetVisibleColumns(m_strVisibleColumns);
    return true;
}

void TMsgListColumns::CorrectColumnPermille()
{
    // Applies to hidden columns too. Zero and negative widths stay as they are, as they don't take
    // part in the proportional sum.
    for (int32_t &w : m_ColumnPermille)
        if (w >= 1 && w < MinColumnPermille)
            w = MinColumnPermille;
    std::vector<int32_t *> visible;
    for (TMsgListColumnType t : m_ColumnIndexToType)
        visible.push_back(&m_ColumnPermille[size_t(t)]);
    int total = 0;
    for (int32_t *w : visible)
        if (*w > 0)
            total += *w;
    if (total == 1000)
        return;
    // Too little: the missing part is shared out evenly. Widths of 260, 260 and 110 lack 370, so
    // the share is 123 and the first two become 383.
    if (total < 1000) {
        int n = 0;
        for (int32_t *w : visible)
            n += *w > 0;
        if (n == 0)
            return;
        const int share = (1000 - total) / n;
        int rest = 1000 - total;
        for (size_t i = 0; i < visible.size(); ++i) {
            if (*visible[i] <= 0)
                continue;
            // If the last visible column is proportional, it takes the remainder of the division
            // as well: in the example 124 instead of 123, which makes 234 and a total of 1000.
            if (i + 1 == visible.size()) {
                *visible[i] += rest;
            } else {
                *visible[i] += share;
                rest -= share;
            }
        }
        return;
    }
    // Too much: columns above the minimum give up equal shares. With 600, 400, 120 and 30 the
    // excess is 150 and the first share 37.
    int excess = total - 1000;
    const auto countWide = [&] {
        int n = 0;
        for (int32_t *w : visible)
            n += *w > MinColumnPermille;
        return n;
    };
    int n = countWide();
    if (n == 0)
        return;
    int share = excess / n;
    bool clamped = false;
    // First pass: columns that can't afford the share drop to the minimum, and what they gave is
    // taken off the excess. In the example 30 becomes 25 and 145 remain.
    for (int32_t *w : visible)
        if (*w > 0 && *w - share < MinColumnPermille && *w != MinColumnPermille) {
            excess -= *w - MinColumnPermille;
            *w = MinColumnPermille;
            clamped = true;
        }
    if (clamped) {
        // The clamped columns can give no more, so the rest is divided anew among the others: 145
        // over three columns makes a share of 48.
        n = countWide();
        if (n == 0)
            return;
        share = excess / n;
    }
    for (int32_t *w : visible) {
        if (*w <= MinColumnPermille)
            continue;
        // n counts the wide columns still to be handled, this one included. At 1 the column pays
        // all that is left, rounding included: 600 and 400 give 48 each, and 120 gives 49 and
        // becomes 71.
        if (n > 1) {
            if (*w - share >= MinColumnPermille) {
                *w -= share;
                excess -= share;
            } else {
                excess -= *w - MinColumnPermille;
                *w = MinColumnPermille;
            }
            --n;
        } else {
            *w -= excess;
            break;
        }
    }
}

// Adds columns that a saved order doesn't know yet, at its end: default "bXDh" and order "DbX"
// give "DbXh". They stay hidden, and since the existing letters keep their sequence, the index
// tables remain valid without a rebuild.
void TMsgListColumns::CheckForNewColumns()
{
    if (m_strOrder.size() >= m_strDefOrder.size())
        return;
    for (QChar c : m_strDefOrder)
        if (!m_strOrder.contains(c))
            m_strOrder += c;
}

// Takes order, widths and visible letters, but not the name, the defaults or the allowed letters;
// letters this set doesn't allow are filtered out. The widths are copied before SetVisibleColumns
// so that its handler sees them. A difference in widths alone raises no event.
void TMsgListColumns::CopySettings(const TMsgListColumns &other)
{
    SetOrder(other.m_strOrder);
    m_ColumnPermille = other.m_ColumnPermille;
    SetVisibleColumns(other.m_strVisibleColumns);
    CheckForNewColumns();
}

// Writes one number per enumerator, hidden columns and ctNone included, each followed by a comma:
// "0,-35,120,110,". The position is the only link to the column, so a new enumerator placed before
// existing ones shifts the meaning of widths already saved.
QString TMsgListColumns::ColumnWidthsText() const
{
    QString text;
    for (int32_t w : m_ColumnPermille)
        text += QString::number(w) + QLatin1Char(',');
    return text;
}

// Values that are missing from the key leave the current setting alone. The order is read before
// the visible letters, because SetVisibleColumns picks from the order.
void TMsgListColumns::ReadSettingsFromRegistry(const QString &regPath)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly(regPath + QLatin1Char('\\') + m_strName)) {
        CheckForNewColumns();
        return;
    }
    if (reg.ValueExists(QStringLiteral("ColumnOrder")))
        SetOrder(reg.ReadString(QStringLiteral("ColumnOrder")));
    // "Columns" has precedence; "VisibleColumns" is read if that value doesn't exist, and is not
    // written by WriteSettingsToRegistry.
    QString visible = m_strVisibleColumns;
    if (reg.ValueExists(QStringLiteral("Columns")))
        visible = reg.ReadString(QStringLiteral("Columns"));
    else if (reg.ValueExists(QStringLiteral("VisibleColumns")))
        visible = reg.ReadString(QStringLiteral("VisibleColumns"));
    const QString widths = reg.ValueExists(QStringLiteral("ColumnWidths"))
                               ? reg.ReadString(QStringLiteral("ColumnWidths")) : QString();
    if (m_bStoreColumnWidths && !widths.isEmpty()) {
        const QStringList fields = widths.split(QLatin1Char(','));
        for (int i = 0; i < ctColumnTypeCount; ++i) {
            // The text ends in a comma, so splitting yields an empty last field. A text saved with
            // fewer columns runs out here, and the remaining ones get their catalogue width
            // instead of being read as bad numbers.
            if (i >= fields.size() || (i == fields.size() - 1 && fields[i].isEmpty())) {
                m_ColumnPermille[size_t(i)] = kWidths[i];
                continue;
            }
            bool ok = false;
            const int v = fields[i].trimmed().toInt(&ok);
            // A field that is present but not a number becomes the minimum of 25, so the column
            // stays visible and can be widened.
            m_ColumnPermille[size_t(i)] = ok ? v : MinColumnPermille;
        }
    }
    // Forces the rebuild and the event even if the letters are unchanged, since the widths may
    // have been replaced.
    m_fColumnOrderChanged = true;
    SetVisibleColumns(visible);
    CheckForNewColumns();
}

// If the key can't be opened, nothing is written and the caller gets no sign of it. The widths are
// left out under the same switch that makes the reader ignore them.
void TMsgListColumns::WriteSettingsToRegistry(const QString &regPath) const
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(regPath + QLatin1Char('\\') + m_strName, true))
        return;
    reg.WriteString(QStringLiteral("ColumnOrder"), m_strOrder);
    reg.WriteString(QStringLiteral("Columns"), m_strVisibleColumns);
    if (m_bStoreColumnWidths)
        reg.WriteString(QStringLiteral("ColumnWidths"), ColumnWidthsText());
}

// ---- pixel widths ----

int TMsgListColumns::fixedPixels() const
{
    // Fixed widths are stored negative, so subtracting adds them up: -35 contributes 35. Hidden
    // columns don't count.
    int fixed = 0;
    for (TMsgListColumnType t : m_ColumnIndexToType)
        if (m_ColumnPermille[size_t(t)] < 0)
            fixed -= m_ColumnPermille[size_t(t)];
    return fixed;
}

std::vector<int> TMsgListColumns::SectionWidths(int width) const
{
    std::vector<int> out;
    int used = 0;
    for (int i = 0; i < m_nCount; ++i) {
        const int32_t p = m_ColumnPermille[size_t(m_ColumnIndexToType[size_t(i)])];
        // Proportional columns refer to the full width here, fixed ones included. For 800 pixels
        // and widths of -35, 500 and any last one, the result is 35, 400 and 800 - 435 - 1 = 364;
        // the last column's own width is not used. The 64-bit product avoids overflow.
        int w = i + 1 < m_nCount ? (p < 0 ? -p : int(int64_t(width) * p / 1000)) : width - used - 1;
        // The floor of 10 pixels keeps each column grabbable, but lets the total exceed a very
        // narrow width.
        w = std::max(w, 10);
        out.push_back(w);
        used += w;
    }
    return out;
}

std::vector<int> TMsgListColumns::FitWidths(int width, const std::vector<int> &minimums) const
{
    std::vector<int> out;
    // Unlike in SectionWidths, the fixed pixels come off first: of 800 pixels 765 remain, and a
    // width of 500 gives 382. It can turn negative in a narrow window, hence the max with 0 below.
    const int available = width - fixedPixels();
    int rest = width;
    for (int i = 0; i < m_nCount; ++i) {
        const int32_t p = m_ColumnPermille[size_t(m_ColumnIndexToType[size_t(i)])];
        int w = i + 1 < m_nCount ? (p < 0 ? -p : int(int64_t(p) * std::max(available, 0) / 1000)) : rest - 1;
        w = std::max(w, 10);
        out.push_back(w);
        rest -= w;
    }
    raiseToMinimums(out, minimums);
    return out;
}

void TMsgListColumns::raiseToMinimums(std::vector<int> &widths, const std::vector<int> &minimums)
{
    // Columns without an entry have the minimum 0. With the default empty vector no deficit arises
    // and the widths stay untouched.
    auto minimum = [&](size_t i) { return i < minimums.size() ? minimums[i] : 0; };
    int deficit = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] < minimum(i)) {
            deficit += minimum(i) - widths[i];
            widths[i] = minimum(i);
        }
    }
    // Each column gives in proportion to its room above its floor, so the wide data and
    // symbol columns give the most and none is cut below its own caption.
    auto room = [&](size_t i) { return std::max(widths[i] - std::max(minimum(i), 10), 0); };
    int64_t total = 0;
    for (size_t i = 0; i < widths.size(); ++i)
        total += room(i);
    if (deficit <= 0 || total == 0)
        return;
    // If the columns can't spare the whole deficit, they give all their room and the total grows
    // beyond the window rather than clipping a caption.
    const int64_t take = std::min<int64_t>(deficit, total);
    int64_t given = 0, seen = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Cumulative rounding, so the shares add up to exactly `take`.
        seen += room(i);
        // Example: widths 40, 300, 200 with minimums 60, 60, 80. The first is raised by 20, the
        // rooms are 0, 240 and 120, and upTo runs 0, 13, 20. So the others give 13 and 7, ending
        // at 287 and 193, and the sum stays 540.
        const int64_t upTo = take * seen / total;
        const int give = int(upTo - given);
        given = upTo;
        widths[i] -= give;
    }
}

// Counterpart of FitWidths, as it also relates proportional columns to the width without the fixed
// ones. Divisions round down, so a round trip can lose a little: 500 of 765 pixels gives 382,
// which comes back as 499.
void TMsgListColumns::TakeSectionWidths(const std::vector<int> &widths, int headerWidth)
{
    const int available = headerWidth - fixedPixels();
    // A window too narrow for its fixed columns would divide by zero or store negative widths.
    if (available <= 0)
        return;
    for (int i = 0; i < m_nCount && i < int(widths.size()); ++i) {
        int32_t &p = m_ColumnPermille[size_t(m_ColumnIndexToType[size_t(i)])];
        // The sign decides the kind and is kept: fixed columns store their new pixels negated,
        // others a new permille. A width of 0 counts as fixed here and turns into pixels.
        p = p <= 0 ? -widths[size_t(i)] : int32_t(int64_t(widths[size_t(i)]) * 1000 / available);
    }
}
