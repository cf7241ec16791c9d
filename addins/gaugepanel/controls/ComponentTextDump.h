#pragma once

#include "addins/gaugepanel/controls/ComponentText.h"

#include <QByteArray>

#include <vector>

// The neutral dump of component text trees that readers are compared by:
// LF, no mark, two blanks a level, values in one form each (integers
// decimal, floats %.17g with the file's suffix, strings double-quoted UTF-8
// with ", \ and control characters as \uXXXX, binary as {HEX}).
namespace ComponentTextDump {

QByteArray Dump(const std::vector<TTextObject> &objects);
QByteArray DumpObject(const TTextObject &object, int level = 0);

} // namespace ComponentTextDump
