// What the VBS macro files need of the main program and its windows: the
// application object, the questions and messages, the editor and the macro
// list of the main window. The main program sets it at start; without it
// (tests, the program before its windows exist) every question is answered
// "No", nothing is opened and the application is not offered to scripts.
#pragma once

#include "platform/com/Dispatch.h"

#include <QString>

#include <functional>
#include <vector>

class TypeLib;

struct TVBSMacroHost
{
    enum TButtons { btOk, btYesNo };
    std::function<IDispatch *()> application;                    // borrowed reference
    std::function<bool(const QString &text, TButtons buttons)> ask;   // true: Yes (or OK)
    std::function<bool()> projectOpening;                        // a project is being opened
    std::function<bool()> mainWindowReady;                       // the main window has finished starting
    std::function<bool(const QString &fullName, int line, int column)> editAt;   // 1-based
    std::function<void()> refreshMacroList;
    std::function<std::vector<const TypeLib *>()> typeLibs;      // whose constants every script sees
    std::function<QString()> constantsText;                      // the same as declarations

    static TVBSMacroHost &Instance();
    static void Set(TVBSMacroHost host) { Instance() = std::move(host); }

    IDispatch *Application() const { return application ? application() : nullptr; }
    bool Ask(const QString &text, TButtons buttons) const { return ask ? ask(text, buttons) : false; }
    bool ProjectOpening() const { return projectOpening && projectOpening(); }
    bool MainWindowReady() const { return mainWindowReady && mainWindowReady(); }
};
