// The Advanced page (revealed with Ctrl and a double click on the tree):
// receive and transmit tuning.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>

using namespace OptionsWidgets;

// Builds the receive and transmit tuning page and fills it from two independent sources. The grid
// update interval comes from the application settings, and the other fields come from the advanced
// owner, which reads them as one block into m_advanced. An edit to a spin box, check box or the
// priority list raises m_fAdvancedOptionChanged. loadAdvanced lowers it again as its last step, so
// buildAdvanced has to run first and the flag then stands for edits made since the last load.
void TOptionsDialog::buildAdvanced()
{
    QWidget *body = page(pgAdvanced, DlgOptions_PageAdvanced);
    auto *form = new QFormLayout(body);
    auto *caution = new QLabel(text(DlgOptions_AdvancedCaution), body);
    caution->setWordWrap(true);
    auto *icon = new QLabel(body);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    form->addRow(icon, caution);
    m_waitRcvEvent = spin(body, "WaitForRcvEventTimeoutEdit", 10, 10000);
    m_maxMsgRead = spin(body, "MaxMsgReadEdit", 100, 30000);
    m_setupDelay = spin(body, "TransmitSetupTimeDelayEdit", 0, 10000);
    m_gridUpdate = spin(body, "GridUpdateIntervalEdit", 10, 1000);
    // The arrows move by 10, but a value in between can still be typed.
    m_gridUpdate->setSingleStep(10);
    m_suppressBuslight = check(body, "SuppressBuslightCheckBox", DlgOptions_SuppressBuslight);
    m_useRcvEvent = check(body, "UseRcvEventCheckBox", DlgOptions_UseRcvEvent);
    m_saveCompiled = check(body, "SaveCompiledMacrosCheckBox", DlgOptions_SaveCompiledMacros);
    m_useTimer = check(body, "UseTransmitMMTimerCheckBox", DlgOptions_UseTransmitMMTimer);
    // The order matters: loadAdvanced turns the stored priority into a position in this list.
    m_sendPriority = combo(body, "SendThreadPriorityComboBox",
                           {&DlgOptions_SendThreadPriorityLowest, &DlgOptions_SendThreadPriorityLower,
                            &DlgOptions_SendThreadPriorityNormal, &DlgOptions_SendThreadPriorityHigher,
                            &DlgOptions_SendThreadPriorityHigh, &DlgOptions_SendThreadPriorityTimeCritical});
    form->addRow(buddyLabel(DlgOptions_WaitForRcvEventTimeout, m_waitRcvEvent, body), m_waitRcvEvent);
    form->addRow(buddyLabel(DlgOptions_MaxMsgRead, m_maxMsgRead, body), m_maxMsgRead);
    form->addRow(buddyLabel(DlgOptions_TransmitSetupTimeDelay, m_setupDelay, body), m_setupDelay);
    form->addRow(text(DlgOptions_GridUpdateInterval), m_gridUpdate);
    form->addRow(buddyLabel(DlgOptions_SendThreadPriority, m_sendPriority, body), m_sendPriority);
    for (QCheckBox *c : {m_suppressBuslight, m_useRcvEvent, m_saveCompiled, m_useTimer})
        form->addRow(c);
    auto *reset = new QPushButton(text(DlgOptions_ResetAdvanced), body);
    reset->setObjectName(QStringLiteral("ResetButton"));
    form->addRow(QString(), reset);
    // One handler without parameters serves the three signal types, since Qt lets a functor ignore
    // a signal's arguments.
    const auto changed = [this] { m_fAdvancedOptionChanged = true; };
    for (QSpinBox *s : {m_waitRcvEvent, m_maxMsgRead, m_setupDelay, m_gridUpdate})
        connect(s, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox *c : {m_suppressBuslight, m_useRcvEvent, m_saveCompiled, m_useTimer})
        connect(c, &QCheckBox::toggled, this, changed);
    connect(m_sendPriority, &QComboBox::currentIndexChanged, this, changed);
    // Reset acts at once: the defaults are set and written, and the page shows them.
    connect(reset, &QPushButton::clicked, this, [this] {
        // The settings and the advanced owner are reset separately, as either may be absent.
        if (m_owners.settings) {
            m_owners.settings->ResetAdvancedOptions();
            m_owners.settings->WriteAdvancedSettings();
        }
        if (m_owners.advanced.reset)
            m_owners.advanced.reset();
        // Reading back shows the defaults and also lowers the changed flag, which the new field
        // values may have raised.
        loadAdvanced();
    });
    // Without the advanced owner these fields have no source and are greyed. The grid update
    // interval is left out of the list because it lives in the settings.
    const bool owned = bool(m_owners.advanced);
    for (QWidget *w : std::initializer_list<QWidget *>{m_waitRcvEvent, m_maxMsgRead, m_setupDelay, m_suppressBuslight,
                                                       m_useRcvEvent, m_saveCompiled, m_useTimer, m_sendPriority})
        w->setEnabled(owned);
}

// Sources that are missing leave their fields as they are. The Reset button calls this too, so it
// must stay safe to repeat.
void TOptionsDialog::loadAdvanced()
{
    if (m_owners.settings)
        m_gridUpdate->setValue(m_owners.settings->m_nGridUpdateInterval);
    if (m_owners.advanced) {
        m_advanced = m_owners.advanced.read();
        m_waitRcvEvent->setValue(m_advanced.waitRcvEventTimeout);
        m_maxMsgRead->setValue(m_advanced.maxMsgRead);
        m_setupDelay->setValue(m_advanced.transmitSetupTimeDelay);
        m_suppressBuslight->setChecked(m_advanced.suppressBuslight);
        m_useRcvEvent->setChecked(m_advanced.useRcvEvent);
        m_saveCompiled->setChecked(m_advanced.saveCompiledMacros);
        // Runs after buildAdvanced has enabled the box and narrows that: it stays usable only
        // while standardMacros is set.
        m_saveCompiled->setEnabled(m_advanced.standardMacros);
        m_useTimer->setChecked(m_advanced.useTransmitMMTimer);
        // Stored priorities count from 1 and list positions from 0. A stored 3 gives position 2,
        // Normal; 0 gives -1 and is raised to 0, Lowest; 9 gives 8 and is cut to 5, Time Critical.
        m_sendPriority->setCurrentIndex(std::clamp(m_advanced.sendThreadPriority - 1, 0, 5));
    }
    // Has to come last, because the setters above fire the same change signals as a user's edit.
    m_fAdvancedOptionChanged = false;
}
