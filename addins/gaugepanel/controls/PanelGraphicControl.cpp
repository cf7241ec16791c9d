#include "addins/gaugepanel/controls/PanelGraphicControl.h"

TPanelGraphicControl::TPanelGraphicControl(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void TPanelGraphicControl::SetIsTransparent(bool transparent)
{
    m_transparent = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    if (!m_state.Loading)
        Invalidate();
}

void TPanelGraphicControl::SetSignalName(const QString &name)
{
    // Binding follows when the panel's binding layer is there; reading a
    // file only stores the name, the panel binds after loading.
    m_signalName = name;
}

void TPanelGraphicControl::SetDesignMode(bool designing)
{
    m_state.Designing = designing;
    // In design state the panel handles the mouse (selection, dragging).
    setAttribute(Qt::WA_TransparentForMouseEvents, designing);
    if (!m_visible)
        QWidget::setVisible(designing);
    DesignModeChanged(designing);
}

void TPanelGraphicControl::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (!m_state.Designing)
        QWidget::setVisible(visible);
}

TPanelHost *TPanelGraphicControl::Host()
{
    if (!m_host)
        m_host = TPanelHost::Find(this);
    return m_host;
}

void TPanelGraphicControl::UpdateView()
{
    TPanelHost *host = Host();
    if (!host)
        return;
    if (host->AutoFrameRate()) {
        Invalidate();
    } else {
        m_needsInvalidate = true;
        host->DoFrameRate();
    }
}

void TPanelGraphicControl::Invalidate()
{
    m_needsInvalidate = false;
    update();
}

void TPanelGraphicControl::Loaded()
{
    m_state.Loading = false;
    // Files of an older format marked transparent instruments with Tag 1.
    if (m_tag == 1) {
        m_tag = 0;
        SetIsTransparent(true);
    }
}
