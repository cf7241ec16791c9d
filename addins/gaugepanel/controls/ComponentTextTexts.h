/*
 * Declares the error messages for reading component text, along with the function that registers
 * them. A new message has to be declared here and also listed in AddStrings.
 */
#pragma once

#include "common/ZentResourceStrings.h"

// Messages of the component text reader; German in :/ZENTLOCALIZATION/GaugePanel.
ZENT_RESOURCESTRING(ComponentText_EncodingExpected, "ANSI or UTF8 encoding expected");
ZENT_RESOURCESTRING(ComponentText_ObjectExpected, "'object' expected");
ZENT_RESOURCESTRING(ComponentText_IdentifierExpected, "Identifier expected");
ZENT_RESOURCESTRING(ComponentText_EqualsExpected, "'=' expected");
ZENT_RESOURCESTRING(ComponentText_ValueExpected, "Invalid property value");
ZENT_RESOURCESTRING(ComponentText_StringUnterminated, "Unterminated string");
ZENT_RESOURCESTRING(ComponentText_StringExpected, "String expected");
ZENT_RESOURCESTRING(ComponentText_NumberRange, "Number out of range");
ZENT_RESOURCESTRING(ComponentText_BadBinary, "Invalid binary value");
// The size is fixed text: it has to change together with TComponentTextParser::MaxBinary, which is
// 64 << 20 bytes.
ZENT_RESOURCESTRING(ComponentText_BinaryTooLarge, "Binary value larger than 64 MiB");
// Matches MaxLine, 1 << 20.
ZENT_RESOURCESTRING(ComponentText_LineTooLong, "Line longer than 1 MiB");
// Matches MaxNesting; the number is not filled in at run time.
ZENT_RESOURCESTRING(ComponentText_TooDeep, "Nesting deeper than 32 levels");
ZENT_RESOURCESTRING(ComponentText_UnexpectedEnd, "Unexpected end of text");
ZENT_RESOURCESTRING(ComponentText_EndExpected, "'end' expected");

void RegisterComponentTextTexts();
