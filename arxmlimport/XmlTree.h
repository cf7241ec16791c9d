#pragma once
// A parsed XML document as a compact arena: element nodes only (comments,
// processing instructions and text are flags and spans of their element),
// names and namespace URIs interned, texts kept as UTF-8 spans of one buffer.
// Built by libxml2's streaming reader with network access off; a document
// type declaration or an entity reference is refused, so no entity is ever
// expanded and no outside file is ever opened.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace arxml {

using NodeId = uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;
using NameId = uint32_t;
inline constexpr NameId kNoName = 0xFFFFFFFFu;

// Readies libxml2 once per process; parsing does it on first use as well.
void InitXmlParser();

// Where and why a document could not be read.
struct TXmlError
{
    int line = 0;    // 1-based, 0 when unknown
    int column = 0;  // 1-based, 0 when unknown
    QString message;
};

class TXmlTree
{
public:
    struct Node
    {
        NameId name = kNoName;       // qualified name as written ("ar:SHORT-NAME")
        NameId localName = kNoName;  // without prefix
        NameId ns = kNoName;         // namespace URI; kNoName without one
        NodeId parent = kNoNode;
        NodeId firstChild = kNoNode;
        NodeId nextSibling = kNoNode;
        uint32_t textBegin = 0;
        uint32_t textLength = 0;
        int32_t line = 0;
        uint8_t flags = 0;
    };
    enum : uint8_t { FlagChildNodes = 1, HasText = 2, HasOther = 4 };

    // Parses `data`. False with `error` set for a document that is not
    // well-formed, has a DTD or an entity reference, is nested too deep,
    // or when `stop` was raised. `keepAttributes`: the local names of the
    // attributes to keep (the others are dropped to keep the tree small).
    bool Parse(const QByteArray &data, TXmlError *error, const std::vector<std::string> &keepAttributes = {},
               const std::atomic_bool *stop = nullptr);

    NodeId Root() const { return m_root; }
    size_t NodeCount() const { return m_nodes.size(); }
    const Node &At(NodeId id) const { return m_nodes[id]; }
    NodeId Parent(NodeId id) const { return m_nodes[id].parent; }
    NodeId FirstChild(NodeId id) const { return m_nodes[id].firstChild; }
    NodeId NextSibling(NodeId id) const { return m_nodes[id].nextSibling; }
    bool HasChildNodes(NodeId id) const { return m_nodes[id].flags & FlagChildNodes; }
    // Whether the element holds text and nothing else (no element, comment
    // or processing instruction).
    bool IsTextElement(NodeId id) const
    {
        const Node &n = m_nodes[id];
        return (n.flags & HasText) && !(n.flags & HasOther) && n.firstChild == kNoNode;
    }
    std::string_view Text(NodeId id) const
    {
        const Node &n = m_nodes[id];
        return std::string_view(m_text.data() + n.textBegin, n.textLength);
    }
    QString TextString(NodeId id) const
    {
        const std::string_view t = Text(id);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    // The value of a kept attribute (by local name), empty when absent.
    std::string_view Attribute(NodeId id, std::string_view localName) const;

    // The id of an interned name, kNoName when no node carries it.
    NameId Find(std::string_view name) const
    {
        auto it = m_nameIds.find(name);
        return it == m_nameIds.end() ? kNoName : it->second;
    }
    std::string_view Name(NameId id) const { return id == kNoName ? std::string_view() : m_names[id]; }
    size_t NameCount() const { return m_names.size(); }
    int Line(NodeId id) const { return m_nodes[id].line; }

private:
    // Kept attributes, in node order (few elements have any).
    struct Attr
    {
        NodeId node;
        NameId localName;
        uint32_t begin, length;
    };
    NameId intern(const unsigned char *text);  // a string of the parser's dictionary
    NameId internText(const unsigned char *text);
    NameId qualified(NameId prefix, NameId local);

    std::vector<Node> m_nodes;
    std::vector<Attr> m_attrs;
    std::string m_text;
    std::vector<std::string_view> m_names;
    std::vector<std::unique_ptr<std::string>> m_nameStore;
    std::unordered_map<std::string_view, NameId> m_nameIds;
    std::unordered_map<const unsigned char *, NameId> m_pointerIds;  // the parser's own dictionary
    std::unordered_map<uint64_t, NameId> m_qualifiedIds;             // (prefix, local name)
    struct
    {
        std::string text;
        NameId id = kNoName;
    } m_lastText;
    NodeId m_root = kNoNode;
};

} // namespace arxml
