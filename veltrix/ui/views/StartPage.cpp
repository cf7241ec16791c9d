/*
 * Builds the start page and routes its clicks, keys and links to the callbacks in m_source, where
 * a callback that is not set makes its action do nothing. UpdatePage reads the captions and
 * new-file names from the source, fills m_ProjectFiles and m_Files, and fills the list widgets
 * from them in the same order. A row number therefore serves as the index into the matching
 * vector, and the row just past the vector's end is the one that opens a dialog. Actions that
 * change a recent list first have the menus rebuilt and then call UpdatePage, since the page takes
 * its entries from the reopen captions.
 */
#include "veltrix/ui/views/StartPage.h"

#include "common/BusyCursor.h"

#include <QMenu>

#include <QApplication>

#include "veltrix/ui/views/ViewsTexts.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <set>

// Drops the four leading characters of a caption: "&1  /p/a.vtproj" gives FullName "/p/a.vtproj"
// and DisplayName "a".
std::vector<TFileEntry> TStartPageWindow::EntriesOf(const QStringList &captions)
{
    std::vector<TFileEntry> entries;
    for (QString caption : captions) {
        // Done before the cut, so a path holding "&&" gets its single ampersand back; the lone "&"
        // of the numbering does not match and keeps the prefix at four characters.
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (caption.size() <= 4)
            continue;
        TFileEntry e;
        e.FullName = caption.mid(4);
        const QFileInfo info(e.FullName);
        // A missing file still gets an entry, only without a date, which lets ClickFile offer to
        // remove it.
        if (info.exists())
            e.FileDate = info.lastModified();
        e.DisplayName = info.completeBaseName();
        entries.push_back(e);
    }
    return entries;
}

// Zero and the -1 for no news manager both give an empty string, which CheckUnreadNews takes as
// the sign to hide the marker.
QString TStartPageWindow::UnreadHint(int unread)
{
    if (unread <= 0)
        return QString();
    if (unread == 1)
        return ZentGetResourceString(StartPage_UnreadSingleNews) + u'|';
    return ZentFormat(StartPage_UnreadNewsFmt, {QString::number(unread)}) + u'|';
}

// Returns how many lists were cleared. With three entries, two of them handled by one type, clear
// runs twice and the result is 2. The type pointer serves only as an identity and is not
// dereferenced. Entries whose list lacks a type or a clear function are passed over, and an empty
// listOf clears nothing.
int TStartPageWindow::ClearLists(const std::vector<TFileEntry> &entries,
                                 const std::function<TRecentListRef(const QString &)> &listOf)
{
    std::set<const void *> done;
    for (const TFileEntry &e : entries) {
        const TRecentListRef list = listOf ? listOf(e.FullName) : TRecentListRef();
        if (!list.type || !list.clear || done.count(list.type))
            continue;
        done.insert(list.type);
        list.clear();
    }
    return int(done.size());
}

