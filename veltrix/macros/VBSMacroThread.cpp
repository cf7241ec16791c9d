#include "veltrix/macros/VBSMacroThread.h"

#include "common/Format.h"
#include "platform/com/TypeLib.h"
#include "platform/script/ScriptEngine.h"
#include "platform/script/ScriptMainThreadProxy.h"
#include "platform/threads/MainThread.h"
#include "veltrix/macros/MacroTexts.h"

#include <QMutexLocker>

TVBSMacroThread::TVBSMacroThread(const QStringList &code, const QString &procName, IDispatch *application,
                                 std::vector<const TypeLib *> typeLibs)
    : m_code(code), m_strProcName(procName), m_application(application), m_typeLibs(std::move(typeLibs))
{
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
    vbs::ScriptEngine engine;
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
        for (const TypeLib *lib : m_typeLibs)
            if (lib)
                engine.addTypeLib(*lib);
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
