#pragma once
// Gives the tracer the symbols module's searches of a bus's collection (decoding an entry,
// symbols and multiplexers by name), for trace messages and the window's symbol column.

namespace TraceSymbolsInstall {
void Install();
void Uninstall();
} // namespace TraceSymbolsInstall
