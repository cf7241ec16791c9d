/*
 * Connects the project model with COM callers, event sinks and the host application. Calls come in
 * through wrappers that are made on first use, kept in a slot of the model object they stand for,
 * and turned back into model calls. Events go the other way, from the model through a bridge to
 * the connection point's sinks. What the model needs from the host it asks of an adapter, which
 * exists from SetApplication() until a close that lets go of the host; without it, host-dependent
 * calls return null, do nothing or throw. Collections and attributes share one reading of VARIANT
 * indexes.
 */
#include "projectsystem/automation/ProjectAutomation.h"

#include "common/automation/Enum_Impl.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/OleException.h"
#include "projectsystem/Packager.h"
#include "projectsystem/ProjectHost.h"
#include "projectsystem/automation/KindAutomation.h"
#include "projectsystem/automation/ProjectProperties.h"
#include "typelibs/Mivo4.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/DocTemplates.h"

namespace {

// Null for a null project and for one whose automation object has been cleared, which the
// destructor of TProjectAutomation does. The static_cast names which of the object's several
// interfaces is meant.
ComPtr<IVTProject> projectAutomation(TProject *project)
{
    auto *automation = project ? qobject_cast<TProjectAutomation *>(project->automationObject()) : nullptr;
    return automation ? ComPtr<IVTProject>(static_cast<IVTProject *>(automation)) : nullptr;
}

// A 1-based position, or a name; by reference: a number text is a position.
struct TIndex {
    // Decides which of the other two fields counts: name when true, position when false. The
    // unused one keeps its default.
    bool byName = false;
    int position = 0;
    QString name;
};

// Returns false for any type other than a 16 or 32 bit integer or a string, and then leaves out
// untouched. Callers answer that with null or empty text, not with an error.
bool readIndex(const Variant &index, TIndex *out)
{
    // Strips the by-reference level, so the switch sees the plain value type. Whether it was there
    // must still be asked of index, since v no longer shows it.
    const Variant v = index.dereferenced();
    switch (v.valueType()) {
    case VT_I2:
    case VT_I4:
        out->position = v.toInt();
        return true;
    case VT_BSTR:
        // Passed by reference, "2" gives position 2 while "Filter1" fails toInt() and stays a
        // name. Passed by value, "2" is looked up as a name. Digits too large for an int also fail
        // the conversion and count as a name.
        if (index.isByRef()) {
            bool ok = false;
            const int n = v.toString().toInt(&ok);
            if (ok) {
                out->position = n;
                return true;
            }
        }
        out->byName = true;
        out->name = v.toString();
        return true;
    default:
        return false;
    }
}

QVariant toQVariant(const Variant &v)
{
    const Variant d = v.dereferenced();
    // Text stays text and everything else is read as a 64 bit integer, so the packager has just
    // two QVariant types to deal with.
    if (d.valueType() == VT_BSTR)
        return d.toString();
    return qlonglong(d.toInt64());
}

// The packager's view of the CAN access server's client.
class TMivoNetClient final : public IPackNetClient
{
public:
    explicit TMivoNetClient(ComPtr<IMivoClient> client) : m_client(std::move(client)) {}

    QString selectDevice(const QString &device) override
    {
        // The answer is read back from the client and not echoed from the argument, so the caller
        // learns which device the client really holds after the call.
        m_client->setDevice(device);
        return m_client->Device();
    }
    bool getNetParam(int net, int param, QVariant &value) override
    {
        Variant v;
        // On failure value is left as the caller had it; it is written only after the client has
        // reported success.
        if (!m_client->GetNetParam(net, param, v))
            return false;
        value = toQVariant(v);
        return true;
    }
    bool getHardwareParam(int hw, int param, QVariant &value) override
    {
        Variant v;
        // Same contract as getNetParam(): no write to value unless the call succeeds.
        if (!m_client->GetHardwareParam(hw, param, v))
            return false;
        value = toQVariant(v);
        return true;
    }

private:
    ComPtr<IMivoClient> m_client;
};

// A client of the CAN access server, or none when the server is not
// installed: the package then lists the nets without their hardware.
std::unique_ptr<IPackNetClient> createNetClient()
{
    try {
        // Only the creation is guarded. Errors from later calls through the client are not turned
        // into "no client".
        return std::make_unique<TMivoNetClient>(createInstance<IMivoClient>(CLSID_MivoClient));
    } catch (const std::exception &) {
        return nullptr;
    }
}

// Whether the host shows a main window: its automation object where the
// host publishes one, else a window handle of its own.
bool hostHasMainWindow(IVTApplication *app)
{
    // A getter that throws and one that returns null are treated alike: both go on to the window
    // handle below.
    try {
        if (app->MainWindow())
            return true;
    } catch (const std::exception &) {
        // The host publishes no main window object (yet).
    }
    // Stands outside the try block, so a failure here reaches the caller instead of being read as
    // "no window".
    return app->Handle() != 0;
}

} // namespace

