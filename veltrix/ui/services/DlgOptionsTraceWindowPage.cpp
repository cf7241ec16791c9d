// The Trace Window page: how trace windows show and scroll their lines.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace OptionsWidgets;

// Lays out the check boxes, the timestamp combo and the radio groups from top to bottom. Each call
// of radios gets the column and hands back the button group that the member keeps.
void TOptionsDialog::buildTraceWindow()
{
    QWidget *body = page(pgTraceWindow, DlgOptions_PageTraceWindow);
    auto *column = new QVBoxLayout(body);
    m_traceStatusBar = check(body, "TraceStatusBarCheckBox", DlgOptions_TraceStatusBar);
    m_traceColCaptions = check(body, "TraceColCaptionsCheckBox", DlgOptions_TraceColCaptions);
    m_traceHexView = check(body, "TraceShowHexViewCheckBox", DlgOptions_TraceShowHexView);
    m_traceDataHint = check(body, "TraceShowDataHintInactiveWindowCheckBox", DlgOptions_TraceShowDataHintInactiveWindow);
    m_traceOverwriteWarning =
        check(body, "TraceShowFileOverwriteWarningCheckBox", DlgOptions_TraceShowFileOverwriteWarning);
    for (QCheckBox *c : {m_traceStatusBar, m_traceColCaptions, m_traceHexView, m_traceDataHint, m_traceOverwriteWarning})
        column->addWidget(c);
    // The order of the captions fixes the combo's index: 0 is relative, 1 absolute and 2
    // differential.
    m_traceTimestamps = combo(body, "TraceTimestampsComboBox",
                              {&DlgOptions_TraceTimestampsRelative, &DlgOptions_TraceTimestampsAbsolute,
                               &DlgOptions_TraceTimestampsDifferential});
    // The row ends in a stretch, so the combo keeps its own width beside its label and does not
    // fill the page.
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(buddyLabel(DlgOptions_TraceTimestamps, m_traceTimestamps, body));
    timeRow->addWidget(m_traceTimestamps);
    timeRow->addStretch();
    column->addLayout(timeRow);
    // Hexadecimal comes first here and in the data format group, while the PGN and address groups
    // below start with decimal. The same position therefore does not mean the same format in every
    // group.
    m_traceIdFormat = radios(body, column, DlgOptions_TraceIDFormat,
                             {{"TraceIDFormatHexRadioButton", &DlgOptions_Hexadecimal},
                              {"TraceIDFormatDecRadioButton", &DlgOptions_Decimal}});
    m_traceLength = radios(body, column, DlgOptions_TraceLengthDisplay,
                           {{"TraceLengthDisplayLengthRadioButton", &DlgOptions_LengthBytes},
                            {"TraceLengthDisplayDLCRadioButton", &DlgOptions_LengthDLC}});
    m_traceDataFormat = radios(body, column, DlgOptions_TraceDataFormat,
                               {{"TraceDataFormatHexRadioButton", &DlgOptions_Hexadecimal},
                                {"TraceDataFormatDecRadioButton", &DlgOptions_Decimal},
                                {"TraceDataFormatASCIIRadioButton", &DlgOptions_ASCII}});
    // This group and the address group need a parent widget of their own, holding just their
    // buttons: the loop at the end casts the group's parent to QWidget without a check and shows
    // or hides it whole. With a shared parent, the rest of the page would vanish too when J1939 is
    // absent.
    m_tracePgns = radios(body, column, DlgOptions_TracePGNFormat,
                         {{"TraceDecPGNRadioButton", &DlgOptions_Decimal}, {"TraceHexPGNRadioButton", &DlgOptions_Hexadecimal}});
    m_traceAddresses = radios(body, column, DlgOptions_TraceAddressFormat,
                              {{"TraceDecAddressRadioButton", &DlgOptions_Decimal},
                               {"TraceHexAddressRadioButton", &DlgOptions_Hexadecimal}});
    column->addStretch();
    // The J1939 forms mean something only with the J1939 add-in.
    for (QButtonGroup *g : {m_tracePgns, m_traceAddresses})
        static_cast<QWidget *>(g->parent())->setVisible(bool(m_owners.j1939));
    // The page hangs on the trace manager alone; the J1939 owner decides only about the two groups
    // above.
    requireOwner(pgTraceWindow, bool(m_owners.traceManager));
}
