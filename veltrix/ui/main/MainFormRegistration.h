// Makes TMainForm the program's main window and its automation object the
// application's MainWindow.
#pragma once

void RegisterMainForm();