// The lists and the news image must exist before the closing UpdatePage call, which fills the
// lists and sets the marker through CheckUnreadNews.
TStartPageWindow::TStartPageWindow(TStartPageSource source, QWidget *parent)
    : QWidget(parent), m_source(std::move(source))
{
    setObjectName(QStringLiteral("StartPageWindow"));
    setWindowTitle(ZentGetResourceString(StartPage_Caption));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(24);
    auto heading = [this](const TResStringRec &text) {
        auto *label = new QLabel(ZentGetResourceString(text), this);
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        label->setFont(f);
        return label;
    };
    m_newProject = makeList("NewProjectListView");
    m_newFiles = makeList("NewFileListView");
    m_projects = makeList("ProjectsListView");
    m_files = makeList("FilesListView");
    grid->addWidget(heading(StartPage_NewProject), 0, 0);
    // Held at the top of its row: the row is as tall as the recent projects
    // beside it, and the shorter list would sit halfway down it.
    grid->addWidget(m_newProject, 1, 0, Qt::AlignTop);
    grid->addWidget(heading(StartPage_NewFile), 2, 0);
    grid->addWidget(m_newFiles, 3, 0);
    grid->addWidget(heading(StartPage_RecentProjects), 0, 1);
    grid->addWidget(m_projects, 1, 1);
    grid->addWidget(heading(StartPage_RecentFiles), 2, 1);
    grid->addWidget(m_files, 3, 1);
    m_newProject->setMaximumHeight(60);
    m_projects->setMaximumHeight(160);
    m_newProject->addItem(ZentGetResourceString(StartPage_EmptyProject));

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(40);
    auto *learn = new QVBoxLayout;
    learn->addWidget(heading(StartPage_LearnMore));
    learn->addWidget(makeLink("overview", StartPage_ProductOverview));
    learn->addWidget(makeLink("gettingstarted", StartPage_GettingStarted));
    learn->addWidget(makeLink("mivobasics", StartPage_MivoBasics));
    auto *web = new QVBoxLayout;
    web->addWidget(heading(StartPage_InternetResources));
    auto *newsRow = new QHBoxLayout;
    m_newsLabel = makeLink("newsfeed", StartPage_NewsFeed);
    m_newImage = new QLabel(this);
    m_newImage->setObjectName(QStringLiteral("NewImage"));
    m_newImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    m_newImage->hide();
    // The fixed size keeps the label as wide as its text, so the marker sits right beside the link
    // and the stretch after it takes the rest of the row.
    m_newsLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    newsRow->setSpacing(4);
    newsRow->addWidget(m_newsLabel);
    newsRow->addWidget(m_newImage);
    newsRow->addStretch(1);
    web->addLayout(newsRow);
    web->addWidget(makeLink("homepage", StartPage_HomepageLabel));
    web->addWidget(makeLink("tutorials", StartPage_Tutorials));
    learn->setSpacing(2);
    web->setSpacing(2);
    learn->addStretch(1);
    web->addStretch(1);
    bottom->addLayout(learn);
    bottom->addLayout(web);
    bottom->addStretch(1);
    auto *links = new QWidget(this);
    links->setLayout(bottom);
    links->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The size hint is read once the layout holds all its links, which makes the cap equal to the
    // height they need.
    links->setMaximumHeight(links->sizeHint().height());
    grid->addWidget(links, 4, 0, 1, 2);
    // Spare height goes to the two list rows in the ratio 1 to 2; the row of links gets none.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 2);
    grid->setRowStretch(4, 0);

    connect(m_newProject, &QListWidget::itemClicked, this, [this] {
        if (m_source.newProject)
            m_source.newProject();
    });
    connect(m_newFiles, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // newFile receives the row number, so its numbering has to follow the order of the names
        // newFileTypes returns.
        if (m_source.newFile)
            m_source.newFile(m_newFiles->row(item));
    });
    connect(m_projects, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ClickProject(m_projects->row(item)); });
    connect(m_files, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ClickFile(m_files->row(item)); });
    for (QListWidget *list : {m_projects, m_files}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &at) {
            // PopupMenu works from the current row, so the item under the pointer has to become
            // current before the menu is built. Over empty space the current row stays as it was.
            if (QListWidgetItem *item = list->itemAt(at))
                list->setCurrentItem(item);
            PopupMenu(list)->popup(list->viewport()->mapToGlobal(at));
        });
    }
    UpdatePage();
}

// The name is the href that makeLink put into the label. Help links are looked up in the table and
// return early; the web links take their address from the resources. A name that matches nothing
// is ignored.
void TStartPageWindow::FollowLink(const QString &name)
{
    static const struct {
        const char *link;
        int topic;
    } kHelp[] = {{"overview", 2000}, {"gettingstarted", 3000}, {"mivobasics", 2010}};
    for (const auto &h : kHelp)
        if (name == QLatin1String(h.link)) {
            if (m_source.showHelpTopic)
                m_source.showHelpTopic(h.topic);
            return;
        }
    if (name == QLatin1String("newsfeed")) {
        if (m_source.showNews)
            m_source.showNews();
    } else if (name == QLatin1String("homepage") || name == QLatin1String("tutorials")) {
        const QString address = ZentGetResourceString(name == QLatin1String("homepage") ? StartPage_HomepageLink
                                                                                        : StartPage_TutorialsLink);
        if (m_source.openAddress)
            m_source.openAddress(address);
    }
}

// Rebuilds one shared menu on each call; the window owns it, so callers must not delete it.
// Clearing it deletes the previous actions together with their connections, so a trigger runs only
// the handler for the latest list and row.
QMenu *TStartPageWindow::PopupMenu(QListWidget *list)
{
    if (!m_popup)
        m_popup = new QMenu(this);
    m_popup->clear();
    const bool projects = list == m_projects;
    const std::vector<TFileEntry> &entries = projects ? m_ProjectFiles : m_Files;
    const int row = list->currentRow();
    // The dialog row at the end is not a real entry: with three files, rows 0 to 2 qualify and row
    // 3 does not. The selection is tested as well because a list can keep a current item after its
    // selection was cleared.
    const bool real = row >= 0 && row < int(entries.size()) && list->currentItem() && list->currentItem()->isSelected();
    // The path is copied, and the handlers capture that copy, so they do not depend on the entry
    // vectors, which UpdatePage replaces.
    const QString path = real ? entries[size_t(row)].FullName : QString();
    QAction *open = m_popup->addAction(ZentGetResourceString(projects ? StartPage_OpenProject : StartPage_OpenFile));
    QAction *folder = m_popup->addAction(ZentGetResourceString(projects ? StartPage_OpenProjectFolder : StartPage_OpenFileFolder));
    QAction *remove = m_popup->addAction(ZentGetResourceString(StartPage_RemoveFromList));
    m_popup->addSeparator();
    QAction *clear = m_popup->addAction(ZentGetResourceString(StartPage_ClearList));
    for (QAction *a : {open, folder, remove})
        a->setEnabled(real);
    clear->setEnabled(list->count() > 0);
    connect(open, &QAction::triggered, this, [this, projects, path] {
        if (projects && m_source.openProject)
            m_source.openProject(path);
        else if (!projects && m_source.openFile)
            m_source.openFile(path);
    });
    connect(folder, &QAction::triggered, this, [this, path] { OpenContainingFolder(path); });
    connect(remove, &QAction::triggered, this, [this, list, row] { RemoveFromList(list, row); });
    connect(clear, &QAction::triggered, this, [this, projects] {
        if (projects)
            ClearProjectList();
        else
            ClearFileList();
    });
    return m_popup;
}

