// libFuzzer entry for what the host reads of add-in modules and documents:
// the header of an add-in document (text and binary) and a module's info
// section (an ELF file or its text). Nothing reads past the bytes, and a
// binary header written for a kind it can hold (Latin-1, up to 255
// characters) reads back as that kind.
#include "common/vtcore/ModuleInfo.h"
#include "veltrix/app/AddInDocFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    const qsizetype before = lines.size();
    const int removed = AddInDocFormat::StripTextHeader(lines);
    if (removed < 0 || removed > 5 || lines.size() != before - removed)
        std::abort();
    qsizetype headerSize = 0;
    QString kind;
    if (AddInDocFormat::ReadBinaryHeader(bytes, &headerSize, &kind)) {
        if (headerSize < 0 || headerSize > bytes.size() || kind.size() > qsizetype(AddInDocFormat::MaxKindLength))
            std::abort();
        qsizetype again = 0;
        QString same;
        const bool fits = kind.size() <= 255 && QString::fromLatin1(kind.toLatin1()) == kind;
        if (fits && (!AddInDocFormat::ReadBinaryHeader(AddInDocFormat::BinaryHeader(kind), &again, &same) || same != kind))
            std::abort();
    }
    try {
        TModuleInfo::FromElf(bytes, QStringLiteral("fuzz.so")).Text(QStringLiteral("DisplayName"), 1031);
    } catch (const EModuleInfoError &) {
    }
    TModuleInfo::FromText(bytes).Text(QStringLiteral("Description"));
    return 0;
}
