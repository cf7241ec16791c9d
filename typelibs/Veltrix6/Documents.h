/*
 * Declares the two automation interfaces through which clients reach open documents: the list
 * opens, creates, finds, saves and closes documents, and each document leads back to it through
 * Collection. Both are pure declarations, so the order of the virtual methods is itself the binary
 * contract. A call by slot relies on that order, a call through IDispatch on the dispid. The
 * bracketed numbers are dispids, not slot numbers, and the two differ as soon as a property has a
 * setter.
 */
#pragma once
// Veltrix6 type library: the list of open documents and the document itself.
// Members are in slot order; DISPID_<Interface>_<Member> gives each member's
// dispid. The slot of _NewEnum in IVTDocuments lies before TranslateFileName,
// which was added later: clients that call by slot find it there.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6Constants.h" // VtSaveStatus

// Forward declarations are enough for the signatures below; code that uses a returned pointer
// needs the full interface from its own header.
struct IVTApplication;
struct IVTDocument;
struct IVTWindow;

struct IVTDocuments : IDispatch
{
    // index: a 1-based position or a file name.
    virtual ComPtr<IVTDocument> Item(const Variant &index) = 0;           // [0]
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    // Typed as plain IDispatch, unlike Application, though the library's help text names the
    // application object for both.
    virtual ComPtr<IDispatch> Parent() = 0;                               // [2]
    virtual int32_t Count() = 0;                                          // [3]
    virtual ComPtr<IVTDocument> Add(const QString &docKind, const Variant &vtReserved) = 0; // [4]
    virtual ComPtr<IVTDocument> Open(const QString &filename, const Variant &vtDocType,
                                     const Variant &vtBoolReadOnly) = 0;  // [5]
    virtual bool AddDocumentType(const QString &szDocString, const QString &szDocumentCLSID,
                                 const QString &szWindowCLSID, bool binary, int32_t dwCookie) = 0; // [6]
    // One status covers the whole list, so it does not tell a caller which document decided the
    // result.
    virtual VtSaveStatus CloseAll(const Variant &vSaveChanges) = 0;       // [7] a VtSaveChanges
    virtual VtSaveStatus SaveAll(const Variant &vBoolPrompt) = 0;         // [8]
    virtual ComPtr<IUnknown> NewEnum() = 0;                               // [-4]
    // Counted from Item as 0 this is method 10, while its dispid is 9, because NewEnum takes a
    // slot but has a negative dispid.
    virtual QString TranslateFileName(const QString &filename) = 0;       // [9]
};
// The GUID stands for this exact method order. Under COM rules a published interface stays fixed,
// since clients already built would otherwise call the wrong slot.
VELTRIX_DECLARE_INTERFACE(IVTDocuments, IDispatch, "{C1956813-808F-499A-B03F-B375FCD41AE5}")
inline constexpr DISPID DISPID_IVTDocuments_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTDocuments_Application = 1;
inline constexpr DISPID DISPID_IVTDocuments_Parent = 2;
inline constexpr DISPID DISPID_IVTDocuments_Count = 3;
inline constexpr DISPID DISPID_IVTDocuments_Add = 4;
inline constexpr DISPID DISPID_IVTDocuments_Open = 5;
inline constexpr DISPID DISPID_IVTDocuments_AddDocumentType = 6;
inline constexpr DISPID DISPID_IVTDocuments_CloseAll = 7;
inline constexpr DISPID DISPID_IVTDocuments_SaveAll = 8;
inline constexpr DISPID DISPID_IVTDocuments_NewEnum = DISPID_NEWENUM;
// Follows SaveAll's 8 without a gap: NewEnum uses the reserved value -4 and so takes no number
// from the sequence.
inline constexpr DISPID DISPID_IVTDocuments_TranslateFileName = 9;

struct IVTDocument : IDispatch
{
    virtual QString Name() = 0;                                           // [0]
    virtual void setName(const QString &value) = 0;
    // Has no setter here; inside the program a new full name goes through
    // IDocument::SetDocumentFullName.
    virtual QString FullName() = 0;                                       // [1]
    // The setter of Name shifts the count: from Name as 0 this is method 3, but its dispid is 2.
    virtual ComPtr<IVTApplication> Application() = 0;                     // [2]
    virtual ComPtr<IVTDocuments> Collection() = 0;                        // [3]
    virtual QString Path() = 0;                                           // [4] without a trailing separator
    virtual bool IsActive() = 0;                                          // [5]
    virtual void setIsActive(bool value) = 0;
    virtual QString Type() = 0;                                           // [6]
    virtual ComPtr<IVTWindow> ActiveWindow() = 0;                         // [7]
    virtual bool IsSaved() = 0;                                           // [8]
    // Separate from Save, so a client can set the mark without asking for a file to be written.
    virtual void setIsSaved(bool value) = 0;
    virtual bool IsReadOnly() = 0;                                        // [9]
    virtual void setIsReadOnly(bool value) = 0;
    virtual VtSaveStatus Close(const Variant &vSaveChanges) = 0;          // [10] a VtSaveChanges
    virtual ComPtr<IVTWindow> NewWindow() = 0;                            // [11]
    virtual VtSaveStatus Save(const Variant &vFileName, const Variant &vBoolPrompt) = 0; // [12]
    virtual bool PrintOut() = 0;                                          // [13]
    virtual QString Kind() = 0;                                           // [14]
    virtual ComPtr<IDispatch> Object() = 0;                               // [15]
};
VELTRIX_DECLARE_INTERFACE(IVTDocument, IDispatch, "{C786025E-6A99-4F20-8282-46EE67607696}")
inline constexpr DISPID DISPID_IVTDocument_Name = DISPID_VALUE;
// A getter and its setter share one constant; IDispatch tells them apart by the invoke flags, not
// by the dispid.
inline constexpr DISPID DISPID_IVTDocument_FullName = 1;
inline constexpr DISPID DISPID_IVTDocument_Application = 2;
inline constexpr DISPID DISPID_IVTDocument_Collection = 3;
inline constexpr DISPID DISPID_IVTDocument_Path = 4;
inline constexpr DISPID DISPID_IVTDocument_IsActive = 5;
inline constexpr DISPID DISPID_IVTDocument_Type = 6;
inline constexpr DISPID DISPID_IVTDocument_ActiveWindow = 7;
inline constexpr DISPID DISPID_IVTDocument_IsSaved = 8;
inline constexpr DISPID DISPID_IVTDocument_IsReadOnly = 9;
inline constexpr DISPID DISPID_IVTDocument_Close = 10;
inline constexpr DISPID DISPID_IVTDocument_NewWindow = 11;
inline constexpr DISPID DISPID_IVTDocument_Save = 12;
inline constexpr DISPID DISPID_IVTDocument_PrintOut = 13;
inline constexpr DISPID DISPID_IVTDocument_Kind = 14;
inline constexpr DISPID DISPID_IVTDocument_Object = 15;
