/*
 * Creates the panel's long-lived menu actions, sets their visibility and enabled state from the
 * panel, and assembles popup menus from them. The popup builders call UpdateState first, which
 * also remembers the instrument under the click; the min/max reset and transmission handlers read
 * it when their entry is triggered. Most handlers pass straight on to the panel, its editor or a
 * scene. Host shortcut codes are cached by ReadHostShortcuts and are display data here, so menus
 * built before that call show no host keys.
 */
#include "addins/gaugepanel/panel/PanelActions.h"

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/Styles.h"
#include "addins/gaugepanel/panel/ControlData.h"
#include "addins/gaugepanel/panel/DlgProp.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/PeriodicSending.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/VTAddIn.h"
#include "addins/gaugepanel/panel/ui/StructureData.h"
#include "common/AfxMessageBox.h"
#include "platform/com/OleException.h"
#include "platform/com/Variant.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

using namespace GaugeTypes;

namespace {

// The command number ties three things together: it indexes m_hostKeys, it is passed to
// KindOfCommand to get the instrument kind, and it matches the number PanelCommandName takes. It
// has to stay below 28, the size of m_hostKeys.
struct TInsertRow {
    const TResStringRec *text;
    int command;
};
// The Insert Object submenu; a row without text is a separator.
const TInsertRow kInsert[] = {
    {&PanelTexts_ActAddValInd, 4},
    {&PanelTexts_ActAddBar, 5},
    {&PanelTexts_ActAddVBar, 6},
    {&PanelTexts_ActAddHBar, 7},
    {&PanelTexts_ActAddAnalog120Meter, 8},
    {&PanelTexts_ActAddAnalog180Meter, 9},
    {&PanelTexts_ActAddAnalog270Meter, 10},
    {&PanelTexts_ActAddAnalog360Meter, 11},
    {&PanelTexts_ActAddVMeter, 12},
    {&PanelTexts_ActAddHMeter, 13},
    {&PanelTexts_ActAddLED, 14},
    {&PanelTexts_ActAddTrend, 15},
    {nullptr, 0},
    {&PanelTexts_ActAddButton, 25},
    {&PanelTexts_ActAddVSlider, 16},
    {&PanelTexts_ActAddHSlider, 17},
    {&PanelTexts_ActAddDial, 18},
    {&PanelTexts_ActAddToggleSwitch, 19},
    {&PanelTexts_ActAddRockerSwitch, 20},
    {&PanelTexts_ActAddValueEdit, 26},
    {nullptr, 0},
    {&PanelTexts_ActAddLabel, 21},
    {&PanelTexts_ActAddClock, 22},
    {&PanelTexts_ActAddPictureBox, 23},
    {&PanelTexts_ActAddBitmapList, 24},
    {&PanelTexts_ActAddShape, 27}};

// A range test that relies on the order of the TControlType enumerators: a kind declared between
// ctVBar and ct360Meter counts as having min/max markers, so a new enumerator placed there changes
// which popup entries appear.
bool HasMinMax(TControlType kind) { return kind >= ctVBar && kind <= ct360Meter; }

} // namespace

