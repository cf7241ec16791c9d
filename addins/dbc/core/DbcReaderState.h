#pragma once
// The reader's state, shared by its units: DbcReader.cpp (the lines, the
// lookups and the model's indexes), DbcSignalLine.cpp (the common signal
// line straight from its bytes, and whole-token numbers) and
// DbcAttributes.cpp (the attribute lines). Only the reader includes it.

#include "addins/dbc/core/DbcReader.h"
#include "addins/dbc/core/Parser.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dbc::reader {

inline constexpr std::uint64_t kFnvBasis = 1469598103934665603ULL;
inline constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

// Names folded to one case, as the lookups compare them.
std::uint64_t foldedHash(QStringView s);
std::uint64_t foldedHash(std::string_view bytes);
bool sameName(const QString &name, std::string_view bytes);
bool sameName(const QString &a, const QString &b);

// Whether the first and the last word of n bytes at a and b are equal
// (sizeof(W) <= n <= 2 * sizeof(W): together they cover all n).
template <class W>
bool sameEnds(const char *a, const char *b, std::size_t n)
{
    W x, y, u, v;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    std::memcpy(&u, a + n - sizeof u, sizeof u);
    std::memcpy(&v, b + n - sizeof v, sizeof v);
    return x == y && u == v;
}
// Whether n bytes at a and b are equal. The texts that repeat through a
// file (units, receiver lists) mostly have 4 to 16 bytes: two words each,
// without a call.
inline bool sameBytes(const char *a, const char *b, std::size_t n)
{
    if (n >= 8 && n <= 16)
        return sameEnds<std::uint64_t>(a, b, n);
    if (n >= 4 && n < 8)
        return sameEnds<std::uint32_t>(a, b, n);
    return std::memcmp(a, b, n) == 0;
}

// A whole token as a number; `def` when it is none or out of range.
std::int32_t intOr(std::string_view text, std::int32_t def);
double floatOr(std::string_view text, double def);

// Where a name points inside a message, in the order the lookups prefer:
// plain signals, the switch, then per multiplexer its name and its signals.
struct TSigLoc
{
    enum Kind { None, Plain, Switch, MuxName, MuxVar } kind = None;
    int mux = -1;
    int var = -1;
    std::int64_t rank() const
    {
        switch (kind) {
        case Plain: return var;
        case Switch: return std::int64_t(1) << 40;
        case MuxName: return (std::int64_t(2 + mux) << 40);
        case MuxVar: return (std::int64_t(2 + mux) << 40) + 1 + var;
        default: return INT64_MAX;
        }
    }
};

// The reader's indexes by 64-bit key (identifiers, folded-name hashes):
// open addressing in one array, as a node per entry cost a cache miss on
// nearly every lookup of a large file.
class TIndexMap
{
public:
    // The value stored for key; -1 when there is none.
    int value(std::uint64_t key) const
    {
        if (m_slots.empty())
            return -1;
        for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask) {
            const TSlot &s = m_slots[i];
            if (s.value < 0)
                return -1;
            if (s.key == key)
                return s.value;
        }
    }
    bool contains(std::uint64_t key) const { return value(key) >= 0; }
    // Sets key to value (>= 0), replacing what it held.
    void insert(std::uint64_t key, int value)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask) {
            TSlot &s = m_slots[i];
            if (s.value < 0) {
                s = {key, value};
                ++m_count;
                return;
            }
            if (s.key == key) {
                s.value = value;
                return;
            }
        }
    }
    // Keeps the first value of a key.
    void insertNew(std::uint64_t key, int value)
    {
        if (!contains(key))
            insert(key, value);
    }

