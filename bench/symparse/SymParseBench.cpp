// Parses a generated symbol file of 2,000 symbols with 20 variables each and prints the
// throughput of the reader (MB/s, symbols/s) and of the writer.
#include "mivosym/SymbolFileReader.h"
#include "mivosym/SymbolFileWriter.h"

#include <chrono>
#include <cstdio>

using namespace mivosym;

namespace {

// The content depends only on the two counts, so each run parses and writes the same file.
SymbolFile generate(int symbols, int variables) {
  SymbolFile f;
  f.title = QStringLiteral("Generated");
  EnumTable e;
  e.name = QStringLiteral("State");
  // Eight entries with values 0 to 7, just what a 3-bit variable can hold.
  for (int i = 0; i < 8; ++i) e.entries.push_back({i, i, QStringLiteral("State %1").arg(i), QString()});
  f.enums.push_back(e);
  for (int s = 0; s < symbols; ++s) {
    Symbol sym;
    sym.name = QStringLiteral("Message_%1").arg(s);
    sym.comment = QStringLiteral("Generated message %1").arg(s);
    sym.type = SymbolType::Extended;
    sym.id = sym.idHigh = 0x18000000u + uint32_t(s);
    sym.direction = (s % 3) + 1;
    if (sym.direction == kReceive) sym.idHigh = sym.id;
    Multiplexer m;
    m.dlc = 8;
    m.period = 100;
    for (int v = 0; v < variables; ++v) {
      Variable var;
      var.name = QStringLiteral("Signal_%1_%2").arg(s).arg(v);
      // Multiples of 5 are enums, then odd numbers are signed and the rest unsigned: 4, 8 and 8 of
      // the 20 variables.
      var.type = v % 5 == 0 ? DataType::Enum : v % 2 ? DataType::Signed : DataType::Unsigned;
      // The remainder is at most 60, so 3 bits from there end at bit 62 or earlier, within the 64
      // bits of the frame.
      var.startBit = (v * 3) % 61;
      var.length = 3;
      var.motorola = v % 4 == 0;
      var.factor = 0.125;
      var.offset = -20;
      var.min = -20;
      var.max = 100.5;
      var.unit = QStringLiteral("km/h");
      if (var.type == DataType::Enum) var.enumName = e.name;
      var.comment = QStringLiteral("Variable %1").arg(v);
      m.variables.push_back(var);
    }
    sym.multiplexers.push_back(m);
    f.symbols.push_back(sym);
  }
  return f;
}

// Keeps the fastest round, the one least disturbed by other load. With rounds at 0 it would return
// the starting 1e9.
template <typename F>
double bestSeconds(int rounds, F &&f) {
  double best = 1e9;
  for (int i = 0; i < rounds; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

}  // namespace

int main() {
  const int symbols = 2000, variables = 20;
  SymbolFile f = generate(symbols, variables);
  QByteArray text;
  SymbolError error;
  // This untimed write produces the text that the reader parses and whose size both rates are
  // based on.
  if (!SymbolFileWriter().write(f, kFormat60, text, error)) {
    std::fprintf(stderr, "generate: %s\n", qPrintable(error.text));
    return 1;
  }
  bool ok = true;
  double read = bestSeconds(7, [&] {
    SymbolFile out;
    // Accumulates with &=, so a failed round is not hidden by a later good one. out is local to
    // the round, so freeing it counts as reading time.
    ok &= SymbolFileReader().read(text, out, error);
  });
  if (!ok) {
    std::fprintf(stderr, "read: line %d: %s\n", error.line, qPrintable(error.text));
    return 1;
  }
  double write = bestSeconds(7, [&] {
    QByteArray out;
    SymbolFileWriter().write(f, kFormat60, out, error);
  });
  double mb = double(text.size()) / 1e6;
  std::printf("BENCH symparse_file_size %.2f MB\n", mb);
  std::printf("BENCH symparse_read %.1f MB/s\n", mb / read);
  std::printf("BENCH symparse_read_symbols %.0f symbols/s\n", symbols / read);
  std::printf("BENCH symparse_write %.1f MB/s\n", mb / write);
  return 0;
}
