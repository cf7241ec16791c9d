// Qt's own file dialog gets room for its columns under the sizing filter.
#include "common/controls/FileDialogSizing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Every test here calls this first, so each can run alone or in any order; the static flag keeps
// the filter from being installed twice in one process.
void install()
{
    static bool installed = false;
    if (!installed) {
        FileDialogSizing::Install(*qApp);
        installed = true;
    }
}

TEST(FileDialogSizing, TheDialogOpensLargeEnoughAndItsColumnsFitTheirTexts)
{
    install();
    QTemporaryDir dir;
    for (const char *name : {"Engine.sym", "a rather long name of a symbols file.sym", "trace.asc"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1234, 'x'));
    }
    QFileDialog dialog(nullptr, QString(), dir.path(), QStringLiteral("All files (*)"));
    // A native dialog would have no Qt child widgets for findChild to return.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    // A size asked for before the first show is only a wish: showing raises it to at least
    // LeastSize.
    dialog.resize(400, 300);
    dialog.show();
    const QSize least = FileDialogSizing::LeastSize(dialog);
    EXPECT_GE(dialog.width(), least.width());
    EXPECT_GE(dialog.height(), least.height());

    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_TRUE(view && model);
    const QModelIndex root = model->index(dir.path());
    // QFileSystemModel reads folders in the background, so the three rows arrive some time after
    // show().
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 3; }, 5000));
    // The dialog shows the columns whole once the folder is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->header()->length() <= view->viewport()->width(); }, 5000))
        << view->header()->length() << " " << view->viewport()->width();
    // QTreeView makes sizeHintForColumn protected; it is public in the base class, hence the base
    // pointer.
    const QAbstractItemView *items = view;
    // Starts at 1: the name column is not held to its longest text, which may be wider than the
    // dialog can give.
    for (int c = 1; c < view->header()->count(); ++c)
        if (!view->header()->isSectionHidden(c)) {
            EXPECT_GE(view->header()->sectionSize(c), items->sizeHintForColumn(c)) << c;
        }

    // Shown again, it keeps the size the user gave it.
    dialog.hide();
    // Well below the least size, so a second enlargement would be noticed.
    dialog.resize(least.width() / 2, least.height() / 2);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(least.width() / 2, least.height() / 2));
}

// A place as long as a home folder's name ("Messungen") shows whole; the
// places list was cut after a few letters.
TEST(FileDialogSizing, ThePlacesShowTheirNamesWhole)
{
    install();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Messungen")));
    QFileDialog dialog(nullptr, QString(), dir.path(), QStringLiteral("All files (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    // The only entry, so the column's size hint below is the width of this one name.
    dialog.setSidebarUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("Messungen")))});
    dialog.resize(400, 300);
    dialog.show();
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    ASSERT_TRUE(places);
    // Polled, because the list may get its width only after show() has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return places->viewport()->width() >= places->sizeHintForColumn(0); }, 5000))
        << places->viewport()->width() << " " << places->sizeHintForColumn(0);
}

} // namespace
