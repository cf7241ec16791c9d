// The project manager's commands on the selected node, without widgets:
// which menu a node gets, renaming in place, removing, the symbol editor
// and deactivating symbols. What needs the user or the application goes
// through TProjectManagerCommandHost.
#pragma once

#include "packages/toolwindows/ProjectManagerModel.h"

#include <QStringList>

#include <functional>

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
};

class TProjectManagerCommands
{
public:
    explicit TProjectManagerCommands(TProjectManagerModel &model) : m_model(model) {}
    void SetHost(TProjectManagerCommandHost host) { m_host = std::move(host); }

    // The actions of a node's context menu in order; "-" separates groups.
    QStringList MenuActions(const TProjectTreeNode *node) const;

    // In-place rename: whether the node's caption may be edited, the text the
    // edit starts with, and the commit (renames the project or the item).
    bool CanRename(const TProjectTreeNode *node) const;
    QString RenameText(const TProjectTreeNode *node) const;
    bool CommitRename(TProjectTreeModel *tree, TProjectTreeNode *node, const QString &text);

    // Removes the node's item after confirming; an open document of a file
    // is closed first, and cancelling its save keeps the item.
    bool RemoveSelected(const TProjectTreeNode *node);

    // The symbol editor: its program, its arguments for a file and an
    // optional element, and its start (the error text, or empty).
    QString SymEditProgram() const;
    static QStringList SymEditArguments(const QString &file, const QString &element);
    // The element of a qualified name: the part behind its first ".".
    static QString ElementOfQualifiedName(const QString &qualifiedName);
    QString StartSymEdit(const QString &file, const QString &element) const;

    // Every symbols and DBC file can be deactivated.
    static bool IsDeactivatable(const QString &fileName);
    bool DeactivateSymbols(const TProjectTreeNode *node);

private:
    TProjectManagerModel &m_model;
    TProjectManagerCommandHost m_host;
};
