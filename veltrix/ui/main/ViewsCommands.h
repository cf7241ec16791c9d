// The main window's commands of the views: the news window and the logging
// of the timing-error monitor.
#pragma once

class TApplication;
class TMainCommands;
class TMainForm;

namespace ViewsCommands {

void Install(TMainCommands *commands, TMainForm *form, TApplication *app);

} // namespace ViewsCommands
