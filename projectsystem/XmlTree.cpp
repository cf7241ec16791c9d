/*
 * Turns XML text into a tree of elements that hold their children by value, and back again.
 * Parsing walks a stream reader to the first start tag, hands over to a recursive reader, then
 * reads on to the end so that errors behind the top element surface too. Writing runs the same
 * recursion through a stream writer. Text survives only in elements without children; the line
 * breaks and blanks between tags are dropped on reading and made anew by the writer's formatting.
 */
#include "projectsystem/XmlTree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

bool TXmlElement::hasAttribute(const QString &name) const
{
    for (const Attribute &a : m_attributes)
        if (a.first == name)
            return true;
    return false;
}

// Returns an empty text both for a missing attribute and for an empty one; hasAttribute() tells
// the two apart.
QString TXmlElement::attribute(const QString &name) const
{
    for (const Attribute &a : m_attributes)
        if (a.first == name)
            return a.second;
    return {};
}

void TXmlElement::setAttribute(const QString &name, const QString &value)
{
    for (Attribute &a : m_attributes) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    appendAttribute(name, value);
}

void TXmlElement::appendAttribute(const QString &name, const QString &value)
{
    m_attributes.append({name, value});
}

// The reference points into the vector, so the next child appended to the same element can make it
// invalid.
TXmlElement &TXmlElement::appendChild(TXmlElement child)
{
    m_children.push_back(std::move(child));
    return m_children.back();
}

const TXmlElement *TXmlElement::firstChild(const QString &name) const
{
    for (const TXmlElement &c : m_children)
        if (c.name() == name)
            return &c;
    return nullptr;
}

namespace {

// Project files nest a few levels; the bound keeps the recursive reader,
// writer and destructor far from the stack's end on hostile files.
constexpr int MaxDepth = 256;

// Expects the reader to stand on a start tag and leaves it on the matching end tag, so the
// caller's loop goes on with the next sibling.
TXmlElement readElement(QXmlStreamReader &reader, int depth)
{
    // The top element is level 1, so level 256 is still read and level 257 throws.
    if (depth > MaxDepth)
        throw EXmlError(QStringLiteral("The elements are nested deeper than %1 levels").arg(MaxDepth),
                        reader.lineNumber());
    TXmlElement element(reader.name().toString());
    element.setLine(reader.lineNumber());
    for (const QXmlStreamAttribute &a : reader.attributes())
        element.appendAttribute(a.qualifiedName().toString(), a.value().toString());
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            element.appendChild(readElement(reader, depth + 1));
            break;
        case QXmlStreamReader::Characters:
            // One text can arrive in several pieces, for example around a comment, so the pieces
            // are joined until the end tag.
            if (!reader.isWhitespace())
                text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (element.children().empty())
                element.setText(text);
            return element;
        default:
            break;
        }
    }
    // Reached when the reader stops before the end tag. The partial element is not used: parse()
    // then finds the reader's error and throws.
    return element;
}

void writeElement(QXmlStreamWriter &writer, const TXmlElement &element)
{
    writer.writeStartElement(element.name());
    for (const TXmlElement::Attribute &a : element.attributes())
        writer.writeAttribute(a.first, a.second);
    if (element.children().empty() && !element.text().isEmpty())
        writer.writeCharacters(element.text());
    for (const TXmlElement &child : element.children())
        writeElement(writer, child);
    writer.writeEndElement();
}

} // namespace

TXmlElement XmlTree::parse(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    TXmlElement root;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && !haveRoot) {
            root = readElement(reader, 1);
            haveRoot = true;
        }
    }
    if (reader.hasError())
        throw EXmlError(reader.errorString(), reader.lineNumber());
    if (!haveRoot)
        throw EXmlError(QStringLiteral("The file holds no XML element"), reader.lineNumber());
    return root;
}

QByteArray XmlTree::write(const TXmlElement &root)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writeElement(writer, root);
    writer.writeEndDocument();
    return out;
}
