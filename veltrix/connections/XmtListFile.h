// TXmtListFile: the transmit list file (".xmt") in its three versions 4.0
// (no bus column), 5.1 (bus and reserved columns) and 6.0 (data length and
// message type text, CAN FD). The writer picks the lowest version that holds
// the list and replaces the file only once the new one is complete; the
// reader takes all three, skips lines that are not rows and names them.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QIODevice;

class TXmtMessages;
class TConnection;
class TMsgBuff;

class TXmtListFile
{
public:
    static constexpr uint16_t Version40 = 0x0400;
    static constexpr uint16_t Version51 = 0x0501;
    static constexpr uint16_t Version60 = 0x0600;
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    // The version SaveToFile writes for the list.
    static uint16_t ChooseVersion(const TXmtMessages &list);
    // The whole file text of a version (lines ended with CR LF).
    static QString Text(const TXmtMessages &list, uint16_t version, const QString &fileName);
    static bool Save(const TXmtMessages &list, const QString &fileName, uint16_t version, QString *error);
    // The version of the first version line, 0 without one.
    static uint16_t LoadFormatVersion(const QStringList &lines);

    struct TRow {
        uint64_t cycleTime = 0;  // µs
        bool paused = false;
        TConnection *connection = nullptr;
    };
    // Parses one row text (without its comment) in the version; false rejects it.
    static bool MsgListTextToMsg(const QString &text, uint16_t version, int defaultBus, TMsgBuff &msg, TRow &row,
                                 bool *cycleOverflow = nullptr);
    // Reads a file into lines: the encoding a byte-order mark names, else
    // Windows-1252; false with the reason for binary files and overlong lines.
    static bool ReadLines(const QString &fileName, QStringList &lines, QString *error);
    static QString ProgramVersion();
    // Writes the bytes of a save; tests stand in one that fails half-way.
    using TWriter = bool (*)(QIODevice &file, const QByteArray &bytes);
    static void SetWriterForTest(TWriter writer);
};
