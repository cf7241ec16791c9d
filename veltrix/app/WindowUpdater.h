// The update check as a main window runs it: the options from the
// settings, the answer in the window's update label, the progress in its
// status bar, errors as a message. Both main windows (the full one and the
// minimal stand-in) start theirs here.
#pragma once

#include "veltrix/app/Updater.h"

#include <memory>

class QLabel;
class QStatusBar;
class TAppSettings;

// runner null: the updater program as a child process.
std::unique_ptr<TUpdater> MakeWindowUpdater(const TAppSettings &settings, QLabel *updateLabel, QStatusBar *statusBar,
                                            std::shared_ptr<IUpdaterRunner> runner);
