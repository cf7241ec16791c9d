// The signal selection dialog's search: a symbol file of 1,250 messages with
// 8 signals each is written and read back, its 10,000 signal names become the
// dialog's list items, and a search text is typed one character at a time;
// every keystroke filters and sorts the whole list as the dialog does.
// Prints the time per keystroke and its ratio to a 16 ms frame.
#include "packages/dialogs/SignalList.h"
#include "mivosym/SymbolFileReader.h"
#include "mivosym/SymbolFileWriter.h"

#include <chrono>
#include <cstdio>

using namespace mivosym;

namespace {

const char *const Words[8] = {"Speed", "Torque", "Temperature", "Pressure", "Voltage", "Current", "Position", "State"};

SymbolFile generate(int messages, int signalsPerMessage)
{
    SymbolFile f;
    f.title = QStringLiteral("Vehicle");
    for (int s = 0; s < messages; ++s) {
        Symbol sym;
        sym.name = QStringLiteral("Unit%1_Status").arg(s);
        sym.type = SymbolType::Extended;
        sym.id = sym.idHigh = 0x18000000u + uint32_t(s);
        sym.direction = kReceive;
        Multiplexer m;
        m.dlc = 8;
        for (int v = 0; v < signalsPerMessage; ++v) {
            Variable var;
            var.name = QStringLiteral("%1%2_%3").arg(QLatin1String(Words[v])).arg(s).arg(v);
            var.type = DataType::Unsigned;
            var.startBit = v * 8;
            var.length = 8;
            m.variables.push_back(var);
        }
        sym.multiplexers.push_back(m);
        f.symbols.push_back(sym);
    }
    return f;
}

} // namespace

int main()
{
    SymbolFile generated = generate(1250, 8);
    QByteArray text;
    SymbolError error;
    SymbolFile file;
    if (!SymbolFileWriter().write(generated, kFormat60, text, error) || !SymbolFileReader().read(text, file, error)) {
        std::fprintf(stderr, "symbol file: %s\n", qPrintable(error.text));
        return 1;
    }
    std::vector<std::unique_ptr<TListItemData>> items;
    for (const Symbol &sym : file.symbols)
        for (const Multiplexer &m : sym.multiplexers)
            for (const Variable &v : m.variables)
                items.push_back(std::make_unique<TListItemData>(v.name, int(items.size() % 7 == 0 ? 1000 + items.size() : 0)));
    const QString typed = QStringLiteral("temperature1");
    double best = 1e9;
    size_t matches = 0;
    for (int round = 0; round < 5; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 0; n <= typed.size(); ++n)
            matches += SearchAndSort(items, typed.left(n)).size();
        const double perKey = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
                              double(typed.size() + 1);
        best = std::min(best, perKey);
    }
    std::printf("BENCH signal_select.signals %zu count\n", items.size());
    std::printf("BENCH signal_select.ms_per_key %.3f ms\n", best);
    std::printf("BENCH signal_select.frame_ratio %.1f x\n", 16.0 / best);
    return matches ? 0 : 1;
}
