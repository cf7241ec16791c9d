// The lists of the running program with the real symbols manager: the
// receive rows of a connection, made by the list or by frames from the
// emulated net, decode once its symbol file is loaded and let go of the
// collection before the manager frees it; the transmit rows follow the
// connection's symbols and bus through the program's connections host.
#include "tests/support/InProgramTest.h"

#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/RcvMsg.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsManager.h"

#include <atomic>
#include <thread>

namespace {

// Motor decodes its speed with a factor the test changes; Lamp is a send
// symbol for the transmit rows.
QByteArray symbolFile(const char *factor)
{
    return QByteArray("FormatVersion=6.0\n{SENDRECEIVE}\n"
                      "[Motor]\nID=100h\nLen=8\nVar=Rpm unsigned 0,16 /f:") +
           factor + "\n[Lamp]\nID=123h\nLen=4\nVar=Level unsigned 8,8\n";
}

TMsgBuff frame(uint32_t id, std::initializer_list<uint8_t> bytes)
{
    TMsgBuff m;
    m.SetID(id);
    m.SetDLC(uint16_t(bytes.size()));
    int i = 0;
    for (uint8_t b : bytes)
        m.SetData8(i++, b);
    return m;
}

class SymbolsLists : public TInProgramTest
{
protected:
    SymbolsLists() : TInProgramTest(QStringLiteral("Seams")) {}

    void SetUp() override
    {
        TInProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        newProject();
        ASSERT_TRUE(app->IsProjectOpen());
        all = TConnections::Instance();
        manager = TSymbolsManager::Instance();
        ASSERT_TRUE(all && manager);
        file = write("Engine.sym", symbolFile("0.25"));
        c = onVirtualNet(QStringLiteral("CAN"));
        ASSERT_TRUE(c);
    }
    void TearDown() override
    {
        if (all)
            all->RcvMessages().ClearAll();
        TInProgramTest::TearDown();
    }
    // The decoded speed of a row, read through the collection of its bus.
    double rpm(TRcvMsg *row)
    {
        IConnectionSymbols *s = ReceiveSeams().busSymbols(row->Bus());
        double v = -1;
        EXPECT_TRUE(s && row->Multiplexer() && s->VariableValue(row->Multiplexer(), "Rpm", row->MsgBuff(), v));
        return v;
    }

    TConnections *all = nullptr;
    TSymbolsManager *manager = nullptr;
    TConnection *c = nullptr;
    QString file;
};

} // namespace

// Rows received before the file exists decode once it is loaded, decode with
// the new collection when the file is applied again, and are plain rows once
// the connection drops the file (the old collections are freed by then).
TEST_F(SymbolsLists, ReceiveRowsFollowTheCollectionsTheManagerLoadsAndFrees)
{
    TRcvMessages &list = all->RcvMessages();
    TRcvMsg *motor = list.ProcessMessage(c, frame(0x100, {0x10, 0x27, 0, 0, 0, 0, 0, 0}), nullptr, nullptr, 1);
    TRcvMsg *plain = list.ProcessMessage(c, frame(0x555, {1, 2}), nullptr, nullptr, 2);
    ASSERT_TRUE(motor && plain);
    ASSERT_FALSE(motor->Symbol());

    c->SetSymbolsFileName(file);
    ASSERT_EQ(manager->Count(), 1);
    TSymbols *first = manager->ItemAt(0);
    ASSERT_TRUE(motor->Symbol()) << "decodes once the manager activated the file";
    EXPECT_TRUE(first->Owns(motor->Symbol(), motor->Multiplexer()));
    EXPECT_EQ(motor->Symbol()->Name(), "Motor");
    EXPECT_DOUBLE_EQ(rpm(motor), 2500.0);
    EXPECT_FALSE(plain->Symbol());
    EXPECT_EQ(first->Item(0)->ReceivedMultiplexerCount(), 1);

    // Applied again with another factor: a new collection replaces the old one.
    write("Engine.sym", symbolFile("0.5"));
    manager->InternalUpdateSymbols(file, QStringLiteral("Engine.sym"));
    ASSERT_EQ(manager->Count(), 1);
    TSymbols *second = manager->ItemAt(0);
    ASSERT_TRUE(motor->Symbol());
    EXPECT_TRUE(second->Owns(motor->Symbol(), motor->Multiplexer())) << "no pointer into the freed collection";
    EXPECT_DOUBLE_EQ(rpm(motor), 5000.0);

    c->SetSymbolsFileName(QString());
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_FALSE(motor->Symbol() || motor->Multiplexer() || motor->RcvMux());
    // The rows work on as plain rows: a new frame of the id updates the same row.
    EXPECT_EQ(list.ProcessMessage(c, frame(0x100, {0, 0, 0, 0, 0, 0, 0, 0}), nullptr, nullptr, 3), motor);
    EXPECT_FALSE(motor->AsString().isEmpty());
}

