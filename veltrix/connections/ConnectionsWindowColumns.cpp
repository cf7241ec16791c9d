/*
 * Keeps the column layout of the connections window and turns it into header widths, settings text
 * and captions. Each kind is an index into parallel tables of code letters, default widths and
 * texts; the visible columns are a string of those letters in display order, while widths are
 * stored per kind, so hidden columns keep theirs. A positive width is a permille share of the
 * space left by the fixed columns, a negative one is fixed pixels. LoadSettingsText and
 * SettingsText carry the layout to and from the settings, LayoutWidths and TakeSectionWidths to
 * and from the header. A separate function turns controller error flags into the status cell.
 */
#include "veltrix/connections/ConnectionsWindowColumns.h"

#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/GermanTexts.h"

#include <QStringList>

#include <span>

namespace {

// Indexed by the column enum. Case matters: 'b' is the bus and 'B' the bit rate. The letters are
// part of the saved settings, so changing one makes stored layouts lose or swap columns.
const char kCodes[] = ".ebncNdhBsoqOlkptSfa";
// Same index as kCodes. The default columns "ebncBsoqOl" add up to exactly 1000 permille
// (215+215+110+90+80+80+80+130) beside 24 and 40 fixed pixels.
const int kWidths[] = {0, -24, -40, 215, 215, 100, 100, 130, 110, 90, 80, 80, 80, 130, 90, 90, 90, 100, 100, 90};
// The 1 taken off is the string's terminating zero. Only the lengths are checked, not that the
// entries stand in the enum's order.
static_assert(sizeof kCodes - 1 == cwctCount && std::size(kWidths) == cwctCount);

ZENT_RESOURCESTRING(ConnWnd_ColumnBus, "Bus");
ZENT_RESOURCESTRING(ConnWnd_ColumnName, "Name");
ZENT_RESOURCESTRING(ConnWnd_ColumnNetConnection, "Net Connection");
ZENT_RESOURCESTRING(ConnWnd_ColumnNetName, "Net Name");
ZENT_RESOURCESTRING(ConnWnd_ColumnDevice, "Device");
ZENT_RESOURCESTRING(ConnWnd_ColumnHardware, "Hardware");
ZENT_RESOURCESTRING(ConnWnd_ColumnBitrate, "Bit Rate");
ZENT_RESOURCESTRING(ConnWnd_ColumnStatus, "Status");
ZENT_RESOURCESTRING(ConnWnd_ColumnOverruns, "Overruns");
ZENT_RESOURCESTRING(ConnWnd_ColumnQXmtFulls, "QXmtFulls");
ZENT_RESOURCESTRING(ConnWnd_ColumnOptions, "Options");
ZENT_RESOURCESTRING(ConnWnd_ColumnBusLoad, "Bus Load");
ZENT_RESOURCESTRING(ConnWnd_ColumnBusLoadPeak, "Bus Load Peak");
ZENT_RESOURCESTRING(ConnWnd_ColumnProtocol, "Protocol");
ZENT_RESOURCESTRING(ConnWnd_ColumnType, "Type");
ZENT_RESOURCESTRING(ConnWnd_ColumnSymbols, "Symbols File");
ZENT_RESOURCESTRING(ConnWnd_ColumnFilter, "Filter");
ZENT_RESOURCESTRING(ConnWnd_ColumnJ1939Address, "J1939 Address");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuBus, "Bus");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuName, "Name");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuNetConnection, "Net Connection");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuNetName, "Net Name");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuDevice, "Device");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuHardware, "Hardware");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuBitRate, "Bit Rate");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuStatus, "Status");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuOverruns, "Overruns");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuQXmtFulls, "QXmtFulls");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuOptions, "Options");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuBusLoad, "Bus Load");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuBusLoadPeak, "Bus Load Peak");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuProtocol, "Protocol");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuType, "Type");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuSymbols, "Symbols File");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuFilter, "Filter");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuJ1939Address, "J1939 Address");

