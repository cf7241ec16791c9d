#include "mivosym/SymbolFileWriter.h"

#include "mivosym/SymbolFileChecker.h"
#include "mivosym/SymbolSyntax.h"

#include <charconv>

namespace mivosym {
namespace {

class Printer {
public:
  explicit Printer(QByteArray &out) : o(out) {}

  void file(const SymbolFile &f) {
    o += "FormatVersion=";
    o += formatVersionText(f.format).toLatin1();
    o += " // Do not edit this line!\n";
    o += "Title=";
    string(f.title);
    o += '\n';
    if (!f.comment.isEmpty()) { o += "Comment="; string(f.comment); o += '\n'; }
    o += "MuxChar=";
    string(f.muxChar);
    o += "\nDecimalSeparator=";
    string(f.decimalSeparator);
    o += '\n';
    if (f.floatDecimalPlaces >= 0) { o += "FloatPrecision="; integer(f.floatDecimalPlaces); o += '\n'; }
    if (f.uniqueVariables) o += "UniqueVariables=True\n";
    if (f.canIdMask != 0x1FFFFFFF) { o += "CANIdMask="; hex(f.canIdMask, 8); o += '\n'; }
    if (!f.defaultBRS) o += "DefaultBRS=False\n";

    if (!f.enums.empty()) {
      o += "\n{ENUMS}\n";
      for (const EnumTable &e : f.enums) enumTable(e);
    }
    if (!f.signalList.empty()) {
      o += "\n{SIGNALS}\n";
      for (const Signal &s : f.signalList) signal(s);
    }
    if (!f.virtualVariables.empty()) {
      o += "\n{VIRTUALVARS}\n";
      for (const Variable &v : f.virtualVariables) variable(v, true);
    }
    int direction = 0;
    for (const Symbol &s : f.symbols) {
      if (s.direction != direction) {
        direction = s.direction;
        o += direction == kSend ? "\n{SEND}\n" : direction == kReceive ? "\n{RECEIVE}\n" : "\n{SENDRECEIVE}\n";
      }
      symbol(s);
    }
    keys(f);
  }

private:
  void integer(int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    o.append(buf, r.ptr - buf);
  }
  void real(double v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    o.append(buf, r.ptr - buf);
  }
  void hex(uint64_t v, int digits) { o += syntax::hexText(v, digits).toLatin1(); }
  void hexByte(uint8_t b) {
    static const char d[] = "0123456789ABCDEF";
    o += d[b >> 4];
    o += d[b & 15];
  }

  void string(const QString &s) {
    QByteArray u = s.toUtf8();
    o += '"';
    for (char c : u) {
      switch (c) {
        case '"': o += "\\\""; break;
        case '\\': o += "\\\\"; break;
        case '\n': o += "\\n"; break;
        case '\r': o += "\\r"; break;
        case '\t': o += "\\t"; break;
        default: o += c;
      }
    }
    o += '"';
  }

  void name(const QString &s) {
    bool bare = !s.isEmpty();
    for (QChar c : s)
      if (c.unicode() < 0x80 && !syntax::isBareNameChar(char(c.unicode()))) { bare = false; break; }
    if (bare) o += s.toUtf8();
    else string(s);
  }

  // A comment runs to the end of its line: line breaks and backslashes are escaped, trailing
  // blanks would not survive the line trimming of the reader and are left out.
  void comment(const QString &c) {
    QString t = c;
    while (!t.isEmpty() && (t.back() == QLatin1Char(' ') || t.back() == QLatin1Char('\t'))) t.chop(1);
    if (t.isEmpty()) return;
    o += " // ";
    for (char ch : t.toUtf8()) {
      if (ch == '\\') o += "\\\\";
      else if (ch == '\n') o += "\\n";
      else if (ch == '\r') o += "\\r";
      else o += ch;
    }
  }

  void value(const char *option, const DefaultValue &d) {
    if (d.kind == DefaultValue::None) return;
    o += option;
    if (d.kind == DefaultValue::Text) string(d.text);
    else real(d.number);
  }
  void defaultValue(const DefaultValue &d) { value(" /d:", d); }

  void outputFormat(int f) {
    if (f == 1) o += " /hex";
    else if (f == 2) o += " /bin";
  }

