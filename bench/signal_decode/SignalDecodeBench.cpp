// Decoding and encoding of signals on a realistic mix (byte-aligned and odd
// fields, both byte orders, signed, scaled, float, a value table), and the
// receive lookup of a frame's symbol: per signal and per lookup.
#include "veltrix/symbols/Symbols.h"

#include "common/FormatSettings.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

template <typename Body>
double nsPerCall(int calls, Body body)
{
    double sink = 0;
    for (int i = 0; i < calls / 10; ++i)
        sink += body(i);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        sink += body(i);
    const auto end = std::chrono::steady_clock::now();
    if (sink == 42.4242)
        std::printf("#\n");
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

TVariableDesc var(const char *name, int start, int count, VtDataType type, bool motorola, double f = 1, double o = 0)
{
    TVariableDesc d;
    d.name = QString::fromLatin1(name);
    d.bitStart = start;
    d.bitCount = count;
    d.type = type;
    d.motorola = motorola;
    d.factor = f;
    d.offset = o;
    return d;
}

} // namespace

int main()
{
    TSymbolFileDesc file;
    TEnumDesc gear;
    gear.name = QStringLiteral("Gear");
    gear.entries = {{0, 0, QStringLiteral("N"), {}}, {1, 5, QStringLiteral("D"), {}}, {6, 6, QStringLiteral("R"), {}}};
    file.enums.push_back(gear);
    TMultiplexerDesc mux;
    mux.name = QStringLiteral("M");
    mux.dataLength = 8;
    mux.variables = {
        var("Rpm", 0, 16, vtDataTypeUnsigned, false, 0.25),        // aligned, scaled
        var("Temp", 16, 8, vtDataTypeSigned, false, 1, -40),        // signed, offset
        var("Pressure", 24, 12, vtDataTypeUnsigned, true, 0.5),     // odd, Motorola
        var("Torque", 36, 13, vtDataTypeSigned, false, 0.1, -200),  // odd, signed, scaled
        var("Gear", 49, 3, vtDataTypeUnsigned, false),              // value table
        var("Flag", 52, 1, vtDataTypeBit, false),
        var("Count", 56, 8, vtDataTypeUnsigned, true),
        var("Ratio", 32, 32, vtDataTypeFloat, false),               // float over the upper half
    };
    mux.variables[4].enumName = QStringLiteral("Gear");
    TSymbolDesc sym;
    sym.name = QStringLiteral("Motor");
    sym.canId = sym.canIdHi = 0x123;
    sym.multiplexers = {mux};
    file.symbols.push_back(sym);
    // 100 range symbols, which the lookup walks after the buckets.
    for (int i = 0; i < 100; ++i) {
        TSymbolDesc r;
        r.name = QStringLiteral("R%1").arg(i);
        r.canId = 0x400 + uint32_t(i) * 0x20;
        r.canIdHi = r.canId + 0x1F;
        r.multiplexers = {TMultiplexerDesc()};
        file.symbols.push_back(r);
    }
    TSymbolDesc pg;
    pg.name = QStringLiteral("EEC1");
    pg.type = vtSymbolTypeJ1939PG;
    pg.extended = true;
    pg.canId = pg.canIdHi = 0x0CF00400;
    pg.maskFlags = smPGN;
    pg.pgn = 0xF004;
    pg.multiplexers = {TMultiplexerDesc()};
    file.symbols.push_back(pg);
    TSymbols symbols(file, QStringLiteral("Bench.sym"));
    TMultiplexer *m = symbols.Item(0)->Multiplexers().Item(0);
    const TVariables &vars = m->Variables();
    const int n = vars.Count();

    std::vector<std::unique_ptr<TDataBuff>> frames;
    for (int i = 0; i < 64; ++i) {
        auto f = TDataBuff::Create(8);
        f->SetData64(0x9E3779B97F4A7C15ull * uint64_t(i + 1));
        f->ParentIsMsg = true;
        frames.push_back(std::move(f));
    }
    const int kCalls = 8'000'000;
    const double raw = nsPerCall(kCalls, [&](int i) {
        uint64_t u = 0;
        vars.Item(i % n)->GetUnsigned(*frames[size_t(i & 63)], u);
        return double(u);
    });
    const double value = nsPerCall(kCalls, [&](int i) { return vars.Item(i % n)->GetValueFromData(*frames[size_t(i & 63)]); });
    const TFormatSettings settings;
    char16_t buffer[TVariable::kTextBufferLength];
    const double text = nsPerCall(kCalls / 4, [&](int i) {
        return double(vars.Item(i % n)->GetValueTextOnly(buffer, TVariable::kTextBufferLength, *frames[size_t(i & 63)],
                                                         settings, true));
    });
    auto out = TDataBuff::Create(8);
    out->ParentIsMsg = true;
    const double encode = nsPerCall(kCalls, [&](int i) {
        vars.Item(i % n)->DoubleToData(double(i & 1023), *out);
        return double(out->GetData8(0));
    });
    // A symbol of the identifier buckets (found without the range list).
    const double bucket = nsPerCall(kCalls, [&](int i) {
        return double(symbols.GetRcvSymbolById(0x123u + uint32_t(i & 0), false, false, false) != nullptr);
    });
    const double range = nsPerCall(kCalls / 4, [&](int i) {
        return double(symbols.GetRcvSymbolById(0x400 + uint32_t(i % 3200), false, false, false) != nullptr);
    });
    const double pgn = nsPerCall(kCalls, [&](int i) {
        return double(symbols.GetRcvSymbolById(0x0CF00400 | uint32_t(i & 0xFF), true, true, false) != nullptr);
    });
    std::printf("BENCH signal_decode.raw_ns %.2f ns\n", raw);
    std::printf("BENCH signal_decode.value_ns %.2f ns\n", value);
    std::printf("BENCH signal_decode.text_ns %.2f ns\n", text);
    std::printf("BENCH signal_decode.encode_ns %.2f ns\n", encode);
    std::printf("BENCH signal_decode.lookup_ns %.2f ns\n", bucket);
    std::printf("BENCH signal_decode.lookup_range_ns %.2f ns\n", range);
    std::printf("BENCH signal_decode.lookup_pgn_ns %.2f ns\n", pgn);
    return 0;
}
