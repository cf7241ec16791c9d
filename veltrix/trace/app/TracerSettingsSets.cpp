/*
 * Builds one property set per trace file of a project, for the project settings dialog. OfProject
 * lists the files and picks the object behind each set: TOpenTracerSettings when the manager has a
 * tracer for the file, else TClosedTracerSettings over the item's attributes. Both offer the same
 * property names, so a single row table describes either. The choice is made when the list is
 * built; a set does not switch sides when its tracer opens or closes later.
 */
#include "veltrix/trace/app/TracerSettingsSets.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/TracerPorts.h"
#include "veltrix/trace/app/TraceFilters.h"

#include "veltrix/app/App.h"
#include "veltrix/app/OwnedPropertySet.h"
#include "veltrix/app/ProjectSettingsDialog.h"

#include "common/vtcore/EnumProjectItems.h"
#include "platform/com/OleException.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"

#include <QObject>

#include <algorithm>

namespace {

const char *const kFileItemKind = "{BD403830-4B7E-450f-95F5-29DBCEFC83A0}";

TTraceManager &manager()
{
    // A property set can be held longer than the manager lives, so its absence raises an error
    // instead of giving a null pointer to every getter.
    TTraceManager *m = TTraceManager::Instance();
    if (!m)
        throw EOleSysError(E_UNEXPECTED, QStringLiteral("The trace manager has ended"));
    return *m;
}

} // namespace

// An open tracer, found again by its file on every access: the tracer may
// close while the set is held.
class TOpenTracerSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(int BufferType READ BufferType WRITE SetBufferType)
    Q_PROPERTY(int BufferSize READ BufferSize WRITE SetBufferSize)
    Q_PROPERTY(int TimestampFormat READ TimestampFormat WRITE SetTimestampFormat)
    Q_PROPERTY(bool FirstMsgSetsStartTime READ FirstMsgSetsStartTime WRITE SetFirstMsgSetsStartTime)
    Q_PROPERTY(bool PlaybackRepeat READ PlaybackRepeat WRITE SetPlaybackRepeat)
    Q_PROPERTY(int PlaybackRepeatCount READ PlaybackRepeatCount WRITE SetPlaybackRepeatCount)
    Q_PROPERTY(int PlaybackRepeatPause READ PlaybackRepeatPause WRITE SetPlaybackRepeatPause)

public:
    TOpenTracerSettings(QString name, QString fileName) : m_name(std::move(name)), m_fileName(std::move(fileName)) {}

    QString Name() const { return m_name; }
    // An empty name stands for no filter.
    QString Filter() const { return tracer().Filter() ? tracer().Filter()->Name() : QString(); }
    void SetFilter(const QString &name)
    {
        // The change goes through the automation host's hook. While that is unset the filter stays
        // as it is, and a name equal to the present one is not passed on.
        const auto &set = TTracerAutoHost::Instance().setFilterName;
        if (set && name != Filter())
            set(&tracer(), name);
    }
    int BufferType() const { return tracer().BufferType(); }
    // The clamp comes before the cast so that no number outside 0 to 3 becomes a buffer type: 7 is
    // taken as 3 and -1 as 0.
    void SetBufferType(int v) { tracer().SetBufferType(TCANLogBuffer::TBufferType(std::clamp(v, 0, 3))); }
    // The tracer counts in unsigned 32 bits and the property is an int, so a size of 3000000000
    // reads as 2147483647 instead of a negative number.
    int BufferSize() const { return int(std::min<uint32_t>(tracer().BufferSize(), INT32_MAX)); }
    void SetBufferSize(int v)
    {
        // A buffer holds one message at least: a ring of none breaks.
        if (v >= 1 && uint32_t(v) != tracer().BufferSize())
            tracer().SetBufferSize(uint32_t(v));
    }
    int TimestampFormat() const { return tracer().TimestampFormat(); }
    void SetTimestampFormat(int v) { tracer().SetTimestampFormat(std::clamp(v, 0, 2)); }
    bool FirstMsgSetsStartTime() const { return tracer().FirstEntrySetsStartTime(); }
    void SetFirstMsgSetsStartTime(bool v) { tracer().SetFirstEntrySetsStartTime(v); }
    bool PlaybackRepeat() const { return tracer().PlaybackRepeat(); }
    void SetPlaybackRepeat(bool v) { tracer().SetPlaybackRepeat(v); }
    int PlaybackRepeatCount() const { return tracer().PlaybackRepeatCount(); }
    void SetPlaybackRepeatCount(int v) { tracer().SetPlaybackRepeatCount(std::max(v, 0)); }
    int PlaybackRepeatPause() const { return int(std::min<uint32_t>(tracer().PlaybackRepeatPause(), INT32_MAX)); }
    // Raised to 0 before the conversion; -1 would otherwise turn into a pause of 4294967295.
    void SetPlaybackRepeatPause(int v) { tracer().SetPlaybackRepeatPause(uint32_t(std::max(v, 0))); }

