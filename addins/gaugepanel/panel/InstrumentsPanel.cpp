/*
 * Runs one instruments panel as a widget: it owns the list of scenes, creates and frees the
 * instruments on them, binds instruments to host signals and mirrors the current state in a status
 * bar. Loading fills the scenes, and OnSymbolsActivate then turns the signal names stored in the
 * instruments into entries of m_bindings through FindSignal and SetControlSignal. The lock flag in
 * m_data separates run mode from design mode and is consulted by commands, menus, insertion and
 * the status bar. Edits report through SetModified, which stays silent towards its hook while
 * m_fLoading is set. An instrument has to leave through FreeInstrument, so that its binding and
 * the editor let go of it before the widget is deleted.
 */
#include "addins/gaugepanel/panel/InstrumentsPanel.h"

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/SignalSettings.h"
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/dialogs/BitmapListDialog.h"
#include "addins/gaugepanel/panel/DlgPropTexts.h"
#include "common/HelpOpener.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/Styles.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/panel/ControlData.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelFile.h"
#include "addins/gaugepanel/panel/PeriodicSending.h"
#include "addins/gaugepanel/panel/RunModeMouse.h"
#include "typelibs/Veltrix6/Properties.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/PanelThreads.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/SceneData.h"
#include "addins/gaugepanel/panel/ScenesAutomation.h"
#include "addins/gaugepanel/panel/PanelSelection.h"
#include "addins/gaugepanel/panel/ui/PanelPictures.h"
#include "addins/gaugepanel/panel/ui/StructureData.h"
#include "common/AfxMessageBox.h"
#include "common/StorageFileIntf.h"
#include "common/ZentResourceStrings.h"
#include "platform/com/OleException.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <ctime>

using namespace GaugeTypes;

// Starts from the defaults of the struct and overwrites them value by value, so a missing key, a
// missing value or one out of range leaves that default in place.
TPanelSettings TPanelSettings::Read()
{
    TPanelSettings s;
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(QStringLiteral("Software\\Zent\\VT Instruments Panel Add-in\\6.0")))
        return s;
    s.SnapToGrid = reg.ReadBoolDef(QStringLiteral("SnapToGrid"), s.SnapToGrid);
    s.GridVisible = reg.ReadBoolDef(QStringLiteral("GridVisible"), s.GridVisible);
    const int gx = reg.ReadIntegerDef(QStringLiteral("GridX"), s.GridX);
    const int gy = reg.ReadIntegerDef(QStringLiteral("GridY"), s.GridY);
    // A step of zero or less is ignored: with 0 stored for GridX the default step stays, while
    // GridY is still taken if it is positive.
    if (gx > 0)
        s.GridX = gx;
    if (gy > 0)
        s.GridY = gy;
    s.GridColor = TColor(reg.ReadIntegerDef(QStringLiteral("GridColor"), int(s.GridColor)));
    const QString style = reg.ReadStringDef(QStringLiteral("Style"), s.Style);
    // An empty style name counts as not set, since StyleFile builds the name of the style file
    // from it.
    if (!style.isEmpty())
        s.Style = style;
    const int alpha = reg.ReadIntegerDef(QStringLiteral("DragWindowAlpha"), s.DragWindowAlpha);
    // Both ends are valid, so 0 and 255 are taken, while -1 or 256 leaves the default.
    if (alpha >= 0 && alpha <= 255)
        s.DragWindowAlpha = alpha;
    return s;
}

// Creates the key when it does not exist yet. A false result means that the key could not be
// opened and nothing was written.
bool TPanelSettings::Write() const
{
    TRegistry reg;
    if (!reg.OpenKey(QStringLiteral("Software\\Zent\\VT Instruments Panel Add-in\\6.0"), true))
        return false;
    reg.WriteBool(QStringLiteral("SnapToGrid"), SnapToGrid);
    reg.WriteInteger(QStringLiteral("GridX"), GridX);
    reg.WriteInteger(QStringLiteral("GridY"), GridY);
    reg.WriteBool(QStringLiteral("GridVisible"), GridVisible);
    // Stored as a signed 32-bit number, which is the form Read converts back to a colour.
    reg.WriteInteger(QStringLiteral("GridColor"), qint32(GridColor));
    reg.WriteString(QStringLiteral("Style"), Style);
    return true;
}

TInstrumentsPanel::TInstrumentsPanel(QWidget *parent)
    : QWidget(parent), m_settings(TPanelSettings::Read()), m_body(new QWidget(this)), m_stack(new QStackedWidget(m_body)),
      m_statusBar(new QStatusBar(this)), m_structureItem(new QToolButton(this)), m_modeLabel(new QLabel(this)),
      m_sceneLabel(new QLabel(this)), m_coordLabel(new QLabel(this)), m_sizeLabel(new QLabel(this)),
      m_nameLabel(new QLabel(this)), m_signalLabel(new QLabel(this)), m_coordPicture(new QLabel(this)),
      m_sizePicture(new QLabel(this)), m_signalPicture(new QLabel(this)),
      m_sceneData(new TSceneData(this)), m_actions(new TPanelActions(*this)), m_runMouse(new TRunModeMouse(*this)),
      m_editor(new TPanelEditor(*this))
{
    RegisterPanelTexts();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Scenes right of the docked structure pane; a floating one lies over them.
    auto *body = new QHBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_stack, 1);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_statusBar);
    // Made after the stack is in the body's layout, because the pane receives that layout in order
    // to dock beside the scenes.
    m_structure = new TStructureData(*this, m_body, body);
    m_structureItem->setObjectName(QStringLiteral("StructureStatusItem"));
    m_sceneLabel->setObjectName(QStringLiteral("SceneStatusItem"));
    m_coordLabel->setObjectName(QStringLiteral("CtrlCoordStatusItem"));
    m_sizeLabel->setObjectName(QStringLiteral("CtrlSizeStatusItem"));
    m_nameLabel->setObjectName(QStringLiteral("CtrlNameStatusItem"));
    m_signalLabel->setObjectName(QStringLiteral("CtrlSignalStatusItem"));
    m_structureItem->setAutoRaise(true);
    m_structureItem->setCheckable(true);
    m_structureItem->setText(ZentGetResourceString(PanelTexts_StructureCaption));
    m_structureItem->setToolTip(m_structureItem->text());
    m_structureItem->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_structureItem->setIconSize(QSize(16, 16));
    // A click has already toggled the checkable button by itself, so the indicator is set again
    // from the pane's real visibility.
    connect(m_structureItem, &QToolButton::clicked, this, [this] {
        ShowStructure();
        UpdateStructureIndicator();
    });
    m_statusBar->addWidget(m_structureItem);
    m_statusBar->addWidget(m_modeLabel);
    m_statusBar->addWidget(m_sceneLabel);
    // Wide enough for "-99999, -99999" at any font the theme gives.
    const int coordWidth = m_coordLabel->fontMetrics().horizontalAdvance(QStringLiteral("-99999, -99999")) + 8;
    // Both items get the same minimum, at least 80 pixels, so the items after them do not jump
    // while numbers grow or shrink during a drag.
    for (QLabel *item : {m_coordLabel, m_sizeLabel})
        item->setMinimumWidth(std::max(80, coordWidth));
    // Names are shown as they are, an ampersand never taken as a mnemonic.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_signalLabel->setTextFormat(Qt::PlainText);
    m_coordPicture->setObjectName(QStringLiteral("CtrlCoordStatusPicture"));
    m_sizePicture->setObjectName(QStringLiteral("CtrlSizeStatusPicture"));
    m_signalPicture->setObjectName(QStringLiteral("CtrlSignalStatusPicture"));
    // An item with a picture: the picture, then the text.
    auto pictured = [this](QLabel *picture, QLabel *text) {
        auto *item = new QWidget(m_statusBar);
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        // The fixed size keeps the room of the picture even when UpdateStatusPictures clears it,
        // so the text beside it does not shift.
        picture->setFixedSize(16, 16);
        row->addWidget(picture);
        row->addWidget(text, 1);
        return item;
    };
    m_statusBar->addWidget(pictured(m_coordPicture, m_coordLabel));
    m_statusBar->addWidget(pictured(m_sizePicture, m_sizeLabel));
    m_statusBar->addWidget(m_nameLabel);
    // The stretch of 1 gives the signal item the width that the other items leave over.
    m_statusBar->addWidget(pictured(m_signalPicture, m_signalLabel), 1);
    // A coarse clock (a few milliseconds of resolution) is enough for a
    // limiter of at most a few dozen frames a second, and costs a fraction
    // of the precise one on every value that arrives.
    m_clock = [] {
        timespec ts {};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
        // Whole milliseconds: 12 s and 345000000 ns give 12345. The clock is monotonic, so setting
        // the system time does not disturb the interval test in DoFrameRate.
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    };
    connect(&m_timer1, &QTimer::timeout, this, [this] { Timer1Tick(); });
    m_timer1.start(100);
    // Comes after the widgets, the structure pane and the clock are set up, because activating the
    // first scene already updates the status labels and the structure. A new panel thus starts
    // with one scene, named Scene1.
    AddScene();
    UpdateStatusBar();
    UpdateStructureIndicator();
}

