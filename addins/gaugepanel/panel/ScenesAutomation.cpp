/*
 * Gives automation clients and the host's properties window access to the panel's scenes.
 * TAutoScene and TScenes are faces made on first request and kept in a slot of their scene or
 * panel, so later requests get the same object. They reach their target through scene() or
 * panel(), which check the connection first, and make changes through onMain, which returns after
 * the work has run; that is why the lambdas may capture locals by reference. TPublishedScene is
 * made anew for each property list and holds the values behind its rows.
 */
#include "addins/gaugepanel/panel/ScenesAutomation.h"

#include "addins/gaugepanel/controls/PropertyTexts.h"
#include "addins/gaugepanel/panel/ControlsAutomation.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "common/AfxMessageBox.h"
#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QApplication>

#include <cmath>

namespace {

// Other number types, such as a double, do not count as positions, and ItemPosition answers them
// with -1.
bool isInteger(const Variant &v) { return v.valueType() == VT_I2 || v.valueType() == VT_I4; }

// Panel work from any thread: on the main thread, returning when it ran.
void onMain(TInstrumentsPanel &panel, const std::function<void()> &work) { panel.ThreadSafeCall(work); }

// "<base><n>" for the first n of 1 to 100 that no scene carries; empty when
// all are taken.
QString uniqueSceneName(const TInstrumentsPanel &panel, const QString &base)
{
    for (int n = 1; n <= 100; ++n) {
        const QString name = base + QString::number(n);
        if (!panel.FindScene(name))
            return name;
    }
    return {};
}

} // namespace

// Turns a caller's index, counted from 1, or a name into a position counted from 0; -1 means not
// found.
int PanelAutomation::ItemPosition(const Variant &index, int count,
                                  const std::function<int(const QString &)> &positionOfName)
{
    // With a count of 3, 1 gives 0 and 3 gives 2, while 0 and 4 give -1.
    auto byPosition = [count](int n) { return n >= 1 && n <= count ? n - 1 : -1; };
    // A variant passed by reference is read as text first: "2" is the second item, while "0" or
    // "Main" is looked up as a name. A plain string, handled further down, is a name even when it
    // reads "2".
    if (index.vt() == (VT_BYREF | VT_VARIANT)) {
        const QString text = index.dereferenced().toString();
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok && n != 0 ? byPosition(n) : positionOfName(text);
    }
    const Variant v = index.dereferenced();
    if (isInteger(v))
        return byPosition(v.toInt());
    if (v.valueType() == VT_BSTR)
        return positionOfName(v.toString());
    return -1;
}

// --- TAutoScene ---

TAutoScene::TAutoScene(TScene *scene) : TAutoIntfObjectEx(&GaugePanel6TypeLib(), IID_IScene), m_scene(scene) {}

ComPtr<IScene> TAutoScene::Of(TScene *scene)
{
    if (!scene)
        return {};
    // The slot is filled here with a TAutoScene, which the cast below relies on.
    if (!scene->Face())
        (new TAutoScene(scene))->adoptInto(scene->Face());
    return ComPtr<IScene>(static_cast<TAutoScene *>(scene->Face().get()));
}

TScene &TAutoScene::scene() const
{
    // Must come before m_scene is touched, since a client can hold the face longer than the scene
    // lives.
    checkConnected();
    return *m_scene;
}

QString TAutoScene::Name() { return scene().objectName(); }

void TAutoScene::setName(const QString &value)
{
    TScene &s = scene();
    TInstrumentsPanel &panel = *s.Panel();
    onMain(panel, [&] {
        // A name in use gets a number: "Main" becomes "Main1", or the next free one up to 100.
        // With none free the result is empty and nothing changes.
        const QString name = panel.FindScene(value) ? uniqueSceneName(panel, value) : value;
        if (name.isEmpty() || name == s.objectName())
            return;
        s.setObjectName(name);
        panel.UpdateStatusBar();
        panel.SetModified();
    });
}

ComPtr<IVTApplication> TAutoScene::Application() { return ComPtr<IVTApplication>(scene().Panel()->Application()); }

ComPtr<IScenes> TAutoScene::Collection() { return TScenes::Of(scene().Panel()); }

bool TAutoScene::IsActive() { return scene().Panel()->ActiveScene() == m_scene; }

