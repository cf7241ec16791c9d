#pragma once
// The run-time state of one engine: global variables and names, procedures,
// classes, named items, the Err object's state, the interrupt flag and the
// call depth. The syntax tree (ScriptAst.h) evaluates against it through a
// Frame, one per running procedure.

#include "platform/com/Dispatch.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptValue.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

namespace vbs {

struct Stmt;
struct Procedure;
struct ClassDef;
class ClassInstance;
class ScriptHost;
struct Frame;
class Runtime;

using StmtList = std::vector<std::unique_ptr<Stmt>>;

struct Param
{
    QString name;
    bool byRef = true;
};

struct Procedure
{
    enum Kind { Sub, Function, PropGet, PropLet, PropSet };
    QString name;
    Kind kind = Sub;
    std::vector<Param> params;
    int nLocals = 1; // slot 0 is the result, then the parameters, then the locals
    StmtList body;
    QHash<QString, int> localNames; // lower-case name -> slot
    QHash<QString, Value> constants; // local Const declarations, lower-case name
    QHash<QString, int> implicitSlots; // undeclared names used in the body, when no global claims them
    ClassDef *owner = nullptr;
    bool isPublic = true;
    bool isDefault = false;
    bool explicitOption = false;
    int block = 0;
    int line = 0;
    bool hasResult() const { return kind == Function || kind == PropGet; }
};

// The members of one class: fields, and per name its method or its
// property procedures.
struct ClassDef
{
    struct Member
    {
        Procedure *method = nullptr;
        Procedure *get = nullptr;
        Procedure *let = nullptr;
        Procedure *set = nullptr;
        int field = -1;
        bool isPublic = true;
    };
    QString name;
    QHash<QString, Member> members; // lower-case name
    std::vector<QString> fieldNames;
    std::vector<QString> memberOrder; // public names in declaration order (dispid = index + 1)
    std::vector<std::vector<ScriptArray::Bound>> fieldBounds; // Dim a(3) fields
    Procedure *initialize = nullptr;
    Procedure *terminate = nullptr;
    QString defaultMember; // lower-case; empty when none
    Runtime *runtime = nullptr;
};

// A name the script can see at top level.
struct Binding
{
    enum Kind { Var, Const, Proc, Class } kind = Var;
    int index = 0; // Var/Const: global slot; Proc: procedure; Class: class
};

struct NamedItem
{
    QString name;
    ComPtr<IDispatch> object;
    bool globalMembers = false;
    int slot = -1; // global slot holding the object
};

// The Err object's state.
struct ErrState
{
    int32_t number = 0;
    QString description;
    QString source;
    QString helpFile;
    int32_t helpContext = 0;
    void clear() { *this = ErrState(); }
};

struct Frame
{
    Runtime *rt = nullptr;
    const Procedure *proc = nullptr;
    ClassInstance *me = nullptr;
    Frame *caller = nullptr;
    Value *locals = nullptr;
    Value **refs = nullptr;
    const Stmt *cur = nullptr;
    bool resumeNext = false;
    int block = 0;
};

// Arguments of one call: values, and for variables the storage they came
// from so that ByRef parameters can write back.
struct ArgList
{
    static constexpr int kInline = 6;
    ArgList() = default;
    ArgList(const ArgList &) = delete;
    ArgList &operator=(const ArgList &) = delete;
    ~ArgList()
    {
        if (!heldArrays.empty())
            releaseHeld();
    }
    int count = 0;
    Value inlineValues[kInline];
    Value *inlineRefs[kInline] = {};
    std::unique_ptr<Value[]> moreValues;
    std::unique_ptr<Value *[]> moreRefs;
    void resize(int n)
    {
        count = n;
        if (n > kInline) {
            moreValues.reset(new Value[size_t(n)]);
            moreRefs.reset(new Value *[size_t(n)]());
        }
    }
    Value &value(int i) { return count > kInline ? moreValues[size_t(i)] : inlineValues[i]; }
    Value *&ref(int i) { return count > kInline ? moreRefs[size_t(i)] : inlineRefs[i]; }
    // The argument as the callee sees it (its variable when passed by reference).
    Value &at(int i)
    {
        Value *r = ref(i);
        return r ? *r : value(i);
    }
    // Keeps an array whose element an argument refers to alive and its size
    // fixed until the call is over.
    void holdArray(ScriptArray *array);

    std::vector<ScriptArray *> heldArrays;

private:
    void releaseHeld();
};

class Runtime
{
public:
    // interrupt: the engine's flag, which outlives every runtime it makes,
    // so that another thread may set it while the engine replaces its runtime.
    explicit Runtime(std::atomic<bool> &interrupt);
    ~Runtime();

    // Global storage keeps its addresses (the syntax tree points into it).
    std::deque<Value> globals;
    QHash<QString, Binding> globalNames;
    std::vector<bool> globalIsConst;
    std::vector<std::unique_ptr<Procedure>> procedures;
    std::vector<std::shared_ptr<ClassDef>> classes;
    std::vector<std::unique_ptr<struct CompiledCode>> dynamicCode; // Execute, Eval and ExecuteGlobal texts
    std::vector<NamedItem> items;
    int generation = 0; // changes whenever a global name is added
    ErrState err;
    ScriptHost *host = nullptr;
    IDispatch *errObject = nullptr;

    int depth = 0;
    static constexpr int kMaxDepth = 1200;
    const char *stackBase = nullptr; // stack position when the outermost run started
    static constexpr size_t kMaxStack = 2 * 1024 * 1024;

    // Interruption: set from any thread; checked at every loop back-edge and call.
    std::atomic<bool> &interruptRequested;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    int64_t stepBudget = -1; // when >= 0, the number of back-edges and calls left (fuzzing)
    int ticks = 0;
    bool terminating = false;

    inline void checkpoint()
    {
        if (interruptRequested.load(std::memory_order_relaxed) || ++ticks >= 4096 || stepBudget >= 0)
            slowCheckpoint();
    }
    void slowCheckpoint();

    int addGlobal(const QString &name, Binding::Kind kind = Binding::Var);
    Binding *findGlobal(const QString &lowerName);

    // Calls a procedure; me is the instance for class procedures.
    Value call(Frame &caller, const Procedure &proc, ArgList &args, ClassInstance *me);
    // The result of a call from outside any frame (hosts, events, Run).
    Value callFromHost(const Procedure &proc, std::vector<Value> &args, ClassInstance *me);

    void setErr(const ScriptError &e);
};

// Whether an error is one that On Error Resume Next must not swallow.
inline bool isFatal(const ScriptError &e)
{
    return e.number == ErrTimeout || e.number == ErrInterrupted || e.number == ErrQuit;
}

} // namespace vbs
