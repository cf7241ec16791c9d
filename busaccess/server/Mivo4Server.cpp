// The Mivo4 server module: the automation objects of the CAN access server
// over the client core (Client_Impl, Connections_Impl, Msg_Impl), its
// localized texts and the four server exports. The main program loads it by
// file name; scripts create "Mivo4.MivoClient".

#include "busaccess/Bitrate.h"
#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "busaccess/DlgNetConn.h"
#include "busaccess/Mivo4Private.h"
#include "busaccess/Msg_Impl.h"
#include "common/ZentResourceStrings.h"
#include "common/automation/ComObjEx.h"
#include "common/automation/Enum_Impl.h"
#include "platform/com/OleException.h"
#include "platform/com/SafeArray.h"
#include "platform/com/ServerExports.h"
#include "typelibs/Mivo4.h"

#include <QList>

#include <map>

namespace {

class TMivoClientAuto;

// Every sub-object keeps a pointer to its owner; the client clears them all
// when it goes, so that a script holding one reads zeros instead of freed memory.
class TAutoMivoBitrate final : public TAutoIntfObjectEx<IMivoBitrate>, public TMivoBitrateAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoBitrate")
    Q_CLASSINFO("DispId:Clock", "1")
    Q_CLASSINFO("DispId:BTR0BTR1", "2")
    Q_CLASSINFO("DispId:NominalPrescaler", "3")
    Q_CLASSINFO("DispId:NominalTSeg1", "4")
    Q_CLASSINFO("DispId:NominalTSeg2", "5")
    Q_CLASSINFO("DispId:NominalSyncJumpWidth", "6")
    Q_CLASSINFO("DispId:NominalSampling", "7")
    Q_CLASSINFO("DispId:NominalBitrate", "8")
    Q_CLASSINFO("DispId:DataPrescaler", "9")
    Q_CLASSINFO("DispId:DataTSeg1", "10")
    Q_CLASSINFO("DispId:DataTSeg2", "11")
    Q_CLASSINFO("DispId:DataSyncJumpWidth", "12")
    Q_CLASSINFO("DispId:DataBitrate", "13")
    Q_CLASSINFO("DispId:AsString", "14")
    Q_CLASSINFO("DispId:ParameterString", "15")
    Q_PROPERTY(double Clock READ Clock)
    Q_PROPERTY(int BTR0BTR1 READ BTR0BTR1)
    Q_PROPERTY(int NominalPrescaler READ NominalPrescaler)
    Q_PROPERTY(int NominalTSeg1 READ NominalTSeg1)
    Q_PROPERTY(int NominalTSeg2 READ NominalTSeg2)
    Q_PROPERTY(int NominalSyncJumpWidth READ NominalSyncJumpWidth)
    Q_PROPERTY(int NominalSampling READ NominalSampling)
    Q_PROPERTY(double NominalBitrate READ NominalBitrate)
    Q_PROPERTY(int DataPrescaler READ DataPrescaler)
    Q_PROPERTY(int DataTSeg1 READ DataTSeg1)
    Q_PROPERTY(int DataTSeg2 READ DataTSeg2)
    Q_PROPERTY(int DataSyncJumpWidth READ DataSyncJumpWidth)
    Q_PROPERTY(double DataBitrate READ DataBitrate)
    Q_PROPERTY(QString AsString READ AsString)
    Q_PROPERTY(QString ParameterString READ ParameterString)

public:
    // The automation object of a bit-rate object: made on first demand, the
    // owner holds one reference, and every read goes to the owner's values
    // as its connection last refreshed them.
    static ComPtr<IMivoBitrate> of(TMivoBitrate &owner)
    {
        // The cast is unchecked. It holds because of() is the one place here that gives
        // SetAutoObject a non-null pointer, and what it gives is a TAutoMivoBitrate.
        if (auto *a = static_cast<TAutoMivoBitrate *>(owner.AutoObject()))
            return ComPtr<IMivoBitrate>(a);
        auto *a = new TAutoMivoBitrate(&owner);
        // This is the owner's reference, given back in ReleaseByOwner. Without it the object would
        // die with the script's last reference, and the next read of the same rate would hand out
        // a different object.
        a->ObjAddRef();
        owner.SetAutoObject(a);
        return ComPtr<IMivoBitrate>(a);
    }
    // For an owner that is gone already: zeros and empty texts.
    static ComPtr<IMivoBitrate> none() { return ComPtr<IMivoBitrate>(new TAutoMivoBitrate(nullptr)); }

    // Takes the pointer out of the owner, so that of() cannot hand out a deleted object later.
    // After OwnerGone the member is null and the owner's memory is not touched.
    ~TAutoMivoBitrate() override
    {
        if (m_owner)
            m_owner->SetAutoObject(nullptr);
    }
    // Cuts the link to the core. From here on type() is btNone, the numbers come from empty() and
    // the texts are empty, while scripts may go on holding the object.
    void OwnerGone() override { m_owner = nullptr; }
    // Gives back the reference that of() took. This may delete the object at once, so the owner
    // must not use its pointer after the call.
    void ReleaseByOwner() override { ObjRelease(); }

    double Clock() override { return rate().clock; }
    // The register pair is worked out for the btSJA1000 type alone. Another type reads 0, and so
    // does an object without an owner, because type() then answers btNone.
    int32_t BTR0BTR1() override { return type() == btSJA1000 ? BitrateInfoToBTR0BTR1(rate()) : 0; }
    int32_t NominalPrescaler() override { return int32_t(rate().brp); }
    int32_t NominalTSeg1() override { return int32_t(rate().tseg1); }
    int32_t NominalTSeg2() override { return int32_t(rate().tseg2); }
    int32_t NominalSyncJumpWidth() override { return int32_t(rate().syncJumpWidth); }
    int32_t NominalSampling() override { return int32_t(rate().sampleCount); }
    double NominalBitrate() override { return rate().bitrate; }
    // Prescaler, segments and jump width of the data phase are passed on for a btFD rate only. For
    // another type these four read 0, whatever the data half of the owner holds.
    int32_t DataPrescaler() override { return fd() ? int32_t(data().brp) : 0; }
    int32_t DataTSeg1() override { return fd() ? int32_t(data().tseg1) : 0; }
    int32_t DataTSeg2() override { return fd() ? int32_t(data().tseg2) : 0; }
    int32_t DataSyncJumpWidth() override { return fd() ? int32_t(data().syncJumpWidth) : 0; }
    double DataBitrate() override { return data().bitrate; }
    QString AsString() override { return m_owner ? m_owner->AsString() : QString(); }
    QString ParameterString() override { return m_owner ? m_owner->ParameterString() : QString(); }

private:
    // Private, so that objects come from of() or none() and the reference counting stays in those
    // two. A null owner is allowed and makes the object that reads zeros.
    explicit TAutoMivoBitrate(TMivoBitrate *owner)
        : TAutoIntfObjectEx(&Mivo4TypeLib(), IID_IMivoBitrate), m_owner(owner)
    {
        setCountedObject(true);
    }
    // Stands in for the values of a missing owner. It is a static because rate() and data() return
    // references: a local object would be gone before the caller read it.
    static const TBitrateInfo &empty()
    {
        static const TBitrateInfo info;
        return info;
    }
    TBitrateType type() const { return m_owner ? m_owner->Type() : btNone; }
    const TBitrateInfo &rate() const { return m_owner ? m_owner->Bitrate() : empty(); }
    const TBitrateInfo &data() const { return m_owner ? m_owner->DataBitrate() : empty(); }
    bool fd() const { return type() == btFD; }
    // Not counted: the owner holds the automation object, not the reverse. It is null for objects
    // from none() and after OwnerGone, so a new accessor has to go through type(), rate() and
    // data() or test it first.
    TMivoBitrate *m_owner;
};

