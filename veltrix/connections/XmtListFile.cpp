/*
 * Converts a transmit list to file text and single lines of such a file back to messages. Saving
 * runs from ChooseVersion through Text to Save, which picks the encoding and writes the bytes.
 * Loading runs from ReadLines through LoadFormatVersion to one MsgListTextToMsg call per row, made
 * by the list itself. The version number decides which columns exist, so the row writer and the
 * row parser must agree on it. Apart from the exchangeable writer, the functions keep no state
 * between calls.
 */
#include "veltrix/connections/XmtListFile.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtTexts.h"

#include "common/CodePage.h"
#include "common/FileWrite.h"
#include "common/SaveFile.h"
#include "platform/win/VersionInfo.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// The first three entries are empty places: header() puts the file name in the first and the
// program line in the second, while the third stays a blank comment line.
const QStringList kHeader40 = {
    QString(), QString(), QString(), QStringLiteral(" Columns descriptions:"), QStringLiteral(" ~~~~~~~~~~~~~~~~~~~~~"),
    QStringLiteral(" +Message ID"), QStringLiteral(" |            +Cycle time in ms (0=manual)"),
    QStringLiteral(" |            |  +Length of message"),
    QStringLiteral(" |            |  |  +Frame type: D)ata or R)emote request"),
    QStringLiteral(" |            |  |  |  +Message data"), QStringLiteral(" |            |  |  |  |")};

// Column legend shared by 5.1 and 6.0; header() adds it after six leading lines, so its first
// entry lands at index 6.
const QStringList kHeader51Tail = {
    QStringLiteral("+Bus"), QStringLiteral("|  +Message ID"), QStringLiteral("|  |         +Reserved"),
    QStringLiteral("|  |         |  +Cycle time in ms (0=manual)"),
    QStringLiteral("|  |         |  |     +Length of message"),
    QStringLiteral("|  |         |  |     |    +Frame type: D)ata or R)emote request"),
    QStringLiteral("|  |         |  |     |    | +Message data"), QStringLiteral("|  |         |  |     |    | |")};

// Replaces the last four legend lines for 6.0. They sit at indexes 10 to 13 of the finished
// header, so adding a line before them means changing that offset.
const QStringList kHeader60Tail = {
    QStringLiteral("|  |         |  |     +Data length"), QStringLiteral("|  |         |  |     |    +Message type"),
    QStringLiteral("|  |         |  |     |    |  +Message data"), QStringLiteral("|  |         |  |     |    |  |")};

QStringList header(uint16_t version, const QString &fileName)
{
    const QString saved = QStringLiteral(" CAN messages saved by Veltrix ") + TXmtListFile::ProgramVersion();
    QStringList lines;
    if (version == TXmtListFile::Version40) {
        lines = kHeader40;
        lines[0] = QLatin1Char(' ') + fileName;
        lines[1] = saved;
    } else {
        lines << (version == TXmtListFile::Version60 ? QStringLiteral("$FORMATVERSION=6.0")
                                                     : QStringLiteral("$FORMATVERSION=5.1"))
              << QLatin1Char(' ') + fileName << saved << QString() << QStringLiteral(" Columns descriptions:")
              << QStringLiteral(" ~~~~~~~~~~~~~~~~~~~~~") << kHeader51Tail;
        if (version == TXmtListFile::Version60)
            for (int i = 0; i < 4; ++i)
                lines[10 + i] = kHeader60Tail[i];
    }
    // The semicolon makes each header line a comment to the row loader, and LoadFormatVersion
    // looks for the version mark only behind one.
    for (QString &l : lines)
        l.prepend(QLatin1Char(';'));
    return lines;
}

// Words are the runs between blanks; a tab belongs to its word.
QStringList words(const QString &text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }
// Counts from 1 and gives an empty string beyond the end, so the parser can ask for columns a
// short row does not have.
QString word(const QStringList &w, int n) { return n >= 1 && n <= w.size() ? w[n - 1] : QString(); }

