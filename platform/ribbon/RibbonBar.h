#pragma once

// A ribbon drawn with Qt widgets: an application menu button with its menu
// (entries with label descriptions, group headers, a recent pane), a quick
// access toolbar, tabs of groups that collapse right to left into a drop-down
// when the window is narrow, application modes, key tips (Alt or F10) and
// context popups. Load builds it from a TRibbonMarkup and creates one
// TRibbonCommand per identifier.

#include "platform/ribbon/RibbonCommand.h"
#include "platform/ribbon/RibbonMarkup.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class TRibbonGroupWidget;
class TRibbonKeyTips;
class TRibbonAppMenu;

class TRibbonBar : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbonBar(QWidget *parent = nullptr);
    ~TRibbonBar() override;

    // Called for every command Load creates, in markup order, then once when
    // all exist and are placed.
    std::function<void(TRibbonCommand *command)> OnCommandCreated;
    std::function<void()> OnLoaded;
    // A recent item was chosen: its place (from 0) and its label.
    std::function<void(int index, const QString &label)> OnRecentItemSelect;

    void Load(const TRibbonMarkup &markup);
    bool Loaded() const { return m_loaded; }
    const TRibbonMarkup &Markup() const { return m_markup; }

    TRibbonCommand *Command(int id) const { return m_commands.value(id); }
    QList<TRibbonCommand *> Commands() const;

    // Mode bit n set: the elements of mode n show.
    void SetApplicationModes(unsigned modes);
    unsigned ApplicationModes() const { return m_modes; }

    // Tabs in the current modes, by command identifier.
    QList<int> VisibleTabs() const;
    int CurrentTab() const;
    void SetCurrentTab(int tabId);
    // Groups of the current tab that are collapsed into their drop-down.
    QList<int> CollapsedGroups() const;

    // The recent pane: labels shown as given, with "&" doubled so it shows.
    void SetRecentItems(const QStringList &items);
    // Labels and descriptions as shown, an "&" already doubled; the description is the tooltip.
    void SetRecentEntries(const QStringList &labels, const QStringList &descriptions);
    QStringList RecentLabels() const { return m_recent; }
    QStringList RecentDescriptions() const { return m_recentDescriptions; }
    void SelectRecentItem(int index);

    QList<int> QuickAccessShown() const { return m_qatShown; }
    void SetQuickAccessShown(const QList<int> &ids);
    // The state block ("RibbonSettings"); false leaves the state unchanged.
    bool SaveSettings(QByteArray &block) const;
    bool LoadSettings(const QByteArray &block);

    // A context popup's menu (the caller owns it) and showing it.
    QMenu *CreateContextPopup(int popupId, QWidget *parent = nullptr) const;
    void ShowContextPopup(int popupId, const QPoint &globalPos);

    // The application menu and the quick access customising menu, built for
    // the current modes (tests and screenshots look at them).
    QWidget *ApplicationMenu() const;
    void ShowApplicationMenu();
    QMenu *QuickAccessMenu() const { return m_qatMenu; }

    // Key tips: shown with Alt or F10 on the window; letters open a tab or
    // run a command, Escape steps back.
    bool KeyTipsShown() const;
    QStringList ShownKeyTips() const;
    void ShowKeyTips();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TRibbonKeyTips;
    friend class TRibbonGroupWidget;
    friend class TRibbonAppMenu;
    void clear();
    void buildTabs();
    void buildQuickAccess();
    void rebuildQuickAccessButtons();
    void applyModes();
    void relayoutGroups();
    void queueRelayout();
    QWidget *buildControl(const TRibbonControl &control, bool large, QWidget *parent);
    QMenu *buildControlMenu(const TRibbonControl &control, QWidget *parent) const;

    TRibbonMarkup m_markup;
    QHash<int, TRibbonCommand *> m_commands;
    QList<int> m_order;
    bool m_loaded = false;
    unsigned m_modes = 1;
    QStringList m_recent;
    QStringList m_recentDescriptions;
    QList<int> m_qatShown;
    bool m_minimized = false;
    bool m_relayoutQueued = false;

    QToolButton *m_appButton = nullptr;
    QWidget *m_qatArea = nullptr;
    QToolButton *m_qatCustomize = nullptr;
    QMenu *m_qatMenu = nullptr;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<int> m_tabIds;
    QHash<int, QList<TRibbonGroupWidget *>> m_groups;   // by tab identifier
    std::unique_ptr<TRibbonAppMenu> m_appMenu;
    std::unique_ptr<TRibbonKeyTips> m_keyTips;
    QWidget *m_watchedWindow = nullptr;
    bool m_altAlone = false;
};
