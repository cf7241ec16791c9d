// The J1939 page: the J1939 add-in's options.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QFormLayout>
#include <QPushButton>

#include <algorithm>

using namespace OptionsWidgets;

// Builds the fields for the J1939 transport options and a button that puts default numbers back
// into them. The button changes nothing outside the dialog. The page is tied to the add-in through
// requireOwner.
void TOptionsDialog::buildJ1939()
{
    QWidget *body = page(pgJ1939, DlgOptions_PageJ1939);
    auto *form = new QFormLayout(body);
    m_processRequests = check(body, "ProcessRequestsCheckBox", DlgOptions_ProcessRequests);
    m_ctsPacks = spin(body, "CTSPacksCountEdit", 1, 255);
    m_reCts = spin(body, "ReCTSCountEdit", 0, 100);
    m_rtsPacks = spin(body, "RTSPacksCountEdit", 1, 255);
    m_retries = spin(body, "RetriesCountEdit", 0, 100);
    m_interpacket = spin(body, "InterpacketTimeEdit", 0, 255);
    form->addRow(m_processRequests);
    form->addRow(buddyLabel(DlgOptions_CTSPacksCount, m_ctsPacks, body), m_ctsPacks);
    form->addRow(buddyLabel(DlgOptions_ReCTSCount, m_reCts, body), m_reCts);
    form->addRow(buddyLabel(DlgOptions_RTSPacksCount, m_rtsPacks, body), m_rtsPacks);
    form->addRow(buddyLabel(DlgOptions_RetriesCount, m_retries, body), m_retries);
    form->addRow(buddyLabel(DlgOptions_InterpacketTime, m_interpacket, body), m_interpacket);
    auto *reset = new QPushButton(text(DlgOptions_J1939Reset), body);
    reset->setObjectName(QStringLiteral("J1939ResetButton"));
    // The empty caption puts the button in the field column, in line with the counters.
    form->addRow(QString(), reset);
    // Only the dialog's fields: OK decides.
    connect(reset, &QPushButton::clicked, this, [this] {
        // The defaults come from a freshly constructed options object, so they are kept in one
        // place, the type itself. The five counters are reset; the check box for processing
        // requests keeps its state.
        const TJ1939Options defaults;
        m_ctsPacks->setValue(defaults.ctsPacksCount);
        m_reCts->setValue(defaults.reCTSCount);
        m_rtsPacks->setValue(defaults.rtsPacksCount);
        m_retries->setValue(defaults.retriesCount);
        m_interpacket->setValue(defaults.interpacketTime);
    });
    requireOwner(pgJ1939, bool(m_owners.j1939));
}