class TAutoMivoClientConnection;
class TAutoMivoMessage;

// The client's side of its sub-objects: lookup and creation on demand.
struct TAutoRegistry {
    // Points back to the object that contains the registry, without a reference. Counting it would
    // make the client keep itself alive.
    TMivoClientAuto *client = nullptr;
    // Keyed by the core object, with one entry for each connection that has been handed out. The
    // mapped pointer stands for one counted reference, so whoever erases an entry must also call
    // ObjRelease.
    std::map<TMivoClientConnection *, TAutoMivoClientConnection *> connections;
    // Same ownership as the connections: the entry holds one reference to the automation object,
    // and the client's destructor releases it.
    std::map<TMivoMessage *, TAutoMivoMessage *> messages;
    ComPtr<IMivoClientConnection> connection(TMivoClientConnection *c);
    ComPtr<IMivoMessage> message(TMivoMessage *m);
};

// The script's view of one core connection. Each call tests the owner and passes on to it, or
// answers a fixed value when the connection has been removed or the client is gone. The second
// interface, for the main program, sits on the same object, so both sides share its lifetime and
// its owner pointer.
class TAutoMivoClientConnection final : public TAutoIntfObjectEx<IMivoClientConnection, _IMivoClientConnection>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoClientConnection")
    Q_CLASSINFO("DispId:Collection", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:NetName", "3")
    Q_CLASSINFO("DispId:IsConnected", "4")
    Q_CLASSINFO("DispId:NetBaudRate", "5")
    Q_CLASSINFO("DispId:NetBaudRateText", "6")
    Q_CLASSINFO("DispId:NetHandle", "7")
    Q_CLASSINFO("DispId:RegisterMsg", "8")
    Q_CLASSINFO("DispId:SetFilter", "9")
    Q_CLASSINFO("DispId:ConnectDialog", "10")
    Q_CLASSINFO("DispId:HardwareHandle", "11")
    Q_CLASSINFO("DispId:HardwareBaudRate", "12")
    Q_CLASSINFO("DispId:HardwareBaudRateText", "13")
    Q_CLASSINFO("DispId:HardwareInterrupt", "14")
    Q_CLASSINFO("DispId:HardwareName", "15")
    Q_CLASSINFO("DispId:HardwarePort", "16")
    Q_CLASSINFO("DispId:PeliCAN", "17")
    Q_CLASSINFO("DispId:ListenOnly", "18")
    Q_CLASSINFO("DispId:HardwareStatus", "19")
    Q_CLASSINFO("DispId:ResetHardware", "20")
    Q_CLASSINFO("DispId:NetBitrate", "32")
    Q_CLASSINFO("DispId:HardwareBitrate", "33")
    Q_PROPERTY(QString NetName READ NetName WRITE setNetName)
    Q_PROPERTY(bool IsConnected READ IsConnected WRITE setIsConnected)
    Q_PROPERTY(int NetBaudRate READ NetBaudRate)
    Q_PROPERTY(QString NetBaudRateText READ NetBaudRateText)
    Q_PROPERTY(int NetHandle READ NetHandle)
    Q_PROPERTY(int HardwareHandle READ HardwareHandle)
    Q_PROPERTY(int HardwareBaudRate READ HardwareBaudRate WRITE setHardwareBaudRate)
    Q_PROPERTY(QString HardwareBaudRateText READ HardwareBaudRateText)
    Q_PROPERTY(int HardwareInterrupt READ HardwareInterrupt)
    Q_PROPERTY(QString HardwareName READ HardwareName)
    Q_PROPERTY(int HardwarePort READ HardwarePort)
    Q_PROPERTY(bool PeliCAN READ PeliCAN)
    Q_PROPERTY(bool ListenOnly READ ListenOnly WRITE setListenOnly)
    Q_PROPERTY(int HardwareStatus READ HardwareStatus)

public:
    // Called by TAutoRegistry::connection, which also counts the object and enters it in the map.
    // An object made elsewhere would be unknown to the registry: Remove would not find it and
    // nobody would clear its owner.
    TAutoMivoClientConnection(TMivoClientConnection *owner, TAutoRegistry *reg)
        : TAutoIntfObjectEx(&Mivo4TypeLib(), IID_IMivoClientConnection), m_owner(owner), m_reg(reg)
    {
        setCountedObject(true);
    }
    TMivoClientConnection *owner() const { return m_owner; }
    // Both pointers go together, because Collection and Parent test m_reg while the other members
    // test m_owner. Leaving one set would let a script reach a client that no longer exists.
    void clearOwner()
    {
        m_owner = nullptr;
        m_reg = nullptr;
    }

    Q_INVOKABLE ComPtr<IMivoClientConnections> Collection() override;
    Q_INVOKABLE ComPtr<IMivoClient> Parent() override;
    QString NetName() override { return m_owner ? m_owner->NetName() : QString(); }
    void setNetName(const QString &name) override
    {
        if (m_owner)
            m_owner->SetNetName(name);
    }
    bool IsConnected() override { return m_owner && m_owner->IsConnected(); }
    // A put without an owner is dropped silently, as in the other setters of this class. The
    // script gets no error and reads false from IsConnected afterwards.
    void setIsConnected(bool v) override
    {
        if (m_owner)
            m_owner->SetIsConnected(v);
    }
    int32_t NetBaudRate() override { return m_owner ? int32_t(m_owner->NetBaudRate()) : 0; }
    QString NetBaudRateText() override { return m_owner ? m_owner->NetBitrate().AsString() : QString(); }
    int32_t NetHandle() override { return m_owner ? m_owner->NetHandle() : 0; }
    Q_INVOKABLE bool RegisterMsg(int32_t first, int32_t second, bool firstExtended, bool secondExtended) override
    {
        return m_owner && m_owner->RegisterMsg(uint32_t(first), uint32_t(second), firstExtended, secondExtended);
    }
    // Automation passes signed 32-bit numbers, the core takes unsigned ones. The casts keep the
    // bits, so a script's mask of -1 arrives as 0xFFFFFFFF. RegisterMsg treats its two identifiers
    // the same way.
    Q_INVOKABLE bool SetFilter(bool extended, int32_t code, int32_t mask) override
    {
        return m_owner && m_owner->SetFilter(extended, uint32_t(code), uint32_t(mask));
    }
    Q_INVOKABLE bool ConnectDialog() override { return m_owner && m_owner->ConnectDialog(); }
    int32_t HardwareHandle() override { return m_owner ? m_owner->HardwareHandle() : 0; }
    int32_t HardwareBaudRate() override { return m_owner ? int32_t(m_owner->HardwareBaudRate()) : 0; }
    void setHardwareBaudRate(int32_t) override {}
    QString HardwareBaudRateText() override { return m_owner ? m_owner->HardwareBitrate().AsString() : QString(); }
    int32_t HardwareInterrupt() override { return m_owner ? m_owner->HardwareInterrupt() : 0; }
    QString HardwareName() override { return m_owner ? m_owner->HardwareName() : QString(); }
    int32_t HardwarePort() override { return m_owner ? m_owner->HardwarePort() : 0; }
    bool PeliCAN() override { return m_owner && m_owner->PeliCAN(); }
    bool ListenOnly() override { return m_owner && m_owner->ListenOnly(); }
    void setListenOnly(bool v) override
    {
        if (m_owner)
            m_owner->SetListenOnly(v);
    }
    // Without an owner the status is 0x10000 and not 0 like the other numbers here, so that a
    // script polling a removed connection does not read a zero status from it.
    int32_t HardwareStatus() override { return m_owner ? int32_t(m_owner->HardwareStatus()) : 0x10000; }
    Q_INVOKABLE void ResetHardware() override
    {
        if (m_owner)
            m_owner->ResetHardware();
    }
    // The result is never null, so a script can go straight on to a property of it. With an owner,
    // repeated calls give the same object as long as the rate object lives; without one, each call
    // makes a new object that reads zeros.
    Q_INVOKABLE ComPtr<IMivoBitrate> NetBitrate() override
    {
        return m_owner ? TAutoMivoBitrate::of(m_owner->NetBitrate()) : TAutoMivoBitrate::none();
    }
    Q_INVOKABLE ComPtr<IMivoBitrate> HardwareBitrate() override
    {
        return m_owner ? TAutoMivoBitrate::of(m_owner->HardwareBitrate()) : TAutoMivoBitrate::none();
    }
    Q_INVOKABLE bool XmtQueueEmpty() { return m_owner && m_owner->Parent().XmtQueueEmpty(); }

    // _IMivoClientConnection: the main program's write path.
    uint32_t Write(const TMsgBuff &message, uint64_t sendTime) override
    {
        return m_owner ? m_owner->Write(message, sendTime) : 0x10000;
    }
    int32_t GetHardwareType() override { return m_owner ? m_owner->HardwareType() : 0; }
    bool GetIsFDHardware() override { return m_owner && m_owner->IsFDHardware(); }
    void SetOpenFilterOnConnection() override
    {
        if (m_owner)
            m_owner->SetOpenFilterOnConnection();
    }

private:
    // Not counted, and valid only until clearOwner. Whoever ends the core connection has to call
    // clearOwner first, as removeConnection and the client's destructor do.
    TMivoClientConnection *m_owner;
    TAutoRegistry *m_reg;
};

