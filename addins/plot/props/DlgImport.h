#pragma once
// TImportDialog: the source of a trace import, picked among the host's open
// tracers and the active project's trace files (one list), the trace files
// of the library folder (a second list) or any file ("&Browse..."). What
// the dialog needs of the host is IImportHost; TVTImportHost answers it
// over the host application, tests give their own.

#include "platform/com/ComPtr.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

struct IVTApplication;
struct IVTProjectItems;
struct IVTTracer;
class QLabel;
class QPushButton;
class TzentListView;
class QTreeWidgetItem;

struct TImportTracerRow
{
    QString DocumentName;
    QString Description;
};

struct TImportProjectFile
{
    QString Caption;   // the path inside the project, folders joined by "\"
    QString FullName;  // the file
};

class IImportHost
{
public:
    virtual ~IImportHost() = default;
    virtual QList<TImportTracerRow> OpenTracers() = 0;
    // The project's trace files that are not open in the host.
    virtual QList<TImportProjectFile> ProjectTraceFiles() = 0;
    // The trace library folder as the host translates it; empty when none is set.
    virtual QString LibraryFolder() = 0;
    virtual bool German() = 0;
};

class TVTImportHost final : public IImportHost
{
public:
    explicit TVTImportHost(IVTApplication *app) : m_app(app) {}
    QList<TImportTracerRow> OpenTracers() override;
    QList<TImportProjectFile> ProjectTraceFiles() override;
    QString LibraryFolder() override;
    bool German() override;
    // The tracer of an open document (none when it is no longer open).
    ComPtr<IVTTracer> TracerOf(const QString &documentName);
    // The ".trc" files among project items and their children, captions
    // with "\" between folders; files isOpen answers true for are left out.
    static void WalkProject(IVTProjectItems *items, const std::function<bool(const QString &)> &isOpen,
                            QList<TImportProjectFile> &files, const QString &prefix = QString());

private:
    IVTApplication *m_app;
};

class TImportDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit TImportDialog(QWidget *parent = nullptr);

    // Fills the lists; the tracer row of lastDocumentName is selected.
    void Initialize(IImportHost &host, const QString &lastDocumentName);

    // After OK: a tracer's document name, or a trace file (at most one is set).
    QString TracerDocument() const { return m_strTracerDoc; }
    QString TraceFile() const { return m_strTraceFile; }
    QString LibraryTracePath() const { return m_strLibraryTracePath; }

    TzentListView *CurrentList() const { return m_list1; }
    TzentListView *LibraryList() const { return m_list2; }
    QLabel *LibraryCaption() const { return m_libraryCaption; }
    QPushButton *OkButton() const { return m_ok; }
    void Browse();
    // Shows the dialog modally: through the presenter when one is set (tests
    // answer it), else on the desktop; without either it is cancelled, since
    // a modal dialog nobody sees would never return.
    int Run();
    using TPresenter = std::function<int(TImportDialog &dialog)>;
    static TPresenter SetPresenter(TPresenter presenter);

    // The description a trace file carries in its first 50 lines (after a
    // ";", behind "$DESCRIPTION="), UTF-8 when valid, else Windows-1252;
    // empty when there is none or the file cannot be read.
    static QString TraceDescription(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;
    void accept() override;

private:
    void selected(TzentListView *list);
    TzentListView *makeList();

    TzentListView *m_list1 = nullptr;
    TzentListView *m_list2 = nullptr;
    QLabel *m_libraryCaption = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_browse = nullptr;
    QString m_strLibraryTracePath;
    QString m_strTracerDoc;
    QString m_strTraceFile;
};

// The import's choice of source for a plotter window: the dialog over the
// host, and the chosen file opened in the host. Tracer is none when the
// dialog was cancelled or the tracer is no longer open; a file's tracer may
// still be loading, and FileName then names the document to look for when
// it has loaded.
struct TImportSource
{
    ComPtr<IVTTracer> Tracer;
    QString FileName;
};
TImportSource PickImportSource(IVTApplication *app, const QString &lastDocumentName, QWidget *parent);
