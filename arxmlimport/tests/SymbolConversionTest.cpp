// The conversion of a CAN matrix into a symbols object: multiplexers per
// selector value, variables (0x500) or shared signals (0x600), value tables
// shared when equal and renamed when not.
#include "arxmlimport/SymbolConversion.h"

#include "mivosym/automation/SymbolsAutomation.h"

#include <gtest/gtest.h>

using namespace arxml;
using namespace canmatrix;

namespace {

std::unique_ptr<TcanSignal> sig(const char *name, TcanPairs pairs)
{
    return std::make_unique<TcanSignal>(QString::fromLatin1(name), pairs);
}

// Creates a frame with eight data bytes and hands it to the matrix. The returned pointer does not
// own the frame and is good only as long as the matrix lives, so the tests add signals through it
// before they convert.
TcanFrame *addFrame(TcanMatrix &m, const char *name, int id)
{
    auto f = std::make_unique<TcanFrame>(QString::fromLatin1(name), TcanPairs{{"id", id}, {"dlc", 8}});
    TcanFrame *raw = f.get();
    m.Frames().AddFrame(std::move(f));
    return raw;
}

QStringList variableNames(IMultiplexer &m)
{
    QStringList names;
    // The collections of the symbols object count from 1, so the loop runs up to and including
    // GetCount().
    for (int i = 1; i <= m.GetVariables()->GetCount(); ++i)
        names << m.GetVariables()->GetItem(Variant(i))->GetName();
    return names;
}

} // namespace

