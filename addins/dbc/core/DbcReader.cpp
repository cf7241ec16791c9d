#include "addins/dbc/core/DbcReader.h"
#include "addins/dbc/core/DbcReaderState.h"
#include "addins/dbc/core/DbcTexts.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dbc::reader {

// A hash of a name folded to one case: ASCII names hash their lowered bytes,
// others their case-folded UTF-16, so a token's bytes and a stored text
// of the same name meet without making a text first.
std::uint64_t foldedHash(QStringView s)
{
    std::uint64_t h = kFnvBasis;
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        for (QChar c : s) {
            char16_t u = c.unicode();
            if (u >= 'A' && u <= 'Z')
                u = char16_t(u + 32);
            h = (h ^ u) * kFnvPrime;
        }
        return h;
    }
    const QString folded = s.toString().toCaseFolded();
    for (QChar c : folded)
        h = (h ^ c.unicode()) * kFnvPrime;
    return h ^ 0x5555;
}

std::uint64_t foldedHash(std::string_view bytes)
{
    std::uint64_t h = kFnvBasis;
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80)
            return foldedHash(QStringView(TDBCParser::DecodeBytes(bytes)));
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
        h = (h ^ c) * kFnvPrime;
    }
    return h;
}

bool sameName(const QString &name, std::string_view bytes)
{
    if (qsizetype(bytes.size()) == name.size()) {
        // Names of one message mostly part at their end (Signal_1, Signal_2):
        // the last character first spares a walk over the shared prefix.
        if (!bytes.empty()) {
            char16_t a = name[name.size() - 1].unicode();
            unsigned char b = static_cast<unsigned char>(bytes.back());
            if (a < 0x80 && b < 0x80) {
                if (a >= 'A' && a <= 'Z')
                    a = char16_t(a + 32);
                if (b >= 'A' && b <= 'Z')
                    b = char(b + 32);
                if (a != b)
                    return false;
            }
        }
        qsizetype i = 0;
        const char16_t *const text = reinterpret_cast<const char16_t *>(name.constData());
        for (; i < name.size(); ++i) {
            char16_t a = text[i];
            unsigned char b = static_cast<unsigned char>(bytes[std::size_t(i)]);
            if (a == b && b < 0x80)
                continue;  // most names are met again in the case they were read in
            if (a >= 0x80 || b >= 0x80)
                break;
            if (a >= 'A' && a <= 'Z')
                a = char16_t(a + 32);
            if (b >= 'A' && b <= 'Z')
                b = char(b + 32);
            if (a != b)
                return false;
        }
        if (i == name.size())
            return true;
    }
    bool ascii = true;
    for (char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii && qsizetype(bytes.size()) != name.size())
        return false;
    return name.compare(TDBCParser::DecodeBytes(bytes), Qt::CaseInsensitive) == 0;
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Tables are shared when their values, order and texts are equal; the
// reader finds candidates by a hash of all of it and compares the entries.
// Fed entry by entry and character by character, so that a table still in
// the line's bytes hashes as the same table made into texts.
struct TContentHash
{
    std::uint64_t h = kFnvBasis;
    void entry(std::int64_t value, std::size_t length)
    {
        h = (h ^ std::uint64_t(value)) * kFnvPrime;
        h = (h ^ std::uint64_t(length)) * kFnvPrime;
    }
    void character(unsigned c) { h = (h ^ c) * kFnvPrime; }
};

std::uint64_t contentHash(const TEnumLink &t)
{
    TContentHash hash;
    for (const TEnumValue &v : t.Values) {
        hash.entry(v.nOrdinal, std::size_t(v.sValue.size()));
        for (QChar c : v.sValue)
            hash.character(c.unicode());
    }
    return hash.h;
}

std::uint64_t sigKey(int msg, std::uint64_t nameHash) { return nameHash ^ (std::uint64_t(msg + 1) * 0x9E3779B97F4A7C15ULL); }

int TReader::findNode(std::string_view name) const
{
    // Files have a handful of nodes: comparing lowered bytes beats hashing.
    if (m_nodes.size() <= 8) {
        // The keys hold the names lowered, with 0xFF for each character
        // beyond ASCII: a key that matches without one is the node; bytes
        // beyond ASCII (which only such a key can match) take the texts' way.
        bool wide = false;
        for (std::size_t k = 0; k < m_nodeKeys.size() && !wide; ++k) {
            const std::string &key = m_nodeKeys[k];
            if (key.size() != name.size())
                continue;
            std::size_t i = 0;
            while (i < name.size()) {
                char c = name[i];
                if (c >= 'A' && c <= 'Z')
                    c = char(c + 32);
                if (c != key[i])
                    break;
                ++i;
            }
            if (i == name.size()) {
                if (!m_nodeWide[k])
                    return int(k);
                wide = true;
            }
        }
        if (!wide)
            for (char c : name)
                wide = wide || static_cast<unsigned char>(c) >= 0x80;
        if (!wide)
            return -1;
        for (std::size_t i = 0; i < m_nodes.size(); ++i)
            if (sameName(m_nodes[i].sName, name))
                return int(i);
        return -1;
    }
    const int at = m_nodeByName.value(foldedHash(name));
    if (at < 0)
        return -1;
    if (sameName(m_nodes[std::size_t(at)].sName, name))
        return at;
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        if (sameName(m_nodes[i].sName, name))
            return int(i);
    return -1;
}

int TReader::findMessage(std::string_view, bool create)
{
    std::int64_t v = -1;
    if (!P.SafeTokenInt64(v))
        v = -1;
    return messageById(v, create);
}

int TReader::messageById(std::int64_t v, bool create)
{
    // Identifiers beyond 32 bits would wrap into another message: refused.
    if (v < 0 || v > 0xFFFFFFFFLL)
        return -1;
    const std::uint32_t low = std::uint32_t(v);
    if (low > 0x1FFFFFFF && (low & 0x60000000) != 0)
        return -1;
    const std::int64_t id = low & 0x1FFFFFFF;
    const bool ext = (low & 0x80000000u) != 0;
    const std::uint64_t key = std::uint64_t(id) | (ext ? (1ULL << 32) : 0);
    if (key == m_lastKey)
        return m_lastMsg;  // comment and attribute lines come in runs per message
    // And the runs mostly follow the messages' order: the message after the
    // last one found is looked at before the index (whose probe misses the
    // cache in a large file). Each identifier names one message only.
    const std::size_t after = std::size_t(m_lastMsg + 1);
    if (m_lastMsg >= 0 && after < m_model.GlSyms.size() && m_model.GlSyms[after].nCanID == id
        && m_model.GlSyms[after].fExtended == ext) {
        m_lastKey = key;
        m_lastMsg = int(after);
        return m_lastMsg;
    }
    const int known = m_msgById.value(key);
    if (known >= 0) {
        m_lastKey = key;
        m_lastMsg = known;
        return known;
    }
    if (!create)
        return -1;
    reserveByRate(m_model.GlSyms);
    TSymbol &s = m_model.GlSyms.emplace_back();
    s.nCanID = id;
    s.fExtended = ext;
    s.fSelected = true;
    m_brsGiven.push_back(false);
    if (m_indexed.capacity() < m_model.GlSyms.capacity())
        m_indexed.reserve(m_model.GlSyms.capacity());  // grown with the messages, not a byte at a time
    m_indexed.push_back(false);
    const int index = int(m_model.GlSyms.size()) - 1;
    m_msgById.insert(key, index);
    return index;
}

bool TReader::locNamed(int msg, const TSigLoc &loc, const QString &name) const
{
    const TMuxObject &m = m_model.GlSyms[std::size_t(msg)].Mux;
    switch (loc.kind) {
    case TSigLoc::Plain: return loc.var < int(m.GlVars.size()) && sameName(m.GlVars[std::size_t(loc.var)].sName, name);
    case TSigLoc::Switch: return sameName(m.sName, name);
    case TSigLoc::MuxName: return loc.mux < int(m.Muxs.size()) && sameName(m.Muxs[std::size_t(loc.mux)].sName, name);
    case TSigLoc::MuxVar:
        return loc.mux < int(m.Muxs.size()) && loc.var < int(m.Muxs[std::size_t(loc.mux)].Vars.size())
               && sameName(m.Muxs[std::size_t(loc.mux)].Vars[std::size_t(loc.var)].sName, name);
    default: return false;
    }
}

TSigLoc TReader::scanSignal(int msg, const QString &name) const
{
    const TMuxObject &m = m_model.GlSyms[std::size_t(msg)].Mux;
    for (std::size_t i = 0; i < m.GlVars.size(); ++i)
        if (sameName(m.GlVars[i].sName, name))
            return {TSigLoc::Plain, -1, int(i)};
    if (sameName(m.sName, name))
        return {TSigLoc::Switch, 0, -1};
    for (std::size_t k = 0; k < m.Muxs.size(); ++k) {
        if (sameName(m.Muxs[k].sName, name))
            return {TSigLoc::MuxName, int(k), -1};
        for (std::size_t i = 0; i < m.Muxs[k].Vars.size(); ++i)
            if (sameName(m.Muxs[k].Vars[i].sName, name))
                return {TSigLoc::MuxVar, int(k), int(i)};
    }
    return {};
}

TSigLoc TReader::findSignal(int msg, const QString &name) const
{
    // Most messages hold a few signals: a scan is cheaper than keeping a
    // hash of every signal. Large ones are indexed at their first lookup.
    if (signalCount(msg) <= kScanLimit)
        return scanSignal(msg, name);
    if (!m_indexed[std::size_t(msg)])
        const_cast<TReader *>(this)->indexMessage(msg);
    const auto it = m_sigByName.constFind(sigKey(msg, foldedHash(QStringView(name))));
    if (it != m_sigByName.cend() && locNamed(msg, *it, name)) {
        // A name met again after a redefinition may have moved: the hash
        // is a shortcut only while the message keeps its first shape.
        return *it;
    }
    return scanSignal(msg, name);
}

TSigLoc TReader::findSignal(int msg, std::string_view name) const
{
    bool ascii = true;
    for (char c : name)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return scanSignal(msg, name, ascii);
}

TSigLoc TReader::findAsciiSignal(int msg, std::string_view name) const { return scanSignal(msg, name, true); }

namespace {

// Whether n characters of text are the n bytes, each as its character.
// Eight at a time where there are as many: a scan compares a whole name
// with each name of its length and end.
bool sameChars(const char16_t *text, const char *bytes, std::size_t n)
{
#ifdef __SSE2__
    if (n >= 8) {
        auto sameEight = [&](std::size_t at) {
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(bytes + at));
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
            return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_unpacklo_epi8(b, _mm_setzero_si128()), t)) == 0xFFFF;
        };
        for (std::size_t at = 0; at + 8 < n; at += 8)
            if (!sameEight(at))
                return false;
        return sameEight(n - 8);
    }
