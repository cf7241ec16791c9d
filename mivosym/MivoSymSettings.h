#pragma once
// Settings of the symbols library. The pass phrase of encrypted symbol files is a setting of
// the program with one built-in default; code paths ask passPhrase(), never the default.

#include <QString>

namespace mivosym {

class MivoSymSettings {
public:
  // Registry key and value of the pass phrase (current user).
  static const char *const kKey;
  static const char *const kPassPhraseValue;
  // The built-in default of the setting: 12 ASCII characters. Files written with it open on
  // every installation that has not changed the setting.
  static const char *const defaultPassPhrase;

  // The configured pass phrase, or the default when none is configured.
  static QString passPhrase();
};

}  // namespace mivosym
