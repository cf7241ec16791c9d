// The localized texts of the watch window.
#pragma once

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(Watch_Caption, "Watch");
ZENT_RESOURCESTRING(Watch_Caption1, "Watch 1");
ZENT_RESOURCESTRING(Watch_Caption2, "Watch 2");
ZENT_RESOURCESTRING(Watch_Caption3, "Watch 3");
ZENT_RESOURCESTRING(Watch_Caption4, "Watch 4");
ZENT_RESOURCESTRING(Watch_ColumnName, "Name");
ZENT_RESOURCESTRING(Watch_ColumnValue, "Value");
ZENT_RESOURCESTRING(Watch_ColumnTime, "Time");
ZENT_RESOURCESTRING(Watch_ColumnType, "Type");
ZENT_RESOURCESTRING(Watch_ColumnMeter, "Meter");
ZENT_RESOURCESTRING(Watch_ColumnComment, "Comment");
ZENT_RESOURCESTRING(Watch_MenuAddSignal, "&Add Signal...");
ZENT_RESOURCESTRING(Watch_MenuDelete, "&Delete");
ZENT_RESOURCESTRING(Watch_MenuMoveUp, "Move &Up");
ZENT_RESOURCESTRING(Watch_MenuMoveDown, "Move Do&wn");
ZENT_RESOURCESTRING(Watch_MenuColumns, "&Columns");
ZENT_RESOURCESTRING(Watch_MenuHide, "&Hide");

namespace WatchTexts {
// Registers the texts and switches them to the language (7 German, else English).
void ApplyLanguage(int language);
} // namespace WatchTexts
