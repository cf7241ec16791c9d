// A small ordered XML tree for project files.
//
// Project files rely on attribute order (the privileged attribute is written
// first, attributes are addressed by position) and on elements we do not know
// being written back untouched. Qt's DOM keeps attributes in a hash, so their
// order is lost; this tree keeps document order and the source line of each
// element, which the reader needs for its error messages.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <stdexcept>
#include <vector>

class TXmlElement
{
public:
    TXmlElement() = default;
    explicit TXmlElement(const QString &name) : m_name(name) {}

    const QString &name() const { return m_name; }
    qint64 line() const { return m_line; }
    void setLine(qint64 line) { m_line = line; }

    using Attribute = QPair<QString, QString>;
    const QList<Attribute> &attributes() const { return m_attributes; }
    bool hasAttribute(const QString &name) const;
    QString attribute(const QString &name) const;
    // Replaces the value in place or appends the attribute at the end.
    void setAttribute(const QString &name, const QString &value);
    void appendAttribute(const QString &name, const QString &value);

    const std::vector<TXmlElement> &children() const { return m_children; }
    TXmlElement &appendChild(TXmlElement child);
    TXmlElement &appendChild(const QString &name) { return appendChild(TXmlElement(name)); }
    const TXmlElement *firstChild(const QString &name) const;

    // Character data of an element without child elements (kept for elements
    // that are written back unchanged).
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    bool operator==(const TXmlElement &other) const = default;

private:
    QString m_name;
    QList<Attribute> m_attributes;
    std::vector<TXmlElement> m_children;
    QString m_text;
    qint64 m_line = 0;
};

// A document that cannot be read; the message names the file and the line.
class EXmlError : public std::runtime_error
{
public:
    EXmlError(const QString &message, qint64 line)
        : std::runtime_error(message.toStdString()), m_message(message), m_line(line) {}
    const QString &message() const { return m_message; }
    qint64 line() const { return m_line; }

private:
    QString m_message;
    qint64 m_line;
};

namespace XmlTree {
// Parses a whole document and returns its top element. Throws EXmlError.
TXmlElement parse(const QByteArray &data);
// The document with the UTF-8 declaration, every element on its own line,
// indented by four blanks per level.
QByteArray write(const TXmlElement &root);
}