// The connections host of the program tells every transmit list of the
// connection's symbols and bus: the rows take the send symbol when the file
// is loaded, move with the connection to its new bus (where the manager's
// bus table finds the collection for new rows and received frames alike),
// take the new collection when the file is applied again, and let go of the
// symbol before the collection is freed.
TEST_F(SymbolsLists, TransmitRowsFollowTheConnectionThroughTheProgramsHost)
{
    TXmtMessages &list = all->XmtMessages();
    TXmtMessages document;
    TXmtMsg *row = list.UpdateMsg(c, frame(0x123, {0, 0x42, 0, 0}));
    TXmtMsg *docRow = document.UpdateMsg(c, frame(0x123, {0, 0x42, 0, 0}));
    TRcvMsg *motor = all->RcvMessages().ProcessMessage(c, frame(0x100, {0x10, 0x27, 0, 0, 0, 0, 0, 0}), nullptr,
                                                       nullptr, 1);
    ASSERT_TRUE(row && docRow && motor);
    ASSERT_FALSE(row->Symbol());

    c->SetSymbolsFileName(file);
    ASSERT_EQ(manager->Count(), 1);
    TSymbols *symbols = manager->ItemAt(0);
    ASSERT_TRUE(row->Symbol());
    EXPECT_EQ(row->Symbol()->Name(), "Lamp");
    EXPECT_TRUE(symbols->Owns(row->Symbol(), row->Multiplexer()));
    EXPECT_TRUE(symbols->Owns(docRow->Symbol(), docRow->Multiplexer())) << "a document's list follows too";

    ASSERT_TRUE(motor->Symbol());

    c->SetBus(3);
    EXPECT_EQ(row->Bus(), 3);
    EXPECT_EQ(docRow->Bus(), 3);
    EXPECT_EQ(motor->Bus(), 3);
    EXPECT_EQ(manager->BusSymbols(3), symbols) << "the bus table follows the connection";
    EXPECT_EQ(manager->BusSymbols(1), nullptr);
    TXmtMsg *added = list.UpdateMsg(c, frame(0x123, {0, 1, 0, 0}), 0);
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->Symbol() && symbols->Owns(added->Symbol(), added->Multiplexer())) << "a new row on the new bus";
    EXPECT_DOUBLE_EQ(rpm(motor), 2500.0) << "the moved receive row reads its collection on the new bus";

    // Applied again: the rows let go of the old collection and take the new one.
    manager->InternalUpdateSymbols(file, QStringLiteral("Engine.sym"));
    ASSERT_EQ(manager->Count(), 1);
    symbols = manager->ItemAt(0);
    for (TXmtMsg *r : {row, docRow, added})
        EXPECT_TRUE(r->Symbol() && symbols->Owns(r->Symbol(), r->Multiplexer()));

    c->SetSymbolsFileName(QString());
    EXPECT_EQ(manager->Count(), 0);
    for (TXmtMsg *r : {row, docRow, added})
        EXPECT_FALSE(r->Symbol() || r->Multiplexer());
    EXPECT_FALSE(motor->Symbol() || motor->Multiplexer());
    document.ClearAll();
    list.ClearAll();
}

