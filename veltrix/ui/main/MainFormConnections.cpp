/*
 * Ties the ResetHardware command to a menu of checkable connections, refills that menu from the
 * hardware reset provider and runs the reset. The menu is made while binding, and a refill returns
 * early as long as there is none. Ticks go straight to the provider, which is looked up again at
 * each use because it may be absent.
 */
#include "veltrix/ui/main/MainForm.h"

#include "typelibs/VTCommands.h"
#include "veltrix/app/App.h"
#include "veltrix/app/HardwareResetIntf.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/MainCommands.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

// ------------------------------------------------------------------------------------
// connections: the hardware reset and its menu of connections

void TMainForm::bindConnectionsCommands()
{
    QAction *reset = m_commands->Action(QStringLiteral("ResetHardware"));
    if (!reset)
        return;
    // One menu serves the Connections menu's submenu and the toolbar button's
    // drop-down: both list the same connections with the same marks.
    m_resetHardwareMenu = new QMenu(this);
    m_resetHardwareMenu->setObjectName(QStringLiteral("MenuResetHardware"));
    reset->setMenu(m_resetHardwareMenu);
    if (m_resetHardwareItem) {
        m_resetHardwareItem->setMenu(m_resetHardwareMenu);
        auto follow = [this, reset] {
            m_resetHardwareItem->setText(reset->text());
            m_resetHardwareItem->setIcon(reset->icon());
            m_resetHardwareItem->setStatusTip(reset->statusTip());
            m_resetHardwareItem->setEnabled(reset->isEnabled());
        };
        connect(reset, &QAction::changed, m_resetHardwareItem, follow);
        // The changed signal reports later changes only, so the first copy is made by hand.
        follow();
    }
    // A bar without this action yields a null widget and is skipped. On the others a click resets
    // and only the arrow opens the menu.
    for (QToolBar *bar : std::as_const(m_toolbars))
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(reset)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    m_commands->SetExecute(QStringLiteral("ResetHardware"), [this] { resetConnectionsAndLists(); });
    m_commands->SetUpdate(QStringLiteral("ResetHardware"),
                          [this](QAction *a) { a->setEnabled(!m_resetHardwareMenu->isEmpty()); });
}

void TMainForm::updateResetHardwarePopupMenu()
{
    if (!m_resetHardwareMenu)
        return;
    // Clearing deletes the old actions, which the menu owns, and their toggled connections with
    // them.
    m_resetHardwareMenu->clear();
    IHardwareReset *provider = HardwareReset::Provider();
    const QList<THardwareResetItem> items = provider ? provider->ResetItems() : QList<THardwareResetItem>();
    for (int i = 0; i < items.size(); ++i) {
        QAction *a = m_resetHardwareMenu->addAction(items[i].caption);
        a->setCheckable(true);
        a->setChecked(items[i].included);
        // Connected after setChecked, so that filling the menu writes nothing back. The row is the
        // provider's index: the third entry sends 2.
        connect(a, &QAction::toggled, this, [i](bool on) {
            if (IHardwareReset *p = HardwareReset::Provider())
                p->SetIncludedInReset(i, on);
        });
    }
    // The command is enabled only while the menu has entries, so it is updated after the refill.
    m_commands->UpdateAll();
}

// Without a provider the transmit lists are still reset.
void TMainForm::resetConnectionsAndLists()
{
    if (IHardwareReset *provider = HardwareReset::Provider())
        provider->ResetHardware(m_app->Settings().m_bAutoResetSignalValues);
    // Transmit lists shown in windows start again on every bus.
    if (TWindows *windows = TWindows::Instance())
        windows->ResetTransmitLists(-1);
}
