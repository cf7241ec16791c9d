#pragma once
// TCANdbFile (class CANdbFile): a DBC file by name for the symbol editor,
// and the document object of DBC documents in the main program, which hands
// the host the document's symbols (ISymbols) and keeps the ticked messages
// with the project's file item ("SelectedIDs").

#include "addins/dbc/core/File_Impl.h"
#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/DbcAddIn6.h"
#include "typelibs/VTCommands.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Extensibility.h"

#include <memory>

enum TCallerType { ctHost, ctEditor };

class TCANdbFile final
    : public TAutoObjectEx<ICANdbFile, ICANdbFileEx, IDBCFileEx, IVTToolDocument, IFileCommands>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ICANdbFile")
    Q_CLASSINFO("DispId:OpenFile", "1")
    Q_CLASSINFO("DispId:IsLoading", "2")
    Q_CLASSINFO("DispId:OpenFileEx", "4")

public:
    TCANdbFile();
    ~TCANdbFile() override;

    // ISymbols is answered with the Symbols property's object.
    HRESULT QueryInterface(const IID &iid, void **object) override;

    // --- ICANdbFile (the symbol editor) ---
    // A parse error fails (EOleSysError with the file, line and column)
    // rather than handing out what was read as if it were the file.
    Q_INVOKABLE ComPtr<IDispatch> OpenFile(const QString &sDBCName) override;
    Q_INVOKABLE bool IsLoading() override;
    void QueryCommandStatus(int32_t ID, int32_t &Status) override;
    Q_INVOKABLE ComPtr<IDispatch> OpenFileEx(const QString &sDBCName, int32_t lFlags) override;

    // --- ICANdbFileEx, IDBCFileEx ---
    bool StoreSelection(const QString &text) override;
    bool LoadSelection(const QString &text) override;
    int32_t ListConnections(QStringList &list) override;
    dbc::TDBCFile *FileObjects() override;

    // --- IVTToolDocument (the main program) ---
    void OnDocumentCreate(IVTDocument *pDoc) override;
    void OnDocumentDestroy() override;
    void OnSave(IVTStream *pStream) override;
    bool OnLoad(IVTStream *pStream) override;

    // --- IFileCommands: only Apply ---
    HRESULT QueryFileCommandEnabled(int32_t nCommand, bool &bEnabled) override;
    HRESULT Apply(bool &bSucceeded) override;
    HRESULT Save() override { return E_NOTIMPL; }
    HRESULT Import() override { return E_NOTIMPL; }
    HRESULT Export() override { return E_NOTIMPL; }
    HRESULT Print() override { return E_NOTIMPL; }

    // The document's symbols: the selected messages titled after the
    // project item; null without a project item.
    ComPtr<ISymbols> Symbols();

    const QString &FullName() const { return m_strFullName; }
    const QString &FileName() const { return m_strFileName; }
    TCallerType Caller() const { return m_eCaller; }
    IVTApplication *HostApplication() const { return m_iApp.get(); }
    IVTDocument *HostDocument() const { return m_iDocument.get(); }

private:
    ComPtr<VTFile> findProjectFile() const;
    void setNames(const QString &fullName);
    // The parse error's output line waits for the host to name the file.
    void writePendingOutput();
    bool m_outputPending = false;

    QString m_strFullName;
    QString m_strFileName;
    std::unique_ptr<dbc::TDBCFile> m_dbcFile;
    ComPtr<IVTDocument> m_iDocument;
    ComPtr<IVTApplication> m_iApp;
    ComPtr<VTFile> m_iVTFile;
    TCallerType m_eCaller = ctEditor;
};

// The project's file item of a document path, or null.
ComPtr<VTFile> DbcProjectFileOf(IVTApplication *app, const QString &fullName);
// "SelectedIDs" of an item; false when it has none.
bool DbcReadSelectedIDs(VTFile *file, QString &value);
