// Rows of send symbols in a transmit list: "load send symbols" makes one row
// per multiplexer of every send symbol (selector bits in the data, the
// multiplexer's cycle), and loading again finds the same rows; a dropped
// symbol or multiplexer path becomes the row of its frame.
#include "veltrix/symbols/XmtSendSymbolRows.h"
#include "veltrix/symbols/tests/ManagerFixture.h"

#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/XmtMessages.h"

#include <QMimeData>

namespace {

class SendSymbolRows : public testfiles::ManagerFixture
{
protected:
    void SetUp() override
    {
        // The fixture has to come first: it provides the manager, and the file and the connection
        // below are made with its helpers.
        ManagerFixture::SetUp();
        TXmtSendSymbolRows::Install();
        // Lamp has its selector in the first eight bits, 5 for On and 6 for Off, and only On has a
        // period. Plain has no multiplexer. In stands in the receive section and must never become
        // a row. That leaves three rows to send.
        const QString file = write("Lamp.sym", "FormatVersion=6.0\n{SEND}\n"
                                               "[Lamp]\nID=123h\nMux=On 0,8 05h\nLen=4\nPeriod=100\nVar=Level unsigned 8,8\n"
                                               "Mux=Off 0,8 06h\nLen=2\n"
                                               "[Plain]\nID=7FFh\nLen=3\n"
                                               "{RECEIVE}\n[In]\nID=400h\nLen=8\n");
        c = add("Lamp");
        c->SetSymbolsFileName(file);
        c->ForceStateForTest(true, true);
        ASSERT_EQ(manager->Count(), 1);
    }
    void TearDown() override
    {
        list.ClearAll();
        // The callback of a test captures a local variable by reference, so it must not stay
        // installed after the test.
        TXmtSendSymbolRows::SetSelectBuses({});
        TXmtSendSymbolRows::Uninstall();
        ManagerFixture::TearDown();
    }
    // One word per row: identifier in hexadecimal, data length, first data byte, cycle, and a p if
    // the row is paused. The cycle is divided by 1000 to compare with the Period of the file, so
    // On reads 123/4/5/100.
    QString rows() const
    {
        QStringList out;
        for (int i = 0; i < list.RowCount(); ++i) {
            const TXmtMsg *r = list.XmtRow(i);
            out << QStringLiteral("%1/%2/%3/%4%5")
                       .arg(r->CanId(), 0, 16)
                       .arg(r->MsgBuff().DataLength())
                       .arg(r->MsgBuff().GetData8(0))
                       .arg(r->CycleTime() / 1000)
                       .arg(r->IsPaused() ? QStringLiteral("p") : QString());
        }
        return out.join(QLatin1Char(' '));
    }

    TConnection *c = nullptr;
    TXmtMessages list;
};

} // namespace

TEST_F(SendSymbolRows, LoadingMakesOneRowPerSendMultiplexerAndFindsThemAgain)
{
    int asked = 0;
    // Counts the questions and accepts the buses as offered.
    TXmtSendSymbolRows::SetSelectBuses([&](const QString &buses) { ++asked; return buses; });
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(TXmtSendSymbolRows::Instance().LoadSendSymbols(list), 3);
    EXPECT_EQ(asked, 0) << "one connection with few symbols is not asked";
    // The first data byte holds the selector, 5 or 6, and is 0 for Plain, which has none. Rows
    // without a period have cycle 0 and start paused.
    EXPECT_EQ(rows(), QStringLiteral("123/4/5/100 123/2/6/0p 7ff/3/0/0p"));
    EXPECT_TRUE(list.XmtRow(0)->IsUserCreated());
    // The result counts the rows that belong to the symbols, not the new ones, so it is 3 again
    // although nothing is added.
    EXPECT_EQ(TXmtSendSymbolRows::Instance().LoadSendSymbols(list), 3);
    EXPECT_EQ(list.RowCount(), 3) << "the same rows again";

    c->ForceStateForTest(true, false);
    EXPECT_EQ(TXmtSendSymbolRows::Instance().LoadSendSymbols(list), 0) << "a disabled connection offers nothing";
}

TEST_F(SendSymbolRows, DroppedPathsBecomeTheRowsOfTheirFrames)
{
    // The cases build on each other: every one states the whole list after its drop, so their
    // order matters. Rows made by a drop are not paused, unlike the rows without a period that
    // loading makes.
    struct Case {
        const char *type;
        const char *path;
        const char *rows;
    } const cases[] = {
        {XmtDrop::MultiplexerMimeType, "Lamp.Lamp.Off", "123/2/6/0"},
        {XmtDrop::SymbolMimeType, "lamp.plain", "123/2/6/0 7ff/3/0/0"},
        {XmtDrop::SymbolMimeType, "Lamp.Lamp", "123/2/6/0 7ff/3/0/0"},  // a selector needs its multiplexer
        {XmtDrop::SymbolMimeType, "Lamp.In", "123/2/6/0 7ff/3/0/0"},    // not a send symbol
        {XmtDrop::MultiplexerMimeType, "Lamp.Lamp.Off", "123/2/6/0 7ff/3/0/0"},  // found again
        {XmtDrop::MultiplexerMimeType, "Other.Lamp.On", "123/2/6/0 7ff/3/0/0"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.path);
        QMimeData data;
        data.setData(QLatin1String(k.type), QByteArray(k.path));
        // The offer depends on the kind of data and not on the path: even a path that leads to no
        // row is offered as a copy, and Drop then leaves the list alone.
        EXPECT_EQ(XmtDrop::Effect(data), XmtDrop::deCopy);
        XmtDrop::Drop(list, data);
        EXPECT_EQ(rows(), QLatin1String(k.rows));
    }
    // TearDown uninstalls once more, so a second call has to do no harm.
    TXmtSendSymbolRows::Uninstall();
    QMimeData data;
    data.setData(QLatin1String(XmtDrop::SymbolMimeType), QByteArray("Lamp.Plain"));
    EXPECT_EQ(XmtDrop::Effect(data), XmtDrop::deNone) << "no symbols module, no symbol drops";
}
