#include "veltrix/connections/XmtMsgAuto.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"

#include "common/automation/Enum_Impl.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <algorithm>

namespace {

IConnectionSymbols *symbolsOf(const TXmtMsg &row)
{
    return row.Connection() ? row.Connection()->Symbols() : nullptr;
}

bool sameData(const TMsgBuff &a, const TMsgBuff &b)
{
    return a.DataLength() == b.DataLength() &&
           std::equal(a.GetDataPointer(), a.GetDataPointer() + a.DataLength(), b.GetDataPointer());
}

} // namespace

// ---- TAutoXmtMessage ----

TAutoXmtMessage::TAutoXmtMessage(TXmtMsg *row)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTTransmitMessage), m_row(row), m_base(row->AutoObject())
{
    m_base->ObjAddRef();
}

TAutoXmtMessage::~TAutoXmtMessage() { m_base->ObjRelease(); }

void TAutoXmtMessage::runOnMain(const std::function<void(TXmtMsg &)> &work)
{
    platform::MainThread::run([this, &work] {
        // The row may have gone while the call waited for the main thread.
        if (TXmtMsg *r = row())
            work(*r);
    });
}

ComPtr<IVTApplication> TAutoXmtMessage::Application() { return m_base->Application(); }

ComPtr<IVTMessages> TAutoXmtMessage::Collection()
{
    TXmtMsg *r = row();
    TXmtMessages *list = r ? r->CurrentList() : nullptr;
    return list ? ComPtr<IVTMessages>(static_cast<IVTMessages *>(list->TransmitAutoObject())) : nullptr;
}

ComPtr<IVTConnection> TAutoXmtMessage::Connection() { return m_base->Connection(); }
void TAutoXmtMessage::setConnection(IVTConnection *value) { m_base->setConnection(value); }
int32_t TAutoXmtMessage::ID() { return m_base->ID(); }
void TAutoXmtMessage::setID(int32_t value) { m_base->setID(value); }
int32_t TAutoXmtMessage::MsgType() { return m_base->MsgType(); }
void TAutoXmtMessage::setMsgType(int32_t value) { m_base->setMsgType(value); }
int32_t TAutoXmtMessage::DataLength() { return m_base->DataLength(); }
void TAutoXmtMessage::setDataLength(int32_t value) { m_base->setDataLength(value); }
int32_t TAutoXmtMessage::DLC() { return m_base->DLC(); }
void TAutoXmtMessage::setDLC(int32_t value) { m_base->setDLC(value); }
int32_t TAutoXmtMessage::Data(int32_t index) { return m_base->Data(index); }
void TAutoXmtMessage::setData(int32_t index, int32_t value) { m_base->setData(index, value); }
int64_t TAutoXmtMessage::Data64() { return m_base->Data64(); }
void TAutoXmtMessage::setData64(int64_t value) { m_base->setData64(value); }
QByteArray TAutoXmtMessage::DataArray() { return m_base->DataArray(); }
void TAutoXmtMessage::setDataArray(const QByteArray &value) { m_base->setDataArray(value); }
Variant TAutoXmtMessage::DataVariant() { return m_base->DataVariant(); }
void TAutoXmtMessage::setDataVariant(const Variant &value) { m_base->setDataVariant(value); }
int32_t TAutoXmtMessage::Timestamp() { return m_base->Timestamp(); }
int32_t TAutoXmtMessage::EventCount() { return m_base->EventCount(); }
ComPtr<IVTSymbol> TAutoXmtMessage::Symbol() { return m_base->Symbol(); }
ComPtr<IVTMultiplexer> TAutoXmtMessage::Multiplexer() { return m_base->Multiplexer(); }
int64_t TAutoXmtMessage::Timestamp64() { return m_base->Timestamp64(); }
double TAutoXmtMessage::TimestampAbs() { return m_base->TimestampAbs(); }
QString TAutoXmtMessage::TimestampAbsString() { return m_base->TimestampAbsString(); }
void TAutoXmtMessage::BeginUpdate() { m_base->BeginUpdate(); }
void TAutoXmtMessage::EndUpdate() { m_base->EndUpdate(); }
int32_t TAutoXmtMessage::PGN() { return m_base->PGN(); }
void TAutoXmtMessage::setPGN(int32_t value) { m_base->setPGN(value); }
int32_t TAutoXmtMessage::Priority() { return m_base->Priority(); }
void TAutoXmtMessage::setPriority(int32_t value) { m_base->setPriority(value); }
int32_t TAutoXmtMessage::SourceAddress() { return m_base->SourceAddress(); }
void TAutoXmtMessage::setSourceAddress(int32_t value) { m_base->setSourceAddress(value); }
int32_t TAutoXmtMessage::DestinationAddress() { return m_base->DestinationAddress(); }
void TAutoXmtMessage::setDestinationAddress(int32_t value) { m_base->setDestinationAddress(value); }

