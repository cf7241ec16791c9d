/*
 * Runs a parsed script by walking its tree. Statements answer exec with a Flow, and expressions
 * answer eval with a value, ref with the storage behind them, if there is one, and assign by
 * writing to it. execBlock runs the statements in order, records failures in Err under Resume Next
 * and passes a Flow other than Normal upward until a loop or the caller takes it. Frame holds the
 * state of one call, Runtime what calls share, such as globals and Err. A name still unresolved
 * when first used is bound then, and its node keeps the binding for later runs.
 */
#include "platform/script/ScriptAst.h"

#include "platform/com/OleException.h"
#include "platform/script/ScriptBuiltins.h"
#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptObjects.h"
#include "platform/script/ScriptParser.h"

#include <new>

namespace vbs {

namespace {

const ExprList kNoArgs;

// The first position given to an error stays. An error placed at a condition or in an inner
// statement therefore keeps that place while it passes through the handlers of the statements
// around it.
void position(ScriptError &e, const Node &n, const Frame &f)
{
    if (e.positioned)
        return;
    e.positioned = true;
    e.line = n.line;
    e.column = n.column;
    e.offset = n.offset;
    e.length = n.length;
    e.block = f.block;
}

// What a failing statement does: Resume Next records it in Err and goes on,
// otherwise it travels to the caller with its position.
void handleError(Frame &f, const Stmt &s, ScriptError &e)
{
    position(e, s, f);
    // A bare throw passes on the exception being handled, so this function may be called only from
    // inside a catch block.
    if (!f.resumeNext || isFatal(e))
        throw;
    f.rt->setErr(e);
}

// Null counts as false in a condition; without the check it would go to toBool like any other
// value.
bool truth(const Value &v)
{
    if (v.isNull())
        return false;
    return toBool(v);
}

// A value assigned without Set: objects give their default value.
Value letValue(Value v)
{
    if (v.isObject())
        return defaultValue(v);
    return v;
}

void checkSetValue(const Value &v)
{
    if (!v.isObject())
        raise(ErrObjectRequired);
}

void store(Value &target, Value v, bool set)
{
    if (set) {
        checkSetValue(v);
    } else {
        v = letValue(std::move(v));
        // A fixed-size array cannot be replaced as a whole by a plain assignment; its elements are
        // written through assignIndexed.
        if (target.isArray() && target.rawArray()->fixedSize)
            raise(ErrArrayLocked);
        // An array whose element a running call holds by reference keeps
        // taking that call's writes: the new holder gets a copy of its own.
        if (v.isArray() && v.rawArray()->byRefHolds)
            v = Value::array(v.rawArray()->clone());
    }
    target = std::move(v);
}

} // namespace

// With Resume Next on, a failure ends only the statement it happened in: if b fails in a, b, c,
// then c still runs. Nested blocks run with the same frame, so the innermost one takes the error
// first and its remaining statements go on. Without Resume Next the error leaves through every
// enclosing block.
Flow execBlock(Frame &f, const StmtList &body)
{
    for (const auto &s : body) {
        f.cur = s.get();
        try {
            const Flow fl = s->exec(f);
            if (fl != Flow::Normal)
                return fl;
        } catch (ScriptError &e) {
            handleError(f, *s, e);
        } catch (const std::bad_alloc &) {
            ScriptError e(ErrOutOfMemory);
            handleError(f, *s, e);
        } catch (const EOleSysError &x) {
            // Failures of COM calls get a script error number, so that Err can record them like
            // the script's own errors.
            ScriptError e(errorNumberOfHResult(x.errorCode()), x.message());
            handleError(f, *s, e);
        }
    }
    return Flow::Normal;
}

// Without params, each argument that has storage goes by reference. With them, only those declared
// ByRef do, and arguments past the end of the list go by value: for (ByRef a, ByVal b) called with
// x, y, z, only x is a reference. An expression without storage gives null from ref and is
// evaluated instead. With elementRefs set, argRef may also lend out an array element.
void evalArgs(Frame &f, const ExprList &args, ArgList &out, const std::vector<Param> *params, bool elementRefs)
{
    out.resize(int(args.size()));
    for (int i = 0; i < int(args.size()); ++i) {
        const Expr &e = *args[size_t(i)];
        const bool byRef = !params || (size_t(i) < params->size() && (*params)[size_t(i)].byRef);
        Value *r = !byRef ? nullptr : elementRefs ? e.argRef(f, out) : e.ref(f);
        if (r)
            out.ref(i) = r;
        else
            out.value(i) = e.eval(f);
    }
}

void Expr::assign(Frame &, Value, bool) const
{
    raise(ErrIllegalAssign);
}

Value Expr::evalValue(Frame &f) const
{
    return letValue(eval(f));
}

// ---- names

void NameExpr::resolveDynamic(Frame &f) const
{
    Runtime &rt = *f.rt;
    // The script's globals come before the members of host items, and an implicit variable is the
    // last resort. What is found is written into the node, so this lookup is not repeated for it.
    if (Binding *b = rt.findGlobal(lname)) {
        switch (b->kind) {
        case Binding::Var:
            kind = Global;
            // The node keeps the element's address, so rt.globals must not move its elements when
            // addGlobal makes it grow.
            global = &rt.globals[size_t(b->index)];
            return;
        case Binding::Const:
            kind = Const;
            constant = rt.globals[size_t(b->index)];
            return;
        case Binding::Proc:
            kind = Proc;
            proc = rt.procedures[size_t(b->index)].get();
            return;
        case Binding::Class: raiseNamed(ErrTypeMismatch, name);
        }
    }
    for (const NamedItem &item : rt.items) {
        if (!item.globalMembers || !item.object)
            continue;
        DISPID id = DISPID_UNKNOWN;
        // The first item that knows the name wins, so the order of rt.items decides between hosts
        // that share a member name.
        if (SUCCEEDED(item.object->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id)) && id != DISPID_UNKNOWN) {
            kind = HostMember;
            hostObject = item.object.get();
            hostId = id;
            return;
        }
    }
    // Under Option Explicit an unknown name is an error, unless a ReDim declares it.
    if (explicitOption && !declaredByRedim)
        raiseNamed(ErrUndefined, name);
    // The prepared local slot belongs to scopeProc alone. In a frame of another procedure, or of
    // none, the same number would mean a different variable, so the name becomes a global there.
    if (fallbackSlot >= 0 && f.proc == scopeProc) {
        kind = Local;
        slot = fallbackSlot;
        return;
    }
    const int s = rt.addGlobal(name);
    kind = Global;
    global = &rt.globals[size_t(s)];
}

