// The kinds of project items: their kind texts, file elements and rules.
#pragma once

#include <QString>

enum class TProjectItemKind {
    File,
    PhysicalFolder,
    VirtualFolder,
    Connection,
    Connections,
    MessageFilter,
    MessageFilters,
    MessageFilterItem,
    ReceiveList,
    TransmitList,
    TransmitListItem,
    FileConfiguration,
    Macros,
    Macro,
    Signals,
    Signal,
    Timings,
    Shortcuts,
    Shortcut,
    Unknown
};

// How a kind names its items.
enum class TNameMode {
    None,    // no name; the item answers "noname"
    Stored,  // kept as attribute "Name"
    Derived  // taken from the file path, not stored
};

// Which new names a kind accepts for its items.
enum class TRenameRule {
    Never,
    UniqueAmongSiblings,  // connections and message filters
    UniqueAmongChildren,  // folders: none of its own children may have the name
    FileOnDisk            // files: renamed on disk
};

struct TProjectItemKindInfo {
    TProjectItemKind kind;
    const char *text;         // canonical kind text
    const char *element;      // element name in the project file; null when never stored
    TNameMode nameMode;
    TRenameRule renameRule;
    bool container;           // creates its child collection with the item
    const char *privileged;   // attribute written first, or null
};

namespace ProjectItemKinds {
const TProjectItemKindInfo &info(TProjectItemKind kind);
// Kind of a kind text, compared without regard to case; Unknown when none.
TProjectItemKind fromText(const QString &text);
QString text(TProjectItemKind kind);
// Kind of an element name of the project file (exact), Unknown when none.
TProjectItemKind fromElement(const QString &element);
// Whether items of kind `child` may be added below an item of kind `parent`.
bool accepts(TProjectItemKind parent, TProjectItemKind child);
bool isMacroFile(const QString &path);
}
