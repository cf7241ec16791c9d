/*
 * Builds the rows through which the properties window shows and edits one tracer or the trace
 * manager's defaults. Row tables in AddTracerRows and ManagerSet pass through addRows, which looks
 * up the texts and ties each row to an owner object and one of its properties. Most tracer rows
 * belong to the automation face; the others belong to two small QObject classes that forward to
 * the tracer or the manager. Those helpers live as long as their set, whereas the tracer and the
 * manager belong to someone else and are only referred to.
 */
#include "veltrix/trace/TracerProperties.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/TracerPorts.h"
#include "veltrix/trace/TracerPropertyTexts.h"

#include "veltrix/connections/ConnectionPropertyTexts.h"

#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QObject>
#include <QPointer>

namespace {

// Gives the text in the language in effect at the moment of the call.
QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// These ids travel in a row's data1: an enum row names its enumeration this way, the filter row
// the kind of project item it refers to. The data format enumeration is used by the manager's set
// alone.
const char *const kMessageFilterItemKind = "{BD403835-4B7E-450f-95F5-29DBCEFC83A0}";
const char *const kBufferTypeEnum = "{2434D2B9-682A-42A4-BCF4-CFAA36DBF4D9}";
const char *const kTimestampFormatEnum = "{C000AB0A-58A2-4D27-9DCB-5F6C1CCED34F}";
const char *const kDataFormatEnum = "{2760AD7F-1E96-44FC-9A04-DACEA1B6D39B}";

// One line of a row table. Texts are held as pointers to resource records, not as strings, so that
// the lookup waits until the rows are added.
struct TRow {
    // Spelled exactly like the owner's property. It is handed over as a string, so the compiler
    // does not notice a mismatch.
    const char *name;
    const TResStringRec *category;
    VtPropertyType type;
    const TResStringRec *display;
    const TResStringRec *help;
    const char *data1 = nullptr;  // enumeration or project-item kind
    int min = -1;                 // the lowest integer, -1: none
};

// Adds the rows in table order, all with the same owner; a change of owner therefore needs another
// call. The texts are resolved here, so a set built before a language change was given the earlier
// language's strings.
void addRows(TProperties &set, QObject *owner, std::initializer_list<TRow> rows)
{
    for (const TRow &r : rows) {
        TProperty *p = set.Add(owner, text(*r.category), QString::fromLatin1(r.name), text(*r.display), text(*r.help),
                               r.type, r.data1 ? QString::fromLatin1(r.data1) : QString());
        // Zero is a real minimum, as for the repeat count, which is why -1 marks a row without
        // one.
        if (r.min >= 0)
            p->setMin(Variant(int32_t(r.min)));
    }
}

// Returns null both when the face has been destroyed, because QPointer then clears itself, and
// when the face has no tracer. Callers must test the result on each access and not keep it.
TTracer *liveTracer(const QPointer<QObject> &face)
{
    auto *t = qobject_cast<TAutoTracer *>(face.data());
    return t ? t->tracer() : nullptr;
}

} // namespace

// The tracer's settings that its automation face does not publish.
class TTracerExtraSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FilterName READ FilterName WRITE SetFilterName)
    Q_PROPERTY(bool ShowHexAddresses READ ShowHexAddresses WRITE SetShowHexAddresses)
    Q_PROPERTY(bool ShowHexPGNs READ ShowHexPGNs WRITE SetShowHexPGNs)

