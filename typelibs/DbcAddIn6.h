/*
 * Declares the COM contract of the DBC add-in: identifiers, dispatch interfaces, dispids and the
 * tables that describe them. Databases are imported and exported through ICANdbTranslate, while a
 * file object or window is loaded through ICANdbFile or ICANdbImport and asked with IsLoading
 * whether that is still going on. The interfaces derived straight from IUnknown use C++ pointers
 * and Qt types, which Automation cannot carry to another process. A struct's virtual order fixes
 * its vtable and the bracketed numbers are its dispids, so the two orders may differ.
 */
#pragma once
// The DbcAddIn6 type library: the DBC add-in's translation object for the
// symbol editor, its file object (also the document object of DBC
// documents in the main program), its window and its add-in object, with
// the in-process interfaces between them.

#include "typelibs/TypeLibDecl.h"

#include <QStringList>

VELTRIX_DECLARE_LIBID(DbcAddIn6, "{49EA9745-1382-48EC-A49F-B7930A42CA3F}")
VELTRIX_DECLARE_CLSID(CANdbTranslate, "{0806D0A2-83E3-43B7-910E-8C75D908BB89}")
VELTRIX_DECLARE_CLSID(CANdbImport, "{A223E9BE-8E27-4D06-9F8A-C6F88BDC984E}")
VELTRIX_DECLARE_CLSID(CANdbFile, "{55E9224F-D7B6-4411-A863-EF7DF236A487}")
VELTRIX_DECLARE_CLSID(DbcVTAddIn, "{DA11923E-06EA-442D-A694-63A6C55A0E30}")

namespace DbcAddIn6 {
inline constexpr const char *LibraryName = "DbcAddIn6";
inline constexpr const char *HelpString = "Veltrix 6 CANdb Import-Export Add-in";
inline constexpr int LibraryMajor = 1;
inline constexpr int LibraryMinor = 0;
// lFlags: all three bits let J1939 parameter groups through.
inline constexpr int32_t J1939Flags = 0xA1;
// Tests against the whole mask, so part of it is not enough: 0xA1 and 0xFF give true, while 0x21
// is still 0x21 after the AND and gives false. Bits outside the mask are ignored.
inline bool J1939FromFlags(int32_t flags) { return (flags & J1939Flags) == J1939Flags; }
} // namespace DbcAddIn6

namespace dbc {
// The forward declaration is enough because only a pointer to the class passes through IDBCFileEx;
// code that uses the model needs the full definition.
class TDBCFile;
}

struct ICANdbTranslate : IDispatch
{
    // Takes the first slot after IDispatch although its dispid is 3. Sorting the members by dispid
    // would break callers that go through the vtable.
    virtual bool IsWorking() = 0;                                                    // [3]
    virtual ComPtr<IDispatch> ImportDB(int32_t lApplicationHandle) = 0;              // [2]
    // Symbols is lent for the call under COM rules; an implementation that keeps it longer must
    // take its own reference.
    virtual bool ExportDB(IDispatch *Symbols, int32_t lApplicationHandle) = 0;       // [5]
    virtual ComPtr<IDispatch> ImportDBEx(int32_t lApplicationHandle, int32_t lFlags) = 0; // [6]
    virtual bool ExportDBEx(IDispatch *Symbols, int32_t lApplicationHandle, int32_t lFlags) = 0; // [7]
};
VELTRIX_DECLARE_INTERFACE(ICANdbTranslate, IDispatch, "{9A2B9FA0-E82B-43A9-9FB4-7DCF70BF157F}")

struct ICANdbFile : IDispatch
{
    virtual ComPtr<IDispatch> OpenFile(const QString &sDBCName) = 0;                 // [1]
    virtual bool IsLoading() = 0;                                                    // [2]
    virtual void QueryCommandStatus(int32_t ID, int32_t &Status) = 0;                // [3]
    virtual ComPtr<IDispatch> OpenFileEx(const QString &sDBCName, int32_t lFlags) = 0; // [4]
};
VELTRIX_DECLARE_INTERFACE(ICANdbFile, IDispatch, "{2757D9D7-335B-47C2-B7E0-E9C805914AAF}")

