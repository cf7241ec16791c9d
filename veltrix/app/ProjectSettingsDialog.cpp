/*
 * Edits the settings of the open project through named property sets that a group of source
 * functions supplies. The first show reads the sets into the controls and gives each connection
 * and tracer set it finds a tree node with its own copy of the values. The connection page and the
 * tracer page are refilled from the copy of the selected node, and edits go back to that copy. OK
 * writes controls and copies to the sets in one pass; Cancel writes nothing. The flag m_fFilling
 * keeps handlers from taking the dialog's own filling for user edits.
 */
#include "veltrix/app/ProjectSettingsDialog.h"

#include "common/vtcore/GetProperties.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Connections.h"
#include "typelibs/Veltrix6/HostPrivate.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ConnectionsSettingsObject.h"
#include "veltrix/app/J1939AutoValuesPage.h"
#include "veltrix/app/AutoApplication.h"
#include "veltrix/app/WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QIntValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QHash>

#include <algorithm>
#include <memory>

namespace {

// Page number of the last selected node, shared by all dialogs of the process. It names a page and
// not a particular connection or tracer, so a later dialog shows the first one of that kind.
int g_rememberedPage = 0;

const QString kSizeKey = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\Dialogs\\ProjectSettings");
constexpr int MinWidth = 650;
constexpr int MinHeight = 400;
constexpr int DesignedHeight = 374;

QString text(const TResStringRec &record) { return ZentGetResourceString(record); }

// The property set, or null when its object cannot be had.
ComPtr<IVTProperties> fetch(const std::function<ComPtr<IVTProperties>()> &source)
{
    // A source that was not supplied and one that throws both end as null, so callers have a
    // single case to test; ReadPages answers it by disabling the page.
    if (!source)
        return nullptr;
    try {
        return source();
    } catch (...) {
        return nullptr;
    }
}

// The set must not be null here, unlike in findProperty. A property the set lacks reads as an
// empty string, and readBool likewise gives false.
QString readString(IVTProperties *props, const char *name)
{
    ComPtr<IVTProperty> p = props->Item(Variant(QString::fromLatin1(name)));
    return p ? p->AsString() : QString();
}

bool readBool(IVTProperties *props, const char *name)
{
    ComPtr<IVTProperty> p = props->Item(Variant(QString::fromLatin1(name)));
    return p && p->AsBoolean();
}

void writeString(IVTProperties *props, const char *name, const QString &value)
{
    if (ComPtr<IVTProperty> p = props->Item(Variant(QString::fromLatin1(name))))
        p->setAsString(value);
}

void writeBool(IVTProperties *props, const char *name, bool value)
{
    if (ComPtr<IVTProperty> p = props->Item(Variant(QString::fromLatin1(name))))
        p->setAsBoolean(value);
}

ComPtr<IVTProperty> findProperty(IVTProperties *props, const char *name)
{
    return props ? props->Item(Variant(QString::fromLatin1(name))) : nullptr;
}

int readInt(IVTProperties *props, const char *name, int otherwise)
{
    // `otherwise` stands in for a null set as well as for a missing property; a caller that must
    // tell these from a real value passes one outside the valid range, as readTracer does with -1.
    ComPtr<IVTProperty> p = findProperty(props, name);
    return p ? p->AsInteger() : otherwise;
}

void writeInt(IVTProperties *props, const char *name, int value)
{
    if (ComPtr<IVTProperty> p = findProperty(props, name))
        p->setAsInteger(value);
}

template <class T>
T fetchValue(const std::function<T()> &source, T otherwise = T())
{
    // Same contract as fetch for any value type: an absent or throwing source yields `otherwise`,
    // which for the lists is an empty list, so a failing source costs its nodes and not the whole
    // dialog.
    if (!source)
        return otherwise;
    try {
        return source();
    } catch (...) {
        return otherwise;
    }
}

// Help topics by page number (the dialog's own topic for pages without one).
int helpContext(int page)
{
    switch (page) {
    case pspGeneral: return 12001;
    case pspCAN: return 12002;
    case pspConnection: return 12005;
    case pspTracer: return 12007;
    case pspTiming: return 12008;
    case pspJ1939: return 12003;
    case pspJ1939AutoValues: return 12010;
    default: return 12000;
    }
}

std::function<void(int)> g_help;

// What a tracer without its own value starts with.
constexpr int DefaultBufferType = 0;
constexpr int DefaultBufferSize = 100000;
constexpr int DefaultTimestampFormat = 0;

// Opens the update bracket of a set's object for the writes of one page.
class TUpdateBracket
{
public:
    // A null set leaves m_bracket empty, so neither call is made. The set is held as a plain
    // pointer: whoever opens the bracket must keep the set alive until the block ends.
    TUpdateBracket(const std::function<void(IVTProperties *, bool)> &bracket, IVTProperties *set)
        : m_bracket(set ? bracket : nullptr), m_set(set)
    {
        if (m_bracket)
            m_bracket(m_set, true);
    }
    // The closing call sits in the destructor so that it is also made when the block is left by an
    // exception.
    ~TUpdateBracket()
    {
        if (m_bracket)
            m_bracket(m_set, false);
    }
    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    std::function<void(IVTProperties *, bool)> m_bracket;
    IVTProperties *m_set;
};

} // namespace

// One node's copy of its object: nothing is written before OK.
struct TProjectSettingsDialog::TNodeData {
    int page = pspGeneral;
    // Owned by the tree. ReadPages deletes the items and then this record, so the pointer is not
    // to be kept past a reading.
    QTreeWidgetItem *node = nullptr;
    ComPtr<IVTProperties> props;
    // Connection
    QString name;
    bool enabled = false;
    int protocol = 0;
    bool listenOnly = false;
    bool errorFrames = false;
    // Read to find connections that share a net; apply does not write it back.
    QString net;
    // Tracer
    QString filter;
    int bufferType = DefaultBufferType;
    int bufferSize = DefaultBufferSize;
    int timestampFormat = DefaultTimestampFormat;
    bool firstEntry = false;
    bool repeat = false;
    int repeatCount = 0;
    int repeatPause = 0;

