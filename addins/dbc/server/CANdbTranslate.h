#pragma once
// TCANdbTranslate (class CANdbTranslate): the symbol editor's import and
// export of DBC files through the DBC window as a modal dialog.

#include "addins/dbc/core/File_Impl.h"
#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/DbcAddIn6.h"

#include <functional>
#include <memory>

enum class TCANdbDialogKind { Import, Export };

// The symbol editor's language setting as a language number: 0 the user's
// interface language, 7 German, anything else English.
int SymbolEditorLanguage();

class TCANdbTranslate final : public TAutoObjectEx<ICANdbTranslate, IDBCFileEx>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ICANdbTranslate")
    Q_CLASSINFO("DispId:IsWorking", "3")
    Q_CLASSINFO("DispId:ImportDB", "2")
    Q_CLASSINFO("DispId:ExportDB", "5")
    Q_CLASSINFO("DispId:ImportDBEx", "6")
    Q_CLASSINFO("DispId:ExportDBEx", "7")
    Q_PROPERTY(bool IsWorking READ IsWorking)

public:
    TCANdbTranslate();
    ~TCANdbTranslate() override;

    bool IsWorking() override;
    Q_INVOKABLE ComPtr<IDispatch> ImportDB(int32_t lApplicationHandle) override;
    Q_INVOKABLE bool ExportDB(IDispatch *Symbols, int32_t lApplicationHandle) override;
    Q_INVOKABLE ComPtr<IDispatch> ImportDBEx(int32_t lApplicationHandle, int32_t lFlags) override;
    Q_INVOKABLE bool ExportDBEx(IDispatch *Symbols, int32_t lApplicationHandle, int32_t lFlags) override;
    dbc::TDBCFile *FileObjects() override { return m_file.get(); }

    // The modal dialog: true when the user imported or exported. The
    // window's module sets it; tests put a presenter in its place.
    using TDialogRunner = std::function<bool(dbc::TDBCFile &file, TCANdbDialogKind kind, int32_t ownerHandle)>;
    static TDialogRunner SetDialogRunner(TDialogRunner runner);

private:
    std::unique_ptr<dbc::TDBCFile> m_file;
};