// Null in gives null out, so callers can pass an absent child collection straight on.
ComPtr<IVTProjectItems> itemsAutomation(TProjectItems *items)
{
    if (!items)
        return nullptr;
    // adoptInto() puts the new object into the model's slot, which then owns it. Later calls find
    // it there, so one collection keeps answering with the same automation object.
    if (!items->automation())
        (new TProjectItemsAutomation(*items))->adoptInto(items->automation());
    // The cast is unchecked and relies on the slot holding nothing but a TProjectItemsAutomation.
    return ComPtr<IVTProjectItems>(static_cast<TProjectItemsAutomation *>(items->automation().get()));
}

// Works like itemsAutomation(), for a single item. Since null passes through, lookups such as
// Item() can hand over a failed search without testing it.
ComPtr<IVTProjectItem> itemAutomation(TProjectItem *item)
{
    if (!item)
        return nullptr;
    if (!item->automation())
        (new TProjectItemAutomation(*item))->adoptInto(item->automation());
    return ComPtr<IVTProjectItem>(static_cast<TProjectItemAutomation *>(item->automation().get()));
}

// The way back from a caller's interface to the model. The disconnect is tested before item() is
// called, because item() would throw; a stale or null reference thus becomes a plain null.
TProjectItem *modelItem(IVTProjectItem *item)
{
    auto *automation = dynamic_cast<TProjectItemAutomation *>(item);
    return automation && !automation->isDisconnected() ? &automation->item() : nullptr;
}

// --- TProjectAutomation ------------------------------------------------------

// Carries the model's events to the sinks of the connection point, in the
// order they connected. A failing sink becomes an exception again, so the
// project's save and close flows report it as they report any sink failure.
class TProjectAutomation::TEventBridge final : public IVTProjectEventSink
{
public:
    explicit TEventBridge(TConnectionPoint &point) : m_point(point) {}

