// The message, identifier, received-message and NAME objects: their setter
// rules typed and by name, and the shapes of the arrays they take.
#include "addins/j1939/server/MivoJ1939AddrName.h"
#include "addins/j1939/server/MivoJ1939Msg.h"
#include "addins/j1939/server/MivoJ1939MsgID.h"
#include "addins/j1939/server/MivoJ1939RcvMsg.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "platform/com/SafeArray.h"
#include "busaccess/MsgBuff.h"

#include <gtest/gtest.h>

namespace {

// Creates an object straight from its C++ type, so these tests need no registration and no node.
template <class T> ComPtr<T> make()
{
    auto *o = new T;
    o->Initialize();
    return ComPtr<T>(o);
}

// For direct C++ calls; putByName below is its counterpart for puts through IDispatch. Both give
// S_OK if nothing was thrown.
HRESULT resultOf(const std::function<void()> &f)
{
    try {
        f();
        return S_OK;
    } catch (const EOleSysError &e) {
        return e.errorCode();
    }
}

// An array with bounds from lower to lower + count - 1, holding 0x10, 0x11 and so on. Elements are
// set by their real index, not by an offset from zero. The values wrap after 0xFF, which doesn't
// matter for the oversized array, as that one is refused.
Variant byteArray(int lower, int count, VARTYPE type = VT_UI1)
{
    SafeArray a(type, uint32_t(count), lower);
    for (int i = 0; i < count; ++i)
        a.set(lower + i, Variant(uint8_t(0x10 + i)));
    return Variant(std::move(a));
}

HRESULT putByName(IDispatch *d, const QString &name, const Variant &v)
{
    try {
        dispatchPut(d, name, v);
        return S_OK;
    } catch (const EOleSysError &e) {
        return e.errorCode();
    }
}

} // namespace

TEST(J1939MsgID, SetterRules)
{
    // One row is a start identifier, one or more setter calls and the identifier expected
    // afterwards. Each row gets a new object, so rows don't influence each other.
    struct Case {
        const char *what;
        uint32_t start;
        std::function<void(IMivoJ1939MsgID &)> set;
        uint32_t id;
    } cases[] = {
        {"new object", 0x1C000000, [](IMivoJ1939MsgID &) {}, 0x1C000000},
        {"priority 9 sets bit 29", 0x1C000000, [](IMivoJ1939MsgID &m) { m.setPriority(9); }, 0x24000000},
        {"data page clears bits 29-31", 0xFFFFFFFF, [](IMivoJ1939MsgID &m) { m.setDataPage(1); }, 0x1FFFFFFF},
        {"PDU1 PGN keeps destination", 0x18000017, [](IMivoJ1939MsgID &m) {
             // The destination goes in first and must survive the PGN put. 0xEA is below 0xF0, so
             // the PGN's low byte is not written over it: 0x18000017 becomes 0x18EA2317.
             m.setDestinationAddress(0x23);
             m.setPGN(0xEA00);
         }, 0x18EA2317},
        {"PDU2 PGN sets group extension", 0x18000000, [](IMivoJ1939MsgID &m) { m.setPGN(0xFECA); }, 0x18FECA00},
        {"ID stored as given", 0, [](IMivoJ1939MsgID &m) { m.setID(int32_t(0xE0FFFFFF)); }, 0xE0FFFFFF},
    };
    for (const Case &c : cases) {
        ComPtr<CMivoJ1939MsgID> o = make<CMivoJ1939MsgID>();
        // A row that starts with the default value skips setID, so the first row really checks
        // what a new object holds.
        if (c.start != 0x1C000000)
            o->setID(int32_t(c.start));
        c.set(*o);
        // The property is signed. Comparing as unsigned keeps identifiers with bit 31 set, such as
        // 0xE0FFFFFF, readable and equal.
        EXPECT_EQ(uint32_t(o->ID()), c.id) << c.what;
    }
    ComPtr<CMivoJ1939MsgID> o = make<CMivoJ1939MsgID>();
    o->setPriority(9);
    // The setter shifts the whole 9 to bit 26, which gives 0x24000000, but the getter reads three
    // bits: 9 & 7 = 1.
    EXPECT_EQ(o->Priority(), 1);
    o->setID(0x18FECA01);
    EXPECT_EQ(o->PGN(), 0xFECA);
    // This is the kind of PDU, 1 or 2, and not the format byte. 0xFE is 0xF0 or above, hence 2.
    EXPECT_EQ(o->PDUFormat(), 2);
    EXPECT_EQ(dispatchGet(o->dispatch(), QStringLiteral("PGN")).toInt(), 0xFECA);
}

