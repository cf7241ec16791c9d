// libFuzzer entry for the symbol document's load: the input as a symbol
// file read through its file (".sym") and as an encrypted one (".csym"),
// and parsed as text. Any input opens or is
// refused with an error item, never a crash; a text the document takes
// writes out as a text it takes again.
#include "mivosym/SymbolDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

void read(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(bytes);
    f.close();
    mivosym::SymbolFile file;
    mivosym::SymbolError error;
    mivosym::SymbolDocument::readFile(name, QStringLiteral("fuzz"), mivosym::kEnglish, file, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    read(dir.filePath(QStringLiteral("input.sym")), bytes);
    // As an encrypted file it meets the cipher's checks (sealing each input
    // would cost a key derivation per run; fuzz_csym covers the cipher).
    read(dir.filePath(QStringLiteral("input.csym")), bytes);

    mivosym::SymbolDocument doc;
    if (!doc.parse(bytes))
        return 0;
    QByteArray text;
    if (doc.text(text)) {
        mivosym::SymbolDocument again;
        if (!again.parse(text))
            std::abort();
    }
    return 0;
}
