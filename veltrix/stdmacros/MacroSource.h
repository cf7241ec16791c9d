// Reading and writing the text of a .mcr file, and the line and column of a
// text index for error messages. Sources are UTF-8 (with or without BOM) or,
// when they are no valid UTF-8, Windows-1252; UTF-16 with a BOM is read too.
// CR LF, LF and a lone CR each end one line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace StdMacro {

// Larger sources are refused before they are read: a real macro file takes
// some KiB, and the compiler keeps many times a source's size.
constexpr qint64 MaxSourceBytes = qint64(4) << 20;
// Empty for a source of `size` bytes that may be read; else the refusal naming the file and the limit.
QString SourceSizeRefusal(const QString &fileName, qint64 size);

QString DecodeMacroSource(const QByteArray &bytes);
// 1-based line and column of a text index (clamped into the text).
void TextPosition(const QString &text, uint32_t index, int &line, int &column);
// One line per instruction: offset, mnemonic and operands.
QStringList Disassemble(const std::vector<uint8_t> &program);

} // namespace StdMacro