void TStartPageWindow::OpenContainingFolder(const QString &path)
{
    if (path.isEmpty() || !m_source.openFolder)
        return;
    const QString folder = QFileInfo(path).absolutePath();
    // The lambda limits the busy cursor's lifetime to the openFolder call, so it is gone before
    // showError puts up its message.
    const int result = [&] {
        TBusyCursor busy;
        return m_source.openFolder(folder);
    }();
    if (result == 0 || !m_source.showError)
        return;
    m_source.showError(ZentGetResourceString(result == 2 || result == 3 ? StartPage_ErrorPathNotFound
                                                                        : StartPage_ErrorOpeningFolder),
                       folder);
}

// Takes the entry out of the recent list that owns it, not just out of the widget. The projects
// share one list, while a file's list is looked up by its path. The row is checked again here, so
// the dialog row or a row beyond the entries changes nothing.
void TStartPageWindow::RemoveFromList(QListWidget *list, int row)
{
    const bool projects = list == m_projects;
    const std::vector<TFileEntry> &entries = projects ? m_ProjectFiles : m_Files;
    if (row < 0 || row >= int(entries.size()))
        return;
    // A copy, because the callbacks below may lead to a refresh that replaces the vector holding
    // the entry.
    const QString path = entries[size_t(row)].FullName;
    TRecentListRef ref;
    if (projects)
        ref = m_source.projectRecentList ? m_source.projectRecentList() : TRecentListRef();
    else
        ref = m_source.recentListOf ? m_source.recentListOf(path) : TRecentListRef();
    if (ref.remove)
        ref.remove(path);
    if (m_source.rebuildMenus)
        m_source.rebuildMenus();
    // Must follow rebuildMenus: the page rereads the reopen captions, and with the old menus the
    // removed entry would come back.
    UpdatePage();
}

QListWidget *TStartPageWindow::makeList(const char *name)
{
    auto *list = new QListWidget(this);
    list->setObjectName(QLatin1String(name));
    list->setFrameShape(QFrame::NoFrame);
    // Without mouse tracking, itemEntered is emitted only while a button is held, and the tooltip
    // would not follow the pointer.
    list->setMouseTracking(true);
    connect(list, &QListWidget::itemEntered, list, [list](QListWidgetItem *item) {
        // Rows without a stored path, such as the dialog row, clear the tooltip. For a path
        // "/p/a&b" the text becomes "|/p/a&&b".
        const QString path = item->data(Qt::UserRole).toString();
        list->setToolTip(path.isEmpty() ? QString() : u'|' + QString(path).replace(u'&', QStringLiteral("&&")));
    });
    list->installEventFilter(this);
    return list;
}

// Sees the events of the lists made by makeList before the lists do. F5 and a handled Enter return
// true, which keeps the list from acting on them too; after a focus change the event still goes on
// to the list.
bool TStartPageWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QListWidget *>(watched);
    if (!list)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // The list's own pop-up keeps the selection it acts on.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            list->clearSelection();
    } else if (event->type() == QEvent::KeyPress && (list == m_projects || list == m_files)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F5) {
            UpdatePage();
            return true;
        }
        const QListWidgetItem *item = list->currentItem();
        // Clearing the selection leaves the current item in place, so the selected state is
        // checked too; otherwise Enter could open a row that no longer looks chosen.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item && item->isSelected()) {
            if (list == m_projects)
                ClickProject(list->row(item));
            else
                EnterFile(list->row(item));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The link name becomes the href that FollowLink later receives. The label is rich text, so the
// caption is escaped to keep a "<" or "&" in it from being read as markup.
QLabel *TStartPageWindow::makeLink(const char *link, const TResStringRec &text)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(QLatin1String(link), ZentGetResourceString(text).toHtmlEscaped()),
                             this);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(label, &QLabel::linkActivated, this, &TStartPageWindow::FollowLink);
    return label;
}

