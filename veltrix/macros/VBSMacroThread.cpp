#include "veltrix/macros/VBSMacroThread.h"

#include "common/Format.h"
#include "platform/com/TypeLib.h"
#include "platform/script/ScriptEngine.h"
#include "veltrix/macros/VBSMacroScriptHost.h"
#include "platform/script/ScriptMainThreadProxy.h"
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
    QMutexLocker lock(&m_lock);
    m_fBreaking = true;
    m_stop.request_stop();
    if (m_engine)
        m_engine->interrupt();
}

bool TVBSMacroThread::IsBreaking() const
{
    QMutexLocker lock(&m_lock);
    return m_fBreaking;
}

void TVBSMacroThread::run()
{
    // The boxes of the script are shown by the main thread; a stopped run
    // stops waiting for one that was not shown yet.
    TVBSMacroScriptHost host(m_stop.get_token());
    vbs::ScriptEngine engine(&host);
    {
        QMutexLocker lock(&m_lock);
        if (m_fBreaking)
            return;
        m_engine = &engine;
    }
    execute(engine);
    {
        QMutexLocker lock(&m_lock);
        m_engine = nullptr;
    }
    if (m_failed && !IsBreaking())
        report();
}

void TVBSMacroThread::prepare(vbs::ScriptEngine &engine)
{
    // A missing library only costs its constants: code that uses them then
    // fails with a script error that names the line.
    try {
        if (m_application) {
            ComPtr<IDispatch> proxy = ComPtr<IDispatch>::attach(
                vbs::ScriptMainThreadProxy::wrap(m_application.get(), m_stop.get_token()));
            engine.addNamedItem(QStringLiteral("Application"), proxy.get(), true);
        }
        for (const TypeLib &lib : m_typeLibs)
            engine.addTypeLib(lib);
    } catch (...) {
    }
}

void TVBSMacroThread::execute(vbs::ScriptEngine &engine)
{
    prepare(engine);
    try {
        engine.addCode(m_code.join(QLatin1Char('\n')));
        bool found = false;
        for (const vbs::ProcedureInfo &p : engine.procedures()) {
            if (p.name.compare(m_strProcName, Qt::CaseInsensitive) != 0)
                continue;
            found = true;
            if (p.argCount > 0) {
                m_failed = true;
                m_strErrorDescription = ZentFormat(VBSMacro_SubHasArgumentsFmt, {m_strProcName});
            }
        }
        if (!found) {
            m_failed = true;
            m_strErrorDescription = ZentFormat(VBSMacro_NoSuchSubFmt, {m_strProcName});
        }
        if (!m_failed)
            engine.run(m_strProcName);
    } catch (const vbs::ScriptError &e) {
        m_failed = true;
        m_strErrorDescription = e.description.isEmpty() ? vbs::errorText(e.number) : e.description;
        m_strErrorSource = e.source;
        m_nErrorLine = e.line > 0 ? e.line - 1 : -1;
        m_nErrorColumn = e.column;
        m_nErrorNumber = e.number;
    } catch (const std::exception &e) {
        m_failed = true;
        m_strErrorDescription = QString::fromUtf8(e.what());
    }
    try {
        engine.reset();
    } catch (...) {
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
