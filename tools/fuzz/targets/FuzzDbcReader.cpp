// libFuzzer entry for DBC files: any input is read, what was read is written
// and read again, never a crash; a written file reads back to the same bytes.
#include "addins/dbc/core/DbcDump.h"
#include "addins/dbc/core/DbcReader.h"
#include "addins/dbc/core/DbcWriter.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace dbc;
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    TReadOptions options;
    options.J1939Supported = size % 2 == 0;
    options.OptimizeEnums = size % 3 != 0;
    TSymObject model;
    TNetworkNodes nodes;
    TReadProgress progress;
    TDbcError error;
    const TReadResult result = ReadDBC(text, options, model, nodes, progress, error);
    if ((result == TReadResult::ReadWithErrors) != error.isSet())
        std::abort();
    DumpModel(model, nodes);
    bool complete = false;
    const QByteArray w1 = WriteDBC(model, progress, complete);
    ReadDBC(w1, options, model, nodes, progress, error);
    if (error.isSet())
        std::abort();
    const QByteArray w2 = WriteDBC(model, progress, complete);
    if (w1 != w2)
        std::abort();
    return 0;
}
