/*
 * Turns the argument list into files, a command, a start mode and flags. ParseCommandLine classes
 * each argument with IsSwitch and passes it to ParseParam, which stores it according to what came
 * before: once "ex" has been seen, plain arguments are commands and no longer files. Order on the
 * command line therefore matters.
 */
#include "veltrix/app/CmdLine.h"

#include <QFileInfo>

QString StartModeText(TStartMode mode)
{
    switch (mode) {
    case TStartMode::Standalone: return QStringLiteral("StartMode=Standalone");
    case TStartMode::Automation: return QStringLiteral("StartMode=Automation");
    case TStartMode::RegServer: return QStringLiteral("StartMode=RegServer");
    case TStartMode::UnregServer: return QStringLiteral("StartMode=UnregServer");
    }
    return {};
}

bool TCommandLineInfo::IsSwitch(const QString &argument)
{
    // A lone "-" or "/" has no switch name and counts as a plain argument.
    if (argument.size() < 2)
        return false;
    if (argument.front() == u'-')
        return true;
    if (argument.front() != u'/')
        return false;
    // "/ex" has no second slash and is a switch unless a file of that path exists; "/tmp/a.trc"
    // fails on its second slash alone.
    return !argument.mid(1).contains(u'/') && !QFileInfo::exists(argument);
}

void TCommandLineInfo::ParseCommandLine(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const bool last = i == arguments.size() - 1;
        if (IsSwitch(arg))
            ParseParam(arg.mid(1), true, last);
        else
            ParseParam(arg, false, last);
    }
    // Can only be judged after the loop, since the command may come at any distance behind the
    // switch.
    if (m_fExecute && m_strCommand.isEmpty())
        m_warnings << QStringLiteral("the switch \"-ex\" is not followed by a command");
}

void TCommandLineInfo::ParseParam(const QString &strParam, bool fFlag, bool fLast)
{
    (void)fLast;
    if (fFlag) {
        // "ex" is case-sensitive, as it always was; the start-mode switches
        // come from COM and the installer, which write them in either case.
        if (strParam == QLatin1String("ex")) {
            m_fExecute = true;
            return;
        }
        // Only one leading character has been cut off, so "--help" arrives here as "-help" and
        // "--version" as "-version". Unknown names fall through without effect.
        const QString lower = strParam.toLower();
        if (lower == QLatin1String("automation") || lower == QLatin1String("embedding"))
            m_startMode = TStartMode::Automation;
        else if (lower == QLatin1String("regserver"))
            m_startMode = TStartMode::RegServer;
        else if (lower == QLatin1String("unregserver"))
            m_startMode = TStartMode::UnregServer;
        else if (lower == QLatin1String("debuglog"))
            m_fDebugLog = true;
        else if (lower == QLatin1String("-help") || lower == QLatin1String("help") || lower == QLatin1String("h")
                 || lower == QLatin1String("?"))
            m_fHelp = true;
        else if (lower == QLatin1String("-version"))
            m_fVersion = true;
        return;
    }
    if (!m_fExecute) {
        m_files << strParam;
        return;
    }
    // The last command wins: "-ex A B" runs B and warns about A.
    if (!m_strCommand.isEmpty())
        m_warnings << QStringLiteral("\"%1\" after \"-ex\" replaces the command \"%2\"").arg(strParam, m_strCommand);
    m_strCommand = strParam;
}
