/*
 * Parses the text of a symbol file into a SymbolFile and, if that succeeds, hands it to
 * SymbolFileChecker for the semantic rules. Parser::run goes line by line and picks a handler by
 * the first non-blank character. The section, symbol, multiplexer and value table opened last are
 * held in members and later lines attach to them, so the order of lines matters. The first line
 * sets the format version that later checks compare against. The first error fills SymbolError and
 * throws Stop, which SymbolFileReader::read turns into a false return.
 */
#include "mivosym/SymbolFileReader.h"

#include "mivosym/SymbolFileChecker.h"
#include "mivosym/SymbolSyntax.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <cstring>

namespace mivosym {
namespace {

struct Stop {};  // unwinds the parser once the error item is filled

// None stands until the first section line; symbol lines and value-table entries met before that
// report OutsideSection instead of WrongSection.
enum class Section { None, Enums, Signals, VirtualVars, Send, Receive, SendReceive, Keys };

// The order carries meaning: keyLine sends kLen to kDefaultData to muxKey and kId to kMatchFlags
// to symbolKey by comparing values, and the header keys start at kTitle. Both name tables are
// indexed by these values, so a new key goes into its group here and into the same place in each
// table.
enum Key {
  kVar, kSigRef, kLen, kMux, kPeriod, kTimeout, kMinInterval, kDisplayMode, kColor,
  kPaused, kTraced, kRepetitions, kStartDelay, kDefaultLen, kDefaultData, kId, kType, kBRS, kMultipacket,
  kMatchFlags, kEnum, kSig, kMsgKey, kMacroKey, kTitle, kComment, kMuxChar, kDecimalSeparator,
  kFloatPrecision, kUniqueVariables, kCANIdMask, kDefaultBRS, kFormatVersion, kKeyCount
};

// Most frequent first: the lookup is a linear scan with a length test in front.
const char *const kKeyNames[kKeyCount] = {
    "var", "sigref", "len", "mux", "period", "timeout", "mininterval", "displaymode",
    "color", "paused", "traced", "repetitions", "startdelay", "defaultlen", "defaultdata", "id", "type", "brs",
    "multipacket", "matchflags", "enum", "sig", "msgkey", "macrokey", "title", "comment", "muxchar",
    "decimalseparator", "floatprecision", "uniquevariables", "canidmask", "defaultbrs",
    "formatversion"};

// The spelling shown in error messages, at the same index as in kKeyNames; matching uses the
// lower-case table.
const char *const kKeyDisplay[kKeyCount] = {
    "Var", "SigRef", "Len", "Mux", "Period", "Timeout", "MinInterval", "DisplayMode",
    "Color", "Paused", "Traced", "Repetitions", "StartDelay", "DefaultLen", "DefaultData", "ID", "Type", "BRS",
    "Multipacket", "MatchFlags", "Enum", "Sig", "MsgKey", "MacroKey", "Title", "Comment", "MuxChar",
    "DecimalSeparator", "FloatPrecision", "UniqueVariables", "CANIdMask", "DefaultBRS",
    "FormatVersion"};

// Each value is also a bit number in the `allowed` and `given` masks of readOptions, so the
// options have to fit the bits of an unsigned. The order is that of kOptionNames.
enum Option {
  oM, oDec, oHex, oBin, oU, oF, oO, oMin, oMax, oE, oD, oLn, oP, oSpn, oDm, oT, oStd, oMc, oA,
  oX, oRtr, oTv, kOptionCount
};
const char *const kOptionNames[kOptionCount] = {"m", "dec", "hex", "bin", "u", "f", "o", "min",
                                                "max", "e", "d", "ln", "p", "spn", "dm", "t",
                                                "std", "mc", "a", "x", "rtr", "tv"};

// Folds ASCII letters only; bytes of 0x80 and above pass unchanged, so UTF-8 sequences stay whole.
inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// The text of bytes that the caller found all below 0x80 (then Latin-1 and UTF-8 read alike, and
// the plain widening is the cheaper one), else read as UTF-8.
inline QString textOf(const char *p, qsizetype n, bool ascii) {
  return ascii ? QString::fromLatin1(p, n) : QString::fromUtf8(p, n);
}
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Returns -1 for a byte that is no hexadecimal digit, which the number readers use as the end of a
// run of digits.
inline int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// lowerWord must be in lower case and end in a zero byte, while p needs no terminator. The zero
// test in the loop stops at a shorter word and the last line refuses a longer one: against "len",
// both "le" and "length" fail.
bool equalsFolded(const char *p, qsizetype n, const char *lowerWord) {
  for (qsizetype i = 0; i < n; ++i)
    if (lowerWord[i] == 0 || lower(p[i]) != lowerWord[i])
      return false;
  return lowerWord[n] == 0;
}

// Whether v * base + d stays within 64 bits. Below the first bound no digit can overflow:
// the division, slow on every digit of every number, is left to the numbers near the limit.
inline bool fitsDigit(uint64_t v, uint64_t d, int base) {
  // The bound is 2^56 - 1, so even base 16 with digit 15 stays below 2^60. Near the limit in base
  // 10, v = 1844674407370955161 still takes the digit 5 but not 6, because (UINT64_MAX - 6) / 10
  // is one less than v.
  if (v < (UINT64_MAX >> 4) / 16) return true;
  return v <= (UINT64_MAX - d) / uint64_t(base);
}

// Reads p[0] without testing n, so callers must pass at least one byte. The index found is the Key
// or Option value itself; -1 means no match.
int lookup(const char *p, qsizetype n, const char *const *table, int count) {
  for (int i = 0; i < count; ++i)
    if (table[i][0] == lower(p[0]) && equalsFolded(p, n, table[i]))
      return i;
  return -1;
}

// Case-folded (ASCII) hash of a name: duplicate tests compare strings only on equal hashes.
uint32_t foldHash(const QString &s) {
  // FNV-1a taken over UTF-16 units instead of bytes. Equal hashes do not prove equal names, so
  // checkVarName still compares the strings.
  uint32_t h = 2166136261u;
  for (QChar c : s) {
    char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z') u += 32;
    h = (h ^ u) * 16777619u;
  }
  return h;
}

// One object serves one run: the counters, masks and name hashes start empty and run() does not
// reset them. The text, the file and the error are held by pointer or reference and must outlive
// the parser. m_sym, m_mux and m_enum point into containers of `f` and are set again after a push
// to their container, because growth may move the elements.
class Parser {
public:
  Parser(const QByteArray &text, SymbolFile &f, SymbolError &err, int language)
      : m_begin(text.constData()), m_end(text.constData() + text.size()), f(f), m_err(err),
        m_language(language) {}

  void run();

private:
  // --- errors ---
  template <typename... A>
  [[noreturn]] void fail(Msg m, const char *at, qsizetype len, const A &...args) {
    // Leaves by throwing, so code behind a call can rely on the condition just tested, and
    // functions such as readBool may end in it without a return. `at` must point into the text,
    // since the reported index is derived from it.
    QString t = text(m, m_language);
    ((t = t.arg(args)), ...);
    m_err.kind = kindOf(m);
    m_err.line = m_line;
    // Index and length count UTF-16 units, not bytes: an "é" before the error is two bytes but
    // adds one. Converting the text from its start for this is a cost paid once, as parsing ends
    // here.
    m_err.index = QString::fromUtf8(m_begin, at - m_begin).size();
    m_err.length = QString::fromUtf8(at, len).size();
    m_err.text = t;
    throw Stop();
  }
  // `max` counts bytes and keeps a message short when the rejected rest of a line is long.
  QString snippet(const char *p, const char *e, qsizetype max = 40) const {
    return QString::fromUtf8(p, std::min<qsizetype>(e - p, max));
  }

