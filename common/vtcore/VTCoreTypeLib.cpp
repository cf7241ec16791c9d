#include "common/vtcore/VTCoreTypeLib.h"

#include "common/vtcore/ToolClient.h"

const TypeLib &VTCoreTypeLib()
{
    static const TypeLib lib(LIBID_VTCore, QStringLiteral("VTCore"), 1, 0,
                             {{IID_IToolClient, QStringLiteral("IToolClient")}});
    return lib;
}