// Null means that the name has no storage, as with constants, procedures, built-in functions and
// host members; callers then work with its value or refuse.
Value *NameExpr::storage(Frame &f) const
{
    switch (kind) {
    case Local: return &f.locals[slot];
    case RefParam: return f.refs[slot];
    case Global: return global;
    case Member: return &f.me->fields[size_t(slot)];
    case Unresolved:
        resolveDynamic(f);
        return kind == Unresolved ? nullptr : storage(f);
    default: return nullptr;
    }
}

Value NameExpr::eval(Frame &f) const
{
    switch (kind) {
    case Local: return f.locals[slot];
    case RefParam: return *f.refs[slot];
    case Global: return *global;
    case Member: return f.me->fields[size_t(slot)];
    case Const: return constant;
    case Unresolved:
        resolveDynamic(f);
        return eval(f);
    // The remaining kinds are things to call, so a bare name calls them without arguments.
    default: return invoke(f, kNoArgs, false);
    }
}

Value *NameExpr::ref(Frame &f) const
{
    return storage(f);
}

void NameExpr::callStatement(Frame &f) const
{
    invoke(f, kNoArgs, true);
}

Value NameExpr::invoke(Frame &f, const ExprList &args, bool statement) const
{
    if (kind == Unresolved) {
        // A call needs something to call: an unknown name is no implicit variable here.
        if ((!args.empty() || statement) && !declaredByRedim) {
            Runtime &rt = *f.rt;
            // Looks in the same places as resolveDynamic but creates nothing, since resolving an
            // unknown name could leave a new variable behind.
            const bool known = rt.findGlobal(lname) != nullptr || std::any_of(rt.items.begin(), rt.items.end(), [&](const NamedItem &i) {
                DISPID id = DISPID_UNKNOWN;
                return i.globalMembers && i.object && SUCCEEDED(i.object->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id));
            });
            if (!known) {
                // Under Option Explicit an unknown foo used alone as a statement is reported as
                // undefined, whereas foo(1) is a type mismatch.
                if (explicitOption && args.empty())
                    raiseNamed(ErrUndefined, name);
                raiseNamed(ErrTypeMismatch, name);
            }
        }
        resolveDynamic(f);
    }
    // Inside a function its own name with arguments is a recursive call, made with the same Me.
    // Without arguments it goes on below like any other name.
    if (selfName && !args.empty() && f.proc) {
        ArgList a;
        evalArgs(f, args, a, &f.proc->params, true);
        return f.rt->call(f, *f.proc, a, f.me);
    }
    switch (kind) {
    case Proc: {
        ArgList a;
        evalArgs(f, args, a, &proc->params, true);
        return f.rt->call(f, *proc, a, nullptr);
    }
    case MemberProc: {
        ArgList a;
        // The parameter list is not known at this point, so references are offered for all
        // arguments that have storage, array elements included.
        evalArgs(f, args, a, nullptr, true);
        return f.me->get(f, lname, a);
    }
    case Builtin: {
        const BuiltinFunction &b = builtinAt(builtin);
        ArgList a;
        evalArgs(f, args, a, nullptr);
        // Counted after evaluation, so the arguments' side effects have happened even when their
        // number is refused.
        if (a.count < b.minArgs || a.count > b.maxArgs)
            raiseNamed(ErrWrongArgs, name);
        return b.fn(f, a);
    }
    case HostMember: {
        ArgList a;
        evalArgs(f, args, a, nullptr, true);
        // Both flags are passed because a script writes a method call and a property read the same
        // way.
        return hostInvoke(hostObject, hostId, DISPATCH_METHOD | DISPATCH_PROPERTYGET, a, name);
    }
    default: break;
    }
    // Taken before the arguments are evaluated, so an argument that assigns to this variable does
    // not change which value gets indexed.
    const Value v = kind == Const ? constant : *storage(f);
    if (args.empty()) {
        // A statement that merely names an object calls its default member; in an expression the
        // object itself is the result.
        if (statement && v.isObject() && v.rawObject()) {
            ArgList a;
            return defaultGet(f, v, a);
        }
        return v;
    }
    if (!v.isArray() && !v.isObject())
        raiseNamed(ErrTypeMismatch, name);
    ArgList a;
    evalArgs(f, args, a, nullptr);
    if (v.isArray())
        return arrayElement(v.rawArray(), a);
    return defaultGet(f, v, a);
}