    // Each event is given in two forms that must agree: the DISPID with its argument list for
    // sinks called by name, and the lambda for sinks that implement IVTProjectEvents.
    void Opened() override { fire(DISPID_IVTProjectEvents_Opened, {}, [](IVTProjectEvents *s) { s->Opened(); }); }
    void BeforeSaving() override
    {
        fire(DISPID_IVTProjectEvents_BeforeSaving, {}, [](IVTProjectEvents *s) { s->BeforeSaving(); });
    }
    void AfterSaving() override
    {
        fire(DISPID_IVTProjectEvents_AfterSaving, {}, [](IVTProjectEvents *s) { s->AfterSaving(); });
    }
    void BeforeClosing() override
    {
        fire(DISPID_IVTProjectEvents_BeforeClosing, {}, [](IVTProjectEvents *s) { s->BeforeClosing(); });
    }
    void AfterClosing() override
    {
        fire(DISPID_IVTProjectEvents_AfterClosing, {}, [](IVTProjectEvents *s) { s->AfterClosing(); });
    }
    bool QueryCloseProject() override
    {
        // A typed sink answers with its result, a by-name sink (a script)
        // through the by-reference Boolean it is handed. Both write the same
        // answer, and the first sink that cancels ends the round: a later
        // script could otherwise write the answer back to false.
        VARIANT_BOOL cancel = VARIANT_FALSE;
        // The by-reference argument points at the local above, so it is valid only during this
        // call. With three sinks of which the second cancels, the first answers no, the second
        // sets the flag, the stop test turns true and the third is not asked.
        fire(
            DISPID_IVTProjectEvents_QueryCloseProject, {Variant::byRefBool(&cancel)},
            [&](IVTProjectEvents *s) {
                // Only ever raises the flag; a typed sink that answers no leaves it as it is.
                if (s->QueryCloseProject())
                    cancel = VARIANT_TRUE;
            },
            [&] { return cancel != VARIANT_FALSE; });
        // Compares with VARIANT_FALSE and not with VARIANT_TRUE, which is -1, so a script that
        // leaves 1 in the flag cancels as well.
        return cancel != VARIANT_FALSE;
    }
    void Renamed(const QString &oldName) override
    {
        fire(DISPID_IVTProjectEvents_Renamed, {Variant(oldName)}, [&](IVTProjectEvents *s) { s->Renamed(oldName); });
    }
    void ItemAdded(TProjectItem *item) override
    {
        // The wrapper is created even when no sink is connected, since fire() tests that only
        // afterwards. The local pointer holds the object while both kinds of sink are served.
        ComPtr<IVTProjectItem> i = itemAutomation(item);
        fire(DISPID_IVTProjectEvents_ItemAdded, {Variant(static_cast<IDispatch *>(i.get()))},
             [&](IVTProjectEvents *s) { s->ItemAdded(i.get()); });
    }
    void ItemRemoved(TProjectItem *item) override
    {
        // Reads the item's slot, so the model has to raise this event while the item still exists.
        // A sink may keep the reference, but once the item has gone calls on it fail with
        // RPC_E_DISCONNECTED.
        ComPtr<IVTProjectItem> i = itemAutomation(item);
        fire(DISPID_IVTProjectEvents_ItemRemoved, {Variant(static_cast<IDispatch *>(i.get()))},
             [&](IVTProjectEvents *s) { s->ItemRemoved(i.get()); });
    }
    void ItemRenamed(TProjectItem *item, const QString &oldName) override
    {
        ComPtr<IVTProjectItem> i = itemAutomation(item);
        fire(DISPID_IVTProjectEvents_ItemRenamed, {Variant(static_cast<IDispatch *>(i.get())), Variant(oldName)},
             [&](IVTProjectEvents *s) { s->ItemRenamed(i.get(), oldName); });
    }
    void ItemChanged(TProjectItem *item) override
    {
        ComPtr<IVTProjectItem> i = itemAutomation(item);
        fire(DISPID_IVTProjectEvents_ItemChanged, {Variant(static_cast<IDispatch *>(i.get()))},
             [&](IVTProjectEvents *s) { s->ItemChanged(i.get()); });
    }
    void PropertyChanged() override
    {
        fire(DISPID_IVTProjectEvents_PropertyChanged, {}, [](IVTProjectEvents *s) { s->PropertyChanged(); });
    }

private:
    // The stop test is optional; only the close query passes one.
    void fire(DISPID id, const QList<Variant> &args, const std::function<void(IVTProjectEvents *)> &call,
              const std::function<bool()> &stop = {})
    {
        if (m_point.sinkCount() == 0)
            return;
        const HRESULT hr = m_point.fire<IVTProjectEvents>(id, args, call, stop);
        // Only failure codes throw. A success code other than S_OK, such as S_FALSE, passes
        // without notice.
        if (FAILED(hr))
            throw EOleSysError(hr, hresultText(hr));
    }

    // The point belongs to m_points, which TProjectAutomation declares before the bridge, so the
    // bridge is destroyed first.
    TConnectionPoint &m_point;
};

// The model's view of the host, over the host's application object.
class TProjectAutomation::THostAdapter final : public IProjectHost
{
public:
    // Takes a counted reference, so a project keeps its host's application object alive until the
    // adapter is reset.
    explicit THostAdapter(IVTApplication *app) : m_app(app) {}
    // The pointer is not counted for the caller and must not outlive the adapter unless it is
    // wrapped in a ComPtr.
    IVTApplication *application() const { return m_app.get(); }
    // The host's private interface, when it has one.
    ComPtr<IApplication> privateHost() const
    {
        IApplication *host = nullptr;
        if (FAILED(m_app->QueryInterface(IID_IApplication, reinterpret_cast<void **>(&host))))
            return {};
        // QueryInterface has already counted the reference; attach() takes it over without
        // counting again. The ordinary constructor would leave one reference that is never
        // released.
        return ComPtr<IApplication>::attach(host);
    }

