// The General page: number and time formats, signal names, start action,
// language, style, splash screen and debug log.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QComboBox>
#include <QFormLayout>

#include <algorithm>

using namespace OptionsWidgets;

namespace {

// Offers ready-made time formats and builds the page for number formats, signal names and the time
// format. The table only fills the drop-down list; the field is editable, so other formats can be
// entered. Apart from the reaction to a new float format, the page only creates controls and loads
// or stores no values.
const char *const kTimeFormats[] = {"hh:nn:ss", "hh:nn:ss.zzz", "hh:nn:ss.zzz.x", "d.m. h:nn:ss", "d.m.yy h:nn:ss",
                                    "m/d hh:nn:ss", "d mmm h:nn:ss am/pm", "m/d/yy h:nn:ss am/pm",
                                    "m/d/yyyy h:nn:ss am/pm"};

} // namespace

// Creates the controls first and adds them to the form afterwards, in the order in which the rows
// appear.
void TOptionsDialog::buildGeneral()
{
    QWidget *body = page(pgGeneral, DlgOptions_PageGeneral);
    auto *form = new QFormLayout(body);
    m_floatFormat = combo(body, "FloatFormatComboBox", {&DlgOptions_FloatFormatFixed, &DlgOptions_FloatFormatScientific,
                                                          &DlgOptions_FloatFormatShortest});
    m_decimalPlaces = spin(body, "DecimalPlacesEdit", 0, 15);
    m_sep = combo(body, "SepComboBox", {&DlgOptions_SepAuto, &DlgOptions_SepPoint, &DlgOptions_SepComma});
    m_signalNames = combo(body, "SignalNameDisplayModeComboBox",
                          {&DlgOptions_SignalShortNames, &DlgOptions_SignalQualifiedNames, &DlgOptions_SignalLongNames});
    m_symbolsEnabled = check(body, "SymbolsEnabledConnectionsCheckBox", DlgOptions_SymbolsEnabledConnections);
    // The box is usable only if the dialog was given something to back this option.
    m_symbolsEnabled->setEnabled(bool(m_owners.symbolsOnlyEnabledConnections));
    m_autoResetSignals = check(body, "AutoResetSignalValuesCheckBox", DlgOptions_AutoResetSignalValues);
    m_timeFormat = new QComboBox(body);
    m_timeFormat->setObjectName(QStringLiteral("TimeFormatComboBox"));
    m_timeFormat->setEditable(true);
    for (const char *f : kTimeFormats)
        m_timeFormat->addItem(QLatin1String(f));
    form->addRow(text(DlgOptions_FloatFormat), m_floatFormat);
    form->addRow(text(DlgOptions_DecimalPlaces), m_decimalPlaces);
    form->addRow(text(DlgOptions_DecimalSeparator), m_sep);
    form->addRow(text(DlgOptions_SignalNames), m_signalNames);
    form->addRow(m_symbolsEnabled);
    form->addRow(m_autoResetSignals);
    form->addRow(text(DlgOptions_TimeFormat), m_timeFormat);
    // activated fires on a user's choice and not on setCurrentIndex, so loading a stored format
    // leaves the stored decimal places alone. Choosing Fixed, index 0, sets 1 place; Scientific or
    // Shortest sets 8.
    connect(m_floatFormat, &QComboBox::activated, this,
            [this](int format) { m_decimalPlaces->setValue(format == 0 ? 1 : 8); });
}
