// The user tools: programs the user starts from the main program's tools
// menu, the tools window and by shortcut (the suite's symbol editor, nets
// configuration and driver status tool by default). The list lives in the
// registry below "Software\Zent\Veltrix\6.0\Tools", one group of values per
// tool ("DisplayName#0", "Command#0" ...). Sixteen actions "UserTool1" to
// "UserTool16" (command ids 520 to 535) stand for the first sixteen tools;
// those beyond the list are hidden.
#pragma once

#include "veltrix/app/CommandSource.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct TUserTool {
    QString DisplayName;      // may hold "&" for a menu accelerator
    QString Command;          // the program file as entered (never expanded)
    QString InitialFolder;    // may hold path variables; empty: our current folder
    QString Arguments;        // split into arguments, then expanded per argument
    bool MultipleInstances = true;
    bool AskArgument = false;
};

class TUserTools : public QObject, public ICommandSource
{
    Q_OBJECT
public:
    static constexpr int kActionCount = 16;
    static constexpr int kFirstCommandId = 520;

    // Starts a program without waiting; false with *error and the system's
    // *errorCode (0 when there is none) when it cannot.
    using TStarter = std::function<bool(const QString &program, const QStringList &args, const QString &folder,
                                        QString *error, int *errorCode, qint64 *processId)>;
    // Whether a process started earlier still runs.
    using TIsRunning = std::function<bool(qint64 processId)>;
    // Lets the user edit the argument text before a start; false: Cancel.
    using TAskArguments = std::function<bool(QString *arguments, const TUserTool &tool)>;
    // The expansion of a tool's argument or folder for the given file.
    using TExpand = std::function<QString(const QString &text, const QString &file)>;

    explicit TUserTools(QObject *parent = nullptr);
    ~TUserTools() override;

    static QString RegistryKey();
    int GetCount() const { return int(m_tools.size()); }
    const TUserTool &Tool(int index) const { return m_tools[size_t(index)].tool; }
    void Add(const TUserTool &tool);
    void SetTool(int index, const TUserTool &tool);
    void Remove(int index);
    void Clear();
    // Replaces the whole list (the external tools dialog's OK), one change.
    void SetTools(const std::vector<TUserTool> &tools);
    // The text with its variables expanded for the active document.
    QString ExpandText(const QString &text) const;
    // The first tool whose command names that program (its file name,
    // without regard to case and to an ".exe" ending); -1 when none.
    int FindExe(const QString &programName) const;
    // The first tool whose command equals it without regard to case; -1 when none.
    int Find(const QString &command) const;
    // A command's program name without folder and ".exe" ("SymEdit").
    static QString ProgramBaseName(const QString &command);

    // Reads the list. False when a tool could not be read (it is left out)
    // or the list itself is damaged: then nothing may write the list over
    // unasked, so that the user's tools are not lost. Reads the layout of
    // earlier builds (one subkey per tool) once and writes it in the current one.
    bool LoadFromRegistry();
    bool SaveToRegistry() const;

    // The sixteen actions; an action's index is its tool's position.
    QList<QAction *> CommandActions() const override;
    // Captions, visibility and icons of the actions after the list changed.
    void UpdateActions();
    // "UserTool<n>" and, from earlier builds, "ExternalTool<n>"; null when none.
    QAction *FindAction(const QString &name) const;

    // Starts tool `index` for the file (the active document; may be empty).
    // False with *error (naming the program and the reason) when it cannot
    // start; also false, without an error, when the user cancelled or a
    // single-instance tool still runs (its window is brought up instead).
    bool Run(int index, const QString &file, QString *error);
    // Run, with a failure told where SetOnRunError says.
    void RunAndReport(int index, const QString &file);
    void SetStarter(TStarter starter) { m_starter = std::move(starter); }
    void SetIsRunning(TIsRunning isRunning) { m_isRunning = std::move(isRunning); }
    // Brings up the window of a single-instance tool that still runs.
    void SetActivateWindow(std::function<bool(qint64 processId)> activate) { m_activate = std::move(activate); }
    void SetAskArguments(TAskArguments ask) { m_ask = std::move(ask); }
    void SetExpander(TExpand expand) { m_expand = std::move(expand); }
    // The active document's full file name, handed to a tool started by its action.
    void SetActiveDocument(std::function<QString()> activeDocument) { m_activeDocument = std::move(activeDocument); }
    // Where a tool that cannot start reports (the application's message box).
    void SetOnRunError(std::function<void(const QString &)> report) { m_onRunError = std::move(report); }

signals:
    // After any change of the list.
    void ToolsChanged();

private:
    void logStartFailure(const QString &command, const QString &reason, int code) const;
    struct TEntry {
        TUserTool tool;
        qint64 lastProcessId = 0;
    };
    bool loadEarlierLayout();
    void changed();

    std::vector<TEntry> m_tools;
    QList<QAction *> m_actions;
    TStarter m_starter;
    TIsRunning m_isRunning;
    std::function<bool(qint64)> m_activate;
    TAskArguments m_ask;
    TExpand m_expand;
    std::function<QString()> m_activeDocument;
    std::function<void(const QString &)> m_onRunError;
};
