/*
 * Gives scripts and the properties window access to the instruments of a scene. TControls finds,
 * adds and removes instruments and hands each one out in a new TPanelControl, which answers the
 * common members itself and passes those of the particular instrument to its face, chosen by
 * dispid. Its setters change the widget inside the panel's ThreadSafeCall. The rows of the
 * properties window write through TPublishedControl instead, which works on the widget directly.
 * Instruments and scenes can go away while a wrapper is still held, so the members check for that
 * before they touch them.
 */
#include "addins/gaugepanel/panel/ControlsAutomation.h"

#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/dialogs/BitmapListDialog.h"
#include "addins/gaugepanel/controls/InstrumentProperties.h"
#include "addins/gaugepanel/controls/PropertyTexts.h"
#include "addins/gaugepanel/panel/ControlData.h"
#include "addins/gaugepanel/panel/FontWrapper.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsAutomation.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ScenesAutomation.h"
#include "common/AfxMessageBox.h"
#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QRegularExpression>

namespace {

// Turns a scene pointer that may have become null into a usable panel reference. A caller from
// automation gets the disconnected error instead of a null dereference.
TInstrumentsPanel &panelOf(TScene *scene)
{
    if (!scene)
        throw EOleSysError(RPC_E_DISCONNECTED);
    return *scene->Panel();
}

// Accepts ASCII letters, digits and underscores, with no digit in front: "Gauge_1" passes,
// "1Gauge" and an empty name do not. The expression is static, so it is built only once.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return ident.match(name).hasMatch();
}

// The instrument's minimum width / height constraint, at least 1.
int minWidth(const QWidget &w) { return std::max(1, w.minimumWidth()); }
int minHeight(const QWidget &w) { return std::max(1, w.minimumHeight()); }

} // namespace

