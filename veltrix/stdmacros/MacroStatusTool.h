// IMacroStatusTool: the macro status window as the standard macro files
// reach it. AddEvent and AppendToLastEvent may be called from a run's
// worker; everything else on the main thread.
#pragma once

#include <QString>

class TStandardMacroFile;

class IMacroStatusTool
{
public:
    virtual ~IMacroStatusTool() = default;
    virtual void SetMacro(TStandardMacroFile *macro) = 0;
    virtual TStandardMacroFile *GetMacro() const = 0;
    virtual void Clear() = 0;
    virtual void AddEvent(const QString &text) = 0;
    virtual void AppendToLastEvent(const QString &text) = 0;
    virtual void UIElementChanged() = 0;
    virtual void MacroStarted() = 0;
    virtual void MacroStopped() = 0;
};
