// The grid's own look and keys: the tint by visible row, the line of an
// empty tree and Enter on an entry with children.
#include "netconfig/NetTreeView.h"

#include "NetConfigFixture.h"
#include "netconfig/FrmMain.h"

#include <QApplication>
#include <QImage>
#include <QStandardItemModel>
#include <QTest>

using NetConfig::TNetTreeView;

namespace {

QColor rowColour(TNetTreeView &view, const QModelIndex &index)
{
    const QImage image = view.viewport()->grab().toImage();
    const QRect r = view.visualRect(index);
    return image.pixelColor(view.viewport()->width() - 4, r.center().y());
}

} // namespace

TEST(NetTreeView, EveryOtherShownRowIsTintedWhateverItsDepth)
{
    QStandardItemModel model;
    auto *device = new QStandardItem("device");
    auto *hw1 = new QStandardItem("hardware 1");
    hw1->appendRow(new QStandardItem("net"));
    device->appendRow(hw1);
    device->appendRow(new QStandardItem("hardware 2"));
    model.appendRow(device);
    model.appendRow(new QStandardItem("second device"));
    TNetTreeView view;
    view.setModel(&model);
    view.resize(300, 200);
    view.expandAll();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Shown rows: device, hardware 1, net, hardware 2, second device.
    const QModelIndex rows[] = {model.index(0, 0), model.index(0, 0, model.index(0, 0)),
                                model.index(0, 0, model.index(0, 0, model.index(0, 0))),
                                model.index(1, 0, model.index(0, 0)), model.index(1, 0)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rowColour(view, rows[i]) == TNetTreeView::RowTint(), i % 2 == 1) << "shown row " << i;
}

TEST(NetTreeView, AnEmptyTreeSaysThatNoDeviceWasFound)
{
    QStandardItemModel model;
    TNetTreeView view;
    view.setModel(&model);
    view.resize(300, 120);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    const QColor background = image.pixelColor(image.width() - 2, image.height() - 2);
    int ink = 0;
    for (int y = 0; y < view.fontMetrics().height() + 4; ++y)
        for (int x = 0; x < 250; ++x)
            ink += image.pixelColor(x, y) != background;
    EXPECT_GT(ink, 50) << "the line is drawn in the first row";
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(image.pixelColor(x, y), background) << "3 pixels from the left";
}

TEST_F(NetConfigFixture, EnterOpensAndClosesAnEntryWithChildren)
{
    TMainForm form(9);
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(form.Config().Devices().size(), 1u);
    NetConfig::TDeviceItem *device = form.Config().Devices()[0];
    form.SelectItem(device);
    const bool was = device->Expanded();
    QTest::keyClick(form.Grid, Qt::Key_Return);
    EXPECT_NE(device->Expanded(), was);
    QTest::keyClick(form.Grid, Qt::Key_Return);
    EXPECT_EQ(device->Expanded(), was);

    // The real tree, all open: the tint goes by the rows as shown.
    form.ExpandAll->trigger();
    QApplication::processEvents();
    auto *view = static_cast<TNetTreeView *>(form.Grid);
    int shown = 0;
    for (QModelIndex i = view->model()->index(0, 0); i.isValid() && shown < 12; i = view->indexBelow(i), ++shown)
        EXPECT_EQ(rowColour(*view, i) == TNetTreeView::RowTint(), shown % 2 == 1) << "shown row " << shown;
    EXPECT_GE(shown, 6);
    form.close();
}
