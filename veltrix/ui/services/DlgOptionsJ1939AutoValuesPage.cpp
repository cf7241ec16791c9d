// The J1939 auto values page, shown with the J1939 add-in.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/J1939AutoValuesPage.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QVBoxLayout>

#include <algorithm>

using namespace OptionsWidgets;

void TOptionsDialog::buildJ1939AutoValues()
{
    QWidget *body = page(pgJ1939AutoValues, DlgOptions_PageJ1939AutoValues);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_autoValues = new TJ1939AutoValuesPage(body);
    column->addWidget(m_autoValues);
    // The application keeps the auto values; the page exists with the J1939 add-in.
    requireOwner(pgJ1939AutoValues, m_owners.j1939 && m_owners.settings);
}