    void readConnection()
    {
        name = readString(props.get(), "Name");
        enabled = readBool(props.get(), "Enabled");
        // Any stored value other than 1 counts as 0, so the number can serve as an index into the
        // protocol box. The two flags below belong to protocol 0 and read as false for the other
        // one.
        protocol = readInt(props.get(), "Protocol", 0) == 1 ? 1 : 0;
        listenOnly = protocol == 0 && readBool(props.get(), "ListenOnly");
        errorFrames = protocol == 0 && readBool(props.get(), "ErrorFrames");
        net = readString(props.get(), "NetConnection");
    }
    void readTracer()
    {
        IVTProperties *p = props.get();
        name = readString(p, "Name");
        filter = readString(p, "Filter");
        // The value later becomes an index into a box of four entries, so it is forced into 0 to
        // 3: a stored 7 becomes 3 and a stored -2 becomes 0.
        bufferType = std::clamp(readInt(p, "BufferType", DefaultBufferType), 0, 3);
        bufferSize = readInt(p, "BufferSize", DefaultBufferSize);
        // -1 marks a missing TimestampFormat. That and any number outside 0 to 2 fall back to the
        // yes/no property ShowAbsoluteTime, where true gives 1 and false gives 0; with neither
        // property the default stays.
        const int format = readInt(p, "TimestampFormat", -1);
        if (format >= 0 && format <= 2)
            timestampFormat = format;
        else if (ComPtr<IVTProperty> absolute = findProperty(p, "ShowAbsoluteTime"))
            timestampFormat = absolute->AsBoolean() ? 1 : 0;
        firstEntry = readBool(p, "FirstMsgSetsStartTime");
        repeat = readBool(p, "PlaybackRepeat");
        repeatCount = readInt(p, "PlaybackRepeatCount", 0);
        repeatPause = readInt(p, "PlaybackRepeatPause", 0);
    }
    // Copies the node's values to its set, whether or not they were edited. The caller opens the
    // update bracket around this call.
    void apply()
    {
        IVTProperties *p = props.get();
        if (page == pspConnection) {
            writeString(p, "Name", name);
            writeBool(p, "Enabled", enabled);
            writeInt(p, "Protocol", protocol);
            // For protocol 1 the two flags are left out, so what the set holds for them survives
            // the change of protocol.
            if (protocol == 0) {
                writeBool(p, "ListenOnly", listenOnly);
                writeBool(p, "ErrorFrames", errorFrames);
            }
        } else if (page == pspTracer) {
            if (!filter.isEmpty() || findProperty(p, "Filter"))
                writeString(p, "Filter", filter);
            writeInt(p, "BufferType", bufferType);
            writeInt(p, "BufferSize", bufferSize);
            writeInt(p, "TimestampFormat", timestampFormat);
            writeBool(p, "FirstMsgSetsStartTime", firstEntry);
            writeBool(p, "PlaybackRepeat", repeat);
            writeInt(p, "PlaybackRepeatCount", repeatCount);
            writeInt(p, "PlaybackRepeatPause", repeatPause);
        }
    }
};

TProjectSettingsSources TProjectSettingsSources::FromApplication()
{
    TProjectSettingsSources sources;
    // Each set read remembers the object that gave it, whose
    // BeginUpdateProperties/EndUpdateProperties bracket the writes.
    auto owners = std::make_shared<QHash<IVTProperties *, ComPtr<IVTPropertiesProvider>>>();
    // Fetches an object's set and notes its provider in the shared map, which lives as long as any
    // copy of these sources. The raw set pointer is only a key; the provider is what the map keeps
    // alive.
    auto propertiesOf = [owners](IUnknown *object) -> ComPtr<IVTProperties> {
        ComPtr<IVTProperties> set = GetProperties(object);
        if (set)
            if (auto provider = queryInterface<IVTPropertiesProvider>(object))
                owners->insert(set.get(), provider);
        return set;
    };
    sources.updateBracket = [owners](IVTProperties *set, bool begin) {
        // Sets that did not come through propertiesOf, such as those of
        // TConnectionsSettingsObject, have no entry; value() then gives a null provider and their
        // writes run without a bracket.
        const ComPtr<IVTPropertiesProvider> provider = owners->value(set);
        if (!provider)
            return;
        if (begin)
            provider->BeginUpdateProperties();
        else
            provider->EndUpdateProperties();
    };
    sources.project = [propertiesOf]() -> ComPtr<IVTProperties> {
        TApplication *app = TApplication::Instance();
        // Without an open project the result is null, which ReadPages takes as the sign to disable
        // General and to list no connections or tracers.
        if (!app || !app->IsProjectOpen())
            return nullptr;
        ComPtr<IDispatch> project = ComPtr<IVTApplication>(app->AutomationObject())->ActiveProject();
        return propertiesOf(project.get());
    };
    // The connections object offers no property set of its own: the
    // project's connection settings are read from it directly.
    sources.connections = [propertiesOf]() -> ComPtr<IVTProperties> {
        ComPtr<IUnknown> connections = TAppObjects::Get(TAppObjectKind::Connections);
        if (ComPtr<IVTProperties> own = propertiesOf(connections.get()))
            return own;
        return TConnectionsSettingsObject::CanProperties();
    };
    sources.j1939 = [] { return TConnectionsSettingsObject::J1939Properties(); };
    sources.connectionList = [propertiesOf] {
        QList<ComPtr<IVTProperties>> sets;
        ComPtr<IVTConnections> list = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        // The list counts from 1, and Count is asked again on each round. A missing connections
        // object skips the loop and leaves the result empty.
        for (int i = 1; list && i <= list->Count(); ++i) {
            ComPtr<IVTConnection> connection = list->Item(Variant(int32_t(i)));
            try {
                // A connection that offers no property set has no node.
                if (ComPtr<IVTProperties> set = propertiesOf(connection.get()))
                    sets << set;
            } catch (const std::exception &) {
            }
        }
        return sets;
    };
    sources.memoryUsage = [](uint32_t entries) {
        ComPtr<ITraceManagerIntf> manager = TAppObjects::As<ITraceManagerIntf>(TAppObjectKind::TraceManager);
        return manager ? manager->CalcMemoryUsage(entries) : 0.0;
    };
    sources.showJ1939 = [] {
        TAddIns *addIns = TAddIns::Instance();
        // The J1939 pages need both the loaded add-in and at least one connection set to that
        // protocol; the add-in is tested first, so the connections are not walked without it.
        if (!addIns || !addIns->GetJ1939AddInLoaded())
            return false;
        ComPtr<IVTConnections> list = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        for (int i = 1; list && i <= list->Count(); ++i)
            if (ComPtr<IVTConnection> c = list->Item(Variant(int32_t(i))); c && c->Protocol() == vtProtocolJ1939)
                return true;
        return false;
    };
    // Runs last, so the filler can replace what was set above and supply the sources this function
    // leaves unset: timing, tracerList, filterNames and j1939Signal.
    if (ApplicationSourcesFiller())
        ApplicationSourcesFiller()(sources);
    return sources;
}

