#pragma once

#include "common/ZentResourceStrings.h"

// The localized texts of the instrument controls; German in
// :/ZENTLOCALIZATION/GaugePanel.
ZENT_RESOURCESTRING(GaugeTexts_NotAvailable, "n/a");
ZENT_RESOURCESTRING(GaugeTexts_NullAddress, "Null Address");
ZENT_RESOURCESTRING(GaugeTexts_GlobalAddress, "Global Address");
ZENT_RESOURCESTRING(GaugeTexts_Null, "null");
ZENT_RESOURCESTRING(GaugeTexts_Global, "global");
ZENT_RESOURCESTRING(GaugeTexts_All, "all");
ZENT_RESOURCESTRING(GaugeTexts_Label, "Label");
ZENT_RESOURCESTRING(GaugeTexts_BitmapList, "Bitmap List");
ZENT_RESOURCESTRING(GaugeTexts_NoSignal, "No signal");
ZENT_RESOURCESTRING(GaugeTexts_Set, "Set");
// The "Edit Bitmap Items" dialog.
ZENT_RESOURCESTRING(DlgBitmapList_Caption, "Edit Bitmap Items");
ZENT_RESOURCESTRING(DlgBitmapList_Size, "&Size of Bitmaps:");
ZENT_RESOURCESTRING(DlgBitmapList_Bitmaps, "Bitmaps:");
ZENT_RESOURCESTRING(DlgBitmapList_ColBitmap, "Bitmap");
ZENT_RESOURCESTRING(DlgBitmapList_ColValue, "Signal Value");
ZENT_RESOURCESTRING(DlgBitmapList_Add, "&Add...");
ZENT_RESOURCESTRING(DlgBitmapList_Remove, "&Remove");
ZENT_RESOURCESTRING(DlgBitmapList_Clear, "Cl&ear");
ZENT_RESOURCESTRING(DlgBitmapList_MoveUp, "Move &Up");
ZENT_RESOURCESTRING(DlgBitmapList_MoveDown, "Move &Down");
ZENT_RESOURCESTRING(DlgBitmapList_Transparent, "&Transparent Bitmaps");
ZENT_RESOURCESTRING(DlgBitmapList_Color, "Transparent &Color:");
ZENT_RESOURCESTRING(DlgBitmapList_Selected, "Selected Bitmap");
ZENT_RESOURCESTRING(DlgBitmapList_Value, "&Value:");
ZENT_RESOURCESTRING(DlgBitmapList_Filter, "Bitmaps (*.bmp)");
ZENT_RESOURCESTRING(GaugeTexts_SeparateBitmaps,
                    "Bitmap dimensions for %s are greater than BitmapList dimensions. Separate into %d bitmaps?");

// Registers the texts with the process-wide repository (once).
void RegisterGaugeTexts();

class TzentLocalizer;
// The localizer of the instrument texts (module "GaugePanel").
TzentLocalizer &GaugeLocalizer();
// Switches the instrument texts to the language (7 German, else English).
void ApplyGaugeLanguage(int language);
