#include "addins/gaugepanel/controls/GaugeTexts.h"

namespace {

void AddStrings(TzentResourceStrings &s)
{
    s.Add(GaugeTexts_NotAvailable);
}

} // namespace

void RegisterGaugeTexts()
{
    static const bool once = (ResourceStringsRepository().RegisterStrings(AddStrings), true);
    (void)once;
}