std::function<void(TProjectSettingsSources &)> &TProjectSettingsSources::ApplicationSourcesFiller()
{
    static std::function<void(TProjectSettingsSources &)> filler;
    return filler;
}

TProjectSettingsDialog::TProjectSettingsDialog(TProjectSettingsSources sources, QWidget *parent)
    : QDialog(parent), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("ProjectSettingsDialog"));
    setWindowTitle(text(DlgProjectSettings_Caption));
    setMinimumSize(MinWidth, MinHeight);
    // Qt bounds the size by the minimum set just before: 374 is raised to 400, so the dialog opens
    // 650 by 400 when loadSize finds nothing.
    resize(MinWidth, DesignedHeight);
    // Asked once, before any page is built: buildConnectionPage, the tree nodes and the J1939
    // reading and writing all depend on this answer, which stays the same for the dialog's life.
    m_bShowJ1939 = fetchValue(m_sources.showJ1939, false);

    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(170);
    m_pages = new QStackedWidget;
    m_generalPage = buildGeneralPage();
    m_canPage = buildCANPage();
    addPage(pspGeneral, m_generalPage);
    addPage(pspCAN, m_canPage);
    addPage(pspConnections, buildHintPage(text(DlgProjectSettings_SelectConnectionLabel)));
    addPage(pspConnection, buildConnectionPage());
    addPage(pspTracers, buildHintPage(text(DlgProjectSettings_SelectTracerLabel)));
    addPage(pspTracer, buildTracerPage());
    addPage(pspTiming, buildTimingPage());
    addPage(pspJ1939, buildJ1939Page());
    m_autoValuesPage = new TJ1939AutoValuesPage;
    m_autoValuesPage->SetSignalLookup(m_sources.j1939Signal);
    addPage(pspJ1939AutoValues, m_autoValuesPage);

    addNode(text(DlgProjectSettings_PageGeneral), pspGeneral);
    addNode(text(DlgProjectSettings_PageCAN), pspCAN);
    // The J1939 pages are in the stack either way; without these nodes there is just no way to
    // select them, and Node returns null for them.
    if (m_bShowJ1939) {
        m_rootJ1939 = addNode(text(DlgProjectSettings_J1939), pspJ1939);
        addNode(text(DlgProjectSettings_J1939AutoValues), pspJ1939AutoValues, m_rootJ1939);
        m_rootJ1939->setExpanded(true);
    }
    m_rootConnections = addNode(text(DlgProjectSettings_PageConnections), pspConnections);
    m_rootTracers = addNode(text(DlgProjectSettings_PageTracers), pspTracers);
    // Fetched here and not in ReadPages, because the set decides whether the Timing node exists.
    // Later readings refresh the controls from this same set.
    m_timingProps = fetch(m_sources.timing);
    if (m_timingProps)
        addNode(text(DlgProjectSettings_PageTiming), pspTiming);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { SelectNode(item); });

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(text(DlgProjectSettings_OKButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(text(DlgProjectSettings_CancelButton), QDialogButtonBox::RejectRole);
    buttons->addButton(text(DlgProjectSettings_HelpButton), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        WritePages();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &TProjectSettingsDialog::Help);

    auto *body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addWidget(m_pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
}

// The size is kept after Cancel too; saveSize itself leaves out a dialog that was never shown.
TProjectSettingsDialog::~TProjectSettingsDialog() { saveSize(); }

void TProjectSettingsDialog::addPage(int page, QWidget *widget)
{
    widget->setProperty("page", page);
    m_pages->addWidget(widget);
}

QTreeWidgetItem *TProjectSettingsDialog::addNode(const QString &caption, int page, QTreeWidgetItem *parent)
{
    auto *item = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(m_tree, {caption});
    // UserRole holds the page number. The role after it holds the index into m_nodeData; -1 marks
    // a fixed node, and readConnections and readTracers overwrite it for their nodes.
    item->setData(0, Qt::UserRole, page);
    item->setData(0, Qt::UserRole + 1, -1);
    return item;
}

QTreeWidgetItem *TProjectSettingsDialog::Node(int page, int child) const
{
    // These two pages can have many nodes, so the child index picks one: Node(pspTracer, 1) is the
    // second tracer, and an index outside the children gives null.
    QTreeWidgetItem *root = page == pspConnection ? m_rootConnections : page == pspTracer ? m_rootTracers : nullptr;
    if (root)
        return child >= 0 && child < root->childCount() ? root->child(child) : nullptr;
    // The auto values node is the one child of the J1939 node, so the top-level search below would
    // miss it.
    if (page == pspJ1939AutoValues)
        return m_rootJ1939 ? m_rootJ1939->child(0) : nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (m_tree->topLevelItem(i)->data(0, Qt::UserRole).toInt() == page)
            return m_tree->topLevelItem(i);
    return nullptr;
}

// Null for no selection and for fixed nodes, whose index is -1, so the edit handlers test the
// result before they write. The pointer is valid until ReadPages clears m_nodeData.
TProjectSettingsDialog::TNodeData *TProjectSettingsDialog::selected() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    const int index = item ? item->data(0, Qt::UserRole + 1).toInt() : -1;
    return index >= 0 && index < int(m_nodeData.size()) ? m_nodeData[size_t(index)].get() : nullptr;
}

void TProjectSettingsDialog::SelectNode(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Setting the current item emits currentItemChanged, which calls this method again with the
    // item already current; that inner call does the work, so the outer one returns. An item that
    // is current already emits nothing and goes straight on, which refreshes its page.
    if (m_tree->currentItem() != item) {
        m_tree->setCurrentItem(item);   // comes back here
        return;
    }
    const int page = item->data(0, Qt::UserRole).toInt();
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->property("page").toInt() == page)
            m_pages->setCurrentIndex(i);
    g_rememberedPage = page;
    if (page == pspConnection)
        showConnection(selected());
    else if (page == pspTracer)
        showTracer(selected());
    m_tree->scrollToItem(item);
}

