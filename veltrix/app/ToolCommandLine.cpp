#include "veltrix/app/ToolCommandLine.h"

QStringList ToolCommandLine::Split(const QString &argumentText)
{
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (QChar c : argumentText) {
        if (c == u'"') {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')) {
            if (inArgument)
                args << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        args << current;
    return args;
}

QStringList ToolCommandLine::Arguments(const QString &argumentText, const std::function<QString(const QString &)> &expandOne)
{
    QStringList args = Split(argumentText);
    for (QString &a : args)
        a = expandOne(a);
    return args;
}
