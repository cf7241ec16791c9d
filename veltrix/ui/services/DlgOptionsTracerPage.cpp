// The Tracer page: the default buffer of new tracers, its space, the
// temporary folder and the export header.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/ui/services/FolderMenu.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

using namespace OptionsWidgets;

// Builds the form and then ties the buffer type, the size and the space label together: a change
// of type enables or disables the size, and a change of either one recalculates the label through
// showSpace.
void TOptionsDialog::buildTracer()
{
    QWidget *body = page(pgTracer, DlgOptions_PageTracer);
    requireOwner(pgTracer, bool(m_owners.traceManager));
    auto *form = new QFormLayout(body);
    // The caption order is the buffer type's index: 0 dynamic, 1 linear, 2 ring, 3 file. The
    // handler below tests these numbers, so both must change together.
    m_bufferType = combo(body, "TraceBufferTypeComboBox", {&DlgOptions_TraceBufferDynamic, &DlgOptions_TraceBufferLinear,
                                                             &DlgOptions_TraceBufferRing, &DlgOptions_TraceBufferFile});
    // A buffer of no messages would break the ring buffers later: 1 and more only.
    m_bufferSize = spin(body, "TraceBufferSizeEdit", 1, 100000000);
    m_firstEntry = check(body, "TraceFirstEntrySetsStartTimeCheckBox", DlgOptions_TraceFirstEntrySetsStartTime);
    m_tempDir = new QLineEdit(body);
    m_tempDir->setObjectName(QStringLiteral("TraceTempDirEdit"));
    form->addRow(text(DlgOptions_TraceBufferType), m_bufferType);
    m_spaceLabel = new QLabel(body);
    m_spaceLabel->setObjectName(QStringLiteral("SpaceLabel"));
    auto *sizeRow = new QHBoxLayout;
    // The stretch of 1 gives the spare width to the size field, and the label takes just what its
    // text needs.
    sizeRow->addWidget(m_bufferSize, 1);
    sizeRow->addWidget(m_spaceLabel);
    form->addRow(buddyLabel(DlgOptions_TraceBufferSize, m_bufferSize, body), sizeRow);
    form->addRow(m_firstEntry);
    auto *tempDirButton = new QToolButton(body);
    tempDirButton->setObjectName(QStringLiteral("TraceTempDirButton"));
    tempDirButton->setText(QStringLiteral("..."));
    tempDirButton->setPopupMode(QToolButton::InstantPopup);
    // Unlike the library folder's menu, this one also offers the project folder. CurDir is again
    // kept out of what a browsed folder may collapse to.
    tempDirButton->setMenu(new TFolderMenu(m_tempDir,
                                           {{TPathVariables::PrjDir, &DlgOptions_Project},
                                            {TPathVariables::Desktop, &DlgOptions_Desktop},
                                            {TPathVariables::MyDocsDir, &DlgOptions_MyDocuments},
                                            {TPathVariables::CommonDocsDir, &DlgOptions_CommonDocuments}},
                                           TPathVariables::Of({TPathVariables::CurDir}), tempDirButton));
    auto *tempDirRow = new QHBoxLayout;
    tempDirRow->addWidget(m_tempDir, 1);
    tempDirRow->addWidget(tempDirButton);
    form->addRow(buddyLabel(DlgOptions_TraceTempDir, m_tempDir, body), tempDirRow);
    m_includeFileName = check(body, "TraceIncludeFilenameCheckBox", DlgOptions_TraceIncludeFilename);
    m_appendFilterName = check(body, "TraceAppendFilterNameCheckBox", DlgOptions_TraceAppendFilterName);
    form->addRow(m_includeFileName);
    form->addRow(m_appendFilterName);
    connect(m_bufferType, &QComboBox::currentIndexChanged, this, [this](int type) {
        // Only linear and ring buffers take a size. Dynamic, file and an empty selection (-1)
        // disable the field. This has to come before showSpace, which reads the enabled state.
        m_bufferSize->setEnabled(type == 1 || type == 2);
        showSpace();
    });
    connect(m_bufferSize, &QSpinBox::valueChanged, this, &TOptionsDialog::showSpace);
}

// What a buffer of that many messages takes, for the enabled size only.
void TOptionsDialog::showSpace()
{
    // The trace manager may be absent; the label is then cleared, as it is for a disabled size.
    // isEnabled is also false while a parent of the field is disabled.
    const TTraceManager *t = m_owners.traceManager;
    if (!t || !m_bufferSize->isEnabled() || m_bufferSize->value() <= 0) {
        m_spaceLabel->clear();
        return;
    }
    // The value is above 0 here and at most 100000000 by the field's range, so the cast to
    // uint32_t loses nothing.
    const double kB = t->CalcMemoryUsage(uint32_t(m_bufferSize->value()));
    // The step to MB is decimal and starts above 1000: 1000 shows as "(1000.00 kB)" and 1500 as
    // "(1.50 MB)".
    m_spaceLabel->setText(kB > 1000 ? QStringLiteral("(%1 MB)").arg(kB / 1000, 0, 'f', 2)
                                    : QStringLiteral("(%1 kB)").arg(kB, 0, 'f', 2));
}
