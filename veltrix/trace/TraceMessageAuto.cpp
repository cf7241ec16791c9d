#include "veltrix/trace/TraceMessageAuto.h"

#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerAuto.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/automation/Enum_Impl.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Symbols.h"
#include "typelibs/Veltrix6/TypeLib.h"

// ---- one message ----

TAutoTraceMessage::TAutoTraceMessage(std::unique_ptr<TTraceMessage> message, TAutoTraceMessages *owner)
    : TAutoMessageFace(message.get(), IID_IVTTraceMessage), m_message(std::move(message)), m_owner(owner)
{
    if (owner && owner->isAttached())
        m_keepOwner = ComPtr<IVTMessages>(static_cast<IVTMessages *>(owner));
}

TAutoTraceMessage::~TAutoTraceMessage() { detach(); }

ComPtr<IVTTraceMessage> TAutoTraceMessage::Create(std::unique_ptr<TTraceMessage> message, TAutoTraceMessages *owner)
{
    if (!message)
        return nullptr;
    auto *face = new TAutoTraceMessage(std::move(message), owner);
    face->setCountedObject(true);
    return ComPtr<IVTTraceMessage>(static_cast<IVTTraceMessage *>(face));
}

void TAutoTraceMessage::onMessage(const std::function<void(TTraceMessage &)> &work)
{
    runOnMain([&work](TBaseMessage &r) { work(static_cast<TTraceMessage &>(r)); });
}

ComPtr<IVTMessages> TAutoTraceMessage::Collection()
{
    return m_owner ? ComPtr<IVTMessages>(static_cast<IVTMessages *>(m_owner)) : nullptr;
}

double TAutoTraceMessage::TimestampAbs() { return message()->TimestampAbs(); }
QString TAutoTraceMessage::TimestampAbsString() { return message()->TimestampAbsString(); }
VtTraceEntryType TAutoTraceMessage::Type() { return message()->Type(); }
bool TAutoTraceMessage::IsReceived() { return message()->IsReceived(); }
void TAutoTraceMessage::setIsReceived(bool value)
{
    onMessage([value](TTraceMessage &m) { m.SetIsReceived(value); });
}

// The entry's own symbols decode its variables: a loaded trace has no connection rows,
// so the bus's symbols are asked, not the message's connection.
double TAutoTraceMessage::VariableValue(const QString &name)
{
    double value = 0.0;
    onMessage([&](TTraceMessage &m) { value = m.VariableValue(name); });
    return value;
}

QString TAutoTraceMessage::VariableStringValue(const QString &name)
{
    QString text;
    onMessage([&](TTraceMessage &m) { text = m.VariableText(name); });
    return text;
}

void TAutoTraceMessage::setVariableValue(const QString &name, double value)
{
    onMessage([&](TTraceMessage &m) { m.SetVariableValue(name, value); });
}

void TAutoTraceMessage::setVariableStringValue(const QString &name, const QString &value)
{
    onMessage([&](TTraceMessage &m) { m.SetVariableText(name, value); });
}

namespace {

template <class Intf, class Object>
ComPtr<Intf> faceOfObject(const std::function<ComPtr<IUnknown>(Object *)> &lookup, Object *object, const IID &iid)
{
    ComPtr<IUnknown> unknown = object && lookup ? lookup(object) : nullptr;
    ComPtr<Intf> face;
    if (unknown)
        unknown->QueryInterface(iid, face.putVoid());
    return face;
}

} // namespace

ComPtr<IVTSymbol> TAutoTraceMessage::Symbol()
{
    TSymbol *symbol = nullptr;
    onMessage([&](TTraceMessage &m) { symbol = m.Symbol(); });
    return faceOfObject<IVTSymbol>(ReceiveSeams().symbolAutoObject, symbol, IID_IVTSymbol);
}

ComPtr<IVTMultiplexer> TAutoTraceMessage::Multiplexer()
{
    TMultiplexer *mux = nullptr;
    onMessage([&](TTraceMessage &m) { mux = m.Multiplexer(); });
    return faceOfObject<IVTMultiplexer>(ReceiveSeams().multiplexerAutoObject, mux, IID_IVTMultiplexer);
}

QString TAutoTraceMessage::Comment() { return message()->Comment(); }
void TAutoTraceMessage::setComment(const QString &value)
{
    onMessage([&value](TTraceMessage &m) { m.SetComment(value); });
}
QString TAutoTraceMessage::ErrorText() { return message()->ErrorText(); }
bool TAutoTraceMessage::IsTimeout() { return message()->IsTimeout(); }
void TAutoTraceMessage::setIsTimeout(bool value)
{
    onMessage([value](TTraceMessage &m) { m.SetIsTimeout(value); });
}
bool TAutoTraceMessage::IsMinIntervalError() { return message()->IsMinIntervalError(); }
void TAutoTraceMessage::setIsMinIntervalError(bool value)
{
    onMessage([value](TTraceMessage &m) { m.SetIsMinIntervalError(value); });
}

// ---- the collection ----

TAutoTraceMessages::TAutoTraceMessages(TAutoTracer *tracerFace, std::unique_ptr<TTraceMessages> model)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTMessages), m_tracerFace(tracerFace), m_model(std::move(model))
{
    if (tracerFace)
        m_keepTracer = ComPtr<IVTTracer>(static_cast<IVTTracer *>(tracerFace));
}

TAutoTraceMessages::~TAutoTraceMessages()
{
    for (const ComPtr<IVTTraceMessage> &m : m_held)
        static_cast<TAutoTraceMessage *>(m.get())->leaveOwner();
}

