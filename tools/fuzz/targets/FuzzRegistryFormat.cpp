// libFuzzer entry for the registry file format: reading never fails and never
// crashes; what was read writes out as a file that reads back without errors.
#include "platform/registry/RegistryFormat.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const RegistryFormat::ParseResult read = RegistryFormat::parse(text, QStringLiteral("fuzz.ini"));
    const QByteArray written = RegistryFormat::write(read.root, QStringLiteral("HKEY_CURRENT_USER"));
    const RegistryFormat::ParseResult again = RegistryFormat::parse(written, QStringLiteral("again.ini"));
    if (!again.errors.isEmpty()) {
        std::fprintf(stderr, "written file reads back with errors: %s\n--- written ---\n%s\n",
                     qPrintable(again.errors.join(QLatin1Char('\n'))), written.constData());
        std::abort();
    }
    if (RegistryFormat::write(again.root, QStringLiteral("HKEY_CURRENT_USER")) != written) {
        std::fprintf(stderr, "second write differs\n--- written ---\n%s\n", written.constData());
        std::abort();
    }
    return 0;
}