int32_t TAutoXmtMessage::CycleTime()
{
    TXmtMsg *r = row();
    return r ? int32_t(r->CycleTime() / 1000) : 0;
}

void TAutoXmtMessage::setCycleTime(int32_t value)
{
    runOnMain([value](TXmtMsg &r) { r.SetCycleTimeMillis(uint32_t(std::max(value, 0))); });
}

bool TAutoXmtMessage::IsPaused()
{
    TXmtMsg *r = row();
    return r && r->IsPaused();
}

void TAutoXmtMessage::setIsPaused(bool value)
{
    runOnMain([value](TXmtMsg &r) { r.SetIsPaused(value); });
}

int32_t TAutoXmtMessage::LastError()
{
    TXmtMsg *r = row();
    return r ? r->LastError() : 0;
}

VtErrorType TAutoXmtMessage::LastErrorType()
{
    TXmtMsg *r = row();
    return VtErrorType(r ? r->LastErrorType() : 0);
}

bool TAutoXmtMessage::Write(int32_t timestamp)
{
    bool ok = false;
    runOnMain([&](TXmtMsg &r) {
        TConnection *c = r.Connection();
        if (c && c->Enabled() && !c->ListenOnly())
            r.SetNextSendTime(uint64_t(uint32_t(timestamp)) * 1000);
        TXmtMessages *list = r.CurrentList();
        if (!list && r.List()) {
            // A row removed while a client still held it goes back into its list.
            list = r.List();
            list->AddMessage(&r);
        }
        ok = list && list->WriteMsg(&r);
    });
    return ok;
}

QString TAutoXmtMessage::Creator()
{
    TXmtMsg *r = row();
    return r ? r->Creator() : QString();
}

void TAutoXmtMessage::setCreator(const QString &value)
{
    runOnMain([&value](TXmtMsg &r) { r.SetCreator(value); });
}

QString TAutoXmtMessage::Comment()
{
    TXmtMsg *r = row();
    return r ? r->Comment() : QString();
}

void TAutoXmtMessage::setComment(const QString &value)
{
    runOnMain([&value](TXmtMsg &r) { r.SetComment(value); });
}

// The variables decode the row's data on the main thread, where the row and
// its multiplexer change, so a reader never sees a half-written frame.
double TAutoXmtMessage::VariableValue(const QString &name)
{
    double value = 0;
    runOnMain([&](TXmtMsg &r) {
        IConnectionSymbols *symbols = symbolsOf(r);
        if (!symbols || !r.Multiplexer() || !symbols->VariableValue(r.Multiplexer(), name, r.MsgBuff(), value))
            value = 0;
    });
    return value;
}

