/*
 * Presents the program's QActions as numbered command objects. AddActions wraps the actions, and
 * the lookups then search that list by name, id or position. Values are read from the action on
 * each call, so later changes to it show through; without an action the getters answer empty or 0.
 */
#include "veltrix/ui/services/Commands.h"

#include "platform/com/OleException.h"
#include "veltrix/ui/services/VirtualKeys.h"

#include <QAction>

#include <algorithm>

QString TCommand::Name() { return m_action ? m_action->objectName() : QString(); }

QString TCommand::Category() { return m_action ? m_action->property("category").toString() : QString(); }

QString TCommand::Description()
{
    if (!m_action)
        return QString();
    // The tip may hold fields parted by bars: "Open|Opens a file" gives "Opens a file".
    const QStringList fields = m_action->statusTip().split(u'|');
    if (fields.size() > 1)
        return fields[1];
    // Our actions keep the long hint in the status tip alone.
    return m_action->statusTip() != m_action->toolTip() ? m_action->statusTip() : m_action->toolTip();
}

QIcon TCommand::Icon() { return m_action ? m_action->icon() : QIcon(); }

int32_t TCommand::CommandID() { return m_action ? m_action->data().toInt() : 0; }

TShortCut TCommand::ShortCut() { return m_action ? VirtualKeys::FromSequence(m_action->shortcut()) : 0; }

QString TCommand::Caption() { return m_action ? m_action->text() : QString(); }

QString TCommand::ShortCutText()
{
    return VirtualKeys::ToSequence(ShortCut()).toString(QKeySequence::NativeText);
}

void TCommands::AddActions(const QList<QAction *> &actions)
{
    // Visibility is tested only now; an action hidden later stays in the list.
    for (QAction *a : actions)
        if (a && a->isVisible() && !a->objectName().isEmpty())
            m_items.push_back(makeComObject<TCommand>(a));
}

int TCommands::FindIndex(const QString &name) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The first match wins, and the list keeps ownership of the returned pointer.
TCommand *TCommands::Find(int commandId) const
{
    for (const auto &c : m_items)
        if (c->CommandID() == commandId)
            return c.get();
    return nullptr;
}

ComPtr<ICommand> TCommands::Item(const Variant &index)
{
    int i = -1;
    if (index.valueType() == VT_BSTR) {
        bool number = false;
        const int position = index.toString().toInt(&number);
        // A by-reference string "3" means position 3, index 2. The same string by value, or a
        // by-reference "0", is looked up as a name.
        i = index.isByRef() && number && position != 0 ? position - 1 : FindIndex(index.toString());
    } else if (index.valueType() == VT_I2 || index.valueType() == VT_I4) {
        i = index.toInt() - 1;
    }
    // Also catches position 0, unknown names and unsupported index types, which all leave -1.
    if (i < 0 || i >= Count())
        throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("There is no command %1.").arg(index.toString()));
    return ComPtr<ICommand>(m_items[size_t(i)].get());
}

QStringList TCommands::Categories()
{
    QStringList categories;
    for (const auto &c : m_items) {
        const QString cat = c->Category();
        if (!cat.isEmpty() && !categories.contains(cat))
            categories << cat;
    }
    // Duplicates are dropped case-sensitively but sorted without case, so "File" and "file" both
    // remain, side by side.
    std::sort(categories.begin(), categories.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return categories;
}
