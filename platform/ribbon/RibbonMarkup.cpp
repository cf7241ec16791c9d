/*
 * Finds commands and popups by linear scan: the first match wins, and the pointer aims into the
 * list itself.
 */
#include "platform/ribbon/RibbonMarkup.h"

const TRibbonCommandDef *TRibbonMarkup::Find(int id) const
{
    for (const TRibbonCommandDef &c : Commands)
        if (c.Id == id)
            return &c;
    return nullptr;
}

const TRibbonMarkup::TPopup *TRibbonMarkup::FindPopup(int id) const
{
    for (const TPopup &p : Popups)
        if (p.Id == id)
            return &p;
    return nullptr;
}
