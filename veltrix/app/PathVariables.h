// The path variables "$(Name)" of stored folders and file settings and of the
// external tools' arguments, with their expander and the collapser that turns
// a path back into a variable form. Stored settings hold the variable forms,
// so that they survive moving a user's folders. The names and their order are
// those of ArgumentVariables; the values come from a source that the
// application sets (the values of the moment: active document, project,
// library folders, the program's own folders).
#pragma once

#include <QString>

#include <bitset>
#include <functional>

class TPathVariables
{
public:
    // The variables by their number in ArgumentVariables.
    enum Variable : int {
        CurDir, FileDir, FileExt, FileName, FilePath, CurDevice, PrjFile, PrjDir, PrjPath, MainHWnd, DefPrjDir,
        LibDir, LibSymDir, LibMacroDir, LibVBSMacroDir, LibXmtDir, LibTraceDir, Desktop, MyDocsDir, CommonDocsDir,
        AppDir, Version, Platform, AppDataDir, DebugLogFile, Copyright, VariableCount
    };
    using TSet = std::bitset<VariableCount>;
    // The value of a variable for a file (empty: the active document's);
    // the trailing path delimiter is taken off by the expander.
    using TValueSource = std::function<QString(Variable variable, const QString &file)>;

    // A value that holds its own variable form (directly or through others)
    // never settles; the expansion stops after this many passes.
    static constexpr int kMaxPasses = 16;
    // A value that holds its own form more than once doubles (or more) the
    // text at each pass; the expansion stops once the text is this long.
    static constexpr qsizetype kMaxLength = 32768;

    explicit TPathVariables(TValueSource source = {}) : m_source(std::move(source)) {}

    // The one the program's settings use; none until the application sets it.
    static TPathVariables *Instance();
    static void SetInstance(TPathVariables *variables);

    static QString Form(Variable variable);                 // "$(LibDir)"
    static TSet All() { return TSet().set(); }
    static TSet Of(std::initializer_list<Variable> variables);
    // "AppDir" to "Copyright": what texts shown to the user may hold.
    static TSet ProgramInformation();

    QString Value(Variable variable, const QString &file = QString()) const;

    // Repeated passes over the variables not excluded until nothing changes
    // (at most kMaxPasses); the older library names stay as they are.
    QString ExpandArgumentVariables(const QString &text, const TSet &excluded = TSet()) const;
    // A stored path: the variables expanded and, where the text held any,
    // the backslashes of the settings written as this system's separator
    // ("$(MyDocsDir)\Veltrix 6" is "<documents>/Veltrix 6", never a folder
    // named with a backslash).
    QString ExpandPath(const QString &text, const TSet &excluded = TSet()) const;
    QString ExpandSelectedArgumentVariables(const QString &text, const TSet &used) const;
    // The first variable (in table order, not excluded) whose non-empty value
    // is a leading part of path, without regard to case: its form followed by
    // the rest; else the path as it is. A plain prefix test: "Documents2"
    // collapses to "$(MyDocsDir)2".
    QString CollapseToArgumentVariable(const QString &path, const TSet &excluded = TSet()) const;
    // One pass for a tool's argument or folder, for that file, the older
    // library names ("DefSymDir" ...) included; values are not searched for
    // further variables, and unknown forms stay as they are.
    QString ExpandToolText(const QString &text, const QString &file) const;

private:
    // The variable of a name (the older library names included); -1 when none.
    static int variableOfName(const QString &name);
    static bool replaceAll(QString &text, const QString &form, const QString &value);
    QString expand(const QString &text, const TSet &used) const;

    TValueSource m_source;
};
