// The application's commands and deferred work: finding the command actions
// of the main window, the add-ins and the other command sources, running a
// command by name on the main thread, key bindings, the messages posted to
// the application and the output messages kept until a window shows them.
#include "veltrix/app/App.h"

#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/MacrosPrivate.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/KeyboardMapIntf.h"
#include "veltrix/app/UserTools.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

QAction *TApplication::FindCommandAction(const QString &name) const
{
    if (m_pMainWnd)
        if (QAction *a = ICommandSource::FindByName(m_pMainWnd->CommandActions(), name))
            return a;
    for (const ICommandSource *source : m_commandSources) {
        if (!source)
            continue;
        // The user tools also answer to the names of earlier builds ("ExternalTool1").
        QAction *a = source == m_UserTools ? m_UserTools->FindAction(name)
                                           : ICommandSource::FindByName(source->CommandActions(), name);
        if (a)
            return a;
    }
    return nullptr;
}

QList<QAction *> TApplication::AllCommandActions() const
{
    QList<QAction *> all = m_pMainWnd ? m_pMainWnd->CommandActions() : QList<QAction *>();
    for (const ICommandSource *source : m_commandSources)
        if (source)
            all += source->CommandActions();
    return all;
}

QAction *TApplication::FindCommandAction(int commandId) const
{
    if (m_pMainWnd)
        if (QAction *a = ICommandSource::FindById(m_pMainWnd->CommandActions(), commandId))
            return a;
    for (const ICommandSource *source : m_commandSources)
        if (source)
            if (QAction *a = ICommandSource::FindById(source->CommandActions(), commandId))
                return a;
    return nullptr;
}

void TApplication::ResetAllActionShortcuts()
{
    platform::MainThread::run([this] {
        if (m_pMainWnd)
            m_pMainWnd->ResetAllActionShortcuts();
        // The add-ins keep the keys they registered.
        for (TCommandSourceKind k : {csExternalTools, csVBSMacros})
            if (m_commandSources[k])
                m_commandSources[k]->ResetAllActionShortcuts();
    });
}

void TApplication::SetCommandSource(TCommandSourceKind kind, ICommandSource *source)
{
    m_commandSources[kind] = source;
    if (kind == csVBSMacros)
        m_pVBSMacros = dynamic_cast<IVBSMacroList *>(source);
}

void TApplication::SetVBSMacroList(IVBSMacroList *list)
{
    m_commandSources[csVBSMacros] = list;
    m_pVBSMacros = list;
}

