/*
 * Turns a loaded markup into a working ribbon: Load creates the commands, then builds tab pages,
 * quick access buttons and the application menu, whose buttons follow those commands through proxy
 * actions or the Changed signal. Tab bar, page stack and m_tabIds share one index, so a tab's
 * position means the same in all three. relayoutGroups fits the current tab's groups into the
 * width after a resize, a tab or mode change, or a queued command change. An event filter on the
 * application feeds keys to the key tips, which run commands or open tabs by letter. A new Load
 * clears the previous content first, and the widgets must go before the commands they point to.
 */
#include "platform/ribbon/RibbonBar.h"

#include "platform/ribbon/RibbonState.h"

#include <QActionEvent>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QStandardPaths>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

// ---------------------------------------------------------------- groups --

namespace {

// A large button's caption in two lines, broken at the blank nearest its middle, as ribbons
// show them: a group of three large buttons then takes about half the width.
QString twoLineCaption(const QString &caption)
{
    // For "Save All Files" the size is 14 and the middle 7; the blanks at 4 and 8 lie 3 and 1
    // away, so the result is "Save All" over "Files". On a tie the strict comparison keeps the
    // earlier blank.
    const qsizetype middle = caption.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    // A caption without a blank, an empty one included, stays on one line.
    if (best < 0)
        return caption;
    QString text = caption;
    text[best] = QLatin1Char('\n');
    return text;
}

// A large button keeps its caption in two lines when its action renames it.
class TLargeRibbonButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void actionEvent(QActionEvent *event) override
    {
        // The base class must run first: when the default action changes it writes the action's
        // one-line text to the button again, which the split below then replaces.
        QToolButton::actionEvent(event);
        if (QAction *a = defaultAction())
            setText(twoLineCaption(a->iconText()));
    }
};

} // namespace

// A group of a tab: its controls over its caption, or, when collapsed, one
// drop-down button with the group's small image that holds its controls.
// A group of large buttons has a compact form too, the same commands as
// small buttons in a column, which it shows before it would collapse.
class TRibbonGroupWidget : public QFrame
{
public:
    // Both forms and the drop-down are built once here, so later switches only show and hide
    // widgets and never rebuild them. `command` may be null; the group then has no icon and an
    // empty caption. `def.Controls` is read only during construction.
    TRibbonGroupWidget(TRibbonBar *bar, const TRibbonGroupDef &def, TRibbonCommand *command, QWidget *parent)
        : QFrame(parent), m_id(def.Id), m_def(def), m_command(command)
    {
        setFrameShape(QFrame::NoFrame);
        auto *outer = new QHBoxLayout(this);
        outer->setContentsMargins(2, 0, 2, 0);
        outer->setSpacing(0);
        m_expanded = new QWidget(this);
        auto *col = new QVBoxLayout(m_expanded);
        col->setContentsMargins(2, 2, 2, 0);
        col->setSpacing(1);
        // Few controls stand large; more go in columns of three small ones.
        const bool large = def.Controls.size() <= 3;
        // buildBody appends the buttons it makes to m_controls, the list that the key tips walk
        // later.
        m_body = buildBody(bar, def, large, m_controls);
        col->addWidget(m_body, 1);
        if (large) {
            // The second body holds separate small buttons for the same commands. Both sets follow
            // their commands on their own, so the hidden form is up to date when it is shown.
            m_compactBody = buildBody(bar, def, false, m_compactControls);
            m_compactBody->hide();
            col->addWidget(m_compactBody, 1);
        }
        m_caption = new QLabel(m_expanded);
        m_caption->setAlignment(Qt::AlignCenter);
        // Disabled only so that the style draws the caption in its muted colour.
        m_caption->setEnabled(false);
        col->addWidget(m_caption);
        outer->addWidget(m_expanded);

        m_collapsed = new QToolButton(this);
        m_collapsed->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_collapsed->setPopupMode(QToolButton::InstantPopup);
        m_collapsed->setIconSize(QSize(32, 32));
        m_collapsed->setAutoRaise(true);
        m_collapsedMenu = new QMenu(m_collapsed);
        for (const TRibbonControl &c : def.Controls) {
            // A control with a menu of its own becomes a submenu titled by its command; a plain
            // one adds the command's proxy action, so it shares state with the button. A control
            // whose command is unknown and that has no menu adds nothing.
            if (QMenu *sub = bar->buildControlMenu(c, m_collapsedMenu)) {
                TRibbonCommand *cmd = bar->Command(c.Id);
                sub->setTitle(cmd ? cmd->Label() : QString());
                m_collapsedMenu->addMenu(sub);
            } else if (TRibbonCommand *cmd = bar->Command(c.Id)) {
                m_collapsedMenu->addAction(cmd->Proxy());
            }
        }
        m_collapsed->setMenu(m_collapsedMenu);
        m_collapsed->hide();
        outer->addWidget(m_collapsed);

        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        outer->addWidget(line);
        if (m_command) {
            m_collapsed->setIcon(m_command->Icon());
            QObject::connect(m_command, &TRibbonCommand::Changed, this, [this] { refreshTexts(); });
        }
        // Sets the first texts; the connection above only reports later changes.
        refreshTexts();
    }

