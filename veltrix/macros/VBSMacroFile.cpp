#include "veltrix/macros/VBSMacroFile.h"

#include "common/Format.h"
#include "platform/registry/Registry.h"
#include "platform/script/ScriptError.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/macros/VBSCodeModule.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroHost.h"
#include "veltrix/macros/VBSMacroLayout.h"
#include "veltrix/macros/VBSMacroThread.h"

#include <QFile>
#include <QScopedValueRollback>

#include <utility>

namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// The file's lines; ok false when it cannot be read.
QStringList ReadLines(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? VBSMacroLayout::DecodeLines(f.readAll()) : QStringList();
}

} // namespace

TVBSMacroFile::TVBSMacroFile(const QString &fullName) : TMacroFile(fullName)
{
    Update();
}

TVBSMacroFile::~TVBSMacroFile()
{
    Stop();
    DropCodeModule();
}

QString TVBSMacroFile::FileDescription(const QStringList &lines) { return VBSMacroLayout::FileDescription(lines); }

int TVBSMacroFile::GetProcLine(const QStringList &lines, const QString &name)
{
    return VBSMacroLayout::GetProcLine(lines, name);
}

QString TVBSMacroFile::SubDescription(const QStringList &lines, int subLine)
{
    return VBSMacroLayout::SubDescription(lines, subLine);
}

bool TVBSMacroFile::Update()
{
    bool ok = false;
    QStringList lines = ReadLines(FullName(), &ok);
    if (!ok)
        return false;
    UpdateFileDate();
    m_code = std::move(lines);
    m_strDescription = FileDescription(m_code);
    if (m_iCodeModule || m_loadRequested)
        LoadCode();
    return true;
}

void TVBSMacroFile::LoadCode()
{
    DropCodeModule();
    if (m_code.isEmpty())
        return;
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    auto module = std::make_unique<TVBSCodeModule>();
    vbs::ScriptControl &control = module->Control();
    try {
        if (IDispatch *app = host.Application())
            control.addObject(QStringLiteral("Application"), app, true);
        if (host.constantsText) {
            const QString constants = host.constantsText();
            if (!constants.isEmpty())
                control.addCode(constants);
        }
    } catch (const vbs::ScriptError &) {
        // Constants that do not load cost only themselves; the file's own
        // code still loads and names what it misses.
    }
    m_iCodeModule = std::move(module);
    m_codeLoaded = true;
    try {
        control.addCode(m_code.join(QLatin1Char('\n')));
    } catch (const vbs::ScriptError &e) {
        QString message = FullName() + kCrLf2 + ZentGetResourceString(VBSMacro_ScriptError) + kCrLf2
                          + ZentFormat(VBSMacro_ScriptErrorLineFmt, {e.line, e.description});
        if (!e.lineText.trimmed().isEmpty())
            message += kCrLf2 + e.lineText.trimmed();
        if (ReportLoadError(message, e.line, e.column))
            return;
    }
    if (m_iCodeModule)
        BindProcedures();
}

// Whatever the answer, the module stays (the file stays enabled and
// listed) but without commands and bindings until the file is mended: a run
// or a change of the file reads it again. A file disabled here would drop
// out of the lists for good, mended or not.
bool TVBSMacroFile::ReportLoadError(const QString &message, int line, int column)
{
    m_codeLoaded = false;
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    if (host.ProjectOpening())
        return true;
    // The editor a Yes opens reloads a file that is open already, and the
    // reload loads this code again: its error is the one being shown.
    if (m_reportingLoadError)
        return true;
    const QScopedValueRollback reporting(m_reportingLoadError, true);
    const bool ready = host.MainWindowReady();
    const bool yes = ready ? host.Ask(message + kCrLf2 + ZentGetResourceString(Macro_EditMacroFile), TVBSMacroHost::btYesNo)
                           : (host.Ask(message, TVBSMacroHost::btOk), false);
    if (yes) {
        if (host.editAt)
            host.editAt(FullName(), line, column);
        return true;
    }
    // Its commands are gone: the macro box lists none of them any more.
    if (host.refreshMacroList)
        host.refreshMacroList();
    return true;
}

void TVBSMacroFile::BindProcedures()
{
    static const char *const kSources[] = {"Application", "MivoClient", "J1939Node"};
    const QString category = ZentGetResourceString(VBSMacro_MacroCategory);
    for (const vbs::ProcedureInfo &p : m_iCodeModule->Procedures()) {
        if (p.hasResult)
            continue;
        const QStringList parts = p.name.split(QLatin1Char('_'));
        if (parts.size() >= 2) {
            const TEventKind kind = TAppEvents::ProcNameToEventKind(parts[1]);
            int source = -1;
            for (int s = 0; s < 3; ++s)
                if (parts[0].compare(QLatin1String(kSources[s]), Qt::CaseInsensitive) == 0)
                    source = s;
            if (kind != evNone && source >= 0) {
                TAppEvents::RegisterMacroEvent(FullName(), TEventSource(source), m_iCodeModule.get(), kind);
                continue;
            }
        }
        if (p.argCount == 0) {
            const QString description = SubDescription(m_code, GetProcLine(m_code, p.name));
            m_actions.append({p.name, category, QStringLiteral("|") + description, 0});
        }
    }
}

