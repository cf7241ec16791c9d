// TDocuments: the one list of open documents and of registered document
// types. Every road by which a file reaches the program ends here (command
// line, DDE, recent-file menus, the File menu, macros, IVTDocuments.Open):
// it chooses the type of a file, never opens a file twice, keeps each type's
// recent files, checks whether open files were changed on disk, and is the
// application's IDocumentTypes and the documents' project participant.
#pragma once

#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/DocumentTypesIntf.h"
#include "veltrix/app/ProjectParticipant.h"

#include <QIcon>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class TDocument;
class TAutoDocuments;
class QWidget;

class TDocuments : public QObject, public IDocumentTypes, public IProjectParticipant
{
    Q_OBJECT

public:
    TDocuments();
    ~TDocuments() override;

    // The single instance: Initialize makes it (with the built-in types) and
    // hands it to the application; Cleanup frees it.
    static TDocuments *Instance();
    static void Initialize();
    static void Cleanup();
    // Registers Initialize/Cleanup as the application's document-types step.
    static void Install();
    // The ten built-in types in their order.
    void AddBuiltInTypes();

    // --- types ------------------------------------------------------------------
    // Takes ownership; false (and the type freed) when its new-file name is in use.
    bool AddDocTemplate(TDocTemplate *docTemplate);
    // An add-in's type: false when both class ids are empty or the type
    // cannot be completed or added (it is freed then).
    bool AddDocumentType(const QString &docString, const QString &documentCLSID, quint32 cookie, bool binary,
                         const QString &windowCLSID);
    // An add-in was switched off: its first document type with that cookie
    // goes. Its open documents are closed first (the user may save them); a
    // type whose document stays open (the user cancelled) is kept, so that
    // no document is left without its type.
    bool OnDisconnectAddIn(quint32 cookie);
    const std::vector<std::unique_ptr<TDocTemplate>> &Templates() const { return m_templates; }
    TDocTemplate *FindDocTemplate(const QString &kind, const QString &reserved) const;
    TDocTemplate *FindDocTemplateByFileExt(const QString &ext) const;
    QString VTFilter() const { return m_strVTFilter; }
    QString GetOpenFilter(bool includeProject) const;
    // The image index of the first type with that open extension (any
    // case, without "*"); -1 when none has one.
    int GetFileTypeImageIndex(const QString &ext) const;
    // The icon of the first type whose default extension is ext and that has
    // an image; null otherwise.
    QIcon GetFileTypeIcon(const QString &ext) const;
    // The types' 16-pixel icons; a type keeps its index for the program's life.
    const QList<QIcon> &FileTypeImages() const { return m_FileTypeImages; }
    QIcon FileTypeImage(int index) const { return m_FileTypeImages.value(index); }

    // --- documents ------------------------------------------------------------------
    int GetCount() const { return int(m_documents.size()); }
    TDocument *GetDocument(int index) const { return m_documents.value(index); }
    const QList<TDocument *> &Documents() const { return m_documents; }
    TDocument *Find(const QString &name) const;
    void RemoveDocument(TDocument *doc) { m_documents.removeAll(doc); }
    TDocument *Add(const QString &kind, const QString &reserved);
    // The main road; no window. readOnly: the caller's read-only request.
    TDocument *DoFileOpen(const QString &fileName, bool autoWindowActivate, bool readOnly = false);
    TDocument *OpenFileByName(const QString &fileName);
    // The automation road: docType "auto" or "text"; makes the window.
    TDocument *Open(const QString &fileName, const QString &docType, bool readOnly);
    int CloseAll(int saveChanges);
    int SaveAll(bool prompt, const QObject *ignoreDoc);
    bool HasUnsavedDocuments(const QObject *ignoreDoc) const;
    void CheckFileDates() override;
    // The open files are being compared with the disk (no questions then).
    bool CheckingFileDates() const { return m_fCheckingFileDates; }
    void ReadSettings();
    void WriteSettings();
    void SettingsChanged();
    void OnProjectAddRemoveFile(const QString &fileName);
    void OnProjectRenameFile(const QString &oldName, const QString &newName);

    // The automation collection (no reference for the caller).
    TAutoDocuments *AutoObject();

    // --- neighbours -------------------------------------------------------------
    // The window of a document (the window subsystem registers its factory;
    // without one, a document's own default window is used).
    using TWindowFactory = std::function<QWidget *(TDocument *doc)>;
    static void SetWindowFactory(TWindowFactory factory);
    QWidget *CreateWindowFor(TDocument *doc);
    // The document class of a type built in by word ("XmtList", "Trace"),
    // given by its subsystem before the types are made.
    static void SetBuiltInDocumentClass(const QString &type, TDocTemplate::TDocumentClass documentClass);
    // Whether the symbols manager has the file loaded (its documents stay
    // alive when their window closes).
    using TSymbolFileInUse = std::function<bool(const QString &fullName)>;
    static void SetSymbolFileInUse(TSymbolFileInUse check);
    // The symbols part's own type of plain symbol files (null: a plain text type).
    using TDocTemplateFactory = std::function<TDocTemplate *(const QString &docString)>;
    static void SetSymbolsDocTemplateFactory(TDocTemplateFactory factory);
    // The macro subsystem's own type of VBS macro files (null: a plain text type).
    static void SetVBSMacroDocTemplateFactory(TDocTemplateFactory factory);
    // A subsystem's own type in place of a type built in by word ("Trace"), given
    // before the types are made (null: the plain type again).
    static void SetBuiltInDocTemplateFactory(const QString &type, TDocTemplateFactory factory);
    bool IsSymbolFileInUse(const QString &fullName) const;
    // Argument variables; the external tools' expansion when registered.
    using TExpander = std::function<QString(const QString &)>;
    static void SetExpander(TExpander expand, TExpander collapse);

    // --- IDocumentTypes ---------------------------------------------------------
    IDocumentType *FindByExtension(const QString &extension) override;
    IDocumentType *ProjectType() override;
    void WriteDocumentSettings() override { WriteSettings(); }
    QString ExpandVariables(const QString &text) const override;
    QString CollapseToVariables(const QString &path) const override;
    bool OpenFile(const QString &fileName, QString *error) override;
    bool HasModifiedDocuments(const QObject *ignore) const override { return HasUnsavedDocuments(ignore); }
    // The application asked once for all: each modified document is saved unasked.
    int SaveAllDocuments(const QObject *ignore) override { return SaveAll(false, ignore); }

    // --- IProjectParticipant (documents) --------------------------------------------
    void Clear() override;
    void FileAdded(const QString &fullName) override { OnProjectAddRemoveFile(fullName); }
    void FileRemoved(const QString &fullName) override { OnProjectAddRemoveFile(fullName); }
    void FileRenamed(const QString &oldName, const QString &newName) override { OnProjectRenameFile(oldName, newName); }

signals:
    void documentAdded(TDocument *doc);

private:
    void append(TDocument *doc);
    TDocument *openWithType(const QString &fileName, bool readOnly);

    QList<TDocument *> m_documents;
    std::vector<std::unique_ptr<TDocTemplate>> m_templates;
    QString m_strVTFilter;
    QList<QIcon> m_FileTypeImages;
    bool m_fCheckingFileDates = false;
    TAutoDocuments *m_AutoObject = nullptr;
};
