#pragma once
// The command interfaces that the contents of document and tool windows
// implement for the host's File, Edit and trace commands and for the
// receive and transmit lists. Each offers a status query (a command number
// in, enabled out) and one operation per command; an operation a content
// does not offer answers E_NOTIMPL. The host asks the content for them by
// QueryInterface (or dynamic_cast for its own forms) whenever the active
// window changes. Plain interfaces: called by slot only.

#include "typelibs/TypeLibDecl.h"

// File commands: 1 Apply, 2 Save, 3 Import, 4 Export, 5 Print.
struct IFileCommands : IUnknown
{
    virtual HRESULT QueryFileCommandEnabled(int32_t nCommand, bool &bEnabled) = 0;
    virtual HRESULT Apply(bool &bSucceeded) = 0;
    virtual HRESULT Save() = 0;
    virtual HRESULT Import() = 0;
    virtual HRESULT Export() = 0;
    virtual HRESULT Print() = 0;
};
VELTRIX_DECLARE_INTERFACE(IFileCommands, IUnknown, "{53F55546-79C5-45DB-B200-27C3D6A8F475}")

// Edit commands: 1 ClearAll, 2 Cut, 3 Copy, 4 Paste, 5 Delete, 6 Undo,
// 7 Redo, 8 Find, 9 FindNext, 10 FindPrevious, 12 SelectAll, 15 Properties.
struct IEditCommands : IUnknown
{
    virtual HRESULT QueryEditCommandEnabled(int32_t nCommand, bool &bEnabled) = 0;
    virtual HRESULT ClearAll() = 0;
    virtual HRESULT Cut() = 0;
    virtual HRESULT Copy() = 0;
    virtual HRESULT Paste() = 0;
    virtual HRESULT Delete() = 0;
    virtual HRESULT Undo() = 0;
    virtual HRESULT Redo() = 0;
    virtual HRESULT Find() = 0;
    virtual HRESULT FindNext() = 0;
    virtual HRESULT FindPrevious() = 0;
    virtual HRESULT SelectAll() = 0;
    virtual HRESULT Properties() = 0;
    virtual HRESULT Home(bool bExtend) = 0;
};
VELTRIX_DECLARE_INTERFACE(IEditCommands, IUnknown, "{4FBDE2F1-574B-4555-8C46-8DC389B6BBC6}")

// Text commands: 1 Comment, 2 Uncomment, 3 Indent, 4 Unindent,
// 5 MakeUppercase, 6 MakeLowercase.
struct IEditCommands2 : IUnknown
{
    virtual HRESULT QueryEditCommand2Enabled(int32_t nCommand, bool &bEnabled) = 0;
    virtual HRESULT Comment() = 0;
    virtual HRESULT Uncomment() = 0;
    virtual HRESULT Indent() = 0;
    virtual HRESULT Unindent() = 0;
    virtual HRESULT MakeUppercase() = 0;
    virtual HRESULT MakeLowercase() = 0;
};
VELTRIX_DECLARE_INTERFACE(IEditCommands2, IUnknown, "{34BAD7B2-FF26-4EDF-AE57-636CDB6550DA}")

// Trace commands: 0 Start, 1 Pause, 2 Stop, 3 Play.
struct ITraceCommands : IUnknown
{
    virtual HRESULT QueryTraceCommandEnabled(int32_t nCommand, bool &bEnabled) = 0;
    virtual HRESULT Start() = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT Play() = 0;
};
VELTRIX_DECLARE_INTERFACE(ITraceCommands, IUnknown, "{965D3810-9ABD-444D-BD28-963C320B330A}")

// The receive list's commands.
struct IRcvList : IUnknown
{
    virtual bool CanInspectVariables() = 0;
    virtual void InspectVariables() = 0;
};
VELTRIX_DECLARE_INTERFACE(IRcvList, IUnknown, "{D3BC61DB-9A9B-4498-9806-CA6EFA3EE2B1}")

// The transmit list's commands.
struct IXmtList : IUnknown
{
    virtual void NewMessage() = 0;
    virtual bool HasSelection() = 0;
    // Exactly one row selected, on a bus (not a row without connection).
    virtual bool IsSingleRowOfBus() = 0;
    virtual bool CanSendSelection() = 0;
    virtual void EditSelectedMessage() = 0;
    virtual bool CanEditSelectedVariables() = 0;
    virtual void EditSelectedData() = 0;
    virtual void ResetAllCounters() = 0;
    virtual bool HasPeriodicSelection() = 0;
    virtual void ToggleSelectionPaused() = 0;
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual void SendSelected() = 0;
    virtual void ResetSelectedCounters() = 0;
    virtual void ResetBus(int32_t nBus) = 0;
    virtual int32_t GetSelectedMsgCount() = 0;
    virtual void LoadSendSymbols() = 0;
    virtual bool IsFocused() = 0;
};
VELTRIX_DECLARE_INTERFACE(IXmtList, IUnknown, "{EB3C90C4-A090-4115-8237-F8AC7DFB2E64}")
