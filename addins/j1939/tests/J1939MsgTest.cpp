// Identifiers, messages and their frames.

#include "addins/j1939/J1939Msg.h"

#include <gtest/gtest.h>

#include <numeric>

TEST(J1939Msg, IdentifierFieldsAndResponder)
{
    clsJ1939Msg m;
    // PF 0xFE is at least 0xF0 (PDU 2), so the low byte 0xF1 belongs to the PGN and the responder
    // becomes 255, the global address.
    m.SetID(6u << 26 | 0xFEu << 16 | 0xF1u << 8 | 0x00);
    EXPECT_EQ(m.m_responder, 255);
    EXPECT_EQ(m.GetPGN(), 0xFEF1u);
    // PF 0xEA is below 0xF0 (PDU 1), so 0x21 is the destination. GetPGN leaves it out and gives
    // 0xEA00.
    m.SetID(6u << 26 | 0xEAu << 16 | 0x21u << 8 | 0xFE);
    EXPECT_EQ(m.m_responder, 0x21);
    EXPECT_EQ(m.GetPGN(), 0xEA00u);
    EXPECT_EQ(m.Priority(), 6);
    // Bit 16 of 0x1FECA is the data page, 0xFE the PF and 0xCA the PS, which is written because
    // the PGN is PDU 2.
    m.SetPGN(0x1FECA);
    EXPECT_EQ(m.m_ps, 0xCA);
    EXPECT_EQ(m.DataPage(), 1);
    m.SetPGN(0xEF00);
    EXPECT_EQ(m.m_ps, 0xCA) << "a PDU 1 destination stays";
    clsJ1939ID fresh;
    // 0x1C000000 is 7 << 26: priority 7, the lowest, with the other fields zero.
    EXPECT_EQ(fresh.GetID(), 0x1C000000u);
}

TEST(J1939Msg, LengthKeepsBytesAndRefusesTooLong)
{
    clsJ1939Msg m;
    // The limit is 255 packets of 7 bytes, 1785 in all. A length outside 0 to 1785 leaves the
    // message as it was.
    m.SetLength(1786);
    EXPECT_EQ(m.Length(), 0);
    m.SetLength(-1);
    EXPECT_EQ(m.Length(), 0);
    m.SetLength(3);
    m.Data()[0] = 1, m.Data()[1] = 2, m.Data()[2] = 3;
    // Growing from 3 to 5 keeps the bytes already set and fills the new ones with 0xFF.
    m.SetLength(5);
    EXPECT_EQ(m.Data()[2], 3);
    EXPECT_EQ(m.Data()[3], 0xFF);
    EXPECT_EQ(m.Data()[4], 0xFF);
    m.SetLength(1785);
    EXPECT_EQ(m.Data()[1784], 0xFF);
    EXPECT_EQ(m.GetPacksCount(), 255);
}

TEST(J1939Msg, SegmentationTable)
{
    struct Case {
        int length;
        size_t frames;
        int lastDlc;
        int lastFilledBytes; // message bytes in the last frame
    };
    // Up to 8 bytes travel in one plain frame. Beyond that each frame holds a sequence number and
    // 7 bytes, so 9 bytes make two frames with 9 - 7 = 2 bytes in the last, and 15 make three with
    // 1.
    const Case cases[] = {{0, 1, 0, 0}, {8, 1, 8, 8}, {9, 2, 8, 2}, {14, 2, 8, 7}, {15, 3, 8, 1}, {1785, 255, 8, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        clsJ1939Msg m;
        m.SetID(0x18FEF100);
        m.SetLength(c.length);
        // The pattern repeats after 256 bytes, and no two packets of a message lie a multiple of
        // 256 bytes apart, so a packet put back in the wrong place shows.
        for (int i = 0; i < c.length; ++i)
            m.Data()[i] = uint8_t(i * 7 + 1);
        TFrameQueue frames;
        ASSERT_TRUE(J1939SegmentMessage(m, frames));
        ASSERT_EQ(frames.size(), c.frames);
        EXPECT_EQ(frames.back().bDLC, c.lastDlc);
        for (const auto &f : frames)
            EXPECT_EQ(f.bMsgType, 0x02);
        if (c.length > 8) {
            const auto &last = frames.back();
            EXPECT_EQ(last.data[0], uint8_t(c.frames));
            for (int b = 1 + c.lastFilledBytes; b < 8; ++b)
                EXPECT_EQ(last.data[b], 0xFF);
            clsJ1939Msg back;
            ASSERT_TRUE(J1939ReassembleMessage(frames, back, c.length));
            ASSERT_EQ(back.Length(), c.length);
            EXPECT_TRUE(std::equal(m.Data(), m.Data() + c.length, back.Data()));
        } else {
            EXPECT_EQ(frames[0].bDLC, c.length);
        }
    }
    clsJ1939Msg nine;
    nine.SetLength(9);
    TFrameQueue frames;
    J1939SegmentMessage(nine, frames, 0x1CEB2180);
    EXPECT_EQ(frames[0].dwID, 0x1CEB2180u) << "the identifier given";
}

TEST(J1939Msg, ReassemblyNeedsPacketsInSequence)
{
    clsJ1939Msg m;
    m.SetLength(21);
    TFrameQueue frames;
    J1939SegmentMessage(m, frames);
    clsJ1939Msg out;
    TFrameQueue gap = {frames[0], frames[1], frames[2]};
    // The packets are now numbered 1, 2, 4. The count still suits 21 bytes, so the sequence number
    // alone makes this fail.
    gap[2].data[0] = 4;
    EXPECT_FALSE(J1939ReassembleMessage(gap, out, 21));
    EXPECT_TRUE(J1939ReassembleMessage(frames, out, 21));
    EXPECT_FALSE(J1939ReassembleMessage({}, out, 21));
    EXPECT_FALSE(J1939ReassembleMessage(frames, out, 1786));
}

TEST(J1939Msg, TimestampMicroseconds)
{
    // The fields are milliseconds, their overflow count and microseconds: 1000 * 1000 + 500 =
    // 1000500. One overflow stands for 2^32 ms.
    EXPECT_EQ(TimestampToMicroseconds({1000, 0, 500}), 1000500u);
    EXPECT_EQ(TimestampToMicroseconds({0, 1, 0}), (uint64_t(1) << 32) * 1000);
}
