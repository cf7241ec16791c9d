// The transmit-list window offscreen: sorting by header clicks (with the
// question before a manual order is given up), the J1939 column set, and
// the column layout restored once and reset to the defaults, and drops.
#include "XmtFakes.h"

#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/XmtWindow.h"
#include "veltrix/connections/ui/XmtWindowTexts.h"

#include <QAction>
#include <QMenu>

#include <QCoreApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct XmtWindowTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages list;
    ~XmtWindowTest() override { list.ClearAll(); }
};

} // namespace

TEST_F(XmtWindowTest, HeaderClicksSortAfterTheManualOrderIsGivenUp)
{
    list.UpdateMsg(c1, xmtFrame(0x300));
    list.UpdateMsg(c1, xmtFrame(0x100));
    TXmtWindow w(list);
    int asked = 0;
    bool answer = false;
    w.m_confirmCancelManualSort = [&] { ++asked; return answer; };
    w.resize(600, 200);
    w.show();
    const int idSection = w.Columns().ColumnTypeToColumnIndex(ctHexID);
    const int dataSection = w.Columns().ColumnTypeToColumnIndex(ctData);
    ASSERT_GE(idSection, 0);
    ASSERT_GE(dataSection, 0);

    w.HeaderSectionClicked(idSection);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.SortColumn(), ctNone) << "No keeps the manual order";
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x300u);

    answer = true;
    w.HeaderSectionClicked(dataSection);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(list.SortColumn(), ctNone) << "data is not a sort column";

    list.SetSortDescending(true);
    w.HeaderSectionClicked(idSection);
    EXPECT_EQ(asked, 3) << "still in the manual order";
    EXPECT_EQ(list.SortColumn(), ctHexID);
    EXPECT_FALSE(list.SortDescending()) << "leaving the manual order sorts ascending";
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x100u);
    EXPECT_EQ(w.Grid()->horizontalHeader()->sortIndicatorSection(), idSection);

    w.HeaderSectionClicked(idSection);
    EXPECT_TRUE(list.SortDescending());
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x300u);
    w.HeaderSectionClicked(idSection);
    EXPECT_FALSE(list.SortDescending()) << "twice returns to the first direction";
    EXPECT_EQ(asked, 3) << "a sorted list is not asked";
}

TEST_F(XmtWindowTest, LayoutColumnsApplyOnceAndJ1939ListsGetTheirSet)
{
    TXmtWindow w(list);
    w.OnLoadLayout({{QStringLiteral("ColumnOrder"), QStringLiteral("DXb")}, {QStringLiteral("Columns"), QStringLiteral("bXD")}});
    w.show();
    EXPECT_FALSE(w.UsesJ1939Columns());
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("DXb")) << "kept in the layout's order";
    EXPECT_EQ(w.Columns().ColumnIndexToColumnType(0), ctData);
    EXPECT_EQ(w.OnSaveLayout().value(QStringLiteral("Columns")).toString(), QStringLiteral("DXb"));
    w.ResetColumns();
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("bXYNSDPCTc")) << "the layout is not applied again";

    TMsgBuff j;
    j.SetIsExtended(true);
    j.SetIsJ1939(true);
    j.SetID(0x18EF00FE);
    j.SetDLC(8);
    list.UpdateMsg(c1, j);
    w.ApplyColumns();
    EXPECT_TRUE(w.UsesJ1939Columns());
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("bXYpNSDsdPCTc"));
}

