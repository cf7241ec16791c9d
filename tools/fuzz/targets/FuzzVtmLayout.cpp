// libFuzzer entry for the layout rules of VBS macro files (.vtm): any bytes
// become lines without a line end left in them, and the description and
// Sub searches stay inside the lines and agree with what they found.
#include "veltrix/macros/VBSMacroLayout.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = VBSMacroLayout::DecodeLines(bytes);
    for (const QString &line : lines)
        check(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
    const QString description = VBSMacroLayout::FileDescription(lines);
    check(description == description.trimmed());
    // Every name a line offers as a Sub is found at that line or before it.
    static const QRegularExpression sub(QStringLiteral("^[ \\t]*[Ss][Uu][Bb][ \\t]*([A-Za-z_][A-Za-z0-9_]*)[ \\t]*\\("));
    for (int i = 0; i + 1 < lines.size() && i < 200; ++i) {
        const QRegularExpressionMatch m = sub.match(lines[i]);
        if (!m.hasMatch())
            continue;
        const int at = VBSMacroLayout::GetProcLine(lines, m.captured(1));
        check(at >= 0 && at <= i);
        const QString text = VBSMacroLayout::SubDescription(lines, at);
        check(text == text.trimmed());
    }
    check(VBSMacroLayout::GetProcLine(lines, QStringLiteral("x")) < int(lines.size()));
    check(VBSMacroLayout::SubDescription(lines, -1).isEmpty());
    check(VBSMacroLayout::SubDescription(lines, int(lines.size())).isEmpty());
    return 0;
}
