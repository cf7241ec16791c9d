/*
 * Holds the registered symbol source and gives the symbol copies their list text, search, sort
 * order and selector mask, with Caption as the common base of listing and searching.
 */
#include "veltrix/connections/EditMsgSymbols.h"

namespace {

// Not owned: nothing here deletes it, and it is null until SetSource is called.
IEditMsgSymbols *g_source = nullptr;

} // namespace

QString TEditMsgSymbol::Caption(TJ1939SymbolsOption option, bool j1939Bus) const
{
    if (!j1939 || !j1939Bus)
        return name;
    switch (option) {
    case soLongName: return comment.isEmpty() ? name : comment;
    case soDecPGN: return QString::number(pgn);
    case soHexPGN: return QStringLiteral("%1").arg(pgn, 4, 16, QLatin1Char('0')).toUpper();
    case soAcronym: break;
    }
    return name;
}

bool TEditMsgSymbol::MatchesSearchText(const QString &text, TJ1939SymbolsOption option, bool j1939Bus) const
{
    return Caption(option, j1939Bus).contains(text, Qt::CaseInsensitive);
}

bool TEditMsgSymbol::Less(const TEditMsgSymbol &a, const TEditMsgSymbol &b, TJ1939SymbolsOption option,
                          bool j1939Bus)
{
    // Numbers are compared as such, since as text "65265" would sort before "999". Equal PGNs fall
    // through to the captions.
    const bool byPgn = j1939Bus && (option == soDecPGN || option == soHexPGN);
    if (byPgn && a.pgn != b.pgn)
        return a.pgn < b.pgn;
    return QString::compare(a.Caption(option, j1939Bus), b.Caption(option, j1939Bus), Qt::CaseInsensitive) < 0;
}

uint64_t TEditMsgSymbol::SelectorMask() const
{
    if (muxLength <= 0 || muxStart < 0 || muxStart >= 64)
        return 0;
    // A shift by 64 would be undefined, hence the separate case. Start 8 and length 8 give 0xFF00.
    const uint64_t bits = muxLength >= 64 ? ~uint64_t(0) : (uint64_t(1) << muxLength) - 1;
    return bits << muxStart;
}

namespace EditMsgSymbols {

void SetSource(IEditMsgSymbols *source) { g_source = source; }

IEditMsgSymbols *Source() { return g_source; }

} // namespace EditMsgSymbols
