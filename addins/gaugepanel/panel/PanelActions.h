#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TInstrumentsPanel;

// The panel window's actions and its popup menus: the scene popup (a right
// click on a scene) and, in run mode, the instrument popup. Their state
// follows the panel each time a menu is built.
class TPanelActions : public QObject
{
    Q_OBJECT
public:
    explicit TPanelActions(TInstrumentsPanel &panel);

    // The popup for a right click at a point of the active scene, on the
    // instrument there (nullptr: an empty spot); built anew each time.
    QMenu *ScenePopup();
    QMenu *LockedControlPopup(QWidget *instrument);
    // Enables and shows the actions as the panel's state says.
    void UpdateState(QWidget *pressed);
    // The two full-screen entries after a separator, in front of before
    // (nullptr: at the end).
    void AddFullScreenItems(QMenu *menu, QAction *before = nullptr);
    // What the design-mode control popup adds to the editor's entries: the
    // full-screen ones, in front of its closing Properties entry.
    void AddControlPopupItems(QMenu *menu);
    // The keys the user gave the host's commands, shown beside the entries
    // that run them: the panel's commands under their registered names,
    // full screen and properties (read again when the host's options change).
    void ReadHostShortcuts();
    // The keys the user gave the program's Cut, Copy, Delete, Paste and
    // ShowProperties commands, shown beside the editor's entries of the same
    // meaning (empty: none given, or no host).
    enum TEditKey { ekCut, ekCopy, ekDelete, ekPaste, ekProperties, ekCount };
    QKeySequence EditKey(TEditKey which) const;
    // Asks for the name of a style file (initial folder, filter); empty:
    // cancelled. Tests answer it; else a save dialog.
    using TStyleFileChooser = std::function<QString(const QString &folder, const QString &filter)>;
    static void SetStyleFileChooser(TStyleFileChooser chooser);
    // Writes the active scene as a style file; false (after the message)
    // when it could not be written.
    bool SaveActiveSceneAsStyle(const QString &fileName);

    QAction *DesignMode, *RunMode, *InsertObject, *ResetAllMinMax, *ResetMinMaxLocked, *StartPeriodicalTransmission,
        *StopPeriodicalTransmission, *AddScene, *RemoveScene, *NextScene, *PreviousScene, *FitToContents, *PanelProperties,
        *FitToBackground, *ShowStructure, *SceneProperties, *Properties, *ShowFullScreen, *CancelFullScreen, *SaveAsStyle;

    // Alt+Enter: the one selected instrument's properties, else the panel's.
    void RunProperties();
    // The scene's properties in the host's window (read-only in run mode).
    void RunSceneProperties();

private:
    QAction *make(const struct TResStringRec &text, void (TPanelActions::*handler)());
    void onDesignMode();
    void onRunMode();
    void onResetAllMinMax();
    void onResetMinMaxLocked();
    void onSaveAsStyle();
    void onStartTransmission();
    void onStopTransmission();
    void onAddScene();
    void onRemoveScene();
    void onNextScene();
    void onPreviousScene();
    void onFitToContents();
    void onPanelProperties();
    void onFitToBackground();
    void onShowStructure();
    void setTransmission(bool paused);
    QMenu *insertMenu(QWidget *parent);
    QMenu *scenesMenu(QWidget *parent);

    TInstrumentsPanel &m_panel;
    QWidget *m_pressed = nullptr;
    // The host's key of each command number (0: none).
    int m_hostKeys[28] = {};
    int m_editKeys[ekCount] = {};
};
