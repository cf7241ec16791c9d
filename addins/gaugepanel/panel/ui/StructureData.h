#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

class QAction;
class QBoxLayout;
class QLabel;
class QToolButton;
class TzentImageButton;
class TzentShape;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct IStorageFile;
class TInstrumentsPanel;
class TScene;

// The structure pane of a panel window: a tree of the scenes and, under
// each, its instruments front to back. Selecting nodes selects in the
// panel and the panel's selection is shown in the tree. Docked it is a
// strip left of the scenes; floating it lies over the scene's left edge
// and slides in and out on a 20 ms timer. Its visibility, docking and
// widths are kept in the window's layout store.
class TStructureData : public QObject
{
    Q_OBJECT
public:
    enum TEffectType { effectNone, effectOpening, effectClosing };

    // The pane lies in body; docked it is the first item of dockLayout.
    TStructureData(TInstrumentsPanel &panel, QWidget *body, QBoxLayout *dockLayout);
    ~TStructureData() override;

    bool Visible() const { return m_fVisible; }
    void SetVisible(bool visible);
    bool IsDocked() const { return m_fIsDocked; }
    void SetIsDocked(bool docked);
    bool LastVisible() const { return m_fLastVisible; }
    // The width of the current mode; a new one is at least 100.
    int Width() const { return m_fIsDocked ? m_nDockedWidth : m_nFloatingWidth; }
    void SetWidth(int width);
    // The tree has the keyboard focus while the pane is shown.
    bool Focused() const;

    // Fills the tree whether the pane is shown or not / only when shown.
    void InitStructure();
    void RefreshStructure();
    void ShowOrHide(bool canShow, bool canClose);
    void Show(bool restoreLastState);
    void Hide(bool saveLastState);
    // Without a store: the add-in's registry key.
    void ReadSettings(IStorageFile *store);
    void WriteSettings(IStorageFile *store);
    // The panel window's style: the header's colours and pictures, the
    // border and the bevel (light style only), the grip's colour.
    void OnStyleChanged();
    bool DarkStyle() const { return m_bDarkStyle; }
    // The tree's keys; true when consumed.
    bool OnElementKeyDown(int key);
    // One step of the slide (the timer's work).
    void Tick();
    TEffectType Effect() const { return m_EffectType; }
    int EffectStep() const { return m_nEffectIncCounter; }

    QWidget *Pane() const { return m_pane; }
    QTreeWidget *Tree() const { return m_tree; }
    QAction *ElementDelete() const { return m_delete; }
    QAction *MoveUp() const { return m_up; }
    QAction *MoveDown() const { return m_down; }
    // The tree's node of a scene or an instrument; nullptr when none.
    QTreeWidgetItem *NodeOf(const QObject *object) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Build();
    void Fill();
    void ClearTree();
    bool StructureChanged() const;
    void SyncSelection();
    void OnSelectionChanged();
    void TakeOver(const QList<QTreeWidgetItem *> &nodes);
    void EnableElementCommands(QTreeWidgetItem *node);
    void DisableElementCommands();
    void StartOpening();
    void StartClosing();
    void Place();
    void FocusPanel();
    void SetDockPictures();
    void RunElementDelete();
    void RunMove(bool up);

    TInstrumentsPanel &m_panel;
    QWidget *m_body;
    QBoxLayout *m_dockLayout;
    QWidget *m_pane = nullptr;
    QWidget *m_grip = nullptr;
    TzentShape *m_header = nullptr;
    QLabel *m_caption = nullptr;
    QWidget *m_bevel = nullptr;
    bool m_bDarkStyle = false;
    quint32 m_clBackground = 0;
    QTreeWidget *m_tree = nullptr;
    QObject *m_treeViewport = nullptr;
    TzentImageButton *m_closeButton = nullptr;
    TzentImageButton *m_dockButton = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_up = nullptr;
    QAction *m_down = nullptr;
    QTimer m_timer;
    TEffectType m_EffectType = effectNone;
    int m_nEffectIncCounter = 25;
    bool m_fVisible = false;
    bool m_fLastVisible = false;
    bool m_fInitOrFinalStructure = false;
    // The tree's selection is being taken over by the panel: the panel's
    // refresh does not write it back meanwhile.
    bool m_fTaking = false;
    bool m_fLoading = false;
    bool m_fSizing = false;
    bool m_fIsDocked = false;
    int m_nFloatingWidth = 200;
    int m_nDockedWidth = 200;
    // The nodes selected at the last selection change: a change to other
    // nodes of the same number still counts.
    QList<QTreeWidgetItem *> m_lastSelection;
    // What the tree shows: per scene its name and instruments, so that a
    // refresh rebuilds only when the structure changed.
    struct TShown {
        TScene *scene;
        QString name;
        QList<QObject *> items;
        QStringList names;
    };
    QList<TShown> m_shown;
};
