// The main window's use of the program's services: the keyboard map takes
// the user tools' and the main window's actions when the window is ready
// and is written when it closes; the Options command opens the options
// dialog on the application's settings and the window's own values.
#pragma once

#include <QList>

#include <functional>

struct TOptionsOwners;
class QAction;
class QMainWindow;
class TApplication;

namespace MainServices {

void AttachKeyboardMap(TApplication *app, const QList<QAction *> &mainActions);
void SaveKeyboardMap();
// Opens the options dialog at `page`, modal to the window; it frees itself
// when it closes, so a command run from a script does not wait for it.
void ShowOptions(QMainWindow *window, TApplication *app, int page = 0);
// The options pages whose owners lie above the main window's library (text
// editor, message lists, macros, J1939): the program names them here.
using TOptionsOwnersFiller = std::function<void(TApplication *app, TOptionsOwners &owners)>;
void SetOptionsOwnersFiller(TOptionsOwnersFiller filler);

} // namespace MainServices