#endif
    std::size_t i = 0;
    while (i < n && text[i] == static_cast<unsigned char>(bytes[i]))
        ++i;
    return i == n;
}

} // namespace

TSigLoc TReader::scanSignal(int msg, std::string_view name, bool ascii) const
{
    if (signalCount(msg) > kScanLimit)
        return findSignal(msg, TDBCParser::DecodeBytes(name));
    // An ASCII name meets only names of its length, and names of a message
    // mostly part at their end: both are told here, before a call compares.
    // Most names are met again in the case they were read in: an exact
    // compare of the whole name settles them.
    const char16_t last = name.empty() ? 0 : char16_t(static_cast<unsigned char>(name.back()));
    auto folded = [](char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; };
    const char16_t lastFolded = folded(last);
    auto same = [&](const QString &s) {
        if (ascii && !name.empty()) {
            if (s.size() != qsizetype(name.size()))
                return false;
            const char16_t *const text = reinterpret_cast<const char16_t *>(s.constData());
            const char16_t end = text[name.size() - 1];
            if (end < 0x80 && folded(end) != lastFolded)
                return false;
            if (sameChars(text, name.data(), name.size()))
                return true;
        }
        return sameName(s, name);
    };
    const TMuxObject &m = m_model.GlSyms[std::size_t(msg)].Mux;
    for (std::size_t i = 0; i < m.GlVars.size(); ++i)
        if (same(m.GlVars[i].sName))
            return {TSigLoc::Plain, -1, int(i)};
    if (same(m.sName))
        return {TSigLoc::Switch, 0, -1};
    for (std::size_t k = 0; k < m.Muxs.size(); ++k) {
        if (!m.Muxs[k].sName.isEmpty() && same(m.Muxs[k].sName))
            return {TSigLoc::MuxName, int(k), -1};
        for (std::size_t i = 0; i < m.Muxs[k].Vars.size(); ++i)
            if (same(m.Muxs[k].Vars[i].sName))
                return {TSigLoc::MuxVar, int(k), int(i)};
    }
    return {};
}

