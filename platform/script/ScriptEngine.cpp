/*
 * Turns script text into numbered blocks, compiles them against one Runtime and runs them, and
 * connects host objects and type library constants to the names scripts use. addCode, eval and run
 * open an EntryScope, which sets the run's limits, and pass a ScriptError through finishError to
 * gain its source line before rethrowing it. Events come back in through sinks that look up a Sub
 * by name and go through run. The library list is shared by all engines in the process and guarded
 * by a mutex; everything else belongs to one engine until reset drops it.
 */
#include "platform/script/ScriptEngine.h"

#include "platform/com/OleException.h"
#include "platform/script/ScriptAst.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptParser.h"

#include <QMutex>

namespace vbs {

namespace {

QMutex &libraryMutex()
{
    static QMutex m;
    return m;
}

// Callers hold libraryMutex while they touch the list. It stores bare pointers, so a registered
// library must stay alive as long as engines may look it up.
QList<const TypeLib *> &libraries()
{
    static QList<const TypeLib *> list;
    return list;
}

} // namespace

// What reset needs to end one event connection: the source, the interface and the cookie the
// source handed out.
struct ScriptEngine::EventBinding
{
    ComPtr<IUnknown> source;
    IID iid;
    uint32_t cookie = 0;
};

// The outermost entry into the engine arms the time limit; nested entries (a
// host calling back) keep it. The interrupt flag is cleared when the
// outermost entry ends, not when it starts, so that an interrupt asked for
// just before a run begins still stops that run.
class ScriptEngine::EntryScope
{
public:
    explicit EntryScope(ScriptEngine &e) : m_e(e)
    {
        // A run that calls the host, which calls run again, takes m_entries from 1 to 2 and leaves
        // deadline and counters alone. Limits are read here, so one changed during a run counts
        // from the next outermost entry.
        if (m_e.m_entries++ == 0) {
            Runtime &rt = *m_e.m_rt;
            rt.deadline = m_e.m_timeLimitMs > 0
                              ? std::chrono::steady_clock::now() + std::chrono::milliseconds(m_e.m_timeLimitMs)
                              : std::chrono::steady_clock::time_point::max();
            rt.stepBudget = m_e.m_stepBudget;
            rt.ticks = 0;
            rt.depth = 0;
            rt.stackBase = nullptr;
        }
    }
    ~EntryScope()
    {
        if (--m_e.m_entries == 0)
            m_e.m_interruptRequested.store(false);
    }

private:
    ScriptEngine &m_e;
};

ScriptEngine::ScriptEngine(ScriptHost *host) : m_rt(std::make_unique<Runtime>(m_interruptRequested)), m_host(host)
{
    m_rt->host = host;
}

ScriptEngine::~ScriptEngine()
{
    reset();
}

void ScriptEngine::setHost(ScriptHost *host)
{
    m_host = host;
    m_rt->host = host;
}

void ScriptEngine::addNamedItem(const QString &name, IDispatch *object, bool globalMembers,
                                const EventInterfaceInfo *events)
{
    NamedItem item;
    item.name = name;
    item.object = ComPtr<IDispatch>(object);
    item.globalMembers = globalMembers;
    Binding *b = m_rt->findGlobal(name.toLower());
    // A name that already is a variable keeps its slot, so adding an item again under that name
    // replaces the object there.
    item.slot = b && b->kind == Binding::Var ? b->index : m_rt->addGlobal(name);
    m_rt->globals[size_t(item.slot)] = Value::object(object);
    m_rt->items.push_back(item);
    if (events && object) {
        auto binding = std::make_unique<EventBinding>();
        binding->source = ComPtr<IUnknown>(object);
        binding->iid = events->iid;
        const QString prefix = name + QLatin1Char('_');
        ScriptEngine *self = this;
        // The sink holds a bare pointer to the engine, so the connection must end before the
        // engine does. Item "Doc" and event "Close" give "Doc_Close"; with no such procedure the
        // event is ignored.
        auto sink = makeComObject<NamedEventSink>(*events, [self, prefix](const QString &event, QList<Variant> &args) {
            const QString proc = prefix + event;
            if (!self->hasProcedure(proc))
                return;
            std::vector<Value> values;
            for (const Variant &a : args)
                values.push_back(Value::fromVariant(a));
            try {
                // run has already filled in the error's line text. After a failure the by-ref
                // arguments are not written back.
                self->run(proc, values);
            } catch (ScriptError &e) {
                if (self->m_eventError)
                    self->m_eventError(e);
                return;
            }
            // run works on copies in values, so what the Sub assigned has to be carried back to
            // the by-ref arguments.
            for (qsizetype i = 0; i < args.size() && size_t(i) < values.size(); ++i)
                if (args[i].isByRef())
                    args[i].assignRef(values[size_t(i)].toVariant());
        });
        try {
            // A binding is stored after the connection succeeds, so m_events holds just those with
            // a cookie to give back.
            binding->cookie = adviseSink(object, events->iid, sink.get());
            m_events.push_back(std::move(binding));
        } catch (const EOleSysError &) {
            // an object without that event source simply raises no events to us
        }
    }
}

void ScriptEngine::addTypeLib(const TypeLib &lib)
{
    for (const TypeLibEnum &e : lib.enums()) {
        for (const TypeLibEnumMember &m : e.members) {
            const QString l = m.name.toLower();
            Binding *b = m_rt->findGlobal(l);
            const int slot = b ? b->index : m_rt->addGlobal(m.name, Binding::Const);
            // Constants get the smallest fitting subtype of the two: 32767 becomes an Integer,
            // 32768 a Long.
            m_rt->globals[size_t(slot)] = m.value >= INT16_MIN && m.value <= INT16_MAX ? Value::integer(int16_t(m.value))
                                                                                      : Value::lng(m.value);
        }
    }
}

bool ScriptEngine::addTypeLib(const GUID &libid)
{
    const TypeLib *found = nullptr;
    {
        QMutexLocker lock(&libraryMutex());
        // The loop runs to the end, so of several libraries with the same id the last one
        // registered wins.
        for (const TypeLib *lib : libraries())
            if (lib->libid() == libid)
                found = lib;
    }
    if (!found)
        return false;
    addTypeLib(*found);
    return true;
}

void ScriptEngine::registerTypeLib(const TypeLib &lib)
{
    QMutexLocker lock(&libraryMutex());
    // Compares addresses, not ids: the same object is listed once, while two objects with one id
    // both stay.
    if (!libraries().contains(&lib))
        libraries().append(&lib);
}

void ScriptEngine::finishError(ScriptError &e) const
{
    if (e.positioned && e.block >= 0 && e.block < m_blocks.size())
        e.lineText = lineText(e.block, e.line);
}

int ScriptEngine::addCode(const QString &text)
{
    const int block = int(m_blocks.size());
    // The text is stored before compiling, so that a syntax error can quote its line too. A block
    // that fails keeps its number.
    m_blocks.append(text);
    EntryScope entry(*this);
    try {
        std::unique_ptr<CompiledCode> code = ScriptParser::compile(*m_rt, text, block);
        CompiledCode *c = code.get();
        // Handed over before it runs, so the compiled code stays until reset even if its top-level
        // code throws.
        m_code.push_back(std::move(code));
        bindEvents();
        Frame top;
        top.rt = m_rt.get();
        top.block = block;
        execBlock(top, c->top);
    } catch (ScriptError &e) {
        finishError(e);
        throw;
    }
    return block;
}

// Evaluates one expression as a block of its own, so it uses up a block number as addCode does.
// The compiled code is kept when evaluation succeeds and freed when it throws.
Value ScriptEngine::eval(const QString &expression)
{
    const int block = int(m_blocks.size());
    m_blocks.append(expression);
    EntryScope entry(*this);
    try {
        std::unique_ptr<CompiledCode> code = ScriptParser::compile(*m_rt, expression, block, nullptr, nullptr, true);
        Frame top;
        top.rt = m_rt.get();
        top.block = block;
        Value v = code->expression->eval(top);
        m_code.push_back(std::move(code));
        return v;
    } catch (ScriptError &e) {
        finishError(e);
        throw;
    }
}

void ScriptEngine::executeStatement(const QString &text)
{
    addCode(text);
}

QList<ProcedureInfo> ScriptEngine::procedures() const
{
    QList<ProcedureInfo> out;
    for (auto it = m_rt->globalNames.begin(); it != m_rt->globalNames.end(); ++it) {
        // The kind decides which table an index belongs to: procedures for Proc, globals for Var.
        // Check it before using the index.
        if (it->kind != Binding::Proc)
            continue;
        const Procedure &p = *m_rt->procedures[size_t(it->index)];
        out.append({p.name, p.hasResult(), int(p.params.size())});
    }
    std::sort(out.begin(), out.end(), [](const ProcedureInfo &a, const ProcedureInfo &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

bool ScriptEngine::hasProcedure(const QString &name) const
{
    Binding *b = m_rt->findGlobal(name.toLower());
    return b && b->kind == Binding::Proc;
}

Value ScriptEngine::run(const QString &name, std::vector<Value> &args)
{
    Binding *b = m_rt->findGlobal(name.toLower());
    // Thrown before the EntryScope exists, so a call to an unknown name leaves a pending interrupt
    // request in place.
    if (!b || b->kind != Binding::Proc)
        throw ScriptError::named(ErrNotDefined, name);
    const Procedure &p = *m_rt->procedures[size_t(b->index)];
    EntryScope entry(*this);
    try {
        return m_rt->callFromHost(p, args, nullptr);
    } catch (ScriptError &e) {
        finishError(e);
        throw;
    }
}

Value ScriptEngine::run(const QString &name)
{
    std::vector<Value> none;
    return run(name, none);
}

void ScriptEngine::interrupt()
{
    m_interruptRequested.store(true);
}

void ScriptEngine::bindEvents()
{
    // Sinks look Subs up by name at each event, so a later block's handler is found too.
}

// Host, time limit, step budget and event error handler survive; block numbers start again at 0.
// Connections end first, while their sources are still held, and a source that refuses is passed
// over.
void ScriptEngine::reset()
{
    for (auto &b : m_events) {
        try {
            unadviseSink(b->source.get(), b->iid, b->cookie);
        } catch (const EOleSysError &) {
        }
    }
    m_events.clear();
    // The new runtime is in place before the old one is destroyed, so code run by the release of
    // script objects finds a valid m_rt. The compiled code goes after the old runtime.
    auto old = std::move(m_rt);
    m_rt = std::make_unique<Runtime>(m_interruptRequested);
    m_rt->host = m_host;
    m_interruptRequested.store(false); // a fresh runtime starts uninterrupted, as before
    old.reset();
    m_code.clear();
    m_blocks.clear();
}

QString ScriptEngine::lineText(int block, int line) const
{
    if (block < 0 || block >= m_blocks.size())
        return QString();
    QString text = m_blocks[block];
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.section(QLatin1Char('\n'), line - 1, line - 1);
}

} // namespace vbs
