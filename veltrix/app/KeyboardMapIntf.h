// The private interfaces of the keyboard map (the user's shortcut of every
// command, kept between runs), which the application object answers by
// handing the call to the keyboard map that the main window's subsystem
// registers (TAppObjects, kind KeyboardMap). Working copies (Clone) are
// edited by the options dialog and the keyboard-map dialog and committed
// with Assign.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

#include <QString>

class QAction;

// A shortcut: the low byte a virtual-key code; 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt; 0 none (also declared beside the private command list).
using TShortCut = quint16;


struct IKeyboardMapItem : IUnknown
{
    virtual QString CommandName() = 0;
    virtual int32_t CommandID() = 0;
    virtual TShortCut ShortCut() = 0;
    // Also sets the shortcut of the linked action, if any.
    virtual void SetShortCut(TShortCut shortcut) = 0;
};
VELTRIX_DECLARE_INTERFACE(IKeyboardMapItem, IUnknown, "{A5EF8DDF-D03B-4110-9D44-81871512676F}")

struct IKeyboardMap : IUnknown
{
    // A 16- or 32-bit integer is a 1-based position, a text a command name
    // (without regard to case), a reference to a text that converts to a
    // non-zero integer a position; null otherwise or out of range.
    virtual ComPtr<IKeyboardMapItem> Item(const Variant &index) = 0;
    virtual int32_t GetCount() = 0;
    virtual ComPtr<IKeyboardMapItem> FindByShortCut(TShortCut shortcut) = 0;
    virtual ComPtr<IKeyboardMapItem> FindByCommandID(int32_t id) = 0;
    virtual ComPtr<IKeyboardMap> Clone() = 0;
    virtual void Assign(IKeyboardMap *source) = 0;
    virtual void ResetFromActions() = 0;
    // Writes "ShortCuts.dat" to the per-user data folder; false with *error.
    virtual bool SaveToFile(QString *error) = 0;
    virtual ComPtr<IKeyboardMapItem> AddCommand(const QString &name) = 0;
    // In-process only: an automation client set this action's shortcut; the
    // map keeps it and gives a command without an id a lasting one.
    virtual void UpdateFromAction(QAction *action) = 0;
};
VELTRIX_DECLARE_INTERFACE(IKeyboardMap, IUnknown, "{B3FCC98B-6E0C-4DC7-987F-30CDC9C6247E}")
