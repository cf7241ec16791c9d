#pragma once

#include "platform/registry/RegistryTree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text form of one registry root, close to the Windows registry export
// format so that a person can read and edit it:
//
//   ; Veltrix registry HKEY_CURRENT_USER
//   [Software\Zent\Veltrix\6.0\General]
//   "Language"="deu"
//   "StartAction"=dword:00000000
//   "LayoutColors"=hex:02,ff,10
//   @="1"
//   ; end
//
// - A section names a key by its full path below the root ("[]" is the root
//   itself); every key is written, also one without values. In key names '%',
//   control characters and lone surrogates are written as %XX or %uXXXX.
// - A value line is a quoted name ('@' for the default value), '=', and the
//   data: a quoted string, "dword:" with 8 hex digits (32 bits), "hex:" with
//   comma-separated bytes of two hex digits, or "expand:" and a quoted string.
// - Inside quotes \\ \" \n \r \t and \uXXXX (a UTF-16 unit) are the escapes;
//   every other character stands for itself (the file is UTF-8), so names
//   holding paths, backslashes, '=', '[', newlines or any text survive.
// - Blank lines and lines starting with ';' or '#' are comments.
// - The last line "; end" is written so that a file cut short can be told
//   from a complete one.
//
// Reading never fails: a line that cannot be understood is reported with its
// file name and line number and skipped, everything else is kept.
namespace RegistryFormat {

struct ParseResult
{
    RegKey root;
    QStringList errors;   // "file:line: what is wrong"
};

ParseResult parse(const QByteArray &data, const QString &fileName);
QByteArray write(const RegKey &root, const QString &title);

// The quoting of names and strings, exposed for tests and tools.
QString quote(const QString &text);

} // namespace RegistryFormat
