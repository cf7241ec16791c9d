/*
 * Moves actions between toolbars and a container list, and restores the starting layout on
 * request. Both drop methods first take the item from wherever it is, so it stays in one place at
 * a time, and then emit Changed. A drag carries an item's position in m_items: a press on a
 * watched button packs it with CreateDragData, and the drop on a toolbar reads it back with
 * ItemOfDragData. Toolbars need their starting actions before AddToolbar, which records them for
 * Reset.
 */
#include "packages/dialogs/ToolbarCustomizer.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolBar>
#include <QWidgetAction>

namespace {

// Needed because isSeparator() is false for a blank separator; IsBlankSeparator reads this
// property instead.
const char *const BlankProperty = "veltrixBlankSeparator";

// A gap in a toolbar: a separator that draws nothing.
class TBlankSeparator : public QWidgetAction
{
public:
    explicit TBlankSeparator(QObject *parent) : QWidgetAction(parent) { setProperty(BlankProperty, true); }

protected:
    // The toolbar asks for this widget when the action is added, and its fixed size is the gap.
    QWidget *createWidget(QWidget *parent) override
    {
        auto *gap = new QWidget(parent);
        gap->setFixedSize(8, 8);
        return gap;
    }
};

} // namespace

const char *const TToolbarCustomizer::MimeType = "application/x-veltrix-toolbar-item";

TToolbarCustomizer::TToolbarCustomizer(QObject *parent) : QObject(parent) {}

TToolbarCustomizer::~TToolbarCustomizer() = default;

// Items are appended once and never removed or reordered, so a position stays usable as a drag id.
QAction *TToolbarCustomizer::registerItem(QAction *item)
{
    if (!m_items.contains(item))
        m_items.append(item);
    return item;
}

void TToolbarCustomizer::AddToolbar(QToolBar *toolbar)
{
    m_toolbars.append(toolbar);
    // isVisible() would be false for toolbars in a window not yet shown, and Reset would then hide
    // them; isHidden() does not depend on the window.
    TDesign design{toolbar, toolbar->actions(), !toolbar->isHidden()};
    m_design.append(design);
    for (QAction *a : design.actions)
        registerItem(a);
    toolbar->installEventFilter(this);
    toolbar->setAcceptDrops(true);
}

void TToolbarCustomizer::AddCommand(QAction *command)
{
    registerItem(command);
    // ToolbarOf knows only registered toolbars, so those holding the command must be added first.
    if (!ToolbarOf(command) && !m_container.contains(command))
        m_container.append(command);
}

QList<QAction *> TToolbarCustomizer::ItemContainer() const
{
    QList<QAction *> commands;
    for (QAction *a : m_container)
        if (!IsSeparator(a))
            commands.append(a);
    return commands;
}

bool TToolbarCustomizer::IsSeparator(const QAction *item) { return item->isSeparator() || IsBlankSeparator(item); }

bool TToolbarCustomizer::IsBlankSeparator(const QAction *item) { return item->property(BlankProperty).toBool(); }

QAction *TToolbarCustomizer::CreateUniqueSeparator(bool blank)
{
    QAction *item = blank ? new TBlankSeparator(this) : new QAction(this);
    if (!blank)
        item->setSeparator(true);
    // One counter serves both kinds and only goes up: a plain separator made first is
    // "Separator1", a blank one made next "BlankSeparator2".
    item->setObjectName(QStringLiteral("%1%2").arg(blank ? QStringLiteral("BlankSeparator") : QStringLiteral("Separator"))
                            .arg(++m_nSeparatorCount));
    registerItem(item);
    m_container.append(item);
    return item;
}

QToolBar *TToolbarCustomizer::ToolbarOf(const QAction *item) const
{
    for (QToolBar *t : m_toolbars)
        if (t->actions().contains(const_cast<QAction *>(item)))
            return t;
    return nullptr;
}

// Lists that lack the item are left as they are, and removeAction() does not delete the action.
void TToolbarCustomizer::removeFromEverywhere(QAction *item)
{
    if (QToolBar *t = ToolbarOf(item))
        t->removeAction(item);
    m_container.removeAll(item);
    m_freeSeparators.removeAll(item);
    m_freeBlankSeparators.removeAll(item);
}

void TToolbarCustomizer::DropOnToolbar(QAction *item, QToolBar *toolbar, QAction *before)
{
    if (!item || !toolbar || item == before)
        return;
    registerItem(item);
    removeFromEverywhere(item);
    // Tested after the removal. A `before` that is null or sits on another toolbar becomes null,
    // which insertAction() treats as append.
    toolbar->insertAction(before && toolbar->actions().contains(before) ? before : nullptr, item);
    // Inserting the action gives it a new button, which has no event filter yet.
    if (m_bCustomizing)
        watchButtons(toolbar);
    emit Changed();
}

