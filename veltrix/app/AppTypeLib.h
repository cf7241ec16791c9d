// The program's type library Veltrix6 as the application hands it out
// (IApplication.GetTypeLib, the enumerations of its property list), and the
// constants text that the VBS macro runner adds to every script.
#pragma once

#include "platform/com/TypeLib.h"

#include <QStringList>

const TypeLib &ApplicationTypeLib();

// One line per constant of the library's enumerations: "const NAME=VALUE".
void AddTypeLibConstants(const TypeLib &library, QStringList &lines);
// "const name=\"value\"" with the quotes inside value doubled.
QString StringConstantLine(const QString &name, const QString &value);

// Every constant of the program's own library, of Mivo4's and of the project
// system's, one per line: "const vtCascade=0" for an integer,
// const vtMacro="Macro" for a text.
QString TypeLibConstantsText();
// The same names without the leading "const ".
QStringList TypeLibConstantsNames();
