// What the tree tool windows hang on their nodes: the node kinds and states
// both trees share, the project manager's node data, and the text rules of
// node data (comments, extension lists of library folders, identifier texts
// of symbols).
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

class QObject;
class TProjectItem;

enum TTreeNodeType : std::uint8_t {
    ntRootNode, ntProject, ntProjectItem, ntMacros, ntVBSMacroFile, ntVBSMacro, ntStandardMacro,
    ntSymbolsFile, ntSymbols, ntSymbol, ntMultiplexer, ntVariable, ntActiveSymbols, ntSignals, ntSignal,
    ntVirtualSignal, ntShortcuts, ntShortcut, ntXmtFile, ntTraceFile, ntCallbackLibrary, ntPlotterFile,
    ntPanelFile, ntCANdbFile, ntFolder
};

enum TTreeNodeState : std::uint8_t { nsDefault, nsInvalid, nsActive };

namespace TreeNodeText {

// Each tab at 1-based position p becomes (p mod 4) blanks, or one blank when
// p is a multiple of 4; every other character stays.
QString ExpandTabs(const QString &text);
// The library browser's comments: blanks and control characters trimmed at
// both ends, then tabs expanded.
QString TrimAndExpandTabs(const QString &text);

// One entry of a library folder's extension list ("ext;image|ext;image").
struct TExtensionEntry
{
    QString extension;
    int image = -1;
    bool operator==(const TExtensionEntry &o) const { return extension == o.extension && image == o.image; }
};
// An entry without both parts reads as an empty extension with image -1; an
// image that is no number reads as -1.
QList<TExtensionEntry> ParseExtensionList(const QString &list);
QString FormatExtensionList(const QList<TExtensionEntry> &entries);

// The identifier texts of a symbol with the identifiers low to high.
QString CanIdText(std::uint32_t low, std::uint32_t high);
QString CanIdHexText(std::uint32_t low, std::uint32_t high, bool extended);
// The caption of a symbol node: name and identifier(s) in hexadecimal.
QString SymbolCaption(const QString &name, std::uint32_t low, std::uint32_t high, bool extended);

} // namespace TreeNodeText

// The data of one node of the project manager. References hold no count:
// the project and the application keep the objects alive while the project
// is bound, and the project manager's events drop nodes whose objects go.
class TPrjMngrTreeNodeData
{
public:
    // A project item's node: a file item takes its full name, size and date,
    // or the state nsInvalid when the file does not exist.
    TPrjMngrTreeNodeData(TTreeNodeType type, TProjectItem *item);
    // A node of an application object (symbols, signals, macros).
    TPrjMngrTreeNodeData(TTreeNodeType type, QObject *object, const QString &data = QString(),
                         const QString &fullName = QString());

    TTreeNodeType Type() const { return m_type; }
    TProjectItem *Item() const { return m_item; }
    QObject *Object() const { return m_object; }
    void SetObject(QObject *object) { m_object = object; }
    const QString &DataString() const { return m_strData; }
    const QString &FullName() const { return m_strFullName; }
    void SetFullName(const QString &name) { m_strFullName = name; }
    QString FileName() const;
    QString FileExt() const;
    const QDateTime &FileDate() const { return m_FileDate; }
    const QString &FileSize() const { return m_strFileSize; }
    const QString &Comment() const { return m_strComment; }
    // Tabs expanded, not trimmed.
    void SetComment(const QString &text) { m_strComment = TreeNodeText::ExpandTabs(text); }
    TTreeNodeState State() const { return m_state; }
    void SetState(TTreeNodeState state) { m_state = state; }
    std::uint8_t ID() const { return m_bID; }
    void SetID(std::uint8_t id) { m_bID = id; }
    // Project items have no comment of their own.
    void Update();

private:
    TProjectItem *m_item = nullptr;
    QObject *m_object = nullptr;
    QString m_strFullName;
    QString m_strData;
    TTreeNodeType m_type;
    QString m_strComment;
    TTreeNodeState m_state = nsDefault;
    std::uint8_t m_bID = 0;
    QDateTime m_FileDate;
    QString m_strFileSize;
};