// The frame carries a selector, one signal each for the values 0 and 1, and the plain signal "n".
// The conversion makes one multiplexer per value, named after the selector plus the value ("Mux0",
// "Mux1"), and repeats "n" in both. The selector itself is not listed as a variable; it lives on
// as the start, length and value of each multiplexer.
TEST(SymbolConversion, SelectorValuesMakeOneMultiplexerEach)
{
    TcanClusters clusters;
    auto matrix = std::make_unique<TcanMatrix>(&clusters);
    TcanFrame *f = addFrame(*matrix, "MuxFrame", 0x1A);
    f->AddAttribute(QStringLiteral("GenMsgCycleTime"), 100.0);
    // The first multiplexed signal comes before the selector on purpose of order: the conversion
    // must find the selector wherever it stands in the frame.
    f->AddSignal(sig("a", {{"startBit", 8}, {"signalSize", 8}, {"multiplex", 0}, {"is_signed", false}}));
    f->AddSignal(sig("Mux", {{"startBit", 0}, {"signalSize", 4}, {"multiplex", QStringLiteral("Multiplexer")}}));
    f->AddSignal(sig("b", {{"startBit", 8}, {"signalSize", 8}, {"multiplex", 1}, {"is_signed", false}, {"is_float", true}}));
    f->AddSignal(sig("n", {{"startBit", 7}, {"signalSize", 8}, {"is_little_endian", false}, {"min", 1}, {"comment", QStringLiteral("c")}}));
    TcanFrame *odd = addFrame(*matrix, "NoSelector", 2);
    odd->AddSignal(sig("x", {{"multiplex", 3}}));
    // The address is kept because the matrix moves into clusters, which must outlive the
    // conversion. Being entered there gives the matrix its name, and that name becomes the title
    // of the symbols object.
    TcanMatrix *m = matrix.get();
    clusters.Add(QStringLiteral("CAN1"), std::move(matrix));

    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    QString error;
    EXPECT_EQ(ConvertMatrixToSymbols(m, 0x500, sym.get(), nullptr, &error), 0u);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(sym->GetTitle(), QStringLiteral("CAN1"));
    ASSERT_EQ(sym->GetSymbolCount(), 2);
    ComPtr<ISymbol> s = sym->GetSymbol(1);
    EXPECT_EQ(s->GetName(), QStringLiteral("MuxFrame"));
    EXPECT_EQ(s->GetID(), 0x1A);
    EXPECT_EQ(s->GetDirection(), 3);
    ASSERT_EQ(s->GetMultiplexers()->GetCount(), 2);
    const char *names[] = {"Mux0", "Mux1"};
    const QStringList vars[] = {{"a", "n"}, {"b", "n"}};
    for (int i = 0; i < 2; ++i) {
        ComPtr<IMultiplexer> mux = s->GetMultiplexers()->GetItem(Variant(i + 1));
        EXPECT_EQ(mux->GetName(), QLatin1String(names[i]));
        EXPECT_EQ(mux->GetMuxStart(), 0);
        EXPECT_EQ(mux->GetMuxLength(), 4);
        EXPECT_FALSE(mux->GetMotorola());
        // The selector value is read through a second interface of the same object, reached with
        // as<>(). Item i + 1 holds value i, so the multiplexers are in ascending order of value.
        EXPECT_EQ(mux.as<IMultiplexer64>()->GetMuxValue(), i);
        EXPECT_EQ(mux->GetDLC(), 8);
        EXPECT_EQ(mux->GetCycleTime(), 100);
        // Variables keep the frame's order, less the selector and the signals of other values: a,
        // Mux, b, n gives "a", "n" for value 0 and "b", "n" for value 1.
        EXPECT_EQ(variableNames(*mux), vars[i]);
    }
    ComPtr<IMultiplexer> mux1 = s->GetMultiplexers()->GetItem(Variant(2));
    ComPtr<IVariable> b = mux1->GetVariables()->GetItem(Variant(1));
    ComPtr<IVariable> n = mux1->GetVariables()->GetItem(Variant(2));
    // The float flag outranks the sign: "b" is marked both unsigned and float and becomes a float.
    // "n" says nothing about its sign and so has the model's default, signed.
    EXPECT_EQ(b->GetType(), kTypeFloat);
    EXPECT_EQ(n->GetType(), kTypeSigned);
    EXPECT_EQ(s->GetMultiplexers()->GetItem(Variant(1))->GetVariables()->GetItem(Variant(1))->GetType(), kTypeUnsigned);
    EXPECT_TRUE(n->GetMotorola());
    // The start bit of a big-endian signal is carried over as the model stores it: 7 stays 7 and
    // is not mirrored within the byte.
    EXPECT_EQ(n->GetStartBit(), 7);
    EXPECT_EQ(n->GetMin(), 1.0);
    EXPECT_EQ(n->GetComment(), QStringLiteral("c"));
    // Multiplexed signals without a selector have no multiplexer to go into.
    EXPECT_EQ(sym->GetSymbol(2)->GetMultiplexers()->GetCount(), 0);

    // A missing matrix or a missing target ends with code 2. The last argument may be null too,
    // for callers that want no error text.
    EXPECT_EQ(ConvertMatrixToSymbols(nullptr, 0x500, sym.get(), nullptr, nullptr), 2u);
    EXPECT_EQ(ConvertMatrixToSymbols(m, 0x500, nullptr, nullptr, nullptr), 2u);
}

// In format 0x600 a signal used by several frames is stored once and referenced from each. The
// three frames all have a "Speed", at start bits 0, 8 and 16. The first two agree in size, factor
// and unit, so they share one signal; the factor 0.5 of the third keeps it out.
TEST(SymbolConversion, SharedSignalsAndVariablesInFormat600)
{
    TcanMatrix m;
    for (int i = 0; i < 3; ++i) {
        TcanFrame *f = addFrame(m, i == 0 ? "F1" : i == 1 ? "F2" : "F3", i + 1);
        f->AddSignal(sig("Speed", {{"startBit", 8 * i}, {"signalSize", 16}, {"factor", i == 2 ? 0.5 : 0.1},
                                   {"unit", QStringLiteral("km/h")}, {"comment", i == 0 ? QStringLiteral("a") : QStringLiteral("b")}}));
    }
    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    ASSERT_EQ(ConvertMatrixToSymbols(&m, 0x600, sym.get(), nullptr, nullptr), 0u);
    // Differing start bits and comments do not prevent sharing, otherwise there would be no common
    // signal for F1 and F2.
    ASSERT_EQ(sym->GetSignals()->GetCount(), 1);
    ComPtr<ISignal> speed = sym->GetSignals()->GetItem(Variant(1));
    EXPECT_EQ(speed->GetFactor(), 0.1);
    EXPECT_EQ(speed->GetComment(), QString());  // shared by frames with other comments
    for (int i = 1; i <= 2; ++i) {
        ComPtr<IMultiplexer> mux = sym->GetSymbol(i)->GetMultiplexers()->GetItem(Variant(1));
        ASSERT_EQ(mux->GetMessageSignals()->GetCount(), 1);
        // The position belongs to the reference within the multiplexer, not to the shared signal:
        // 0 in the first frame and 8 in the second.
        EXPECT_EQ(mux->GetMessageSignals()->GetItem(Variant(1))->GetStartBit(), 8 * (i - 1));
        EXPECT_EQ(mux->GetVariables()->GetCount(), 0);
    }
    // Another factor under a taken name: a variable of its own multiplexer.
    ComPtr<IMultiplexer> third = sym->GetSymbol(3)->GetMultiplexers()->GetItem(Variant(1));
    EXPECT_EQ(third->GetMessageSignals()->GetCount(), 0);
    ASSERT_EQ(third->GetVariables()->GetCount(), 1);
    EXPECT_EQ(third->GetVariables()->GetItem(Variant(1))->GetFactor(), 0.5);
}

