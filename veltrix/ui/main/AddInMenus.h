// Where add-in commands appear in the main window: the Tools menu entries
// (one item for an add-in with one command, a submenu named after the
// add-in for more, a separator before each command that begins a group)
// and the add-in toolbars (a separator before each button that begins a
// group; found by caption without regard to case, so two
// add-ins with the same short name share one; component names made of the
// display name's ASCII letters and digits, unique with "_1", "_2", ...).
// The add-in host fills the list through SetSource.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;

struct TAddInMenuEntry {
    QString displayName;
    QString shortName;
    QList<QAction *> actions;          // in order
    QList<QAction *> toolbarActions;   // the command bar buttons
    QList<bool> beginsGroup;           // per action
    QList<bool> toolbarBeginsGroup;    // per toolbar action: a separator before it
    // The toolbar's caption: the short name, else the display name.
    QString ToolbarCaption() const { return shortName.isEmpty() ? displayName : shortName; }
};

// One Tools menu entry: a plain item, or a submenu with its items
// (a null action stands for a separator).
struct TAddInMenuItem {
    QString submenu;             // empty: a plain item
    QList<QAction *> items;
};

namespace AddInMenus {

using TSource = std::function<QList<TAddInMenuEntry>()>;
void SetSource(TSource source);
QList<TAddInMenuEntry> Entries();

QList<TAddInMenuItem> ToolsMenuItems(const QList<TAddInMenuEntry> &addIns);
// "Component" when no ASCII letter or digit remains; "%s_%d" while taken.
QString ToolbarComponentName(const QString &displayName, const QStringList &taken);
bool IsToolbarPredefined(const QString &name);

} // namespace AddInMenus
