#pragma once
// Reads DBC text into the model: nodes, messages, signals with simple
// multiplexing, value descriptions, comments, transmitters and the fixed set
// of attributes the add-in uses; everything else is passed over token by token.

#include "addins/dbc/core/GlobalDekl.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <string_view>

namespace dbc {

struct TReadOptions
{
    bool OptimizeEnums = true;
    bool AssignMuxVtNames = true;
    bool J1939Supported = false;
    int MaxBufferSize = kDefaultBufferSize;
};

// Where and why a read stopped early; Line 0 when there is no error.
struct TDbcError
{
    QString File;
    int Line = 0;
    int Column = 0;
    QString Text;     // the reason alone
    QString Message;  // the reason with " on line %d"
    bool isSet() const { return !Message.isEmpty(); }
};

// The read's shared counters: the reading thread writes them, a window polls.
struct TReadProgress
{
    std::atomic<std::int64_t> ActPos{0};
    std::atomic<std::int64_t> Count{0};
    std::atomic<bool> UserTerminate{false};
};

enum class TReadResult { Ok, Stopped, ReadWithErrors };

// Replaces the model and nodes with the text's content. What was read
// before an error stays; the error is in `error`.
TReadResult ReadDBC(const QByteArray &text, const TReadOptions &options, TSymObject &model, TNetworkNodes &nodes,
                    TReadProgress &progress, TDbcError &error);

// A start value's text: "h" suffix hexadecimal, 32-bit integer, double, else the text.
QVariant ParseDefaultValue(const QString &text);
// The same for a token's bytes, without making a text for a number.
QVariant ParseDefaultValue(std::string_view bytes);

} // namespace dbc
