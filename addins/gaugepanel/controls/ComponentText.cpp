/*
 * Makes text values whose Kind matches the field that is filled, leaving the other fields at their
 * defaults, and looks up an object's property by name.
 */
#include "addins/gaugepanel/controls/ComponentText.h"

TTextValue TTextValue::MakeInt(std::int64_t v)
{
    TTextValue t;
    t.Kind = vkInteger;
    t.Int = v;
    return t;
}

TTextValue TTextValue::MakeFloat(double v, char suffix)
{
    TTextValue t;
    t.Kind = vkFloat;
    t.Float = v;
    t.Suffix = suffix;
    return t;
}

TTextValue TTextValue::MakeIdent(const QString &name)
{
    TTextValue t;
    t.Kind = vkIdentifier;
    t.Text = name;
    return t;
}

TTextValue TTextValue::MakeString(const QString &text)
{
    TTextValue t;
    t.Kind = vkString;
    t.Text = text;
    return t;
}

TTextValue TTextValue::MakeBinary(const QByteArray &bytes)
{
    TTextValue t;
    t.Kind = vkBinary;
    t.Bytes = bytes;
    return t;
}

const TTextProperty *TTextObject::Find(const QString &name) const
{
    // Scans in file order. The returned pointer points into Properties and holds only until that
    // list changes.
    for (const TTextProperty &p : Properties)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}