// Only a trailing "h" selects hexadecimal: "1Ah" gives 26 and "26" gives 26, while "1A" fails.
bool hexOrDec(QString text, uint64_t &value)
{
    bool ok = false;
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive)) {
        text.chop(1);
        value = text.toULongLong(&ok, 16);
    } else {
        value = text.toULongLong(&ok, 10);
    }
    return ok;
}

bool writeAll(QIODevice &file, const QByteArray &bytes) { return FileWrite::WriteAll(file, bytes); }
TXmtListFile::TWriter g_writer = writeAll;

} // namespace

// A null writer restores the normal one, so g_writer can be called without a check.
void TXmtListFile::SetWriterForTest(TWriter writer) { g_writer = writer ? writer : writeAll; }

QString TXmtListFile::ProgramVersion() { return platform::VersionInfo::moduleVersion(QStringLiteral("Veltrix")).text(4); }

// Counts how often the bus changes from row to row. Buses 1, 1, 1 give one change, from the
// starting -1, and stay at 4.0; buses 1, 1, 2 give two and need the bus column of 5.1. A CAN FD
// row settles on 6.0 at once, and the remaining rows are then passed over.
uint16_t TXmtListFile::ChooseVersion(const TXmtMessages &list)
{
    uint16_t version = Version40;
    int changes = 0;
    int lastBus = -1;
    list.ForEachStored([&](TBaseMessage *row) {
        if (version == Version60)
            return;
        if (row->MsgBuff().IsFD()) {
            version = Version60;
            return;
        }
        if (row->Bus() != lastBus)
            ++changes;
        lastBus = row->Bus();
        if (changes > 1)
            version = Version51;
    });
    return version;
}

// Builds the header and then one line per row. The caller must pass a version that can hold the
// rows, since nothing is checked here and 4.0 has no column for the bus.
QString TXmtListFile::Text(const TXmtMessages &list, uint16_t version, const QString &fileName)
{
    QString out;
    // Rows are some 40 to 80 characters: one allocation for most lists.
    out.reserve(1024 + 96 * qsizetype(list.Count()));
    for (const QString &l : header(version, fileName)) {
        out += l;
        out += QLatin1String("\r\n");
    }
    auto row = [&](const TXmtMsg *r) {
        if (version == Version40) {
            r->AppendMsgListString40(out);
        } else {
            // Rows of 5.1 and 6.0 get their leading blank here; for 4.0 nothing is put in front of
            // what the row appends.
            out += QLatin1Char(' ');
            if (version == Version60)
                r->AppendMsgListString60(out);
            else
                r->AppendMsgListString51(out);
        }
        out += QLatin1String("\r\n");
    };
    // A list with a grid is written in the order of its rows on screen; one without a grid has
    // only its stored rows to go by.
    if (list.Grid() && list.RowCount() > 0)
        for (int i = 0; i < list.RowCount(); ++i)
            row(list.XmtRow(i));
    else if (!list.Grid())
        list.ForEachStored([&](TBaseMessage *r) { row(static_cast<TXmtMsg *>(r)); });
    return out;
}