// The closing row is added after the entries and carries no path. Its row number equals the number
// of entries, which is how ClickProject and EnterFile recognise it.
void TStartPageWindow::fillRecent(QListWidget *list, const std::vector<TFileEntry> &entries, const TResStringRec &last)
{
    list->clear();
    for (const TFileEntry &e : entries) {
        auto *item = new QListWidgetItem(e.DisplayName, list);
        item->setData(Qt::UserRole, e.FullName);
    }
    new QListWidgetItem(ZentGetResourceString(last), list);
}

// Replaces the rows of every list but the new-project one, so item pointers and row numbers taken
// earlier no longer hold after this call.
void TStartPageWindow::UpdatePage()
{
    m_newFiles->clear();
    if (m_source.newFileTypes)
        m_newFiles->addItems(m_source.newFileTypes());
    // The types offered are few and fixed: the page never hides one of them
    // behind a scroll bar, it asks for their room instead.
    int rows = 0;
    for (int i = 0; i < m_newFiles->count(); ++i)
        rows += m_newFiles->sizeHintForRow(i);
    m_newFiles->setMinimumHeight(rows + 2 * m_newFiles->frameWidth());
    // Each vector is replaced together with its widget's rows; changing one without the other
    // would make a click open the wrong entry.
    m_ProjectFiles = EntriesOf(m_source.reopenProjectCaptions ? m_source.reopenProjectCaptions() : QStringList());
    m_Files = EntriesOf(m_source.reopenFileCaptions ? m_source.reopenFileCaptions() : QStringList());
    fillRecent(m_projects, m_ProjectFiles, StartPage_OpenProjectEntry);
    fillRecent(m_files, m_Files, StartPage_OpenFileEntry);
    CheckUnreadNews();
}

void TStartPageWindow::CheckUnreadNews()
{
    // Without an unreadNews callback the count is taken as -1, which hides the marker.
    const QString hint = UnreadHint(m_source.unreadNews ? m_source.unreadNews() : -1);
    m_newImage->setToolTip(hint);
    m_newImage->setVisible(!hint.isEmpty());
}

// Tests the marker's own hidden flag, not isVisible, which would be false whenever the page itself
// is not on screen.
bool TStartPageWindow::NewsMarkerShown() const { return !m_newImage->isHidden(); }
QString TStartPageWindow::NewsMarkerHint() const { return m_newImage->toolTip(); }

// Negative rows, which QListWidget gives for an item it does not hold, are ignored; a row at or
// past the entry count opens the dialog.
void TStartPageWindow::ClickProject(int row)
{
    if (row < 0)
        return;
    if (row >= int(m_ProjectFiles.size())) {
        if (m_source.openProjectDialog)
            m_source.openProjectDialog();
        return;
    }
    if (m_source.openProject)
        m_source.openProject(m_ProjectFiles[size_t(row)].FullName);
}

// Only a real entry whose file is gone is handled here; existing files and the dialog row go on to
// EnterFile. For a missing file nothing is opened: refusing the question, or having no callback to
// ask it, leaves the list unchanged, and agreeing removes the entry and refreshes the page.
void TStartPageWindow::ClickFile(int row)
{
    if (row >= 0 && row < int(m_Files.size()) && !QFileInfo::exists(m_Files[size_t(row)].FullName)) {
        const QString path = m_Files[size_t(row)].FullName;
        if (!m_source.askRemoveMissing || !m_source.askRemoveMissing(path))
            return;
        const TRecentListRef list = m_source.recentListOf ? m_source.recentListOf(path) : TRecentListRef();
        if (list.remove)
            list.remove(path);
        menusChanged();
        return;
    }
    EnterFile(row);
}

void TStartPageWindow::EnterFile(int row)
{
    if (row < 0)
        return;
    if (row >= int(m_Files.size())) {
        if (m_source.openFileDialog)
            m_source.openFileDialog();
        return;
    }
    if (m_source.openFile)
        m_source.openFile(m_Files[size_t(row)].FullName);
    // Runs after openFile, so a change that opening makes to the recent files shows up in the
    // menus and on the page.
    menusChanged();
}

void TStartPageWindow::menusChanged()
{
    // The menus come first, because UpdatePage reads its captions from the source and would
    // otherwise show the old entries.
    if (m_source.rebuildMenus)
        m_source.rebuildMenus();
    UpdatePage();
}

// Only lists that own at least one file shown on the page are cleared, since the types are found
// through m_Files.
void TStartPageWindow::ClearFileList()
{
    ClearLists(m_Files, m_source.recentListOf);
    menusChanged();
}

void TStartPageWindow::ClearProjectList()
{
    const TRecentListRef list = m_source.projectRecentList ? m_source.projectRecentList() : TRecentListRef();
    if (list.clear)
        list.clear();
    menusChanged();
}