// True means that the instrument bears the name on return, also when it had it already; that case
// leaves the panel unmodified. Names are unique among all instruments of the panel regardless of
// case: with a "Bar1" present, another instrument cannot become "bar1". The instrument itself is
// left out of the comparison, so it can change the case of its own name.
bool PanelAutomation::RenameInstrument(TInstrumentsPanel &panel, QWidget &instrument, const QString &name)
{
    if (name == instrument.objectName())
        return true;
    if (!isIdentifier(name))
        return false;
    for (const QWidget *other : panel.AllInstruments())
        if (other != &instrument && other->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return false;
    instrument.setObjectName(name);
    panel.SetModified();
    return true;
}

// Follows the same contract as RenameInstrument, but leaves the search for a duplicate to
// FindScene. Finding the scene itself is no conflict. The structure is refreshed last, when the
// new name is already in place.
bool PanelAutomation::RenameScene(TInstrumentsPanel &panel, TScene &scene, const QString &name)
{
    if (name == scene.objectName())
        return true;
    TScene *other = panel.FindScene(name);
    if (!isIdentifier(name) || (other && other != &scene))
        return false;
    scene.setObjectName(name);
    panel.SetModified();
    panel.RefreshStructure();
    return true;
}

// --- TPublishedControl ---

TPublishedControl::TPublishedControl(TScene *scene, QWidget *instrument) : m_scene(scene), m_control(instrument) {}

// A refused name leaves the old one in force, and the user is told why the edit had no effect.
// When the instrument or scene is gone, the edit is dropped silently.
void TPublishedControl::SetName(const QString &name)
{
    if (!m_control || !m_scene)
        return;
    if (!PanelAutomation::RenameInstrument(*m_scene->Panel(), *m_control, name))
        AfxMessageBox(QStringLiteral("\"%1\" is not a valid or free instrument name").arg(name), mtError,
                      MsgButtons({mbOK}));
}

// The four setters below end here. Equal bounds return early, so entering the present value again
// does not mark the panel as modified.
void TPublishedControl::setBounds(const QRect &bounds)
{
    if (!m_control || !m_scene || bounds == m_control->geometry())
        return;
    m_control->setGeometry(bounds);
    m_scene->Panel()->SetModified();
}

void TPublishedControl::SetLeft(int value)
{
    if (m_control)
        setBounds(m_control->geometry().translated(value - m_control->x(), 0));
}

void TPublishedControl::SetTop(int value)
{
    if (m_control)
        setBounds(m_control->geometry().translated(0, value - m_control->y()));
}

void TPublishedControl::SetWidth(int value)
{
    // The width is raised to the widget's minimum, or to 1 where it has none. With a minimum of 40
    // an entry of 25 gives 40; with a minimum of 0 an entry of 0 gives 1.
    if (m_control)
        setBounds(QRect(m_control->pos(), QSize(std::max(value, minWidth(*m_control)), m_control->height())));
}

void TPublishedControl::SetHeight(int value)
{
    if (m_control)
        setBounds(QRect(m_control->pos(), QSize(m_control->width(), std::max(value, minHeight(*m_control)))));
}

// --- TPanelControl ---

TPanelControl::TPanelControl(TScene *scene, QWidget *instrument)
    : TAutoIntfObjectEx(&GaugePanel6TypeLib(), IID_IControl), m_scene(scene), m_control(instrument),
      m_face(InstrumentFaces::Create(instrument, static_cast<IDispatchEx *>(this)))
{
}

// The face was created with this object as its outer one and belongs to it. It may be null, which
// is why the dispatch methods test it before use.
TPanelControl::~TPanelControl() { delete m_face; }

// Every call makes a new wrapper, so two requests for one instrument give two objects that share
// the widget but not the cached property set. The object is switched to counted before the first
// ComPtr takes hold of it.
ComPtr<IControl> TPanelControl::Create(TScene *scene, QWidget *instrument)
{
    auto *object = new TPanelControl(scene, instrument);
    object->setCountedObject(true);
    return ComPtr<IControl>(object);
}

// The common guard of the members: it throws the disconnected error once the instrument or its
// scene is gone. A wrapper held by a script can therefore outlive both.
QWidget &TPanelControl::control() const
{
    if (!m_control || !m_scene)
        throw EOleSysError(RPC_E_DISCONNECTED);
    return *m_control;
}

QString TPanelControl::Name() { return control().objectName(); }

void TPanelControl::setName(const QString &value)
{
    QWidget &w = control();
    TInstrumentsPanel &panel = panelOf(m_scene);
    panel.ThreadSafeCall([&] { PanelAutomation::RenameInstrument(panel, w, value); });
}

ComPtr<IVTApplication> TPanelControl::Application()
{
    control();
    return ComPtr<IVTApplication>(panelOf(m_scene).Application());
}

ComPtr<IControls> TPanelControl::Collection()
{
    // Called for its check alone. Without it a vanished scene would give an empty collection
    // pointer, since TControls::Of returns that for null, instead of an error.
    control();
    return TControls::Of(m_scene);
}

QString TPanelControl::Type() { return InstrumentAccess::TypeName(&control()); }

bool TPanelControl::IsActive() { return control().hasFocus(); }

void TPanelControl::setIsActive(bool value)
{
    QWidget &w = control();
    // Only instruments that take the focus can be made active.
    if (w.focusPolicy() == Qt::NoFocus || value == w.hasFocus())
        return;
    panelOf(m_scene).ThreadSafeCall([&] {
        // Deactivating hands the focus to the next widget in the chain. The chain is a ring, so a
        // widget that is alone in it finds itself; only then is the focus simply cleared.
        if (value) {
            w.setFocus();
        } else if (QWidget *next = w.nextInFocusChain(); next && next != &w) {
            next->setFocus();
        } else {
            w.clearFocus();
        }
    });
}

int32_t TPanelControl::Left() { return control().x(); }
int32_t TPanelControl::Top() { return control().y(); }
int32_t TPanelControl::Width() { return control().width(); }
int32_t TPanelControl::Height() { return control().height(); }

// Shared end of the position and size setters and of SetBounds. The comparison keeps a script that
// writes the same bounds repeatedly from marking the panel as modified.
void TPanelControl::setGeometry(const QRect &bounds)
{
    QWidget &w = control();
    if (bounds == w.geometry())
        return;
    TInstrumentsPanel &panel = panelOf(m_scene);
    panel.ThreadSafeCall([&] {
        w.setGeometry(bounds);
        panel.SetModified();
    });
}

// Moves by the difference to the present position, which keeps the size: from x 10, a value of 25
// shifts the rectangle by 15.
void TPanelControl::setLeft(int32_t value) { setGeometry(control().geometry().translated(value - control().x(), 0)); }
void TPanelControl::setTop(int32_t value) { setGeometry(control().geometry().translated(0, value - control().y())); }

void TPanelControl::setWidth(int32_t value)
{
    const QRect r = control().geometry();
    setGeometry(QRect(r.x(), r.y(), value, r.height()));
}

void TPanelControl::setHeight(int32_t value)
{
    const QRect r = control().geometry();
    setGeometry(QRect(r.x(), r.y(), r.width(), value));
}

void TPanelControl::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height)
{
    setGeometry(QRect(Left, Top, Width, Height));
}