TEST(J1939Msg, AddressesFollowTheIdentifier)
{
    ComPtr<CMivoJ1939Msg> m = make<CMivoJ1939Msg>();
    m->setID(0x18EA0F01);
    EXPECT_EQ(m->Originator(), 1);
    // 0xEA is a PDU1 format, so the byte after it, 0x0F, is the destination.
    EXPECT_EQ(m->Responder(), 15);
    m->setID(0x18FECA01);
    // 0xFE is a PDU2 format. The byte after it is a group extension, so the message goes to
    // everybody, which is address 255.
    EXPECT_EQ(m->Responder(), 255);
    m->setResponder(40); // PDU2: the identifier keeps its group extension
    EXPECT_EQ(m->Responder(), 40);
    EXPECT_EQ(uint32_t(m->ID()), 0x18FECA01u);
    // The object remembers the responder beside the identifier. It doesn't show while the
    // identifier is PDU2, but the next PGN, 60928 or 0xEE00, is PDU1, and then 23 appears in the
    // destination byte.
    m->setResponder(23);
    m->setPGN(60928);
    EXPECT_EQ((uint32_t(m->ID()) >> 8) & 0xFF, 23u);
    // 65226 is 0xFECA, PDU2 again: its low byte 0xCA replaces the destination in the identifier.
    m->setPGN(65226);
    EXPECT_EQ((uint32_t(m->ID()) >> 8) & 0xFF, 0xCAu);
    m->setOriginator(0x42);
    EXPECT_EQ(uint32_t(m->ID()) & 0xFF, 0x42u);
}

TEST(J1939Msg, LengthDataAndPackets)
{
    ComPtr<CMivoJ1939Msg> m = make<CMivoJ1939Msg>();
    // The limits are 0 and 1785; one step beyond either end is refused.
    EXPECT_EQ(resultOf([&] { m->setLength(1786); }), E_INVALIDARG);
    EXPECT_EQ(resultOf([&] { m->setLength(-1); }), E_INVALIDARG);
    m->setDataArray(QByteArray("\x01\x02\x03\x04\x05", 5));
    m->setLength(3);
    EXPECT_EQ(m->DataArray(), QByteArray("\x01\x02\x03", 3));
    // Growing again does not bring the cut bytes back: positions 3 and 4 held 4 and 5 before and
    // now read 0xFF.
    m->setLength(5);
    EXPECT_EQ(m->DataArray(), QByteArray("\x01\x02\x03\xFF\xFF", 5));
    // Reading past the end gives -1, a value that no byte can have, while writing there is an
    // error.
    EXPECT_EQ(m->Data(5), -1);
    EXPECT_EQ(resultOf([&] { m->setData(5, 1); }), E_INVALIDARG);
    // Just the low eight bits are stored, so 0x1AB becomes 0xAB.
    m->setData(4, 0x1AB);
    EXPECT_EQ(m->Data(4), 0xAB);
    // Seven bytes go in a packet and a started packet counts in full: 8 bytes need 2 packets, 1785
    // need 255, and an empty message needs none.
    for (auto [length, packs] : {std::pair {0, 0}, {7, 1}, {8, 2}, {1785, 255}}) {
        m->setLength(length);
        EXPECT_EQ(m->PacksCount(), packs) << length;
    }
}