    QString name() const override { return m_app->Name(); }
    QString version() const override { return m_app->Version(); }
    QString currentDirectory() const override { return m_app->CurrentDirectory(); }
    // The host's argument variables ("$(MyDocsDir)") expanded by its document
    // list; a host without one leaves the name as it is.
    QString translateFileName(const QString &fileName) const override
    {
        const ComPtr<IVTDocuments> documents = hostDocuments();
        return documents ? documents->TranslateFileName(fileName) : fileName;
    }
    // The project document type's default folder, expanded; empty when the
    // host has no document list or no such type.
    QString defaultProjectFolder() const override
    {
        const ComPtr<IVTDocuments> documents = hostDocuments();
        const ComPtr<IDocuments> list = queryInterface<IDocuments>(documents.get());
        IDocTemplate *type = list ? list->FindDocTemplate(QLatin1String(VT6ProjectSystem::ProjectDocumentKind),
                                                          QString())
                                  : nullptr;
        if (!type)
            return {};
        const QString folder = type->DefaultPath();
        // A type can be found only through the document list, so documents is not null here. An
        // empty path is returned at once, without asking for a translation.
        return folder.isEmpty() ? folder : documents->TranslateFileName(folder);
    }
    bool debugLogEnabled() const override
    {
        // Asked each time: the host's setting may change while the project is open.
        const ComPtr<IApplication> host = privateHost();
        // A host without the private interface reads as logging switched off.
        return host && host->GetDebugLogEnabled();
    }
    // Variant::missing() stands for the optional argument the caller leaves out.
    void executeCommand(const QString &command) override { m_app->ExecuteCommand(command, Variant::missing()); }
    // The inventory of the packager, read through the host's collections;
    // a host without connections (or message filters) has none.
    QList<TPackConnection> connections() const override
    {
        QList<TPackConnection> list;
        const ComPtr<IVTConnections> all = orNone([this] { return m_app->Connections(); });
        const int32_t count = all ? all->Count() : 0;
        // The host's collections count from 1: with a Count of 3, items 1, 2 and 3 are read. Null
        // entries are skipped, so the result can be shorter than Count.
        for (int32_t i = 1; i <= count; ++i) {
            const ComPtr<IVTConnection> c = all->Item(Variant(i));
            if (c)
                list.append(packConnection(c.get()));
        }
        return list;
    }
    int messageFilterCount() const override
    {
        const ComPtr<IVTMessageFilters> filters = orNone([this] { return m_app->MessageFilters(); });
        return filters ? filters->Count() : 0;
    }

private:
    // A collection of the host; none while the host has none (its getter
    // fails then).
    template <class F> static auto orNone(F get) -> decltype(get())
    {
        // Covers the getter alone. A failure in Count() or Item() of a collection that was
        // obtained still goes to the caller.
        try {
            return get();
        } catch (const std::exception &) {
            return {};
        }
    }
    // Asked anew on each use and not cached, so a document list that the host publishes later is
    // still found.
    ComPtr<IVTDocuments> hostDocuments() const { return orNone([this] { return m_app->Documents(); }); }
    static TPackConnection packConnection(IVTConnection *c)
    {
        TPackConnection p;
        p.name = c->Name();
        p.device = c->Device();
        p.enabled = c->IsEnabled();
        p.valid = c->IsValid();
        p.j1939 = c->Protocol() == vtProtocolJ1939;
        p.bus = c->Bus();
        // Net and bit rate are the connection's private business; a
        // connection without that interface is listed without its net.
        IConnection *priv = nullptr;
        if (SUCCEEDED(c->QueryInterface(IID_IConnection, reinterpret_cast<void **>(&priv)))) {
            // Takes over the reference from QueryInterface, so it is released at the end of the
            // block even if one of the two getters throws.
            const ComPtr<IConnection> hold = ComPtr<IConnection>::attach(priv);
            p.netName = priv->GetNetName();
            p.bitrate = priv->GetBitRate();
        }
        return p;
    }

