/*
 * Turns an ARXML document into one CAN matrix per cluster. ReadArxmlFile loads the bytes and
 * passes them to ReadArxmlData, which parses them into a tree and runs one TReader over it. The
 * reader fixes the accepted namespace and indexes the named elements so that references can be
 * followed. Then it reads frames with their signals, receivers, ECUs and start values, in this
 * order, because the later steps look up what the earlier ones recorded. A document with nothing
 * to import is logged and gives false; unreadable input, a malformed integer, a stop request or a
 * repeated cluster name throws EArxmlError.
 */
#include "arxmlimport/arxml_impl.h"

#include "arxmlimport/XmlTree.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <unordered_map>

namespace arxml {
namespace {

using canmatrix::TcanFrame;
using canmatrix::TcanMatrix;
using canmatrix::TcanPairs;
using canmatrix::TcanSignal;
using NodeList = std::vector<NodeId>;
using OptList = std::optional<NodeList>;
// Stands for a missing element. The child lookups accept it and hand it on, so a chain of them
// needs one test at its end instead of one per step.
constexpr NodeId none = kNoNode;

QString str(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

// Folds only the letters a to z; other bytes, such as those of a multi-byte UTF-8 character, have
// to be identical. b must end with a zero byte.
bool equalsIgnoringCase(std::string_view a, const char *b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = char(x - 32);
        if (y >= 'a' && y <= 'z')
            y = char(y - 32);
        if (x != y)
            return false;
    }
    // Both texts must be used up: "IN" against "INOUT" leaves the loop at i = 2 with b[2] still
    // set, so it is no match.
    return i == a.size() && !b[i];
}

// The result is a view into the caller's characters, not a copy, and is empty for text made of
// blanks only.
std::string_view trimmed(std::string_view v)
{
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\r' || v.front() == '\n'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n'))
        v.remove_suffix(1);
    return v;
}

// An integer in AUTOSAR's notation: decimal with an optional sign, "0x"/"0X" hexadecimal,
// "0b"/"0B" binary, a leading "0" octal ("013" is 11). Blanks around it are ignored.
bool parseArInteger(std::string_view text, int32_t &out)
{
    std::string_view v = trimmed(text);
    bool negative = false;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    int base = 10;
    // A prefix counts only with something behind it. A bare "0x" falls to the octal case, where
    // the remaining "x" is refused, and a single "0" stays decimal.
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
        base = 16, v.remove_prefix(2);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'b' || v[1] == 'B'))
        base = 2, v.remove_prefix(2);
    else if (v.size() > 1 && v[0] == '0')
        base = 8, v.remove_prefix(1);
    // from_chars accepts a minus of its own, so a second sign as in "--5" or "0x-5" has to be
    // refused before the call.
    if (v.empty() || v.front() == '+' || v.front() == '-')
        return false;
    int64_t value = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), value, base);
    // The whole text must have been used: "12a" and "1.5" stop early and fail, as does "08", whose
    // 8 is no octal digit.
    if (r.ec != std::errc() || r.ptr != v.data() + v.size())
        return false;
    value = negative ? -value : value;
    // Tested after the sign is applied, so "-2147483648" passes while "2147483648" does not. out
    // is written only on success; callers may rely on their earlier value after a failure.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    out = int32_t(value);
    return true;
}

// SHORT-NAMEs compare ignoring case: the index keys are folded.
void fold(std::string_view name, std::string &out)
{
    out.clear();
    bool ascii = true;
    for (char c : name)
        ascii = ascii && (unsigned char)c < 0x80;
    // Plain ASCII names are folded byte by byte into the reused buffer; only the others pay for
    // the conversion to QString and back.
    if (ascii) {
        for (char c : name)
            out.push_back(c >= 'A' && c <= 'Z' ? char(c + 32) : c);
        return;
    }
    out = str(name).toCaseFolded().toStdString();
}

// The index of named elements: per tree node its element, and one hash from
// (parent node, folded SHORT-NAME) to the first child of that name.
class TarTree
{
public:
    static constexpr uint32_t kRoot = 0;
    // The root takes number 0 and has no element of its own, so an empty path resolves to none.
    TarTree() { m_elements.push_back(none); }
    uint32_t Add(uint32_t parent, std::string_view name, NodeId element)
    {
        const uint32_t id = uint32_t(m_elements.size());
        m_elements.push_back(element);
        key(parent, name);
        // try_emplace leaves an existing entry alone. A second sibling of the same name still gets
        // its own number, and its descendants hang on that number, but a path by this name leads
        // to the first one.
        m_children.try_emplace(m_key, id);
        return id;
    }
    // The first child of that name (ignoring case), or -1.
    int64_t Find(uint32_t parent, std::string_view name) const
    {
        key(parent, name);
        auto it = m_children.find(m_key);
        return it == m_children.end() ? -1 : int64_t(it->second);
    }
    // node must be a number given out by Add or kRoot; the -1 of Find has to be sorted out before.
    NodeId Element(uint32_t node) const { return m_elements[node]; }

private:
    void key(uint32_t parent, std::string_view name) const
    {
        fold(name, m_fold);
        // The parent's number comes first in a fixed width, so two different pairs of parent and
        // name cannot give the same key.
        m_key.assign(reinterpret_cast<const char *>(&parent), sizeof parent);
        m_key.append(m_fold);
    }
    std::vector<NodeId> m_elements;
    std::unordered_map<std::string, uint32_t> m_children;
    // Scratch buffers that keep their capacity between lookups. Because even the const Find writes
    // them, one index must not be searched from two threads at once.
    mutable std::string m_key, m_fold;
};

// Holds the state of a single read: the namespace filter, the index of names, and the tables
// through which ECUs and receivers find the frames and signals read before. It keeps references to
// the tree and the context, so both have to outlive it.
class TReader
{
public:
    // context.log is dereferenced here and must be set; progress and stop may be null and are
    // tested where they are used.
    TReader(const TXmlTree &tree, const TReadContext &context) : t(tree), ctx(context), log(*context.log) {}
    bool Read(const QString &fileName, const TReadOptions &options, canmatrix::TcanClusters &clusters);

private:
    // ---- names and lookups -------------------------------------------------------------
    struct Key
    {
        // Ids of the name itself and of the name with "-REF" appended. Either may be kNoName,
        // which matches no element.
        NameId name = kNoName, ref = kNoName;
    };
    // Lookups name their elements by literals: a small cache by the
    // literal's address spares a hash lookup per call.
    const Key &key(const char *literal)
    {
        // Eight neighbouring addresses share a slot: 0x1238 shifted by 3 is 0x247, masked to slot
        // 0x47, and 0x1A38 lands there too. Such a clash only overwrites the slot, as m_keys keeps
        // each entry. Both tables compare the pointer, so callers must pass string literals and
        // not the buffer of a temporary string.
        Slot &slot = m_keyCache[(reinterpret_cast<uintptr_t>(literal) >> 3) & (kKeyCache - 1)];
        if (slot.literal == literal)
            return slot.key;
        auto it = m_keys.find(literal);
        if (it == m_keys.end())
            it = m_keys.emplace(literal, Key{t.Find(literal), t.Find(std::string(literal) + "-REF")}).first;
        slot = {literal, it->second};
        // The reference is into the slot and holds until another literal falls on it, so a caller
        // must not look up a second name while still using the first.
        return slot.key;
    }
    // Compares name ids, never text, and takes an element by its name or by its local name, so a
    // prefix on the tags makes no difference.
    bool matches(NodeId n, NameId name) const
    {
        if (name == kNoName)
            return false;
        const TXmlTree::Node &x = t.At(n);
        if (x.name != name && x.localName != name)
            return false;
        // Without a namespace on the root this test is off. With one, an element must carry a
        // namespace that Read has flagged as equal to it.
        return m_ns.empty() || (x.ns != kNoName && m_nsOk[x.ns]);
    }
    bool isText(NodeId n) const { return n != none && t.IsTextElement(n); }
    std::string_view text(NodeId n) const { return isText(n) ? t.Text(n) : std::string_view(); }
    QString qtext(NodeId n) const { return str(text(n)); }
    // An integer where a real number may stand as well: false for anything else.
    bool textInt(NodeId n, int32_t &v) const { return isText(n) && parseArInteger(text(n), v); }
    // An element that must hold an integer: false when it is missing or empty; any other text
    // ends the read with an error naming the element, its text and its line.
    bool intOf(NodeId n, int32_t &v) const;
    // The same as a value for the matrix: the integer, or the element's text when it has none.
    QVariant intValue(NodeId n) const;
    bool textReal(NodeId n, double &v) const { return isText(n) && canmatrix::conv::parseReal(qtext(n), v); }

