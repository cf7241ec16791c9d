// TStartPageWindow: the document-area page shown at start-up: lists to make a
// new project or file, the recent projects and files of the main window's
// reopen menus, links to help, news and web pages, and a marker for unread
// news. TStartPageSource ties it to the program; the rules that need no
// window are static members.
#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;

struct TFileEntry {
    QString FullName;
    QDateTime FileDate; // invalid when the file is missing
    QString DisplayName;
    int ImageIndex = -1;
};

// A recent-file list of one document type, as the page needs it.
struct TRecentListRef {
    const void *type = nullptr; // the document type, for "once per type"
    std::function<void(const QString &file)> remove;
    std::function<void()> clear;
};

struct TStartPageSource {
    std::function<QStringList()> reopenProjectCaptions; // "&1  /p/a.vtproj"
    std::function<QStringList()> reopenFileCaptions;
    std::function<QStringList()> newFileTypes;          // the new-file names of the offered types
    std::function<TRecentListRef(const QString &file)> recentListOf;
    std::function<TRecentListRef()> projectRecentList;
    std::function<int()> unreadNews;                     // -1: no news manager
    std::function<void()> newProject;
    std::function<void(int type)> newFile;
    std::function<void(const QString &path)> openProject;
    std::function<void()> openProjectDialog;
    std::function<void(const QString &path)> openFile;
    std::function<void()> openFileDialog;
    std::function<bool(const QString &path)> askRemoveMissing;
    std::function<void()> rebuildMenus;
    std::function<void(int topic)> showHelpTopic;       // with the application's help file
    std::function<void()> showNews;
    std::function<void(const QString &address)> openAddress; // the desktop's browser
    // Opens a folder in the desktop's file manager: 0 done, 2 or 3 the path
    // was not found, any other value another failure.
    std::function<int(const QString &folder)> openFolder;
    std::function<void(const QString &instruction, const QString &text)> showError;
};

class TStartPageWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TStartPageWindow(TStartPageSource source, QWidget *parent = nullptr);

    static QString GetIdent() { return QStringLiteral("StartPage"); }

    // A reopen-menu caption without its numbering and with single ampersands;
    // captions of four characters or fewer give no entry.
    static std::vector<TFileEntry> EntriesOf(const QStringList &captions);
    // The marker's hint: empty (hidden) for none; the short hint ends in "|".
    static QString UnreadHint(int unread);
    // Clears, once each, the lists of the types that handle the entries.
    static int ClearLists(const std::vector<TFileEntry> &entries,
                          const std::function<TRecentListRef(const QString &)> &listOf);

    void UpdatePage();
    void CheckUnreadNews();
    // Clicks on the lists' rows (the last row opens the dialog).
    void ClickProject(int row);
    void ClickFile(int row);
    // Enter on a recent file's row: opens it without asking whether it exists.
    void EnterFile(int row);
    void ClearFileList();
    void ClearProjectList();
    // A link of the bottom row by its name ("overview", "newsfeed", ...).
    void FollowLink(const QString &name);
    // The pop-up of a list (projects or files) for its selected row, with
    // Open, Open Containing Folder, Remove From List and Clear List.
    QMenu *PopupMenu(QListWidget *list);
    void OpenContainingFolder(const QString &path);
    void RemoveFromList(QListWidget *list, int row);

    QListWidget *ProjectsList() const { return m_projects; }
    QListWidget *FilesList() const { return m_files; }
    QListWidget *NewFileList() const { return m_newFiles; }
    bool NewsMarkerShown() const;
    QString NewsMarkerHint() const;

protected:
    // Enter and F5 in the recent lists; leaving a list clears its selection.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The reopen menus changed: the main window rebuilds them, the page follows.
    void menusChanged();
    QListWidget *makeList(const char *name);
    QLabel *makeLink(const char *link, const struct TResStringRec &text);
    void fillRecent(QListWidget *list, const std::vector<TFileEntry> &entries, const struct TResStringRec &last);

    TStartPageSource m_source;
    std::vector<TFileEntry> m_ProjectFiles;
    std::vector<TFileEntry> m_Files;
    QListWidget *m_newProject;
    QListWidget *m_newFiles;
    QListWidget *m_projects;
    QListWidget *m_files;
    QLabel *m_newsLabel;
    QLabel *m_newImage;
    QMenu *m_popup = nullptr;
};