  void commonOptions(const SignalBase &s) {
    if (s.motorola) o += " /m";
    outputFormat(s.outputFormat);
    if (!s.unit.isEmpty()) { o += " /u:"; string(s.unit); }
    if (s.factor != 1) { o += " /f:"; real(s.factor); }
    if (s.offset != 0) { o += " /o:"; real(s.offset); }
    if (s.min != 0) { o += " /min:"; real(s.min); }
    if (s.max != 0) { o += " /max:"; real(s.max); }
    if (!s.enumName.isEmpty()) { o += " /e:"; name(s.enumName); }
    defaultValue(s.defaultValue);
    if (!s.longName.isEmpty()) { o += " /ln:"; string(s.longName); }
    if (s.decimalPlaces >= 0) { o += " /p:"; integer(s.decimalPlaces); }
    if (s.spn >= 0) { o += " /spn:"; integer(s.spn); }
  }

  void attributes(const SignalBase &s) {
    for (const Attribute &a : s.attributes) {
      o += " /a:";
      integer(a.kind);
      o += ',';
      string(a.name);
      o += ',';
      string(a.value);
    }
  }

  void variable(const Variable &v, bool isVirtual) {
    o += "Var=";
    name(v.name);
    o += ' ';
    o += dataTypeKeyword(v.type);
    if (!isVirtual) {
      o += ' ';
      integer(v.startBit);
      o += ',';
      integer(v.length);
    } else {
      o += ' ';
      integer(v.length);
    }
    commonOptions(v);
    if (v.displayMode != 2 && !isVirtual) { o += " /dm:"; integer(v.displayMode); }
    if (v.traced) o += " /t";
    if (v.standard) o += " /std";
    if (!v.markChar.isEmpty()) { o += " /mc:"; string(v.markChar); }
    attributes(v);
    comment(v.comment);
    o += '\n';
  }

  void signal(const Signal &s) {
    o += "Sig=";
    name(s.name);
    o += ' ';
    o += dataTypeKeyword(s.type);
    o += ' ';
    integer(s.length);
    commonOptions(s);
    value(" /tv:", s.timeoutValue);
    if (s.traced) o += " /t";
    attributes(s);
    comment(s.comment);
    o += '\n';
  }

  void enumTable(const EnumTable &e) {
    o += "Enum=";
    name(e.name);
    comment(e.comment);
    o += '\n';
    for (const EnumEntry &x : e.entries) {
      integer(x.min);
      if (x.max != x.min) { o += "..."; integer(x.max); }
      o += '=';
      string(x.text);
      comment(x.comment);
      o += '\n';
    }
  }

  void muxKeys(const Multiplexer &m) {
    o += "Len=";
    if (m.dlc < 0) o += "Any";
    else integer(m.dlc);
    o += '\n';
    auto key = [this](const char *k, int64_t v) { o += k; integer(v); o += '\n'; };
    if (m.period) key("Period=", m.period);
    if (m.timeout) key("Timeout=", m.timeout);
    if (m.minInterval) key("MinInterval=", m.minInterval);
    if (m.displayMode != 2) key("DisplayMode=", m.displayMode);
    if (m.color != -1) key("Color=", m.color);
    if (m.paused) o += "Paused=True\n";
    if (m.traced) o += "Traced=True\n";
    if (m.repetitions) key("Repetitions=", m.repetitions);
    if (m.startDelay) key("StartDelay=", m.startDelay);
    if (m.defaultLength) key("DefaultLen=", m.defaultLength);
    if (!m.defaultData.isEmpty()) {
      o += "DefaultData=";
      for (qsizetype i = 0; i < m.defaultData.size(); ++i) {
        if (i) o += ' ';
        hexByte(uint8_t(m.defaultData[i]));
      }
      o += '\n';
    }
  }

  static bool isImplicit(const Multiplexer &m) {
    return m.name == QLatin1String("<Empty>") && m.muxStart < 0 && m.muxLength <= 0 && m.muxValue == 0 &&
           !m.muxMotorola && m.comment.isEmpty();
  }

