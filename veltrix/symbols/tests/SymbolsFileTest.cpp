// Symbol files read through the symbols library into collections: the
// fixture's symbols, multiplexers and value tables decode frames; parse
// errors carry their line; encrypted files are decrypted first; without the
// library nothing is built.
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsLibrary.h"
#include "veltrix/symbols/tests/TestFiles.h"

#include "mivosym/CsymCipher.h"
#include "mivosym/MivoSymSettings.h"
#include "veltrix/app/Language.h"

#include <gtest/gtest.h>

namespace {

TMsgBuff frame(uint32_t id, std::initializer_list<uint8_t> bytes)
{
    TMsgBuff m;
    m.SetID(id);
    m.SetDataLength(uint16_t(bytes.size()));
    int i = 0;
    for (uint8_t b : bytes)
        m.SetData8(i++, b);
    return m;
}

std::unique_ptr<TSymbols> parse(const QString &text, const QString &name, TParseErrorInfo *err,
                                bool encrypted = false)
{
    SymbolsLibrary::TParseOptions o;
    o.documentName = name;
    o.encrypted = encrypted;
    std::unique_ptr<TSymbols> s;
    SymbolsLibrary::Parse(text, o, &s, err);
    return s;
}

QString text(TMultiplexer *mux, const char *name, const TMsgBuff &msg, TSymbols &s)
{
    QString t;
    EXPECT_TRUE(s.VariableText(mux, QString::fromLatin1(name), msg, t)) << name;
    return t;
}

class SymbolsFile : public testing::Test
{
protected:
    void SetUp() override { testfiles::useLibrary(); }
    void TearDown() override { SymbolsLibrary::SetModulePath(QString()); }
};

} // namespace

TEST_F(SymbolsFile, TheFixtureDecodesFramesOfEverySymbol)
{
    TParseErrorInfo err;
    auto s = parse(testfiles::read("Engine.sym"), QStringLiteral("Engine.sym"), &err);
    ASSERT_TRUE(s) << err.text.toStdString();
    EXPECT_EQ(s->Title(), QStringLiteral("Engine")); // no title in the file
    EXPECT_EQ(s->BaseName(), QStringLiteral("Engine"));
    ASSERT_EQ(s->Count(), 3);

    // Motor: Intel, signed with offset, Motorola 12 bits, value table.
    const TMsgBuff motor = frame(0x100, {0x10, 0x27, 0x5A, 0xAB, 0xC0, 0x03, 0, 0});
    TSymbol *sym = s->GetRcvSymbolById(0x100, false, false, false);
    ASSERT_TRUE(sym);
    TReceivedMultiplexer *rec = s->RegisterReceivedMultiplexer(sym, 1, motor);
    ASSERT_TRUE(rec);
    TMultiplexer *m = s->MultiplexerOf(rec);
    EXPECT_EQ(text(m, "Rpm", motor, *s), QStringLiteral("2500.0 rpm"));
    EXPECT_EQ(text(m, "Temp", motor, *s), QStringLiteral("50 C"));
    double v = 0;
    ASSERT_TRUE(s->VariableValue(m, QStringLiteral("Pressure"), motor, v));
    EXPECT_EQ(v, 0xABC * 0.5);
    EXPECT_EQ(text(m, "Gear", motor, *s), QStringLiteral("High"));

    // Body: the multiplexer value selects the layout.
    const TMsgBuff doors = frame(0x200, {0x01, 0x01, 0x12, 0x34, 0, 0, 0, 0});
    const TMsgBuff lights = frame(0x200, {0x02, 0x50, 0, 0, 0, 0, 0, 0});
    TSymbol *body = s->GetRcvSymbolById(0x200, false, false, false);
    ASSERT_TRUE(body);
    TMultiplexer *dm = body->GetRightMultiplexer(doors);
    TMultiplexer *lm = body->GetRightMultiplexer(lights);
    ASSERT_TRUE(dm && lm);
    EXPECT_EQ(dm->Name(), QStringLiteral("Doors"));
    EXPECT_EQ(lm->Name(), QStringLiteral("Lights"));
    EXPECT_EQ(text(dm, "FrontLeft", doors, *s), QStringLiteral("1"));
    EXPECT_EQ(text(dm, "Speed", doors, *s), QStringLiteral("4660"));
    EXPECT_EQ(text(lm, "Level", lights, *s), QStringLiteral("40.0"));
    EXPECT_EQ(dm->MuxTextWithSymbol(), QStringLiteral("Body.Doors"));

    // Range: found through the range list.
    EXPECT_EQ(s->GetRcvSymbolById(0x3A7, false, false, false), s->Item(2));
    EXPECT_EQ(s->GetRcvSymbolById(0x400, false, false, false), nullptr);
}

