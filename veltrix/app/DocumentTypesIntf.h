// What the application core asks of the document types and the document
// list, which their own subsystem builds: opening a file by its type, each
// type's default folder and recent-file list, and writing the types'
// settings. Until the subsystem hands its object to the application
// (TApplication::SetDocumentTypes), only project files open.
#pragma once

#include <QString>

class QObject;

// A recent-file list of one document type.
class IRecentFileList
{
public:
    virtual ~IRecentFileList() = default;
    virtual bool Contains(const QString &fileName) const = 0;
    virtual void Add(const QString &fileName) = 0;
    virtual void Remove(const QString &fileName) = 0;
};

class IDocumentType
{
public:
    virtual ~IDocumentType() = default;
    // The default folder, written with argument variables; empty when none.
    virtual QString DefaultFolder() const = 0;
    virtual void SetDefaultFolder(const QString &folder) = 0;
    virtual void SetKeepRecentList(bool keep) = 0;
    // Null when the type keeps no recent-file list.
    virtual IRecentFileList *RecentFiles() = 0;
};

class IDocumentTypes
{
public:
    virtual ~IDocumentTypes() = default;
    // By extension with its dot (".sym"), without regard to case; null when none.
    virtual IDocumentType *FindByExtension(const QString &extension) = 0;
    // The project document type.
    virtual IDocumentType *ProjectType() = 0;
    virtual void WriteDocumentSettings() = 0;
    // Argument variables ("$(MyDocsDir)") to a path and a path back to them.
    virtual QString ExpandVariables(const QString &text) const = 0;
    virtual QString CollapseToVariables(const QString &path) const = 0;
    // Opens a file through the document list and shows it in a new window;
    // false with *error when no type opens it or it cannot be read.
    virtual bool OpenFile(const QString &fileName, QString *error) = 0;
    // Whether open documents other than `ignore` hold unsaved changes.
    virtual bool HasModifiedDocuments(const QObject *ignore) const = 0;
    // Saves them; 2 (cancel) when the user cancelled saving one.
    virtual int SaveAllDocuments(const QObject *ignore) = 0;
    // The program became active again ("DetectFileChange" on): compare the
    // open documents' files with their dates and offer to reload changed ones.
    virtual void CheckFileDates() {}
};