// The panel is the QObject parent of this object, and this object is the parent of the actions, so
// they are destroyed along with the panel.
TPanelActions::TPanelActions(TInstrumentsPanel &panel) : QObject(&panel), m_panel(panel)
{
    DesignMode = make(PanelTexts_ActDesignMode, &TPanelActions::onDesignMode);
    RunMode = make(PanelTexts_ActRunMode, &TPanelActions::onRunMode);
    // Has no handler because it is not put in a menu itself: insertMenu copies its text and
    // enabled state to the submenu, so UpdateState can switch the whole submenu through this one
    // action.
    InsertObject = make(PanelTexts_ActInsertObject, nullptr);
    ResetAllMinMax = make(PanelTexts_ActResetAllMinMax, &TPanelActions::onResetAllMinMax);
    ResetMinMaxLocked = make(PanelTexts_ActResetMinMaxLocked, &TPanelActions::onResetMinMaxLocked);
    StartPeriodicalTransmission = make(PanelTexts_ActStartPeriodicalTransmission, &TPanelActions::onStartTransmission);
    StopPeriodicalTransmission = make(PanelTexts_ActStopPeriodicalTransmission, &TPanelActions::onStopTransmission);
    AddScene = make(PanelTexts_ActAddScene, &TPanelActions::onAddScene);
    RemoveScene = make(PanelTexts_ActRemoveScene, &TPanelActions::onRemoveScene);
    NextScene = make(PanelTexts_ActNextScene, &TPanelActions::onNextScene);
    PreviousScene = make(PanelTexts_ActPreviousScene, &TPanelActions::onPreviousScene);
    FitToContents = make(PanelTexts_ActFitToContents, &TPanelActions::onFitToContents);
    PanelProperties = make(PanelTexts_ActPanelProperties, &TPanelActions::onPanelProperties);
    FitToBackground = make(PanelTexts_ActFitToBackground, &TPanelActions::onFitToBackground);
    ShowStructure = make(PanelTexts_ActShowStructure, &TPanelActions::onShowStructure);
    ShowStructure->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11));
    ShowStructure->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Qt fires an action's shortcut only if the action belongs to a widget. Adding it to the panel
    // makes Ctrl+F11 work with no popup open, while the focus is on the panel or one of its
    // children.
    panel.addAction(ShowStructure);
    SceneProperties = make(PanelTexts_ActProperties, &TPanelActions::RunSceneProperties);
    Properties = make(PanelTexts_ActProperties, &TPanelActions::RunProperties);
    SaveAsStyle = make(PanelTexts_ActSaveAsStyle, &TPanelActions::onSaveAsStyle);
    ShowFullScreen = make(PanelTexts_ActShowFullScreen, nullptr);
    // Connected by hand because make accepts only TPanelActions members, and this slot belongs to
    // the panel.
    connect(ShowFullScreen, &QAction::triggered, &m_panel, &TInstrumentsPanel::ShowFullScreenAction);
    CancelFullScreen = make(PanelTexts_ActCancelFullScreen, nullptr);
    connect(CancelFullScreen, &QAction::triggered, &m_panel, &TInstrumentsPanel::CancelFullScreenAction);
}

namespace {
// The key as the host codes it; shown in the popups, while the host's own
// key runs its command.
void ShowKey(QAction *action, int key)
{
    // Key 0 sets an empty sequence rather than leaving the action alone, so a key removed in the
    // host also disappears here on the next read.
    action->setShortcut(key ? QKeySequence(QKeyCombination::fromCombined(key)) : QKeySequence());
    // Qt's default context reacts anywhere in the window; this narrower one keeps the displayed
    // key from competing with the host's own.
    action->setShortcutContext(Qt::WidgetShortcut);
    // Some platforms hide shortcuts in context menus by default, which would defeat the purpose of
    // setting them.
    action->setShortcutVisibleInContextMenu(true);
}
} // namespace

void TPanelActions::ReadHostShortcuts()
{
    IVTApplication *app = m_panel.Application();
    // Yields 0, meaning no key, for a missing host, an empty command name or a host that throws,
    // so the callers below need no checks of their own.
    auto hostKey = [app](const QString &name) {
        if (!app || name.isEmpty())
            return 0;
        try {
            return int(app->GetCommandShortcut(name));
        } catch (const Exception &) {
            return 0; // a host without shortcuts: none shown
        }
    };
    // By the names the commands are registered under, so every insert
    // command finds its key (the panel's own action names differ for some).
    for (int n = 1; n <= 27; ++n)
        m_hostKeys[n] = hostKey(QString::fromLatin1(PanelCommandName(n)));
    // Just the two mode actions take their key here. Insert entries are created anew with each
    // menu, so insertMenu reads their keys from m_hostKeys at that time.
    ShowKey(DesignMode, m_hostKeys[1]);
    ShowKey(RunMode, m_hostKeys[2]);
    // The host has one toggle command for both directions, so both actions show the same key;
    // AddFullScreenItems lets one of them be visible at a time.
    const int full = hostKey(QStringLiteral("ToggleFullScreen"));
    ShowKey(ShowFullScreen, full);
    ShowKey(CancelFullScreen, full);
    // The order must match TEditKey, since the position in this list is the index into m_editKeys:
    // "ShowProperties" at 4 is ekProperties.
    static const char *const kEditCommands[ekCount] = {"Cut", "Copy", "Delete", "Paste", "ShowProperties"};
    for (int i = 0; i < ekCount; ++i)
        m_editKeys[i] = hostKey(QLatin1String(kEditCommands[i]));
    ShowKey(PanelProperties, m_editKeys[ekProperties]);
}

QKeySequence TPanelActions::EditKey(TEditKey which) const
{
    // ekCount or a value outside the enum gives an empty sequence instead of reading past the
    // array.
    const int key = which >= 0 && which < ekCount ? m_editKeys[which] : 0;
    return key ? QKeySequence(QKeyCombination::fromCombined(key)) : QKeySequence();
}

