#include "mivosym/SymbolFileReader.h"
#include "mivosym/SymbolFileWriter.h"
#include "mivosym/tests/Fixtures.h"

#include <gtest/gtest.h>

using namespace mivosym;

namespace {

SymbolFile readOk(const QByteArray &text) {
  SymbolFile f;
  SymbolError e;
  EXPECT_TRUE(SymbolFileReader().read(text, f, e)) << e.line << ": " << e.text.toStdString();
  return f;
}

SymbolError readFails(const QByteArray &text, int language = kEnglish) {
  SymbolFile f;
  SymbolError e;
  EXPECT_FALSE(SymbolFileReader(language).read(text, f, e)) << text.toStdString();
  return e;
}

}  // namespace

TEST(SymbolFileReader, TemplateOfNewFilesParses) {
  const QByteArray tmpl = "FormatVersion=6.0 // Do not edit this line!\n\n{SEND}\n\n\n{RECEIVE}\n\n\n"
                          "{SENDRECEIVE}\n\n[Symbol]\nID=\nLen=\n\n";
  SymbolFile f = readOk(tmpl);
  EXPECT_EQ(f.format, kFormat60);
  ASSERT_EQ(f.symbols.size(), 1u);
  const Symbol &s = f.symbols[0];
  EXPECT_EQ(s.name, "Symbol");
  EXPECT_EQ(s.direction, kSendReceive);
  EXPECT_EQ(s.id, 0u);
  ASSERT_EQ(s.multiplexers.size(), 1u);
  EXPECT_EQ(s.multiplexers[0].name, "<Empty>");
  EXPECT_EQ(s.multiplexers[0].dlc, -1);
}

