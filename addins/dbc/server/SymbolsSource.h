#pragma once
// Where the add-in's symbols objects come from: the symbols library
// "MivoSym.so" in the program's folder, by its absolute path only (a bare
// name could load a planted library from a search path); only when that
// file cannot be loaded at all is the registered class asked.

#include "mivosym/automation/MivoSymIntf.h"

#include <QString>

namespace dbcaddin {

// Empty: "MivoSym.so" beside the running program.
void SetSymbolsLibraryPath(const QString &absolutePath);
QString SymbolsLibraryPath();
// A new symbols object, or null (the conversions then report their failure).
ComPtr<ISymbols> NewSymbolsObject();

} // namespace dbcaddin
