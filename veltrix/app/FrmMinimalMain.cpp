#include "veltrix/app/FrmMinimalMain.h"

#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>

TFrmMinimalMain::TFrmMinimalMain(TApplication *app) : m_app(app)
{
    setObjectName(QStringLiteral("MainForm"));
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName(QStringLiteral("Output"));
    m_output->setReadOnly(true);
    setCentralWidget(m_output);
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(addCommand(QStringLiteral("FileNewProject"), ZentGetResourceString(App_NewProject),
                               &TFrmMinimalMain::FileNewProject));
    file->addAction(addCommand(QStringLiteral("FileSaveProject"), QStringLiteral("&Save Project"),
                               &TFrmMinimalMain::FileSaveProject));
    file->addAction(addCommand(QStringLiteral("FileCloseProject"), QStringLiteral("&Close Project"),
                               &TFrmMinimalMain::FileCloseProject));
    file->addSeparator();
    file->addAction(addCommand(QStringLiteral("FileExit"), ZentGetResourceString(Main_FileExit), &TFrmMinimalMain::FileExit));
    resize(900, 600);
    UpdateTitle();
}

TFrmMinimalMain::~TFrmMinimalMain() = default;

QAction *TFrmMinimalMain::addCommand(const QString &name, const QString &caption, void (TFrmMinimalMain::*slot)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setData(int(m_actions.size()) + 1);
    connect(action, &QAction::triggered, this, slot);
    m_actions << action;
    return action;
}

void TFrmMinimalMain::UpdateTitle()
{
    QString title = ZentGetResourceString(Main_Caption);
    if (TProject *p = m_app->ActiveProject())
        title = p->name() + QStringLiteral(" - ") + title;
    setWindowTitle(title);
}

void TFrmMinimalMain::PrintOutput(const QString &text, int type)
{
    static const char *const kPrefix[] = {"", "", "Warning: ", "Error: "};
    m_output->appendPlainText(QString::fromLatin1(kPrefix[type >= 1 && type <= 3 ? type : 1]) + text);
}

void TFrmMinimalMain::PrintMacroOutput(const QString &text)
{
    m_output->appendPlainText(text);
}

QString TFrmMinimalMain::OutputText() const
{
    return m_output->toPlainText();
}

bool TFrmMinimalMain::event(QEvent *e)
{
    if (e->type() == TAppMessageEvent::eventType()) {
        m_app->HandleAppMessage(*static_cast<TAppMessageEvent *>(e));
        return true;
    }
    return QMainWindow::event(e);
}

void TFrmMinimalMain::closeEvent(QCloseEvent *e)
{
    if (!CloseQuery()) {
        e->ignore();
        return;
    }
    AppStateSet(asMainWindowClosing);
    TAppEvents::FireOn(evOnApplicationShutDown);
    e->accept();
}

void TFrmMinimalMain::FileExit()
{
    m_app->Quit();
}

void TFrmMinimalMain::FileNewProject()
{
    m_app->NewProject(QString(), QString());
}

void TFrmMinimalMain::FileSaveProject()
{
    if (TProject *p = m_app->ActiveProject())
        p->save();
}

void TFrmMinimalMain::FileCloseProject()
{
    m_app->CloseProject(3 /* vtSaveChangesPrompt */);
}