    int Id() const { return m_id; }
    bool Collapsed() const { return m_isCollapsed; }
    void SetCollapsed(bool collapsed)
    {
        // Collapsing hides the holder around both bodies and leaves the compact choice alone, so a
        // group that opens again shows the form last set by SetCompact.
        m_isCollapsed = collapsed;
        m_expanded->setVisible(!collapsed);
        m_collapsed->setVisible(collapsed);
    }
    bool CanCompact() const { return m_compactBody; }
    void SetCompact(bool compact)
    {
        // A group without a compact body never enters the compact state, which is why Controls and
        // RefreshHint can use m_compactBody whenever m_isCompact is set.
        if (!m_compactBody || compact == m_isCompact)
            return;
        m_isCompact = compact;
        m_body->setVisible(!compact);
        m_compactBody->setVisible(compact);
    }
    // The widths of the large form, the compact form (the large one when
    // there is none) and the drop-down, each with the group's margins and line.
    int ExpandedWidth() const { return formWidth(m_body); }
    // For a group without a compact form this equals ExpandedWidth, so relayoutGroups can use it
    // for every group without asking CanCompact.
    int CompactWidth() const { return formWidth(m_compactBody ? m_compactBody : m_body); }
    int CollapsedWidth() const { return m_collapsed->sizeHint().width() + 8; }
    // The controls of the form shown.
    const QList<QWidget *> &Controls() const { return m_isCompact ? m_compactControls : m_controls; }
    QToolButton *CollapsedButton() const { return m_collapsed; }

    // The controls' grid knows a grown caption at once, but the widgets
    // around it keep their old size hints until told, and the tab would go
    // on placing the group by the old width.
    void RefreshHint()
    {
        // The remembered hint starts as an invalid size, so the first call always reports.
        // Switching between the forms usually changes the hint as well, since it is taken from the
        // body shown.
        QWidget *shown = m_isCompact ? m_compactBody : m_body;
        if (const QSize hint = shown->sizeHint(); hint != m_bodyHint) {
            m_bodyHint = hint;
            // Goes from the inside out: each call tells the layout one level up that its cached
            // size is stale, ending with the row of the tab page.
            shown->updateGeometry();
            m_expanded->updateGeometry();
            updateGeometry();
        }
    }

private:
    // Lays the controls out on a grid. Large buttons take one column each and span three rows;
    // small ones fill columns from the top. Five small controls land in rows 0 to 2 of column 0
    // and rows 0 and 1 of column 1.
    QWidget *buildBody(TRibbonBar *bar, const TRibbonGroupDef &def, bool large, QList<QWidget *> &controls)
    {
        auto *body = new QWidget(m_expanded);
        auto *grid = new QGridLayout(body);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(2);
        grid->setVerticalSpacing(0);
        if (!large)
            grid->setRowStretch(3, 1);  // a column of fewer than three stays at the top
        int row = 0, column = 0;
        for (const TRibbonControl &c : def.Controls) {
            QWidget *w = bar->buildControl(c, large, body);
            // A control without a command takes no cell, so no gap is left, and `controls` never
            // holds a null.
            if (!w)
                continue;
            controls << w;
            grid->addWidget(w, large ? 0 : row, column, large ? 3 : 1, 1, Qt::AlignLeft | Qt::AlignTop);
            // For large buttons the test stops at `large`, so `row` stays 0 and each button moves
            // on one column. For small ones the third in a column makes `row` 3 and starts the
            // next column.
            if (large || ++row == 3) {
                row = 0;
                ++column;
            }
        }
        return body;
    }
    // The expanded form's width with `body` in it: the body or the caption,
    // the column's margins (2 + 2) and the group's margins and line (8).
    int formWidth(const QWidget *body) const
    {
        // A body 150 wide under a caption 60 wide gives 150 + 12 = 162; with a caption 180 wide
        // the caption decides and the result is 192. The constants must match the margins set in
        // the constructor.
        return std::max(body->sizeHint().width(), m_caption->sizeHint().width()) + 4 + 8;
    }

    void refreshTexts()
    {
        const QString text = m_command ? m_command->Label() : QString();
        m_caption->setText(text);
        m_collapsed->setText(text);
    }

    int m_id;
    TRibbonGroupDef m_def;
    // May be null; not owned. TRibbonBar::clear deletes the pages with their groups before the
    // commands.
    TRibbonCommand *m_command;
    QWidget *m_expanded;
    QWidget *m_body = nullptr;
    QWidget *m_compactBody = nullptr;  // only for a group of large buttons
    // The hint of the body shown at the last RefreshHint, kept to detect a change.
    QSize m_bodyHint;
    QLabel *m_caption;
    QToolButton *m_collapsed;
    QMenu *m_collapsedMenu;
    QList<QWidget *> m_controls;
    // Same commands in the same order as m_controls, filled only when m_compactBody exists.
    QList<QWidget *> m_compactControls;
    bool m_isCollapsed = false;
    bool m_isCompact = false;
};

// -------------------------------------------------------- application menu --