// All four frames have a signal "Gear" with a table of its own. A later table is shared when its
// entries are found in an existing one, ignoring case: F1's 0 "zero" fits F0's 0 "Zero", even
// though F0 also has a 1. "Null" and "Nada" contradict it, and each other, so they become Gear_2
// and Gear_3.
TEST(SymbolConversion, ValueTablesAreSharedOrGetNamesOfTheirOwn)
{
    TcanMatrix m;
    const std::vector<std::map<int, const char *>> tables = {
        {{1, "One"}, {0, "Zero"}}, {{0, "zero"}}, {{0, "Null"}}, {{0, "Nada"}}};
    for (size_t i = 0; i < tables.size(); ++i) {
        TcanFrame *f = addFrame(m, ("F" + std::to_string(i)).c_str(), int(i));
        auto s = sig("Gear", {{"signalSize", 2}});
        for (const auto &[v, t] : tables[i])
            s->AddValue(v, QString::fromLatin1(t));
        f->AddSignal(std::move(s));
    }
    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    // Naming every frame must give the same result as a conversion without a filter, which is what
    // a null pointer asks for in the other tests.
    const QStringList only = {"F0", "F1", "F2", "F3"};
    ASSERT_EQ(ConvertMatrixToSymbols(&m, 0x500, sym.get(), &only, nullptr), 0u);
    ComPtr<IEnums> enums = sym->GetEnums();
    ASSERT_EQ(enums->GetCount(), 3);
    EXPECT_EQ(enums->GetItem(Variant(1))->GetName(), QStringLiteral("Gear"));
    EXPECT_EQ(enums->GetItem(Variant(1))->GetTextAt(1), QStringLiteral("Zero"));  // ordered by value
    EXPECT_EQ(enums->GetItem(Variant(2))->GetName(), QStringLiteral("Gear_2"));
    EXPECT_EQ(enums->GetItem(Variant(3))->GetName(), QStringLiteral("Gear_3"));
    // The variables must refer to the name their table finally got, not to the signal's name.
    // Otherwise F2 would show the texts of F0.
    const char *expected[] = {"Gear", "Gear", "Gear_2", "Gear_3"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sym->GetSymbol(i + 1)->GetMultiplexers()->GetItem(Variant(1))->GetVariables()->GetItem(Variant(1))->GetEnumName(),
                  QLatin1String(expected[i]));

    // Tables are compared only with those in the target object. In this new one F2 is the first to
    // bring a "Gear", so its table needs no suffix.
    ComPtr<ISymbols> some = mivosym::createSymbolsObject();
    const QStringList two = {"F2", "f3"};
    ASSERT_EQ(ConvertMatrixToSymbols(&m, 0x500, some.get(), &two, nullptr), 0u);
    EXPECT_EQ(some->GetSymbolCount(), 1);  // names match exactly
    EXPECT_EQ(some->GetEnums()->GetItem(Variant(1))->GetName(), QStringLiteral("Gear"));
}
