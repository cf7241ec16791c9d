/*
 * Declares the surface through which scripts, add-ins and host packages reach the running
 * application. IVTApplication is the root: most of its members hand out another object of the
 * library, and from there a client goes on to windows, documents, connections, symbols, macros or
 * messages. Late-bound clients call it by dispid, early-bound ones by table position, so both
 * numberings are fixed. IApplication and IThreadSyncHelper derive straight from IUnknown and have
 * no dispids, which leaves the table position as their only contract. The file holds declarations
 * and constants only.
 */
#pragma once
// Veltrix6 type library: the application object (IVTApplication), its
// creatable class, and the private host interfaces beside the library that
// add-ins, runtime packages and the project system use (IApplication,
// IThreadSyncHelper). Members are in slot order; DISPID_IVTApplication_<Member>
// gives each member's dispid. The numbers 18, 29 and 31 belong to no member:
// clients compiled against the library call by these numbers, so the gaps stay.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6/AddIns.h"
#include "typelibs/Veltrix6/Connections.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/Macros.h"
#include "typelibs/Veltrix6/OutputWindow.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/Symbols.h"
#include "typelibs/Veltrix6/TextEditing.h"
#include "typelibs/Veltrix6/Windows.h"

#include <functional>

// Published identities: the library id names the type library and the class id is what a client
// passes to create the object. Compiled clients store these values, so they must stay as they are.
VELTRIX_DECLARE_LIBID(Veltrix6, "{77AF6706-E4F8-4192-AF33-AA09B3206786}")
VELTRIX_DECLARE_CLSID(Application, "{12BCD9DE-9F7A-4C97-99D8-E5DF0DF9595C}")

inline constexpr IID IID_IVTApplicationEvents = "{6D413B41-B42F-4E3D-BC5E-3149CE9A5B86}"_guid;

