// The signal line as nearly every file writes it, read from its bytes
// without the tokenizer, and the numbers of whole tokens.
#include "addins/dbc/core/DbcReaderState.h"

#include <charconv>

namespace dbc::reader {

std::int32_t intOr(std::string_view text, std::int32_t def)
{
    std::int32_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : def;
}

double floatOr(std::string_view text, double def)
{
    // Up to 15 digits with a point and no exponent are a whole number and a
    // power of ten that doubles hold exactly: one division rounds the same
    // as the full conversion does (most factors, offsets and ranges).
    {
        std::size_t i = 0;
        const bool negative = !text.empty() && text[0] == '-';
        i += negative;
        std::uint64_t mantissa = 0;
        int digits = 0, decimals = 0;
        bool point = false, plain = i < text.size();
        for (; i < text.size() && plain; ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + std::uint64_t(c - '0');
                ++digits;
                decimals += point;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                plain = false;
            }
        }
        if (plain && digits > 0 && digits <= 15) {
            static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                               1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            const double v = double(mantissa) / kTens[decimals];
            return negative ? -v : v;
        }
    }
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : def;
}

namespace {

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isDecDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the line shapes the tokenizer would read as one token each; false
// for anything else, so that the caller leaves the line to the tokens.
struct TLineCursor
{
    const char *d;
    std::int64_t i;

    void blanks()
    {
        while (d[i] == ' ' || d[i] == '\t')
            ++i;
    }
    bool take(char c)
    {
        blanks();
        if (d[i] != c)
            return false;
        ++i;
        return true;
    }
    // An ASCII name that is no keyword and no "FFh" integer.
    bool name(std::string_view &out)
    {
        blanks();
        const std::int64_t start = i;
        if (!isNameStart(d[i]))
            return false;
        while (isNameChar(d[i]))
            ++i;
        if (static_cast<unsigned char>(d[i]) >= 0x80)
            return false;
        out = std::string_view(d + start, std::size_t(i - start));
        if (out.size() >= 2 && out.back() == 'h') {
            bool hex = true;
            for (std::size_t k = 0; k + 1 < out.size() && hex; ++k)
                hex = isHexDigit(out[k]);
            if (hex)
                return false;
        }
        return true;
    }
    // A number token; integer tells it from a float one.
    bool number(std::string_view &out, bool &integer)
    {
        blanks();
        const std::int64_t start = i;
        if (d[i] == '-')
            ++i;
        if (!isDecDigit(d[i]))
            return false;
        while (isHexDigit(d[i]))
            ++i;
        if (d[i] == 'h')
            return false;
        integer = true;
        while (d[i] == '+' || d[i] == '-' || isDecDigit(d[i]) || d[i] == 'E' || d[i] == 'e' || d[i] == '.') {
            ++i;
            integer = false;
        }
        const char s = d[i];
        if (s == 'C' || s == 'D' || s == 'F' || s == 'S' || s == 'c' || s == 'd' || s == 'f' || s == 's')
            return false;
        out = std::string_view(d + start, std::size_t(i - start));
        return true;
    }
    // A double-quoted text that needs no decoding and stands alone.
    bool plainString(std::string_view &out, std::int64_t size)
    {
        blanks();
        if (d[i] != '"')
            return false;
        const std::int64_t start = ++i;
        while (i < size && d[i] != '"' && d[i] != '\\' && d[i] != '\n' && d[i] != 0)
            ++i;
        if (i >= size || d[i] != '"')
            return false;
        out = std::string_view(d + start, std::size_t(i - start));
        ++i;
        return d[i] != '"' && d[i] != '\'' && d[i] != '#';
    }
};

} // namespace

// The signal line as nearly every file writes it, read straight from the
// bytes (the tokens cost most of a read):
//   SG_ name [M|m<n>] : start|length@<0|1><+|-> (factor,offset) [min|max] "unit" receivers
// Comments, escapes, names beyond ASCII and all other shapes go the token
// way; nothing is stored before the whole line is known to fit.
bool TReader::quickSG()
{
    const std::int64_t size = P.Size();
    TLineCursor c{P.Data(), P.TokenEnd()};
    if (c.d[c.i] != ' ' && c.d[c.i] != '\t')
        return false;
    std::string_view name, role, start, length, factor, offset, lo, hi, unit;
    bool integer = false;
    if (!c.name(name) || LineKeywordId(name.data(), int(name.size())) != 0)
        return false;
    c.blanks();
    bool isSwitch = false;
    if (c.d[c.i] != ':') {
        if (!c.name(role))
            return false;
        isSwitch = role == "M";
        if (!isSwitch) {
            if (role.size() < 2 || role[0] != 'm')
                return false;
            for (std::size_t k = 1; k < role.size(); ++k)
                if (!isDecDigit(role[k]))
                    return false;
        }
    }
    if (!c.take(':'))
        return false;
    c.blanks();
    if (c.d[c.i] == ':' || c.d[c.i] == '=')
        return false;
    if (!c.number(start, integer) || !integer || !c.take('|') || !c.number(length, integer) || !integer
        || !c.take('@'))
        return false;
    // One byte at a time: the text's closing 0 ends the look-ahead, so a
    // line cut after "@0" reads nothing behind the text.
    const char order = c.d[c.i];
    if (order != '0' && order != '1')
        return false;
    const char sign = c.d[c.i + 1];
    if (sign != '+' && sign != '-')
        return false;
    const char after = c.d[c.i + 2];
    if (after != ' ' && after != '\t' && after != '(')
        return false;
    c.i += 2;
    if (!c.take('(') || !c.number(factor, integer) || !c.take(',') || !c.number(offset, integer) || !c.take(')')
        || !c.take('[') || !c.number(lo, integer) || !c.take('|') || !c.number(hi, integer) || !c.take(']')
        || !c.plainString(unit, size))
        return false;
    // Receivers: nodes up to the first name that is none; the names after
    // it are passed over, as the tokens would be.
    m_receivers.clear();
    bool collecting = true;
    for (;;) {
        c.blanks();
        if (c.d[c.i] == ',') {
            ++c.i;
            continue;
        }
        if (!isNameStart(c.d[c.i]))
            break;
        std::string_view receiver;
        if (!c.name(receiver))
            return false;
        const int node = collecting ? findNode(receiver) : -1;
        if (node >= 0)
            m_receivers.push_back(node);
        else if (LineKeywordId(receiver.data(), int(receiver.size())) != 0)
            return false;  // no node has a keyword's name: this starts a line of its own
        else
            collecting = false;
    }
    while (c.d[c.i] == ' ' || c.d[c.i] == '\t' || c.d[c.i] == '\r')
        ++c.i;
    if (c.d[c.i] != '\n' && c.i < size)
        return false;
    if (c.i > size)
        return false;

    TVariable var;
    var.nStart = intOr(start, 0);
    var.nLength = intOr(length, 0);
    var.fMotorola = order == '0';
    var.fSigned = sign == '-';
    var.dFactor = floatOr(factor, 0);
    var.dOffset = floatOr(offset, 0);
    var.dMin = floatOr(lo, 0);
    var.dMax = floatOr(hi, 0);
    var.sUnit = unitText(unit);
    var.sName = QString::fromLatin1(name.data(), qsizetype(name.size()));  // ASCII
    P.SkipTo(c.i);
    classify();
    if (P.Token() == TokComment)
        next();
    storeSignal(std::move(var), isSwitch, isSwitch ? std::string_view() : role);
    return true;
}

} // namespace dbc::reader