void TPanelActions::AddControlPopupItems(QMenu *menu)
{
    // The editor's popup closes with a separator and its Properties entry.
    const QList<QAction *> items = menu->actions();
    // The second-last item is the separator, so entries ending in separator, Properties become
    // separator, full-screen entries, separator, Properties. With fewer than two items the group
    // goes at the end.
    AddFullScreenItems(menu, items.size() >= 2 ? items[items.size() - 2] : nullptr);
}

void TPanelActions::AddFullScreenItems(QMenu *menu, QAction *before)
{
    const bool full = m_panel.FullScreen();
    ShowFullScreen->setVisible(!full);
    ShowFullScreen->setEnabled(m_panel.CanShowFullScreen());
    CancelFullScreen->setVisible(full);
    // Repeated inserts before the same action keep their order, giving separator, show, cancel.
    // Both entries are inserted whatever the mode; the visibility set above decides which one the
    // user sees.
    menu->insertSeparator(before);
    menu->insertAction(before, ShowFullScreen);
    menu->insertAction(before, CancelFullScreen);
}

QAction *TPanelActions::make(const TResStringRec &text, void (TPanelActions::*handler)())
{
    auto *a = new QAction(ZentGetResourceString(text), this);
    if (handler)
        connect(a, &QAction::triggered, this, handler);
    return a;
}

void TPanelActions::UpdateState(QWidget *pressed)
{
    // Kept for the handlers that run after the popup is built. It is a plain pointer, so the
    // instrument has to exist until the chosen entry has run; nullptr stands for an empty spot.
    m_pressed = pressed;
    const bool run = m_panel.Locked();
    const int scenes = int(m_panel.Scenes().size());
    DesignMode->setVisible(run);
    RunMode->setVisible(!run);
    InsertObject->setEnabled(!run);
    AddScene->setEnabled(!run);
    RemoveScene->setEnabled(!run && scenes > 1);
    NextScene->setEnabled(scenes > 1);
    PreviousScene->setEnabled(scenes > 1);
    FitToBackground->setEnabled(m_panel.CanFitToBackground());
    FitToContents->setEnabled(!m_panel.FullScreen());
    ShowStructure->setEnabled(!run);
    ShowStructure->setCheckable(true);
    ShowStructure->setChecked(m_panel.Structure().Visible());
    const TControlType kind = InstrumentAccess::Kind(pressed);
    // The cast gives null for a null widget or another class, so the result is then false and the
    // caller may pass an empty spot.
    auto shows = [](QWidget *w) {
        auto *a = qobject_cast<TAnalogGControl *>(w);
        return a && (a->MinMax.MinVisible() || a->MinMax.MaxVisible());
    };
    ResetMinMaxLocked->setVisible(HasMinMax(kind));
    ResetMinMaxLocked->setEnabled(HasMinMax(kind) && shows(pressed));
    // The entry is visible if the active scene holds an instrument with min/max, and enabled if at
    // least one shows a marker. Two meters with no marker showing give a greyed entry; one marker
    // is enough to enable it; a scene of labels hides it.
    bool any = false, enabled = false;
    if (TScene *scene = m_panel.ActiveScene())
        for (QWidget *w : scene->Instruments())
            if (HasMinMax(InstrumentAccess::Kind(w))) {
                any = true;
                enabled = enabled || shows(w);
            }
    ResetAllMinMax->setVisible(any);
    ResetAllMinMax->setEnabled(enabled);
    // An actor bound to a signal whose message is sent.
    TControlData *cd = m_panel.FindControlData(pressed);
    // The checks run left to right, so Target is tested for null before IsSendable is called on
    // it.
    const bool sendable = cd && cd->IsActor() && cd->Target() && cd->Target()->IsSendable();
    StartPeriodicalTransmission->setVisible(run);
    StopPeriodicalTransmission->setVisible(run);
    StartPeriodicalTransmission->setEnabled(sendable);
    StopPeriodicalTransmission->setEnabled(sendable);
}

QMenu *TPanelActions::insertMenu(QWidget *parent)
{
    auto *menu = new QMenu(InsertObject->text(), parent);
    menu->setEnabled(InsertObject->isEnabled());
    for (const TInsertRow &row : kInsert) {
        // Separator rows must be skipped before the lookups below, as they have no text to
        // dereference.
        if (!row.text) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(ZentGetResourceString(*row.text));
        const int command = row.command;
        ShowKey(a, m_hostKeys[command]);
        // Stays greyed when no instrument class is found for the kind.
        a->setEnabled(InstrumentClasses::Find(TInstrumentsPanel::KindOfCommand(command)) != nullptr);
        // At the point the popup was opened for, not the next automatic one.
        connect(a, &QAction::triggered, this, [this, command] {
            // The mode is tested again at trigger time, because the enabled state was fixed when
            // the menu was built.
            if (!m_panel.Locked())
                m_panel.Editor().InsertAt(TInstrumentsPanel::KindOfCommand(command), m_panel.Editor().InsertPosition());
        });
    }
    return menu;
}

