/*
 * Shapes the add-in list into plain menu and name data and creates no widget or action itself. The
 * list comes from one program-wide callback: SetSource stores it, Entries calls it afresh each
 * time, and ToolsMenuItems works on a list it is handed.
 */
#include "veltrix/ui/main/AddInMenus.h"

namespace {
AddInMenus::TSource &source()
{
    // Built on the first call, so SetSource also works while other statics are still being
    // initialized.
    static AddInMenus::TSource s;
    return s;
}
} // namespace

void AddInMenus::SetSource(TSource s) { source() = std::move(s); }

QList<TAddInMenuEntry> AddInMenus::Entries()
{
    return source() ? source()() : QList<TAddInMenuEntry>();
}

QList<TAddInMenuItem> AddInMenus::ToolsMenuItems(const QList<TAddInMenuEntry> &addIns)
{
    QList<TAddInMenuItem> items;
    for (const TAddInMenuEntry &a : addIns) {
        if (a.actions.isEmpty())
            continue;
        if (a.actions.size() == 1) {
            items << TAddInMenuItem{QString(), {a.actions.first()}};
            continue;
        }
        TAddInMenuItem sub{a.displayName, {}};
        for (int i = 0; i < a.actions.size(); ++i) {
            // value(i) answers false past the end, so beginsGroup may be shorter than actions.
            if (i > 0 && a.beginsGroup.value(i))
                sub.items << nullptr;
            sub.items << a.actions[i];
        }
        items << sub;
    }
    return items;
}

QString AddInMenus::ToolbarComponentName(const QString &displayName, const QStringList &taken)
{
    QString base;
    for (QChar c : displayName)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            base += c;
    if (base.isEmpty())
        base = QStringLiteral("Component");
    QString name = base;
    // Case is ignored: "My Tool!" gives "MyTool", and if "mytool" is taken the result is
    // "MyTool_1".
    for (int n = 1; taken.contains(name, Qt::CaseInsensitive); ++n)
        name = QStringLiteral("%1_%2").arg(base).arg(n);
    return name;
}

bool AddInMenus::IsToolbarPredefined(const QString &name)
{
    static const QStringList kPredefined = {
        QStringLiteral("MenuBar"), QStringLiteral("StandardBar"), QStringLiteral("ViewBar"),
        QStringLiteral("MacroBar"), QStringLiteral("HelpBar"), QStringLiteral("ConnectionsBar"),
        QStringLiteral("EditBar"), QStringLiteral("TransmitBar"), QStringLiteral("TraceBar")};
    return kPredefined.contains(name);
}
