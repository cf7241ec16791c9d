#pragma once

// The VBS macro manager: the global VBS macro files (never those of the open
// project) with a check mark for their enabled state, applied when the form
// closes however it is closed; adding files from disk and removing files
// that do not lie in the default macro folder (that folder's files come
// back at the next start).

#include "packages/dialogs/DialogFrame.h"
#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/MacrosPrivate.h"

#include <map>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class TzentLabel;
struct IVTApplication;

class TVBSMacrosDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TVBSMacrosDialog(QWidget *parent = nullptr);
    ~TVBSMacrosDialog() override;
    void SetApplication(IVTApplication *app) { m_pApp = app; }

    QListWidget *MacrosListBox = nullptr;
    QPlainTextEdit *MacroDescriptionMemo = nullptr;
    QGroupBox *LocationGroupBox = nullptr;
    TzentLabel *LocationLabel = nullptr;
    TzentButton *AddButton = nullptr;
    TzentButton *RemoveButton = nullptr;
    TzentButton *CloseButton = nullptr;

    // The default folder with a trailing "/"; empty when there is none.
    QString DefaultMacrosDir() const { return m_strDefaultVBSMacrosDir; }
    IVTVBSMacroFile *FileOf(QListWidgetItem *row) const;
    void FillList();
    void Add();
    void Remove();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidgetItem *appendRow(IVTVBSMacroFile *file);
    void rowSelected();
    void readDefaultFolder();
    void applyMarks();

    IVTApplication *m_pApp = nullptr;
    ComPtr<IVTVBSMacroFiles> m_pMacroFiles;
    QString m_strDefaultVBSMacrosDir;
    bool m_bShown = false;
    bool m_bApplied = false;
    std::map<QListWidgetItem *, ComPtr<IVTVBSMacroFile>> m_rows;   // each entry holds its file
};

// -1 when closed with the Close button, else 0; 0 without an application
// object or when it has no VBS macro list.
int32_t VBSMacroManagerDialog(IVTApplication *app);
