#include "veltrix/connections/XmtMsgAuto.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/XmtProperties.h"

#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "platform/com/OleException.h"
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

TAutoXmtMessage::TAutoXmtMessage(TXmtMsg *row) : TAutoMessageFace(row, IID_IVTTransmitMessage) {}

TXmtMsg *TAutoXmtMessage::row() const { return static_cast<TXmtMsg *>(TAutoMessageFace::row()); }

void TAutoXmtMessage::runOnRow(const std::function<void(TXmtMsg &)> &work)
{
    runOnMain([&work](TBaseMessage &r) { work(static_cast<TXmtMsg &>(r)); });
}

ComPtr<IVTMessages> TAutoXmtMessage::Collection()
{
    TXmtMsg *r = row();
    TXmtMessages *list = r ? r->CurrentList() : nullptr;
    return list ? ComPtr<IVTMessages>(static_cast<IVTMessages *>(list->TransmitAutoObject())) : nullptr;
}

int32_t TAutoXmtMessage::CycleTime()
{
    TXmtMsg *r = row();
    return r ? int32_t(r->CycleTime() / 1000) : 0;
}

void TAutoXmtMessage::setCycleTime(int32_t value)
{
    runOnRow([value](TXmtMsg &r) { r.SetCycleTimeMillis(uint32_t(std::max(value, 0))); });
}

bool TAutoXmtMessage::IsPaused()
{
    TXmtMsg *r = row();
    return r && r->IsPaused();
}

void TAutoXmtMessage::setIsPaused(bool value)
{
    runOnRow([value](TXmtMsg &r) { r.SetIsPaused(value); });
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
    runOnRow([&](TXmtMsg &r) {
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
    runOnRow([&value](TXmtMsg &r) { r.SetCreator(value); });
}

QString TAutoXmtMessage::Comment()
{
    TXmtMsg *r = row();
    return r ? r->Comment() : QString();
}

void TAutoXmtMessage::setComment(const QString &value)
{
    runOnRow([&value](TXmtMsg &r) { r.SetComment(value); });
}

// The variables are read (by the shared face) and written on the main thread,
// where the row and its multiplexer change, so a reader never sees a
// half-written frame.
void TAutoXmtMessage::setVariableValue(const QString &name, double value)
{
    runOnRow([&](TXmtMsg &r) {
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

void TAutoXmtMessage::setVariableStringValue(const QString &name, const QString &value)
{
    runOnRow([&](TXmtMsg &r) {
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

ComPtr<IVTProperties> TAutoXmtMessages::Properties()
{
    ComPtr<IVTProperties> result;
    platform::MainThread::run([&] {
        TXmtMessages *list = m_list.load();
        if (!list)
            return;
        ComPtr<IVTApplication> app = ConnectionsHost().ApplicationObject();
        ComPtr<TProperties> set = TransmitListPropertySet(*list, app.get());
        result = ComPtr<IVTProperties>(static_cast<IVTProperties *>(set.get()));
    });
    if (!result)
        throw EOleSysError(RPC_E_DISCONNECTED, QStringLiteral("The transmit list has been removed"));
    return result;
}

void TAutoXmtMessages::BeginUpdateProperties()
{
    platform::MainThread::run([this] {
        if (TXmtMessages *list = m_list.load())
            list->BeginUpdate();
    });
}

void TAutoXmtMessages::EndUpdateProperties()
{
    platform::MainThread::run([this] {
        if (TXmtMessages *list = m_list.load())
            list->EndUpdate();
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
