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
    // The new-macro dialog: mode 0 asks for a new Sub's name and
    // description, mode 1 (a new file) only for the description.
    std::function<bool(int mode, QString *name, QString *description)> askNewMacro;
    // What to do with an applied file outside the project and the list:
    // 1 list it for all projects, 6 copy it into the project, 7 add it
    // where it is, anything else nothing.
    std::function<int()> chooseMacroAction;
    // The language's MsgBox (style as the language has it; answers the
    // button's result) and InputBox (false when cancelled), shown by the main thread.
    std::function<int(const QString &prompt, int style, const QString &title)> msgBox;
    std::function<bool(const QString &prompt, const QString &title, const QString &defaultText, QString *text)> inputBox;
    // Loads a listed file again, stopping its run from the macro box first.
    std::function<bool(const QString &fullName)> reloadMacroFile;

    static TVBSMacroHost &Instance();
    static void Set(TVBSMacroHost host) { Instance() = std::move(host); }

    IDispatch *Application() const { return application ? application() : nullptr; }
    bool Ask(const QString &text, TButtons buttons) const { return ask ? ask(text, buttons) : false; }
    bool ProjectOpening() const { return projectOpening && projectOpening(); }
    bool MainWindowReady() const { return mainWindowReady && mainWindowReady(); }
    bool AskNewMacro(int mode, QString *name, QString *description) const
    {
        return askNewMacro && askNewMacro(mode, name, description);
    }
    int ChooseMacroAction() const { return chooseMacroAction ? chooseMacroAction() : 0; }
};
