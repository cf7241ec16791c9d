/*
 * Keeps the list of external programs the user can start, maps it to numbered registry values and
 * shows its first entries as actions. Changes to the list end in changed(), which refreshes the
 * actions and emits ToolsChanged; storing them is a separate SaveToRegistry call. A triggered
 * action runs whichever tool stands at its position: Run looks for a live single instance, asks
 * for arguments if wanted, expands them and calls the starter. Starting, the running test, window
 * activation, the prompt and the expansion are replaceable functions with defaults set in the
 * constructor.
 */
#include "veltrix/app/UserTools.h"

#include "common/Debug.h"
#include "platform/registry/Registry.h"
#include "platform/win/ChildProcess.h"
#include "platform/win/ProcessWindow.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/ToolCommandLine.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

#include <signal.h>

namespace {

QString valueName(const char *name, int n) { return QStringLiteral("%1#%2").arg(QLatin1String(name), QString::number(n)); }

// SaveToRegistry deletes surplus positions by this list, so a value it newly writes per tool must
// be added here too, or it stays behind.
const char *const kValueNames[] = {"DisplayName", "Command", "DefaultArgument", "InitialDirectory", "AskArgument",
                                   "MultipleInstances"};

// A process of ours still runs when it exists and is not waiting to be reaped.
// Process ids are reused, so this is a best guess, as is the window search it
// stands for (a desktop without a window per process tells no more).
bool processRuns(qint64 pid)
{
    // Signal 0 delivers nothing and only tests whether the process exists and may be signalled, so
    // a process we may not signal counts as not running. Ids of 0 and below are kept out because
    // kill would take them as process groups.
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may itself hold spaces or a ")", so the state
    // letter is sought from the last one. In "42 (a) b) Z 1" that is at index 8 and the letter at
    // index 10; Z marks an ended process that still waits to be reaped. A line too short to tell
    // counts as running.
    const int close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() || line[close + 2] != 'Z';
}

// The plain stand-in for the tool arguments dialog.
bool askWithTextDialog(QString *arguments, const TUserTool &tool)
{
    // A dialog needs a QApplication. Without one the answer is the same as Cancel, so Run does not
    // start a tool that asks for its arguments.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    bool ok = false;
    QString caption = tool.DisplayName;
    caption.remove(u'&');
    const QString text = QInputDialog::getText(nullptr, caption, ZentGetResourceString(UserTool_ArgumentsPrompt),
                                               QLineEdit::Normal, *arguments, &ok);
    if (ok)
        *arguments = text;
    return ok;
}

} // namespace

QString TUserTools::ProgramBaseName(const QString &command)
{
    // Backslashes are turned first because QFileInfo does not split at them on Unix-like systems:
    // "C:\Tools\SymEdit.EXE" becomes "C:/Tools/SymEdit.EXE" and then "SymEdit".
    QString name = QFileInfo(QString(command).replace(u'\\', u'/')).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

TUserTools::TUserTools(QObject *parent) : QObject(parent)
{
    m_starter = [](const QString &program, const QStringList &args, const QString &folder, QString *error,
                   int *errorCode, qint64 *processId) {
        platform::ChildProcess child;
        const bool ok = child.start(program, args, folder);
        *error = child.errorString();
        *errorCode = child.startError();
        *processId = ok ? child.pid() : -1;
        return ok; // the destructor hands the running program to a reaper
    };
    m_isRunning = &processRuns;
    m_activate = [](qint64 processId) { return platform::ActivateProcessWindow(processId); };
    m_ask = &askWithTextDialog;
    // Until SetExpander is called, variables in arguments and folders reach the program as typed.
    m_expand = [](const QString &text, const QString &) { return text; };
    for (int i = 0; i < kActionCount; ++i) {
        auto *a = new QAction(this);
        a->setObjectName(QStringLiteral("UserTool%1").arg(i + 1));
        a->setData(kFirstCommandId + i);
        a->setToolTip(ZentFormat(UserTool_HintFmt, {QString::number(i + 1)}));
        a->setVisible(false);
        ICommandSource::RememberDefaultShortcut(a);
        // The action captures its position, not a tool, so after a removal or reordering it runs
        // whatever tool stands there then. The active document is asked for at the moment of the
        // trigger.
        connect(a, &QAction::triggered, this,
                [this, i] { RunAndReport(i, m_activeDocument ? m_activeDocument() : QString()); });
        m_actions << a;
    }
}

TUserTools::~TUserTools() = default;

QString TUserTools::RegistryKey()
{
    return QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\Tools");
}

void TUserTools::changed()
{
    UpdateActions();
    emit ToolsChanged();
}

void TUserTools::Add(const TUserTool &tool)
{
    m_tools.push_back({tool, 0});
    changed();
}

void TUserTools::SetTool(int index, const TUserTool &tool)
{
    if (index < 0 || index >= GetCount())
        return;
    // Replacing an entry resets its process id, as SetTools does for the whole list. A
    // single-instance tool edited while it runs is therefore no longer recognised as running and
    // can be started again.
    m_tools[size_t(index)] = {tool, 0};
    changed();
}

void TUserTools::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    m_tools.erase(m_tools.begin() + index);
    changed();
}

