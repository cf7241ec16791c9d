/*
 * Builds a main window from menus, a read-only text pane and a status bar label, and passes its
 * commands on to the application object. The object name of each command's QAction is the key by
 * which applyTexts finds its text, so a language change renews the texts and keeps the actions.
 * The updater exists from FinalizeInitialization until CleanUp; outside that span the pointer is
 * null, and the code that uses it tests for this. Closing runs through closeEvent, which asks
 * CloseQuery before it announces the shutdown.
 */
#include "veltrix/app/FrmMinimalMain.h"

#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/WindowUpdater.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>

#include <cstdio>

namespace {

// Being a function-local static, the factory is made on first use and can be set before a window
// exists. While it is empty, FinalizeInitialization passes a null runner to the updater.
std::function<std::shared_ptr<IUpdaterRunner>()> &runnerFactory()
{
    static std::function<std::shared_ptr<IUpdaterRunner>()> factory;
    return factory;
}

// Shared by all windows of the process. While it is empty, chooseFile falls back to Qt's own file
// dialog.
TFrmMinimalMain::TFileChooser &fileChooser()
{
    static TFrmMinimalMain::TFileChooser chooser;
    return chooser;
}

// The commands of the window with their texts; the object name is the command name.
struct TCommand {
    // Must match the name given to addCommand exactly: applyTexts compares the two, and an action
    // without a matching row keeps an empty text.
    const char *name;
    // Points to the resource rather than to a finished string, so that each applyTexts call looks
    // the text up anew.
    const TResStringRec *text;
};
const TCommand kCommands[] = {
    {"FileNewProject", &App_NewProject},         {"ProjectOpen", &Main_ProjectOpen},
    {"ProjectNewAssistant", &Main_ProjectNewAssistant}, {"FileOpen", &Main_FileOpen},
    {"FileSaveProject", &Main_ProjectSave},      {"FileCloseProject", &Main_ProjectClose},
    {"FileExit", &Main_FileExit},                {"HelpCheckForUpdates", &Main_HelpCheckForUpdates},
    {"LanguageEnglish", &Main_LanguageEnglish},  {"LanguageGerman", &Main_LanguageGerman},
};

} // namespace

// The factory is read when FinalizeInitialization runs, so it has to be set before that; a later
// change does not reach an updater already made.
void TFrmMinimalMain::SetUpdaterRunnerFactory(std::function<std::shared_ptr<IUpdaterRunner>()> factory)
{
    runnerFactory() = std::move(factory);
}