int TReader::signalCount(int msg) const
{
    const TMuxObject &m = m_model.GlSyms[std::size_t(msg)].Mux;
    std::size_t n = m.GlVars.size() + 1;
    for (const TMultiplexer &x : m.Muxs)
        n += x.Vars.size() + 1;
    return int(n);
}

void TReader::indexMessage(int msg)
{
    m_indexed[std::size_t(msg)] = true;
    const TMuxObject &m = m_model.GlSyms[std::size_t(msg)].Mux;
    for (std::size_t i = 0; i < m.GlVars.size(); ++i)
        noteSignal(msg, m.GlVars[i].sName, {TSigLoc::Plain, -1, int(i)});
    noteSignal(msg, m.sName, {TSigLoc::Switch, 0, -1});
    for (std::size_t k = 0; k < m.Muxs.size(); ++k) {
        if (!m.Muxs[k].sName.isEmpty())
            noteSignal(msg, m.Muxs[k].sName, {TSigLoc::MuxName, int(k), -1});
        for (std::size_t i = 0; i < m.Muxs[k].Vars.size(); ++i)
            noteSignal(msg, m.Muxs[k].Vars[i].sName, {TSigLoc::MuxVar, int(k), int(i)});
    }
}

void TReader::indexSignal(int msg, const QString &name, TSigLoc loc)
{
    const std::uint64_t key = sigKey(msg, foldedHash(QStringView(name)));
    auto it = m_sigByName.find(key);
    if (it == m_sigByName.end() || !locNamed(msg, *it, name) || loc.rank() < it->rank())
        m_sigByName.insert(key, loc);
}

TVariable *TReader::variable(int msg, const TSigLoc &loc)
{
    TMuxObject &m = m_model.GlSyms[std::size_t(msg)].Mux;
    if (loc.kind == TSigLoc::Plain)
        return &m.GlVars[std::size_t(loc.var)];
    if (loc.kind == TSigLoc::MuxVar)
        return &m.Muxs[std::size_t(loc.mux)].Vars[std::size_t(loc.var)];
    return nullptr;
}

TSymLink &TReader::otherLinkFor(int node, int msg)
{
    TNetwork &n = m_nodes[std::size_t(node)];
    if (m_lastLink.size() < m_nodes.size())
        m_lastLink.resize(m_nodes.size(), {-1, -1});
    const std::uint64_t key = (std::uint64_t(node) << 32) | std::uint32_t(msg);
    const int known = m_linkByNodeMsg.value(key);
    if (known >= 0) {
        m_lastLink[std::size_t(node)] = {msg, known};
        return n.SymLnks[std::size_t(known)];
    }
    TSymLink link;
    link.nIdx = msg;
    link.xfDirect = xfNone;
    reserveByRate(n.SymLnks);
    n.SymLnks.push_back(std::move(link));
    m_linkByNodeMsg.insert(key, int(n.SymLnks.size()) - 1);
    m_lastLink[std::size_t(node)] = {msg, int(n.SymLnks.size()) - 1};
    return n.SymLnks.back();
}

void TReader::run()
{
    while (tok() != TokEof && !m_progress.UserTerminate.load(std::memory_order_relaxed)) {
        if (tok() == TokComment) {
            next();
            continue;
        }
        const int kw = keyword();
        if (kw) {
            m_progress.ActPos.store(P.SourcePos(), std::memory_order_relaxed);
            dispatch(kw);
        } else {
            next();
        }
    }
}

