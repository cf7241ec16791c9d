// The library browser's groups and what it reads from disk without a window:
// the folder listing of a group (folders holding matching files first, then
// the files), the existence check of collapsed groups, the registered VBS
// macro files and the macro commands of one of them.
#pragma once

#include "common/ZentResourceStrings.h"
#include "packages/toolwindows/TreeNodeData.h"

#include <QList>
#include <QString>
#include <QStringList>

enum TTreeRootType : std::uint8_t {
    rtUnknown, rtProjects, rtSymbolFiles, rtVBSMacroFiles, rtStandardMacros, rtXmtFiles, rtTraceFiles,
    rtCallbackLibraries, rtCANdbFiles, rtPlotterFiles, rtPanelFiles
};

struct TLibraryGroup
{
    TTreeRootType type;
    const TResStringRec *caption;
    const char *folderKey;      // below the settings root; empty for the registered VBS list
    const char *extensions;     // "ext;image|ext;image"
    TTreeNodeType nodeKind;
    const char *expandedValue;
    const char *addIn;          // ProgID that must be connected, or empty
    int image;
    QString Caption() const { return ZentGetResourceString(*caption); }
    QList<TreeNodeText::TExtensionEntry> Extensions() const;
};

// One file or folder of a listing.
struct TLibraryEntry
{
    QString caption;    // file name without extension, or the folder name
    QString fileName;   // with extension
    QString fullPath;
    int image = 0;
    bool folder = false;
    bool operator==(const TLibraryEntry &o) const
    {
        return caption == o.caption && fullPath == o.fullPath && image == o.image && folder == o.folder;
    }
};

// One macro command of a VBS macro file.
struct TLibraryMacroCommand
{
    QString name;
    QString comment;
};

namespace LibraryGroups {

// In the order of the tree: the seven fixed groups, then the add-in groups.
const QList<TLibraryGroup> &All();
const TLibraryGroup *Find(TTreeRootType type);
// The group whose caption is exactly the text, else null.
const TLibraryGroup *FindByCaption(const QString &caption);

// Whether the folder or any folder below it holds a file of one of the
// extensions (case ignored); stops at the first one found.
bool CheckHasFiles(const QString &path, const QStringList &extensions);
// Sub-folders that hold matching files (sorted ignoring case), then the
// matching files (sorted by caption, case only breaking ties). An extension
// matches whole: ".symx" is no ".sym".
QList<TLibraryEntry> ListFolder(const QString &path, const QList<TreeNodeText::TExtensionEntry> &extensions,
                                bool includeFolders);

// The registered VBS macro files: each value of the key names a file, listed
// when the file exists and its text is not empty and does not begin with "0".
QStringList RegisteredMacroFiles(const QString &macrosKey);
// "'File description:" on the first of at least two lines.
QString MacroFileDescription(const QStringList &lines);
// The commands read from a macro file's text, for a file the program has not
// loaded (a loaded file's own command list decides otherwise): every
// Sub without arguments that is no event procedure (Application_,
// MivoClient_ and J1939Node_ handlers); Functions, calls, comments and text
// after a comment mark are not declarations. A "'Description:" line after
// the declaration is its comment.
QList<TLibraryMacroCommand> MacroCommands(const QStringList &lines);
// The text lines of a file; empty when it cannot be read.
QStringList ReadLines(const QString &fileName);

} // namespace LibraryGroups
