#include "busaccess/MsgBuff.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Driver;

TEST(MsgBuff, LengthAndCodeTables)
{
    struct Case {
        uint16_t flags;
        uint16_t code;
        uint16_t length;  // after SetDLC(code)
    } cases[] = {
        {0, 0, 0},       {0, 8, 8},         {0, 12, 8},        {0, 15, 8},       {mtFD, 8, 8},
        {mtFD, 9, 12},   {mtFD, 12, 24},    {mtFD, 13, 32},    {mtFD, 15, 64},   {mtJ1939, 100, 100},
        {mtJ1939, 1785, 1785},
    };
    for (const auto &c : cases) {
        TMsgBuff m;
        // The flags are written straight to the field, so no setter adjusts anything else. They
        // have to be there before SetDLC, because the kind decides what a code means: 12 gives 8
        // bytes on a classic frame and 24 on an FD frame.
        m.m_MsgType = c.flags;
        m.SetDLC(c.code);
        EXPECT_EQ(m.DLC(), c.code) << c.flags << " " << c.code;
        EXPECT_EQ(m.DataLength(), c.length) << c.flags << " " << c.code;
    }
    // Codes beyond the kind's range are ignored.
    TMsgBuff m;
    // A fresh buffer is a classic frame, where codes run from 0 to 15, so 16 leaves the 5 in
    // place.
    m.SetDLC(5);
    m.SetDLC(16);
    EXPECT_EQ(m.DLC(), 5);
    m.m_MsgType = mtJ1939;
    // 1785 is the most the J1939 transport protocol carries, 255 packets of 7 bytes. 1786 is
    // therefore ignored and the 5 from before still stands, even though the kind has changed in
    // between.
    m.SetDLC(1786);
    EXPECT_EQ(m.DataLength(), 5);

    // SetDataLength: classic 0..8, FD only the table's lengths, events any.
    struct LenCase {
        uint16_t flags;
        uint16_t n;
        uint16_t length;
        uint16_t code;
    } lens[] = {
        {0, 12, 0, 0},     {0, 8, 8, 8},         {mtFD, 12, 12, 9},        {mtFD, 13, 0, 0},
        {mtFD, 64, 64, 15}, {mtJ1939, 1785, 1785, 1785}, {mtJ1939, 1786, 0, 0}, {mtEventParam, 10, 10, 10},
    };
    // Each buffer starts with length 0, so a result of 0 means the length was refused, not cut
    // down: 12 bytes on a classic frame give 0, not 8. An FD length of 13 is not rounded either,
    // as it lies between code 9 (12 bytes) and code 10 (16 bytes). For J1939 and event messages
    // the code equals the length.
    for (const auto &c : lens) {
        TMsgBuff b;
        b.m_MsgType = c.flags;
        b.SetDataLength(c.n);
        EXPECT_EQ(b.DataLength(), c.length) << c.flags << " " << c.n;
        EXPECT_EQ(b.DLC(), c.code) << c.flags << " " << c.n;
    }
}

TEST(MsgBuff, ReusedBufferTakesLengthOfNewKind)
{
    // An FD frame with code 9 (12 bytes), then a classic frame with code 9:
    // the classic frame has 8 bytes, not 12.
    TMsgBuff m;
    can_msg_fd_t f{};
    f.dlc = 9;
    std::memset(f.data, 0xAA, sizeof f.data);
    m.SetFrom_msg_fd(f);
    EXPECT_EQ(m.DataLength(), 12);
    can_msg_t c{};
    c.dlc = 9;
    c.id = 0x100;
    std::memset(c.data, 0x11, 8);
    m.SetFrom_msg(c);
    EXPECT_FALSE(m.IsFD());
    // The raw code 9 survives although only 8 bytes follow, so code and length must not be assumed
    // equal even on a classic frame.
    EXPECT_EQ(m.DLC(), 9);
    EXPECT_EQ(m.DataLength(), 8);
    EXPECT_EQ(m.GetData64(), 0x1111111111111111ull);
}