TEST(J1939Msg, DataArrayByNameChecksTheArray)
{
    ComPtr<CMivoJ1939Msg> m = make<CMivoJ1939Msg>();
    IDispatch *d = m->dispatch();
    // Wrong bounds or a wrong size give E_INVALIDARG. A value that is no byte array at all, or has
    // elements of another type, gives E_UNEXPECTED.
    EXPECT_EQ(putByName(d, QStringLiteral("DataArray"), byteArray(1, 3)), E_INVALIDARG);
    EXPECT_EQ(putByName(d, QStringLiteral("DataArray"), byteArray(0, 1786)), E_INVALIDARG);
    EXPECT_EQ(putByName(d, QStringLiteral("DataArray"), Variant(int32_t(3))), E_UNEXPECTED);
    EXPECT_EQ(putByName(d, QStringLiteral("DataArray"), byteArray(0, 2, VT_I2)), E_UNEXPECTED);
    EXPECT_EQ(m->Length(), 0) << "refused arrays leave the object unchanged";
    // The bounds are -2 to 0. A negative lower bound is accepted, and the bytes are taken in order
    // from the first element, not from index 0.
    ASSERT_EQ(putByName(d, QStringLiteral("DataArray"), byteArray(-2, 3)), S_OK);
    EXPECT_EQ(m->DataArray(), QByteArray("\x10\x11\x12", 3));
    EXPECT_EQ(dispatchGet(d, QStringLiteral("Length")).toInt(), 3);
    EXPECT_EQ(dispatchCall(d, QStringLiteral("Data"), {Variant(int32_t(1))}).toInt(), 0x11);
    // msg.Data(i) = v by name: the index among the arguments, the value named.
    DISPID data = DISPID_UNKNOWN;
    // Written in lower case on purpose, as the lookup of member names ignores case.
    const QString name = QStringLiteral("data");
    ASSERT_EQ(d->GetIDsOfNames(GUID_NULL, &name, 1, 0, &data), S_OK);
    auto putData = [&](int32_t index, int32_t value) {
        // IDispatch takes arguments in reverse order, so the value comes first and the index last.
        // The value must also be named DISPID_PROPERTYPUT, or the call is no valid property put.
        Variant args[2] = {Variant(value), Variant(index)};
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params {args, &named, 2, 1};
        EXCEPINFO info;
        uint32_t argErr = 0;
        const HRESULT hr = d->Invoke(data, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, &info, &argErr);
        // Invoke reports a throwing setter as DISP_E_EXCEPTION, with the real code in the
        // exception record. Unwrapping it lets the test compare codes directly.
        return hr == DISP_E_EXCEPTION ? info.scode : hr;
    };
    EXPECT_EQ(putData(2, 0x15A), S_OK);
    EXPECT_EQ(m->Data(2), 0x5A);
    EXPECT_EQ(putData(3, 1), E_INVALIDARG) << "beyond the length";
    // Byte 2 has the masked value from the first put, and the refused put neither changed a byte
    // nor made the message longer.
    EXPECT_EQ(m->DataArray(), QByteArray("\x10\x11\x5A", 3));
    const QString setter = QStringLiteral("setData");
    DISPID none = 0;
    EXPECT_NE(d->GetIDsOfNames(GUID_NULL, &setter, 1, 0, &none), S_OK) << "the setter is no member of its own";
}

TEST(J1939RcvMsg, SetAllAndTimes)
{
    ComPtr<CMivoJ1939RcvMsg> r = make<CMivoJ1939RcvMsg>();
    EXPECT_EQ(uint32_t(r->ID()), 0x1C000000u);
    EXPECT_EQ(r->MsgType(), 2);
    // SetAll is not called through the received-message interface but through a second one, which
    // the same object gives when asked.
    ComPtr<IMivoJ1939MsgUpdate> update = ComPtr<IMivoJ1939RcvMsg>(r.get()).as<IMivoJ1939MsgUpdate>();
    ASSERT_TRUE(update);
    // The identifier says source 1 and destination 15 while the arguments say 7 and 9, so the
    // checks can tell which of them wins.
    update->SetAll(true, 2, 7, 9, 0x18EA0F01, 1500, 250, 0, QByteArray("\x01\x02", 2));
    EXPECT_TRUE(r->IsEcho());
    EXPECT_EQ(r->Originator(), 7); // the arguments override what the identifier gave
    EXPECT_EQ(r->Responder(), 9);
    EXPECT_EQ(r->Timestamp(), 1500u);
    // Milliseconds and the extra microseconds are joined: 1500 * 1000 + 250.
    EXPECT_EQ(r->Timestamp64(), 1500250u);
    EXPECT_EQ(r->Data(1), 2);
    // The argument after the microseconds counts overflows of the 32-bit millisecond counter, so 1
    // adds 2^32 ms. The empty array must also remove the two bytes of the first call.
    update->SetAll(false, 2, 1, 2, 0x18FECA01, 1, 2, 1, QByteArray());
    EXPECT_EQ(r->Timestamp64(), (1ull + (1ull << 32)) * 1000 + 2);
    EXPECT_EQ(r->Length(), 0);
    // By name the data must be a byte array; the fields before it stay set.
    EXPECT_THROW(dispatchCall(r->dispatch(), QStringLiteral("SetAll"),
                                    {Variant(true), Variant(uint8_t(2)), Variant(uint8_t(3)), Variant(uint8_t(4)),
                                     Variant(int32_t(0x18FECA03)), Variant(uint32_t(9)), Variant(uint16_t(0)),
                                     Variant(uint16_t(0)), Variant(int32_t(5))}),
                 EOleSysError);
    // Originator and timestamp were both 1 before the failing call, so 3 and 9 can have come from
    // nowhere else.
    EXPECT_EQ(r->Originator(), 3);
    EXPECT_EQ(r->Timestamp(), 9u);
}