private:
    struct TSlot
    {
        std::uint64_t key = 0;
        int value = -1;
    };
    std::vector<TSlot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_count = 0;
    int m_shift = 64;

    std::size_t slotOf(std::uint64_t key) const { return std::size_t((key * 0x9E3779B97F4A7C15ULL) >> m_shift); }
    void grow()
    {
        std::vector<TSlot> old = std::move(m_slots);
        const std::size_t size = old.empty() ? 64 : old.size() * 2;
        m_slots.assign(size, TSlot());
        m_mask = size - 1;
        m_shift = 64 - std::countr_zero(size);
        m_count = 0;
        for (const TSlot &s : old)
            if (s.value >= 0)
                insert(s.key, s.value);
    }
};

struct TAttrDef
{
    QString sName;
    std::vector<QString> sValues;
};

class TReader
{
public:
    TReader(const QByteArray &text, const TReadOptions &options, TSymObject &model, TNetworkNodes &nodes,
            TReadProgress &progress)
        : m_opt(options), m_model(model), m_nodes(nodes), m_progress(progress), P(options.MaxBufferSize, text)
    {
        m_progress.Count.store(P.Size(), std::memory_order_relaxed);
        if (P.Token() == TokComment)
            next();
        classify();
    }

    void run();
    void finish();

private:
    const TReadOptions &m_opt;
    TSymObject &m_model;
    TNetworkNodes &m_nodes;
    TReadProgress &m_progress;
    TDBCParser P;

    bool m_nodesOpen = true;
    bool m_defsStarted = false;
    bool m_msgSkipped = false;
    int m_msg = -1;
    bool m_extMuxSeen = false;
    std::size_t m_plainHint = 16;  // room for the next message's signals
    std::size_t m_muxHint = 4;     // and for each of its multiplexers
    std::size_t m_muxCountHint = 2;  // and for its multiplexers
    int m_tableCounter = 1;

    TIndexMap m_msgById;
    TIndexMap m_nodeByName;
    QHash<std::uint64_t, TSigLoc> m_sigByName;
    TIndexMap m_tableByName;
    TIndexMap m_tableByPrint;  // content hash -> latest table with it
    std::uint64_t m_lastKey = ~0ULL;
    int m_lastMsg = -1;
    TIndexMap m_linkByNodeMsg;
    std::vector<std::pair<int, int>> m_lastLink;  // per node: (message, link)
    std::vector<TAttrDef> m_boDefs;
    std::vector<QString> m_sigTypes;
    std::vector<bool> m_brsGiven;
    std::vector<char> m_indexed;  // messages whose signals are in m_sigByName (bytes: read per signal)
    std::vector<int> m_receivers;
    // The bytes after the unit of the last signal line read straight, whose
    // nodes m_receivers still holds; empty when there is none to repeat.
    std::string_view m_lastReceiverBytes;
    std::vector<std::string> m_nodeKeys;  // per node: its name lowered, for ASCII names
    std::vector<char> m_nodeWide;         // per node: its name has characters beyond ASCII
    // Units and value texts repeat through a file: equal bytes share one
    // text, where each line made (and a shared table freed) texts of its own.
    struct TUnitSlot
    {
        std::string bytes;
        QString text;
        int attr = -1;  // the attribute id of the text, once asked for
    };
    TUnitSlot m_units[64];
    // The slot that shares a short text's bytes; null for empty and long ones.
    TUnitSlot *repeatedSlot(std::string_view plain)
    {
        if (plain.size() > 32 || plain.empty())
            return nullptr;
        // The slot by the length and the first and last four bytes: the
        // texts that meet here are short, and a clash only costs the text.
        std::uint64_t key = plain.size();
        if (plain.size() >= 4) {
            std::uint32_t first, last;
            std::memcpy(&first, plain.data(), 4);
            std::memcpy(&last, plain.data() + plain.size() - 4, 4);
            key ^= (std::uint64_t(first) << 32 | last) << 5;
        } else {
            for (char c : plain)
                key = key << 8 ^ static_cast<unsigned char>(c);
        }
        TUnitSlot &slot = m_units[(key * 0x9E3779B97F4A7C15ULL) >> 58];
        if (slot.bytes.size() != plain.size() || !sameBytes(slot.bytes.data(), plain.data(), plain.size())) {
            slot.bytes.assign(plain);
            slot.text = TDBCParser::DecodeBytes(plain);
            slot.attr = -1;
        }
        return &slot;
    }
    QString repeatedText()
    {
        std::string_view plain;
        if (!P.PlainStringBytes(plain))
            return P.TokenString();
        return repeatedText(plain);
    }
    QString repeatedText(std::string_view plain)
    {
        if (const TUnitSlot *slot = repeatedSlot(plain))
            return slot->text;
        return plain.empty() ? QString() : TDBCParser::DecodeBytes(plain);
    }

