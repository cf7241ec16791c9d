// Fakes of the host objects the dialogs call: plain values behind the
// typed interfaces, uncounted and owned by the test. Every getter without
// arguments reads a field f_<Name> that its setter (if any) writes.
#pragma once

#include "busaccess/Mivo4Private.h"
#include "packages/dialogs/DialogImages.h"
#include "common/automation/ComObjEx.h"
#include "common/automation/Enum_Impl.h"
#include "platform/com/OleException.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/HostPrivate.h"

#include <QFile>
#include <QIcon>
#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>

// Every member is a stand-in; most are not called by the dialogs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class TFakeVTDocument final : public TAutoIntfObjectEx<IVTDocument>
{
public:
    // This document has preset answers only. TFakeDocument further down is the one that records
    // saving and closing, so use that where the outcome of a save matters.
    TFakeVTDocument() : TAutoIntfObjectEx(nullptr, IID_IVTDocument) {}
    QString f_Name{};
    QString f_FullName{};
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IVTDocuments> f_Collection{};
    QString f_Path{};
    bool f_IsActive{};
    QString f_Type{};
    // Null until a test assigns it, unlike the window of TFakeDocument, which is built in.
    ComPtr<IVTWindow> f_ActiveWindow{};
    bool f_IsSaved{};
    bool f_IsReadOnly{};
    // NewWindow hands back this one pointer at each call; no window is created.
    ComPtr<IVTWindow> f_NewWindow{};
    // Doubles as the result of the PrintOut action, so a test chooses success by setting it to
    // true.
    bool f_PrintOut{};
    QString f_Kind{};
    ComPtr<IDispatch> f_Object{};
    QString Name() override { return f_Name; }
    void setName(const QString &value) override { f_Name = value; }
    QString FullName() override { return f_FullName; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IVTDocuments> Collection() override { return f_Collection; }
    QString Path() override { return f_Path; }
    bool IsActive() override { return f_IsActive; }
    void setIsActive(bool value) override { f_IsActive = value; }
    QString Type() override { return f_Type; }
    ComPtr<IVTWindow> ActiveWindow() override { return f_ActiveWindow; }
    bool IsSaved() override { return f_IsSaved; }
    void setIsSaved(bool value) override { f_IsSaved = value; }
    bool IsReadOnly() override { return f_IsReadOnly; }
    void setIsReadOnly(bool value) override { f_IsReadOnly = value; }
    // The answer is the status with value 0, whatever the argument says, and the document stays as
    // it was.
    VtSaveStatus Close(const Variant &) override { return VtSaveStatus(0); }
    ComPtr<IVTWindow> NewWindow() override { return f_NewWindow; }
    // Leaves f_IsSaved and f_FullName alone, so a caller that checks them after saving still sees
    // the values set by the test.
    VtSaveStatus Save(const Variant &, const Variant &) override { return VtSaveStatus(0); }
    bool PrintOut() override { return f_PrintOut; }
    QString Kind() override { return f_Kind; }
    ComPtr<IDispatch> Object() override { return f_Object; }
};

class TFakeSymbols final : public TAutoIntfObjectEx<IVTSymbols>
{
public:
    TFakeSymbols() : TAutoIntfObjectEx(nullptr, IID_IVTSymbols) {}
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IDispatch> f_Parent{};
    // Set separately from `items`: filling the vector does not change what Count reports.
    int32_t f_Count{};
    ComPtr<IVTDocument> f_Document{};
    ComPtr<IUnknown> f_NewEnum{};
    QString f_Title{};
    ComPtr<IVTVariables> f_VirtualVariables{};
    QString f_Comment{};
    ComPtr<IVTEnums> f_Enums{};
    // Writing `class` here introduces the element type, whose definition comes only after this
    // one. The vector owns the symbols and keeps their addresses fixed when it grows.
    std::vector<std::unique_ptr<class TFakeSymbol>> items;
    // A null pointer comes back for each index, so code that walks the list has to cope with a
    // missing symbol when f_Count is above 0.
    ComPtr<IVTSymbol> Item(const Variant &) override { return {}; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IDispatch> Parent() override { return f_Parent; }
    int32_t Count() override { return f_Count; }
    ComPtr<IVTDocument> Document() override { return f_Document; }
    ComPtr<IUnknown> NewEnum() override { return f_NewEnum; }
    QString Title() override { return f_Title; }
    ComPtr<IVTVariables> VirtualVariables() override { return f_VirtualVariables; }
    QString Comment() override { return f_Comment; }
    ComPtr<IVTEnums> Enums() override { return f_Enums; }
};

class TFakeSymbol final : public TAutoIntfObjectEx<IVTSymbol>
{
public:
    // No setters override anything here: a test writes the fields directly before the object is
    // used.
    TFakeSymbol() : TAutoIntfObjectEx(nullptr, IID_IVTSymbol) {}
    QString f_Name{};
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IVTSymbols> f_Collection{};
    // The braces make enum members start at value 0, just as numbers start at 0 and pointers at
    // null. Without them a forgotten field would hold garbage.
    VtXferDirection f_XferDirection{};
    // The two id fields are independent, and neither is checked against f_IsExtended, so a test
    // has to choose values that fit together.
    int32_t f_CanId{};
    int32_t f_CanIdHi{};
    ComPtr<IVTMultiplexers> f_Multiplexers{};
    int32_t f_MuxLength{};
    int32_t f_MuxStart{};
    bool f_IsExtended{};
    QString f_Comment{};
    // Not looked up in f_Multiplexers. Where both are needed, set both.
    ComPtr<IVTMultiplexer> f_DefaultMultiplexer{};
    VtSymbolType f_Type{};
    // PGN, priority and the two addresses are not worked out from f_CanId. A J1939 symbol needs
    // them filled in one by one.
    int32_t f_PGN{};
    uint8_t f_Priority{};
    int32_t f_SourceAddress{};
    int32_t f_DestinationAddress{};
    VtJ1939SymbolMask f_J1939Mask{};
    QString Name() override { return f_Name; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IVTSymbols> Collection() override { return f_Collection; }
    VtXferDirection XferDirection() override { return f_XferDirection; }
    int32_t CanId() override { return f_CanId; }
    int32_t CanIdHi() override { return f_CanIdHi; }
    ComPtr<IVTMultiplexers> Multiplexers() override { return f_Multiplexers; }
    int32_t MuxLength() override { return f_MuxLength; }
    int32_t MuxStart() override { return f_MuxStart; }
    bool IsExtended() override { return f_IsExtended; }
    QString Comment() override { return f_Comment; }
    ComPtr<IVTMultiplexer> DefaultMultiplexer() override { return f_DefaultMultiplexer; }
    VtSymbolType Type() override { return f_Type; }
    int32_t PGN() override { return f_PGN; }
    uint8_t Priority() override { return f_Priority; }
    int32_t SourceAddress() override { return f_SourceAddress; }
    int32_t DestinationAddress() override { return f_DestinationAddress; }
    VtJ1939SymbolMask J1939Mask() override { return f_J1939Mask; }
};

class TFakeMultiplexer final : public TAutoIntfObjectEx<IVTMultiplexer>
{
public:
    // Like the symbol, this is filled through its fields; reading it has no side effects.
    TFakeMultiplexer() : TAutoIntfObjectEx(nullptr, IID_IVTMultiplexer) {}
    QString f_Name{};
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IDispatch> f_Parent{};
    ComPtr<IVTMultiplexers> f_Collection{};
    int32_t f_MuxLength{};
    int32_t f_MuxStart{};
    VtDisplayMode f_DisplayMode{};
    bool f_IsRTR{};
    int32_t f_DataLength{};
    int32_t f_CycleTime{};
    int32_t f_Timeout{};
    bool f_IsTraced{};
    ComPtr<IVTVariables> f_Variables{};
    // A number of its own, not counted from f_Variables, so the two can disagree unless the test
    // keeps them in step.
    int32_t f_VisibleVariablesCount{};
    QString f_Comment{};
    bool f_IsMotorola{};
    int32_t f_MuxValue{};
    int32_t f_Color{};
    bool f_IsPaused{};
    int32_t f_SendPeriod{};
    QString Name() override { return f_Name; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IDispatch> Parent() override { return f_Parent; }
    ComPtr<IVTMultiplexers> Collection() override { return f_Collection; }
    // The index is ignored and the data reads as 0 at each position, also beyond f_DataLength.
    int32_t MuxData(int32_t) override { return 0; }
    int32_t MuxLength() override { return f_MuxLength; }
    int32_t MuxStart() override { return f_MuxStart; }
    VtDisplayMode DisplayMode() override { return f_DisplayMode; }
    bool IsRTR() override { return f_IsRTR; }
    int32_t DataLength() override { return f_DataLength; }
    int32_t CycleTime() override { return f_CycleTime; }
    int32_t Timeout() override { return f_Timeout; }
    bool IsTraced() override { return f_IsTraced; }
    ComPtr<IVTVariables> Variables() override { return f_Variables; }
    int32_t VisibleVariablesCount() override { return f_VisibleVariablesCount; }
    int32_t DefaultData(int32_t) override { return 0; }
    QString Comment() override { return f_Comment; }
    // No message is created and the call leaves no trace, so a null result is what the sender has
    // to handle. SendEx behaves the same way.
    ComPtr<IVTTransmitMessage> Send(int32_t, const Variant &, const Variant &) override { return {}; }
    bool IsMotorola() override { return f_IsMotorola; }
    int32_t MuxValue() override { return f_MuxValue; }
    int32_t Color() override { return f_Color; }
    bool IsPaused() override { return f_IsPaused; }
    int32_t SendPeriod() override { return f_SendPeriod; }
    ComPtr<IVTTransmitMessage> SendEx(int32_t, int32_t, int32_t, const Variant &, const Variant &) override { return {}; }
};

class TFakeVariable final : public TAutoIntfObjectEx<IVTVariable>
{
public:
    // Of the properties, only Value and AutoTransmit can be written through the interface; the
    // others are set through the fields.
    TFakeVariable() : TAutoIntfObjectEx(nullptr, IID_IVTVariable) {}
    QString f_Name{};
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IDispatch> f_Parent{};
    ComPtr<IVTVariables> f_Collection{};
    // A written value is stored as it is: it is neither scaled by factor and offset nor limited to
    // f_Min and f_Max.
    double f_Value{};
    QString f_Unit{};
    VtDataType f_DataType{};
    VtDisplayMode f_DisplayMode{};
    // Starts at 0 and not at 1. A test whose code scales by the factor has to set it, or each
    // scaled result collapses to the offset.
    double f_Factor{};
    double f_Offset{};
    // Not put together from f_Name. Code that shows or compares the qualified name sees an empty
    // text until this is set.
    QString f_QualifiedName{};
    QString f_Comment{};
    double f_Min{};
    double f_Max{};
    bool f_IsTraced{};
    bool f_IsMotorola{};
    int32_t f_BitCount{};
    int32_t f_BitStart{};
    ComPtr<IVTSignal> f_Signal{};
    Variant f_DefaultValue{};
    // Separate from f_Enum: setting the name does not make Enum return an object.
    QString f_EnumName{};
    bool f_IsStandard{};
    VtOutputFormat f_OutputFormat{};
    bool f_AutoTransmit{};
    int32_t f_DecimalPlaces{};
    QString f_LongName{};
    ComPtr<IVTEnum> f_Enum{};
    int32_t f_SPN{};
    int32_t f_AttributeCount{};
    QString Name() override { return f_Name; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IDispatch> Parent() override { return f_Parent; }
    ComPtr<IVTVariables> Collection() override { return f_Collection; }
    double Value() override { return f_Value; }
    void setValue(double value) override { f_Value = value; }
    QString Unit() override { return f_Unit; }
    VtDataType DataType() override { return f_DataType; }
    VtDisplayMode DisplayMode() override { return f_DisplayMode; }
    double Factor() override { return f_Factor; }
    double Offset() override { return f_Offset; }
    QString QualifiedName() override { return f_QualifiedName; }
    QString Comment() override { return f_Comment; }
    double Min() override { return f_Min; }
    double Max() override { return f_Max; }
    bool IsTraced() override { return f_IsTraced; }
    bool IsMotorola() override { return f_IsMotorola; }
    // The message is not read, so decoding gives 0 for each message, including null.
    double MessageToValue(IVTMessage *) override { return 0; }
    int32_t BitCount() override { return f_BitCount; }
    int32_t BitStart() override { return f_BitStart; }
    ComPtr<IVTSignal> Signal() override { return f_Signal; }
    Variant DefaultValue() override { return f_DefaultValue; }
    QString EnumName() override { return f_EnumName; }
    bool IsStandard() override { return f_IsStandard; }
    VtOutputFormat OutputFormat() override { return f_OutputFormat; }
    bool AutoTransmit() override { return f_AutoTransmit; }
    void setAutoTransmit(bool value) override { f_AutoTransmit = value; }
    int32_t DecimalPlaces() override { return f_DecimalPlaces; }
    QString LongName() override { return f_LongName; }
    ComPtr<IVTEnum> Enum() override { return f_Enum; }
    int32_t SPN() override { return f_SPN; }
    int32_t AttributeCount() override { return f_AttributeCount; }
    // The text is empty for each index, even when f_AttributeCount announces attributes.
    QString Attribute(int32_t) override { return {}; }
};

class TFakeBitrate final : public TAutoIntfObjectEx<IMivoBitrate>
{
public:
    // Usually made by TFakeMivoClient::GetNetBitrate, which fills the nominal bit rate and the
    // display text and leaves the other fields at zero or empty.
    TFakeBitrate() : TAutoIntfObjectEx(nullptr, IID_IMivoBitrate) {}
    double f_Clock{};
    int32_t f_BTR0BTR1{};
    int32_t f_NominalPrescaler{};
    int32_t f_NominalTSeg1{};
    int32_t f_NominalTSeg2{};
    int32_t f_NominalSyncJumpWidth{};
    int32_t f_NominalSampling{};
    // In bit/s when it comes from the client fake: 500000 stands for a text of "500 kBit/s".
    double f_NominalBitrate{};
    int32_t f_DataPrescaler{};
    int32_t f_DataTSeg1{};
    int32_t f_DataTSeg2{};
    int32_t f_DataSyncJumpWidth{};
    double f_DataBitrate{};
    // Stored text, not formatted from the numbers. Changing f_NominalBitrate later does not update
    // it.
    QString f_AsString{};
    QString f_ParameterString{};
    double Clock() override { return f_Clock; }
    int32_t BTR0BTR1() override { return f_BTR0BTR1; }
    int32_t NominalPrescaler() override { return f_NominalPrescaler; }
    int32_t NominalTSeg1() override { return f_NominalTSeg1; }
    int32_t NominalTSeg2() override { return f_NominalTSeg2; }
    int32_t NominalSyncJumpWidth() override { return f_NominalSyncJumpWidth; }
    int32_t NominalSampling() override { return f_NominalSampling; }
    double NominalBitrate() override { return f_NominalBitrate; }
    int32_t DataPrescaler() override { return f_DataPrescaler; }
    int32_t DataTSeg1() override { return f_DataTSeg1; }
    int32_t DataTSeg2() override { return f_DataTSeg2; }
    int32_t DataSyncJumpWidth() override { return f_DataSyncJumpWidth; }
    double DataBitrate() override { return f_DataBitrate; }
    QString AsString() override { return f_AsString; }
    QString ParameterString() override { return f_ParameterString; }
};

// Needed because a tool points back at its list while the list in turn owns its tools.
class TFakeUserTools;

// One tool of the list below. The setters store the value and mark the tool unsaved, and its
// position is not stored but looked up in the owning list. A tool therefore has an index only
// while `list` points at a list that contains it.
class TFakeUserTool final : public TAutoIntfObjectEx<IUserTool>
{
public:
    TFakeUserTool() : TAutoIntfObjectEx(nullptr, IID_IUserTool) {}
    // The field names keep the "Get" of the getters they serve, although SetDisplayName and the
    // other setters write the same fields.
    QString f_GetDisplayName{};
    QString f_GetCommand{};
    QString f_GetArgs{};
    QString f_GetDirectory{};
    bool f_GetAskArgument{};
    bool f_GetMultipleInstances{};
    // True from the start, so a tool set up by writing its fields counts as unchanged. The first
    // setter call through the interface turns it false.
    bool f_IsSaved = true;
    // A plain back pointer without ownership. The list sets it when it takes the tool in and
    // clears it in `release`; null makes GetIndex answer 0.
    TFakeUserTools *list = nullptr;
    // Counts the calls of Run, which starts no process and does not keep the document it was
    // given.
    int runs = 0;
    QString GetDisplayName() override { return f_GetDisplayName; }
    QString GetCommand() override { return f_GetCommand; }
    void Run(const QString &activeDocument) override { ++runs; }
    // The flag drops even if the new text equals the old one, as the setters do not compare. The
    // same goes for the other setters of this class.
    void SetDisplayName(const QString &value) override { f_GetDisplayName = value; f_IsSaved = false; }
    void SetCommand(const QString &value) override { f_GetCommand = value; f_IsSaved = false; }
    // Returned as stored, with placeholders such as "$(FilePath)" still in place; replacing them
    // is left to ExpandArguments.
    QString GetArgs() override { return f_GetArgs; }
    void SetArgs(const QString &value) override { f_GetArgs = value; f_IsSaved = false; }
    QString GetDirectory() override { return f_GetDirectory; }
    void SetDirectory(const QString &value) override { f_GetDirectory = value; f_IsSaved = false; }
    bool GetAskArgument() override { return f_GetAskArgument; }
    void SetAskArgument(bool value) override { f_GetAskArgument = value; f_IsSaved = false; }
    bool GetMultipleInstances() override { return f_GetMultipleInstances; }
    void SetMultipleInstances(bool value) override { f_GetMultipleInstances = value; f_IsSaved = false; }
    // Declared here and defined after the list class, because both bodies reach into
    // TFakeUserTools, which is incomplete at this point.
    int32_t GetIndex() override;
    // Moves the tool within its list and does not touch f_IsSaved, unlike the other setters.
    void SetIndex(int32_t index) override;
    bool IsSaved() override { return f_IsSaved; }
    // "$(FilePath)" becomes "/work/file.txt".
    QString ExpandArguments(const QString &text) override { return QString(text).replace("$(FilePath)", "/work/file.txt"); }
};

// An in-memory list; Clone gives a list of copies, Assign copies values.
class TFakeUserTools final : public TAutoIntfObjectEx<IUserTools>
{
public:
    // Edits can be tried on a list from Clone and brought back with Assign; until then the
    // original is unchanged.
    TFakeUserTools() : TAutoIntfObjectEx(nullptr, IID_IUserTools) {}
    // The order is the order of the tools: the one at vector position 0 has index 1.
    std::vector<std::unique_ptr<TFakeUserTool>> tools;
    // Clone returns an uncounted pointer, so the copy would die at the end of that call if it were
    // not stored here. Clones live as long as the list they were made from.
    std::vector<std::unique_ptr<TFakeUserTools>> clones;
    // Tools the list let go of: a caller may still hold one, as it may hold
    // a counted tool after its list dropped it, so they live with the list.
    std::vector<std::unique_ptr<TFakeUserTool>> released;
    // How often SaveToRegistry was called, so a test can tell one save from none or two.
    int saves = 0;
    void release(std::unique_ptr<TFakeUserTool> tool)
    {
        // Cleared before the move, since `tool` is null afterwards. From here on the tool reports
        // index 0 and its SetIndex does nothing.
        tool->list = nullptr;
        released.push_back(std::move(tool));
    }
    // Fills the fields directly, so the tool starts out saved. The reference stays valid while the
    // vector grows, as the tool itself is on the heap.
    TFakeUserTool &add(const QString &title, const QString &command)
    {
        tools.push_back(std::make_unique<TFakeUserTool>());
        tools.back()->f_GetDisplayName = title;
        tools.back()->f_GetCommand = command;
        tools.back()->list = this;
        return *tools.back();
    }
    int32_t Count() override { return int32_t(tools.size()); }
    ComPtr<IUserTool> Item(const Variant &index) override
    {
        // Integers are 1-based positions, with null for anything outside 1 to Count(). Other value
        // types go on to the text search.
        if (index.valueType() == VT_I4 || index.valueType() == VT_I2) {
            const int i = index.toInt() - 1;
            return i >= 0 && i < Count() ? ComPtr<IUserTool>(tools[size_t(i)].get()) : ComPtr<IUserTool>();
        }
        // The title must match as a whole, the command by its ending, both ignoring case:
        // "edit.exe" finds a command "/bin/Edit.exe" and also "/bin/myedit.exe". The first hit in
        // list order wins.
        for (auto &t : tools) if (t->f_GetDisplayName.compare(index.toString(), Qt::CaseInsensitive) == 0 || t->f_GetCommand.endsWith(index.toString(), Qt::CaseInsensitive)) return ComPtr<IUserTool>(t.get());
        return {};
    }
    // Appends a tool with empty title and command. It is marked unsaved here because the helper
    // `add` leaves it saved.
    ComPtr<IUserTool> Add() override { TFakeUserTool &t = add({}, {}); t.f_IsSaved = false; return ComPtr<IUserTool>(&t); }
    void Remove(int32_t index) override
    {
        // An index outside 1 to Count() is ignored without an error, so the arithmetic below stays
        // within the vector.
        if (index < 1 || index > Count())
            return;
        // The tool goes to `released` first, then its emptied slot is erased. Tools behind it move
        // up by one, and their GetIndex shows this at once.
        release(std::move(tools[size_t(index - 1)]));
        tools.erase(tools.begin() + (index - 1));
    }
    ComPtr<IUserTools> Clone() override
    {
        clones.push_back(std::make_unique<TFakeUserTools>());
        // Copying runs through Assign, so a clone has tools of its own whose `list` points at the
        // clone, not at the original.
        clones.back()->Assign(this);
        return ComPtr<IUserTools>(clones.back().get());
    }
    // Replaces the whole content with copies read through the interface, so the source may be
    // another implementation of IUserTools. The copies count as saved and have no runs, since
    // neither value is taken over.
    void Assign(IUserTools *source) override
    {
        // The new tools are collected aside and the old ones let go only afterwards. Assigning a
        // list to itself therefore still finds its tools while copying.
        std::vector<std::unique_ptr<TFakeUserTool>> copies;
        // Runs from 1 up to and including Count(), because Item takes 1-based positions. The index
        // is wrapped as int32_t so that Item treats it as a position.
        for (int i = 1; i <= source->Count(); ++i) {
            ComPtr<IUserTool> s = source->Item(Variant(int32_t(i)));
            auto t = std::make_unique<TFakeUserTool>();
            t->f_GetDisplayName = s->GetDisplayName(); t->f_GetCommand = s->GetCommand(); t->f_GetArgs = s->GetArgs();
            t->f_GetDirectory = s->GetDirectory(); t->f_GetAskArgument = s->GetAskArgument();
            t->f_GetMultipleInstances = s->GetMultipleInstances(); t->list = this;
            copies.push_back(std::move(t));
        }
        // Leaves null pointers in `tools` for a moment; the next statement replaces the vector as
        // a whole. The old tools live on in `released` with index 0.
        for (auto &t : tools)
            release(std::move(t));
        tools = std::move(copies);
    }
    // Reports success without writing anything to the registry, and the tools keep their f_IsSaved
    // value.
    bool SaveToRegistry() override { ++saves; return true; }
};

inline int32_t TFakeUserTool::GetIndex()
{
    // Searches by address, so two tools with equal texts keep different positions. The test of
    // `list` is part of the loop condition: a released tool skips the loop and falls through to 0.
    for (size_t i = 0; list && i < list->tools.size(); ++i) if (list->tools[i].get() == this) return int32_t(i + 1);
    return 0;
}

// Takes the tool out and puts it back at the new place. With A, B, C, calling A.SetIndex(3) finds
// `from` 0, leaves B, C after the erase and inserts at offset 2, giving B, C, A.
inline void TFakeUserTool::SetIndex(int32_t index)
{
    const int from = GetIndex() - 1;
    // `from` is -1 for a tool without a list, and this is tested first so that list->Count() is
    // not reached through a null pointer. An index outside the list leaves the order alone.
    if (from < 0 || index < 1 || index > list->Count()) return;
    // Held aside while the vector is one shorter; erasing the slot without this would destroy the
    // tool whose method is running.
    auto keep = std::move(list->tools[size_t(from)]);
    list->tools.erase(list->tools.begin() + from);
    // `index` is the position after the move. The vector now has Count() entries again minus this
    // one, so the highest index, Count(), inserts exactly at the end.
    list->tools.insert(list->tools.begin() + (index - 1), std::move(keep));
}

// Simulates a bus client from lookup tables. Selecting a device picks the nets that can be
// queried, a net answers with its name and a hardware number, and hardware and bit rates have
// tables of their own. Driver, message and event calls do nothing or answer false.
class TFakeMivoClient final : public TAutoIntfObjectEx<IMivoClient, _IMivoClient>
{
public:
    TFakeMivoClient() : TAutoIntfObjectEx(nullptr, IID_IMivoClient) {}
    QString f_Name{};
    bool f_AutoConnect{};
    bool f_AutoRegister{};
    int32_t f_Handle{};
    // Result of the Register action. It does not feed f_IsRegistered, so a test sets both if both
    // matter; f_Remove works the same way.
    bool f_Register{};
    bool f_Remove{};
    bool f_IsRegistered{};
    bool f_IsConnected{};
    int32_t f_FilterCode{};
    int32_t f_FilterMask{};
    int32_t f_LastError{};
    QString f_LastErrorText{};
    bool f_SelfReceive{};
    ComPtr<IMivoClientConnections> f_Connections{};
    int32_t f_GetSystemTime{};
    ComPtr<IMivoMessages> f_Messages{};
    bool f_XmtQueueEmpty{};
    bool f_ErrorFrames{};
    int32_t f_WindowHandle{};
    int32_t f_RcvEventHandle{};
    QString f_Version{};
    QString f_DriverVersion{};
    int32_t f_Language{};
    uint64_t f_GetSystemTime64{};
    int32_t f_GetClientCount{};
    bool f_GetUseBusApi4{};
    // `name` and `hardware` are what GetNetParam returns for the parameters 3 and 19.
    struct Net { QString name; int hardware = 0; };
    // GetHardwareParam gives `name` for parameter 3, `number` for 35 and `controllers` for 129.
    // One controller is the default, so simple tests need to set the name only.
    struct Hardware { QString name; int controllers = 1; int number = 0; };
    // Entries must be lower case: setDevice lowers the requested name and then compares in exact
    // case.
    QStringList acceptedDevices;          // object names the client accepts
    // The outer key is compared with `currentDevice`, which holds a lower-case name, so these keys
    // must be lower case as well.
    QMap<QString, QMap<int, Net>> nets;   // per device: handle -> net
    QMap<int, Hardware> hardware;
    // Not divided by device: the handle alone decides, whichever device is current. Handles above
    // 255 cannot be reached, as GetNetBitrate takes a uint8_t.
    QMap<int, double> bitrates;           // per net handle, in bit/s
    QMap<int, QString> bitrateTexts;      // per net handle, when not "<kBit/s> kBit/s"
    // Owns the objects GetNetBitrate hands out, which stay valid until the client is destroyed.
    std::vector<std::unique_ptr<TFakeBitrate>> made;
    QString currentDevice;
    QString Name() override { return f_Name; }
    void setName(const QString &name) override { f_Name = name; }
    QString Device() override { return currentDevice; }
    // An accepted name is kept in lower case: with "deva" in the list, "DevA" selects "deva". A
    // name that is not accepted clears the current device, so a caller notices the refusal by
    // reading Device back.
    void setDevice(const QString &device) override { currentDevice = acceptedDevices.contains(device.toLower()) ? device.toLower() : QString(); }
    bool AutoConnect() override { return f_AutoConnect; }
    void setAutoConnect(bool v) override { f_AutoConnect = v; }
    bool AutoRegister() override { return f_AutoRegister; }
    void setAutoRegister(bool v) override { f_AutoRegister = v; }
    int32_t Handle() override { return f_Handle; }
    bool Register() override { return f_Register; }
    bool Remove() override { return f_Remove; }
    bool IsRegistered() override { return f_IsRegistered; }
    void setIsRegistered(bool v) override { f_IsRegistered = v; }
    bool IsConnected() override { return f_IsConnected; }
    int32_t FilterCode() override { return f_FilterCode; }
    int32_t FilterMask() override { return f_FilterMask; }
    int32_t LastError() override { return f_LastError; }
    QString LastErrorText() override { return f_LastErrorText; }
    bool SelfReceive() override { return f_SelfReceive; }
    void setSelfReceive(bool v) override { f_SelfReceive = v; }
    ComPtr<IMivoClientConnections> Connections() override { return f_Connections; }
    void ResetFilters() override {  }
    // The parameter calls answer false in general; GetNetParam and GetHardwareParam are the two
    // that know some parameters.
    bool SetParam(int32_t, const Variant &) override { return false; }
    bool GetParam(int32_t, Variant &) override { return false; }
    bool SetNetParam(int32_t, int32_t, const Variant &) override { return false; }
    // Looks the net up under the current device. An unknown device gives an empty table, so each
    // net is then missing. Whenever the answer is false, for a missing net or another parameter,
    // `value` keeps what the caller had in it.
    bool GetNetParam(int32_t net, int32_t param, Variant &value) override { const auto n = nets.value(currentDevice); if (!n.contains(net)) return false; if (param == 3) { value = Variant(n[net].name); return true; } if (param == 19) { value = Variant(int32_t(n[net].hardware)); return true; } return false; }
    bool SetHardwareParam(int32_t, int32_t, const Variant &) override { return false; }
    // Independent of the current device. The check for the handle comes before operator[], which
    // would otherwise add an empty hardware entry to the table; `value` is written only when the
    // answer is true.
    bool GetHardwareParam(int32_t hw, int32_t param, Variant &value) override { if (!hardware.contains(hw)) return false; const auto h = hardware[hw]; if (param == 3) { value = Variant(h.name); return true; } if (param == 129) { value = Variant(int32_t(h.controllers)); return true; } if (param == 35) { value = Variant(int32_t(h.number)); return true; } return false; }
    bool SetDriverParam(int32_t, const Variant &) override { return false; }
    bool GetDriverParam(int32_t, Variant &) override { return false; }
    QString GetErrorText(int32_t) override { return {}; }
    int32_t GetSystemTime() override { return f_GetSystemTime; }
    ComPtr<IMivoMessages> Messages() override { return f_Messages; }
    bool XmtQueueEmpty() override { return f_XmtQueueEmpty; }
    void Reset() override {  }
    bool ErrorFrames() override { return f_ErrorFrames; }
    void setErrorFrames(bool v) override { f_ErrorFrames = v; }
    int32_t WindowHandle() override { return f_WindowHandle; }
    void setWindowHandle(int32_t h) override { f_WindowHandle = h; }
    int32_t RcvEventHandle() override { return f_RcvEventHandle; }
    void setRcvEventHandle(int32_t h) override { f_RcvEventHandle = h; }
    QString Version() override { return f_Version; }
    QString DriverVersion() override { return f_DriverVersion; }
    int32_t Language() override { return f_Language; }
    void setLanguage(int32_t language) override { f_Language = language; }
    QString GetLongErrorText(int32_t) override { return {}; }
    // Writes none of its output arguments, so a caller sees the values it passed in.
    void ReadMessage(TMsgBuff &, uint8_t &, uint8_t &, uint64_t &, uint32_t &) override {  }
    bool SetConnectionString(const QString &, bool &) override { return false; }
    // Answers false even for nets listed in `nets`; lookups by name are not backed by that table.
    bool NetExists(const QString &) override { return false; }
    uint64_t GetSystemTime64() override { return f_GetSystemTime64; }
    // A net without an entry in `bitrates` gives null. Otherwise a new object is made per call,
    // with the text from `bitrateTexts` or, failing that, one built from the rate: 500000 / 1000
    // gives "500 kBit/s", and 83300 gives "83.3 kBit/s".
    ComPtr<IMivoBitrate> GetNetBitrate(uint8_t net) override { if (!bitrates.contains(net)) return {}; made.push_back(std::make_unique<TFakeBitrate>()); made.back()->f_NominalBitrate = bitrates[net]; made.back()->f_AsString = bitrateTexts.value(net, QString::number(bitrates[net] / 1000) + QStringLiteral(" kBit/s")); return ComPtr<IMivoBitrate>(made.back().get()); }
    int32_t GetClientCount() override { return f_GetClientCount; }
    bool GetUseBusApi4() override { return f_GetUseBusApi4; }
    void SetApi4ClientOption(uint32_t) override {  }
    void OnPlugIn() override {  }
    void OnPlugOut() override {  }
    // The count argument is left unwritten as well, so a caller should set it to 0 before it reads
    // messages.
    void ReadMessages(TMsgBuff *, TRcvInfo *, int, int &, uint32_t &) override {  }
};

// A connection that records the order of important calls and can be told to fail. Changes made
// through the interface are listed in `calls`, the update bracket is counted, and two switches
// make a setter throw so that a test can follow the caller's error path.
class TFakeConnection final : public TAutoIntfObjectEx<IVTConnection, IConnection, IJ1939Connection>
{
public:
    TFakeConnection() : TAutoIntfObjectEx(nullptr, IID_IVTConnection) {}
    QString f_Name{};
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IVTConnections> f_Collection{};
    QString f_Connection{};
    QString f_Device{};
    ComPtr<IDispatch> f_CommunicationObject{};
    bool f_IsValid{};
    int32_t f_Bus{};
    bool f_IsEnabled{};
    VtProtocol f_Protocol{};
    QString f_SymbolsFileName{};
    ComPtr<IVTSymbols> f_Symbols{};
    bool f_CalculateBusLoad{};
    VtConnectionType f_Type{};
    ComPtr<IVTMessageFilter> f_Filter{};
    QString f_GetNetName{};
    QString f_GetBitRate{};
    bool f_ShowChangeDialog{};
    // Holds the stored address whatever the protocol is, so a test can look at it directly where
    // GetPreferredAddress would answer 0.
    uint8_t preferredAddress = 0;
    // Separate from f_SymbolsFileName: setting the file name does not produce a full path.
    QString symbolsFullName;
    // Depth is 0 again when the Begin and End calls balance, also after an exception; `endUpdates`
    // tells this apart from a caller that did not open an update at all.
    int updateDepth = 0, endUpdates = 0;
    // Both throw EOleSysError with E_FAIL, the first from setConnection and the second from
    // setIsEnabled.
    bool raiseOnSetConnection = false, raiseOnEnable = false;
    // Names of calls in the order they came, without arguments. Simple setters such as setName,
    // setBus and setSymbolsFileName leave no entry, so their effect has to be checked in the
    // fields.
    QStringList calls;
    QString Name() override { return f_Name; }
    void setName(const QString &value) override { f_Name = value; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IVTConnections> Collection() override { return f_Collection; }
    QString Connection() override { return f_Connection; }
    QString Device() override { return f_Device; }
    ComPtr<IDispatch> CommunicationObject() override { return f_CommunicationObject; }
    bool IsValid() override { return f_IsValid; }
    int32_t Bus() override { return f_Bus; }
    void setBus(int32_t value) override { f_Bus = value; }
    bool IsEnabled() override { return f_IsEnabled; }
    // The throw comes before the field and the log are touched: after a failure the old state
    // remains and `calls` has no entry. It happens for switching off as well as on.
    void setIsEnabled(bool value) override { if (raiseOnEnable) throw EOleSysError(E_FAIL, QStringLiteral("cannot enable")); f_IsEnabled = value; calls << QStringLiteral("setIsEnabled"); }
    VtProtocol Protocol() override { return f_Protocol; }
    // Has to come before SetPreferredAddress when a connection is changed to J1939, since that
    // call looks at the protocol stored here.
    void setProtocol(VtProtocol value) override { f_Protocol = value; calls << QStringLiteral("setProtocol"); }
    QString SymbolsFileName() override { return f_SymbolsFileName; }
    void setSymbolsFileName(const QString &value) override { f_SymbolsFileName = value; }
    ComPtr<IVTSymbols> Symbols() override { return f_Symbols; }
    bool CalculateBusLoad() override { return f_CalculateBusLoad; }
    void setCalculateBusLoad(bool value) override { f_CalculateBusLoad = value; }
    VtConnectionType Type() override { return f_Type; }
    void setType(VtConnectionType value) override { f_Type = value; }
    void BeginUpdate() override { ++updateDepth; calls << QStringLiteral("BeginUpdate"); }
    // The depth goes down without a check, so an End without a Begin shows up as a negative
    // number.
    void EndUpdate() override { --updateDepth; ++endUpdates; calls << QStringLiteral("EndUpdate"); }
    void AddMessageSink(IVTMessageSink *) override {  }
    void RemoveMessageSink(IVTMessageSink *) override {  }
    // A refused net leaves f_Connection at its old text and adds nothing to `calls`.
    void setConnection(const QString &value) override { if (raiseOnSetConnection) throw EOleSysError(E_FAIL, QStringLiteral("net refused")); f_Connection = value; calls << QStringLiteral("setConnection"); }
    ComPtr<IVTMessageFilter> Filter() override { return f_Filter; }
    void setFilter(IVTMessageFilter *value) override { f_Filter = value; }
    QString GetNetName() override { return f_GetNetName; }
    QString GetBitRate() override { return f_GetBitRate; }
    QString GetSymbolsFullName() override { return symbolsFullName; }
    bool ShowChangeDialog() override { return f_ShowChangeDialog; }
    // Under another protocol the answer is 0, but the stored address is kept and shows again once
    // the protocol is back to J1939.
    uint8_t GetPreferredAddress() override { return f_Protocol == vtProtocolJ1939 ? preferredAddress : 0; }
    // Logged in each case, stored only under J1939. Called before setProtocol it therefore appears
    // in `calls` while the address stays unchanged.
    void SetPreferredAddress(uint8_t address) override { calls << QStringLiteral("SetPreferredAddress"); if (f_Protocol == vtProtocolJ1939) preferredAddress = address; }
};

class TFakeConnections final : public TAutoIntfObjectEx<IVTConnections>
{
public:
    // Two ways lead to a new connection: tests prepare existing ones with `add`, and the code
    // under test creates them through Add, which is logged and can be refused.
    TFakeConnections() : TAutoIntfObjectEx(nullptr, IID_IVTConnections) {}
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IDispatch> f_Parent{};
    ComPtr<IVTReceiveMessages> f_ReceiveMessages{};
    ComPtr<IVTTransmitMessages> f_TransmitMessages{};
    ComPtr<IUnknown> f_NewEnum{};
    std::vector<std::unique_ptr<TFakeConnection>> items;
    // Makes Add return null; the request still appears in `added`.
    bool refuseAdd = false;
    // Handed on to connections made by Add, so that creating one works and the later switching on
    // throws. Those from `add` are not affected.
    bool newRaisesOnEnable = false;
    QStringList added; // "text|name"
    // Writes the fields directly, so `calls` of the new connection starts empty and the test sees
    // just what happens afterwards. The bus number is taken as given and not checked for
    // duplicates.
    TFakeConnection &add(int bus, const QString &name, bool enabled = true)
    {
        items.push_back(std::make_unique<TFakeConnection>());
        items.back()->f_Bus = bus;
        items.back()->f_Name = name;
        items.back()->f_IsEnabled = enabled;
        return *items.back();
    }
    // Works by 1-based position and makes no search by name; 0 and Count() + 1 give null.
    ComPtr<IVTConnection> Item(const Variant &Index) override { const int i = Index.toInt(); return i >= 1 && i <= int(items.size()) ? ComPtr<IVTConnection>(items[size_t(i - 1)].get()) : ComPtr<IVTConnection>(); }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IDispatch> Parent() override { return f_Parent; }
    int32_t Count() override { return int32_t(items.size()); }
    // The bus number is computed before the item is appended: with two connections present the new
    // one gets bus 3. It starts switched off, so the caller has to enable it, which is where
    // `newRaisesOnEnable` takes effect.
    ComPtr<IVTConnection> Add(const QString &bstrConnection, const Variant &vtName) override { added << bstrConnection + QLatin1Char('|') + vtName.toString(); if (refuseAdd) return {}; auto &c = add(int(items.size()) + 1, vtName.toString(), false); c.f_Connection = bstrConnection; c.raiseOnEnable = newRaisesOnEnable; return ComPtr<IVTConnection>(&c); }
    // Leaves `items` unchanged, so Count stays the same after the call.
    void Remove(IVTConnection *) override {  }
    ComPtr<IVTReceiveMessages> ReceiveMessages() override { return f_ReceiveMessages; }
    ComPtr<IVTTransmitMessages> TransmitMessages() override { return f_TransmitMessages; }
    ComPtr<IUnknown> NewEnum() override { return f_NewEnum; }
};

class TFakeFilterItem final : public TAutoIntfObjectEx<IVTMessageFilterItem>
{
public:
    // Each property is stored on its own. Changing the type does not reset the fields of the
    // former type, which lets a test check exactly what was written.
    TFakeFilterItem() : TAutoIntfObjectEx(nullptr, IID_IVTMessageFilterItem) {}
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IVTMessageFilter> f_Collection{};
    int32_t f_Bus{};
    VtMessageFilterItemType f_Type{};
    bool f_IsEnabled{};
    // Code and mask are kept as given; no message is tested against them here.
    int32_t f_AccCode{};
    int32_t f_AccMask{};
    // The order of the two limits is not checked, so a range with `from` above `to` is stored
    // unchanged.
    int32_t f_IDfrom{};
    int32_t f_IDto{};
    bool f_IsExtended{};
    VtJ1939FilterFlags f_J1939FilterFlags{};
    int32_t f_PGN{};
    uint8_t f_Priority{};
    // One byte, as are priority and destination, so values passed in range from 0 to 255;
    // TFakeSymbol uses int32_t for its addresses instead.
    uint8_t f_SourceAddress{};
    uint8_t f_DestinationAddress{};
    bool f_RTREnabled{};
    bool f_ErrorWarningsEnabled{};
    bool f_ErrorFramesEnabled{};
    bool f_ExcludeMode{};
    // One text for the whole selection, stored without splitting or checking it.
    QString f_SelectedSymbols{};
    bool f_EventsEnabled{};
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IVTMessageFilter> Collection() override { return f_Collection; }
    int32_t Bus() override { return f_Bus; }
    void setBus(int32_t value) override { f_Bus = value; }
    VtMessageFilterItemType Type() override { return f_Type; }
    void setType(VtMessageFilterItemType value) override { f_Type = value; }
    bool IsEnabled() override { return f_IsEnabled; }
    void setIsEnabled(bool value) override { f_IsEnabled = value; }
    int32_t AccCode() override { return f_AccCode; }
    void setAccCode(int32_t value) override { f_AccCode = value; }
    int32_t AccMask() override { return f_AccMask; }
    void setAccMask(int32_t value) override { f_AccMask = value; }
    int32_t IDfrom() override { return f_IDfrom; }
    void setIDfrom(int32_t value) override { f_IDfrom = value; }
    int32_t IDto() override { return f_IDto; }
    void setIDto(int32_t value) override { f_IDto = value; }
    bool IsExtended() override { return f_IsExtended; }
    void setIsExtended(bool value) override { f_IsExtended = value; }
    VtJ1939FilterFlags J1939FilterFlags() override { return f_J1939FilterFlags; }
    void setJ1939FilterFlags(VtJ1939FilterFlags value) override { f_J1939FilterFlags = value; }
    int32_t PGN() override { return f_PGN; }
    void setPGN(int32_t value) override { f_PGN = value; }
    uint8_t Priority() override { return f_Priority; }
    void setPriority(uint8_t value) override { f_Priority = value; }
    uint8_t SourceAddress() override { return f_SourceAddress; }
    void setSourceAddress(uint8_t value) override { f_SourceAddress = value; }
    uint8_t DestinationAddress() override { return f_DestinationAddress; }
    void setDestinationAddress(uint8_t value) override { f_DestinationAddress = value; }
    bool RTREnabled() override { return f_RTREnabled; }
    void setRTREnabled(bool value) override { f_RTREnabled = value; }
    bool ErrorWarningsEnabled() override { return f_ErrorWarningsEnabled; }
    void setErrorWarningsEnabled(bool value) override { f_ErrorWarningsEnabled = value; }
    bool ErrorFramesEnabled() override { return f_ErrorFramesEnabled; }
    void setErrorFramesEnabled(bool value) override { f_ErrorFramesEnabled = value; }
    bool ExcludeMode() override { return f_ExcludeMode; }
    void setExcludeMode(bool value) override { f_ExcludeMode = value; }
    QString SelectedSymbols() override { return f_SelectedSymbols; }
    void setSelectedSymbols(const QString &value) override { f_SelectedSymbols = value; }
    bool EventsEnabled() override { return f_EventsEnabled; }
    void setEventsEnabled(bool value) override { f_EventsEnabled = value; }
};

class TFakeFilter final : public TAutoIntfObjectEx<IVTMessageFilter>
{
public:
    // Items come from `add` in the test or from AddItem in the code under test, and both end up in
    // `items` in the order of the calls.
    TFakeFilter() : TAutoIntfObjectEx(nullptr, IID_IVTMessageFilter) {}
    QString f_Name{};
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IVTMessageFilters> f_Collection{};
    bool f_IsEnabled{};
    QString f_Description{};
    bool f_ShowFilterDialog{};
    std::vector<std::unique_ptr<TFakeFilterItem>> items;
    // Updates are counted as in TFakeConnection: depth 0 with a positive `endUpdates` means that a
    // bracket was opened and closed.
    int updateDepth = 0, endUpdates = 0;
    // Lets a test break off the filling of a filter after ClearItems, to see whether the caller
    // still closes its update.
    bool raiseOnAddItem = false;
    // Takes the type as a plain number and switches the item on, whereas a bare TFakeFilterItem
    // starts switched off.
    TFakeFilterItem &add(int type)
    {
        items.push_back(std::make_unique<TFakeFilterItem>());
        items.back()->f_Type = VtMessageFilterItemType(type);
        items.back()->f_IsEnabled = true;
        return *items.back();
    }
    QString Name() override { return f_Name; }
    void setName(const QString &value) override { f_Name = value; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IVTMessageFilters> Collection() override { return f_Collection; }
    bool IsEnabled() override { return f_IsEnabled; }
    void setIsEnabled(bool value) override { f_IsEnabled = value; }
    void BeginUpdate() override { ++updateDepth; }
    void EndUpdate() override { --updateDepth; ++endUpdates; }
    QString Description() override { return f_Description; }
    void setDescription(const QString &value) override { f_Description = value; }
    // Takes a plain integer instead of a Variant; positions run from 1 to ItemCount(), and others
    // give null.
    ComPtr<IVTMessageFilterItem> Item(int32_t Index) override { return Index >= 1 && Index <= int(items.size()) ? ComPtr<IVTMessageFilterItem>(items[size_t(Index - 1)].get()) : ComPtr<IVTMessageFilterItem>(); }
    int32_t ItemCount() override { return int32_t(items.size()); }
    // Destroys the items at once, with no list of removed ones as in TFakeUserTools. Pointers from
    // Item or AddItem must not be used after this.
    void ClearItems() override { items.clear(); }
    // Throws before anything is appended, so the item count is unchanged after a refusal.
    // Otherwise the new item has type 0 and is enabled, and the caller sets the rest.
    ComPtr<IVTMessageFilterItem> AddItem() override { if (raiseOnAddItem) throw EOleSysError(E_FAIL, QStringLiteral("filter refused")); return ComPtr<IVTMessageFilterItem>(&add(0)); }
    void RemoveItem(IVTMessageFilterItem *) override {  }
    bool ShowFilterDialog() override { return f_ShowFilterDialog; }
};

class TFakeFilters final : public TAutoIntfObjectEx<IVTMessageFilters, IMessageFilters>
{
public:
    TFakeFilters() : TAutoIntfObjectEx(nullptr, IID_IVTMessageFilters) {}
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IDispatch> f_Parent{};
    // Preset by the test: filters made through Add are counted in `made`, not here.
    int32_t f_Count{};
    ComPtr<IUnknown> f_NewEnum{};
    // Keeps the created filters alive after Add has returned and shows the test what was put into
    // them.
    std::vector<std::unique_ptr<TFakeFilter>> made;
    // The name GetNewFilterName suggests. It stays the same after Add, so a test that creates
    // several filters changes it in between.
    QString newName = QStringLiteral("Filter1");
    ComPtr<IVTMessageFilter> Item(const Variant &) override { return {}; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IDispatch> Parent() override { return f_Parent; }
    int32_t Count() override { return f_Count; }
    // The requested name is not taken over: f_Name of the new filter is empty until the caller
    // uses setName.
    ComPtr<IVTMessageFilter> Add(const Variant &vName) override { made.push_back(std::make_unique<TFakeFilter>()); return ComPtr<IVTMessageFilter>(made.back().get()); }
    void Remove(IVTMessageFilter *) override {  }
    ComPtr<IUnknown> NewEnum() override { return f_NewEnum; }
    ComPtr<IVTMessageFilter> Duplicate(IVTMessageFilter *) override { return {}; }
    QString GetNewFilterName() override { return newName; }
};

class TFakeSignal final : public TAutoIntfObjectEx<IVTSignal>
{
public:
    // The writable properties pass straight through to their fields; callbacks and statistics have
    // no behaviour behind them.
    TFakeSignal() : TAutoIntfObjectEx(nullptr, IID_IVTSignal) {}
    QString f_Name{};
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IVTSignals> f_Collection{};
    // Value, text value and raw value are three separate fields. Writing one does not convert it
    // into the others.
    double f_Value{};
    QString f_Unit{};
    VtDataType f_DataType{};
    QString f_Comment{};
    // A range for display or checks by the caller; setValue does not apply it.
    double f_Min{};
    double f_Max{};
    QString f_StringValue{};
    QString f_RawValue{};
    Variant f_InitValue{};
    QString f_EnumName{};
    ComPtr<IDispatch> f_Source{};
    QString f_SourceKind{};
    double f_ValueChangeTime{};
    QString f_ShortName{};
    int32_t f_DecimalPlaces{};
    QString f_LongName{};
    ComPtr<IVTEnum> f_Enum{};
    bool f_StatisticsEnabled{};
    // Preset numbers: the running figures do not follow setValue, nor does switching the
    // statistics on or off change them.
    double f_RunningMin{};
    double f_RunningMinTime{};
    double f_RunningMax{};
    double f_RunningMaxTime{};
    double f_RunningMean{};
    bool f_AutoTransmit{};
    QString f_Category{};
    int32_t f_Timeout{};
    int32_t f_SPN{};
    int32_t f_SourceAddress{};
    int32_t f_DestinationAddress{};
    int32_t f_AttributeCount{};
    void setName(const QString &value) override { f_Name = value; }
    QString Name() override { return f_Name; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IVTSignals> Collection() override { return f_Collection; }
    double Value() override { return f_Value; }
    void setValue(double value) override { f_Value = value; }
    QString Unit() override { return f_Unit; }
    void setUnit(const QString &value) override { f_Unit = value; }
    VtDataType DataType() override { return f_DataType; }
    void setDataType(VtDataType value) override { f_DataType = value; }
    QString Comment() override { return f_Comment; }
    void setComment(const QString &value) override { f_Comment = value; }
    double Min() override { return f_Min; }
    void setMin(double value) override { f_Min = value; }
    double Max() override { return f_Max; }
    void setMax(double value) override { f_Max = value; }
    // The callback is not kept, so changing a value notifies nobody.
    void RegisterCallback(IVTSignalCallback *) override {  }
    void UnregisterCallback(IVTSignalCallback *) override {  }
    QString StringValue() override { return f_StringValue; }
    void setStringValue(const QString &value) override { f_StringValue = value; }
    QString RawValue() override { return f_RawValue; }
    void setRawValue(const QString &value) override { f_RawValue = value; }
    Variant InitValue() override { return f_InitValue; }
    void setEnumName(const QString &value) override { f_EnumName = value; }
    QString EnumName() override { return f_EnumName; }
    ComPtr<IDispatch> Source() override { return f_Source; }
    QString SourceKind() override { return f_SourceKind; }
    double ValueChangeTime() override { return f_ValueChangeTime; }
    QString ShortName() override { return f_ShortName; }
    int32_t DecimalPlaces() override { return f_DecimalPlaces; }
    void setDecimalPlaces(int32_t value) override { f_DecimalPlaces = value; }
    void setLongName(const QString &value) override { f_LongName = value; }
    QString LongName() override { return f_LongName; }
    ComPtr<IVTEnum> Enum() override { return f_Enum; }
    bool StatisticsEnabled() override { return f_StatisticsEnabled; }
    void setStatisticsEnabled(bool value) override { f_StatisticsEnabled = value; }
    double RunningMin() override { return f_RunningMin; }
    double RunningMinTime() override { return f_RunningMinTime; }
    double RunningMax() override { return f_RunningMax; }
    double RunningMaxTime() override { return f_RunningMaxTime; }
    double RunningMean() override { return f_RunningMean; }
    void BeginUpdate() override {  }
    void EndUpdate() override {  }
    // Differs from setValue above, which stores the number: this form with extra arguments leaves
    // f_Value as it is. The same holds for the text and raw forms.
    void SetValue(double, int32_t, int32_t) override {  }
    void SetStringValue(const QString &, int32_t, int32_t) override {  }
    void SetRawValue(const QString &, int32_t, int32_t) override {  }
    void CalculateStatisticsFromTracer(IVTTracer *) override {  }
    bool AutoTransmit() override { return f_AutoTransmit; }
    void setAutoTransmit(bool value) override { f_AutoTransmit = value; }
    QString Category() override { return f_Category; }
    void setCategory(const QString &value) override { f_Category = value; }
    int32_t Timeout() override { return f_Timeout; }
    void setTimeout(int32_t value) override { f_Timeout = value; }
    int32_t SPN() override { return f_SPN; }
    int32_t SourceAddress() override { return f_SourceAddress; }
    int32_t DestinationAddress() override { return f_DestinationAddress; }
    int32_t AttributeCount() override { return f_AttributeCount; }
    QString Attribute(int32_t) override { return {}; }
};

class TFakeSignals final : public TAutoIntfObjectEx<IVTSignals>
{
public:
    // Filled by the test through `add`; Add and Remove of the interface do not alter `items`.
    TFakeSignals() : TAutoIntfObjectEx(nullptr, IID_IVTSignals) {}
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IDispatch> f_Parent{};
    ComPtr<IUnknown> f_NewEnum{};
    Variant f_SelectSignals{};
    std::vector<std::unique_ptr<TFakeSignal>> items;
    // Category and SPN are optional, so a plain signal needs a short name only. The reference can
    // be used to set further fields.
    TFakeSignal &add(const QString &shortName, const QString &category = QString(), int spn = 0)
    {
        items.push_back(std::make_unique<TFakeSignal>());
        auto &s = *items.back();
        s.f_ShortName = shortName;
        // Gives the full name a fixed prefix, so that it differs from the short one: "Speed"
        // becomes "File.Speed". This shows which of the two names the code under test uses.
        s.f_Name = QStringLiteral("File.") + shortName;
        s.f_Category = category;
        s.f_SPN = spn;
        return s;
    }
    // By position from 1, not by name; a position outside the list gives null.
    ComPtr<IVTSignal> Item(const Variant &Index) override { const int i = Index.toInt(); return i >= 1 && i <= int(items.size()) ? ComPtr<IVTSignal>(items[size_t(i - 1)].get()) : ComPtr<IVTSignal>(); }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IDispatch> Parent() override { return f_Parent; }
    int32_t Count() override { return int32_t(items.size()); }
    ComPtr<IVTSignal> Add(const Variant &) override { return {}; }
    void Remove(IVTSignal *) override {  }
    ComPtr<IVTSignal> SelectSignal(const Variant &) override { return {}; }
    ComPtr<IUnknown> NewEnum() override { return f_NewEnum; }
    // Stands for the user's choice in a selection dialog. The test puts the answer in beforehand
    // and no window appears.
    Variant SelectSignals() override { return f_SelectSignals; }
};

class TFakeDocTemplate final : public TAutoIntfObjectEx<IDocTemplate>
{
public:
    // Mostly made by TFakeDocuments::addType, which fills the fields that it needs; the remaining
    // ones stay empty or 0.
    TFakeDocTemplate() : TAutoIntfObjectEx(nullptr, IID_IDocTemplate) {}
    QString f_CreationDescription{};
    QString f_DefaultExt{};
    QString f_DefaultPath{};
    QString f_FileNewName{};
    int32_t f_FileTypeImageIndex{};
    bool f_HasDocument{};
    bool f_HasWindow{};
    int32_t f_IconNo{};
    // An address passed as an integer. In templates from addType it points at a QIcon, so a reader
    // casts it back to that type.
    intptr_t f_IconHandle{};
    GUID f_Kind{};
    QString f_ModuleName{};
    // Announces filters, while the three OpenFilter functions with an index return an empty text
    // for each of them.
    int32_t f_OpenFilterCount{};
    QString f_RegFileTypeId{};
    QString f_RegFileTypeName{};
    QString f_RegSubKey{};
    // The key by which FindDocTemplate recognises a type again.
    QString f_Reserved{};
    QString f_SaveFilter{};
    bool f_StoreMRU{};
    QString CreationDescription() override { return f_CreationDescription; }
    QString DefaultExt() override { return f_DefaultExt; }
    QString DefaultPath() override { return f_DefaultPath; }
    void setDefaultPath(const QString &path) override { f_DefaultPath = path; }
    QString FileNewName() override { return f_FileNewName; }
    int32_t FileTypeImageIndex() override { return f_FileTypeImageIndex; }
    bool HasDocument() override { return f_HasDocument; }
    bool HasWindow() override { return f_HasWindow; }
    int32_t IconNo() override { return f_IconNo; }
    intptr_t IconHandle() override { return f_IconHandle; }
    GUID Kind() override { return f_Kind; }
    QString ModuleName() override { return f_ModuleName; }
    int32_t OpenFilterCount() override { return f_OpenFilterCount; }
    QString OpenFilterEntry(int32_t) override { return {}; }
    QString OpenFilterExt(int32_t) override { return {}; }
    QString OpenFilterName(int32_t) override { return {}; }
    QString RegFileTypeId() override { return f_RegFileTypeId; }
    QString RegFileTypeName() override { return f_RegFileTypeName; }
    QString RegSubKey() override { return f_RegSubKey; }
    QString Reserved() override { return f_Reserved; }
    QString SaveFilter() override { return f_SaveFilter; }
    bool StoreMRU() override { return f_StoreMRU; }
    void setStoreMRU(bool store) override { f_StoreMRU = store; }
    // Fixed at false and so not affected by setStoreMRU.
    bool StoreMRUAlways() override { return false; }
    QString Type() override { return QStringLiteral("Generic"); }
    void *GetTemplate() override { return nullptr; }
};

class TFakeWindow final : public TAutoIntfObjectEx<IVTWindow, IWindow>
{
public:
    // Geometry, state and visibility are independent fields: setting one does not move, show or
    // activate a real window.
    TFakeWindow() : TAutoIntfObjectEx(nullptr, IID_IVTWindow) {}
    QString f_Caption{};
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IVTWindows> f_Collection{};
    bool f_IsVisible{};
    bool f_IsActive{};
    int32_t f_Height{};
    int32_t f_Width{};
    int32_t f_Left{};
    int32_t f_Top{};
    VtWindowState f_WindowState{};
    QString f_Type{};
    ComPtr<IVTWindow> f_Next{};
    ComPtr<IVTWindow> f_Previous{};
    ComPtr<IVTDocument> f_Document{};
    ComPtr<IDispatch> f_Object{};
    QString f_ObjectKind{};
    int32_t f_HWnd{};
    QString f_Kind{};
    VtWindowStyle f_WindowStyle{};
    // Rises with each UpdateCaption, which leaves the caption text alone. It tells a test whether
    // the caller asked for a refresh after changing the document.
    int captionUpdates = 0;
    QString Caption() override { return f_Caption; }
    void setCaption(const QString &value) override { f_Caption = value; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IVTWindows> Collection() override { return f_Collection; }
    bool IsVisible() override { return f_IsVisible; }
    void setIsVisible(bool value) override { f_IsVisible = value; }
    bool IsActive() override { return f_IsActive; }
    void setIsActive(bool value) override { f_IsActive = value; }
    int32_t Height() override { return f_Height; }
    void setHeight(int32_t value) override { f_Height = value; }
    int32_t Width() override { return f_Width; }
    void setWidth(int32_t value) override { f_Width = value; }
    int32_t Left() override { return f_Left; }
    void setLeft(int32_t value) override { f_Left = value; }
    int32_t Top() override { return f_Top; }
    void setTop(int32_t value) override { f_Top = value; }
    VtWindowState WindowState() override { return f_WindowState; }
    void setWindowState(VtWindowState value) override { f_WindowState = value; }
    // The window stays as it is, with f_IsVisible and f_IsActive unchanged.
    VtSaveStatus Close(const Variant &) override { return VtSaveStatus(0); }
    QString Type() override { return f_Type; }
    void SetType(const QString &) override {  }
    ComPtr<IVTWindow> Next() override { return f_Next; }
    ComPtr<IVTWindow> Previous() override { return f_Previous; }
    ComPtr<IVTDocument> Document() override { return f_Document; }
    ComPtr<IDispatch> Object() override { return f_Object; }
    QString ObjectKind() override { return f_ObjectKind; }
    int32_t HWnd() override { return f_HWnd; }
    QString Kind() override { return f_Kind; }
    VtWindowStyle WindowStyle() override { return f_WindowStyle; }
    void setWindowStyle(VtWindowStyle value) override { f_WindowStyle = value; }
    void UpdateCaption() override { ++captionUpdates; }
};

// A document that reacts to saving: it takes on the new file name when the chosen result is
// success, and keeps a record of the name and close mode it was given. TFakeDocuments creates such
// documents both for tests and for new files.
class TFakeDocument final : public TAutoIntfObjectEx<IVTDocument>
{
public:
    TFakeDocument() : TAutoIntfObjectEx(nullptr, IID_IVTDocument) {}
    QString f_Name{};
    QString f_FullName{};
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IVTDocuments> f_Collection{};
    QString f_Path{};
    bool f_IsActive{};
    QString f_Type{};
    bool f_IsSaved{};
    bool f_IsReadOnly{};
    ComPtr<IVTWindow> f_NewWindow{};
    bool f_PrintOut{};
    QString f_Kind{};
    ComPtr<IDispatch> f_Object{};
    // Set this to another status to play a failed or cancelled save.
    VtSaveStatus saveResult = vtSaveSucceeded;
    // The name of the last Save call, also when that save did not succeed. It is thus possible to
    // check what was asked for while f_FullName still shows the old file.
    QString savedAs;
    // Argument of the last Close as an integer. It is 0 before a call too, so 0 alone does not
    // prove that Close ran.
    int closeMode = 0;
    // Part of the document, so the pointer from ActiveWindow is not null and stays valid as long
    // as the document exists.
    TFakeWindow window;
    QString Name() override { return f_Name; }
    void setName(const QString &value) override { f_Name = value; }
    QString FullName() override { return f_FullName; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IVTDocuments> Collection() override { return f_Collection; }
    QString Path() override { return f_Path; }
    bool IsActive() override { return f_IsActive; }
    void setIsActive(bool value) override { f_IsActive = value; }
    QString Type() override { return f_Type; }
    ComPtr<IVTWindow> ActiveWindow() override { return ComPtr<IVTWindow>(&window); }
    bool IsSaved() override { return f_IsSaved; }
    void setIsSaved(bool value) override { f_IsSaved = value; }
    bool IsReadOnly() override { return f_IsReadOnly; }
    void setIsReadOnly(bool value) override { f_IsReadOnly = value; }
    // Reports success and leaves the document in its list; the test reads `closeMode` to see how
    // it was to be closed.
    VtSaveStatus Close(const Variant &vSaveChanges) override { closeMode = vSaveChanges.toInt(); return vtSaveSucceeded; }
    ComPtr<IVTWindow> NewWindow() override { return f_NewWindow; }
    // On success "/work/a.txt" becomes f_FullName and the document counts as saved; f_Name and
    // f_Path are not derived from it. With another result both fields keep their values and the
    // status goes back to the caller.
    VtSaveStatus Save(const Variant &vFileName, const Variant &vBoolPrompt) override { savedAs = vFileName.toString(); if (saveResult == vtSaveSucceeded) { f_FullName = savedAs; f_IsSaved = true; } return saveResult; }
    bool PrintOut() override { return f_PrintOut; }
    QString Kind() override { return f_Kind; }
    ComPtr<IDispatch> Object() override { return f_Object; }
};

class TFakeDocuments final : public TAutoIntfObjectEx<IVTDocuments, IDocuments>
{
public:
    // Holds two lists: the types a new document can have, and the open documents. Add does not
    // look its kind up among the types but just records it.
    TFakeDocuments() : TAutoIntfObjectEx(nullptr, IID_IVTDocuments) {}
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IDispatch> f_Parent{};
    ComPtr<IUnknown> f_NewEnum{};
    std::vector<std::unique_ptr<TFakeDocTemplate>> types;
    std::vector<std::unique_ptr<TFakeDocument>> docs;
    // One entry "kind|reserved" per Add, so a test can check that the chosen type was passed on in
    // full.
    QStringList addedKinds;
    // Copied into documents created by Add. It lets a test fail the first save of a document that
    // does not exist yet when the test is set up.
    VtSaveStatus newDocSaveResult = vtSaveSucceeded;
    // The icon the program hands out for each of its types.
    static const QIcon &typeIcon()
    {
        // Built once, on the first call, rather than at program start, since pixmaps need the Qt
        // application object. Being static it also keeps one address, which the icon handles rely
        // on.
        static const QIcon icon = [] {
            QIcon document;
            // Both sizes go into one icon, so that 16 and 32 pixel requests are met without
            // scaling.
            document.addPixmap(DialogImages::Picture(DialogImages::piDocument, 32));
            document.addPixmap(DialogImages::Picture(DialogImages::piDocument, 16));
            return document;
        }();
        return icon;
    }
    TFakeDocTemplate &addType(const QString &newName, const QString &ext, const QString &description = QStringLiteral("A file"))
    {
        types.push_back(std::make_unique<TFakeDocTemplate>());
        auto &t = *types.back();
        t.f_HasWindow = true;
        // The count, padded to twelve digits, ends the GUID, so types get different kinds: the
        // first ends in 000000000001, the second in 000000000002. The type has been appended
        // already, so numbering starts at 1.
        t.f_Kind = GUID::fromString(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(types.size(), 12, 10, QLatin1Char('0')));
        t.f_IconNo = 1;
        t.f_FileNewName = newName;
        t.f_DefaultExt = ext;
        t.f_CreationDescription = description;
        t.f_OpenFilterCount = 1;
        t.f_ModuleName = QStringLiteral("Veltrix");
        // Points at the shared static icon, so the handle remains valid even after this list is
        // gone.
        t.f_IconHandle = reinterpret_cast<intptr_t>(&typeIcon());
        // Derived from the name and thus distinct as long as the names are. Of two types with the
        // same name FindDocTemplate would return the first.
        t.f_Reserved = QStringLiteral("reserved-") + newName;
        return t;
    }
    // Also used by Add, with empty names. Such a document keeps the default `saveResult` unless
    // the caller changes it.
    TFakeDocument &addDoc(const QString &name, const QString &fullName, bool saved)
    {
        docs.push_back(std::make_unique<TFakeDocument>());
        docs.back()->f_Name = name;
        docs.back()->f_FullName = fullName;
        docs.back()->f_IsSaved = saved;
        return *docs.back();
    }
    // Takes positions from 1 and does not search by file name.
    ComPtr<IVTDocument> Item(const Variant &index) override { const int i = index.toInt(); return i >= 1 && i <= int(docs.size()) ? ComPtr<IVTDocument>(docs[size_t(i - 1)].get()) : ComPtr<IVTDocument>(); }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IDispatch> Parent() override { return f_Parent; }
    int32_t Count() override { return int32_t(docs.size()); }
    // The new document has no name or path and starts as saved, so an unwanted question about
    // saving does not get in the way. It joins `docs`, and Count goes up by one.
    ComPtr<IVTDocument> Add(const QString &docKind, const Variant &vtReserved) override { addedKinds << docKind + QLatin1Char('|') + vtReserved.toString(); auto &d = addDoc(QString(), QString(), true); d.saveResult = newDocSaveResult; return ComPtr<IVTDocument>(&d); }
    ComPtr<IVTDocument> Open(const QString &, const Variant &, const Variant &) override { return {}; }
    bool AddDocumentType(const QString &, const QString &, const QString &, bool, int32_t) override { return false; }
    VtSaveStatus CloseAll(const Variant &) override { return VtSaveStatus(0); }
    VtSaveStatus SaveAll(const Variant &) override { return VtSaveStatus(0); }
    ComPtr<IUnknown> NewEnum() override { return f_NewEnum; }
    bool translateAsIs = false;   // else every name translates to empty
    QString TranslateFileName(const QString &name) override { return translateAsIs ? name : QString(); }
    intptr_t FileTypeIcon(const QString &) override { return 0; }
    int32_t FileTypeImageIndex(const QString &) override { return 0; }
    // The list is built from the types present at this moment; it holds plain pointers, and
    // `types` goes on owning the templates. Register types before the code under test asks for
    // them.
    ComPtr<IUnknown> DocTemplates() override { QList<TFakeDocTemplate *> list; for (auto &t : types) list << t.get(); return ComPtr<IUnknown>(TEnumVariant::create(nullptr, list).get()); }
    // Compares the reserved text in exact case and ignores the first argument. The result is a
    // plain pointer, null if no type fits, and it still belongs to `types`.
    IDocTemplate *FindDocTemplate(const QString &, const QString &reserved) override
    {
        for (auto &t : types)
            if (t->f_Reserved == reserved)
                return t.get();
        return nullptr;
    }
    void OpenProjectFile(IUnknown *) override {  }
    QString OpenFilter(bool) override { return {}; }
    ComPtr<IDispatch> OpenFileByName(const QString &) override { return {}; }
};

class TFakeProjectItem final : public TAutoIntfObjectEx<IVTProjectItem>
{
public:
    // TFakeProject::AddItem creates these and sets the name; kind, project and collection stay
    // empty unless a test fills them.
    TFakeProjectItem() : TAutoIntfObjectEx(nullptr, IID_IVTProjectItem) {}
    QString f_Name{};
    ComPtr<IDispatch> f_Application{};
    ComPtr<IVTProjectItems> f_Collection{};
    ComPtr<IVTProject> f_Project{};
    ComPtr<IVTProjectItems> f_ProjectItems{};
    QString f_Kind{};
    ComPtr<IDispatch> f_Object{};
    QString Name() override { return f_Name; }
    ComPtr<IDispatch> Application() override { return f_Application; }
    ComPtr<IVTProjectItems> Collection() override { return f_Collection; }
    ComPtr<IVTProject> Project() override { return f_Project; }
    ComPtr<IVTProjectItems> ProjectItems() override { return f_ProjectItems; }
    QString Kind() override { return f_Kind; }
    ComPtr<IDispatch> Object() override { return f_Object; }
    void BeginUpdate() override {  }
    void EndUpdate() override {  }
};

class TFakeProject final : public TAutoIntfObjectEx<IVTProject, IProject>
{
public:
    // Items added and files contained are tracked in two separate lists: AddItem does not make
    // ContainsFile answer true for the new name.
    TFakeProject() : TAutoIntfObjectEx(nullptr, IID_IVTProject) {}
    QString f_Name{};
    QString f_FullName{};
    ComPtr<IDispatch> f_Application{};
    ComPtr<IDispatch> f_Parent{};
    ComPtr<IVTProjectItems> f_ProjectItems{};
    bool f_IsSaved{};
    QString f_Description{};
    QString f_PostLoadCommand{};
    QString f_Path{};
    ComPtr<IVTProjectItems> f_Connections{};
    ComPtr<IVTProjectItems> f_MessageFilters{};
    ComPtr<IVTProjectItem> f_ReceiveList{};
    ComPtr<IVTProjectItem> f_TransmitList{};
    ComPtr<IVTProjectItems> f_Macros{};
    ComPtr<IVTProjectItems> f_Signals{};
    ComPtr<IVTProjectItem> f_Timings{};
    ComPtr<IVTProjectItems> f_Shortcuts{};
    QString f_LastErrorText{};
    bool f_MessageBoxesAllowed{};
    bool f_QuerySave{};
    bool f_IsProjectUpgraded{};
    QStringList files;        // what ContainsFile answers for (case-insensitive)
    QStringList addedItems;   // "name|kind"
    // Owns the items from AddItem and keeps them in the order they were added.
    std::vector<std::unique_ptr<TFakeProjectItem>> made;
    QString Name() override { return f_Name; }
    void setName(const QString &name) override { f_Name = name; }
    QString FullName() override { return f_FullName; }
    ComPtr<IDispatch> Application() override { return f_Application; }
    ComPtr<IDispatch> Parent() override { return f_Parent; }
    ComPtr<IVTProjectItems> ProjectItems() override { return f_ProjectItems; }
    bool IsSaved() override { return f_IsSaved; }
    void setIsSaved(bool saved) override { f_IsSaved = saved; }
    // Saving in either form answers false and leaves f_IsSaved as it is, so a caller takes its
    // path for an unsuccessful save.
    bool Save(const Variant &, const Variant &) override { return false; }
    bool SaveAs(const QString &) override { return false; }
    // Reads a real file and takes its whole trimmed text as the project name: a file holding
    // "Demo" and a line break gives "Demo". If it cannot be opened the answer is false and the old
    // name remains; f_FullName is not set in either case.
    bool Open(const QString &fileName) override { QFile file(fileName); if (!file.open(QIODevice::ReadOnly)) return false; f_Name = QString::fromUtf8(file.readAll()).trimmed(); return true; }
    bool Close(const Variant &) override { return false; }
    // The two output arguments are not written, so a caller should give them a value beforehand.
    void GetVersion(int32_t &, int32_t &) override {  }
    // The kind goes into the record only, while the name reaches the item as well. Adding the same
    // name twice makes two items.
    ComPtr<IVTProjectItem> AddItem(const QString &name, const QString &kind) override { addedItems << name + QLatin1Char('|') + kind; made.push_back(std::make_unique<TFakeProjectItem>()); made.back()->f_Name = name; return ComPtr<IVTProjectItem>(made.back().get()); }
    void RemoveItem(IVTProjectItem *) override {  }
    QString Description() override { return f_Description; }
    void setDescription(const QString &text) override { f_Description = text; }
    QString PostLoadCommand() override { return f_PostLoadCommand; }
    void setPostLoadCommand(const QString &text) override { f_PostLoadCommand = text; }
    QString Path() override { return f_Path; }
    ComPtr<IVTProjectItems> Connections() override { return f_Connections; }
    ComPtr<IVTProjectItems> MessageFilters() override { return f_MessageFilters; }
    ComPtr<IVTProjectItem> ReceiveList() override { return f_ReceiveList; }
    ComPtr<IVTProjectItem> TransmitList() override { return f_TransmitList; }
    ComPtr<IVTProjectItems> Macros() override { return f_Macros; }
    ComPtr<IVTProjectItems> Signals() override { return f_Signals; }
    ComPtr<IVTProjectItem> Timings() override { return f_Timings; }
    ComPtr<IVTProjectItems> Shortcuts() override { return f_Shortcuts; }
    QString LastErrorText() override { return f_LastErrorText; }
    bool MessageBoxesAllowed() override { return f_MessageBoxesAllowed; }
    void setMessageBoxesAllowed(bool allowed) override { f_MessageBoxesAllowed = allowed; }
    void SetApplication(IVTApplication *) override {  }
    bool QuerySave() override { return f_QuerySave; }
    // Compares whole entries and ignores case: "/Work/A.txt" is found as "/work/a.txt", but
    // "a.txt" alone is not.
    bool ContainsFile(const QString &fileName) override { return files.contains(fileName, Qt::CaseInsensitive); }
    bool ContainsFolder(const QString &) override { return false; }
    ComPtr<VTFile> FindFileItem(const QString &) override { return {}; }
    void DisableEvents() override {  }
    void EnableEvents() override {  }
    void CreatePackage() override {  }
    bool IsProjectUpgraded() override { return f_IsProjectUpgraded; }
};

// The root object from which code under test reaches the other fakes. Lists for connections,
// filters, signals and documents are members and so present from the start, whereas windows,
// add-ins, macro files and the like are null until a test assigns them. Create it first and let it
// outlive whatever uses its pointers, since these do not keep it alive.
class TFakeApp final : public TAutoIntfObjectEx<IVTApplication, IApplication>
{
public:
    TFakeApp() : TAutoIntfObjectEx(nullptr, IID_IVTApplication) {}
    QString f_Name{};
    bool f_IsActive{};
    QString f_FullName{};
    QString f_Path{};
    // Null until set; it does not refer to this object by itself.
    ComPtr<IVTApplication> f_Application{};
    ComPtr<IVTWindows> f_Windows{};
    ComPtr<IVTWindow> f_MainWindow{};
    QString f_Version{};
    QString f_RegistryRoot{};
    ComPtr<IVTDocument> f_ActiveDocument{};
    ComPtr<IVTWindow> f_ActiveWindow{};
    ComPtr<IVTSymbolsManager> f_SymbolsManager{};
    ComPtr<IVTTextEditor> f_TextEditor{};
    QString f_CurrentDirectory{};
    int32_t f_Handle{};
    // Assign a list owned by the test here, and destroy that list only after the last use of this
    // pointer.
    ComPtr<IVTAddIns> f_AddIns{};
    double f_CurrentTime{};
    QString f_ApplicationDataDirectory{};
    // Independent of `createdProjects`: a project from CreateProject does not become the active
    // one.
    ComPtr<IDispatch> f_ActiveProject{};
    QString f_TimeFormat{};
    ComPtr<IVTVBSMacroFiles> f_VBSMacroFiles{};
    ComPtr<IVTReceiveMessages> f_ReceiveMessages{};
    ComPtr<IVTTransmitMessages> f_TransmitMessages{};
    ComPtr<IUnknown> f_GetCommands{};
    ComPtr<IUnknown> f_GetFontsAndColors{};
    bool f_GetUserHasAdminRights{};
    int64_t f_GetInstanceHandle{};
    ComPtr<IUnknown> f_GetStandardMacroFiles{};
    ComPtr<IUnknown> f_GetTraceManager{};
    int32_t f_GetSignalNameDisplayMode{};
    const TypeLib * f_GetTypeLib{};
    int32_t f_GetDecimalPlaces{};
    bool f_GetJ1939Enabled{};
    QString f_GetHelpFile{};
    int64_t f_GetDialogHandle{};
    QString f_GetStyleName{};
    QString f_GetDarkSkinFileName{};
    int32_t f_GetLanguage{};
    int32_t f_AddSymbolsToProject{};
    bool f_GetAutoSaveOnApply{};
    bool f_GetDebugLogEnabled{};
    // This member and those below are held by value. Their getters return pointers into this
    // object, so repeated calls reach the same list and a test can inspect it directly.
    TFakeConnections connections;
    TFakeFilters filters;
    TFakeSignals signalList;
    TFakeDocuments documents;
    TFakeUserTools tools;
    TFakeMivoClient client;
    // Grows by one with each CreateProject, so its size shows how many projects were requested.
    std::vector<std::unique_ptr<TFakeProject>> createdProjects;
    // Off at first, which makes GetUserTools return null even though `tools` exists. Turn it on
    // for code that needs the tool list.
    bool hasTools = false;
    TFakeApp &self() { return *this; }
    QString Name() override { return f_Name; }
    bool IsActive() override { return f_IsActive; }
    void setIsActive(bool value) override { f_IsActive = value; }
    QString FullName() override { return f_FullName; }
    QString Path() override { return f_Path; }
    ComPtr<IVTApplication> Application() override { return f_Application; }
    ComPtr<IVTWindows> Windows() override { return f_Windows; }
    ComPtr<IVTDocuments> Documents() override { return ComPtr<IVTDocuments>(&documents); }
    ComPtr<IVTWindow> MainWindow() override { return f_MainWindow; }
    QString Version() override { return f_Version; }
    QString RegistryRoot() override { return f_RegistryRoot; }
    // Not taken from `documents`: adding a document there does not make it active.
    ComPtr<IVTDocument> ActiveDocument() override { return f_ActiveDocument; }
    ComPtr<IVTWindow> ActiveWindow() override { return f_ActiveWindow; }
    ComPtr<IVTConnections> Connections() override { return ComPtr<IVTConnections>(&connections); }
    ComPtr<IVTMessageFilters> MessageFilters() override { return ComPtr<IVTMessageFilters>(&filters); }
    ComPtr<IVTSymbolsManager> SymbolsManager() override { return f_SymbolsManager; }
    ComPtr<IVTTextEditor> TextEditor() override { return f_TextEditor; }
    void Quit() override {  }
    QString CurrentDirectory() override { return f_CurrentDirectory; }
    void setCurrentDirectory(const QString &value) override { f_CurrentDirectory = value; }
    ComPtr<IVTSignals> Signals() override { return ComPtr<IVTSignals>(&signalList); }
    void PrintToOutputWindow(const QString &) override {  }
    void Wait(int32_t) override {  }
    int32_t Handle() override { return f_Handle; }
    // Leaves no record, in contrast to ExecuteCommandAsync, whose commands are collected.
    void ExecuteCommand(const QString &, const Variant &) override {  }
    void SetAddInInfo(int32_t, IDispatch *, int32_t, int32_t, int32_t) override {  }
    bool AddCommand(const QString &, const QString &, int32_t, int32_t) override { return false; }
    void AddCommandBarButton(const QString &, int32_t) override {  }
    void AddKeybinding(const QString &, const QString &) override {  }
    // Returns null for each name, so a caller has to manage without the private object.
    ComPtr<IUnknown> GetPrivateObject(const QString &) override { return {}; }
    ComPtr<IVTAddIns> AddIns() override { return f_AddIns; }
    double CurrentTime() override { return f_CurrentTime; }
    QString ApplicationDataDirectory() override { return f_ApplicationDataDirectory; }
    int32_t GetCommandShortcut(const QString &) override { return 0; }
    ComPtr<IDispatch> ActiveProject() override { return f_ActiveProject; }
    void NewProject(const QString &, const QString &) override {  }
    QString TimeFormat() override { return f_TimeFormat; }
    void setTimeFormat(const QString &value) override { f_TimeFormat = value; }
    // Gives an empty text whatever the time; f_TimeFormat is stored but not applied.
    QString TimeToString(double, const Variant &) override { return {}; }
    ComPtr<IVTVBSMacroFiles> VBSMacroFiles() override { return f_VBSMacroFiles; }
    ComPtr<IVTReceiveMessages> ReceiveMessages() override { return f_ReceiveMessages; }
    ComPtr<IVTTransmitMessages> TransmitMessages() override { return f_TransmitMessages; }
    void ResetAdvancedOptions() override {  }
    void WriteAdvancedSettings() override {  }
    ComPtr<IUnknown> GetCommands() override { return f_GetCommands; }
    ComPtr<IUnknown> GetFontsAndColors() override { return f_GetFontsAndColors; }
    bool GetUserHasAdminRights() override { return f_GetUserHasAdminRights; }
    int64_t GetInstanceHandle() override { return f_GetInstanceHandle; }
    ComPtr<IUnknown> GetStandardMacroFiles() override { return f_GetStandardMacroFiles; }
    ComPtr<IUnknown> GetTraceManager() override { return f_GetTraceManager; }
    // The cast to IUserTools selects the interface whose IUnknown is handed out, and the caller
    // can ask that for the tool list again.
    ComPtr<IUnknown> GetUserTools() override { return hasTools ? ComPtr<IUnknown>(static_cast<IUserTools *>(&tools)) : ComPtr<IUnknown>(); }
    // Keyed by the index that is passed to GetArgumentVariableName; an index without an entry
    // yields an empty text, which can mark the end of the names.
    QMap<int, QString> variableNames;
    QString GetArgumentVariableName(int32_t index) override { return variableNames.value(index); }
    uint32_t GetStyleColor(int32_t) override { return 0; }
    int32_t GetSignalNameDisplayMode() override { return f_GetSignalNameDisplayMode; }
    void ClearProperties() override {  }
    int32_t AddProperties(IVTProperties *) override { return 0; }
    void RemoveProperties(int32_t) override {  }
    void ShowProperties(int32_t) override {  }
    int32_t AddAndShowProperties(IVTProperties *) override { return 0; }
    bool ContainsProperties(int32_t) override { return false; }
    void UpdateProperties() override {  }
    const TypeLib * GetTypeLib() override { return f_GetTypeLib; }
    int32_t GetDecimalPlaces() override { return f_GetDecimalPlaces; }
    void OutputMessage(const QString &, int32_t) override {  }
    bool GetJ1939Enabled() override { return f_GetJ1939Enabled; }
    QString GetHelpFile() override { return f_GetHelpFile; }
    int64_t GetDialogHandle() override { return f_GetDialogHandle; }
    void SetDialogHandle(int64_t) override {  }
    QString GetStyleName() override { return f_GetStyleName; }
    QString GetDarkSkinFileName() override { return f_GetDarkSkinFileName; }
    int32_t GetLanguage() override { return f_GetLanguage; }
    int32_t AddSymbolsToProject() override { return f_AddSymbolsToProject; }
    // Empty for each text, so a caller that shows the translation directly would show nothing.
    QString Translate(const QString &) override { return {}; }
    void OpenProjectAsync(const QString &) override {  }
    // Makes a new, empty project per call and keeps it here, so the test can look at it after the
    // caller has let go. The cast to IVTProject picks one of the two interfaces on the way to
    // IDispatch.
    ComPtr<IDispatch> CreateProject() override { createdProjects.push_back(std::make_unique<TFakeProject>()); return ComPtr<IDispatch>(static_cast<IVTProject *>(createdProjects.back().get())); }
    // Hands out the one `client` member each time rather than a new object, so its tables can be
    // filled before the call and its state read afterwards.
    ComPtr<IDispatch> CreateCANAccessClient() override { return ComPtr<IDispatch>(static_cast<IMivoClient *>(&client)); }
    bool GetAutoSaveOnApply() override { return f_GetAutoSaveOnApply; }
    bool GetDebugLogEnabled() override { return f_GetDebugLogEnabled; }
    QStringList queuedCommands;
    // The command is queued and not executed, so a test checks the text and order but sees no
    // effect of it.
    void ExecuteCommandAsync(const QString &command) override { queuedCommands << command; }
};

#pragma GCC diagnostic pop
