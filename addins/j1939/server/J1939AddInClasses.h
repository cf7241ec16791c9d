#pragma once

// The eight classes the J1939 add-in serves, with their ProgIDs and
// registry descriptions, and the module's registration: by code into the
// emulated registry, below the suite's classes root (DllRegisterServer), the
// current user's "Software\Classes" or the machine's (DllInstall).

#include "platform/com/ClassFactory.h"

#include <QList>
#include <QString>

struct TJ1939AddInClass {
    CLSID clsid;
    const char *progId;       // version-independent; the versioned one ends in ".1"
    const char *description;  // of the ProgID keys
    const char *classKeyText; // default of the CLSID key
};

const QList<TJ1939AddInClass> &J1939AddInClasses();
inline constexpr GUID J1939AddInAppID = GUID::parse("{F2161358-9119-498A-9097-4E5BF94B078F}");

// Fills a server with the class table (a class object for every row, the
// filter collection included although the library marks it not creatable).
void J1939AddInRegisterClasses(TComServer &server);

enum class TJ1939RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

// Registration writes the application id, every class and the type library;
// the first failing step's result is returned. Unregistration removes the
// same keys; the "CLSID" and "AppID" keys themselves stay.
HRESULT J1939AddInRegister(const QString &modulePath, TJ1939RegistryRoot root);
HRESULT J1939AddInUnregister(const QString &modulePath, TJ1939RegistryRoot root);

// DllInstall: "user" (compared without case, the whole text) registers for
// the current user, anything else for the machine; a failed registration is
// undone; install false unregisters.
HRESULT J1939AddInInstall(bool install, const QString &commandLine, const QString &modulePath);