// The first two entries, for none and the enabled column, are null, so any reader has to test for
// a type above cwctEnabled before dereferencing. No assertion guards this table's length.
const TResStringRec *const kCaptions[] = {
    nullptr, nullptr, &ConnWnd_ColumnBus, &ConnWnd_ColumnName, &ConnWnd_ColumnNetConnection, &ConnWnd_ColumnNetName,
    &ConnWnd_ColumnDevice, &ConnWnd_ColumnHardware, &ConnWnd_ColumnBitrate, &ConnWnd_ColumnStatus,
    &ConnWnd_ColumnOverruns, &ConnWnd_ColumnQXmtFulls, &ConnWnd_ColumnOptions, &ConnWnd_ColumnBusLoad,
    &ConnWnd_ColumnBusLoadPeak, &ConnWnd_ColumnProtocol, &ConnWnd_ColumnType, &ConnWnd_ColumnSymbols,
    &ConnWnd_ColumnFilter, &ConnWnd_ColumnJ1939Address};
const TResStringRec *const kMenu[] = {
    nullptr, nullptr, &ConnWnd_ColumnMenuBus, &ConnWnd_ColumnMenuName, &ConnWnd_ColumnMenuNetConnection,
    &ConnWnd_ColumnMenuNetName, &ConnWnd_ColumnMenuDevice, &ConnWnd_ColumnMenuHardware, &ConnWnd_ColumnMenuBitRate,
    &ConnWnd_ColumnMenuStatus, &ConnWnd_ColumnMenuOverruns, &ConnWnd_ColumnMenuQXmtFulls, &ConnWnd_ColumnMenuOptions,
    &ConnWnd_ColumnMenuBusLoad, &ConnWnd_ColumnMenuBusLoadPeak, &ConnWnd_ColumnMenuProtocol, &ConnWnd_ColumnMenuType,
    &ConnWnd_ColumnMenuSymbols, &ConnWnd_ColumnMenuFilter, &ConnWnd_ColumnMenuJ1939Address};

const TGermanText kGermanConnectionsWindowColumns[] = {
    {&ConnWnd_ColumnBus, "Bus"}, {&ConnWnd_ColumnName, "Name"}, {&ConnWnd_ColumnNetConnection, "Netzverbindung"},
    {&ConnWnd_ColumnNetName, "Netzname"}, {&ConnWnd_ColumnDevice, "Gerät"}, {&ConnWnd_ColumnHardware, "Hardware"},
    {&ConnWnd_ColumnBitrate, "Bitrate"}, {&ConnWnd_ColumnStatus, "Status"}, {&ConnWnd_ColumnOverruns, "Überläufe"},
    {&ConnWnd_ColumnQXmtFulls, "QXmtFulls"}, {&ConnWnd_ColumnOptions, "Optionen"},
    {&ConnWnd_ColumnBusLoad, "Buslast"}, {&ConnWnd_ColumnBusLoadPeak, "Buslast-Spitze"},
    {&ConnWnd_ColumnProtocol, "Protokoll"}, {&ConnWnd_ColumnType, "Typ"}, {&ConnWnd_ColumnSymbols, "Symboldatei"},
    {&ConnWnd_ColumnFilter, "Filter"}, {&ConnWnd_ColumnJ1939Address, "J1939-Adresse"},
    {&ConnWnd_ColumnMenuBus, "Bus"}, {&ConnWnd_ColumnMenuName, "Name"},
    {&ConnWnd_ColumnMenuNetConnection, "Netzverbindung"}, {&ConnWnd_ColumnMenuNetName, "Netzname"},
    {&ConnWnd_ColumnMenuDevice, "Gerät"}, {&ConnWnd_ColumnMenuHardware, "Hardware"},
    {&ConnWnd_ColumnMenuBitRate, "Bitrate"}, {&ConnWnd_ColumnMenuStatus, "Status"},
    {&ConnWnd_ColumnMenuOverruns, "Überläufe"}, {&ConnWnd_ColumnMenuQXmtFulls, "QXmtFulls"},
    {&ConnWnd_ColumnMenuOptions, "Optionen"}, {&ConnWnd_ColumnMenuBusLoad, "Buslast"},
    {&ConnWnd_ColumnMenuBusLoadPeak, "Buslast-Spitze"}, {&ConnWnd_ColumnMenuProtocol, "Protokoll"},
    {&ConnWnd_ColumnMenuType, "Typ"}, {&ConnWnd_ColumnMenuSymbols, "Symboldatei"},
    {&ConnWnd_ColumnMenuFilter, "Filter"}, {&ConnWnd_ColumnMenuJ1939Address, "J1939-Adresse"},
};

void addConnectionsWindowColumnsStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanConnectionsWindowColumns)
        s.Add(*g.record);
}

} // namespace

namespace ConnectionsWindowTexts {
void ApplyLanguage(int language) { ApplyGermanTexts(kGermanConnectionsWindowColumns, addConnectionsWindowColumnsStrings, language); }
} // namespace ConnectionsWindowTexts

// cwctNone yields the placeholder '.', a value outside the enum a null character.
QChar ConnectionsColumnCode(TConnectionsWindowColumnType type)
{
    return type >= cwctNone && type < cwctCount ? QChar::fromLatin1(kCodes[type]) : QChar();
}

// Starts at 1 so that the placeholder '.' is never taken for a column; like any unknown letter it
// gives cwctNone.
TConnectionsWindowColumnType ConnectionsColumnOfCode(QChar code)
{
    for (int t = 1; t < cwctCount; ++t)
        if (QChar::fromLatin1(kCodes[t]) == code)
            return TConnectionsWindowColumnType(t);
    return cwctNone;
}

QString ConnectionsColumnCaption(TConnectionsWindowColumnType type)
{
    return type > cwctEnabled && type < cwctCount ? ZentGetResourceString(*kCaptions[type]) : QString();
}

QString ConnectionsColumnMenuText(TConnectionsWindowColumnType type)
{
    return type > cwctEnabled && type < cwctCount ? ZentGetResourceString(*kMenu[type]) : QString();
}

// Compares with the captions of the current language, so a caption remembered from before a
// language change may not be found. Starting at 2 skips the two kinds without a caption.
TConnectionsWindowColumnType ConnectionsColumnOfCaption(const QString &caption)
{
    for (int t = 2; t < cwctCount; ++t)
        if (ConnectionsColumnCaption(TConnectionsWindowColumnType(t)).compare(caption, Qt::CaseInsensitive) == 0)
            return TConnectionsWindowColumnType(t);
    return cwctNone;
}

TConnectionsWindowColumns::TConnectionsWindowColumns() { Reset(false); }

// Unknown letters and repeats are dropped and the first occurrence sets the position: "ebxb"
// becomes "eb". Widths stay as they are.
void TConnectionsWindowColumns::SetColumns(const QString &codes)
{
    m_strColumns.clear();
    for (QChar c : codes)
        if (ConnectionsColumnOfCode(c) != cwctNone && !m_strColumns.contains(c))
            m_strColumns += c;
}

TConnectionsWindowColumnType TConnectionsWindowColumns::TypeAt(int index) const
{
    return index >= 0 && index < Count() ? ConnectionsColumnOfCode(m_strColumns[index]) : cwctNone;
}

// Gives the display position, or -1 when the kind is hidden or not a real column; IsVisible rests
// on this.
int TConnectionsWindowColumns::IndexOf(TConnectionsWindowColumnType type) const
{
    return type > cwctNone && type < cwctCount ? int(m_strColumns.indexOf(ConnectionsColumnCode(type))) : -1;
}

// Resets the widths of hidden kinds too, so a column shown later starts at its default. The J1939
// string adds 'a' with 90, which makes 1090 permille until CorrectWidths trims it.
void TConnectionsWindowColumns::Reset(bool j1939)
{
    m_strColumns = j1939 ? QStringLiteral("ebnacBsoqOl") : QStringLiteral("ebncBsoqOl");
    for (int t = 0; t < cwctCount; ++t)
        m_permille[size_t(t)] = kWidths[t];
}

// A newly shown column goes to the end with the width it last had; showing one that is already
// visible keeps its place.
void TConnectionsWindowColumns::Toggle(TConnectionsWindowColumnType type, bool visible)
{
    const QChar c = ConnectionsColumnCode(type);
    if (type == cwctNone)
        return;
    if (visible && !m_strColumns.contains(c))
        m_strColumns += c;
    else if (!visible)
        m_strColumns.remove(c);
}