ComPtr<IVTMessages> TAutoTraceMessages::Create(TAutoTracer *tracerFace)
{
    TTracer *tracer = tracerFace ? tracerFace->tracer() : nullptr;
    if (!tracer)
        return nullptr;
    auto *face = new TAutoTraceMessages(tracerFace, std::make_unique<TTraceMessages>(tracer));
    face->setCountedObject(true);
    return ComPtr<IVTMessages>(static_cast<IVTMessages *>(face));
}

TTraceMessages *TAutoTraceMessages::model() const
{
    if (m_tracerFace && !m_tracerFace->tracer())
        return nullptr;
    return m_model.get();
}

ComPtr<IVTMessage> TAutoTraceMessages::faceOf(std::unique_ptr<TTraceMessage> message)
{
    return ComPtr<IVTMessage>(TAutoTraceMessage::Create(std::move(message), this));
}

ComPtr<IVTMessages> TAutoTraceMessages::detachedResult(std::unique_ptr<TTraceMessages> found)
{
    auto *face = new TAutoTraceMessages(nullptr, std::move(found));
    face->setCountedObject(true);
    ComPtr<IVTMessages> result(static_cast<IVTMessages *>(face));
    for (auto &m : face->m_model->TakeHeld())
        face->m_held.push_back(TAutoTraceMessage::Create(std::move(m), face));
    return result;
}

ComPtr<IVTMessage> TAutoTraceMessages::Item(int32_t index)
{
    if (!isAttached())
        return index >= 1 && index <= int32_t(m_held.size()) ? ComPtr<IVTMessage>(m_held[size_t(index - 1)]) : nullptr;
    TTraceMessages *m = model();
    return m ? faceOf(m->Item(index)) : nullptr;
}

ComPtr<IVTApplication> TAutoTraceMessages::Application() { return ConnectionsHost().ApplicationObject(); }

ComPtr<IDispatch> TAutoTraceMessages::Parent()
{
    return m_keepTracer ? ComPtr<IDispatch>(static_cast<IDispatch *>(m_keepTracer.get())) : nullptr;
}

int32_t TAutoTraceMessages::Count()
{
    if (!isAttached())
        return int32_t(m_held.size());
    TTraceMessages *m = model();
    return m ? m->Count() : 0;
}

void TAutoTraceMessages::Clear()
{
    if (!isAttached())
        return;
    platform::MainThread::run([this] {
        if (TTraceMessages *m = model())
            m->Clear();
    });
}

ComPtr<IVTMessage> TAutoTraceMessages::Add()
{
    uint64_t micros = 0;
    if (!isAttached() || !ConnectionsHost().GetSystemTime(&micros))
        return nullptr;
    std::unique_ptr<TTraceMessage> added;
    platform::MainThread::run([&] {
        if (TTraceMessages *m = model())
            added = m->Add(micros);
    });
    return added ? faceOf(std::move(added)) : nullptr;
}

ComPtr<IUnknown> TAutoTraceMessages::NewEnum()
{
    QList<IVTMessage *> items;
    std::vector<ComPtr<IVTMessage>> keep;
    if (!isAttached()) {
        for (const ComPtr<IVTTraceMessage> &m : m_held)
            items << m.get();
    } else if (TTraceMessages *m = model()) {
        for (auto &message : m->Snapshot()) {
            keep.push_back(faceOf(std::move(message)));
            items << keep.back().get();
        }
    }
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTMessages *>(this), items).get());
}

ComPtr<IVTMessages> TAutoTraceMessages::FindID(int32_t canId)
{
    if (!isAttached())
        return nullptr;
    TTraceMessages *m = model();
    if (!m)
        return detachedResult(std::make_unique<TTraceMessages>(0, 0.0));
    return detachedResult(m->FindID(uint32_t(canId)));
}

ComPtr<IVTMessages> TAutoTraceMessages::findSymbol(const QString &symbolName, const QString &muxName)
{
    if (!isAttached())
        return nullptr;
    TTraceMessages *m = model();
    if (!m)
        return detachedResult(std::make_unique<TTraceMessages>(0, 0.0));
    std::unique_ptr<TTraceMessages> found;
    platform::MainThread::run([&] { found = m->FindSymbol(symbolName, muxName); });
    return detachedResult(std::move(found));
}

ComPtr<IVTMessages> TAutoTraceMessages::FindSymbol(IVTSymbol *symbol)
{
    return findSymbol(symbol ? symbol->Name() : QString(), QString());
}

// A multiplexer is found through its parent symbol's name and its own.
ComPtr<IVTMessages> TAutoTraceMessages::FindMultiplexer(IVTMultiplexer *mux)
{
    QString symbolName, muxName;
    if (mux) {
        muxName = mux->Name();
        ComPtr<IDispatch> parent = mux->Parent();
        ComPtr<IVTSymbol> symbol;
        if (parent && SUCCEEDED(parent->QueryInterface(IID_IVTSymbol, symbol.putVoid())) && symbol)
            symbolName = symbol->Name();
    }
    return findSymbol(muxName.isEmpty() ? QString() : symbolName, muxName);
}

void TAutoTraceMessages::Remove(IVTMessage *message) { (void)message; }

HRESULT TAutoTraceMessages::FindTimestamp(double dateTime, int32_t *index)
{
    if (!index)
        return E_POINTER;
    TTraceMessages *m = isAttached() ? model() : nullptr;
    *index = m ? m->FindTimestamp(dateTime) : -1;
    return S_OK;
}
