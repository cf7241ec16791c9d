// The project server's own texts, in English and German.
//
// Seam: the suite's localization service and its Format live in common/ and
// are being built; until they land the server keeps its texts here and
// fills their %s/%d/%u/%X places in order. Switching to the shared service
// changes only this unit.
#pragma once

#include <QString>
#include <QStringList>

namespace ProjectTexts {
// "deu" (any case) selects German; anything else English.
void setLanguage(const QString &language);
bool isGerman();
// The text of a resource name (unit, "_", identifier); the name itself when unknown.
QString text(const char *id);
QString format(const char *id, const QStringList &args);
// Fills the %s, %d, %u and %X places of `pattern` in order.
QString fill(const QString &pattern, const QStringList &args);
}
