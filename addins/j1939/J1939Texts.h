#pragma once

// The J1939 engine's own texts, with their German ones in the resource
// "J1939AddIn".

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(CANEngine_EventsNotAllocated, "Event handlers could not be allocated.");
ZENT_RESOURCESTRING(CANEngine_CreateCaption, "clsCANEngine - Create");

// The text of the language the add-in follows.
QString J1939GetText(const TResStringRec &record);
// German, or English for any other number; the host's choice when the add-in connects.
void ApplyJ1939Language(int language);
