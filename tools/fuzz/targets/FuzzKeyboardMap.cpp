// libFuzzer entry for the keyboard map stream (registry value "Main" and
// "ShortCuts.dat"): any bytes decode without a crash, up to the first fault;
// the pairs read until then encode to bytes that decode to the same pairs.
#include "veltrix/ui/services/KeyboardStream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    KeyboardStream::TPairs pairs;
    QString error;
    const bool clean = KeyboardStream::Decode(bytes, &pairs, &error);
    if (clean != error.isEmpty())
        std::abort(); // a refusal names its reason, a clean read has none
    KeyboardStream::TPairs again;
    QString againError;
    if (!KeyboardStream::Decode(KeyboardStream::Encode(pairs), &again, &againError) || again != pairs)
        std::abort();
    return 0;
}