// The script's view of one core message buffer. It follows the pattern of the connection object,
// with the registry as its maker and clearOwner as its end, but it needs its own Invoke for the
// indexed Data property.
class TAutoMivoMessage final : public TAutoIntfObjectEx<IMivoMessage>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoMessage")
    Q_CLASSINFO("DispId:Collection", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:ID", "3")
    Q_CLASSINFO("DispId:MsgType", "4")
    Q_CLASSINFO("DispId:DLC", "5")
    Q_CLASSINFO("DispId:DataLength", "6")
    Q_CLASSINFO("DispId:Data", "7")
    Q_CLASSINFO("DispId:DataArray", "8")
    Q_CLASSINFO("DispId:Timestamp", "9")
    Q_CLASSINFO("DispId:Timestamp64", "10")
    Q_CLASSINFO("DispId:RcvNet", "11")
    Q_CLASSINFO("DispId:RcvClient", "12")
    Q_CLASSINFO("DispId:LastError", "13")
    Q_CLASSINFO("DispId:LastErrorText", "14")
    Q_CLASSINFO("DispId:Read", "15")
    Q_CLASSINFO("DispId:Write", "16")
    Q_PROPERTY(int ID READ ID WRITE setID)
    Q_PROPERTY(int MsgType READ MsgType WRITE setMsgType)
    Q_PROPERTY(int DLC READ DLC WRITE setDLC)
    Q_PROPERTY(int DataLength READ DataLength WRITE setDataLength)
    Q_PROPERTY(Variant DataArray READ DataArray WRITE setDataArray)
    Q_PROPERTY(int Timestamp READ Timestamp)
    Q_PROPERTY(qint64 Timestamp64 READ Timestamp64)
    Q_PROPERTY(int RcvNet READ RcvNet)
    Q_PROPERTY(int RcvClient READ RcvClient)
    Q_PROPERTY(int LastError READ LastError)
    Q_PROPERTY(QString LastErrorText READ LastErrorText)

public:
    TAutoMivoMessage(TMivoMessage *owner, TAutoRegistry *reg)
        : TAutoIntfObjectEx(&Mivo4TypeLib(), IID_IMivoMessage), m_owner(owner), m_reg(reg)
    {
        setCountedObject(true);
    }
    void clearOwner()
    {
        m_owner = nullptr;
        m_reg = nullptr;
    }

    Q_INVOKABLE ComPtr<IMivoMessages> Collection() override;
    Q_INVOKABLE ComPtr<IMivoClient> Parent() override;
    int32_t ID() override { return m_owner ? int32_t(m_owner->ID()) : 0; }
    void setID(int32_t id) override
    {
        // The step through uint32_t stops the sign from spreading into the 64-bit argument: a
        // script's -1 becomes 4294967295, where a direct cast would pass -1.
        if (m_owner)
            m_owner->SetID(int64_t(uint32_t(id)));
    }
    int32_t MsgType() override { return m_owner ? int32_t(m_owner->MsgType()) : 0; }
    void setMsgType(int32_t t) override
    {
        if (m_owner)
            m_owner->SetMsgType(uint32_t(t));
    }
    int32_t DLC() override { return m_owner ? m_owner->DLC() : 0; }
    void setDLC(int32_t v) override
    {
        if (m_owner)
            m_owner->SetDLC(v);
    }
    int32_t DataLength() override { return m_owner ? m_owner->DataLength() : 0; }
    void setDataLength(int32_t v) override
    {
        if (m_owner)
            m_owner->SetDataLength(v);
    }
    Q_INVOKABLE int32_t Data(int32_t index) override { return m_owner ? m_owner->Data(index) : 0; }
    Q_INVOKABLE void SetData(int32_t index, int32_t value) override
    {
        if (m_owner)
            m_owner->SetData(index, value);
    }
    // Without an owner this is an array of no bytes and not an empty variant, so that a script
    // which takes the bounds of the result still has an array to ask.
    Variant DataArray() override { return m_owner ? m_owner->DataArray() : Variant::fromBytes(QByteArray()); }
    void setDataArray(const Variant &value) override
    {
        if (m_owner)
            m_owner->SetDataArray(value);
    }
    // Time() is divided by 1000 and cut to 32 bits. A time of 5000000 reads 5000; a quotient of
    // 2147483648 reads as -2147483648, and at 4294967296 the number starts again from 0.
    // Timestamp64 gives the undivided value.
    int32_t Timestamp() override { return m_owner ? int32_t(uint32_t(m_owner->Time() / 1000)) : 0; }
    int64_t Timestamp64() override { return m_owner ? int64_t(m_owner->Time()) : 0; }
    int32_t RcvNet() override { return m_owner ? m_owner->RcvNet() : 0; }
    int32_t RcvClient() override { return m_owner ? m_owner->RcvClient() : 0; }
    // A message without an owner reports 0x10000, so that its failed Read or Write is not followed
    // by a last error of 0.
    int32_t LastError() override { return m_owner ? int32_t(m_owner->LastError()) : 0x10000; }
    QString LastErrorText() override
    {
        // The text belongs to the message's own last error, though the client words it. An error
        // of 0 gives an empty text without asking the client.
        return m_owner && m_owner->LastError() ? m_owner->Parent().GetErrorText(m_owner->LastError()) : QString();
    }
    Q_INVOKABLE bool Read() override { return m_owner && m_owner->Read(); }

    // Data is a property with an index: "m.Data(2) = 7" arrives as a put of
    // its dispid with the value first and the index after it, which no
    // published member of one signature can take.
    HRESULT Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override
    {
        // Only puts to Data are handled here. Reading Data(2) and the other members go to the base
        // class, which finds them among the published ones.
        if (dispid != DispIdData || !(flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)))
            return TAutoIntfObjectEx::Invoke(dispid, iid, lcid, flags, params, result, excepInfo, argErr);
        // Exactly one index and one value are accepted. Testing params and rgvarg as well keeps a
        // malformed call from reaching the array access below.
        if (!params || params->cArgs != 2 || !params->rgvarg)
            return DISP_E_BADPARAMCOUNT;
        Variant value, index;
        // Entry 0 is the value and entry 1 the index: for "m.Data(2) = 7" rgvarg holds 7 and then
        // 2, which ends in SetData(2, 7). The entries are dereferenced first because scripts may
        // pass variables by reference, and both are converted to whole numbers, so "7" as text
        // works too.
        for (uint32_t i = 0; i < 2; ++i)
            if (FAILED(params->rgvarg[i].dereferenced().changeType(i == 0 ? value : index, VT_I4))) {
                // argErr gets the position in rgvarg of the argument that would not convert: 0
                // blames the value, 1 the index. It is optional, hence the test.
                if (argErr)
                    *argErr = i;
                return DISP_E_TYPEMISMATCH;
            }
        SetData(index.toInt(), value.toInt());
        return S_OK;
    }
    Q_INVOKABLE bool Write(IMivoClientConnection *connection, int32_t timestamp) override
    {
        if (!m_owner || !connection)
            return false;
        // The connection serves only to name the net: its handle is read through the interface, so
        // the object need not come from this registry. The core knows nets by an 8-bit handle,
        // hence the cast.
        return m_owner->Write(uint8_t(connection->NetHandle()), timestamp);
    }

