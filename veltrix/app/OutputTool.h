// IOutputTool: how any part of the program reports to the user through the
// output window. The window registers itself while it exists; callers ask
// OutputTool::Current() and write nothing when there is none.
#pragma once

#include <QString>
#include <QtGlobal>

struct TParseErrorInfo;

// Pane indices of the fixed panes.
enum TOutputPane : int { opMessages = 0, opEditor = 1, opMacro = 2, opEvents = 3 };

class IOutputTool
{
public:
    virtual ~IOutputTool() = default;
    virtual void ClearMessagesPane() = 0;
    // type: 1 standard, 2 warning, 3 error, other values uncoloured.
    virtual void PrintToMessagesPane(const QString &message, int type) = 0;
    virtual void ClearEditorPane() = 0;
    // A missing record (null) adds nothing.
    virtual void AddErrorToEditorPane(const QString &fileName, const TParseErrorInfo *error) = 0;
    virtual void ClearMacroPane() = 0;
    virtual void PrintToMacroPane(const QString &text) = 0;
    virtual void ClearEventsPane() = 0;
    // timeStamp: microseconds of the driver's time base, 0 for now.
    virtual void PrintToEventsPane(const QString &text, int type, quint64 timeStamp) = 0;
    virtual int GetActivePaneIndex() = 0;
    virtual void SetActivePaneIndex(int index) = 0;
    // Drains the queued macro and event lines (the idle handler's work).
    virtual void ProcessEvents() = 0;
    virtual void ShowTool() = 0;
};

namespace OutputTool {
// The output window while it exists; set and cleared by the window itself.
inline IOutputTool *&CurrentRef()
{
    static IOutputTool *current = nullptr;
    return current;
}
inline IOutputTool *Current() { return CurrentRef(); }
} // namespace OutputTool
