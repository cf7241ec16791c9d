// The project server's own texts: resource strings registered with the
// suite's repository, English built in, German from the server's
// localization resource "ProjectSystem".
#pragma once

#include "common/Format.h"

#include <QString>

namespace ProjectTexts {
// "deu" (any case) selects German; anything else English.
void setLanguage(const QString &language);
// The host's language choice (the registry's "Language" value).
void applyHostLanguage();
bool isGerman();
// The text of a resource name (unit, "_", identifier); the name itself when unknown.
QString text(const char *id);
QString format(const char *id, const TFormatArgs &args);
}
