// The Windows page: resetting the window layout to the program's default.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "common/AfxMessageBox.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/FirstStart.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

using namespace OptionsWidgets;

// Builds the border snap settings and the reset button. The snap box drives the distance field
// directly, and the button leads to ResetLayout.
void TOptionsDialog::buildWindows()
{
    QWidget *body = page(pgWindows, DlgOptions_PageWindows);
    auto *form = new QFormLayout(body);
    m_borderSnap = check(body, "BorderSnapCheckBox", DlgOptions_BorderSnap);
    m_borderSnapDistance = spin(body, "BorderSnapDistanceEdit", 1, 100);
    form->addRow(m_borderSnap);
    form->addRow(text(DlgOptions_BorderSnapDistance), m_borderSnapDistance);
    connect(m_borderSnap, &QCheckBox::toggled, m_borderSnapDistance, &QWidget::setEnabled);
    auto *resetLayout = new QPushButton(text(DlgOptions_ResetLayout), body);
    resetLayout->setObjectName(QStringLiteral("ResetLayoutButton"));
    // Without both callbacks there is nothing to replace or to load. ResetLayout tests the same
    // pair again, so it also holds for a call that does not come from the button.
    resetLayout->setEnabled(bool(m_owners.layoutFile) && bool(m_owners.loadLayout));
    auto *resetRow = new QHBoxLayout;
    resetRow->addWidget(resetLayout);
    resetRow->addStretch();
    // The empty label puts the button in the form's field column, in line with the fields above.
    form->addRow(QString(), resetRow);
    connect(resetLayout, &QPushButton::clicked, this, &TOptionsDialog::ResetLayout);
}

// Returns true only when the default layout was copied and loaded. A missing default file is
// reported to the user, while a failed copy just returns false here.
bool TOptionsDialog::ResetLayout()
{
    if (!m_owners.layoutFile || !m_owners.loadLayout)
        return false;
    const QString source = m_owners.defaultLayoutFile;
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        AfxMessageBox(text(Document_FileNotFound) + QLatin1Char('\n') + QDir::toNativeSeparators(source), mtWarning,
                      MsgButtons({mbOK}));
        return false;
    }
    // Replaced by a rename, so that a failed copy leaves the old layout intact.
    if (!TFirstStart::CopyReplacing(source, m_owners.layoutFile()))
        return false;
    // Must follow the copy: loading earlier would bring back the layout being replaced.
    m_owners.loadLayout();
    return true;
}
