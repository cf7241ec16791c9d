#pragma once

#include "addins/gaugepanel/controls/ComponentText.h"

#include <QByteArray>

// Writes component text trees in the two dialects the panel uses.
namespace ComponentTextWriter {

// Panel and clipboard dialect: two blanks per level, CR LF, floats in fixed
// notation with 18 decimals, texts as quoted runs and #codes (long ones split
// every 64 characters), binary 32 bytes a line. An object whose names or
// identifiers need more than 7 bits is preceded by the UTF-8 byte-order mark;
// everything else stays 7-bit.
QByteArray WritePanel(const TTextObject &object);

// Style dialect: one flat block, dotted names, shortest floats with a
// decimal point whatever the locale, sets without blanks, texts quoted with
// control characters as '#nn'. Binary, list and collection values and
// nested objects have no form here and are left out.
QByteArray WriteStyleBlock(const TTextObject &object);

// The float forms, for readers that compare.
QByteArray PanelFloat(double value, char suffix);
QByteArray StyleFloat(double value);

} // namespace ComponentTextWriter