TEST(MsgBuff, FlagSideEffects)
{
    TMsgBuff m;
    m.SetID(0x1234);
    // 0x1234 does not fit the 11 bits of a standard identifier, so SetID turns the extended flag
    // on by itself.
    EXPECT_TRUE(m.IsExtended());
    m.SetIsExtended(false);
    // Going back to a standard frame limits the identifier to the highest value instead of masking
    // it. Masking 0x1234 with 0x7FF would give 0x234.
    EXPECT_EQ(m.ID(), 0x7FFu);

    m.SetID(0xFFFFFFFF);
    EXPECT_EQ(m.ID(), 0x1FFFFFFFu);
    // The status flag has to come before SetID, which applies the limit of the kind the buffer has
    // at that moment.
    m.SetIsStatus(true);
    m.SetID(0xFFFFFFFF);
    EXPECT_EQ(m.ID(), 0xFFFFFFFFu);  // status messages keep all 32 bits

    TMsgBuff e;
    e.SetIsErrorFrame(true);
    // Identifier 0 is what tells an error counter message from an error frame, so SetID changes
    // the kind here.
    e.SetID(0);
    EXPECT_TRUE(e.IsErrorCounter());

    // J1939 destination address from the PDU1 identifier.
    TMsgBuff j;
    // The third byte from the right, 0xEA, is below 0xF0, which makes this a PDU1 identifier whose
    // next byte, 0x23, is the destination. SetID stores it without the J1939 flag being set.
    j.SetID(0x18EA2300);
    EXPECT_EQ(j.m_bReserved, 0x23);

    TMsgBuff fd;
    fd.SetIsFD(true);
    fd.SetDataLength(64);
    for (int i = 0; i < 64; ++i)
        fd.SetData8(i, uint8_t(i + 1));
    fd.SetIsBRS(true);
    fd.SetIsESI(true);
    EXPECT_EQ(fd.MsgTypeString(), QStringLiteral("BI"));
    // Leaving FD has to bring everything back into classic limits: 64 bytes shrink to 8, code 15
    // becomes 8, and BRS and ESI go because they exist only in FD frames. The first 8 data bytes
    // stay, so byte 7 still holds 8.
    fd.SetIsFD(false);
    EXPECT_EQ(fd.DataLength(), 8);
    EXPECT_EQ(fd.DLC(), 8);
    EXPECT_FALSE(fd.IsBRS() || fd.IsESI());
    EXPECT_EQ(fd.GetData8(7), 8);

    TMsgBuff r;
    r.SetIsBRS(true);
    // CAN FD has no remote frames, so the remote flag wins over the FD flags set before it.
    r.SetIsRTR(true);
    EXPECT_TRUE(r.IsRTR());
    EXPECT_FALSE(r.IsFD() || r.IsBRS());

    TMsgBuff jj;
    jj.SetIsJ1939(true);
    EXPECT_TRUE(jj.IsExtended());
    // Length 100 is accepted only because the J1939 flag is already set. Clearing that flag must
    // cut the length again, or a plain CAN frame would claim 100 bytes.
    jj.SetDataLength(100);
    jj.SetData8(99, 0x5A);
    jj.SetIsJ1939(false);
    EXPECT_EQ(jj.DataLength(), 8);

    TFrameType kinds[] = {ftData, ftError, ftErrorCounter, ftStatus, ftRTR, ftEvent, ftUnknown};
    uint16_t flags[] = {mtExtended, mtErrorFrame, mtErrorCounter, mtStatus, mtRemote, mtEventPnP, mtBusload};
    // Both arrays are read with the same index, so an entry added to one needs its partner at the
    // same place in the other, and the bound of 7 must follow. Bus load has no frame type of its
    // own and reads as unknown.
    for (int i = 0; i < 7; ++i) {
        TMsgBuff k;
        k.m_MsgType = flags[i];
        EXPECT_EQ(k.FrameType(), kinds[i]) << i;
    }
}

