#pragma once
// Reads the text of a symbol file (docs/symbol-file-format.md) into a SymbolFile. Stops at the
// first error and describes it with line, index, length and a localized text. The reader works
// on the UTF-8 bytes in place: it allocates per item (names, texts), never per character.

#include "mivosym/SymbolError.h"
#include "mivosym/SymbolModel.h"

#include <QByteArray>

namespace mivosym {

class SymbolFileReader {
public:
  static constexpr qsizetype kMaxLineBytes = 65536;
  // Larger files are refused before they are read. A large real file, made from a bus database,
  // holds some thousands of messages in a few MiB; every reader of the suite keeps many times a
  // file's size in memory, so a file of hundreds of MiB would take gigabytes and minutes.
  static constexpr qint64 kMaxFileBytes = qint64(16) << 20;
  static constexpr int kMaxFileMiB = int(kMaxFileBytes >> 20);

  // False, with a file error naming the file and the limit, for a file above kMaxFileBytes.
  static bool sizeAllowed(const QString &fileName, qint64 size, int language, SymbolError &error);

  explicit SymbolFileReader(int language = kEnglish) : m_language(language) {}

  // Replaces the content of `out`. On failure `out` holds what was read up to the error.
  bool read(const QByteArray &utf8, SymbolFile &out, SymbolError &error) const;

private:
  int m_language;
};

}  // namespace mivosym
