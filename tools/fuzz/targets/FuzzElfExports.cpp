// libFuzzer entry for the ELF export reader: a broken shared object raises
// EDLLExportsError naming the file, never a crash or a read past its end.
#include "common/vtcore/EnumDLLExports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        DLLExportsOf(file, QStringLiteral("fuzz.so"));
    } catch (const EDLLExportsError &) {
    }
    return 0;
}