// The application menu: its entries in groups on the left (a drop-down or
// split entry opens its menu with the header and each entry's label
// description), the recent pane on the right.
class TRibbonAppMenu : public QFrame
{
public:
    // As a popup it is a window of its own, so it can reach beyond the bar, and a click outside
    // closes it. It starts empty; Rebuild fills both columns.
    explicit TRibbonAppMenu(TRibbonBar *bar) : QFrame(bar, Qt::Popup), m_bar(bar)
    {
        setObjectName(QStringLiteral("RibbonApplicationMenu"));
        setFrameShape(QFrame::StyledPanel);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 4, 4, 4);
        m_left = new QVBoxLayout;
        m_left->setSpacing(0);
        row->addLayout(m_left);
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        row->addWidget(line);
        m_right = new QVBoxLayout;
        m_right->setSpacing(0);
        row->addLayout(m_right, 1);
    }

    // Throws the contents away and makes them anew from the markup, the current modes and the
    // recent labels. It runs after a mode change, after new recent entries and before each
    // showing, so it must cope with being called many times.
    void Rebuild()
    {
        clearLayout(m_left);
        clearLayout(m_right);
        const TRibbonMarkup &markup = m_bar->Markup();
        // True until some group has shown an entry. With `any` it puts a line only between groups
        // that show something: if the first of three groups is hidden by the modes, the only line
        // stands before the third.
        bool first = true;
        for (const QList<TRibbonControl> &group : markup.MenuGroups) {
            bool any = false;
            for (const TRibbonControl &c : group) {
                // Modes are bit masks: an entry with mask 2 is left out while the application
                // modes are 1, and shown when they are 1 | 2 = 3.
                if (!(c.Modes & m_bar->ApplicationModes()))
                    continue;
                // A split entry stands for the command of its Button; other entries stand for
                // their own id.
                TRibbonCommand *cmd = m_bar->Command(c.Button ? c.Button : c.Id);
                if (!cmd)
                    continue;
                if (!any && !first) {
                    auto *sep = new QFrame(this);
                    sep->setFrameShape(QFrame::HLine);
                    sep->setFrameShadow(QFrame::Sunken);
                    m_left->addWidget(sep);
                }
                any = true;
                auto *button = new QToolButton(this);
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                button->setAutoRaise(true);
                button->setIconSize(QSize(32, 32));
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                if (QMenu *menu = m_bar->buildControlMenu(c, button)) {
                    button->setMenu(menu);
                    // Split entry: the main part runs the command and the arrow opens the menu.
                    // Without a Button the whole entry only opens its menu, so it gets no default
                    // action and its text and icon are set by hand.
                    if (c.Button) {
                        button->setDefaultAction(cmd->Proxy());
                        button->setPopupMode(QToolButton::MenuButtonPopup);
                    } else {
                        TRibbonCommand *drop = m_bar->Command(c.Id);
                        button->setText(drop ? drop->Label() : QString());
                        button->setIcon(cmd->Icon());
                        button->setPopupMode(QToolButton::InstantPopup);
                    }
                } else {
                    button->setDefaultAction(cmd->Proxy());
                }
                connect(button, &QToolButton::triggered, this, [this] { hide(); });
                m_left->addWidget(button);
            }
            first = first && !any;
        }
        m_left->addStretch(1);
        // Without a command for the recent items the right column stays empty.
        if (TRibbonCommand *recent = m_bar->Command(markup.RecentItems)) {
            // The label of a command carries mnemonic marks, and the title is rich text: the marks
            // are taken out first, then characters such as "<" are escaped.
            auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(plain(recent->Label()).toHtmlEscaped()), this);
            m_right->addWidget(title);
            auto *sep = new QFrame(this);
            sep->setFrameShape(QFrame::HLine);
            m_right->addWidget(sep);
            const QStringList items = m_bar->RecentLabels();
            const QStringList descriptions = m_bar->RecentDescriptions();
            for (int i = 0; i < items.size() && i < markup.RecentPlaces; ++i) {
                auto *b = new QToolButton(this);
                b->setObjectName(QStringLiteral("RecentItem%1").arg(i));
                b->setAutoRaise(true);
                b->setToolButtonStyle(Qt::ToolButtonTextOnly);
                b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                // The first nine entries get the mnemonics 1 to 9. Both values go in with one
                // arg() call, so a "%1" inside a label is not taken for a placeholder.
                b->setText(QStringLiteral("&%1 %2").arg(i < 9 ? QString::number(i + 1) : QString(), items[i]));
                // A tooltip shows its text as it is: the doubled "&" of the label goes.
                b->setToolTip(QString(descriptions.value(i)).replace(QLatin1String("&&"), QLatin1String("&")));
                // The index is captured, not the label; SelectRecentItem checks it against the
                // list at the time of the click. The menu is closed before the handler runs.
                connect(b, &QToolButton::clicked, this, [this, i] {
                    hide();
                    m_bar->SelectRecentItem(i);
                });
                m_right->addWidget(b);
            }
            m_right->addStretch(1);
        }
        setMinimumWidth(520);
    }

private:
    static QString plain(QString text)
    {
        // A doubled "&" is parked as a control character while single ones are removed: "Save &&
        // &Close" becomes "Save & Close".
        text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        return text.replace(QChar(1), QLatin1Char('&'));
    }
    static void clearLayout(QLayout *layout)
    {
        // takeAt hands the item over but the layout never owned its widget, so both are deleted.
        // For a stretch item widget() is null, and deleting null does nothing.
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    TRibbonBar *m_bar;
    QVBoxLayout *m_left;
    QVBoxLayout *m_right;
};

// ---------------------------------------------------------------- key tips --

// Level 1 shows the letters of the application menu, the tabs and the quick
// access items; a tab's letter opens the tab and shows level 2, its
// commands' letters. Letters accumulate until one names a place exactly.
class TRibbonKeyTips
{
public:
    explicit TRibbonKeyTips(TRibbonBar *bar) : m_bar(bar) {}
    ~TRibbonKeyTips() { hide(); }

    bool Shown() const { return m_level > 0; }
    int Level() const { return m_level; }
    // The texts in upper case, in the order the tips were added; empty while nothing is shown.
    QStringList Tips() const
    {
        QStringList tips;
        for (const Tip &t : m_tips)
            tips << t.text;
        return tips;
    }

