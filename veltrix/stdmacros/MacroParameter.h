// TParameter: the value reader of one command line of a standard macro. It
// splits a line of the whole source text into up to 73 values (the command
// word first) and reads them as numbers (decimal, "$"/"h" hexadecimal, "b"
// binary, "#" decimal, 'x' character codes, "*" don't-care digits), texts,
// data bytes and whole messages. Every failure is a numbered error with the
// text index and length of the offending value; nothing throws.
//
// Lines end at a carriage return, a line feed (so CR LF, LF and a lone CR all
// work), ";" or "//". Text indexes are those of the text as given.
#pragma once

#include "veltrix/stdmacros/MacroErrorInfo.h"
#include "veltrix/stdmacros/MacroMessage.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace StdMacro {

class TParameter
{
public:
    static constexpr int MaxValues = 73;
    static constexpr int MaxTokenLength = 255;

    struct TValueRecord {
        uint32_t start = 0;
        uint32_t length = 0;
        QStringView name;   // the token as written, quotes included (a view into the text)
    };

    // The text must outlive the reader.
    explicit TParameter(const QString &text);

    uint32_t BufLen() const { return m_dwBufLen; }
    bool IsMotorola() const { return m_fMotorola; }
    int ValueCount() const { return m_nValueCount; }
    // A value the line does not have reads as empty at the end of the line
    // (an index out of range as the last slot).
    const TValueRecord &Value(int i) const
    {
        if (i >= 0 && i < m_nValueCount)
            return m_values[i];
        if ((i < 0 || i >= MaxValues) && m_nValueCount == MaxValues)
            return m_values[MaxValues - 1];
        return m_missing;
    }
    // The character at an index; NUL past the text.
    char16_t At(uint32_t i) const { return i < m_dwBufLen ? m_buffer[i] : u'\0'; }
    static bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

    // Moves index past the line break at or after it (CR LF counts once), or
    // to the end of the text.
    void GotoNextLine(uint32_t &index) const;
    // The first line break, ";" or "//" at or after index, or the text's end.
    uint32_t LineEnd(uint32_t index) const;

    bool CheckValueCount(int nMust, TMacroErrorInfo &err) const;
    bool CheckMaxValueCount(int nMax, TMacroErrorInfo &err) const;
    bool ParseLine(uint32_t dwIndex, bool fOptionsPossible, TMacroErrorInfo &err);
    // False with error 212 after the first value of the line that opens a quote and does
    // not close it: every pass reports it at its own line, before the words after it.
    bool CheckQuotesClosed(TMacroErrorInfo &err) const;

    bool GetByteValue(int i, uint8_t &value, TMacroErrorInfo &err) const;
    bool GetByteValueEx(int i, uint8_t &value, uint8_t &mask, TMacroErrorInfo &err) const;
    bool GetLongintValue(int i, int32_t &value, TMacroErrorInfo &err) const;
    bool GetLongintValueEx(int i, int32_t &value, int32_t &mask, TMacroErrorInfo &err) const;
    bool GetLongwordValue(int i, uint32_t &value, TMacroErrorInfo &err) const;
    bool GetStringValue(int i, QString &value, bool &fIsString, int nMaxLen, TMacroErrorInfo &err,
                        bool bParseEscapeSequences) const;
    // Fills `length` data bytes (and mask bytes when mask is given) from the
    // values from `first` on.
    bool GetDataBytes(int first, uint8_t *data, uint8_t *mask, uint32_t length, bool bMotorola,
                      TMacroErrorInfo &err) const;
    // Identifier, optional type list, data length and data; mask (64 bytes)
    // may be null.
    bool GetHexMessage(int iStartParam, TMacroMessage &msg, bool bTypeAllowed, bool bMotorola, uint8_t *mask,
                       TMacroErrorInfo &err) const;

    // The number syntax; empty when the text is no number or out of 32 bits.
    static std::optional<uint32_t> ParseNumber(QStringView text);
    // The masked number syntax (mask bit 0 = don't care).
    static std::optional<uint32_t> ParseMaskedNumber(QStringView text, uint32_t &mask);
    // Type list items "FD", "BRS", "ESI", "RTR", "SS" (exact case).
    static uint16_t GetMessageTypeFlags(QStringView text);
    // Whether a value denotes a numeric identifier ("$" or a digit first).
    static bool IsNumericIdentifier(QStringView text);

private:
    bool missing(int i, TMacroErrorInfo &err) const;
    bool invalid(int i, TMacroErrorInfo &err) const;
    bool getStringData(const TValueRecord &v, QStringView text, uint8_t *data, uint32_t length,
                       TMacroErrorInfo &err) const;
    bool getRawData(const TValueRecord &v, QStringView text, uint8_t *data, uint8_t *mask, uint32_t length,
                    TMacroErrorInfo &err) const;
    bool getHexData(const TValueRecord &v, QStringView text, uint8_t *data, uint8_t *mask, uint32_t length,
                    bool motorola, TMacroErrorInfo &err) const;
    bool getBinaryData(const TValueRecord &v, QStringView text, uint8_t *data, uint8_t *mask,
                       uint32_t length, bool motorola, TMacroErrorInfo &err) const;
    bool getDecimalData(const TValueRecord &v, QStringView text, uint8_t *data, uint32_t length,
                        TMacroErrorInfo &err) const;

    const char16_t *m_buffer;
    uint32_t m_dwBufLen;
    int m_nValueCount = 0;
    bool m_fMotorola = false;
    TValueRecord m_values[MaxValues];
    // What every slot after the line's values reads (empty, at the line's end).
    TValueRecord m_missing;
};

} // namespace StdMacro