private:
    // Must stay equal to the "DispId:Data" entry in the class information above. If the two
    // differ, indexed puts fall through to the base class.
    static constexpr DISPID DispIdData = 7;
    TMivoMessage *m_owner;
    TAutoRegistry *m_reg;
};

// The collection of connections as scripts see it. The core keeps the list and the registry
// supplies the automation objects, so the class stores no items itself. Work on the list runs
// under the client's lock, since another thread may change it.
class TAutoMivoClientConnections final : public TAutoIntfObjectEx<IMivoClientConnections>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoClientConnections")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Parent", "1")
    Q_CLASSINFO("DispId:Count", "2")
    Q_CLASSINFO("DispId:Add", "3")
    Q_CLASSINFO("DispId:Remove", "4")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)

public:
    TAutoMivoClientConnections(TMivoClient *owner, TAutoRegistry *reg)
        : TAutoIntfObjectEx(&Mivo4TypeLib(), IID_IMivoClientConnections), m_owner(owner), m_reg(reg)
    {
        setCountedObject(true);
    }
    // m_reg keeps its old value here, unlike in the connection and message objects. The members of
    // this class test m_owner before they use m_reg, and a new member must do the same.
    void clearOwner() { m_owner = nullptr; }

    Q_INVOKABLE ComPtr<IMivoClientConnection> Item(const Variant &index) override
    {
        if (!m_owner)
            return nullptr;
        // The lock covers both the lookup and the making of the automation object. Released in
        // between, the connection just found could be removed before the registry had taken it in.
        std::lock_guard lock(m_owner->Lock());
        TMivoClientConnections &cons = m_owner->Connections();
        // A variant in a variant (a script's variable passed by reference)
        // is read as text: one that reads as a non-zero number is a
        // position, any other a net name. The by-reference flag of any
        // other argument is ignored.
        if ((index.vt() & ~VT_BYREF) == VT_VARIANT) {
            Variant asText;
            if (FAILED(index.dereferenced().changeType(asText, VT_BSTR)))
                return nullptr;
            // A text of "3" asks for position 3. "0" and "CAN3" are looked up as net names, the
            // first because 0 is excluded as a position, the second because it does not parse.
            const QString text = asText.toString();
            bool ok = false;
            const int n = text.toInt(&ok);
            return m_reg->connection(ok && n != 0 ? cons.ItemByIndex(n) : cons.ItemByName(text));
        }
        const Variant i = index.dereferenced();
        // Here the type decides, not the content: a plain string "3" is a net name, although the
        // same text inside a nested variant is a position. Types other than the two integers and
        // the string, a double for instance, give no object.
        switch (i.vt()) {
        case VT_I2:
        case VT_I4:
            return m_reg->connection(cons.ItemByIndex(i.toInt()));
        case VT_BSTR:
            return m_reg->connection(cons.ItemByName(i.toString()));
        default:
            return nullptr;
        }
    }
    Q_INVOKABLE ComPtr<IMivoClient> Parent() override;
    int32_t Count() override
    {
        if (!m_owner)
            return 0;
        std::lock_guard lock(m_owner->Lock());
        return m_owner->Connections().Count();
    }
    Q_INVOKABLE ComPtr<IMivoClientConnection> Add(const QString &netName) override
    {
        if (!m_owner)
            return nullptr;
        std::lock_guard lock(m_owner->Lock());
        TMivoClientConnection *c = m_owner->Connections().AddConnection();
        // The core may refuse a new connection. The script then gets Nothing, and the registry
        // must not be asked, as there is nothing to enter.
        if (!c)
            return nullptr;
        ComPtr<IMivoClientConnection> result = m_reg->connection(c);
        // An empty name leaves the new connection as the core made it, and the script can set
        // NetName later. The automation object already exists at this point, so the result is the
        // same object whether or not the name leads to a connection.
        if (!netName.isEmpty())
            c->SetNetName(netName);
        return result;
    }
    Q_INVOKABLE void Remove(IMivoClientConnection *connection) override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override
    {
        // Two lists run side by side: the raw pointers are what the enumerator takes, and the
        // counted ones in keep hold the objects until it has been created.
        QList<IMivoClientConnection *> items;
        QList<ComPtr<IMivoClientConnection>> keep;
        // A snapshot under the lock: another thread may add or remove meanwhile.
        std::unique_lock<std::recursive_mutex> lock;
        // The lock is taken only with an owner, because the mutex belongs to it. Without one both
        // lists stay empty and a script's For Each loop ends at once.
        if (m_owner)
            lock = std::unique_lock(m_owner->Lock());
        if (m_owner)
            for (int i = 0; i < m_owner->Connections().Count(); ++i) {
                keep << m_reg->connection(m_owner->Connections()[i]);
                items << keep.last().get();
            }
        return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IMivoClientConnections *>(this), items).get());
    }

private:
    TMivoClient *m_owner;
    TAutoRegistry *m_reg;
};

