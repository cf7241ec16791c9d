// TAutoDocuments: the automation collection of the open documents
// (IVTDocuments). Item takes a 1-based position or a file or document name;
// every member answers without error once the list is gone.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/DocTemplates.h"
#include "typelibs/Veltrix6/Documents.h"

class TDocuments;
class TDocument;

class TAutoDocuments final : public TAutoIntfObjectEx<IVTDocuments, IDocuments>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTDocuments")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:Add", "4")
    Q_CLASSINFO("DispId:Open", "5")
    Q_CLASSINFO("DispId:AddDocumentType", "6")
    Q_CLASSINFO("DispId:CloseAll", "7")
    Q_CLASSINFO("DispId:SaveAll", "8")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_CLASSINFO("DispId:TranslateFileName", "9")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    static TAutoDocuments *create(TDocuments *owner);
    void Detach() { m_owner = nullptr; }

    Q_INVOKABLE ComPtr<IVTDocument> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE ComPtr<IVTDocument> Add(const QString &docKind, const Variant &vtReserved) override;
    Q_INVOKABLE ComPtr<IVTDocument> Open(const QString &filename, const Variant &vtDocType,
                                         const Variant &vtBoolReadOnly) override;
    Q_INVOKABLE bool AddDocumentType(const QString &szDocString, const QString &szDocumentCLSID,
                                     const QString &szWindowCLSID, bool binary, int32_t dwCookie) override;
    Q_INVOKABLE VtSaveStatus CloseAll(const Variant &vSaveChanges) override;
    Q_INVOKABLE VtSaveStatus SaveAll(const Variant &vBoolPrompt) override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;
    Q_INVOKABLE QString TranslateFileName(const QString &filename) override;

    // --- IDocuments (the packages' private view) ---------------------------------
    intptr_t FileTypeIcon(const QString &ext) override;
    int32_t FileTypeImageIndex(const QString &ext) override;
    ComPtr<IUnknown> DocTemplates() override;
    IDocTemplate *FindDocTemplate(const QString &kind, const QString &reserved) override;
    // item: a project file item (VTFile, or an IVTProjectItem whose Object is one).
    void OpenProjectFile(IUnknown *projectFileItem) override;
    QString OpenFilter(bool includeProject) override;
    ComPtr<IDispatch> OpenFileByName(const QString &name) override;

    // The document an Item index names, or null (on the main thread).
    TDocument *Resolve(const Variant &index) const;

private:
    explicit TAutoDocuments(TDocuments *owner);
    static ComPtr<IVTDocument> autoOf(TDocument *doc);

    TDocuments *m_owner;
};
