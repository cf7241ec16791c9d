#pragma once
// The private interfaces of the program's document list and its document
// types, beside the type library: packages and servers reach them from
// IVTApplication.Documents by QueryInterface and call them by slot only.
// Members are in slot order.

#include "typelibs/TypeLibDecl.h"

// A document type of the program. Its owner, the document list, keeps it
// alive: references do not free it.
struct IDocTemplate : IUnknown
{
    virtual QString CreationDescription() = 0;            // [3]
    virtual QString DefaultExt() = 0;                     // [4]
    // The default folder as stored in the settings; it may hold argument
    // variables ("$(MyDocsDir)").
    virtual QString DefaultPath() = 0;                    // [5]
    virtual void setDefaultPath(const QString &path) = 0; // [6]
    virtual QString FileNewName() = 0;                    // [7]
    virtual int32_t FileTypeImageIndex() = 0;             // [8]
    virtual bool HasDocument() = 0;                       // [9]
    virtual bool HasWindow() = 0;                         // [10]
    virtual int32_t IconNo() = 0;                         // [11]
    // The type's icon as a pointer to a QIcon the type owns (valid while the
    // type is registered); 0 without one.
    virtual intptr_t IconHandle() = 0;                    // [12]
    virtual GUID Kind() = 0;                              // [13]
    virtual QString ModuleName() = 0;                     // [14]
    virtual int32_t OpenFilterCount() = 0;                // [15]
    virtual QString OpenFilterEntry(int32_t index) = 0;   // [16]
    virtual QString OpenFilterExt(int32_t index) = 0;     // [17]
    virtual QString OpenFilterName(int32_t index) = 0;    // [18]
    virtual QString RegFileTypeId() = 0;                  // [19]
    virtual QString RegFileTypeName() = 0;                // [20]
    virtual QString RegSubKey() = 0;                      // [21]
    virtual QString Reserved() = 0;                       // [22]
    virtual QString SaveFilter() = 0;                     // [23]
    virtual bool StoreMRU() = 0;                          // [24]
    virtual void setStoreMRU(bool store) = 0;             // [25]
    virtual bool StoreMRUAlways() = 0;                    // [26]
    // "Generic", "Text", "XmtList", "Trace", "HTML", "CallbackLibrary", "Tool".
    virtual QString Type() = 0;                           // [27]
    // The program's own type object, for code inside the program; null in
    // any other implementation.
    virtual void *GetTemplate() = 0;                      // [28]
};
VELTRIX_DECLARE_INTERFACE(IDocTemplate, IUnknown, "{84971605-1A78-4920-AFE2-D370E4126495}")

// A text type, reached from its IDocTemplate: whether its editor shows line
// numbers.
struct ITextDocTemplate : IUnknown
{
    virtual bool EditorLineNumbers() = 0;                 // [3]
    virtual void setEditorLineNumbers(bool show) = 0;     // [4]
};
VELTRIX_DECLARE_INTERFACE(ITextDocTemplate, IUnknown, "{2ABFADA4-EE2C-4D59-A5CB-81823E9FDE89}")

// A text document, reached from its IVTTextDocument: applies its content
// (symbols, macros) in the calling thread.
struct ITextDocument : IUnknown
{
    virtual bool Apply() = 0;                             // [3]
};
VELTRIX_DECLARE_INTERFACE(ITextDocument, IUnknown, "{8EBD0A81-D62F-4620-BF82-8EC7D269A729}")

// Any document, reached from its IVTDocument: takes a new full name (the
// project system renames files) and remembers that file's date.
struct IDocument : IUnknown
{
    virtual void SetDocumentFullName(const QString &fullName) = 0; // [3]
};
VELTRIX_DECLARE_INTERFACE(IDocument, IUnknown, "{5B28EA1A-B7BE-4282-923E-5826794033B8}")

// The document list, implemented by the object of IVTApplication.Documents.
struct IDocuments : IUnknown
{
    // The icon of the type with that default extension, as a pointer to the
    // QIcon its type owns (see IDocTemplate.IconHandle); 0 without one.
    virtual intptr_t FileTypeIcon(const QString &ext) = 0;                                     // [3]
    virtual int32_t FileTypeImageIndex(const QString &ext) = 0;                                // [4]
    // Every type's IDocTemplate in registration order, as an interface list.
    virtual ComPtr<IUnknown> DocTemplates() = 0;                                               // [5]
    // kind: the document kind's GUID text; nil when no type has it.
    virtual IDocTemplate *FindDocTemplate(const QString &kind, const QString &reserved) = 0;   // [6]
    virtual void OpenProjectFile(IUnknown *projectFileItem) = 0;                               // [7]
    virtual QString OpenFilter(bool includeProject) = 0;                                       // [8]
    virtual ComPtr<IDispatch> OpenFileByName(const QString &name) = 0;                         // [9]
};
VELTRIX_DECLARE_INTERFACE(IDocuments, IUnknown, "{75D78D69-CF71-4771-AA4E-F8C29D610E16}")