  // --- lexical helpers on the current line [p, m_e) ---
  void skipBlanks(const char *&p) const {
    while (p < m_e && isBlank(*p)) ++p;
  }
  bool atComment(const char *p) const { return p + 1 < m_e && p[0] == '/' && p[1] == '/'; }
  bool atEndOrComment(const char *p) const { return p >= m_e || atComment(p); }
  // A single slash belongs to the word, while two end it as the start of a comment. Standing on a
  // blank or comma already, p comes back unmoved, so a loop that calls this must treat an empty
  // word as an error or it would not advance.
  const char *wordEnd(const char *p) const {
    while (p < m_e && !isBlank(*p) && *p != ',' && !(*p == '/' && p + 1 < m_e && p[1] == '/')) ++p;
    return p;
  }

  // Reads an optional trailing comment; anything else left on the line is an error.
  QString trailing(const char *p) {
    // The result lacks the two slashes and one blank after them; further blanks belong to the
    // comment. An empty result means either no comment or an empty one.
    skipBlanks(p);
    if (p >= m_e) return QString();
    if (!atComment(p)) fail(Msg::UnexpectedText, p, wordEnd(p) - p, snippet(p, wordEnd(p)));
    p += 2;
    if (p < m_e && *p == ' ') ++p;
    return unescapeComment(p, m_e);
  }

  static QString unescapeComment(const char *p, const char *e) {
    // Unlike in quoted strings, an unknown escape is no error here and its backslash stays: `a\qb`
    // is kept as written, while `a\nb` becomes two lines.
    if (!memchr(p, '\\', e - p)) return QString::fromUtf8(p, e - p);
    QByteArray b;
    b.reserve(e - p);
    for (; p < e; ++p) {
      if (*p == '\\' && p + 1 < e) {
        char n = p[1];
        if (n == 'n') { b += '\n'; ++p; continue; }
        if (n == 'r') { b += '\r'; ++p; continue; }
        if (n == '\\') { b += '\\'; ++p; continue; }
      }
      b += *p;
    }
    return QString::fromUtf8(b);
  }

  QString readString(const char *&p) {
    // p must already stand on the opening quote, as blanks are not skipped here. After a normal
    // end it stands just behind the closing quote, where callers look for a comma, an option or a
    // comment.
    const char *start = p;
    if (p >= m_e || *p != '"') fail(Msg::UnexpectedText, p, wordEnd(p) - p, snippet(p, wordEnd(p)));
    ++p;
    const char *q = p;
    // Collects the bits of the bytes passed, so that a single test after the loop tells whether
    // one of them was 0x80 or above.
    unsigned char high = 0;
    while (q < m_e && *q != '"' && *q != '\\') high |= static_cast<unsigned char>(*q++);
    if (q < m_e && *q == '"') {  // no escapes: one conversion
      QString s = textOf(p, q - p, high < 0x80);
      p = q + 1;
      return s;
    }
    // The scan stopped at a backslash or at the line's end. What came before is copied as it
    // stands and the rest decoded byte by byte; the conversion from UTF-8 waits until the end, so
    // that no multi-byte sequence is split.
    QByteArray b(p, q - p);
    for (p = q; p < m_e && *p != '"'; ++p) {
      if (*p != '\\') { b += *p; continue; }
      if (p + 1 >= m_e) break;
      switch (p[1]) {
        case '"': b += '"'; break;
        case '\\': b += '\\'; break;
        case 'n': b += '\n'; break;
        case 'r': b += '\r'; break;
        case 't': b += '\t'; break;
        default: fail(Msg::BadEscape, p, 2);
      }
      ++p;
    }
    if (p >= m_e) fail(Msg::StringNotTerminated, start, m_e - start);
    ++p;
    return QString::fromUtf8(b);
  }

  // A quoted text without escapes that repeats the last one read into the same slot (the
  // unit of every variable of a message, say) shares that string: no conversion, no block.
  struct Recent {
    // Points into the source text, not into a copy, so it holds as long as that text lives. The
    // starting size of -1 equals no real length, which keeps the first comparison from reaching
    // memcmp with a null pointer.
    const char *bytes = nullptr;
    qsizetype size = -1;
    QString text;
  };
  QString readRecent(const char *&p, Recent &r) {
    // A text with escapes, or one without its quotes, goes on to readString with p unmoved, so
    // decoding and errors are the same as for other strings. The remembered text then stays as it
    // was.
    if (p < m_e && *p == '"') {
      const char *b = p + 1, *q = b;
      unsigned char high = 0;
      while (q < m_e && *q != '"' && *q != '\\') high |= static_cast<unsigned char>(*q++);
      if (q < m_e && *q == '"') {
        if (q - b != r.size || memcmp(b, r.bytes, size_t(r.size)) != 0) {
          r.text = textOf(b, q - b, high < 0x80);
          r.bytes = b;
          r.size = q - b;
        }
        p = q + 1;
        return r.text;
      }
    }
    return readString(p);
  }

  QString readName(const char *&p) {
    // Characters that isBareNameChar refuses need a quoted name. p ends right behind the name, and
    // callers use that as the end of the range they mark in a NameUsed error.
    skipBlanks(p);
    if (p < m_e && *p == '"') return readString(p);
    const char *s = p;
    unsigned char high = 0;
    while (p < m_e && syntax::isBareNameChar(*p)) high |= static_cast<unsigned char>(*p++);
    if (p == s) fail(Msg::NameExpected, s, wordEnd(s) - s);
    return textOf(s, p - s, high < 0x80);
  }

