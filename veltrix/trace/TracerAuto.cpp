/*
 * Turns the calls of automation clients into calls on one TTracer. A read loads the tracer pointer
 * once and answers from it, or gives a fixed fallback when the pointer is null. A change goes
 * through onMain, which loads the pointer again on the main thread, so no lock is taken here.
 * Documents, filters and filtered copies come from the hooks in TTracerAutoHost, and each hook is
 * tested before it is called.
 */
#include "veltrix/trace/TracerAuto.h"

#include "veltrix/trace/TraceMessageAuto.h"

#include "veltrix/trace/Tracer.h"

#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

TTracerAutoHost &TTracerAutoHost::Instance()
{
    // C++ lets only one thread build the host on first use. Its hooks start empty, and calling an
    // empty std::function throws, hence the tests in the methods below.
    static TTracerAutoHost host;
    return host;
}

TAutoTracer::TAutoTracer(TTracer *tracer) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTTracer), m_tracer(tracer) {}

// The property set comes through a provider of the program's, beside the tracer's dispatch.
HRESULT TAutoTracer::QueryInterface(const IID &iid, void **object)
{
    const auto &provider = TTracerAutoHost::Instance().propertiesProvider;
    if (iid == IID_IVTPropertiesProvider && object && provider) {
        // The hook's object is held by an owning pointer that lets go on return; the client's own
        // reference is the one the inner QueryInterface adds.
        ComPtr<IUnknown> made = provider(this);
        *object = nullptr;
        return made ? made->QueryInterface(iid, object) : E_NOINTERFACE;
    }
    return TAutoIntfObjectEx::QueryInterface(iid, object);
}

// A new collection per call: it reads the tracer's buffer on demand.
ComPtr<IVTMessages> TAutoTracer::Messages() { return TAutoTraceMessages::Create(this); }

// The pointer is loaded inside the main-thread call, not before it, so a detach that came first is
// seen and the work is dropped without an error. The work and the locals it captures are held by
// reference, which holds only because the caller waits; a queued call would read dead stack
// variables.
template <class F> void TAutoTracer::onMain(F work)
{
    platform::MainThread::run([this, &work] {
        if (TTracer *t = m_tracer.load())
            work(*t);
    });
}

ComPtr<IVTApplication> TAutoTracer::Application()
{
    auto &h = TTracerAutoHost::Instance();
    return h.application ? h.application() : nullptr;
}

ComPtr<IDispatch> TAutoTracer::Parent()
{
    const ComPtr<IVTApplication> app = Application();
    return app ? app.as<IDispatch>() : nullptr;
}

ComPtr<IVTDocument> TAutoTracer::Document()
{
    auto &h = TTracerAutoHost::Instance();
    // Loaded once, so that the test and the use see the same pointer; detach may null m_tracer
    // between two loads.
    TTracer *t = tracer();
    return t && h.document ? h.document(t) : nullptr;
}

VtTraceState TAutoTracer::TraceState()
{
    TTracer *t = tracer();
    return t ? t->State() : vtTraceStopped;
}

// Passes promptAllowed as false: a prompt would keep the waiting client blocked until someone
// answered it.
void TAutoTracer::Start() { onMain([](TTracer &t) { t.TraceStart(false); }); }
void TAutoTracer::Pause() { onMain([](TTracer &t) { t.TracePause(); }); }
void TAutoTracer::Stop() { onMain([](TTracer &t) { t.TraceStop(); }); }
void TAutoTracer::Play() { onMain([](TTracer &t) { t.TracePlay(); }); }

double TAutoTracer::StartTime()
{
    TTracer *t = tracer();
    return t ? t->StartDateTime() : 0.0;
}

QString TAutoTracer::Description()
{
    TTracer *t = tracer();
    return t ? t->Description() : QString();
}

void TAutoTracer::setDescription(const QString &value)
{
    onMain([&](TTracer &t) { t.SetDescription(value); });
}