void TReader::finish()
{
    // A message without its own bit-rate switch takes the database's default.
    for (std::size_t i = 0; i < m_model.GlSyms.size(); ++i)
        if (!m_brsGiven[i])
            m_model.GlSyms[i].fBRS = m_model.Bus.DefaultBRS;
}

void TReader::dispatch(int kw)
{
    const bool needsDefs = kw != kwBU && kw != kwBO;
    if (needsDefs && !m_defsStarted) {
        next();
        return;
    }
    switch (kw) {
    case kwBU: ruleBU(); break;
    case kwBO: ruleBO(); break;
    case kwSG: ruleSG(); break;
    case kwBO_TX_BU: ruleBO_TX_BU(); break;
    case kwVAL: ruleVAL(); break;
    case kwCM: ruleCM(); break;
    case kwBA: ruleBA(); break;
    case kwBA_DEF: ruleBA_DEF(); break;
    case kwBA_DEF_DEF: ruleBA_DEF_DEF(); break;
    case kwSIG_VALTYPE: ruleSIG_VALTYPE(); break;
    default: next(); break;  // VAL_TABLE_, STRING, ENUM, INT and the attribute names as line starts
    }
}

void TReader::ruleBU()
{
    next();
    if (!m_nodesOpen)
        return;
    m_defsStarted = true;
    m_lastReceiverBytes = {};  // names met before may be nodes now
    if (tok() == TokSeparator)
        next();
    while (tok() == TokSymbol && keyword() == 0) {
        const std::string_view name = bytes();
        if (!P.TokenSymbolIs("Vector__XXX")) {
            TNetwork node;
            node.sName = TDBCParser::DecodeBytes(name);
            const std::uint64_t h = foldedHash(QStringView(node.sName));
            std::string key;
            for (QChar c : node.sName)
                key += c.unicode() < 0x80 ? char(c.toLower().unicode()) : '\xFF';  // never met by ASCII bytes
            m_nodeWide.push_back(key.find('\xFF') != std::string::npos);
            m_nodeKeys.push_back(std::move(key));
            m_nodes.push_back(std::move(node));
            m_nodeByName.insertNew(h, int(m_nodes.size()) - 1);
        }
        next();
    }
    m_nodesOpen = false;
}

void TReader::ruleBO()
{
    m_defsStarted = true;
    if (quickBO())
        return;
    const int keywordLine = P.TokenLine(), keywordColumn = P.TokenColumn();
    next();
    // A message line that makes no message ends the one before it: its
    // signal lines are passed over, not given to that message.
    if (tok() != TokInteger) {
        endMessage();
        return;
    }
    std::int64_t idValue = -1;
    const bool idOk = P.SafeTokenInt64(idValue);
    next();
    if (tok() != TokSymbol || keyword() != 0) {
        endMessage();  // a name that is no identifier ("2017_3" starts as a number)
        return;
    }
    const QString name = TDBCParser::DecodeBytes(bytes());
    next();
    while (tok() != TokEof && tok() != TokInteger)
        next();
    if (tok() == TokEof) {
        // Cut short: what was read stays, and the read says where it ended.
        endMessage();
        throw EDBCParserError(ZentGetResourceString(Parser_CutInMessageLine), keywordLine, keywordColumn);
    }
    const std::int64_t dlc = P.TokenInt();
    next();
    const int msg = startMessage(idOk ? idValue : -1, name, dlc);
    if (msg >= 0 && tok() == TokSymbol && keyword() == 0) {
        linkSender(msg, bytes());
        next();
    }
}

void TReader::endMessage()
{
    noteListSizes();  // of the message before, while m_msg still names it
    m_msg = -1;
    m_msgSkipped = true;
}

int TReader::startMessage(std::int64_t idValue, const QString &name, std::int64_t dlc)
{
    endMessage();
    if (dlc > 1785 || dlc < 0)
        return -1;  // a negative length is no length (it would wrap into a large one)
    const int msg = messageById(idValue, true);
    if (msg < 0)
        return -1;
    m_msg = msg;
    m_msgSkipped = false;
    m_extMuxSeen = false;
    TSymbol &s = m_model.GlSyms[std::size_t(msg)];
    s.Type_ = ftNone;
    s.sName = name;
    s.nDLC = std::int32_t(dlc);
    TMuxObject &mux = s.Mux;
    mux.sName = QStringLiteral("<Empty>");
    mux.nStart = -1;
    mux.nLength = -1;
    mux.fMotorola = false;
    mux.MuxType = mtNone;
    mux.CycleTime = TCycleTime();
    mux.Muxs.clear();
    mux.Switch.reset();
    return msg;
}

void TReader::linkSender(int msg, std::string_view sender)
{
    const int node = findNode(sender);
    if (node < 0)
        return;
    TSymLink link;
    link.nIdx = msg;
    link.xfDirect = xfSend;
    reserveByRate(m_nodes[std::size_t(node)].SymLnks);
    m_nodes[std::size_t(node)].SymLnks.push_back(std::move(link));
    const std::uint64_t key = (std::uint64_t(node) << 32) | std::uint32_t(msg);
    m_linkByNodeMsg.insertNew(key, int(m_nodes[std::size_t(node)].SymLnks.size()) - 1);
}

void TReader::ruleSG()
{
    if (!m_msgSkipped && m_msg >= 0 && quickSG())
        return;
    readSignalTokens();
}

