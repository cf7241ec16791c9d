// The options dialog's roads to the owners that only the whole program
// links: the text editor settings, the connections' message lists and J1939
// defaults, and the two macro managers.
#pragma once

void RegisterOptionsPages();
