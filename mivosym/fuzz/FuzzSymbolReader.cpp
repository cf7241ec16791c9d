// libFuzzer entry for the symbol-file reader: any input must give either objects or an error
// item inside the text, never a crash or a hang; what was read must write and read back to
// the same text.
#include "mivosym/SymbolFileReader.h"
#include "mivosym/SymbolFileWriter.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what, const mivosym::SymbolError &e, const QByteArray &text) {
  std::fprintf(stderr, "%s: line %d index %lld length %lld: %s\n--- text ---\n%s\n", what, e.line,
               static_cast<long long>(e.index), static_cast<long long>(e.length), qPrintable(e.text),
               text.constData());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace mivosym;
  QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
  SymbolFile file;
  SymbolError error;
  if (!SymbolFileReader().read(text, file, error)) {
    if (error.line < 1 || error.index < 0 || error.length < 0 || error.text.isEmpty())
      broken("error item without position", error, text);
    return 0;
  }
  QByteArray once, twice;
  if (!SymbolFileWriter().write(file, file.format, once, error)) broken("writer refused what was read", error, text);
  SymbolFile again;
  if (!SymbolFileReader().read(once, again, error)) broken("written text does not read back", error, once);
  if (!SymbolFileWriter().write(again, again.format, twice, error)) broken("second write refused", error, once);
  if (once != twice) broken("second write differs", error, once + "\n--- second ---\n" + twice);
  return 0;
}
