// TAutoDocument: the automation object of an open document (IVTDocument; for
// text documents also IVTTextDocument). Every member answers without error
// once its document is gone: strings empty, objects nothing, IsSaved true,
// IsReadOnly false, Close and Save 1, PrintOut false, TabSize -1. Setters and
// actions run on the main thread and wait there.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/DocTemplates.h"
#include "typelibs/Veltrix6/TextEditing.h"

#include <QPointer>

class TDocument;
class TTextDocument;

class TAutoDocument : public TAutoIntfObjectEx<IVTTextDocument, ITextDocument, IDocument>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTDocument")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:FullName", "1")
    Q_CLASSINFO("DispId:Application", "2")
    Q_CLASSINFO("DispId:Collection", "3")
    Q_CLASSINFO("DispId:Path", "4")
    Q_CLASSINFO("DispId:IsActive", "5")
    Q_CLASSINFO("DispId:Type", "6")
    Q_CLASSINFO("DispId:ActiveWindow", "7")
    Q_CLASSINFO("DispId:IsSaved", "8")
    Q_CLASSINFO("DispId:IsReadOnly", "9")
    Q_CLASSINFO("DispId:Close", "10")
    Q_CLASSINFO("DispId:NewWindow", "11")
    Q_CLASSINFO("DispId:Save", "12")
    Q_CLASSINFO("DispId:PrintOut", "13")
    Q_CLASSINFO("DispId:Kind", "14")
    Q_CLASSINFO("DispId:Object", "15")
    Q_CLASSINFO("DispId:TabSize", "100")
    Q_CLASSINFO("DispId:Language", "101")
    Q_CLASSINFO("DispId:Selection", "102")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTDocuments> Collection READ Collection)
    Q_PROPERTY(QString Path READ Path)
    Q_PROPERTY(bool IsActive READ IsActive WRITE setIsActive)
    Q_PROPERTY(QString Type READ Type)
    Q_PROPERTY(ComPtr<IVTWindow> ActiveWindow READ ActiveWindow)
    Q_PROPERTY(bool IsSaved READ IsSaved WRITE setIsSaved)
    Q_PROPERTY(bool IsReadOnly READ IsReadOnly WRITE setIsReadOnly)
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<IDispatch> Object READ Object)
    Q_PROPERTY(int TabSize READ TabSize WRITE setTabSize)
    Q_PROPERTY(QString Language READ Language WRITE setLanguage)
    Q_PROPERTY(ComPtr<IVTTextSelection> Selection READ Selection)

public:
    // Counted, with one reference for the document.
    static TAutoDocument *create(TDocument *doc);
    void Detach() { m_doc.clear(); }
    TDocument *Document() const { return m_doc; }

    HRESULT QueryInterface(const IID &iid, void **object) override;

    QString Name() override;
    void setName(const QString &value) override;
    QString FullName() override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTDocuments> Collection() override;
    QString Path() override;
    bool IsActive() override;
    void setIsActive(bool value) override;
    QString Type() override;
    ComPtr<IVTWindow> ActiveWindow() override;
    bool IsSaved() override;
    void setIsSaved(bool value) override;
    bool IsReadOnly() override;
    void setIsReadOnly(bool value) override;
    Q_INVOKABLE VtSaveStatus Close(const Variant &vSaveChanges) override;
    Q_INVOKABLE ComPtr<IVTWindow> NewWindow() override;
    Q_INVOKABLE VtSaveStatus Save(const Variant &vFileName, const Variant &vBoolPrompt) override;
    Q_INVOKABLE bool PrintOut() override;
    QString Kind() override;
    ComPtr<IDispatch> Object() override;
    // ITextDocument (text documents only): the document's Apply, in the
    // calling thread.
    bool Apply() override;
    // IDocument.
    void SetDocumentFullName(const QString &fullName) override;
    int32_t TabSize() override;
    void setTabSize(int32_t value) override;
    QString Language() override;
    void setLanguage(const QString &value) override;
    ComPtr<IVTTextSelection> Selection() override;

    // The VtSaveChanges of an automation argument: 1 when missing, an
    // integer as it is, the three names without regard to case, else 1.
    static int SaveChangesMode(const Variant &v);

private:
    explicit TAutoDocument(TDocument *doc, bool text);
    TTextDocument *textDocument() const;

    QPointer<TDocument> m_doc;
    bool m_text;
};