void TAutoScene::setIsActive(bool value)
{
    TScene &s = scene();
    TInstrumentsPanel &panel = *s.Panel();
    if (value == IsActive())
        return;
    onMain(panel, [&] {
        if (value) {
            panel.ActivateScene(&s, false);
        } else {
            // A scene is left by activating the next one, from the last round to the first: with
            // three scenes, position 2 gives (2 + 1) % 3 = 0. A single scene leads back to itself
            // and stays active.
            const QList<TScene *> &scenes = panel.Scenes();
            const int i = int(scenes.indexOf(&s));
            panel.ActivateScene(scenes[(i + 1) % scenes.size()], false);
        }
    });
}

// Counted from 1; a scene that is not in the panel's list gives 0.
int32_t TAutoScene::Index() { return int32_t(scene().Panel()->Scenes().indexOf(m_scene)) + 1; }

void TAutoScene::setIndex(int32_t value)
{
    TScene &s = scene();
    TInstrumentsPanel &panel = *s.Panel();
    onMain(panel, [&] {
        // Works on a copy, which ReorderScenes then receives as the new order.
        QList<TScene *> order = panel.Scenes();
        const int current = int(order.indexOf(&s));
        // Positions outside 1 to the count are ignored without an error, as is the present one.
        if (value <= 0 || value > order.size() || value == current + 1)
            return;
        order.removeAt(current);
        // The position is meant after removal: moving A to 3 in A, B, C, D leaves B, C, D and
        // inserts at 2, giving B, C, A, D.
        order.insert(std::min(int(value) - 1, int(order.size())), &s);
        panel.ReorderScenes(order);
    });
}

ComPtr<IScene> TAutoScene::sibling(int step) const
{
    const QList<TScene *> &scenes = scene().Panel()->Scenes();
    const int n = int(scenes.size());
    const int i = int(scenes.indexOf(m_scene));
    // The remainder of a negative number is negative in C++, so n is added before the second %.
    // From position 0 of 3, step -1 gives (-1 + 3) % 3 = 2. A single scene is its own neighbour.
    return n == 0 || i < 0 ? ComPtr<IScene>() : Of(scenes[((i + step) % n + n) % n]);
}

ComPtr<IScene> TAutoScene::Next() { return sibling(1); }
ComPtr<IScene> TAutoScene::Previous() { return sibling(-1); }

ComPtr<IControls> TAutoScene::Controls() { return TControls::Of(&scene()); }

ComPtr<IControl> TAutoScene::ActiveControl()
{
    TScene &s = scene();
    ComPtr<IControl> result;
    // Qt's widgets may be asked only on the main thread. The result stays null when the focus lies
    // outside this scene's canvas.
    onMain(*s.Panel(), [&] {
        // The focus widget, or the instrument that holds it.
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w->parentWidget() == s.Canvas()) {
                result = TPanelControl::Create(&s, w);
                return;
            }
    });
    return result;
}

uint32_t TAutoScene::BackColor() { return scene().Color(); }

void TAutoScene::setBackColor(uint32_t value)
{
    TScene &s = scene();
    // An equal value is dropped before the switch to the main thread.
    if (value != s.Color())
        onMain(*s.Panel(), [&] { s.SetColor(value); });
}

QString TAutoScene::BackImage() { return scene().BackImagePath(); }

void TAutoScene::setBackImage(const QString &value)
{
    TScene &s = scene();
    // Not compared with the present path, so setting the same one again reloads the picture from
    // disk.
    onMain(*s.Panel(), [&] { s.SetBackImagePath(value); });
}

bool TAutoScene::ImageTransparent() { return scene().BackImageTransparent(); }

void TAutoScene::setImageTransparent(bool value)
{
    TScene &s = scene();
    if (value != s.BackImageTransparent())
        onMain(*s.Panel(), [&] {
            s.SetBackImageTransparent(value);
            s.update();
        });
}

int32_t TAutoScene::ImageAlignment() { return scene().BackImageDisplayMode(); }

void TAutoScene::setImageAlignment(int32_t value)
{
    TScene &s = scene();
    // The scene drops a mode outside 0 to 10, and the caller gets no error.
    if (value != s.BackImageDisplayMode())
        onMain(*s.Panel(), [&] { s.SetBackImageDisplayMode(value); });
}

double TAutoScene::SwitchValue() { return scene().SceneTrigValue(); }

void TAutoScene::setSwitchValue(double value)
{
    TScene &s = scene();
    onMain(*s.Panel(), [&] { s.SetSceneTrigValue(value); });
}

void TAutoScene::LockUpdate(bool bLock)
{
    TScene &s = scene();
    // Switches painting for the scene and its child widgets, and Qt repaints when it is turned on
    // again. Calls are not counted: one unlock ends any number of locks.
    onMain(*s.Panel(), [&] { s.setUpdatesEnabled(!bLock); });
}

