#pragma once
// A version 4 AUTOSAR file of the size and shape the benchmark reads:
// frames with I-signal PDUs, signals with their system signals, computation
// methods (linear and text tables), base types, signal triggerings with
// ports, ECUs with PDU groups.

#include <QByteArray>

namespace arxmlbench {
QByteArray GenerateAr4(int frames, int signalsPerFrame);
}