void TReader::readSignalTokens()
{
    const std::pair<int, int> keywordAt {P.TokenLine(), P.TokenColumn()};
    next();
    if (m_msgSkipped || tok() != TokSymbol || keyword() != 0)
        return;
    TVariable var;
    const std::string_view nameBytes = bytes();
    const int line = P.TokenLine();
    next();
    bool isSwitch = false;
    std::string_view indicator;
    if (tok() == TokSymbol && keyword() == 0) {
        const std::string_view role = bytes();
        if (role == "M")
            isSwitch = true;
        else
            indicator = role;
        next();
    }
    if (!indicator.empty() && !m_extMuxSeen && indicator.front() == 'm') {
        const std::size_t firstM = indicator.find('M');
        if (firstM != std::string_view::npos && firstM == indicator.size() - 1) {
            m_extMuxSeen = true;
            if (m_msg >= 0)
                m_model.GlSyms[std::size_t(m_msg)].Mux.MuxType = mtExtMux;
        }
    }
    int fields = 0, lastLine = line;
    try {
        readSignalFields(var, fields, lastLine);
        if (fields < 8 && tok() == TokEof)
            m_cutAt = keywordAt;
    } catch (const EDBCParserError &e) {
        // The receivers end only at the next line's first token, so a fault
        // of that line (one too long, a string never closed) comes before
        // the signal is kept: a signal whose own line held all of it stays,
        // as every line before the fault does.
        if (m_msg >= 0 && fields == 8 && lastLine == line && e.Line > line) {
            var.sName = TDBCParser::DecodeBytes(nameBytes);
            storeSignal(std::move(var), isSwitch, indicator);
        }
        throw;
    }
    if (m_msg >= 0) {
        var.sName = TDBCParser::DecodeBytes(nameBytes);
        storeSignal(std::move(var), isSwitch, indicator);
    }
    // Cut short: the signal keeps what its line gave, and the read says where it ended.
    if (m_cutAt.first > 0)
        throw EDBCParserError(ZentGetResourceString(Parser_CutInSignalLine), m_cutAt.first, m_cutAt.second);
}

// A signal line's fields after its name and role (fields counts the eight
// that it reads, lastLine follows the tokens taken), then its receivers.
void TReader::readSignalFields(TVariable &var, int &fields, int &lastLine)
{
    while (tok() != TokEof && fields < 8) {
        const int t = tok();
        if (t == TokSymbol) {
            next();
            continue;
        }
        switch (t) {
        case TokString:
        case TokWideString: var.sUnit = repeatedText(); ++fields; break;
        case TokInteger:
        case TokFloat: {
            const std::string_view text = bytes();
            if (fields <= 1 && t == TokInteger) {
                (fields == 0 ? var.nStart : var.nLength) = intOr(text, 0);
            } else if (fields == 2 && t == TokFloat) {
                var.fMotorola = !text.empty() && text[0] == '0';
                var.fSigned = text.size() > 1 && text[1] == '-';
            } else if (fields >= 3 && fields <= 6) {
                const double v = floatOr(text, 0);
                switch (fields) {
                case 3: var.dFactor = v; break;
                case 4: var.dOffset = v; break;
                case 5: var.dMin = v; break;
                default: var.dMax = v; break;
                }
            }
            ++fields;
            break;
        }
        case '+':
            // "+127": the number's own sign (a "-" is read with its number),
            // no field, and no word on the signal's sign.
            if (const char after = P.Data()[P.TokenEnd()]; after >= '0' && after <= '9')
                break;
            [[fallthrough]];
        case '-':
            var.fSigned = t == '-';
            ++fields;
            break;
        default: break;
        }
        lastLine = P.TokenLine();
        next();
    }
    m_receivers.clear();
    m_lastReceiverBytes = {};  // the quick way's last nodes are gone
    for (;;) {
        lastLine = P.TokenLine();
        if (tok() == TokComma) {
            next();
            continue;
        }
        if (tok() == TokSymbol) {
            const int node = findNode(bytes());
            if (node >= 0) {
                m_receivers.push_back(node);
                next();
                continue;
            }
        }
        break;
    }
}

void TReader::noteListSizes()
{
    // The lists of the next message are made as large as the last one's,
    // where a fixed room of 16 signals left most of a list unused (and the
    // memory of a large file touched); a message line read straight from
    // its bytes counts its signal lines instead. The nodes' link lists take
    // the same sizes: grown one entry at a time, a multiplexer's links cost
    // a heap block per doubling. The last message's sizes are no bound of
    // the next one's lines: at most the fixed rooms of before, so that one
    // large message cannot make every short one after it claim its room.
    if (m_msg < 0)
        return;
    const TMuxObject &mux = m_model.GlSyms[std::size_t(m_msg)].Mux;
    if (!mux.GlVars.empty())
        m_plainHint = std::clamp<std::size_t>(mux.GlVars.size(), 4, 16);
    for (const TMultiplexer &m : mux.Muxs)
        if (!m.Vars.empty())
            m_muxHint = std::clamp<std::size_t>(m.Vars.size(), 2, 4);
    if (!mux.Muxs.empty())
        m_muxCountHint = std::clamp<std::size_t>(mux.Muxs.size(), 2, 4);
}

void TReader::storeSignal(TVariable &&var, bool isSwitch, std::string_view indicator)
{
    TSigLoc loc;
    bool newMux = false;
    if (TVariable *slot = placeSignal(isSwitch, indicator, loc, newMux)) {
        *slot = std::move(var);
        keepSignal(*slot, loc, newMux);
    }
}

