/*
 * Answers property requests from one stored text and writes what the actions report as single
 * lines to m_out or m_log. Each line is flushed at once, so a reader on a pipe need not wait for
 * the program's end.
 */
#include "tools/SetupActions/ConsoleSetupSession.h"

QString ConsoleSetupSession::GetProperty(const QString &name)
{
    return name == u"CustomActionData" ? m_strActionData : QString();
}

void ConsoleSetupSession::SetProperty(const QString &name, const QString &value)
{
    std::fprintf(m_out, "PROPERTY %s=%s\n", EscapeLine(name).toUtf8().constData(), EscapeLine(value).toUtf8().constData());
    std::fflush(m_out);
}

void ConsoleSetupSession::PostMessage(std::uint32_t type, const QString &text)
{
    if (type == kSetupMessageInfo) {
        std::fprintf(m_log, "SetupActions: %s\n", EscapeLine(text).toUtf8().constData());
        std::fflush(m_log);
        return;
    }
    std::fprintf(m_out, "MESSAGE %s\n", EscapeLine(text).toUtf8().constData());
    std::fflush(m_out);
}

QString ConsoleSetupSession::EscapeLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Doubling the backslash keeps the output reversible: a typed backslash and "n" becomes
        // \\n, while a real line break becomes \n.
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}
