/*
 * Splits macro text into tokens at spaces, line ends and parentheses and collects the token that
 * follows "Sub". One flag carries the state from the keyword to the next delimiter.
 */
#include "symedit/views/core/MacroParser.h"

#include <QFile>

namespace symedit {

namespace {

bool isDelimiter(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '(' || c == ')'; }

bool isEventProcedure(const QString &token)
{
    return token.contains(QLatin1String("Application_")) || token.contains(QLatin1String("ActiveMivoClient_"));
}

} // namespace

QStringList ParseMacroText(const QByteArray &bytes)
{
    QStringList names;
    QString token;
    bool afterSub = false;
    for (char c : bytes) {
        if (!isDelimiter(c)) {
            // The cast through uchar keeps bytes above 127 from turning negative.
            token += QChar(uchar(c));
            continue;
        }
        if (token.contains(QLatin1String("Sub"))) {
            if (token == QLatin1String("Sub"))
                afterSub = true;
            token.clear();
            continue;
        }
        const bool wasAfterSub = afterSub;
        // The flag lasts for one delimiter. After "End Sub" the empty token between CR and LF uses
        // it up, so the next line's first word is no name.
        afterSub = false;
        if (wasAfterSub && !token.isEmpty() && isEventProcedure(token))
            continue;   // stays the start of the next token and goes with it
        if (wasAfterSub && !token.isEmpty())
            names << token;
        token.clear();
    }
    return names;
}

QStringList ParseMacroFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    return ParseMacroText(file.readAll());
}

} // namespace symedit
