// The symbol file shipped for J1939 connections without one: it is in the
// form the symbols library writes, and every parameter group decodes its
// parameters from frames laid out as the J1939 application layer gives them,
// from any source address.
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsLibrary.h"
#include "veltrix/symbols/tests/TestFiles.h"

#include "mivosym/SymbolFileReader.h"
#include "mivosym/SymbolFileWriter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>

namespace {

QByteArray shippedFile()
{
    QFile f(QStringLiteral(VELTRIX_SYMBOLS_SHIPPED_DATA "/J1939Default.sym"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return f.readAll();
}

std::unique_ptr<TSymbols> parsedFile()
{
    SymbolsLibrary::TParseOptions options;
    options.documentName = QStringLiteral("J1939Default.sym");
    std::unique_ptr<TSymbols> symbols;
    TParseErrorInfo err;
    EXPECT_TRUE(SymbolsLibrary::Parse(QString::fromUtf8(shippedFile()), options, &symbols, &err))
        << "line " << err.line << ": " << err.text.toStdString();
    return symbols;
}

TMsgBuff j1939Frame(uint32_t id, const std::array<uint8_t, 8> &bytes)
{
    TMsgBuff m;
    m.SetIsExtended(true);
    m.SetIsJ1939(true);
    m.SetID(id);
    m.SetDataLength(8);
    for (int i = 0; i < 8; ++i)
        m.SetData8(i, bytes[size_t(i)]);
    return m;
}

class J1939DefaultFile : public testing::Test
{
protected:
    void SetUp() override { testfiles::useLibrary(); }
    void TearDown() override { SymbolsLibrary::SetModulePath(QString()); }
};

} // namespace

TEST_F(J1939DefaultFile, IsWrittenAsTheLibraryWritesIt)
{
    const QByteArray text = shippedFile();
    mivosym::SymbolFile file;
    mivosym::SymbolError error;
    ASSERT_TRUE(mivosym::SymbolFileReader().read(text, file, error))
        << "line " << error.line << ": " << error.text.toStdString();
    QByteArray written;
    ASSERT_TRUE(mivosym::SymbolFileWriter().write(file, mivosym::kFormat60, written, error)) << error.text.toStdString();
    EXPECT_EQ(written.toStdString(), text.toStdString());
}

TEST_F(J1939DefaultFile, EveryParameterGroupDecodesItsParametersFromAnySource)
{
    std::unique_ptr<TSymbols> symbols = parsedFile();
    ASSERT_TRUE(symbols);

    // Bytes are numbered from 1 in J1939 and from 0 here; multi-byte
    // parameters are little-endian. The frames come from source 0x17.
    const struct {
        const char *symbol;
        int pgn, priority;
        uint32_t id;
        std::array<uint8_t, 8> data;
        const char *variable;
        double value;
    } cases[] = {
        // EEC1 bytes 4-5: 0x1A40 * 0.125 rpm; byte 3: 150 - 125 %.
        {"EEC1", 61444, 3, 0x0CF00417, {0xF1, 0x7D, 0x96, 0x40, 0x1A, 0xFF, 0xFF, 0xFF}, "EngineSpeed", 840.0},
        {"EEC1", 61444, 3, 0x0CF00417, {0xF1, 0x7D, 0x96, 0x40, 0x1A, 0xFF, 0xFF, 0xFF}, "ActualEngineTorque", 25.0},
        {"EEC1", 61444, 3, 0x0CF00417, {0xF1, 0x7D, 0x96, 0x40, 0x1A, 0xFF, 0xFF, 0xFF}, "DriversDemandTorque", 0.0},
        // ET1 byte 1: 130 - 40 degrees; bytes 3-4: 0x2D20 * 0.03125 - 273.
        {"ET1", 65262, 6, 0x18FEEE17, {0x82, 0x3C, 0x20, 0x2D, 0xFF, 0xFF, 0xFF, 0xFF}, "EngineCoolantTemp", 90.0},
        {"ET1", 65262, 6, 0x18FEEE17, {0x82, 0x3C, 0x20, 0x2D, 0xFF, 0xFF, 0xFF, 0xFF}, "EngineFuelTemp", 20.0},
        {"ET1", 65262, 6, 0x18FEEE17, {0x82, 0x3C, 0x20, 0x2D, 0xFF, 0xFF, 0xFF, 0xFF}, "EngineOilTemp", 88.0},
        // EFL/P1 byte 4: 75 * 4 kPa; byte 8: 200 * 0.4 %.
        {"EFL_P1", 65263, 6, 0x18FEEF17, {0xFF, 0xFF, 0xFF, 0x4B, 0xFF, 0xFF, 0xFF, 0xC8}, "EngineOilPressure", 300.0},
        {"EFL_P1", 65263, 6, 0x18FEEF17, {0xFF, 0xFF, 0xFF, 0x4B, 0xFF, 0xFF, 0xFF, 0xC8}, "EngineCoolantLevel", 80.0},
        // CCVS bytes 2-3: 0x5000 / 256 km/h.
        {"CCVS", 65265, 6, 0x18FEF117, {0xFF, 0x00, 0x50, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "WheelBasedVehicleSpeed", 80.0},
        // LFE bytes 1-2: 0x01F4 * 0.05 L/h.
        {"LFE", 65266, 6, 0x18FEF217, {0xF4, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "EngineFuelRate", 25.0},
        // AMB bytes 4-5: 0x2300 * 0.03125 - 273 degrees; byte 1: 200 * 0.5 kPa.
        {"AMB", 65269, 6, 0x18FEF517, {0xC8, 0xFF, 0xFF, 0x00, 0x23, 0xFF, 0xFF, 0xFF}, "AmbientAirTemp", 7.0},
        {"AMB", 65269, 6, 0x18FEF517, {0xC8, 0xFF, 0xFF, 0x00, 0x23, 0xFF, 0xFF, 0xFF}, "BarometricPressure", 100.0},
        // VEP1 bytes 5-6: 0x0230 * 0.05 V.
        {"VEP1", 65271, 6, 0x18FEF717, {0xFF, 0xFF, 0xFF, 0xFF, 0x30, 0x02, 0xFF, 0xFF}, "BatteryPotential", 28.0},
        // HOURS bytes 1-4: 0x000186A0 * 0.05 h.
        {"HOURS", 65253, 6, 0x18FEE517, {0xA0, 0x86, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, "EngineTotalHours", 5000.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variable);
        TSymbol *symbol = symbols->GetRcvSymbolById(c.id, true, true, false);
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->Name(), QLatin1String(c.symbol));
        EXPECT_TRUE(symbol->IsJ1939());
        EXPECT_EQ(symbol->PGN(), c.pgn);
        EXPECT_EQ(symbol->Priority(), c.priority);
        EXPECT_EQ(symbol->SourceAddress(), 0);
        EXPECT_TRUE(symbol->IgnoreSource());
        const TMsgBuff msg = j1939Frame(c.id, c.data);
        TReceivedMultiplexer *received = symbols->RegisterReceivedMultiplexer(symbol, 1, msg);
        ASSERT_TRUE(received);
        double value = -1;
        ASSERT_TRUE(symbols->VariableValue(symbols->MultiplexerOf(received), QLatin1String(c.variable), msg, value));
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    EXPECT_EQ(symbols->Count(), 8);
}

// The parameters name the values J1939 reserves: all bits set is "not
// available", the value below it an error, so a node that sends FF bytes
// (as the default data does) shows no value beyond the parameter's range.
TEST_F(J1939DefaultFile, ParametersNameTheReservedValues)
{
    TSymbolsManager::Initialize();
    std::unique_ptr<TSymbols> symbols = parsedFile();
    ASSERT_TRUE(symbols);
    const struct {
        uint32_t id;
        std::array<uint8_t, 8> data;
        const char *variable, *text;
    } cases[] = {
        {0x0CF00417, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "DriversDemandTorque", "Not available"},
        {0x0CF00417, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "ActualEngineTorque", "Error"},
        {0x0CF00417, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "EngineSpeed", "Not available"},
        {0x18FEE517, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "EngineTotalHours", "Not available"},
        {0x0CF00417, {0xF1, 0x7D, 0x96, 0x40, 0x1A, 0xFF, 0xFF, 0xFF}, "ActualEngineTorque", "25 %"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variable);
        TSymbol *symbol = symbols->GetRcvSymbolById(c.id, true, true, false);
        ASSERT_TRUE(symbol);
        const TMsgBuff msg = j1939Frame(c.id, c.data);
        TReceivedMultiplexer *received = symbols->RegisterReceivedMultiplexer(symbol, 1, msg);
        ASSERT_TRUE(received);
        QString text;
        ASSERT_TRUE(symbols->VariableText(symbols->MultiplexerOf(received), QLatin1String(c.variable), msg, text));
        EXPECT_EQ(text, QLatin1String(c.text));
    }
    symbols.reset();
    TSymbolsManager::Cleanup();
}
