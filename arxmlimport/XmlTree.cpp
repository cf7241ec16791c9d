/*
 * Reads an XML document through libxml2's streaming reader into flat arrays. Parse takes one
 * reader event at a time: a start tag appends a node and links it to its parent and previous
 * sibling, an end tag closes it, and text goes into one shared buffer of which a node keeps a
 * span. Names become ids through intern, internText and qualified, which share one table, so equal
 * text has one id whichever way it came in. Parse resets the whole tree first, so ids and views
 * from an earlier document must not be used afterwards.
 */
#include "arxmlimport/XmlTree.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <mutex>

namespace arxml {
namespace {

// libxml2 wants its set-up done before several threads use it; call_once also makes a second
// thread wait until the first has finished.
void initParserOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

void InitXmlParser() { initParserOnce(); }

namespace {

struct TErrorSink
{
    TXmlError first;
    bool have = false;
};

// The parser's own words for its limits name its options and internals
// ("use XML_PARSE_HUGE option", "internal error: Huge input lookup", an
// entity reference loop), which
// mean nothing to a user and point to nothing they can change; those are
// said in this reader's words. Its syntax errors are plain and stay.
QString errorText(const xmlError &e)
{
    const QString text = QString::fromUtf8(e.message ? e.message : "XML error").trimmed();
    if (e.code == XML_ERR_NO_MEMORY)
        return QStringLiteral("Not enough memory to read the file");
    // Asked before the general limits below, so a message that fits both gets the wording about
    // entities.
    if (e.code == XML_ERR_ENTITY_LOOP || text.contains(QLatin1String("entity reference loop"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("amplification"), Qt::CaseInsensitive))
        return QStringLiteral("The file defines entities that refer to each other or grow without bound; "
                              "such a file is not read");
    if (e.code == XML_ERR_INTERNAL_ERROR || e.code == XML_ERR_NAME_TOO_LONG
        || text.contains(QLatin1String("XML_PARSE_HUGE")) || text.contains(QLatin1String("huge"), Qt::CaseInsensitive))
        return QStringLiteral("The file is beyond what the reader takes here "
                              "(a name, text or value too long, or elements nested too deep)");
    return text;
}

void structuredError(void *arg, xmlErrorPtr e)
{
    auto *sink = static_cast<TErrorSink *>(arg);
    // Warnings do not count, and after the first error later ones are ignored, as they are often
    // mere consequences of it.
    if (!e || sink->have || e->level < XML_ERR_ERROR)
        return;
    sink->have = true;
    sink->first.line = e->line;
    sink->first.column = e->int2;
    sink->first.message = errorText(*e);
}

bool isWhitespace(const unsigned char *s)
{
    for (; s && *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n')
            return false;
    return true;
}

} // namespace

// Looks up the address first and the content second. An address is a usable key only while the
// reader's dictionary lives, which is why Parse empties m_pointerIds at its end.
NameId TXmlTree::intern(const unsigned char *text)
{
    if (!text)
        return kNoName;
    // The reader hands out names from its dictionary: one pointer per name.
    auto p = m_pointerIds.find(text);
    if (p != m_pointerIds.end())
        return p->second;
    const std::string_view view(reinterpret_cast<const char *>(text));
    NameId id;
    auto it = m_nameIds.find(view);
    if (it != m_nameIds.end()) {
        id = it->second;
    } else {
        // Each string has its own allocation because m_names and the keys of m_nameIds are views
        // of its characters. Strings held directly in the vector would move when it grows, and
        // short ones would take their characters with them.
        m_nameStore.push_back(std::make_unique<std::string>(view));
        id = NameId(m_names.size());
        m_names.push_back(*m_nameStore.back());
        m_nameIds.emplace(m_names.back(), id);
    }
    m_pointerIds.emplace(text, id);
    return id;
}

NameId TXmlTree::internText(const unsigned char *text)
{
    if (!text)
        return kNoName;
    // Namespace URIs and prefixes live in their declaration, not in the
    // dictionary: they are looked up by content (the last one is kept at hand).
    const char *c = reinterpret_cast<const char *>(text);
    // Compares content with a copy, not addresses, so a run of lookups of the same namespace costs
    // one string comparison each and no hash lookup.
    if (m_lastText.id != kNoName && m_lastText.text == c)
        return m_lastText.id;
    const std::string_view view(c);
    auto it = m_nameIds.find(view);
    NameId id;
    if (it != m_nameIds.end()) {
        id = it->second;
    } else {
        m_nameStore.push_back(std::make_unique<std::string>(view));
        id = NameId(m_names.size());
        m_names.push_back(*m_nameStore.back());
        m_nameIds.emplace(m_names.back(), id);
    }
    m_lastText = {std::string(view), id};
    return id;
}

NameId TXmlTree::qualified(NameId prefix, NameId local)
{
    // Both ids fit one key: prefix 3 and local name 7 give 0x0000000300000007. The cast must come
    // before the shift, as a 32-bit value cannot be shifted by 32.
    const uint64_t key = (uint64_t(prefix) << 32) | local;
    auto it = m_qualifiedIds.find(key);
    if (it != m_qualifiedIds.end())
        return it->second;
    const std::string q = std::string(Name(prefix)) + ":" + std::string(Name(local));
    const NameId id = internText(reinterpret_cast<const unsigned char *>(q.c_str()));
    m_lastText = {};
    m_qualifiedIds.emplace(key, id);
    return id;
}

std::string_view TXmlTree::Attribute(NodeId id, std::string_view localName) const
{
    // The binary search relies on m_attrs being sorted by node, which holds because Parse appends
    // attributes while node ids rise. A kept attribute with an empty value looks the same as an
    // absent one.
    auto it = std::lower_bound(m_attrs.begin(), m_attrs.end(), id, [](const Attr &a, NodeId n) { return a.node < n; });
    for (; it != m_attrs.end() && it->node == id; ++it)
        if (Name(it->localName) == localName)
            return std::string_view(m_text.data() + it->begin, it->length);
    return {};
}

bool TXmlTree::Parse(const QByteArray &data, TXmlError *error, const std::vector<std::string> &keepAttributes,
                     const std::atomic_bool *stop)
{
    initParserOnce();
    *this = TXmlTree();
    TErrorSink sink;
    // Keeps an error the parser has already reported, as it is more exact than the general message
    // passed in here. The false it returns goes straight into ok.
    auto fail = [&](int line, int column, const QString &message) {
        if (!sink.have) {
            sink.have = true;
            sink.first = {line, column, message};
        }
        return false;
    };
    // Without XML_PARSE_NOENT the reader reports references to declared entities as events instead
    // of replacing them, and the loop below can refuse them.
    xmlTextReaderPtr reader =
        xmlReaderForMemory(data.constData(), int(data.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!reader) {
        if (error)
            *error = {0, 0, QStringLiteral("The XML parser could not be started")};
        return false;
    }
    xmlTextReaderSetStructuredErrorHandler(reader, structuredError, &sink);
    // About one element per two tags: reserving that avoids growing (and
    // briefly holding twice) the largest array of the tree.
    m_nodes.reserve(size_t(std::count(data.begin(), data.end(), '<') / 2 + 16));
    m_text.reserve(size_t(data.size() / 6));

    // Both stacks are pushed and popped together. A node stores only its first child and next
    // sibling, so lastChild lets a new child be linked without walking the list.
    std::vector<NodeId> open;       // the elements not yet closed
    std::vector<NodeId> lastChild;  // per open element: its last child so far
    bool ok = true;
    size_t steps = 0;
    int rc;
    while ((rc = xmlTextReaderRead(reader)) == 1) {
        // Polled on every 4096th event, so a short document can finish although stop is set.
        // Relaxed order is enough because no other data is handed over with the flag.
        if (stop && (++steps & 4095) == 0 && stop->load(std::memory_order_relaxed)) {
            ok = fail(0, 0, QStringLiteral("Reading was stopped"));
            break;
        }
        const int type = xmlTextReaderNodeType(reader);
        if (type == XML_READER_TYPE_ELEMENT) {
            // Stops short of kNoNode, which as an id means that there is no node.
            if (m_nodes.size() >= kNoNode - 1) {
                ok = fail(xmlTextReaderGetParserLineNumber(reader), xmlTextReaderGetParserColumnNumber(reader),
                          QStringLiteral("Too many elements"));
                break;
            }
            const NodeId id = NodeId(m_nodes.size());
            Node n;
            // The node's own fields spare the reader's dictionary lookup per
            // name; a name the dictionary does not hold goes the reader's way.
            const xmlNode *current = xmlTextReaderCurrentNode(reader);
            const xmlDoc *doc = current ? current->doc : nullptr;
            if (current && doc && doc->dict && xmlDictOwns(doc->dict, current->name) == 1) {
                n.localName = intern(current->name);
                n.ns = current->ns ? internText(current->ns->href) : kNoName;
                n.name = current->ns && current->ns->prefix ? qualified(internText(current->ns->prefix), n.localName)
                                                            : n.localName;
            } else {
                n.name = intern(xmlTextReaderConstName(reader));
                n.localName = intern(xmlTextReaderConstLocalName(reader));
                n.ns = intern(xmlTextReaderConstNamespaceUri(reader));
            }
            n.line = int32_t(xmlGetLineNo(xmlTextReaderCurrentNode(reader)));
            if (!open.empty()) {
                const NodeId parent = open.back();
                n.parent = parent;
                // This reference must not be used after the push_back below, which may move the
                // nodes.
                Node &p = m_nodes[parent];
                // A parent with elements holds no text worth keeping: drop what it gathered.
                if (p.firstChild == kNoNode && p.textLength && p.textBegin + p.textLength == m_text.size()) {
                    // For example, 3 bytes of indentation gathered at offset 100 end at 103, the
                    // end of the buffer, so the buffer is cut back to 100.
                    m_text.resize(p.textBegin);
                    p.textLength = 0;
                }
                p.flags |= FlagChildNodes;
                if (lastChild.back() == kNoNode)
                    p.firstChild = id;
                else
                    m_nodes[lastChild.back()].nextSibling = id;
                lastChild.back() = id;
            } else if (m_root == kNoNode) {
                m_root = id;
            }
            if (!keepAttributes.empty() && xmlTextReaderHasAttributes(reader) == 1) {
                for (int a = xmlTextReaderMoveToFirstAttribute(reader); a == 1;
                     a = xmlTextReaderMoveToNextAttribute(reader)) {
                    const char *local = reinterpret_cast<const char *>(xmlTextReaderConstLocalName(reader));
                    bool keep = false;
                    for (const std::string &k : keepAttributes)
                        keep = keep || (local && k == local);
                    if (!keep)
                        continue;
                    const char *value = reinterpret_cast<const char *>(xmlTextReaderConstValue(reader));
                    const std::string_view v(value ? value : "");
                    m_attrs.push_back({id, intern(xmlTextReaderConstLocalName(reader)), uint32_t(m_text.size()),
                                       uint32_t(v.size())});
                    m_text.append(v);
                }
                // The loop leaves the reader on an attribute, but whether the element is empty has
                // to be asked of the element itself.
                xmlTextReaderMoveToElement(reader);
            }
            const bool empty = xmlTextReaderIsEmptyElement(reader) == 1;
            m_nodes.push_back(n);
            // A self-closing element gets no end event. If it were put on the stack, its next
            // sibling would become its child.
            if (!empty) {
                open.push_back(id);
                lastChild.push_back(kNoNode);
            }
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            if (!open.empty()) {
                open.pop_back();
                lastChild.pop_back();
            }
        } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
                   type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
            if (open.empty())
                continue;
            Node &p = m_nodes[open.back()];
            const unsigned char *value = xmlTextReaderConstValue(reader);
            const bool blank = isWhitespace(value);
            // Indentation between elements is not a child node (as with a DOM
            // that drops whitespace-only text).
            if (blank && p.firstChild != kNoNode)
                continue;
            // Indentation before the first child element sets HasText too, so the flag alone does
            // not mark a text element; IsTextElement also asks that there be no child element.
            p.flags |= FlagChildNodes | HasText;
            if (p.firstChild != kNoNode)
                continue;  // mixed content: only the flag matters
            const std::string_view v(reinterpret_cast<const char *>(value ? value : (const unsigned char *)""));
            if (p.textLength == 0)
                p.textBegin = uint32_t(m_text.size());
            // Text can arrive in pieces, for instance around a comment or a CDATA section. A first
            // piece of 2 bytes at offset 40 ends at 42; a second of 3 bytes is appended there, and
            // the span runs from 40 to 45.
            if (p.textBegin + p.textLength == m_text.size()) {
                m_text.append(v);
                p.textLength += uint32_t(v.size());
            }
        } else if (type == XML_READER_TYPE_COMMENT || type == XML_READER_TYPE_PROCESSING_INSTRUCTION) {
            if (!open.empty())
                m_nodes[open.back()].flags |= FlagChildNodes | HasOther;
        } else if (type == XML_READER_TYPE_DOCUMENT_TYPE || type == XML_READER_TYPE_ENTITY_REFERENCE ||
                   type == XML_READER_TYPE_ENTITY) {
            // The parser has read ahead: name the declaration's own place.
            int line = xmlTextReaderGetParserLineNumber(reader), column = xmlTextReaderGetParserColumnNumber(reader);
            const qsizetype at = data.indexOf("<!DOCTYPE");
            if (type == XML_READER_TYPE_DOCUMENT_TYPE && at >= 0) {
                line = int(data.left(at).count('\n')) + 1;
                column = int(at - data.lastIndexOf('\n', at - 1));
            }
            ok = fail(line, column, QStringLiteral("DTD not allowed"));
            break;
        }
    }
    // A break leaves rc at 1, so ok is asked first; otherwise 0 is the regular end and a negative
    // value a parser error.
    if (ok && rc != 0)
        ok = fail(xmlTextReaderGetParserLineNumber(reader), xmlTextReaderGetParserColumnNumber(reader),
                  QStringLiteral("The XML document is not well-formed"));
    // The handler may have stored an error although the loop ended with 0; such a document is
    // refused as well.
    if (ok && sink.have)
        ok = false;
    if (ok && m_root == kNoNode)
        ok = fail(0, 0, QStringLiteral("The document holds no element"));
    xmlFreeTextReader(reader);
    // Whitespace-only texts of containers are gone; a text element keeps its blanks.
    for (Node &n : m_nodes)
        if (n.firstChild != kNoNode)
            n.textLength = 0;
    if (!ok) {
        if (error)
            *error = sink.first;
        m_nodes.clear();
        m_root = kNoNode;
    }
    // These addresses belonged to the dictionary of the freed reader and may be reused for other
    // names. m_nameIds stays, as Find needs it.
    m_pointerIds.clear();
    m_qualifiedIds.clear();
    m_lastText = {};
    return ok;
}

} // namespace arxml
