/*
 * Turns a component tree into text in two dialects. For the panel dialect, WritePanel first walks
 * the whole tree to decide on a byte-order mark, then TPanelWriter recurses through objects,
 * properties and values, appending to one buffer. For the style dialect, WriteStyleBlock makes a
 * single flat pass over the properties of one object. Both share the shortest-float and non-finite
 * helpers but quote strings differently.
 */
#include "addins/gaugepanel/controls/ComponentTextWriter.h"

#include "common/FloatFormat.h"

#include <charconv>
#include <cmath>

namespace {

const char *const Crlf = "\r\n";

QByteArray Indent(int level) { return QByteArray(level * 2, ' '); }

// Gives the fewest digits that read back as the same double, independent of the locale. to_chars
// writes no terminating zero, so the length comes from the returned pointer. The longest double
// takes 24 characters, which fits the buffer.
QByteArray Shortest(double value)
{
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    QByteArray s(buf, int(r.ptr - buf));
    return s.toUpper(); // "1E+20": the reader's exponent letter either way
}

// NaN has to be tested first: it fails value > 0 and would otherwise come out as -INF. The sign of
// a NaN is dropped.
QByteArray NonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value > 0 ? "INF" : "-INF";
}

// One chunk of a text as quoted runs of printable ASCII and #codes.
void AppendQuotedChunk(QByteArray &out, QStringView chunk)
{
    // Tracks whether a quoted run is open, so quotes are written only where runs and codes meet.
    // It's becomes 'It'#39's': the apostrophe closes the run, is written as a code, and the s
    // opens a new run.
    bool open = false;
    for (const QChar ch : chunk) {
        const char16_t c = ch.unicode();
        if (c >= 32 && c <= 127 && c != '\'') {
            if (!open)
                out += '\'', open = true;
            out += char(c);
        } else {
            if (open)
                out += '\'', open = false;
            // Codes are decimal UTF-16 units, so a character outside the basic plane gives two of
            // them, for example #55357#56832.
            out += '#';
            out += QByteArray::number(int(c));
        }
    }
    if (open)
        out += '\'';
}

bool NeedsUtf8(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return true;
    return false;
}

// Declared ahead because values and property lists recurse into each other through collections.
bool ValueNeedsUtf8(const TTextValue &v);

bool PropertiesNeedUtf8(const std::vector<TTextProperty> &props)
{
    for (const TTextProperty &p : props)
        if (NeedsUtf8(p.Name) || ValueNeedsUtf8(p.Value))
            return true;
    return false;
}

bool ValueNeedsUtf8(const TTextValue &v)
{
    switch (v.Kind) {
    case TTextValue::vkIdentifier:
        return NeedsUtf8(v.Text);
    case TTextValue::vkSet:
        for (const QString &m : v.Members)
            if (NeedsUtf8(m))
                return true;
        return false;
    case TTextValue::vkList:
        for (const TTextValue &i : v.Items)
            if (ValueNeedsUtf8(i))
                return true;
        return false;
    case TTextValue::vkCollection:
        for (const auto &item : v.CollectionItems)
            if (PropertiesNeedUtf8(item))
                return true;
        return false;
    // Strings never ask for the mark, because AppendQuotedChunk writes characters above 127 as
    // #codes. Numbers and binary are ASCII anyway.
    default:
        return false;
    }
}

bool ObjectNeedsUtf8(const TTextObject &o)
{
    if (NeedsUtf8(o.Name) || NeedsUtf8(o.ClassName) || PropertiesNeedUtf8(o.Properties))
        return true;
    for (const TTextObject &c : o.Children)
        if (ObjectNeedsUtf8(c))
            return true;
    return false;
}

// Writes the panel dialect recursively. The level passed down is that of the line being written,
// and nested parts add to it.
class TPanelWriter
{
public:
    QByteArray out;

    // Spaces straight into the text: a temporary per line was a good part of a large panel's save.
    void indent(int level) { out.append(qsizetype(level) * 2, ' '); }

