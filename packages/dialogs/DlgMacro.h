#pragma once

// The macro dialog: the parameterless Subs of one enabled VBS macro file to
// run, open for editing or extend, and the creation of a new macro file.
// Each file entry keeps its file object, so two files of one name stay
// apart, and a run is queued for the chosen file's own Sub, never for a
// command that merely has the same name.

#include "packages/dialogs/DialogFrame.h"
#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/CommandsPrivate.h"
#include "typelibs/Veltrix6/MacrosPrivate.h"

#include <functional>
#include <vector>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class TzentEdit;
struct IVTApplication;

class TMacroDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TMacroDialog(QWidget *parent = nullptr);
    ~TMacroDialog() override;
    void SetApplication(IVTApplication *app) { m_pApp = app; }

    // The simple combo: the edit over the always open list of macro names.
    TzentEdit *MacroNameEdit = nullptr;
    QListWidget *MacroComboBox = nullptr;
    QComboBox *FileComboBox = nullptr;
    QPlainTextEdit *DescriptionMemo = nullptr;
    TzentButton *RunButton = nullptr;
    TzentButton *EditButton = nullptr;
    TzentButton *NewFileButton = nullptr;
    TzentButton *CloseButton = nullptr;

    void FillFileList();
    void Run();
    void Edit();
    void NewFile();
    // The file of the chosen entry; null when none is chosen.
    IVTVBSMacroFile *ChosenFile() const;
    // The run that Run asked for, to be started after the dialog closed;
    // empty when none. A missing file or Sub then gives a message.
    std::function<void()> QueuedRun() const { return m_queuedRun; }

    // The file chosen last, kept from call to call while the package is loaded.
    static QString LastSelectedFile();
    static void ClearLastSelectedFile();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fileChanged();
    void fillMacroList();
    void showDescription();
    void nameEdited(const QString &text);
    int selectedMacro() const;   // -1 none

    IVTApplication *m_pApp = nullptr;
    ComPtr<IVTVBSMacroFiles> m_pMacroFiles;
    ComPtr<ICommands> m_pCurrentCommands;
    std::vector<ComPtr<IVTVBSMacroFile>> m_files;     // one per file entry
    std::vector<ComPtr<ICommand>> m_commands;         // one per macro entry
    bool m_fRunning = false;
    bool m_bShown = false;
    std::function<void()> m_queuedRun;
};

// Without an application object, or when it has no VBS macro list, nothing.
void MacroDialog(IVTApplication *app);