// The collection of message buffers, built like the one of the connections: the core has the list,
// the registry the automation objects. It has no Remove, so a message added by a script stays for
// the life of the client.
class TAutoMivoMessages final : public TAutoIntfObjectEx<IMivoMessages>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoMessages")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Parent", "1")
    Q_CLASSINFO("DispId:Count", "2")
    Q_CLASSINFO("DispId:Add", "3")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)

public:
    TAutoMivoMessages(TMivoClient *owner, TAutoRegistry *reg)
        : TAutoIntfObjectEx(&Mivo4TypeLib(), IID_IMivoMessages), m_owner(owner), m_reg(reg)
    {
        setCountedObject(true);
    }
    void clearOwner() { m_owner = nullptr; }
    Q_INVOKABLE ComPtr<IMivoMessage> Item(int32_t index) override
    {
        // The registry passes null on, so an index for which the core has no message gives the
        // script Nothing.
        return m_owner ? m_reg->message(m_owner->Messages().Item(index)) : nullptr;
    }
    Q_INVOKABLE ComPtr<IMivoClient> Parent() override;
    int32_t Count() override { return m_owner ? m_owner->Messages().Count() : 0; }
    Q_INVOKABLE ComPtr<IMivoMessage> Add() override
    {
        return m_owner ? m_reg->message(m_owner->Messages().Add()) : nullptr;
    }
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override
    {
        QList<IMivoMessage *> items;
        QList<ComPtr<IMivoMessage>> keep;
        // Declared without a mutex and filled only if there is an owner. It then holds until the
        // enumerator is made, so Count and the items read in the loop belong together.
        std::unique_lock<std::recursive_mutex> lock;
        if (m_owner)
            lock = std::unique_lock(m_owner->Lock());
        if (m_owner)
            for (int i = 1; i <= m_owner->Messages().Count(); ++i) {
                // Item counts from 1 up to and including Count. The connections are read with the
                // index operator from 0, so the two loops are not interchangeable.
                keep << m_reg->message(m_owner->Messages().Item(i));
                items << keep.last().get();
            }
        return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IMivoMessages *>(this), items).get());
    }

private:
    TMivoClient *m_owner;
    TAutoRegistry *m_reg;
};

// The object a script creates. Calls go down to the core client it contains; events come back up
// through the fireEvent callback and fire() to the connected sinks. It owns the registry, the two
// collections and the bus load part, and its destructor detaches the sub-objects, so they may
// outlive it.
class TMivoClientAuto final
    : public TAutoObjectEx<IMivoClient, IConnectionPointContainer, _IMivoClient>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoClient")
    Q_CLASSINFO("DispId:Name", "1")
    Q_CLASSINFO("DispId:Device", "2")
    Q_CLASSINFO("DispId:AutoConnect", "3")
    Q_CLASSINFO("DispId:AutoRegister", "4")
    Q_CLASSINFO("DispId:Handle", "5")
    Q_CLASSINFO("DispId:Register", "6")
    Q_CLASSINFO("DispId:Remove", "7")
    Q_CLASSINFO("DispId:IsRegistered", "8")
    Q_CLASSINFO("DispId:IsConnected", "9")
    Q_CLASSINFO("DispId:FilterCode", "10")
    Q_CLASSINFO("DispId:FilterMask", "11")
    Q_CLASSINFO("DispId:LastError", "12")
    Q_CLASSINFO("DispId:LastErrorText", "13")
    Q_CLASSINFO("DispId:SelfReceive", "14")
    Q_CLASSINFO("DispId:Connections", "15")
    Q_CLASSINFO("DispId:ResetFilters", "16")
    Q_CLASSINFO("DispId:SetParam", "17")
    Q_CLASSINFO("DispId:GetParam", "18")
    Q_CLASSINFO("DispId:SetNetParam", "19")
    Q_CLASSINFO("DispId:GetNetParam", "20")
    Q_CLASSINFO("DispId:SetHardwareParam", "21")
    Q_CLASSINFO("DispId:GetHardwareParam", "22")
    Q_CLASSINFO("DispId:SetDriverParam", "23")
    Q_CLASSINFO("DispId:GetDriverParam", "24")
    Q_CLASSINFO("DispId:GetErrorText", "25")
    Q_CLASSINFO("DispId:GetSystemTime", "26")
    Q_CLASSINFO("DispId:Messages", "27")
    Q_CLASSINFO("DispId:XmtQueueEmpty", "28")
    Q_CLASSINFO("DispId:Reset", "29")
    Q_CLASSINFO("DispId:ErrorFrames", "30")
    Q_CLASSINFO("DispId:WindowHandle", "31")
    Q_CLASSINFO("DispId:RcvEventHandle", "32")
    Q_CLASSINFO("DispId:Version", "33")
    Q_CLASSINFO("DispId:DriverVersion", "34")
    Q_CLASSINFO("DispId:Language", "35")
    Q_CLASSINFO("DispId:GetLongErrorText", "36")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString Device READ Device WRITE setDevice)
    Q_PROPERTY(bool AutoConnect READ AutoConnect WRITE setAutoConnect)
    Q_PROPERTY(bool AutoRegister READ AutoRegister WRITE setAutoRegister)
    Q_PROPERTY(int Handle READ Handle)
    Q_PROPERTY(bool IsRegistered READ IsRegistered WRITE setIsRegistered)
    Q_PROPERTY(bool IsConnected READ IsConnected)
    Q_PROPERTY(int FilterCode READ FilterCode)
    Q_PROPERTY(int FilterMask READ FilterMask)
    Q_PROPERTY(int LastError READ LastError)
    Q_PROPERTY(QString LastErrorText READ LastErrorText)
    Q_PROPERTY(bool SelfReceive READ SelfReceive WRITE setSelfReceive)
    Q_PROPERTY(bool XmtQueueEmpty READ XmtQueueEmpty)
    Q_PROPERTY(bool ErrorFrames READ ErrorFrames WRITE setErrorFrames)
    Q_PROPERTY(int WindowHandle READ WindowHandle WRITE setWindowHandle)
    Q_PROPERTY(int RcvEventHandle READ RcvEventHandle WRITE setRcvEventHandle)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(QString DriverVersion READ DriverVersion)
    Q_PROPERTY(int Language READ Language WRITE setLanguage)