    NodeId resolve(std::string_view path) const;
    NodeId child(NodeId e, const char *name);
    // The "<name>-REF" child of e, resolved or not; none when it has none.
    NodeId refElement(NodeId e, const char *name);
    NodeId child(NodeId e, const char *a, const char *b) { return child(child(e, a), b); }
    // nullopt means that e itself is missing; an empty list means that e exists but holds nothing
    // of that name. Entries may be none where a reference leads nowhere.
    OptList children(NodeId e, const char *name);
    NodeList childrenOrEmpty(NodeId e, const char *name) { return children(e, name).value_or(NodeList()); }
    OptList childrenByPath(NodeId e, std::initializer_list<const char *> path);
    void findChildren(NodeId parent, NameId name, NodeList &out) const;
    NodeList findChildren(NodeId parent, const char *name) { NodeList r; findChildren(parent, key(name).name, r); return r; }
    // Only the elements of that kind: version 3 packages mix kinds in one ELEMENTS.
    NodeList findElements(NodeId parent, const char *name)
    {
        NodeList r = findChildren(parent, name);
        // findChildren also takes the siblings of other names that follow its first hit, so they
        // are removed here.
        const NameId k = key(name).name;
        r.erase(std::remove_if(r.begin(), r.end(), [&](NodeId n) { return !matches(n, k); }), r.end());
        return r;
    }
    QString shortName(NodeId e);
    QString description(NodeId e);
    NodeId ancestor(NodeId e, int n) const;
    void buildIndex(NodeId element, uint32_t node);

    // ---- the steps of a read -----------------------------------------------------------
    // Only grows during a read, also when a second cluster starts its frames again at 25.
    void progress(int percent)
    {
        if (ctx.progress && ctx.progress->load(std::memory_order_relaxed) < percent)
            ctx.progress->store(percent, std::memory_order_relaxed);
    }
    // Polled before each cluster and each frame triggering, so a stop takes effect between two
    // frames and leaves the read by an exception.
    void checkStop() const
    {
        if (ctx.stop && ctx.stop->load(std::memory_order_relaxed))
            throw EArxmlError(QStringLiteral("Reading was stopped"));
    }
    std::unique_ptr<TcanMatrix> newMatrix(const canmatrix::TcanClusters &clusters);
    std::unique_ptr<TcanFrame> readFrame(NodeId trig, int index);
    void readTiming(NodeId pdu, TcanFrame &frame);
    void readMappings(NodeId ipdu, TcanFrame &frame, const QVariant &mux);
    void getSignals(const NodeList &mappings, TcanFrame &frame, const QVariant &mux);
    void readSignalGroup(NodeId group, const OptList &members, TcanFrame &frame);
    void readScales(NodeId cm, std::map<int32_t, QString> &values, double &factor,
                    double &offset, std::optional<double> &lo, std::optional<double> &hi, const QString &name);
    void readReceivers(NodeId channel);
    std::unique_ptr<canmatrix::TcanBoardUnit> readEcu(NodeId ecu);
    void startValues(TcanMatrix &matrix);
    void addOwner(const QString &ipdu, const QString &owner);

    const TXmlTree &t;
    const TReadContext &ctx;
    canmatrix::TcanLogger &log;
    std::unordered_map<const char *, Key> m_keys;
    struct Slot
    {
        const char *literal = nullptr;
        Key key;
    };
    static constexpr size_t kKeyCache = 256;
    Slot m_keyCache[kKeyCache];
    // The namespace of the root element; empty switches the namespace test off.
    std::string m_ns;
    // Indexed by name id: not zero where that name equals m_ns ignoring case, so that matches
    // compares no strings.
    std::vector<char> m_nsOk;
    TarTree m_index;
    NodeId m_autosar = none;
    QString m_frameName;  // of the frame being read, for messages
    QString m_fileName;   // of the file being read, for messages
    // From a PDU element to the names of the frames that carry it. readFrame fills it, and readEcu
    // uses it to find the frames an ECU sends.
    std::unordered_map<NodeId, QStringList> m_pduFrameNames;
    // every signal read for a system signal: a PDU in two frames gives two
    std::unordered_map<NodeId, std::vector<TcanSignal *>> m_systemSignals;
    // From the short name of an I-PDU used as a static or dynamic part to that of the multiplexed
    // PDU holding it.
    QHash<QString, QString> m_ipduOwners;
    QHash<QString, TcanFrame *> m_framesByName;  // folded: the first frame of a name, as FrameByName finds it
};

// ---- lookups -----------------------------------------------------------------------------

bool TReader::intOf(NodeId n, int32_t &v) const
{
    // Blanks alone count as empty, so the caller's default is used instead of the read ending. v
    // is left untouched in that case.
    if (!isText(n) || trimmed(text(n)).empty())
        return false;
    if (parseArInteger(text(n), v))
        return true;
    throw EArxmlError(QStringLiteral("%1: \"%2\" is no integer").arg(str(t.Name(t.At(n).localName)), qtext(n)), t.Line(n));
}

QVariant TReader::intValue(NodeId n) const
{
    int32_t v = 0;
    // For a missing element this is a QVariant holding an empty string. Text that is neither blank
    // nor an integer does not get this far, as intOf throws.
    return intOf(n, v) ? QVariant(v) : QVariant(qtext(n));
}

// Follows a reference path one name at a time, starting at the root of the index even when the
// path has no leading slash; it is not taken relative to the element holding it.
NodeId TReader::resolve(std::string_view path) const
{
    int64_t node = TarTree::kRoot;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = trimmed(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // The leading slash gives an empty first part: "/Pkg/Frame" is split into "", "Pkg" and
        // "Frame". Blanks around the path vanish here as well.
        if (part.empty())
            continue;
        // A name was not found but more follow, so the search ends; when the last name fails, the
        // return below catches it.
        if (node < 0)
            return none;
        node = m_index.Find(uint32_t(node), part);
    }
    return node < 0 ? none : m_index.Element(uint32_t(node));
}

// A direct child of that name wins over a reference, even over one standing before it. Otherwise
// the first "-REF" child is followed: child(trig, "FRAME") with a FRAME-REF of "/Pkg/Engine"
// returns the element of that path. The result may thus lie anywhere in the tree, and its parent
// need not be e.
NodeId TReader::child(NodeId e, const char *name)
{
    if (e == none || !t.HasChildNodes(e))
        return none;
    const Key &k = key(name);
    NodeId ref = none;
    for (NodeId c = t.FirstChild(e); c != none; c = t.NextSibling(c)) {
        if (matches(c, k.name))
            return c;
        if (ref == none && matches(c, k.ref))
            ref = c;
    }
    return ref == none ? none : resolve(text(ref));
}

NodeId TReader::refElement(NodeId e, const char *name)
{
    if (e == none)
        return none;
    const NameId ref = key(name).ref;
    for (NodeId c = t.FirstChild(e); c != none; c = t.NextSibling(c))
        if (matches(c, ref))
            return c;
    return none;
}