TEST(SymbolFileReader, ReadsEveryItemOfTheFixture) {
  SymbolFile f = readOk(fixtures::kFile60);
  EXPECT_EQ(f.title, QString::fromUtf8("Engine \"A\""));
  EXPECT_EQ(f.comment, "Line one\nLine two");
  EXPECT_EQ(f.muxChar, "#");
  EXPECT_EQ(f.decimalSeparator, ",");
  EXPECT_EQ(f.floatDecimalPlaces, 3);
  EXPECT_TRUE(f.uniqueVariables);
  EXPECT_EQ(f.canIdMask, 0x1FFFF000u);
  EXPECT_FALSE(f.defaultBRS);

  ASSERT_EQ(f.enums.size(), 1u);
  ASSERT_EQ(f.enums[0].entries.size(), 4u);
  EXPECT_EQ(f.enums[0].comment, "gears of the box");
  EXPECT_EQ(f.enums[0].entries[0].comment, "idle");
  EXPECT_EQ(f.enums[0].entries[2].min, 2);
  EXPECT_EQ(f.enums[0].entries[2].max, 5);
  EXPECT_EQ(f.enums[0].entries[3].min, -1);

  ASSERT_EQ(f.signalList.size(), 2u);
  const Signal &temp = f.signalList[0];
  EXPECT_EQ(temp.type, DataType::Signed);
  EXPECT_EQ(temp.length, 12);
  EXPECT_TRUE(temp.motorola);
  EXPECT_EQ(temp.outputFormat, 1);
  EXPECT_EQ(temp.unit, QString::fromUtf8("°C"));
  EXPECT_EQ(temp.factor, 0.5);
  EXPECT_EQ(temp.offset, -40);
  EXPECT_EQ(temp.enumName, "Gear");
  EXPECT_EQ(temp.defaultValue.kind, DefaultValue::Number);
  EXPECT_EQ(temp.defaultValue.number, 20);
  EXPECT_EQ(temp.longName, "Coolant temperature");
  EXPECT_EQ(temp.decimalPlaces, 1);
  EXPECT_EQ(temp.spn, 110);
  EXPECT_TRUE(temp.traced);
  ASSERT_EQ(temp.attributes.size(), 1u);
  EXPECT_EQ(temp.attributes[0].kind, 1);
  EXPECT_EQ(temp.attributes[0].name, "slot");
  EXPECT_EQ(temp.attributes[0].value, "7");
  EXPECT_EQ(f.signalList[1].defaultValue.text, "abc");
  EXPECT_EQ(temp.timeoutValue.kind, DefaultValue::Number);
  EXPECT_EQ(temp.timeoutValue.number, -50);
  EXPECT_EQ(f.signalList[1].timeoutValue.kind, DefaultValue::None);

  ASSERT_EQ(f.symbols.size(), 6u);
  const Symbol &eng = f.symbols[0];
  EXPECT_EQ(eng.direction, kSend);
  EXPECT_EQ(eng.comment, "first symbol");
  EXPECT_EQ(eng.id, 0x123u);
  const Multiplexer &m0 = eng.multiplexers.at(0);
  EXPECT_EQ(m0.dlc, 8);
  EXPECT_EQ(m0.period, 100);
  ASSERT_EQ(m0.variables.size(), 3u);
  EXPECT_EQ(m0.variables[0].displayMode, 1);
  EXPECT_TRUE(m0.variables[0].standard);
  EXPECT_EQ(m0.variables[0].comment, "vehicle speed");
  EXPECT_EQ(m0.variables[1].name, "Torque Act");
  EXPECT_EQ(m0.variables[1].startBit, 16);
  EXPECT_EQ(m0.variables[1].markChar, "*");

  const Symbol &rx = f.symbols[1];
  EXPECT_EQ(rx.direction, kReceive);
  EXPECT_EQ(rx.idHigh, 0x1FFu);
  EXPECT_EQ(rx.multiplexers.at(0).defaultData, QByteArray("\x01\x02\xFF", 3));

  const Symbol &mux = f.symbols[2];
  EXPECT_TRUE(mux.extended());
  ASSERT_EQ(mux.multiplexers.size(), 2u);
  EXPECT_EQ(mux.multiplexers[0].muxValue, 1u);
  EXPECT_EQ(mux.multiplexers[0].comment, "first variant");
  EXPECT_TRUE(mux.multiplexers[1].muxMotorola);
  const MessageSignal &placed = mux.multiplexers[0].messageSignals.at(0);
  EXPECT_EQ(placed.signalName, "Temp");
  EXPECT_EQ(placed.startBit, 23);
  EXPECT_EQ(placed.ownOutputFormat, 0);
  EXPECT_EQ(placed.timeoutValue.kind, DefaultValue::Text);
  EXPECT_EQ(placed.timeoutValue.text, "off");
  EXPECT_EQ(mux.multiplexers[1].messageSignals.at(0).ownOutputFormat, -1);
  EXPECT_EQ(mux.multiplexers[1].messageSignals.at(0).timeoutValue.kind, DefaultValue::None);

  EXPECT_TRUE(f.symbols[3].brs);
  EXPECT_EQ(f.symbols[4].type, SymbolType::J1939);
  EXPECT_TRUE(f.symbols[4].multipacket);
  EXPECT_EQ(f.symbols[4].matchFlags, 10);
  EXPECT_TRUE(f.symbols[5].multiplexers.empty());
}

TEST(SymbolFileReader, ReadsVersionSpecificSections) {
  SymbolFile f5 = readOk(fixtures::kFile50);
  ASSERT_EQ(f5.virtualVariables.size(), 2u);
  EXPECT_EQ(f5.virtualVariables[0].max, 4294967295.0);
  EXPECT_EQ(f5.virtualVariables[0].comment, "counts frames");

  // A virtual variable keeps its length through a write and a read; files
  // written without one give the type's length.
  SymbolFile sized = readOk("FormatVersion=5.0\n{VIRTUALVARS}\nVar=Speed unsigned 16 /max:100\n"
                            "Var=Old unsigned /d:0\nVar=Flag bit\nVar=Real double\n");
  ASSERT_EQ(sized.virtualVariables.size(), 4u);
  EXPECT_EQ(sized.virtualVariables[0].length, 16);
  EXPECT_EQ(sized.virtualVariables[1].length, 32);
  EXPECT_EQ(sized.virtualVariables[2].length, 1);
  EXPECT_EQ(sized.virtualVariables[3].length, 64);
  QByteArray text;
  SymbolError e;
  ASSERT_TRUE(SymbolFileWriter().write(sized, kFormat50, text, e));
  EXPECT_EQ(readOk(text).virtualVariables[0].length, 16);

  SymbolFile f3 = readOk(fixtures::kFile31);
  EXPECT_TRUE(f3.messageKeys[2].defined);
  EXPECT_EQ(f3.messageKeys[2].dlc, 1);
  EXPECT_EQ(f3.messageKeys[2].data[0], 1);
  EXPECT_EQ(f3.messageKeys[3].id, 0x1ABCDEF0u);
  EXPECT_EQ(f3.messageKeys[3].msgType, 3);
  EXPECT_EQ(f3.messageKeys[3].data[2], 0x56);
  EXPECT_EQ(f3.macroKeys[5], "Start.mac");
  EXPECT_EQ(f3.symbols.at(0).multiplexers.at(0).dlc, 1);
}