QWidget *TProjectSettingsDialog::buildGeneralPage()
{
    auto *page = new QGroupBox(text(DlgProjectSettings_Settings));
    auto *form = new QVBoxLayout(page);
    m_editName = new QLineEdit;
    m_editDescription = new QLineEdit;
    m_editPostLoad = new QLineEdit;
    for (auto [label, edit] : {std::pair{&DlgProjectSettings_ProjectNameLabel, m_editName},
                               std::pair{&DlgProjectSettings_DescriptionLabel, m_editDescription},
                               std::pair{&DlgProjectSettings_PostLoadCommandLabel, m_editPostLoad}}) {
        form->addWidget(new QLabel(text(*label)));
        form->addWidget(edit);
    }
    auto *hint = new QLabel(text(DlgProjectSettings_HintLabel));
    hint->setWordWrap(true);
    form->addWidget(hint);
    form->addStretch();
    return page;
}

QWidget *TProjectSettingsDialog::buildCANPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *rtr = new QGroupBox(text(DlgProjectSettings_RTR));
    auto *rtrLayout = new QVBoxLayout(rtr);
    m_chkProcessRTR = new QCheckBox(text(DlgProjectSettings_ProcessRTR));
    m_chkIgnoreRTRLength = new QCheckBox(text(DlgProjectSettings_IgnoreRTRLength));
    rtrLayout->addWidget(m_chkProcessRTR);
    rtrLayout->addWidget(m_chkIgnoreRTRLength);
    auto *errors = new QGroupBox(text(DlgProjectSettings_ErrorWarnings));
    auto *errorsLayout = new QVBoxLayout(errors);
    m_chkAutoReset = new QCheckBox(text(DlgProjectSettings_AutoReset));
    errorsLayout->addWidget(m_chkAutoReset);
    layout->addWidget(rtr);
    layout->addWidget(errors);
    layout->addStretch();
    return page;
}

QWidget *TProjectSettingsDialog::buildHintPage(const QString &hint)
{
    auto *page = new QGroupBox(text(DlgProjectSettings_Settings));
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(hint);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch();
    return page;
}

QWidget *TProjectSettingsDialog::buildConnectionPage()
{
    auto *page = new QGroupBox(text(DlgProjectSettings_Settings));
    auto *form = new QFormLayout(page);
    m_conn.name = new QLineEdit;
    m_conn.enabled = new QCheckBox(text(DlgProjectSettings_ConnectionEnabled));
    m_conn.protocol = new QComboBox;
    m_conn.protocol->addItem(QStringLiteral("CAN"));
    // The box index equals the stored protocol number: CAN is 0 and J1939 is 1. An entry put
    // before or between them would change what the handler below stores.
    if (m_bShowJ1939)
        m_conn.protocol->addItem(QStringLiteral("J1939"));
    auto *can = new QGroupBox(QStringLiteral("CAN"));
    auto *canLayout = new QVBoxLayout(can);
    m_conn.listenOnly = new QCheckBox(text(DlgProjectSettings_ListenOnly));
    m_conn.errorFrames = new QCheckBox(text(DlgProjectSettings_ErrorFrames));
    canLayout->addWidget(m_conn.listenOnly);
    canLayout->addWidget(m_conn.errorFrames);
    form->addRow(text(DlgProjectSettings_ConnectionNameLabel), m_conn.name);
    form->addRow(QString(), m_conn.enabled);
    form->addRow(text(DlgProjectSettings_ProtocolLabel), m_conn.protocol);
    form->addRow(can);

    // textEdited comes from typing and not from setText, so filling the page does not write back
    // and needs no m_fFilling test. The node's caption follows each keystroke, while the property
    // set waits for OK.
    connect(m_conn.name, &QLineEdit::textEdited, this, [this](const QString &name) {
        if (TNodeData *d = selected()) {
            d->name = name;
            d->node->setText(0, name);
        }
    });
    // toggled is also emitted by setChecked, so m_fFilling must be tested here, or showing a node
    // would store into its copy half-way through the filling.
    connect(m_conn.enabled, &QCheckBox::toggled, this, [this](bool on) {
        if (TNodeData *d = selected(); d && !m_fFilling)
            d->enabled = on;
    });
    // activated comes from a user's choice alone. The page is shown again because the CAN flags
    // are disabled and shown unticked for J1939, while the copy keeps them.
    connect(m_conn.protocol, &QComboBox::activated, this, [this](int index) {
        if (TNodeData *d = selected()) {
            d->protocol = index == 1 ? 1 : 0;
            showConnection(d);
        }
    });
    connect(m_conn.errorFrames, &QCheckBox::toggled, this, [this](bool on) {
        if (TNodeData *d = selected(); d && !m_fFilling)
            d->errorFrames = on;
    });
    connect(m_conn.listenOnly, &QCheckBox::toggled, this, [this](bool on) {
        TNodeData *d = selected();
        if (!d || m_fFilling)
            return;
        // The loop below passes the value on to the copies alone; a sibling's check box shows it
        // once its node is selected. With two enabled connections on one net and a disabled third,
        // ticking the first also sets the second and leaves the third; an empty net name matches
        // nothing.
        d->listenOnly = on;
        // Connections of one net share the controller: listening only is
        // one setting for all of them that are in the same state.
        for (const auto &other : m_nodeData)
            if (other.get() != d && other->page == pspConnection && !d->net.isEmpty() && other->net == d->net
                && other->enabled == d->enabled)
                other->listenOnly = on;
    });
    return page;
}

