/*
 * Wraps one script engine for its caller and keeps a table of the procedures that take no
 * arguments. Code goes in through AddCode, which refreshes the table, and Run accepts just the
 * names found there. Script errors are stored for the error properties; AddCode then returns
 * normally, while Run throws as well. Reset drops the engine for good, and calls that need it
 * throw from then on. Break works from a separate atomic pointer to the same engine.
 */
#include "CScriptControl.h"

#include "platform/com/OleException.h"
#include "platform/script/ScriptError.h"

CScriptControl::CScriptControl()
    : ComAggregatable(&ScriptModuleTypeLib(), IID_IVTScriptControl), m_engine(std::make_unique<vbs::ScriptEngine>())
{
    m_running.store(m_engine.get());
}

CScriptControl::~CScriptControl()
{
    // Withdrawn before the members are destroyed, so a Break that starts later finds no engine.
    m_running.store(nullptr);
}

void CScriptControl::requireEngine() const
{
    if (!m_engine)
        throw EOleSysError(E_FAIL, QStringLiteral("The script control was reset"));
}

void CScriptControl::store(const vbs::ScriptError &e)
{
    // the error's code as a 16-bit field: a language number, or the low word of a host's result
    m_errorNumber = int32_t(uint32_t(e.number) & 0xFFFFu);
    m_errorSource = e.source;
    m_errorDescription = e.description;
    m_errorText = e.lineText;
    m_errorLine = e.line > 0 ? e.line - 1 : 0;
    m_errorColumn = e.column > 0 ? e.column - 1 : 0;
}

void CScriptControl::AddObject(const QString &name, IUnknown *item, bool addMembers)
{
    requireEngine();
    ComPtr<IDispatch> disp = item ? queryInterface<IDispatch>(item) : ComPtr<IDispatch>();
    if (!disp || name.isEmpty())
        throw EOleSysError(E_FAIL, QStringLiteral("The script engine cannot take the object '%1'").arg(name));
    m_engine->addNamedItem(name, disp.get(), addMembers);
}

// A value that holds no object becomes a null pointer, which the other overload refuses.
void CScriptControl::AddObject(const QString &name, const Variant &item, bool addMembers)
{
    const Variant v = item.dereferenced();
    ComPtr<IUnknown> unk = v.vt() == VT_DISPATCH || v.vt() == VT_UNKNOWN ? v.toUnknown() : ComPtr<IUnknown>();
    AddObject(name, unk.get(), addMembers);
}

void CScriptControl::AddCode(const QString &code)
{
    // After Reset the object is not reused: code given then would silently vanish.
    requireEngine();
    try {
        m_engine->addCode(code);
        rebuildProcedureTable();
    } catch (const vbs::ScriptError &e) {
        store(e);
        if (!e.compile)
            rebuildProcedureTable(); // the code was read; only its top-level statements failed
    }
}

void CScriptControl::rebuildProcedureTable()
{
    m_procedures.clear();
    // Procedures with arguments are left out, so Run refuses them as if they did not exist.
    for (const vbs::ProcedureInfo &p : m_engine->procedures())
        if (p.argCount == 0)
            m_procedures.append(p.name);
}

void CScriptControl::Run(const QString &procedureName)
{
    requireEngine();
    if (!m_procedures.contains(procedureName)) // exact, as the table's callers name them
        throw EOleSysError(E_FAIL, QStringLiteral("No procedure '%1' without arguments").arg(procedureName));
    try {
        m_engine->run(procedureName);
    } catch (const vbs::ScriptError &e) {
        // Stored before the throw, so the details can still be read after the exception.
        store(e);
        throw EOleSysError(vbs::errorHResult(e.number), e.description);
    }
}

void CScriptControl::Break()
{
    // Reads the atomic pointer and not m_engine, which belongs to the control's own thread.
    vbs::ScriptEngine *engine = m_running.load();
    if (!engine)
        throw EOleSysError(E_FAIL, QStringLiteral("The script control has no engine"));
    engine->interrupt();
}

void CScriptControl::Reset()
{
    // The pointer goes first, then the engine it points to.
    m_running.store(nullptr);
    m_engine.reset();
    m_procedures.clear();
    m_hostWindow = 0;
}

void CScriptControl::AddTypeLib(const GUID &libid)
{
    requireEngine();
    if (!m_engine->addTypeLib(libid))
        throw EOleSysError(TYPE_E_LIBNOTREGISTERED,
                           QStringLiteral("The type library %1 is not registered").arg(libid.toString()));
}

void CScriptControl::SetScriptHost(vbs::ScriptHost *host)
{
    requireEngine();
    m_engine->setHost(host);
}

void CScriptControl::AddConstants(const TypeLib &lib)
{
    requireEngine();
    m_engine->addTypeLib(lib);
}

void CScriptControl::AddTypeLib(const QString &libid)
{
    bool ok = false;
    GUID g;
    ok = GUID::tryParse(libid, g);
    if (!ok)
        throw EOleSysError(E_INVALIDARG, QStringLiteral("'%1' is no library id").arg(libid));
    AddTypeLib(g);
}
