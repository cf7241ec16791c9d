#pragma once
// Private host interfaces beside the Veltrix6 library that the runtime
// packages call (the document list and its types are in DocTemplates.h):
// a window's private side, the user tools, a J1939 connection's preferred
// address and the filter list's name proposal. They are reached by
// QueryInterface on the library's objects (IVTWindow for IWindow, IVTConnection for IJ1939Connection,
// IVTMessageFilters for IMessageFilters) or, for the user tools, from
// IApplication::GetUserTools.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6/DocTemplates.h"
#include "typelibs/Veltrix6/J1939Connection.h"

#include <QList>

struct IVTDocument;

struct IWindow : IUnknown
{
    // Rebuilds the caption from the window's document.
    virtual void UpdateCaption() = 0;
};
VELTRIX_DECLARE_INTERFACE(IWindow, IUnknown, "{36B29DE5-F2F4-459B-86C1-A5A69FF9EF84}")

struct IUserTool : IUnknown
{
    virtual QString GetDisplayName() = 0;
    virtual QString GetCommand() = 0;
    // Runs the tool's command; activeDocument empty when none is active.
    virtual void Run(const QString &activeDocument) = 0;
    // Each setter marks the tool as changed (IsSaved false).
    virtual void SetDisplayName(const QString &value) = 0;
    virtual void SetCommand(const QString &value) = 0;
    virtual QString GetArgs() = 0;
    virtual void SetArgs(const QString &value) = 0;
    virtual QString GetDirectory() = 0;
    virtual void SetDirectory(const QString &value) = 0;
    virtual bool GetAskArgument() = 0;
    virtual void SetAskArgument(bool value) = 0;
    virtual bool GetMultipleInstances() = 0;
    virtual void SetMultipleInstances(bool value) = 0;
    // The 1-based position in its list; SetIndex moves the tool there.
    virtual int32_t GetIndex() = 0;
    virtual void SetIndex(int32_t index) = 0;
    // False for a tool that is new or changed since its list was taken.
    virtual bool IsSaved() = 0;
    // The text with its argument variables replaced by their current values.
    virtual QString ExpandArguments(const QString &text) = 0;
};
VELTRIX_DECLARE_INTERFACE(IUserTool, IUnknown, "{4A810474-EE59-446F-AF48-57D2636B91A9}")

struct IUserTools : IUnknown
{
    virtual int32_t Count() = 0;
    // A 1-based position, or a text compared without case with each tool's
    // display name and with the file name of its command; null when none.
    virtual ComPtr<IUserTool> Item(const Variant &index) = 0;
    // A new empty tool at the end.
    virtual ComPtr<IUserTool> Add() = 0;
    // index: 1-based; out of range removes nothing.
    virtual void Remove(int32_t index) = 0;
    // A working copy whose tools all count as saved.
    virtual ComPtr<IUserTools> Clone() = 0;
    // Replaces the tools by those of source.
    virtual void Assign(IUserTools *source) = 0;
    virtual bool SaveToRegistry() = 0;
};
VELTRIX_DECLARE_INTERFACE(IUserTools, IUnknown, "{2EA73D54-5DD0-487B-9708-48E1BFFAB075}")

struct IMessageFilters : IUnknown
{
    // An unused filter name; empty when all are used.
    virtual QString GetNewFilterName() = 0;
};
VELTRIX_DECLARE_INTERFACE(IMessageFilters, IUnknown, "{D71361C2-1322-4408-A7A4-F4C94E6F986B}")

// The trace manager's private interface (IApplication::GetTraceManager): the
// memory (kB) a buffer of that many entries takes.
struct ITraceManagerIntf : IUnknown
{
    virtual double CalcMemoryUsage(uint32_t entries) = 0;
};
VELTRIX_DECLARE_INTERFACE(ITraceManagerIntf, IUnknown, "{E075F47C-BF90-48D9-9595-5E0ABB481AF4}")
