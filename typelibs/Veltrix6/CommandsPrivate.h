#pragma once
// The host's private command list: a snapshot of the visible commands of the
// main window, the external tools, the add-ins and the global macro files,
// as IApplication::GetCommands hands it out. Called by slot only.

#include "typelibs/TypeLibDecl.h"

#include <QIcon>
#include <QStringList>

// A shortcut: the low byte a virtual-key code; 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt; 0 none.
using TShortCut = quint16;

struct ICommand : IUnknown
{
    virtual QString Name() = 0;
    virtual QString Category() = 0;
    virtual QString Description() = 0;   // the second field of the hint at "|"; empty when none
    virtual QIcon Icon() = 0;
    virtual int32_t CommandID() = 0;
    virtual TShortCut ShortCut() = 0;
    virtual QString Caption() = 0;
    // The shortcut as the user reads it, key names in the host's language;
    // empty for none.
    virtual QString ShortCutText() = 0;
};
VELTRIX_DECLARE_INTERFACE(ICommand, IUnknown, "{7DF48952-1FB3-437D-B366-8D636AFAB101}")

struct ICommands : IUnknown
{
    // A 1-based position or a command name (without regard to case); raises
    // an out-of-range error for one that matches no command.
    virtual ComPtr<ICommand> Item(const Variant &index) = 0;
    virtual QStringList Categories() = 0;   // sorted without regard to case, each once
    virtual int32_t Count() = 0;
};
VELTRIX_DECLARE_INTERFACE(ICommands, IUnknown, "{7F34EA3A-D8DE-41FC-8D59-CEF95A8D3DCC}")