TVariable *TReader::placeSignal(bool isSwitch, std::string_view indicator, TSigLoc &loc, bool &newMux)
{
    TSymbol &msg = m_model.GlSyms[std::size_t(m_msg)];
    TMuxObject &mux = msg.Mux;
    if (m_extMuxSeen)
        mux.MuxType = mtExtMux;
    else if (mux.MuxType == mtNone && (isSwitch || !indicator.empty()))
        mux.MuxType = mtMux;
    newMux = false;
    if (isSwitch) {
        loc = {TSigLoc::Switch, 0, -1};
        return &mux.Switch.make().Var;
    }
    int muxIndex = -1;
    if (!indicator.empty()) {
        std::int64_t value = -1;
        if (indicator.size() >= 2 && indicator[0] == 'm') {
            const auto r = std::from_chars(indicator.data() + 1, indicator.data() + indicator.size(), value);
            if (r.ec != std::errc() || r.ptr != indicator.data() + indicator.size())
                value = -1;
        }
        if (value < 0)
            return nullptr;  // m3M and other indicators that name no value
        for (std::size_t k = 0; k < mux.Muxs.size(); ++k)
            if (mux.Muxs[k].nValue == value) {
                muxIndex = int(k);
                break;
            }
        if (muxIndex < 0) {
            if (mux.Muxs.capacity() == 0)
                mux.Muxs.reserve(m_muxCountHint);
            mux.Muxs.emplace_back().nValue = value;
            muxIndex = int(mux.Muxs.size()) - 1;
            newMux = true;
        }
    }
    std::vector<TVariable> &list = muxIndex < 0 ? mux.GlVars : mux.Muxs[std::size_t(muxIndex)].Vars;
    if (list.capacity() == 0)
        list.reserve(muxIndex < 0 ? m_plainHint : m_muxHint);  // without a run of regrowths
    list.emplace_back();
    const int varIndex = int(list.size()) - 1;
    loc = muxIndex < 0 ? TSigLoc{TSigLoc::Plain, -1, varIndex} : TSigLoc{TSigLoc::MuxVar, muxIndex, varIndex};
    return &list.back();
}

void TReader::keepSignal(TVariable &var, const TSigLoc &loc, bool newMux)
{
    TMuxObject &mux = m_model.GlSyms[std::size_t(m_msg)].Mux;
    if (var.fMotorola && var.nStart >= 0)
        var.nStart = (var.nStart / 8) * 8 + 7 - var.nStart % 8;  // the same mirror, without the overflow of x 16
    if (loc.kind == TSigLoc::Switch) {
        mux.sName = var.sName;
        mux.nStart = var.nStart;
        mux.nLength = var.nLength;
        mux.fMotorola = var.fMotorola;
        mux.Switch->Receivers = m_receivers;
        noteSignal(m_msg, var.sName, loc);
        return;
    }
    if (var.dMin == 0 && var.dMax == 0)
        var.dMin = var.dMax = 0;  // also -0
    noteSignal(m_msg, var.sName, loc);
    const int muxIndex = loc.mux;
    const int varIndex = loc.var;
    for (int node : m_receivers) {
        TSymLink &link = linkFor(node, m_msg);
        const TDirection d = (link.xfDirect == xfSend || link.xfDirect == xfBidirectional) ? xfBidirectional : xfReceive;
        link.xfDirect = d;
        if (loc.kind == TSigLoc::Plain) {
            // At most the fixed room of before: a line of many receivers
            // makes a link for each, filled or not by the lines after it.
            if (link.GlVarLnks.capacity() == 0)
                link.GlVarLnks.reserve(std::min<std::size_t>(m_plainHint, 16));
            link.GlVarLnks.push_back({varIndex, d});
            continue;
        }
        TMuxLink *ml = nullptr;
        for (TMuxLink &m : link.MuxLnks)
            if (m.nIdx == muxIndex) {
                ml = &m;
                break;
            }
        if (!ml) {
            if (link.MuxLnks.capacity() == 0)
                link.MuxLnks.reserve(m_muxCountHint);
            link.MuxLnks.push_back({muxIndex, newMux ? d : xfNone, {}});
            ml = &link.MuxLnks.back();
            ml->VarLnks.reserve(m_muxHint);
        }
        ml->VarLnks.push_back({varIndex, d});
    }
}

void TReader::ruleBO_TX_BU()
{
    next();
    if (tok() != TokInteger)
        return;
    const int msg = findMessage(bytes(), false);
    next();
    while (!atLineEnd() || tok() == TokSymbol) {
        if (tok() == TokSymbol && keyword() != 0)
            break;
        if (tok() == TokSymbol && msg >= 0) {
            const int node = findNode(bytes());
            if (node >= 0) {
                TSymLink &link = linkFor(node, msg);
                link.xfDirect = (!link.MuxLnks.empty() || !link.GlVarLnks.empty()) ? xfBidirectional : xfSend;
            }
        }
        next();
    }
    skipSemicolon();
}

template <class TName>
bool TReader::tableNamed(const TName &name) const
{
    const int at = m_tableByName.value(foldedHash(name));
    if (at < 0)
        return false;
    if (sameName(m_model.Enums[std::size_t(at)].sEnumName, name))
        return true;
    for (const TEnumLink &t : m_model.Enums)
        if (sameName(t.sEnumName, name))
            return true;
    return false;
}

bool TReader::tableExists(const QString &name) const { return tableNamed(name); }

QString TReader::makeValueTableName(const QString &signal)
{
    const QString base = QStringLiteral("VtSig_") + signal;
    QString name = base.left(32);
    // The counter is shared by all tables of a read; a name that is taken
    // gets the next number, cut so that the whole stays within 32 characters.
    while (tableExists(name)) {
        const QString digits = QString::number(m_tableCounter++);
        name = base.left(32 - digits.size()) + digits;
    }
    return name;
}

