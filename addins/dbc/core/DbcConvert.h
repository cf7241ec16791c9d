#pragma once
// Copies between the DBC model and a symbols object of the symbols library,
// through its automation interfaces only.

#include "mivosym/automation/MivoSymIntf.h"

namespace dbc {

class TDBCFile;

// The selected messages (or, fromNets, the first selected node's view of
// them) into `symbols`; true when it holds a symbol afterwards.
bool ImportSymbols(TDBCFile &file, ISymbols *symbols, bool fromNets);
// The model rebuilt from `symbols`.
bool ExportSymbols(TDBCFile &file, ISymbols *symbols);

} // namespace dbc