    ComPtr<IVTApplication> m_app;
};

TProjectAutomation::TProjectAutomation()
    : TAutoObjectEx(&VT6ProjectSystemTypeLib(), IID_IVTProject), m_project(std::make_unique<TProject>())
{
    // The order matters: the point must exist before the bridge that refers to it, and advise()
    // comes last so that the model gets a finished sink.
    m_project->setAutomationObject(this);
    // m_points owns the point; m_events is only a pointer into it.
    m_events = m_points.add(static_cast<IConnectionPointContainer *>(this), IID_IVTProjectEvents);
    m_bridge = std::make_unique<TEventBridge>(*m_events);
    m_project->advise(m_bridge.get());
}

TProjectAutomation::~TProjectAutomation()
{
    // Members are destroyed after this body has run, so the model has to forget the bridge here.
    // Otherwise an event raised while the project is torn down would reach a freed sink.
    m_project->unadvise(m_bridge.get());
    // From here on projectAutomation() answers null for this project instead of a pointer to a
    // half-destroyed object.
    m_project->setAutomationObject(nullptr);
}

bool TProjectAutomation::Save(const Variant &fileName, const Variant &prompt)
{
    // Both arguments may arrive by reference, so the types tested below are those of the values
    // behind them.
    const Variant name = fileName.dereferenced();
    const Variant ask = prompt.dereferenced();
    QString text;
    bool flag = false;
    const bool hasName = name.valueType() == VT_BSTR;
    if (hasName)
        text = name.toString();
    const bool hasPrompt = ask.valueType() == VT_BOOL;
    if (hasPrompt)
        flag = ask.toBool();
    // A null pointer means "not given", which the model can tell from an empty name or a false
    // prompt. Save() passes two nulls, while Save("a", False) passes pointers to "a" and false. A
    // prompt of another type, such as the number 1, counts as not given.
    return m_project->save(hasName ? &text : nullptr, hasPrompt ? &flag : nullptr);
}

bool TProjectAutomation::Close(const Variant &saveChanges)
{
    const Variant v = saveChanges.dereferenced();
    // Stays in force when the argument is missing or of a type other than integer or string.
    // Integers are taken as they are, without a range check; text goes through saveChangesMode().
    int mode = VT6ProjectSystem::vtSaveChangesYes;
    if (v.valueType() == VT_I2 || v.valueType() == VT_I4)
        mode = v.toInt();
    else if (v.valueType() == VT_BSTR)
        mode = TProject::saveChangesMode(v.toString());
    // The object stays alive while its sinks are told of the close.
    ComPtr<IVTProject> self(static_cast<IVTProject *>(this));
    // The project may still have its host afterwards. In that case the adapter must stay, because
    // the model keeps a pointer to it; hence the test on application() and not on the result.
    const bool saved = m_project->close(mode);
    // A closed project lets go of its host.
    if (!m_project->application())
        m_host.reset();
    return saved;
}

IVTApplication *TProjectAutomation::host() const
{
    // Needs both an adapter and a model that still points to it. Once the model has dropped its
    // host this gives null, even if m_host has not been reset yet. A non-null result therefore
    // also proves that m_host may be used.
    return m_host && m_project->application() == m_host.get() ? m_host->application() : nullptr;
}

ComPtr<IDispatch> TProjectAutomation::Application()
{
    return ComPtr<IDispatch>(host());
}

void TProjectAutomation::SetApplication(IVTApplication *app)
{
    // The first host stays: a null pointer or a second call while one is set changes nothing.
    // After a close that released the host, a new one can be set.
    if (!app || m_project->application())
        return;
    // The adapter has to exist before the model is given its address. An older one can be replaced
    // here because the model has no application at this point.
    m_host = std::make_unique<THostAdapter>(app);
    m_project->setApplication(m_host.get());
}

void TProjectAutomation::CreatePackage()
{
    // The wizard belongs to the host's main window; a host without one
    // (started for automation alone) packages nothing.
    IVTApplication *app = host();
    if (!app || !hostHasMainWindow(app))
        return;
    const std::unique_ptr<IPackNetClient> client = createNetClient();
    // The client may be null and is only lent to the packager. It is declared first, so it is
    // destroyed after the packager.
    TPackager packager(*m_project, client.get());
    packager.ShowDialog();
}

