#pragma once

// The add-in manager: the add-ins of the host's list with a check mark for
// switching each on or off (applied by Apply and OK), registration of
// further add-in modules and removal (both at once, however the dialog is
// closed).

#include "packages/dialogs/DialogFrame.h"
#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/AddIns.h"

#include <map>

class QGroupBox;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TzentLabel;
struct IAddIns;
struct IVTAddIn;
struct IVTAddIns;
struct IVTApplication;

class TAddInManagerDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TAddInManagerDialog(QWidget *parent = nullptr);
    ~TAddInManagerDialog() override;
    void SetApplication(IVTApplication *app) { m_pApp = app; }

    QTreeWidget *AddInsListView = nullptr;
    QPlainTextEdit *DescriptionMemo = nullptr;
    QGroupBox *LocationGroupBox = nullptr;
    TzentLabel *LocationLabel = nullptr;
    TzentButton *AddButton = nullptr;
    TzentButton *RemoveButton = nullptr;
    TzentButton *ApplyButton = nullptr;

    // The add-in of a row.
    IVTAddIn *AddInOf(QTreeWidgetItem *row) const;
    void FillList();
    void Add();
    void Remove();
    void Apply();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTreeWidgetItem *appendRow(IVTAddIn *addIn, bool select);
    void updateStatuses();
    void rowSelected();
    void listChanged();
    void setButtonsEnabled(bool on);
    ComPtr<IVTAddIns> addIns() const;
    ComPtr<IAddIns> privateAddIns() const;

    IVTApplication *m_pApp = nullptr;
    bool m_bShown = false;
    bool m_bFilling = false;
    QString m_location;
    std::map<QTreeWidgetItem *, ComPtr<IVTAddIn>> m_rows;   // each row holds its add-in
};

// True when the dialog was closed with OK; false without an application object.
bool AddInManagerDialog(IVTApplication *app);
