#include "veltrix/app/UserTools.h"

#include "platform/registry/Registry.h"
#include "platform/win/ChildProcess.h"
#include "veltrix/app/AppTexts.h"

#include <QAction>
#include <QFileInfo>
#include <QProcess>

QString TUserTools::ProgramBaseName(const QString &command)
{
    QString name = QFileInfo(QString(command).replace(u'\\', u'/')).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

TUserTools::TUserTools(QObject *parent) : QObject(parent)
{
    m_starter = [](const QString &program, const QStringList &args, const QString &folder, QString *error) {
        return platform::ChildProcess::startDetached(program, args, folder, error);
    };
}

TUserTools::~TUserTools() = default;

QString TUserTools::RegistryKey()
{
    return QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\Tools");
}

void TUserTools::Add(const TUserTool &tool)
{
    m_tools.push_back(tool);
    rebuildActions();
}

void TUserTools::SetTool(int index, const TUserTool &tool)
{
    if (index < 0 || index >= GetCount())
        return;
    m_tools[size_t(index)] = tool;
    rebuildActions();
}

int TUserTools::FindExe(const QString &programName) const
{
    const QString wanted = ProgramBaseName(programName);
    for (int i = 0; i < GetCount(); ++i)
        if (ProgramBaseName(m_tools[size_t(i)].Command).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TUserTools::LoadFromRegistry()
{
    m_tools.clear();
    TRegistry reg(KEY_READ);
    bool readable = true;
    if (reg.OpenKeyReadOnly(RegistryKey())) {
        int count = 0;
        if (reg.ValueExists("Count") && reg.GetDataType("Count") != TRegDataType::rdInteger)
            readable = false;
        else
            count = reg.ReadIntegerDef("Count", 0);
        for (int i = 1; i <= count && i <= 1000; ++i) {
            TRegistry entry(KEY_READ);
            if (!entry.OpenKeyReadOnly(RegistryKey() + QStringLiteral("\\Tool%1").arg(i)))
                continue;
            // A value of the wrong type counts as missing: a damaged entry
            // loses that value, never the whole list.
            TUserTool t;
            t.DisplayName = entry.ReadStringDef("DisplayName", QString());
            t.Command = entry.ReadStringDef("Command", QString());
            t.InitialFolder = entry.ReadStringDef("InitialFolder", QString());
            t.Arguments = entry.ReadStringDef("Arguments", QString());
            t.MultipleInstances = entry.ReadBoolDef("MultipleInstances", false);
            t.AskArgument = entry.ReadBoolDef("AskArgument", false);
            if (!t.Command.isEmpty())
                m_tools.push_back(t);
        }
    }
    rebuildActions();
    return readable;
}

bool TUserTools::SaveToRegistry() const
{
    TRegistry reg;
    if (reg.KeyExists(RegistryKey()))
        reg.DeleteKey(RegistryKey());
    if (!reg.OpenKey(RegistryKey(), true))
        return false;
    try {
        reg.WriteInteger("Count", GetCount());
        for (int i = 0; i < GetCount(); ++i) {
            const TUserTool &t = m_tools[size_t(i)];
            TRegistry entry;
            if (!entry.OpenKey(RegistryKey() + QStringLiteral("\\Tool%1").arg(i + 1), true))
                return false;
            entry.WriteString("DisplayName", t.DisplayName);
            entry.WriteString("Command", t.Command);
            entry.WriteString("InitialFolder", t.InitialFolder);
            entry.WriteString("Arguments", t.Arguments);
            entry.WriteBool("MultipleInstances", t.MultipleInstances);
            entry.WriteBool("AskArgument", t.AskArgument);
        }
    } catch (...) {
        return false;
    }
    return true;
}

QList<QAction *> TUserTools::CommandActions() const
{
    return m_actions;
}

bool TUserTools::Run(int index, QString *error) const
{
    if (index < 0 || index >= GetCount()) {
        *error = QStringLiteral("There is no external tool %1.").arg(index + 1);
        return false;
    }
    const TUserTool &t = m_tools[size_t(index)];
    QString reason;
    // The arguments are handed to the program as they are split; no shell
    // sees them, so a file name with ";" or "$(...)" in it stays a file name.
    if (m_starter(t.Command, QProcess::splitCommand(t.Arguments), t.InitialFolder, &reason))
        return true;
    *error = ZentFormat(App_ProgramNotAvailableFmt, {t.Command}) + (reason.isEmpty() ? QString() : u' ' + reason);
    return false;
}

void TUserTools::rebuildActions()
{
    // Shortcuts bound by the user stay with their tool position.
    QList<QKeySequence> keys;
    for (QAction *a : m_actions)
        keys << a->shortcut();
    qDeleteAll(m_actions);
    m_actions.clear();
    for (int i = 0; i < GetCount(); ++i) {
        auto *a = new QAction(m_tools[size_t(i)].DisplayName, this);
        a->setObjectName(QStringLiteral("ExternalTool%1").arg(i + 1));
        // Identifiers of the tools lie apart from those of the main window.
        a->setData(0x7000 + i + 1);
        ICommandSource::RememberDefaultShortcut(a);
        if (i < keys.size())
            a->setShortcut(keys[i]);
        connect(a, &QAction::triggered, this, [this, i] {
            QString error;
            if (!Run(i, &error) && m_onRunError)
                m_onRunError(error);
        });
        m_actions << a;
    }
}
