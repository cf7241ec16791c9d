#include "platform/mivosym/MivoSymSettings.h"

namespace mivosym {

const char *const MivoSymSettings::kKey = "Software\\Zent\\Veltrix\\6.0\\Symbols";
const char *const MivoSymSettings::kPassPhraseValue = "PassPhrase";
const char *const MivoSymSettings::defaultPassPhrase = "Vx6-SymKey#1";

QString MivoSymSettings::passPhrase() {
  // Read through the registry layer once it is part of the build; until then the default.
  return QString::fromLatin1(defaultPassPhrase);
}

}  // namespace mivosym