public:
    TMivoClientAuto() : TAutoObjectEx(&Mivo4TypeLib(), IID_IMivoClient)
    {
        m_events = m_points.add(this, IID_IMivoClientEvents);
        // The registry hands this pointer to sub-objects that ask for their Parent or Collection,
        // so it has to be set before the first one is made.
        m_reg.client = this;
        // Set last, because fire() uses both m_events and the registry. The callback captures this
        // and must not outlast the object, so the destructor takes it back.
        m_client.fireEvent = [this](TMivoClientEvent event, void *object) { fire(event, object); };
    }
    ~TMivoClientAuto() override
    {
        // Must come first. m_client is destroyed after the registry and the connection points, and
        // an event raised by the core during that time would reach members that are already gone.
        m_client.fireEvent = nullptr;
        for (auto &[core, a] : m_reg.connections) {
            // The order matters: ObjRelease may delete the object, so nothing can be called on it
            // afterwards. If a script still holds a reference, the object lives on and reads as
            // empty.
            a->clearOwner();
            a->ObjRelease();
        }
        for (auto &[core, a] : m_reg.messages) {
            a->clearOwner();
            a->ObjRelease();
        }
        // Null if no script ever asked for the collection. Otherwise it is detached and released
        // like the items above.
        if (m_connections) {
            m_connections->clearOwner();
            m_connections->ObjRelease();
        }
        if (m_messages) {
            m_messages->clearOwner();
            m_messages->ObjRelease();
        }
    }

    TMivoClient &core() { return m_client; }
    TAutoRegistry &registry() { return m_reg; }

    QString Name() override { return m_client.Name(); }
    void setName(const QString &name) override { m_client.SetName(name); }
    QString Device() override { return m_client.Device(); }
    void setDevice(const QString &device) override { m_client.SetDevice(device); }
    bool AutoConnect() override { return m_client.AutoConnect(); }
    void setAutoConnect(bool v) override { m_client.SetAutoConnect(v); }
    bool AutoRegister() override { return m_client.AutoRegister(); }
    void setAutoRegister(bool v) override { m_client.SetAutoRegister(v); }
    int32_t Handle() override { return m_client.Handle(); }
    Q_INVOKABLE bool Register() override { return m_client.Register(); }
    Q_INVOKABLE bool Remove() override { return m_client.Remove(); }
    bool IsRegistered() override { return m_client.IsRegistered(); }
    void setIsRegistered(bool v) override { m_client.SetIsRegistered(v); }
    bool IsConnected() override { return m_client.IsConnected(); }
    int32_t FilterCode() override { return int32_t(m_client.FilterCode()); }
    int32_t FilterMask() override { return int32_t(m_client.FilterMask()); }
    int32_t LastError() override { return int32_t(m_client.LastError()); }
    QString LastErrorText() override { return m_client.LastErrorText(); }
    bool SelfReceive() override { return m_client.SelfReceive(); }
    void setSelfReceive(bool v) override { m_client.SetSelfReceive(v); }
    Q_INVOKABLE ComPtr<IMivoClientConnections> Connections() override
    {
        // Made on the first call and kept, so a script gets the same collection each time. The
        // ObjAddRef is the client's own reference, which the destructor gives back; the returned
        // pointer carries another one for the caller.
        if (!m_connections) {
            m_connections = new TAutoMivoClientConnections(&m_client, &m_reg);
            m_connections->ObjAddRef();
        }
        return ComPtr<IMivoClientConnections>(m_connections);
    }
    Q_INVOKABLE void ResetFilters() override { m_client.ResetFilters(); }
    Q_INVOKABLE bool SetParam(int32_t param, const Variant &value) override
    {
        if (!checkedParam(param))
            return false;
        bool ok = false;
        // The core takes this kind of parameter as a 32-bit number, so text must parse as one:
        // "500" passes, "abc" is refused. An object or array arrives from toQVariant as an invalid
        // value and fails here as well. A value of -1 is passed on as 4294967295.
        const qlonglong n = toQVariant(value).toLongLong(&ok);
        if (!ok) {
            m_client.SetLastError(TMivoClient::ErrIllParamVal);
            return false;
        }
        return m_client.SetParam(uint16_t(param), uint32_t(n));
    }
    Q_INVOKABLE bool GetParam(int32_t param, Variant &value) override
    {
        QVariant v;
        const bool ok = checkedParam(param) && m_client.GetParam(uint16_t(param), v);
        // The output is written on failure too. If the parameter number was refused, v is still
        // invalid and the script's variable becomes empty instead of keeping an old value that
        // looks like a result.
        value = toVariant(v);
        return ok;
    }
    Q_INVOKABLE bool SetNetParam(int32_t net, int32_t param, const Variant &value) override
    {
        // The checks run from left to right and stop at the first failure, so the core is reached
        // only with numbers that survive the casts. The value stays a QVariant here, unlike in
        // SetParam, so text can pass as text.
        return checkedHandle(net) && checkedParam(param) &&
               m_client.SetNetParam(uint8_t(net), uint16_t(param), toQVariant(value));
    }
    Q_INVOKABLE bool GetNetParam(int32_t net, int32_t param, Variant &value) override
    {
        QVariant v;
        const bool ok = checkedHandle(net) && checkedParam(param) && m_client.GetNetParam(uint8_t(net), uint16_t(param), v);
        value = toVariant(v);
        return ok;
    }
    Q_INVOKABLE bool SetHardwareParam(int32_t hw, int32_t param, const Variant &value) override
    {
        return checkedHandle(hw) && checkedParam(param) &&
               m_client.SetHardwareParam(uint8_t(hw), uint16_t(param), toQVariant(value));
    }
    Q_INVOKABLE bool GetHardwareParam(int32_t hw, int32_t param, Variant &value) override
    {
        QVariant v;
        const bool ok =
            checkedHandle(hw) && checkedParam(param) && m_client.GetHardwareParam(uint8_t(hw), uint16_t(param), v);
        value = toVariant(v);
        return ok;
    }
    Q_INVOKABLE bool SetDriverParam(int32_t param, const Variant &value) override
    {
        return checkedParam(param) && m_client.SetDriverParam(uint16_t(param), toQVariant(value));
    }
    Q_INVOKABLE bool GetDriverParam(int32_t param, Variant &value) override
    {
        QVariant v;
        const bool ok = checkedParam(param) && m_client.GetDriverParam(uint16_t(param), v);
        value = toVariant(v);
        return ok;
    }
    Q_INVOKABLE QString GetErrorText(int32_t error) override { return m_client.GetErrorText(uint32_t(error)); }
    Q_INVOKABLE int32_t GetSystemTime() override { return int32_t(m_client.GetSystemTime()); }
    Q_INVOKABLE ComPtr<IMivoMessages> Messages() override
    {
        // Same pattern as Connections(): one object for the life of the client, with one reference
        // held in m_messages.
        if (!m_messages) {
            m_messages = new TAutoMivoMessages(&m_client, &m_reg);
            m_messages->ObjAddRef();
        }
        return ComPtr<IMivoMessages>(m_messages);
    }
    bool XmtQueueEmpty() override { return m_client.XmtQueueEmpty(); }
    Q_INVOKABLE void Reset() override { m_client.Reset(); }
    bool ErrorFrames() override { return m_client.ErrorFrames(); }
    void setErrorFrames(bool v) override { m_client.SetErrorFrames(v); }
    int32_t WindowHandle() override { return int32_t(m_client.WindowHandle()); }
    // The handle travels as a signed number because of automation. The casts keep its bits, so one
    // with the top bit set reads negative and is still the same handle when a script puts it back.
    void setWindowHandle(int32_t h) override { m_client.SetWindowHandle(uint32_t(h)); }
    int32_t RcvEventHandle() override { return int32_t(m_client.RcvEventHandle()); }
    void setRcvEventHandle(int32_t h) override { m_client.SetRcvEventHandle(uint32_t(h)); }
    QString Version() override { return m_client.Version(); }
    QString DriverVersion() override { return m_client.DriverVersion(); }
    int32_t Language() override { return m_client.Language(); }
    void setLanguage(int32_t language) override { m_client.SetLanguage(language); }
    Q_INVOKABLE QString GetLongErrorText(int32_t error) override
    {
        return m_client.GetLongErrorText(uint32_t(error));
    }

    HRESULT FindConnectionPoint(const IID &iid, IConnectionPoint **point) override
    {
        return m_points.find(iid, point);
    }

    // ---- _IMivoClient ----
    void ReadMessage(TMsgBuff &message, uint8_t &client, uint8_t &net, uint64_t &time, uint32_t &result) override
    {
        m_client.ReadMessage(message, client, net, time, result);
    }
    // Gives two answers. The return value tells whether the text has the form of a connection
    // string, recognised by "@"; exists tells what the core found. For "Net1" both are false and
    // the core is not called, so the caller can treat the text as a plain name.
    bool SetConnectionString(const QString &text, bool &exists) override
    {
        exists = false;
        if (!text.contains(QLatin1Char('@')))
            return false;
        exists = m_client.SetConnectionString(text);
        return true;
    }
    bool NetExists(const QString &name) override { return m_client.NetExists(name); }
    uint64_t GetSystemTime64() override { return m_client.GetSystemTime64(); }
    ComPtr<IMivoBitrate> GetNetBitrate(uint8_t net) override
    {
        // The rate object belongs to the core, which hands out a reference to it. of() hangs the
        // automation object on it, so asking again for the same rate object yields the same one.
        return TAutoMivoBitrate::of(m_client.GetNetBitrate(net));
    }
    int32_t GetClientCount() override { return m_client.GetClientCount(); }
    bool GetUseBusApi4() override { return m_client.GetUseBusApi4(); }
    void SetApi4ClientOption(uint32_t value) override { m_client.SetApi4ClientOption(value); }
    void OnPlugIn() override { m_client.OnPlugIn(); }
    void OnPlugOut() override { m_client.OnPlugOut(); }
    void ReadMessages(TMsgBuff *messages, TRcvInfo *infos, int max, int &count, uint32_t &result) override
    {
        m_client.ReadMessages(messages, infos, max, count, result);
    }
    int32_t CheckDriverLink() override { return m_client.CheckDriverLink(); }
    uint32_t DriverLossCount() override { return m_client.DriverLossCount(); }

    // _IMivoBusLoad: an aggregated part whose identity is the client's.
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        // The bus load interface is implemented by a member and not by a base class, so the base
        // cannot find it. A null object pointer is left to the base to answer.
        if (object && iid == IID__IMivoBusLoad) {
            *object = static_cast<_IMivoBusLoad *>(&m_busLoadPart);
            // Counted on the client, since the part has no count of its own. A caller that holds
            // only the bus load interface thereby keeps the whole client alive, and its Release
            // comes back to the same counter.
            AddRef();
            return S_OK;
        }
        return TAutoObjectEx::QueryInterface(iid, object);
    }

    // Detaches the automation object and then removes the core connection. The caller holds the
    // client's lock, as Remove does, because both the registry and the core's list change here.
    void removeConnection(TMivoClientConnection *c)
    {
        auto it = m_reg.connections.find(c);
        if (it != m_reg.connections.end()) {
            // Copied out first, because erasing the entry makes the iterator invalid while the
            // pointer is still needed for the release.
            TAutoMivoClientConnection *a = it->second;
            m_reg.connections.erase(it);
            // Map entry, back pointer and owner are all cut before the core removes the
            // connection, so neither side is left with a pointer to the other. A script that still
            // holds the object reads zeros from then on.
            c->AutoObject = nullptr;
            a->clearOwner();
            a->ObjRelease();
        }
        // Comes last, and c is not used after it: the steps above still write to the core object.
        // It also runs when no automation object was ever made for c.
        m_client.Connections().RemoveConnection(c);
    }