public:
    // The parent is the property set, so Qt deletes this object together with it. The face is only
    // watched, not owned.
    TTracerExtraSettings(TAutoTracer &face, QObject *parent) : QObject(parent), m_face(&face) {}

    QString FilterName() const
    {
        TTracer *t = liveTracer(m_face);
        // A vanished tracer and a tracer without a filter read the same here: an empty name.
        return t && t->Filter() ? t->Filter()->Name() : QString();
    }
    void SetFilterName(const QString &name)
    {
        const auto &set = TTracerAutoHost::Instance().setFilterName;
        // The filter is set through the host's function, since finding a filter by name is not
        // done here. Without that function, or when the name is already the current one, the write
        // has no effect.
        if (TTracer *t = liveTracer(m_face); t && set && name != FilterName())
            set(t, name);
    }
    bool ShowHexAddresses() const
    {
        TTracer *t = liveTracer(m_face);
        return t && t->ShowHexAddresses();
    }
    void SetShowHexAddresses(bool v)
    {
        if (TTracer *t = liveTracer(m_face))
            t->SetShowHexAddresses(v);
    }
    bool ShowHexPGNs() const
    {
        TTracer *t = liveTracer(m_face);
        return t && t->ShowHexPGNs();
    }
    void SetShowHexPGNs(bool v)
    {
        if (TTracer *t = liveTracer(m_face))
            t->SetShowHexPGNs(v);
    }

private:
    // The set may outlive the face, so a plain pointer could dangle here.
    QPointer<QObject> m_face;
};

// The manager's defaults under the names the set shows.
class TTraceManagerSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int DefaultBufferType READ DefaultBufferType WRITE SetDefaultBufferType)
    Q_PROPERTY(int DefaultBufferSize READ DefaultBufferSize WRITE SetDefaultBufferSize)
    Q_PROPERTY(int DefaultTimestampFormat READ DefaultTimestampFormat WRITE SetDefaultTimestampFormat)
    Q_PROPERTY(int DefaultDataFormat READ DefaultDataFormat WRITE SetDefaultDataFormat)
    Q_PROPERTY(bool DefaultShowHexAddresses READ DefaultShowHexAddresses WRITE SetDefaultShowHexAddresses)
    Q_PROPERTY(bool DefaultShowHexPGNs READ DefaultShowHexPGNs WRITE SetDefaultShowHexPGNs)
    Q_PROPERTY(bool ShowColCaptions READ ShowColCaptions WRITE SetShowColCaptions)
    Q_PROPERTY(bool ShowStatusBar READ ShowStatusBar WRITE SetShowStatusBar)

public:
    // The manager is kept by reference and must outlive this object, and so the property set that
    // owns it.
    explicit TTraceManagerSettings(TTraceManager &manager) : m_manager(manager) {}

    int DefaultBufferType() const { return m_manager.DefaultBufferType(); }
    void SetDefaultBufferType(int v)
    {
        // The four buffer kinds are 0 to 3. Writing 4 leaves the manager's default as it was.
        if (v >= 0 && v <= 3)
            m_manager.SetDefaultBufferType(v);
    }
    // The manager counts in unsigned 32 bits and the property is a signed int: a size of
    // 3000000000 reads as 2147483647 instead of a negative number.
    int DefaultBufferSize() const { return int(std::min<uint32_t>(m_manager.DefaultBufferSize(), INT32_MAX)); }
    void SetDefaultBufferSize(int v)
    {
        if (v >= 1)
            m_manager.SetDefaultBufferSize(uint32_t(v));
    }
    int DefaultTimestampFormat() const { return m_manager.DefaultTimestampFormat(); }
    // Range checking for this and the other window defaults happens in change(), not in the
    // setters.
    void SetDefaultTimestampFormat(int v) { change([v](auto &d) { d.timestampFormat = v; }); }
    int DefaultDataFormat() const { return m_manager.DefaultDataFormat(); }
    void SetDefaultDataFormat(int v) { change([v](auto &d) { d.dataFormat = v; }); }
    bool DefaultShowHexAddresses() const { return m_manager.DefaultShowHexAddresses(); }
    void SetDefaultShowHexAddresses(bool v) { change([v](auto &d) { d.showHexAddresses = v; }); }
    bool DefaultShowHexPGNs() const { return m_manager.DefaultShowHexPGNs(); }
    void SetDefaultShowHexPGNs(bool v) { change([v](auto &d) { d.showHexPGNs = v; }); }
    bool ShowColCaptions() const { return m_manager.ShowColCaptions(); }
    void SetShowColCaptions(bool v) { change([v](auto &d) { d.showColCaptions = v; }); }
    bool ShowStatusBar() const { return m_manager.ShowStatusBar(); }
    void SetShowStatusBar(bool v) { change([v](auto &d) { d.showStatusBar = v; }); }