struct ICANdbImport : IDispatch
{
    // Dispids 2 and 3 match ICANdbFile's, but 1 returns nothing here and an object there, so a
    // dispid has a meaning only together with its interface.
    virtual void SetDBCFileName(const QString &sDBCName) = 0;                        // [1]
    virtual bool IsLoading() = 0;                                                    // [2]
    virtual void QueryCommandStatus(int32_t ID, int32_t &Status) = 0;                // [3]
};
VELTRIX_DECLARE_INTERFACE(ICANdbImport, IDispatch, "{9E00D1CF-80B0-4C3B-9BF3-FFF63C5F5699}")

struct ICANdbImportCommands : IDispatch
{
    virtual void ImportDBC() = 0;                                                    // [1]
};
VELTRIX_DECLARE_INTERFACE(ICANdbImportCommands, IDispatch, "{BEA9B031-1D3A-45A7-8BD3-50E8D1BD55D5}")

inline constexpr DISPID DISPID_ICANdbTranslate_ImportDB = 2;
inline constexpr DISPID DISPID_ICANdbTranslate_IsWorking = 3;
inline constexpr DISPID DISPID_ICANdbTranslate_ExportDB = 5;
inline constexpr DISPID DISPID_ICANdbTranslate_ImportDBEx = 6;
inline constexpr DISPID DISPID_ICANdbTranslate_ExportDBEx = 7;
inline constexpr DISPID DISPID_ICANdbFile_OpenFile = 1;
inline constexpr DISPID DISPID_ICANdbFile_IsLoading = 2;
inline constexpr DISPID DISPID_ICANdbFile_QueryCommandStatus = 3;
inline constexpr DISPID DISPID_ICANdbFile_OpenFileEx = 4;
inline constexpr DISPID DISPID_ICANdbImport_SetDBCFileName = 1;
inline constexpr DISPID DISPID_ICANdbImport_IsLoading = 2;
inline constexpr DISPID DISPID_ICANdbImport_QueryCommandStatus = 3;
inline constexpr DISPID DISPID_ICANdbImportCommands_ImportDBC = 1;

// In process only: the model behind a file object or window.
struct IDBCFileEx : IUnknown
{
    // A raw pointer holds no reference, so it does not keep the model alive as a ComPtr would; the
    // caller must not use it beyond the life of its owner.
    virtual dbc::TDBCFile *FileObjects() = 0;
};
VELTRIX_DECLARE_INTERFACE(IDBCFileEx, IUnknown, "{1BCFEA5F-9FE0-4E72-AD3D-4D3F56EF7754}")

// In process only: the document's selection kept with its project item.
struct ICANdbFileEx : IUnknown
{
    virtual bool StoreSelection(const QString &text) = 0;
    virtual bool LoadSelection(const QString &text) = 0;
    virtual int32_t ListConnections(QStringList &list) = 0;
};
VELTRIX_DECLARE_INTERFACE(ICANdbFileEx, IUnknown, "{7A5EB953-1D42-41DA-8CC2-BFC702CE1FEF}")

struct DbcAddIn6CoClass {
    CLSID clsid;
    const char *name;
    const char *progId;
};
// Each ProgID is the library name, a dot and the class name, so the three strings have to change
// together.
inline const DbcAddIn6CoClass DbcAddIn6CoClasses[] = {
    {CLSID_CANdbTranslate, "CANdbTranslate", "DbcAddIn6.CANdbTranslate"},
    {CLSID_CANdbImport, "CANdbImport", "DbcAddIn6.CANdbImport"},
    {CLSID_CANdbFile, "CANdbFile", "DbcAddIn6.CANdbFile"},
    {CLSID_DbcVTAddIn, "VTAddIn", "DbcAddIn6.VTAddIn"},
};

inline const TypeLib &DbcAddIn6TypeLib()
{
    // Built once, on the first call, and shared by later callers. IDBCFileEx and ICANdbFileEx are
    // left out of the list because they are for in-process use only.
    static const TypeLib lib(LIBID_DbcAddIn6, DbcAddIn6::LibraryName, DbcAddIn6::LibraryMajor, DbcAddIn6::LibraryMinor,
                             {{IID_ICANdbTranslate, "ICANdbTranslate"},
                              {IID_ICANdbFile, "ICANdbFile"},
                              {IID_ICANdbImport, "ICANdbImport"},
                              {IID_ICANdbImportCommands, "ICANdbImportCommands"}},
                             {});
    return lib;
}