void NameExpr::assign(Frame &f, Value v, bool set) const
{
    switch (kind) {
    case Local: store(f.locals[slot], std::move(v), set); return;
    case RefParam: store(*f.refs[slot], std::move(v), set); return;
    case Global: store(*global, std::move(v), set); return;
    case Member: store(f.me->fields[size_t(slot)], std::move(v), set); return;
    case MemberProc: {
        ArgList a;
        // Assigning to a member procedure's name is a property put, here with no index arguments.
        f.me->put(f, lname, a, v, set);
        return;
    }
    case HostMember: {
        ArgList a;
        if (set)
            checkSetValue(v);
        hostInvoke(hostObject, hostId, set ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, a, name, &v);
        return;
    }
    case Unresolved:
        resolveDynamic(f);
        assign(f, std::move(v), set);
        return;
    default: raiseNamed(ErrIllegalAssign, name);
    }
}

void NameExpr::assignIndexed(Frame &f, const ExprList &args, Value v, bool set) const
{
    if (kind == Unresolved)
        resolveDynamic(f);
    ArgList a;
    switch (kind) {
    case MemberProc:
        evalArgs(f, args, a, nullptr);
        f.me->put(f, lname, a, v, set);
        return;
    case HostMember:
        evalArgs(f, args, a, nullptr);
        hostInvoke(hostObject, hostId, set ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, a, name, &v);
        return;
    default: break;
    }
    Value *s = storage(f);
    if (!s)
        raiseNamed(ErrIllegalAssign, name);
    // An array element is written here directly, under the same object rules for Set and plain
    // assignment as a variable; an object gets the indexes and the value through its default
    // property.
    if (s->isArray()) {
        evalArgs(f, args, a, nullptr);
        ScriptArray *arr = s->mutableArray();
        Value &el = arrayElement(arr, a);
        if (set)
            checkSetValue(v);
        else
            v = letValue(std::move(v));
        el = std::move(v);
        return;
    }
    if (s->isObject()) {
        // The copy keeps the put on the object found here, even if an index expression assigns
        // something else to the variable.
        const Value obj = *s;
        evalArgs(f, args, a, nullptr);
        defaultPut(f, obj, a, v, set);
        return;
    }
    raiseNamed(ErrTypeMismatch, name);
}

