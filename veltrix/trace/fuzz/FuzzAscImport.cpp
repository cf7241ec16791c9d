// libFuzzer entry for the ASC import's line reader: any input gives frames or skipped lines,
// never a crash; every frame handed on has a bus of 1 to 16 and a length its kind can hold.
#include "veltrix/trace/AscImport.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    TAscImport asc;
    asc.m_lookup = [](uint8_t, const QString &name, uint32_t &id, bool &ext) {
        id = 0x100;
        ext = false;
        return name == QStringLiteral("Known");
    };
    asc.m_sink = [](uint8_t bus, const TMsgBuff &m, bool, uint64_t) {
        if (bus < 1 || bus > 16 || m.DataLength() > 8 || m.ID() > 0x1FFFFFFF)
            std::abort();
        return true;
    };
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        asc.ParseLine(input.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
