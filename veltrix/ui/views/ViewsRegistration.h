// Enters the main program's views with the application: the window kinds of
// the output, timing-errors and HTML windows, the managers of the output
// window, the text editor settings and the timing-error monitor.
#pragma once

class TNewsManager;

void RegisterViews();
// The program's news manager; null before start-up and after clean-up.
TNewsManager *NewsManager();