// Searches depth first and stops at the first hit on a level: that element and all siblings after
// it are taken, whatever their names. Among the children A, X and Y a search for X gives X and Y.
// Only when a level has no hit are its children searched, and the finds of several branches are
// then joined in document order.
void TReader::findChildren(NodeId parent, NameId name, NodeList &out) const
{
    if (name == kNoName)
        return;
    for (NodeId c = t.FirstChild(parent); c != none; c = t.NextSibling(c))
        if (matches(c, name)) {
            for (; c != none; c = t.NextSibling(c))
                out.push_back(c);
            return;
        }
    for (NodeId c = t.FirstChild(parent); c != none; c = t.NextSibling(c))
        if (t.FirstChild(c) != none)
            findChildren(c, name, out);
}

// Elements standing in place are preferred; only when there are none at any depth are the
// references of that name collected and resolved.
OptList TReader::children(NodeId e, const char *name)
{
    if (e == none)
        return std::nullopt;
    const Key &k = key(name);
    NodeList r;
    findChildren(e, k.name, r);
    if (!r.empty())
        return r;
    NodeList refs;
    findChildren(e, k.ref, refs);
    // One entry per collected element, none included where a path leads nowhere, so callers have
    // to test each entry. An element without text is looked up by its own name instead.
    for (NodeId ref : refs)
        r.push_back(isText(ref) ? resolve(t.Text(ref)) : resolve(t.Name(t.At(ref).name)));
    return r;
}

// All steps but the last are taken with child, the last with children. For INIT-VALUE, VALUE this
// is one INIT-VALUE and then the list of VALUE elements below it. The path needs at least one
// step, as last would otherwise stay null.
OptList TReader::childrenByPath(NodeId e, std::initializer_list<const char *> path)
{
    const char *last = nullptr;
    for (const char *step : path) {
        if (last)
            e = child(e, last);
        last = step;
    }
    return children(e, last);
}

// Looks at direct children only and follows no reference, so an unnamed element gives an empty
// string and not the name of something nested in it.
QString TReader::shortName(NodeId e)
{
    if (e == none)
        return QString();
    const NameId sn = key("SHORT-NAME").name;
    for (NodeId c = t.FirstChild(e); c != none; c = t.NextSibling(c))
        if (matches(c, sn))
            return qtext(c);
    return QString();
}

QString TReader::description(NodeId e)
{
    const NodeId d = child(e, "DESC");
    if (d == none)
        return QString();
    const NameId l2 = key("L-2").name;
    NodeId de = none, en = none, first = none;
    for (NodeId c = t.FirstChild(d); c != none; c = t.NextSibling(c)) {
        if (!matches(c, l2))
            continue;
        if (first == none)
            first = c;
        const std::string_view lang = t.Attribute(c, "L");
        if (de == none && lang == "DE")
            de = c;
        if (en == none && lang == "EN")
            en = c;
    }
    // German text is preferred, then English, then the first L-2 of whatever language: with FR, EN
    // and DE present the DE text is returned. With no L-2 at all the result is empty.
    return qtext(de != none ? de : en != none ? en : first);
}

NodeId TReader::ancestor(NodeId e, int n) const
{
    for (; e != none && n > 0; --n)
        e = t.Parent(e);
    return e;
}

// An element with a SHORT-NAME opens a new level; one without is passed through, and its named
// descendants hang on the nearest named ancestor. A package "Pkg" with an unnamed ELEMENTS holding
// a frame "Engine" therefore gives the path "/Pkg/Engine".
void TReader::buildIndex(NodeId element, uint32_t node)
{
    const NameId sn = key("SHORT-NAME").name;
    for (NodeId c = t.FirstChild(element); c != none; c = t.NextSibling(c)) {
        if (!t.HasChildNodes(c))
            continue;
        NodeId name = none;
        for (NodeId g = t.FirstChild(c); g != none && name == none; g = t.NextSibling(g))
            if (matches(g, sn))
                name = g;
        if (name != none)
            buildIndex(c, m_index.Add(node, text(name), c));
        else
            buildIndex(c, node);
    }
}

// ---- the read ----------------------------------------------------------------------------

std::unique_ptr<TcanMatrix> TReader::newMatrix(const canmatrix::TcanClusters &clusters)
{
    // Declares the attributes that readTiming, readEcu, getSignals and startValues fill later; the
    // names here and there have to agree.
    auto m = std::make_unique<TcanMatrix>(&clusters);
    m->AddBUDefines(QStringLiteral("NWM-Stationsadresse"), QStringLiteral("HEX 0 63"));
    m->AddBUDefines(QStringLiteral("NWM-Knoten"), QStringLiteral("ENUM  \"nein\",\"ja\""));
    m->AddFrameDefines(QStringLiteral("GenMsgCycleTime"), QStringLiteral("INT 0 65535"));
    m->AddFrameDefines(QStringLiteral("GenMsgDelayTime"), QStringLiteral("INT 0 65535"));
    m->AddFrameDefines(QStringLiteral("GenMsgNrOfRepetitions"), QStringLiteral("INT 0 65535"));
    m->AddFrameDefines(QStringLiteral("GenMsgStartValue"), QStringLiteral("STRING"));
    m->AddFrameDefines(QStringLiteral("GenMsgStartDelayTime"), QStringLiteral("INT 0 65535"));
    // The order of these names is fixed by readTiming, which stores positions: 0 is cyclicX, 1 is
    // spontanX and 5 is cyclicAndSpontanWithDelay. A new name inserted before the end would shift
    // them.
    m->AddFrameDefines(QStringLiteral("GenMsgSendType"),
                       QStringLiteral("ENUM  \"cyclicX\",\"spontanX\",\"cyclicIfActiveX\",\"spontanWithDelay\","
                                      "\"cyclicAndSpontanX\",\"cyclicAndSpontanWithDelay\",\"spontanWithRepitition\","
                                      "\"cyclicIfActiveAndSpontanWD\",\"cyclicIfActiveFast\","
                                      "\"cyclicWithRepeatOnDemand\",\"none\""));
    m->AddSignalDefines(QStringLiteral("GenSigStartValue"), QStringLiteral("HEX 0 4294967295"));
    return m;
}

