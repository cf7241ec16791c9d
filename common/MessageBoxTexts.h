#pragma once

#include "common/ZentResourceStrings.h"

// The words on the message boxes' buttons: the toolkit's own words stay
// English when no translation of it is installed, so the boxes name their
// buttons themselves. German texts in the common library's localization.

ZENT_RESOURCESTRING(AfxTools_ButtonYes, "&Yes");
ZENT_RESOURCESTRING(AfxTools_ButtonNo, "&No");
ZENT_RESOURCESTRING(AfxTools_ButtonOK, "OK");
ZENT_RESOURCESTRING(AfxTools_ButtonCancel, "Cancel");
ZENT_RESOURCESTRING(AfxTools_ButtonAbort, "&Abort");
ZENT_RESOURCESTRING(AfxTools_ButtonRetry, "&Retry");
ZENT_RESOURCESTRING(AfxTools_ButtonIgnore, "&Ignore");
ZENT_RESOURCESTRING(AfxTools_ButtonAll, "&All");
ZENT_RESOURCESTRING(AfxTools_ButtonNoToAll, "N&o to All");
ZENT_RESOURCESTRING(AfxTools_ButtonYesToAll, "Yes to &All");
ZENT_RESOURCESTRING(AfxTools_ButtonHelp, "&Help");
ZENT_RESOURCESTRING(AfxTools_ButtonClose, "&Close");
