// What the application object asks of the main window. The full main window
// (docking, layouts, start page, options) implements it in its own module;
// until then TFrmMinimalMain stands in, so that start-up, the command line,
// automation and shutdown run as they will with the full window.
#pragma once

#include "veltrix/app/AppMessages.h"
#include "veltrix/app/CommandSource.h"

#include <QList>
#include <QtGlobal>
#include <QString>

class QAction;
class QWidget;
class TProject;
class TWindow;

class IMainWindow
{
public:
    virtual ~IMainWindow() = default;
    virtual QWidget *Widget() = 0;
    // The window's command actions; an action's object name is its command name.
    virtual QList<QAction *> CommandActions() const = 0;
    virtual void LoadLayout() {}
    virtual void ShowStartPage() {}
    virtual void FinalizeInitialization() {}
    virtual void UpdateTitle() {}
    // False when the user refuses to close (unsaved work, a running macro).
    virtual bool CloseQuery() { return true; }
    virtual void CleanUp() {}
    // The output pane of the window: lines with their type (1 standard,
    // 2 warning, 3 error) and macro output. False when the window has none.
    virtual bool HasOutput() const { return false; }
    virtual void PrintOutput(const QString &text, int type) { (void)text; (void)type; }
    virtual void PrintMacroOutput(const QString &text) { (void)text; }
    // Starts the standard macro of that name; false when there is none.
    virtual bool StartStandardMacro(const QString &name) { (void)name; return false; }
    virtual void StopStandardMacro() {}
    virtual void ResetAllActionShortcuts() { ICommandSource::ResetShortcuts(CommandActions()); }

    // The actions behind the deferred requests (application messages 7, 13,
    // 16, 17) and the window style change a window asked for (message 15).
    virtual void ProjectOpenExecute() {}
    virtual void FileOpenExecute() {}
    virtual void ProjectNewExecute() {}
    virtual void ProjectNewAssistantExecute() {}
    virtual void SetWindowStyle(qintptr style, qintptr window) { (void)style; (void)window; }

    // What follows the project and the language.
    virtual void UpdateMacroList() {}
    virtual void UpdateRecentProjects() {}
    virtual void HideNewEvents() {}
    // The output window shows a new event line of that type (1 to 3).
    virtual void NewEventArrived(int type) { (void)type; }
    virtual void RedrawStartPage() {}
    virtual void CloseStartPage() {}
    virtual void CloseAboutWindow() {}
    // Empties the properties window (the project's objects are going).
    virtual void ClearProperties() {}
    // Saves the open project's layout when the window's option to do so
    // automatically is on.
    virtual void AutoSaveLayout() {}
    // Re-applies every text after a language switch.
    virtual void TranslationChanged() {}
    // A window of the window list was bound to its content, or goes.
    // The active project changed (null: none is open now).
    virtual void OnSetActiveProject(TProject *project) { (void)project; }
    virtual void OnInitializeWindow(QWidget *window) { (void)window; }
    virtual void OnDestroyWindow(QWidget *window) { (void)window; }
    // Shows or hides a tool window with the frame that holds it; false when
    // the window has no frame of the main window (it is shown by itself).
    virtual bool ShowToolWindow(QWidget *window, bool visible) { (void)window; (void)visible; return false; }
    // Makes a window of the list the active one as a user would: restored
    // when minimised, its tab or frame in front, full screen handed over
    // from another window. False when the window is not one of its own.
    virtual bool ActivateListedWindow(QWidget *window) { (void)window; return false; }
    // The one window shown full screen (null when none): entering, moving
    // full screen to another window, and leaving it.
    virtual TWindow *FullScreenWindow() const { return nullptr; }
    virtual void SetFullScreenWindow(TWindow *window) { (void)window; }
    virtual void ReplaceFullScreenWindow(TWindow *window) { (void)window; }
    virtual void CancelFullScreenWindow() {}
};
