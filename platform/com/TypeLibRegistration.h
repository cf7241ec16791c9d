#pragma once
// The registration of a type library under the current user's classes, as
// other programs of the suite read it: "TypeLib\{LIBID}\<major>.<minor>"
// holds the library's name, its subkey "0\win32" the full path of the file
// that carries the library (the subkey's name is the one its readers look
// up on every platform), "FLAGS" 0 and "HELPDIR" the file's folder.

#include "platform/com/TypeLib.h"

#include <QString>

// False when the keys cannot be written.
bool RegisterTypeLib(const TypeLib &lib, const QString &filePath);
void UnregisterTypeLib(const TypeLib &lib);
// The registered file of a library version; empty when it is not registered.
QString RegisteredTypeLibPath(const GUID &libid, int major, int minor);
