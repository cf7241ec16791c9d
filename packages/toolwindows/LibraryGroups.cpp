/*
 * Holds the fixed table of library groups and reads their contents from disk or the registry. A
 * group's extension text is parsed into entries, which ListFolder matches against file names; it
 * calls CheckHasFiles to drop sub-folders without a match. VBS macro files take another path:
 * their names come from registry values, and their text lines are searched for a description and
 * for Sub declarations. Apart from constants built on first use, no state is kept, so each call
 * reads afresh.
 */
#include "packages/toolwindows/LibraryGroups.h"

#include "packages/toolwindows/ToolWindowsTexts.h"
#include "platform/registry/Registry.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

using TreeNodeText::TExtensionEntry;

namespace {

// The extension includes its dot, and something must stand before it: "Engine.SYM" matches ".sym",
// but a file named just ".sym" does not.
bool hasExtension(const QString &fileName, const QStringList &extensions)
{
    for (const QString &ext : extensions)
        if (!ext.isEmpty() && fileName.endsWith(ext, Qt::CaseInsensitive) && fileName.size() > ext.size())
            return true;
    return false;
}

} // namespace

QList<TExtensionEntry> TLibraryGroup::Extensions() const
{
    // ".sym;2|.csym;4" yields two entries, ".sym" with image 2 and ".csym" with image 4.
    return TreeNodeText::ParseExtensionList(QString::fromLatin1(extensions));
}