    void ShowLevel1()
    {
        // Drops the tips of either level first, so the call also works as the step back from level
        // 2.
        hide();
        m_level = 1;
        if (TRibbonCommand *app = m_bar->Command(m_bar->m_markup.ApplicationMenu); app && !app->Keytip().isEmpty())
            add(app->Keytip(), m_bar->m_appButton, [this] { hide(); m_bar->ShowApplicationMenu(); });
        for (int i = 0; i < m_bar->m_tabIds.size(); ++i) {
            const int id = m_bar->m_tabIds[i];
            TRibbonCommand *tab = m_bar->Command(id);
            if (!tab || tab->Keytip().isEmpty() || !m_bar->m_tabBar->isTabVisible(i))
                continue;
            // Captures the tab's id, not its position. The tab becomes current before its level 2
            // tips are placed, because they are anchored to buttons on its page. All tab tips
            // share the tab bar as anchor, hence the explicit point under each tab.
            add(tab->Keytip(), m_bar->m_tabBar, [this, id] { m_bar->SetCurrentTab(id); ShowLevel2(id); },
                m_bar->m_tabBar->tabRect(i).bottomLeft());
        }
        int n = 0;
        for (QToolButton *b : m_bar->m_qatArea->findChildren<QToolButton *>()) {
            // The customise button is passed over, and so is any button without a default action,
            // as there would be nothing to trigger.
            if (b == m_bar->m_qatCustomize || !b->defaultAction())
                continue;
            QAction *a = b->defaultAction();
            add(QString::number(++n), b, [this, a] { hide(); a->trigger(); });
        }
    }

    void ShowLevel2(int tabId)
    {
        // Uses clearTips rather than hide, since the tips stay active and only change level.
        clearTips();
        m_level = 2;
        for (TRibbonGroupWidget *g : m_bar->m_groups.value(tabId)) {
            for (QWidget *w : g->Controls()) {
                auto *b = qobject_cast<QToolButton *>(w);
                QAction *a = b ? b->defaultAction() : nullptr;
                // The proxy action leads back to its command through its QObject parent. Buttons
                // that only open a menu have no default action and therefore get no tip here.
                TRibbonCommand *cmd = a ? qobject_cast<TRibbonCommand *>(a->parent()) : nullptr;
                if (!cmd || cmd->Keytip().isEmpty())
                    continue;
                // The buttons of a collapsed group are not visible, so their tips sit on its
                // drop-down button. Typing the letters still executes the command directly,
                // without opening the drop-down.
                add(cmd->Keytip(), g->Collapsed() ? static_cast<QWidget *>(g->CollapsedButton()) : b,
                    [this, cmd] { hide(); cmd->Execute(); });
            }
        }
    }

    // True when the key was taken.
    bool Key(QKeyEvent *event)
    {
        // Escape goes back one level: from a tab's commands to the tabs, and from there out of the
        // key tips.
        if (event->key() == Qt::Key_Escape) {
            if (m_level == 2)
                ShowLevel1();
            else
                hide();
            return true;
        }
        const QString text = event->text().toUpper();
        // Keys without a letter or digit, such as arrows or Shift, are not taken, and the caller
        // lets them travel on to the focus widget.
        if (text.isEmpty() || !text[0].isLetterOrNumber())
            return false;
        // With tips "FS" and "FP", typing F matches none exactly but begins both, so it is kept; S
        // then makes "FS", which runs.
        m_typed += text;
        bool prefix = false;
        for (const Tip &t : m_tips) {
            if (t.text.compare(m_typed, Qt::CaseInsensitive) == 0) {
                // The function is copied because running it calls hide or shows another level,
                // which empties m_tips and would destroy the function while it executes. The
                // reference `t` must not be used after run().
                const auto run = t.run;
                m_typed.clear();
                run();
                return true;
            }
            prefix = prefix || t.text.startsWith(m_typed, Qt::CaseInsensitive);
        }
        // Letters that begin no tip are forgotten while the tips stay up, so typing starts over.
        // The key still counts as taken and does not reach the focus widget.
        if (!prefix)
            m_typed.clear();
        return true;
    }

    void hide()
    {
        clearTips();
        m_level = 0;
    }

private:
    struct Tip
    {
        QString text;
        QLabel *label;
        // Runs after the tips may be gone, so it captures commands, actions and ids by value and
        // never a Tip.
        std::function<void()> run;
    };
    void add(const QString &text, QWidget *anchor, std::function<void()> run, QPoint at = QPoint())
    {
        // The label is a child of the top window, not of the anchor, so the anchor's edges do not
        // clip it.
        QWidget *top = m_bar->window();
        auto *label = new QLabel(text.toUpper(), top);
        label->setObjectName(QStringLiteral("RibbonKeyTip"));
        label->setStyleSheet(QStringLiteral("QLabel{background:#ffffe1;color:black;border:1px solid #767676;padding:0 2px;}"));
        label->adjustSize();
        // Without a point the tip is centred on the anchor's bottom edge: for an anchor 80 by 40
        // and a label 20 by 16, x is 40 - 10 = 30 and y is 40 - 8 = 32. A point of (0, 0) counts
        // as none given.
        const QPoint local = at.isNull() ? QPoint(anchor->width() / 2 - label->width() / 2, anchor->height() - label->height() / 2) : at;
        label->move(anchor->mapTo(top, local));
        label->show();
        label->raise();
        m_tips.push_back({text.toUpper(), label, std::move(run)});
    }
    // Also forgets the letters typed so far, as they belong to the tips being removed. The level
    // is left to the caller.
    void clearTips()
    {
        for (Tip &t : m_tips)
            delete t.label;
        m_tips.clear();
        m_typed.clear();
    }

    TRibbonBar *m_bar;
    // 0 while hidden, 1 for tabs and quick access, 2 for the commands of one tab.
    int m_level = 0;
    QList<Tip> m_tips;
    QString m_typed;
};

// ---------------------------------------------------------------- the bar --

