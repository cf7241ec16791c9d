// Standard macros on the emulated driver with real connections: a macro on
// bus 1 sends through the connections' transmit list, a peer on the same
// virtual net sees the frame and answers, the macro's wait takes the answer
// from the receive dispatch and the macro sets a signal. Also a stop during
// an endless wait, and a macro whose only connection is off.
#include "veltrix/stdmacros/MacroStatusTool.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/StandardMacroReceiveHook.h"
#include "veltrix/stdmacros/app/StandardMacroAppProgram.h"

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/threads/MainThread.h"
#include "tests/support/WaitFor.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Collects the macro's status lines so that a test can compare them. AddEvent and Lines take the
// same mutex, so a macro may report from another thread while the test is reading. The remaining
// callbacks do nothing, as these tests judge a run by its lines, its result flag and the finish
// callback.
class Status final : public IMacroStatusTool
{
public:
    void SetMacro(TStandardMacroFile *) override {}
    TStandardMacroFile *GetMacro() const override { return nullptr; }
    void Clear() override {}
    void AddEvent(const QString &text) override
    {
        std::lock_guard g(m_lock);
        m_lines << text;
    }
    void AppendToLastEvent(const QString &) override {}
    void UIElementChanged() override {}
    void MacroStarted() override {}
    void MacroStopped() override {}
    // The lines without their time column.
    QStringList Lines() const
    {
        std::lock_guard g(m_lock);
        QStringList out;
        for (QString l : m_lines) {
            const bool marked = l.startsWith(u'!') || l.startsWith(u'>');
            const QString mark = marked ? l.left(1) : QString();
            // The text starts after the first double space, so further double spaces inside it
            // survive. For a marked line the mark is put back: "!", some time, two spaces and
            // "Done" become "!Done". A line without a double space is kept whole, its mark
            // included.
            const qsizetype gap = l.indexOf(QStringLiteral("  "));
            out << (gap >= 0 ? mark + l.mid(gap + 2) : l);
        }
        return out;
    }

private:
    mutable std::mutex m_lock;
    QStringList m_lines;
};

class StandardMacroEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        SetMivo4ModulePath(QStringLiteral(VELTRIX_MIVO4_MODULE));
        connections = TConnections::Initialize();
        connections->SetUseRcvEvent(false);   // the test runs the dispatch itself
        TSignals::Initialize();
        TStandardMacroFiles::Initialize();
        files = TStandardMacroFiles::Instance();
        // The list gets the addresses of two fixture members. TearDown removes the list before the
        // fixture and these members are destroyed.
        files->SetProgram(&program);
        files->SetStatusTool(&status);
        ReceiveSeams().macros = &TStandardMacroReceiveHook::Instance();
        // Tests wait for finished to rise above zero, which tells them the run has ended whatever
        // its result was.
        files->SetOnMacroFinished([this](TStandardMacroFile *) { ++finished; });
    }
    void TearDown() override
    {
        // The macro list goes first, while the receive hook, the signals and the connections its
        // macros use still exist. Taking one of those away earlier would pull it from under a
        // macro that a failed test left running.
        TStandardMacroFiles::Cleanup();
        ReceiveSeams().macros = nullptr;
        TSignals::Cleanup();
        connections->Stop();
        TConnections::Cleanup();
        SetMivo4ModulePath(QString());
    }
    TStandardMacroFile *macro(const char *name, const QByteArray &text)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Closing flushes the text to disk before AddProjectMacro is given the path. The returned
        // macro is reached through the list and is not deleted by the tests; they check it for
        // null before use.
        f.close();
        return files->AddProjectMacro(path);
    }
    TConnection *bus1()
    {
        // The part before "@" is the virtual net's name, and the peer in the first test joins the
        // net by that same name. The bus number is not set here: the first connection added gets
        // bus 1, which the first test asserts.
        TConnection *c = connections->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("Body"));
        c->SetEnabled(true);
        return c;
    }

    QTemporaryDir dir;
    TConnections *connections = nullptr;
    TStandardMacroFiles *files = nullptr;
    TStandardMacroAppProgram program;
    Status status;
    int finished = 0;
};

} // namespace