// Gives false, with an error in the log, when the document is not AUTOSAR, has no CAN cluster or
// yields no frame. Errors thrown on the way leave the matrix being built to its unique_ptr, so it
// is destroyed and not handed out half filled.
bool TReader::Read(const QString &fileName, const TReadOptions &options, canmatrix::TcanClusters &clusters)
{
    const bool ignoreCluster = options.value(QStringLiteral("arxmlIgnoreClusterInfo"), false);
    m_fileName = fileName;
    const NodeId root = t.Root();
    const NameId autosar = t.Find("AUTOSAR");
    if (root == none || (t.At(root).name != autosar && t.At(root).localName != autosar)) {
        log.error(QStringLiteral("File '%1' not supported").arg(fileName));
        progress(100);
        return false;
    }
    m_autosar = root;
    m_ns = std::string(t.Name(t.At(root).ns));
    // One flag for each name id, worked out once for the whole document. It has to be ready before
    // the first call of matches, which reads it.
    m_nsOk.assign(t.NameCount(), 0);
    if (!m_ns.empty())
        for (NameId i = 0; i < t.NameCount(); ++i)
            m_nsOk[i] = equalsIgnoringCase(t.Name(i), m_ns.c_str());

    // Only what lies below TOP-LEVEL-PACKAGES is indexed when the root has one, so a named element
    // beside it cannot be reached by a path.
    NodeId top = none;
    const NameId tlp = key("TOP-LEVEL-PACKAGES").name;
    for (NodeId c = t.FirstChild(root); c != none && top == none; c = t.NextSibling(c))
        if (matches(c, tlp))
            top = c;
    if (top == none)
        top = root;
    log.debug(QStringLiteral("Build arTree ..."));
    // References can be followed from here on; before this, child would resolve each of them to
    // none.
    buildIndex(top, TarTree::kRoot);
    progress(20);
    log.debug(QStringLiteral("Build arTree done"));

    // When cluster information is ignored, the root stands in as a single nameless cluster, and
    // the triggerings found in the document go into one matrix.
    const NodeList clusterElements = ignoreCluster ? NodeList{root} : findElements(root, "CAN-CLUSTER");
    // An ECU extract, a file without CAN, or one in a namespace or version not read here: nothing
    // to import, and the user is told so rather than shown an empty list.
    if ((ignoreCluster ? findElements(root, "CAN-FRAME-TRIGGERING").empty() && findElements(root, "CAN-CLUSTER").empty()
                       : clusterElements.empty())) {
        log.error(QStringLiteral("File '%1': no CAN cluster found").arg(fileName));
        progress(100);
        return false;
    }
    for (NodeId cl : clusterElements) {
        checkStop();
        std::unique_ptr<TcanMatrix> m = newMatrix(clusters);
        QString clusterName;
        OptList triggerings;
        NodeId channel = none;
        if (ignoreCluster) {
            triggerings = findElements(cl, "CAN-FRAME-TRIGGERING");
        } else {
            clusterName = shortName(cl);
            // Version 4 nests the channels in CAN-CLUSTER-VARIANTS/CAN-CLUSTER-CONDITIONAL.
            const NodeList found = findChildren(cl, "PHYSICAL-CHANNELS");
            // The search for the channel list goes down any number of levels, so the extra nesting
            // needs no path of its own; the first list found is used.
            const NodeId channels = found.empty() ? none : found.front();
            if (channels == none)
                log.error(QStringLiteral("PHYSICAL-CHANNELS not found"));
            channel = child(channels, "PHYSICAL-CHANNEL");
            if (channel == none)
                channel = child(channels, "CAN-PHYSICAL-CHANNEL");
            if (channel == none && channels != none)
                log.error(QStringLiteral("PHYSICAL-CHANNEL not found"));
            triggerings = children(channel, "CAN-FRAME-TRIGGERING");
        }
        // Missing only when there is no channel, as children was then given none. A channel
        // without triggerings passes with an empty list and gives a matrix without frames.
        if (!triggerings) {
            log.error(QStringLiteral("CAN-FRAME-TRIGGERING not found"));
            continue;
        }
        log.debug(QStringLiteral("CAN-FRAME-TRIGGERING, %1 frames found").arg(triggerings->size()));
        // Owners found for the previous cluster would otherwise redirect equal I-PDU names of this
        // one.
        m_ipduOwners.clear();
        const int n = int(triggerings->size());
        for (int k = 0; k < n; ++k) {
            checkStop();
            // Frames take the span from 25 to below 60: with 70 frames the last one gives 69 * 35
            // / 70 + 25 = 59. An empty list does not enter the loop, so n is not 0 here.
            progress(k * 35 / n + 25);
            if ((*triggerings)[size_t(k)] == none)
                continue;
            // readFrame gives null for a triggering whose frame reference leads nowhere; the
            // frames after it are still read.
            if (std::unique_ptr<TcanFrame> f = readFrame((*triggerings)[size_t(k)], k))
                m->Frames().AddFrame(std::move(f));
        }
        // Runs after the frames because it looks up the signals they recorded. With the cluster
        // ignored there is no channel to take signal triggerings from.
        if (!ignoreCluster)
            readReceivers(channel);
        progress(75);
        // ECUs are searched from the root and not below the cluster, so with two clusters both
        // matrices get the same units.
        const NodeList ecus = findElements(root, "ECU-INSTANCE");
        m_framesByName.clear();
        // Runs backwards because insert replaces an earlier entry: with "Abc" at 0 and "ABC" at 1,
        // frame 1 goes in first and frame 0 then takes its place. readEcu needs this table, so it
        // is built before the ECUs are read.
        for (int i = m->Frames().Count() - 1; i >= 0; --i)
            m_framesByName.insert(m->Frames().Frame(i)->Name().toCaseFolded(), m->Frames().Frame(i));
        for (size_t k = 0; k < ecus.size(); ++k) {
            progress(int(k * 15 / ecus.size()) + 75);
            std::unique_ptr<canmatrix::TcanBoardUnit> u = readEcu(ecus[k]);
            const NodeId l2 = child(ecus[k], "DESC", "L-2");
            if (isText(l2))
                u->SetComment(qtext(l2));
            m->BoardUnits().AddUnit(std::move(u));
        }
        progress(90);
        // Needs the frames with all their signals and start values in place.
        startValues(*m);
        progress(95);
        if (!clusters.Add(clusterName, std::move(m)))
            throw EArxmlError(QStringLiteral("The cluster '%1' is defined twice").arg(clusterName));
    }
    progress(100);
    bool anyFrame = false;
    for (int i = 0; i < clusters.Count() && !anyFrame; ++i)
        anyFrame = clusters.Matrix(i)->Frames().Count() > 0;
    // Clusters without a single frame import nothing: say so rather than
    // offer an empty list.
    if (clusters.Count() > 0 && !anyFrame) {
        log.error(QStringLiteral("File '%1': no frame found").arg(fileName));
        // A refused file leaves no clusters behind, as every other refusal.
        clusters.Clear();
        return false;
    }
    // Starting from an empty container, this is false when each cluster was skipped above for want
    // of a channel.
    return clusters.Count() > 0;
}

// The first owner stays. The same owner again, as when one multiplexed PDU travels in two frames,
// is no conflict and gives no warning.
void TReader::addOwner(const QString &ipdu, const QString &owner)
{
    auto it = m_ipduOwners.constFind(ipdu);
    if (it == m_ipduOwners.constEnd())
        m_ipduOwners.insert(ipdu, owner);
    else if (*it != owner)
        log.warning(QStringLiteral("I-PDU %1 belongs to %2 and %3; %2 is kept").arg(ipdu, *it, owner));
}

