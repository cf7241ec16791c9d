#include "mivosym/SymbolFileChecker.h"

#include "mivosym/SymbolSyntax.h"

#include <QHash>

namespace mivosym {
namespace {

struct Stop {};

class Checker {
public:
  Checker(const SymbolFile &f, const QByteArray *text, SymbolError &err, int language)
      : f(f), m_text(text), m_err(err), m_language(language) {}

  void run() {
    if (!m_text) checkNames();
    for (const EnumTable &e : f.enums) {
      m_where = QStringLiteral("Enum '%1': ").arg(e.name);
      for (const EnumEntry &x : e.entries)
        if (x.max < x.min) fail(Msg::EnumRangeFalls, e.pos, x.min, x.max);
    }
    QHash<QString, const Signal *> signalByName;
    for (const Signal &s : f.signalList) {
      m_where = QStringLiteral("Signal '%1': ").arg(s.name);
      checkLength(s.type, s.length, s.name, s.pos);
      signalByName.insert(s.name.toCaseFolded(), &s);
    }
    for (const Symbol &s : f.symbols) {
      m_where = QStringLiteral("Symbol '%1': ").arg(s.name);
      if (!m_text) checkWritableSymbolName(s);
      checkSymbol(s, signalByName);
    }
  }

private:
  template <typename... A>
  [[noreturn]] void fail(Msg m, const SourcePos &pos, const A &...args) {
    QString t = text(m, m_language);
    ((t = t.arg(args)), ...);
    m_err.kind = kindOf(m);
    if (m_text && pos.line > 0) {
      m_err.line = pos.line;
      m_err.index = QString::fromUtf8(m_text->constData(), pos.offset).size();
      m_err.length = QString::fromUtf8(m_text->constData() + pos.offset, pos.length).size();
      m_err.text = t;
    } else {
      m_err.text = m_where + t;
    }
    throw Stop();
  }

  // Names the reader refuses twice; objects made through calls may hold such pairs.
  void unique(QHash<QString, int> &seen, const QString &name, const SourcePos &pos, bool foldCase = true) {
    QString key = foldCase ? name.toCaseFolded() : name;
    if (seen.contains(key)) fail(Msg::NameUsed, pos, name, 0);
    seen.insert(key, 0);
  }
  void checkNames() {
    QHash<QString, int> symbols, enums, signalList, unique_, virtuals;
    m_where.clear();
    for (const EnumTable &e : f.enums) unique(enums, e.name, e.pos);
    for (const Signal &s : f.signalList) unique(signalList, s.name, s.pos);
    for (const Variable &v : f.virtualVariables) {
      unique(virtuals, v.name, v.pos);
      if (f.uniqueVariables) unique(unique_, v.name, v.pos, false);
    }
    for (const Symbol &s : f.symbols) {
      unique(symbols, s.name, s.pos);
      m_where = QStringLiteral("Symbol '%1': ").arg(s.name);
      QHash<QString, int> muxes;
      for (const Multiplexer &m : s.multiplexers) {
        unique(muxes, m.name, m.pos);
        QHash<QString, int> vars;
        for (const Variable &v : m.variables) {
          unique(vars, v.name, v.pos);
          if (f.uniqueVariables) unique(unique_, v.name, v.pos, false);
        }
        for (const MessageSignal &ms : m.messageSignals) unique(vars, ms.signalName, ms.pos);
      }
    }
  }

  // Symbol names stand unquoted between [ and ]: made through calls they may hold what the
  // text cannot carry.
  void checkWritableSymbolName(const Symbol &s) {
    if (s.name.trimmed().isEmpty()) fail(Msg::NameExpected, s.pos);
    bool control = std::any_of(s.name.begin(), s.name.end(), [](QChar c) { return c.unicode() < 0x20; });
    if (control || s.name.trimmed() != s.name || s.name.contains(QLatin1Char(']')))
      fail(Msg::UnexpectedText, s.pos, s.name);
  }

