#pragma once
// The error item of the last load or save: kind (0 = none), line, index, length and text.

#include "mivosym/SymbolTexts.h"

#include <QString>

namespace mivosym {

struct SymbolError {
  ErrorKind kind = ErrorKind::None;
  int line = 0;            // 1-based; 0 when the error is not tied to a line
  qsizetype index = 0;     // 0-based offset of the faulty text in characters from the start
  qsizetype length = 0;    // length of the faulty text in characters
  QString text;

  bool failed() const { return kind != ErrorKind::None; }
  void clear() { *this = SymbolError(); }
};

}  // namespace mivosym
