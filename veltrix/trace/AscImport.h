#pragma once
// TAscImport: reads the lines of an ASCII CAN logging file (".asc") and hands every CAN data
// frame it understands to a sink as (bus, message, received, offset in µs). The "date" line
// gives the start date-time, "base" lines switch numbers to decimal and time stamps to
// relative. Everything else is skipped. Frames of the kinds the trace does not take from
// these files (remote, CAN FD and error frames) are counted by kind, and lines that look like
// frames but cannot be read are counted with the first one's reason, so that the user is
// told what is missing; header and statistics lines are passed over without a word.

#include "busaccess/MsgBuff.h"
#include "common/ZentResourceStrings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class TAscImport
{
public:
    // Looks a symbol name up among the symbols of a bus (identifier and 29-bit flag).
    using TSymbolLookup = std::function<bool(uint8_t bus, const QString &name, uint32_t &id, bool &extended)>;
    // Answers false to stop the import (the buffer refused the frame).
    using TSink = std::function<bool(uint8_t bus, const TMsgBuff &msg, bool received, uint64_t offset)>;

    enum TLineResult { lrNone, lrFrame, lrSkipped, lrStop };
    // Why a frame line was left out.
    enum TSkipKind { skRemote, skFD, skErrorFrame, skUnreadable, skKindCount };

    TSymbolLookup m_lookup;
    TSink m_sink;

    TLineResult ParseLine(std::string_view line);

    static int ASCKeyword(std::string_view word);
    // The text after "date ": day count since 30 Dec 1899, 0 when unreadable.
    static double ParseASCDate(std::string_view text);

    bool DateTaken() const { return m_dateTaken; }
    double StartDateTime() const { return m_date; }
    QString Description() const { return m_description; }
    bool Decimal() const { return m_decimal; }
    bool Relative() const { return m_relative; }
    // Frame lines left out, of all kinds and of one.
    uint64_t Skipped() const { return m_skipped; }
    uint64_t Skipped(TSkipKind kind) const { return m_skippedOf[kind]; }
    // The reason of the first unreadable line.
    QString FirstSkipReason() const { return m_firstSkip; }

private:
    TLineResult dataLine(std::string_view line);
    template <size_t N> TLineResult otherFrameKind(const std::array<std::string_view, N> &words, size_t n);
    TLineResult skip(TSkipKind kind, const TResStringRec *why = nullptr);
    void parseBase(std::string_view line);

    bool m_dateTaken = false;
    double m_date = 0;
    QString m_description;
    bool m_decimal = false;
    bool m_relative = false;
    uint64_t m_previous = 0;
    uint64_t m_skipped = 0;
    uint64_t m_skippedOf[skKindCount] = {};
    QString m_firstSkip;
    TMsgBuff m_msg;  // the scratch message, reset for every line
};
