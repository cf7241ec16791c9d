#include "addins/gaugepanel/panel/RunModeMouse.h"

#include "addins/gaugepanel/panel/ControlsAutomation.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/Scene.h"

#include <QMouseEvent>

TRunModeMouse::TRunModeMouse(TInstrumentsPanel &panel) : QObject(&panel), m_panel(panel) {}

TRunModeMouse::~TRunModeMouse() = default;

void TRunModeMouse::Watch(QWidget *instrument, bool on)
{
    if (on)
        instrument->installEventFilter(this);
    else
        instrument->removeEventFilter(this);
}

bool TRunModeMouse::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_panel.Locked()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Pressed(qobject_cast<QWidget *>(watched));
    return false;
}

void TRunModeMouse::Pressed(QWidget *instrument)
{
    m_selection = instrument;
    RemoveList();
    ComPtr<IApplication> app = m_panel.Application() ? ComPtr<IVTApplication>(m_panel.Application()).as<IApplication>()
                                                     : ComPtr<IApplication>();
    TScene *scene = m_panel.ActiveScene();
    if (!instrument || !app || !scene)
        return;
    ComPtr<IControl> face = TPanelControl::Create(scene, instrument);
    ComPtr<IVTPropertiesProvider> provider = face ? face.as<IVTPropertiesProvider>() : ComPtr<IVTPropertiesProvider>();
    ComPtr<IVTProperties> list = provider ? provider->Properties() : ComPtr<IVTProperties>();
    if (!list)
        return;
    if (ComPtr<IProperties> rows = list.as<IProperties>())
        rows->SetAllReadOnly();
    app->ClearProperties();
    m_cookie = app->AddAndShowProperties(list.get());
    app->UpdateProperties();
}

void TRunModeMouse::Clear()
{
    m_selection = nullptr;
    RemoveList();
}

void TRunModeMouse::RemoveList()
{
    if (!m_cookie)
        return;
    if (m_panel.Application())
        if (ComPtr<IApplication> app = ComPtr<IVTApplication>(m_panel.Application()).as<IApplication>())
            app->RemoveProperties(m_cookie);
    m_cookie = 0;
}
