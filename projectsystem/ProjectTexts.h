// The project server's own texts, in English and German.
//
// Seam: the suite's localization service (resource-string registration and
// the language resource) lives in common/ and is being built; until it lands
// the server keeps its texts here. Switching to the shared service changes
// only this unit. Formatting is the suite's Format.
#pragma once

#include "common/Format.h"

#include <QString>

namespace ProjectTexts {
// "deu" (any case) selects German; anything else English.
void setLanguage(const QString &language);
bool isGerman();
// The text of a resource name (unit, "_", identifier); the name itself when unknown.
QString text(const char *id);
QString format(const char *id, const TFormatArgs &args);
}