private:
    // Parameter numbers and handles are 16 and 8 bits wide in the driver:
    // anything else is refused as an illegal parameter value, not truncated.
    bool checkedParam(int32_t param)
    {
        // The limit is that of the uint16_t cast at the calls. Without it 65537 would turn into 1
        // and address a different parameter.
        if (param >= 0 && param <= 0xFFFF)
            return true;
        m_client.SetLastError(TMivoClient::ErrIllParamVal);
        return false;
    }
    bool checkedHandle(int32_t handle)
    {
        // Keeps the uint8_t cast exact: a handle of 257 would otherwise reach handle 1. As with
        // the parameter numbers, the refusal is left in LastError and the method returns false.
        if (handle >= 0 && handle <= 255)
            return true;
        m_client.SetLastError(TMivoClient::ErrIllParamVal);
        return false;
    }
    static Variant toVariant(const QVariant &v)
    {
        // No value becomes an empty variant and not 0, so a script can tell a missing result from
        // a zero.
        if (!v.isValid())
            return Variant();
        if (v.typeId() == QMetaType::QString)
            return Variant(v.toString());
        // Whatever is not text leaves as a signed 32-bit number, the integer type scripts handle
        // best. Unsigned values above 2147483647 therefore do not appear as positive numbers.
        return Variant(int32_t(v.toInt()));
    }
    // A parameter value as the client core takes it: text stays text (string
    // parameters, or a number in text form), anything that converts to a
    // 32-bit number (signed or not) is that number, and everything else
    // (objects, arrays, Nothing) is no value, which the core refuses as an
    // illegal parameter value instead of raising a type mismatch.
    static QVariant toQVariant(const Variant &value)
    {
        const Variant v = value.dereferenced();
        // Tested before the conversion to a number. Otherwise a text such as "0012" would become
        // 12 and a string parameter would lose its exact wording.
        if (v.vt() == VT_BSTR)
            return QVariant(v.toString());
        Variant n;
        // Converted to 64 bits first, so that the signed and the unsigned 32-bit range both fit:
        // -1 and 4294967295 pass the test below, 4294967296 does not. A direct conversion to VT_I4
        // would already refuse 4294967295.
        if (FAILED(v.changeType(n, VT_I8)))
            return QVariant();
        const int64_t i = n.toInt64();
        if (i < INT32_MIN || i > int64_t(UINT32_MAX))
            return QVariant();
        return QVariant(qlonglong(i));
    }
    // Receives the core's events and passes them to the connected sinks. What object means depends
    // on the event: for the three client events it is ignored, for the others it has to be a
    // TMivoClientConnection or null, because the cast cannot check it.
    void fire(TMivoClientEvent event, void *object)
    {
        if (event == evClientRegister || event == evClientRemove || event == evFilterChanged) {
            IDispatch *self = static_cast<IMivoClient *>(this);
            // The event goes along in two forms: its number with an argument list, and a function
            // that calls the matching method of a typed sink. A new event needs both, and the two
            // must carry the same argument.
            m_events->fire<IMivoClientEvents>(event, {Variant(self)}, [&](IMivoClientEvents *sink) {
                if (event == evClientRegister)
                    sink->OnClientRegister(this);
                else if (event == evClientRemove)
                    sink->OnClientRemove(this);
                else
                    sink->OnFilterChanged(this);
            });
            return;
        }
        // The registry makes the automation object if no script has asked for this connection yet.
        // The local reference keeps it alive during the calls, even if a handler removes the
        // connection from the collection.
        ComPtr<IMivoClientConnection> c = m_reg.connection(static_cast<TMivoClientConnection *>(object));
        IDispatch *arg = c.get();
        m_events->fire<IMivoClientEvents>(event, {Variant(arg)}, [&](IMivoClientEvents *sink) {
            if (event == evClientConnect)
                sink->OnClientConnect(c.get());
            else if (event == evClientDisconnect)
                sink->OnClientDisconnect(c.get());
            else if (event == evHardwareReset)
                sink->OnHardwareReset(c.get());
        });
    }

    // Forwards identity and lifetime to the client that contains it and the measuring calls to the
    // core's meter. Asking this part for another interface gives the same answer as asking the
    // client, as COM requires of one object.
    struct TBusLoadPart final : _IMivoBusLoad {
        TMivoClientAuto &c;
        explicit TBusLoadPart(TMivoClientAuto &client) : c(client) {}
        HRESULT QueryInterface(const IID &iid, void **object) override { return c.QueryInterface(iid, object); }
        uint32_t AddRef() override { return c.AddRef(); }
        uint32_t Release() override { return c.Release(); }
        TBusLoad &meter() { return c.m_client.BusLoad(); }
        bool GetEnabled() override { return meter().GetEnabled(); }
        void SetEnabled(bool enabled) override
        {
            // Takes the client's lock, as Sample and Reset do, so that a change to the meter does
            // not run in the middle of another thread's work on the client.
            std::lock_guard lock(c.m_client.Lock());
            meter().SetEnabled(enabled);
        }
        void Sample() override
        {
            std::lock_guard lock(c.m_client.Lock());
            meter().Sample();
        }
        double GetValue() override { return meter().GetValue(); }
        uint32_t GetValueTime() override { return meter().GetValueTime(); }
        double GetPeakValue() override { return meter().GetPeakValue(); }
        uint64_t GetPeakTime() override { return meter().GetPeakTime(); }
        void Reset() override
        {
            std::lock_guard lock(c.m_client.Lock());
            meter().Reset();
        }
        void ResetPeakValue() override { meter().ResetPeakValue(); }
    };

    // Declared first and so destroyed last: the part, the registry and the connection points are
    // gone by then, which is why the callback has to be cleared in the destructor.
    TMivoClient m_client;
    // Gets a reference to a client that is still being constructed. This works because the part
    // merely stores it, and it must not call the client from its constructor.
    TBusLoadPart m_busLoadPart{*this};
    TAutoRegistry m_reg;
    // A raw pointer with one reference counted by hand, null until Connections() is first called.
    // The same holds for m_messages.
    TAutoMivoClientConnections *m_connections = nullptr;
    TAutoMivoMessages *m_messages = nullptr;
    TConnectionPoints m_points;
    // Set in the constructor from m_points.add and used by fire() without a test, so it has to be
    // valid before the first event.
    TConnectionPoint *m_events = nullptr;
};