TEST(MsgBuff, TextRoundTrip)
{
    // The kind goes in first because SetID and SetDataLength both check against it. With the
    // length set before the flags, the 12, 48, 64 and 100 byte cases would be refused and stay
    // empty.
    auto make = [](uint16_t flags, uint32_t id, uint16_t len, uint8_t seed) {
        TMsgBuff m;
        m.m_MsgType = flags;
        m.SetID(id);
        m.SetDataLength(len);
        for (int i = 0; i < len; ++i)
            m.SetData8(i, uint8_t(seed + i * 7));
        return m;
    };
    std::vector<TMsgBuff> cases = {
        make(0, 0x123, 8, 1),
        make(mtExtended, 0x1ABCDEF, 3, 0),
        make(mtRemote, 0x7FF, 4, 0),
        make(mtFD | mtBRS, 0x10, 12, 3),
        make(mtFD | mtESI | mtExtended, 0x12345, 64, 9),
        make(mtFD | mtBRS | mtESI, 0x11, 48, 9),
        make(mtJ1939 | mtExtended, 0x18FEF100, 100, 5),
        make(mtSingleShot, 0x5, 2, 0xF0),
        make(0, 0x1, 0, 0),
    };
    // Set after make, since SetID derives this field from the identifier. 0x18FEF100 is a PDU2
    // identifier and names no destination, so 0x42 can come back only if the text carries it.
    cases[6].m_bReserved = 0x42;
    for (const TMsgBuff &m : cases) {
        const QString text = m.GetAsString();
        TMsgBuff back;
        back.SetIsSelfReceive(true);  // not carried, cleared by SetAsString
        back.SetAsString(text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(back.ID(), m.ID());
        EXPECT_EQ(back.MsgType(), m.MsgType());
        EXPECT_EQ(back.DataLength(), m.DataLength());
        EXPECT_EQ(back.DLC(), m.DLC());
        if (m.IsJ1939()) {
            EXPECT_EQ(back.m_bReserved, m.m_bReserved);
        }
        // A remote frame asks for a length but carries no data, so its bytes are not compared.
        if (!m.IsRTR()) {
            EXPECT_EQ(0, std::memcmp(back.GetDataPointer(), m.GetDataPointer(), m.DataLength()));
        }
    }
    // The identifier is written in decimal (0x123 is 291) and the data as hex pairs without
    // separators. The bytes are 1 + 7 * i: 1, 8, 15 (0F), 22 (16) and so on up to 50 (32).
    EXPECT_EQ(cases[0].GetAsString(), QStringLiteral("ID=291,Type=D,Length=8,Data=01080F161D242B32"));
}

TEST(MsgBuff, TextFollowsIdentifierRules)
{
    const struct {
        const char *text;
        uint32_t id;
        bool extended;
    } cases[] = {
        {"ID=2048,Type=D,Length=0", 2048, true},            // a standard frame cannot hold 800h
        {"ID=$7FFFFFFF,Type=D,Length=0", 0x1FFFFFFF, true}, // cut to 29 bits
        {"ID=0x10x,Type=D", 0x10, true},
        {"ID=abc,Type=D", 0, false},
        {"ID=-5,Type=D", 0, false},
    };
    // A trailing x after the number marks an extended frame, which is why 0x10 comes back extended
    // although it would fit 11 bits. Text that is no number, or a negative one, gives identifier 0
    // and a standard frame.
    for (const auto &c : cases) {
        TMsgBuff m;
        m.SetAsString(QString::fromLatin1(c.text));
        EXPECT_EQ(m.ID(), c.id) << c.text;
        EXPECT_EQ(m.IsExtended(), c.extended) << c.text;
    }
    TMsgBuff m;
    // Keys may be in lower case with blanks after the commas. Data separated by blanks is read as
    // one number per byte, decimal or with a $ or 0x prefix. A value that does not fit still takes
    // up its place, so $10 lands in byte 2. SingleShot=2 does not set the flag, and the unknown
    // word does no harm.
    m.SetAsString(QStringLiteral("id=5, type=D, length=4, data=1 300 $10 0x20, SingleShot=2, junk"));
    EXPECT_EQ(m.GetData8(0), 1);
    EXPECT_EQ(m.GetData8(1), 0);  // 300 does not fit a byte
    EXPECT_EQ(m.GetData8(2), 0x10);
    EXPECT_EQ(m.GetData8(3), 0x20);
    EXPECT_FALSE(m.IsSingleShot());
    // Without blanks the data is read as hex pairs. The bad digit in G4 adds nothing, which leaves
    // 0x04, and the rest of the text is still taken.
    m.SetAsString(QStringLiteral("ID=1,Type=FE,Length=12,Data=12G4"));
    EXPECT_TRUE(m.IsFD() && m.IsESI());
    EXPECT_EQ(m.GetData8(0), 0x12);
    EXPECT_EQ(m.GetData8(1), 0x04);
    TMsgBuff x;
    x.SetIsExtended(true);
    // The type string decides the FD flags only, so the extended flag set before must survive.
    x.SetMsgTypeString(QStringLiteral("FE"));
    EXPECT_TRUE(x.IsExtended() && x.IsFD() && x.IsESI());
}

TEST(MsgBuff, DriverApi2Record)
{
    TMsgBuff m;
    m.SetID(0x1ABCDE);
    m.SetIsSingleShot(true);
    m.SetDLC(3);
    m.SetData64(0x030201);
    TCANMsg c{};
    m.SetToCANmsg(c);
    // Little-endian layout without padding: four identifier bytes, the type byte, the length, then
    // 8 data bytes. SetID has already made the frame extended, as 0x1ABCDE exceeds 0x7FF, so the
    // type byte combines extended (0x02) and single shot (0x08) to 0x0A.
    const uint8_t golden[14] = {0xDE, 0xBC, 0x1A, 0x00, 0x0A, 0x03, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(&c, golden, 14));

    TCANMsg in{};
    in.dwID = 0x55;
    in.bMsgType = Type2SelfReceive | Type2Remote;
    in.bDLC = 2;
    std::memset(in.data, 0xEE, 8);
    TMsgBuff r;
    r.SetFromCANmsg(in);
    EXPECT_TRUE(r.IsRTR() && r.IsSelfReceive());
    EXPECT_EQ(r.GetData64(), 0xEEEEull);  // masked to the length

    in.bMsgType = Type2ErrorFrame;
    // As with SetID, an error frame with identifier 0 is read as an error counter.
    in.dwID = 0;
    in.bDLC = 4;
    r.SetFromCANmsg(in);
    EXPECT_TRUE(r.IsErrorCounter());
    // When both bits are set, status takes precedence and the error bit is dropped, so converting
    // back yields the status bit alone.
    in.bMsgType = Type2Status | Type2ErrorFrame;
    r.SetFromCANmsg(in);
    EXPECT_TRUE(r.IsStatus());
    EXPECT_EQ(r.BusApi2MsgType(), Type2Status);
}

TEST(MsgBuff, DriverApi4Records)
{
    TMsgBuff m;
    m.SetID(0x123);
    m.SetIsFD(true);
    m.SetIsBRS(true);
    m.SetDataLength(20);
    for (int i = 0; i < 20; ++i)
        m.SetData8(i, uint8_t(0xA0 + i));
    // Left uninitialised on purpose of the check below: SetTo_msg_fd has to write the whole
    // record, including the zero header fields and the data bytes behind the message length.
    can_msg_fd_t f;
    m.SetTo_msg_fd(f);
    // The size of 93 is these 29 bytes plus the full 64 byte data array, however short the message
    // is. The identifier 0x123 stands at offsets 24 to 27, and the last byte is code 11, which
    // means 20 bytes.
    const uint8_t head[29] = {93, 0, 0x04, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              0,  0, 0,    0,    0, 0, 0, 0x10, 0, 0x23, 0x01, 0, 0, 11};
    EXPECT_EQ(0, std::memcmp(&f, head, 29));
    EXPECT_EQ(f.data[19], 0xB3);
    EXPECT_EQ(f.data[20], 0);
    TMsgBuff back;
    back.SetFrom_msg_fd(f);
    EXPECT_TRUE(back.IsFD() && back.IsBRS());
    EXPECT_EQ(back.DataLength(), 20);
    EXPECT_EQ(back.GetData8(19), 0xB3);

    // The same through the record dispatcher, and the kinds of non-frames.
    uint8_t raw[64] = {};
    can_errorframe_t ef{};
    ef.h.size = sizeof ef;
    ef.h.type = RecErrorFrame;
    ef.errortype = 4;
    ef.direction = 1;
    ef.ecc = 8;
    ef.rxErrCount = 5;
    std::memcpy(raw, &ef, sizeof ef);
    TMsgBuff e;
    ASSERT_TRUE(e.SetFromRecord(raw, sizeof ef));
    EXPECT_TRUE(e.IsErrorFrame());
    // One part of the text is empty here, and its comma stays, so the number of parts does not
    // change.
    EXPECT_EQ(e.ErrorFrameTextUnlocalized(), QStringLiteral("Stuff, Rx, , RxErr=5, TxErr=0"));
    EXPECT_FALSE(e.SetFromRecord(raw, sizeof ef - 1));  // short record refused

    can_event_param_t ep{};
    ep.h.size = sizeof ep;
    ep.h.type = RecEventParam;
    ep.objclass = 3;
    ep.objhandle = 7;
    ep.parameter = 49;
    TMsgBuff p;
    ASSERT_TRUE(p.SetFromRecord(&ep, sizeof ep));
    EXPECT_EQ(p.DataLength(), 10);
    EXPECT_EQ(p.EventParam_ObjClass(), 3u);
    EXPECT_EQ(p.EventParam_ObjHandle(), 7u);
    EXPECT_EQ(p.EventParam_Parameter(), 49);
    TMsgBuff copy(p);  // events keep their 10 bytes when copied
    EXPECT_EQ(copy.EventParam_Parameter(), 49);

    can_hwstatus_t hs{};
    hs.h.size = sizeof hs;
    hs.h.type = RecHwStatus;
    // Two status bits are set and give two names, each followed by a blank, hence the blank at the
    // end.
    hs.status = 0x11;
    TMsgBuff s;
    ASSERT_TRUE(s.SetFromRecord(&hs, sizeof hs));
    EXPECT_EQ(s.StatusText(), QStringLiteral("XMTFULL BUSOFF "));

    Driver::RecordHeader unknown{};
    unknown.size = sizeof unknown;
    unknown.type = 0x7777;
    // The size is consistent, so it is the unknown type alone that gets the record refused.
    EXPECT_FALSE(s.SetFromRecord(&unknown, sizeof unknown));

    // Message-type bits of the type library.
    TMsgBuff t;
    t.SetMivo4MsgType(0x41);
    EXPECT_EQ(t.Mivo4MsgType(), 0x41u);
    // The driver's type keeps the two self-receive bits apart while the type library has one
    // (0x04). With extended (0x02) that gives 0x06, and the buffer still remembers which of the
    // two it was.
    t.SetBusApi4MsgType(Type4SelfReceive2 | Type4Extended);
    EXPECT_EQ(t.Mivo4MsgType(), 0x6u);
    EXPECT_EQ(t.BusApi4MsgType(), Type4SelfReceive2 | Type4Extended);
}

namespace {

// The J1939 add-in's message objects as far as the buffer relies on them: an
// identifier put derives the responder (the destination of a PDU1
// identifier, else the global address), a data array put sets the length.
struct FakeJ1939Msg {
    uint32_t id = 0;
    // No case expects 0x99 from a conversion, so finding it afterwards proves that the responder
    // was never written.
    uint8_t responder = 0x99;
    uint8_t msgType = Type2Extended;  // of a received message
    int32_t length = 0;
    Variant array = Variant::fromBytes({});
    int32_t ID() const { return int32_t(id); }
    void setID(int32_t v)
    {
        id = uint32_t(v);
        // This overwrites any responder put earlier, so a conversion that wants its own
        // destination must put the identifier first and the responder after it.
        responder = uint8_t(J1939::IDtoDestinationAddress(id));
    }
    uint8_t Responder() const { return responder; }
    void setResponder(uint8_t v) { responder = v; }
    uint8_t MsgType() const { return msgType; }
    int32_t Length() const { return length; }
    Variant DataArray() const { return array; }
    void setDataArray(const Variant &v)
    {
        array = v;
        length = int32_t(v.toBytes().size());
    }
    void setData(const QByteArray &bytes)
    {
        array = Variant::fromBytes(bytes);
        length = int32_t(bytes.size());
    }
};

// The step of 13 is odd, so values repeat only after 256 bytes, and data shifted by a few bytes or
// packets does not pass as equal.
QByteArray pattern(int n, int seed)
{
    QByteArray b(n, 0);
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i * 13);
    return b;
}

QByteArray dataOf(const TMsgBuff &m)
{
    return QByteArray(reinterpret_cast<const char *>(m.GetDataPointer()), m.DataLength());
}

} // namespace