private:
    TTracer &tracer() const
    {
        // Nothing is cached between calls: a tracer that has closed gives an error naming its
        // file, and one opened again for the same file is found again.
        TTracer *t = manager().Find(m_fileName);
        if (!t)
            throw EOleSysError(E_UNEXPECTED, QStringLiteral("The tracer of %1 has closed").arg(m_fileName));
        return *t;
    }
    QString m_name;
    QString m_fileName;
};

// A tracer that is not open: the attributes of its project item. A missing
// attribute reads as the trace manager's default; writing keeps the item's
// other attributes.
class TClosedTracerSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(int BufferType READ BufferType WRITE SetBufferType)
    Q_PROPERTY(int BufferSize READ BufferSize WRITE SetBufferSize)
    Q_PROPERTY(int TimestampFormat READ TimestampFormat WRITE SetTimestampFormat)
    Q_PROPERTY(bool FirstMsgSetsStartTime READ FirstMsgSetsStartTime WRITE SetFirstMsgSetsStartTime)
    Q_PROPERTY(bool PlaybackRepeat READ PlaybackRepeat WRITE SetPlaybackRepeat)
    Q_PROPERTY(int PlaybackRepeatCount READ PlaybackRepeatCount WRITE SetPlaybackRepeatCount)
    Q_PROPERTY(int PlaybackRepeatPause READ PlaybackRepeatPause WRITE SetPlaybackRepeatPause)

public:
    // The attributes must not be null, as no method tests them; OfProject makes this object only
    // when the item has some.
    TClosedTracerSettings(QString name, ComPtr<VTAttributes> attributes)
        : m_name(std::move(name)), m_attributes(std::move(attributes))
    {
    }

    QString Name() const { return m_name; }
    QString Filter() const
    {
        bool found = false;
        const QString v = m_attributes->GetStringAttribute(key("Filter"), found);
        // A missing attribute reads as an empty name, just as an open tracer without a filter
        // does.
        return found ? v : QString();
    }
    // An empty filter is not written: the item keeps the one it has.
    void SetFilter(const QString &v)
    {
        if (!v.isEmpty())
            m_attributes->SetStringAttribute(QStringLiteral("Filter"), v);
    }
    // The fallback is worked out before the attribute is read, so this getter needs a living
    // manager even when the item has a value of its own. The range is enforced on writing; a
    // stored number is returned as it stands.
    int BufferType() const { return intOr("BufferType", manager().DefaultBufferType()); }
    void SetBufferType(int v) { setInt("BufferType", std::clamp(v, 0, 3)); }
    int BufferSize() const { return intOr("BufferSize", int(std::min<uint32_t>(manager().DefaultBufferSize(), INT32_MAX))); }
    void SetBufferSize(int v) { setInt("BufferSize", std::max(v, 1)); }
    int TimestampFormat() const
    {
        bool found = false;
        const int v = m_attributes->GetIntAttribute(key("TimestampFormat"), found);
        // A stored 2 is returned at once. A stored 5 is out of range and treated like a missing
        // one, so the older attribute decides next, and the manager's default comes last.
        if (found && v >= 0 && v <= 2)
            return v;
        // Older items kept only whether the time was absolute.
        const bool absolute = m_attributes->GetBoolAttribute(key("ShowAbsoluteTime"), found);
        if (found)
            return absolute ? 1 : 0;
        return manager().DefaultTimestampFormat();
    }
    // The older ShowAbsoluteTime attribute is left in place; it no longer counts, because reading
    // looks at TimestampFormat first.
    void SetTimestampFormat(int v) { setInt("TimestampFormat", std::clamp(v, 0, 2)); }
    bool FirstMsgSetsStartTime() const { return boolOr("FirstMsgSetsStartTime", manager().DefaultFirstEntrySetsStartTime()); }
    void SetFirstMsgSetsStartTime(bool v) { m_attributes->SetBoolAttribute(QStringLiteral("FirstMsgSetsStartTime"), v); }
    // The three playback settings fall back to fixed values, off and 0, and not to a default of
    // the manager.
    bool PlaybackRepeat() const { return boolOr("PlaybackRepeat", false); }
    void SetPlaybackRepeat(bool v) { m_attributes->SetBoolAttribute(QStringLiteral("PlaybackRepeat"), v); }
    int PlaybackRepeatCount() const { return intOr("PlaybackRepeatCount", 0); }
    void SetPlaybackRepeatCount(int v) { setInt("PlaybackRepeatCount", std::max(v, 0)); }
    int PlaybackRepeatPause() const { return intOr("PlaybackRepeatPause", 0); }
    void SetPlaybackRepeatPause(int v) { setInt("PlaybackRepeatPause", std::max(v, 0)); }

