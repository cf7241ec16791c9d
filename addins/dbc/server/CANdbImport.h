#pragma once
// TCANdbImport (class CANdbImport): the DBC window as the host sees it. It
// owns the form until the host takes the widget (IVTControlWidget); in
// document mode it lists the document's model and applies the file to the
// active project.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/DbcAddIn6.h"
#include "typelibs/VTCommands.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/ControlWidget.h"
#include "typelibs/Veltrix6/Extensibility.h"

#include "addins/dbc/ui/CANdbForm.h"

#include <QPointer>


// The answers of the host's add-to-project question.
enum TAddToProjectAnswer { apCopy = 6, apInPlace = 7 };

class TCANdbImport final
    : public TAutoObjectEx<ICANdbImport, IVTToolWindow, IVTControlWidget, IFileCommands>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ICANdbImport")
    Q_CLASSINFO("DispId:SetDBCFileName", "1")
    Q_CLASSINFO("DispId:IsLoading", "2")

public:
    TCANdbImport();
    ~TCANdbImport() override;

    // --- ICANdbImport ---
    Q_INVOKABLE void SetDBCFileName(const QString &sDBCName) override;
    Q_INVOKABLE bool IsLoading() override;
    void QueryCommandStatus(int32_t ID, int32_t &Status) override { Status = ID == 0 ? 1 : 0; }

    // --- IVTToolWindow ---
    bool OnWindowCreate(IVTWindow *pWnd) override;
    void OnWindowDestroy() override;
    QString QueryHelpFile() override;
    int32_t QueryHelpContext() override { return 20000; }

    // --- IVTControlWidget ---
    QWidget *Widget() override;

    // --- IFileCommands: only Apply ---
    HRESULT QueryFileCommandEnabled(int32_t nCommand, bool &bEnabled) override;
    HRESULT Apply(bool &bSucceeded) override;
    HRESULT Save() override { return E_NOTIMPL; }
    HRESULT Import() override { return E_NOTIMPL; }
    HRESULT Export() override { return E_NOTIMPL; }
    HRESULT Print() override { return E_NOTIMPL; }

    // Apply in document mode; true when the file already was a project item.
    bool ApplyToProject();

    // The host's add-to-project question (answers 6 copy, 7 in place).
    using TAddToProjectQuestion = std::function<int()>;
    static void SetAddToProjectQuestion(TAddToProjectQuestion question);

    TCANdbForm *Form() const { return m_form.data(); }

private:
    void storeSelection();
    // A new document's file, chosen in its window, becomes the document's name.
    void takeFileName(const QString &name);
    bool addToProject(IDispatch *project, const QString &path);
    // Copies the document into the project folder; false after a message.
    // Whether the document's file lies in the project's folder.
    bool liesInProjectFolder(IDispatch *project) const;
    bool copyIntoProjectFolder(IDispatch *project, QString &target);

    QPointer<TCANdbForm> m_form;
    // The same form as a plain widget, for the destructor: the host releases
    // this object from a child of the form while the form is destroyed, when
    // it is no longer a TCANdbForm and may be asked only as a widget.
    QPointer<QWidget> m_widget;
    ComPtr<IVTApplication> m_iApp;
    ComPtr<IVTDocument> m_iDocument;
    ComPtr<IVTWindow> m_iWnd;
    ComPtr<ICANdbFile> m_iFileDoc;
    ComPtr<ICANdbFileEx> m_iFileDocEx;
    ComPtr<IDBCFileEx> m_iInternDBC;
    QString m_strFullName;
};
