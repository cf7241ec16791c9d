// TVBSScriptModule: the script module server that every VBS macro run
// creates its script control from, by class id. The program registers the
// module that lies beside it at start, unless the class already names a
// module file that exists (an installation registered by "/regserver").
#pragma once

#include <QString>

class TVBSScriptModule
{
public:
    // True when the script control's class is registered with an existing
    // module file, or registering the module at modulePath succeeded.
    static bool EnsureRegistered(const QString &modulePath);
    // The module file the class is registered with; empty when none.
    static QString RegisteredModule();
};
