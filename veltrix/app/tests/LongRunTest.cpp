// A long run of the program as a user made it: a DBC file applied, a plot, an
// instruments panel and three imported ASC traces open, a message filter
// added and chosen in the receive/transmit window, "(none)" chosen again and
// a message sent from the transmit grid. After every step a frame a peer
// sends must still reach the receive list. Once a user's run ended with
// nothing received and a crash at the next send; the sanitizer stage always
// runs this program.
#include "veltrix/app/tests/ProgramWithAddIns.h"
#include "tests/support/WaitFor.h"

#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilterItem.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/app/TraceDocument.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>

namespace {

QByteArray ascTrace(int n)
{
    QByteArray text = "date Tue Mar 5 12:30:00 pm 2024\r\nbase hex  timestamps absolute\r\n";
    for (int i = 0; i < 5; ++i)
        text += QByteArray("   0.0") + QByteArray::number(n * 10 + i) + "000 1  100             Rx   d 2 0"
                + QByteArray::number(i) + " 02\r\n";
    return text;
}

} // namespace

class LongRun : public TProgramWithAddIns
{
};

TEST_F(LongRun, FramesKeepArrivingThroughDocumentsTracesAndFilters)
{
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    TAutoApplication::SetAddSymbolsToProject([] { return int32_t(7); });
    newProject();
    TConnection *bus = onVirtualNet(QStringLiteral("CAN"));
    ASSERT_TRUE(bus);
    TMainForm *form = TMainForm::Instance();
    ASSERT_TRUE(form);
    TWindow *rcvXmt = form->ShowReceiveTransmitWindow();
    ASSERT_TRUE(rcvXmt);
    auto *lists = qobject_cast<TRcvXmtWindow *>(rcvXmt->Content());
    ASSERT_TRUE(lists);

    applyDbc();
    if (HasFatalFailure())
        return;
    QString error;
    TConnection *peer = addPeer();
    ASSERT_TRUE(peer);
    bus->SetEnabled(true);
    peer->SetEnabled(true);
    EXPECT_TRUE(bus->Symbols()) << boxes.join(u'\n').toStdString();

    uint8_t counter = 0;
    // The peer sends one frame; the receive list counts it.
    auto frameArrives = [&](const char *step) {
        serve(20);
        const uint64_t before = received();
        TMsgBuff m = addinhost::motorFrame(uint16_t(1000 + counter++));
        EXPECT_TRUE(peer->Write(m, 0)) << step;
        receiveUntil([&] { return received() > before; });
        EXPECT_GT(received(), before) << "nothing received after: " << step;
    };

    frameArrives("the DBC file was applied");

    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterShow")));
    ASSERT_TRUE(newestContent()) << boxes.join(u'\n').toStdString();
    frameArrives("a plot was opened");
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("AddVerticalMeter")));
    ASSERT_TRUE(newestContent()) << boxes.join(u'\n').toStdString();
    frameArrives("a panel was opened");

    for (int n = 1; n <= 3; ++n) {
        const QString file = write(QStringLiteral("drive%1.asc").arg(n).toLatin1().constData(), ascTrace(n));
        ASSERT_TRUE(app->OpenDocumentFile(file, &error)) << error.toStdString();
        TTraceDocument *trace = dynamic_cast<TTraceDocument *>(TDocuments::Instance()->Documents().last());
        ASSERT_TRUE(trace);
        ASSERT_TRUE(TestWait::until([&] { return trace->Tracer()->IsStopped() && !trace->Tracer()->IsLoadSaveRunning(); }));
        EXPECT_EQ(trace->Tracer()->EntryCount(), 5u);
        trace->CreateNewWindow();
        frameArrives("an ASC trace was imported");
    }

    // Add Filter, as its dialog does, and the filter is chosen at once.
    lists->m_addFilterDialog = [] { return TMessageFilters::Instance()->AddFilter(QString())->Name(); };
    lists->addFilterAction()->trigger();
    ASSERT_GE(lists->filterBox()->currentIndex(), 1);
    const QString filterName = lists->filterBox()->currentText();
    ASSERT_FALSE(TConnections::Instance()->RcvMessages().FilterName().isEmpty());
    // A filter without items names no bus: it blocks every frame. One item
    // that takes 100h lets the peer's frames through again.
    {
        serve(20);
        const uint64_t before = received();
        ASSERT_TRUE(peer->Write(addinhost::motorFrame(1), 0));
        QElapsedTimer waited;
        waited.start();
        receiveUntil([&] { return waited.elapsed() > 500; });
        EXPECT_EQ(received(), before) << "the empty filter passed a frame";
    }
    TMessageFilterItem *item = TMessageFilters::Instance()->FindFilter(filterName)->AddFilterItem();
    item->SetType(fikIDRange);
    item->SetIDfrom(0x100);
    item->SetIDto(0x100);
    frameArrives("a filter was added and chosen");
    lists->filterBox()->setCurrentIndex(0);
    emit lists->filterBox()->activated(0);
    EXPECT_TRUE(TConnections::Instance()->RcvMessages().FilterName().isEmpty());
    frameArrives("\"(none)\" was chosen");
    const int again = lists->filterBox()->findText(filterName);
    ASSERT_GE(again, 1);
    lists->filterBox()->setCurrentIndex(again);
    emit lists->filterBox()->activated(again);
    frameArrives("the filter was chosen again");
    lists->filterBox()->setCurrentIndex(0);
    emit lists->filterBox()->activated(0);

    // A message of the transmit grid, sent: the peer receives it.
    TXmtMessages &xmt = TConnections::Instance()->XmtMessages();
    TMsgBuff m = addinhost::motorFrame(4242);
    ASSERT_TRUE(xmt.FindOrAddRow(bus, m, mtType | mtLen));
    serve(200);
    TMsgGridView *grid = lists->transmitGrid();
    ASSERT_TRUE(grid->model() && grid->model()->rowCount() >= 1);
    grid->setFocus();
    grid->selectionModel()->select(grid->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    serve(20);
    const uint64_t before = received();
    ASSERT_TRUE(lists->CanSendSelection());
    lists->SendSelected();
    receiveUntil([&] { return received() > before; });
    EXPECT_GT(received(), before) << "the sent message did not arrive";
    frameArrives("a message was sent");
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'\n').toStdString();
    TConnections::Instance()->Stop();
}