ComPtr<IVTSignal> TPanelControl::Signal()
{
    const TControlData *cd = panelOf(m_scene).FindControlData(&control());
    return ComPtr<IVTSignal>(cd ? cd->Signal() : nullptr);
}

// The stored signal name and the live binding change together in one call, so they stay in step.
// An empty pointer clears the name and passes a null signal to the panel.
void TPanelControl::setSignal(const ComPtr<IVTSignal> &value)
{
    QWidget &w = control();
    TInstrumentsPanel &panel = panelOf(m_scene);
    const QString name = value ? value->Name() : QString();
    panel.ThreadSafeCall([&] {
        InstrumentAccess::SetSignalName(&w, name);
        panel.SetControlSignal(&w, value.get());
        panel.SetModified();
    });
}

// Asks for visibility relative to the parent, so an instrument that is not hidden itself still
// counts as visible while its scene is not shown.
bool TPanelControl::IsVisible() { return control().isVisibleTo(control().parentWidget()); }

void TPanelControl::setIsVisible(bool value)
{
    QWidget &w = control();
    if (value != IsVisible())
        panelOf(m_scene).ThreadSafeCall([&] { w.setVisible(value); });
}

bool TPanelControl::IsEnabled() { return control().isEnabled(); }

void TPanelControl::setIsEnabled(bool value)
{
    QWidget &w = control();
    if (value != w.isEnabled())
        panelOf(m_scene).ThreadSafeCall([&] { w.setEnabled(value); });
}

// Builds the set on the first request and returns the same one afterwards for this wrapper.
ComPtr<IVTProperties> TPanelControl::Properties()
{
    QWidget &w = control();
    if (m_properties)
        return m_properties;
    TInstrumentsPanel &panel = panelOf(m_scene);
    // The rows bind to the published name and bounds; the set owns that
    // object, so a set the properties window keeps never reaches freed memory.
    auto *published = new TPublishedControl(m_scene, &w);
    auto *set = new TProperties(published, panel.Application(), &Veltrix6TypeLib(), &GaugePanel6TypeLib(),
                                QString(), InstrumentAccess::TypeName(&w));
    set->setOwnsParent(true);
    m_properties = ComPtr<IVTProperties>(static_cast<IVTProperties *>(set));
    // The handlers capture guarded pointers and not this wrapper, because the set can be held
    // longer than the wrapper, the scene or the instrument. They test these pointers each time
    // they run.
    QPointer<TScene> scene = m_scene;
    QPointer<QWidget> instrument = &w;
    // An edit in the window is one undo step: the step is cleared when the
    // window begins a change, and the instrument's text is kept before it.
    set->OnBeginChangeProperties = [scene](TProperties *) {
        if (scene)
            scene->Panel()->Editor().UndoStep().Clear();
    };
    set->OnPropertyChange = [scene, instrument](TProperty *) {
        if (!scene || !instrument)
            return;
        TPanelUndo &undo = scene->Panel()->Editor().UndoStep();
        // Only the first change to an instrument within a step is recorded. If Left goes from 10
        // to 20 and then to 30 in one step, the kept text still has 10; recording again would
        // replace it with 20.
        if (!(undo.Action() == TPanelUndo::undoProperties && undo.Holds(instrument)))
            undo.Record(instrument, TPanelUndo::undoProperties, true);
    };
    set->OnPropertyChanged = [scene, instrument](TProperty *property) {
        if (!scene)
            return;
        TInstrumentsPanel *panel = scene->Panel();
        // The row stores the name only: the binding follows it here.
        if (instrument && property && property->Name() == QLatin1String("SignalName"))
            panel->BindSignalByName(instrument);
        panel->SetModified();
        panel->Editor().InstrumentEdited(instrument);
    };
    const QString misc = ZentGetResourceString(Localize_SCategoryMisc);
    const QString layout = ZentGetResourceString(Localize_SCategoryLayout);
    auto row = [&](const QString &category, const char *name, const TResStringRec &display,
                   const TResStringRec &help, VtPropertyType type) {
        return set->Add(nullptr, category, QString::fromLatin1(name), ZentGetResourceString(display),
                        ZentGetResourceString(help), type);
    };
    row(misc, "Name", Localize_SName_Display, Localize_SName_Help, vtPropertyTypeString);
    row(layout, "Left", Localize_SLeft_Display, Localize_SLeft_Help, vtPropertyTypeInteger);
    row(layout, "Top", Localize_STop_Display, Localize_STop_Help, vtPropertyTypeInteger);
    row(layout, "Width", Localize_SWidth_Display, Localize_SWidth_Help, vtPropertyTypeInteger)
        ->setMin(Variant(int32_t(1)));
    row(layout, "Height", Localize_SHeight_Display, Localize_SHeight_Help, vtPropertyTypeInteger)
        ->setMin(Variant(int32_t(1)));
    PropertyRows::TRowHooks hooks;
    // Returns false for an instrument without a signal and leaves min and max as the caller set
    // them.
    hooks.SignalRange = [scene](QWidget &instrument, double &min, double &max) {
        const TControlData *cd = scene ? scene->Panel()->FindControlData(&instrument) : nullptr;
        IVTSignal *signal = cd ? cd->Signal() : nullptr;
        if (!signal)
            return false;
        min = signal->Min();
        max = signal->Max();
        return true;
    };
    hooks.EditBitmaps = [scene](QWidget &instrument) {
        auto *list = qobject_cast<TBitmapList *>(&instrument);
        return scene && list && scene->Panel()->EditBitmaps(*list);
    };
    hooks.FontRows = [](TProperties &rows, QWidget &instrument, TGaugeFont &font,
                        const PropertyRows::TFontRow &row) {
        ComPtr<IVTFont> wrapper = SettingsFaces::Of(font, &instrument);
        static_cast<TFontWrapper *>(wrapper.get())->EnumProperties(rows, row);
    };
    PropertyRows::AddProperties(w, *set, hooks);
    return m_properties;
}