TEST_F(XmtWindowTest, DroppedMessagesAndFilesJoinTheList)
{
    TXmtMessages other;
    TXmtMsg *source = other.UpdateMsg(c1, xmtFrame(0x321, 2, false, 0xBEEF));
    source->StoreComment(QStringLiteral("from, \"there\""));
    const QString text = source->AsString();
    other.ClearAll();

    TXmtWindow w(list);
    w.resize(600, 200);
    w.show();
    struct Case {
        const char *what;
        QMimeData *data;
        XmtDrop::TEffect effect;
        int rows;
    };
    auto message = new QMimeData;
    message->setData(QLatin1String(XmtDrop::MessageMimeType), text.toUtf8());
    auto plain = new QMimeData;
    plain->setText(text);
    auto broken = new QMimeData;
    broken->setData(QLatin1String(XmtDrop::MessageMimeType), "Bus=1,ID=nonsense");
    const Case cases[] = {
        {"message text", message, XmtDrop::deCopy, 1},
        {"plain text is not offered", plain, XmtDrop::deNone, 1},
        {"a text that does not read", broken, XmtDrop::deCopy, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(XmtDrop::Effect(*c.data), c.effect);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Grid()->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.effect != XmtDrop::deNone) << "a refused drag gets no drop";
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Grid()->viewport(), &drop);
        EXPECT_EQ(list.RowCount(), c.rows);
        delete c.data;
    }
    TXmtMsg *row = list.XmtRow(0);
    EXPECT_EQ(row->CanId(), 0x321u);
    EXPECT_EQ(row->Connection(), c1) << "the one connection";
    EXPECT_EQ(row->Comment(), QStringLiteral("from, \"there\""));
    EXPECT_TRUE(row->IsUserCreated());

    // A transmit list file: its rows are loaded.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drop.xmt"));
    ASSERT_TRUE(list.SaveToFile(file));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file)});
    EXPECT_EQ(XmtDrop::Effect(files), XmtDrop::deMove);
    EXPECT_TRUE(XmtDrop::Drop(list, files));
    EXPECT_EQ(list.RowCount(), 2);
    QMimeData missing;
    missing.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.xmt")))});
    EXPECT_FALSE(XmtDrop::Drop(list, missing));
    EXPECT_EQ(list.RowCount(), 2);
}

TEST_F(XmtWindowTest, TheHostCommandsAndTheContextMenuWorkOnTheList)
{
    TXmtWindow w(list);
    IXmtList *commands = nullptr;
    ASSERT_EQ(w.QueryInterface(iidOf<IXmtList>(), reinterpret_cast<void **>(&commands)), S_OK);
    ASSERT_EQ(commands, static_cast<IXmtList *>(&w));

    // New and edited rows go through the edit dialog's seam.
    int asked = 0;
    TXmtMessages::SetEditDialog([&](TXmtMessages::TEditRequest &r) {
        ++asked;
        r.connection = c1;
        r.msg.SetID(r.edit ? 0x222 : 0x111);
        r.msg.SetDataLength(2);
        r.cycleTimeMs = 50;
        r.paused = true;
        r.comment = QStringLiteral("typed");
        return true;
    });
    commands->NewMessage();
    ASSERT_EQ(list.Count(), 1);
    TXmtMsg *row = list.XmtRow(0);
    EXPECT_EQ(row->CanId(), 0x111u);
    EXPECT_EQ(row->CycleTime(), 50000u);
    EXPECT_TRUE(row->IsPaused());
    EXPECT_TRUE(row->IsUserCreated());
    EXPECT_EQ(row->Comment(), QStringLiteral("typed"));
    EXPECT_EQ(commands->SelectionCount(), 1);
    EXPECT_TRUE(commands->CanPause());
    commands->EditMessage();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x222u);
    TXmtMessages::SetEditDialog(nullptr);

    // The export is called through the window's seam.
    TXmtMessages *exported = nullptr;
    TXmtWindow::SetExport([&](TXmtMessages &l, QWidget *) { exported = &l; });
    std::unique_ptr<QMenu> menu(w.BuildContextMenu());
    QAction *exportItem = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == ZentGetResourceString(XmtWindow_MenuExport))
            exportItem = a;
    ASSERT_TRUE(exportItem);
    ASSERT_TRUE(exportItem->isEnabled());
    exportItem->trigger();
    EXPECT_EQ(exported, &list);
    TXmtWindow::SetExport(nullptr);
}