    void Object(const TTextObject &o, int level)
    {
        indent(level);
        out += o.Keyword.toUtf8();
        out += ' ';
        // An object without a name gets no colon: just the keyword and the class name.
        if (!o.Name.isEmpty())
            out += o.Name.toUtf8() + ": ";
        out += o.ClassName.toUtf8();
        out += Crlf;
        // Properties come before child objects, and both sit one level inside the closing "end".
        for (const TTextProperty &p : o.Properties)
            Property(p, level + 1);
        for (const TTextObject &c : o.Children)
            Object(c, level + 1);
        indent(level);
        out += "end";
        out += Crlf;
    }

private:
    void Property(const TTextProperty &p, int level)
    {
        indent(level);
        out += p.Name.toUtf8();
        out += " = ";
        Value(p.Value, level);
        out += Crlf;
    }

    void Value(const TTextValue &v, int level)
    {
        switch (v.Kind) {
        case TTextValue::vkInteger:
            out += QByteArray::number(qlonglong(v.Int));
            break;
        case TTextValue::vkFloat:
            out += ComponentTextWriter::PanelFloat(v.Float, v.Suffix);
            break;
        case TTextValue::vkIdentifier:
            out += v.Text.toUtf8();
            break;
        case TTextValue::vkSet: {
            out += '[';
            for (size_t i = 0; i < v.Members.size(); ++i)
                out += (i ? ", " : "") + v.Members[i].toUtf8();
            out += ']';
            break;
        }
        case TTextValue::vkString:
            String(v.Text, level);
            break;
        case TTextValue::vkBinary:
            Binary(v.Bytes, level);
            break;
        case TTextValue::vkList:
            out += '(';
            for (const TTextValue &item : v.Items) {
                // Each item starts its own line, while the closing bracket follows the last item
                // directly. An empty list is therefore "()".
                out += Crlf + Indent(level + 1);
                Value(item, level + 1);
            }
            out += ')';
            break;
        case TTextValue::vkCollection:
            out += '<';
            for (const auto &item : v.CollectionItems) {
                // For a collection property at level 1, "item" and its "end" are indented by 4
                // blanks and the item's properties by 6.
                out += Crlf + Indent(level + 1) + "item" + Crlf;
                for (const TTextProperty &p : item)
                    Property(p, level + 2);
                out += Indent(level + 1) + "end";
            }
            out += '>';
            break;
        }
    }

    void String(const QString &text, int level)
    {
        constexpr int Chunk = 64;
        // Without this case an empty text would write nothing after the equals sign, since
        // AppendQuotedChunk opens no run for it.
        if (text.isEmpty()) {
            out += "''";
            return;
        }
        if (text.size() <= Chunk) {
            AppendQuotedChunk(out, text);
            return;
        }
        // A long text starts on the line after the equals sign, and " +" ends each line but the
        // last. 65 characters give a line of 64, then " +", then a line of 1. A cut between two
        // surrogate halves does no harm, as each half is its own #code.
        for (qsizetype at = 0; at < text.size(); at += Chunk) {
            out += at ? " +" : "";
            out += Crlf + Indent(level + 1);
            AppendQuotedChunk(out, QStringView(text).mid(at, Chunk));
        }
    }

    void Binary(const QByteArray &bytes, int level)
    {
        constexpr int Line = 32;
        out += '{';
        const QByteArray hex = bytes.toHex().toUpper();
        // Up to 31 bytes stay on the property's line; from 32 on, the data starts on a new line.
        if (bytes.size() < Line) {
            out += hex;
        } else {
            // Counts hex digits, two per byte: 33 bytes are 66 digits, written as lines of 64 and
            // 2.
            for (qsizetype at = 0; at < hex.size(); at += 2 * Line)
                out += Crlf + Indent(level + 1) + hex.mid(at, 2 * Line);
        }
        out += '}';
    }
};