TEST(MsgBuff, ToJ1939MessageObject)
{
    const struct {
        uint16_t flags;
        uint32_t id;
        uint16_t length;
        uint8_t reserved;
        bool taken;
        uint8_t responder;  // of the object afterwards
    } cases[] = {
        {mtExtended | mtFD, 0x18FECA01, 8, 0x42, false, 0x99},
        {mtExtended | mtRemote, 0x18FECA01, 0, 0x42, false, 0x99},
        {0, 0x123, 8, 0x42, false, 0x99},                                // standard identifier
        {mtErrorFrame, 4, 4, 0, false, 0x99},
        {mtJ1939 | mtExtended, 0x18EA2301, 3, 0x23, true, 0x23},         // PDU1: destination from the identifier
        {mtJ1939 | mtExtended, 0x18EF4401, 20, 0x44, true, 0x44},        // PDU1, transport protocol
        {mtJ1939 | mtExtended, 0x18FECA01, 8, 0x42, true, 0xFF},         // PDU2 single frame: broadcast
        {mtJ1939 | mtExtended, 0x1CFEF100, 100, 0x42, true, 0x42},       // PDU2 long: to the reserved address
        {mtJ1939 | mtExtended, 0x0CFEF100, 1785, 0xFF, true, 0xFF},      // longest, priority 3
        {mtExtended | mtSelfReceive, 0x18FEF100, 8, 0x17, true, 0xFF},   // extended data frame without J1939 flag
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.id << " " << std::dec << c.length);
        TMsgBuff m;
        // Fields are written directly so that the combination under test arrives unchanged. SetID
        // would make its own changes to the flags and to m_bReserved.
        m.m_MsgType = c.flags;
        m.m_dwID = c.id;
        m.SetDataLength(c.length);
        m.SetData(reinterpret_cast<const uint8_t *>(pattern(c.length, 3).constData()), c.length);
        m.m_bReserved = c.reserved;
        FakeJ1939Msg o;
        // Recognisable contents, so that a refused message can be shown to leave the array alone.
        o.setData(QByteArray(2, 'x'));
        EXPECT_EQ(m.SetToJ1939Msg(o), c.taken);
        // The reserved address counts only for a PDU2 message of more than 8 bytes, which is sent
        // to one node in several packets: 100 bytes with 0x42 go to 0x42, while 8 bytes with 0x42
        // go to 0xFF.
        EXPECT_EQ(o.responder, c.responder);
        if (!c.taken) {
            EXPECT_EQ(o.id, 0u);
            EXPECT_EQ(o.array.toBytes(), QByteArray(2, 'x'));
            continue;
        }
        EXPECT_EQ(o.id, c.id);
        EXPECT_EQ(o.length, c.length);
        EXPECT_EQ(o.array.toBytes(), dataOf(m));
    }
}