ComPtr<IVTProperties> TProjectAutomation::Properties()
{
    // Throwing here also guards the use of m_host below, which is set whenever host() is not null.
    if (!host())
        throw EOleSysError(E_FAIL, QStringLiteral("The project has no host: its properties cannot be shown"));
    const ComPtr<IApplication> privateHost = m_host->privateHost();
    // A host without the private interface is no error here; the set is then built with a null
    // type library.
    const TypeLib *typeLib = privateHost ? privateHost->GetTypeLib() : nullptr;
    return ProjectProperties::project(*this, {host(), typeLib});
}

void TProjectAutomation::showInHost(const std::function<ComPtr<IVTProperties>(const TPropertiesHost &)> &build)
{
    IVTApplication *app = host();
    const ComPtr<IApplication> privateHost = app ? m_host->privateHost() : nullptr;
    if (!privateHost)
        return;
    // build runs only once the private host is known, so it can count on a host being there. The
    // local keeps the set alive while it is handed over.
    const ComPtr<IVTProperties> set = build({app, privateHost->GetTypeLib()});
    // The cookie is for owners that refresh their set; a project item shows
    // a fresh set each time it is selected.
    privateHost->AddAndShowProperties(set.get());
}

ComPtr<IVTDocument> TProjectAutomation::hostDocument(const QString &fullName)
{
    IVTApplication *app = host();
    const ComPtr<IVTDocuments> documents = app ? app->Documents() : nullptr;
    return documents ? documents->Item(Variant(fullName)) : nullptr;
}

void TProjectAutomation::GetVersion(int32_t &major, int32_t &minor)
{
    // The model takes int pointers and the interface int32_t references; the locals bridge the two
    // without assuming that they are the same type.
    int ma = 0;
    int mi = 0;
    m_project->getVersion(&ma, &mi);
    major = ma;
    minor = mi;
}

ComPtr<IVTProjectItem> TProjectAutomation::AddItem(const QString &name, const QString &kind)
{
    return itemAutomation(m_project->addItem(name, kind));
}

void TProjectAutomation::RemoveItem(IVTProjectItem *item)
{
    // A null, foreign or disconnected item arrives as null, so the model's removeItem() has to
    // accept null.
    m_project->removeItem(modelItem(item));
}

ComPtr<VTFile> TProjectAutomation::FindFileItem(const QString &fileName)
{
    TProjectItem *item = m_project->findFileItem(fileName);
    if (!item)
        return nullptr;
    ComPtr<IDispatch> object = kindAutomation(item->object());
    // The checked cast gives null when the item's kind object does not implement VTFile. The
    // result holds its own reference, so the local may go.
    return ComPtr<VTFile>(dynamic_cast<VTFile *>(object.get()));
}

// --- TProjectItemsAutomation -------------------------------------------------

TProjectItemsAutomation::TProjectItemsAutomation(TProjectItems &items)
    : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_IVTProjectItems), m_items(items)
{
}

ComPtr<IVTProjectItem> TProjectItemsAutomation::Item(const Variant &index)
{
    TIndex i;
    if (!readIndex(index, &i))
        return nullptr;
    // Item(2) takes the second item, Item("Macros") searches by name, and a failed lookup comes
    // back as null. items() is reached only with a readable index, so an index of an unsupported
    // type gives null even on a disconnected collection.
    return itemAutomation(i.byName ? items().find(i.name) : items().item(i.position));
}

ComPtr<IDispatch> TProjectItemsAutomation::Parent()
{
    // A nested collection has the item that contains it as its parent; a collection without such
    // an item answers with the project.
    if (items().parent())
        return ComPtr<IDispatch>(itemAutomation(items().parent()).get());
    return ComPtr<IDispatch>(projectAutomation(items().project()).get());
}

ComPtr<IVTProject> TProjectItemsAutomation::Project()
{
    return projectAutomation(items().project());
}

ComPtr<IDispatch> TProjectItemsAutomation::Application()
{
    const ComPtr<IVTProject> project = Project();
    // An item tree whose project has no automation object any more has no host to offer either.
    return project ? project->Application() : nullptr;
}

