#pragma once
// Plain in-memory form of one symbol file: what the reader fills, the writer prints and the
// checker inspects. The automation objects of the library are thin views onto these structs.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace mivosym {

enum FormatVersion : int { kFormat31 = 0x301, kFormat50 = 0x500, kFormat60 = 0x600 };

enum class DataType : int {
  None = 0, Bit = 1, Char = 2, String = 3, Signed = 4, Unsigned = 5,
  Float = 6, Enum = 7, Double = 8, Raw = 9
};

enum class SymbolType : int { Standard = 0, Extended = 1, J1939 = 2, FDStandard = 3, FDExtended = 4 };

enum Direction : int { kSend = 1, kReceive = 2, kSendReceive = 3 };

// Where an item stood in the text it was read from; line 0 = made through calls.
struct SourcePos {
  int line = 0;
  qsizetype offset = 0;   // byte offset in the text
  qsizetype length = 0;   // bytes
};

struct DefaultValue {
  enum Kind { None, Number, Text } kind = None;
  double number = 0;
  QString text;
  bool operator==(const DefaultValue &o) const {
    return kind == o.kind && (kind != Number || number == o.number) && (kind != Text || text == o.text);
  }
};

struct Attribute {
  int kind = 3;       // 1 = "slot", 3 = any other
  QString name;
  QString value;
};

// The part that variables and stand-alone signalList share.
struct SignalBase {
  QString name, comment, longName, unit, enumName;
  DataType type = DataType::Unsigned;
  int length = 8;
  bool motorola = false;
  int outputFormat = 0;          // 0 dec, 1 hex, 2 bin
  double factor = 1, offset = 0, min = 0, max = 0;
  DefaultValue defaultValue;
  int decimalPlaces = -1;
  int spn = -1;
  bool traced = false;
  std::vector<Attribute> attributes;
  SourcePos pos;
};

struct Variable : SignalBase {
  int startBit = 0;              // file numbering: Intel forward, Motorola MSB-first
  int displayMode = 2;
  bool standard = false;
  QString markChar;
};

// A stand-alone signal also has the value it takes when its message stays
// away (its time-out value); a placement may give its own.
struct Signal : SignalBase {
  DefaultValue timeoutValue;
};

struct MessageSignal {
  QString signalName;
  int startBit = 0;
  DefaultValue defaultValue;
  DefaultValue timeoutValue;     // None: the signal's
  int ownOutputFormat = -1;      // -1 = follows the signal
  QString comment;
  SourcePos pos;
};

struct EnumEntry {
  int32_t min = 0, max = 0;
  QString text, comment;
};

struct EnumTable {
  QString name, comment;
  std::vector<EnumEntry> entries;
  SourcePos pos;
};

struct Multiplexer {
  QString name = QStringLiteral("<Empty>");
  QString comment;
  int muxStart = -1, muxLength = 0;
  bool muxMotorola = false;
  uint64_t muxValue = 0;
  int dlc = -1;                  // -1 = valid for all data lengths
  int period = 0, timeout = 0, minInterval = 0;
  int displayMode = 2;
  int color = -1;
  bool paused = false, traced = false;
  int repetitions = 0, startDelay = 0;
  int defaultLength = 0;
  QByteArray defaultData;
  std::vector<Variable> variables;
  std::vector<MessageSignal> messageSignals;
  SourcePos pos;
  bool hasField() const { return muxLength > 0 && muxStart >= 0; }
};

struct Symbol {
  QString name, comment;
  uint32_t id = 0, idHigh = 0;
  int direction = kSendReceive;
  SymbolType type = SymbolType::Standard;
  bool brs = false;
  bool multipacket = false;
  int matchFlags = 2;
  std::vector<Multiplexer> multiplexers;
  SourcePos pos;
  bool extended() const {
    return type == SymbolType::Extended || type == SymbolType::J1939 || type == SymbolType::FDExtended;
  }
  bool isFD() const { return type == SymbolType::FDStandard || type == SymbolType::FDExtended; }
};

struct MessageKey {
  bool defined = false;
  uint32_t id = 0;
  int dlc = 0;
  int msgType = 0;               // bit 0 remote frame, bit 1 extended identifier
  std::array<uint8_t, 8> data{};
  QString comment;
};

struct SymbolFile {
  int format = kFormat60;
  QString title, comment;
  QString muxChar = QStringLiteral("*");
  QString decimalSeparator = QStringLiteral(".");
  bool uniqueVariables = false;
  int floatDecimalPlaces = -1;
  uint32_t canIdMask = 0x1FFFFFFF;
  bool defaultBRS = true;
  std::vector<Symbol> symbols;
  std::vector<EnumTable> enums;
  std::vector<Signal> signalList;
  std::vector<Variable> virtualVariables;
  std::array<MessageKey, 13> messageKeys{};   // index = function key 2..12
  std::array<QString, 13> macroKeys{};

  void clear() { *this = SymbolFile(); }
};

// Bit limit of a symbol's data in a format version.
int dataBitLimit(SymbolType type, int format);
bool isFDLength(int len);
QString formatVersionText(int format);
const char *dataTypeKeyword(DataType t);
const char *symbolTypeKeyword(SymbolType t);

}  // namespace mivosym
