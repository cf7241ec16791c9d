// The stand-in main window: a title, File and Help menus with the commands
// the core already has, a language menu, an output pane and a status bar
// with the update check's label. It hands application messages to the
// application object and asks it before closing.
#pragma once

#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/Updater.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class TApplication;

class TFrmMinimalMain : public QMainWindow, public IMainWindow
{
    Q_OBJECT
public:
    explicit TFrmMinimalMain(TApplication *app);
    ~TFrmMinimalMain() override;

    // How the update check runs its service program (tests hand in a fake).
    static void SetUpdaterRunnerFactory(std::function<std::shared_ptr<IUpdaterRunner>()> factory);
    // Picks a file for the open dialogs; the default asks the user. An empty
    // answer is a cancel.
    using TFileChooser = std::function<QString(const QString &filter)>;
    static void SetFileChooser(TFileChooser chooser);

    QWidget *Widget() override { return this; }
    QList<QAction *> CommandActions() const override { return m_actions; }
    void FinalizeInitialization() override;
    void UpdateTitle() override;
    bool HasOutput() const override { return true; }
    void PrintOutput(const QString &text, int type) override;
    void PrintMacroOutput(const QString &text) override;
    void ProjectOpenExecute() override;
    void FileOpenExecute() override;
    void ProjectNewExecute() override { FileNewProject(); }
    void ProjectNewAssistantExecute() override;
    void TranslationChanged() override;
    void CleanUp() override;
    // Modified work is asked about before the window closes (not when the
    // program is being terminated).
    bool CloseQuery() override;
    QString OutputText() const;
    TUpdater *Updater() const { return m_updater.get(); }
    QLabel *UpdateLabel() const { return m_updateLabel; }

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    TApplication *m_app;
    QPlainTextEdit *m_output;
    QLabel *m_updateLabel;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_languageMenu = nullptr;
    QList<QAction *> m_actions;
    std::unique_ptr<TUpdater> m_updater;
    QAction *addCommand(const QString &name, void (TFrmMinimalMain::*slot)());
    void applyTexts();
    void FileExit();
    void FileNewProject();
    void FileCloseProject();
    void FileSaveProject();
    void HelpCheckForUpdates();
    void LanguageEnglish();
    void LanguageGerman();
};