  // Integers: decimal, hexadecimal with suffix h, or after 0x / $.
  int64_t readInt(const char *&p, int64_t lo, int64_t hi, const char *what) {
    // Both bounds are inclusive, and `what` names the item in the range error. "1Fh", "0x1F" and
    // "$1F" give 31, while "1F" alone is a bad number, because hexadecimal digits need a marker.
    skipBlanks(p);
    const char *s = p;
    bool neg = false;
    if (p < m_e && (*p == '-' || *p == '+')) { neg = *p == '-'; ++p; }
    uint64_t v = 0;
    bool ok = true;
    // Most numbers are a few decimal digits before a blank, comma or the line's end: read
    // those at once. Anything else (a letter after the digits, such as a hexadecimal one or
    // its h, or more digits than can fit) takes the full way below.
    const char *q = p;
    while (q < m_e && q - p < 18 && isDigit(*q)) v = v * 10 + uint64_t(*q++ - '0');
    // Eighteen digits stay below 2^63, so neither the cast nor the negation can overflow. A dot or
    // a minus may follow: "1...5" gives 1 with p on the dots, and "100-200" gives 100 with p on
    // the minus, which is what the value-table and identifier ranges rely on.
    if (q > p && (q >= m_e || !(isAlpha(*q) || isDigit(*q) || *q == '_'))) {
      p = q;
      const int64_t r = neg ? -int64_t(v) : int64_t(v);
      if (r < lo || r > hi) fail(Msg::OutOfRange, s, p - s, QString::fromLatin1(what), snippet(s, p), lo, hi);
      return r;
    }
    // The quick scan may have summed digits that turn out to be hexadecimal, such as the 100 of
    // "100h", so the sum starts again from zero.
    v = 0;
    auto accumulate = [&](const char *b, const char *e, int base) {
      for (; b < e; ++b) {
        uint64_t d = static_cast<uint64_t>(hexValue(*b));
        // Overflow is only noted here. v may wrap, which is defined for unsigned values, and the
        // cleared ok keeps it from being used.
        if (!fitsDigit(v, d, base)) ok = false;
        v = v * base + d;
      }
    };
    if (p + 1 < m_e && p[0] == '0' && lower(p[1]) == 'x') {
      const char *b = p += 2;
      while (p < m_e && hexValue(*p) >= 0) ++p;
      // At least one digit must follow the prefix. This is set before accumulate runs, because
      // accumulate may clear ok again on overflow.
      ok = p > b;
      accumulate(b, p, 16);
    } else if (p < m_e && *p == '$') {
      const char *b = ++p;
      while (p < m_e && hexValue(*p) >= 0) ++p;
      ok = p > b;
      accumulate(b, p, 16);
    } else {
      const char *b = p;
      bool decimal = true;
      // Whether the digits are decimal is known only once the suffix is seen, so the run takes
      // hexadecimal digits and notes whether all were decimal: "12h" is 18, and "1F" without its h
      // fails.
      while (p < m_e && hexValue(*p) >= 0) { decimal &= isDigit(*p); ++p; }
      if (p < m_e && lower(*p) == 'h' && p > b) {
        accumulate(b, p, 16);
        ++p;
      } else {
        ok = decimal && p > b;
        if (ok) accumulate(b, p, 10);
      }
    }
    // A letter, digit or underscore directly behind the number spoils it, as in "12x" or "0x1Fh";
    // without this test the rest would be read as the next item.
    if (p < m_e && (isAlpha(*p) || isDigit(*p) || *p == '_')) ok = false;
    if (!ok) { p = wordEnd(s); fail(Msg::BadNumber, s, p - s, snippet(s, p)); }
    int64_t r;
    if (neg) {
      // The magnitude 2^63 exists only as a negative number, so it becomes INT64_MIN directly;
      // forming it as a positive int64_t and negating that would not work.
      if (v > uint64_t(INT64_MAX) + 1) fail(Msg::OutOfRange, s, p - s, QString::fromLatin1(what), snippet(s, p), lo, hi);
      r = v == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(v);
    } else {
      if (v > uint64_t(INT64_MAX)) fail(Msg::OutOfRange, s, p - s, QString::fromLatin1(what), snippet(s, p), lo, hi);
      r = int64_t(v);
    }
    if (r < lo || r > hi) fail(Msg::OutOfRange, s, p - s, QString::fromLatin1(what), snippet(s, p), lo, hi);
    return r;
  }

  uint64_t readUInt64(const char *&p) {
    // Reads multiplexer values, which may use all 64 bits: FFFFFFFFFFFFFFFFh is fine here but out
    // of range for readInt. The notations are the same, except that no sign is accepted.
    skipBlanks(p);
    const char *s = p;
    uint64_t v = 0;
    const char *b = p;
    bool decimal = true;
    if (p + 1 < m_e && p[0] == '0' && lower(p[1]) == 'x') b = p += 2;
    else if (p < m_e && *p == '$') b = ++p;
    else b = nullptr;
    // From here on b is non-null only if a prefix was read, which already settles base 16.
    const char *digits = p;
    while (p < m_e && hexValue(*p) >= 0) { decimal &= isDigit(*p); ++p; }
    int base = 10;
    bool ok = p > digits;
    if (b) base = 16;
    else if (p < m_e && lower(*p) == 'h') { base = 16; }
    else ok = ok && decimal;
    for (const char *q = digits; ok && q < p; ++q) {
      uint64_t d = static_cast<uint64_t>(hexValue(*q));
      if (!fitsDigit(v, d, base)) ok = false;
      v = v * base + d;
    }
    // Steps over the suffix h. After a prefix this is not done, so the h of "0x1Fh" makes the next
    // test fail.
    if (!b && base == 16) ++p;
    if (p < m_e && (isAlpha(*p) || isDigit(*p) || *p == '_')) ok = false;
    if (!ok) { p = wordEnd(s); fail(Msg::BadNumber, s, p - s, snippet(s, p)); }
    return v;
  }

  double readReal(const char *&p) {
    skipBlanks(p);
    const char *s = p;
    // std::from_chars accepts no plus sign, so it is skipped here. The decimal separator read is a
    // point, whatever the locale or the file's DecimalSeparator key says.
    if (p < m_e && *p == '+') ++p;
    double d = 0;
    auto r = std::from_chars(p, m_e, d);
    // The number must end at a blank, slash, comma or the line's end: "/f:0.5/o:1" splits into two
    // options, while "0.5x" is refused. Values too large for a double are refused, and so are
    // infinity and not-a-number, which from_chars can read as words.
    if (r.ec != std::errc() || !std::isfinite(d) || (r.ptr < m_e && !isBlank(*r.ptr) && *r.ptr != '/' && *r.ptr != ',')) {
      p = wordEnd(s);
      fail(Msg::BadNumber, s, p - s, snippet(s, p));
    }
    p = r.ptr;
    return d;
  }

  bool readBool(const char *&p) {
    skipBlanks(p);
    const char *s = p;
    p = wordEnd(p);
    if (equalsFolded(s, p - s, "true")) return true;
    if (equalsFolded(s, p - s, "false")) return false;
    fail(Msg::BadBoolean, s, p - s, snippet(s, p));
  }

  // --- line handlers ---
  void firstLine(const char *p);
  void sectionLine(const char *p);
  void symbolLine(const char *p);
  void enumEntryLine(const char *p);
  void keyLine(const char *p);
  void headerKey(int key, const char *keyStart, const char *p);
  void symbolKey(int key, const char *keyStart, const char *p);
  void muxKey(int key, const char *keyStart, const char *p);
  void varLine(const char *keyStart, const char *p, bool isVirtual);
  void sigLine(const char *keyStart, const char *p);
  void sigRefLine(const char *keyStart, const char *p);
  void muxLine(const char *keyStart, const char *p);
  void enumLine(const char *keyStart, const char *p);
  void keyAssignLine(int key, const char *keyStart, const char *p);
  DataType readType(const char *&p);
  void readOptions(const char *&p, SignalBase &s, int *displayMode, bool *standard, QString *markChar,
                   QString &comment, unsigned allowed, DefaultValue *timeoutValue = nullptr);
  void readValue(const char *&p, DefaultValue &value);
  // Works from the second line on, since firstLine has set f.format by then.
  void checkVersion(bool ok, const char *at, qsizetype len, const char *what) {
    if (!ok) fail(Msg::NotInVersion, at, len, QString::fromLatin1(what), formatVersionText(f.format));
  }
  // Records a key or option as given and refuses it the second time. The masks for symbols and
  // multiplexers start again with each new one; the header's mask lasts for the whole run.
  void once(unsigned &mask, int bit, const char *at, qsizetype len) {
    if (mask & (1u << bit)) fail(Msg::GivenTwice, at, len, snippet(at, at + len));
    mask |= 1u << bit;
  }
  Multiplexer &currentMux(const char *keyStart, qsizetype keyLen);
  uint32_t checkVarName(const QString &name, const char *at, qsizetype len, bool virtualList);
  // Offset and length are in bytes, whereas fail() reports UTF-16 units.
  static SourcePos posOf(int line, const char *b, const char *at, const char *e) {
    return SourcePos{line, at - b, e - at};
  }

  const char *m_begin, *m_end;
  const char *m_e = nullptr;  // end of the current line's content
  int m_line = 0;
  SymbolFile &f;
  SymbolError &m_err;
  int m_language;

  Section m_section = Section::None;
  // Set by the first section line and not cleared again, so header keys are accepted only above
  // that line.
  bool m_inSections = false;
  Symbol *m_sym = nullptr;
  Multiplexer *m_mux = nullptr;
  EnumTable *m_enum = nullptr;
  unsigned m_headerKeys = 0, m_symKeys = 0, m_muxKeys = 0;