HRESULT TPanelControl::QueryInterface(const IID &iid, void **object)
{
    // Once the instrument is gone only IUnknown can still be obtained, and the out pointer is
    // cleared for any other interface.
    if (!m_control && iid != IID_IUnknown) {
        if (object)
            *object = nullptr;
        return RPC_E_DISCONNECTED;
    }
    // The wrapper's own interfaces come first; the face is asked only when the wrapper does not
    // know the interface.
    const HRESULT hr = TAutoIntfObjectEx::QueryInterface(iid, object);
    // The instrument's own interface (IBar, IAnalogMeter, ...) is its face's.
    return hr == E_NOINTERFACE && m_face ? m_face->InnerQueryInterface(iid, object) : hr;
}

HRESULT TPanelControl::instrumentIds(const QString *names, uint32_t count, DISPID *ids) const
{
    if (!m_face)
        return DISP_E_UNKNOWNINTERFACE;
    // The face's dispids are the type library's, 256 and up.
    return MetaTypeInfo::idsOfNames(m_face->Object().metaObject(), names, count, ids);
}

HRESULT TPanelControl::GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid,
                                     DISPID *ids)
{
    if (!m_control)
        return RPC_E_DISCONNECTED;
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    DISPID own = DISPID_UNKNOWN;
    // The first name alone decides who resolves the request, as the names after it are those of
    // arguments. A member of the wrapper wins over one of the same name in the face, and a request
    // made for IControl never reaches the face.
    if (iid == IID_IControl || SUCCEEDED(MetaTypeInfo::idsOfNames(metaObject(), names, 1, &own)))
        return TAutoIntfObjectEx::GetIDsOfNames(iid, names, count, lcid, ids);
    return instrumentIds(names, count, ids);
}

HRESULT TPanelControl::GetDispID(const QString &name, uint32_t, DISPID *id)
{
    if (!id)
        return E_POINTER;
    // The null interface id lets the lookup try the wrapper first and then the face. A missing
    // face is reported as an unknown name, since the caller asked about a name and not an
    // interface.
    const HRESULT hr = GetIDsOfNames(GUID_NULL, &name, 1, 0, id);
    return hr == DISP_E_UNKNOWNINTERFACE ? DISP_E_UNKNOWNNAME : hr;
}