// The order matters: the hook runs while scenes and bindings still exist, and the bindings go
// before the instruments, which are child widgets and die only in the QWidget destructor after
// this body.
TInstrumentsPanel::~TInstrumentsPanel()
{
    if (m_destroyHook)
        m_destroyHook();
    m_scenesFace.reset();
    m_timer1.stop();
    delete m_sceneData;
    // Cleared at once, because SceneSignal and SetSceneSignal test this pointer before they use
    // it.
    m_sceneData = nullptr;
    ClearBindings();
}

// Call after every change the user could want to save. It also gives up the bytes kept from a
// failed load, so the next Save writes the panel as it now is instead of returning the old file.
void TInstrumentsPanel::SetModified()
{
    m_failedLoadBytes.clear();
    if (m_modifiedHook && !m_fLoading)
        m_modifiedHook();
}

// Without a hook the text is dropped.
void TInstrumentsPanel::Output(const QString &text)
{
    if (m_outputHook)
        m_outputHook(text);
}

qint64 TInstrumentsPanel::Now() const { return m_clock(); }

// --- scenes ---

int TInstrumentsPanel::ActiveSceneIndex() const { return int(m_scenes.indexOf(m_activeScene)); }

// Takes the lowest free number: with Scene1 and Scene3 present the result is Scene2. The
// comparison ignores case, so a scene called scene2 makes that number taken. The loop ends because
// the list of scenes is finite.
QString TInstrumentsPanel::UniqueSceneName() const
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Scene%1").arg(n);
        if (!FindScene(name))
            return name;
    }
}

