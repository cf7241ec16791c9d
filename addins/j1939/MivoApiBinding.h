#pragma once

// The driver interface library as the J1939 engine reaches it: loaded at run
// time from the main program's folder and bound by name, 36 functions. A
// library that is missing or lacks one of them leaves the engine unbound,
// and every driver call then yields 512 (no driver). MIVO_WriteEx is taken
// when present and its absence changes nothing but speed. Tests bind a table
// of their own.

#include "mivoapi/MivoApi.h"

#include <QString>

#include <cstdint>

struct TMivoApiTable {
#define MIVO_SLOT(name) decltype(&::name) name = nullptr;
    MIVO_SLOT(MIVO_OpenDevice)
    MIVO_SLOT(MIVO_CloseDevice)
    MIVO_SLOT(MIVO_RegisterHardware)
    MIVO_SLOT(MIVO_RegisterHardwarePCI)
    MIVO_SLOT(MIVO_RegisterNet)
    MIVO_SLOT(MIVO_RemoveNet)
    MIVO_SLOT(MIVO_RemoveHardware)
    MIVO_SLOT(MIVO_CloseAll)
    MIVO_SLOT(MIVO_Status)
    MIVO_SLOT(MIVO_ResetHardware)
    MIVO_SLOT(MIVO_ResetClient)
    MIVO_SLOT(MIVO_Write)
    MIVO_SLOT(MIVO_Read)
    MIVO_SLOT(MIVO_Read_Multi)
    MIVO_SLOT(MIVO_RegisterClient)
    MIVO_SLOT(MIVO_ConnectToNet)
    MIVO_SLOT(MIVO_RegisterMsg)
    MIVO_SLOT(MIVO_RemoveAllMsgs)
    MIVO_SLOT(MIVO_SetClientFilter)
    MIVO_SLOT(MIVO_SetClientFilterEx)
    MIVO_SLOT(MIVO_DisconnectFromNet)
    MIVO_SLOT(MIVO_RemoveClient)
    MIVO_SLOT(MIVO_GetDriverName)
    MIVO_SLOT(MIVO_Msg2Text)
    MIVO_SLOT(MIVO_GetDiagnostic)
    MIVO_SLOT(MIVO_GetSystemTime)
    MIVO_SLOT(MIVO_GetErrText)
    MIVO_SLOT(MIVO_SetHwParam)
    MIVO_SLOT(MIVO_GetHwParam)
    MIVO_SLOT(MIVO_SetNetParam)
    MIVO_SLOT(MIVO_GetNetParam)
    MIVO_SLOT(MIVO_SetClientParam)
    MIVO_SLOT(MIVO_GetClientParam)
    MIVO_SLOT(MIVO_VersionInfo)
    MIVO_SLOT(MIVO_SetDriverParam)
    MIVO_SLOT(MIVO_GetDriverParam)
    // Not one of the 36 and not needed for binding: when the library has it,
    // a window of transport packets leaves in one driver request instead of
    // one request per packet.
    MIVO_SLOT(MIVO_WriteEx)
#undef MIVO_SLOT
};

class clsMivoApi {
public:
    static constexpr const char *LibraryName = "MivoApi.so";
    static constexpr int FunctionCount = 36;
    static constexpr int OptionalCount = 1; // MIVO_WriteEx, behind the 36

    clsMivoApi() = default;
    ~clsMivoApi() { Unload(); }
    clsMivoApi(const clsMivoApi &) = delete;
    clsMivoApi &operator=(const clsMivoApi &) = delete;

    // Loads the library from folder (empty: the default place) and binds the
    // 36 functions; true when all were found.
    bool BindFunctions(const QString &folder);
    // Tests: the functions of a table of their own (bound when complete).
    bool BindTable(const TMivoApiTable &table);
    bool Load(const QString &folder);
    void Unload();
    bool IsBound() const { return m_bound; }
    const TMivoApiTable &Functions() const { return m_fn; }

    // The library beside the main program: the folder of the program's
    // registered type library, else the folder above the add-in's own.
    static QString GetDefaultLibraryPath();
    // The path within a registered program path: text before "/Veltrix".
    static QString LibraryPathFromProgram(const QString &programPath);
    static QString LibraryPathInFolder(const QString &folder);

private:
    void ClearFunctions() { m_fn = TMivoApiTable(); }
    void *m_module = nullptr;
    bool m_bound = false;
    TMivoApiTable m_fn;
};