int32_t TAutoScene::Width() { return scene().width(); }
int32_t TAutoScene::Height() { return scene().height(); }

void TAutoScene::ResetAllMinMax()
{
    TScene &s = scene();
    onMain(*s.Panel(), [&] { s.ResetMinMax(); });
}

// --- TScenes ---

TScenes::TScenes(TInstrumentsPanel *panel) : TAutoIntfObjectEx(&GaugePanel6TypeLib(), IID_IScenes), m_panel(panel) {}

ComPtr<IScenes> TScenes::Of(TInstrumentsPanel *panel)
{
    // Same scheme as TAutoScene::Of, with the slot in the panel; here the panel must not be null.
    if (!panel->ScenesFace())
        (new TScenes(panel))->adoptInto(panel->ScenesFace());
    return ComPtr<IScenes>(static_cast<TScenes *>(panel->ScenesFace().get()));
}

TInstrumentsPanel &TScenes::panel() const
{
    checkConnected();
    return *m_panel;
}

ComPtr<IScene> TScenes::Item(const Variant &Index)
{
    TInstrumentsPanel &p = panel();
    const QList<TScene *> &scenes = p.Scenes();
    const int i = PanelAutomation::ItemPosition(Index, int(scenes.size()), [&](const QString &name) {
        // An unknown name gives a null scene, which the list does not hold, so indexOf returns -1
        // and Item answers with null.
        return int(scenes.indexOf(p.FindScene(name)));
    });
    return i < 0 ? ComPtr<IScene>() : TAutoScene::Of(scenes[i]);
}

ComPtr<IVTApplication> TScenes::Application() { return ComPtr<IVTApplication>(panel().Application()); }

ComPtr<IDispatch> TScenes::Parent() { return ComPtr<IDispatch>(panel().WindowFace()); }

int32_t TScenes::Count() { return int32_t(panel().Scenes().size()); }

ComPtr<IScene> TScenes::Add(const QString &bstrName)
{
    TInstrumentsPanel &p = panel();
    ComPtr<IScene> result;
    onMain(p, [&] {
        QString name = bstrName;
        // An empty name becomes "Scene1" or the next free number. Adding "Test" twice gives "Test"
        // and then "Test1".
        if (name.isEmpty())
            name = uniqueSceneName(p, QStringLiteral("Scene"));
        else if (p.FindScene(name))
            name = uniqueSceneName(p, name);
        // All 100 numbers are taken: no scene is added and the caller gets null.
        if (name.isEmpty())
            return;
        result = TAutoScene::Of(p.AddScene(name));
        p.SetModified();
    });
    return result;
}

void TScenes::Remove(const QString &bSceneName)
{
    TInstrumentsPanel &p = panel();
    onMain(p, [&] {
        // An unknown name does nothing. When the last scene goes, a new one takes its place, so
        // the panel is not left without a scene.
        if (TScene *scene = p.FindScene(bSceneName)) {
            p.RemoveScene(scene);
            if (p.Scenes().isEmpty())
                p.AddScene();
        }
    });
}

void TScenes::ClearAll()
{
    TInstrumentsPanel &p = panel();
    onMain(p, [&] {
        p.ClearScenes();
        // As in Remove, the panel needs a scene to show.
        p.AddScene();
    });
}

ComPtr<IUnknown> TScenes::NewEnum()
{
    QList<IScene *> items;
    // Holds a reference to each face while items carries bare pointers, so these stay valid until
    // the enumerator has been made.
    QList<ComPtr<IScene>> keep;
    for (TScene *scene : panel().Scenes()) {
        keep.append(TAutoScene::Of(scene));
        items.append(keep.last().get());
    }
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IScenes *>(this), items));
}

// --- TPublishedScene ---