Value MeExpr::eval(Frame &f) const
{
    // Outside an object's code there is no Me.
    if (!f.me)
        raise(ErrInvalidCall);
    return Value::object(f.me);
}

Value BinaryExpr::eval(Frame &f) const
{
    // Both operands are evaluated, left first, whatever the operator: the right side runs even
    // when the left would settle the result.
    const Value a = left->eval(f);
    const Value b = right->eval(f);
    return binary(op, a, b, left->hard, right->hard);
}

// ---- members and calls

Value MemberExpr::eval(Frame &f) const
{
    return invoke(f, kNoArgs, false);
}

void MemberExpr::callStatement(Frame &f) const
{
    invoke(f, kNoArgs, true);
}

Value MemberExpr::invoke(Frame &f, const ExprList &args, bool) const
{
    const Value obj = object->eval(f);
    ArgList a;
    evalArgs(f, args, a, nullptr, true);
    return objectGet(f, obj, site, a);
}

void MemberExpr::assign(Frame &f, Value v, bool set) const
{
    const Value obj = object->eval(f);
    ArgList a;
    if (set)
        checkSetValue(v);
    objectPut(f, obj, site, a, v, set);
}

void MemberExpr::assignIndexed(Frame &f, const ExprList &args, Value v, bool set) const
{
    // The value was evaluated before this call, so for a.b(i) = x the order is x, then a, then i.
    const Value obj = object->eval(f);
    ArgList a;
    evalArgs(f, args, a, nullptr);
    if (set)
        checkSetValue(v);
    objectPut(f, obj, site, a, v, set);
}

Value CallExpr::eval(Frame &f) const
{
    // Names and members take the arguments unevaluated, since what they stand for decides how
    // these are passed. Any other target, such as a call whose result is indexed again, is
    // evaluated first and its value indexed.
    if (auto *n = dynamic_cast<const NameExpr *>(target.get()))
        return n->invoke(f, args, false);
    if (auto *m = dynamic_cast<const MemberExpr *>(target.get()))
        return m->invoke(f, args, false);
    const Value t = target->eval(f);
    ArgList a;
    evalArgs(f, args, a, nullptr);
    if (t.isArray())
        return arrayElement(t.rawArray(), a);
    return defaultGet(f, t, a);
}