  void symbol(const Symbol &s) {
    o += "\n[";
    o += s.name.toUtf8();
    o += ']';
    comment(s.comment);
    o += "\nID=";
    int digits = (s.type == SymbolType::Standard || s.type == SymbolType::FDStandard) ? 3 : 8;
    hex(s.id, digits);
    if (s.direction == kReceive && s.idHigh != s.id) { o += '-'; hex(s.idHigh, digits); }
    o += '\n';
    if (s.type != SymbolType::Standard) { o += "Type="; o += symbolTypeKeyword(s.type); o += '\n'; }
    if (s.isFD()) o += s.brs ? "BRS=True\n" : "BRS=False\n";
    if (s.type == SymbolType::J1939) {
      if (s.multipacket) o += "Multipacket=True\n";
      if (s.matchFlags != 2) { o += "MatchFlags="; integer(s.matchFlags); o += '\n'; }
    }
    for (size_t i = 0; i < s.multiplexers.size(); ++i) {
      const Multiplexer &m = s.multiplexers[i];
      if (i != 0 || !isImplicit(m)) {
        o += "Mux=";
        name(m.name);
        if (m.muxStart >= 0 || m.muxLength > 0 || m.muxValue) {
          o += ' ';
          integer(m.muxStart);
          o += ',';
          integer(m.muxLength);
          o += ' ';
          hex(m.muxValue, 2);
        }
        if (m.muxMotorola) o += " /m";
        comment(m.comment);
        o += '\n';
      }
      muxKeys(m);
      for (const Variable &v : m.variables) variable(v, false);
      for (const MessageSignal &ms : m.messageSignals) {
        o += "SigRef=";
        name(ms.signalName);
        o += ' ';
        integer(ms.startBit);
        defaultValue(ms.defaultValue);
        value(" /tv:", ms.timeoutValue);
        if (ms.ownOutputFormat == 0) o += " /dec";
        else outputFormat(ms.ownOutputFormat);
        comment(ms.comment);
        o += '\n';
      }
    }
  }

  void keys(const SymbolFile &f) {
    bool any = false;
    for (int n = 2; n <= 12; ++n) {
      const MessageKey &k = f.messageKeys[n];
      if (!k.defined && f.macroKeys[n].isEmpty()) continue;
      if (!any) { o += "\n{KEYS}\n"; any = true; }
      if (k.defined) {
        o += "MsgKey=F";
        integer(n);
        o += ' ';
        hex(k.id, (k.msgType & 2) ? 8 : 3);
        o += ' ';
        integer(k.dlc);
        for (int i = 0; i < k.dlc && i < 8; ++i) { o += ' '; hexByte(k.data[i]); }
        if (k.msgType & 2) o += " /x";
        if (k.msgType & 1) o += " /rtr";
        comment(k.comment);
      } else {
        o += "MacroKey=F";
        integer(n);
        o += ' ';
        string(f.macroKeys[n]);
      }
      o += '\n';
    }
  }

  QByteArray &o;
};

bool fitsClassic(const Variable &v) { return v.startBit >= 0 && int64_t(v.startBit) + v.length <= 64; }

}  // namespace

SymbolFile SymbolFileWriter::restrictedTo(const SymbolFile &file, int format) {
  SymbolFile f = file;
  f.format = format;
  if (format < kFormat50) {
    f.comment.clear();
    f.canIdMask = 0x1FFFFFFF;
    f.defaultBRS = true;
  }
  if (format != kFormat50) f.virtualVariables.clear();
  if (format < kFormat60) {
    f.signalList.clear();
    for (EnumTable &e : f.enums)
      for (EnumEntry &x : e.entries) x.max = x.min;
  }
  if (format >= kFormat50) {
    f.messageKeys = {};
    f.macroKeys = {};
  }
  std::erase_if(f.symbols, [format](const Symbol &s) {
    if (s.isFD()) return format < kFormat60;
    if (s.type == SymbolType::J1939) return format < kFormat50;
    return false;
  });
  for (Symbol &s : f.symbols) {
    if (!s.isFD()) s.brs = false;
    if (s.type != SymbolType::J1939) { s.multipacket = false; s.matchFlags = 2; }
    if (s.direction != kReceive) s.idHigh = s.id;
    for (Multiplexer &m : s.multiplexers) {
      if (format < kFormat60) m.messageSignals.clear();
      if (format < kFormat50) {
        if (m.dlc < 0) m.dlc = 8;
        std::erase_if(m.variables, [](const Variable &v) { return v.type == DataType::Raw || !fitsClassic(v); });
        if (m.variables.size() > 64) m.variables.resize(64);
      }
    }
  }
  return f;
}

bool SymbolFileWriter::write(const SymbolFile &file, int format, QByteArray &out, SymbolError &error) const {
  SymbolFile f = restrictedTo(file, format);
  if (!SymbolFileChecker(m_language).check(f, nullptr, error)) return false;
  out.clear();
  out.reserve(qsizetype(f.symbols.size()) * 256 + 1024);
  Printer(out).file(f);
  return true;
}

}  // namespace mivosym