// Finds or makes the automation object of a core connection. One core object always maps to one
// automation object while its entry exists, and Remove relies on that when it compares pointers.
// Null passes through, so callers can hand in a lookup result unchecked.
ComPtr<IMivoClientConnection> TAutoRegistry::connection(TMivoClientConnection *c)
{
    if (!c)
        return nullptr;
    auto it = connections.find(c);
    if (it == connections.end()) {
        auto *a = new TAutoMivoClientConnection(c, this);
        // The map's own reference, taken before the pointer is stored. The object thus stays alive
        // between two uses by scripts and is the same one next time.
        a->ObjAddRef();
        // Lets the core connection reach its automation object. removeConnection resets it
        // together with the map entry, and the two must stay in step.
        c->AutoObject = a;
        it = connections.emplace(c, a).first;
    }
    return ComPtr<IMivoClientConnection>(it->second);
}

// Works like connection(), but sets no back pointer in the core message. Entries stay until the
// client's destructor, so a message must keep its address for that long: the map knows it by
// nothing else.
ComPtr<IMivoMessage> TAutoRegistry::message(TMivoMessage *m)
{
    if (!m)
        return nullptr;
    auto it = messages.find(m);
    if (it == messages.end()) {
        auto *a = new TAutoMivoMessage(m, this);
        a->ObjAddRef();
        it = messages.emplace(m, a).first;
    }
    return ComPtr<IMivoMessage>(it->second);
}

// This and the functions after it stand below TMivoClientAuto because they use its members, and
// their classes see only a forward declaration of it.
ComPtr<IMivoClientConnections> TAutoMivoClientConnection::Collection()
{
    return m_reg ? m_reg->client->Connections() : nullptr;
}
ComPtr<IMivoClient> TAutoMivoClientConnection::Parent()
{
    return m_reg ? ComPtr<IMivoClient>(static_cast<IMivoClient *>(m_reg->client)) : nullptr;
}
ComPtr<IMivoMessages> TAutoMivoMessage::Collection() { return m_reg ? m_reg->client->Messages() : nullptr; }
ComPtr<IMivoClient> TAutoMivoMessage::Parent()
{
    return m_reg ? ComPtr<IMivoClient>(static_cast<IMivoClient *>(m_reg->client)) : nullptr;
}
ComPtr<IMivoClient> TAutoMivoClientConnections::Parent()
{
    // Tests m_owner and not m_reg, since clearOwner of the two collections leaves m_reg set to a
    // registry that may be gone.
    return m_owner ? ComPtr<IMivoClient>(static_cast<IMivoClient *>(m_reg->client)) : nullptr;
}
ComPtr<IMivoClient> TAutoMivoMessages::Parent()
{
    return m_owner ? ComPtr<IMivoClient>(static_cast<IMivoClient *>(m_reg->client)) : nullptr;
}

// Finds the core connection behind a script's object. The map is keyed by the core pointer, so the
// search runs over the values. An object of another client, or one already removed, matches
// nothing and the call does nothing.
void TAutoMivoClientConnections::Remove(IMivoClientConnection *connection)
{
    if (!m_owner || !connection)
        return;
    std::lock_guard lock(m_owner->Lock());
    for (auto &[core, a] : m_reg->connections)
        if (static_cast<IMivoClientConnection *>(a) == connection) {
            m_reg->client->removeConnection(core);
            // Must follow at once: removeConnection has erased the entry the loop stands on, so
            // going on to the next one would use an invalid iterator.
            return;
        }
}

// Handed to the repository as a callback, which fills in the texts of the client, the dialog, the
// messages and the bit rates. A further unit with texts of its own has to be added here.
void addModuleStrings(TzentResourceStrings &s)
{
    TMivoClient::AddStrings(s);
    TNetConnectDlg::AddStrings(s);
    AddMsgBuffStrings(s);
    AddBitrateStrings(s);
}

void registerClasses(TComServer &server)
{
    // The initialiser of a static local runs once, even if this function is called again or from
    // two threads. The texts and the dialog are therefore registered a single time.
    static const bool texts = [] {
        ResourceStringsRepository().RegisterStrings(addModuleStrings);
        // Hands the core a function to call for its connect dialog, so the core client need not
        // know the dialog class itself.
        SetNetConnectDialog(&TNetConnectDlg::Execute);
        return true;
    }();
    (void)texts;
    // Outside the block above, because the class has to be added to whichever server object is
    // passed in. The program identifier appears twice, for the registration and for the creator,
    // and both must agree.
    server.addClass({CLSID_MivoClient, QStringLiteral("Mivo4.MivoClient"), QStringLiteral("MivoClient Object"),
                     automationCreator<TMivoClientAuto>(QStringLiteral("Mivo4.MivoClient"), IID_IMivoClient)});
}

} // namespace

// Stands outside the unnamed namespace, because names inside it have internal linkage and could
// not be exported. registerClasses is still visible here, being in the same file.
VELTRIX_COM_SERVER_EXPORTS(registerClasses)

#include "Mivo4Server.moc"