void TUserTools::SetTools(const std::vector<TUserTool> &tools)
{
    m_tools.clear();
    for (const TUserTool &t : tools)
        m_tools.push_back({t, 0});
    changed();
}

QString TUserTools::ExpandText(const QString &text) const
{
    return m_expand(text, m_activeDocument ? m_activeDocument() : QString());
}

void TUserTools::Clear()
{
    m_tools.clear();
    changed();
}

int TUserTools::FindExe(const QString &programName) const
{
    const QString wanted = ProgramBaseName(programName);
    for (int i = 0; i < GetCount(); ++i)
        if (ProgramBaseName(Tool(i).Command).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TUserTools::Find(const QString &command) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (Tool(i).Command.compare(command, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TUserTools::LoadFromRegistry()
{
    // Emptied before the key is opened, so a missing key gives an empty list and still counts as
    // readable.
    m_tools.clear();
    bool readable = true;
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(RegistryKey())) {
        // "Count" without a first numbered name marks the earlier layout. The conversion writes
        // numbered values under this same key, and the loop below then reads them.
        if (!reg.ValueExists(valueName("DisplayName", 0)) && reg.ValueExists(QStringLiteral("Count")))
            readable = loadEarlierLayout();
        // The presence of a display name alone decides whether a position exists: with names at 0,
        // 1 and 3, reading ends at 2 and the tool at 3 is not seen.
        for (int n = 0; reg.ValueExists(valueName("DisplayName", n)); ++n) {
            // A value of another type drops this tool only.
            try {
                TUserTool t;
                auto text = [&](const char *name, QString *field) {
                    if (reg.ValueExists(valueName(name, n)))
                        *field = reg.ReadString(valueName(name, n));
                };
                // A missing value keeps the default from TUserTool, so MultipleInstances stays
                // true when it was not stored.
                auto flag = [&](const char *name, bool *field) {
                    if (reg.ValueExists(valueName(name, n)))
                        *field = reg.ReadBool(valueName(name, n));
                };
                text("DisplayName", &t.DisplayName);
                text("Command", &t.Command);
                text("DefaultArgument", &t.Arguments);
                text("InitialDirectory", &t.InitialFolder);
                flag("AskArgument", &t.AskArgument);
                flag("MultipleInstances", &t.MultipleInstances);
                m_tools.push_back({t, 0});
            } catch (...) {
                readable = false;
            }
        }
    }
    // Listeners are told even when the result is false, so a ToolsChanged handler must not save
    // the list unasked.
    changed();
    return readable;
}

bool TUserTools::loadEarlierLayout()
{
    // Earlier builds kept "Count" and one subkey "Tool<n>" (from 1) per tool.
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(RegistryKey()) || reg.GetDataType(QStringLiteral("Count")) != TRegDataType::rdInteger)
        return false;
    const int count = reg.ReadIntegerDef(QStringLiteral("Count"), 0);
    std::vector<TEntry> tools;
    // The bound of 1000 keeps a damaged, huge "Count" from stretching the loop; missing subkeys
    // within it are skipped, so gaps in the numbering do no harm.
    for (int i = 1; i <= count && i <= 1000; ++i) {
        TRegistry entry(KEY_READ);
        if (!entry.OpenKeyReadOnly(RegistryKey() + QStringLiteral("\\Tool%1").arg(i)))
            continue;
        TUserTool t;
        t.DisplayName = entry.ReadStringDef(QStringLiteral("DisplayName"), QString());
        t.Command = entry.ReadStringDef(QStringLiteral("Command"), QString());
        t.InitialFolder = entry.ReadStringDef(QStringLiteral("InitialFolder"), QString());
        t.Arguments = entry.ReadStringDef(QStringLiteral("Arguments"), QString());
        // In this layout a missing flag means false, unlike the default of true in TUserTool.
        t.MultipleInstances = entry.ReadBoolDef(QStringLiteral("MultipleInstances"), false);
        t.AskArgument = entry.ReadBoolDef(QStringLiteral("AskArgument"), false);
        if (!t.Command.isEmpty())
            tools.push_back({t, 0});
    }
    m_tools = std::move(tools);
    // SaveToRegistry writes from m_tools, which is why the converted list was moved there first.
    // The old subkeys go only after a successful save, so a failure leaves them in place.
    if (!SaveToRegistry())
        return false;
    TRegistry old;
    if (old.OpenKey(RegistryKey(), false)) {
        for (int i = 1; i <= count && i <= 1000; ++i)
            old.DeleteKey(RegistryKey() + QStringLiteral("\\Tool%1").arg(i));
        old.DeleteValue(QStringLiteral("Count"));
    }
    m_tools.clear();   // read again below in the current layout
    return true;
}

bool TUserTools::SaveToRegistry() const
{
    TRegistry reg;
    if (!reg.OpenKey(RegistryKey(), true))
        return false;
    try {
        // Positions are given only to tools with a display name: the reader
        // stops at the first position without one, so a gap would lose the
        // tools behind it.
        int n = 0;
        for (const TEntry &e : m_tools) {
            const TUserTool &t = e.tool;
            if (t.DisplayName.isEmpty())
                continue;
            reg.WriteString(valueName("DisplayName", n), t.DisplayName);
            reg.WriteString(valueName("Command", n), t.Command);
            reg.WriteString(valueName("DefaultArgument", n), t.Arguments);
            reg.WriteString(valueName("InitialDirectory", n), t.InitialFolder);
            reg.WriteInteger(valueName("AskArgument", n), t.AskArgument ? 1 : 0);
            reg.WriteInteger(valueName("MultipleInstances", n), t.MultipleInstances ? 1 : 0);
            ++n;
        }
        // Clears what a longer earlier list left behind: after a cut from five tools to three, n
        // is 3 here and positions 3 and 4 are deleted. Otherwise the next load would bring those
        // tools back.
        for (; reg.ValueExists(valueName("DisplayName", n)); ++n)
            for (const char *name : kValueNames)
                reg.DeleteValue(valueName(name, n));
    } catch (...) {
        // Values written before the failure remain, so the key may then hold a mix of the new and
        // the former list.
        return false;
    }
    return true;
}

QList<QAction *> TUserTools::CommandActions() const
{
    return m_actions;
}

void TUserTools::UpdateActions()
{
    const bool icons = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    QFileIconProvider provider;
    for (int i = 0; i < kActionCount; ++i) {
        QAction *a = m_actions[i];
        const bool used = i < GetCount();
        a->setVisible(used);
        a->setText(used ? Tool(i).DisplayName : QString());
        // A bare program name is looked up in the current folder only, so a command that lies
        // elsewhere gets no icon here.
        const QFileInfo program(used ? Tool(i).Command : QString());
        a->setIcon(icons && used && program.exists() ? provider.icon(program) : QIcon());
    }
}

QAction *TUserTools::FindAction(const QString &name) const
{
    if (QAction *a = ICommandSource::FindByName(m_actions, name))
        return a;
    // The prefix has 12 letters, and the number behind it counts from 1: "ExternalTool3" gives the
    // action at index 2, while "ExternalTool", "ExternalTool0" and "ExternalTool17" give null.
    if (name.startsWith(QLatin1String("ExternalTool"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = name.mid(12).toInt(&ok);
        if (ok && n >= 1 && n <= kActionCount)
            return m_actions[n - 1];
    }
    return nullptr;
}

void TUserTools::RunAndReport(int index, const QString &file)
{
    QString error;
    // Run leaves the error empty for a bad index, a cancelled prompt or a window brought up
    // instead, so these stay silent.
    if (!Run(index, file, &error) && !error.isEmpty() && m_onRunError)
        m_onRunError(error);
}

void TUserTools::logStartFailure(const QString &command, const QString &reason, int code) const
{
    const TApplication *app = TApplication::Instance();
    // Without an application object there is no setting to ask, and the failure is logged in any
    // case.
    if (!app || app->DebugLogEnabled())
        DebugOutFmt(QStringLiteral("UserTool.RunProcess"),
                    QStringLiteral("Error in CreateProcess for user tool %s: %s (error code %d)"), {command, reason, code});
}

bool TUserTools::Run(int index, const QString &file, QString *error)
{
    error->clear();
    if (index < 0 || index >= GetCount())
        return false;
    TEntry &e = m_tools[size_t(index)];
    const TUserTool t = e.tool;
    // A single-instance tool whose window can be brought up is not started
    // again; one that runs without a window to show is started anew.
    if (!t.MultipleInstances && e.lastProcessId != 0 && m_isRunning && m_isRunning(e.lastProcessId) && m_activate
        && m_activate(e.lastProcessId))
        return false;
    // The prompt edits a local copy, so what the user types holds for this start only and the
    // stored arguments stay as they were.
    QString arguments = t.Arguments;
    if (t.AskArgument && !(m_ask && m_ask(&arguments, t)))
        return false;
    // Expansion is done per argument after the split, so a variable that stands for "my board.sch"
    // stays one argument despite the space.
    const QStringList args =
        ToolCommandLine::Arguments(arguments, [&](const QString &a) { return m_expand(a, file); });
    // Unlike the arguments, the folder is expanded with an empty file name, so it cannot depend on
    // the file being opened.
    QString folder = m_expand(t.InitialFolder, QString());
    if (folder.isEmpty())
        folder = QDir::currentPath();
    QString reason;
    int code = 0;
    qint64 pid = 0;
    if (!m_starter(t.Command, args, folder, &reason, &code, &pid)) {
        logStartFailure(t.Command, reason, code);
        *error = ZentFormat(UserTool_ErrorExecuteToolFmt, {t.Command, reason});
        return false;
    }
    // Only single-instance tools need the id, for the test at the top; for the others it stays 0.
    if (!t.MultipleInstances)
        e.lastProcessId = pid;
    return true;
}
