/*
 * Packs three font flags into one integer and applies them back, clearing those whose bit is
 * unset.
 */
#include "common/FontStyleValue.h"

#include <QFont>

int FontStyleToValue(const QFont &font)
{
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0);
}

void ApplyFontStyleValue(QFont &font, int value)
{
    font.setBold(value & 1);
    font.setItalic(value & 2);
    font.setUnderline(value & 4);
}
