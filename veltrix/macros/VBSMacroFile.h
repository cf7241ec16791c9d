// TVBSMacroFile: one VBS macro file (.vtm). It holds the file's lines and
// description and, while enabled, a main-thread code module for calls that
// must return at once (event procedures, Subs called with a parameter). Its
// parameterless Subs become macro commands, its Subs named
// Application_/MivoClient_/J1939Node_<Event> bind to the application's
// events. A macro the user starts runs on a worker (TVBSMacroThread) over a
// copy of the lines. A load or run error names file, line and column and
// offers the editor; either way the file stays enabled and listed, and is
// read again when it runs or changes after it was mended.
#pragma once

#include "common/AutomationSlot.h"
#include "veltrix/macros/MacroFile.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class TVBSCodeModule;
class TVBSMacroThread;

struct TVBSMacroCommand {
    QString name;       // the Sub's name, also the caption
    QString category;   // VBSMacro_MacroCategory
    QString hint;       // "|" and the Sub's description
    int tag = 0;        // the keyboard map's command identifier, 0 none
};

class TVBSMacroFile : public TMacroFile
{
public:
    static constexpr const char *kMacrosKey = "Software\\Zent\\Veltrix\\6.0\\Macros";

    explicit TVBSMacroFile(const QString &fullName);
    ~TVBSMacroFile() override;

    // Reads the file again (text, date, description) and, while a code
    // module exists, loads it anew; false when the file does not exist.
    bool Update() override;

    QString Description() const { return m_strDescription; }
    const QStringList &Code() const { return m_code; }
    const QList<TVBSMacroCommand> &Commands() const { return m_actions; }
    bool IsEnabled() const { return m_iCodeModule != nullptr; }
    void SetEnabled(bool value);
    TVBSCodeModule *CodeModule() const { return m_iCodeModule.get(); }

    // A Sub of that name (case ignored) without result and with exactly argCount arguments.
    bool ContainsProc(const QString &name, int argCount) const;
    // Starts procName on a worker (async), or calls it here with the
    // parameter, a script error then raising EScriptError.
    bool Run(const QString &procName, const QString &param, bool async);
    using TMacroFile::Run;

    // The file's IVTVBSMacroFile (AutoVBSMacroFile.h), disconnected when the file goes.
    TAutomationSlot &automation() { return m_auto; }

    void SaveEnabledState() const;
    void RemoveEnabledState() const;
    void ResetAllActionShortcuts() {}

    // What a failed run left: the 0-based line (-1: none), the 1-based
    // column (0: none) and the description.
    struct TRunError {
        int line = -1;
        int column = 0;
        QString description;
    };
    // One message with the 1-based line; Yes opens the editor there.
    void ShowRunError(const TRunError &error);

    // The layout conventions of a macro file's text.
    static QString FileDescription(const QStringList &lines);
    static int GetProcLine(const QStringList &lines, const QString &name);
    static QString SubDescription(const QStringList &lines, int subLine);

protected:
    QThread *CreateThread() override;
    void BreakThread(QThread *thread) override;
    // Shows a failed run's message once the worker has ended: shown while
    // the worker waits, a Yes that reopens the file in the editor reloads
    // it, which stops the run and so waits for the worker that waits for
    // the message.
    void ThreadFinished() override;

private:
    void LoadCode();
    bool ReportLoadError(const QString &message, int line, int column);
    void BindProcedures();
    void DropCodeModule();
    bool AskReload() const;

    std::unique_ptr<TVBSCodeModule> m_iCodeModule;
    QString m_strDescription;
    QList<TVBSMacroCommand> m_actions;
    QStringList m_code;
    QString m_strProcName;
    QString m_strParam;
    bool m_loadRequested = false;   // enabling: load the code module
    std::optional<TRunError> m_runError;   // of the run that is ending
    bool m_reportingLoadError = false;
    bool m_codeLoaded = false;       // the module holds the file's code (no load error)
    TAutomationSlot m_auto;          // last: disconnected before the rest goes
};
