/*
 * Collects small helpers for file sizes, registry values, window rectangles and file types, and a
 * text loader that works out the encoding of its input. The registry overloads share one pattern
 * each for reading and writing and report failure as false. The loader's entry points lead from
 * file to stream to bytes, where IsUTF8String and any byte-order mark settle the decoding.
 * Strings() splits the decoded text into lines on each call.
 */
#include "common/VTUtils.h"

#include "common/CodePage.h"
#include "common/Format.h"
#include "common/ZentResourceStrings.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cstring>

namespace {

ZENT_RESOURCESTRING(VTUtils_BytesFmt, "%u bytes");

void addVTUtilsStrings(TzentResourceStrings &strings) { strings.Add(VTUtils_BytesFmt); }
// Constructed during static initialisation; it hands over the function that adds this file's text,
// so nothing else here refers to it.
const TzentResourceStringsRegistration vTUtilsRegistration(addVTUtilsStrings);

bool hasExtension(const QString &fileName, const char *ext)
{
    return fileName.endsWith(QLatin1String(ext), Qt::CaseInsensitive);
}

} // namespace

QString TVTUtils::SizeToText(std::uint64_t size)
{
    // Units are tried from the largest down, so 1234567 is shown as "1.2 MB".
    if (size >= 1000000)
        return Format(QStringLiteral("%.1f MB"), {double(size) / 1000000.0}, FormatSettings());
    if (size >= 1000)
        return Format(QStringLiteral("%.1f kB"), {double(size) / 1000.0}, FormatSettings());
    return ZentFormat(VTUtils_BytesFmt, {static_cast<unsigned long long>(size)});
}

// On false the caller's size is left untouched.
bool TVTUtils::GetFileSize(const QString &fileName, std::uint64_t &size)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return false;
    size = std::uint64_t(info.size());
    return true;
}

// A missing file or a folder gives an empty text, while an existing empty file still gets a size
// text for 0.
QString TVTUtils::GetFileSizeText(const QString &fileName)
{
    std::uint64_t size = 0;
    return GetFileSize(fileName, size) ? SizeToText(size) : QString();
}

std::uint64_t TVTUtils::GetDirectorySize(const QString &directory, bool includeSubDirs)
{
    // QDir takes an empty path as the current folder, which would then be summed instead.
    if (directory.isEmpty())
        return 0;
    std::uint64_t total = 0;
    const QDir dir(directory);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            // Subfolders whose names start with a dot are left out with all they hold; files with
            // such names are counted.
            if (includeSubDirs && !entry.fileName().startsWith(u'.'))
                total += GetDirectorySize(entry.filePath(), true);
        } else {
            total += std::uint64_t(entry.size());
        }
    }
    return total;
}

// When the key or value is missing, value keeps what the caller put there, so it can be preset
// with a default. It is also passed on as the fallback of the read itself. The other two overloads
// work the same way.
bool TVTUtils::ReadFromRegistry(const QString &key, const QString &valueName, bool &value)
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(key) || !reg.ValueExists(valueName))
        return false;
    value = reg.ReadBoolDef(valueName, value);
    return true;
}

bool TVTUtils::ReadFromRegistry(const QString &key, const QString &valueName, int &value)
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(key) || !reg.ValueExists(valueName))
        return false;
    value = reg.ReadIntegerDef(valueName, value);
    return true;
}

bool TVTUtils::ReadFromRegistry(const QString &key, const QString &valueName, QString &value)
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(key) || !reg.ValueExists(valueName))
        return false;
    value = reg.ReadStringDef(valueName, value);
    return true;
}

namespace {
// Opens the key for writing and runs the given write on it. A registry exception becomes false;
// exceptions of other types pass on to the caller. The callers' lambdas capture by reference,
// which holds because they run before this returns.
template <class Write>
bool writeValue(const QString &key, Write write)
{
    TRegistry reg(KEY_ALL_ACCESS);
    if (!reg.OpenKey(key, true))
        return false;
    try {
        write(reg);
    } catch (const ERegistryException &) {
        return false;
    }
    return true;
}
} // namespace

