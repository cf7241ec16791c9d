// What a transmit grid takes when something is dropped on it: a send symbol
// or one of its multiplexers (its path "symbols.symbol[.multiplexer]" under
// SymbolMimeType or MultiplexerMimeType, as the symbol views drag it) becomes
// the row of its frame; a message in its clipboard text form (the message
// lists and the trace window drag it under MessageMimeType) becomes a new
// row; a file (text/uri-list) is loaded as a transmit list file, in that
// order of preference. Anything else is refused.
#pragma once

class QMimeData;
class TXmtMessages;
class TXmtMsg;

namespace XmtDrop {

inline constexpr const char *MessageMimeType = "application/x-veltrix-message";
inline constexpr const char *SymbolMimeType = "application/x-veltrix-symbol";
inline constexpr const char *MultiplexerMimeType = "application/x-veltrix-multiplexer";

enum TEffect { deNone = 0, deCopy = 1, deMove = 2 };

// The effect shown while the data is dragged over the grid.
TEffect Effect(const QMimeData &data);
// Takes the data; true when a row was added or a file loaded.
bool Drop(TXmtMessages &list, const QMimeData &data, TXmtMsg **added = nullptr);

} // namespace XmtDrop
