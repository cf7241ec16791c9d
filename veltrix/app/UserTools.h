// The external tools: programs the user starts from the main program's tools
// menu (the suite's symbol editor, nets configuration and driver status tool
// by default). Each tool is a command action "ExternalTool<n>" that starts its
// program with its arguments in its initial folder. The list lives in the
// registry below "Software\Zent\Veltrix\6.0\Tools".
#pragma once

#include "veltrix/app/CommandSource.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct TUserTool {
    QString DisplayName;
    QString Command;          // the program's full path
    QString InitialFolder;
    QString Arguments;        // split like a shell would, but never run by one
    bool MultipleInstances = false;
    bool AskArgument = false;
};

class TUserTools : public QObject, public ICommandSource
{
    Q_OBJECT
public:
    // Starts a program without waiting; false with *error when it cannot.
    using TStarter = std::function<bool(const QString &program, const QStringList &args, const QString &folder,
                                        QString *error)>;
    explicit TUserTools(QObject *parent = nullptr);
    ~TUserTools() override;

    static QString RegistryKey();
    int GetCount() const { return int(m_tools.size()); }
    const TUserTool &Tool(int index) const { return m_tools[size_t(index)]; }
    void Add(const TUserTool &tool);
    void SetTool(int index, const TUserTool &tool);
    // The index of the first tool whose command names that program (its file
    // name, without regard to case and to an ".exe" ending); -1 when none.
    int FindExe(const QString &programName) const;
    // A command's program name without folder and ".exe" ("SymEdit").
    static QString ProgramBaseName(const QString &command);

    // Reads the list; a tool entry without a command is skipped. False when
    // the list itself cannot be read (then it is empty and must not be
    // written over, so that the user's tools are not lost unasked).
    bool LoadFromRegistry();
    bool SaveToRegistry() const;

    QList<QAction *> CommandActions() const override;
    // Starts tool `index`; false with *error (naming the program) when it cannot start.
    bool Run(int index, QString *error) const;
    void SetStarter(TStarter starter) { m_starter = std::move(starter); }
    // Where a tool that cannot start reports (the application's message box).
    void SetOnRunError(std::function<void(const QString &)> report) { m_onRunError = std::move(report); }

private:
    std::vector<TUserTool> m_tools;
    QList<QAction *> m_actions;
    TStarter m_starter;
    std::function<void(const QString &)> m_onRunError;
    void rebuildActions();
};