TEST(SymbolFileReader, AcceptsTheNumberNotationsAndComments) {
  SymbolFile f = readOk("FormatVersion=6.0\r\n; a text-view comment\r\n{SEND}\r\n  // free comment\r\n"
                        "[S]\r\nID=0x7F\r\nLen=8\r\nVar=V word 0,16 /f:1.5e-3 /o:+2\t// c:\\\\dir\\nnext\r\n"
                        "Mux=M 8,4 $A\r\n");
  const Symbol &s = f.symbols.at(0);
  EXPECT_EQ(s.id, 0x7Fu);
  EXPECT_EQ(s.multiplexers[0].variables[0].type, DataType::Unsigned);
  EXPECT_EQ(s.multiplexers[0].variables[0].factor, 1.5e-3);
  EXPECT_EQ(s.multiplexers[0].variables[0].offset, 2);
  EXPECT_EQ(s.multiplexers[0].variables[0].comment, "c:\\dir\nnext");
  EXPECT_EQ(s.multiplexers[1].muxValue, 10u);
}

// Every check fires on a small fixture, with the line and the position of the faulty text.
TEST(SymbolFileReader, EveryCheckReportsLinePositionAndText) {
  const QByteArray head = "FormatVersion=6.0\n{SEND}\n[S]\nID=1h\n";
  struct Case {
    QByteArray text;
    int line;
    const char *faulty;  // the text the error points at
    const char *message;
  };
  const QByteArray longLine = "FormatVersion=6.0\n//" + QByteArray(70000, 'x') + "\n";
  const std::vector<Case> cases = {
      {"", 1, "", "The first line must be FormatVersion=3.1, 5.0 or 6.0."},
      {"Title=\"x\"\n", 1, "Title=\"x\"", "The first line must be"},
      {"FormatVersion=4.0\n", 1, "4.0", "Format version 4.0 is not supported"},
      {longLine, 2, nullptr, "Line is too long (70002 bytes, at most 65536)."},
      {"FormatVersion=6.0\nTitle \"x\"\n", 2, "Title", "'=' expected after 'Title'."},
      {head + "Frobnicate=1\n", 5, "Frobnicate", "Unknown keyword 'Frobnicate'."},
      {"FormatVersion=6.0\n{MISC}\n", 2, "{MISC}", "Unknown section '{MISC}'."},
      {head + "Var=V unsigned 0,8 /zz\n", 5, "/zz", "Unknown option '/zz'."},
      {head + "Var=V quad 0,8\n", 5, "quad", "Unknown data type 'quad'."},
      {"FormatVersion=6.0\nTitle=\"abc\n", 2, "\"abc", "The string is not terminated."},
      {"FormatVersion=6.0\nTitle=\"a\\qb\"\n", 2, "\\q", "Unknown escape sequence"},
      {head + "Len=1G\n", 5, "1G", "'1G' is not a valid number."},
      {"FormatVersion=6.0\nUniqueVariables=Yes\n", 2, "Yes", "'Yes' is not True or False."},
      {head + "Len=8 9\n", 5, "9", "Unexpected text '9'."},
      {head + "Var=/x unsigned 0,8\n", 5, "/x", "A name is expected."},
      {"FormatVersion=6.0\n{ENUMS}\nVar=V unsigned 0,8\n", 3, "Var", "'Var' must stand inside the section {SEND}"},
      {"FormatVersion=6.0\n[S]\n", 2, "[S]", "'[S]' stands outside of any section."},
      {"FormatVersion=5.0\n{SIGNALS}\n", 2, "{SIGNALS}", "'{SIGNALS}' is not supported by format version 5.0."},
      {"FormatVersion=3.1\n{SEND}\n[S]\nType=J1939\n", 4, "J1939", "'J1939' is not supported by format version 3.1."},
      {"FormatVersion=5.0\n{SEND}\n[S]\nType=FDStandard\n", 4, "FDStandard", "not supported by format version 5.0"},
      {"FormatVersion=3.1\n{SEND}\n[S]\nVar=R raw 0,8\n", 4, "raw", "'raw' is not supported"},
      {"FormatVersion=5.0\n{ENUMS}\nEnum=E\n1...2=\"x\"\n", 4, nullptr, "'Value-table range' is not supported"},
      {"FormatVersion=3.1\n{SEND}\n[S]\nLen=Any\n", 4, "Any", "'Len=Any' is not supported"},
      {head + "Len=8\nLen=4\n", 6, "Len", "'Len' is given twice for the same item."},
      {"FormatVersion=6.0\n{ENUMS}\n1=\"x\"\n", 3, "1=\"x\"", "A value-table entry needs an Enum= line above it."},
      {head + "[s]\n", 5, "s", "The name 's' is already used (line 3)."},
      // found by the fuzzer: a CR inside a line made a name the writer cannot give back
      {head + "[a\rb]\n", 5, "[a\rb]", "Unexpected text"},
      {head + "Var=V unsigned 0,8\nVar=v unsigned 8,8\n", 6, "v", "The name 'v' is already used (line 5)."},
      {head + "Mux=M 0,8 1h\nMux=M 0,8 2h\n", 6, "M", "The name 'M' is already used (line 5)."},
      {"FormatVersion=6.0\n{ENUMS}\nEnum=E\nEnum=e\n", 4, "e", "The name 'e' is already used (line 3)."},
      {"FormatVersion=6.0\nUniqueVariables=True\n{SEND}\n[A]\nVar=V bit 0,1\n[B]\nVar=V bit 0,1\n", 7, "V",
       "The name 'V' is already used (line 5)."},
      {head + "SigRef=Nope 0\n", 5, "Nope", "The signal 'Nope' is not defined in {SIGNALS}."},
      {"FormatVersion=3.1\n{KEYS}\nMacroKey=F2 \"a\"\nMsgKey=F2 1 0\n", 4, "F2", "Function key F2 is already assigned (line 3)."},
      {head + "Len=1786\n", 5, "1786", "Len 1786 is out of range (0..1785)."},
      {"FormatVersion=6.0\n{SEND}\n[S]\nID=800h\n", 3, "[S]", "The identifier 800h is too large for a Standard symbol (at most 7FFh)."},
      {"FormatVersion=6.0\n{RECEIVE}\n[S]\nID=200h-100h\n", 4, "200h-100h", "An identifier range must rise"},
      {head + "ID=100h-1FFh\n", 5, nullptr, "'ID' is given twice"},
      {"FormatVersion=6.0\n{SEND}\n[S]\nID=100h-1FFh\n", 4, "100h-1FFh", "Identifier ranges are allowed in {RECEIVE} only."},
      {head + "Len=9\n", 3, "[S]", "The data length 9 is not valid for a Standard symbol."},
      {"FormatVersion=6.0\n{SEND}\n[S]\nType=FDStandard\nLen=13\n", 3, "[S]", "The data length 13 is not valid for a FDStandard symbol."},
      {head + "Mux=M 0,4 10h\n", 5, nullptr, "The multiplexer value 10h does not fit into 4 bits."},
      {"FormatVersion=6.0\n{ENUMS}\nEnum=E\n5...2=\"x\"\n", 4, "5...2", "The value-table range 5...2 must rise."},
      {head + "Var=V unsigned 0,65\n", 5, nullptr, "The bit length 65 of 'V' is out of range (1..64)."},
      {head + "Var=V float 0,16\n", 5, nullptr, "The data type float of 'V' needs a length of 32 bits."},
      {head + "Var=V string 0,12\n", 5, nullptr, "The length 12 of 'V' is not a whole number of bytes."},
      {head + "Var=V string 4,8\n", 5, nullptr, "'V' must start on a byte boundary."},
      {head + "Var=V unsigned 60,8\n", 5, nullptr, "The bits of 'V' lie beyond the data (bits 60 to 67, at most 64)."},
      {head + "Var=V unsigned 99999,8\n", 5, "99999", "Start bit 99999 is out of range (0..14279)."},
      {"FormatVersion=6.0\n{SEND}\n[S]\nType=FDStandard\nLen=64\nVar=V unsigned 510,8\n", 6, nullptr, "at most 512"},
  };
  for (const Case &c : cases) {
    SymbolError e = readFails(c.text);
    SCOPED_TRACE(c.text.left(200).toStdString());
    EXPECT_NE(e.kind, ErrorKind::None);
    EXPECT_EQ(e.line, c.line);
    EXPECT_TRUE(e.text.startsWith(QString::fromUtf8(c.message)) || e.text.contains(QString::fromUtf8(c.message)))
        << e.text.toStdString();
    if (c.faulty) {
      QString all = QString::fromUtf8(c.text);
      EXPECT_EQ(all.mid(e.index, e.length), QString::fromUtf8(c.faulty));
    }
  }
}