private:
    // The window defaults change as one; a value out of range is ignored, not clamped.
    template <class Apply>
    void change(Apply apply)
    {
        // SetWindowDefaults takes the whole structure, so each current value is copied first and
        // apply then alters one. A field added to TWindowDefaults must be copied here too, or
        // changing an unrelated default would overwrite it with the structure's initial value.
        TTraceManager::TWindowDefaults d;
        d.showStatusBar = m_manager.ShowStatusBar();
        d.showColCaptions = m_manager.ShowColCaptions();
        d.showHexView = m_manager.ShowHexView();
        d.showDataHintInactiveWindow = m_manager.ShowDataHintInactiveWindow();
        d.timestampFormat = m_manager.DefaultTimestampFormat();
        d.canIdFormat = m_manager.DefaultCanIdFormat();
        d.dataFormat = m_manager.DefaultDataFormat();
        d.showDLC = m_manager.DefaultShowDLC();
        d.showHexPGNs = m_manager.DefaultShowHexPGNs();
        d.showHexAddresses = m_manager.DefaultShowHexAddresses();
        apply(d);
        // Both formats run from 0 to 2. Writing a timestamp format of 3 returns before the manager
        // is touched, so the old defaults stay.
        if (d.timestampFormat < 0 || d.timestampFormat > 2 || d.dataFormat < 0 || d.dataFormat > 2)
            return;
        m_manager.SetWindowDefaults(d);
    }
    TTraceManager &m_manager;
};

