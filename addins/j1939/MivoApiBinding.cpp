/*
 * Locates the driver library by full path, opens it with dlopen and fills a table of function
 * pointers by name. BindFunctions drives this: it drops the old table, calls Load when no module
 * is held, looks up the names in a local table and publishes that table only when the required
 * entries are complete. BindTable applies the same completeness rule to a ready-made table, and
 * Unload closes a bound module and drops the pointers.
 */
#include "addins/j1939/MivoApiBinding.h"

#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

// The order must match the fields of TMivoApiTable: BindFunctions stores the address of name i in
// slot i, so two swapped names would still compile but call the wrong functions.
const char *const kNames[clsMivoApi::FunctionCount] = {
    "MIVO_OpenDevice",        "MIVO_CloseDevice",     "MIVO_RegisterHardware", "MIVO_RegisterHardwarePCI",
    "MIVO_RegisterNet",       "MIVO_RemoveNet",       "MIVO_RemoveHardware",   "MIVO_CloseAll",
    "MIVO_Status",            "MIVO_ResetHardware",   "MIVO_ResetClient",      "MIVO_Write",
    "MIVO_Read",              "MIVO_Read_Multi",      "MIVO_RegisterClient",   "MIVO_ConnectToNet",
    "MIVO_RegisterMsg",       "MIVO_RemoveAllMsgs",   "MIVO_SetClientFilter",  "MIVO_SetClientFilterEx",
    "MIVO_DisconnectFromNet", "MIVO_RemoveClient",    "MIVO_GetDriverName",    "MIVO_Msg2Text",
    "MIVO_GetDiagnostic",     "MIVO_GetSystemTime",   "MIVO_GetErrText",       "MIVO_SetHwParam",
    "MIVO_GetHwParam",        "MIVO_SetNetParam",     "MIVO_GetNetParam",      "MIVO_SetClientParam",
    "MIVO_GetClientParam",    "MIVO_VersionInfo",     "MIVO_SetDriverParam",   "MIVO_GetDriverParam",
};
// slotsOf reads the table as a plain array, which needs exactly 36 + 1 = 37 pointers. A slot added
// without raising a count stops the build here.
static_assert(sizeof(TMivoApiTable) == (clsMivoApi::FunctionCount + clsMivoApi::OptionalCount) * sizeof(void *));

const char *const kTypeLibKey = "TypeLib\\{77AF6706-E4F8-4192-AF33-AA09B3206786}\\1.0\\0\\win32";

void **slotsOf(TMivoApiTable &t) { return reinterpret_cast<void **>(&t); }

// An address inside this file's module, for finding the module's file.
void anchor() {}

} // namespace

QString clsMivoApi::LibraryPathInFolder(const QString &folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f + QLatin1Char('/') + QLatin1String(LibraryName);
}

QString clsMivoApi::LibraryPathFromProgram(const QString &programPath)
{
    const int at = programPath.indexOf(QStringLiteral("/Veltrix")); // case matters
    if (at < 0)
        return QString();
    // Only the last component counts: "/Veltrix" must end the path.
    if (at + 8 != programPath.size())
        return QString();
    // For "/opt/app/Veltrix" the match is at 8 and 8 + 8 is the length 16, so the folder is
    // "/opt/app".
    return LibraryPathInFolder(at == 0 ? QStringLiteral("/") : programPath.left(at));
}

QString clsMivoApi::GetDefaultLibraryPath()
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (reg.OpenKeyReadOnly(QLatin1String(kTypeLibKey))) {
        const QString program = reg.ReadString(QString()).left(520);
        reg.CloseKey();
        const QString path = LibraryPathFromProgram(program);
        if (!path.isEmpty())
            return path;
    }
    // The program folder is the parent of the add-in's folder; never the
    // system's library search, which could find a stranger's file.
    Dl_info info {};
    // From a module at "/opt/app/addins/x.so", addinDir is "/opt/app/addins" and its parent
    // "/opt/app" receives the library name.
    if (dladdr(reinterpret_cast<void *>(&anchor), &info) && info.dli_fname) {
        const QDir addinDir = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteDir();
        return LibraryPathInFolder(QFileInfo(addinDir.absolutePath()).absolutePath());
    }
    return QString();
}

bool clsMivoApi::Load(const QString &folder)
{
    const QString path = folder.isEmpty() ? GetDefaultLibraryPath() : LibraryPathInFolder(folder);
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/')))
        return false; // only a full path: dlopen would search otherwise
    // RTLD_NOW makes unresolved references fail here instead of at a later driver call.
    m_module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    return m_module != nullptr;
}

bool clsMivoApi::BindFunctions(const QString &folder)
{
    ClearFunctions();
    m_bound = false;
    // A module still held from an earlier call is reused, and folder is then ignored.
    if (!m_module && !Load(folder))
        return false;
    TMivoApiTable t;
    bool all = true;
    for (int i = 0; i < FunctionCount; ++i) {
        slotsOf(t)[i] = dlsym(m_module, kNames[i]);
        all = all && slotsOf(t)[i];
    }
    t.MIVO_WriteEx = reinterpret_cast<decltype(t.MIVO_WriteEx)>(dlsym(m_module, "MIVO_WriteEx"));
    // After an incomplete lookup m_fn stays cleared, so no half-filled table is reachable.
    if (all)
        m_fn = t;
    m_bound = all;
    return all;
}

bool clsMivoApi::BindTable(const TMivoApiTable &table)
{
    TMivoApiTable t = table;
    bool all = true;
    for (int i = 0; i < FunctionCount; ++i)
        all = all && slotsOf(t)[i];
    m_fn = all ? t : TMivoApiTable();
    m_bound = all;
    return all;
}

void clsMivoApi::Unload()
{
    // A library whose binding was incomplete stays loaded until the end.
    if (m_bound && m_module && dlclose(m_module) == 0)
        m_module = nullptr;
    // Cleared only after the test above has used it.
    m_bound = false;
    ClearFunctions();
}