TEST(J1939AddrName, FieldsOfAKnownName)
{
    ComPtr<CMivoJ1939AddrName> n = make<CMivoJ1939AddrName>();
    // Each field can be read from the hex digits. 0x81 is the capable bit, group 0 and system
    // instance 1. 0x23 is system 0x11 above a set reserved bit. 0x45 is the function, and 0x67
    // splits into 12 (five bits) and 7 (three bits). The low 32 bits split into 11 for the
    // manufacturer and 21 for the identity.
    n->setAsNumber(0x8123456789ABCDEFull);
    EXPECT_TRUE(n->ArbitraryAddressCapable());
    EXPECT_EQ(n->IndustryGroup(), 0);
    EXPECT_EQ(n->VehicleSystemInstance(), 1);
    EXPECT_EQ(n->VehicleSystem(), 0x11);
    EXPECT_EQ(n->Function(), 0x45);
    EXPECT_EQ(n->FunctionInstance(), 12);
    EXPECT_EQ(n->ECUInstance(), 7);
    EXPECT_EQ(n->ManufacturerCode(), 0x44D);
    EXPECT_EQ(n->IdentityNumber(), 0xBCDEF);
    // The array has the least significant byte first, the order in which a NAME travels on the
    // bus.
    EXPECT_EQ(n->AsArray(), QByteArray("\xEF\xCD\xAB\x89\x67\x45\x23\x81", 8));
    // Rebuilding the name field by field gives the number back, less the
    // reserved bit, which no field holds.
    ComPtr<CMivoJ1939AddrName> b = make<CMivoJ1939AddrName>();
    // The industry group is not set here, so the result also relies on a new object having 0 in
    // it.
    b->setArbitraryAddressCapable(true);
    b->setVehicleSystemInstance(1);
    b->setVehicleSystem(0x11);
    b->setFunction(0x45);
    b->setFunctionInstance(12);
    b->setECUInstance(7);
    b->setManufacturerCode(0x44D);
    b->setIdentityNumber(0xBCDEF);
    // Bit 48 is the reserved bit. It is set in the known number, so it has to be masked out of the
    // expected value.
    EXPECT_EQ(b->AsNumber(), 0x8123456789ABCDEFull & ~(1ull << 48));
}

