#pragma once

#include "addins/gaugepanel/controls/PanelHost.h"
#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <QWidget>

// Base of the display instruments: takes no focus, paints opaquely unless
// IsTransparent, and asks for repaints through its panel's frame-rate rule.
class TPanelGraphicControl : public QWidget
{
    Q_OBJECT
    // The file's Enabled and Visible; Visible hides the instrument in run
    // mode only, so a hidden one can still be selected and edited.
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Enabled", "True")
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(bool IsTransparent READ IsTransparent WRITE SetIsTransparent)
    Q_PROPERTY(QString SignalName READ SignalName WRITE SetSignalName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:IsTransparent", "False")
    Q_CLASSINFO("default:Tag", "0")
public:
    explicit TPanelGraphicControl(QWidget *parent = nullptr);

    bool IsTransparent() const { return m_transparent; }
    void SetIsTransparent(bool transparent);
    QString SignalName() const { return m_signalName; }
    virtual void SetSignalName(const QString &name);
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    const TControlState &State() const { return m_state; }
    bool Designing() const { return m_state.Designing; }
    void SetDesignMode(bool designing);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    bool NeedsInvalidate() const { return m_needsInvalidate; }
    // Repaint now when the panel repaints automatically, else mark and let
    // the panel repaint at its frame rate.
    virtual void UpdateView();
    void Invalidate();

    // Stream reading: settings setters accept any order until Loaded.
    void BeginLoading() { m_state.Loading = true; }
    virtual void Loaded();

    virtual void ParamChange(QObject * /*sender*/) {}
    void ParamsChanged() { ParamChange(this); }

protected:
    virtual void DesignModeChanged(bool /*designing*/) {}
    TPanelHost *Host();
    TControlState m_state;

private:
    bool m_transparent = false;
    QString m_signalName;
    int m_tag = 0;
    bool m_needsInvalidate = false;
    TPanelHost *m_host = nullptr;
    bool m_visible = true;
};