namespace LibraryGroups {

// The table is a function-local static, built once on first use, so the pointers that Find and
// FindByCaption return stay valid while the program runs. The VBS row has no folder key and no
// extensions because its files come from RegisteredMacroFiles.
const QList<TLibraryGroup> &All()
{
    // Callback libraries are the platform's shared objects.
    static const QList<TLibraryGroup> groups{
        {rtProjects, &LibBrws_Projects, "\\Projects", ".vtproj;18", ntProject, "ProjectsExpanded", "", 18},
        {rtSymbolFiles, &LibBrws_SymbolsFiles, "\\Symbols", ".sym;2|.csym;4", ntSymbolsFile, "SymbolFilesExpanded", "", 2},
        {rtVBSMacroFiles, &LibBrws_VBSMacroFiles, "", "", ntVBSMacroFile, "VBSMacroFilesExpanded", "", 8},
        {rtStandardMacros, &LibBrws_StandardMacros, "\\Macro", ".mcr;10", ntStandardMacro, "StandardMacrosExpanded", "", 10},
        {rtXmtFiles, &LibBrws_TransmitLists, "\\RcvXmt", ".xmt;12", ntXmtFile, "XmtFilesExpanded", "", 12},
        {rtTraceFiles, &LibBrws_TraceFiles, "\\Trace", ".trc;14", ntTraceFile, "TraceFilesExpanded", "", 14},
        {rtCallbackLibraries, &LibBrws_CallbackLibraries, "\\CallbackLibraries", ".so;19", ntCallbackLibrary,
         "CallbackLibrariesExpanded", "", 19},
        {rtCANdbFiles, &LibBrws_CANdbFiles, "\\CANdbImport", ".dbc;15", ntCANdbFile, "CANdbFilesExpanded",
         "DbcAddIn6.VTAddIn", 15},
        {rtPlotterFiles, &LibBrws_PlotterFiles, "\\Plotter", ".plt;16", ntPlotterFile, "PlotterFilesExpanded",
         "Plot6.VTAddIn", 16},
        {rtPanelFiles, &LibBrws_PanelFiles, "\\Instruments", ".ipf;17", ntPanelFile, "PanelFilesExpanded",
         "GaugePanel6.VTAddIn", 17},
    };
    return groups;
}

// Null for a type without a row, such as rtUnknown, so callers must test the result.
const TLibraryGroup *Find(TTreeRootType type)
{
    for (const TLibraryGroup &g : All())
        if (g.type == type)
            return &g;
    return nullptr;
}

const TLibraryGroup *FindByCaption(const QString &caption)
{
    // Captions are resource texts resolved at each call, so the argument must be in the language
    // in use now. The comparison respects case.
    for (const TLibraryGroup &g : All())
        if (g.Caption() == caption)
            return &g;
    return nullptr;
}

bool CheckHasFiles(const QString &path, const QStringList &extensions)
{
    if (path.isEmpty() || extensions.isEmpty())
        return false;
    // The walk ends at the first match, but a tree without one is read completely. Links to
    // folders are not followed, which keeps circular links from trapping it.
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (hasExtension(it.next(), extensions))
            return true;
    return false;
}

QList<TLibraryEntry> ListFolder(const QString &path, const QList<TExtensionEntry> &extensions, bool includeFolders)
{
    QList<TLibraryEntry> files;
    // An empty path must stop here, since QDir would take it as the current working directory.
    if (path.isEmpty())
        return files;
    const QDir dir(path);
    QStringList wanted;
    for (const TExtensionEntry &e : extensions) {
        // An entry with a negative image is left out of wanted too, so a folder holding only such
        // files is not listed either.
        if (e.extension.isEmpty() || e.image < 0)
            continue;
        wanted << e.extension;
        for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString name = info.fileName();
            if (!hasExtension(name, {e.extension}))
                continue;
            // The caption loses exactly the matched extension: "Engine.csym" has 11 characters,
            // minus 5 for ".csym" leaves "Engine".
            files.append({name.left(name.size() - e.extension.size()), name, info.absoluteFilePath(), e.image, false});
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Captions equal even in case, as from "a.sym" and "a.csym", keep the order of the extension
    // list because the sort is stable.
    std::stable_sort(files.begin(), files.end(), [&](const TLibraryEntry &a, const TLibraryEntry &b) {
        const int c = collator.compare(a.caption, b.caption);
        return c != 0 ? c < 0 : a.caption < b.caption;
    });
    if (!includeFolders)
        return files;
    QList<TLibraryEntry> result;
    QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    std::sort(folders.begin(), folders.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &name : folders) {
        const QString full = dir.absoluteFilePath(name);
        // The check looks at all depths, so a folder whose only match lies several levels down
        // still appears and can be unfolded towards it.
        if (CheckHasFiles(full, wanted))
            result.append({name, name, full, 0, true});
    }
    return result + files;
}

QStringList RegisteredMacroFiles(const QString &macrosKey)
{
    QStringList files;
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(macrosKey))
        return files;
    for (const QString &name : reg.GetValueNames()) {
        QString text;
        // The try block sits inside the loop, so a value that cannot be read as text skips only
        // itself and the remaining names are still examined.
        try {
            text = reg.ReadString(name);
        } catch (const std::exception &) {
            continue;   // a value of another kind names no macro file
        }
        if (!text.isEmpty() && !text.startsWith(QLatin1Char('0')) && QFileInfo(name).isFile())
            files << name;
    }
    return files;
}

QString MacroFileDescription(const QStringList &lines)
{
    static const QString kMark = QStringLiteral("'FILE DESCRIPTION:");
    if (lines.size() < 2 || !lines.first().toUpper().contains(kMark))
        return {};
    // The mark is 18 characters long. The rest is not trimmed: "'File description: Engine tests"
    // returns " Engine tests" with its leading blank.
    return lines.first().mid(18);
}

QList<TLibraryMacroCommand> MacroCommands(const QStringList &lines)
{
    // A declaration: optional Public/Private, "Sub", the name, and either
    // nothing or an empty argument list, then only a comment.
    static const QRegularExpression kSub(
        QStringLiteral("^\\s*(?:(?:public|private)\\s+)?sub\\s+([A-Za-z][A-Za-z0-9_]*)\\s*(\\(\\s*\\))?\\s*(?:'.*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the beginning of the name counts: "Application_Start" is dropped, "MyApplication_Start"
    // stays.
    static const QRegularExpression kEvent(QStringLiteral("^(application|mivoclient|j1939node)_"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QString kDescription = QStringLiteral("'DESCRIPTION:");
    QList<TLibraryMacroCommand> commands;
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = kSub.match(lines[i]);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        if (kEvent.match(name).hasMatch())
            continue;
        TLibraryMacroCommand command{name, {}};
        // Only the line directly below is examined, so a blank line in between leaves the comment
        // empty. The bound covers a declaration on the last line.
        if (i + 1 < lines.size()) {
            const QString next = lines[i + 1].trimmed();
            if (next.toUpper().startsWith(kDescription))
                command.comment = next.mid(kDescription.size()).trimmed();
        }
        commands.append(command);
    }
    return commands;
}

QStringList ReadLines(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable file and an empty one give the same result, so callers cannot tell them apart.
    // Text mode turns CR LF into a single line end.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

} // namespace LibraryGroups