TEST(MsgBuff, FromJ1939MessageObject)
{
    const struct {
        uint32_t id;       // of the object
        int length;
        uint32_t frameID;  // of the buffer
        uint8_t responder;
    } cases[] = {
        {0x18EA2301, 3, 0x18EA2301, 0x23},
        {0x18FECA01, 0, 0x18FECA01, 0xFF},
        {0x1CFEF100, 100, 0x1CFEF100, 0xFF},
        {0x00FEF1FE, 1785, 0x00FEF1FE, 0xFF},
        {0xF8FECA01, 8, 0x18FECA01, 0xFF},  // bits above the 29-bit identifier are no part of the frame
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << std::dec << c.length);
        FakeJ1939Msg o;
        o.setID(int32_t(c.id));
        o.setData(pattern(c.length, 7));
        // A buffer that held another kind of message before.
        TMsgBuff m;
        m.SetIsFD(true);
        m.SetIsBRS(true);
        m.SetIsSelfReceive(true);
        m.SetDataLength(64);
        for (int i = 0; i < 64; ++i)
            m.SetData8(i, 0xEE);
        m.SetFromJ1939Msg(o);
        // The whole flag word is compared, so FD, BRS and self-receive from the earlier contents
        // must all be gone.
        EXPECT_EQ(m.MsgType(), mtJ1939 | mtExtended);
        EXPECT_EQ(m.ID(), c.frameID);
        EXPECT_EQ(m.m_bReserved, c.responder);
        EXPECT_EQ(m.DataLength(), c.length);
        EXPECT_EQ(m.DLC(), c.length);
        EXPECT_EQ(dataOf(m), pattern(c.length, 7));

        // And back: the same object contents.
        FakeJ1939Msg back;
        ASSERT_TRUE(m.SetToJ1939Msg(back));
        EXPECT_EQ(back.id, c.frameID);
        EXPECT_EQ(back.responder, c.responder);
        EXPECT_EQ(back.array.toBytes(), pattern(c.length, 7));
    }

    // An object whose array holds fewer bytes than its length: never more
    // than the array, and no byte of the message before.
    FakeJ1939Msg shortArray;
    shortArray.setID(0x18FECA01);
    // Array and length are assigned separately because setData would keep them in step.
    shortArray.array = Variant::fromBytes(QByteArray("\x01\x02\x03", 3));
    shortArray.length = 8;
    TMsgBuff m;
    m.SetDataLength(8);
    // All bits are set beforehand, so the five bytes the array does not supply must have been
    // cleared to give 0x030201.
    m.SetData64(~0ull);
    m.SetFromJ1939Msg(shortArray);
    EXPECT_EQ(m.DataLength(), 8);
    EXPECT_EQ(m.GetData64(), 0x030201ull);

    // A data array that is no array fails before anything changes.
    FakeJ1939Msg garbage;
    garbage.setID(0x18FECA01);
    garbage.array = Variant(QStringLiteral("no bytes"));
    garbage.length = 2;
    // The array has to be converted before the first field is written, otherwise the buffer would
    // be left half changed. The checks below still see the previous message.
    EXPECT_ANY_THROW(m.SetFromJ1939Msg(garbage));
    EXPECT_EQ(m.MsgType(), mtJ1939 | mtExtended);
    EXPECT_EQ(m.GetData64(), 0x030201ull);
}

