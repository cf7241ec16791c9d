/*
 * Fills the macro box, starts and stops macros through m_macroList, and shows a running macro in
 * the system tray. The start methods pass an entry on to m_macroList, while macroRunningChanged
 * brings the box, the tray icon, its timer and the commands in line with the new state. The box
 * may be null, so it is checked before use.
 */
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormParts.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/MainImages.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/MacroList.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainTexts.h"

#include <QComboBox>
#include <QSystemTrayIcon>

using namespace MainFormParts;

// ------------------------------------------------------------------------------------
// macros

void TMainForm::UpdateMacroList()
{
    if (!m_macroBox)
        return;
    // Clearing and refilling the box changes its current index, so its signals stay off until this
    // method returns.
    const QSignalBlocker block(m_macroBox);
    const int selected = m_macroList->Rebuild(m_strSelectedMacro);
    m_macroBox->clear();
    for (const TMacroEntry &e : m_macroList->Entries())
        m_macroBox->addItem(MainImages::MacroImage(e.image()), e.name);
    m_macroBox->setCurrentIndex(selected);
}

bool TMainForm::StartMacro(const TMacroEntry &entry, const QString &parameter)
{
    return m_macroList->Start(entry, parameter);
}

bool TMainForm::StartStandardMacro(const QString &name)
{
    m_macroList->Rebuild(QString());
    for (const TMacroEntry &e : m_macroList->Entries())
        if (e.kind != TMacroEntry::mkVBS && e.name.compare(name, Qt::CaseInsensitive) == 0) {
            // The result is kept and the loop left at once, because UpdateMacroList rebuilds the
            // very list being walked here.
            const bool started = StartMacro(e, QString());
            UpdateMacroList();
            return started;
        }
    UpdateMacroList();
    return false;
}

void TMainForm::StopStandardMacro()
{
    if (m_macroList->StandardRunning())
        m_macroList->Stop();
}

void TMainForm::macroRunningChanged(bool running)
{
    // While a macro runs the box is locked and the tray icon turns.
    if (m_macroBox)
        m_macroBox->setEnabled(!running);
    if (running) {
        // The icon is made on the first run and merely hidden afterwards, so the double click is
        // connected once.
        if (!m_trayIcon) {
            m_trayIcon = new QSystemTrayIcon(this);
            connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::DoubleClick)
                    m_macroList->Stop();
            });
        }
        m_trayIcon->setToolTip(ZentGetResourceString(Main_MacroTrayIconHint));
        // The frame goes back to 0, so every run begins the animation at the same place.
        m_trayIcon->setIcon(trayFrame(m_trayFrame = 0));
        if (QSystemTrayIcon::isSystemTrayAvailable())
            m_trayIcon->show();
        m_trayTimer->start();
    } else {
        m_trayTimer->stop();
        if (m_trayIcon)
            m_trayIcon->hide();
    }
    m_trayShown = running;
    m_commands->UpdateAll();
    // A program started just for one VBS macro ends with it.
    if (!running && m_macroList->LastRunKind() == TMacroEntry::mkVBS)
        m_app->OnVBSMacroFinished();
}