void TVBSMacroFile::DropCodeModule()
{
    if (m_iCodeModule)
        TAppEvents::ClearMacroEvents(m_iCodeModule.get());
    m_iCodeModule.reset();
    m_actions.clear();
}

void TVBSMacroFile::SetEnabled(bool value)
{
    if (value == IsEnabled())
        return;
    if (value) {
        m_loadRequested = true;
        Update();
        m_loadRequested = false;
    } else {
        DropCodeModule();
    }
}

bool TVBSMacroFile::ContainsProc(const QString &name, int argCount) const
{
    if (!m_iCodeModule)
        return false;
    for (const vbs::ProcedureInfo &p : m_iCodeModule->Procedures())
        if (!p.hasResult && p.argCount == argCount && p.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TVBSMacroFile::AskReload() const
{
    return TVBSMacroHost::Instance().Ask(FullName() + kCrLf2 + ZentGetResourceString(Macro_MacroModified),
                                         TVBSMacroHost::btYesNo);
}

bool TVBSMacroFile::Run(const QString &procName, const QString &param, bool async)
{
    if (IsRunning())
        return false;
    if (CheckFileDateModified()) {
        const TVBSMacroFiles *list = TVBSMacroFiles::Instance();
        const TMacrosReloadMode mode = list ? list->ReloadMode() : rmAsk;
        if (mode == rmAlways || (mode == rmAsk && AskReload())) {
            if (!Update())
                return false;
        } else if (mode == rmAsk) {
            UpdateFileDate();
        }
    }
    // A file whose code did not load runs nothing until it is mended; its
    // error was shown when it loaded.
    if (!m_iCodeModule || !m_codeLoaded)
        return false;
    if (async) {
        m_strProcName = procName;
        m_strParam = param;
        return TMacroFile::Run();
    }
    QVariantList params;
    if (!param.isEmpty())
        params.append(param);
    m_iCodeModule->Run(procName, params);
    return true;
}

QThread *TVBSMacroFile::CreateThread()
{
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    auto *thread = new TVBSMacroThread(m_code, m_strProcName, host.Application(),
                                       host.typeLibs ? host.typeLibs() : std::vector<const TypeLib *>{});
    thread->SetParam(m_strParam);
    m_runError.reset();
    // Only noted here: the worker waits for this handler's return.
    thread->SetOnError([this](TVBSMacroThread *t) {
        if (!t->IsBreaking())
            m_runError = TRunError{t->ErrorLine(), t->ErrorColumn(), t->ErrorDescription()};
    });
    return thread;
}

void TVBSMacroFile::BreakThread(QThread *thread)
{
    m_runError.reset();   // a stopped run reports nothing
    static_cast<TVBSMacroThread *>(thread)->Break();
}

void TVBSMacroFile::ThreadFinished()
{
    const std::optional<TRunError> error = std::exchange(m_runError, std::nullopt);
    TMacroFile::ThreadFinished();
    if (error)
        ShowRunError(*error);
}

void TVBSMacroFile::ShowRunError(const TRunError &error)
{
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    const int line = error.line + 1;
    QString message = FullName() + kCrLf2 + ZentGetResourceString(VBSMacro_ScriptError) + QStringLiteral("\r\n");
    // A failure before any line ran (no such Sub) has no line to name.
    message += line > 0 ? ZentFormat(VBSMacro_ScriptErrorLineFmt, {line, error.description})
                        : error.description;
    message += QStringLiteral("\r\n") + ZentGetResourceString(Macro_EditMacroFile);
    // No leaves the file as it is: listed, its Subs in the macro box, read
    // again at its next run once it is mended.
    if (host.Ask(message, TVBSMacroHost::btYesNo) && host.editAt)
        host.editAt(FullName(), line, error.column);
}

void TVBSMacroFile::SaveEnabledState() const
{
    if (IsProjectMacroFile())
        return;
    TRegistry reg;
    if (reg.OpenKey(QString::fromLatin1(kMacrosKey), true))
        reg.WriteString(FullName(), IsEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TVBSMacroFile::RemoveEnabledState() const
{
    if (IsProjectMacroFile())
        return;
    TRegistry reg;
    if (reg.OpenKey(QString::fromLatin1(kMacrosKey), false))
        reg.DeleteValue(FullName());
}