// Elements are lent out only through argRef, which registers a hold on their array. A caller such
// as ForStmt gets null here and works with eval and assign.
Value *CallExpr::ref(Frame &) const
{
    return nullptr;
}

Value *CallExpr::argRef(Frame &f, ArgList &call) const
{
    // For targets other than plain names, and for names that hold no array, null sends evalArgs
    // back to eval, and the argument goes by value.
    if (!target->isName)
        return nullptr;
    const auto &n = static_cast<const NameExpr &>(*target);
    if (n.kind == NameExpr::Unresolved) {
        // Bound here only when it is a variable; anything else is left to eval.
        const bool implicitLocal =
            n.fallbackSlot >= 0 && f.proc == n.scopeProc && (!n.explicitOption || n.declaredByRedim);
        if (!implicitLocal && !f.rt->findGlobal(n.lname))
            return nullptr;
        n.resolveDynamic(f);
    }
    if (n.kind != NameExpr::Local && n.kind != NameExpr::RefParam && n.kind != NameExpr::Global &&
        n.kind != NameExpr::Member)
        return nullptr; // calls, constants and names still to bind are evaluated as values
    Value *var = n.storage(f);
    if (!var || !var->isArray())
        return nullptr;
    ArgList indexes;
    evalArgs(f, args, indexes, nullptr);
    // An index expression may have changed the variable meanwhile.
    if (!var->isArray())
        raiseNamed(ErrTypeMismatch, n.name);
    ScriptArray *array = var->mutableArray();
    Value &element = arrayElement(array, indexes);
    // Registers the array with the call that borrows its element, so that store can see the hold
    // and give another holder a copy.
    call.holdArray(array);
    return &element;
}

void CallExpr::assign(Frame &f, Value v, bool set) const
{
    if (auto *n = dynamic_cast<const NameExpr *>(target.get()))
        return n->assignIndexed(f, args, std::move(v), set);
    if (auto *m = dynamic_cast<const MemberExpr *>(target.get()))
        return m->assignIndexed(f, args, std::move(v), set);
    const Value t = target->eval(f);
    ArgList a;
    evalArgs(f, args, a, nullptr);
    defaultPut(f, t, a, v, set);
}

void CallExpr::callStatement(Frame &f) const
{
    if (auto *n = dynamic_cast<const NameExpr *>(target.get()))
        n->invoke(f, args, true);
    else if (auto *m = dynamic_cast<const MemberExpr *>(target.get()))
        m->invoke(f, args, true);
    else
        eval(f);
}

// ---- statements

Flow ExprStmt::exec(Frame &f) const
{
    expr->callStatement(f);
    return Flow::Normal;
}

Flow AssignStmt::exec(Frame &f) const
{
    if (!set && target->isName) {
        // the common case: a plain value into a plain variable
        const auto &n = static_cast<const NameExpr &>(*target);
        // Covers names already bound to a local or global. An unresolved one takes the general way
        // on its first run, which binds it, so a later run of the same statement can come through
        // here.
        Value *slot = n.kind == NameExpr::Local ? &f.locals[n.slot] : n.kind == NameExpr::Global ? n.global : nullptr;
        if (slot) {
            Value v = value->eval(f);
            // Tested after the evaluation, because the expression may itself have turned the
            // variable into an array. Objects and arrays go through assign, where the rules of
            // store apply.
            if (!v.isObject() && !slot->isArray() && !v.isArray()) {
                *slot = std::move(v);
                return Flow::Normal;
            }
            target->assign(f, std::move(v), set);
            return Flow::Normal;
        }
    }
    target->assign(f, value->eval(f), set);
    return Flow::Normal;
}

