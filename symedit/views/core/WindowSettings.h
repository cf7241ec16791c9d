#pragma once
// Sizes and two further values of a dialog in the current user's registry, below
// kWindowsRegKey + the dialog's name.

#include <QString>

namespace symedit {

// Replaces each of the four values whose integer value "Width", "Height", "PropValue1",
// "PropValue2" exists (values of another type keep what was passed); true when the resulting
// width or height differs from the one passed. A missing key changes nothing.
bool ReadWindowSettings(const QString &regPath, int &width, int &height, int &propValue1, int &propValue2);
bool ReadWindowSettings(const QString &regPath, int &width, int &height);
// Creates the key; "PropValue1" and "PropValue2" are written only when at least 0.
bool WriteWindowSettings(const QString &regPath, int width, int height, int propValue1 = -1, int propValue2 = -1);

} // namespace symedit
