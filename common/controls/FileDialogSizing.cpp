#include "common/controls/FileDialogSizing.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace {

// Room for a long file name beside the size, type and date columns, and a
// list of some twenty entries.
constexpr int kLeastColumns = 128;
constexpr int kLeastLines = 30;

// The name column keeps its width; the others grow to their widest text
// (they never shrink: the user may have widened one).
void fitColumns(QTreeView *view)
{
    QHeaderView *header = view->header();
    const QAbstractItemView *items = view;  // the tree view hides this member
    for (int c = 1; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            header->resizeSection(c, std::max(header->sectionSize(c), items->sizeHintForColumn(c)));
}

// The places beside the folder as wide as their longest entry (the home
// folder's name was cut after a few letters), within a quarter of the
// screen's room. The dialog grows by what they take where the screen has
// room, so that the folder's columns keep theirs.
void fitPlaces(QFileDialog *dialog, const QSize &room)
{
    auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
    if (!places || !splitter || splitter->count() != 2 || splitter->widget(0) != places)
        return;
    const QList<int> sizes = splitter->sizes();
    const int need = std::min(room.width() / 4, places->sizeHintForColumn(0) + 2 * places->frameWidth()
                                                     + places->fontMetrics().averageCharWidth());
    if (sizes[0] >= need)
        return;
    // What the screen has no room for comes from the folder's side.
    const int grow = std::clamp(room.width() - dialog->width(), 0, need - sizes[0]);
    if (grow > 0) {
        dialog->resize(dialog->width() + grow, dialog->height());
        if (QLayout *layout = dialog->layout())
            layout->activate();
    }
    const QList<int> now = splitter->sizes();
    splitter->setSizes({need, std::max(0, now[0] + now[1] - need)});
}

// What a dialog may take of its screen.
QSize roomOnScreen(const QWidget &dialog)
{
    const QScreen *screen = dialog.screen();
    return screen ? screen->availableSize() * 9 / 10 : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

class TSizer final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QFileDialog *>(watched))
                shown(dialog);
        return QObject::eventFilter(watched, event);
    }

private:
    static void shown(QFileDialog *dialog)
    {
        // Sized once: a dialog shown again keeps what the user made of it.
        if (dialog->property("veltrixSized").toBool())
            return;
        dialog->setProperty("veltrixSized", true);
        dialog->resize(dialog->size().expandedTo(FileDialogSizing::LeastSize(*dialog)));
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        auto *model = dialog->findChild<QFileSystemModel *>();
        if (!view || !model)
            return;
        fitColumns(view);
        // Once laid out at its new size: the splitter shares out the room then.
        QMetaObject::invokeMethod(dialog, [dialog] { fitPlaces(dialog, roomOnScreen(*dialog)); }, Qt::QueuedConnection);
        // The view goes with the dialog: while the connection lives, both do.
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [dialog, view, grown = false]() mutable {
            fitColumns(view);
            // The first folder read also widens the dialog to show the
            // columns whole; later folders leave its size to the user.
            if (grown)
                return;
            grown = true;
            const int missing = view->header()->length() - view->viewport()->width();
            if (missing > 0)
                dialog->resize(std::max(dialog->width(), std::min(roomOnScreen(*dialog).width(), dialog->width() + missing)),
                               dialog->height());
        });
    }
};

} // namespace

namespace FileDialogSizing {

void Install(QApplication &app) { app.installEventFilter(new TSizer(&app)); }

QSize LeastSize(const QFileDialog &dialog)
{
    const QFontMetrics fm(dialog.font());
    return QSize(kLeastColumns * fm.averageCharWidth(), kLeastLines * fm.height()).boundedTo(roomOnScreen(dialog));
}

} // namespace FileDialogSizing
