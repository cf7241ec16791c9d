#pragma once
// Help inside the symbol editor's modal dialogs. The main window's F1 is a window
// shortcut, and a modal dialog is a window of its own that does not pass it on, so each
// dialog binds F1 itself: F1 opens the topic of the focused control (its nearest
// "helpContext"), the Help button the dialog's topic. The topics go to the one viewer of
// the process, which the main window sets.

#include <functional>

class QDialog;
class QDialogButtonBox;
class QWidget;

namespace symedit {

using THelpViewer = std::function<void(int context)>;

// Sets the viewer that opens help topics and returns the one it replaces.
THelpViewer SetHelpViewer(THelpViewer viewer);
// Opens the topic of a context in the viewer; nothing without a viewer.
void ShowHelpContext(int context);
// The "helpContext" property of the widget or its nearest parent that has one; 0 for none.
int WidgetHelpContext(const QWidget *widget);

// Gives the dialog its help context, F1, and the Help button of the box (when given). The
// dialog's topic is dialogTopic() when given (a dialog of pages: the page shown), else
// its context. F1 opens the context of the focused control when one below the dialog has
// its own, else the dialog's topic; the button opens the dialog's topic.
void InstallDialogHelp(QDialog &dialog, int context, QDialogButtonBox *buttons = nullptr,
                       std::function<int()> dialogTopic = {});

} // namespace symedit
