#pragma once

#include <QString>

// Whether the .NET runtime 2 family is registered on the local machine: a
// sub-key "v..." of "SOFTWARE\Microsoft\NET Framework Setup\NDP" holding a
// non-empty text "Version" (under 260 characters, its second dot-separated
// number not negative) and a DWORD "Install" of 1. Runtimes that keep those
// values only in deeper sub-keys (as runtime 4 does) do not count.
namespace FrameworkRuntime {

bool IsInstalled();

// The second dot-separated number of a version text; -1 when it has none.
int MinorOf(const QString &version);

} // namespace FrameworkRuntime