    int m_kw = 0;  // the current token's line keyword, 0 for none
    int tok() const { return P.Token(); }
    std::string_view bytes() const { return P.TokenBytes(); }
    void next()
    {
        while (P.NextToken() == TokComment) {
        }
        classify();
    }
    void classify()
    {
        m_kw = 0;
        if (P.Token() == TokSymbol) {
            const std::string_view b = P.TokenBytes();
            m_kw = LineKeywordId(b.data(), int(b.size()));
        }
    }
    // After a line read straight from its bytes: on at the token that follows
    // it, past a comment, as if the line's tokens had been read.
    void passReadLine(std::int64_t end)
    {
        P.SkipTo(end);
        classify();
        if (P.Token() == TokComment)
            next();
    }
    // passReadLine where the next line mostly starts with the keyword kw,
    // written `word` (signal lines follow a message line and each other):
    // such a line is taken without a scan.
    void passToLine(std::int64_t end, int kw, const char (&word)[4])
    {
        if (!passedToLine(end, kw, word))
            passReadLine(end);
    }
    // The quick part of passToLine alone: false, with nothing moved, for a
    // next line of another start.
    bool passedToLine(std::int64_t end, int kw, const char (&word)[4])
    {
        if (!P.SkipToLineWord(end, word))
            return false;
        m_kw = kw;
        return true;
    }
    int keyword() const { return m_kw; }
    bool symbolIs(const char *s) const { return P.TokenSymbolIs(s); }
    // Ends a scan: the end, a semicolon, or a keyword that starts the next line.
    bool atLineEnd() const
    {
        return tok() == TokEof || tok() == TokSemicolon || (tok() == TokSymbol && keyword() != 0);
    }
    void skipSemicolon()
    {
        if (tok() == TokSemicolon)
            next();
    }

    void dispatch(int kw);
    void ruleBU();
    void ruleBO();
    bool quickBO();
    // No current message from here on: signal lines are passed over until the next message line.
    void endMessage();
    // How many signal lines follow the line that ends at pos, up to the
    // first line that is none (at least 1): room for the message's signals.
    std::size_t signalLinesAfter(std::int64_t pos) const;
    // The message a BO_ line starts (-1 for none: a length beyond 1785 or a
    // number that names none), and the link of its sender.
    int startMessage(std::int64_t idValue, const QString &name, std::int64_t dlc);
    void linkSender(int msg, std::string_view sender);
    void ruleSG();
    // The signal line by its tokens, where quickSG leaves it (kept apart:
    // the quick way's call stays free of this one's set-up).
    void readSignalTokens();
    void readSignalFields(TVariable &var, int &fields, int &lastLine);
    std::pair<int, int> m_cutAt {0, 0};  // line and column of a signal line that the text's end cut short
    bool quickSG();
    bool quickReceivers(std::int64_t &pos);
    bool quickCM();
    bool quickVAL();
    std::vector<std::pair<std::int64_t, std::string_view>> m_pairs;  // quickVAL's value texts, as bytes
    void ruleBO_TX_BU();
    void ruleVAL();
    void ruleCM();
    void ruleBA();
    bool quickBA();
    void applyAttribute(int attr, const QString &attrName, int msg, const TSigLoc &loc, bool isInt,
                        std::int32_t number, const QVariant &start);
    void ruleBA_DEF();
    void ruleBA_DEF_DEF();
    void ruleSIG_VALTYPE();

