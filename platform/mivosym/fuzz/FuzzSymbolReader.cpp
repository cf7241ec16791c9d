// libFuzzer entry for the symbol-file reader: any input must give either objects or an error
// item inside the text, never a crash or a hang; what was read must write and read back to
// the same text.
#include "platform/mivosym/SymbolFileReader.h"
#include "platform/mivosym/SymbolFileWriter.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace mivosym;
  QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
  SymbolFile file;
  SymbolError error;
  if (!SymbolFileReader().read(text, file, error)) {
    if (error.line < 1 || error.index < 0 || error.length < 0 || error.text.isEmpty()) abort();
    return 0;
  }
  QByteArray once, twice;
  if (!SymbolFileWriter().write(file, file.format, once, error)) abort();
  SymbolFile again;
  if (!SymbolFileReader().read(once, again, error)) abort();
  if (!SymbolFileWriter().write(again, again.format, twice, error) || once != twice) abort();
  return 0;
}
