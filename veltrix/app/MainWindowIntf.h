// What the application object asks of the main window. The full main window
// (docking, layouts, start page, options) implements it in its own module;
// until then TFrmMinimalMain stands in, so that start-up, the command line,
// automation and shutdown run as they will with the full window.
#pragma once

#include "veltrix/app/AppMessages.h"

#include <QList>
#include <QString>

class QAction;
class QWidget;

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
};