    int findNode(std::string_view name) const;
    int findMessage(std::string_view idText, bool create);
    int messageById(std::int64_t id, bool create);
    // A regrowth moves every entry of a list that grows with the messages
    // (the messages, each node's links): once a few are in, a full list is
    // made as large as the rest of the text would fill at their rate so far
    // (the lines after the messages make it rather too large, which costs
    // address space only: the room is not touched). At most eight times
    // what is in: a few messages before a long tail of comments must not
    // claim room for millions.
    template <class T>
    void reserveByRate(std::vector<T> &list) const
    {
        if (list.size() < list.capacity() || list.size() < 16)
            return;
        const std::int64_t pos = std::max<std::int64_t>(1, P.SourcePos());
        const std::int64_t size = std::int64_t(list.size());
        const std::int64_t wanted = std::min({size * P.Size() / pos, P.Size() / 16, size * 8});
        if (wanted > size * 2)
            list.reserve(std::size_t(wanted));
    }
    TSigLoc findSignal(int msg, std::string_view name) const;
    // The same for a name of ASCII name characters (the quick lines' names).
    TSigLoc findAsciiSignal(int msg, std::string_view name) const;
    TSigLoc scanSignal(int msg, std::string_view name, bool ascii) const;
    TSigLoc findSignal(int msg, const QString &name) const;
    TSigLoc scanSignal(int msg, const QString &name) const;
    bool locNamed(int msg, const TSigLoc &loc, const QString &name) const;
    static constexpr int kScanLimit = 24;
    int signalCount(int msg) const;
    void indexMessage(int msg);
    // Only messages already indexed keep their index current (the
    // others, nearly all, cost the test alone).
    void noteSignal(int msg, const QString &name, TSigLoc loc)
    {
        if (m_indexed[std::size_t(msg)])
            indexSignal(msg, name, loc);
    }
    void indexSignal(int msg, const QString &name, TSigLoc loc);
    TVariable *variable(int msg, const TSigLoc &loc);
    // A message's signals come one after another: the node's last link is
    // most often the one asked for (in line; the others take the index).
    TSymLink &linkFor(int node, int msg)
    {
        if (std::size_t(node) < m_lastLink.size() && m_lastLink[std::size_t(node)].first == msg)
            return m_nodes[std::size_t(node)].SymLnks[std::size_t(m_lastLink[std::size_t(node)].second)];
        return otherLinkFor(node, msg);
    }
    TSymLink &otherLinkFor(int node, int msg);
    void noteListSizes();
    void storeSignal(TVariable &&var, bool isSwitch, std::string_view indicator);
    // A new signal's record, made in its place (the switch's, or the end of
    // its list), for the caller to fill; null when the indicator names no
    // value (m3M), whose signal is passed over. keepSignal then indexes the
    // filled record and links it to its receivers.
    TVariable *placeSignal(bool isSwitch, std::string_view indicator, TSigLoc &loc, bool &newMux);
    void keepSignal(TVariable &var, const TSigLoc &loc, bool newMux);
    QString makeValueTableName(const QString &signal);
    // Whether "VtSig_" + the name fits and is no table's name yet: then that
    // is the name makeValueTableName gives, without moving its counter.
    bool plainTableNameFree(std::string_view asciiSignal) const;
    // The kept table equal to these entries (their texts read as bytes,
    // ASCII only); -1 when there is none.
    int sharedTableOf(const std::vector<std::pair<std::int64_t, std::string_view>> &pairs) const;
    bool tableExists(const QString &name) const;
    template <class TName>
    bool tableNamed(const TName &name) const;  // a text or ASCII bytes
    void appendTable(TEnumLink &&table);
    void keepValueTable(int msg, const TSigLoc &loc, TEnumLink &&table);
    void assignSwitchTable(TSymbol &msg, TEnumLink &table);
    const TAttrDef *boDef(const QString &name) const;
};

} // namespace dbc::reader
