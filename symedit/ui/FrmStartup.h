#pragma once
// TStartupForm: the start page that fills the main window while no file is open — new files by
// format, recent files, the two imports, help links and dropped files. It opens nothing itself:
// every choice goes to the owner as one status event with a value.

#include "symedit/views/core/RecentFileList.h"

#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class TzentDropTarget;

namespace symedit {

enum TStartupStatusType { sstShown, sstNewFile, sstOpenLastFile, sstOpenFile, sstExternDBC, sstExternARXML };

class TStartupForm : public QWidget
{
    Q_OBJECT
public:
    using TStatusChanged = std::function<void(TStartupForm *sender, TStartupStatusType type, const QVariant &value)>;

    explicit TStartupForm(QWidget *parent = nullptr);

    // Fills lists, headings and links; the recent entries come most recent first.
    void Initialize(const QVector<TRecentFileList::TEntry> &recent, bool arxmlLoaded, bool german);
    TStatusChanged OnStatusChanged;

    QListWidget *NewFileList() const { return m_pNew; }
    QListWidget *RecentList() const { return m_pRecent; }
    QListWidget *ExternList() const { return m_pExtern; }
    QLabel *LinkLabel(int i) const { return m_links[size_t(i)]; }
    // What a click or Enter on the list's current item does.
    void Choose(QListWidget *list);
    // A file dropped on the page (the drop target's delivery).
    void FileDropped(const QString &fileName);
    // The links: "userinterface", "howto", "homepage", "tutorials".
    void OpenLink(const QString &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *makeList();
    void raise(TStartupStatusType type, const QVariant &value);
    bool handleKey(QListWidget *list, int key);
    QListWidget *neighbour(QListWidget *list, bool right) const;

    QLabel *m_pTitle = nullptr;
    QLabel *m_pIcon = nullptr;
    QLabel *m_pNewLabel = nullptr, *m_pRecentLabel = nullptr, *m_pExternLabel = nullptr;
    QLabel *m_pLearnMore = nullptr, *m_pResources = nullptr;
    QListWidget *m_pNew = nullptr, *m_pRecent = nullptr, *m_pExtern = nullptr;
    std::array<QLabel *, 4> m_links{};
    TzentDropTarget *m_pDrop = nullptr;
    QString m_sDropFileToOpen;
    bool m_fGerman = false;
};

} // namespace symedit