TEST(J1939AddrName, FieldWidthsAndArrays)
{
    ComPtr<CMivoJ1939AddrName> n = make<CMivoJ1939AddrName>();
    n->setIndustryGroup(9);
    // Values too big for a field lose their high bits without an error: 9 in three bits is 1, 200
    // in seven bits is 72, and 4096 in eleven bits is 0.
    EXPECT_EQ(n->IndustryGroup(), 1);
    n->setVehicleSystem(200);
    EXPECT_EQ(n->VehicleSystem(), 72);
    n->setManufacturerCode(4096);
    EXPECT_EQ(n->ManufacturerCode(), 0);
    IDispatch *d = n->dispatch();
    ASSERT_EQ(putByName(d, QStringLiteral("ArbitraryAddressCapable"), Variant(true)), S_OK);
    EXPECT_TRUE(n->ArbitraryAddressCapable());
    // The bit was set just before, so this put must actively clear it; it is not enough to ignore
    // the 1.
    ASSERT_EQ(putByName(d, QStringLiteral("ArbitraryAddressCapable"), Variant(int32_t(1))), S_OK);
    EXPECT_FALSE(n->ArbitraryAddressCapable()) << "only true (-1) sets the bit";

    n->setAsNumber(0x0001000000000000ull);
    EXPECT_EQ(n->AsNumber(), 0x0001000000000000ull);
    // Reads the array and writes it straight back. The number form keeps bit 48, so this round
    // trip is not neutral for a NAME that has it set.
    ASSERT_EQ(putByName(d, QStringLiteral("AsArray"), dispatchGet(d, QStringLiteral("AsArray"))), S_OK);
    EXPECT_EQ(n->AsNumber(), 0u) << "the array form clears the reserved bit";

    // Lower bounds 0 and 1 are both accepted here, whereas DataArray of a message refuses 1.
    for (int lower : {0, 1})
        EXPECT_EQ(putByName(d, QStringLiteral("AsArray"), byteArray(lower, 8)), S_OK) << lower;
    // The element at the lower bound, 0x10, becomes the lowest byte of the number.
    EXPECT_EQ(n->AsNumber(), 0x1716151413121110ull);
    // A known value that the refused puts below must leave alone.
    n->setAsNumber(5);
    EXPECT_EQ(putByName(d, QStringLiteral("AsArray"), byteArray(0, 7)), E_INVALIDARG);
    // Four 16-bit elements are eight bytes in total, yet the element type is wrong, so the size
    // alone doesn't decide.
    EXPECT_EQ(putByName(d, QStringLiteral("AsArray"), byteArray(0, 4, VT_I2)), E_INVALIDARG);
    // 4 by 2 is eight byte elements, the right type and number, but in two dimensions.
    SafeArray twoDim(VT_UI1, {{4, 0}, {2, 0}});
    EXPECT_EQ(putByName(d, QStringLiteral("AsArray"), Variant(twoDim)), E_INVALIDARG);
    EXPECT_EQ(n->AsNumber(), 5u);
}

TEST(J1939MsgBuff, ConvertsThroughTheRealObjects)
{
    TMsgBuff out;
    out.m_MsgType = mtJ1939 | mtExtended;
    out.m_dwID = 0x1CFEF100;
    out.SetDataLength(100);
    out.SetDLC(100);
    for (int i = 0; i < 100; ++i)
        out.SetData8(i, uint8_t(i));
    // For J1939 this field of the buffer carries the other side's address. A PDU2 identifier has
    // no room for a destination, so it cannot come from anywhere else.
    out.m_bReserved = 0x42;
    ComPtr<CMivoJ1939Msg> msg = make<CMivoJ1939Msg>();
    ASSERT_TRUE(out.SetToJ1939Msg(*msg));
    EXPECT_EQ(uint32_t(msg->ID()), 0x1CFEF100u);
    EXPECT_EQ(msg->Responder(), 0x42) << "a long PDU2 message goes to the buffer's address";
    EXPECT_EQ(msg->Length(), 100);
    TMsgBuff standard;
    standard.m_dwID = 0x123;
    standard.SetDLC(8);
    // The buffer has no J1939 type set, so the conversion reports false and not a converted
    // message.
    EXPECT_FALSE(standard.SetToJ1939Msg(*msg));

    ComPtr<CMivoJ1939RcvMsg> rcv = make<CMivoJ1939RcvMsg>();
    // The responder 0x31 differs on purpose from the destination 0x23 in the identifier.
    rcv->SetAll(true, 2, 0x01, 0x31, 0x18EA2301, 10, 0, 0, QByteArray("\x01\x02\x03", 3));
    TMsgBuff in;
    // The buffer starts as an FD frame of 48 bytes, to show that leftovers of an earlier use are
    // replaced.
    in.SetIsFD(true);
    in.SetDataLength(48);
    in.SetFromJ1939RcvMsg(*rcv);
    EXPECT_TRUE(in.IsJ1939());
    EXPECT_EQ(in.ID(), 0x18EA2301u);
    // The address comes from the object's responder and not from the identifier, which keeps its
    // 0x23.
    EXPECT_EQ(in.m_bReserved, 0x31);
    EXPECT_EQ(in.DataLength(), 3);
    EXPECT_EQ(in.GetData8(2), 3);
}
