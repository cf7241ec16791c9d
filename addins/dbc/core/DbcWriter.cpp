#include "addins/dbc/core/DbcWriter.h"

#include "common/FloatFormat.h"
#include "common/FormatSettings.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace dbc {
namespace {

const char *const kVector = "Vector__XXX";

// The writer's "%g" into a string or the writer's buffer.
template <class Out>
void appendGeneralFloat(Out &out, double value);

// The written text: one buffer written through a cursor. Each piece costs
// a bounds check and a copy, where a string's append paid a call, a length
// scan and its own growth logic (most of a write), and the bytes end up in
// the returned array without a final copy of the whole file.
class TOut
{
public:
    void reserve(std::size_t n)
    {
        if (n > capacity())
            grow(n);
    }
    std::size_t size() const { return std::size_t(m_cur - m_begin); }
    char *data() { return m_begin; }
    void resize(std::size_t n)
    {
        reserve(n);
        m_cur = m_begin + n;
    }
    [[gnu::always_inline]] void append(const char *s, std::size_t n)
    {
        if (std::size_t(m_end - m_cur) < n)
            grow(size() + n);
        std::memcpy(m_cur, s, n);
        m_cur += n;
    }
    void append(const char *from, const char *to) { append(from, std::size_t(to - from)); }
    void append(std::size_t n, char c)
    {
        if (std::size_t(m_end - m_cur) < n)
            grow(size() + n);
        std::memset(m_cur, c, n);
        m_cur += n;
    }
    // Inline, so that a literal's length is known when it is compiled.
    [[gnu::always_inline]] TOut &operator+=(const char *s)
    {
        append(s, std::strlen(s));
        return *this;
    }
    TOut &operator+=(const std::string &s)
    {
        append(s.data(), s.size());
        return *this;
    }
    [[gnu::always_inline]] TOut &operator+=(char c)
    {
        if (m_cur == m_end)
            grow(size() + 1);
        *m_cur++ = c;
        return *this;
    }
    QByteArray take()
    {
        m_bytes.truncate(qsizetype(size()));
        m_begin = m_cur = m_end = nullptr;
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    char *m_begin = nullptr;
    char *m_cur = nullptr;
    char *m_end = nullptr;

    std::size_t capacity() const { return std::size_t(m_end - m_begin); }
    void grow(std::size_t need)
    {
        const std::size_t used = size();
        const std::size_t n = std::max({need, capacity() * 2, std::size_t(4096)});
        // Exactly n: a growth margin on top would take a large file's buffer
        // past the size the allocator keeps for reuse, and every write would
        // fault in fresh pages. The new bytes stay unset: each is written
        // before it counts.
        m_bytes.reserve(qsizetype(n));
        m_bytes.resize(qsizetype(n));
        m_begin = m_bytes.data();
        m_cur = m_begin + used;
        m_end = m_begin + n;
    }
};

struct TComment
{
    bool signal;
    std::int64_t id;
    QString name;
    QString text;
};
struct TIdValue
{
    std::int64_t id;
    int value;
};
struct TSignalRef
{
    QString name;
    std::int64_t id;
    QVariant start;
    int spn = -1;
    TDataType type = dtNone;
    QString table;
};
struct TSwitchTable
{
    std::int64_t id;
    QString name;
    std::vector<TEnumValue> values;
};

class TWriter
{
public:
    TWriter(TSymObject &model, TReadProgress &progress) : m_model(model), m_progress(progress) {}
    bool run();
    TOut out;

private:
    TSymObject &m_model;
    TReadProgress &m_progress;
    std::vector<TIdValue> m_frameTypes;
    std::vector<std::pair<std::int64_t, bool>> m_fd;
    std::vector<TComment> m_comments;
    std::vector<TIdValue> m_cycles;
    std::vector<TSignalRef> m_starts, m_spns, m_types, m_tables;
    std::vector<TSwitchTable> m_switchTables;
    bool m_hasString = false;