bool TVTUtils::WriteToRegistry(const QString &key, const QString &valueName, bool value)
{
    return writeValue(key, [&](TRegistry &reg) { reg.WriteBool(valueName, value); });
}

bool TVTUtils::WriteToRegistry(const QString &key, const QString &valueName, int value)
{
    return writeValue(key, [&](TRegistry &reg) { reg.WriteInteger(valueName, value); });
}

bool TVTUtils::WriteToRegistry(const QString &key, const QString &valueName, double value)
{
    return writeValue(key, [&](TRegistry &reg) { reg.WriteFloat(valueName, value); });
}

bool TVTUtils::WriteToRegistry(const QString &key, const QString &valueName, const QString &value)
{
    return writeValue(key, [&](TRegistry &reg) { reg.WriteString(valueName, value); });
}

QRect TVTUtils::FitRectIntoMonitor(const QRect &rect, const QRect &monitor)
{
    // Cutting the size first means the moves below always find room: pulling one edge in cannot
    // push the opposite one out.
    QRect r(rect.topLeft(), QSize(std::min(rect.width(), monitor.width()), std::min(rect.height(), monitor.height())));
    // On a monitor 1920 wide starting at 0, a rectangle at x 1800 and 400 wide has its right edge
    // at 2199; moved to 1919, it starts at 1520.
    if (r.right() > monitor.right())
        r.moveRight(monitor.right());
    if (r.bottom() > monitor.bottom())
        r.moveBottom(monitor.bottom());
    // Compares with the monitor's own edges, not with 0, since a monitor left of or above the
    // primary one has negative coordinates.
    if (r.left() < monitor.left())
        r.moveLeft(monitor.left());
    if (r.top() < monitor.top())
        r.moveTop(monitor.top());
    return r;
}

bool TVTUtils::IsUTF8String(const char *data, std::size_t length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    std::size_t i = 0;
    // Plain ASCII runs are skipped eight bytes at a time.
    while (i + 8 <= length) {
        std::uint64_t word;
        // Copying avoids an unaligned read through a cast pointer.
        std::memcpy(&word, p + i, 8);
        // The mask tests the top bit of all eight bytes at once, in either byte order; the byte
        // loop below then finds the exact place.
        if (word & 0x8080808080808080ULL)
            break;
        i += 8;
    }
    while (i < length && p[i] < 0x80)
        ++i;
    // Reached for pure ASCII and for empty input, neither of which tells UTF-8 from an ANSI code
    // page.
    if (i == length)
        return false;
    // The length test comes first, so a sequence cut off at the end of the data fails without
    // reading past it.
    auto cont = [&](std::size_t k, unsigned char lo, unsigned char hi) {
        return k < length && p[k] >= lo && p[k] <= hi;
    };
    while (i < length) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (!cont(i + 1, 0x80, 0xBF))
                return false;
            i += 2;
        } else if (c == 0xE0) {
            // After E0 the second byte starts at A0: lower ones would spell code points below
            // U+0800, which fit in two bytes.
            if (!cont(i + 1, 0xA0, 0xBF) || !cont(i + 2, 0x80, 0xBF))
                return false;
            i += 3;
        } else if (c >= 0xE1 && c <= 0xEF) {
            if (!cont(i + 1, 0x80, 0xBF) || !cont(i + 2, 0x80, 0xBF))
                return false;
            i += 3;
        } else if (c == 0xF0) {
            // From 90 upwards for the same reason: lower values would stay below U+10000, which
            // three bytes can hold.
            if (!cont(i + 1, 0x90, 0xBF) || !cont(i + 2, 0x80, 0xBF) || !cont(i + 3, 0x80, 0xBF))
                return false;
            i += 4;
        } else if (c >= 0xF1 && c <= 0xF3) {
            if (!cont(i + 1, 0x80, 0xBF) || !cont(i + 2, 0x80, 0xBF) || !cont(i + 3, 0x80, 0xBF))
                return false;
            i += 4;
        } else if (c == 0xF4) {
            // F4 8F BF BF is U+10FFFF, the last Unicode code point, so the second byte ends at 8F.
            if (!cont(i + 1, 0x80, 0x8F) || !cont(i + 2, 0x80, 0xBF) || !cont(i + 3, 0x80, 0xBF))
                return false;
            i += 4;
        } else {
            // Bytes 80 to C1 and F5 to FF cannot start a character.
            return false;
        }
    }
    return true;
}

