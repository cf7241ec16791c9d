// The main window's own small pictures that other windows borrow: the macro
// box entries, the output window's tabs and error items, and the status
// bar's information picture. Each is drawn from an SVG file of the program's
// resources (":/mainimages/<name>.svg") with a light outline around dark
// parts and a dark one around light parts, so that it reads in the standard
// and in the dark style alike.
#pragma once

#include <QIcon>

namespace MainImages {

// 0 a VBS macro procedure, 1 a standard macro that compiles, 2 one that
// does not; null for any other number.
QIcon MacroImage(int index);
// The output window's tab pictures: 0 messages, 1 editor (parse errors),
// 2 macro output, 4 a pane added by a client, 5 events; null for others.
QIcon OutputTabImage(int index);
// The picture of an editor-pane item: an error found while compiling.
QIcon CompileErrorImage();
// The status bar's picture 1: information (the new-events indicator's
// lowest level); the about window shows it too.
QIcon InformationImage();

} // namespace MainImages
