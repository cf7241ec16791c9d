#include "addins/gaugepanel/controls/GaugeTexts.h"

#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace {

void AddStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : {&GaugeTexts_NotAvailable, &GaugeTexts_NullAddress, &GaugeTexts_GlobalAddress,
                                   &GaugeTexts_Null, &GaugeTexts_Global, &GaugeTexts_All, &GaugeTexts_Label,
                                   &GaugeTexts_BitmapList, &GaugeTexts_SeparateBitmaps, &GaugeTexts_NoSignal,
                                   &GaugeTexts_Set})
        s.Add(*r);
}

} // namespace

void RegisterGaugeTexts()
{
    static const bool once = (ResourceStringsRepository().RegisterStrings(AddStrings), true);
    (void)once;
}

TzentLocalizer &GaugeLocalizer()
{
    RegisterGaugeTexts();
    // Never destroyed: its destructor would reset overrides in a store that
    // static destruction may already have taken down.
    static TzentLocalizer *localizer = new TzentLocalizer(QStringLiteral("GaugePanel"));
    return *localizer;
}

void ApplyGaugeLanguage(int language)
{
    ZentApplyLanguage(GaugeLocalizer(), language);
}
