/*
 * Checks the symbol file writer against the reader, mostly by passing text or objects through both
 * and comparing results. The text tests use rewrite(), which parses a fixture and writes it again
 * in its own or a requested format. The object tests fill a SymbolFile by hand, so they reach
 * values that the fixtures may not contain, and the last one expects a refusal with a given
 * message.
 */
#include "mivosym/SymbolFileReader.h"
#include "mivosym/SymbolFileWriter.h"
#include "mivosym/tests/Fixtures.h"

#include <gtest/gtest.h>

using namespace mivosym;

namespace {

// A format of 0 keeps the format the reader found in the text; any other value converts to that
// format. The checks are EXPECT, not ASSERT, because ASSERT needs a function returning void, so a
// failed read still goes on to the write.
QByteArray rewrite(const QByteArray &text, int format = 0) {
  SymbolFile f;
  SymbolError e;
  EXPECT_TRUE(SymbolFileReader().read(text, f, e)) << e.line << ": " << e.text.toStdString();
  QByteArray out;
  EXPECT_TRUE(SymbolFileWriter().write(f, format ? format : f.format, out, e)) << e.text.toStdString();
  return out;
}

}  // namespace

TEST(SymbolFileWriter, RoundTripIsByteIdenticalInEveryVersion) {
  for (const char *text : {fixtures::kFile60, fixtures::kFile60As50, fixtures::kFile60As31, fixtures::kFile50,
                           fixtures::kFile31}) {
    EXPECT_EQ(rewrite(text).toStdString(), std::string(text));
  }
}

TEST(SymbolFileWriter, LowerVersionsDropExactlyWhatTheyCannotHold) {
  EXPECT_EQ(rewrite(fixtures::kFile60, kFormat50).toStdString(), std::string(fixtures::kFile60As50));
  EXPECT_EQ(rewrite(fixtures::kFile60, kFormat31).toStdString(), std::string(fixtures::kFile60As31));
  // Function keys live in 3.1 only, virtual variables in 5.0 only.
  EXPECT_FALSE(rewrite(fixtures::kFile31, kFormat60).contains("{KEYS}"));
  EXPECT_FALSE(rewrite(fixtures::kFile50, kFormat60).contains("{VIRTUALVARS}"));
}

TEST(SymbolFileWriter, ObjectsFromCallsSurviveTextAndBack) {
  SymbolFile f;
  Symbol s;
  s.name = "Odd name ;'";
  // Blanks at the end of a comment are not kept by the text form; the check below expects plain
  // "trailing".
  s.comment = "trailing  \t";
  s.direction = kReceive;
  s.id = 0x10;
  s.idHigh = 0x20;
  Multiplexer m;
  m.dlc = 8;
  Variable v;
  v.name = "with space";
  // Quote, backslash and tab would break a quoted string if written raw, so this passes only when
  // writer and reader agree on escaping.
  v.unit = "a\"b\\c\td";
  v.factor = 0.1;
  v.offset = -1e-300;
  v.defaultValue.kind = DefaultValue::Text;
  v.defaultValue.text = "x\ny";
  v.comment = "two\nlines\\";
  m.variables.push_back(v);
  s.multiplexers.push_back(m);
  f.symbols.push_back(s);
  QByteArray text;
  SymbolError e;
  ASSERT_TRUE(SymbolFileWriter().write(f, kFormat60, text, e)) << e.text.toStdString();
  SymbolFile back;
  ASSERT_TRUE(SymbolFileReader().read(text, back, e)) << e.text.toStdString() << "\n" << text.toStdString();
  const Variable &r = back.symbols.at(0).multiplexers.at(0).variables.at(0);
  EXPECT_EQ(back.symbols[0].name, s.name);
  EXPECT_EQ(back.symbols[0].comment, "trailing");
  EXPECT_EQ(back.symbols[0].idHigh, 0x20u);
  EXPECT_EQ(r.name, v.name);
  EXPECT_EQ(r.unit, v.unit);
  // Compared exactly, without tolerance: the writer has to print enough digits for 0.1 and -1e-300
  // to come back as the same doubles.
  EXPECT_EQ(r.factor, v.factor);
  EXPECT_EQ(r.offset, v.offset);
  EXPECT_EQ(r.defaultValue, v.defaultValue);
  EXPECT_EQ(r.comment, v.comment);
}

// Objects made through calls can hold what the reader would refuse; the writer refuses them
// instead of writing a file that cannot be opened again.
TEST(SymbolFileWriter, RefusesObjectsTheReaderWouldReject) {
  // Builds a new file for each case, so one case's damage cannot reach the next. Each spoil
  // function relies on symbols[0] and multiplexers[0] existing.
  auto base = [] {
    SymbolFile f;
    Symbol s;
    s.name = "S";
    s.multiplexers.emplace_back();
    f.symbols.push_back(s);
    return f;
  };
  struct Case {
    std::function<void(SymbolFile &)> spoil;
    const char *message;
  };
  const std::vector<Case> cases = {
      {[](SymbolFile &f) { f.symbols.push_back(f.symbols[0]); }, "The name 'S' is already used"},
      {[](SymbolFile &f) {
         Variable v;
         v.name = "V";
         f.symbols[0].multiplexers[0].variables = {v, v};
       }, "Symbol 'S': The name 'V' is already used"},
      {[](SymbolFile &f) { f.symbols[0].name = "a]b"; }, "Unexpected text 'a]b'"},
      {[](SymbolFile &f) { f.symbols[0].id = 0x800; }, "Symbol 'S': The identifier 800h is too large"},
      {[](SymbolFile &f) {
         MessageSignal ms;
         ms.signalName = "Ghost";
         f.symbols[0].multiplexers[0].messageSignals.push_back(ms);
       }, "The signal 'Ghost' is not defined"},
      {[](SymbolFile &f) {
         Variable v;
         v.name = "V";
         v.startBit = 60;
         f.symbols[0].multiplexers[0].variables.push_back(v);
       }, "The bits of 'V' lie beyond the data"},
  };
  for (const Case &c : cases) {
    SymbolFile f = base();
    c.spoil(f);
    // Preset so that the check after the failed write proves the output is left untouched.
    QByteArray out = "old";
    SymbolError e;
    EXPECT_FALSE(SymbolFileWriter().write(f, kFormat60, out, e));
    EXPECT_EQ(out, "old");
    // No text was parsed, so there is no line to report and the error carries 0.
    EXPECT_EQ(e.line, 0);
    EXPECT_TRUE(e.text.contains(QString::fromUtf8(c.message))) << e.text.toStdString();
  }
}
