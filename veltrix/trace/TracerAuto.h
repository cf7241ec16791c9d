#pragma once
// TAutoTracer: a tracer as automation clients see it (IVTTracer), typed and by name. Getters
// read on the calling thread; setters and commands run on the main thread, the caller
// waiting; values out of range are ignored. The face outlives its tracer while clients hold
// it: after the tracer is gone its members answer as for an empty stopped tracer.

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/Filters.h"
#include "typelibs/Veltrix6/Tracer.h"

#include <atomic>
#include <functional>

class TTracer;
class TAutoTracer;

// What the face needs of the program: the application object, the tracer's document,
// the message filters by name and the filtered copy of a tracer.
struct TTracerAutoHost {
    std::function<ComPtr<IVTApplication>()> application;
    std::function<ComPtr<IVTDocument>(TTracer *)> document;
    std::function<ComPtr<IVTMessageFilter>(const QString &name)> filterObject;
    std::function<QString(IVTMessageFilter *)> filterName;
    // Makes the message filter of that name (none: empty) the tracer's.
    std::function<void(TTracer *, const QString &name)> setFilterName;
    // ApplyMessageFilter with the tracer's own filter; the new tracer or none.
    std::function<TTracer *(TTracer *)> applyFilter;
    std::function<ComPtr<IVTTracer>(TTracer *)> autoObject;
    // The properties window's provider of a face (its property set); none: not offered.
    std::function<ComPtr<IUnknown>(TAutoTracer *)> propertiesProvider;
    static TTracerAutoHost &Instance();
};

class TAutoTracer final : public TAutoIntfObjectEx<IVTTracer>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTTracer")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(ComPtr<IVTDocument> Document READ Document)
    Q_PROPERTY(ComPtr<IVTMessages> Messages READ Messages)
    Q_PROPERTY(int TraceState READ traceStateValue)
    Q_PROPERTY(double StartTime READ StartTime)
    Q_PROPERTY(QString Description READ Description WRITE setDescription)
    Q_PROPERTY(int BufferType READ bufferTypeValue WRITE setBufferTypeValue)
    Q_PROPERTY(int BufferSize READ BufferSize WRITE setBufferSize)
    Q_PROPERTY(int FillingLevel READ FillingLevel)
    Q_PROPERTY(bool FirstEntrySetsStartTime READ FirstEntrySetsStartTime WRITE setFirstEntrySetsStartTime)
    Q_PROPERTY(bool ShowAbsoluteTime READ ShowAbsoluteTime WRITE setShowAbsoluteTime)
    Q_PROPERTY(int TimestampFormat READ timestampFormatValue WRITE setTimestampFormatValue)
    Q_PROPERTY(int DataFormat READ dataFormatValue WRITE setDataFormatValue)
    Q_PROPERTY(bool PlaybackRepeat READ PlaybackRepeat WRITE setPlaybackRepeat)
    Q_PROPERTY(int PlaybackRepeatCount READ PlaybackRepeatCount WRITE setPlaybackRepeatCount)
    Q_PROPERTY(int PlaybackRepeatPause READ PlaybackRepeatPause WRITE setPlaybackRepeatPause)
    Q_PROPERTY(int PlaybackPosition READ PlaybackPosition)
    Q_PROPERTY(int EntryCount READ EntryCount)
    Q_PROPERTY(int CanIdFormat READ canIdFormatValue WRITE setCanIdFormatValue)
    Q_PROPERTY(bool ShowDLC READ ShowDLC WRITE setShowDLC)

public:
    explicit TAutoTracer(TTracer *tracer);
    void detach() { m_tracer.store(nullptr); }
    TTracer *tracer() const { return m_tracer.load(); }
    HRESULT QueryInterface(const IID &iid, void **object) override;

    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    ComPtr<IVTDocument> Document() override;
    ComPtr<IVTMessages> Messages() override;
    VtTraceState TraceState() override;
    Q_INVOKABLE void Start() override;
    Q_INVOKABLE void Pause() override;
    Q_INVOKABLE void Stop() override;
    Q_INVOKABLE void Play() override;
    double StartTime() override;
    QString Description() override;
    void setDescription(const QString &value) override;
    ComPtr<IVTMessageFilter> Filter() override;
    void setFilter(IVTMessageFilter *value) override;
    VtTraceBufferType BufferType() override;
    void setBufferType(VtTraceBufferType value) override;
    int32_t BufferSize() override;
    void setBufferSize(int32_t value) override;
    int32_t FillingLevel() override;
    bool FirstEntrySetsStartTime() override;
    void setFirstEntrySetsStartTime(bool value) override;
    bool ShowAbsoluteTime() override;
    void setShowAbsoluteTime(bool value) override;
    Q_INVOKABLE void BeginUpdate() override;
    Q_INVOKABLE void EndUpdate() override;
    Q_INVOKABLE ComPtr<IVTTracer> ApplyFilter() override;
    VtTraceTimestampFormat TimestampFormat() override;
    void setTimestampFormat(VtTraceTimestampFormat value) override;
    VtTraceDataFormat DataFormat() override;
    void setDataFormat(VtTraceDataFormat value) override;
    Q_INVOKABLE void AbortOperation() override;
    bool PlaybackRepeat() override;
    void setPlaybackRepeat(bool value) override;
    int32_t PlaybackRepeatCount() override;
    void setPlaybackRepeatCount(int32_t value) override;
    int32_t PlaybackRepeatPause() override;
    void setPlaybackRepeatPause(int32_t value) override;
    int32_t PlaybackPosition() override;
    int32_t EntryCount() override;
    Q_INVOKABLE void Clear() override;
    VtTraceCanIdFormat CanIdFormat() override;
    void setCanIdFormat(VtTraceCanIdFormat value) override;
    bool ShowDLC() override;
    void setShowDLC(bool value) override;

    int traceStateValue() { return int(TraceState()); }
    int bufferTypeValue() { return int(BufferType()); }
    void setBufferTypeValue(int v) { setBufferType(VtTraceBufferType(v)); }
    int timestampFormatValue() { return int(TimestampFormat()); }
    void setTimestampFormatValue(int v) { setTimestampFormat(VtTraceTimestampFormat(v)); }
    int dataFormatValue() { return int(DataFormat()); }
    void setDataFormatValue(int v) { setDataFormat(VtTraceDataFormat(v)); }
    int canIdFormatValue() { return int(CanIdFormat()); }
    void setCanIdFormatValue(int v) { setCanIdFormat(VtTraceCanIdFormat(v)); }


private:
    template <class F> void onMain(F work);
    std::atomic<TTracer *> m_tracer;
};