bool TReader::plainTableNameFree(std::string_view asciiSignal) const
{
    // "VtSig_" and the name, hashed and compared as bytes: the text is made
    // only for a table that is kept.
    static constexpr std::string_view kPrefix = "VtSig_";
    if (kPrefix.size() + asciiSignal.size() > 32)
        return false;
    char buffer[32];
    std::memcpy(buffer, kPrefix.data(), kPrefix.size());
    std::memcpy(buffer + kPrefix.size(), asciiSignal.data(), asciiSignal.size());
    return !tableNamed(std::string_view(buffer, kPrefix.size() + asciiSignal.size()));
}

int TReader::sharedTableOf(const std::vector<std::pair<std::int64_t, std::string_view>> &pairs) const
{
    // contentHash over the texts as they would be read: ASCII bytes are
    // their characters.
    TContentHash hash;
    for (const auto &[value, bytes] : pairs) {
        hash.entry(value, bytes.size());
        for (char c : bytes) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return -1;
            hash.character(static_cast<unsigned char>(c));
        }
    }
    const int at = m_tableByPrint.value(hash.h);
    if (at < 0)
        return -1;
    const TEnumLink &other = m_model.Enums[std::size_t(at)];
    if (other.Values.size() != pairs.size())
        return -1;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (other.Values[i].nOrdinal != pairs[i].first
            || other.Values[i].sValue != QLatin1StringView(pairs[i].second.data(), qsizetype(pairs[i].second.size())))
            return -1;
    return at;
}

void TReader::appendTable(TEnumLink &&table)
{
    m_model.Enums.push_back(std::move(table));
    const int index = int(m_model.Enums.size()) - 1;
    TEnumLink &t = m_model.Enums.back();
    const std::uint64_t h = foldedHash(QStringView(t.sEnumName));
    m_tableByName.insertNew(h, index);
    if (m_opt.OptimizeEnums)
        m_tableByPrint.insert(contentHash(t), index);  // the latest table of a content is the one found
}

void TReader::assignSwitchTable(TSymbol &msg, TEnumLink &table)
{
    TMuxObject &mux = msg.Mux;
    const std::vector<TEnumValue> &pairs = table.Values;
    int freeSlots = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        bool known = false;
        for (const TMultiplexer &m : mux.Muxs)
            known = known || m.nValue == pairs[i].nOrdinal;
        if (!known)
            ++freeSlots;
        for (std::size_t e = 0; e < i; ++e)
            if (pairs[e].nOrdinal != pairs[i].nOrdinal && sameName(pairs[e].sValue, pairs[i].sValue)) {
                --freeSlots;
                break;
            }
    }
    for (int i = 0; i < freeSlots; ++i)
        mux.Muxs.push_back(TMultiplexer());
    for (const TEnumValue &p : pairs) {
        TMultiplexer *target = nullptr;
        for (TMultiplexer &m : mux.Muxs)
            if (m.nValue == p.nOrdinal) {
                target = &m;
                break;
            }
        if (!target)
            for (TMultiplexer &m : mux.Muxs)
                if (m.nValue < 0) {
                    target = &m;
                    target->nValue = p.nOrdinal;
                    break;
                }
        if (target)
            target->sName = p.sValue;
    }
    for (std::size_t k = 0; k < mux.Muxs.size(); ++k)
        if (!mux.Muxs[k].sName.isEmpty())
            noteSignal(int(&msg - m_model.GlSyms.data()), mux.Muxs[k].sName, {TSigLoc::MuxName, int(k), -1});
    mux.sEnumName = table.sEnumName;
}

void TReader::ruleVAL()
{
    if (quickVAL())
        return;
    next();
    if (tok() != TokInteger)
        return;
    const std::string_view idText = bytes();
    const int msg = findMessage(idText, false);
    next();
    if (tok() != TokSymbol || keyword() != 0)
        return;
    const std::string_view signalBytes = bytes();
    const QString signal = P.TokenString();
    next();
    const QString tableName = makeValueTableName(signal);
    if (tableName.isEmpty() || msg < 0)
        return;
    const TSigLoc loc = findSignal(msg, signalBytes);
    if (loc.kind != TSigLoc::Plain && loc.kind != TSigLoc::MuxVar && loc.kind != TSigLoc::Switch)
        return;
    TEnumLink table;
    table.sEnumName = tableName;
    while (!atLineEnd()) {
        if (tok() == TokInteger) {
            const std::int64_t value = P.TokenInt();
            next();
            if (tok() == TokString || tok() == TokWideString) {
                table.Values.push_back({value, repeatedText()});
                next();
            }
            continue;
        }
        next();
    }
    skipSemicolon();
    keepValueTable(msg, loc, std::move(table));
}

