// Decoding and encoding of signals on a realistic mix (byte-aligned and odd
// fields, both byte orders, signed, scaled, float, a value table), and the
// receive lookup of a frame's symbol: per signal and per lookup.
#include "veltrix/symbols/Symbols.h"

#include "common/FormatSettings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The best of many short timed rounds after a warm-up: a round that the
// machine's other work interrupted reads slower, never faster, so the
// least time is the path's own cost. Rounds of about a millisecond mostly
// fit between two interruptions even on a loaded machine.
template <typename Body>
double nsPerCall(int calls, Body body)
{
    constexpr int kRounds = 40;
    const int perRound = std::max(1, calls / kRounds);
    double sink = 0;
    for (int i = 0; i < perRound; ++i)
        sink += body(i);
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const int first = round * perRound;
        const auto start = std::chrono::steady_clock::now();
        for (int i = first; i < first + perRound; ++i)
            sink += body(i);
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count() / perRound);
    }
    if (sink == 42.4242)
        std::printf("#\n");
    return best;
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

// An argument names the one measurement to run ("raw", "value", ...), so
// that a profiler or a cycle counter sees that loop alone.
int main(int argc, char **argv)
{
    const std::string only = argc > 1 ? argv[1] : "";
    const auto wanted = [&](const char *name) { return only.empty() || only == name; };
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
    // The signals in mix order, repeated to a power of two, so that a call
    // picks its signal with a mask and the loop measures the decoding, not
    // a division.
    constexpr int kOrder = 1024;
    std::vector<const TVariable *> order(kOrder);
    for (int i = 0; i < kOrder; ++i)
        order[size_t(i)] = vars.Item(i % n);
    const int kCalls = 8'000'000;
    const double raw = !wanted("raw") ? 0.0 : nsPerCall(kCalls, [&](int i) {
        uint64_t u = 0;
        order[size_t(i & (kOrder - 1))]->GetUnsigned(*frames[size_t(i & 63)], u);
        return double(u);
    });
    const double value = !wanted("value") ? 0.0 : nsPerCall(kCalls, [&](int i) {
        return order[size_t(i & (kOrder - 1))]->GetValueFromData(*frames[size_t(i & 63)]);
    });
    const TFormatSettings settings;
    char16_t buffer[TVariable::kTextBufferLength];
    const double text = !wanted("text") ? 0.0 : nsPerCall(kCalls / 4, [&](int i) {
        return double(order[size_t(i & (kOrder - 1))]->GetValueTextOnly(buffer, TVariable::kTextBufferLength, *frames[size_t(i & 63)],
                                                         settings, true));
    });
    auto out = TDataBuff::Create(8);
    out->ParentIsMsg = true;
    const double encode = !wanted("encode") ? 0.0 : nsPerCall(kCalls, [&](int i) {
        order[size_t(i & (kOrder - 1))]->DoubleToData(double(i & 1023), *out);
        return double(out->GetData8(0));
    });
    // A symbol of the identifier buckets (found without the range list).
    const double bucket = !wanted("bucket") ? 0.0 : nsPerCall(kCalls, [&](int i) {
        return double(symbols.GetRcvSymbolById(0x123u + uint32_t(i & 0), false, false, false) != nullptr);
    });
    const double range = !wanted("range") ? 0.0 : nsPerCall(kCalls / 4, [&](int i) {
        return double(symbols.GetRcvSymbolById(0x400 + uint32_t(i % 3200), false, false, false) != nullptr);
    });
    const double pgn = !wanted("pgn") ? 0.0 : nsPerCall(kCalls, [&](int i) {
        return double(symbols.GetRcvSymbolById(0x0CF00400 | uint32_t(i & 0xFF), true, true, false) != nullptr);
    });
    if (wanted("raw"))
        std::printf("BENCH signal_decode.raw_ns %.2f ns\n", raw);
    if (wanted("value"))
        std::printf("BENCH signal_decode.value_ns %.2f ns\n", value);
    if (wanted("text"))
        std::printf("BENCH signal_decode.text_ns %.2f ns\n", text);
    if (wanted("encode"))
        std::printf("BENCH signal_decode.encode_ns %.2f ns\n", encode);
    if (wanted("bucket"))
        std::printf("BENCH signal_decode.lookup_ns %.2f ns\n", bucket);
    if (wanted("range"))
        std::printf("BENCH signal_decode.lookup_range_ns %.2f ns\n", range);
    if (wanted("pgn"))
        std::printf("BENCH signal_decode.lookup_pgn_ns %.2f ns\n", pgn);
    return 0;
}