// Position and dispid are separate numberings. Each setter takes a position but no dispid of its
// own, so FullName is the fourth member (position 3) with dispid 2. The three setters and the
// three unused numbers balance out, so from TimeToString on the two agree again: position 38,
// dispid 38. Insert nothing in the middle, as every later position would move.
struct IVTApplication : IDispatch
{
    virtual QString Name() = 0;                                            // [0]
    virtual bool IsActive() = 0;                                           // [1]
    // Shares dispid 1 with the getter; a late-bound call tells them apart by the property-put flag
    // given to Invoke.
    virtual void setIsActive(bool value) = 0;
    virtual QString FullName() = 0;                                        // [2]
    virtual QString Path() = 0;                                            // [3]
    virtual ComPtr<IVTApplication> Application() = 0;                      // [4]
    virtual ComPtr<IVTWindows> Windows() = 0;                              // [5]
    virtual ComPtr<IVTDocuments> Documents() = 0;                          // [6]
    virtual ComPtr<IVTWindow> MainWindow() = 0;                            // [7]
    virtual QString Version() = 0;                                         // [8]
    virtual QString RegistryRoot() = 0;                                    // [9]
    virtual ComPtr<IVTDocument> ActiveDocument() = 0;                      // [10]
    virtual ComPtr<IVTWindow> ActiveWindow() = 0;                          // [11]
    virtual ComPtr<IVTConnections> Connections() = 0;                      // [12]
    virtual ComPtr<IVTMessageFilters> MessageFilters() = 0;                // [13]
    virtual ComPtr<IVTSymbolsManager> SymbolsManager() = 0;                // [14]
    virtual ComPtr<IVTTextEditor> TextEditor() = 0;                        // [15]
    virtual void Quit() = 0;                                               // [16]
    virtual QString CurrentDirectory() = 0;                                // [17]
    virtual void setCurrentDirectory(const QString &value) = 0;
    virtual ComPtr<IVTSignals> Signals() = 0;                              // [19]
    virtual void PrintToOutputWindow(const QString &message) = 0;          // [20]
    virtual void Wait(int32_t millis) = 0;                                 // [21]
    virtual int32_t Handle() = 0;                                          // [22]
    // The parameter is a Variant in the signature, so a C++ caller has to pass one even for a
    // command that needs none.
    virtual void ExecuteCommand(const QString &szCommandName, const Variant &vParameter) = 0; // [23]
    // Takes the object for the add-in's commands together with dwCookie, the number that
    // AddCommand and AddCommandBarButton also ask for, so an add-in has to keep it. By COM rule,
    // an implementation that stores pCmdDispatch beyond the call must add its own reference.
    virtual void SetAddInInfo(int32_t nInstanceHandle, IDispatch *pCmdDispatch, int32_t nIDGraphicsResource,
                              int32_t nGraphicsOffset, int32_t dwCookie) = 0; // [24]
    // szCmdName is the name that AddCommandBarButton takes later; szMethodName is passed as text,
    // not as a function pointer.
    virtual bool AddCommand(const QString &szCmdName, const QString &szMethodName, int32_t nGraphicsOffset,
                            int32_t dwCookie) = 0;                         // [25]
    virtual void AddCommandBarButton(const QString &szCmdName, int32_t dwCookie) = 0; // [26]
    virtual void AddKeybinding(const QString &szKey, const QString &szCommandName) = 0; // [27]
    // The result is a bare IUnknown, so the caller must query it for the interface it wants before
    // use.
    virtual ComPtr<IUnknown> GetPrivateObject(const QString &szName) = 0;  // [28]
    // The same object also answers QueryInterface for IAddIns, the private side used by the add-in
    // manager dialog.
    virtual ComPtr<IVTAddIns> AddIns() = 0;                                // [30]
    // A DATE counts days from 30 December 1899, with the time of day as the fraction: 2.25 is 1
    // January 1900, 06:00.
    virtual double CurrentTime() = 0;                                      // [32] DATE
    virtual QString ApplicationDataDirectory() = 0;                        // [33]
    virtual int32_t GetCommandShortcut(const QString &szCommandName) = 0;  // [34]
    // Typed only as IDispatch: callers use it late bound or query for a project interface.
    virtual ComPtr<IDispatch> ActiveProject() = 0;                         // [35]
    virtual void NewProject(const QString &szName, const QString &szPath) = 0; // [36]
    virtual QString TimeFormat() = 0;                                      // [37]
    virtual void setTimeFormat(const QString &value) = 0;
    virtual QString TimeToString(double value, const Variant &vFormat) = 0; // [38]
    virtual ComPtr<IVTVBSMacroFiles> VBSMacroFiles() = 0;                  // [39]
    // IVTConnections has members of the same names and types for the message lists, there with
    // dispids 6 and 7.
    virtual ComPtr<IVTReceiveMessages> ReceiveMessages() = 0;              // [40]
    virtual ComPtr<IVTTransmitMessages> TransmitMessages() = 0;            // [41]
};
// Ties the interface to the id that QueryInterface compares. A changed member order under the same
// id would make existing clients call the wrong function.
VELTRIX_DECLARE_INTERFACE(IVTApplication, IDispatch, "{A2388B6D-6AF5-419C-93A2-8EE2A8AF1C1A}")
inline constexpr DISPID DISPID_IVTApplication_Name = DISPID_VALUE;
// From here on the constants must match the bracketed numbers in the interface. They cannot be
// found by counting members, because setters have no constant and some numbers are skipped.
inline constexpr DISPID DISPID_IVTApplication_IsActive = 1;
inline constexpr DISPID DISPID_IVTApplication_FullName = 2;
inline constexpr DISPID DISPID_IVTApplication_Path = 3;
inline constexpr DISPID DISPID_IVTApplication_Application = 4;
inline constexpr DISPID DISPID_IVTApplication_Windows = 5;
inline constexpr DISPID DISPID_IVTApplication_Documents = 6;
inline constexpr DISPID DISPID_IVTApplication_MainWindow = 7;
inline constexpr DISPID DISPID_IVTApplication_Version = 8;
inline constexpr DISPID DISPID_IVTApplication_RegistryRoot = 9;
inline constexpr DISPID DISPID_IVTApplication_ActiveDocument = 10;
inline constexpr DISPID DISPID_IVTApplication_ActiveWindow = 11;
inline constexpr DISPID DISPID_IVTApplication_Connections = 12;
inline constexpr DISPID DISPID_IVTApplication_MessageFilters = 13;
inline constexpr DISPID DISPID_IVTApplication_SymbolsManager = 14;
inline constexpr DISPID DISPID_IVTApplication_TextEditor = 15;
inline constexpr DISPID DISPID_IVTApplication_Quit = 16;
inline constexpr DISPID DISPID_IVTApplication_CurrentDirectory = 17;
// Follows 17 directly; moving it to 18 would break clients that call by number.
inline constexpr DISPID DISPID_IVTApplication_Signals = 19;
inline constexpr DISPID DISPID_IVTApplication_PrintToOutputWindow = 20;
inline constexpr DISPID DISPID_IVTApplication_Wait = 21;
inline constexpr DISPID DISPID_IVTApplication_Handle = 22;
inline constexpr DISPID DISPID_IVTApplication_ExecuteCommand = 23;
inline constexpr DISPID DISPID_IVTApplication_SetAddInInfo = 24;
inline constexpr DISPID DISPID_IVTApplication_AddCommand = 25;
inline constexpr DISPID DISPID_IVTApplication_AddCommandBarButton = 26;
inline constexpr DISPID DISPID_IVTApplication_AddKeybinding = 27;
inline constexpr DISPID DISPID_IVTApplication_GetPrivateObject = 28;
inline constexpr DISPID DISPID_IVTApplication_AddIns = 30;
inline constexpr DISPID DISPID_IVTApplication_CurrentTime = 32;
inline constexpr DISPID DISPID_IVTApplication_ApplicationDataDirectory = 33;
inline constexpr DISPID DISPID_IVTApplication_GetCommandShortcut = 34;
inline constexpr DISPID DISPID_IVTApplication_ActiveProject = 35;
inline constexpr DISPID DISPID_IVTApplication_NewProject = 36;
inline constexpr DISPID DISPID_IVTApplication_TimeFormat = 37;
inline constexpr DISPID DISPID_IVTApplication_TimeToString = 38;
inline constexpr DISPID DISPID_IVTApplication_VBSMacroFiles = 39;
inline constexpr DISPID DISPID_IVTApplication_ReceiveMessages = 40;
inline constexpr DISPID DISPID_IVTApplication_TransmitMessages = 41;