// Builds a frame in one of two ways: from the FRAME of the triggering, or, when it names none,
// from its I-PDU triggering. On the way it fills m_pduFrameNames, m_ipduOwners and
// m_systemSignals, which later steps read. index serves only to make up a name for a nameless
// triggering.
std::unique_ptr<TcanFrame> TReader::readFrame(NodeId trig, int index)
{
    const NodeId mode = child(trig, "CAN-ADDRESSING-MODE");
    const NodeId ident = child(trig, "IDENTIFIER");
    const NodeId fr = child(trig, "FRAME");
    const NodeId sn = child(trig, "SHORT-NAME");
    if (sn != none)
        log.debug(QStringLiteral("Processing Frame: %1").arg(qtext(sn)));
    int32_t id = 0;
    if (!intOf(ident, id))
        id = 0;
    std::unique_ptr<TcanFrame> frame;
    NodeId pdu = none;
    // child gives none both for a missing FRAME and for a reference that leads nowhere. Only the
    // second is an error; the first goes on with the I-PDU triggering below.
    if (fr == none) {
        // A frame named by a path that leads nowhere: nothing to take of it.
        if (const NodeId ref = refElement(trig, "FRAME"); ref != none) {
            log.error(QStringLiteral("File '%1', line %2: the reference '%3' leads nowhere")
                          .arg(m_fileName)
                          .arg(t.Line(ref))
                          .arg(qtext(ref).trimmed()));
            return nullptr;
        }
    }
    if (fr != none) {
        pdu = child(child(child(fr, "PDU-TO-FRAME-MAPPINGS"), "PDU-TO-FRAME-MAPPING"), "PDU");
        int32_t length = 8;
        if (!intOf(child(fr, "FRAME-LENGTH"), length))
            length = 8;
        frame = std::make_unique<TcanFrame>(shortName(fr), TcanPairs{{"id", id}, {"dlc", length}});
        frame->SetComment(description(fr));
    } else {
        const NodeId ipduTrig = child(child(trig, "I-PDU-TRIGGERING-REFS"), "I-PDU-TRIGGERING");
        pdu = child(ipduTrig, "I-PDU");
        if (pdu == none)
            pdu = child(ipduTrig, "I-SIGNAL-I-PDU");
        // LENGTH is taken as bits here: 64 gives a dlc of 8. Without it, 8 bits give a dlc of 1.
        int32_t bits = 8;
        if (!intOf(child(pdu, "LENGTH"), bits))
            bits = 8;
        const QString name = sn != none ? qtext(sn) : QStringLiteral("FrameTriggering%1").arg(index);
        frame = std::make_unique<TcanFrame>(name, TcanPairs{{"id", id}, {"dlc", bits / 8}});
    }
    // Set before anything below is read, because the messages of getSignals and readScales name
    // the frame through it.
    m_frameName = frame->Name();
    // Without its PDU the frame still has its name, identifier and length;
    // it carries no signals.
    if (pdu == none)
        log.error(QStringLiteral("PDU missing"));
    else if (fr != none)
        m_pduFrameNames[pdu].append(shortName(fr));
    const bool multiplexed =
        pdu != none && t.Name(t.At(pdu).localName).find("MULTIPLEXED-I-PDU") != std::string_view::npos;
    if (multiplexed) {
        const NodeId order = child(pdu, "SELECTOR-FIELD-BYTE-ORDER");
        const NodeId len = child(pdu, "SELECTOR-FIELD-LENGTH");
        const NodeId start = child(pdu, "SELECTOR-FIELD-START-POSITION");
        // A missing byte order reads as empty text, matches nothing and so counts as most
        // significant byte first.
        const bool little = equalsIgnoringCase(text(order), "MOST-SIGNIFICANT-BYTE-LAST");
        // The selector field becomes a signal of its own, marked by the text "Multiplexer".
        // Signals of the static part carry an empty multiplex value, and those of an alternative
        // carry its selector code.
        frame->AddSignal(std::make_unique<TcanSignal>(
            QStringLiteral("Multiplexer"),
            TcanPairs{{"startBit", intValue(start)}, {"signalSize", intValue(len)}, {"is_little_endian", little},
                      {"multiplex", QStringLiteral("Multiplexer")}}));
        // Version 3 holds one STATIC-PART and one DYNAMIC-PART, version 4
        // wraps them in STATIC-PARTS and DYNAMIC-PARTS.
        NodeId staticPart = child(pdu, "STATIC-PART");
        if (staticPart == none)
            staticPart = child(pdu, "STATIC-PARTS", "STATIC-PART");
        const NodeId st = child(staticPart, "I-PDU");
        if (st != none) {
            readMappings(st, *frame, QVariant());
            addOwner(shortName(st), shortName(pdu));
        }
        NodeId dynamicPart = child(pdu, "DYNAMIC-PART");
        if (dynamicPart == none)
            dynamicPart = child(pdu, "DYNAMIC-PARTS", "DYNAMIC-PART");
        const NodeList alts = childrenOrEmpty(child(dynamicPart, "DYNAMIC-PART-ALTERNATIVES"), "DYNAMIC-PART-ALTERNATIVE");
        // k counts all alternatives, also those skipped for lack of an I-PDU, because it can
        // become the selector value.
        for (size_t k = 0; k < alts.size(); ++k) {
            const NodeId code = child(alts[k], "SELECTOR-FIELD-CODE");
            const NodeId ip = child(alts[k], "I-PDU");
            if (ip == none)
                continue;
            addOwner(shortName(ip), shortName(pdu));
            QVariant value = intValue(code);
            // The position, counted from 0, stands in for the missing code: the third alternative
            // gets "2".
            if (code == none) {
                value = QString::number(k);
                log.warning(QStringLiteral("Frame %1: a dynamic part has no SELECTOR-FIELD-CODE, %2 is taken")
                                .arg(m_frameName, value.toString()));
            }
            readMappings(ip, *frame, value);
        }
    }
    // A frame built from an I-PDU triggering has no comment yet, and a FRAME may lack a
    // description; the PDU's own text fills both gaps.
    if (frame->Comment().isEmpty())
        frame->SetComment(description(pdu));
    if (isText(mode))
        frame->SetExtended(equalsIgnoringCase(text(mode), "EXTENDED"));
    readTiming(pdu, *frame);

    // This search goes down the tree without following references on the way, so parts that a
    // multiplexed PDU holds by reference, read above, are not taken a second time.
    const NodeList mappings = childrenOrEmpty(pdu, "I-SIGNAL-TO-I-PDU-MAPPING");
    if (!mappings.empty()) {
        log.debug(QStringLiteral("I-SIGNAL-TO-I-PDU-MAPPING, %1 signals found").arg(mappings.size()));
        getSignals(mappings, *frame, QVariant());
    } else {
        // With no mapping on the PDU itself, the signals are looked for through the PDU
        // triggerings of the frame triggering.
        const NodeList pts = childrenOrEmpty(trig, "PDU-TRIGGERINGS");
        for (NodeId pt : pts) {
            const NodeId ip = child(child(child(pt, "PDU-TRIGGERING-REF-CONDITIONAL"), "PDU-TRIGGERING"), "I-PDU");
            getSignals(childrenOrEmpty(child(ip, "I-SIGNAL-TO-PDU-MAPPINGS"), "I-SIGNAL-TO-I-PDU-MAPPING"), *frame,
                       QVariant());
        }
        if (pts.empty())
            log.debug(QStringLiteral("Frame %1 (no PDU-TRIGGERINGS found - AR4.2)").arg(m_frameName));
    }
    return frame;
}

// The mappings of a static part or dynamic alternative.
void TReader::readMappings(NodeId ipdu, TcanFrame &frame, const QVariant &mux)
{
    // The container goes by either of two names. An I-PDU with neither gives an empty list and
    // adds no signal.
    NodeId container = child(ipdu, "SIGNAL-TO-PDU-MAPPINGS");
    if (container == none)
        container = child(ipdu, "I-SIGNAL-TO-PDU-MAPPINGS");
    const NodeList mappings = childrenOrEmpty(container, "I-SIGNAL-TO-I-PDU-MAPPING");
    if (!mappings.empty())
        getSignals(mappings, frame, mux);
}

namespace {
// Seconds to milliseconds, without the binary fraction's tail (0.29 s is 290 ms, not 289.99...).
double milliseconds(double seconds) { return std::round(seconds * 1e9) / 1e6; }
} // namespace

// Both layouts fill the same set of variables, so the attributes are written once at the end. A
// missing pdu or specification turns all of them into none, which leaves only the send type.
void TReader::readTiming(NodeId pdu, TcanFrame &frame)
{
    NodeId spec = child(pdu, "I-PDU-TIMING-SPECIFICATION");
    NodeId cyc = child(spec, "CYCLIC-TIMING");
    NodeId rep = child(cyc, "REPEATING-TIME");
    NodeId evt = child(spec, "EVENT-CONTROLLED-TIMING");
    NodeId nr = child(evt, "NUMBER-OF-REPEATS");
    NodeId md = child(spec, "MINIMUM-DELAY");
    NodeId st = child(spec, "STARTING-TIME");
    if (spec == none) {
        // Version 4: I-PDU-TIMING-SPECIFICATIONS/I-PDU-TIMING with a transmission mode.
        spec = child(pdu, "I-PDU-TIMING-SPECIFICATIONS", "I-PDU-TIMING");
        const NodeId mode = child(child(spec, "TRANSMISSION-MODE-DECLARATION"), "TRANSMISSION-MODE-TRUE-TIMING");
        cyc = child(mode, "CYCLIC-TIMING");
        rep = child(cyc, "TIME-PERIOD");
        st = child(cyc, "TIME-OFFSET");
        evt = child(mode, "EVENT-CONTROLLED-TIMING");
        nr = child(evt, "NUMBER-OF-REPETITIONS");
        md = child(spec, "MINIMUM-DELAY");
    }
    // Positions in the list declared by newMatrix: no cyclic timing gives 1, cyclic timing alone
    // 0, and cyclic timing together with event control 5.
    frame.AddAttribute(QStringLiteral("GenMsgSendType"), cyc == none ? 1 : evt == none ? 0 : 5);
    double v = 0;
    // A missing element adds no attribute, while an element whose text is no number adds 0.
    if (isText(md))
        frame.AddAttribute(QStringLiteral("GenMsgDelayTime"), milliseconds(textReal(md, v) ? v : 0.0));
    int32_t i = 0;
    // Unlike the times, a repeat count whose text is no integer ends the read, since intOf throws;
    // blank text gives 0.
    if (isText(nr))
        frame.AddAttribute(QStringLiteral("GenMsgNrOfRepetitions"), intOf(nr, i) ? i : 0);
    if (const NodeId sv = child(st, "VALUE"); isText(sv))
        frame.AddAttribute(QStringLiteral("GenMsgStartDelayTime"), milliseconds(textReal(sv, v) ? v : 0.0));
    if (const NodeId rv = child(rep, "VALUE"); isText(rv))
        frame.AddAttribute(QStringLiteral("GenMsgCycleTime"), milliseconds(textReal(rv, v) ? v : 0.0));
}

