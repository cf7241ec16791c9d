/*
 * Registers the add-in's texts as one group of resource strings and gives access to the one
 * localizer that switches their language. Both the localizer and the language change lead through
 * RegisterGaugeTexts, so callers need no set-up order.
 */
#include "addins/gaugepanel/controls/GaugeTexts.h"

#include "addins/gaugepanel/controls/PropertyTexts.h"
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
    for (const TResStringRec *r : {&DlgBitmapList_Caption, &DlgBitmapList_Size, &DlgBitmapList_Bitmaps, &DlgBitmapList_ColBitmap, &DlgBitmapList_ColValue, &DlgBitmapList_Add, &DlgBitmapList_Remove, &DlgBitmapList_Clear, &DlgBitmapList_MoveUp, &DlgBitmapList_MoveDown, &DlgBitmapList_Transparent, &DlgBitmapList_Color, &DlgBitmapList_Selected, &DlgBitmapList_Value, &DlgBitmapList_Filter})
        s.Add(*r);
    // The property texts join the same callback, so they are registered together with the rest.
    AddPropertyTexts(s);
}

} // namespace

void RegisterGaugeTexts()
{
    // The static initialiser runs once, even with several threads calling; the comma expression
    // only supplies a value for it.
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
    // Going through GaugeLocalizer() ensures the texts are registered before the language is
    // applied.
    ZentApplyLanguage(GaugeLocalizer(), language);
}
