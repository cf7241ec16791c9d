// The stand-in main window: a title, a File menu with the commands the core
// already has, and an output pane. It hands application messages to the
// application object and asks it before closing.
#pragma once

#include "veltrix/app/MainWindowIntf.h"

#include <QMainWindow>

class QPlainTextEdit;
class TApplication;

class TFrmMinimalMain : public QMainWindow, public IMainWindow
{
    Q_OBJECT
public:
    explicit TFrmMinimalMain(TApplication *app);
    ~TFrmMinimalMain() override;

    QWidget *Widget() override { return this; }
    QList<QAction *> CommandActions() const override { return m_actions; }
    void UpdateTitle() override;
    bool HasOutput() const override { return true; }
    void PrintOutput(const QString &text, int type) override;
    void PrintMacroOutput(const QString &text) override;
    QString OutputText() const;

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    TApplication *m_app;
    QPlainTextEdit *m_output;
    QList<QAction *> m_actions;
    QAction *addCommand(const QString &name, const QString &caption, void (TFrmMinimalMain::*slot)());
    void FileExit();
    void FileNewProject();
    void FileCloseProject();
    void FileSaveProject();
};
