#include "mivosym/MivoSymSettings.h"

#include "platform/registry/Registry.h"

namespace mivosym {

const char *const MivoSymSettings::kKey = "Software\\Zent\\Veltrix\\6.0\\Symbols";
const char *const MivoSymSettings::kPassPhraseValue = "PassPhrase";
const char *const MivoSymSettings::defaultPassPhrase = "Vx6-SymKey#1";

QString MivoSymSettings::passPhrase() {
  try {
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(QString::fromLatin1(kKey))) {
      QString value = reg.ReadStringDef(QString::fromLatin1(kPassPhraseValue), QString());
      if (!value.isEmpty()) return value;
    }
  } catch (const std::exception &) {
    // An unreadable registry leaves the built-in default, as a missing value does.
  }
  return QString::fromLatin1(defaultPassPhrase);
}

}  // namespace mivosym
