#pragma once

// The description of a ribbon: its commands by identifier and kind, the tabs
// with their groups, the application menu with its recent pane, the quick
// access toolbar and the context popups. A program builds one value (a table
// in code) and hands it to TRibbonBar::Load, which makes one command object
// per identifier.

#include <QList>
#include <QString>

enum class TRibbonCommandKind {
    Tab,
    Group,
    Button,
    Toggle,
    DropDown,        // a button that only opens its menu
    SplitButton,     // a button (another command) with a menu beside it
    MenuGroupHeader, // the title above the entries of a drop-down or split button
    RecentItems,
    ContextPopup,
    ApplicationMenu,
    QuickAccessToolbar,
};

// Application modes are bits: an element with mode mask 0b01 exists in mode
// 0 only, 0b10 in mode 1 only.
inline constexpr unsigned kRibbonAllModes = ~0u;

struct TRibbonCommandDef
{
    int Id = 0;
    QString Name;
    TRibbonCommandKind Kind = TRibbonCommandKind::Button;
    QString Label;       // default text; actions bound later replace it
    QString Keytip;
    QString Image;       // icon theme name or resource path; empty for none
};

// One control of a group or menu group. For a drop-down or split button,
// Menu lists the entries of its menu (below the header when one is named);
// a split button's own button is Button.
struct TRibbonControl
{
    TRibbonControl(int id = 0, unsigned modes = kRibbonAllModes) : Id(id), Modes(modes) {}
    TRibbonControl(int id, int button, int header, QList<int> menu, unsigned modes = kRibbonAllModes)
        : Id(id), Button(button), Header(header), Menu(std::move(menu)), Modes(modes) {}

    int Id = 0;
    int Button = 0;
    int Header = 0;
    QList<int> Menu;
    unsigned Modes = kRibbonAllModes;
};

struct TRibbonGroupDef
{
    int Id = 0;
    QList<TRibbonControl> Controls;
};

struct TRibbonTabDef
{
    int Id = 0;
    QList<TRibbonGroupDef> Groups;
    unsigned Modes = kRibbonAllModes;
};

struct TRibbonMarkup
{
    QList<TRibbonCommandDef> Commands;
    QList<TRibbonTabDef> Tabs;
    int ApplicationMenu = 0;
    QList<QList<TRibbonControl>> MenuGroups;   // the application menu, one list per group
    int RecentItems = 0;                       // the recent pane's command (0: none)
    int RecentPlaces = 20;
    int QuickAccessToolbar = 0;
    QList<int> QuickAccessOffered;             // in order
    QList<int> QuickAccessShown;               // shown by default
    struct TPopup
    {
        int Id = 0;
        QList<QList<int>> Groups;              // separators between groups
    };
    QList<TPopup> Popups;

    const TRibbonCommandDef *Find(int id) const;
    const TPopup *FindPopup(int id) const;
};