  // The values are the lines of the first use, for the error message, except in m_signalNames,
  // which holds the index in f.signalList.
  QHash<QString, int> m_symbolNames, m_enumNames, m_signalNames, m_uniqueVarNames;
  std::vector<uint32_t> m_muxNameHashes;  // names of the current multiplexer's variables and placements
  std::vector<uint32_t> m_virtualHashes;
  Recent m_recentUnit, m_recentMarkChar;
  size_t m_varHint = 0;  // variables of the last multiplexer read: the next one's likely count
  // The line that assigned a function key, indexed by the key's number up to 12. Zero means free,
  // as lines count from 1.
  int m_keyLines[13] = {};
};

void Parser::run() {
  f.clear();
  const char *p = m_begin;
  // Skips a UTF-8 byte order mark, which would otherwise keep the first keyword from matching.
  if (m_end - p >= 3 && memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
  bool first = true;
  while (p < m_end) {
    const char *nl = static_cast<const char *>(memchr(p, '\n', m_end - p));
    const char *lineEnd = nl ? nl : m_end;
    ++m_line;
    // Tested before the line is scanned. The length leaves out the newline but includes a carriage
    // return and trailing blanks.
    if (lineEnd - p > SymbolFileReader::kMaxLineBytes)
      fail(Msg::LineTooLong, p, lineEnd - p, qlonglong(lineEnd - p), qlonglong(SymbolFileReader::kMaxLineBytes));
    // Handlers see the line without its carriage return and trailing blanks, so p >= m_e is their
    // test for nothing left.
    m_e = lineEnd;
    while (m_e > p && (m_e[-1] == '\r' || isBlank(m_e[-1]))) --m_e;
    const char *s = p;
    skipBlanks(s);
    // The first line goes to firstLine even when it is blank or a comment, because the version
    // must be known before other lines can be judged.
    if (first) {
      firstLine(s);
      first = false;
    } else if (s < m_e) {
      char c = *s;
      // Lines that start with two slashes or a semicolon are counted but not stored.
      if (c == '/' && atComment(s)) {
      } else if (c == ';') {
      } else if (c == '{') {
        sectionLine(s);
      } else if (c == '[') {
        symbolLine(s);
      } else if (isDigit(c) || c == '-' || c == '$') {
        // An ordinal written with the suffix h has to start with a decimal digit: "0FFh=" arrives
        // here, while "FFh=" would be taken for a keyword.
        enumEntryLine(s);
      } else {
        keyLine(s);
      }
    }
    p = nl ? nl + 1 : m_end;
  }
  // Still set only if no line was read, that is, when the text is empty or just a byte order mark.
  if (first) {
    m_line = 1;
    fail(Msg::FirstLine, m_begin, 0);
  }
}

void Parser::firstLine(const char *p) {
  const char *k = p;
  while (p < m_e && isAlpha(*p)) ++p;
  // The equals sign must follow the keyword directly; keyLine, in contrast, allows blanks before
  // it.
  if (!equalsFolded(k, p - k, "formatversion") || p >= m_e || *p != '=') fail(Msg::FirstLine, k, m_e - k);
  ++p;
  skipBlanks(p);
  const char *v = p;
  p = wordEnd(p);
  // The version is compared as exactly three bytes, so "6.0" passes while "6" and "6.00" do not.
  if (p - v == 3 && memcmp(v, "3.1", 3) == 0) f.format = kFormat31;
  else if (p - v == 3 && memcmp(v, "5.0", 3) == 0) f.format = kFormat50;
  else if (p - v == 3 && memcmp(v, "6.0", 3) == 0) f.format = kFormat60;
  else fail(Msg::VersionUnsupported, v, p - v, snippet(v, p));
  trailing(p);
}

void Parser::sectionLine(const char *p) {
  const char *s = p;
  const char *close = static_cast<const char *>(memchr(p, '}', m_e - p));
  if (!close) fail(Msg::UnknownSection, s, m_e - s, snippet(s, m_e));
  const char *n = s + 1;
  qsizetype len = close - n;
  Section sec;
  if (equalsFolded(n, len, "send")) sec = Section::Send;
  else if (equalsFolded(n, len, "receive")) sec = Section::Receive;
  else if (equalsFolded(n, len, "sendreceive")) sec = Section::SendReceive;
  else if (equalsFolded(n, len, "enums")) sec = Section::Enums;
  else if (equalsFolded(n, len, "signals")) { sec = Section::Signals; checkVersion(f.format >= kFormat60, s, close + 1 - s, "{SIGNALS}"); }
  else if (equalsFolded(n, len, "virtualvars")) { sec = Section::VirtualVars; checkVersion(f.format == kFormat50, s, close + 1 - s, "{VIRTUALVARS}"); }
  else if (equalsFolded(n, len, "keys")) { sec = Section::Keys; checkVersion(f.format < kFormat50, s, close + 1 - s, "{KEYS}"); }
  else fail(Msg::UnknownSection, s, close + 1 - s, snippet(s, close + 1));
  trailing(close + 1);
  m_section = sec;
  m_inSections = true;
  // Nothing carries over into the new section, even when the same one is opened again: a Var line
  // right after {SEND} is refused until a [symbol] line has come.
  m_sym = nullptr;
  m_mux = nullptr;
  m_enum = nullptr;
}

void Parser::symbolLine(const char *p) {
  const char *s = p;
  if (m_section != Section::Send && m_section != Section::Receive && m_section != Section::SendReceive) {
    if (m_section == Section::None) fail(Msg::OutsideSection, s, m_e - s, snippet(s, m_e));
    fail(Msg::WrongSection, s, m_e - s, snippet(s, m_e), QStringLiteral("{SEND}, {RECEIVE} or {SENDRECEIVE}"));
  }
  // The first closing bracket ends the name, so a name cannot contain one. Blanks around the name
  // are dropped.
  const char *close = static_cast<const char *>(memchr(p, ']', m_e - p));
  if (!close) fail(Msg::UnexpectedText, s, m_e - s, snippet(s, m_e));
  QString name = QString::fromUtf8(s + 1, close - s - 1).trimmed();
  if (name.isEmpty()) fail(Msg::NameExpected, s, close + 1 - s);
  for (const char *c = s + 1; c < close; ++c)  // the writer could not give such a name back
    if (static_cast<unsigned char>(*c) < 0x20) fail(Msg::UnexpectedText, s, close + 1 - s, snippet(s, close + 1));
  QString key = name.toCaseFolded();
  // Names are unique without regard to case over the three message sections together: after
  // [Speed] under {SEND}, [speed] under {RECEIVE} is refused.
  auto it = m_symbolNames.constFind(key);
  if (it != m_symbolNames.constEnd()) fail(Msg::NameUsed, s + 1, close - s - 1, name, it.value());
  m_symbolNames.insert(key, m_line);
  Symbol sym;
  sym.name = std::move(name);
  sym.direction = m_section == Section::Send ? kSend : m_section == Section::Receive ? kReceive : kSendReceive;
  sym.pos = posOf(m_line, m_begin, s, close + 1);
  sym.comment = trailing(close + 1);
  f.symbols.push_back(std::move(sym));
  m_sym = &f.symbols.back();
  // The new symbol has no multiplexer yet; a Mux line creates one, or currentMux does at the first
  // key that needs it.
  m_mux = nullptr;
  m_symKeys = 0;
  m_muxKeys = 0;
}

void Parser::enumEntryLine(const char *p) {
  const char *s = p;
  if (m_section != Section::Enums) {
    if (m_section == Section::None) fail(Msg::OutsideSection, s, wordEnd(s) - s, snippet(s, wordEnd(s)));
    fail(Msg::WrongSection, s, wordEnd(s) - s, snippet(s, wordEnd(s)), QStringLiteral("{ENUMS}"));
  }
  if (!m_enum) fail(Msg::EntryWithoutEnum, s, wordEnd(s) - s);
  EnumEntry e;
  // A single ordinal is a range of one: 5="On" sets min and max to 5, and 1...3="Low", from format
  // 6.0 on, sets 1 and 3. Overlaps between entries are not tested here.
  e.min = e.max = int32_t(readInt(p, INT32_MIN, INT32_MAX, "Ordinal"));
  if (m_e - p >= 3 && memcmp(p, "...", 3) == 0) {
    checkVersion(f.format >= kFormat60, s, m_e - s, "Value-table range");
    p += 3;
    const char *m = p;
    e.max = int32_t(readInt(p, INT32_MIN, INT32_MAX, "Ordinal"));
    if (e.max < e.min) fail(Msg::EnumRangeFalls, s, p - s, e.min, e.max);
    (void)m;
  }
  skipBlanks(p);
  if (p >= m_e || *p != '=') fail(Msg::EqualsExpected, s, p - s, snippet(s, p));
  ++p;
  skipBlanks(p);
  e.text = readString(p);
  e.comment = trailing(p);
  m_enum->entries.push_back(std::move(e));
}

void Parser::keyLine(const char *p) {
  const char *k = p;
  while (p < m_e && isAlpha(*p)) ++p;
  qsizetype kl = p - k;
  int key = kl ? lookup(k, kl, kKeyNames, kKeyCount) : -1;
  // The lookup saw letters only. For the message the word is taken up to a blank or the equals
  // sign, so "Foo2=" is reported as Foo2.
  if (key < 0) {
    const char *w = k;
    while (w < m_e && !isBlank(*w) && *w != '=') ++w;
    fail(Msg::UnknownKeyword, k, w - k, snippet(k, w));
  }
  skipBlanks(p);
  if (p >= m_e || *p != '=') fail(Msg::EqualsExpected, k, kl, snippet(k, k + kl));
  ++p;
  skipBlanks(p);

  if (!m_inSections) {
    headerKey(key, k, p);
    return;
  }
  switch (m_section) {
    case Section::Send:
    case Section::Receive:
    case Section::SendReceive:
      if (!m_sym) fail(Msg::WrongSection, k, kl, QString::fromLatin1(kKeyDisplay[key]), QStringLiteral("[symbol]"));
      // Var, SigRef and Mux have handlers of their own and must be picked out first, since their
      // values also lie at or below kDefaultData and would otherwise end up in muxKey.
      if (key == kVar) varLine(k, p, false);
      else if (key == kSigRef) sigRefLine(k, p);
      else if (key == kMux) muxLine(k, p);
      else if (key <= kDefaultData) muxKey(key, k, p);
      else if (key <= kMatchFlags) symbolKey(key, k, p);
      else break;
      return;
    case Section::Enums:
      if (key == kEnum) { enumLine(k, p); return; }
      break;
    case Section::Signals:
      if (key == kSig) { sigLine(k, p); return; }
      break;
    case Section::VirtualVars:
      if (key == kVar) { varLine(k, p, true); return; }
      break;
    case Section::Keys:
      if (key == kMsgKey || key == kMacroKey) { keyAssignLine(key, k, p); return; }
      break;
    case Section::None:
      break;
  }
  // A known keyword in the wrong place: say where it belongs.
  const char *where = "{SEND}, {RECEIVE} or {SENDRECEIVE}";
  if (key == kEnum) where = "{ENUMS}";
  else if (key == kSig) where = "{SIGNALS}";
  else if (key == kMsgKey || key == kMacroKey) where = "{KEYS}";
  else if (key >= kTitle) where = "header (before the first section)";
  fail(Msg::WrongSection, k, kl, QString::fromLatin1(kKeyDisplay[key]), QString::fromLatin1(where));
}

void Parser::headerKey(int key, const char *k, const char *p) {
  qsizetype kl = strlen(kKeyNames[key]);
  if (key < kTitle || key == kFormatVersion)
    fail(Msg::OutsideSection, k, kl, QString::fromLatin1(kKeyDisplay[key]));
  // Counted from kTitle, so Title is bit 0 and DefaultBRS is bit 7.
  once(m_headerKeys, key - kTitle, k, kl);
  switch (key) {
    case kTitle: f.title = readString(p); break;
    case kComment:
      checkVersion(f.format >= kFormat50, k, kl, "Comment");
      f.comment = readString(p);
      break;
    case kMuxChar: f.muxChar = readString(p); break;
    case kDecimalSeparator: {
      const char *s = p;
      f.decimalSeparator = readString(p);
      // The two bounds of 1 in this message are the permitted number of characters.
      if (f.decimalSeparator.size() != 1) fail(Msg::OutOfRange, s, p - s, QStringLiteral("DecimalSeparator"), f.decimalSeparator, 1, 1);
      break;
    }
    case kFloatPrecision: f.floatDecimalPlaces = int(readInt(p, -1, 15, "FloatPrecision")); break;
    case kUniqueVariables: f.uniqueVariables = readBool(p); break;
    case kCANIdMask:
      checkVersion(f.format >= kFormat50, k, kl, "CANIdMask");
      f.canIdMask = uint32_t(readInt(p, 0, 0xFFFFFFFFLL, "CANIdMask"));
      break;
    case kDefaultBRS:
      checkVersion(f.format >= kFormat50, k, kl, "DefaultBRS");
      f.defaultBRS = readBool(p);
      break;
  }
  trailing(p);
}

void Parser::symbolKey(int key, const char *k, const char *p) {
  qsizetype kl = strlen(kKeyNames[key]);
  once(m_symKeys, key, k, kl);
  Symbol &s = *m_sym;
  switch (key) {
    case kId: {
      skipBlanks(p);
      if (p >= m_e || atComment(p)) break;  // "ID=" of the template: identifier 0
      const char *v = p;
      // One identifier is a range of one; idHigh changes only if a minus follows directly.
      // "100h-1FFh" gives 256 to 511. No limit by message type is tested here, as the Type line
      // may come later.
      s.id = s.idHigh = uint32_t(readInt(p, 0, 0xFFFFFFFFLL, "ID"));
      if (p < m_e && *p == '-') {
        ++p;
        s.idHigh = uint32_t(readInt(p, 0, 0xFFFFFFFFLL, "ID"));
        // Only symbols of the {RECEIVE} section may cover several identifiers.
        if (s.direction != kReceive) fail(Msg::IdRangeNotReceive, v, p - v);
        if (s.idHigh < s.id) fail(Msg::IdRangeFalls, v, p - v, syntax::hexText(s.idHigh, 3), syntax::hexText(s.id, 3));
      }
      break;
    }
    case kType: {
      const char *v = p;
      p = wordEnd(p);
      int t = -1;
      // Tries the SymbolType values 0 to 4, so a new type needs the next value and a higher bound
      // here.
      for (int i = 0; i < 5; ++i)
        if (p - v == qsizetype(strlen(symbolTypeKeyword(SymbolType(i)))) &&
            QByteArray(v, p - v).compare(symbolTypeKeyword(SymbolType(i)), Qt::CaseInsensitive) == 0)
          t = i;
      if (t < 0) fail(Msg::UnknownKeyword, v, p - v, snippet(v, p));
      s.type = SymbolType(t);
      if (s.type == SymbolType::J1939) checkVersion(f.format >= kFormat50, v, p - v, "J1939");
      if (s.isFD()) checkVersion(f.format >= kFormat60, v, p - v, symbolTypeKeyword(s.type));
      break;
    }
    case kBRS:
      checkVersion(f.format >= kFormat60, k, kl, "BRS");
      s.brs = readBool(p);
      break;
    case kMultipacket:
      checkVersion(f.format >= kFormat50, k, kl, "Multipacket");
      s.multipacket = readBool(p);
      break;
    case kMatchFlags:
      checkVersion(f.format >= kFormat50, k, kl, "MatchFlags");
      s.matchFlags = int(readInt(p, 0, 15, "MatchFlags"));
      break;
  }
  trailing(p);
}

Multiplexer &Parser::currentMux(const char *, qsizetype) {
  // Creates an unnamed multiplexer when a key, variable or placement comes before a Mux line, so
  // that plain messages are stored like multiplexed ones. It takes the symbol's position because
  // no line of its own exists. The reference returned is good until the symbol gets another
  // multiplexer.
  if (!m_mux) {
    m_sym->multiplexers.emplace_back();
    m_mux = &m_sym->multiplexers.back();
    m_mux->pos = m_sym->pos;
    if (f.format < kFormat50) m_mux->dlc = 8;  // 3.1 knows no "valid for all data lengths"
    m_muxKeys = 0;
    m_muxNameHashes.clear();
  }
  return *m_mux;
}

void Parser::muxKey(int key, const char *k, const char *p) {
  qsizetype kl = strlen(kKeyNames[key]);
  // currentMux has to come before once: creating the multiplexer clears m_muxKeys, and in the
  // other order the note about this first key would be lost.
  Multiplexer &m = currentMux(k, kl);
  once(m_muxKeys, key, k, kl);
  switch (key) {
    case kLen: {
      skipBlanks(p);
      const char *v = p;
      if (p >= m_e || atComment(p)) break;  // "Len=" of the template: valid for all lengths
      if (equalsFolded(v, wordEnd(v) - v, "any")) {
        checkVersion(f.format >= kFormat50, v, wordEnd(v) - v, "Len=Any");
        p = wordEnd(v);
        m.dlc = -1;
      } else {
        // The bounds agree with those for bits: 1785 bytes are 14280 bits, the largest length
        // varLine and sigLine read, and 14279 is the highest start bit.
        m.dlc = int(readInt(p, 0, 1785, "Len"));
      }
      break;
    }
    case kPeriod: m.period = int(readInt(p, 0, INT32_MAX, "Period")); break;
    case kTimeout: m.timeout = int(readInt(p, 0, INT32_MAX, "Timeout")); break;
    case kMinInterval: m.minInterval = int(readInt(p, 0, INT32_MAX, "MinInterval")); break;
    case kDisplayMode: m.displayMode = int(readInt(p, 0, 2, "DisplayMode")); break;
    case kColor: m.color = int(readInt(p, -1, 0xFFFFFF, "Color")); break;
    case kPaused: m.paused = readBool(p); break;
    case kTraced: m.traced = readBool(p); break;
    case kRepetitions: m.repetitions = int(readInt(p, 0, INT32_MAX, "Repetitions")); break;
    case kStartDelay: m.startDelay = int(readInt(p, 0, INT32_MAX, "StartDelay")); break;
    case kDefaultLen: m.defaultLength = int(readInt(p, 0, 1785, "DefaultLen")); break;
    case kDefaultData:
      m.defaultData.clear();
      // Bytes are pairs of hexadecimal digits separated by blanks: "0A FF" gives 10 and 255. A
      // comma yields an empty word, which the length test refuses, so the loop cannot stand still.
      // With nothing after the equals sign the data stays empty.
      for (skipBlanks(p); !atEndOrComment(p); skipBlanks(p)) {
        const char *b = p;
        p = wordEnd(p);
        if (p - b != 2 || hexValue(b[0]) < 0 || hexValue(b[1]) < 0) fail(Msg::BadNumber, b, p - b, snippet(b, p));
        if (m.defaultData.size() >= 1785) fail(Msg::OutOfRange, b, p - b, QStringLiteral("DefaultData"), m.defaultData.size() + 1, 0, 1785);
        m.defaultData.append(char(hexValue(b[0]) * 16 + hexValue(b[1])));
      }
      break;
  }
  trailing(p);
}

void Parser::muxLine(const char *k, const char *p) {
  Multiplexer m;
  if (f.format < kFormat50) m.dlc = 8;
  const char *s = p;
  m.name = readName(p);
  m.pos = posOf(m_line, m_begin, k, m_e);
  // Compares only with multiplexers of the same symbol, without regard to case; another symbol may
  // use the name again.
  for (const Multiplexer &o : m_sym->multiplexers)
    if (o.name.compare(m.name, Qt::CaseInsensitive) == 0)
      fail(Msg::NameUsed, s, p - s, m.name, o.pos.line);
  skipBlanks(p);
  // Start bit, length and value come together or not at all: "Mux=A 0,8 1Fh" gives start 0, length
  // 8 and value 31, while "Mux=A" leaves the defaults.
  if (p < m_e && (isDigit(*p) || *p == '-')) {
    m.muxStart = int(readInt(p, -1, 14279, "Start bit"));
    skipBlanks(p);
    if (p >= m_e || *p != ',') fail(Msg::UnexpectedText, p, wordEnd(p) - p, snippet(p, wordEnd(p)));
    ++p;
    m.muxLength = int(readInt(p, 0, 64, "Length"));
    m.muxValue = readUInt64(p);
  }
  for (skipBlanks(p); p < m_e && *p == '/' && !atComment(p); skipBlanks(p)) {
    const char *o = p++;
    while (p < m_e && isAlpha(*p)) ++p;
    if (!equalsFolded(o + 1, p - o - 1, "m")) fail(Msg::UnknownOption, o, p - o, snippet(o, p));
    m.muxMotorola = true;
  }
  m.comment = trailing(p);
  m_sym->multiplexers.push_back(std::move(m));
  // Later keys, variables and placements go to this multiplexer, so its key mask and its list of
  // name hashes start empty.
  m_mux = &m_sym->multiplexers.back();
  m_muxKeys = 0;
  m_muxNameHashes.clear();
}

DataType Parser::readType(const char *&p) {
  skipBlanks(p);
  const char *b = p;
  while (p < m_e && isAlpha(*p)) ++p;
  qsizetype n = p - b;
  // The keywords of the types and their older synonyms, each tested by its first letter first.
  static const struct { const char *word; DataType type; } kTypes[] = {
      {"bit", DataType::Bit},       {"char", DataType::Char},     {"string", DataType::String},
      {"signed", DataType::Signed}, {"unsigned", DataType::Unsigned}, {"float", DataType::Float},
      {"enum", DataType::Enum},     {"double", DataType::Double}, {"raw", DataType::Raw},
      {"int", DataType::Signed},    {"long", DataType::Signed},   {"word", DataType::Unsigned},
      {"longword", DataType::Unsigned}};
  // An empty word gives 0, which begins no table entry, so it ends in the error below. Whole words
  // are compared, so "long" and "longword" do not get mixed up.
  const char first = n > 0 ? lower(*b) : 0;
  for (const auto &t : kTypes)
    if (t.word[0] == first && equalsFolded(b, n, t.word)) {
      if (t.type == DataType::Raw) checkVersion(f.format >= kFormat50, b, n, "raw");
      return t.type;
    }
  fail(Msg::UnknownDataType, b, wordEnd(b) - b, snippet(b, wordEnd(b)));
}

// A value of /d: or /tv:, a number or a string in double quotes.
void Parser::readValue(const char *&p, DefaultValue &value) {
  if (p < m_e && *p == '"') { value.kind = DefaultValue::Text; value.text = readString(p); }
  else { value.kind = DefaultValue::Number; value.number = readReal(p); }
}

void Parser::readOptions(const char *&p, SignalBase &s, int *displayMode, bool *standard, QString *markChar,
                         QString &comment, unsigned allowed, DefaultValue *timeoutValue) {
  // Reads options up to the end of the line, including a trailing comment. displayMode, standard,
  // markChar and timeoutValue are written without a null test, so a caller may pass null only if
  // the matching option is missing from `allowed`.
  unsigned given = 0;
  for (;;) {
    skipBlanks(p);
    if (p >= m_e) break;
    if (atComment(p)) { comment = trailing(p); return; }
    const char *o = p;
    if (*p != '/') fail(Msg::UnexpectedText, p, wordEnd(p) - p, snippet(p, wordEnd(p)));
    ++p;
    while (p < m_e && isAlpha(*p)) ++p;
    int opt = p - o > 1 ? lookup(o + 1, p - o - 1, kOptionNames, kOptionCount) : -1;
    // A known option that this kind of line does not take is reported like an unknown one. The
    // table's x and rtr are in none of the masks passed here; keyAssignLine reads those two
    // itself.
    if (opt < 0 || !(allowed & (1u << opt))) fail(Msg::UnknownOption, o, p - o, snippet(o, p));
    // Attributes may be repeated and are collected in the order given; another option may appear
    // once per line.
    if (opt != oA) once(given, opt, o, p - o);
    bool hasValue = p < m_e && *p == ':';
    bool needsValue = !(opt == oM || opt == oDec || opt == oHex || opt == oBin || opt == oT || opt == oStd);
    // Flags must not have a colon and other options must have one, so both "/m:1" and "/f" are
    // refused.
    if (hasValue != needsValue) fail(hasValue ? Msg::UnexpectedText : Msg::EqualsExpected, o, p - o, snippet(o, p));
    if (hasValue) ++p;
    switch (opt) {
      case oM: s.motorola = true; break;
      case oDec: s.outputFormat = 0; break;
      case oHex: s.outputFormat = 1; break;
      case oBin: s.outputFormat = 2; break;
      case oU: s.unit = readRecent(p, m_recentUnit); break;
      case oF: s.factor = readReal(p); break;
      case oO: s.offset = readReal(p); break;
      case oMin: s.min = readReal(p); break;
      case oMax: s.max = readReal(p); break;
      case oE: s.enumName = readName(p); break;
      case oD: readValue(p, s.defaultValue); break;
      case oTv: readValue(p, *timeoutValue); break;
      case oLn: s.longName = readString(p); break;
      case oP: s.decimalPlaces = int(readInt(p, -1, 15, "/p")); break;
      case oSpn: s.spn = int(readInt(p, -1, 0x7FFFF, "/spn")); break;
      case oDm: *displayMode = int(readInt(p, 0, 2, "/dm")); break;
      case oT: s.traced = true; break;
      case oStd: *standard = true; break;
      case oMc: *markChar = readRecent(p, m_recentMarkChar); break;
      case oA: {
        Attribute a;
        a.kind = int(readInt(p, 0, 255, "/a"));
        if (p >= m_e || *p != ',') fail(Msg::UnexpectedText, p, wordEnd(p) - p, snippet(p, wordEnd(p)));
        ++p;
        a.name = readString(p);
        if (p >= m_e || *p != ',') fail(Msg::UnexpectedText, p, wordEnd(p) - p, snippet(p, wordEnd(p)));
        ++p;
        a.value = readString(p);
        s.attributes.push_back(std::move(a));
        break;
      }
    }
    // Options may follow each other without a blank, as in /m/f:2, but nothing else may touch a
    // value: the x in /u:"km"x is an error.
    if (p < m_e && !isBlank(*p) && *p != '/') fail(Msg::UnexpectedText, p, wordEnd(p) - p, snippet(p, wordEnd(p)));
  }
}

constexpr unsigned bits(std::initializer_list<int> l) {
  unsigned m = 0;
  for (int b : l) m |= 1u << b;
  return m;
}
constexpr unsigned kSignalOptions =
    bits({oM, oDec, oHex, oBin, oU, oF, oO, oMin, oMax, oE, oD, oLn, oP, oSpn, oT, oA});
constexpr unsigned kVarOptions = kSignalOptions | bits({oDm, oStd, oMc});

// Returns the name's folded hash, for the caller's list of names.
uint32_t Parser::checkVarName(const QString &name, const char *at, qsizetype len, bool virtualList) {
  // Entry i of the list belongs to variable i or, beyond the nv variables, to placement i - nv:
  // with two variables and one placement, a match at 2 is messageSignals[0]. Callers must keep
  // that order, and m_mux must be set unless virtualList is true.
  std::vector<uint32_t> &hashes = virtualList ? m_virtualHashes : m_muxNameHashes;
  uint32_t h = foldHash(name);
  for (size_t i = 0; i < hashes.size(); ++i) {
    if (hashes[i] != h) continue;
    const SourcePos *other = nullptr;
    if (virtualList) {
      if (f.virtualVariables[i].name.compare(name, Qt::CaseInsensitive) == 0) other = &f.virtualVariables[i].pos;
    } else {
      size_t nv = m_mux->variables.size();
      if (i < nv) {
        if (m_mux->variables[i].name.compare(name, Qt::CaseInsensitive) == 0) other = &m_mux->variables[i].pos;
      } else if (m_mux->messageSignals[i - nv].signalName.compare(name, Qt::CaseInsensitive) == 0) {
        other = &m_mux->messageSignals[i - nv].pos;
      }
    }
    if (other) fail(Msg::NameUsed, at, len, name, other->line);
  }
  // A further test over the whole file, covering variables, virtual variables and placements.
  // UniqueVariables is a header key, so its value is settled before the first of them is read.
  if (f.uniqueVariables) {
    auto it = m_uniqueVarNames.constFind(name);
    if (it != m_uniqueVarNames.constEnd()) fail(Msg::NameUsed, at, len, name, it.value());
    m_uniqueVarNames.insert(name, m_line);
  }
  return h;
}

void Parser::varLine(const char *k, const char *p, bool isVirtual) {
  Variable v;
  const char *ns = p;
  v.name = readName(p);
  const char *ne = p;
  v.type = readType(p);
  v.pos = posOf(m_line, m_begin, k, m_e);
  if (!isVirtual) {
    v.startBit = int(readInt(p, 0, 14279, "Start bit"));
    skipBlanks(p);
    if (p >= m_e || *p != ',') fail(Msg::UnexpectedText, p, wordEnd(p) - p, snippet(p, wordEnd(p)));
    ++p;
    v.length = int(readInt(p, 0, 14280, "Length"));
  } else {
    // The length of a virtual variable is optional: files written before it
    // was stored give none, and their variables keep the type's length.
    skipBlanks(p);
    if (p < m_e && *p >= '0' && *p <= '9')
      v.length = int(readInt(p, 1, 64, "Length"));
    else
      v.length = v.type == DataType::Bit ? 1 : v.type == DataType::Char ? 8 : v.type == DataType::Double ? 64 : 32;
  }
  unsigned allowed = isVirtual ? kSignalOptions | bits({oStd, oMc}) : kVarOptions;
  readOptions(p, v, &v.displayMode, &v.standard, &v.markChar, v.comment, allowed);
  if (isVirtual) {
    m_virtualHashes.push_back(checkVarName(v.name, ns, ne - ns, true));
    f.virtualVariables.push_back(std::move(v));
  } else {
    // Has to come before checkVarName, which reads m_mux; for the first variable of a symbol
    // without a Mux line, m_mux is still null here.
    Multiplexer &m = currentMux(k, 3);
    // The variable is not stored yet, so its name cannot meet itself. With variables a and b and a
    // placement S, the hash of a new variable c goes in at index 2, giving a, b, c, S.
    const uint32_t hash = checkVarName(v.name, ns, ne - ns, false);
    // keep the hash list in step with variables followed by placements
    m_muxNameHashes.insert(m_muxNameHashes.begin() + qsizetype(m.variables.size()), hash);
    // Messages of one file mostly hold alike counts of variables: sized once from the last
    // one, a list is not grown (and its variables moved) step by step.
    if (m.variables.empty()) m.variables.reserve(m_varHint);
    m.variables.push_back(std::move(v));
    m_varHint = m.variables.size();
  }
}

void Parser::sigLine(const char *k, const char *p) {
  Signal s;
  const char *ns = p;
  s.name = readName(p);
  const char *ne = p;
  s.type = readType(p);
  // A signal has a length but no start bit; each SigRef line that places it gives one.
  s.length = int(readInt(p, 0, 14280, "Length"));
  s.pos = posOf(m_line, m_begin, k, m_e);
  // The null pointers fit the mask, which contains none of /dm, /std and /mc.
  readOptions(p, s, nullptr, nullptr, nullptr, s.comment, kSignalOptions | bits({oTv}), &s.timeoutValue);
  QString key = s.name.toCaseFolded();
  auto it = m_signalNames.constFind(key);
  if (it != m_signalNames.constEnd()) fail(Msg::NameUsed, ns, ne - ns, s.name, f.signalList[it.value()].pos.line);
  // Taken before the push, so the size is the index the new signal will have.
  m_signalNames.insert(key, int(f.signalList.size()));
  f.signalList.push_back(std::move(s));
}

void Parser::sigRefLine(const char *k, const char *p) {
  checkVersion(f.format >= kFormat60, k, 6, "SigRef");
  MessageSignal ms;
  const char *ns = p;
  ms.signalName = readName(p);
  const char *ne = p;
  // A signal must be defined above the line that places it, because the search covers only what
  // has been read so far. The placement then takes over the spelling of the definition.
  auto it = m_signalNames.constFind(ms.signalName.toCaseFolded());
  if (it == m_signalNames.constEnd()) fail(Msg::SignalUndefined, ns, ne - ns, ms.signalName);
  ms.signalName = f.signalList[it.value()].name;
  ms.startBit = int(readInt(p, 0, 14279, "Start bit"));
  ms.pos = posOf(m_line, m_begin, k, m_e);
  SignalBase opts;
  // Stands for no output format given; /dec, /hex or /bin replace it with 0, 1 or 2, and the
  // result becomes ownOutputFormat.
  opts.outputFormat = -1;
  readOptions(p, opts, nullptr, nullptr, nullptr, ms.comment, bits({oD, oTv, oDec, oHex, oBin}), &ms.timeoutValue);
  ms.defaultValue = opts.defaultValue;
  ms.ownOutputFormat = opts.outputFormat;
  Multiplexer &m = currentMux(k, 6);
  // Placements come after the variables in the hash list, so this hash is appended, while varLine
  // inserts in front of the placements.
  m_muxNameHashes.push_back(checkVarName(ms.signalName, ns, ne - ns, false));
  m.messageSignals.push_back(std::move(ms));
}

void Parser::enumLine(const char *k, const char *p) {
  EnumTable e;
  const char *ns = p;
  e.name = readName(p);
  const char *ne = p;
  e.pos = posOf(m_line, m_begin, k, m_e);
  e.comment = trailing(p);
  QString key = e.name.toCaseFolded();
  auto it = m_enumNames.constFind(key);
  if (it != m_enumNames.constEnd()) fail(Msg::NameUsed, ns, ne - ns, e.name, it.value());
  // The table is stored without entries; enumEntryLine appends those of the following lines
  // through m_enum.
  m_enumNames.insert(key, m_line);
  f.enums.push_back(std::move(e));
  m_enum = &f.enums.back();
}

void Parser::keyAssignLine(int key, const char *, const char *p) {
  skipBlanks(p);
  const char *ks = p;
  if (p >= m_e || lower(*p) != 'f') fail(Msg::UnexpectedText, p, wordEnd(p) - p, snippet(p, wordEnd(p)));
  ++p;
  int n = int(readInt(p, 2, 12, "Function key"));
  // Message keys and macro keys share this list: after MsgKey=F5, MacroKey=F5 is refused as well,
  // and the error names the earlier line.
  if (m_keyLines[n]) fail(Msg::KeyAssigned, ks, p - ks, n, m_keyLines[n]);
  m_keyLines[n] = m_line;
  if (key == kMacroKey) {
    skipBlanks(p);
    f.macroKeys[n] = readString(p);
    trailing(p);
    return;
  }
  MessageKey &mk = f.messageKeys[n];
  mk.defined = true;
  mk.id = uint32_t(readInt(p, 0, 0x1FFFFFFF, "ID"));
  mk.dlc = int(readInt(p, 0, 8, "DLC"));
  // Exactly as many bytes as the DLC says must follow: "MsgKey=F5 100h 2 0A FF" stores 10 and 255.
  // If one is missing, the next word, an option or nothing at all, fails as a bad number.
  for (int i = 0; i < mk.dlc; ++i) {
    skipBlanks(p);
    const char *b = p;
    p = wordEnd(p);
    if (p - b != 2 || hexValue(b[0]) < 0 || hexValue(b[1]) < 0) fail(Msg::BadNumber, b, p - b, snippet(b, p));
    mk.data[i] = uint8_t(hexValue(b[0]) * 16 + hexValue(b[1]));
  }
  SignalBase unused;
  for (skipBlanks(p); p < m_e && *p == '/' && !atComment(p); skipBlanks(p)) {
    const char *o = p++;
    while (p < m_e && isAlpha(*p)) ++p;
    // /x adds 2 and /rtr adds 1, so both together give 3 in either order.
    if (equalsFolded(o + 1, p - o - 1, "x")) mk.msgType |= 2;
    else if (equalsFolded(o + 1, p - o - 1, "rtr")) mk.msgType |= 1;
    else fail(Msg::UnknownOption, o, p - o, snippet(o, p));
  }
  // Only after the options is it known whether /x was given, so the tighter limit of 11 bits is
  // tested here and not when the identifier is read.
  if (!(mk.msgType & 2) && mk.id > 0x7FF) fail(Msg::IdTooLarge, ks, p - ks, syntax::hexText(mk.id, 3), QStringLiteral("Standard"), QStringLiteral("7FFh"));
  mk.comment = trailing(p);
}

}  // namespace

bool SymbolFileReader::sizeAllowed(const QString &fileName, qint64 size, int language, SymbolError &error) {
  // A file of exactly the limit is accepted, and `error` is then left as it was.
  if (size <= kMaxFileBytes) return true;
  error.clear();
  error.kind = ErrorKind::File;
  error.text = text(Msg::FileTooLarge, language).arg(fileName).arg(size).arg(kMaxFileMiB);
  return false;
}

bool SymbolFileReader::read(const QByteArray &utf8, SymbolFile &out, SymbolError &error) const {
  error.clear();
  Parser parser(utf8, out, error, m_language);
  try {
    parser.run();
  } catch (const Stop &) {
    // `out` keeps what was read before the error, so callers have to go by the return value. Other
    // exceptions, such as one for lack of memory, pass through.
    return false;
  }
  // Runs only on a file parsed to its end. The text goes along because the items carry byte
  // offsets into it.
  return SymbolFileChecker(m_language).check(out, &utf8, error);
}

}  // namespace mivosym
