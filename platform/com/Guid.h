#pragma once
// GUIDs as the automation layer keeps them: interface, class and library ids
// are compile-time constants parsed from their registry text form, so that a
// type-library header can write them exactly as the registry shows them.

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

struct GUID
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    // Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional). In a
    // constant expression a malformed text fails to compile; at run time it
    // throws std::invalid_argument.
    static constexpr GUID parse(const char *text)
    {
        std::size_t len = 0;
        while (text[len])
            ++len;
        std::size_t pos = 0;
        if (len == 38) {
            if (text[0] != '{' || text[37] != '}')
                throw std::invalid_argument("GUID text needs matching braces");
            pos = 1;
        } else if (len != 36) {
            throw std::invalid_argument("GUID text has the wrong length");
        }
        GUID g;
        g.Data1 = static_cast<uint32_t>(hexField(text, pos, 8));
        pos += 8;
        expectDash(text, pos++);
        g.Data2 = static_cast<uint16_t>(hexField(text, pos, 4));
        pos += 4;
        expectDash(text, pos++);
        g.Data3 = static_cast<uint16_t>(hexField(text, pos, 4));
        pos += 4;
        expectDash(text, pos++);
        for (int i = 0; i < 8; ++i) {
            if (i == 2)
                expectDash(text, pos++);
            g.Data4[i] = static_cast<uint8_t>(hexField(text, pos, 2));
            pos += 2;
        }
        return g;
    }

    // Run-time parse of user or file text; false for anything malformed.
    static bool tryParse(const QString &text, GUID &out);
    // The class library's GUID conversion: throws EOleSysError on bad text.
    static GUID fromString(const QString &text);
    // Upper-case registry form with braces.
    QString toString() const;

    constexpr bool isNull() const
    {
        if (Data1 || Data2 || Data3)
            return false;
        for (uint8_t b : Data4)
            if (b)
                return false;
        return true;
    }

    friend constexpr bool operator==(const GUID &a, const GUID &b)
    {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return false;
        return true;
    }
    friend constexpr bool operator!=(const GUID &a, const GUID &b) { return !(a == b); }
    friend bool operator<(const GUID &a, const GUID &b);

private:
    static constexpr int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        throw std::invalid_argument("GUID text has a character that is not hexadecimal");
    }
    static constexpr uint64_t hexField(const char *text, std::size_t pos, int digits)
    {
        uint64_t v = 0;
        for (int i = 0; i < digits; ++i)
            v = (v << 4) | static_cast<uint64_t>(hexDigit(text[pos + i]));
        return v;
    }
    static constexpr void expectDash(const char *text, std::size_t pos)
    {
        if (text[pos] != '-')
            throw std::invalid_argument("GUID text misses a dash");
    }
};

using IID = GUID;
using CLSID = GUID;

inline constexpr GUID GUID_NULL{};

size_t qHash(const GUID &g, size_t seed = 0) noexcept;

// Literal form for type-library headers: "{...}"_guid.
constexpr GUID operator""_guid(const char *text, std::size_t)
{
    return GUID::parse(text);
}
