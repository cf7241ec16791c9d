/*
 * Converts J1939 addresses between numbers and localized text, in both directions. Both kinds
 * share the null name, but just destinations add the global one, so 255 is refused as a source.
 * The parsers accept the names that the text functions produce, so a shown address reads back as
 * the same number.
 */
#include "addins/gaugepanel/controls/J1939AddressText.h"

#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "common/VTCommon.h"

namespace J1939AddressText {

namespace {

bool Is(const QString &text, const TResStringRec &name)
{
    return text.compare(ZentGetResourceString(name), Qt::CaseInsensitive) == 0;
}

} // namespace

QString SourceText(int source)
{
    if (source < 0)
        return {};
    if (source == 254)
        return ZentGetResourceString(GaugeTexts_NullAddress);
    return QString::number(source);
}

QString DestinationText(int destination)
{
    if (destination == 255)
        return ZentGetResourceString(GaugeTexts_GlobalAddress);
    // Negative, null and plain decimal addresses read the same as for a source.
    return SourceText(destination);
}

int ParseSource(const QString &text)
{
    if (text.isEmpty())
        return -1;
    if (Is(text, GaugeTexts_Null) || Is(text, GaugeTexts_NullAddress))
        return 254;
    return StrToIntRange(text, -2, 0, 254);
}

int ParseDestination(const QString &text)
{
    if (text.isEmpty())
        return -1;
    if (Is(text, GaugeTexts_Null) || Is(text, GaugeTexts_NullAddress))
        return 254;
    if (Is(text, GaugeTexts_Global) || Is(text, GaugeTexts_GlobalAddress) || Is(text, GaugeTexts_All))
        return 255;
    return StrToIntRange(text, -2, 0, 255);
}

} // namespace J1939AddressText