QMenu *TPanelActions::scenesMenu(QWidget *parent)
{
    auto *menu = new QMenu(ZentGetResourceString(PanelTexts_ActScenes), parent);
    for (TScene *scene : m_panel.Scenes()) {
        QAction *a = menu->addAction(scene->objectName());
        a->setCheckable(true);
        a->setChecked(scene == m_panel.ActiveScene());
        connect(a, &QAction::triggered, this, [this, scene] {
            m_panel.ActivateScene(scene, false);
            m_panel.SelectScene(false);
        });
    }
    return menu;
}

QMenu *TPanelActions::ScenePopup()
{
    // Has to come first: insertMenu copies InsertObject's enabled state while the menu is being
    // built, so a later update would not reach the submenu.
    UpdateState(nullptr);
    // A child of the panel, neither shown nor deleted here; that is up to the caller. The shared
    // actions belong to this object, so deleting the menu leaves them intact.
    auto *menu = new QMenu(&m_panel);
    menu->addAction(DesignMode);
    menu->addAction(RunMode);
    menu->addSeparator();
    menu->addMenu(insertMenu(menu));
    menu->addSeparator();
    menu->addAction(FitToContents);
    menu->addAction(FitToBackground);
    menu->addSeparator();
    menu->addMenu(scenesMenu(menu));
    menu->addAction(AddScene);
    menu->addAction(RemoveScene);
    menu->addAction(NextScene);
    menu->addAction(PreviousScene);
    // A tool for whoever makes styles: offered while Ctrl is held.
    SaveAsStyle->setVisible(!m_panel.Locked()
                            && (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier));
    menu->addAction(SaveAsStyle);
    AddFullScreenItems(menu);
    menu->addSeparator();
    menu->addAction(ShowStructure);
    menu->addSeparator();
    menu->addAction(SceneProperties);
    menu->addAction(PanelProperties);
    return menu;
}

QMenu *TPanelActions::LockedControlPopup(QWidget *instrument)
{
    // Passing the instrument here is what makes the reset and transmission entries act on it
    // later.
    UpdateState(instrument);
    auto *menu = new QMenu(&m_panel);
    menu->addAction(DesignMode);
    menu->addSeparator();
    menu->addAction(ResetMinMaxLocked);
    menu->addAction(ResetAllMinMax);
    menu->addAction(StartPeriodicalTransmission);
    menu->addAction(StopPeriodicalTransmission);
    AddFullScreenItems(menu);
    menu->addSeparator();
    menu->addAction(PanelProperties);
    return menu;
}

void TPanelActions::onDesignMode() { m_panel.DesignModeAction(); }
void TPanelActions::onRunMode() { m_panel.RunModeAction(); }
void TPanelActions::onResetAllMinMax()
{
    if (TScene *scene = m_panel.ActiveScene())
        scene->ResetMinMax();
}
void TPanelActions::onResetMinMaxLocked()
{
    if (auto *a = qobject_cast<TAnalogGControl *>(m_pressed))
        a->ResetMinMax();
}

void TPanelActions::setTransmission(bool paused)
{
    TControlData *cd = m_panel.FindControlData(m_pressed);
    if (!cd || !cd->Control())
        return;
    // Through the actor's own setter, so the other actors of the message follow.
    cd->Control()->setProperty("IsPaused", paused);
    // Comes after the property is set, so that the check works with the new pause state.
    cd->CheckPeriodicSending(0);
}
void TPanelActions::onStartTransmission() { setTransmission(false); }
void TPanelActions::onStopTransmission() { setTransmission(true); }

void TPanelActions::onAddScene()
{
    m_panel.Editor().UnselectAll();
    TScene *scene = m_panel.AddScene();
    // Resets the position, so a point chosen on the previous scene is not carried over to the new
    // one.
    m_panel.Editor().SetInsertPosition({});
    m_panel.ActivateScene(scene, false);
    m_panel.SelectScene(false);
    m_panel.SetModified();
}

