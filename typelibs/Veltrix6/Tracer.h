/*
 * Declares the abstract COM interfaces for recording, replaying and inspecting message traces. A
 * trace window leads to its tracer, the tracer exposes its entries as an IVTMessages collection,
 * and IVTTraceMessage extends IVTMessage with what a trace entry adds. Two further interfaces
 * derive straight from IUnknown, have no dispids and are called through their slots. They form a
 * chain: the index that FindTimestamp delivers is what SelectEntry takes.
 */
#pragma once
// Veltrix6 type library: tracers, their entries and the trace window. Members
// are in slot order, each with its dispatch identifier
// (DISPID_<Interface>_<Member>); IVTTracer has no member 0 and none 5.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6/Messages.h"
#include "typelibs/Veltrix6Constants.h"

// These interfaces occur below just behind pointers, so their names suffice. IVTMessage is a base
// class here and must be complete, which is why Messages.h is included.
struct IVTApplication;
struct IVTDocument;
struct IVTMessageFilter;
struct IVTTracer;
struct IVTWindow;

// Slots and dispids count differently, so derive neither from the other. The gap at 5 makes
// TraceState the fifth slot added here with dispid 6. setDescription then uses a slot without a
// number of its own, so Filter is slot 13 with dispid 13, and after setFilter, BufferType is slot
// 15 with dispid 14.
struct IVTTracer : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual ComPtr<IVTDocument> Document() = 0; // [3]
    virtual ComPtr<IVTMessages> Messages() = 0; // [4]
    // Start, Pause, Stop and Play return nothing, so a caller that needs the resulting state has
    // to read it here.
    virtual VtTraceState TraceState() = 0; // [6]
    virtual void Start() = 0; // [7]
    virtual void Pause() = 0; // [8]
    virtual void Stop() = 0; // [9]
    virtual void Play() = 0; // [10]
    virtual double StartTime() = 0; // [11]
    virtual QString Description() = 0; // [12]
    virtual void setDescription(const QString &value) = 0;
    // The getter returns an owning ComPtr, the setter takes a plain pointer. By COM convention the
    // caller keeps its own reference, and an implementation that stores the filter takes another.
    virtual ComPtr<IVTMessageFilter> Filter() = 0; // [13]
    virtual void setFilter(IVTMessageFilter *value) = 0;
    virtual VtTraceBufferType BufferType() = 0; // [14]
    virtual void setBufferType(VtTraceBufferType value) = 0;
    virtual int32_t BufferSize() = 0; // [15]
    virtual void setBufferSize(int32_t value) = 0;
    virtual int32_t FillingLevel() = 0; // [16]
    virtual bool FirstEntrySetsStartTime() = 0; // [17]
    virtual void setFirstEntrySetsStartTime(bool value) = 0;
    virtual bool ShowAbsoluteTime() = 0; // [18]
    virtual void setShowAbsoluteTime(bool value) = 0;
    // Two separate calls with no guard object here to pair them, so a caller must also reach
    // EndUpdate on its early exits.
    virtual void BeginUpdate() = 0; // [19]
    virtual void EndUpdate() = 0; // [20]
    // The result arrives as a tracer of its own type, so go on with the returned object; ignoring
    // it releases the reference at once.
    virtual ComPtr<IVTTracer> ApplyFilter() = 0; // [21]
    virtual VtTraceTimestampFormat TimestampFormat() = 0; // [22]
    virtual void setTimestampFormat(VtTraceTimestampFormat value) = 0;
    virtual VtTraceDataFormat DataFormat() = 0; // [23]
    virtual void setDataFormat(VtTraceDataFormat value) = 0;
    virtual void AbortOperation() = 0; // [24]
    virtual bool PlaybackRepeat() = 0; // [25]
    virtual void setPlaybackRepeat(bool value) = 0;
    virtual int32_t PlaybackRepeatCount() = 0; // [26]
    virtual void setPlaybackRepeatCount(int32_t value) = 0;
    virtual int32_t PlaybackRepeatPause() = 0; // [27]
    virtual void setPlaybackRepeatPause(int32_t value) = 0;
    // PlaybackPosition and EntryCount have no setters: callers can follow the playback but not
    // move it through this property.
    virtual int32_t PlaybackPosition() = 0; // [28]
    virtual int32_t EntryCount() = 0; // [29]
    virtual void Clear() = 0; // [30]
    virtual VtTraceCanIdFormat CanIdFormat() = 0; // [31]
    virtual void setCanIdFormat(VtTraceCanIdFormat value) = 0;
    virtual bool ShowDLC() = 0; // [32]
    virtual void setShowDLC(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTTracer, IDispatch, "{43674C7C-22FB-4D2E-9438-11109E5CAA92}")
