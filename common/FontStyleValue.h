#pragma once

class QFont;

// How the fonts-and-colours settings store a font style: bold 1, italic 2,
// underline 4 (strikeout is not stored).
int FontStyleToValue(const QFont &font);
void ApplyFontStyleValue(QFont &font, int value);