Flow IfStmt::exec(Frame &f) const
{
    for (size_t i = 0; i < conditions.size(); ++i) {
        bool c;
        try {
            c = truth(conditions[i]->eval(f));
        } catch (ScriptError &e) {
            // Resume Next goes on with the next statement, the one inside the block.
            position(e, *conditions[i], f);
            if (!f.resumeNext || isFatal(e))
                throw;
            f.rt->setErr(e);
            c = true;
        }
        if (c)
            return execBlock(f, blocks[i]);
    }
    return execBlock(f, elseBlock);
}

Flow SelectStmt::exec(Frame &f) const
{
    // The subject is evaluated once. Case items are evaluated in order up to the first hit, so
    // later ones have no side effects.
    const Value v = subject->evalValue(f);
    for (size_t i = 0; i < cases.size(); ++i) {
        for (const CaseItem &c : cases[i]) {
            bool hit = false;
            if (c.kind == CaseItem::Single) {
                hit = compare(v, c.a->evalValue(f), subject->hard, c.a->hard) == 0;
            } else if (c.kind == CaseItem::Range) {
                const int lo = compare(v, c.a->evalValue(f), subject->hard, c.a->hard);
                const int hi = compare(v, c.b->evalValue(f), subject->hard, c.b->hard);
                // A result of 2 is neither less, equal nor greater and must not hit; without its
                // test, lo = 2 would pass as lo >= 0. For 5 in 3 To 7, lo is positive and hi
                // negative, so the case is taken.
                hit = lo != 2 && hi != 2 && lo >= 0 && hi <= 0;
            } else {
                const Value r = binary(c.op, v, c.a->evalValue(f), subject->hard, c.a->hard);
                hit = !r.isNull() && toBool(r);
            }
            if (hit)
                return execBlock(f, blocks[i]);
        }
    }
    return execBlock(f, elseBlock);
}

namespace {

// The next value of an integer loop counter, widening like the + operator.
inline void stepCounter(Value &v, const Value &step)
{
    if (v.vt() == VT_I4 && (step.vt() == VT_I4 || step.vt() == VT_I2)) {
        // Summed in 64 bits, so the sum cannot overflow before the range check. A 16-bit counter
        // at 32767 with step 1 gives 32768, which fails its check and is left to add.
        const int64_t r = v.rawInt() + step.rawInt();
        if (r >= INT32_MIN && r <= INT32_MAX) {
            v = Value::lng(int32_t(r));
            return;
        }
    } else if (v.vt() == VT_I2 && step.vt() == VT_I2) {
        const int64_t r = v.rawInt() + step.rawInt();
        if (r >= INT16_MIN && r <= INT16_MAX) {
            v = Value::integer(int16_t(r));
            return;
        }
    }
    v = add(v, step);
}

} // namespace

Flow ForStmt::exec(Frame &f) const
{
    // Start, end and step are evaluated once, ahead of the loop, so changing a variable used in
    // the limit does not alter the number of passes.
    Value start = from->evalValue(f);
    const Value end = toNumber(to->evalValue(f));
    const Value stepValue = step ? toNumber(step->evalValue(f)) : Value::integer(1);
    if (start.isNull() || end.isNull() || stepValue.isNull())
        raise(ErrInvalidNull);
    start = toNumber(start);
    // A step of zero counts as upward: unless the start lies beyond the end, the loop then runs
    // until the body leaves it or moves the counter.
    const bool down = compare(stepValue, Value::integer(0)) < 0;
    var->assign(f, start, false);
    Value *counter = var->ref(f);
    Runtime &rt = *f.rt;
    while (true) {
        // Read from the variable in each pass, so a change made by the body counts. For i = 1 To 3
        // runs with 1, 2 and 3 and leaves i at 4. A comparison result of 2 ends the loop.
        const Value &cur = counter ? *counter : var->eval(f);
        const int c = compare(cur, end);
        if (c == 2 || (down ? c < 0 : c > 0))
            break;
        const Flow fl = execBlock(f, body);
        if (fl == Flow::ExitFor)
            break;
        if (fl != Flow::Normal)
            return fl;
        rt.checkpoint();
        // Fetched again after the body, so the step does not use an address taken before script
        // code ran.
        counter = var->ref(f);
        if (counter) {
            stepCounter(*counter, stepValue);
        } else {
            var->assign(f, add(var->eval(f), stepValue), false);
        }
    }
    return Flow::Normal;
}