ComPtr<IVTMessageFilter> TAutoTracer::Filter()
{
    auto &h = TTracerAutoHost::Instance();
    TTracer *t = tracer();
    if (!t || !t->Filter() || !h.filterObject)
        return nullptr;
    return h.filterObject(t->Filter()->Name());
}

void TAutoTracer::setFilter(IVTMessageFilter *value)
{
    auto &h = TTracerAutoHost::Instance();
    // The name is fetched on the calling thread, before the switch to the main thread. A null
    // filter gives an empty name, which takes the filter off.
    const QString name = value && h.filterName ? h.filterName(value) : QString();
    onMain([&](TTracer &t) {
        // During playback, running or paused, the request is dropped and the present filter stays.
        if (t.State() == vtTracePlaying || t.State() == vtTracePlaybackPaused || !h.setFilterName)
            return;
        const QString current = t.Filter() ? t.Filter()->Name() : QString();
        // Case does not count: with "Motor" in use, "MOTOR" changes nothing and the hook is not
        // called.
        if (current.compare(name, Qt::CaseInsensitive) != 0 || (current.isEmpty() != name.isEmpty()))
            h.setFilterName(&t, name);
    });
}

VtTraceBufferType TAutoTracer::BufferType()
{
    TTracer *t = tracer();
    return t ? VtTraceBufferType(t->BufferType()) : VtTraceBufferType(0);
}

void TAutoTracer::setBufferType(VtTraceBufferType value)
{
    const int v = int(value);
    // Tested before the cast, because by-name clients pass a plain int through setBufferTypeValue.
    if (v < 0 || v > 3)
        return;
    onMain([v](TTracer &t) {
        if (int(t.BufferType()) != v)
            t.SetBufferType(TCANLogBuffer::TBufferType(v));
    });
}

int32_t TAutoTracer::BufferSize()
{
    TTracer *t = tracer();
    // The size is unsigned but the interface is signed: 3000000000 is reported as 2147483647
    // instead of turning negative.
    return t ? int32_t(std::min<uint32_t>(t->BufferSize(), 0x7FFFFFFF)) : 0;
}

void TAutoTracer::setBufferSize(int32_t value)
{
    // Tested before the cast to unsigned, where -1 would become 4294967295 entries.
    if (value < 1)
        return;
    onMain([value](TTracer &t) {
        if (t.BufferSize() != uint32_t(value))
            t.SetBufferSize(uint32_t(value));
    });
}

int32_t TAutoTracer::FillingLevel()
{
    TTracer *t = tracer();
    if (!t)
        return 100;
    // A percentage exists only for linear and ring buffers with a size; the size test also
    // prevents a division by zero. The product is taken in 64 bits, since 50000000 entries times
    // 100 overflow 32 bits. The division truncates: 999 of 1000 entries give 99.
    if ((t->BufferType() == TCANLogBuffer::btLinear || t->BufferType() == TCANLogBuffer::btRing) && t->BufferSize() > 0)
        return int32_t(uint64_t(t->EntryCount()) * 100 / t->BufferSize());
    return 100;
}

bool TAutoTracer::FirstEntrySetsStartTime()
{
    TTracer *t = tracer();
    return t && t->FirstEntrySetsStartTime();
}

void TAutoTracer::setFirstEntrySetsStartTime(bool value)
{
    onMain([value](TTracer &t) { t.SetFirstEntrySetsStartTime(value); });
}

bool TAutoTracer::ShowAbsoluteTime()
{
    TTracer *t = tracer();
    return t && t->TimestampFormat() == 1;
}

void TAutoTracer::setShowAbsoluteTime(bool value)
{
    onMain([value](TTracer &t) {
        // A two-way view of the timestamp format, where 1 means absolute. Writing false changes
        // the format only when it is 1, so a tracer on format 2 keeps it; writing true turns 2
        // into 1.
        if (value != (t.TimestampFormat() == 1))
            t.SetTimestampFormat(value ? 1 : 0);
    });
}

