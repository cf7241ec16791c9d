#pragma once

#include "platform/com/OleException.h"

#include <QString>
#include <QStringList>

// The names of the functions a shared object exports, read from the ELF
// dynamic symbol table of the file itself; the file is not loaded, so a
// library with unresolved dependencies can still be listed. A function counts
// when it is defined in the file, global or weak, and visible from outside.
// Throws EDLLExportsError naming the file when it cannot be read or is not a
// well-formed ELF shared object.
class EDLLExportsError : public Exception
{
public:
    using Exception::Exception;
};

void EnumDLLExports(const QString &fileName, QStringList &exports);
