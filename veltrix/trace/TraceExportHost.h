#pragma once
// What the data exports need of the program beyond the trace: the connections (names,
// net connections, protocols, bit rates, their CAN error texts), the symbols that decode a
// message, and the user's date, time and decimal formats. Each member is optional: without
// it the export writes what the trace alone holds.

#include "busaccess/MsgBuff.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TTraceExportConnection {
    int bus = 0;
    QString name, netConnection, protocol, bitRate;
    bool j1939 = false;
};

// A decoded message as the exports write it.
struct TTraceExportSymbol {
    QString symbolText;     // qualified multiplexer name, or multiplexer text with symbol
    QString variablesText;  // the value texts joined by a blank
    QStringList variableRows;  // one aligned value text per variable
    // The old-style layouts' parts: the symbol's name, the multiplexer text and the value
    // texts one by one.
    QString symbolName, muxText;
    QStringList variableTexts;
};

struct TTraceExportHost {
    std::function<std::vector<TTraceExportConnection>()> connections;
    // The connection's text of a CAN status value; without it the status bits are named.
    std::function<QString(int bus, uint32_t status)> canErrorText;
    // Decodes a data or remote frame; false without a symbol.
    std::function<bool(int bus, const TMsgBuff &msg, bool received, bool qualifiedNames, bool markedOnly,
                       TTraceExportSymbol &out)>
        describe;
    // The longest symbol text the loaded symbols can give (for the symbol column's width).
    std::function<int(bool qualifiedNames)> longestSymbolText;
    QString timeFormat = QStringLiteral("hh:nn:ss.zzz.x");  // the application's time format
    QString shortDateFormat = QStringLiteral("dd.mm.yyyy");
    QChar localeDecimalSeparator = u'.';
};
