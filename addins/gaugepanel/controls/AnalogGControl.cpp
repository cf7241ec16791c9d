/*
 * Connects a display instrument's settings to its value mapping and builds its tooltip. Changes of
 * the signal, sector, extreme and font settings meet in ParamChange, which hands them to m_map
 * once loading is over. Loaded closes the updates opened by the constructor, then applies a stored
 * logarithmic scale and finishes the mapping. Tooltip requests arrive in event, which takes its
 * text from HintText.
 */
#include "addins/gaugepanel/controls/AnalogGControl.h"

#include "common/DateTimeFormat.h"
#include "common/FloatFormat.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QToolTip>

TAnalogGControl::TAnalogGControl(QWidget *parent) : TPanelGraphicControl(parent)
{
    // One update stays open until Loaded, so reading a file does not
    // recompute the instrument once per property.
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&SignalSettings, &SectorSettings, &MinMax}) {
        s->BeginUpdate();
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
    }
    MinMax.OnInvalidate = [this] { Invalidate(); };
    Font.SetOnChange([this](QObject *sender) { ParamChange(sender); });
}

void TAnalogGControl::SetLogScale(bool b)
{
    if (m_state.Loading) {
        m_logScaleStored = b; // applied when the range is complete
        return;
    }
    m_map.SetLogScale(b);
}

void TAnalogGControl::Loaded()
{
    TPanelGraphicControl::Loaded();
    // Closes every open level, not just the constructor's, and does so before the log scale is
    // applied, which needs the complete range.
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&SignalSettings, &SectorSettings, &MinMax})
        while (s->UpdateCount() > 0)
            s->EndUpdate();
    if (m_logScaleStored)
        m_map.SetLogScale(true);
    m_map.Loaded();
}

void TAnalogGControl::ParamChange(QObject *)
{
    // Drops notices during loading; m_map.Loaded() finishes the mapping afterwards.
    if (m_state.Loading)
        return;
    m_map.ParamChange();
}

void TAnalogGControl::InitNewControl()
{
    SetLimitLower(-1.0);
    SetValue(0.0);
    ResetMinMax();
}

QString TAnalogGControl::HintText() const
{
    // An empty text means no tooltip: without hoAutoHint, or while the panel is designed, the
    // other options have no effect.
    if (!m_hintOptions.testFlag(hoAutoHint) || Designing())
        return {};
    const QString unit = SignalSettings.ValueUnit();
    QStringList lines;
    if (m_hintOptions.testFlag(hoValue))
        lines << QStringLiteral("Value= ") + Mapping().ValueStr() + QLatin1Char(' ') + unit;
    // Builds one line for an extreme, with date and time added independently, so either can appear
    // without the other.
    auto extreme = [&](const char *label, double value, qint64 time) {
        QString line = QLatin1String(label) + FormatFloat(SignalSettings.ValueFormat(), value) + QLatin1Char(' ') + unit;
        const TDateTime at = DateTimeFromQDateTime(QDateTime::fromMSecsSinceEpoch(time));
        if (m_hintOptions.testFlag(hoMinMaxDate))
            line += QLatin1Char(' ') + FormatDateTime(QStringLiteral("ddddd"), at);
        if (m_hintOptions.testFlag(hoMinMaxTime))
            line += QLatin1Char(' ') + FormatDateTime(QStringLiteral("tt"), at);
        lines << line;
    };
    if (m_hintOptions.testFlag(hoMin))
        extreme("MIN= ", MinMax.Min(), MinMax.MinTime());
    if (m_hintOptions.testFlag(hoMax))
        extreme("MAX= ", MinMax.Max(), MinMax.MaxTime());
    if (m_hintOptions.testFlag(hoName1))
        lines << SignalSettings.Name1();
    if (m_hintOptions.testFlag(hoName2))
        lines << SignalSettings.Name2();
    // Lines are parted by a carriage return here; event changes it to the line feed that QToolTip
    // breaks on.
    return lines.join(QLatin1Char('\r'));
}

bool TAnalogGControl::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        const QString text = HintText();
        // With nothing to show, a tooltip still on screen is taken down.
        if (!text.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
        else
            QToolTip::hideText();
        // Reported as handled in both cases, so the base class does not process the tooltip
        // request as well.
        return true;
    }
    return TPanelGraphicControl::event(e);
}
