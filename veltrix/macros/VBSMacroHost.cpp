/*
 * Holds the one host object, made when Instance is first called.
 */
#include "veltrix/macros/VBSMacroHost.h"

TVBSMacroHost &TVBSMacroHost::Instance()
{
    static TVBSMacroHost host;
    return host;
}
