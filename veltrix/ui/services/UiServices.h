// The main program's services as the application hands them out: the fonts
// and colours registry (the first manager), the keyboard map, the command
// snapshot and the user tools, registered with TAppObjects.
#pragma once

class TKeyboardMap;

namespace UiServices {

void Register();
// The application's keyboard map; null before the managers are made.
TKeyboardMap *KeyboardMap();

} // namespace UiServices
