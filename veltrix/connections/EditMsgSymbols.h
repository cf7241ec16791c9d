// What the edit-message dialog shows of a connection's send symbols: plain
// copies of the symbol and multiplexer facts it needs, so that the dialog
// stays free of the symbol model. The symbols module registers the source
// that fills them; without one a connection has no symbols and the dialog
// offers the custom message alone.
#pragma once

#include "busaccess/MsgBuff.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TConnection;
class TSymbol;
class TMultiplexer;

struct TEditMsgMux {
    TMultiplexer *mux = nullptr;
    QString name, comment;
    bool isRTR = false;
    bool validForAllDataLengths = false;
    bool dynamicDataLength = false;
    bool paused = false;
    uint16_t dataLength = 8;
    uint16_t defaultXmtDataLength = 8;
    uint32_t cycleTimeMs = 0;
    QByteArray defaultData;
    // The selector value at its bit position in the first 8 data bytes
    // (byte 0 in the low bits).
    uint64_t muxData = 0;
};

// J1939 facts a symbol may fix (bits of the symbol's J1939 mask).
enum TEditMsgJ1939Fixed : int { efPriority = 1, efSource = 2, efDestination = 4 };

// How a J1939 symbol is listed and searched: the name, the long name (the
// comment, else the name), the PGN in decimal or as four hex digits.
enum TJ1939SymbolsOption : int { soAcronym = 0, soLongName = 1, soDecPGN = 2, soHexPGN = 3 };

struct TEditMsgSymbol {
    TSymbol *symbol = nullptr;
    QString name, comment;
    uint32_t canId = 0;
    // The symbol file's identifier mask (bits the symbol fixes).
    uint32_t idMask = 0x1FFFFFFF;
    bool extended = false, fd = false, brs = false, j1939 = false;
    uint32_t pgn = 0;
    uint8_t priority = 6, sourceAddress = 0, destinationAddress = 255;
    int j1939Fixed = 0;
    // The multiplexer selector in bits; a negative length means none.
    int muxStart = 0, muxLength = -1;
    std::vector<TEditMsgMux> muxes;

    // The text the list shows for the option (J1939 symbols only use it).
    QString Caption(TJ1939SymbolsOption option, bool j1939Bus) const;
    // Case-insensitive containment of the text in the listed member.
    bool MatchesSearchText(const QString &text, TJ1939SymbolsOption option, bool j1939Bus) const;
    // Ascending order of the listed member (PGNs numerically).
    static bool Less(const TEditMsgSymbol &a, const TEditMsgSymbol &b, TJ1939SymbolsOption option, bool j1939Bus);
    // Bits of the selector in the first 8 data bytes.
    uint64_t SelectorMask() const;
};

class IEditMsgSymbols
{
public:
    virtual ~IEditMsgSymbols() = default;
    // The connection's send symbols in their order.
    virtual std::vector<TEditMsgSymbol> SendSymbols(TConnection *connection) = 0;
    // The symbol and multiplexer of the connection's symbols for a message;
    // false when none matches.
    virtual bool FindForMessage(TConnection *connection, const TMsgBuff &msg, TSymbol *&symbol,
                                TMultiplexer *&mux) = 0;
};

namespace EditMsgSymbols {
void SetSource(IEditMsgSymbols *source);
IEditMsgSymbols *Source();
} // namespace EditMsgSymbols
