/*
 * Builds the two variable menus as flat item lists and edits texts that contain variables. Both
 * menus are put together from the small item makers below and end with the same directories
 * submenu, so a change there reaches both. The lists are built on first use and then shared by
 * reference for the rest of the program.
 */
#include "packages/dialogs/ToolVariables.h"

#include "packages/dialogs/ExtDialogsTexts.h"

#include <QRegularExpression>

namespace ToolVariables {

namespace {

// Keeps the address of the text record, not the text, so the record must outlive the menus.
TToolVariableItem var(int number, const TResStringRec &text) { return {TToolVariableItem::ikVariable, number, &text}; }
TToolVariableItem sep() { return {TToolVariableItem::ikSeparator, -1, nullptr}; }
TToolVariableItem begin(const TResStringRec &text) { return {TToolVariableItem::ikSubmenuBegin, -1, &text}; }
TToolVariableItem end() { return {TToolVariableItem::ikSubmenuEnd, -1, nullptr}; }

// A submenu is not nested but marked by its begin and end items, which have to stay paired; var()
// calls between them become its entries.
QVector<TToolVariableItem> defaultDirectories()
{
    return {begin(DlgTools_MenuArgsDefaultDirs), var(17, DlgTools_MenuArgsDesktop),
            var(18, DlgTools_MenuArgsMyDocuments), var(19, DlgTools_MenuArgsCommonDocuments), sep(),
            var(10, DlgTools_MenuArgsProjects), var(11, DlgTools_MenuArgsLibrary),
            var(12, DlgTools_MenuArgsSymbolsFiles), var(13, DlgTools_MenuArgsMacros),
            var(14, DlgTools_MenuArgsVBSMacros), var(15, DlgTools_MenuArgsTransmitLists),
            var(16, DlgTools_MenuArgsTraceFiles), end()};
}

} // namespace

const QVector<TToolVariableItem> &ArgumentsMenu()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const QVector<TToolVariableItem> items = [] {
        QVector<TToolVariableItem> v{var(4, DlgTools_MenuArgsFilePath), var(1, DlgTools_MenuArgsFileDir),
                                     var(3, DlgTools_MenuArgsFileName), var(2, DlgTools_MenuArgsFileExt), sep(),
                                     var(0, DlgTools_MenuArgsCurrentDir), sep(), var(5, DlgTools_MenuArgsCurDevice),
                                     sep(), var(6, DlgTools_MenuArgsPrjFile), var(7, DlgTools_MenuArgsPrjDir),
                                     var(8, DlgTools_MenuArgsPrjPath), sep()};
        return v + defaultDirectories();
    }();
    return items;
}

const QVector<TToolVariableItem> &DirectoryMenu()
{
    static const QVector<TToolVariableItem> items = [] {
        QVector<TToolVariableItem> v{var(1, DlgTools_MenuArgsFileDir), var(3, DlgTools_MenuArgsFileName), sep(),
                                     var(0, DlgTools_MenuArgsCurrentDir), sep(), var(7, DlgTools_MenuArgsPrjDir),
                                     sep()};
        return v + defaultDirectories();
    }();
    return items;
}

bool HasVariable(const QString &text)
{
    // Matches anywhere in the text: "-f $(FilePath)" counts, while "$()" and "$(A1)" do not.
    static const QRegularExpression pattern(QStringLiteral("\\$\\([A-Za-z]+\\)"));
    return pattern.match(text).hasMatch();
}

// Inserting "X" into "ab" at caret 1 gives "a$(X)b" and moves the caret to 1 + 4 = 5. The text
// passed in is unchanged; caret must not be null.
QString Insert(const QString &text, int *caret, const QString &name)
{
    const int at = qBound(0, *caret, int(text.size()));
    const QString variable = QStringLiteral("$(%1)").arg(name);
    *caret = at + int(variable.size());
    return text.left(at) + variable + text.mid(at);
}

} // namespace ToolVariables