// Runs a procedure on the host's main thread and returns when it has run.
struct IThreadSyncHelper : IUnknown
{
    // Because the call waits, the procedure may capture the caller's locals by reference. For the
    // same reason the caller must not hold a lock that the main thread needs, or both wait
    // forever.
    virtual void Synchronize(const std::function<void()> &procedure) = 0;
};
VELTRIX_DECLARE_INTERFACE(IThreadSyncHelper, IUnknown, "{66FDE377-8F03-41BF-9623-9B2AB47913B6}")

// The private host interface. The slot order is part of the contract: add-ins
// and runtime packages call the members by position. Interfaces of parts
// that are not built yet are given as IUnknown.
struct IApplication : IUnknown
{
    virtual void ResetAdvancedOptions() = 0;
    virtual void WriteAdvancedSettings() = 0;
    // Comes as IUnknown; query it for ICommands. The list is a snapshot, so fetch it again to see
    // later changes.
    virtual ComPtr<IUnknown> GetCommands() = 0;
    virtual ComPtr<IUnknown> GetFontsAndColors() = 0;
    virtual bool GetUserHasAdminRights() = 0;
    virtual int64_t GetInstanceHandle() = 0;
    virtual ComPtr<IUnknown> GetStandardMacroFiles() = 0;
    virtual ComPtr<IUnknown> GetTraceManager() = 0;
    virtual ComPtr<IUnknown> GetUserTools() = 0;
    virtual QString GetArgumentVariableName(int32_t index) = 0;
    virtual uint32_t GetStyleColor(int32_t index) = 0;
    virtual int32_t GetSignalNameDisplayMode() = 0;
    virtual void ClearProperties() = 0;
    // Returns the cookie that RemoveProperties, ShowProperties and ContainsProperties take, so the
    // caller must keep it to address this entry again. An implementation that holds on to the raw
    // pointer needs its own reference.
    virtual int32_t AddProperties(IVTProperties *properties) = 0;
    virtual void RemoveProperties(int32_t cookie) = 0;
    virtual void ShowProperties(int32_t cookie) = 0;
    // Gives back a cookie just as AddProperties does; it needs the same later removal.
    virtual int32_t AddAndShowProperties(IVTProperties *properties) = 0;
    virtual bool ContainsProperties(int32_t cookie) = 0;
    virtual void UpdateProperties() = 0;
    // A plain pointer, unlike the ComPtr results around it: it carries no reference, and the
    // caller must not delete it.
    virtual const TypeLib *GetTypeLib() = 0;
    virtual int32_t GetDecimalPlaces() = 0;
    virtual void OutputMessage(const QString &text, int32_t type) = 0;
    virtual bool GetJ1939Enabled() = 0;
    virtual QString GetHelpFile() = 0;
    // Handles travel as 64-bit integers here, wide enough for a pointer-sized value, whereas
    // IVTApplication::Handle returns 32 bits.
    virtual int64_t GetDialogHandle() = 0;
    virtual void SetDialogHandle(int64_t handle) = 0;
    virtual QString GetStyleName() = 0;
    virtual QString GetDarkSkinFileName() = 0;
    virtual int32_t GetLanguage() = 0;
    // How a file joins the project: 6 copied into its folder, 7 added where
    // it lies, anything else cancelled.
    virtual int32_t AddSymbolsToProject() = 0;
    virtual QString Translate(const QString &text) = 0;
    virtual void OpenProjectAsync(const QString &fileName) = 0;
    virtual ComPtr<IDispatch> CreateProject() = 0;
    virtual ComPtr<IDispatch> CreateCANAccessClient() = 0;
    virtual bool GetAutoSaveOnApply() = 0;
    virtual bool GetDebugLogEnabled() = 0;
    // Takes the command name alone, without the Variant parameter of
    // IVTApplication::ExecuteCommand, and returns nothing the caller could check.
    virtual void ExecuteCommandAsync(const QString &command) = 0;
};
// This id stands for the exact member order above. Since there is no dispatch by name, a caller
// built against another order gets no error, just the wrong member.
VELTRIX_DECLARE_INTERFACE(IApplication, IUnknown, "{17B6572B-0918-4DFD-A105-ABABE44F685D}")