ComPtr<IVTProperties> TPublishedScene::Properties(TScene *scene)
{
    if (!scene)
        return {};
    TInstrumentsPanel &panel = *scene->Panel();
    // Ownership goes to the property list through setOwnsParent below, so there is no delete here.
    auto *published = new TPublishedScene(scene);
    auto *set = new TProperties(published, panel.Application(), &Veltrix6TypeLib(), &GaugePanel6TypeLib(), QString(),
                                QStringLiteral("Scene"));
    set->setOwnsParent(true);
    // Taken into a ComPtr before the rows are added, so the list is held from here until it is
    // returned.
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    const QString misc = ZentGetResourceString(Localize_SCategoryMisc);
    const QString look = ZentGetResourceString(Localize_SCategoryAppearance);
    // Adds one row under the name of a TPublishedScene property. Texts come from the resources,
    // and data and filter stay empty unless the type needs them.
    auto row = [&](const QString &category, const char *name, const TResStringRec &display,
                   const TResStringRec &help, VtPropertyType type, const QString &data = {},
                   const QString &filter = {}) {
        set->Add(nullptr, category, QString::fromLatin1(name), ZentGetResourceString(display),
                 ZentGetResourceString(help), type, data, filter);
    };
    row(misc, "Name", Localize_SName_Display, Localize_SName_Help, vtPropertyTypeUnknown);
    row(misc, "ControlCount", Localize_SSceneControlCount_Display, Localize_SSceneControlCount_Help,
        vtPropertyTypeInteger);
    row(misc, "SceneTrigValue", Localize_SSceneSwitchValue_Display, Localize_SSceneSwitchValue_Help,
        vtPropertyTypeFloat);
    row(look, "Color", Localize_SSceneBackColor_Display, Localize_SSceneBackColor_Help, vtPropertyTypeColor);
    row(look, "BackImagePath", Localize_SSceneBackImageFile_Display, Localize_SSceneBackImageFile_Help,
        vtPropertyTypeFileName, QString(), QStringLiteral("picture"));
    row(look, "BackImageDisplayMode", Localize_SSceneBackImageAlignment_Display,
        Localize_SSceneBackImageAlignment_Help, vtPropertyTypeEnum,
        QStringLiteral("{2CD44F2F-5617-430F-A035-E120369B3536}"));
    row(look, "BackImageTransparent", Localize_SSceneBackImageTransparent_Display,
        Localize_SSceneBackImageTransparent_Help, vtPropertyTypeBool);
    return result;
}

void TPublishedScene::changed()
{
    // Called by the setters after a real change, so the canvas repaints and the panel counts as
    // modified.
    if (m_scene) {
        m_scene->Canvas()->update();
        m_scene->Panel()->SetModified();
    }
}

QString TPublishedScene::Name() const { return m_scene ? m_scene->objectName() : QString(); }
void TPublishedScene::SetName(const QString &name)
{
    // Unlike TAutoScene::setName, which adds a number to a taken name, a rename from the
    // properties window that fails is reported and not altered.
    if (m_scene && !PanelAutomation::RenameScene(*m_scene->Panel(), *m_scene, name))
        AfxMessageBox(QStringLiteral("\"%1\" is not a valid or free scene name").arg(name), mtError, MsgButtons({mbOK}));
}
int TPublishedScene::ControlCount() const { return m_scene ? int(m_scene->Instruments().size()) : 0; }
// Without a scene this gives -1, which is also the value a new scene starts with.
double TPublishedScene::SceneTrigValue() const { return m_scene ? m_scene->SceneTrigValue() : -1; }
void TPublishedScene::SetSceneTrigValue(double v)
{
    // An equal value does not mark the panel as modified; the setters below keep the same rule.
    if (m_scene && v != m_scene->SceneTrigValue()) {
        m_scene->SetSceneTrigValue(v);
        changed();
    }
}
quint32 TPublishedScene::Color() const { return m_scene ? quint32(m_scene->Color()) : 0; }
void TPublishedScene::SetColor(quint32 c)
{
    if (m_scene && TColor(c) != m_scene->Color()) {
        m_scene->SetColor(TColor(c));
        changed();
    }
}
QString TPublishedScene::BackImagePath() const { return m_scene ? m_scene->BackImagePath() : QString(); }
void TPublishedScene::SetBackImagePath(const QString &path)
{
    // The same path again does not reload the picture, unlike TAutoScene::setBackImage.
    if (m_scene && path != m_scene->BackImagePath()) {
        m_scene->SetBackImagePath(path);
        changed();
    }
}
int TPublishedScene::BackImageDisplayMode() const { return m_scene ? m_scene->BackImageDisplayMode() : 0; }
void TPublishedScene::SetBackImageDisplayMode(int mode)
{
    if (m_scene && mode != m_scene->BackImageDisplayMode()) {
        m_scene->SetBackImageDisplayMode(mode);
        changed();
    }
}
bool TPublishedScene::BackImageTransparent() const { return m_scene && m_scene->BackImageTransparent(); }
void TPublishedScene::SetBackImageTransparent(bool on)
{
    if (m_scene && on != m_scene->BackImageTransparent()) {
        // The scene only stores this flag, so the repaint comes from changed().
        m_scene->SetBackImageTransparent(on);
        changed();
    }
}
