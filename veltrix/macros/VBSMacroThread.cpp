#include "veltrix/macros/VBSMacroThread.h"

#include "common/Format.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/OleException.h"
#include "platform/com/TypeLib.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptMainThreadProxy.h"
#include "scriptmodule/ScriptHostSite.h"
#include "veltrix/macros/VBSMacroScriptHost.h"
#include "platform/threads/MainThread.h"
#include "veltrix/macros/MacroTexts.h"

#include <QMutexLocker>

TVBSMacroThread::TVBSMacroThread(const QStringList &code, const QString &procName, IDispatch *application,
                                 std::vector<const TypeLib *> typeLibs)
    : m_code(code), m_strProcName(procName), m_application(application)
{
    for (const TypeLib *lib : typeLibs)
        if (lib)
            m_typeLibs.push_back(DetachedConstants(*lib));
}

TypeLib TVBSMacroThread::DetachedConstants(const TypeLib &lib)
{
    // Texts of a library's module may be literals in that module's image:
    // every one is copied into memory of its own.
    auto own = [](const QString &text) { return QString(text.constData(), text.size()); };
    QList<TypeLibEnum> enums;
    for (const TypeLibEnum &e : lib.enums()) {
        TypeLibEnum copy;
        copy.guid = e.guid;
        copy.name = own(e.name);
        for (const TypeLibEnumMember &m : e.members)
            copy.members.append({own(m.name), m.value, QString()});
        enums.append(std::move(copy));
    }
    return TypeLib(lib.libid(), own(lib.name()), lib.majorVersion(), lib.minorVersion(), {}, std::move(enums));
}

TVBSMacroThread::~TVBSMacroThread()
{
    Break();
    wait();
}

void TVBSMacroThread::Break()
{
    // Under the lock: the worker takes the control away under it before
    // Reset ends the engine that Break reaches. The control's Break only
    // sets that engine's flag, so holding the lock costs nothing.
    QMutexLocker lock(&m_lock);
    m_fBreaking = true;
    m_stop.request_stop();
    if (m_iScript) {
        try {
            m_iScript->Break();
        } catch (const EOleSysError &) {
        }
    }
}

bool TVBSMacroThread::IsBreaking() const
{
    QMutexLocker lock(&m_lock);
    return m_fBreaking;
}

ComPtr<IVTScriptControl> TVBSMacroThread::createScript(TVBSMacroScriptHost &host)
{
    ComPtr<IVTScriptControl> script;
    try {
        script = createInstance<IVTScriptControl>(CLSID_VTScriptControl);
    } catch (const EOleSysError &) {
        return nullptr;
    }
    // The boxes of the script are shown by the main thread; a stopped run
    // stops waiting for one that was not shown yet.
    if (ComPtr<IVTScriptHostSite> site = queryInterface<IVTScriptHostSite>(script.get()))
        site->SetScriptHost(&host);
    return script;
}

void TVBSMacroThread::run()
{
    // Declared first, so that it outlives the control that calls it.
    TVBSMacroScriptHost host(m_stop.get_token());
    ComPtr<IVTScriptControl> script = createScript(host);
    if (!script) {
        m_failed = true;
        m_strErrorDescription = ZentGetResourceString(VBSMacro_NoScriptModule);
    } else {
        {
            QMutexLocker lock(&m_lock);
            if (m_fBreaking)
                return;
            m_iScript = script;
        }
        execute(*script);
        // Break no longer reaches the control before Reset ends its engine.
        {
            QMutexLocker lock(&m_lock);
            m_iScript = nullptr;
        }
        try {
            script->Reset();
        } catch (const EOleSysError &) {
        }
        script = nullptr;
    }
    if (m_failed && !IsBreaking())
        report();
}

void TVBSMacroThread::prepare(IVTScriptControl &script)
{
    // A missing library only costs its constants: code that uses them then
    // fails with a script error that names the line.
    try {
        if (m_application) {
            ComPtr<IDispatch> proxy = ComPtr<IDispatch>::attach(
                vbs::ScriptMainThreadProxy::wrap(m_application.get(), m_stop.get_token()));
            script.AddObject(QStringLiteral("Application"), proxy.get(), true);
        }
        const ComPtr<IVTScriptHostSite> site = queryInterface<IVTScriptHostSite>(&script);
        for (const TypeLib &lib : m_typeLibs) {
            if (site)
                site->AddConstants(lib);
            else
                script.AddTypeLib(lib.libid());
        }
    } catch (const EOleSysError &) {
    }
}

bool TVBSMacroThread::findEntryPoint(IVTScriptControl &script, QString &name)
{
    // The control runs a procedure by its exact name, as the file spells it;
    // the language's names are found whatever their case.
    const ComPtr<IVTScriptHostSite> site = queryInterface<IVTScriptHostSite>(&script);
    if (!site) {
        name = m_strProcName;
        return true;
    }
    for (const vbs::ProcedureInfo &p : site->Procedures()) {
        if (p.name.compare(m_strProcName, Qt::CaseInsensitive) != 0)
            continue;
        if (p.argCount > 0) {
            m_strErrorDescription = ZentFormat(VBSMacro_SubHasArgumentsFmt, {m_strProcName});
            return false;
        }
        name = p.name;
        return true;
    }
    m_strErrorDescription = ZentFormat(VBSMacro_NoSuchSubFmt, {m_strProcName});
    return false;
}

void TVBSMacroThread::storeScriptError(IVTScriptControl &script, const QString &fallback)
{
    m_failed = true;
    m_nErrorNumber = script.ErrorNumber();
    m_strErrorDescription = script.ErrorDescription();
    if (m_strErrorDescription.isEmpty())
        m_strErrorDescription = m_nErrorNumber ? vbs::errorText(m_nErrorNumber) : fallback;
    m_strErrorSource = script.ErrorSource();
    // The control counts from zero and has no "none": an error without a
    // place has neither a line text nor a position.
    const bool placed = script.ErrorLine() > 0 || script.ErrorColumn() > 0 || !script.ErrorText().isEmpty();
    m_nErrorLine = placed ? script.ErrorLine() : -1;
    m_nErrorColumn = placed ? script.ErrorColumn() + 1 : 0;
}

void TVBSMacroThread::execute(IVTScriptControl &script)
{
    prepare(script);
    try {
        // Errors of AddCode (syntax, top-level statements) reach only the
        // error properties.
        script.AddCode(m_code.join(QLatin1Char('\n')));
        if (script.ErrorNumber() != 0) {
            storeScriptError(script, QString());
            return;
        }
        QString entry;
        if (!findEntryPoint(script, entry)) {
            m_failed = true;
            return;
        }
        script.Run(entry);
    } catch (const EOleSysError &e) {
        storeScriptError(script, e.message());
    } catch (const std::exception &e) {
        m_failed = true;
        m_strErrorDescription = QString::fromUtf8(e.what());
    }
}

void TVBSMacroThread::report()
{
    if (!m_OnError)
        return;
    // Cancelled by Break: the main thread then waits for this thread and
    // must not also wait for a message box of it.
    platform::MainThread::run([this] { m_OnError(this); }, m_stop.get_token());
}