private:
    static Variant key(const char *name) { return Variant(QString::fromLatin1(name)); }
    int intOr(const char *name, int fallback) const
    {
        bool found = false;
        const int v = m_attributes->GetIntAttribute(key(name), found);
        // The found flag, not the value, decides: a stored 0 is returned as 0 and not replaced by
        // the fallback.
        return found ? v : fallback;
    }
    bool boolOr(const char *name, bool fallback) const
    {
        bool found = false;
        const bool v = m_attributes->GetBoolAttribute(key(name), found);
        return found ? v : fallback;
    }
    void setInt(const char *name, int v) { m_attributes->SetIntAttribute(QString::fromLatin1(name), v); }

    QString m_name;
    ComPtr<VTAttributes> m_attributes;
};

namespace TracerSettingsSets {

QList<ComPtr<IVTProperties>> OfProject(IVTProject *project)
{
    QList<ComPtr<IVTProperties>> sets;
    // The loop below uses the manager without testing it again, so this check has to stay ahead of
    // it.
    if (!project || !TTraceManager::Instance())
        return sets;
    QList<TProjectItemEntry> items;
    EnumProjectItems(items, project->ProjectItems().get(), QString::fromLatin1(kFileItemKind), QStringLiteral(".trc"));
    // Each name must match a Qt property of both settings classes; a new row needs the property in
    // the open and in the closed one.
    const std::initializer_list<TOwnedPropertyRow> rows = {
        {"Name", vtPropertyTypeString}, {"Filter", vtPropertyTypeString},
        {"BufferType", vtPropertyTypeInteger}, {"BufferSize", vtPropertyTypeInteger},
        {"TimestampFormat", vtPropertyTypeInteger}, {"FirstMsgSetsStartTime", vtPropertyTypeBool},
        {"PlaybackRepeat", vtPropertyTypeBool}, {"PlaybackRepeatCount", vtPropertyTypeInteger},
        {"PlaybackRepeatPause", vtPropertyTypeInteger}};
    for (const TProjectItemEntry &entry : items) {
        ComPtr<VTFile> file = queryInterface<VTFile>(entry.item->Object().get());
        const QString fileName = file ? file->FullName() : QString();
        // This is the same lookup by full file name that TOpenTracerSettings repeats on each
        // access, so both agree on what counts as open.
        if (!fileName.isEmpty() && TTraceManager::Instance()->Find(fileName)) {
            sets << OwnedPropertySet(new TOpenTracerSettings(entry.name, fileName), entry.name, rows);
            continue;
        }
        // An item whose object is not a file ends up here with null attributes and is left out of
        // the list.
        ComPtr<VTAttributes> attributes = file ? file->Attributes() : nullptr;
        // An item that keeps no attributes has nothing to edit.
        if (attributes)
            sets << OwnedPropertySet(new TClosedTracerSettings(entry.name, attributes), entry.name, rows);
    }
    return sets;
}

QList<ComPtr<IVTProperties>> OfActiveProject()
{
    TApplication *app = TApplication::Instance();
    if (!app || !app->IsProjectOpen())
        return {};
    ComPtr<IDispatch> project = ComPtr<IVTApplication>(app->AutomationObject())->ActiveProject();
    // The queried pointer is a temporary that lives until the call returns, which keeps the
    // project held while OfProject uses it. A null one gives an empty list.
    return OfProject(queryInterface<IVTProject>(project.get()).get());
}

void FillSources(TProjectSettingsSources &sources)
{
    // Both sources are functions, so the dialog gets the tracers and filter names as they are when
    // it asks, not as they were when the sources were filled.
    sources.tracerList = [] { return OfActiveProject(); };
    sources.filterNames = TraceFilters::Names;
}

} // namespace TracerSettingsSets

#include "TracerSettingsSets.moc"
