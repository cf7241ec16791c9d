// The four exports of the symbols library's server module, serving the class Symbols.
#include "platform/com/ServerExports.h"
#include "mivosym/automation/SymbolsAutomation.h"

namespace {

void registerClasses(TComServer &server) {
  server.addClass({CLSID_Symbols, QStringLiteral("MivoSym.Symbols"), QStringLiteral("Mivo symbols library"),
                   automationCreator<mivosym::TSymbols>(QStringLiteral("MivoSym.Symbols"), IID_ISymbols)});
}

}  // namespace

VELTRIX_COM_SERVER_EXPORTS(registerClasses)
