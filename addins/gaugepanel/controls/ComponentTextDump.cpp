/*
 * Prints a parsed tree as text, recursing through nested objects in DumpObject and through lists
 * and collections in Value. Value and AppendProperties call each other, since a collection item is
 * itself a list of properties. The tree's line numbers are left out, so texts that differ just in
 * the line breaks between their tokens dump alike.
 */
#include "addins/gaugepanel/controls/ComponentTextDump.h"

#include <cstdio>

namespace {

QByteArray Indent(int level) { return QByteArray(level * 2, ' '); }

QByteArray QuotedUtf8(const QString &text)
{
    QByteArray out = "\"";
    const QByteArray utf8 = text.toUtf8();
    for (const char ch : utf8) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

void AppendProperties(QByteArray &out, const std::vector<TTextProperty> &props, int level);

QByteArray Value(const TTextValue &v, int level)
{
    switch (v.Kind) {
    case TTextValue::vkInteger:
        return QByteArray::number(qlonglong(v.Int));
    case TTextValue::vkFloat: {
        char buf[40];
        // Seventeen significant digits tell any two doubles apart: 0.1 prints as
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", v.Float);
        QByteArray s(buf);
        if (v.Suffix)
            s += v.Suffix;
        return s;
    }
    case TTextValue::vkIdentifier:
        return v.Text.toUtf8();
    case TTextValue::vkSet: {
        QByteArray s = "[";
        for (size_t i = 0; i < v.Members.size(); ++i)
            s += (i ? "," : "") + v.Members[i].toUtf8();
        return s + ']';
    }
    case TTextValue::vkString:
        return QuotedUtf8(v.Text);
    case TTextValue::vkBinary:
        return '{' + v.Bytes.toHex().toUpper() + '}';
    case TTextValue::vkList: {
        QByteArray s = "(";
        for (size_t i = 0; i < v.Items.size(); ++i)
            s += (i ? ", " : "") + Value(v.Items[i], level);
        return s + ')';
    }
    case TTextValue::vkCollection: {
        QByteArray s = "<\n";
        for (const auto &item : v.CollectionItems) {
            // Items sit one level in and their properties two, while the closing bracket returns
            // to the property's own level. The line end after it comes from AppendProperties.
            s += Indent(level + 1) + "item\n";
            AppendProperties(s, item, level + 2);
            s += Indent(level + 1) + "end\n";
        }
        return s + Indent(level) + '>';
    }
    }
    return {};
}

void AppendProperties(QByteArray &out, const std::vector<TTextProperty> &props, int level)
{
    for (const TTextProperty &p : props)
        out += Indent(level) + p.Name.toUtf8() + " = " + Value(p.Value, level) + '\n';
}

} // namespace

namespace ComponentTextDump {

QByteArray DumpObject(const TTextObject &o, int level)
{
    QByteArray out = Indent(level) + o.Keyword.toUtf8() + ' ';
    out += o.Name.isEmpty() ? o.ClassName.toUtf8() : o.Name.toUtf8() + ": " + o.ClassName.toUtf8();
    out += '\n';
    // Properties come before nested objects whatever their order in the source, as the tree keeps
    // them in separate lists.
    AppendProperties(out, o.Properties, level + 1);
    for (const TTextObject &c : o.Children)
        out += DumpObject(c, level + 1);
    out += Indent(level) + "end\n";
    return out;
}

QByteArray Dump(const std::vector<TTextObject> &objects)
{
    QByteArray out;
    for (const TTextObject &o : objects)
        out += DumpObject(o);
    return out;
}

} // namespace ComponentTextDump