TEST_F(StandardMacroEndToEnd, SendsWaitsForTheAnswerAndSetsASignal)
{
    TConnection *c = bus1();
    ASSERT_TRUE(c->Enabled());
    ASSERT_EQ(c->Bus(), 1);
    TSignal *level = TSignals::Instance()->AddSignal(QStringLiteral("Level"));
    ASSERT_TRUE(level);
    // The branch "if true" depends on the outcome of waitid, so Level becomes 42.5 only if the
    // answer 200h arrived within the 10000 ms.
    TStandardMacroFile *m = macro("answer.mcr", "FormatVersion=6.0\r\n"
                                                "send 1 100h 2 11h 22h\r\n"
                                                "waitid 10000 1 200h\r\n"
                                                "if true\r\n"
                                                "setsignal \"Level\" \"42.5\"\r\n"
                                                "end\r\n");
    ASSERT_TRUE(m && m->IsValid()) << m->ErrInfo().strText.toStdString();

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    TMivoClientConnection *peerBus = peer.Connections().AddConnection();
    peerBus->SetNetName(QStringLiteral("Virtual1"));
    std::vector<TMsgBuff> seen;
    // The responder: every 100h it reads is answered with 200h.
    auto serve = [&] {
        // SetUp turned the receive event off, so received frames reach the macro only when this
        // call runs the dispatch. Without it the answer would never end the macro's wait.
        connections->RcvCheck();
        TMsgBuff frame;
        uint8_t client = 0, net = 0;
        uint64_t time = 0;
        // Starts at a non-zero value, so only a read that reports 0 counts as a frame. Each poll
        // reads at most one frame; an empty read simply leads to the next poll.
        uint32_t result = 1;
        peer.ReadMessage(frame, client, net, time, result);
        if (result == 0 && frame.ID() == 0x100) {
            seen.push_back(frame);
            TMsgBuff answer;
            answer.SetID(0x200);
            answer.SetDLC(1);
            answer.SetData8(0, 0x5A);
            EXPECT_EQ(peerBus->Write(answer, 0), 0u);
        }
        return finished > 0;
    };
    ASSERT_TRUE(m->Run());
    // The limit of 30000 ms is well above the macro's own wait of 10000 ms, so an unanswered macro
    // can still run to its end and show its lines in the failure message.
    ASSERT_TRUE(TestWait::until(serve, 30000)) << status.Lines().join('|').toStdString();

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].DLC(), 2);
    EXPECT_EQ(seen[0].GetData8(0), 0x11);
    EXPECT_EQ(seen[0].GetData8(1), 0x22);
    EXPECT_TRUE(m->ResultFlag());
    EXPECT_DOUBLE_EQ(level->Value(), 42.5);
    // The first line is skipped and not checked; from the second on, the lines must match exactly
    // and in this order.
    EXPECT_EQ(status.Lines().mid(1), (QStringList{"Sending 100h on bus 1", "Waiting 10000 ms for 200h on bus 1...",
                                                  "Done", "Signal Level = 42.5", "Ready"}))
        << status.Lines().join('|').toStdString();
    // The frame left through a row of the transmit list kept for macro frames.
    TXmtMessages &list = connections->XmtMessages();
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.XmtRow(0)->SendReason(), srMacro);
    EXPECT_EQ(list.XmtRow(0)->Creator(), QStringLiteral("Macro"));
}

TEST_F(StandardMacroEndToEnd, StopEndsAnEndlessWaitAndAnOffConnectionRunsNothing)
{
    TConnection *c = bus1();
    ASSERT_TRUE(c->Enabled());
    // The send after the endless wait is there to be missed: if Stop let the macro carry on, a row
    // would appear in the transmit list.
    TStandardMacroFile *wait = macro("wait.mcr", "FormatVersion=6.0\r\nwaitmsg infinite 1\r\nsend 1 7FFh 0\r\n");
    ASSERT_TRUE(wait && wait->IsValid());
    ASSERT_TRUE(wait->Run());
    // Stopping is only meaningful once the wait has begun, so the test first polls for its status
    // line. A stop straight after Run could hit the macro before it reached the wait.
    ASSERT_TRUE(TestWait::until([&] {
        connections->RcvCheck();
        return status.Lines().join('|').contains("Waiting for a message on bus 1");
    }));
    wait->Stop();
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_EQ(connections->XmtMessages().RowCount(), 0) << "nothing after the wait ran";
    // value() gives an empty string for an index outside the list, so a run without lines fails
    // the comparison instead of reading out of bounds.
    EXPECT_EQ(status.Lines().value(status.Lines().size() - 1), "Macro stopped") << "the status says the macro was stopped: "
                                                                               << status.Lines().join('|').toStdString();

    // A single-bus macro whose bus is off writes the error and sends nothing.
    c->SetEnabled(false);
    // In this format the bus stands in the header and send names only the frame, unlike "send 1
    // 100h" in the 6.0 macro above.
    TStandardMacroFile *off = macro("off.mcr", "FormatVersion=4.0\r\nBus=1\r\nsend 100h 0\r\n");
    ASSERT_TRUE(off && off->IsValid()) << off->ErrInfo().strText.toStdString();
    // The stopped macro may already have counted as finished, which would end the next wait before
    // this macro has run.
    finished = 0;
    // Run still succeeds with the bus off; the failure shows up only as a status line marked "!".
    ASSERT_TRUE(off->Run());
    ASSERT_TRUE(TestWait::until([&] { return finished > 0; }));
    EXPECT_TRUE(status.Lines().contains("!The connection on bus 1 is not enabled.")) << status.Lines().join('|').toStdString();
    EXPECT_EQ(connections->XmtMessages().RowCount(), 0);
}
