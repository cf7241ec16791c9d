// The project manager's commands on the selected node, without widgets:
// which menu a node gets, renaming in place, removing, the symbol editor
// and deactivating symbols. What needs the user or the application goes
// through TProjectManagerCommandHost.
#pragma once

#include "packages/toolwindows/ProjectManagerModel.h"

#include <QStringList>

#include <functional>

struct IDispatch;
class QFontMetrics;

// What the application knows of a connection or message filter by name.
struct TPrjMngrItemState
{
    bool found = false;
    bool enabled = false;
    bool hasFilter = false;   // connections only
};

// True when the object publishes a writable "Name" property.
bool IsObjectNameWriteable(IDispatch *object);

struct TProjectManagerCommandHost
{
    // A Yes/No question; true for Yes.
    std::function<bool(const QString &instruction, const QString &content)> confirm;
    // Closes the open document of a file, asking to save it; false when the
    // user cancelled (the file then stays in the project).
    std::function<bool(const QString &fullName)> closeDocument;
    // The names of the connections that use the symbols of a file, and the
    // release of those symbols from them.
    std::function<QStringList(const QString &fullName)> symbolsUsers;
    std::function<void(const QString &fullName)> releaseSymbols;
    // The folder of the program's own executables (the symbol editor's).
    std::function<QString()> programFolder;
    std::function<void(const QString &message)> showError;
    // A warning box with OK.
    std::function<void(const QString &message)> showWarning;
    // Opens a file item's document.
    std::function<void(const QString &fullName)> openFile;
    // The application's commands on a connection or message filter by its
    // name: "ChangeConnection", "EnableConnection", "DisableConnection",
    // "EditConnectionMessageFilter", "EditMessageFilter",
    // "EnableMessageFilter", "DisableMessageFilter",
    // "DuplicateMessageFilter", and "AddConnection" and "AddMessageFilter"
    // (without a name).
    std::function<void(const QString &command, const QString &name)> itemCommand;
    // Starts that file's own Sub, or a standard macro file (empty Sub).
    std::function<void(const QString &macroFile, const QString &sub)> runMacro;
    // Opens a macro file in the editor, at the Sub when one is named.
    std::function<void(const QString &macroFile, const QString &sub)> editMacro;
    // Adds a signal (its full name) to the watch window.
    std::function<void(const QString &signalName)> watchSignal;
    // Applies a file (activates symbols, loads macros).
    std::function<void(const QString &fullName)> applyFile;
    // Shows a folder in the desktop's file manager.
    std::function<void(const QString &folder)> openFolder;
    // Runs a command of the program by name ("AddNewItem", "AddConnection",
    // "AddMessageFilter", "ProjectSettings", "ShowProperties").
    std::function<void(const QString &command)> executeCommand;
    // Creates and binds a new project (New while none is bound).
    std::function<void()> newProject;
    // The one existing file to add, chosen by the user in a dialog of that
    // title that offers the program's document types and opens in the given
    // folder; empty when cancelled.
    std::function<QString(const QString &title, const QString &folder)> chooseFile;
    // The application's connection (false) or message filter (true) of a
    // name, for the Enable/Disable entries of their menus.
    std::function<TPrjMngrItemState(bool messageFilter, const QString &name)> itemState;
    // Whether the item's automation object lets its name be written; unset:
    // files, virtual folders, connections and filters.
    std::function<bool(const TProjectItem *item)> nameWriteable;
    // The file and the element ("symbol.mux.variable") of a symbol,
    // multiplexer or variable node's object, for the symbol editor.
    std::function<QStringList(QObject *object)> symbolFileAndElement;
};

class TProjectManagerCommands
{
public:
    explicit TProjectManagerCommands(TProjectManagerModel &model) : m_model(model) {}
    void SetHost(TProjectManagerCommandHost host) { m_host = std::move(host); }

    // The actions of a node's context menu in order; "-" separates groups.
    // Entries that do not apply to the node (Enable on an enabled
    // connection, Rename of a fixed name, Run on a file of Subs) are left out.
    QStringList MenuActions(const TProjectTreeNode *node) const;
    // Whether an action can run now on the node (menus and toolbar).
    bool IsActionEnabled(const QString &action, const TProjectTreeNode *node) const;
    // A connection of the application uses the symbols of the file.
    bool IsSymbolsFileActive(const QString &fullName) const;
    // The file and element the symbol editor opens for a node; empty file
    // when the node has none.
    QStringList SymbolEditorTarget(const TProjectTreeNode *node) const;

