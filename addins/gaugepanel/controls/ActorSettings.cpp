/*
 * Keeps an actor's sending settings and passes changes to the owner, which also supplies the
 * signal's cycle time and the loading state. The numeric address setters store without a notice,
 * while the text setters parse, check the range, store and notify outside loading. Both text
 * setters end in TextSet, which compares what was typed with the text of the address now held.
 */
#include "addins/gaugepanel/controls/ActorSettings.h"

#include "addins/gaugepanel/controls/J1939AddressText.h"
#include "common/FloatFormat.h"
#include "common/FormatSettings.h"

#include <algorithm>

void TActorSettings::SetUseSignalCycleTime(bool use)
{
    if (use != m_useSignalCycleTime)
        m_useSignalCycleTime = use, m_owner.ActorChanged(cptUseSignalCycleTime);
}

void TActorSettings::SetCycleTime(int ms)
{
    if (m_useSignalCycleTime || ms == m_cycleTime)
        return;
    // Stored before the owner is told, so that a read of CycleTime from its callback gives the new
    // value.
    m_cycleTime = std::max(ms, 0);
    m_owner.ActorChanged(cptCycleTime);
}

void TActorSettings::SetIsPaused(bool paused)
{
    if (paused != m_isPaused)
        m_isPaused = paused, m_owner.ActorChanged(cptTransmissionPaused);
}

void TActorSettings::SetSource(int address)
{
    if (address >= -1 && address <= 254)
        m_source = address;
}

void TActorSettings::SetDestination(int address)
{
    if (address >= -1 && address <= 255)
        m_destination = address;
}

QString TActorSettings::SourceStr() const
{
    return J1939AddressText::SourceText(m_source);
}

QString TActorSettings::DestinationStr() const
{
    return J1939AddressText::DestinationText(m_destination);
}

void TActorSettings::TextSet(const QString &text, const QString &now)
{
    // Runs for refused texts too: the address is unchanged, its text differs from the typed one,
    // and the refresh brings the valid text back.
    if (!m_owner.ActorLoading() && now != text)
        m_owner.ActorRefresh();
}

void TActorSettings::SetSourceStr(const QString &text)
{
    const int address = J1939AddressText::ParseSource(text);
    // The range is checked again here, so a parser result outside it leaves the address alone.
    if (address != m_source && address >= -1 && address <= 254) {
        m_source = address;
        if (!m_owner.ActorLoading())
            m_owner.ActorChanged(cptAddress);
    }
    TextSet(text, SourceStr());
}

void TActorSettings::SetDestinationStr(const QString &text)
{
    const int address = J1939AddressText::ParseDestination(text);
    if (address != m_destination && address >= -1 && address <= 255) {
        m_destination = address;
        if (!m_owner.ActorLoading())
            m_owner.ActorChanged(cptAddress);
    }
    TextSet(text, DestinationStr());
}

double TActorSettings::TextToNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

QString TActorSettings::NumberToText(double v)
{
    return FloatToStr(v);
}