void TReader::keepValueTable(int msg, const TSigLoc &loc, TEnumLink &&table)
{
    if (table.Values.empty())
        return;
    const bool isSwitch = loc.kind == TSigLoc::Switch;
    TSymbol &s = m_model.GlSyms[std::size_t(msg)];
    if (isSwitch && m_opt.AssignMuxVtNames)
        MakeEnumValueNamesUnique(table.Values);
    QString name = table.sEnumName;
    bool shared = false;
    if (m_opt.OptimizeEnums && !(isSwitch && m_opt.AssignMuxVtNames)) {
        const int at = m_tableByPrint.value(contentHash(table));
        if (at >= 0) {
            const TEnumLink &other = m_model.Enums[std::size_t(at)];
            bool equal = other.Values.size() == table.Values.size();
            for (std::size_t i = 0; equal && i < table.Values.size(); ++i)
                equal = other.Values[i].nOrdinal == table.Values[i].nOrdinal
                        && other.Values[i].sValue == table.Values[i].sValue;
            if (equal) {
                name = other.sEnumName;
                shared = true;
            }
        }
    }
    if (!shared)
        appendTable(std::move(table));  // only a shared table is used below
    if (TVariable *v = variable(msg, loc)) {
        v->sEnumName = name;
    } else if (isSwitch && m_opt.AssignMuxVtNames) {
        TEnumLink &stored = shared ? table : m_model.Enums.back();
        assignSwitchTable(s, stored);
    }
}

void TReader::ruleCM()
{
    if (quickCM())
        return;
    next();
    const bool bo = symbolIs("BO_");
    const bool sg = !bo && symbolIs("SG_");
    if (!bo && !sg) {
        if (symbolIs("BU_") || symbolIs("EV_"))
            next();
        return;
    }
    next();
    if (tok() != TokInteger)
        return;
    const int msg = findMessage(bytes(), false);
    next();
    if (bo) {
        if (tok() != TokString)
            return;
        if (msg >= 0)
            m_model.GlSyms[std::size_t(msg)].sComment = FilterCommentText(P.TokenString());
        next();
        return;
    }
    if (tok() != TokSymbol || keyword() != 0)
        return;
    const std::string_view name = bytes();
    next();
    if (tok() != TokString)
        return;
    if (msg >= 0) {
        const TSigLoc loc = findSignal(msg, name);
        if (TVariable *v = variable(msg, loc))
            v->sComment = FilterCommentText(P.TokenString());
        else if (loc.kind == TSigLoc::Switch)
            m_model.GlSyms[std::size_t(msg)].Mux.sComment = P.TokenString();
    }
    next();
}

void TReader::ruleSIG_VALTYPE()
{
    next();
    if (tok() != TokInteger)
        return;
    const int msg = findMessage(bytes(), false);
    next();
    if (tok() != TokSymbol || keyword() != 0)
        return;
    const std::string_view name = bytes();
    next();
    while (!atLineEnd() && tok() != TokInteger)
        next();
    if (tok() != TokInteger)
        return;
    std::int32_t type = 0;
    const bool ok = P.SafeTokenInt(type);
    next();
    if (!ok || msg < 0)
        return;
    if (TVariable *v = variable(msg, findSignal(msg, name))) {
        if (type == 1)
            v->dDataType = dtFloat;
        else if (type == 2)
            v->dDataType = dtDouble;
    }
}

} // namespace dbc::reader

namespace dbc {

using reader::TReader;

namespace {

// A start value's number from its ASCII bytes; false when it is none.
bool defaultNumber(std::string_view all, QVariant &out)
{
    std::string_view digits = all;
    int base = 10;
    if (digits.size() >= 2 && digits.back() == 'h') {
        digits.remove_suffix(1);
        base = 16;
    }
    std::string_view body = digits;
    bool negative = false;
    if (!body.empty() && body.front() == '-') {
        negative = true;
        body.remove_prefix(1);
    }
    if (!body.empty() && body.front() == '$') {
        body.remove_prefix(1);
        base = 16;
    }
    std::int64_t v = 0;
    if (!body.empty()) {
        const auto r = std::from_chars(body.data(), body.data() + body.size(), v, base);
        if (r.ec == std::errc() && r.ptr == body.data() + body.size()) {
            if (negative)
                v = -v;
            if (v >= INT32_MIN && v <= INT32_MAX) {
                out = QVariant(std::int32_t(v));
                return true;
            }
        }
    }
    double d = 0;
    if (!all.empty()) {
        const auto r = std::from_chars(all.data(), all.data() + all.size(), d);
        if (r.ec == std::errc() && r.ptr == all.data() + all.size()) {
            out = QVariant(d);
            return true;
        }
    }
    return false;
}

} // namespace

QVariant ParseDefaultValue(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    QVariant number;
    if (defaultNumber(std::string_view(bytes.constData(), std::size_t(bytes.size())), number))
        return number;
    return QVariant(text);
}

QVariant ParseDefaultValue(std::string_view bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return ParseDefaultValue(TDBCParser::DecodeBytes(bytes));  // Latin-1 of the text, not its bytes
    QVariant number;
    if (defaultNumber(bytes, number))
        return number;
    return QVariant(TDBCParser::DecodeBytes(bytes));
}

TReadResult ReadDBC(const QByteArray &text, const TReadOptions &options, TSymObject &model, TNetworkNodes &nodes,
                    TReadProgress &progress, TDbcError &error)
{
    error = TDbcError();
    model.Clear();
    nodes.clear();
    progress.ActPos.store(0);
    progress.Count.store(0);
    std::unique_ptr<TReader> reader;
    try {
        reader = std::make_unique<TReader>(text, options, model, nodes, progress);
        reader->run();
    } catch (const EDBCParserError &e) {
        error.Line = e.Line;
        error.Column = e.Column;
        error.Text = e.Text;
        error.Message = e.Message;
    }
    if (reader)
        reader->finish();
    progress.ActPos.store(progress.Count.load());
    if (progress.UserTerminate.load())
        return TReadResult::Stopped;
    return error.isSet() ? TReadResult::ReadWithErrors : TReadResult::Ok;
}

} // namespace dbc
