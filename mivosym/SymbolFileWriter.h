#pragma once
// Writes a SymbolFile as the text of a symbol file in a chosen format version. What that
// version cannot hold is left out (docs/symbol-file-format.md, "What each version holds"); the
// rest is checked first, so a failure writes nothing.

#include "mivosym/SymbolError.h"
#include "mivosym/SymbolModel.h"

#include <QByteArray>

namespace mivosym {

class SymbolFileWriter {
public:
  explicit SymbolFileWriter(int language = kEnglish) : m_language(language) {}

  bool write(const SymbolFile &file, int format, QByteArray &out, SymbolError &error) const;

  // The part of `file` that `format` can hold.
  static SymbolFile restrictedTo(const SymbolFile &file, int format);

private:
  int m_language;
};

}  // namespace mivosym