TRibbonBar::TRibbonBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RibbonBar"));
    // The desktop's icon theme first; the public-domain Tango theme fills gaps.
    // Platforms without a desktop search only Qt's resources: add the
    // system's icon folders.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = data + QStringLiteral("/icons");
        if (!paths.contains(icons) && QFileInfo(icons).isDir())
            paths << icons;
    }
    for (const QString &icons : {QStringLiteral("/usr/share/icons"), QStringLiteral("/usr/local/share/icons")})
        if (!paths.contains(icons) && QFileInfo(icons).isDir())
            paths << icons;
    QIcon::setThemeSearchPaths(paths);
    // "hicolor" is the base theme that others fall back to, so it counts here as no theme chosen.
    // A real desktop theme is kept, and Tango is only set behind it.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Tango"));
    else if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Tango"));

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(2, 2, 2, 0);
    top->setSpacing(2);
    m_appButton = new QToolButton(this);
    m_appButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    m_appButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_appButton->setStyleSheet(QStringLiteral("QToolButton{background:#2b579a;color:white;padding:3px 12px;font-weight:bold;}"));
    connect(m_appButton, &QToolButton::clicked, this, [this] { ShowApplicationMenu(); });
    top->addWidget(m_appButton);
    m_qatArea = new QWidget(this);
    m_qatArea->setObjectName(QStringLiteral("RibbonQuickAccess"));
    auto *qat = new QHBoxLayout(m_qatArea);
    qat->setContentsMargins(4, 0, 0, 0);
    qat->setSpacing(0);
    top->addWidget(m_qatArea);
    m_tabBar = new QTabBar(this);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    top->addWidget(m_tabBar);
    top->addStretch(1);
    col->addLayout(top);
    m_pages = new QStackedWidget(this);
    m_pages->setFrameShape(QFrame::StyledPanel);
    col->addWidget(m_pages);
    // The index is -1 once the last tab is removed. When buildTabs adds the first tab, this runs
    // before its page exists; the stack ignores the index and there are no groups to lay out yet.
    // Only the current tab's groups are ever laid out, so each switch needs a new pass.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            m_pages->setCurrentIndex(index);
        relayoutGroups();
    });
    // Made here and not in Load, because clear, the event filter and the key tip methods use it
    // without a null check.
    m_keyTips = std::make_unique<TRibbonKeyTips>(this);
}

// Defined here, where the key tips and application menu classes are complete, as unique_ptr needs
// that to delete them.
TRibbonBar::~TRibbonBar() = default;

QList<TRibbonCommand *> TRibbonBar::Commands() const
{
    QList<TRibbonCommand *> list;
    // m_order keeps the order of the markup's definitions.
    for (int id : m_order)
        list << m_commands.value(id);
    return list;
}

void TRibbonBar::clear()
{
    // The tips' functions hold pointers to commands and actions, so they go first.
    m_keyTips->hide();
    m_appMenu.reset();
    // Removing a tab can change the current one and so run relayoutGroups. The pages, m_groups and
    // m_tabIds must therefore still be intact in this loop.
    while (m_tabBar->count())
        m_tabBar->removeTab(0);
    // removeWidget only takes the page out of the stack; the page and the groups on it are freed
    // by the delete.
    while (QWidget *w = m_pages->widget(0)) {
        m_pages->removeWidget(w);
        delete w;
    }
    m_groups.clear();
    m_tabIds.clear();
    // After the pages and the application menu, whose buttons refer to these commands.
    qDeleteAll(m_commands);
    m_commands.clear();
    m_order.clear();
    m_loaded = false;
}

void TRibbonBar::Load(const TRibbonMarkup &markup)
{
    clear();
    m_markup = markup;
    for (const TRibbonCommandDef &def : markup.Commands) {
        // With two definitions of one id the first wins and the later one is ignored.
        if (m_commands.contains(def.Id))
            continue;
        auto *cmd = new TRibbonCommand(def, this);
        // A caption that grows (a language switch, a command shown or
        // renamed) changes what the tab needs, not only the bar's width.
        connect(cmd, &TRibbonCommand::Changed, this, &TRibbonBar::queueRelayout);
        m_commands.insert(def.Id, cmd);
        m_order << def.Id;
    }
    // Called once all commands exist but before any widget is built, so a handler can look up
    // other commands and its changes are already in the first layout.
    if (OnCommandCreated)
        for (int id : std::as_const(m_order))
            OnCommandCreated(m_commands.value(id));
    if (TRibbonCommand *app = Command(markup.ApplicationMenu)) {
        // One function serves for the first text and for later changes. The connection ends with
        // the command, so a second Load leaves no old one behind.
        auto text = [this, app] { m_appButton->setText(app->Label()); };
        connect(app, &TRibbonCommand::Changed, m_appButton, text);
        text();
    }
    // Every Load goes back to the markup's own choice, so saved settings have to be loaded after
    // it.
    m_qatShown = markup.QuickAccessShown;
    buildTabs();
    buildQuickAccess();
    m_appMenu = std::make_unique<TRibbonAppMenu>(this);
    // Must be set before applyModes, which does nothing on a bar that is not loaded. applyModes
    // also fills the new application menu for the first time.
    m_loaded = true;
    applyModes();
    // Serves as a mark that the filter is installed, so repeated Loads add it only once.
    if (!m_watchedWindow) {
        // Keys go to the focus widget; the application sees them first.
        m_watchedWindow = this;
        qApp->installEventFilter(this);
    }
    // Comes last: tabs, menu and modes are in place, and LoadSettings is accepted from within the
    // handler.
    if (OnLoaded)
        OnLoaded();
}

