#pragma once

#include "tools/SetupActions/ISetupSession.h"

#include <cstdio>

// The session of the host program: "CustomActionData" comes from the command
// line, property changes and messages go to standard output as one line each
// ("PROPERTY name=value", "MESSAGE text") for the calling package script.
// Backslashes and line breaks in the text are written as \\ and \n so that
// each stays on its line.
class ConsoleSetupSession : public ISetupSession
{
public:
    ConsoleSetupSession(const QString &actionData, std::FILE *out) : m_strActionData(actionData), m_out(out) {}

    QString GetProperty(const QString &name) override;
    void SetProperty(const QString &name, const QString &value) override;
    void PostMessage(std::uint32_t type, const QString &text) override;

    static QString EscapeLine(const QString &text);

private:
    QString m_strActionData;
    std::FILE *m_out;
};
