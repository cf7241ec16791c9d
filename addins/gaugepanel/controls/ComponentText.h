#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The component text of panel, style and clipboard files as an ordered
// tree: objects with their properties in file order and their nested
// objects. The tree keeps what the text said (an identifier stays an
// identifier, a float keeps its suffix letter), so a reader can decide what
// a property's type makes of it and a writer can put it back.
struct TTextProperty;

struct TTextValue
{
    enum TKind { vkInteger, vkFloat, vkIdentifier, vkSet, vkString, vkBinary, vkList, vkCollection };

    TKind Kind = vkInteger;
    std::int64_t Int = 0;
    double Float = 0;
    // Float suffix as written: 0, or 's' single, 'c' currency, 'd' date-time
    // (either letter case).
    char Suffix = 0;
    QString Text;                  // identifier or string
    std::vector<QString> Members;  // set
    QByteArray Bytes;              // binary
    std::vector<TTextValue> Items; // list
    std::vector<std::vector<TTextProperty>> CollectionItems;

    static TTextValue MakeInt(std::int64_t v);
    static TTextValue MakeFloat(double v, char suffix = 0);
    static TTextValue MakeIdent(const QString &name);
    static TTextValue MakeString(const QString &text);
    static TTextValue MakeBinary(const QByteArray &bytes);
};

struct TTextProperty
{
    QString Name; // dotted as written ("SignalSettings.ValueFrom")
    TTextValue Value;
    int Line = 0;
};

struct TTextObject
{
    QString Keyword = QStringLiteral("object"); // object, inherited or inline
    QString Name;                              // empty for an unnamed object
    QString ClassName;
    std::vector<TTextProperty> Properties;
    std::vector<TTextObject> Children;
    int Line = 0;

    // The first property of that name (ignoring case), or nullptr.
    const TTextProperty *Find(const QString &name) const;
};

// Where and why reading stopped.
struct TTextError
{
    int Line = 0;
    int Column = 0;
    QString Message;
    QString Token; // the text at the error position (shortened)

    bool IsError() const { return !Message.isEmpty(); }
};
