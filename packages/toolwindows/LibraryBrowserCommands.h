// The library browser's file commands without widgets: delete (to the trash,
// or for good), add to the active project, copy into the project folder and
// add, and the symbol editor. What needs the user or the application goes
// through TLibraryBrowserHost; every member may stay empty.
#pragma once

#include "packages/toolwindows/LibraryGroups.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct IVTProperties;

struct TLibraryBrowserHost
{
    // Expands the argument macros of a folder setting.
    std::function<QString(const QString &path)> translateFileName;
    std::function<bool(const QString &progId)> addInConnected;
    // Opens a file as a document of its kind (or shows it when open).
    std::function<void(const QString &fileName)> openFile;
    // Opens a project on a later turn of the event loop.
    std::function<void(const QString &fileName)> openProject;
    std::function<bool()> hasActiveProject;
    // The active project's folder; empty while it was never saved.
    std::function<QString()> projectFolder;
    // Saves the active project, letting the user choose where.
    std::function<void()> saveProject;
    // Adds a file item to the active project and shows it in the project manager.
    std::function<void(const QString &fileName)> addToProject;
    // The macro commands of a VBS macro file as the program loaded them;
    // none when the program does not know the file (its text is read then).
    std::function<std::optional<QList<TLibraryMacroCommand>>(const QString &macroFile)> macroCommands;
    // Starts the Sub of that VBS macro file itself; false when it cannot.
    std::function<bool(const QString &macroFile, const QString &sub)> runMacro;
    // Opens a macro file in the editor, at the body of the Sub when one is named.
    std::function<void(const QString &macroFile, const QString &sub)> editMacro;
    // Opens a file in the text editor with the characters selected.
    std::function<void(const QString &fileName, qsizetype index, qsizetype length)> editAtError;
    // Shows the property set of the selected node; null clears the window.
    std::function<void(IVTProperties *set)> showProperties;
    std::function<int()> language;
    std::function<QString()> programFolder;
    // A Yes/No question with a main instruction; true for Yes.
    std::function<bool(const QString &instruction, const QString &content)> confirm;
    std::function<void(const QString &instruction, const QString &content)> showError;
};

class TLibraryBrowserCommands
{
public:
    void SetHost(TLibraryBrowserHost host) { m_host = std::move(host); }
    const TLibraryBrowserHost &Host() const { return m_host; }

    // Deletes a file or folder after confirming: to the trash, or for good.
    // False when cancelled or failed (the failure is reported).
    bool Delete(const QString &path, bool forGood) const;
    // Adds an existing file to the active project.
    bool AddToProject(const QString &fileName) const;
    // Where a file is copied in the project folder.
    static QString CopyTarget(const QString &projectFolder, const QString &source);
    // Copies into the active project's folder (asking to save a project
    // without one, and before replacing a file) and adds the copy; a file
    // that is already the target is only added. The copy is written to a
    // temporary file and renamed, so a failure leaves an old file intact.
    bool CopyAndAddToProject(const QString &source) const;
    // The symbol editor on a file; the error text, or empty.
    QString StartSymbolEditor(const QString &fileName) const;

private:
    TLibraryBrowserHost m_host;
};