bool TXmtListFile::Save(const TXmtMessages &list, const QString &fileName, uint16_t version, QString *error)
{
    const QString text = Text(list, version, fileName);
    // Stays true on the pure ASCII path, where Encode is not called and the Latin-1 bytes are
    // already right.
    bool ansi = true;
    // Rows are plain ASCII; only comments may need the code page's table.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    QByteArray bytes = ascii ? text.toLatin1() : CodePage::Encode(text, 1252, &ansi);
    // A comment outside Windows-1252 would turn into '?': such a file is
    // written as UTF-8 with a byte-order mark, which the reader takes.
    if (!ansi)
        bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    TSaveFile file(fileName);
    // The order matters: commit is reached only after all bytes were written, so a failed write
    // does not replace the existing file.
    if (!file.open(QIODevice::WriteOnly) || !g_writer(file, bytes) || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

// Stops with 0 at an empty first line or at a line without a semicolon, since the version line
// must come before the rows. Callers treat 0 like 4.0, whose header carries no version line.
uint16_t TXmtListFile::LoadFormatVersion(const QStringList &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.isEmpty()) {
            if (i == 0)
                return 0;
            continue;
        }
        const qsizetype semi = line.indexOf(QLatin1Char(';'));
        if (semi < 0)
            return 0;
        const QString rest = line.mid(semi + 1);
        const qsizetype at = rest.indexOf(QLatin1String("$FORMATVERSION="));
        if (at < 0)
            continue;
        // Skips the 15 characters of the mark itself. "5.1" then becomes (5 << 8) | 1 = 0x0501; a
        // part that is no number counts as 0.
        const QStringList parts = rest.mid(at + 15).split(QLatin1Char('.'));
        auto number = [](const QString &s) {
            bool ok = false;
            const int v = s.toInt(&ok);
            return ok ? v & 0xFF : 0;
        };
        return uint16_t((number(parts.value(0)) << 8) | number(parts.value(1)));
    }
    return 0;
}

// Reads the columns strictly by position, with n moving on one word per column. On false, msg and
// row may be half filled and must not be used.
bool TXmtListFile::MsgListTextToMsg(const QString &text, uint16_t version, int defaultBus, TMsgBuff &msg, TRow &row,
                                    bool *cycleOverflow)
{
    // Every row starts from a fresh buffer: nothing of the line before (its
    // length, its reserved byte) may leak into this one.
    msg.Clear();
    row = TRow();
    const QStringList w = words(text.trimmed());
    // The shortest row has four columns: identifier, cycle time, length and type, as in "100h 0 0
    // D".
    if (w.size() < 4)
        return false;
    int n = 1;
    if (version < 0x0500) {
        row.connection = TXmtMessages::ConnectionOfBus(defaultBus);
    } else {
        bool ok = false;
        const int bus = word(w, n++).toInt(&ok, 10);
        if (!ok)
            return false;
        row.connection = TXmtMessages::ConnectionOfBus(bus);
    }
    const QString idText = word(w, n++);
    uint64_t id = 0;
    if (!hexOrDec(idText, id) || id > 0xFFFFFFFFull)
        return false;
    // A hexadecimal text counts its radix mark: 4 digits and "h" is extended.
    msg.SetIsExtended(idText.size() > 4);
    msg.SetID(uint32_t(id));
    if (version >= 0x0500) {
        const QString reserved = word(w, n++);
        // A dash fills the column when there is no reserved byte, and the cleared value then
        // stays.
        if (!reserved.isEmpty() && !reserved.startsWith(QLatin1Char('-'))) {
            bool ok = false;
            const uint v = reserved.toUInt(&ok, 16);
            if (!ok)
                return false;
            msg.m_bReserved = uint8_t(v);
        }
    }
    bool ok = false;
    const uint64_t cycleMs = word(w, n++).toULongLong(&ok, 10);
    // Milliseconds become microseconds below. Anything above 18446744073709551 would wrap in that
    // multiplication, so it is rejected and flagged apart from other errors. A text that is no
    // number counts as 0, a manual row.
    if (ok && cycleMs > std::numeric_limits<uint64_t>::max() / 1000) {
        if (cycleOverflow)
            *cycleOverflow = true;
        return false;
    }
    row.cycleTime = ok ? cycleMs * 1000 : 0;
    const int length = word(w, n++).toInt(&ok, 10);
    if (!ok || length < 0)
        return false;
    const QString type = word(w, n++);
    if (version == Version60) {
        if (!type.isEmpty()) {
            // The identifier's spelling has already decided between standard and extended, so the
            // flag is put back after the type text is applied.
            const bool ext = msg.IsExtended();
            msg.SetMsgTypeString(type);
            msg.SetIsExtended(ext);
        }
    } else {
        // One letter carries the type before 6.0: B is CAN FD with bit rate switching, F is CAN FD
        // without it, R a remote request. Other letters leave a data frame.
        const QChar t = type.isEmpty() ? QChar() : type[0].toUpper();
        if (t == QLatin1Char('B')) {
            msg.SetIsFD(true);
            msg.SetIsBRS(true);
        } else if (t == QLatin1Char('F')) {
            msg.SetIsFD(true);
        } else if (t == QLatin1Char('R')) {
            msg.SetIsRTR(true);
        }
    }
    if (msg.IsExtended() && !msg.IsFD())
        msg.SetIsJ1939(row.connection && row.connection->Protocol() == vtProtocolJ1939);
    // A length the type does not allow rejects the row (a remote frame
    // carries its length as the code alone).
    msg.SetDataLength(uint16_t(std::min(length, 0xFFFF)));
    // Clamping before the cast keeps an oversized length from wrapping: 65544 would turn into 8
    // and pass, whereas the clamped 65535 differs from it and the row is rejected.
    if (msg.DataLength() != length) {
        if (!msg.IsRTR() || length > 15)
            return false;
        msg.SetDLC(uint16_t(length));
    }
    if (!msg.IsRTR() && msg.DataLength() != 0) {
        // Missing or unreadable bytes become 0 and do not reject the row. As words are taken by
        // position, flags are found only after as many words as the length says.
        for (int i = 0; i < msg.DataLength(); ++i) {
            const QString b = word(w, n++);
            uint64_t v = 0;
            if (!b.isEmpty() && hexOrDec(b, v))
                msg.SetData8(i, uint8_t(v & 0xFF));
            else
                msg.SetData8(i, 0);
        }
    }
    // What follows the data are optional flags in any order; unknown words are ignored. The words
    // hold no empty entries, so an empty one means the row has ended.
    for (QString f = word(w, n++); !f.isEmpty(); f = word(w, n++)) {
        if (f.compare(QLatin1String("Paused"), Qt::CaseInsensitive) == 0)
            row.paused = true;
        else if (f == QLatin1String("SR"))
            msg.SetIsSelfReceive(true);
        else if (f == QLatin1String("SS"))
            msg.SetIsSingleShot(true);
    }
    return true;
}

