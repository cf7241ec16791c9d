// TDocument: the base of every open document of the main program. It holds
// the file name, display name, saved and read-only state and the remembered
// file date, owns its one window, and carries the whole save road: the save
// dialog, the refusal of names in use and of read-only files, the call into
// the subclass that writes the file, the recent-file list and the events. A
// synchronous save writes a temporary file in the target's folder and renames
// it over the target, so a failed save leaves an existing file as it was.
// Documents live on the main thread.
#pragma once

#include "platform/com/ComPtr.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class TDocTemplate;
class TVTFile;
class TDocuments;
class TAutoDocument;
struct IVTDocument;
struct IDispatch;
struct IVTProperties;

// Save modes of Close and answers of Save/Close (VtSaveChanges, VtSaveStatus).
enum TSaveChanges { scYes = 1, scNo = 2, scPrompt = 3 };
enum TSaveStatus { ssSucceeded = 1, ssCanceled = 2 };

class TDocument : public QObject
{
    Q_OBJECT
    // What the document's property set shows.
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(QDateTime FileDate READ FileDate)

public:
    explicit TDocument(TDocuments *collection);
    ~TDocument() override;

    // Takes kind, class word and the window flags from the type.
    void AttachTemplate(TDocTemplate *docTemplate);
    TDocTemplate *Template() const { return m_template; }
    TDocuments *Collection() const { return m_collection; }

    virtual void Initialize() { DeleteContents(); }
    virtual void DeleteContents();
    // Reads the file; false when it is missing (reported) or cannot be read.
    virtual bool OpenDocument(const QString &fileName);
    // The save question; true when saved or nothing needed saving.
    virtual bool SaveModified();
    virtual void OnSettingsChanged() {}
    virtual bool OnSaveDocument(const QString &fileName) { return StoreDocument(fileName); }
    virtual bool CanCloseWindow(QWidget *window);
    virtual bool FileDateChanged() const;
    // The document's window (made by the type when it has none yet).
    virtual QWidget *CreateNewWindow();
    virtual bool CanApply() const { return false; }
    virtual bool Apply() { return false; }
    virtual void OnClose();
    // Prints through the window content's file commands when it offers
    // printing; otherwise through the print fallback (the main window prints
    // text documents with its print view). False without a window.
    virtual bool Print();
    // The main window's print of a document whose content prints nothing itself.
    using TPrintFallback = std::function<bool(TDocument *doc)>;
    static void SetPrintFallback(TPrintFallback fallback);
    // The set for the properties window: "FullName" and "Name"
    // (miscellaneous), "FileDate" (general), all read-only; null while there
    // is no application.
    virtual ComPtr<IVTProperties> GetProperties();
    // Shows the document's properties alone in the properties window; they
    // leave it with the document.
    void ShowOwnProperties();
    // The properties window shows the values of ShowOwnProperties anew while it shows them.
    void RefreshOwnProperties();
    // The object behind an add-in document; null for the program's own.
    virtual IDispatch *GetToolObject() const { return nullptr; }

    QString Name() const { return m_strName; }
    void SetName(const QString &name);
    QString FullName() const { return m_strFullName; }
    void _SetFullName(const QString &fullName);
    QString CleanName() const;
    QString Kind() const { return m_strKind; }
    QString Type() const { return m_strType; }
    bool IsSaved() const { return m_fIsSaved; }
    void SetIsSaved(bool value);
    bool IsReadOnly() const { return m_fReadOnly; }
    void SetIsReadOnly(bool value);
    bool IsFileReadOnly() const { return m_fFileReadOnly; }
    bool IsClosing() const { return m_fClosing; }
    bool HasWindow() const { return m_fHasWindow; }
    bool IsValid() const { return m_fValid; }
    bool CreatedByAutomation() const { return m_bCreatedByAutomation; }
    void SetCreatedByAutomation(bool value) { m_bCreatedByAutomation = value; }
    QDateTime FileDate() const { return m_tmFileDate; }
    void SetFileDate(const QDateTime &date) { m_tmFileDate = date; }
    void UpdateFileDate();
    // Kept as a document when its window closes (a loaded symbol file).
    void SetKeepDocumentAlive(bool value) { m_fKeepDocumentAlive = value; }
    bool KeepDocumentAlive() const { return m_fKeepDocumentAlive; }

