/*
 * Executes script procedures and keeps the global names and limits they share. Both script code
 * and callFromHost enter a procedure through Runtime::call, which runs the checkpoint, tests the
 * argument count and depth, builds a Frame and executes the body against it. ArgList's holds pin
 * arrays for the length of such a call. NewExpr::eval uses the same path to run a class's
 * initializer.
 */
#include "platform/script/ScriptRuntime.h"

#include "platform/script/ScriptAst.h"
#include "platform/script/ScriptObjects.h"
#include "platform/script/ScriptParser.h"

namespace vbs {

Runtime::Runtime(std::atomic<bool> &interrupt) : interruptRequested(interrupt)
{
    errObject = createErrObject(this);
    errObject->AddRef();
}

Runtime::~Runtime()
{
    terminating = true;
    // Classes are shared and can outlive this runtime, so their pointer back to it is cleared
    // before anything is released.
    for (auto &c : classes)
        c->runtime = nullptr;
    // Values may hold instances whose procedures live here: release them first.
    for (Value &v : globals)
        v = Value();
    errObject->Release();
}

void Runtime::slowCheckpoint()
{
    if (interruptRequested.load(std::memory_order_relaxed))
        throw ScriptError(ErrInterrupted);
    // A budget of 2 lets two checkpoints pass and throws at the third.
    if (stepBudget >= 0 && --stepBudget < 0)
        throw ScriptError(ErrInterrupted);
    // Tested again because a set budget brings every checkpoint here; the clock is read once per
    // 4096 ticks.
    if (ticks >= 4096) {
        ticks = 0;
        if (deadline != std::chrono::steady_clock::time_point::max() && std::chrono::steady_clock::now() > deadline)
            throw ScriptError(ErrTimeout);
    }
}

int Runtime::addGlobal(const QString &name, Binding::Kind kind)
{
    const int slot = int(globals.size());
    // globals and globalIsConst are indexed by the same slot and must grow together.
    globals.emplace_back();
    globalIsConst.push_back(kind == Binding::Const);
    globalNames.insert(name.toLower(), Binding{kind, slot});
    ++generation;
    return slot;
}

// Expects a name already in lower case. The pointer leads into the hash, so adding a global can
// invalidate it.
Binding *Runtime::findGlobal(const QString &lowerName)
{
    const auto it = globalNames.find(lowerName);
    return it == globalNames.end() ? nullptr : &*it;
}

namespace {

struct DepthGuard
{
    Runtime &rt;
    explicit DepthGuard(Runtime &r) : rt(r)
    {
        const char *here = static_cast<const char *>(__builtin_frame_address(0));
        if (rt.depth == 0 || !rt.stackBase)
            rt.stackBase = here;
        // The stack grows downwards, so the distance used is stackBase minus here. Few but large
        // native frames can hit this limit before the call count does.
        if (rt.depth >= Runtime::kMaxDepth || (rt.stackBase > here && size_t(rt.stackBase - here) > Runtime::kMaxStack))
            throw ScriptError(ErrOutOfStack);
        // Counted only after the tests: a throwing constructor runs no destructor, so the depth
        // stays balanced.
        ++rt.depth;
    }
    ~DepthGuard() { --rt.depth; }
};

} // namespace

Value Runtime::call(Frame &caller, const Procedure &proc, ArgList &args, ClassInstance *me)
{
    checkpoint();
    if (args.count != int(proc.params.size()))
        raiseNamed(ErrWrongArgs, proc.name);
    DepthGuard guard(*this);
    Frame f;
    f.rt = this;
    f.proc = &proc;
    f.me = me;
    f.caller = &caller;
    f.block = proc.block;
    constexpr int kInline = 8;
    Value inlineLocals[kInline];
    Value *inlineRefs[kInline];
    std::unique_ptr<Value[]> heapLocals;
    std::unique_ptr<Value *[]> heapRefs;
    const int n = proc.nLocals;
    if (n <= kInline) {
        f.locals = inlineLocals;
        f.refs = inlineRefs;
    } else {
        heapLocals.reset(new Value[size_t(n)]);
        heapRefs.reset(new Value *[size_t(n)]);
        f.locals = heapLocals.get();
        f.refs = heapRefs.get();
    }
    for (int i = 0; i < int(proc.params.size()); ++i) {
        const int slot = i + 1;
        Value *r = args.ref(i);
        // A ByRef parameter given a variable aliases the caller's storage: argument 0 makes
        // refs[1] point at that variable, and assignments reach it. Otherwise the value is copied,
        // or moved if it is a temporary.
        if (proc.params[size_t(i)].byRef && r) {
            f.refs[slot] = r;
        } else {
            f.locals[slot] = r ? *r : std::move(args.value(i));
            f.refs[slot] = &f.locals[slot];
        }
    }
    execBlock(f, proc.body);
    return std::move(f.locals[0]);
}

Value Runtime::callFromHost(const Procedure &proc, std::vector<Value> &args, ClassInstance *me)
{
    Frame top;
    top.rt = this;
    top.me = me;
    top.block = proc.block;
    ArgList a;
    a.resize(int(args.size()));
    // The references point into args, so ByRef parameters write their results back to the host's
    // vector.
    for (int i = 0; i < a.count; ++i)
        a.ref(i) = &args[size_t(i)];
    return call(top, proc, a, me);
}

void ArgList::holdArray(ScriptArray *array)
{
    // The reference keeps the array alive, while byRefHolds lets mutableArray discount it. With
    // one owner and one hold, 2 - 1 = 1, so a write does not clone the array away from the
    // argument's element.
    ++array->refs;
    ++array->byRefHolds;
    ++array->locks;
    heldArrays.push_back(array);
}

void ArgList::releaseHeld()
{
    for (ScriptArray *array : heldArrays) {
        --array->locks;
        --array->byRefHolds;
        Value::array(array); // the temporary takes over the hold's reference and drops it
    }
    heldArrays.clear();
}

void Runtime::setErr(const ScriptError &e)
{
    err.number = e.number;
    err.description = e.errDescription();
    err.source = e.source;
    err.helpFile = e.helpFile;
    err.helpContext = e.helpContext;
}

Value NewExpr::eval(Frame &f) const
{
    Runtime &rt = *f.rt;
    Binding *b = rt.findGlobal(className);
    if (!b || b->kind != Binding::Class) {
        // Reached only when no script class has this name, so a script's own class takes
        // precedence.
        if (className == QLatin1String("regexp"))
            return Value::object(createRegExp());
        throw ScriptError::named(ErrClassNotDefined, className);
    }
    std::shared_ptr<ClassDef> cls = rt.classes[size_t(b->index)];
    auto *inst = new ClassInstance(cls);
    // v owns a reference before the initializer runs, so the instance survives temporary
    // references to itself and is released if the initializer throws.
    Value v = Value::object(inst);
    if (cls->initialize) {
        ArgList none;
        rt.call(f, *cls->initialize, none, inst);
    }
    return v;
}

} // namespace vbs