void TAutoXmtMessage::setVariableValue(const QString &name, double value)
{
    runOnMain([&](TXmtMsg &r) {
        IConnectionSymbols *symbols = symbolsOf(r);
        if (!symbols || !r.Multiplexer())
            return;
        TMsgBuff msg(r.MsgBuff());
        if (symbols->SetVariableValue(r.Multiplexer(), name, msg, value) && !sameData(msg, r.MsgBuff())) {
            r.MsgBuffRef().SetData(&msg);
            r.DataChanged();
        }
    });
}

QString TAutoXmtMessage::VariableStringValue(const QString &name)
{
    QString text;
    runOnMain([&](TXmtMsg &r) {
        IConnectionSymbols *symbols = symbolsOf(r);
        if (!symbols || !r.Multiplexer() || !symbols->VariableText(r.Multiplexer(), name, r.MsgBuff(), text))
            text.clear();
    });
    return text;
}

void TAutoXmtMessage::setVariableStringValue(const QString &name, const QString &value)
{
    runOnMain([&](TXmtMsg &r) {
        IConnectionSymbols *symbols = symbolsOf(r);
        if (!symbols || !r.Multiplexer())
            return;
        TMsgBuff msg(r.MsgBuff());
        if (symbols->SetVariableText(r.Multiplexer(), name, msg, value)) {
            r.MsgBuffRef().SetData(&msg);
            r.DataChanged();
        }
    });
}

int32_t TAutoXmtMessage::RepetitionCount()
{
    TXmtMsg *r = row();
    return r ? int32_t(r->RepetitionCount()) : 0;
}

void TAutoXmtMessage::setRepetitionCount(int32_t value)
{
    if (TXmtMsg *r = row(); r && value >= 0)
        r->SetRepetitionCount(uint32_t(value));
}

int32_t TAutoXmtMessage::StartDelay()
{
    TXmtMsg *r = row();
    return r ? int32_t(r->StartDelay() / 1000) : 0;
}

void TAutoXmtMessage::setStartDelay(int32_t value)
{
    if (TXmtMsg *r = row(); r && value >= 0)
        r->SetStartDelay(uint64_t(value) * 1000);
}

// ---- TAutoXmtMessages ----

TAutoXmtMessages::TAutoXmtMessages(TXmtMessages *list)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTTransmitMessagesEx), m_list(list)
{
}

ComPtr<IVTMessage> TAutoXmtMessages::Item(int32_t index)
{
    ComPtr<IVTMessage> result;
    platform::MainThread::run([&] {
        TXmtMessages *list = m_list.load();
        if (list && index >= 1 && index <= list->RowCount())
            result = ComPtr<IVTMessage>(list->XmtRow(index - 1)->TransmitInterface());
    });
    return result;
}

ComPtr<IVTApplication> TAutoXmtMessages::Application() { return ConnectionsHost().ApplicationObject(); }

ComPtr<IDispatch> TAutoXmtMessages::Parent()
{
    TConnections *all = TConnections::Instance();
    TXmtMessages *list = m_list.load();
    return list && list->IsConnectionsList() && all ? ComPtr<IDispatch>(static_cast<IVTConnections *>(all->AutoObject()))
                                                    : nullptr;
}

int32_t TAutoXmtMessages::Count()
{
    TXmtMessages *list = m_list.load();
    return list ? list->Count() : 0;
}

void TAutoXmtMessages::Clear()
{
    platform::MainThread::run([this] {
        if (TXmtMessages *list = m_list.load())
            list->ClearAll();
    });
}

ComPtr<IVTMessage> TAutoXmtMessages::Add()
{
    ComPtr<IVTMessage> result;
    platform::MainThread::run([&] {
        TXmtMessages *list = m_list.load();
        if (!list)
            return;
        TMsgBuff empty;
        if (TXmtMsg *row = list->UpdateMsg(nullptr, empty, mtType | mtLen | mtData))
            result = ComPtr<IVTMessage>(row->TransmitInterface());
    });
    return result;
}

