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
};
VELTRIX_DECLARE_INTERFACE(IDocTemplate, IUnknown, "{84971605-1A78-4920-AFE2-D370E4126495}")

// The document list, implemented by the object of IVTApplication.Documents.
struct IDocuments : IUnknown
{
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