namespace TracerProperties {

// The set becomes the parent of the helper object, so it needs no cleanup by the caller. The rows
// are added in several calls to keep the filter directly after the description although its owner
// differs.
void AddTracerRows(TProperties &set, TAutoTracer &tracer)
{
    auto *extra = new TTracerExtraSettings(tracer, &set);
    TTracer *t = tracer.tracer();
    addRows(set, &tracer,
            {{"Description", &Property_CategoryGeneral, vtPropertyTypeString, &Property_Description_Display,
              &Property_TracerDescription_Help}});
    addRows(set, extra,
            {{"FilterName", &Property_CategoryGeneral, vtPropertyTypeProjectItem, &Property_Filter_Display,
              &Property_Filter_Tracer_Help, kMessageFilterItemKind}});
    addRows(set, &tracer,
            {{"FirstEntrySetsStartTime", &Property_CategoryGeneral, vtPropertyTypeBool,
              &Property_FirstEntrySetsStartTime_Display, &Property_FirstEntrySetsStartTime_Help},
             {"TimestampFormat", &Property_CategoryGeneral, vtPropertyTypeEnum, &Property_TimestampFormat_Display,
              &Property_TimestampFormat_Help, kTimestampFormatEnum},
             {"BufferSize", &Property_CategoryTrace, vtPropertyTypeInteger, &Property_BufferSize_Display,
              &Property_BufferSize_Help, nullptr, 1},
             {"BufferType", &Property_CategoryTrace, vtPropertyTypeEnum, &Property_BufferType_Display,
              &Property_BufferType_Help, kBufferTypeEnum},
             {"PlaybackRepeat", &Property_CategoryPlayback, vtPropertyTypeBool, &Property_TracePlaybackRepeat_Display,
              &Property_TracePlaybackRepeat_Help},
             {"PlaybackRepeatCount", &Property_CategoryPlayback, vtPropertyTypeInteger,
              &Property_TracePlaybackRepeatCount_Display, &Property_TracePlaybackRepeatCount_Help, nullptr, 0},
             {"PlaybackRepeatPause", &Property_CategoryPlayback, vtPropertyTypeInteger,
              &Property_TracePlaybackRepeatPause_Display, &Property_TracePlaybackRepeatPause_Help, nullptr, 0}});
    // Decided once, while the set is being built: a tracer that turns to J1939 later shows these
    // rows only in a newly built set. A face without a tracer gets none.
    if (t && t->J1939())
        addRows(set, extra,
                {{"ShowHexAddresses", &Property_CategoryJ1939, vtPropertyTypeBool, &Property_ShowHexAddresses_Display,
                  &Property_ShowHexAddresses_Help},
                 {"ShowHexPGNs", &Property_CategoryJ1939, vtPropertyTypeBool, &Property_ShowHexPGNs_Display,
                  &Property_ShowHexPGNs_Help}});
}

// Names the set with the tracer's description, which is empty when the face has no tracer. The
// face is passed as the set's parent object but stays with its own owner, unlike the helper in
// ManagerSet.
ComPtr<IVTProperties> TracerSet(TAutoTracer &tracer, IDispatch *application)
{
    TTracer *t = tracer.tracer();
    auto *set = new TProperties(&tracer, application, &Veltrix6TypeLib(), nullptr,
                                t ? t->Description() : QString(), text(Property_TracerType));
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    set->IgnoreNameProp();
    AddTracerRows(*set, tracer);
    return result;
}

ComPtr<IVTProperties> ManagerSet(TTraceManager &manager, IDispatch *application, bool j1939)
{
    auto *owner = new TTraceManagerSettings(manager);
    auto *set = new TProperties(owner, application, &Veltrix6TypeLib(), nullptr, text(Property_TraceManagerName),
                                text(Property_TraceManagerName));
    // The settings object was created above without a Qt parent, so ownership goes to the set
    // here; without this call nothing in this function would free it.
    set->setOwnsParent(true);
    set->IgnoreNameProp();
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    addRows(*set, owner,
            {{"DefaultBufferType", &Property_CategoryGeneral, vtPropertyTypeEnum, &Property_DefaultBufferType_Display,
              &Property_DefaultBufferType_Help, kBufferTypeEnum},
             {"DefaultBufferSize", &Property_CategoryGeneral, vtPropertyTypeInteger, &Property_DefaultBufferSize_Display,
              &Property_DefaultBufferSize_Help, nullptr, 1},
             {"DefaultTimestampFormat", &Property_CategoryGeneral, vtPropertyTypeEnum,
              &Property_DefaultTimestampFormat_Display, &Property_DefaultTimestampFormat_Help, kTimestampFormatEnum},
             {"DefaultDataFormat", &Property_CategoryGeneral, vtPropertyTypeEnum, &Property_DefaultDataFormat_Display,
              &Property_DefaultDataFormat_Help, kDataFormatEnum}});
    // The caller decides about J1939 here, because the manager's defaults belong to no single
    // tracer that could be asked.
    if (j1939)
        addRows(*set, owner,
                {{"DefaultShowHexAddresses", &Property_CategoryJ1939, vtPropertyTypeBool,
                  &Property_DefaultShowHexAddresses_Display, &Property_DefaultShowHexAddresses_Help},
                 {"DefaultShowHexPGNs", &Property_CategoryJ1939, vtPropertyTypeBool, &Property_DefaultShowHexPGNs_Display,
                  &Property_DefaultShowHexPGNs_Help}});
    addRows(*set, owner,
            {{"ShowColCaptions", &Property_CategoryVisual, vtPropertyTypeBool, &Property_ShowColCaptions_Display,
              &Property_ShowColCaptions_Help},
             {"ShowStatusBar", &Property_CategoryVisual, vtPropertyTypeBool, &Property_ShowStatusBar_Display,
              &Property_ShowTracerStatusBar_Help}});
    return result;
}

} // namespace TracerProperties

#include "TracerProperties.moc"
