#include "common/controls/CachedTextDelegate.h"
#include "common/controls/ZentTreeView.h"

#include <QImage>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// A list of cells of every kind the element list shows: short texts that repeat down a column,
// texts too long for their column (elided), texts that fit though as many average letters would
// not (also by trailing blanks only), a tab, other alignments, an icon, and texts beyond ASCII.
struct TListFixture
{
    QStandardItemModel Cells{0, 3};
    QTreeView View;

    TListFixture()
    {
        const char *rows[][3] = {{"Speed", "rpm", "0.5"},
                                 {"A name far too long to fit into its narrow column", "rpm", "-"},
                                 {"\xc3\x84rger \xe2\x9c\x93", "km/h", "-"},
                                 {"", "rpm", "0.5"},
                                 {"illicit little lilies", "iiiiiiiiiii", "Blanks past a text too wide    "},
                                 {"Tab\tpast a text too wide", "ok                              ", "x"}};
        for (const auto &row : rows) {
            QList<QStandardItem *> items;
            for (const char *text : row)
                items << new QStandardItem(QString::fromUtf8(text));
            Cells.appendRow(items);
        }
        Cells.item(0, 0)->setIcon(QIcon(QPixmap(16, 16)));
        Cells.item(1, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Cells.item(2, 1)->setTextAlignment(Qt::AlignCenter);
        Cells.item(3, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignBottom);
        View.setRootIsDecorated(false);
        View.setUniformRowHeights(true);
        View.setModel(&Cells);
        View.resize(330, 160);
        View.setColumnWidth(0, 120);
        View.setColumnWidth(1, 60);
        View.selectionModel()->select(Cells.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        View.setCurrentIndex(Cells.index(1, 1));
    }

    QImage Paint(QAbstractItemDelegate *delegate)
    {
        View.setItemDelegate(delegate);
        return View.grab().toImage();
    }
};

} // namespace

// The kept layouts draw what the style draws: background, selection, focus, icon, elision and
// alignment to the pixel, also after a cell's text changed and once the column got narrower.
TEST(CachedTextDelegate, DrawsWhatTheStyleDrawsAndFollowsChanges)
{
    TListFixture list;
    QStyledItemDelegate plain;
    TCachedTextDelegate cached;
    const auto expectSame = [&](const char *step) {
        const QImage want = list.Paint(&plain);
        const QImage got = list.Paint(&cached);
        ASSERT_EQ(got.size(), want.size()) << step;
        EXPECT_TRUE(got == want) << step;
    };
    expectSame("first paint");
    const int made = cached.LayoutsMade();
    EXPECT_GT(made, 0);
    // Painted again: every text from its kept layout; "rpm" was laid out once for its column.
    expectSame("again");
    EXPECT_EQ(cached.LayoutsMade(), made);
    EXPECT_GT(cached.LayoutsReused(), made);

    list.Cells.item(0, 1)->setText(QStringLiteral("Nm"));
    list.Cells.item(2, 0)->setText(QStringLiteral("Brake"));
    expectSame("texts changed");
    list.View.setColumnWidth(0, 70);
    expectSame("narrower column");
    QFont bold = list.View.font();
    bold.setBold(true);
    list.View.setFont(bold);
    expectSame("another font");
    list.View.setEnabled(false);
    expectSame("disabled");
}

// A tree view's labels from kept layouts look like the style's own: branches, indented and
// selected nodes with icons, an elided label, and after a node's label changed.
TEST(CachedTextDelegate, TreeViewLabelsLookTheSameWithKeptLayouts)
{
    TzentTreeView tree;
    tree.resize(180, 140);
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("Symbols")});
    root->setIcon(0, QIcon(picture));
    tree.addTopLevelItem(root);
    for (const char *label : {"Engine (100h)", "A label far too long for the narrow navigator", "\xc3\x9c" "bersicht"}) {
        auto *node = new QTreeWidgetItem(root, QStringList{QString::fromUtf8(label)});
        node->setIcon(0, QIcon(picture));
        new QTreeWidgetItem(node, QStringList{QStringLiteral("Speed")});
    }
    root->setExpanded(true);
    root->child(0)->setExpanded(true);
    tree.setCurrentItem(root->child(1));
    const auto expectSame = [&](const char *step) {
        tree.SetKeepTextLayouts(false);
        const QImage want = tree.grab().toImage();
        tree.SetKeepTextLayouts(true);
        const QImage got = tree.grab().toImage();
        ASSERT_EQ(got.size(), want.size()) << step;
        EXPECT_TRUE(got == want) << step;
    };
    expectSame("first paint");
    expectSame("again");
    const auto *kept = dynamic_cast<const TCachedTextDelegate *>(tree.itemDelegate());
    ASSERT_NE(kept, nullptr);
    EXPECT_GT(kept->LayoutsReused(), 0); // the second paint drew from the kept layouts
    root->child(2)->setText(0, QStringLiteral("Brake"));
    tree.setCurrentItem(root->child(2));
    expectSame("label and selection changed");
    // In an active window with the focus on the tree, as the user sees it: the style lays the
    // current node's focus frame over its label.
    tree.show();
    tree.activateWindow();
    tree.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
    expectSame("active and focused");
}