    // In-place rename: whether the node's caption may be edited, the text the
    // edit starts with, and the commit (renames the project or the item).
    bool CanRename(const TProjectTreeNode *node) const;
    QString RenameText(const TProjectTreeNode *node) const;
    // The Rename command on a file item whose file is missing says so
    // (the name itself stays locked); true when it warned.
    bool WarnIfFileMissing(const TProjectTreeNode *node) const;
    bool CommitRename(TProjectTreeModel *tree, TProjectTreeNode *node, const QString &text);

    // Removes the node's item after confirming; an open document of a file
    // is closed first, and cancelling its save keeps the item.
    bool RemoveSelected(const TProjectTreeNode *node);

    // A path cut to a width for a message: the file name whole, an ellipsis
    // in the middle of the folders.
    static QString ShortenedPath(const QString &path, const QFontMetrics &metrics, int width);

    // The symbol editor: its program, its arguments for a file and an
    // optional element, and its start (the error text, or empty).
    QString SymEditProgram() const;
    static QStringList SymEditArguments(const QString &file, const QString &element);
    // The element of a qualified name: the part behind its first ".".
    static QString ElementOfQualifiedName(const QString &qualifiedName);
    QString StartSymEdit(const QString &file, const QString &element) const;
    // The same with the program folder given; the error text, or empty.
    static QString StartSymEditIn(const QString &folder, const QString &file, const QString &element);

    // The default action of a node (double click, "Open"): a file item
    // opens, a connection or filter shows its dialog, a Sub or standard
    // macro runs. False when the node has none.
    bool OpenNode(const TProjectTreeNode *node);
    // Enter's part of it: project items only (a file opens, a connection or
    // filter shows its dialog); false for every other node.
    bool OpenProjectItem(const TProjectTreeNode *node);
    // "Open" on an active symbol file: its document (the host activates a
    // window that shows it already).
    bool EditSymbols(const TProjectTreeNode *node);
    // Runs a Sub of its own file or a standard macro file directly.
    bool RunMacro(const TProjectTreeNode *node);
    bool EditMacro(const TProjectTreeNode *node);
    bool WatchSignal(const TProjectTreeNode *node);
    bool ApplyFile(const TProjectTreeNode *node);
    // Connection and filter commands on the node's item (by its name).
    bool ItemCommand(const QString &command, const TProjectTreeNode *node);
    // New: a new item of the project, or a new project while none is bound.
    void ItemNew();
    // The program's commands behind AddConnection, AddMessageFilter,
    // ProjectSettings and ItemProperties; false for another name or when a
    // project is needed and none is bound.
    bool HostCommand(const QString &action);
    // The project's folder in the file manager; false without one.
    bool OpenProjectFolder();
    // Adds a chosen file to the node's folder, to the folder of the node's
    // file, or to the project. The dialog opens in the current folder, where
    // the user last chose a file. 1 when a file was added.
    int AddFile(const TProjectTreeNode *node);
    // A new virtual folder in the node's folder, or in the project for the
    // project node; none for other nodes.
    TProjectItem *NewFolder(const TProjectTreeNode *node, const QString &name);

    // Every symbols and DBC file can be deactivated.
    static bool IsDeactivatable(const QString &fileName);
    bool DeactivateSymbols(const TProjectTreeNode *node);

    // Marks a command the user started: an item the project adds meanwhile
    // is selected and its tree shown.
    class TUserAction
    {
    public:
        explicit TUserAction(TProjectManagerModel &model) : m_flag(model.m_fUserAction), m_old(m_flag) { m_flag = true; }
        ~TUserAction() { m_flag = m_old; }
        TUserAction(const TUserAction &) = delete;
        TUserAction &operator=(const TUserAction &) = delete;

    private:
        bool &m_flag;
        bool m_old;
    };

private:
    bool nameWriteable(const TProjectItem *item) const;

    TProjectManagerModel &m_model;
    TProjectManagerCommandHost m_host;
};