QWidget *TRibbonBar::buildControl(const TRibbonControl &control, bool large, QWidget *parent)
{
    // A split control is known by its Button command, others by their own id. Null is returned
    // when there is no such command, and buildBody then skips the control.
    TRibbonCommand *cmd = Command(control.Button ? control.Button : control.Id);
    if (!cmd)
        return nullptr;
    auto *b = large ? new TLargeRibbonButton(parent) : new QToolButton(parent);
    b->setAutoRaise(true);
    b->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    b->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    if (QMenu *menu = buildControlMenu(control, b)) {
        b->setMenu(menu);
        if (control.Button) {
            b->setDefaultAction(cmd->Proxy());
            b->setPopupMode(QToolButton::MenuButtonPopup);
        } else {
            // A pure drop-down button has no default action to keep its text current, so the
            // caption is worked out again at each Changed. The button is the context of the
            // connection, which thus ends with it.
            const auto caption = [large, cmd] { return large ? twoLineCaption(cmd->Label()) : cmd->Label(); };
            b->setText(caption());
            b->setIcon(cmd->Icon());
            b->setPopupMode(QToolButton::InstantPopup);
            connect(cmd, &TRibbonCommand::Changed, b, [b, caption] { b->setText(caption()); });
        }
    } else {
        b->setDefaultAction(cmd->Proxy());
    }
    // setDefaultAction writes the caption in one line, so the first split is made here; later
    // renames are split in actionEvent.
    if (large && b->defaultAction())
        b->setText(twoLineCaption(b->defaultAction()->iconText()));
    return b;
}

QMenu *TRibbonBar::buildControlMenu(const TRibbonControl &control, QWidget *parent) const
{
    // Null marks a control without a menu; callers rely on it to tell plain buttons from drop-down
    // and split ones.
    if (control.Menu.isEmpty())
        return nullptr;
    auto *menu = new QMenu(parent);
    if (TRibbonCommand *header = Command(control.Header)) {
        QAction *section = menu->addSection(header->Label());
        connect(header, &TRibbonCommand::Changed, section, [section, header] { section->setText(header->Label()); });
    }
    for (int id : control.Menu) {
        TRibbonCommand *cmd = Command(id);
        if (!cmd)
            continue;
        // Entries show their label description under the label.
        auto *entry = new QWidgetAction(menu);
        auto *button = new QToolButton(menu);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(32, 32));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // These entries are buttons of their own and not proxy actions, so icon, enabled state and
        // text are copied from the command now and at each change.
        auto refresh = [button, cmd] {
            button->setIcon(cmd->Icon());
            button->setEnabled(cmd->Enabled());
            const QString d = cmd->LabelDescription();
            button->setText(d.isEmpty() ? cmd->Label() : cmd->Label() + QLatin1Char('\n') + d);
        };
        refresh();
        connect(cmd, &TRibbonCommand::Changed, button, refresh);
        // A click on an embedded button does not close the menu by itself, so that is done by
        // hand, and before the command runs.
        connect(button, &QToolButton::clicked, menu, [menu, cmd] {
            menu->close();
            cmd->Execute();
        });
        // The action takes ownership of the button, and the menu owns the action, so deleting the
        // menu frees both.
        entry->setDefaultWidget(button);
        entry->setObjectName(cmd->Name());
        menu->addAction(entry);
    }
    return menu;
}

void TRibbonBar::buildTabs()
{
    // Every tab is built whatever its modes; applyModes only hides tabs. That keeps positions
    // equal to those in m_markup.Tabs, which applyModes relies on.
    for (const TRibbonTabDef &tab : m_markup.Tabs) {
        TRibbonCommand *cmd = Command(tab.Id);
        const int index = m_tabBar->addTab(cmd ? cmd->Label() : QString());
        if (cmd)
            connect(cmd, &TRibbonCommand::Changed, m_tabBar, [this, cmd, id = tab.Id] {
                // The position is looked up at the time of the change. An id that is no longer
                // listed gives -1 and is ignored.
                const int i = int(m_tabIds.indexOf(id));
                if (i >= 0)
                    m_tabBar->setTabText(i, cmd->Label());
            });
        // Appended in step with addTab and addWidget; skipping one of the three would shift the
        // indexes against each other.
        m_tabIds << tab.Id;
        auto *page = new QWidget;
        page->setObjectName(cmd ? cmd->Name() : QString());
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(0);
        for (const TRibbonGroupDef &g : tab.Groups) {
            auto *group = new TRibbonGroupWidget(this, g, Command(g.Id), page);
            row->addWidget(group);
            m_groups[tab.Id] << group;
        }
        // Takes the spare width, so the groups stay together at the left.
        row->addStretch(1);
        m_pages->addWidget(page);
        Q_UNUSED(index);
    }
}

void TRibbonBar::buildQuickAccess()
{
    delete m_qatMenu;
    m_qatMenu = new QMenu(this);
    m_qatMenu->setObjectName(QStringLiteral("RibbonQuickAccessMenu"));
    // Built once and kept over later Loads; only its menu is replaced.
    if (!m_qatCustomize) {
        m_qatCustomize = new QToolButton(m_qatArea);
        m_qatCustomize->setAutoRaise(true);
        m_qatCustomize->setArrowType(Qt::DownArrow);
        m_qatCustomize->setPopupMode(QToolButton::InstantPopup);
    }
    m_qatCustomize->setMenu(m_qatMenu);
    // Filled at each opening, so the ticks show the current choice and the labels the current
    // language.
    connect(m_qatMenu, &QMenu::aboutToShow, this, [this] {
        m_qatMenu->clear();
        for (int id : m_markup.QuickAccessOffered) {
            TRibbonCommand *cmd = Command(id);
            if (!cmd)
                continue;
            QAction *a = m_qatMenu->addAction(cmd->Icon(), cmd->Label());
            a->setCheckable(true);
            // Set before the connection is made, so ticking the entry here does not count as the
            // user's choice.
            a->setChecked(m_qatShown.contains(id));
            connect(a, &QAction::toggled, this, [this, id](bool on) {
                // Works on a copy that is then handed on whole: with 1 and 2 shown, ticking 3
                // passes 1, 2, 3, and clearing 1 passes 2.
                QList<int> shown = m_qatShown;
                shown.removeAll(id);
                if (on)
                    shown << id;
                SetQuickAccessShown(shown);
            });
        }
    });
    rebuildQuickAccessButtons();
}

