#include "platform/win/DdeClient.h"
#include "platform/win/DdeServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Runs the blocking client on its own thread while this (the server's)
// thread serves events, until the client is done (at most 20 s).
void withClient(const std::function<void()> &client)
{
    std::atomic<bool> done{false};
    std::thread t([&] {
        client();
        done = true;
    });
    QElapsedTimer limit;
    limit.start();
    while (!done && limit.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t.join();
}

// Serves events until the condition holds (at most 10 s).
void serveUntil(const std::function<bool()> &condition)
{
    QElapsedTimer limit;
    limit.start();
    while (!condition() && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class DdeServer : public ::testing::Test
{
protected:
    std::unique_ptr<TDdeMgr> mgr;
    TDdeServerConv *conv = nullptr;
    TDdeServerItem *item = nullptr;
    QStringList events;
    void SetUp() override
    {
        mgr = std::make_unique<TDdeMgr>(QStringLiteral("DdeTest"));
        QString error;
        ASSERT_TRUE(mgr->Listen(&error)) << error.toStdString();
        conv = new TDdeServerConv(mgr.get(), QStringLiteral("System"));
        item = new TDdeServerItem(conv, QStringLiteral("Value"));
        item->SetValue(QStringLiteral("1"));
        QObject::connect(conv, &TDdeServerConv::opened, [this](int) { events << "open"; });
        QObject::connect(conv, &TDdeServerConv::closed, [this](int) { events << "close"; });
        QObject::connect(conv, &TDdeServerConv::executeMacro,
                         [this](const QStringList &lines) { events << "exec:" + lines.join('|'); });
        QObject::connect(item, &TDdeServerItem::poked, [this](const QString &v) { events << "poke:" + v; });
    }
    void TearDown() override
    {
        delete conv;
        mgr.reset();
    }
    TDdeClient *open(TDdeClient &c)
    {
        QString error;
        const QString path = TDdeClient::FindServer("DdeTest", 0, &error);
        EXPECT_EQ(path, mgr->SocketPath()) << error.toStdString();
        EXPECT_TRUE(c.Open(path, 5000, &error)) << error.toStdString();
        return &c;
    }
};

} // namespace

TEST_F(DdeServer, TopicsAndCommandLinesInOrder)
{
    QString unknown, error;
    bool connected = false, executed = false;
    withClient([&] {
        TDdeClient c;
        open(c);
        c.Connect("Nonsense", &unknown);
        connected = c.Connect("system", &error);
        executed = c.Execute("first\r\nopenfile \"/a b/c.sym\"\nlast\n", &error);
        c.Close();
    });
    EXPECT_EQ(unknown, QStringLiteral("unknown topic"));
    EXPECT_TRUE(connected && executed) << error.toStdString();
    serveUntil([&] { return events.contains("close"); });   // the client's close may still be on its way
    EXPECT_EQ(events, (QStringList{"open", "exec:first|openfile \"/a b/c.sym\"|last", "close"}));
}

TEST_F(DdeServer, RequestPokeAdviseAndUnadvise)
{
    QStringList seen;
    bool missingPoked = true;
    withClient([&] {
        TDdeClient c;
        open(c);
        QString error, value, name;
        c.Connect("System", &error);
        c.Request("Value", &value, &error);
        seen << "request:" + value;
        if (!c.Request("value", &value, &error))   // items match exactly
            seen << "exact:" + error;
        if (!c.Request("Missing", &value, &error))
            seen << "missing:" + error;
        // A poke replaces the item's text: the next request reads it.
        c.Poke("Value", "poked\nacross lines", &error);
        c.Request("Value", &value, &error);
        seen << "after poke:" + value;
        missingPoked = c.Poke("Missing", "1", &error);
        seen << "poke missing:" + error;
        c.Advise("Value", &error);
        c.WaitData(&name, &value, 5000, &error);   // the current value first
        seen << name + "=" + value;
        c.Poke("Value", "2", &error);   // advising clients get the poked text
        c.WaitData(&name, &value, 5000, &error);
        seen << name + "=" + value;
        c.Unadvise("Value", &error);
        if (!c.WaitData(&name, &value, 300, &error))
            seen << "quiet";
    });
    EXPECT_EQ(seen, (QStringList{"request:1", "exact:unknown item", "missing:unknown item",
                                 "after poke:poked\nacross lines", "poke missing:unknown item",
                                 "Value=poked\nacross lines", "Value=2", "quiet"}));
    EXPECT_FALSE(missingPoked) << "an item that does not exist is not processed";
    EXPECT_TRUE(events.contains("poke:poked\nacross lines"));
    EXPECT_EQ(item->Value(), QStringLiteral("2"));
}

TEST_F(DdeServer, BrokenPeersAreDroppedAndOthersServed)
{
    // A value change while the client waits: pushed from the server thread.
    QObject::connect(conv, &TDdeServerConv::opened, [this](int) { item->SetValue(QStringLiteral("2")); });
    struct Case {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"oversized frame", QByteArray("\xFF\xFF\xFF\x7F", 4)},
        {"not UTF-8", QByteArray("\x03\0\0\0\xC3\x28\xFF", 7)},
    };
    for (const Case &k : cases) {
        QString error;
        bool served = false;
        withClient([&] {
            TDdeClient broken;
            TDdeClient good;
            open(broken);
            open(good);
            broken.Connect("System", &error);
            broken.SendRaw(k.bytes);
            QString name, value;
            served = good.Connect("System", &error) && good.Request("Value", &value, &error);
            // The broken one's server end is gone: its next call fails.
            served = served && !broken.Request("Value", &value, &error);
        });
        EXPECT_TRUE(served) << k.what << ": " << error.toStdString();
    }
    QString tooLong, unknownVerb;
    withClient([&] {
        TDdeClient c;
        open(c);
        c.Connect(QString(5000, 'x'), &tooLong);   // cut to the longest name, then unknown
        QString error;
        c.Connect("System", &error);
        c.SendRaw(QByteArray("\x04\0\0\0jump", 8));
        QString value;
        c.Request("nothing", &value, &unknownVerb);   // reads the first reply: the unknown command
        // Dropping out in the middle of an advise loop harms nobody.
        c.Advise("Value", &error);
    });
    EXPECT_EQ(tooLong, QStringLiteral("unknown topic"));
    EXPECT_EQ(unknownVerb, QStringLiteral("unknown command"));
    serveUntil([&] { return mgr->PeerCount() == 0; });
    item->SetValue(QStringLiteral("3"));
    EXPECT_EQ(mgr->PeerCount(), 0);
}

TEST_F(DdeServer, LoopsKeepNamesSoAFreedItemSendsNothingAndTwoLoopsGetTwoTexts)
{
    QStringList seen, topics;
    std::atomic<int> stage{0};
    std::atomic<bool> done{false};
    std::thread t([&] {
        TDdeClient c;
        open(c);
        QString error, name, value;
        c.Topics(&topics, &error);
        c.Connect("SYSTEM", &error);   // topics match without case
        c.Advise("Value", &error);
        c.Advise("Value", &error);     // a second loop on the same item
        c.WaitData(&name, &value, 5000, &error);
        c.WaitData(&name, &value, 5000, &error);
        stage = 1;
        while (c.WaitData(&name, &value, 1500, &error))
            seen << value;
        stage = 2;
        if (c.WaitData(&name, &value, 1500, &error))
            seen << "freed:" + value;
        stage = 3;
        if (c.WaitData(&name, &value, 5000, &error))
            seen << "again:" + value;
        done = true;
    });
    TDdeServerItem *again = nullptr;
    QElapsedTimer limit;
    limit.start();
    int handled = 0;
    while (!done && limit.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (stage == 1 && handled == 0) {
            // Changes faster than the client reads: it gets the latest text per loop.
            for (int v = 2; v <= 5; ++v)
                item->SetValue(QString::number(v));
            handled = 1;
        } else if (stage == 2 && handled == 1) {
            delete item;
            item = nullptr;
            handled = 2;
        } else if (stage == 3 && handled == 2) {
            again = new TDdeServerItem(conv, QStringLiteral("Value"));
            again->SetValue(QStringLiteral("6"));
            handled = 3;
        }
    }
    t.join();
    ASSERT_GE(seen.size(), 2);
    EXPECT_EQ(seen.mid(seen.size() - 3), (QStringList{"5", "5", "again:6"}));
    EXPECT_FALSE(seen.join(',').contains("freed"));
    EXPECT_EQ(topics, QStringList{"System"});
}

TEST_F(DdeServer, IdleAndHalfSentPeersLockNobodyOut)
{
    mgr->SetDeadlines(400, 200);
    // Every place taken by peers that never open a conversation, one of them
    // with half a frame sent: a real client is still served at once.
    std::vector<std::unique_ptr<TDdeClient>> idle;
    bool served = false;
    QString error;
    withClient([&] {
        for (int i = 0; i < 64; ++i) {
            idle.push_back(std::make_unique<TDdeClient>());
            open(*idle.back());
        }
        idle.front()->SendRaw(QByteArray("\x40\0\0\0half", 8));
        TDdeClient good;
        open(good);
        QString value;
        served = good.Connect("System", &error) && good.Request("Value", &value, &error) && value == "1";
    });
    EXPECT_TRUE(served) << error.toStdString();
    // Past their deadlines the idle peers are gone; the half-sent one first.
    serveUntil([&] { return mgr->PeerCount() == 0; });
    EXPECT_EQ(mgr->PeerCount(), 0);
}

TEST_F(DdeServer, PeersThatAdviseAnItemAndFallSilentLockNobodyOut)
{
    // Every place taken by peers that opened a conversation and advise an
    // item, then said nothing more: a new client still gets a place, the
    // one heard from longest ago giving up its own.
    std::vector<std::unique_ptr<TDdeClient>> advising;
    bool served = false;
    QString error;
    withClient([&] {
        for (int i = 0; i < 64; ++i) {
            advising.push_back(std::make_unique<TDdeClient>());
            TDdeClient &c = *open(*advising.back());
            QString name, value;
            if (!c.Connect("System", &error) || !c.Advise("Value", &error) || !c.WaitData(&name, &value, 5000, &error))
                return;
        }
        TDdeClient good;
        open(good);
        QString value;
        served = good.Connect("System", &error) && good.Request("Value", &value, &error) && value == "1";
        // The others keep their places.
        served = served && advising.back()->Request("Value", &value, &error);
    });
    EXPECT_TRUE(served) << error.toStdString();
    EXPECT_LE(mgr->PeerCount(), 64);
}
