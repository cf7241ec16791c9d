#include "common/vtcore/EnumDLLExports.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace {

// Reads the fields of an ELF file in its own class (32/64 bit) and byte order;
// every access is bounds-checked against the file so that a truncated or
// corrupt file raises instead of reading past the end.
class ElfReader
{
public:
    ElfReader(const QByteArray &data, const QString &fileName) : m_data(data), m_fileName(fileName) {}

    [[noreturn]] void fail(const QString &what) const
    {
        throw EDLLExportsError(QStringLiteral("Cannot list the exports of \"%1\": %2").arg(m_fileName, what));
    }

    void readHeader()
    {
        if (m_data.size() < 16 || std::memcmp(m_data.constData(), "\x7f" "ELF", 4) != 0)
            fail(QStringLiteral("not an ELF file"));
        const auto cls = std::uint8_t(m_data[4]);
        const auto order = std::uint8_t(m_data[5]);
        if (cls != 1 && cls != 2)
            fail(QStringLiteral("unknown ELF class %1").arg(cls));
        if (order != 1 && order != 2)
            fail(QStringLiteral("unknown byte order %1").arg(order));
        m_is64 = cls == 2;
        m_bigEndian = order == 2;
    }

    bool is64() const { return m_is64; }

    std::uint64_t u(std::uint64_t offset, int size) const
    {
        if (offset > std::uint64_t(m_data.size()) || std::uint64_t(m_data.size()) - offset < std::uint64_t(size))
            fail(QStringLiteral("the file ends inside a header or table (offset %1)").arg(offset));
        const auto *p = reinterpret_cast<const unsigned char *>(m_data.constData()) + offset;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t(p[m_bigEndian ? size - 1 - i : i]) << (8 * i);
        return value;
    }
    std::uint64_t word(std::uint64_t offset) const { return u(offset, m_is64 ? 8 : 4); }

    // A name from a string table that lies within [tableOffset, tableOffset + tableSize).
    QString name(std::uint64_t tableOffset, std::uint64_t tableSize, std::uint64_t index) const
    {
        if (index >= tableSize)
            fail(QStringLiteral("a symbol name lies outside its string table"));
        const std::uint64_t start = tableOffset + index;
        const std::uint64_t end = tableOffset + tableSize;
        for (std::uint64_t i = start; i < end; ++i)
            if (m_data[qsizetype(i)] == '\0')
                return QString::fromUtf8(m_data.constData() + start, qsizetype(i - start));
        fail(QStringLiteral("a symbol name is not terminated"));
    }

    void checkRange(std::uint64_t offset, std::uint64_t size) const
    {
        if (offset > std::uint64_t(m_data.size()) || std::uint64_t(m_data.size()) - offset < size)
            fail(QStringLiteral("a section lies outside the file"));
    }

private:
    const QByteArray &m_data;
    QString m_fileName;
    bool m_is64 = true;
    bool m_bigEndian = false;
};

constexpr std::uint32_t SHT_DYNSYM = 11;
constexpr std::uint16_t SHN_UNDEF = 0;
constexpr int STT_FUNC = 2;
constexpr int STT_GNU_IFUNC = 10;
constexpr int STB_GLOBAL = 1;
constexpr int STB_WEAK = 2;
constexpr int STV_DEFAULT = 0;
constexpr int STV_PROTECTED = 3;

struct Section
{
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
    std::uint64_t entrySize = 0;
};

Section readSection(const ElfReader &elf, std::uint64_t at)
{
    Section s;
    s.type = std::uint32_t(elf.u(at + 4, 4));
    if (elf.is64()) {
        s.offset = elf.u(at + 24, 8);
        s.size = elf.u(at + 32, 8);
        s.link = std::uint32_t(elf.u(at + 40, 4));
        s.entrySize = elf.u(at + 56, 8);
    } else {
        s.offset = elf.u(at + 16, 4);
        s.size = elf.u(at + 20, 4);
        s.link = std::uint32_t(elf.u(at + 24, 4));
        s.entrySize = elf.u(at + 36, 4);
    }
    return s;
}

QStringList exportedFunctions(ElfReader &elf)
{
    elf.readHeader();
    const bool is64 = elf.is64();
    const std::uint64_t sectionTable = elf.word(is64 ? 0x28 : 0x20);
    const std::uint64_t sectionEntrySize = elf.u(is64 ? 0x3A : 0x2E, 2);
    const std::uint64_t sectionCount = elf.u(is64 ? 0x3C : 0x30, 2);
    if (sectionEntrySize < (is64 ? 64u : 40u))
        elf.fail(QStringLiteral("the section headers are too small"));

    std::vector<Section> sections;
    sections.reserve(sectionCount);
    for (std::uint64_t i = 0; i < sectionCount; ++i)
        sections.push_back(readSection(elf, sectionTable + i * sectionEntrySize));

    QStringList names;
    bool found = false;
    for (const Section &symbols : sections) {
        if (symbols.type != SHT_DYNSYM)
            continue;
        found = true;
        const std::uint64_t minEntry = is64 ? 24 : 16;
        if (symbols.entrySize < minEntry || symbols.link >= sections.size())
            elf.fail(QStringLiteral("the dynamic symbol table is malformed"));
        elf.checkRange(symbols.offset, symbols.size);
        const Section &strings = sections[symbols.link];
        elf.checkRange(strings.offset, strings.size);
        for (std::uint64_t at = symbols.offset; at + symbols.entrySize <= symbols.offset + symbols.size;
             at += symbols.entrySize) {
            const std::uint64_t nameIndex = elf.u(at, 4);
            const auto info = std::uint8_t(elf.u(at + (is64 ? 4 : 12), 1));
            const auto other = std::uint8_t(elf.u(at + (is64 ? 5 : 13), 1));
            const auto shndx = std::uint16_t(elf.u(at + (is64 ? 6 : 14), 2));
            const int type = info & 0xF;
            const int binding = info >> 4;
            const int visibility = other & 3;
            if ((type == STT_FUNC || type == STT_GNU_IFUNC) && shndx != SHN_UNDEF
                && (binding == STB_GLOBAL || binding == STB_WEAK)
                && (visibility == STV_DEFAULT || visibility == STV_PROTECTED) && nameIndex != 0)
                names.append(elf.name(strings.offset, strings.size, nameIndex));
        }
    }
    if (!found)
        elf.fail(QStringLiteral("no dynamic symbol table"));
    return names;
}

} // namespace

void EnumDLLExports(const QString &fileName, QStringList &exports)
{
    exports.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDLLExportsError(QStringLiteral("Cannot list the exports of \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray data = file.readAll();
    ElfReader elf(data, fileName);
    exports = exportedFunctions(elf);
}
