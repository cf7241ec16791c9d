#include "common/vtcore/ModuleInfo.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace {

// Bounds-checked reads of an ELF file in its own class and byte order.
class SectionReader
{
public:
    SectionReader(const QByteArray &data, const QString &fileName) : m_data(data), m_fileName(fileName) {}

    [[noreturn]] void fail(const QString &what) const
    {
        throw EModuleInfoError(QStringLiteral("Cannot read the module information of \"%1\": %2").arg(m_fileName, what));
    }

    std::uint64_t u(std::uint64_t offset, int size) const
    {
        if (offset > std::uint64_t(m_data.size()) || std::uint64_t(m_data.size()) - offset < std::uint64_t(size))
            fail(QStringLiteral("the file ends inside a header or table (offset %1)").arg(offset));
        const auto *p = reinterpret_cast<const unsigned char *>(m_data.constData()) + offset;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t(p[m_big ? size - 1 - i : i]) << (8 * i);
        return value;
    }

    QByteArray section(const char *wanted)
    {
        if (m_data.size() < 16 || std::memcmp(m_data.constData(), "\x7f" "ELF", 4) != 0)
            fail(QStringLiteral("not an ELF file"));
        const int cls = std::uint8_t(m_data[4]);
        const int order = std::uint8_t(m_data[5]);
        if ((cls != 1 && cls != 2) || (order != 1 && order != 2))
            fail(QStringLiteral("unknown ELF class or byte order"));
        const bool is64 = cls == 2;
        m_big = order == 2;
        const int w = is64 ? 8 : 4;
        const std::uint64_t shoff = u(is64 ? 0x28 : 0x20, w);
        const std::uint64_t shentsize = u(is64 ? 0x3A : 0x2E, 2);
        const std::uint64_t shnum = u(is64 ? 0x3C : 0x30, 2);
        const std::uint64_t shstrndx = u(is64 ? 0x3E : 0x32, 2);
        if (shoff == 0 || shnum == 0)
            return {};
        if (shstrndx >= shnum || shentsize < std::uint64_t(is64 ? 64 : 40))
            fail(QStringLiteral("the section table is malformed"));
        auto header = [&](std::uint64_t i) { return shoff + i * shentsize; };
        // Section header fields: name, type, flags, addr, offset, size.
        auto offsetOf = [&](std::uint64_t h) { return u(h + (is64 ? 0x18 : 0x10), w); };
        auto sizeOf = [&](std::uint64_t h) { return u(h + (is64 ? 0x20 : 0x14), w); };
        const std::uint64_t names = offsetOf(header(shstrndx));
        const std::uint64_t namesSize = sizeOf(header(shstrndx));
        check(names, namesSize);
        const std::size_t wantedLen = std::strlen(wanted);
        for (std::uint64_t i = 0; i < shnum; ++i) {
            const std::uint64_t h = header(i);
            const std::uint64_t nameIndex = u(h, 4);
            if (nameIndex >= namesSize || namesSize - nameIndex < wantedLen + 1)
                continue;
            if (std::memcmp(m_data.constData() + names + nameIndex, wanted, wantedLen + 1) != 0)
                continue;
            const std::uint64_t off = offsetOf(h);
            const std::uint64_t size = sizeOf(h);
            check(off, size);
            return m_data.mid(qsizetype(off), qsizetype(size));
        }
        return {};
    }

private:
    void check(std::uint64_t offset, std::uint64_t size) const
    {
        if (offset > std::uint64_t(m_data.size()) || std::uint64_t(m_data.size()) - offset < size)
            fail(QStringLiteral("a section lies outside the file"));
    }

    const QByteArray &m_data;
    QString m_fileName;
    bool m_big = false;
};

} // namespace

TModuleInfo TModuleInfo::FromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EModuleInfoError(QStringLiteral("Cannot read the module information of \"%1\": %2")
                                   .arg(fileName, file.errorString()));
    return FromElf(file.readAll(), fileName);
}

TModuleInfo TModuleInfo::FromElf(const QByteArray &data, const QString &fileName)
{
    SectionReader reader(data, fileName);
    return FromText(reader.section(".veltrix.info"));
}

TModuleInfo TModuleInfo::FromText(const QByteArray &text)
{
    TModuleInfo info;
    QByteArray normalized = text;
    normalized.replace('\0', '\n');
    for (const QByteArray &raw : normalized.split('\n')) {
        const qsizetype eq = raw.indexOf('=');
        if (eq <= 0)
            continue;
        Entry e;
        QString key = QString::fromUtf8(raw.left(eq)).trimmed();
        e.value = QString::fromUtf8(raw.mid(eq + 1));
        const qsizetype open = key.indexOf(u'[');
        if (open > 0 && key.endsWith(u']')) {
            bool ok = false;
            const int lang = key.mid(open + 1, key.size() - open - 2).toInt(&ok);
            if (!ok || lang < 0)
                continue;
            e.language = lang;
            key.truncate(open);
        }
        e.key = key;
        info.m_entries.append(e);
    }
    return info;
}

QString TModuleInfo::Text(const QString &key, int language) const
{
    const Entry *zero = nullptr, *plain = nullptr, *first = nullptr;
    for (const Entry &e : m_entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (e.language == language)
            return e.value;
        if (!first)
            first = &e;
        if (e.language == 0 && !zero)
            zero = &e;
        if (e.language < 0 && !plain)
            plain = &e;
    }
    const Entry *pick = zero ? zero : plain ? plain : first;
    return pick ? pick->value : QString();
}

int ModuleInfoLanguage(bool german) { return german ? 1031 : 1033; }
