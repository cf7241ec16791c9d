// The small pictures of the tool windows' trees: a rounded square of a
// colour with one letter, drawn on first use.
#pragma once

#include <QColor>
#include <QIcon>

QIcon TreeGlyph(const QColor &color, QChar letter);
