#pragma once
// Replaces the names and texts of a model by random texts of the same length, in which no
// character keeps its place; identifiers, positions and numbers stay.

#include <QRandomGenerator>
#include <QString>

#include <functional>

namespace symedit {

class TAppSymbols;

// The letters (first position) or letters and digits without the character c.
QString AllowedCharsExcept(QChar c, bool first);
QChar RandomCharOf(const QString &chars, QRandomGenerator &random);
QString ObfuscateText(const QString &text, QRandomGenerator &random);

// A new name is drawn until accept(name) is true; false after 10,000 refusals.
bool ObfuscateName(const QString &old, QRandomGenerator &random, const std::function<bool(const QString &)> &accept);

// Obfuscates the model (meant for a copy); false and the object that refused every name.
bool Obfuscate(TAppSymbols &model, QString &errorText, quint32 seed = 0);

} // namespace symedit