TEST(MsgBuff, FromReceivedJ1939MessageObject)
{
    const struct {
        uint8_t type;  // driver API 2 message type of the frame
        uint32_t id;
        int length;
        uint16_t flags;
    } cases[] = {
        {Type2Extended, 0x18FECA01, 12, mtJ1939 | mtExtended},
        {Type2Extended | Type2SelfReceive, 0x18EA2301, 3, mtJ1939 | mtExtended | mtSelfReceive},  // an echo
        {Type2Extended | Type2Remote, 0x18EA2301, 0, mtExtended | mtRemote},
        {Type2ErrorFrame, 0, 4, mtErrorCounter},
        {Type2ErrorFrame, 4, 4, mtErrorFrame},
        {Type2Status, 0, 4, mtStatus},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.type) << " " << c.id);
        FakeJ1939Msg o;
        o.setID(int32_t(c.id));
        o.msgType = c.type;
        // Put after setID, which would derive 0x23 or 0xFF. Reading back 0x31 shows that the
        // address comes from the object and not from the identifier.
        o.responder = 0x31;
        o.setData(pattern(c.length, 1));
        TMsgBuff m;
        m.SetIsFD(true);
        m.SetDataLength(48);
        m.SetFromJ1939RcvMsg(o);
        // Only extended data frames gain the J1939 flag. Remote, error and status frames keep
        // their own kind, and identifier 0 again makes an error frame an error counter.
        EXPECT_EQ(m.MsgType(), c.flags);
        EXPECT_EQ(m.ID(), c.id);
        EXPECT_EQ(m.m_bReserved, 0x31);
        EXPECT_EQ(m.DataLength(), c.length);
        EXPECT_EQ(dataOf(m), pattern(c.length, 1));
    }
}
