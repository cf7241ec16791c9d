#include "symedit/ui/CommandLine.h"

#include "symedit/ui/OpHHMisc.h"

namespace symedit {

QString UnquoteArgument(const QString &text)
{
    QString value = text;
    if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"')) {
        value = value.mid(1, value.size() - 2);
        value.replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    return TrimText(value);
}

QStringList SplitElementPath(const QString &value)
{
    return value.split(QLatin1Char('.'), Qt::KeepEmptyParts);
}

bool IsSwitch(const QString &arg)
{
    // Absolute paths begin with "/" here as switches do: a switch has its
    // colon third ("/f:") or no further "/" ("/help").
    if (!arg.startsWith(QLatin1Char('/')))
        return false;
    return arg.size() < 3 || arg[2] == QLatin1Char(':') || !arg.mid(1).contains(QLatin1Char('/'));
}

TCommandLine ParseCommandLine(const QStringList &args)
{
    TCommandLine result;
    for (const QString &arg : args) {
        if (!IsSwitch(arg)) {
            result.FileName = UnquoteArgument(arg);
            break;
        }
        const QString prefix = arg.left(3);
        const QString value = UnquoteArgument(arg.mid(3));
        if (prefix == QLatin1String("/f:")) {
            result.FileName = value;
        } else if (prefix == QLatin1String("/s:")) {
            result.ElementPath = SplitElementPath(value);
        } else {
            result.WrongArgument = arg;
            result.FileName.clear();
            result.ElementPath.clear();
            break;
        }
    }
    return result;
}

} // namespace symedit
