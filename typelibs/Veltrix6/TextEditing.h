/*
 * Declares the abstract COM interfaces through which text is edited: a document or a text window
 * hands out an IVTTextSelection, and that object carries the cursor moves, the edits and the
 * search. Every method is pure virtual, so the behaviour lives in the implementing classes. For
 * each interface three things must agree: the slot order, the bracketed number and the DISPID_
 * constant. A property's getter and setter fill two slots but share one dispid.
 */
#pragma once
// Veltrix6 type library: text documents, their selection, the text editor
// window and the text editor object. Members are in slot order;
// DISPID_<Interface>_<Member> gives each member's dispid. The members of
// IVTTextDocument follow those of IVTDocument and are numbered from 100 so
// that they never meet the base's dispids.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6/Documents.h"

// Forward declarations are enough because these types occur just as ComPtr arguments in pure
// virtual declarations. IVTDocument is a base class below, so its full definition has to come from
// Documents.h.
struct IVTApplication;
struct IVTTextSelection;
struct IVTWindow;

// The five slots here are appended to those of IVTDocument, so a member added to the base shifts
// them all and breaks callers compiled against the earlier layout.
struct IVTTextDocument : IVTDocument
{
    // The setter is reached through dispid 100 too: Automation tells a read from a write by the
    // property-get or property-put flag, not by the number.
    virtual int32_t TabSize() = 0;                                        // [100]
    virtual void setTabSize(int32_t value) = 0;
    virtual QString Language() = 0;                                       // [101] see VtLanguageSettings
    virtual void setLanguage(const QString &value) = 0;
    virtual ComPtr<IVTTextSelection> Selection() = 0;                     // [102]
};
VELTRIX_DECLARE_INTERFACE(IVTTextDocument, IVTDocument, "{A57FAF44-FAF3-4B16-A395-07E12D1F54BC}")
inline constexpr DISPID DISPID_IVTTextDocument_TabSize = 100;
inline constexpr DISPID DISPID_IVTTextDocument_Language = 101;
inline constexpr DISPID DISPID_IVTTextDocument_Selection = 102;