void TPanelActions::onRemoveScene()
{
    TScene *active = m_panel.ActiveScene();
    // Repeats UpdateState's condition, so the last scene stays even if the action is triggered
    // with an outdated enabled state.
    if (!active || m_panel.Scenes().size() < 2)
        return;
    if (AfxMessageBox(ZentFormat(PanelTexts_ActRemoveSceneAsk, {active->objectName()}), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), ZentGetResourceString(PanelTexts_Caption))
        != mrYes)
        return;
    // The panel moves to another scene before the old one is removed. With A active and B next, B
    // becomes active and then A goes; if the switch does not happen, A is still active and nothing
    // is removed.
    m_panel.NextScene(true);
    if (m_panel.ActiveScene() != active)
        m_panel.RemoveScene(active);
}

void TPanelActions::onNextScene() { m_panel.NextScene(true); }
void TPanelActions::onPreviousScene() { m_panel.PreviousScene(true); }

namespace {
TPanelActions::TStyleFileChooser &styleFileChooser()
{
    // One chooser for the whole process, created on first use. Returning a reference lets the
    // setter and onSaveAsStyle work on the same object.
    static TPanelActions::TStyleFileChooser chooser;
    return chooser;
}
} // namespace

// An empty function brings the save dialog back, since onSaveAsStyle tests the chooser before
// calling it.
void TPanelActions::SetStyleFileChooser(TStyleFileChooser chooser) { styleFileChooser() = std::move(chooser); }

void TPanelActions::onSaveAsStyle()
{
    IVTApplication *app = m_panel.Application();
    const QString folder = QDir(app ? app->Path() : QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PanelStyles"));
    const QString filter = ZentGetResourceString(PanelTexts_StyleFilter);
    QString name;
    if (styleFileChooser()) {
        name = styleFileChooser()(folder, filter);
    } else {
        // "Name (*.ext)|*.ext" as the dialog writes it.
        name = QFileDialog::getSaveFileName(&m_panel, SaveAsStyle->text(), folder, filter.section(u'|', 0, 0));
        // "blue" becomes "blue.ipstyle", while "blue.txt" is left as typed. An empty name means
        // the dialog was cancelled and must stay empty, or a file named just ".ipstyle" would be
        // written. Names from a chooser are used unchanged.
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".ipstyle");
    }
    if (!name.isEmpty())
        SaveActiveSceneAsStyle(name);
}

bool TPanelActions::SaveActiveSceneAsStyle(const QString &fileName)
{
    TScene *scene = m_panel.ActiveScene();
    if (!scene)
        return false;
    TStyleInfo info;
    info.DisplayName = QStringLiteral("Test Style");
    info.BackColor = scene->Color();
    // Instruments hidden explicitly are left out. isHidden, unlike a test of isVisible, does not
    // drop instruments merely because a parent window is not on screen.
    std::vector<const QObject *> instruments;
    for (QWidget *w : scene->Instruments())
        if (!w->isHidden())
            instruments.push_back(w);
    QString error;
    if (Styles::SaveStyle(fileName, info, instruments, error))
        return true;
    AfxMessageBox(ZentFormat(PanelTexts_StyleNotSaved, {error}), mtError, MsgButtons({mbOK}),
                  ZentGetResourceString(PanelTexts_Caption));
    return false;
}

void TPanelActions::onPanelProperties()
{
    m_panel.SetPropertiesRequest(TInstrumentsPanel::prPanel);
    RunPanelProperties(m_panel);
}
void TPanelActions::onFitToBackground() { m_panel.FitToBackground(); }
void TPanelActions::onShowStructure() { m_panel.ShowStructure(); }

void TPanelActions::RunProperties()
{
    TPanelEditor &editor = m_panel.Editor();
    // Exactly one selected instrument opens its own properties; none, or two and more, fall
    // through to the panel's.
    if (editor.SelectedControls().size() == 1) {
        editor.ControlProperties();
        return;
    }
    UpdateState(nullptr);
    if (PanelProperties->isEnabled())
        onPanelProperties();
}

void TPanelActions::RunSceneProperties()
{
    // The request and the selection are both in place before the host command runs, so the
    // properties window opens for the scene. Without a host the scene is still selected, but no
    // window is asked for.
    m_panel.SetPropertiesRequest(TInstrumentsPanel::prScene);
    m_panel.SelectScene(m_panel.Locked());
    if (IVTApplication *app = m_panel.Application())
        app->ExecuteCommand(QStringLiteral("ShowProperties"), Variant());
}

void TPanelActions::onFitToContents() { m_panel.FitToContents(); }
