#pragma once

#include "common/AutomationSlot.h"
#include "common/automation/AutoForm.h"
#include "common/controls/ZentColors.h"

#include <QList>
#include <QScrollArea>

class TInstrumentsPanel;

// One page of instruments: a scroll area whose canvas holds the instruments
// at logical (scene) coordinates, paints the background colour and, in
// design mode, the grid. The component name is the scene's name. As an
// automation form its face (IScene) lives in its Face() slot; scenes are not
// counted: the panel owns them.
class TScene : public QScrollArea, public TAutoForm
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Scene")
    Q_PROPERTY(int Index READ Index WRITE SetIndex)
    Q_PROPERTY(double SceneTrigValue READ SceneTrigValue WRITE SetSceneTrigValue)
    Q_PROPERTY(int BackImageDisplayMode READ BackImageDisplayMode WRITE SetBackImageDisplayMode)
    Q_PROPERTY(QString BackImagePath READ BackImagePath WRITE SetBackImagePath)
    Q_PROPERTY(bool BackImageTransparent READ BackImageTransparent WRITE SetBackImageTransparent)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:BackImageDisplayMode", "0")
    Q_CLASSINFO("default:BackImageTransparent", "False")
    Q_CLASSINFO("kind:Color", "colour")
public:
    explicit TScene(TInstrumentsPanel *panel, const QString &name = {});

    int Index() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }
    double SceneTrigValue() const { return m_rSceneTrigValue; }
    // Files below format 3 hold the value times 100.
    void SetSceneTrigValue(double v);
    int BackImageDisplayMode() const { return m_nBackImageDisplayMode; }
    void SetBackImageDisplayMode(int mode);
    QString BackImagePath() const { return m_strBackImagePath; }
    // Loads the picture at once; a file that cannot be read leaves none.
    void SetBackImagePath(const QString &path);
    bool HasBackImage() const { return !m_backImage.isNull(); }
    QSize BackImageSize() const { return m_backImage.size(); }
    bool BackImageTransparent() const { return m_fBackImageTransparent; }
    void SetBackImageTransparent(bool v) { m_fBackImageTransparent = v; }
    TColor Color() const { return m_color; }
    void SetColor(TColor c);

    // The widget the instruments are children of.
    QWidget *Canvas() const { return m_canvas; }
    // The instruments, in child order.
    QList<QWidget *> Instruments() const;
    QWidget *FindInstrument(const QString &name) const;
    bool ControlNameExists(const QString &name) const { return FindInstrument(name) != nullptr; }
    TInstrumentsPanel *Panel() const { return m_panel; }

    // The canvas grows to hold every instrument (scrolling beyond the view).
    void FitCanvas();
    void SetControlsDesigning(bool designing);
    void ResetMinMax();
    // The frame pass: repaints the instruments that marked themselves.
    int DoFrameRate();

    // The face of its instruments' collection, disconnected when the scene
    // goes, as the scene's own face (Face()) is.
    TAutomationSlot &ControlsFace() { return m_controlsFace; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TInstrumentsPanel *m_panel;
    QWidget *m_canvas;
    int m_nIndex = 0;
    double m_rSceneTrigValue = -1;
    int m_nBackImageDisplayMode = 0;
    QString m_strBackImagePath;
    QPixmap m_backImage;
    bool m_fBackImageTransparent = false;
    TColor m_color = ZentColors::clWindow;
    TAutomationSlot m_controlsFace;
};