TEST(SymbolFileReader, SeventyFourVariablesAreTooManyIn31Only) {
  QByteArray body = "{SEND}\n[S]\nLen=8\n";
  for (int i = 0; i < 65; ++i) body += "Var=V" + QByteArray::number(i) + " bit " + QByteArray::number(i % 64) + ",1\n";
  SymbolError e = readFails("FormatVersion=3.1\n" + body);
  EXPECT_EQ(e.line, 4 + 65);
  EXPECT_EQ(e.text, "Too many variables in one multiplexer (at most 64).");
  readOk("FormatVersion=5.0\n" + body);
}

// Units and mark characters that repeat share one string; each variable still gets its own
// text, also right after a different one, a shorter one, an empty one or one with escapes.
TEST(SymbolFileReader, RepeatedUnitsAndMarksKeepEachVariablesText) {
  const SymbolFile f = readOk("FormatVersion=6.0\n{SEND}\n[S]\nMux=A 0,4 1\nLen=8\n"
                              "Var=V1 unsigned 4,4 /u:\"rpm\" /mc:\"*\"\nVar=V2 unsigned 8,4 /u:\"rpm\" /mc:\"*\"\n"
                              "Var=V3 unsigned 12,4 /u:\"rp\" /mc:\"#\"\nVar=V4 unsigned 16,4 /u:\"rpm\"\n"
                              "Var=V5 unsigned 20,4 /u:\"\"\nVar=V6 unsigned 24,4 /u:\"r\\\"pm\" /mc:\"*\"\n"
                              "Mux=B 0,4 2\nVar=W1 unsigned 4,4 /u:\"r\\\"pm\"\nVar=W2 unsigned 8,4 /u:\"rpm\"\n"
                              "[T]\nLen=8\nVar=X1 unsigned 0,4 /u:\"\xc2\xb0""C\"\nVar=X2 unsigned 4,4 /u:\"\xc2\xb0""C\"\n");
  const auto &a = f.symbols.at(0).multiplexers.at(0).variables;
  const auto &b = f.symbols.at(0).multiplexers.at(1).variables;
  const auto &t = f.symbols.at(1).multiplexers.at(0).variables;
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 2u);
  ASSERT_EQ(t.size(), 2u);
  const QStringList units = {"rpm", "rpm", "rp", "rpm", "", "r\"pm", "r\"pm", "rpm", QString::fromUtf8("\xc2\xb0""C"),
                             QString::fromUtf8("\xc2\xb0""C")};
  const QStringList marks = {"*", "*", "#", "", "", "*", "", "", "", ""};
  for (int i = 0; i < 10; ++i) {
    const Variable &v = i < 6 ? a[size_t(i)] : i < 8 ? b[size_t(i - 6)] : t[size_t(i - 8)];
    EXPECT_EQ(v.unit, units[i]) << v.name.toStdString();
    EXPECT_EQ(v.markChar, marks[i]) << v.name.toStdString();
  }
  EXPECT_EQ(t[1].startBit, 4);
}