// Moves the code at `from` to the position `to`. Both positions are checked before anything
// changes, so a false result leaves the order as it was.
bool TConnectionsWindowColumns::Move(int from, int to)
{
    if (TypeAt(from) == cwctNone || TypeAt(to) == cwctNone)
        return false;
    const QChar f = m_strColumns[from], t = m_strColumns[to];
    QString s = m_strColumns;
    s.remove(f);
    // The target is looked up after the removal, as positions may have shifted. Moving 0 to 2 in
    // "ebnc" inserts 'e' behind 'n' and gives "bnec"; moving 3 to 1 inserts 'c' before 'b' and
    // gives "ecbn".
    int p = int(s.indexOf(t)) + 1;
    if (to < from)
        --p;
    m_strColumns = s.left(p) + f + s.mid(p);
    return true;
}

void TConnectionsWindowColumns::CorrectWidths()
{
    // The message lists' rule over the visible kinds, with a smallest width of 50.
    std::vector<int *> visible;
    // Pointers into m_permille, so the raising below is already seen by the sums and later changes
    // land in the stored widths.
    for (QChar c : m_strColumns)
        visible.push_back(&m_permille[size_t(ConnectionsColumnOfCode(c))]);
    // Covers hidden kinds as well. Zero and negative values are left alone, since they aren't
    // proportional shares.
    for (int &w : m_permille)
        if (w >= 1 && w < MinConnectionsColumnPermille)
            w = MinConnectionsColumnPermille;
    int total = 0, positive = 0;
    for (int *w : visible)
        if (*w > 0) {
            total += *w;
            ++positive;
        }
    if (total == 1000 || positive == 0)
        return;
    if (total < 1000) {
        // Widths of 215, 215 and 100 lack 470: the share is 156, the first two become 371 each and
        // the last takes the remaining 158, giving 258 and a sum of 1000.
        const int share = (1000 - total) / positive;
        int rest = 1000 - total;
        for (size_t i = 0; i < visible.size(); ++i) {
            if (*visible[i] <= 0)
                continue;
            const bool last = i + 1 == visible.size();
            *visible[i] += last ? rest : share;
            rest -= share;
        }
        return;
    }
    // Trims columns wider than the minimum. The J1939 defaults exceed 1000 by 90 over nine such
    // columns, so each loses 10.
    int excess = total - 1000;
    int n = 0;
    for (int *w : visible)
        n += *w > MinConnectionsColumnPermille;
    for (int *w : visible) {
        if (*w <= MinConnectionsColumnPermille || n == 0)
            continue;
        // Recomputed for each column from what is still to be cut, so whatever one can't give
        // without falling below 50 is passed on to those after it.
        const int share = n > 1 ? excess / n : excess;
        const int cut = std::min(share, *w - MinConnectionsColumnPermille);
        *w -= cut;
        excess -= cut;
        --n;
    }
}

// Changes the stored widths, as it corrects them before writing. The defaults give
// "ebncBsoqOl,-24,-40,215,215,110,90,80,80,80,130"; hidden columns' widths aren't written.
QString TConnectionsWindowColumns::SettingsText()
{
    CorrectWidths();
    QString text = m_strColumns;
    for (QChar c : m_strColumns)
        text += QLatin1Char(',') + QString::number(m_permille[size_t(ConnectionsColumnOfCode(c))]);
    return text;
}

// Empty text keeps the present layout. Kinds without a width in the text keep the one they have.
void TConnectionsWindowColumns::LoadSettingsText(const QString &text)
{
    if (text.isEmpty())
        return;
    const QStringList fields = text.split(QLatin1Char(','));
    QString codes = fields[0].isEmpty() ? QStringLiteral("ebncBsoqOl") : fields[0];
    // Field i + 1 belongs to letter i of the unfiltered string, so this has to run before any
    // letter is removed. In "e.b,-24,7,-40" the 7 is skipped with the '.' and 'b' still gets -40.
    for (int i = 0; i < codes.size() && i + 1 < fields.size(); ++i) {
        const TConnectionsWindowColumnType t = ConnectionsColumnOfCode(codes[i]);
        bool ok = false;
        const int v = fields[i + 1].trimmed().toInt(&ok);
        if (t != cwctNone)
            m_permille[size_t(t)] = ok ? v : 0;
    }
    codes.remove(QLatin1Char('.'));
    SetColumns(codes);
}

