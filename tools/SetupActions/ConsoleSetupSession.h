#pragma once

#include "tools/SetupActions/ISetupSession.h"

#include <cstdio>

// The session of the host program: "CustomActionData" comes from the command
// line, property changes and messages go to standard output as one line each
// ("PROPERTY name=value", "MESSAGE text") for the calling package script.
// Backslashes and line breaks in the text are written as \\ and \n so that
// each stays on its line. Log lines go to `log` (standard error), as
// "SetupActions: text", outside the lines a script reads.
class ConsoleSetupSession : public ISetupSession
{
public:
    ConsoleSetupSession(const QString &actionData, std::FILE *out, std::FILE *log = stderr)
        : m_strActionData(actionData), m_out(out), m_log(log)
    {
    }

    QString GetProperty(const QString &name) override;
    void SetProperty(const QString &name, const QString &value) override;
    void PostMessage(std::uint32_t type, const QString &text) override;

    static QString EscapeLine(const QString &text);

private:
    QString m_strActionData;
    std::FILE *m_out;
    std::FILE *m_log;
};