QWidget *TProjectSettingsDialog::buildTracerPage()
{
    auto *page = new QGroupBox(text(DlgProjectSettings_Settings));
    auto *form = new QFormLayout(page);
    m_trace.filter = new QComboBox;
    m_trace.bufferType = new QComboBox;
    m_trace.bufferType->addItems({text(DlgProjectSettings_BufferDynamic), text(DlgProjectSettings_BufferLinear),
                                  text(DlgProjectSettings_BufferRing), text(DlgProjectSettings_BufferFile)});
    m_trace.bufferSize = new QLineEdit;
    m_trace.bufferSize->setMaxLength(9);
    // Nine digits at most keep the number below the limit of a 32-bit int, so toInt cannot
    // overflow; an empty field reads as 0.
    m_trace.bufferSize->setValidator(new QIntValidator(0, 999999999, m_trace.bufferSize));
    m_trace.memory = new QLabel;
    m_trace.memory->setObjectName(QStringLiteral("MemoryLabel"));
    auto *size = new QHBoxLayout;
    size->addWidget(m_trace.bufferSize, 1);
    size->addWidget(new QLabel(text(DlgProjectSettings_MessagesLabel)));
    size->addWidget(m_trace.memory, 1);
    m_trace.timestamps = new QComboBox;
    m_trace.timestamps->addItems({text(DlgProjectSettings_TraceTimestampsRelative),
                                  text(DlgProjectSettings_TraceTimestampsAbsolute),
                                  text(DlgProjectSettings_TraceTimestampsDifferential)});
    m_trace.firstEntry = new QCheckBox(text(DlgProjectSettings_TraceFirstEntrySetsStartTime));
    m_trace.repeat = new QCheckBox(text(DlgProjectSettings_TracePlaybackRepeat));
    m_trace.repeatCount = new QCheckBox(text(DlgProjectSettings_TracePlaybackRepeatCount));
    m_trace.repeatCountEdit = new QLineEdit;
    m_trace.repeatCountEdit->setValidator(new QIntValidator(0, 999999, m_trace.repeatCountEdit));
    m_trace.repeatPause = new QLineEdit;
    m_trace.repeatPause->setValidator(new QIntValidator(0, 999999999, m_trace.repeatPause));
    auto *pause = new QHBoxLayout;
    pause->addWidget(m_trace.repeatPause, 1);
    pause->addWidget(new QLabel(text(DlgProjectSettings_MillisecondsLabel)), 1);
    form->addRow(text(DlgProjectSettings_TraceFilterLabel), m_trace.filter);
    form->addRow(text(DlgProjectSettings_BufferTypeLabel), m_trace.bufferType);
    form->addRow(text(DlgProjectSettings_BufferSizeLabel), size);
    form->addRow(text(DlgProjectSettings_TraceTimestamps), m_trace.timestamps);
    form->addRow(QString(), m_trace.firstEntry);
    form->addRow(QString(), m_trace.repeat);
    form->addRow(m_trace.repeatCount, m_trace.repeatCountEdit);
    form->addRow(text(DlgProjectSettings_TracePlaybackRepeatPause), pause);

    // Wraps a small setter into a slot: it finds the selected copy, drops signals caused by
    // filling, stores the value and then brings the dependent controls into line. The parameter
    // pack lets one wrapper serve signals with an int, a bool or no argument.
    auto edit = [this](auto apply) {
        return [this, apply](auto... value) {
            if (TNodeData *d = selected(); d && !m_fFilling) {
                apply(d, value...);
                updateTracerControls();
            }
        };
    };
    // Entry 0 stands for no filter and is stored as an empty string, so its translated caption
    // does not reach the property set.
    connect(m_trace.filter, &QComboBox::activated, this,
            edit([this](TNodeData *d, int index) { d->filter = index <= 0 ? QString() : m_trace.filter->itemText(index); }));
    connect(m_trace.bufferType, &QComboBox::activated, this, edit([](TNodeData *d, int index) { d->bufferType = index; }));
    connect(m_trace.bufferSize, &QLineEdit::editingFinished, this,
            edit([this](TNodeData *d) { d->bufferSize = m_trace.bufferSize->text().toInt(); }));
    connect(m_trace.bufferSize, &QLineEdit::textChanged, this, [this] { updateMemoryLabel(); });
    connect(m_trace.timestamps, &QComboBox::activated, this, edit([](TNodeData *d, int index) { d->timestampFormat = index; }));
    connect(m_trace.firstEntry, &QCheckBox::toggled, this, edit([](TNodeData *d, bool on) { d->firstEntry = on; }));
    // Switching repetition off also drops the count, so switching it on again starts without one.
    connect(m_trace.repeat, &QCheckBox::toggled, this, edit([](TNodeData *d, bool on) {
                d->repeat = on;
                if (!on)
                    d->repeatCount = 0;
            }));
    // updateTracerControls ticks this box for a count above 0, so ticking it must store a positive
    // number at once; it starts with 2. Typing 0 into the field later unticks the box.
    connect(m_trace.repeatCount, &QCheckBox::toggled, this, edit([](TNodeData *d, bool on) { d->repeatCount = on ? 2 : 0; }));
    connect(m_trace.repeatCountEdit, &QLineEdit::editingFinished, this,
            edit([this](TNodeData *d) { d->repeatCount = m_trace.repeatCountEdit->text().toInt(); }));
    connect(m_trace.repeatPause, &QLineEdit::editingFinished, this,
            edit([this](TNodeData *d) { d->repeatPause = m_trace.repeatPause->text().toInt(); }));
    return page;
}

QWidget *TProjectSettingsDialog::buildTimingPage()
{
    auto *page = new QGroupBox(text(DlgProjectSettings_Settings));
    m_timingPage = page;
    auto *layout = new QVBoxLayout(page);
    m_timing.enabled = new QCheckBox(text(DlgProjectSettings_TimingCheckEnabled));
    m_timing.logFile = new QCheckBox(text(DlgProjectSettings_TimingErrorsLogfile));
    m_timing.path = new QLineEdit;
    m_timing.browse = new QToolButton;
    m_timing.browse->setText(QStringLiteral("..."));
    m_timing.browse->setToolTip(text(DlgProjectSettings_BrowseLogfileButtonHint));
    m_timing.permanent = new QCheckBox(text(DlgProjectSettings_CheckPermanently));
    auto *pathLabel = new QLabel(text(DlgProjectSettings_TimingErrorsLogfilePathLabel));
    pathLabel->setBuddy(m_timing.path);
    auto *path = new QHBoxLayout;
    path->addWidget(pathLabel);
    path->addWidget(m_timing.path, 1);
    path->addWidget(m_timing.browse);
    layout->addWidget(m_timing.enabled);
    layout->addWidget(m_timing.logFile);
    layout->addLayout(path);
    layout->addWidget(m_timing.permanent);
    layout->addStretch();
    connect(m_timing.enabled, &QCheckBox::toggled, this, [this] { updateTimingControls(); });
    connect(m_timing.browse, &QToolButton::clicked, this, [this] {
        // Stored paths may begin with an argument variable ("$(MyDocsDir)").
        TDocuments *docs = TDocuments::Instance();
        const QString path = m_timing.path->text();
        // An empty path starts at the current folder; otherwise the variables are expanded for the
        // file dialog, or the path is used as it stands when there is no documents object.
        // Cancelling gives an empty folder name and leaves the field alone.
        const QString start = path.isEmpty() ? QDir::currentPath() : docs ? docs->ExpandVariables(path) : path;
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), start);
        if (!folder.isEmpty())
            m_timing.path->setText(docs ? docs->CollapseToVariables(folder) : folder);
    });
    return page;
}