    bool SaveDocument() { return DoSave(m_strFullName); }
    bool SaveDocumentAs(const QString &fileName) { return DoSave(fileName); }
    // Saves under a name the program chose for its own work (a new
    // tracer's temporary file): the file does not enter Recent Files,
    // which lists what the user opened or saved under a name.
    bool SaveDocumentAsWorkFile(const QString &fileName) { return DoSave(fileName, false); }
    TSaveStatus Save(const QString &fileName, bool prompt);
    // Frees the document unless it is kept alive or the answer stops it. A document that
    // still writes its file in the background closes when the save ends (answer: cancelled).
    TSaveStatus Close(int saveChanges);
    // Close(saveChanges) once the current event is done: for a caller
    // inside the document's own window or one of its handlers.
    void DelayedCloseDocument(int saveChanges);
    bool Reload();
    // Numbered copies "<name>.~N~" in "_backups" beside the file, at most
    // limit of them; rename moves the file (the caller writes it anew).
    bool CreateBackup(int nFileBackupLimit, bool bRename, QString *errorDescr);

    QWidget *ActiveWindow() const { return m_activeWnd; }
    void SetActiveWindow(QWidget *window);
    void FreeActiveWindow();
    void UserClosesWindow() { m_fUserClosesWindow = true; }
    bool IsWindowActive() const;
    void ActivateWindow(bool value);

    bool IsProjectFile() const;
    // A project is open and the document's file lies directly in the
    // project's folder (the case of the names aside).
    bool GetIsLocatedInProjectDirectory() const;
    // The document's automation object (no reference taken for the caller).
    TAutoDocument *AutoObject();

    // Whether a file exists and may not be written by this user (the
    // permission bits that apply to the user, as the read-only attribute).
    static bool FileIsReadOnly(const QString &fileName);
    static QDateTime FileDateOf(const QString &fileName);

signals:
    void captionChanged();
    // The window shows the content anew (after a reload).
    void reloaded();

protected:
    // Called before each save writes: a subclass that writes large files later in the
    // background chooses that here (SetAsyncSave), before the save road picks its way.
    virtual void PrepareSave() {}
    // True when a background save still runs: the document then closes itself when it ends.
    virtual bool PostponeClose() { return false; }
    virtual bool LoadDocument(const QString &fileName) { (void)fileName; return false; }
    // A file of the open project: read through the project's item (its full
    // name), so that a document may take more from the item than its file.
    virtual bool LoadProjectFile(TVTFile *item);
    virtual bool StoreDocument(const QString &fileName) { (void)fileName; return false; }
    virtual QString GetDefaultExtension() const;
    virtual TAutoDocument *CreateAutoObject();
    // Subclasses that write their file later in the background set this; the
    // save road then hands them the target itself.
    void SetAsyncSave(bool value) { m_fAsyncSave = value; }
    void SetValid(bool value) { m_fValid = value; }
    // The file a running save writes (OnSaveDocument may be handed a temporary name beside it).
    QString SaveTarget() const { return m_strSaveTarget; }

private:
    bool DoSave(const QString &target, bool recent = true);
    bool promptSaveName(QString *name);
    bool writeFile(const QString &name);

    bool m_bCreatedByAutomation = false;
    int32_t m_nPropsCookie = 0;   // the properties window's entry of ShowOwnProperties
    TAutoDocument *m_AutoObject = nullptr;
    TDocuments *m_collection;
    QPointer<QWidget> m_activeWnd;
    QString m_strType;
    QString m_strKind;
    bool m_fHasWindow = true;
    bool m_fHasDocument = false;
    bool m_fAsyncSave = false;
    bool m_fIsSaved = true;
    QString m_strFullName;
    QString m_strSaveTarget;
    QString m_strName;
    bool m_fValid = false;
    TDocTemplate *m_template = nullptr;
    QDateTime m_tmFileDate;
    bool m_fReadOnly = false;
    bool m_fFileReadOnly = false;
    bool m_fClosing = false;
    bool m_fUserClosesWindow = false;
    bool m_fKeepDocumentAlive = false;
};
