#pragma once

// The external tools dialog: edits a working copy of the host's tool list
// (title, program, arguments, initial folder, the two options), with the
// variables menus, and stores the copy in the host's list on OK after the
// new and changed tools passed their checks. Cancel changes nothing.

#include "packages/dialogs/DialogFrame.h"
#include "packages/dialogs/ToolVariables.h"
#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/HostPrivate.h"

class QListWidget;
class QMenu;
class TzentCheckBox;
class TzentEdit;
class TzentLabel;
struct IUserTool;
struct IUserTools;
struct IVTApplication;

class TToolsDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TToolsDialog(QWidget *parent = nullptr);
    ~TToolsDialog() override;
    void SetApplication(IVTApplication *app) { m_pApp = app; }

    QListWidget *ToolsListBox = nullptr;
    TzentButton *AddButton = nullptr;
    TzentButton *DeleteButton = nullptr;
    TzentButton *MoveUpButton = nullptr;
    TzentButton *MoveDownButton = nullptr;
    TzentEdit *TitleEdit = nullptr;
    TzentEdit *CommandEdit = nullptr;
    TzentButton *CommandBrowseButton = nullptr;
    TzentEdit *ArgsEdit = nullptr;
    TzentButton *ArgsButton = nullptr;
    TzentEdit *DirEdit = nullptr;
    TzentButton *DirButton = nullptr;
    TzentCheckBox *AskArgumentBox = nullptr;
    TzentCheckBox *MultipleInstancesCheckBox = nullptr;
    QMenu *ArgsPopup = nullptr;
    QMenu *DirPopup = nullptr;

    IUserTools *WorkingCopy() const { return m_pTools.get(); }
    IUserTool *CurrentTool() const { return m_pCurrentTool.get(); }

    void AddTool();
    void DeleteTool();
    void MoveTool(int delta);
    void Browse();
    // Inserts the variable of that number at the caret of the edit.
    void InsertVariable(TzentEdit *edit, int number);
    // The close query of OK: the checks, then the copy into the host's list.
    bool CloseQuery();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *buildMenu(const QVector<TToolVariableItem> &items, TzentEdit *edit, const char *name);
    void selectRow(int row);
    void toolSelected();
    void updateMoveButtons();
    void refreshRows();
    void commitEdits();
    bool checkTools();
    bool commandExists(const QString &command) const;

    IVTApplication *m_pApp = nullptr;
    ComPtr<IUserTools> m_pTools;
    ComPtr<IUserTool> m_pCurrentTool;
    bool m_bShown = false;
};

// True on OK, after the edited tools were stored; false on Cancel, without
// an application object, or when the host has no tools list.
bool ExternalToolsDialog(IVTApplication *app);
