// The Internet page: the update check, the news check (only while the news
// manager exists) and the proxy authentication.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>

using namespace OptionsWidgets;

// Builds the update check, news check and proxy controls and ties each check box to the fields
// that depend on it. The news controls are created in any case and merely hidden without a news
// manager, so their pointers are valid either way. No stored values are loaded here.
void TOptionsDialog::buildInternet()
{
    QWidget *body = page(pgInternet, DlgOptions_PageInternet);
    auto *form = new QFormLayout(body);
    m_updateCheck = check(body, "UpdateCheckCheckBox", DlgOptions_UpdateCheck);
    m_updateInterval = spin(body, "UpdateCheckIntervalEdit", 1, 1000);
    // The blank is part of the suffix and separates the number from the unit.
    m_updateInterval->setSuffix(u' ' + text(DlgOptions_Days));
    m_proxyAuth = check(body, "ProxyAuthenticationCheckBox", DlgOptions_ProxyAuthentication);
    m_proxyUser = new QLineEdit(body);
    m_proxyUser->setObjectName(QStringLiteral("ProxyUserNameEdit"));
    m_proxyPassword = new QLineEdit(body);
    m_proxyPassword->setObjectName(QStringLiteral("ProxyPasswordEdit"));
    m_proxyPassword->setEchoMode(QLineEdit::Password);
    // Box and counter share one layout, which the form adds as a row across both columns.
    auto *updateRow = new QHBoxLayout;
    updateRow->addWidget(m_updateCheck);
    updateRow->addWidget(m_updateInterval);
    updateRow->addStretch();
    form->addRow(updateRow);
    m_newsUpdate = check(body, "NewsUpdateCheckBox", DlgOptions_NewsUpdate);
    m_newsInterval = spin(body, "NewsUpdateIntervalEdit", 1, 1000);
    m_newsInterval->setSuffix(u' ' + text(DlgOptions_Days));
    auto *newsRow = new QHBoxLayout;
    newsRow->addWidget(m_newsUpdate);
    newsRow->addWidget(m_newsInterval);
    newsRow->addStretch();
    form->addRow(newsRow);
    // The two boxes start their counters at one place.
    const int boxWidth = std::max(m_updateCheck->sizeHint().width(), m_newsUpdate->sizeHint().width()) + 15;
    // Both boxes get the wider of the two size hints plus 15 pixels. With hints of 120 and 150,
    // each becomes at least 165 wide.
    m_updateCheck->setMinimumWidth(boxWidth);
    m_newsUpdate->setMinimumWidth(boxWidth);
    const bool news = bool(m_owners.news);
    m_newsUpdate->setVisible(news);
    m_newsInterval->setVisible(news);
    form->addRow(m_proxyAuth);
    form->addRow(text(DlgOptions_ProxyUserName), m_proxyUser);
    form->addRow(text(DlgOptions_ProxyPassword), m_proxyPassword);
    // toggled fires only when the state changes, so these links carry later changes and do not set
    // the state at the time of connecting.
    connect(m_updateCheck, &QCheckBox::toggled, m_updateInterval, &QWidget::setEnabled);
    connect(m_newsUpdate, &QCheckBox::toggled, m_newsInterval, &QWidget::setEnabled);
    connect(m_proxyAuth, &QCheckBox::toggled, m_proxyUser, &QWidget::setEnabled);
    connect(m_proxyAuth, &QCheckBox::toggled, m_proxyPassword, &QWidget::setEnabled);
}