inline constexpr DISPID DISPID_IVTTracer_Application = 1;
inline constexpr DISPID DISPID_IVTTracer_Parent = 2;
inline constexpr DISPID DISPID_IVTTracer_Document = 3;
inline constexpr DISPID DISPID_IVTTracer_Messages = 4;
inline constexpr DISPID DISPID_IVTTracer_TraceState = 6;
inline constexpr DISPID DISPID_IVTTracer_Start = 7;
inline constexpr DISPID DISPID_IVTTracer_Pause = 8;
inline constexpr DISPID DISPID_IVTTracer_Stop = 9;
inline constexpr DISPID DISPID_IVTTracer_Play = 10;
inline constexpr DISPID DISPID_IVTTracer_StartTime = 11;
inline constexpr DISPID DISPID_IVTTracer_Description = 12;
inline constexpr DISPID DISPID_IVTTracer_Filter = 13;
inline constexpr DISPID DISPID_IVTTracer_BufferType = 14;
inline constexpr DISPID DISPID_IVTTracer_BufferSize = 15;
inline constexpr DISPID DISPID_IVTTracer_FillingLevel = 16;
inline constexpr DISPID DISPID_IVTTracer_FirstEntrySetsStartTime = 17;
inline constexpr DISPID DISPID_IVTTracer_ShowAbsoluteTime = 18;
inline constexpr DISPID DISPID_IVTTracer_BeginUpdate = 19;
inline constexpr DISPID DISPID_IVTTracer_EndUpdate = 20;
inline constexpr DISPID DISPID_IVTTracer_ApplyFilter = 21;
inline constexpr DISPID DISPID_IVTTracer_TimestampFormat = 22;
inline constexpr DISPID DISPID_IVTTracer_DataFormat = 23;
inline constexpr DISPID DISPID_IVTTracer_AbortOperation = 24;
inline constexpr DISPID DISPID_IVTTracer_PlaybackRepeat = 25;
inline constexpr DISPID DISPID_IVTTracer_PlaybackRepeatCount = 26;
inline constexpr DISPID DISPID_IVTTracer_PlaybackRepeatPause = 27;
inline constexpr DISPID DISPID_IVTTracer_PlaybackPosition = 28;
inline constexpr DISPID DISPID_IVTTracer_EntryCount = 29;
inline constexpr DISPID DISPID_IVTTracer_Clear = 30;
inline constexpr DISPID DISPID_IVTTracer_CanIdFormat = 31;
// IVTTraceMessage uses 32 as well, for Type. The two do not clash, because a dispid is resolved by
// the object on which Invoke is called.
inline constexpr DISPID DISPID_IVTTracer_ShowDLC = 32;

// One Invoke serves the inherited and the added members, so IVTMessage must not use any of the
// numbers 32 to 39. A slot added to IVTMessage would also move all the slots below.
struct IVTTraceMessage : IVTMessage
{
    virtual VtTraceEntryType Type() = 0; // [32]
    virtual bool IsReceived() = 0; // [33]
    virtual void setIsReceived(bool value) = 0;
    // A property with an argument: reads and writes share dispid 34, and in the setter the
    // variable's name comes first and the new value last, as Automation expects.
    // VariableStringValue follows the same pattern with text instead of a number.
    virtual double VariableValue(const QString &bstrVarName) = 0; // [34]
    virtual void setVariableValue(const QString &bstrVarName, double value) = 0;
    virtual QString VariableStringValue(const QString &bstrVarName) = 0; // [35]
    virtual void setVariableStringValue(const QString &bstrVarName, const QString &value) = 0;
    virtual QString Comment() = 0; // [36]
    virtual void setComment(const QString &value) = 0;
    // Type and ErrorText can just be read, while the other properties added here have setters.
    virtual QString ErrorText() = 0; // [37]
    virtual bool IsTimeout() = 0; // [38]
    virtual void setIsTimeout(bool value) = 0;
    virtual bool IsMinIntervalError() = 0; // [39]
    virtual void setIsMinIntervalError(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTTraceMessage, IVTMessage, "{9875021A-820A-45C6-90FE-455749D84F66}")
inline constexpr DISPID DISPID_IVTTraceMessage_Type = 32;
inline constexpr DISPID DISPID_IVTTraceMessage_IsReceived = 33;
inline constexpr DISPID DISPID_IVTTraceMessage_VariableValue = 34;
inline constexpr DISPID DISPID_IVTTraceMessage_VariableStringValue = 35;
inline constexpr DISPID DISPID_IVTTraceMessage_Comment = 36;
inline constexpr DISPID DISPID_IVTTraceMessage_ErrorText = 37;
inline constexpr DISPID DISPID_IVTTraceMessage_IsTimeout = 38;
inline constexpr DISPID DISPID_IVTTraceMessage_IsMinIntervalError = 39;

// As with IVTTextWindow, the general window is a separate object behind Window(), not a base
// class.
struct IVTTraceWindow : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual ComPtr<IVTWindow> Window() = 0; // [3]
    virtual ComPtr<IVTTracer> Tracer() = 0; // [4]
};
VELTRIX_DECLARE_INTERFACE(IVTTraceWindow, IDispatch, "{8CF6A535-EC1C-4674-92F8-71F7B1E7FA59}")

// Private: a tracer's entry collection finds the entry of a date-time
// (index < 0: none), for the plotter's "Find Timestamp in Tracer".
struct ITraceMessages : IUnknown
{
    // Two results to check: the HRESULT tells whether the call worked, the index whether an entry
    // was found. A negative index must not be passed on to SelectEntry. The interface is missing
    // from the list in Veltrix6TypeLib, so callers obtain it with QueryInterface and its IID.
    virtual HRESULT FindTimestamp(double dateTime, int32_t *index) = 0;
};
VELTRIX_DECLARE_INTERFACE(ITraceMessages, IUnknown, "{39E2A05A-CCFF-4DDB-93F3-1CA33F253A83}")

// Private: the trace window selects an entry and shows it.
struct ITraceWindowSelect : IUnknown
{
    // Takes a position among the entries, not a time; a caller that has a date-time converts it
    // with ITraceMessages::FindTimestamp first.
    virtual HRESULT SelectEntry(int32_t index) = 0;
};
VELTRIX_DECLARE_INTERFACE(ITraceWindowSelect, IUnknown, "{BDF364AE-9A74-4E10-B2EE-E248F9C6E215}")
inline constexpr DISPID DISPID_IVTTraceWindow_Application = 1;
// These numbers belong to IVTTraceWindow further up; the two interfaces in between derive from
// IUnknown and need none.
inline constexpr DISPID DISPID_IVTTraceWindow_Parent = 2;
inline constexpr DISPID DISPID_IVTTraceWindow_Window = 3;
inline constexpr DISPID DISPID_IVTTraceWindow_Tracer = 4;
