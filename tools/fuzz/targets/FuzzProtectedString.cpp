// libFuzzer entry for protected settings texts ("VTP1:" and the Base64 of
// nonce and sealed box): a stored value of any bytes either opens with the
// user's key or is refused, without a crash, and only a value made by
// Protect opens.
#include "veltrix/app/ProtectedString.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The key lives in a configuration folder of the run's own.
    static QTemporaryDir config;
    static const bool once = [] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        return true;
    }();
    (void)once;
    const QString stored = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString plain;
    const bool opened = ProtectedString::Unprotect(stored, &plain);
    if (opened && !stored.isEmpty() && !ProtectedString::IsProtectedForm(stored))
        std::abort();
    QString back;
    if (!stored.isEmpty() && (!ProtectedString::Unprotect(ProtectedString::Protect(stored), &back) || back != stored))
        std::abort();
    return 0;
}