// Optional Extend arguments take a VtMovementOptions (or a Boolean), Count
// a repeat count; StartOfLine's MoveTo a VtStartOfLineOptions, GoToLine's
// Select a VtGoToLineOptions, FindText's Flags a VtTextSearchOptions.
struct IVTTextSelection : IDispatch
{
    // Dispid 0 is DISPID_VALUE, which makes Text the default member: a script that uses the object
    // as a plain value gets the text. Since setText takes a slot of its own, slots and dispids
    // drift apart: Application is the third slot added here with dispid 1, and CurrentWord the
    // 25th with dispid 23.
    virtual QString Text() = 0;                                           // [0]
    virtual void setText(const QString &value) = 0;
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IDispatch> Parent() = 0;                               // [2] the document
    // Column and line have no setters; a caller changes the position with MoveTo, GoToLine or the
    // relative moves.
    virtual int32_t CurrentColumn() = 0;                                  // [3]
    virtual int32_t CurrentLine() = 0;                                    // [4]
    virtual void Cancel() = 0;                                            // [5]
    virtual void Cut() = 0;                                               // [6]
    virtual void Copy() = 0;                                              // [7]
    virtual void Paste() = 0;                                             // [8]
    // A Variant can stand for an omitted argument, which an int32_t could not. No C++ defaults are
    // declared, so C++ callers must pass each argument explicitly.
    virtual void Delete(const Variant &count) = 0;                        // [9]
    virtual void SelectAll() = 0;                                         // [10]
    virtual void Backspace(const Variant &count) = 0;                     // [11]
    virtual void MoveTo(int32_t line, int32_t column, const Variant &extend) = 0; // [12]
    // From here to PageDown, Extend precedes Count and both are Variants, so swapped arguments
    // still compile. A repeat count passed alone lands in Extend.
    virtual void CharLeft(const Variant &extend, const Variant &count) = 0;  // [13]
    virtual void CharRight(const Variant &extend, const Variant &count) = 0; // [14]
    virtual void LineUp(const Variant &extend, const Variant &count) = 0;    // [15]
    virtual void LineDown(const Variant &extend, const Variant &count) = 0;  // [16]
    virtual void PageUp(const Variant &extend, const Variant &count) = 0;    // [17]
    virtual void PageDown(const Variant &extend, const Variant &count) = 0;  // [18]
    virtual void GoToLine(int32_t line, const Variant &select) = 0;       // [19]
    virtual bool FindText(const QString &findString, const Variant &flags) = 0; // [20]
    virtual void EndOfLine(const Variant &extend) = 0;                    // [21]
    virtual void StartOfLine(const Variant &moveTo, const Variant &extend) = 0; // [22]
    virtual QString CurrentWord() = 0;                                    // [23]
};
VELTRIX_DECLARE_INTERFACE(IVTTextSelection, IDispatch, "{60C8731A-ACC8-41FF-8CFF-21470B8EDAD5}")
inline constexpr DISPID DISPID_IVTTextSelection_Text = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTTextSelection_Application = 1;
inline constexpr DISPID DISPID_IVTTextSelection_Parent = 2;
inline constexpr DISPID DISPID_IVTTextSelection_CurrentColumn = 3;
inline constexpr DISPID DISPID_IVTTextSelection_CurrentLine = 4;
inline constexpr DISPID DISPID_IVTTextSelection_Cancel = 5;
inline constexpr DISPID DISPID_IVTTextSelection_Cut = 6;
inline constexpr DISPID DISPID_IVTTextSelection_Copy = 7;
inline constexpr DISPID DISPID_IVTTextSelection_Paste = 8;
inline constexpr DISPID DISPID_IVTTextSelection_Delete = 9;
inline constexpr DISPID DISPID_IVTTextSelection_SelectAll = 10;
inline constexpr DISPID DISPID_IVTTextSelection_Backspace = 11;
inline constexpr DISPID DISPID_IVTTextSelection_MoveTo = 12;
inline constexpr DISPID DISPID_IVTTextSelection_CharLeft = 13;
inline constexpr DISPID DISPID_IVTTextSelection_CharRight = 14;
inline constexpr DISPID DISPID_IVTTextSelection_LineUp = 15;
inline constexpr DISPID DISPID_IVTTextSelection_LineDown = 16;
inline constexpr DISPID DISPID_IVTTextSelection_PageUp = 17;
inline constexpr DISPID DISPID_IVTTextSelection_PageDown = 18;
inline constexpr DISPID DISPID_IVTTextSelection_GoToLine = 19;
inline constexpr DISPID DISPID_IVTTextSelection_FindText = 20;
inline constexpr DISPID DISPID_IVTTextSelection_EndOfLine = 21;
inline constexpr DISPID DISPID_IVTTextSelection_StartOfLine = 22;
// A further member would take 24 and the last slot. Renumbering existing ones would misdirect
// clients that stored a dispid.
inline constexpr DISPID DISPID_IVTTextSelection_CurrentWord = 23;

// Derives from IDispatch and not from IVTWindow, so it cannot be passed where an IVTWindow is
// expected; Window() gives that object. No member has dispid 0, hence there is no default member.
struct IVTTextWindow : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IDispatch> Parent() = 0;                               // [2]
    virtual ComPtr<IVTWindow> Window() = 0;                               // [3]
    // The same kind of object as IVTTextDocument::Selection, but under dispid 4 instead of 102: a
    // dispid has meaning just within its own interface.
    virtual ComPtr<IVTTextSelection> Selection() = 0;                     // [4]
};
VELTRIX_DECLARE_INTERFACE(IVTTextWindow, IDispatch, "{06A18C9C-9E8D-4638-A0BB-1FE46BA569C2}")
inline constexpr DISPID DISPID_IVTTextWindow_Application = 1;
inline constexpr DISPID DISPID_IVTTextWindow_Parent = 2;
inline constexpr DISPID DISPID_IVTTextWindow_Window = 3;
inline constexpr DISPID DISPID_IVTTextWindow_Selection = 4;

struct IVTTextEditor : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IDispatch> Parent() = 0;                               // [2]
    virtual bool Overtype() = 0;                                          // [3]
    virtual void setOvertype(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTTextEditor, IDispatch, "{4A80C598-2CA6-4A57-AA22-08AA095D745E}")
inline constexpr DISPID DISPID_IVTTextEditor_Application = 1;
inline constexpr DISPID DISPID_IVTTextEditor_Parent = 2;
inline constexpr DISPID DISPID_IVTTextEditor_Overtype = 3;
