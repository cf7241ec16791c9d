#pragma once
// bench_vbscript --run FILE [ARG...]: runs a script file in the engine with
// a WScript object, so that the engine can be compared with other
// implementations of the language on the same scripts.

#include <QString>
#include <QStringList>

#include <cstdio>

class ScriptRunner
{
public:
    // The program's exit code: the script's Quit code, 0, or 1 after an error
    // (reported on err as "FILE(line, column) error NNN: text").
    static int run(const QString &path, const QStringList &arguments, std::FILE *out = stdout,
                   std::FILE *err = stderr);
    // Script text from file bytes: UTF-8 (a BOM skipped) or else Windows-1252.
    static QString decodeSource(const QByteArray &bytes);
};
