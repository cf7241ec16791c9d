#pragma once
// TAscImport: reads the lines of an ASCII CAN logging file (".asc") and hands every CAN data
// frame it understands to a sink as (bus, message, received, offset in µs). The "date" line
// gives the start date-time, "base" lines switch numbers to decimal and time stamps to
// relative. Everything else is skipped; lines that look like frames but cannot be read are
// counted, the first with its line number and reason.

#include "busaccess/MsgBuff.h"

#include <QString>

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
    uint64_t Skipped() const { return m_skipped; }
    QString FirstSkipReason() const { return m_firstSkip; }

private:
    TLineResult dataLine(std::string_view line);
    TLineResult skip(const char *why);
    void parseBase(std::string_view line);

    bool m_dateTaken = false;
    double m_date = 0;
    QString m_description;
    bool m_decimal = false;
    bool m_relative = false;
    uint64_t m_previous = 0;
    uint64_t m_skipped = 0;
    QString m_firstSkip;
    TMsgBuff m_msg;  // the scratch message, reset for every line
};