void TAutoTracer::BeginUpdate()
{
    // The count is kept in the tracer and shared by its clients, so one missing EndUpdate holds
    // back the settings callback for all of them.
    onMain([](TTracer &t) { t.BeginUpdate(); });
}

void TAutoTracer::EndUpdate()
{
    onMain([](TTracer &t) { t.EndUpdate(); });
}

ComPtr<IVTTracer> TAutoTracer::ApplyFilter()
{
    auto &h = TTracerAutoHost::Instance();
    TTracer *made = nullptr;
    // The new tracer is made on the main thread and handed back through the captured local, which
    // is read only after onMain has returned. It stays null when the tracer is detached or the
    // hook is empty.
    onMain([&](TTracer &t) {
        if (h.applyFilter)
            made = h.applyFilter(&t);
    });
    return made && h.autoObject ? h.autoObject(made) : nullptr;
}

VtTraceTimestampFormat TAutoTracer::TimestampFormat()
{
    TTracer *t = tracer();
    return VtTraceTimestampFormat(t ? t->TimestampFormat() : 0);
}

void TAutoTracer::setTimestampFormat(VtTraceTimestampFormat value)
{
    onMain([value](TTracer &t) { t.SetTimestampFormat(int(value)); });
}

VtTraceDataFormat TAutoTracer::DataFormat()
{
    TTracer *t = tracer();
    return VtTraceDataFormat(t ? t->DataFormat() : 0);
}

void TAutoTracer::setDataFormat(VtTraceDataFormat value)
{
    onMain([value](TTracer &t) { t.SetDataFormat(int(value)); });
}

void TAutoTracer::AbortOperation() { onMain([](TTracer &t) { t.OnProgressAbort(); }); }

bool TAutoTracer::PlaybackRepeat()
{
    TTracer *t = tracer();
    return t && t->PlaybackRepeat();
}

void TAutoTracer::setPlaybackRepeat(bool value)
{
    onMain([value](TTracer &t) { t.SetPlaybackRepeat(value); });
}

int32_t TAutoTracer::PlaybackRepeatCount()
{
    TTracer *t = tracer();
    return t ? t->PlaybackRepeatCount() : 0;
}

void TAutoTracer::setPlaybackRepeatCount(int32_t value)
{
    onMain([value](TTracer &t) { t.SetPlaybackRepeatCount(value); });
}

int32_t TAutoTracer::PlaybackRepeatPause()
{
    TTracer *t = tracer();
    return t ? int32_t(t->PlaybackRepeatPause()) : 0;
}

void TAutoTracer::setPlaybackRepeatPause(int32_t value)
{
    onMain([value](TTracer &t) { t.SetPlaybackRepeatPause(uint32_t(value)); });
}

int32_t TAutoTracer::PlaybackPosition()
{
    TTracer *t = tracer();
    return t ? int32_t(t->PlaybackPosition()) : 0;
}

int32_t TAutoTracer::EntryCount()
{
    TTracer *t = tracer();
    return t ? int32_t(std::min<uint32_t>(t->EntryCount(), 0x7FFFFFFF)) : 0;
}

void TAutoTracer::Clear() { onMain([](TTracer &t) { t.ClearBuffer(); }); }

VtTraceCanIdFormat TAutoTracer::CanIdFormat()
{
    TTracer *t = tracer();
    return VtTraceCanIdFormat(t ? t->CanIdFormat() : 0);
}

void TAutoTracer::setCanIdFormat(VtTraceCanIdFormat value)
{
    onMain([value](TTracer &t) { t.SetCanIdFormat(int(value)); });
}

bool TAutoTracer::ShowDLC()
{
    TTracer *t = tracer();
    return t && t->ShowDLC();
}

void TAutoTracer::setShowDLC(bool value)
{
    // No comparison is needed here: the tracer's setter returns early on an equal value, so a
    // repeated write raises no settings change.
    onMain([value](TTracer &t) { t.SetShowDLC(value); });
}
