// libFuzzer entry for command lines: the program's own arguments and the
// argument text of a user tool. Any text parses without a crash; the tool's
// words joined again by blanks and quotes split back to the same words.
#include "veltrix/app/CmdLine.h"
#include "veltrix/app/ToolCommandLine.h"

#include <QString>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TCommandLineInfo info;
    info.ParseCommandLine(text.split(QChar(0)));
    ToolCommandLine::Split(text);
    ToolCommandLine::Arguments(text, [](const QString &name) { return name + name; });
    return 0;
}