// Subtracting the negative widths yields a positive pixel sum, 64 for the default columns.
int TConnectionsWindowColumns::fixedPixels() const
{
    int fixed = 0;
    for (QChar c : m_strColumns) {
        const int w = m_permille[size_t(ConnectionsColumnOfCode(c))];
        if (w < 0)
            fixed -= w;
    }
    return fixed;
}

// With the default columns and 1064 pixels, 1000 remain to share: the fixed two get 24 and 40, the
// name 215, and the last column the 130 left over.
std::vector<int> TConnectionsWindowColumns::LayoutWidths(int width, const std::vector<int> &minimums) const
{
    std::vector<int> out;
    const int available = std::max(width - fixedPixels(), 0);
    int rest = width;
    for (int i = 0; i < Count(); ++i) {
        const int p = m_permille[size_t(TypeAt(i))];
        int w = i + 1 < Count() ? (p < 0 ? -p : p * available / 1000) : rest;
        // The floor of 10 also catches a zero width and a remainder that earlier minimums have
        // used up or driven negative; the sum may then exceed `width`.
        w = std::max({w, 10, size_t(i) < minimums.size() ? minimums[size_t(i)] : 0});
        out.push_back(w);
        rest -= w;
    }
    return out;
}

// The shared space is worked out before the loop, because storing a new fixed width would change
// fixedPixels() for the columns after it.
void TConnectionsWindowColumns::TakeSectionWidths(const std::vector<int> &widths, int headerWidth)
{
    const int available = headerWidth - fixedPixels();
    // A window narrower than its fixed columns would divide by zero or store negative widths.
    if (available <= 0)
        return;
    for (int i = 0; i < Count() && i < int(widths.size()); ++i) {
        int &p = m_permille[size_t(TypeAt(i))];
        // The sign decides how a width is kept: fixed columns store the negated pixels, others
        // their share, so 300 of 1000 available pixels become 300 permille. A zero width turns
        // into a fixed one.
        p = p <= 0 ? -widths[size_t(i)] : widths[size_t(i)] * 1000 / available;
    }
}

TConnectionStatusCell ConnectionStatusCell(uint32_t flags, bool api4)
{
    struct TRule {
        uint32_t bit;
        const char *text;
        const TResStringRec *localized;
    };
    // The order is the priority, as the first matching bit wins: flags 0x12 show bus-off and not
    // "OVERRUN". Each rule has either a literal or a localized text.
    static const TRule kApi4[] = {{0x10, nullptr, &Connections_BusErrorBusOff},
                                  {0x40000, nullptr, &Connections_BusErrorPassive},
                                  {0x2, "OVERRUN", nullptr},
                                  {0x40, "QOVERRUN", nullptr}};
    static const TRule kApi2[] = {{0x10, nullptr, &Connections_BusErrorBusOff}, {0x8, "BUSHEAVY", nullptr},
                                  {0x4, "BUSLIGHT", nullptr},                   {0x2, "OVERRUN", nullptr},
                                  {0x40, "QOVERRUN", nullptr}};
    TConnectionStatusCell cell{QStringLiteral("OK"), {}};
    for (const TRule &r : api4 ? std::span<const TRule>(kApi4) : std::span<const TRule>(kApi2)) {
        if (flags & r.bit) {
            cell.text = r.localized ? ZentGetResourceString(*r.localized) : QLatin1String(r.text);
            break;
        }
    }
    // Tested apart from the rules, so it can accompany any text, even "OK". Without `api4` the
    // same bit is the "BUSHEAVY" state instead.
    if (api4 && (flags & 0x8))
        cell.warning = ZentGetResourceString(Connections_BusErrorWarning);
    return cell;
}