void TReader::readSignalGroup(NodeId group, const OptList &members, TcanFrame &frame)
{
    QStringList names;
    // Without a member list the group is still recorded, with no names.
    if (members)
        for (NodeId m : *members)
            names.append(shortName(m));
    frame.AddSignalGroup(shortName(group), 0, names);
}

// Reads the scales of a computation method into the caller's variables. factor, offset and the
// limits keep the values they came with when no scale changes them, and a missing cm gives an
// empty list and changes nothing.
void TReader::readScales(NodeId cm, std::map<int32_t, QString> &values, double &factor,
                         double &offset, std::optional<double> &lo, std::optional<double> &hi, const QString &name)
{
    const NodeList scales = childrenByPath(cm, {"COMPU-INTERNAL-TO-PHYS", "COMPU-SCALES", "COMPU-SCALE"}).value_or(NodeList());
    for (NodeId s : scales) {
        if (s == none)
            continue;
        const NodeId l = child(s, "LOWER-LIMIT");
        const NodeId h = child(s, "UPPER-LIMIT");
        const NodeId shortLabel = child(s, "SHORT-LABEL");
        // The label is the SHORT-LABEL, else the description, else the text of COMPU-CONST.
        QString label = isText(shortLabel) ? qtext(shortLabel) : description(s);
        if (label.isEmpty())
            label = qtext(child(s, "COMPU-CONST", "VT"));
        int32_t a = 0, b = 0;
        // Only a scale covering a single integer names a value: limits 3 and 3 name the value 3,
        // while 0 to 255 names none. textInt is used and not intOf because a real number as limit
        // is legal here and must not end the read.
        if (l != none && h != none && !label.isEmpty() && textInt(l, a) && textInt(h, b) && a == b) {
            // emplace keeps the first label: if 1 is "On" and later "Active", "On" stays and the
            // difference is logged. An equal label again is silent.
            auto [it, added] = values.emplace(a, label);
            if (!added && it->second != label)
                log.warning(QStringLiteral("Frame %1, signal %2: value %3 is \"%4\" and \"%5\"; \"%4\" is kept")
                                .arg(m_frameName, name, QString::number(a), it->second, label));
        }
        const NodeId rc = child(s, "COMPU-RATIONAL-COEFFS");
        if (rc != none) {
            const NodeList num = childrenOrEmpty(child(rc, "COMPU-NUMERATOR"), "V");
            const NodeList den = childrenOrEmpty(child(rc, "COMPU-DENOMINATOR"), "V");
            // The numerator lists the offset first and then the factor, both over the first
            // denominator: 10 and 1 over 2 give offset 5 and factor 0.5.
            if (num.size() >= 2 && !den.empty()) {
                // Stays empty when the denominator is no number; factor and offset then keep their
                // values.
                std::optional<double> d;
                double x = 0;
                if (textReal(den[0], x))
                    d = x;
                if (d && *d == 0) {
                    log.warning(QStringLiteral("Frame %1, signal %2: the denominator is 0; factor 1 and offset 0 are taken")
                                    .arg(m_frameName, name));
                    factor = 1.0;
                    offset = 0.0;
                } else if (d) {
                    if (textReal(num[1], x))
                        factor = x / *d;
                    if (textReal(num[0], x))
                        offset = x / *d;
                }
                // The limits arrive as raw values and become physical ones: with factor 0.5 and
                // offset 5, limits of 0 and 200 turn into 5 and 105.
                if (lo)
                    lo = *lo * factor + offset;
                if (hi)
                    hi = *hi * factor + offset;
            }
        } else if (child(s, "COMPU-CONST") == none) {
            // A scale with COMPU-CONST only names a value and needs no coefficients; the warning
            // is for one that has neither.
            log.warning(QStringLiteral("Unknown COMPU-METHOD: %1").arg(shortName(cm)));
        }
    }
}