bool TProjectItemsAutomation::CanAddItem(const QString &name, const QString &kind)
{
    return items().canAddItem(name, kind);
}

ComPtr<IVTProjectItem> TProjectItemsAutomation::AddItem(const QString &name, const QString &kind)
{
    return itemAutomation(items().addItem(name, kind));
}

void TProjectItemsAutomation::RemoveItem(IVTProjectItem *item)
{
    // Anything that is not a live item of this server is ignored without an error.
    if (TProjectItem *model = modelItem(item))
        items().removeItem(model);
}

ComPtr<IUnknown> TProjectItemsAutomation::NewEnum()
{
    // The enumerator runs over this copy, so adding or removing items in the middle of a loop does
    // not shift it. The list holds bare pointers; keep holds the references until the enumerator
    // has been made.
    QList<IVTProjectItem *> snapshot;
    QList<ComPtr<IVTProjectItem>> keep;
    for (int i = 0; i < items().count(); ++i) {
        // at() counts from 0 while item() counts from 1: with three items, at(0) to at(2) are
        // item(1) to item(3).
        keep << itemAutomation(items().at(i));
        snapshot << keep.last().get();
    }
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTProjectItems *>(this), snapshot).get());
}

// --- TProjectItemAutomation --------------------------------------------------

TProjectItemAutomation::TProjectItemAutomation(TProjectItem &item)
    : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_IVTProjectItem), m_item(item)
{
}

ComPtr<IVTProject> TProjectItemAutomation::Project()
{
    return projectAutomation(item().project());
}

ComPtr<IDispatch> TProjectItemAutomation::Application()
{
    const ComPtr<IVTProject> project = Project();
    return project ? project->Application() : nullptr;
}

ComPtr<IDispatch> TProjectItemAutomation::Object()
{
    return kindAutomation(item().object());
}

// --- TVTAttributesAutomation -------------------------------------------------

TVTAttributesAutomation::TVTAttributesAutomation(TProjectItemObject &object)
    : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTAttributes), m_object(object),
      m_attributes(object.attributes())
{
}

QString TVTAttributesAutomation::Item(const Variant &index)
{
    TIndex i;
    if (!readIndex(index, &i))
        return {};
    // By name this gives the value, by position it gives line(). GetStringAttribute() uses
    // valueAt() for a position instead, so the two methods read different things for the same
    // number.
    return i.byName ? attributes().value(i.name) : attributes().line(i.position);
}

ComPtr<VTProjectItem> TVTAttributesAutomation::Parent()
{
    // object() throws if the kind object has gone, so no wrapper is asked for on its behalf.
    ComPtr<IDispatch> kind = kindAutomation(&object());
    return ComPtr<VTProjectItem>(dynamic_cast<VTProjectItem *>(kind.get()));
}

QString TVTAttributesAutomation::textOf(const Variant &index, bool &found) const
{
    TIndex i;
    // Cleared first, so an index that cannot be read reports "not found" together with the empty
    // text.
    found = false;
    if (!readIndex(index, &i))
        return {};
    return i.byName ? attributes().value(i.name, &found) : attributes().valueAt(i.position, &found);
}

QString TVTAttributesAutomation::GetStringAttribute(const Variant &index, bool &found)
{
    return textOf(index, found);
}

bool TVTAttributesAutomation::GetBoolAttribute(const Variant &index, bool &found)
{
    const QString text = textOf(index, found);
    // Replaces the answer of textOf(): an attribute that exists but is empty counts as not found.
    // "1" gives true and "0" gives false, both found; "true" is found as well but gives false,
    // since only "1" is accepted.
    found = !text.isEmpty();
    return text == QLatin1String("1");
}

int32_t TVTAttributesAutomation::GetIntAttribute(const Variant &index, bool &found)
{
    const QString text = textOf(index, found);
    qint32 value = 0;
    // Found here means that the text could be parsed, not merely that the attribute exists. A
    // present attribute whose text parseInt() refuses therefore gives 0 with found false, the same
    // as a missing one whose text is refused.
    found = TVTAttributes::parseInt(text, &value);
    return found ? value : 0;
}