// Fills lines only after the bytes are decoded and checked for zero characters; line ends of all
// three kinds are accepted.
bool TXmtListFile::ReadLines(const QString &fileName, QStringList &lines, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        const QByteArray body = bytes.mid(2);
        // Two bytes make one character unit, and an odd byte at the end is dropped: a body of 5
        // bytes gives 2 units.
        text.resize(body.size() / 2);
        for (qsizetype i = 0; i + 1 < body.size(); i += 2) {
            const uint8_t a = uint8_t(body[i]), b = uint8_t(body[i + 1]);
            text[i / 2] = QChar(le ? char16_t(a | (b << 8)) : char16_t((a << 8) | b));
        }
    } else {
        // Text in the code page has no zero bytes, so one marks the file as binary. Text with a
        // byte-order mark is tested after decoding, because UTF-16 is full of them.
        if (bytes.contains('\0')) {
            if (error)
                *error = ZentFormat(XmtFile_BinaryFmt, {fileName});
            return false;
        }
        text = CodePage::Decode(bytes, 1252);
    }
    if (text.contains(QChar(0))) {
        if (error)
            *error = ZentFormat(XmtFile_BinaryFmt, {fileName});
        return false;
    }
    // CR LF has to go first; replacing single CRs first would make two lines of each and shift the
    // line numbers in messages.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines = text.split(QLatin1Char('\n'));
    // A final line end leaves one empty entry behind it, which is not a line of the file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        // The limit is applied to decoded characters. The lines are emptied on failure, so the
        // caller cannot load part of a refused file.
        if (lines[i].size() > MaxLineBytes) {
            if (error)
                *error = ZentFormat(XmtFile_LineTooLongFmt, {fileName, i + 1});
            lines.clear();
            return false;
        }
    }
    return true;
}
