/*
 * Registers the navigator's two delete questions and its enum value message with the list.
 */
#include "symedit/ui/texts/NavigatorCommandTexts.h"

namespace symedit {

void AddNavigatorCommandTexts(TzentResourceStrings &strings)
{
    strings.Add(Nav_DeleteItem);
    strings.Add(Nav_DeleteAllSubItems);
    strings.Add(Nav_CannotEditEnumValue);
}

} // namespace symedit
