// The main window's use of the program's services: the keyboard map takes
// the user tools' and the main window's actions when the window is ready
// and is written when it closes; the Options command opens the options
// dialog on the application's settings and the window's own values.
#pragma once

#include <QList>

class QAction;
class QMainWindow;
class TApplication;

namespace MainServices {

void AttachKeyboardMap(TApplication *app, const QList<QAction *> &mainActions);
void SaveKeyboardMap();
// Opens the options dialog at `page`, modal to the window; it frees itself
// when it closes, so a command run from a script does not wait for it.
void ShowOptions(QMainWindow *window, TApplication *app, int page = 0);

} // namespace MainServices
