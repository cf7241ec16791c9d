/*
 * Translates command numbers into calls on the interface that a window's content offers. A caller
 * gets the interface with Of, then passes it to Enabled or Run, where the pointer's type selects
 * the overload and with it the meaning of the number. A null pointer is allowed throughout and
 * answers false.
 */
#include "veltrix/ui/main/CommandTargets.h"

#include "veltrix/app/AddInControlHost.h"

namespace CommandTargets {

template <class I>
I *Of(QWidget *content)
{
    return content ? AddInControlHost::Query<I>(content) : nullptr;
}

// The template's body is visible only in this file, so each interface needs its instantiation
// here; without it, callers elsewhere fail to link.
template IFileCommands *Of<IFileCommands>(QWidget *);
template IEditCommands *Of<IEditCommands>(QWidget *);
template IEditCommands2 *Of<IEditCommands2>(QWidget *);
template ITraceCommands *Of<ITraceCommands>(QWidget *);

bool Enabled(IFileCommands *target, int command)
{
    bool enabled = false;
    // A command is enabled only if the query succeeds and also sets the flag; a failed query
    // counts as disabled.
    return target && SUCCEEDED(target->QueryFileCommandEnabled(command, enabled)) && enabled;
}

bool Enabled(IEditCommands *target, int command)
{
    bool enabled = false;
    return target && SUCCEEDED(target->QueryEditCommandEnabled(command, enabled)) && enabled;
}

bool Enabled(IEditCommands2 *target, int command)
{
    bool enabled = false;
    return target && SUCCEEDED(target->QueryEditCommand2Enabled(command, enabled)) && enabled;
}

bool Enabled(ITraceCommands *target, int command)
{
    bool enabled = false;
    return target && SUCCEEDED(target->QueryTraceCommandEnabled(command, enabled)) && enabled;
}

bool Run(IFileCommands *target, int command)
{
    // Run does not ask Enabled first; that is left to the caller.
    if (!target)
        return false;
    switch (command) {
    case fcApply: {
        bool succeeded = false;
        // Apply reports twice: the call may succeed while its flag says the changes were not
        // applied.
        return SUCCEEDED(target->Apply(succeeded)) && succeeded;
    }
    case fcSave: return SUCCEEDED(target->Save());
    case fcImport: return SUCCEEDED(target->Import());
    case fcExport: return SUCCEEDED(target->Export());
    case fcPrint: return SUCCEEDED(target->Print());
    }
    return false;
}

bool Run(IEditCommands *target, int command)
{
    if (!target)
        return false;
    // A number without a case, such as 11, falls through to false.
    switch (command) {
    case 1: return SUCCEEDED(target->ClearAll());
    case 2: return SUCCEEDED(target->Cut());
    case 3: return SUCCEEDED(target->Copy());
    case 4: return SUCCEEDED(target->Paste());
    case 5: return SUCCEEDED(target->Delete());
    case 6: return SUCCEEDED(target->Undo());
    case 7: return SUCCEEDED(target->Redo());
    case 8: return SUCCEEDED(target->Find());
    case 9: return SUCCEEDED(target->FindNext());
    case 10: return SUCCEEDED(target->FindPrevious());
    case 12: return SUCCEEDED(target->SelectAll());
    // Both Home commands share one operation; the flag tells whether the selection is extended.
    case ecHome: return SUCCEEDED(target->Home(false));
    case ecHomeExtend: return SUCCEEDED(target->Home(true));
    case ecProperties: return SUCCEEDED(target->Properties());
    }
    return false;
}

bool Run(IEditCommands2 *target, int command)
{
    if (!target)
        return false;
    // The numbers start over for each interface: 1 is Comment here but ClearAll for IEditCommands.
    switch (command) {
    case 1: return SUCCEEDED(target->Comment());
    case 2: return SUCCEEDED(target->Uncomment());
    case 3: return SUCCEEDED(target->Indent());
    case 4: return SUCCEEDED(target->Unindent());
    case 5: return SUCCEEDED(target->MakeUppercase());
    case 6: return SUCCEEDED(target->MakeLowercase());
    }
    return false;
}

bool Run(ITraceCommands *target, int command)
{
    if (!target)
        return false;
    // Trace numbers begin at 0, so 0 is a real command and cannot stand for none.
    switch (command) {
    case 0: return SUCCEEDED(target->Start());
    case 1: return SUCCEEDED(target->Pause());
    case 2: return SUCCEEDED(target->Stop());
    case 3: return SUCCEEDED(target->Play());
    }
    return false;
}

} // namespace CommandTargets
