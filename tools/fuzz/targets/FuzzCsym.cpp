// libFuzzer entry for opening .csym files: any input is refused or opened,
// never a crash; only a sealed text of the right pass phrase opens.
#include "mivosym/CsymCipher.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using mivosym::CsymCipher;
    const QByteArray sealed(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray plain("left over");
    const bool opened = CsymCipher::decrypt(sealed, QStringLiteral("fuzz"), plain);
    // A refusal leaves nothing behind; a wrong pass phrase never opens.
    if (!opened && !plain.isEmpty())
        std::abort();
    if (opened && CsymCipher::decrypt(sealed, QStringLiteral("other"), plain))
        std::abort();
    return 0;
}