void TRibbonBar::rebuildQuickAccessButtons()
{
    auto *layout = static_cast<QHBoxLayout *>(m_qatArea->layout());
    for (QToolButton *b : m_qatArea->findChildren<QToolButton *>())
        if (b != m_qatCustomize)
            delete b;
    // Taken out and added again at the end, so it stays to the right of the new buttons.
    layout->removeWidget(m_qatCustomize);
    // Shown in the order they are offered.
    for (int id : m_markup.QuickAccessOffered) {
        TRibbonCommand *cmd = Command(id);
        if (!cmd || !m_qatShown.contains(id))
            continue;
        auto *b = new QToolButton(m_qatArea);
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setDefaultAction(cmd->Proxy());
        layout->addWidget(b);
    }
    layout->addWidget(m_qatCustomize);
}

void TRibbonBar::SetQuickAccessShown(const QList<int> &ids)
{
    // Drops unknown and repeated ids: with 1, 2, 3 offered, the list 3, 9, 3, 1 becomes 3, 1. The
    // buttons still appear as 1, 3, because their order comes from the offered list.
    QList<int> shown;
    for (int id : ids)
        if (m_markup.QuickAccessOffered.contains(id) && !shown.contains(id))
            shown << id;
    m_qatShown = shown;
    if (m_loaded)
        rebuildQuickAccessButtons();
}

bool TRibbonBar::SaveSettings(QByteArray &block) const
{
    // Before the first Load there is nothing to save, and `block` is left as it was.
    if (!m_loaded)
        return false;
    TRibbonState state;
    state.QuickAccessShown = m_qatShown;
    state.Minimized = m_minimized;
    block = state.Save();
    return true;
}

bool TRibbonBar::LoadSettings(const QByteArray &block)
{
    TRibbonState state;
    // A block that cannot be read changes nothing on the bar.
    if (!m_loaded || !state.Load(block))
        return false;
    m_minimized = state.Minimized;
    SetQuickAccessShown(state.QuickAccessShown);
    return true;
}

void TRibbonBar::SetApplicationModes(unsigned modes)
{
    m_modes = modes;
    applyModes();
}

void TRibbonBar::applyModes()
{
    // Lets SetApplicationModes be called before Load, which applies the stored modes itself. Past
    // this point m_appMenu exists.
    if (!m_loaded)
        return;
    int firstVisible = -1;
    for (int i = 0; i < m_markup.Tabs.size(); ++i) {
        const bool on = m_markup.Tabs[i].Modes & m_modes;
        m_tabBar->setTabVisible(i, on);
        if (on && firstVisible < 0)
            firstVisible = i;
    }
    // Read after the loop, when every tab has its new visibility. A current tab that is still
    // visible stays; otherwise the first visible one takes over, and with none visible nothing is
    // selected.
    const int current = m_tabBar->currentIndex();
    if (firstVisible >= 0 && (current < 0 || !m_tabBar->isTabVisible(current)))
        m_tabBar->setCurrentIndex(firstVisible);
    // Commands placed only on elements of other modes are hidden there too.
    m_appMenu->Rebuild();
    relayoutGroups();
}

QList<int> TRibbonBar::VisibleTabs() const
{
    QList<int> ids;
    for (int i = 0; i < m_tabIds.size(); ++i)
        if (m_tabBar->isTabVisible(i))
            ids << m_tabIds[i];
    return ids;
}

int TRibbonBar::CurrentTab() const
{
    const int i = m_tabBar->currentIndex();
    // 0 stands for no current tab. Looking up its groups then normally gives an empty list, so
    // callers need no check of their own.
    return i >= 0 && i < m_tabIds.size() ? m_tabIds[i] : 0;
}

void TRibbonBar::SetCurrentTab(int tabId)
{
    const int i = int(m_tabIds.indexOf(tabId));
    // Unknown ids and tabs hidden by the modes are ignored.
    if (i >= 0 && m_tabBar->isTabVisible(i))
        m_tabBar->setCurrentIndex(i);
}

QList<int> TRibbonBar::CollapsedGroups() const
{
    QList<int> ids;
    for (TRibbonGroupWidget *g : m_groups.value(CurrentTab()))
        if (g->Collapsed())
            ids << g->Id();
    return ids;
}

void TRibbonBar::relayoutGroups()
{
    const QList<TRibbonGroupWidget *> groups = m_groups.value(CurrentTab());
    // Example for the steps below: three groups of 200, compact 120, drop-down 60, with 300
    // available. Needed is 600; making all three compact brings it to 360, and turning the
    // rightmost into a drop-down to 300, which fits.
    const int available = m_pages->width() - 8;
    int needed = 0;
    for (TRibbonGroupWidget *g : groups) {
        g->RefreshHint();
        needed += g->ExpandedWidth();
    }
    // The rightmost groups give way first: all of them show their large
    // buttons small before any becomes a drop-down.
    for (int i = int(groups.size()) - 1; i >= 0; --i) {
        // Every group is set on each pass, also to false, so that the large form comes back when
        // there is room again.
        const bool compact = needed > available && groups[i]->CanCompact();
        if (compact)
            needed -= groups[i]->ExpandedWidth() - groups[i]->CompactWidth();
        groups[i]->SetCompact(compact);
    }
    for (int i = int(groups.size()) - 1; i >= 0; --i) {
        // The leftmost group never becomes a drop-down, even if the rest does not fit.
        const bool collapse = needed > available && i > 0;
        // CompactWidth is right for every group here: if the width is still too small after the
        // first loop, each group that can be compact already is.
        if (collapse)
            needed -= groups[i]->CompactWidth() - groups[i]->CollapsedWidth();
        groups[i]->SetCollapsed(collapse);
    }
    if (!groups.isEmpty())
        groups.first()->SetCollapsed(needed > available && groups.size() == 1 ? false : groups.first()->Collapsed());
}