// Consulted on each open command, so a change takes effect at once, and an empty function brings
// the dialog back.
void TFrmMinimalMain::SetFileChooser(TFileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

TFrmMinimalMain::TFrmMinimalMain(TApplication *app) : m_app(app)
{
    setObjectName(QStringLiteral("MainForm"));
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName(QStringLiteral("Output"));
    m_output->setReadOnly(true);
    setCentralWidget(m_output);
    m_updateLabel = new QLabel(this);
    m_updateLabel->setObjectName(QStringLiteral("UpdateLabel"));
    m_updateLabel->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse events are routed through eventFilter.
    m_updateLabel->installEventFilter(this);
    m_updateLabel->hide();
    statusBar()->addPermanentWidget(m_updateLabel);

    // The menus are made without titles, which applyTexts fills in.
    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->addAction(addCommand(QStringLiteral("FileNewProject"), &TFrmMinimalMain::FileNewProject));
    m_fileMenu->addAction(addCommand(QStringLiteral("ProjectNewAssistant"), &TFrmMinimalMain::ProjectNewAssistantExecute));
    m_fileMenu->addAction(addCommand(QStringLiteral("ProjectOpen"), &TFrmMinimalMain::ProjectOpenExecute));
    m_fileMenu->addAction(addCommand(QStringLiteral("FileOpen"), &TFrmMinimalMain::FileOpenExecute));
    m_fileMenu->addAction(addCommand(QStringLiteral("FileSaveProject"), &TFrmMinimalMain::FileSaveProject));
    m_fileMenu->addAction(addCommand(QStringLiteral("FileCloseProject"), &TFrmMinimalMain::FileCloseProject));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(addCommand(QStringLiteral("FileExit"), &TFrmMinimalMain::FileExit));
    m_languageMenu = menuBar()->addMenu(QString());
    m_languageMenu->addAction(addCommand(QStringLiteral("LanguageEnglish"), &TFrmMinimalMain::LanguageEnglish));
    m_languageMenu->addAction(addCommand(QStringLiteral("LanguageGerman"), &TFrmMinimalMain::LanguageGerman));
    m_helpMenu = menuBar()->addMenu(QString());
    m_helpMenu->addAction(addCommand(QStringLiteral("HelpCheckForUpdates"), &TFrmMinimalMain::HelpCheckForUpdates));
    // Has to follow the creation of all three menus, whose pointers applyTexts uses unchecked. It
    // also reaches UpdateTitle, so m_app must already be able to answer ActiveProject here.
    applyTexts();
    resize(900, 600);
}

// If CleanUp was not called, m_updater is still destroyed before the label it works with: members
// go first, then the QWidget base deletes the child widgets.
TFrmMinimalMain::~TFrmMinimalMain() = default;

QAction *TFrmMinimalMain::addCommand(const QString &name, void (TFrmMinimalMain::*slot)())
{
    auto *action = new QAction(this);
    action->setObjectName(name);
    // Numbers the actions from 1 in the order of creation: FileNewProject gets 1, LanguageEnglish
    // 8. Inserting a command earlier shifts the numbers of those after it.
    action->setData(int(m_actions.size()) + 1);
    connect(action, &QAction::triggered, this, slot);
    ICommandSource::RememberDefaultShortcut(action);
    m_actions << action;
    return action;
}

void TFrmMinimalMain::applyTexts()
{
    for (QAction *a : m_actions)
        for (const TCommand &c : kCommands)
            if (a->objectName() == QLatin1String(c.name))
                a->setText(ZentGetResourceString(*c.text));
    m_fileMenu->setTitle(ZentGetResourceString(Main_MenuFile));
    m_languageMenu->setTitle(ZentGetResourceString(Main_MenuLanguage));
    m_helpMenu->setTitle(ZentGetResourceString(Main_MenuHelp));
    // The label's text is renewed only while it shows an available update; in other states it is
    // left as it is.
    if (m_updater && m_updater->State() == usUpdateAvailable && m_updateLabel->isVisible())
        m_updateLabel->setText(ZentGetResourceString(Updater_UpdateAvailable));
    UpdateTitle();
}

void TFrmMinimalMain::TranslationChanged()
{
    applyTexts();
}

void TFrmMinimalMain::FinalizeInitialization()
{
    // The update check starts with the window, as it shows its answer here.
    m_updater = MakeWindowUpdater(m_app->Settings(), m_updateLabel, statusBar(), runnerFactory() ? runnerFactory()() : nullptr);
}

void TFrmMinimalMain::CleanUp()
{
    // A running check is waited for here, while the window it reports to exists.
    m_updater.reset();
}

// With a project "Demo" and a caption "Main" the title reads "Demo - Main"; without an active
// project it is the caption alone.
void TFrmMinimalMain::UpdateTitle()
{
    QString title = ZentGetResourceString(Main_Caption);
    if (TProject *p = m_app->ActiveProject())
        title = p->name() + QStringLiteral(" - ") + title;
    setWindowTitle(title);
}

void TFrmMinimalMain::PrintOutput(const QString &text, int type)
{
    // Indexed by type: 2 and 3 get a prefix, and any value outside 1 to 3, such as 0 or 7, is
    // treated as 1 and printed plain.
    static const char *const kPrefix[] = {"", "", "Warning: ", "Error: "};
    m_output->appendPlainText(QString::fromLatin1(kPrefix[type >= 1 && type <= 3 ? type : 1]) + text);
    // This window has no output window to dock; a script that started the
    // program with "-ex" sees the warnings and errors on standard error.
    if (type == 2 || type == 3)
        std::fprintf(stderr, "Veltrix: %s: %s\n", type == 3 ? "error" : "warning", qPrintable(text));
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
    // The type test comes first because the static_cast below is valid only for this event class.
    if (e->type() == TAppMessageEvent::eventType()) {
        m_app->HandleAppMessage(*static_cast<TAppMessageEvent *>(e));
        return true;
    }
    return QMainWindow::event(e);
}

bool TFrmMinimalMain::eventFilter(QObject *watched, QEvent *e)
{
    // The button is not examined, so releasing any of them counts as a click. Without an updater
    // the event takes its normal way.
    if (watched == m_updateLabel && e->type() == QEvent::MouseButtonRelease && m_updater) {
        m_updater->OnStatusBarLabelClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void TFrmMinimalMain::closeEvent(QCloseEvent *e)
{
    if (!CloseQuery()) {
        e->ignore();
        return;
    }
    // Set after the question and before the event is fired: a refused close leaves the state
    // untouched, and handlers of the shutdown event already find the closing state.
    AppStateSet(asMainWindowClosing);
    TAppEvents::FireOn(evOnApplicationShutDown);
    e->accept();
}

bool TFrmMinimalMain::CloseQuery()
{
    // The order matters: in a forced termination SaveModified is not reached, so no question can
    // hold up the end.
    return AppStateHas(asForcedTermination) || m_app->SaveModified();
}

void TFrmMinimalMain::FileExit()
{
    // Quit reports a refusal by throwing, and the exception has to end here because Qt does not
    // support exceptions passing through its signal delivery.
    try {
        m_app->Quit();
    } catch (const EAppError &) {
        // The user kept unsaved changes: the program stays.
    }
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

namespace {
QString chooseFile(QWidget *parent, const QString &filter)
{
    // The chooser receives only the filter. FileOpenExecute passes an empty one, which in Qt's
    // dialog means no restriction on file types.
    if (fileChooser())
        return fileChooser()(filter);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}
} // namespace

void TFrmMinimalMain::ProjectOpenExecute()
{
    const QString file = chooseFile(this, ZentGetResourceString(Main_ProjectFilter));
    if (!file.isEmpty())
        m_app->OpenProject(file);
}

void TFrmMinimalMain::FileOpenExecute()
{
    const QString file = chooseFile(this, QString());
    if (file.isEmpty())
        return;
    QString error;
    // A failure is printed only when it came with a text; one with an empty error stays silent.
    if (!m_app->OpenDocumentFile(file, &error) && !error.isEmpty())
        PrintOutput(error, 3);
}

void TFrmMinimalMain::ProjectNewAssistantExecute()
{
    // The assistant is one of the dialog packages; until they exist the user
    // is told so and the plain new project is the way.
    QString name = ZentGetResourceString(Main_ProjectNewAssistant);
    // Turns a menu text into a plain name for the message: "&Wizard..." becomes "Wizard".
    name.remove(u'&');
    if (name.endsWith(QLatin1String("...")))
        name.chop(3);
    TApplication::ShowMessage(TMsgKind::Information, QString(), ZentFormat(App_FeatureNotAvailableFmt, {name}));
}

void TFrmMinimalMain::HelpCheckForUpdates()
{
    if (m_updater)
        m_updater->UserCheckNow();
}

void TFrmMinimalMain::LanguageEnglish()
{
    m_app->SetLanguage(QStringLiteral("enu"));
}

void TFrmMinimalMain::LanguageGerman()
{
    m_app->SetLanguage(QStringLiteral("deu"));
}