// Adds a signal for each mapping, gathering its properties from the signal, its system signal, the
// data type and the computation method, since they may stand in different places. mux is stored
// unchanged in each signal of the call.
void TReader::getSignals(const NodeList &mappings, TcanFrame &frame, const QVariant &mux)
{
    for (NodeId m : mappings) {
        if (m == none)
            continue;
        const NodeId order = child(m, "PACKING-BYTE-ORDER");
        const NodeId start = child(m, "START-POSITION");
        NodeId sig = child(m, "SIGNAL");
        if (sig == none)
            sig = child(m, "I-SIGNAL");
        // A mapping without a signal may stand for a signal group; the group is recorded with its
        // members, and there is nothing to place in the frame.
        if (sig == none) {
            const NodeId g = child(m, "I-SIGNAL-GROUP");
            if (g != none) {
                log.debug(QStringLiteral("getSignals: found I-SIGNAL-GROUP"));
                readSignalGroup(g, children(g, "I-SIGNAL"), frame);
            }
            continue;
        }
        const NodeId sys = child(sig, "SYSTEM-SIGNAL");
        if (sys == none)
            log.debug(QStringLiteral("Frame %1, signal %2 has no SYSTEM-SIGNAL").arg(m_frameName, str(t.Name(t.At(sig).name))));
        else if (t.Name(t.At(sys).localName).find("SYSTEM-SIGNAL-GROUP") != std::string_view::npos) {
            readSignalGroup(sys, childrenByPath(sys, {"SYSTEM-SIGNAL-REFS", "SYSTEM-SIGNAL"}), frame);
            continue;
        }
        // The length of the signal itself goes before that of its system signal; the name below
        // follows the same rule.
        NodeId len = child(sig, "LENGTH");
        if (len == none)
            len = child(sys, "LENGTH");
        NodeId name = child(sig, "SHORT-NAME");
        if (name == none)
            name = child(sys, "SHORT-NAME");
        const QString signalName = qtext(name);
        // Only a first choice: the unit of the computation method replaces it further down when it
        // has a text.
        QString unit = isText(child(sig, "UNIT", "DISPLAY-NAME")) ? qtext(child(sig, "UNIT", "DISPLAY-NAME")) : QString();
        std::optional<double> minimum, maximum;
        double factor = 1.0, offset = 0.0;
        const QString comment = description(sys);

        const NodeId dt = child(sys, "DATA-TYPE");
        NodeId lo = none, hi = none, enc = none;
        // With a data type on the system signal the limits come from it alone. Otherwise they come
        // from the data constraint, and each one missing there from the computation method.
        if (dt != none) {
            lo = child(dt, "LOWER-LIMIT");
            hi = child(dt, "UPPER-LIMIT");
            enc = child(dt, "ENCODING");
        } else {
            const NodeId dc = child(sig, "DATA-CONSTR");
            const NodeId cm = child(sig, "COMPU-METHOD");
            lo = child(dc, "LOWER-LIMIT");
            if (lo == none)
                lo = child(cm, "LOWER-LIMIT");
            hi = child(dc, "UPPER-LIMIT");
            if (hi == none)
                hi = child(cm, "UPPER-LIMIT");
        }
        bool isFloat = isText(enc) && (text(enc) == "SINGLE" || text(enc) == "DOUBLE");
        // Limits count only as a pair; with one of them missing, both minimum and maximum stay
        // empty.
        if (lo != none && hi != none) {
            double v;
            if (textReal(lo, v))
                minimum = v;
            if (textReal(hi, v))
                maximum = v;
        }
        NodeId cm = child(child(dt, "SW-DATA-DEF-PROPS"), "COMPU-METHOD");
        bool isSigned = false;
        // The data type named no computation method, so the signal itself and then its network
        // representation are asked, for the base type as well.
        if (cm == none) {
            cm = child(sig, "COMPU-METHOD");
            NodeId bt = child(sig, "BASE-TYPE");
            if (text(child(sig, "BASE-TYPE-ENCODING")) == "IEEE754")
                isFloat = true;
            // Version 4 keeps the base type beside the computation method, in
            // the network representation's conditional properties.
            const NodeId cond = child(child(child(sig, "NETWORK-REPRESENTATION-PROPS"), "SW-DATA-DEF-PROPS-VARIANTS"),
                                      "SW-DATA-DEF-PROPS-CONDITIONAL");
            if (bt == none && cond != none) {
                bt = child(cond, "BASE-TYPE");
                if (text(child(bt, "BASE-TYPE-ENCODING")) == "IEEE754")
                    isFloat = true;
            }
            if (bt != none) {
                const QString n = shortName(bt);
                // The first letter of the base type's name decides: "uint8" and "boolean" are
                // unsigned, "sint16" is signed, and a base type without a name counts as signed.
                // Without any base type isSigned stays false.
                isSigned = n.isEmpty() || !QStringLiteral("abu").contains(n.front().toLower());
            }
            if (cm == none) {
                log.debug(QStringLiteral("COMPU-METHOD not found! - try a alternate scheme."));
                if (cond != none) {
                    cm = child(cond, "COMPU-METHOD");
                    if (cm == none)
                        log.debug(QStringLiteral("No valid COMPU-METHOD found for this - please check the ARXML file!"));
                }
            }
        }
        // DISPLAY-NAME goes before LONG-NAME; when neither has a text, the unit found earlier
        // stays.
        if (const NodeId u = child(cm, "UNIT"); u != none) {
            if (isText(child(u, "DISPLAY-NAME")))
                unit = qtext(child(u, "DISPLAY-NAME"));
            else if (isText(child(child(u, "LONG-NAME"), "L-4")))
                unit = qtext(child(child(u, "LONG-NAME"), "L-4"));
        }
        NodeList inits = childrenByPath(sys, {"INIT-VALUE", "VALUE"}).value_or(NodeList());
        if (inits.empty())
            inits = childrenByPath(sig, {"INIT-VALUE", "NUMERICAL-VALUE-SPECIFICATION", "VALUE"}).value_or(NodeList());
        const NodeId init = inits.empty() ? none : inits.front();

        std::map<int32_t, QString> scaleValues;
        // Has to run before the signal is built, as it sets the factor and offset and converts the
        // limits that go into it.
        readScales(cm, scaleValues, factor, offset, minimum, maximum, signalName);

        if (name == none)
            log.debug(QStringLiteral("Frame %1, no signal name defined").arg(m_frameName));
        if (start == none)
            log.debug(QStringLiteral("Frame %1, no bit start defined for signal").arg(m_frameName));
        if (len == none)
            log.debug(QStringLiteral("Frame %1, no bit length defined for signal").arg(m_frameName));
        const bool little = equalsIgnoringCase(text(order), "MOST-SIGNIFICANT-BYTE-LAST");
        // Tested after the three messages above, so that a mapping lacking several parts has each
        // of them logged before it is left out.
        if (name == none || start == none || len == none)
            continue;

        auto signal = std::make_unique<TcanSignal>(
            signalName,
            TcanPairs{{"startBit", intValue(start)},
                      {"signalSize", intValue(len)},
                      {"is_little_endian", little},
                      {"is_signed", isSigned},
                      {"factor", factor},
                      {"offset", offset},
                      {"min", minimum ? QVariant(*minimum) : QVariant()},
                      {"max", maximum ? QVariant(*maximum) : QVariant()},
                      {"unit", unit},
                      {"multiplex", mux},
                      {"comment", comment},
                      {"is_float", isFloat}});
        int32_t p = 0;
        bool placed = signal->BitStart() >= 0;
        // A start in the other byte order is set again through SetBitstart, and its result
        // replaces the test above. For little endian the start taken by the constructor stands.
        if (!little && intOf(start, p))
            placed = signal->SetBitstart(p, true, false);
        if (!placed) {
            log.warning(QStringLiteral("Frame %1, signal %2: the start bit %3 lies outside the frame; the signal is left out")
                            .arg(m_frameName, signalName, qtext(start)));
            continue;
        }
        // Recorded only now that the signal is sure to be kept. The table holds a plain pointer,
        // which remains valid because the move below passes on ownership and not the object.
        if (sys != none)
            m_systemSignals[sys].push_back(signal.get());
        const NodeId dtBase = child(child(dt, "SW-DATA-DEF-PROPS"), "BASE-TYPE");
        if (dtBase != none && qtext(child(dtBase, "SHORT-NAME")).compare(u"boolean", Qt::CaseInsensitive) == 0) {
            signal->AddValue(1, QStringLiteral("TRUE"));
            signal->AddValue(0, QStringLiteral("FALSE"));
        }
        int32_t initValue = 0;
        // The attribute is written only when a start value with text exists, so a stated 0 can be
        // told from none, while SetInitValue gets 0 for both. "true" gives 1, "0x1F" gives 31, and
        // "1.5", being no integer, gives 0.
        if (isText(init) && !text(init).empty()) {
            const std::string_view iv = trimmed(text(init));
            if (equalsIgnoringCase(iv, "false"))
                initValue = 0;
            else if (equalsIgnoringCase(iv, "true"))
                initValue = 1;
            else if (!textInt(init, initValue))
                initValue = 0;
            signal->AddAttribute(QStringLiteral("GenSigStartValue"), initValue);
        }
        signal->SetInitValue(initValue);
        for (const auto &[value, label] : scaleValues)
            signal->AddValue(value, label);
        frame.AddSignal(std::move(signal));
    }
}

// Enters the receiving ECUs into the signals that readFrame recorded by system signal; a system
// signal without such an entry is passed over.
void TReader::readReceivers(NodeId channel)
{
    const NodeList trigs = childrenByPath(channel, {"I-SIGNAL-TRIGGERING"}).value_or(NodeList());
    for (size_t k = 0; k < trigs.size(); ++k) {
        progress(int(k * 15 / trigs.size()) + 60);
        const NodeId trig = trigs[k];
        NodeId s = child(trig, "SIGNAL");
        if (s == none)
            s = child(trig, "I-SIGNAL");
        if (s == none)
            continue;
        for (NodeId port : childrenOrEmpty(trig, "I-SIGNAL-PORT")) {
            if (port == none || !equalsIgnoringCase(text(child(port, "COMMUNICATION-DIRECTION")), "IN"))
                continue;
            const NodeId sys = child(s, "SYSTEM-SIGNAL");
            // The port was reached by reference, but its parents are those of its real place: the
            // port list, the connector, the connector list and, as the fourth, the ECU.
            const QString ecu = shortName(ancestor(port, 4));
            auto it = m_systemSignals.find(sys);
            if (sys == none || it == m_systemSignals.end() || ecu.isEmpty())
                continue;
            // One system signal may stand for signals in several frames, and all of them get the
            // receiver. An ECU reached through several ports is entered once.
            for (TcanSignal *signal : it->second)
                if (!signal->Receiver().contains(ecu))
                    signal->Receiver().append(ecu);
        }
    }
}