// Quotes a text for the style dialect in one piece. An apostrophe is doubled here instead of
// becoming a code, and a control character closes and reopens the quotes: a, tab, b gives
// 'a'#9'b'.
QByteArray StyleString(const QString &text)
{
    QByteArray out = "'";
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 32 || c == 127) {
            out += "'#" + QByteArray::number(int(c)) + "'";
        } else if (c == '\'') {
            out += "''";
        } else {
            out += QString(ch).toUtf8();
        }
    }
    out += '\'';
    return out;
}

} // namespace

namespace ComponentTextWriter {

QByteArray PanelFloat(double value, char suffix)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    // A suffixed value takes the shortest form, not the 18 decimals.
    if (suffix)
        return Shortest(value) + suffix;
    // Fixed notation would turn a tiny value into 0: it gets an exponent.
    if (value != 0 && std::fabs(value) < 5e-19)
        return Shortest(value);
    const TFloatRec rec = FloatToDecimal(value, 16, 18);
    QByteArray intPart, fraction;
    // Exponent is the position of the decimal point within Digits. Digits 125 with Exponent 2 give
    // 12 and 5; Digits 5 with Exponent -1 give 0 and 05.
    if (rec.Exponent <= 0) {
        intPart = "0";
        fraction = QByteArray(-rec.Exponent, '0') + rec.Digits;
    } else {
        intPart = rec.Digits.left(rec.Exponent);
        // Large values have fewer digits than integer places: Digits 1 with Exponent 21 needs 20
        // zeros appended, or the magnitude would be lost.
        if (intPart.size() < rec.Exponent)
            intPart += QByteArray(rec.Exponent - intPart.size(), '0');
        fraction = rec.Digits.mid(rec.Exponent);
    }
    if (intPart.isEmpty())
        intPart = "0";
    // Cutting to 18 first keeps the padding count below from going negative.
    fraction = fraction.left(18);
    fraction += QByteArray(18 - fraction.size(), '0');
    return (rec.Negative ? "-" : "") + intPart + '.' + fraction;
}

QByteArray StyleFloat(double value)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    return Shortest(value);
}

QByteArray WritePanel(const TTextObject &object)
{
    TPanelWriter w;
    // The mark has to be the first bytes of the output, so the whole tree is checked before
    // anything is written.
    if (ObjectNeedsUtf8(object))
        w.out += "\xEF\xBB\xBF";
    w.Object(object, 0);
    return w.out;
}

// Reads only the object's own name, class and properties; the keyword is always written as
// "object".
QByteArray WriteStyleBlock(const TTextObject &object)
{
    QByteArray out = "object " + object.Name.toUtf8() + ": " + object.ClassName.toUtf8() + Crlf;
    for (const TTextProperty &p : object.Properties) {
        const TTextValue &v = p.Value;
        QByteArray value;
        switch (v.Kind) {
        case TTextValue::vkInteger:
            value = QByteArray::number(qlonglong(v.Int));
            break;
        case TTextValue::vkFloat:
            value = StyleFloat(v.Float) + (v.Suffix ? QByteArray(1, v.Suffix) : QByteArray());
            break;
        case TTextValue::vkIdentifier:
            value = v.Text.toUtf8();
            break;
        case TTextValue::vkSet:
            value = "[";
            for (size_t i = 0; i < v.Members.size(); ++i)
                value += (i ? "," : "") + v.Members[i].toUtf8();
            value += ']';
            break;
        case TTextValue::vkString:
            // An empty text leaves the whole property out. The continue belongs to the for loop,
            // not the switch, so it skips the append below.
            if (v.Text.isEmpty())
                continue;
            value = StyleString(v.Text);
            break;
        default:
            continue;
        }
        out += "  " + p.Name.toUtf8() + " = " + value + Crlf;
    }
    out += QByteArray("end") + Crlf;
    return out;
}

} // namespace ComponentTextWriter
