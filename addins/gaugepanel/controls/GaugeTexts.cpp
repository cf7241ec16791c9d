#include "addins/gaugepanel/controls/GaugeTexts.h"

namespace {

void AddStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : {&GaugeTexts_NotAvailable, &GaugeTexts_NullAddress, &GaugeTexts_GlobalAddress,
                                   &GaugeTexts_Null, &GaugeTexts_Global, &GaugeTexts_All})
        s.Add(*r);
}

} // namespace

void RegisterGaugeTexts()
{
    static const bool once = (ResourceStringsRepository().RegisterStrings(AddStrings), true);
    (void)once;
}