QWidget *TProjectSettingsDialog::buildJ1939Page()
{
    auto *page = new QGroupBox(text(DlgProjectSettings_Settings));
    m_j1939Page = page;
    auto *layout = new QVBoxLayout(page);
    m_j1939Note = new QLabel(text(DlgProjectSettings_J1939NotAvailable));
    m_j1939Note->setWordWrap(true);
    m_j1939Note->setObjectName(QStringLiteral("J1939Note"));
    m_chkProcessRequests = new QCheckBox(text(DlgProjectSettings_ProcessRequests));
    struct Row { const TResStringRec *label; int min, max; } rows[] = {
        {&DlgProjectSettings_CTSPacksCountLabel, 1, 255}, {&DlgProjectSettings_ReCTSCountLabel, 0, 100},
        {&DlgProjectSettings_RTSPacksCountLabel, 1, 255}, {&DlgProjectSettings_RetriesCountLabel, 0, 100},
        {&DlgProjectSettings_InterpacketTimeLabel, 0, 255}};
    auto *read = new QGroupBox(text(DlgProjectSettings_ReadSessions));
    auto *write = new QGroupBox(text(DlgProjectSettings_WriteSessions));
    auto *readForm = new QFormLayout(read);
    auto *writeForm = new QFormLayout(write);
    auto *broadcast = new QFormLayout;
    // The position in rows decides the group: 0 and 1 go to the read sessions, 2 and 3 to the
    // write sessions, and 4 stands alone with its unit. readJ1939 and writeJ1939 name the
    // properties in the same order, so a new order must be made in all three.
    for (int i = 0; i < 5; ++i) {
        m_j1939Values[i] = new QSpinBox;
        m_j1939Values[i]->setRange(rows[i].min, rows[i].max);
        QFormLayout *form = i < 2 ? readForm : i < 4 ? writeForm : broadcast;
        if (i == 4) {
            auto *row = new QHBoxLayout;
            row->addWidget(m_j1939Values[i]);
            row->addWidget(new QLabel(text(DlgProjectSettings_InterpacketTimeUnit)), 1);
            form->addRow(text(*rows[i].label), row);
        } else {
            form->addRow(text(*rows[i].label), m_j1939Values[i]);
        }
    }
    layout->addWidget(m_j1939Note);
    layout->addWidget(m_chkProcessRequests);
    layout->addWidget(read);
    layout->addWidget(write);
    layout->addLayout(broadcast);
    layout->addStretch();
    return page;
}

void TProjectSettingsDialog::ReadPages()
{
    m_fFilling = true;
    m_projectProps = fetch(m_sources.project);
    m_connectionProps = fetch(m_sources.connections);
    // Without a set the page is greyed, and WritePages skips it by the same null test.
    m_generalPage->setEnabled(m_projectProps.get() != nullptr);
    m_canPage->setEnabled(m_connectionProps.get() != nullptr);
    if (m_projectProps) {
        m_editName->setText(readString(m_projectProps.get(), "Name"));
        m_editDescription->setText(readString(m_projectProps.get(), "Description"));
        m_editPostLoad->setText(readString(m_projectProps.get(), "PostLoadCommand"));
    }
    if (m_connectionProps) {
        m_chkProcessRTR->setChecked(readBool(m_connectionProps.get(), "ProcessRTR"));
        m_chkIgnoreRTRLength->setChecked(readBool(m_connectionProps.get(), "IgnoreRTRLength"));
        m_chkAutoReset->setChecked(readBool(m_connectionProps.get(), "AutoReset"));
    }
    readJ1939();
    // Read again: the nodes of the last reading go.
    qDeleteAll(m_rootConnections->takeChildren());
    qDeleteAll(m_rootTracers->takeChildren());
    // takeChildren has detached the items and qDeleteAll freed them; the records that point to
    // them go right after, and the new nodes count from index 0 again.
    m_nodeData.clear();
    // Objects of the project only while one is open.
    if (m_projectProps) {
        readConnections();
        readTracers();
    }
    readTiming();
    m_fFilling = false;
}

void TProjectSettingsDialog::readJ1939()
{
    // Leaving before the fetch keeps m_j1939Props null, and writeJ1939 then writes nothing.
    if (!m_bShowJ1939)
        return;
    m_j1939Props = fetch(m_sources.j1939);
    const bool available = m_j1939Props.get() != nullptr;
    m_j1939Note->setVisible(!available);
    // findChildren goes down through the group boxes as well. The note is left out, so it stays
    // readable while all else on the page is greyed.
    for (QWidget *w : m_j1939Page->findChildren<QWidget *>())
        if (w != m_j1939Note)
            w->setEnabled(available);
    m_autoValuesPage->setEnabled(available);
    if (!available)
        return;
    m_autoValuesPage->SetValues(readString(m_j1939Props.get(), "AutoValues"));
    m_chkProcessRequests->setChecked(readBool(m_j1939Props.get(), "ProcessJ1939Requests"));
    const char *names[] = {"CTSPacksCount", "ReCTSCount", "RTSPacksCount", "RetriesCount", "InterpacketTime"};
    // A missing number shows the lowest allowed value, for example 1 for CTSPacksCount and 0 for
    // ReCTSCount.
    for (int i = 0; i < 5; ++i)
        m_j1939Values[i]->setValue(readInt(m_j1939Props.get(), names[i], m_j1939Values[i]->minimum()));
}

