#include "common/controls/FileDialogSizing.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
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
        QPointer<QFileDialog> guard(dialog);
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [guard, view] {
            if (!guard)
                return;
            fitColumns(view);
            // The first folder read also widens the dialog to show the
            // columns whole; later folders leave its size to the user.
            if (guard->property("veltrixGrown").toBool())
                return;
            guard->setProperty("veltrixGrown", true);
            const int missing = view->header()->length() - view->viewport()->width();
            const QScreen *screen = guard->screen();
            const int most = screen ? screen->availableSize().width() * 9 / 10 : guard->width();
            if (missing > 0)
                guard->resize(std::max(guard->width(), std::min(most, guard->width() + missing)), guard->height());
        });
    }
};

} // namespace

namespace FileDialogSizing {

void Install(QApplication &app) { app.installEventFilter(new TSizer(&app)); }

QSize LeastSize(const QFileDialog &dialog)
{
    const QFontMetrics fm(dialog.font());
    QSize least(kLeastColumns * fm.averageCharWidth(), kLeastLines * fm.height());
    if (const QScreen *screen = dialog.screen())
        least = least.boundedTo(screen->availableSize() * 9 / 10);
    return least;
}

} // namespace FileDialogSizing
