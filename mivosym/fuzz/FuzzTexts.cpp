// Stand-in for the library's localized texts in the fuzzer, which is built apart from the suite
// (with clang, without the common library): every message keeps its placeholders.
#include "mivosym/SymbolTexts.h"

namespace mivosym {

ErrorKind kindOf(Msg) { return ErrorKind::Syntax; }

QString text(Msg m, int) { return QStringLiteral("message %1: %2 %3 %4 %5 %6").arg(int(m)); }

}  // namespace mivosym