void TToolbarCustomizer::DropOnContainer(QAction *item)
{
    if (!item)
        return;
    removeFromEverywhere(item);
    m_container.append(item);
    if (IsSeparator(item)) {
        // When blank separators are not offered, a blank one joins the plain free list.
        if (m_bBlankSeparators && IsBlankSeparator(item))
            m_freeBlankSeparators.prepend(item);
        else
            m_freeSeparators.prepend(item);
    }
    emit Changed();
}

void TToolbarCustomizer::Reset()
{
    // Every toolbar is emptied before any is refilled; otherwise an action moved from one to
    // another would end up on both. actions() returns a copy, so removing does not disturb the
    // loop.
    for (QToolBar *t : m_toolbars)
        for (QAction *a : t->actions())
            t->removeAction(a);
    m_container.clear();
    m_freeSeparators.clear();
    m_freeBlankSeparators.clear();
    for (const TDesign &d : m_design) {
        // The QPointer is null once the toolbar has been deleted.
        if (!d.toolbar)
            continue;
        d.toolbar->addActions(d.actions);
        d.toolbar->setVisible(d.visible);
    }
    // Commands left without a toolbar return to the container in order of registration. Separators
    // created later than the design are in no list afterwards, though they keep their ids.
    for (QAction *a : m_items)
        if (!ToolbarOf(a) && !IsSeparator(a))
            m_container.append(a);
    if (m_bCustomizing)
        for (QToolBar *t : m_toolbars)
            watchButtons(t);
    emit Changed();
}

// Switching off leaves the filters installed; eventFilter then just passes events on.
void TToolbarCustomizer::SetCustomizing(bool on)
{
    m_bCustomizing = on;
    if (on)
        for (QToolBar *t : m_toolbars)
            watchButtons(t);
}

void TToolbarCustomizer::watchButtons(QToolBar *toolbar)
{
    for (QAction *a : toolbar->actions())
        if (QWidget *w = toolbar->widgetForAction(a)) {
            // Removing before installing keeps one filter per button, however often this runs.
            w->removeEventFilter(this);
            w->installEventFilter(this);
        }
}

QMimeData *TToolbarCustomizer::CreateDragData(QAction *item) const
{
    auto *data = new QMimeData;
    // An unregistered item is written as "-1", which ItemOfDragData rejects.
    data->setData(QLatin1String(MimeType), QByteArray::number(qsizetype(m_items.indexOf(item))));
    return data;
}

QAction *TToolbarCustomizer::ItemOfDragData(const QMimeData *data) const
{
    if (!data || !data->hasFormat(QLatin1String(MimeType)))
        return nullptr;
    bool ok = false;
    const int id = data->data(QLatin1String(MimeType)).toInt(&ok);
    return ok && id >= 0 && id < m_items.size() ? m_items[id] : nullptr;
}

bool TToolbarCustomizer::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_bCustomizing)
        return QObject::eventFilter(watched, event);
    auto *toolbar = qobject_cast<QToolBar *>(watched);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (toolbar) {
            // Drag enter and drag move events both derive from QDropEvent, so one cast serves
            // both.
            auto *drag = static_cast<QDropEvent *>(event);
            if (ItemOfDragData(drag->mimeData())) {
                drag->acceptProposedAction();
                return true;
            }
        }
        break;
    case QEvent::Drop:
        if (toolbar) {
            auto *drop = static_cast<QDropEvent *>(event);
            if (QAction *item = ItemOfDragData(drop->mimeData())) {
                // Over an empty part of the toolbar actionAt() returns null, and the item goes to
                // the end.
                DropOnToolbar(item, toolbar, toolbar->actionAt(drop->position().toPoint()));
                drop->acceptProposedAction();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonPress: {
        // A button of a toolbar being customized is dragged, not clicked.
        auto *button = qobject_cast<QWidget *>(watched);
        auto *bar = button ? qobject_cast<QToolBar *>(button->parentWidget()) : nullptr;
        if (!bar || !m_toolbars.contains(bar))
            break;
        for (QAction *a : bar->actions())
            if (bar->widgetForAction(a) == button) {
                // exec() returns only when the drag is over, and by then a drop may have changed
                // this toolbar, so the loop is left at once. Returning true keeps the press from
                // the button, which therefore does not click.
                auto *drag = new QDrag(button);
                drag->setMimeData(CreateDragData(a));
                drag->exec(Qt::MoveAction);
                return true;
            }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