  void checkLength(DataType type, int len, const QString &name, const SourcePos &pos) {
    int need = 0;
    switch (type) {
      case DataType::Bit: need = 1; break;
      case DataType::Char: need = 8; break;
      case DataType::Float: need = 32; break;
      case DataType::Double: need = 64; break;
      case DataType::String:
      case DataType::Raw:
        if (len < 8 || len > 14280) fail(Msg::BitLengthRange, pos, len, name, 8, 14280);
        if (len % 8) fail(Msg::LengthNotWholeBytes, pos, len, name);
        return;
      default:
        if (len < 1 || len > 64) fail(Msg::BitLengthRange, pos, len, name, 1, 64);
        return;
    }
    if (len != need) fail(Msg::TypeNeedsLength, pos, QString::fromLatin1(dataTypeKeyword(type)), name, need);
  }

  void checkPlace(DataType type, int start, int len, const QString &name, int limit, const SourcePos &pos) {
    if ((type == DataType::String || type == DataType::Raw) && start % 8)
      fail(Msg::ByteBoundary, pos, name);
    if (start < 0 || int64_t(start) + len > limit)
      fail(Msg::BitsBeyondData, pos, name, start, int64_t(start) + len - 1, limit);
  }

  void checkSymbol(const Symbol &s, const QHash<QString, const Signal *> &signalByName) {
    bool standardId = s.type == SymbolType::Standard || s.type == SymbolType::FDStandard;
    uint32_t maxId = standardId ? 0x7FF : 0x1FFFFFFF;
    const char *typeName = symbolTypeKeyword(s.type);
    for (uint32_t id : {s.id, s.idHigh})
      if (id > maxId)
        fail(Msg::IdTooLarge, s.pos, syntax::hexText(id, standardId ? 3 : 8), QString::fromLatin1(typeName),
             syntax::hexText(maxId, standardId ? 3 : 8));
    if (s.direction == kReceive && s.idHigh < s.id)
      fail(Msg::IdRangeFalls, s.pos, syntax::hexText(s.idHigh, 3), syntax::hexText(s.id, 3));
    int limit = dataBitLimit(s.type, f.format);
    for (const Multiplexer &m : s.multiplexers) {
      if (m.dlc >= 0) {
        bool ok = s.isFD() ? isFDLength(m.dlc) : s.type == SymbolType::J1939 ? m.dlc <= 1785 : m.dlc <= 8;
        if (!ok) fail(Msg::BadDataLength, m.pos, m.dlc, QString::fromLatin1(typeName));
      }
      if (m.muxLength > 0) {
        QString name = QStringLiteral("Mux=%1").arg(m.name);
        checkPlace(DataType::Unsigned, m.muxStart, m.muxLength, name, std::min(limit, 64), m.pos);
        if (m.muxLength < 64 && (m.muxValue >> m.muxLength) != 0)
          fail(Msg::MuxValueTooLarge, m.pos, syntax::hexText(m.muxValue, 2), m.muxLength);
      }
      if (f.format < kFormat50 && m.variables.size() > 64)
        fail(Msg::TooManyVariables, m.variables[64].pos, 64);
      for (const Variable &v : m.variables) {
        checkLength(v.type, v.length, v.name, v.pos);
        checkPlace(v.type, v.startBit, v.length, v.name, limit, v.pos);
      }
      for (const MessageSignal &ms : m.messageSignals) {
        const Signal *sig = signalByName.value(ms.signalName.toCaseFolded());
        if (!sig) fail(Msg::SignalUndefined, ms.pos, ms.signalName);
        checkPlace(sig->type, ms.startBit, sig->length, ms.signalName, limit, ms.pos);
      }
    }
  }

  const SymbolFile &f;
  const QByteArray *m_text;
  SymbolError &m_err;
  int m_language;
  QString m_where;
};

}  // namespace

bool SymbolFileChecker::check(const SymbolFile &file, const QByteArray *text, SymbolError &error) const {
  error.clear();
  try {
    Checker(file, text, error, m_language).run();
  } catch (const Stop &) {
    return false;
  }
  return true;
}

}  // namespace mivosym
