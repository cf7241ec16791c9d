// The command line of the main program: files to open and "-ex" (or "/ex")
// followed by a command to run.
#pragma once

#include <QString>
#include <QStringList>

enum class TStartMode { Standalone, Automation, RegServer, UnregServer };

// "StartMode=Standalone" ..., the text the debug log shows.
QString StartModeText(TStartMode mode);

class TCommandLineInfo
{
public:
    QStringList m_files;        // in command-line order
    bool m_fExecute = false;    // the "ex" switch was seen
    QString m_strCommand;       // the command to run
    // Switches other than "ex" that the program itself reads at start.
    TStartMode m_startMode = TStartMode::Standalone;
    bool m_fDebugLog = false;
    bool m_fHelp = false;       // "--help", "-h", "/?": print the usage and end
    bool m_fVersion = false;    // "--version": print the version and end
    // Problems found while parsing (each a complete sentence part): the
    // program reports them and carries on, since a command line that names
    // a file twice or a switch we do not know is not a reason to refuse to start.
    QStringList m_warnings;

    // Walks arguments 1 to the last (argument 0 is the program).
    void ParseCommandLine(const QStringList &arguments);
    void ParseParam(const QString &strParam, bool fFlag, bool fLast);

    // True for an argument that is a switch: it starts with "-", or with "/"
    // when it is not a path. On Linux an absolute file name starts with "/",
    // so "/ex" is a switch but "/home/me/run.trc" is a file.
    static bool IsSwitch(const QString &argument);
};
