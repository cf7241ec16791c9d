#pragma once
// The legacy text layouts of a trace export (only while the export settings ask for the old
// style): hexadecimal, symbolic, and hexadecimal with symbols where a message has one. A
// field mask chooses the fields; the export's time format and its header flag apply. Like
// the other writers they write UTF-8 through a temporary file renamed over the target.

#include "veltrix/trace/TraceDataExport.h"

#include <cstdint>

enum TOldStyleLayout : uint8_t { osHex = 0, osSymbolic = 1, osHexSymbolic = 2 };

// Field bits of the masks.
enum TOldStyleField : uint32_t {
    osfNumber = 1u << 0,
    osfTime = 1u << 1,
    osfBus = 1u << 2,
    osfType = 1u << 3,
    osfIdOrSymbol = 1u << 4,
    osfLengthOrMux = 1u << 5,
    osfDataOrVariables = 1u << 6,
    osfSameRow = 1u << 7,        // symbolic: all variables in one row
    osfNewLineAfterMux = 1u << 8,
    osfMarkedOnly = 1u << 9,
};

// Nothing is written for an empty trace or a mask of 0.
TTraceExportResult ExportOldStyle(const TTraceExportJob &job, TOldStyleLayout layout, uint32_t mask);