// ".csym" does not end in ".sym", so both endings need a test.
bool TVTUtils::IsSymbolsFile(const QString &f) { return hasExtension(f, ".sym") || hasExtension(f, ".csym"); }
bool TVTUtils::IsEncryptedSymbolsFile(const QString &f) { return hasExtension(f, ".csym"); }
bool TVTUtils::IsMacroFile(const QString &f) { return hasExtension(f, ".vtm") || hasExtension(f, ".mcr"); }
bool TVTUtils::IsVBSMacroFile(const QString &f) { return hasExtension(f, ".vtm"); }
bool TVTUtils::IsCANdbFile(const QString &f) { return hasExtension(f, ".dbc"); }

// Picks the encoding in rising priority: the default, the caller's encoding, then a byte-order
// mark, which overrules both.
void TUTF8AwareStringList::LoadFromBytes(const QByteArray &bytes, const TTextEncoding *encoding)
{
    // Recognised UTF-8 changes the object's default, which stays for later loads. A caller's
    // encoding still wins over it for this load.
    if (TVTUtils::IsUTF8String(bytes))
        m_defaultEncoding = TTextEncoding::UTF8;
    QByteArrayView body(bytes);
    TTextEncoding used = encoding ? *encoding : m_defaultEncoding;
    if (body.startsWith("\xEF\xBB\xBF")) {
        used = TTextEncoding::UTF8;
        // The mark is cut off so that it does not become the first character of the text.
        body = body.sliced(3);
    } else if (body.startsWith("\xFF\xFE")) {
        used = TTextEncoding::UTF16LE;
        body = body.sliced(2);
    } else if (body.startsWith("\xFE\xFF")) {
        used = TTextEncoding::UTF16BE;
        body = body.sliced(2);
    }
    m_encoding = used;
    switch (used) {
    case TTextEncoding::UTF8: m_text = QString::fromUtf8(body); break;
    case TTextEncoding::UTF16LE:
    case TTextEncoding::UTF16BE: {
        // Two bytes make one character; an odd last byte is dropped by the division.
        QString text(body.size() / 2, Qt::Uninitialized);
        const auto *p = reinterpret_cast<const unsigned char *>(body.data());
        // Putting each character together from single bytes makes the result independent of the
        // machine's byte order: 41 00 gives "A" as little-endian, 00 41 as big-endian.
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = used == TTextEncoding::UTF16LE ? QChar(char16_t(p[2 * i] | p[2 * i + 1] << 8))
                                                      : QChar(char16_t(p[2 * i] << 8 | p[2 * i + 1]));
        m_text = text;
        break;
    }
    case TTextEncoding::Ansi: m_text = CodePage::Decode(body.toByteArray(), 1252); break;
    }
}

bool TUTF8AwareStringList::LoadFromStream(QIODevice &stream, const TTextEncoding *encoding)
{
    // Reads from the device's current position, so anything consumed before is not part of the
    // text.
    const QByteArray bytes = stream.readAll();
    LoadFromBytes(bytes, encoding);
    return true;
}

bool TUTF8AwareStringList::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // No encoding is passed, so a file without a mark is read in the default one.
    return LoadFromStream(file);
}

QStringList TUTF8AwareStringList::Strings() const
{
    QString text = m_text;
    // Only the pair becomes a line feed; a lone carriage return stays inside its line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // A final line break ends the last line and starts no new one: "a\r\nb\r\n" gives two lines.
    // Only one empty entry is dropped, so blank lines before it survive, and an empty text gives
    // an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