void TProjectSettingsDialog::readConnections()
{
    const auto sets = fetchValue(m_sources.connectionList);
    for (const ComPtr<IVTProperties> &set : sets) {
        if (!set)
            continue;
        auto data = std::make_unique<TNodeData>();
        data->page = pspConnection;
        data->props = set;
        data->readConnection();
        if (!m_bShowJ1939)
            data->protocol = data->protocol == 1 ? 1 : 0;
        data->node = addNode(data->name, pspConnection, m_rootConnections);
        // The index is taken before push_back, so it is the position the record is about to get.
        // Tracers follow in the same list: after two connections with 0 and 1, the first tracer
        // gets 2.
        data->node->setData(0, Qt::UserRole + 1, int(m_nodeData.size()));
        m_nodeData.push_back(std::move(data));
    }
    m_rootConnections->setExpanded(true);
}

void TProjectSettingsDialog::readTracers()
{
    const auto sets = fetchValue(m_sources.tracerList);
    for (const ComPtr<IVTProperties> &set : sets) {
        if (!set)
            continue;
        auto data = std::make_unique<TNodeData>();
        data->page = pspTracer;
        data->props = set;
        data->readTracer();
        data->node = addNode(data->name, pspTracer, m_rootTracers);
        data->node->setData(0, Qt::UserRole + 1, int(m_nodeData.size()));
        m_nodeData.push_back(std::move(data));
    }
    m_rootTracers->setExpanded(true);
    // Clearing first keeps a second reading from doubling the names. The entry for no filter must
    // come first, since the handler and showTracer take index 0 as no filter.
    m_trace.filter->clear();
    m_trace.filter->addItem(text(DlgProjectSettings_FilterNone));
    m_trace.filter->addItems(fetchValue(m_sources.filterNames));
    m_tree->scrollToItem(m_tree->topLevelItem(0));
}

void TProjectSettingsDialog::readTiming()
{
    if (!m_timingProps)
        return;
    m_timing.enabled->setChecked(readBool(m_timingProps.get(), "Enabled"));
    m_timing.logFile->setChecked(readBool(m_timingProps.get(), "LogFileEnabled"));
    m_timing.path->setText(readString(m_timingProps.get(), "LogFilePath"));
    m_timing.permanent->setChecked(readBool(m_timingProps.get(), "CheckPermanently"));
    updateTimingControls();
}

void TProjectSettingsDialog::updateTimingControls()
{
    m_timing.logFile->setEnabled(m_timing.enabled->isChecked());
    m_timing.permanent->setEnabled(m_timing.enabled->isChecked());
}

void TProjectSettingsDialog::showConnection(TNodeData *d)
{
    if (!d)
        return;
    m_fFilling = true;
    m_conn.enabled->setChecked(d->enabled);
    m_conn.name->setText(d->name);
    // With J1939 hidden the box has one entry, so protocol 1 is shown at min(1, 0) = 0; the copy
    // keeps its 1, and the CAN flags stay disabled.
    m_conn.protocol->setCurrentIndex(std::min(d->protocol, m_conn.protocol->count() - 1));
    const bool can = d->protocol == 0;
    m_conn.listenOnly->setEnabled(can);
    m_conn.errorFrames->setEnabled(can);
    m_conn.listenOnly->setChecked(can && d->listenOnly);
    m_conn.errorFrames->setChecked(can && d->errorFrames);
    m_fFilling = false;
}

void TProjectSettingsDialog::showTracer(TNodeData *d)
{
    if (!d)
        return;
    m_fFilling = true;
    const int filter = d->filter.isEmpty() ? 0 : m_trace.filter->findText(d->filter);
    // A filter name the list does not offer gives -1 and is shown as none. The copy keeps the
    // name, so OK writes it back unless the user picks another entry.
    m_trace.filter->setCurrentIndex(filter < 0 ? 0 : filter);
    m_trace.bufferType->setCurrentIndex(d->bufferType);
    m_trace.bufferSize->setText(QString::number(d->bufferSize));
    m_trace.timestamps->setCurrentIndex(d->timestampFormat);
    m_trace.firstEntry->setChecked(d->firstEntry);
    m_fFilling = false;
    updateTracerControls();
}

void TProjectSettingsDialog::updateTracerControls()
{
    TNodeData *d = selected();
    if (!d || d->page != pspTracer)
        return;
    // Without the flag, ticking the count box for a stored count of 5 would run its toggled
    // handler and overwrite the 5 with 2.
    m_fFilling = true;
    // Only a linear or a ring buffer has a size of its own.
    m_trace.bufferSize->setEnabled(d->bufferType == 1 || d->bufferType == 2);
    m_trace.repeat->setChecked(d->repeat);
    m_trace.repeatCount->setEnabled(d->repeat);
    m_trace.repeatCount->setChecked(d->repeat && d->repeatCount > 0);
    m_trace.repeatCountEdit->setEnabled(m_trace.repeatCount->isChecked());
    // Reads the box set just above, so the order matters. With repetition on, a count of 5 shows a
    // ticked box and 5; a count of 0 shows an unticked box and an empty, disabled field.
    m_trace.repeatCountEdit->setText(m_trace.repeatCount->isChecked() ? QString::number(d->repeatCount) : QString());
    m_trace.repeatPause->setEnabled(d->repeat);
    m_trace.repeatPause->setText(QString::number(d->repeatPause));
    m_fFilling = false;
    // Comes last, since the text depends on whether the size field was enabled above.
    updateMemoryLabel();
}

QString TProjectSettingsDialog::MemoryText(double kiloBytes)
{
    // The step is 1000: 1500 gives 1.50 in the MB text, while 1000 itself still gives 1000.00 in
    // the KB text.
    if (kiloBytes > 1000)
        return ZentFormat(DlgProjectSettings_MemoryMBFmt, {QString::number(kiloBytes / 1000, 'f', 2)});
    return ZentFormat(DlgProjectSettings_MemoryKBFmt, {QString::number(kiloBytes, 'f', 2)});
}