// Builds the unit of an ECU and, as a side effect, enters the ECU as transmitter in the frames it
// sends. m_framesByName, m_pduFrameNames and m_ipduOwners must therefore be filled before.
std::unique_ptr<canmatrix::TcanBoardUnit> TReader::readEcu(NodeId ecu)
{
    NodeId conn = child(child(ecu, "CONNECTORS"), "COMMUNICATION-CONNECTOR");
    if (conn == none)
        conn = child(child(ecu, "CONNECTORS"), "CAN-COMMUNICATION-CONNECTOR");
    const NodeId nm = child(conn, "NM-ADDRESS");
    const NodeId groupRefs = child(ecu, "ASSOCIATED-I-PDU-GROUP-REFS");
    const NodeList groups =
        groupRefs != none ? childrenOrEmpty(groupRefs, "ASSOCIATED-I-PDU-GROUP")
                          : childrenOrEmpty(child(ecu, "ASSOCIATED-COM-I-PDU-GROUP-REFS"), "ASSOCIATED-COM-I-PDU-GROUP");
    QStringList sending;
    for (NodeId g : groups) {
        if (g == none)
            continue;
        const NodeId dir = child(g, "COMMUNICATION-DIRECTION");
        // Only a stated "IN" counts as received, so a group without a direction is taken as sent.
        const bool received = equalsIgnoringCase(text(dir), "IN");
        NodeList pdus;
        if (child(g, "I-PDU-REFS") != none) {
            pdus = childrenOrEmpty(child(g, "I-PDU-REFS"), "I-PDU");
        } else {
            for (NodeId c : childrenOrEmpty(child(g, "I-SIGNAL-I-PDUS"), "I-SIGNAL-I-PDU-REF-CONDITIONAL"))
                for (NodeId p : childrenOrEmpty(c, "I-SIGNAL-I-PDU"))
                    pdus.push_back(p);
        }
        if (!received)
            for (NodeId p : pdus) {
                // Goes from the PDU to the frames carrying it; a PDU that no FRAME was found to
                // carry adds nothing.
                auto it = m_pduFrameNames.find(p);
                if (p != none && it != m_pduFrameNames.end())
                    sending.append(it->second);
            }
        for (NodeId sub : childrenOrEmpty(child(g, "CONTAINED-I-PDU-GROUPS-REFS"), "CONTAINED-I-PDU-GROUPS")) {
            if (sub == none)
                continue;
            // A direction on the outer group holds for the groups it contains; only without one is
            // the contained group's own direction read.
            const bool subReceived =
                dir != none ? received : equalsIgnoringCase(text(child(sub, "COMMUNICATION-DIRECTION")), "IN");
            if (subReceived)
                continue;
            for (NodeId p : childrenOrEmpty(child(sub, "I-PDU-REFS"), "I-PDU"))
                if (p != none)
                    sending.append(shortName(p));
        }
    }
    const QString ecuName = shortName(ecu);
    for (const QString &s : sending) {
        // A name that belongs to a part of a multiplexed PDU is replaced by that PDU's name: with
        // "Part" owned by "Mux", the frame named "Mux" gets the transmitter. Other names are
        // looked up as they are, and one without a frame is dropped.
        const QString frameName = m_ipduOwners.value(s, s);
        if (TcanFrame *f = m_framesByName.value(frameName.toCaseFolded()))
            f->AddTransmitter(ecuName);
    }
    auto unit = std::make_unique<canmatrix::TcanBoardUnit>(ecuName);
    // NWM-Knoten holds the position in its list from newMatrix, where 0 is "nein" and 1 is "ja".
    if (isText(nm)) {
        unit->AddAttribute(QStringLiteral("NWM-Stationsadresse"), qtext(nm));
        unit->AddAttribute(QStringLiteral("NWM-Knoten"), QStringLiteral("1"));
    } else {
        unit->AddAttribute(QStringLiteral("NWM-Stationsadresse"), QStringLiteral("0"));
        unit->AddAttribute(QStringLiteral("NWM-Knoten"), QStringLiteral("0"));
    }
    return unit;
}

// Lays the start values of a frame's little-endian signals into a zeroed buffer and stores it as
// hexadecimal text, two digits per byte from byte 0 on.
void TReader::startValues(TcanMatrix &matrix)
{
    const int n = matrix.Frames().Count();
    for (int k = 0; k < n; ++k) {
        progress(k * 5 / n + 90);
        TcanFrame *f = matrix.Frames().Frame(k);
        // As long as the frame, up to the 64 bytes of a CAN FD frame.
        const int bytes = std::clamp(f->Size(), 0, 64);
        uint8_t buffer[64] = {};
        for (TcanSignal *s : f->Signals()) {
            if (!s->IsLittleEndian() || s->InitValue() == 0)
                continue;
            // Unsigned, so that a negative start value is laid down in two's complement: -1 in a
            // signal of 4 bits sets four bits.
            const uint32_t value = uint32_t(s->InitValue());
            const int64_t first = s->GetBitstart(true, true);
            // Capped at 32 because value has no more bits; a larger shift would be undefined.
            for (int i = 0; i < s->BitSize() && i < 32; ++i) {
                const int64_t bit = first + i;
                // Bits beyond the frame's length are dropped, which also keeps the index within
                // the buffer.
                if (bit < 0 || bit >= int64_t(bytes) * 8)
                    continue;
                // Bit 0 of the value goes to the signal's first bit and the rest upwards. The
                // value 0xA5 in 8 bits from bit 12 sets bits 12, 14, 17 and 19, which gives
                // "00500A00" in a frame of 4 bytes.
                if ((value >> i) & 1u)
                    buffer[bit / 8] |= uint8_t(1u << (bit % 8));
            }
        }
        QString hex;
        hex.reserve(bytes * 2);
        for (int b = 0; b < bytes; ++b)
            hex += QStringLiteral("%1").arg(buffer[b], 2, 16, QLatin1Char('0')).toUpper();
        f->AddAttribute(QStringLiteral("GenMsgStartValue"), hex);
    }
}

} // namespace

bool ReadArxmlData(QByteArray data, const QString &fileName, const TReadOptions &options,
                   canmatrix::TcanClusters &clusters, const TReadContext &context)
{
    // Stored directly because TReader::progress only raises the number and could not bring it back
    // from an earlier read.
    if (context.progress)
        context.progress->store(0);
    context.log->Clear();
    context.log->debug(QStringLiteral("Read arxml ..."));
    TXmlTree tree;
    TXmlError error;
    // A document that cannot be parsed ends here by an exception with its position; clusters has
    // not been touched yet.
    if (!tree.Parse(data, &error, {"L"}, context.stop))
        throw EArxmlError(error.message, error.line, error.column);
    data = QByteArray();  // the tree holds all that is needed
    if (context.progress)
        context.progress->store(10);
    context.log->debug(QStringLiteral("Read arxml done"));
    TReader reader(tree, context);
    return reader.Read(fileName, options, clusters);
}

bool ReadArxmlFile(const QString &fileName, const TReadOptions &options, canmatrix::TcanClusters &clusters,
                   const TReadContext &context)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EArxmlError(QStringLiteral("Cannot open file '%1': %2").arg(fileName, file.errorString()));
    QByteArray data = file.readAll();
    // readAll has no way to report a failure in its result, so without this test a file cut short
    // would be parsed as if complete.
    if (file.error() != QFileDevice::NoError)
        throw EArxmlError(QStringLiteral("Cannot read file '%1': %2").arg(fileName, file.errorString()));
    file.close();
    // Moved, so that ReadArxmlData holds the only reference to the bytes and dropping them after
    // the parse really frees the memory.
    return ReadArxmlData(std::move(data), fileName, options, clusters, context);
}

} // namespace arxml