void TRibbonBar::queueRelayout()
{
    // Once after a burst of changes, when the buttons hold their new texts.
    if (m_relayoutQueued)
        return;
    m_relayoutQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the pass, so a change that arrives during it queues another one.
        m_relayoutQueued = false;
        relayoutGroups();
    }, Qt::QueuedConnection);
}

void TRibbonBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayoutGroups();
}

void TRibbonBar::SetRecentItems(const QStringList &items)
{
    QStringList labels;
    // Takes plain texts and doubles each "&", so that "R&D" shows as such and not as a mnemonic.
    // The loop variable is a copy, so the caller's list is untouched.
    for (QString s : items)
        labels << s.replace(QLatin1Char('&'), QLatin1String("&&"));
    SetRecentEntries(labels, labels);
}

// Labels are expected with "&" already doubled, since they are shown as button text; Rebuild
// undoes the doubling for the tooltips.
void TRibbonBar::SetRecentEntries(const QStringList &labels, const QStringList &descriptions)
{
    m_recent = labels.mid(0, m_markup.RecentPlaces);
    m_recentDescriptions.clear();
    // A missing description is replaced by the label, so both lists have the same length.
    for (int i = 0; i < m_recent.size(); ++i)
        m_recentDescriptions << descriptions.value(i, m_recent[i]);
    // There is no menu before the first Load; the entries are kept and used when it is built.
    if (m_appMenu)
        m_appMenu->Rebuild();
}

void TRibbonBar::SelectRecentItem(int index)
{
    // An index outside the current list is ignored. The handler receives the label as stored, with
    // any doubled "&".
    if (index >= 0 && index < m_recent.size() && OnRecentItemSelect)
        OnRecentItemSelect(index, m_recent[index]);
}

QMenu *TRibbonBar::CreateContextPopup(int popupId, QWidget *parent) const
{
    const TRibbonMarkup::TPopup *popup = m_markup.FindPopup(popupId);
    // Null for an id the markup does not define. Otherwise the caller gets a new menu on each
    // call, owned by `parent` if there is one.
    if (!popup)
        return nullptr;
    auto *menu = new QMenu(parent);
    for (const QList<int> &group : popup->Groups) {
        // Added only once there is something above it, so the menu never starts with a line.
        if (!menu->isEmpty())
            menu->addSeparator();
        for (int id : group)
            if (TRibbonCommand *cmd = Command(id))
                menu->addAction(cmd->Proxy());
    }
    return menu;
}

void TRibbonBar::ShowContextPopup(int popupId, const QPoint &globalPos)
{
    QMenu *menu = CreateContextPopup(popupId, this);
    if (!menu)
        return;
    // popup() returns at once, so the menu has to free itself when it closes; otherwise each
    // showing would leave one more child on the bar.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

QWidget *TRibbonBar::ApplicationMenu() const { return m_appMenu.get(); }

void TRibbonBar::ShowApplicationMenu()
{
    if (!m_appMenu)
        return;
    // Rebuilt and resized before it is shown, so entries changed since the last opening are
    // counted in its size.
    m_appMenu->Rebuild();
    m_appMenu->adjustSize();
    m_appMenu->move(m_appButton->mapToGlobal(QPoint(0, m_appButton->height())));
    m_appMenu->show();
}

bool TRibbonBar::KeyTipsShown() const { return m_keyTips->Shown(); }
QStringList TRibbonBar::ShownKeyTips() const { return m_keyTips->Tips(); }
void TRibbonBar::ShowKeyTips() { m_keyTips->ShowLevel1(); }

bool TRibbonBar::eventFilter(QObject *watched, QEvent *event)
{
    auto *target = qobject_cast<QWidget *>(watched);
    // The filter sits on the application and sees the events of all objects. Only widgets in the
    // bar's own window matter, and only while a loaded bar is visible; dialogs and other windows
    // keep their keys.
    if (!m_loaded || !target || target->window() != window() || !isVisible())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Some platforms report Alt itself among the modifiers of its own press, so it is masked
        // out. Alt together with Ctrl or Shift does not count.
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Alt
            && (key->modifiers() & ~Qt::AltModifier) == 0) {
            m_altAlone = true;
            return false;
        }
        // Another key pressed while Alt is down, as in Alt+F, means that its release must not
        // bring up the key tips.
        if (event->type() == QEvent::KeyPress)
            m_altAlone = false;
        if (m_keyTips->Shown()) {
            if (event->type() == QEvent::ShortcutOverride) {
                // Accepting the override makes Qt send the key as an ordinary key press instead of
                // firing a shortcut, and that press then reaches the key tips.
                event->accept();
                return true;
            }
            return m_keyTips->Key(key);
        }
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
            m_keyTips->ShowLevel1();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Acts on the release, since only then is it known that no other key came in between. A
        // second Alt hides the tips again.
        if (key->key() == Qt::Key_Alt && m_altAlone) {
            m_altAlone = false;
            if (m_keyTips->Shown())
                m_keyTips->hide();
            else
                m_keyTips->ShowLevel1();
            return true;
        }
    } else if ((event->type() == QEvent::WindowDeactivate && target == window())
               || event->type() == QEvent::MouseButtonPress) {
        // Leaving the window or pressing a mouse button ends the key tips, but the event itself
        // goes on to its receiver.
        if (m_keyTips->Shown())
            m_keyTips->hide();
    }
    return QWidget::eventFilter(watched, event);
}

QSize TRibbonBar::sizeHint() const { return QSize(QWidget::sizeHint().width(), QWidget::sizeHint().height()); }
// The small fixed width lets the window become narrower than the groups at full size, which
// relayoutGroups then shrinks.
QSize TRibbonBar::minimumSizeHint() const { return QSize(200, QWidget::minimumSizeHint().height()); }