HRESULT TPanelControl::Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params,
                              Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr)
{
    if (!m_control || !m_scene)
        return RPC_E_DISCONNECTED;
    // The dispid alone selects the target: ids below the first instrument id, including the
    // negative standard ones, belong to the wrapper, the rest to the face.
    if (dispid < DISPID_InstrumentFirst)
        return TAutoIntfObjectEx::Invoke(dispid, iid, lcid, flags, params, result, excepInfo, argErr);
    if (!m_face)
        return DISP_E_MEMBERNOTFOUND;
    // Assignments by value and by reference arrive with different flags. Setting both bits makes
    // the face see the same request for either.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
        flags = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;
    // The face runs its members on the main thread itself.
    return m_face->Object().dispatch()->Invoke(dispid, iid, lcid, flags, params, result, excepInfo, argErr);
}

// --- TControls ---

TControls::TControls(TScene *scene) : TAutoIntfObjectEx(&GaugePanel6TypeLib(), IID_IControls), m_scene(scene) {}

// Each scene has one collection object, created on the first request and kept in the scene's own
// slot, so later requests return the same object.
ComPtr<IControls> TControls::Of(TScene *scene)
{
    if (!scene)
        return {};
    if (!scene->ControlsFace())
        (new TControls(scene))->adoptInto(scene->ControlsFace());
    return ComPtr<IControls>(static_cast<TControls *>(scene->ControlsFace().get()));
}

TScene &TControls::scene() const
{
    checkConnected();
    return *m_scene;
}

ComPtr<IControl> TControls::Item(const Variant &Index)
{
    TScene &s = scene();
    const QList<QWidget *> items = s.Instruments();
    // The position is looked up in the list taken above, so the index and the element belong to
    // the same state. A negative position gives an empty pointer, not an error.
    const int i = PanelAutomation::ItemPosition(Index, int(items.size()), [&](const QString &name) {
        return int(items.indexOf(s.FindInstrument(name)));
    });
    return i < 0 ? ComPtr<IControl>() : TPanelControl::Create(&s, items[i]);
}

ComPtr<IVTApplication> TControls::Application() { return ComPtr<IVTApplication>(scene().Panel()->Application()); }

ComPtr<IScene> TControls::Parent() { return TAutoScene::Of(&scene()); }

int32_t TControls::Count() { return int32_t(scene().Instruments().size()); }

ComPtr<IControl> TControls::Add(const QString &bstrType)
{
    TScene &s = scene();
    // Type names only: the class names of the file are no script's business.
    GaugeTypes::TControlType kind = GaugeTypes::ctUnknown;
    for (const InstrumentClasses::TEntry &e : InstrumentClasses::Entries())
        if (bstrType.compare(QLatin1String(e.TypeName), Qt::CaseInsensitive) == 0)
            kind = e.Kind;
    if (kind == GaugeTypes::ctUnknown)
        throw EOleException(E_INVALIDARG, QStringLiteral("Unknown instrument type \"%1\"").arg(bstrType));
    QWidget *created = nullptr;
    QString refused;
    // The results are captured by reference and read right after the call, so this relies on the
    // call having finished when it returns. A new instrument is raised above its siblings.
    s.Panel()->ThreadSafeCall([&] {
        created = s.Panel()->NewControl(kind, &s, &refused);
        if (created)
            created->raise();
    });
    if (!created)
        throw EOleException(E_FAIL, refused.isEmpty()
                                        ? QStringLiteral("The instrument \"%1\" could not be created").arg(bstrType)
                                        : refused);
    return TPanelControl::Create(&s, created);
}

void TControls::Remove(const QString &bControlName)
{
    TScene &s = scene();
    s.Panel()->ThreadSafeCall([&] { s.Panel()->RemoveInstrument(s.FindInstrument(bControlName)); });
}

void TControls::ClearAll()
{
    TScene &s = scene();
    s.Panel()->ThreadSafeCall([&] {
        // Removal changes the scene's instruments, so the loop runs over a list taken beforehand,
        // from the last instrument to the first.
        const QList<QWidget *> items = s.Instruments();
        for (auto it = items.crbegin(); it != items.crend(); ++it)
            s.Panel()->RemoveInstrument(*it);
    });
}

// The enumeration is a snapshot: the wrappers are all made here, so instruments added during a
// script's loop do not appear in it, and wrappers of those removed meanwhile report that they are
// disconnected.
ComPtr<IUnknown> TControls::NewEnum()
{
    TScene &s = scene();
    QList<ComPtr<IUnknown>> list;
    for (QWidget *w : s.Instruments())
        list.append(ComPtr<IUnknown>(TPanelControl::Create(&s, w)));
    return ComPtr<IUnknown>(ComPtr<IEnumVARIANT>(new TEnumVariant(static_cast<IControls *>(this), list)));
}
