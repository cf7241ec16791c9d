#include "platform/vtcore/VTCoreTypeLib.h"

#include "platform/vtcore/ToolClient.h"

const TypeLib &VTCoreTypeLib()
{
    static const TypeLib lib(LIBID_VTCore, QStringLiteral("VTCore"), 1, 0,
                             {{IID_IToolClient, QStringLiteral("IToolClient")}});
    return lib;
}