ComPtr<IUnknown> TAutoXmtMessages::NewEnum()
{
    QList<IVTMessage *> items;
    platform::MainThread::run([&] {
        if (TXmtMessages *list = m_list.load())
            for (int i = 0; i < list->RowCount(); ++i)
                items << list->XmtRow(i)->TransmitInterface();
    });
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTMessages *>(this), items).get());
}

ComPtr<IVTMessages> TAutoXmtMessages::resultOf(const std::function<bool(TXmtMsg &)> &test)
{
    // A search result holds its rows without owning them, like the other collections.
    auto found = std::make_unique<TMessages>(nullptr);
    found->SetOwnsObjects(false);
    TMessages *raw = found.get();
    platform::MainThread::run([&] {
        if (TXmtMessages *list = m_list.load())
            list->ForEachStored([&](TBaseMessage *r) {
                if (test(*static_cast<TXmtMsg *>(r)))
                    raw->AddMessage(r);
            });
    });
    auto *face = new TAutoMessages(raw, false, std::move(found));
    face->setCountedObject(true);
    return ComPtr<IVTMessages>(static_cast<IVTMessages *>(face));
}

ComPtr<IVTMessages> TAutoXmtMessages::FindID(int32_t canId)
{
    return resultOf([canId](TXmtMsg &r) { return int32_t(r.CanId()) == canId; });
}

ComPtr<IVTMessages> TAutoXmtMessages::FindSymbol(IVTSymbol *symbol)
{
    return resultOf([symbol](TXmtMsg &r) {
        return symbol && r.Symbol() && sameObject(ReceiveSeams().symbolAutoObject ? ReceiveSeams().symbolAutoObject(r.Symbol()).get()
                                                                                   : nullptr,
                                                  symbol);
    });
}

ComPtr<IVTMessages> TAutoXmtMessages::FindMultiplexer(IVTMultiplexer *mux)
{
    return resultOf([mux](TXmtMsg &r) {
        return mux && r.Multiplexer() &&
               sameObject(ReceiveSeams().multiplexerAutoObject ? ReceiveSeams().multiplexerAutoObject(r.Multiplexer()).get()
                                                               : nullptr,
                          mux);
    });
}

void TAutoXmtMessages::Remove(IVTMessage *message)
{
    TXmtMessages *list = m_list.load();
    if (!list || !message)
        return;
    // Found under the list's lock, deleted on the main thread after the lock
    // is released: the row's destructor takes that lock again.
    TBaseMessage *found = nullptr;
    list->ForEachStored([&](TBaseMessage *r) {
        auto *x = static_cast<TXmtMsg *>(r);
        if (!found && x->ExistingTransmitInterface() && sameObject(x->ExistingTransmitInterface(), message))
            found = r;
    });
    if (!found)
        return;
    platform::MainThread::run([this, found] {
        TXmtMessages *l = m_list.load();
        if (!l)
            return;
        bool present = false;
        l->ForEachStored([&](TBaseMessage *r) { present = present || r == found; });
        if (present)
            l->DeleteMsg(found);
    });
}

void TAutoXmtMessages::PauseAll()
{
    platform::MainThread::run([this] {
        if (TXmtMessages *list = m_list.load())
            list->PauseAll();
    });
}

void TAutoXmtMessages::ResumeAll()
{
    platform::MainThread::run([this] {
        if (TXmtMessages *list = m_list.load())
            list->ResumeAll();
    });
}

void TAutoXmtMessages::RegisterCallback(IVTTransmitCallback *callback, VtTransmitCallbackMask mask)
{
    platform::MainThread::run([&] {
        if (TXmtMessages *list = m_list.load(); list && callback)
            list->Callbacks().Register(callback, uint32_t(mask));
    });
}

void TAutoXmtMessages::UnregisterCallback(IVTTransmitCallback *callback)
{
    platform::MainThread::run([&] {
        if (TXmtMessages *list = m_list.load(); list && callback)
            list->Callbacks().Unregister(callback);
    });
}