TEST_F(SymbolsFile, ParseErrorsGiveTheLineAndNoCollection)
{
    QString bad = testfiles::read("Engine.sym");
    bad.replace(QStringLiteral("Len=8\nVar=Rpm"), QStringLiteral("Len=8\nVar=Rpm nonsense 0,16"));
    TParseErrorInfo err;
    EXPECT_FALSE(parse(bad, QStringLiteral("Engine.sym"), &err));
    EXPECT_NE(err.type, 0);
    EXPECT_EQ(err.line, 14);
    EXPECT_FALSE(err.text.isEmpty());
    EXPECT_FALSE(parse(QString(), QStringLiteral("Empty.sym"), &err));
}

TEST_F(SymbolsFile, WithoutTheLibraryNothingIsBuilt)
{
    SymbolsLibrary::SetModulePath(QStringLiteral("/nonexistent/MivoSym.so"));
    TParseErrorInfo err;
    std::unique_ptr<TSymbols> previous;
    SymbolsLibrary::TParseOptions o;
    EXPECT_FALSE(SymbolsLibrary::Parse(testfiles::read("Engine.sym"), o, &previous, &err));
    EXPECT_FALSE(previous);
    EXPECT_EQ(err.text, ZentGetResourceString(Symbols_LibraryNotAvailable));
}

TEST_F(SymbolsFile, EncryptedFilesAreDecryptedWithTheConfiguredPassPhrase)
{
    const QByteArray sealed =
        mivosym::CsymCipher::encrypt(testfiles::read("Engine.sym").toUtf8(), mivosym::MivoSymSettings::passPhrase());
    TParseErrorInfo err;
    auto s = parse(QString::fromLatin1(sealed), QStringLiteral("Engine.csym"), &err, true);
    ASSERT_TRUE(s) << err.text.toStdString();
    EXPECT_EQ(s->Count(), 3);
    EXPECT_FALSE(parse(QStringLiteral("not sealed"), QStringLiteral("Engine.csym"), &err, true));
    EXPECT_NE(err.type, 0);
}

// A variable of a multiplexer takes its SLOT from its "slot" attribute; variables
// made of signals (placed or stand-alone) have none, their SLOT stays on the signal.
TEST_F(SymbolsFile, OnlyMultiplexerVariablesTakeTheSlotAttribute)
{
    const QString text = QStringLiteral("FormatVersion=6.0 // Do not edit this line!\n\n"
                                        "{SIGNALS}\n"
                                        "Sig=Speed unsigned 16 /spn:84 /a:0,\"SLOT\",\"12\"\n"
                                        "Sig=Odometer unsigned 32 /spn:245 /a:0,\"slot\",\"7\"\n\n"
                                        "{RECEIVE}\n\n"
                                        "[Wheel]\n"
                                        "ID=1FEF100h\n"
                                        "Type=Extended\n"
                                        "Len=8\n"
                                        "Var=Load unsigned 0,8 /spn:92 /a:0,\"Slot\",\"3\"\n"
                                        "SigRef=Speed 8\n");
    TParseErrorInfo err;
    auto s = parse(text, QStringLiteral("Slots.sym"), &err);
    ASSERT_TRUE(s) << err.text.toStdString() << " line " << err.line;
    TSymbol *wheel = nullptr;
    ASSERT_TRUE(s->GetSymbolByName(QStringLiteral("Wheel"), &wheel));
    const TVariables &vars = wheel->Multiplexers().Item(0)->Variables();
    TVariable *load = nullptr, *speed = nullptr;
    ASSERT_TRUE(vars.GetVariableByName(QStringLiteral("Load"), &load));
    ASSERT_TRUE(vars.GetVariableByName(QStringLiteral("Speed"), &speed));
    EXPECT_EQ(load->Slot(), 3);
    EXPECT_EQ(speed->Slot(), 0) << "placed";
    EXPECT_EQ(speed->SPN(), 84);
    ASSERT_GT(s->VirtualVariables().Count(), 0);
    for (int i = 0; i < s->VirtualVariables().Count(); ++i)
        EXPECT_EQ(s->VirtualVariables().Item(i)->Slot(), 0) << "stand-alone";
}