// Names and texts read as UTF-8 whether they hold only ASCII or not: bare and quoted names,
// units and the title, with two-, three- and four-byte characters anywhere in them.
TEST(SymbolFileReader, NamesAndTextsBeyondAsciiReadAsUtf8) {
  const SymbolFile f = readOk("FormatVersion=6.0\nTitle=\"Motor \xf0\x9f\x9a\x97\"\n{SEND}\n[S]\nLen=8\n"
                              "Var=Drehzahl_\xc3\xa4 unsigned 0,8 /u:\"\xe2\x82\xac\"\n"
                              "Var=\"\xc3\x96l temp\" unsigned 8,8 /u:\"rpm\"\n"
                              "Var=\xc3\xa4 unsigned 16,8 /u:\"\xe2\x82\xac/h\"\n"
                              "Var=plain unsigned 24,8 /u:\"\xe2\x82\xac/h\"\n");
  EXPECT_EQ(f.title, QString::fromUtf8("Motor \xf0\x9f\x9a\x97"));
  const auto &v = f.symbols.at(0).multiplexers.at(0).variables;
  ASSERT_EQ(v.size(), 4u);
  const char *names[] = {"Drehzahl_\xc3\xa4", "\xc3\x96l temp", "\xc3\xa4", "plain"};
  const char *units[] = {"\xe2\x82\xac", "rpm", "\xe2\x82\xac/h", "\xe2\x82\xac/h"};
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i].name, QString::fromUtf8(names[i]));
    EXPECT_EQ(v[i].unit, QString::fromUtf8(units[i]));
  }
}