void TApplication::ExecuteCommand(const QString &szCommandName, const Variant &vParameter)
{
    // An omitted parameter (empty, null or missing) asks for the command itself.
    const Variant given = vParameter.dereferenced();
    QVariant parameter;
    if (!given.isEmpty() && !given.isNull() && !given.isMissing())
        parameter = given.vt() == VT_BSTR ? QVariant(given.toString()) : QVariant(given.toDouble());
    std::exception_ptr failure;
    platform::MainThread::run([&] {
        try {
            executeCommandOnMainThread(szCommandName, parameter);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

void TApplication::executeCommandOnMainThread(const QString &name, const QVariant &parameter)
{
    // A name that matches nothing runs nothing and is no failure: a macro
    // written for a program with more add-ins or macro files runs on here.
    const QString paramText = parameter.isValid() ? parameter.toString() : QString();
    if (!paramText.isEmpty()) {
        // Only VBS macro procedures take a parameter, never a menu command.
        if (m_pVBSMacros)
            m_pVBSMacros->RunProcedure(name, paramText);
        return;
    }
    if (QAction *action = FindCommandAction(name)) {
        // An add-in command's failure reaches the caller.
        if (auto *addInAction = dynamic_cast<TAddInAction *>(action))
            addInAction->Execute();
        else
            action->trigger();
        return;
    }
    if (m_pMainWnd)
        m_pMainWnd->StartStandardMacro(name);
}

void TApplication::AddKeybinding(const QString &szKey, const QString &szCommandName)
{
    platform::MainThread::run([&] {
        // An unknown command or a key text that is no shortcut binds nothing.
        QAction *action = FindCommandAction(szCommandName);
        const QKeySequence key = QKeySequence::fromString(szKey, QKeySequence::PortableText);
        if (!action || key.isEmpty() || key[0].key() == Qt::Key_unknown)
            return;
        ICommandSource::RememberDefaultShortcut(action);
        action->setShortcut(key);
        // The keyboard map keeps the binding, and an id for it, between runs.
        if (TAppObjects::IsRegistered(TAppObjectKind::KeyboardMap))
            if (ComPtr<IKeyboardMap> map = TAppObjects::As<IKeyboardMap>(TAppObjectKind::KeyboardMap))
                map->UpdateFromAction(action);
    });
}

int TApplication::GetCommandShortcut(const QString &szCommandName)
{
    QAction *action = FindCommandAction(szCommandName);
    if (!action || action->shortcut().isEmpty())
        return 0;
    return action->shortcut()[0].toCombined();
}

void TApplication::postAppMessage(TAppMessage message, qintptr wParam, qintptr lParam)
{
    if (m_pMainWnd)
        QCoreApplication::postEvent(m_pMainWnd->Widget(), new TAppMessageEvent(message, wParam, lParam));
}

void TApplication::AsyncSelectObject(ComPtr<ISelectableItem> item)
{
    if (!item)
        return;
    qintptr key = 0;
    {
        QMutexLocker lock(&m_queueLock);
        key = ++m_nextSelection;
        m_pendingSelections.insert(key, std::move(item));
    }
    postAppMessage(amAsyncSelectObject, 0, key);
}

void TApplication::AsyncOpenProject(const QString &fileName)
{
    {
        QMutexLocker lock(&m_queueLock);
        m_strAsyncOpenProject = fileName;
    }
    postAppMessage(amAsyncOpenProject);
}

void TApplication::AsyncExecuteCommand(const QString &command)
{
    {
        QMutexLocker lock(&m_queueLock);
        m_ExecuteCommandQueue.enqueue(command);
    }
    postAppMessage(amAsyncExecuteCommand);
}

void TApplication::DoAsyncOpenProject()
{
    QString name;
    {
        QMutexLocker lock(&m_queueLock);
        name.swap(m_strAsyncOpenProject);
    }
    if (!name.isEmpty())
        OpenProject(name);
}

void TApplication::DoAsyncExecuteCommand()
{
    QString command;
    {
        QMutexLocker lock(&m_queueLock);
        if (m_ExecuteCommandQueue.isEmpty())
            return;
        command = m_ExecuteCommandQueue.dequeue();
    }
    try {
        const qsizetype comma = command.indexOf(u',');
        if (comma < 0)
            ExecuteCommand(command);
        else
            ExecuteCommand(command.left(comma), command.mid(comma + 1).section(u',', 0, 0));
    } catch (const EAppError &e) {
        // Nobody waits for a queued command: its failure goes to the output.
        OutputMessageSafe(e.Text(), 3);
    }
}

void TApplication::HandleAppMessage(const TAppMessageEvent &message)
{
    switch (message.message()) {
    case amFileDateCheck:
        AppStateClear(asFileDateCheckPending);
        if (m_settings.m_fDetectFileChange && m_pDocumentTypes)
            m_pDocumentTypes->CheckFileDates();
        // The VBS macro files follow their own reload mode, which has a "never".
        if (TAppObjects::IsRegistered(TAppObjectKind::VBSMacroFiles))
            if (ComPtr<IVBSMacroFiles> macros = TAppObjects::As<IVBSMacroFiles>(TAppObjectKind::VBSMacroFiles))
                macros->CheckFileDates();
        break;
    case amAsyncOpenProject:
        DoAsyncOpenProject();
        break;
    case amAsyncExecuteCommand:
        DoAsyncExecuteCommand();
        break;
    case amAsyncNewProject:
        NewProject(QString(), QString());
        break;
    case amAsyncOpenProjectDialog:
        if (m_pMainWnd)
            m_pMainWnd->ProjectOpenExecute();
        break;
    case amAsyncOpenFileDialog:
        if (m_pMainWnd)
            m_pMainWnd->FileOpenExecute();
        break;
    case amAsyncNewProjectAssistant:
        if (m_pMainWnd)
            m_pMainWnd->ProjectNewAssistantExecute();
        break;
    case amWindowStyleChange:
        if (m_pMainWnd)
            m_pMainWnd->SetWindowStyle(message.wParam(), message.lParam());
        break;
    case amAsyncSelectObject: {
        // The request held the item; it is let go once shown.
        ComPtr<ISelectableItem> item;
        {
            QMutexLocker lock(&m_queueLock);
            item = m_pendingSelections.take(message.lParam());
        }
        if (item)
            item->Select();
        break;
    }
    case amQuit: {
        // Closing the window runs its close query and the shut-down event.
        m_fClosingByQuit = true;
        const bool closed = !m_pMainWnd || m_pMainWnd->Widget()->close();
        m_fClosingByQuit = false;
        m_fSaveModifiedAnswered = false;
        if (closed) {
            m_fEnding = true;
            QCoreApplication::quit();
        }
        break;
    }
    default:
        break;
    }
}

bool TApplication::ProcessDDEMacro(const QString &strCommand, const QString &strParam)
{
    if (strCommand.compare(QLatin1String("openfile"), Qt::CaseInsensitive) != 0 || strParam.isEmpty())
        return false;
    QString file = strParam;
    if (file.size() >= 2 && file.startsWith(u'"') && file.endsWith(u'"'))
        file = file.mid(1, file.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    QString error;
    if (OpenDocumentFile(file, &error))
        return true;
    if (!error.isEmpty())
        OutputMessageSafe(error, 3);
    return false;
}

bool TApplication::OpenDocumentFile(const QString &fileName, QString *error)
{
    if (m_pDocumentTypes)
        return m_pDocumentTypes->OpenFile(fileName, error);
    if (fileName.endsWith(QLatin1String(".vtproj"), Qt::CaseInsensitive)) {
        // The project reports its own failures (missing file, unreadable content).
        error->clear();
        return OpenProject(fileName);
    }
    *error = ZentFormat(App_NoDocumentTypeFmt, {fileName});
    return false;
}

void TApplication::OutputMessageSafe(const QString &message, int type)
{
    platform::MainThread::run([this, message, type] {
        if (m_pMainWnd && m_pMainWnd->HasOutput() && m_pMainWnd->Widget()->isVisible())
            m_pMainWnd->PrintOutput(message, type);
        else
            m_OutputMessages.append({message, type});
    });
}

void TApplication::OutputMessageSafe(const TResStringRec &message, int type)
{
    OutputMessageSafe(ZentGetResourceString(message), type);
}

QStringList TApplication::PendingOutputMessages() const
{
    QStringList lines;
    for (const auto &m : m_OutputMessages)
        lines << m.first;
    return lines;
}

void TApplication::CheckPendingOutputMessages()
{
    if (!m_pMainWnd || !m_pMainWnd->HasOutput())
        return;
    for (const auto &m : m_OutputMessages)
        m_pMainWnd->PrintOutput(m.first, m.second);
    m_OutputMessages.clear();
}

void TApplication::CheckPendingPrintToOutputWindowStrings()
{
    if (!m_pMainWnd || !m_pMainWnd->HasOutput())
        return;
    for (const QString &s : m_PrintToOutputWindowStrings)
        m_pMainWnd->PrintMacroOutput(s);
    m_PrintToOutputWindowStrings.clear();
}

