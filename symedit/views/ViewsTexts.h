/*
 * Defines the English texts for the data length question and for the hints shown during a drag.
 * The drag texts come in three groups, insert, copy and move, each with the same four outcomes:
 * allowed, already there, same name taken, not supported.
 */
#pragma once
// The localized texts of the symbol editor's views (German in ":/ZENTLOCALIZATION/SymEditViews").

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(GlobalMisc_AskAutoDataLength,
                    "The setting for automatic correction of the Data Length is activated. \r\nIf you keep this setting, the Data Length will be automatically corrected now (and in the future without any prompt). \r\n \r\nNOTE: You can change the setting at any time in the Options dialog box (see Application Menu, Options command, Layout Settings). \r\n \r\nDo you want to keep the setting and correct the Data Length?");
// The first %s is the dragged item and the second the target, so Speed and Engine give "Insert
// Speed into Engine" with markup around both names. A translation must keep both placeholders in
// this order. The target is in an i tag when the drop is allowed and in an a tag when it is
// refused.
ZENT_RESOURCESTRING(DragDrop_InsertAllowed, "Insert <b>%s</b> into <i>%s</i>");
ZENT_RESOURCESTRING(DragDrop_InsertExists, "Insert <b>%s</b>: Already exists in <a>%s</a>");
ZENT_RESOURCESTRING(DragDrop_InsertSameName, "Insert <b>%s</b>: Another item with the same name already exists in <a>%s</a>");
ZENT_RESOURCESTRING(DragDrop_InsertNotSupported, "Insert <b>%s</b>: <a>%s</a> not supports this operation");
ZENT_RESOURCESTRING(DragDrop_CopyAllowed, "Copy <b>%s</b> to <i>%s</i>");
ZENT_RESOURCESTRING(DragDrop_CopyExists, "Copy <b>%s</b>: Already exists in <a>%s</a>");
ZENT_RESOURCESTRING(DragDrop_CopySameName, "Copy <b>%s</b>: Another item with the same name already exists in <a>%s</a>");
ZENT_RESOURCESTRING(DragDrop_CopyNotSupported, "Copy <b>%s</b>: <a>%s</a> not supports this operation");
ZENT_RESOURCESTRING(DragDrop_MoveAllowed, "Move <b>%s</b> to <i>%s</i>");
ZENT_RESOURCESTRING(DragDrop_MoveExists, "Move <b>%s</b>: Already exists in <a>%s</a>");
ZENT_RESOURCESTRING(DragDrop_MoveSameName, "Move <b>%s</b>: Another item with the same name already exists in <a>%s</a>");
ZENT_RESOURCESTRING(DragDrop_MoveNotSupported, "Move <b>%s</b>: <a>%s</a> not supports this operation");
// Has no placeholders, unlike the other drag texts, so it names neither item nor target.
ZENT_RESOURCESTRING(DragDrop_NotSupported, "This operation does <a>not</a> supported");

namespace symedit::ViewsTexts {
// Registers the texts above with the localizer (once).
void Register();
}