// Ignores case and returns the first match in list order, or null when no scene has the name.
TScene *TInstrumentsPanel::FindScene(const QString &name) const
{
    for (TScene *s : m_scenes)
        if (s->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

// An empty name is replaced by a generated one. A given name is used as it is, with no test for a
// scene that already has it.
TScene *TInstrumentsPanel::AddScene(const QString &name)
{
    auto *scene = new TScene(this, name.isEmpty() ? UniqueSceneName() : name);
    // A new page takes the background of the panel's style; one read from a
    // file keeps its own.
    if (!m_fLoading) {
        TStyleInfo info;
        QString styleError;
        // When the style file or its block cannot be read, the scene simply keeps the colour it
        // was constructed with; no error is shown.
        if (Styles::LoadStyleObject(StyleFile(), QStringLiteral("_StyleInfo"), &info, styleError) == Styles::lrRead)
            scene->SetColor(info.BackColor);
    }
    InsertScene(scene);
    // Only a scene added while none is active comes to the front by itself; later ones stay behind
    // the active scene until they are activated.
    if (!m_activeScene)
        ActivateScene(scene, true);
    return scene;
}

// The part of adding that does not depend on where the scene comes from. It does not activate the
// scene, and it gives the scene the design state of the present mode, so one added in run mode is
// not editable.
void TInstrumentsPanel::InsertScene(TScene *scene)
{
    m_scenes.append(scene);
    m_stack->addWidget(scene);
    m_editor->SceneAdded(scene);
    scene->SetControlsDesigning(!Locked());
}

void TInstrumentsPanel::ActivateScene(int index)
{
    // An index out of range is ignored, including the -1 that ActiveSceneIndex gives when no scene
    // is active.
    if (index >= 0 && index < m_scenes.size())
        ActivateScene(m_scenes[index], false);
}

void TInstrumentsPanel::ActivateScene(TScene *scene, bool force)
{
    // A null scene, or the scene already active without force, changes nothing here, yet the
    // status bar and the structure are refreshed below in either case.
    if (scene && (force || scene != m_activeScene)) {
        m_activeScene = scene;
        m_stack->setCurrentWidget(scene);
    }
    UpdateStatusBar();
    RefreshStructure();
}

// Frees the instruments, takes the scene out of the list and the stack, picks a successor and
// frees the scene last, when the panel no longer points to it. A scene that is not in the list is
// ignored.
void TInstrumentsPanel::RemoveScene(TScene *scene)
{
    const int index = int(m_scenes.indexOf(scene));
    if (index < 0)
        return;
    // Each instrument goes through FreeInstrument instead of dying with the scene, because its
    // binding and the editor would otherwise keep a pointer to a deleted widget.
    for (QWidget *w : scene->Instruments())
        FreeInstrument(w);
    m_scenes.removeAt(index);
    m_stack->removeWidget(scene);
    if (m_activeScene == scene) {
        m_activeScene = nullptr;
        // The scene that moved into the gap follows, or the new last one: of A, B and C, removing
        // B at index 1 activates C, and removing C at index 2 gives min(2, 1) and activates B.
        // While a file loads, no successor is chosen.
        if (!m_scenes.isEmpty() && !m_fLoading)
            ActivateScene(m_scenes[std::min(index, int(m_scenes.size()) - 1)], true);
    }
    m_editor->SceneRemoved(scene);
    TAutoForm::Free(scene);
    SetModified();
    RefreshStructure();
}

// RemoveScene shortens the list on each turn, so the loop ends, and it ends with no active scene.
// Taking the last one first leaves the indexes of the others unchanged.
void TInstrumentsPanel::ClearScenes()
{
    while (!m_scenes.isEmpty())
        RemoveScene(m_scenes.last());
}

// With three scenes and index 2 active, wrap leads to index 0; without it nothing happens and the
// panel is not marked as modified.
void TInstrumentsPanel::NextScene(bool wrap)
{
    const int i = ActiveSceneIndex();
    if (i < 0)
        return;
    int next = i + 1;
    if (next >= m_scenes.size()) {
        if (!wrap)
            return;
        next = 0;
    }
    ActivateScene(next);
    // The insert position was given for the scene just left, so it is reset.
    m_editor->SetInsertPosition({});
    // Save stores the index of the active scene, so stepping to another one counts as a change of
    // the panel.
    SetModified();
}

// The mirror image of NextScene: from index 0, wrap leads to the last scene.
void TInstrumentsPanel::PreviousScene(bool wrap)
{
    const int i = ActiveSceneIndex();
    if (i < 0)
        return;
    int prev = i - 1;
    if (prev < 0) {
        if (!wrap)
            return;
        prev = int(m_scenes.size()) - 1;
    }
    ActivateScene(prev);
    m_editor->SetInsertPosition({});
    SetModified();
}

// --- instruments ---

QList<QWidget *> TInstrumentsPanel::AllInstruments() const
{
    QList<QWidget *> all;
    for (TScene *s : m_scenes)
        all += s->Instruments();
    return all;
}

// Looks at the instruments of all scenes, so a name is unique in the panel and not just in one
// scene. With Bar1 and bar3 present, the type name Bar gives Bar2; a name such as BarLeft has no
// number after the type name and does not count.
QString TInstrumentsPanel::UniqueName(const QString &typeName) const
{
    // The numbers taken after the type name, collected once.
    QSet<int> taken;
    for (QWidget *w : AllInstruments()) {
        const QString name = w->objectName();
        // The name must be longer than the type name, since one equal to it carries no number.
        if (name.size() > typeName.size() && name.startsWith(typeName, Qt::CaseInsensitive)) {
            bool ok = false;
            const int n = QStringView(name).mid(typeName.size()).toInt(&ok);
            if (ok)
                taken.insert(n);
        }
    }
    int n = 1;
    while (taken.contains(n))
        ++n;
    return typeName + QString::number(n);
}

// The lenient way in: without a readable style block the instrument is still made, with its own
// defaults. Null comes back only for an unknown kind or when there is no scene.
QWidget *TInstrumentsPanel::AddInstrument(TControlType kind, TScene *scene)
{
    return CreateInstrument(kind, scene, false, nullptr);
}

// The strict way in: a style block that is missing or broken refuses the instrument and explains
// why.
QWidget *TInstrumentsPanel::NewControl(TControlType kind, TScene *scene, QString *error)
{
    // CreateInstrument returns before it writes the result when the kind is unknown or no scene
    // exists. The value set here then remains, and the test below returns null without a message.
    int result = Styles::lrRead;
    QWidget *w = CreateInstrument(kind, scene, true, &result);
    if (w || result == Styles::lrRead)
        return w;
    QString text;
    switch (result) {
    case Styles::lrNoFile:
        text = ZentFormat(PanelTexts_StyleFileMissing, {m_settings.Style});
        break;
    case Styles::lrNoBlock:
        text = ZentGetResourceString(PanelTexts_StyleBlockMissing);
        break;
    default:
        text = ZentGetResourceString(PanelTexts_StyleBlockBroken);
        break;
    }
    if (error)
        *error = text;
    AfxMessageBox(text, mtWarning, MsgButtons({mbOK}), ZentGetResourceString(PanelTexts_Caption));
    return nullptr;
}

// Common path of AddInstrument and NewControl. The style block is found first, then the widget is
// created, named, given its properties, unbound, placed and shown. Strict refuses when the block
// cannot be read; otherwise an empty block stands in for it.
QWidget *TInstrumentsPanel::CreateInstrument(TControlType kind, TScene *scene, bool strict, int *result)
{
    const InstrumentClasses::TEntry *entry = InstrumentClasses::Find(kind);
    // A null scene means the active one.
    scene = scene ? scene : m_activeScene;
    if (!entry || !scene)
        return nullptr;
    // The style's block is looked up before the instrument is made, so a
    // refused one leaves nothing behind.
    TTextObject block;
    QString styleError;
    const Styles::TLoadResult found =
        Styles::FindStyleBlock(StyleFile(), QString::fromLatin1(entry->ClassName), block, styleError);
    if (result)
        *result = found;
    if (strict && found != Styles::lrRead) {
        // The point given for it is spent: the next insert, perhaps a
        // script's, takes its own.
        m_editor->TakeInsertPosition();
        return nullptr;
    }
    QWidget *w = entry->Create(scene->Canvas());
    // The canvas owns the widget as its parent. The name has to be unique before bindings,
    // messages and the structure refer to the instrument by it.
    w->setObjectName(UniqueName(QString::fromLatin1(entry->TypeName)));
    // Set up as if read: with the properties of the style's block, or none.
    if (found == Styles::lrRead)
        Styles::ApplyStyleSize(w, block);
    ComponentStreaming::ReadProperties(w, found == Styles::lrRead ? block : TTextObject());
    InstrumentAccess::BeginLoading(w);
    InstrumentAccess::Loaded(w);
    // Done after the block's properties are read, so the number of decimal places given by the
    // host wins over one from the style.
    UpdateDecimalPlaces(w);
    // A style may name a signal; a new instrument starts unbound.
    if (w->metaObject()->indexOfProperty("SignalName") >= 0)
        InstrumentAccess::SetSignalName(w, QString());
    // At the given insert position (commands give the next automatic one,
    // the popup its point); the size stays the style's.
    const QPoint at = m_editor->TakeInsertPosition();
    // A negative coordinate means that no position was given, and the instrument then stays where
    // it was created.
    if (at.x() >= 0 && at.y() >= 0)
        w->move(at);
    InstrumentAccess::SetDesigning(w, !Locked());
    InstrumentAccess::InitNewControl(w);
    w->show();
    scene->FitCanvas();
    SetModified();
    return w;
}

// Deletes the widget last, since both calls before it still use the pointer. It does not mark the
// panel as modified; RemoveScene relies on that and does so once for the whole scene.
void TInstrumentsPanel::FreeInstrument(QWidget *instrument)
{
    RemoveControlData(instrument);
    m_editor->InstrumentRemoved(instrument);
    delete instrument;
}

void TInstrumentsPanel::RemoveInstrument(QWidget *instrument)
{
    if (!instrument)
        return;
    FreeInstrument(instrument);
    SetModified();
}

// --- binding ---

TControlData *TInstrumentsPanel::FindControlData(const QWidget *instrument) const
{
    for (TControlData *cd : m_bindings)
        if (cd->Control() == instrument)
            return cd;
    return nullptr;
}

// Keeps at most one binding for each instrument: a null signal removes it, a first signal creates
// it and a later one reuses it.
void TInstrumentsPanel::SetControlSignal(QWidget *instrument, IVTSignal *signal, bool selecting)
{
    if (!signal) {
        RemoveControlData(instrument);
        return;
    }
    TControlData *cd = FindControlData(instrument);
    if (!cd) {
        cd = new TControlData(this, instrument);
        // The panel holds one reference for each entry of m_bindings, given back by Release in
        // RemoveControlData or ClearBindings.
        cd->AddRef();
        m_bindings.push_back(cd);
    } else if (cd->Signal() != signal) {
        // Must come before SetSignal, because the binding still knows the old multiplexer here and
        // would give the new one afterwards.
        PauseIfLastOfMux(*cd);
    }
    cd->SetSignal(signal, selecting);
    cd->CheckPeriodicSending(TControlData::cptSelectedSignal);
}

// Does nothing for an instrument without a binding, so it can be called for any instrument.
void TInstrumentsPanel::RemoveControlData(QWidget *instrument)
{
    auto it = std::find_if(m_bindings.begin(), m_bindings.end(),
                           [&](TControlData *cd) { return cd->Control() == instrument; });
    if (it == m_bindings.end())
        return;
    TControlData *cd = *it;
    // Out of the list first, so a call back into the panel no longer finds this binding. The
    // signal is cleared only after PauseIfLastOfMux has read its multiplexer, and Release comes
    // last because it may destroy the object.
    m_bindings.erase(it);
    PauseIfLastOfMux(*cd);
    cd->OnClearSignal();
    cd->SetSignal(nullptr);
    cd->Release();
}

// A binding leaves its signal (removed or bound to another one): when no
// other binding uses its multiplexer, the panel's messages of it stop.
void TInstrumentsPanel::PauseIfLastOfMux(const TControlData &cd)
{
    IVTMultiplexer *mux = cd.Mux();
    // The binding itself is left out of the search, since it is still listed when SetControlSignal
    // calls and already erased when RemoveControlData does. Without a multiplexer there is nothing
    // to pause.
    const bool last = mux && std::none_of(m_bindings.begin(), m_bindings.end(), [&](TControlData *other) {
        return other != &cd && other->Mux() == mux;
    });
    if (last && cd.Target())
        PausePanelMessages(cd);
}

// The multiplexer's last binding left: the panel's own messages of it stop
// on every connection (others' messages are not resumed).
void TInstrumentsPanel::PausePanelMessages(const TControlData &cd)
{
    ComPtr<IVTTransmitMessages> list = m_pConnections ? m_pConnections->TransmitMessages() : ComPtr<IVTTransmitMessages>();
    if (!list)
        return;
    const int count = m_pConnections->Count();
    // The host's collection counts from 1, so the last connection has the index count.
    for (int i = 1; i <= count; ++i) {
        ComPtr<IVTConnection> conn = m_pConnections->Item(Variant(int32_t(i)));
        // The address is worked out for each connection, and only a message that the panel itself
        // placed there is paused.
        const TSendTarget::TAddress a = cd.Target()->Address(conn.get(), cd.Source(), cd.Destination());
        if (ComPtr<IVTTransmitMessage> m = cd.Target()->FindPanelMessage(list.get(), conn.get(), a))
            m->setIsPaused(true);
    }
}

// Finds the first other sending instrument on the same multiplexer and hands out its settings, so
// a newcomer can join a message with the values already in use. With a false result the output
// arguments are left untouched.
bool TInstrumentsPanel::GetControlSendParameter(const TControlData *exclude, IVTMultiplexer *mux, int &cycleTime,
                                                bool &isPaused, bool &useSignalCycleTime) const
{
    for (TControlData *cd : m_bindings) {
        if (cd == exclude || !cd->IsActor() || !mux || cd->Mux() != mux)
            continue;
        QWidget *w = cd->Control();
        cycleTime = w->property("CycleTime").toInt();
        isPaused = w->property("IsPaused").toBool();
        const QVariant use = w->property("UseSignalCycleTime");
        // An instrument without this property is judged by its cycle time: 0 means that the
        // signal's own time is used, 100 means that it is not.
        useSignalCycleTime = use.isValid() ? use.toBool() : cycleTime == 0;
        return true;
    }
    return false;
}

int TInstrumentsPanel::ActorSignalCycleTime(const QWidget *actor) const
{
    const TControlData *cd = FindControlData(actor);
    return cd ? cd->SignalCycleTime() : 0;
}

// Instruments bound to the same multiplexer share one message, so a change of cycle time, pause or
// cycle time source is copied to the others before the sending of the changed one is checked.
void TInstrumentsPanel::ActorSendingChanged(QWidget *actor, int what)
{
    TControlData *changed = FindControlData(actor);
    // Setting a property on another instrument below may report back here. The flag stops that
    // report from starting a second round.
    if (!changed || m_fUpdatingPeriodicSending)
        return;
    // TPanelCustomControl::TChanged: cycle time, pause, use of the signal's
    // cycle time, address.
    static const char *const kProperties[] = {"CycleTime", "IsPaused", "UseSignalCycleTime"};
    static const int kReasons[] = {TControlData::cptCycleTime, TControlData::cptTransmissionPaused,
                                   TControlData::cptUseSignalCycleTime, 0};
    // The value indexes the tables above, so anything outside 0 to 3 is refused.
    if (what < 0 || what > 3)
        return;
    IVTMultiplexer *mux = changed->Mux();
    // The value 3, a changed address, has no property to copy and goes straight to the check with
    // reason 0.
    if (what < 3 && mux) {
        m_fUpdatingPeriodicSending = true;
        // Clears the flag on every way out of this block, an exception included; a flag left set
        // would make the panel ignore all later changes.
        struct TClear { bool &flag; ~TClear() { flag = false; } } clear {m_fUpdatingPeriodicSending};
        const QVariant value = actor->property(kProperties[what]);
        const bool wide = mux->DataLength() > 8;
        for (TControlData *cd : m_bindings) {
            if (cd == changed || cd->Mux() != mux || !cd->Control())
                continue;
            // A J1939 message over 8 bytes goes out per source address.
            if (wide && cd->Source() != changed->Source())
                continue;
            // Tested first, because setProperty with an undeclared name would add a dynamic
            // property to the widget instead of doing nothing.
            if (cd->Control()->metaObject()->indexOfProperty(kProperties[what]) >= 0)
                cd->Control()->setProperty(kProperties[what], value);
        }
    }
    changed->CheckPeriodicSending(kReasons[what]);
}

// Lets every binding check its sending again, as after a change of mode. The host's property
// updates are bracketed, so the changes go through as one batch.
void TInstrumentsPanel::UpdatePeriodicSending()
{
    ComPtr<IVTTransmitMessages> list = m_pConnections ? m_pConnections->TransmitMessages() : ComPtr<IVTTransmitMessages>();
    if (!list)
        return;
    ComPtr<IVTPropertiesProvider> batch = list.as<IVTPropertiesProvider>();
    if (batch)
        batch->BeginUpdateProperties();
    // Ends the batch in a destructor, so that BeginUpdateProperties is matched even if a check
    // throws.
    struct TEnd {
        IVTPropertiesProvider *p;
        ~TEnd() { if (p) p->EndUpdateProperties(); }
    } end {batch.get()};
    // The loop runs over a copy, so a check that changes m_bindings does not invalidate its
    // iterators.
    const std::vector<TControlData *> bindings = m_bindings;
    for (TControlData *cd : bindings)
        cd->CheckPeriodicSending(0);
}

// Drops all bindings without pausing any messages, unlike RemoveControlData. The swap empties
// m_bindings first, so calls back into the panel during the loop find no entries.
void TInstrumentsPanel::ClearBindings()
{
    std::vector<TControlData *> bindings;
    bindings.swap(m_bindings);
    for (TControlData *cd : bindings) {
        cd->SetSignal(nullptr);
        cd->Release();
    }
}

// Instruments without a stored name are skipped and keep whatever binding they have. The scene
// switching signal is looked up again as well, from the name in m_data.
void TInstrumentsPanel::BindAllSignals()
{
    if (!m_pSignals)
        return;
    for (TScene *scene : m_scenes)
        for (QWidget *w : scene->Instruments())
            if (!BindingName(w).isEmpty())
                BindSignalByName(w);
    SetSceneSignal(m_data.SceneSignal());
}

// An empty name, or a panel without signals, removes the binding. A name the host does not know is
// reported with its last part only, except for the placeholder No signal, which is passed over
// quietly.
void TInstrumentsPanel::BindSignalByName(QWidget *instrument)
{
    const QString name = BindingName(instrument);
    if (name.isEmpty() || !m_pSignals) {
        SetControlSignal(instrument, nullptr);
        return;
    }
    if (ComPtr<IVTSignal> signal = FindSignal(name))
        SetControlSignal(instrument, signal.get());
    else if (name.compare(QLatin1String("No signal"), Qt::CaseInsensitive) != 0)
        Output(ZentFormat(PanelTexts_MissingSignal, {instrument->objectName(), name.section(QLatin1Char('.'), -1)}));
}

QString TInstrumentsPanel::BindingName(const QWidget *instrument) const
{
    const TControlType kind = InstrumentAccess::Kind(instrument);
    // In files with a main version below 3, bars, meters, sliders and trends keep the signal name
    // in Name2 of their signal settings; other kinds, and all kinds from version 3 on, have it in
    // the instrument itself.
    if (m_data.VersionMain() < 3 && ((kind >= ctBar && kind <= ctHSlider) || kind == ctTrend)) {
        const auto *settings = instrument->property("SignalSettings").value<QObject *>();
        return settings ? settings->property("Name2").toString() : QString();
    }
    return InstrumentAccess::SignalName(instrument);
}

ComPtr<IVTSignal> TInstrumentsPanel::FindSignal(const QString &name) const
{
    // Null stands for every failure, be it no signals, an empty name or an unknown one, so callers
    // need only test the pointer.
    if (!m_pSignals || name.isEmpty())
        return {};
    try {
        return m_pSignals->Item(Variant(name));
    } catch (const std::exception &) {
        return {}; // an unknown name fails in the host
    }
}

void TInstrumentsPanel::OnSymbolsActivate()
{
    BindAllSignals();
    UpdateStatusBar();
}

// Looks every bound name up again and replaces the signal, with null when it is gone. The entry in
// m_bindings and the name in the instrument are not removed, so OnSymbolsActivate can bind it
// again later.
void TInstrumentsPanel::OnSymbolsDeactivated()
{
    if (!m_pSignals)
        return;
    // A copy: binding may call back into the panel.
    const std::vector<TControlData *> bindings = m_bindings;
    for (TControlData *cd : bindings) {
        const QString name = cd->Control() ? InstrumentAccess::SignalName(cd->Control()) : QString();
        if (!name.isEmpty())
            cd->SetSignal(FindSignal(name).get()); // unbound when the host no longer knows it
    }
    UpdateStatusBar();
}

// --- run mode ---

void TInstrumentsPanel::SetLocked(bool locked)
{
    if (locked == m_data.Locked())
        return;
    // Leaving run mode drops what its mouse handling still holds before the instruments become
    // editable.
    if (!locked)
        m_runMouse->Clear();
    // Set before the status bar is updated, since that reads the flag to choose the mode text and
    // its own visibility.
    m_data.SetLocked(locked);
    for (TScene *s : m_scenes)
        s->SetControlsDesigning(!locked);
    UpdateStatusBar();
}

// Entering run mode also resets the minimum and maximum values, so they cover only the run that
// starts now. The sending is checked after the lock is set, so it sees the new mode.
void TInstrumentsPanel::RunModeAction()
{
    m_structure->Hide(true);
    // Locked first, so the scene's rows that take the cleared selection's
    // place in the properties window are read-only.
    SetLocked(true);
    m_editor->UnselectAll();
    SelectScene(true);
    m_statusBar->hide();
    UpdatePeriodicSending();
    ResetAllMinMax();
    SetModified();
}

// Unlocks first, because the steps after it depend on the mode. It leaves the minimum and maximum
// values as the run left them.
void TInstrumentsPanel::DesignModeAction()
{
    SetLocked(false);
    m_statusBar->show();
    UpdatePeriodicSending();
    SetModified();
    m_structure->Show(true);
}

void TInstrumentsPanel::ResetAllMinMax()
{
    for (TScene *s : m_scenes)
        s->ResetMinMax();
}

// --- frame rate ---

void TInstrumentsPanel::DoFrameRate()
{
    if (!m_activeScene)
        return;
    const qint64 now = Now();
    // Limits redrawing to the set rate by whole milliseconds: a rate of 4 means 250 ms, a rate of
    // 30 means 33 ms. A call that comes too early is dropped, not queued, and only the active
    // scene is served.
    if (now < m_LastUpdate + 1000 / m_nUpdateFrameRate)
        return;
    m_LastUpdate = now;
    ++m_framePasses;
    m_activeScene->DoFrameRate();
}

void TInstrumentsPanel::ThreadSafeCall(std::function<void()> proc) { PanelThreads::ThreadSafeCall(proc); }

// --- scene switching ---

void TInstrumentsPanel::SetSceneSignal(const QString &name)
{
    // The name is stored even when the signal cannot be found now, so BindAllSignals can try it
    // again once symbols are available.
    m_data.SetSceneSignal(name);
    const ComPtr<IVTSignal> signal = FindSignal(name);
    if (m_sceneData)
        m_sceneData->SetSignal(signal.get());
}

IVTSignal *TInstrumentsPanel::SceneSignal() const { return m_sceneData ? m_sceneData->Signal() : nullptr; }

namespace {

// The scene a switching value chooses: one whose trigger equals the value;
// else the lower end of the interval between two neighbouring triggers
// that holds it, or the last scene when the value is at or above its
// trigger; else the first scene that takes part. Negative triggers take no
// part.
TScene *SceneForValue(const QList<TScene *> &scenes, double value)
{
    // With triggers 0, 10 and 20 the value 10 is an exact match, 15 falls between 10 and 20 and
    // gives the scene with 10, 25 gives the last scene, and -5 fits no interval and gives the
    // first one. Scenes are taken in list order, not sorted by trigger.
    for (TScene *s : scenes)
        if (s->SceneTrigValue() >= 0 && s->SceneTrigValue() == value)
            return s;
    TScene *previous = nullptr;
    for (TScene *s : scenes) {
        const double trig = s->SceneTrigValue();
        if (trig < 0)
            continue;
        if (previous && previous->SceneTrigValue() <= value && trig > value)
            return previous;
        if (previous && s == scenes.last() && value >= trig)
            return s;
        previous = s;
    }
    for (TScene *s : scenes)
        if (s->SceneTrigValue() >= 0)
            return s;
    return scenes.isEmpty() ? nullptr : scenes.first();
}

} // namespace

void TInstrumentsPanel::SwitchScene(double value)
{
    // NaN compares false with every trigger and would otherwise always end at the first scene.
    // With fewer than two scenes there is nothing to switch.
    if (std::isnan(value) || m_scenes.size() < 2)
        return;
    if (TScene *chosen = SceneForValue(m_scenes, value))
        ActivateScene(chosen, false);
}

// --- commands ---

TControlType TInstrumentsPanel::KindOfCommand(int id)
{
    static const TControlType kinds[] = {ctValInd, ctBar, ctVBar, ctHBar, ct120Meter, ct180Meter, ct270Meter,
                                         ct360Meter, ctVMeter, ctHMeter, ctLED, ctTrend, ctVSlider, ctHSlider,
                                         ctDial, ctToggleSwitch, ctRockerSwitch, ctLabel, ctClock, ctPictureBox,
                                         ctBitmapList, ctButton, ctValueEdit, ctShape};
    // The commands 4 to 27 match the 24 table entries in order: 4 gives ctValInd, 14 gives ctLED
    // and 27 gives ctShape. The table and this range have to change together.
    return id >= 4 && id <= 27 ? kinds[id - 4] : ctUnknown;
}

// The work goes through ThreadSafeCall, so the command may come from another thread. Insert
// commands are ignored in run mode, and unknown ids only refresh the structure.
void TInstrumentsPanel::ExecuteCommand(int id)
{
    ThreadSafeCall([this, id] {
        switch (id) {
        case 1:
            DesignModeAction();
            break;
        case 2:
            RunModeAction();
            break;
        case 3:
            ShowStructure();
            break;
        default:
            if (KindOfCommand(id) != ctUnknown && !Locked())
                m_editor->InsertCommand(KindOfCommand(id));
        }
        RefreshStructure();
    });
}

// Commands 1 and 2 exclude each other by mode, and 3 goes with design mode. Any other id gives 1
// in both modes; ExecuteCommand itself ignores insertions while locked.
int TInstrumentsPanel::QueryCommandStatus(int id) const
{
    switch (id) {
    case 1:
        return Locked() ? 1 : 0;
    case 2:
    case 3:
        return Locked() ? 0 : 1;
    default:
        return 1;
    }
}

// --- file ---

QByteArray TInstrumentsPanel::Save()
{
    // After a failed load the original bytes are given back unchanged, so saving does not replace
    // a file that could not be read with a half-filled panel. SetModified ends this.
    if (!m_failedLoadBytes.isEmpty())
        return m_failedLoadBytes;
    // With no active scene the index is -1, which is stored as 0.
    m_data.SetSceneIndex(std::max(0, ActiveSceneIndex()));
    m_data.SetFormatVersion(QString::fromLatin1(TFormData::CurrentFormat));
    m_data.SetAutoFrameRate(m_bAutoFrameRate);
    m_data.SetUpdateFrameRate(m_nUpdateFrameRate);
    return TPanelFile::Write(*this);
}

bool TInstrumentsPanel::Load(const QByteArray &bytes, QString *error)
{
    // While this is set, removing and adding scenes does not report a modification, apply the
    // style's colour or activate a neighbour.
    m_fLoading = true;
    TPanelFile::TResult result = TPanelFile::Read(*this, bytes);
    m_fLoading = false;
    if (!result.Ok) {
        // Kept for Save, which returns exactly these bytes until the panel is changed.
        m_failedLoadBytes = bytes;
        if (error)
            *error = TPanelFile::ErrorText(result);
        else
            TPanelFile::ShowError(result);
    } else {
        m_failedLoadBytes.clear();
    }
    // Set again for all scenes from the lock flag as it stands after reading.
    for (TScene *s : m_scenes)
        s->SetControlsDesigning(!Locked());
    ReportBrokenPictures();
    UpdateStatusBar();
    return result.Ok;
}

void TInstrumentsPanel::ReportBrokenPictures()
{
    // Reports each broken instrument by name in the output and changes nothing, so a panel with
    // one bad picture still loads.
    for (QWidget *w : AllInstruments()) {
        bool broken = false;
        if (auto *box = qobject_cast<TPictureBox *>(w))
            broken = box->PictureBroken();
        else if (auto *button = qobject_cast<TButtonInstrument *>(w))
            broken = button->PictureBroken();
        else if (auto *list = qobject_cast<TBitmapList *>(w))
            broken = list->DataBroken();
        if (broken)
            Output(ZentFormat(PanelTexts_BrokenPicture, {w->objectName()}));
    }
}

// Builds every item anew from the present state, so it can be called after any change and needs no
// hint of what changed.
void TInstrumentsPanel::UpdateStatusBar()
{
    m_modeLabel->setText(ZentGetResourceString(Locked() ? PanelTexts_Run : PanelTexts_Design));
    m_sceneLabel->setText(m_activeScene ? m_activeScene->objectName() : QString());
    // As wide as the widest scene name in the scenes' font, so that the
    // items after it stay in place when the scene changes; never narrower
    // than the item's own font needs.
    const QFontMetrics canvas(m_activeScene ? m_activeScene->Canvas()->font() : font());
    const QFontMetrics own(m_sceneLabel->font());
    int widest = 0;
    for (const TScene *s : m_scenes)
        widest = std::max({widest, canvas.horizontalAdvance(s->objectName()), own.horizontalAdvance(s->objectName())});
    m_sceneLabel->setFixedWidth(widest + 10);
    m_statusBar->setVisible(!Locked());
    // The selection's frame; while a drag runs, where it would land.
    const QList<QWidget *> sel = m_editor->SelectedControls();
    // Taken only while something is selected; a null tracker leaves position and size empty.
    const TRectTracker *tracker = sel.isEmpty() ? nullptr : &m_editor->Selection()->Tracker();
    if (tracker) {
        const QRect r = tracker->Rect().Normalized();
        m_coordLabel->setText(QStringLiteral("%1, %2").arg(r.left()).arg(r.top()));
        m_sizeLabel->setText(QStringLiteral("%1, %2").arg(r.width()).arg(r.height()));
    } else {
        m_coordLabel->clear();
        m_sizeLabel->clear();
    }
    // One instrument shows its name and signal; three show the count 3 and no signal; none leaves
    // both empty.
    if (sel.size() == 1) {
        m_nameLabel->setText(sel.first()->objectName());
        m_signalLabel->setText(GetControlSignalName(sel.first()));
    } else {
        m_nameLabel->setText(sel.isEmpty() ? QString() : ZentFormat(PanelTexts_ObjectsSelected, {int(sel.size())}));
        m_signalLabel->clear();
    }
    // Has to come last, because the pictures are chosen by whether the labels set above hold any
    // text.
    UpdateStatusPictures();
}

void TInstrumentsPanel::UpdateStatusPictures()
{
    using namespace PanelPictures;
    const bool selected = !m_coordLabel->text().isEmpty();
    const bool dark = m_look.Dark;
    m_coordPicture->setPixmap(selected ? StatusPicture(dark ? spPositionDark : spPosition) : QPixmap());
    m_sizePicture->setPixmap(selected ? StatusPicture(dark ? spSizeDark : spSize) : QPixmap());
    m_signalPicture->setPixmap(m_signalLabel->text().isEmpty() ? QPixmap() : StatusPicture(spSignal));
}

void TInstrumentsPanel::ApplyLook(const TLook &look)
{
    // Stored first, since both updates below pick light or dark pictures from it.
    m_look = look;
    UpdateStructureIndicator();
    UpdateStatusBar();
    if (m_structure)
        m_structure->OnStyleChanged();
}

// Worked out on each call, so a new host or style name takes effect with the next style that is
// read.
QString TInstrumentsPanel::StyleFile() const
{
    QString folder;
    try {
        folder = m_pApp ? m_pApp->Path() : QString();
    } catch (const Exception &) {
        folder.clear(); // a host that cannot tell: this program's folder
    }
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return Styles::StyleFileName(folder, m_settings.Style);
}

// Applies the style's scene colour to the active scene and its frame rate settings to the panel.
// The two blocks are read independently, so one that cannot be read does not keep the other from
// being applied.
void TInstrumentsPanel::ApplyStyleDefaults()
{
    if (m_fLoading || !m_activeScene)
        return;
    const QString file = StyleFile();
    QString error;
    TStyleInfo info;
    if (Styles::LoadStyleObject(file, QStringLiteral("_StyleInfo"), &info, error) == Styles::lrRead)
        m_activeScene->SetColor(info.BackColor);
    TFormData header;
    if (Styles::LoadStyleObject(file, QStringLiteral("_FormData"), &header, error) == Styles::lrRead) {
        SetAutoFrameRate(header.AutoFrameRate());
        SetUpdateFrameRate(header.UpdateFrameRate());
    }
}

void TInstrumentsPanel::RefreshStructure()
{
    if (m_structure)
        m_structure->RefreshStructure();
    UpdateStatusBar();
}

void TInstrumentsPanel::UpdateStructureIndicator()
{
    using namespace PanelPictures;
    // The checked state and the picture both follow the pane's real visibility, not the last
    // click.
    const bool shown = m_structure && m_structure->Visible();
    m_structureItem->setChecked(shown);
    const int picture = shown ? (m_look.Dark ? spStructureShownDark : spStructureShown)
                              : (m_look.Dark ? spStructureHiddenDark : spStructureHidden);
    m_structureItem->setIcon(QIcon(StatusPicture(picture)));
}

void TInstrumentsPanel::ShowStructure()
{
    if (!Locked())
        m_structure->ShowOrHide(true, true);
}

// With three scenes, index 2 and delta -1 the scene moves to index 1. A foreign scene or a target
// outside the list returns false and changes nothing.
bool TInstrumentsPanel::MoveScene(TScene *scene, int delta)
{
    const qsizetype i = m_scenes.indexOf(scene), j = i + delta;
    if (i < 0 || j < 0 || j >= m_scenes.size())
        return false;
    m_scenes.move(i, j);
    // All scenes are numbered again, since a move by more than one place also shifts those in
    // between.
    for (qsizetype k = 0; k < m_scenes.size(); ++k)
        m_scenes[k]->SetIndex(int(k));
    SetModified();
    RefreshStructure();
    return true;
}

// An explicitly set properties host goes before the application. The result is null when there is
// neither, so callers have to test it.
ComPtr<IApplication> TInstrumentsPanel::HostApplication() const
{
    if (m_propertiesHost)
        return m_propertiesHost;
    return m_pApp ? ComPtr<IVTApplication>(m_pApp).as<IApplication>() : ComPtr<IApplication>();
}

void TInstrumentsPanel::ShowHelp(int context) const
{
    const QString folder = m_pApp ? m_pApp->Path() : QApplication::applicationDirPath();
    const QString file = QDir(folder).filePath(QStringLiteral("Help/") + ZentGetResourceString(PanelTexts_HelpFile));
    ZentShowHelpFile(file, QString::number(context), ZentGetResourceString(DlgProp_HelpMissing));
}

QIcon TInstrumentsPanel::AddInIcon()
{
    // The first tile of the command pictures is the add-in's own.
    return QIcon(QPixmap(QStringLiteral(":/addins/GaugePanel/128.png")).copy(0, 0, 24, 24));
}

bool TInstrumentsPanel::EditBitmaps(TBitmapList &list)
{
    return EditBitmapList(this, list, AddInIcon(), [this] { ShowHelp(TBitmapListDialog::HelpContext); });
}

int TInstrumentsPanel::DecimalPlaces() const
{
    const ComPtr<IApplication> app = HostApplication();
    // Without a host, one decimal place is used.
    return app ? app->GetDecimalPlaces() : 1;
}

void TInstrumentsPanel::UpdateDecimalPlaces(QWidget *instrument) const
{
    // An instrument without signal settings yields a null pointer here and is left as it is.
    auto *settings = qobject_cast<TSignalSettings *>(instrument->property("SignalSettings").value<QObject *>());
    if (settings)
        settings->UpdateDecimalPlaces(DecimalPlaces());
}

// Fills the host's properties window with the active scene's rows, read-only when run mode asks
// for it. Without a host or an active scene nothing is touched.
void TInstrumentsPanel::SelectScene(bool readOnly)
{
    ComPtr<IApplication> app = HostApplication();
    if (!app || !m_activeScene)
        return;
    // The instruments' lists go; the scene's list is made anew.
    m_editor->ForgetProperties();
    app->ClearProperties();
    // Clearing the window made the old cookie void; it stays 0 if the scene offers no list.
    m_sceneCookie = 0;
    if (ComPtr<IVTProperties> list = TPublishedScene::Properties(m_activeScene)) {
        if (readOnly)
            if (ComPtr<IProperties> rows = list.as<IProperties>())
                rows->SetAllReadOnly();
        m_sceneCookie = app->AddProperties(list.get());
    }
    app->UpdateProperties();
    UpdateStatusBar();
}

bool TInstrumentsPanel::RemoveSceneProperties()
{
    // The cookie is taken and zeroed in one step, so a second call does nothing. True means that
    // the host was asked to remove the rows.
    const int cookie = std::exchange(m_sceneCookie, 0);
    ComPtr<IApplication> app = cookie > 0 ? HostApplication() : ComPtr<IApplication>();
    if (app)
        app->RemoveProperties(cookie);
    return bool(app);
}

QString TInstrumentsPanel::GetControlSignalName(const QWidget *instrument) const
{
    const TControlData *cd = instrument ? FindControlData(instrument) : nullptr;
    if (!cd)
        return ZentGetResourceString(PanelTexts_NoSignal);
    IVTSignal *signal = cd->Signal();
    // A bound signal gives its own name; otherwise the name stored in the instrument still shows
    // what it was meant for. For Bus.Message.Speed the reduced form is Speed.
    const QString stored = signal ? signal->Name() : instrument->property("SignalName").toString();
    const QString reduced = stored.section(QLatin1Char('.'), -1);
    switch (m_SignalNameDisplayMode) {
    case 1:
        return stored;
    case 2:
        // The long name is preferred here, and the short name takes its place when the signal has
        // none.
        if (signal) {
            const QString longName = signal->LongName();
            return longName.isEmpty() ? signal->ShortName() : longName;
        }
        return reduced;
    default:
        return signal ? signal->ShortName() : reduced;
    }
}

bool TInstrumentsPanel::CanFitToBackground() const
{
    return m_activeScene && m_activeScene->HasBackImage();
}

void TInstrumentsPanel::FitToBackground()
{
    // Does nothing without a background image or without a hook, since only the hook can resize
    // the window.
    if (CanFitToBackground() && m_fitClientHook)
        m_fitClientHook(m_activeScene->BackImageSize(), false);
}

void TInstrumentsPanel::FitToContents()
{
    if (!m_activeScene || !m_fitClientHook)
        return;
    int right = 0, bottom = 0;
    for (QWidget *w : m_activeScene->Instruments()) {
        // QRect::right is the last column inside, so 1 is added: x 10 with width 50 gives right 59
        // and needs 60. The size counts from the canvas origin, so the space left of and above the
        // instruments is kept.
        right = std::max(right, w->geometry().right() + 1);
        bottom = std::max(bottom, w->geometry().bottom() + 1);
    }
    // A scene without instruments leaves both at 0, and the window keeps its size.
    if (right < 1 || bottom < 1)
        return;
    // The status bar is visible in design mode only, and then takes its height from the client
    // area.
    if (!Locked())
        bottom += m_statusBar->sizeHint().height();
    m_fitClientHook(QSize(right, bottom), true);
}

void TInstrumentsPanel::OnLoadLayout(IStorageFile *storage)
{
    m_structure->ReadSettings(storage);
    m_structure->Show(false);
}
void TInstrumentsPanel::OnSaveLayout(IStorageFile *storage) { m_structure->WriteSettings(storage); }
void TInstrumentsPanel::OnLoadSettings(IStorageFile *storage) { m_structure->ReadSettings(storage); }
void TInstrumentsPanel::OnSaveSettings(IStorageFile *storage) { m_structure->WriteSettings(storage); }

void TInstrumentsPanel::ContextMenu(QWidget *instrument, const QPoint &globalPos)
{
    // Converted to canvas coordinates, so the next instrument inserted from this menu lands where
    // it was opened.
    if (!Locked() && m_activeScene)
        m_editor->SetInsertPosition(m_activeScene->Canvas()->mapFromGlobal(globalPos));
    QMenu *menu = nullptr;
    // In run mode the instrument under the mouse decides the menu; in design mode the selection
    // does, and the instrument argument is not used.
    if (Locked())
        menu = instrument ? m_actions->LockedControlPopup(instrument) : m_actions->ScenePopup();
    else if (!m_editor->SelectedControls().isEmpty())
        m_actions->AddControlPopupItems(menu = m_editor->ControlPopup(this));
    else
        m_editor->AddScenePopupItems(menu = m_actions->ScenePopup());
    // popup returns at once while the menu is still open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

// Turns a missing host or an Exception from it into false with a text; the error pointer may be
// null.
bool TInstrumentsPanel::RunHostCommand(const QString &command, QString *error)
{
    if (!m_pApp) {
        if (error)
            *error = ZentGetResourceString(PanelTexts_NotHosted);
        return false;
    }
    try {
        m_pApp->ExecuteCommand(command, Variant());
        return true;
    } catch (const Exception &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

bool TInstrumentsPanel::CanShowFullScreen() const
{
    try {
        // Only a tabbed window qualifies. A host that throws when asked counts as a no.
        return m_pWindow && m_pWindow->WindowStyle() == vtWindowStyleTabbed;
    } catch (const Exception &) {
        return false;
    }
}

namespace {
void runFullScreenCommand(TInstrumentsPanel &panel, const QString &command)
{
    QString error;
    if (!panel.RunHostCommand(command, &error))
        AfxMessageBox(error, mtError, MsgButtons({mbOK}), ZentGetResourceString(PanelTexts_Caption));
}
} // namespace

// Only sends the request to the host. m_fFullScreen changes later, in FullScreenChanged.
void TInstrumentsPanel::ShowFullScreenAction()
{
    if (!m_fFullScreen && CanShowFullScreen())
        runFullScreenCommand(*this, QStringLiteral("ToggleFullScreen"));
}

void TInstrumentsPanel::CancelFullScreenAction()
{
    if (m_fFullScreen)
        runFullScreenCommand(*this, QStringLiteral("CancelFullScreen"));
}

void TInstrumentsPanel::FullScreenChanged(bool fullScreen)
{
    // A repeated notice is ignored, so it does not start the cursor timer again.
    if (fullScreen == m_fFullScreen)
        return;
    m_fFullScreen = fullScreen;
    m_statusBar->setVisible(!Locked());
    // The cursor is hidden only when both full screen and run mode hold, since editing needs it
    // visible.
    if (fullScreen && Locked())
        m_runMouse->StartHideCursorTimer();
    else
        m_runMouse->StopHideCursorTimer();
}
