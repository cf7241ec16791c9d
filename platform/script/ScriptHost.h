#pragma once
// What the engine asks of the program that runs it: the message and input
// boxes of the language, and objects it creates by name before the emulated
// registry is asked.

#include "platform/com/Dispatch.h"

#include <QString>

namespace vbs {

class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    // MsgBox: the button pressed (vbOK = 1 when there is nobody to ask).
    virtual int msgBox(const QString &prompt, int buttons, const QString &title)
    {
        Q_UNUSED(prompt);
        Q_UNUSED(buttons);
        Q_UNUSED(title);
        return 1;
    }
    // InputBox: the text entered; cancelled is set when the user cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText, bool &cancelled)
    {
        Q_UNUSED(prompt);
        Q_UNUSED(title);
        cancelled = false;
        return defaultText;
    }
    // CreateObject: an object of the host's own for progId (a new
    // reference), or null to let the registry answer.
    virtual IDispatch *createObject(const QString &progId)
    {
        Q_UNUSED(progId);
        return nullptr;
    }
};

} // namespace vbs