void TProjectSettingsDialog::updateMemoryLabel()
{
    const int size = m_trace.bufferSize->text().toInt();
    if (!m_trace.bufferSize->isEnabled() || size <= 0 || !m_sources.memoryUsage) {
        m_trace.memory->clear();
        return;
    }
    // A lambda does not let the compiler deduce T, so double is named. A source that throws counts
    // as 0 and shows 0.00 in the KB text.
    m_trace.memory->setText(MemoryText(fetchValue<double>([&] { return m_sources.memoryUsage(uint32_t(size)); }, 0)));
}

void TProjectSettingsDialog::WritePages()
{
    if (m_projectProps) {
        // Each set has its own block, so its bracket closes before that of the next set opens.
        TUpdateBracket bracket(m_sources.updateBracket, m_projectProps.get());
        writeString(m_projectProps.get(), "Name", m_editName->text());
        writeString(m_projectProps.get(), "Description", m_editDescription->text());
        writeString(m_projectProps.get(), "PostLoadCommand", m_editPostLoad->text());
    }
    if (m_connectionProps) {
        TUpdateBracket bracket(m_sources.updateBracket, m_connectionProps.get());
        writeBool(m_connectionProps.get(), "ProcessRTR", m_chkProcessRTR->isChecked());
        writeBool(m_connectionProps.get(), "IgnoreRTRLength", m_chkIgnoreRTRLength->isChecked());
        writeBool(m_connectionProps.get(), "AutoReset", m_chkAutoReset->isChecked());
    }
    writeJ1939();
    for (const auto &d : m_nodeData) {
        TUpdateBracket bracket(m_sources.updateBracket, d->page == pspConnection || d->page == pspTracer ? d->props.get() : nullptr);
        d->apply();
    }
    writeTiming();
}

void TProjectSettingsDialog::writeJ1939()
{
    if (!m_bShowJ1939 || !m_j1939Props)
        return;
    TUpdateBracket bracket(m_sources.updateBracket, m_j1939Props.get());
    writeBool(m_j1939Props.get(), "ProcessJ1939Requests", m_chkProcessRequests->isChecked());
    if (findProperty(m_j1939Props.get(), "AutoValues"))
        writeString(m_j1939Props.get(), "AutoValues", m_autoValuesPage->SelectionText());
    const char *names[] = {"CTSPacksCount", "ReCTSCount", "RTSPacksCount", "RetriesCount", "InterpacketTime"};
    for (int i = 0; i < 5; ++i)
        writeInt(m_j1939Props.get(), names[i], m_j1939Values[i]->value());
}

void TProjectSettingsDialog::writeTiming()
{
    if (!m_timingProps)
        return;
    TUpdateBracket bracket(m_sources.updateBracket, m_timingProps.get());
    writeString(m_timingProps.get(), "LogFilePath", m_timing.path->text());
    writeBool(m_timingProps.get(), "Enabled", m_timing.enabled->isChecked());
    writeBool(m_timingProps.get(), "LogFileEnabled", m_timing.logFile->isChecked());
    writeBool(m_timingProps.get(), "CheckPermanently", m_timing.permanent->isChecked());
}

bool TProjectSettingsDialog::PageEnabled(int page) const
{
    switch (page) {
    case pspGeneral: return m_generalPage->isEnabled();
    case pspCAN: return m_canPage->isEnabled();
    case pspTiming: return m_timingProps.get() != nullptr;
    case pspJ1939:
    case pspJ1939AutoValues: return m_bShowJ1939 && m_j1939Props.get() != nullptr;
    default: return true;
    }
}

int TProjectSettingsDialog::CurrentPage() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TProjectSettingsDialog::SelectPage(int page)
{
    QTreeWidgetItem *node = Node(page);
    // A connection or tracer page needs a child, so its first node is taken. When there is none,
    // or the page has no node, as Timing without a set, the first node of the tree is chosen.
    if (!node && (page == pspConnection || page == pspTracer))
        node = Node(page, 0);
    SelectNode(node ? node : m_tree->topLevelItem(0));
}

int TProjectSettingsDialog::HelpContextOf(int page) { return helpContext(page); }
void TProjectSettingsDialog::SetHelpHandler(std::function<void(int)> handler) { g_help = std::move(handler); }

void TProjectSettingsDialog::Help()
{
    if (g_help)
        g_help(helpContext(CurrentPage()));
}

void TProjectSettingsDialog::showEvent(QShowEvent *event)
{
    // Reading waits for the first show; a dialog hidden and shown again keeps the user's edits.
    // The order counts: ReadPages makes the nodes that SelectPage looks for. The flag also tells
    // saveSize that the dialog has been on screen.
    if (!m_sizeLoaded) {
        m_sizeLoaded = true;
        ReadPages();
        SelectPage(g_rememberedPage);
        loadSize();
    }
    QDialog::showEvent(event);
}

void TProjectSettingsDialog::loadSize()
{
    TRegistry reg;
    // Both numbers must be there, else the constructor's size stays. A stored size below the
    // minimum is raised to it by Qt.
    if (!reg.OpenKeyReadOnly(kSizeKey) || !reg.ValueExists(QStringLiteral("Width")) ||
        !reg.ValueExists(QStringLiteral("Height")))
        return;
    resize(reg.ReadInteger(QStringLiteral("Width")), reg.ReadInteger(QStringLiteral("Height")));
}

void TProjectSettingsDialog::saveSize() const
{
    // A dialog that was built and never shown must not overwrite the stored size with its start
    // size.
    if (!m_sizeLoaded)
        return;
    TRegistry reg;
    if (!reg.OpenKey(kSizeKey, true))
        return;
    reg.WriteInteger(QStringLiteral("Width"), width());
    reg.WriteInteger(QStringLiteral("Height"), height());
}

int TProjectSettingsDialog::RememberedPage() { return g_rememberedPage; }
void TProjectSettingsDialog::SetRememberedPage(int page) { g_rememberedPage = page; }

bool TProjectSettingsDialog::ShowProjectSettingsDialog(const TProjectSettingsSources &sources, int page, QWidget *parent)
{
    if (!sources.project && !sources.connections)
        return false;
    TProjectSettingsDialog dialog(sources, parent);
    // Set before exec, because showEvent picks its page from here; a negative page keeps the one
    // used last.
    if (page >= 0)
        g_rememberedPage = page;
    return dialog.exec() == QDialog::Accepted;
}
