#pragma once
// The server modules loaded into this process, one entry per file, shared
// by CoCreateInstance and TCOMObjectLoader so a module is loaded once and
// unloaded only when it says it can be.

#include "platform/com/ClassFactory.h"

#include <QString>

class ServerModules
{
public:
    // The DllGetClassObject export of the module at absolutePath, loading
    // it on first use. Null with a reason in *error when the file cannot be
    // loaded or lacks the export; *notLoaded tells the first from the second.
    static DllGetClassObjectFunc classObjectEntry(const QString &absolutePath, QString *error,
                                                  bool *notLoaded = nullptr);
    // Asks every loaded module DllCanUnloadNow; modules stay mapped (see the source).
    static void freeUnused();
    static bool isLoaded(const QString &absolutePath);
};