// Frames of another connection on the same virtual net reach the list through
// the program's receive dispatch: with the file loaded the row decodes, once
// the file is unloaded the next frames update the same row as a plain one.
TEST_F(SymbolsLists, FramesFromTheNetDecodeWhileTheFileIsLoaded)
{
    TConnection *peer = addPeer();
    ASSERT_TRUE(peer);
    c->SetSymbolsFileName(file);
    c->SetEnabled(true);
    peer->SetEnabled(true);
    ASSERT_TRUE(c->Enabled() && peer->Enabled());
    TXmtMsg *out = all->XmtMessages().UpdateMsg(peer, frame(0x100, {0x10, 0x27, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(out);
    TRcvMessages &list = all->RcvMessages();
    // The row of the connection's bus once it counted `events` frames.
    auto received = [&](uint32_t events) {
        TRcvMsg *found = nullptr;
        receiveUntil([&] {
            list.ForEachStored([&](TBaseMessage *r) {
                if (r->Bus() == c->Bus() && r->MsgBuff().ID() == 0x100 && r->EventCount() >= events)
                    found = static_cast<TRcvMsg *>(r);
            });
            return found != nullptr;
        });
        return found;
    };
    ASSERT_TRUE(out->Send(srManual));
    TRcvMsg *row = received(1);
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->Symbol());
    EXPECT_EQ(row->Symbol()->Name(), "Motor");
    EXPECT_DOUBLE_EQ(rpm(row), 2500.0);

    c->SetSymbolsFileName(QString());
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_FALSE(row->Symbol() || row->Multiplexer() || row->RcvMux());
    ASSERT_TRUE(out->Send(srManual));
    EXPECT_EQ(received(2), row) << "the same row, now plain";
    EXPECT_FALSE(row->Symbol());
    all->Stop();
    all->XmtMessages().ClearAll();
}

// Scripts call the receive list from threads of their own: the searches by
// symbol and multiplexer, the filter and Remove do their work on the main
// thread, which serves them meanwhile.
TEST_F(SymbolsLists, ReceiveListAutomationFromAnotherThread)
{
    TRcvMessages &list = all->RcvMessages();
    TRcvMsg *motor = list.ProcessMessage(c, frame(0x100, {0x10, 0x27, 0, 0, 0, 0, 0, 0}), nullptr, nullptr, 1);
    list.ProcessMessage(c, frame(0x555, {1, 2}), nullptr, nullptr, 2);
    c->SetSymbolsFileName(file);
    ASSERT_TRUE(motor && motor->Symbol());
    ComPtr<IVTReceiveMessages> face(list.AutoObject());
    ComPtr<IVTSymbol> symbol(AutoObjectOf(motor->Symbol()));
    ComPtr<IVTMultiplexer> mux(AutoObjectOf(motor->Multiplexer()));
    ComPtr<IVTMessage> row(motor->MessageInterface());
    TMessageFilters *filters = TMessageFilters::Instance();
    ASSERT_TRUE(filters);
    TMessageFilter *only = filters->AddFilter(QStringLiteral("Only"));
    ComPtr<IVTMessageFilter> onlyFace(AutoObjectOf(only));

    std::atomic<bool> done{false};
    int bySymbol = -1, byMux = -1, afterRemove = -1;
    QString filterName;
    std::thread script([&] {
        bySymbol = face->FindSymbol(symbol.get())->Count();
        byMux = face->FindMultiplexer(mux.get())->Count();
        face->setFilter(onlyFace.get());
        ComPtr<IVTMessageFilter> got = face->Filter();
        filterName = got ? got->Name() : QString();
        face->Remove(row.get());
        afterRemove = face->Count();
        face->setFilter(nullptr);
        done = true;
    });
    platform::MainThread::waitServing([&] { return done.load(); });
    script.join();
    EXPECT_EQ(bySymbol, 1);
    EXPECT_EQ(byMux, 1);
    EXPECT_EQ(filterName, "Only");
    EXPECT_EQ(afterRemove, 1) << "the decoded row is gone";
    EXPECT_EQ(list.FilterName(), QString());
    EXPECT_EQ(face->FindSymbol(symbol.get())->Count(), 0);
}