Flow ForEachStmt::exec(Frame &f) const
{
    const Value coll = collection->eval(f);
    Flow result = Flow::Normal;
    Runtime &rt = *f.rt;
    forEachItems(f, coll, [&](Value &item) {
        // Read before the item is moved away. Objects are assigned as with Set; a plain assignment
        // would put their default value into the variable.
        const bool isObj = item.isObject();
        var->assign(f, std::move(item), isObj);
        const Flow fl = execBlock(f, body);
        if (fl == Flow::ExitFor)
            return false;
        if (fl != Flow::Normal) {
            // The callback can only say whether to go on, so the Flow that ended the body travels
            // out in result. Exit For leaves it Normal, as it ends here.
            result = fl;
            return false;
        }
        rt.checkpoint();
        return true;
    });
    return result;
}

Flow DoStmt::exec(Frame &f) const
{
    Runtime &rt = *f.rt;
    // A condition that fails under Resume Next goes on with the statement
    // after it: at the top that is the first one of the body, at the bottom
    // the one after the loop.
    auto test = [&] {
        try {
            const Value v = condition->eval(f);
            const bool b = truth(v);
            // Null is false to truth, so a While loop ends on it and an Until loop goes on.
            return isUntil ? !b : b;
        } catch (ScriptError &e) {
            // Marks the condition as the place of the error before it can reach the enclosing
            // block, which would mark the whole loop.
            position(e, *condition, f);
            if (!f.resumeNext || isFatal(e))
                throw;
            rt.setErr(e);
            return testFirst;
        }
    };
    while (true) {
        if (testFirst && condition && !test())
            break;
        const Flow fl = execBlock(f, body);
        if (fl == Flow::ExitDo)
            break;
        if (fl != Flow::Normal)
            return fl;
        if (!testFirst && condition && !test())
            break;
        rt.checkpoint();
    }
    return Flow::Normal;
}

Flow ExitStmt::exec(Frame &f) const
{
    // Leaving a procedure under Resume Next clears Err, so an error it stepped over is not left
    // for the caller to find.
    if (flow == Flow::ExitProc && f.resumeNext)
        f.rt->err.clear();
    return flow;
}

Flow OnErrorStmt::exec(Frame &f) const
{
    // The mode belongs to this frame alone. Turning it on or off clears Err in both cases.
    f.resumeNext = resumeNext;
    f.rt->err.clear();
    return Flow::Normal;
}

namespace {

std::vector<ScriptArray::Bound> boundsOf(Frame &f, const ExprList &bounds)
{
    std::vector<ScriptArray::Bound> out;
    for (const auto &b : bounds) {
        const Value v = b->evalValue(f);
        if (v.isNull())
            raise(ErrInvalidNull);
        const double ub = toDouble(v);
        // Compared as a double first, so an enormous bound is reported as out of memory before
        // toLong sees it.
        if (ub >= double(ScriptArray::kMaxElements))
            raise(ErrOutOfMemory);
        const int32_t u = toLong(v);
        if (u < -1)
            raise(ErrSubscript);
        // The script gives the highest index, the array needs a count: 5 becomes {0, 6}, and -1,
        // the lowest value accepted, gives an empty dimension.
        out.push_back({0, u + 1});
    }
    return out;
}

} // namespace

