// Sending a multiplexer: its frame, the J1939 addresses a connection may
// use, the automation sends (Send, SendEx), the single send after a value
// with automatic transmission changed (SendOnce) and the J1939 automatic
// values applied just before a row goes out (OnBeforeSend). Everything runs
// on the main thread and goes through the transmit seam.
#pragma once

#include "platform/com/ComPtr.h"

#include <cstdint>

class TConnection;
class TMsgBuff;
class TMultiplexer;
class TVariable;
struct IVTTransmitMessage;

namespace MultiplexerSend {

enum TSendOption { soOnce = 0, soPeriodic = 1, soWait = 2 };

// The frame of the multiplexer's current data (identifier, type, send
// length, data ORed with the placed multiplexer value).
TMsgBuff BuildFrame(const TMultiplexer &mux);

// The J1939 addresses of a send on a J1939 connection: false when the frame
// must not go (multipacket without the claimed address, a given source that
// is not the connection's address).
bool J1939Addresses(const TMultiplexer &mux, TConnection *connection, int &source, int &destination);

// IVTMultiplexer.SendEx: bus 0 = every connection that uses the
// multiplexer's collection. The row of the last connection handled, or none.
ComPtr<IVTTransmitMessage> SendEx(TMultiplexer &mux, int bus, int source, int destination, int option,
                                  int cycleTimeMs);

// After a value with automatic transmission changed: on every enabled
// connection of the collection, updates the periodic row or sends once.
void SendOnce(TMultiplexer &mux, int source, int destination);

// Before a row of a J1939 multiplexer goes out: the automatic counters and
// checksums of its variables' SPNs.
void OnBeforeSend(const TMultiplexer &mux, TMsgBuff &rowData);

// Writes a physical value into the variable's bits of a copy of its
// multiplexer's data (the other variables keep theirs), hands the copy to
// the multiplexer, and sends once when the variable transmits automatically
// and its symbol sends. Nothing for a variable without multiplexer.
void WriteValue(TVariable &variable, double value, int source, int destination);

} // namespace MultiplexerSend