    bool stopped() const { return m_progress.UserTerminate.load(std::memory_order_relaxed); }
    // Inline: a literal's length is known when it is compiled.
    [[gnu::always_inline]] void put(const char *s) { out += s; }
    void put(const QString &s)
    {
        const qsizetype n = s.size();
        const char16_t *src = reinterpret_cast<const char16_t *>(s.constData());
        // Four characters at a time: checked for ASCII, then narrowed.
        std::uint64_t all = 0;
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4) {
            std::uint64_t w;
            std::memcpy(&w, src + i, 8);
            all |= w;
        }
        for (; i < n; ++i)
            all |= src[i];
        if (all & 0xFF80FF80FF80FF80ULL) {
            out += s.toStdString();
            return;
        }
        const std::size_t at = out.size();
        out.resize(at + std::size_t(n));
        char *dst = out.data() + at;
        for (i = 0; i + 4 <= n; i += 4) {
            std::uint64_t w;
            std::memcpy(&w, src + i, 8);
            const std::uint32_t bytes = std::uint32_t((w & 0xFF) | ((w >> 8) & 0xFF00) | ((w >> 16) & 0xFF0000)
                                                      | ((w >> 24) & 0xFF000000));
            std::memcpy(dst + i, &bytes, 4);  // little-endian: the first character first
        }
        for (; i < n; ++i)
            dst[i] = char(src[i]);
    }
    void putQuoted(const QString &s)
    {
        out += '"';
        // Most texts (units above all) need no quoting: copied as they are,
        // without the copy QuoteText makes.
        const char16_t *src = reinterpret_cast<const char16_t *>(s.utf16());
        const qsizetype n = s.size();
        bool plain = n == 0 || src[n - 1] != u'\\';
        for (qsizetype i = 0; i < n && plain; ++i)
            plain = src[i] != u'"' && src[i] != 0;
        if (plain)
            put(s);
        else
            put(QuoteText(s));
        out += '"';
    }
    void putInt(std::int64_t v)
    {
        char buf[24];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    void putG(double v) { appendGeneralFloat(out, v); }
    void writeMessage(TSymbol &s);
    // keepAttributes: whether the signal's attribute lines reach it again
    // when the file is read (see reachesTheSignal).
    void writeSignal(const TSymbol &s, const TVariable &v, const std::int64_t *muxValue, bool keepAttributes);
    void writeAttributes();
    QString valueText(const std::vector<TEnumValue> &values, bool skipEmpty) const;
};

// The reader gives a signal's lines (VAL_, CM_, BA_, SIG_VALTYPE_) to the
// first of: a plain signal of that name, the switch, then per multiplexer
// its name (from the switch's table, when one is written) or one of its
// signals. A signal's attribute lines are written only when the signal
// itself is that first; otherwise they would go to another owner and the
// file would read back otherwise.
bool reachesTheSignal(const TMuxObject &mux, bool hasSwitch, bool switchTable, const TVariable &signal)
{
    const QString &name = signal.sName;
    // Names of one message mostly differ in length or in their last
    // character: those are told apart without the full comparison.
    const auto fold = [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 ? char16_t(u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode();
    };
    const char16_t last = name.isEmpty() ? 0 : fold(name.back());
    const auto same = [&](const QString &other) {
        return other.size() == name.size() && (name.isEmpty() || fold(other.back()) == last)
               && other.compare(name, Qt::CaseInsensitive) == 0;
    };
    // In the reader's order up to the signal itself: an earlier owner of
    // the name takes its lines.
    for (const TVariable &g : mux.GlVars) {
        if (&g == &signal)
            return true;
        if (same(g.sName))
            return false;
    }
    if (hasSwitch && same(mux.sName))
        return false;
    for (const TMultiplexer &m : mux.Muxs) {
        if (switchTable && !m.sName.isEmpty() && same(m.sName))
            return false;
        for (const TVariable &v : m.Vars) {
            if (&v == &signal)
                return true;
            if (same(v.sName))
                return false;
        }
    }
    return true;
}

void TWriter::writeSignal(const TSymbol &s, const TVariable &v, const std::int64_t *muxValue, bool keepAttributes)
{
    put("SG_ ");
    put(v.sName);
    if (muxValue) {
        put(" m");
        putInt(*muxValue >= 0 ? *muxValue : std::int64_t(std::uint32_t(*muxValue)));
    }
    put(" : ");
    const int start = v.fMotorola && v.nStart >= 0 ? (v.nStart / 8) * 8 + 7 - v.nStart % 8 : v.nStart;
    putInt(start);
    out += '|';
    putInt(v.nLength);
    put(v.fMotorola ? "@0" : "@1");
    put(v.fSigned ? "- (" : "+ (");
    putG(v.dFactor);
    out += ',';
    putG(v.dOffset);
    put(") [");
    putG(v.dMin);
    out += '|';
    putG(v.dMax);
    put("] ");
    putQuoted(v.sUnit);
    out += ' ';
    put(kVector);
    out += '\n';
    // Its attribute lines (comment, start value, SPN, type, table) only when
    // the reader gives them back to this signal.
    if (!keepAttributes)
        return;
    const std::int64_t id = s.dbcId();
    if (!v.sComment.isEmpty())
        m_comments.push_back({true, id, v.sName, v.sComment});
    const QMetaType::Type t = QMetaType::Type(v.oDefaultValue.typeId());
    if (t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong || t == QMetaType::ULongLong
        || t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Short || t == QMetaType::UShort
        || t == QMetaType::Long || t == QMetaType::ULong || t == QMetaType::Char || t == QMetaType::SChar
        || t == QMetaType::UChar)
        m_starts.push_back({v.sName, id, v.oDefaultValue, -1, dtNone, QString()});
    if (v.nSPN >= 0) {
        TSignalRef r{v.sName, id, {}, -1, dtNone, QString()};
        r.spn = v.nSPN;
        m_spns.push_back(r);
    }
    if (v.dDataType != dtNone) {
        TSignalRef r{v.sName, id, {}, -1, dtNone, QString()};
        r.type = v.dDataType;
        m_types.push_back(r);
        m_hasString = m_hasString || v.dDataType == dtString;
    }
    if (!v.sEnumName.isEmpty()) {
        TSignalRef r{v.sName, id, {}, -1, dtNone, QString()};
        r.table = v.sEnumName;
        m_tables.push_back(r);
    }
}

void TWriter::writeMessage(TSymbol &s)
{
    const std::int64_t id = s.dbcId();
    put("BO_ ");
    putInt(id);
    out += ' ';
    put(s.sName);
    put(": ");
    putInt(s.nDLC);
    out += ' ';
    put(kVector);
    out += '\n';
    if (s.Type_ != ftNone)
        m_frameTypes.push_back({id, int(s.Type_)});
    if (s.Type_ == ftJ1939PG)
        m_model.Protocol = {ptJ1939, true};
    if (s.Type_ == ftStandardCAN_FD || s.Type_ == ftExtendedCAN_FD) {
        m_fd.push_back({id, s.fBRS});
        m_model.Bus.Type = btCANFD;
    }
    if (!s.sComment.isEmpty())
        m_comments.push_back({false, id, QString(), s.sComment});
    const TMuxObject &mux = s.Mux;
    const bool muxed = mux.MuxType == mtMux;
    // Multiplexed signals may come without a switch line: none is made up
    // (its name "<Empty>" would not read back as one).
    const bool hasSwitch = muxed && mux.sName != QLatin1String("<Empty>");
    if (hasSwitch) {
        TVariable sw;
        sw.sName = mux.sName;
        sw.nStart = mux.nStart;
        sw.nLength = mux.nLength;
        sw.fMotorola = mux.fMotorola;
        sw.fSigned = false;
        put("SG_ ");
        put(sw.sName);
        put(" M : ");
        putInt(sw.fMotorola && sw.nStart >= 0 ? (sw.nStart / 8) * 8 + 7 - sw.nStart % 8 : sw.nStart);
        out += '|';
        putInt(sw.nLength);
        put(sw.fMotorola ? "@0+ (1,0) [0|0] \"\" " : "@1+ (1,0) [0|0] \"\" ");
        put(kVector);
        out += '\n';
        // A plain signal of the switch's name would take its comment.
        bool commentReached = true;
        for (const TVariable &v : mux.GlVars)
            commentReached = commentReached && v.sName.compare(mux.sName, Qt::CaseInsensitive) != 0;
        if (!mux.sComment.isEmpty() && commentReached)
            m_comments.push_back({true, id, mux.sName, mux.sComment});
    }
    // A signal named like the switch would take the switch's table when the
    // file is read again: such a switch keeps no table.
    bool tableFree = hasSwitch;
    for (const TVariable &v : mux.GlVars)
        tableFree = tableFree && v.sName.compare(mux.sName, Qt::CaseInsensitive) != 0;
    for (const TMultiplexer &m : mux.Muxs)
        for (const TVariable &v : m.Vars)
            tableFree = tableFree && v.sName.compare(mux.sName, Qt::CaseInsensitive) != 0;
    for (const TVariable &v : mux.GlVars)
        writeSignal(s, v, nullptr, reachesTheSignal(mux, hasSwitch, tableFree, v));
    if (mux.CycleTime.IsDefined && s.XferDirection != xfReceive)
        m_cycles.push_back({id, mux.CycleTime.nValue});
    TSwitchTable *table = nullptr;
    for (const TMultiplexer &m : mux.Muxs) {
        if (tableFree) {
            // One table per message and switch: two messages whose switches
            // share a name keep their own values.
            if (!table) {
                m_switchTables.push_back({id, mux.sName, {}});
                table = &m_switchTables.back();
            }
            table->values.push_back({m.nValue, m.sName});
        }
        for (const TVariable &v : m.Vars)
            writeSignal(s, v, muxed ? &m.nValue : nullptr, reachesTheSignal(mux, hasSwitch, tableFree, v));
    }
    put("\n\r");
}

QString TWriter::valueText(const std::vector<TEnumValue> &values, bool skipEmpty) const
{
    QString text;
    qsizetype block = 0;
    for (const TEnumValue &v : values) {
        // A reserved slot or a value without a text would come back as
        // another text once the reader makes the switch texts unique.
        if (skipEmpty && (v.nOrdinal < 0 || v.sValue.isEmpty()))
            continue;
        text += QString::number(v.nOrdinal);
        text += QLatin1String(" \"");
        text += QuoteText(v.sValue);
        text += QLatin1String("\" ");
        if (text.size() / 1024 > block) {
            block = text.size() / 1024;
            text += u'\n';
        }
    }
    return text;
}

void TWriter::writeAttributes()
{
    const bool j1939 = m_model.Protocol.IsDefined;
    const bool fd = m_model.Bus.Type == btCANFD;
    put("BA_DEF_  \"BusType\" STRING ;\n");
    if (fd)
        put("BA_DEF_ BO_  \"CANFD_BRS\" ENUM  \"0\",\"1\";\n");
    if (j1939) {
        put("BA_DEF_  \"ProtocolType\" STRING ;\n");
        if (fd)
            put("BA_DEF_ BO_  \"VFrameFormat\" ENUM  \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\","
                "\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\","
                "\"reserved\",\"reserved\",\"reserved\",\"StandardCAN_FD\",\"ExtendedCAN_FD\";\n");
        else
            put("BA_DEF_ BO_  \"VFrameFormat\" ENUM  \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\";\n");
    } else if (fd) {
        put("BA_DEF_ BO_  \"VFrameFormat\" ENUM  \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"reserved\","
            "\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\","
            "\"reserved\",\"reserved\",\"reserved\",\"StandardCAN_FD\",\"ExtendedCAN_FD\";\n");
    }
    if (!m_cycles.empty())
        put("BA_DEF_ BO_  \"GenMsgCycleTime\" INT 0 65535;\n");
    if (!m_starts.empty())
        put("BA_DEF_ SG_  \"GenSigStartValue\" FLOAT -3.4E+038 3.4E+038;\n");
    if (j1939)
        put("BA_DEF_ SG_  \"SPN\" INT ;\n");
    if (m_hasString)
        put("BA_DEF_ SG_  \"SigType\" ENUM \"Default\",\"Range\",\"RangeSigned\",\"ASCII\",\"Discrete\","
            "\"Control\",\"ReferencePGN\",\"DTC\",\"StringDelimiter\",\"StringLength\",\"StringLengthControl\","
            "\"MessageCounter\",\"MessageChecksum\";\n");
    put("\n");

    put("BA_DEF_DEF_  \"BusType\" \"CAN\";\n");
    if (fd)
        put(m_model.Bus.DefaultBRS ? "BA_DEF_DEF_  \"CANFD_BRS\" \"1\";\n" : "BA_DEF_DEF_  \"CANFD_BRS\" \"0\";\n");
    if (j1939)
        put("BA_DEF_DEF_  \"ProtocolType\" \"J1939\";\nBA_DEF_DEF_  \"VFrameFormat\" \"J1939PG\";\n");
    if (!m_cycles.empty())
        put("BA_DEF_DEF_  \"GenMsgCycleTime\" 0;\n");
    if (!m_starts.empty())
        put("BA_DEF_DEF_  \"GenSigStartValue\" 0;\n");
    if (j1939)
        put("BA_DEF_DEF_  \"SPN\" 0;\n");
    if (m_hasString)
        put("BA_DEF_DEF_  \"SigType\" \"Default\";\n");
    put("\n");

    put(fd ? "BA_ \"BusType\" \"CAN FD\";\n" : "BA_ \"BusType\" \"CAN\";\n");
    if (j1939 || fd) {
        if (j1939)
            put("BA_ \"ProtocolType\" \"J1939\";\n");
        put("\n");
        for (const auto &[id, brs] : m_fd) {
            if (brs == m_model.Bus.DefaultBRS)
                continue;
            put("BA_ \"CANFD_BRS\" BO_ ");
            putInt(id);
            put(brs ? " 1;\n" : " 0;\n");
        }
        if (!m_frameTypes.empty()) {
            for (const TIdValue &f : m_frameTypes) {
                put("BA_ \"VFrameFormat\" BO_ ");
                putInt(f.id);
                out += ' ';
                putInt(f.value - 1);
                put(";\n");
            }
            put("\n");
        }
    } else {
        put("\n");
    }
}

bool TWriter::run()
{
    m_model.Bus.Type = btCAN;
    m_model.Protocol = {ptCAN, false};
    put("VERSION \"\"\n\r\n\rNS_ :\n\rBS_:\n\rBU_: Vector__XXX\n\r");
    m_progress.Count.store(std::int64_t(m_model.GlSyms.size()));
    m_progress.ActPos.store(0);
    for (TSymbol &s : m_model.GlSyms) {
        if (s.fSelected)
            writeMessage(s);
        if (stopped())
            return false;
        m_progress.ActPos.fetch_add(1, std::memory_order_relaxed);
    }
    for (const TComment &c : m_comments) {
        if (c.signal) {
            put("CM_ SG_ ");
            putInt(c.id);
            out += ' ';
            put(c.name);
        } else {
            put("CM_ BO_ ");
            putInt(c.id);
        }
        out += ' ';
        putQuoted(c.text);
        put(";\n");
    }
    put("\n");
    if (stopped())
        return false;
    writeAttributes();
    if (stopped())
        return false;
    if (!m_cycles.empty()) {
        for (const TIdValue &c : m_cycles) {
            put("BA_ \"GenMsgCycleTime\" BO_ ");
            putInt(c.id);
            out += ' ';
            putInt(c.value);
            put(";\n");
        }
        put("\n");
    }
    if (!m_starts.empty()) {
        for (const TSignalRef &r : m_starts) {
            put("BA_ \"GenSigStartValue\" SG_ ");
            putInt(r.id);
            out += ' ';
            put(r.name);
            out += ' ';
            const QMetaType::Type t = QMetaType::Type(r.start.typeId());
            if (t == QMetaType::Double || t == QMetaType::Float)
                put(FloatToStr(r.start.toDouble(), TFormatSettings::invariant()));
            else
                putInt(r.start.toLongLong());
            put(";\n");
        }
        put("\n");
    }
    if (!m_spns.empty()) {
        for (const TSignalRef &r : m_spns) {
            put("BA_ \"SPN\" SG_ ");
            putInt(r.id);
            out += ' ';
            put(r.name);
            out += ' ';
            putInt(r.spn);
            put(";\n");
        }
        put("\n");
    }
    if (!m_types.empty()) {
        for (const TSignalRef &r : m_types) {
            if (r.type != dtString)
                continue;
            put("BA_ \"SigType\" SG_ ");
            putInt(r.id);
            out += ' ';
            put(r.name);
            put(" 3;\n");
        }
        put("\n");
    }
    if (stopped())
        return false;
    for (TSwitchTable &t : m_switchTables) {
        // By value: a multiplexer that only the table made comes after the
        // others when the file is read again. Texts the reader would make
        // unique are written unique already.
        std::vector<TEnumValue> kept;
        for (const TEnumValue &v : t.values) {
            const QString text = QuoteText(v.sValue);  // as the reader will see it
            if (v.nOrdinal >= 0 && !text.isEmpty())
                kept.push_back({v.nOrdinal, text});
        }
        std::stable_sort(kept.begin(), kept.end(),
                         [](const TEnumValue &a, const TEnumValue &b) { return a.nOrdinal < b.nOrdinal; });
        MakeEnumValueNamesUnique(kept);
        const QString text = valueText(kept, true);
        if (text.isEmpty())
            continue;
        put("VAL_ ");
        putInt(t.id);
        out += ' ';
        put(t.name);
        out += ' ';
        put(text);
        put(";\n");
    }
    QHash<QString, int> tables;
    for (std::size_t i = 0; i < m_model.Enums.size(); ++i) {
        const QString key = m_model.Enums[i].sEnumName.toCaseFolded();
        if (!tables.contains(key))
            tables.insert(key, int(i));
    }
    QHash<int, QString> texts;
    for (const TSignalRef &r : m_tables) {
        const auto it = tables.constFind(r.table.toCaseFolded());
        if (it == tables.cend())
            continue;
        auto text = texts.find(*it);
        if (text == texts.end())
            text = texts.insert(*it, valueText(m_model.Enums[std::size_t(*it)].Values, false));
        put("VAL_ ");
        putInt(r.id);
        out += ' ';
        put(r.name);
        out += ' ';
        put(*text);
        put(";\n");
    }
    put("\n");
    bool anyFloat = false;
    for (const TSignalRef &r : m_types) {
        if (r.type != dtFloat && r.type != dtDouble)
            continue;
        anyFloat = true;
        put("SIG_VALTYPE_ ");
        putInt(r.id);
        out += ' ';
        put(r.name);
        put(r.type == dtFloat ? " : 1;\n" : " : 2;\n");
    }
    if (anyFloat)
        put("\n");
    return !stopped();
}

} // namespace

namespace {

template <class Out>
void appendGeneralFloat(Out &out, double value)
{
    // Whole numbers below 10^15 print as integers in the general format;
    // they are most of a file's factors, offsets and ranges.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char buf[24];
        const std::int64_t i = std::int64_t(value);
        out.append(buf, std::to_chars(buf, buf + sizeof buf, i).ptr);
        return;
    }
    // A value that is a whole number of millionths or coarser, from 1E-4 on:
    // found by scaling, the digits are its shortest ones (below 1E15 two
    // such decimals never round to the same double).
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-4 && magnitude < 1e9) {
        static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
        for (int k = 1; k <= 6; ++k) {
            const double scaled = std::nearbyint(magnitude * kTens[k]);
            if (scaled / kTens[k] != magnitude)
                continue;
            const std::uint64_t m = std::uint64_t(scaled);
            char buf[24];
            char *end = std::to_chars(buf, buf + sizeof buf, m).ptr;
            const int n = int(end - buf);
            if (value < 0)
                out += '-';
            if (n <= k) {
                out += "0.";
                out.append(std::size_t(k - n), '0');
                out.append(buf, std::size_t(n));
            } else {
                out.append(buf, std::size_t(n - k));
                out += '.';
                out.append(buf + n - k, std::size_t(k));
            }
            return;
        }
    }
    // Shortest digits of at most 15 places from 1E-4 to below 1E15 are what
    // the general format prints in fixed notation; the rest goes the long way.
    if (std::isfinite(value)) {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        const char *p = buf;
        const bool negative = *p == '-';
        if (negative)
            ++p;
        char digits[24];
        int n = 0;
        const char *e = p;
        while (e < r.ptr && *e != 'e') {
            if (*e != '.')
                digits[n++] = *e;
            ++e;
            if (n > 17)
                break;
        }
        int exponent = 0;
        if (e < r.ptr && *e == 'e')
            std::from_chars(e + 1 + (e[1] == '+'), r.ptr, exponent);
        if (n <= 15 && exponent >= -4 && exponent < 15) {
            if (negative)
                out += '-';
            if (exponent < 0) {
                out += "0.";
                out.append(std::size_t(-exponent - 1), '0');
                out.append(digits, std::size_t(n));
            } else if (n <= exponent + 1) {
                out.append(digits, std::size_t(n));
                out.append(std::size_t(exponent + 1 - n), '0');
            } else {
                out.append(digits, std::size_t(exponent + 1));
                out += '.';
                out.append(digits + exponent + 1, std::size_t(n - exponent - 1));
            }
            return;
        }
    }
    static const TFormatSettings invariant = TFormatSettings::invariant();
    out += FloatToStrF(value, ffGeneral, 15, 3, invariant).toStdString();
}

} // namespace

void AppendGeneralFloat(std::string &out, double value) { appendGeneralFloat(out, value); }

QByteArray WriteDBC(TSymObject &model, TReadProgress &progress, bool &complete)
{
    TWriter writer(model, progress);
    // About a hundred bytes per signal line and its attribute lines, and a
    // few hundred per message: one buffer without regrowths for most files.
    std::size_t signalCount = 0;
    for (const TSymbol &s : model.GlSyms) {
        signalCount += s.Mux.GlVars.size();
        for (const TMultiplexer &m : s.Mux.Muxs)
            signalCount += m.Vars.size();
    }
    writer.out.reserve(model.GlSyms.size() * 320 + signalCount * 112 + model.Enums.size() * 128 + 4096);
    complete = writer.run();
    return writer.out.take();
}

} // namespace dbc