Flow DimStmt::exec(Frame &f) const
{
    for (const DimItem &item : items) {
        // A plain Dim without parentheses has nothing to do at run time.
        if (!item.hasBounds && !redim)
            continue;
        Value *s = item.target->ref(f);
        if (!s)
            raise(ErrIllegalAssign);
        if (!redim) {
            if (s->isArray())
                continue; // a declaration runs once per variable
            auto *a = new ScriptArray(boundsOf(f, item.bounds));
            // Dim a(5) is fixed from here on, while Dim a() has no bounds and may be given a size
            // by ReDim.
            a->fixedSize = !item.bounds.empty();
            *s = Value::array(a);
            continue;
        }
        const auto bounds = boundsOf(f, item.bounds);
        if (s->isArray()) {
            ScriptArray *a = s->rawArray();
            // A fixed array, or one that is locked at the moment, must not change its size.
            if (a->fixedSize || a->locks)
                raise(ErrArrayLocked);
            if (preserve) {
                s->mutableArray()->redim(bounds, true);
                continue;
            }
        } else if (preserve && !s->isEmpty()) {
            // ReDim Preserve accepts an array or a variable still Empty, which simply gets a new
            // array. Without Preserve any other value is replaced.
            raise(ErrTypeMismatch);
        }
        *s = Value::array(new ScriptArray(bounds));
    }
    return Flow::Normal;
}

Flow EraseStmt::exec(Frame &f) const
{
    Value *s = target->ref(f);
    if (!s || !s->isArray())
        raise(ErrTypeMismatch);
    if (s->rawArray()->locks)
        raise(ErrArrayLocked);
    // A fixed array keeps its bounds and has its elements reset, bytes to 0 and others to Empty;
    // any other array is replaced by one without dimensions.
    if (s->rawArray()->fixedSize) {
        ScriptArray *a = s->mutableArray();
        for (Value &v : a->items())
            v = a->elementType() == VT_UI1 ? Value::byte(0) : Value();
    } else {
        *s = Value::array(new ScriptArray({}));
    }
    return Flow::Normal;
}

Flow WithStmt::exec(Frame &f) const
{
    // The object is evaluated once and kept in the holder's storage while the body runs.
    Value *slot = holder->ref(f);
    *slot = object->eval(f);
    Flow fl;
    try {
        fl = execBlock(f, body);
    } catch (...) {
        // The holder is emptied on failure as well as on the normal way out, so it does not keep
        // the object beyond the block. Its storage is looked up again, as the body has run since
        // the first lookup.
        if ((slot = holder->ref(f)))
            *slot = Value();
        throw;
    }
    if ((slot = holder->ref(f)))
        *slot = Value();
    return fl;
}

Flow ExecuteStmt::exec(Frame &f) const
{
    const QString text = toStr(code->evalValue(f));
    Runtime &rt = *f.rt;
    // Gives each executed text a negative block number of its own, -2 for the first and -3 for the
    // next, by which error positions tell the texts apart. It must be computed before the code is
    // added to the list.
    const int block = -2 - int(rt.dynamicCode.size());
    std::unique_ptr<CompiledCode> cc = global ? ScriptParser::compile(rt, text, block)
                                              : ScriptParser::compile(rt, text, block, const_cast<Procedure *>(f.proc),
                                                                      f.me ? f.me->cls.get() : nullptr);
    CompiledCode *c = cc.get();
    // The runtime takes the code over before it runs, because procedures defined in it may be
    // called after this statement has ended. Text that fails to compile does not get this far and
    // uses up no number.
    rt.dynamicCode.push_back(std::move(cc));
    if (global) {
        // Global text runs in a fresh frame, without the locals or the Me of the code that started
        // it.
        Frame top;
        top.rt = &rt;
        top.caller = &f;
        top.block = block;
        execBlock(top, c->top);
    } else {
        const int saved = f.block;
        f.block = block;
        Frame inner = f;
        // The copied frame has its own error mode, so an On Error in the text ends with it. A
        // failure that the text does not handle leaves it and meets the mode of the calling frame.
        inner.resumeNext = false;
        inner.block = block;
        execBlock(inner, c->top);
        f.block = saved;
    }
    return Flow::Normal;
}

} // namespace vbs