// Numbers read as a run of decimal digits and numbers read the full way agree on their value,
// their range and where a faulty one ends.
TEST(SymbolFileReader, NumbersOfEveryNotationReadTheSame) {
  struct Case {
    const char *number;
    int32_t value;       // when read
    const char *error;   // else the start of the error text
  };
  const std::vector<Case> cases = {
      {"12", 12, nullptr},
      {"-12", -12, nullptr},
      {"12h", 0x12, nullptr},
      {"1Fh", 0x1F, nullptr},
      {"0x1F", 0x1F, nullptr},
      {"$1F", 0x1F, nullptr},
      {"2147483647", INT32_MAX, nullptr},
      {"-2147483648", INT32_MIN, nullptr},
      {"000000000000000000000012", 12, nullptr},
      {"2147483648", 0, "Ordinal 2147483648 is out of range"},
      {"999999999999999999", 0, "Ordinal 999999999999999999 is out of range"},
      {"9999999999999999999", 0, "Ordinal 9999999999999999999 is out of range"},
      {"99999999999999999999", 0, "'99999999999999999999' is not a valid number."},
      {"12_", 0, "'12_' is not a valid number."},
      {"12G", 0, "'12G' is not a valid number."},
      {"1A", 0, "'1A' is not a valid number."},
  };
  for (const Case &c : cases) {
    const QByteArray text = QByteArray("FormatVersion=6.0\n{ENUMS}\nEnum=E\n") + c.number + " = \"x\"\n";
    SCOPED_TRACE(c.number);
    if (!c.error) {
      const SymbolFile f = readOk(text);
      EXPECT_EQ(f.enums.at(0).entries.at(0).min, c.value);
    } else {
      const SymbolError e = readFails(text);
      EXPECT_EQ(e.line, 4);
      EXPECT_TRUE(e.text.startsWith(QString::fromUtf8(c.error))) << e.text.toStdString();
    }
  }
}

TEST(SymbolFileReader, ErrorTextsFollowTheLanguage) {
  SymbolError e = readFails("FormatVersion=6.0\n{MISC}\n", kGerman);
  EXPECT_EQ(e.text, QString::fromUtf8("Unbekannter Abschnitt '{MISC}'."));
}

TEST(SymbolFileReader, BinaryGarbageGivesAnErrorNotACrash) {
  QByteArray junk;
  for (int i = 0; i < 4096; ++i) junk += char((i * 7919) & 0xFF);
  readFails(junk);
  readFails("FormatVersion=6.0\n" + junk);
  readFails(QByteArray("FormatVersion=6.0\n{SEND}\n[S\n"));
  readFails(QByteArray("FormatVersion=6.0\n{SEND\n"));
  readFails(QByteArray("FormatVersion=6.0\n{SEND}\n[S]\nVar=\"", 33));
}

// Every text of the library has its German form in the localization resource.
TEST(SymbolFileReader, EveryMessageHasAGermanText) {
  for (int m = 0; m < int(Msg::Count); ++m) {
    QString en = text(Msg(m), kEnglish), de = text(Msg(m), kGerman);
    EXPECT_FALSE(en.isEmpty());
    EXPECT_NE(en, de) << en.toStdString();
    EXPECT_EQ(en.count(QLatin1Char('%')), de.count(QLatin1Char('%'))) << de.toStdString();
  }
}
