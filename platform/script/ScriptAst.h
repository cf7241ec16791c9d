#pragma once
// The syntax tree of a code block. Each node evaluates itself against a
// Frame; names are resolved to storage once the block is read (locals to
// frame slots, globals to their storage, class fields to instance slots),
// so running code looks nothing up by name except what only exists at run
// time (named items' global members, globals made later by ExecuteGlobal).

#include "platform/script/ScriptOperators.h"
#include "platform/script/ScriptRuntime.h"

#include <memory>
#include <vector>

namespace vbs {

struct Node
{
    int line = 0;
    int column = 0;
    int offset = 0;
    int length = 0;
    virtual ~Node() = default;
};

struct Expr : Node
{
    bool hard = false; // a literal of the program text
    bool isName = false; // a NameExpr (read without a copy where possible)
    int depth = 1;       // height of the tree below, which evaluation recurses through
    virtual Value eval(Frame &f) const = 0;
    // The variable behind this expression, for ByRef arguments; null when
    // the expression is no plain variable.
    virtual Value *ref(Frame &) const { return nullptr; }
    // For a ByRef argument: the variable, or the array element, behind this
    // expression; an element's array is held in `call` until the call ends.
    virtual Value *argRef(Frame &f, ArgList &) const { return ref(f); }
    virtual void assign(Frame &f, Value v, bool set) const;
    // As a statement of its own (a call without Call).
    virtual void callStatement(Frame &f) const { eval(f); }
    // The value with an object's default member applied (the value used
    // by operators and by assignment without Set).
    Value evalValue(Frame &f) const;
};
using ExprP = std::unique_ptr<Expr>;
using ExprList = std::vector<ExprP>;

enum class Flow : uint8_t { Normal, ExitDo, ExitFor, ExitProc };

struct Stmt : Node
{
    virtual Flow exec(Frame &f) const = 0;
};

Flow execBlock(Frame &f, const StmtList &body);
// Evaluates args for a callee whose parameters are given (null: every
// variable argument by reference, as hosts get them). With elementRefs,
// array elements go by reference too (calls of procedures and methods; not
// indexes or built-in functions, which only read them).
void evalArgs(Frame &f, const ExprList &args, ArgList &out, const std::vector<Param> *params,
              bool elementRefs = false);

struct ConstExpr final : Expr
{
    explicit ConstExpr(Value v) : value(std::move(v)) { hard = true; }
    Value eval(Frame &) const override { return value; }
    Value value;
};

// A cache of a host member's dispid for one call site.
struct MemberSite
{
    QString name;
    QString lname;
    mutable const void *typeKey = nullptr; // the object's class (its vtable)
    mutable DISPID dispid = DISPID_UNKNOWN;
};

struct NameExpr final : Expr
{
    enum Kind : uint8_t { Unresolved, Local, RefParam, Global, Member, Const, Proc, MemberProc, Builtin, HostMember, Implicit };
    QString name;
    QString lname;
    // Where the name was written.
    Procedure *scopeProc = nullptr;
    ClassDef *scopeClass = nullptr;
    bool explicitOption = false;
    int block = 0;

    mutable Kind kind = Unresolved;
    mutable int slot = -1;
    mutable Value *global = nullptr;
    mutable const Procedure *proc = nullptr;
    mutable int builtin = -1;
    mutable int fallbackSlot = -1; // an implicit local in a procedure
    mutable int generation = -1;
    mutable IDispatch *hostObject = nullptr;
    mutable DISPID hostId = DISPID_UNKNOWN;
    mutable Value constant;
    bool selfName = false; // a function's own name inside it: its result, or a recursive call with arguments
    // ReDim declares the name in its procedure: under Option Explicit it is
    // the procedure's own variable unless a global of that name exists.
    bool declaredByRedim = false;

    NameExpr() { isName = true; }
    Value eval(Frame &f) const override;
    Value *ref(Frame &f) const override;
    void assign(Frame &f, Value v, bool set) const override;
    void callStatement(Frame &f) const override;
    // The variable's value without a copy, or null when the name is no variable.
    const Value *peek(Frame &f) const
    {
        switch (kind) {
        case Local: return &f.locals[slot];
        case RefParam: return f.refs[slot];
        case Global: return global;
        case Const: return &constant;
        default: return nullptr;
        }
    }
    // Calls or indexes what the name stands for with args.
    Value invoke(Frame &f, const ExprList &args, bool statement) const;
    void assignIndexed(Frame &f, const ExprList &args, Value v, bool set) const;
    // Binds what only the running program can tell.
    void resolveDynamic(Frame &f) const;
    Value *storage(Frame &f) const;
};

struct MeExpr final : Expr
{
    Value eval(Frame &f) const override;
};

struct NewExpr final : Expr
{
    QString className;
    Value eval(Frame &f) const override;
};

struct NegExpr final : Expr
{
    ExprP operand;
    Value eval(Frame &f) const override { return negate(operand->eval(f)); }
};

struct NotExpr final : Expr
{
    ExprP operand;
    Value eval(Frame &f) const override { return logicalNot(operand->eval(f)); }
};

struct ParenExpr final : Expr
{
    ExprP inner;
    Value eval(Frame &f) const override { return inner->eval(f); }
};

struct BinaryExpr : Expr
{
    BinOp op;
    ExprP left, right;
    Value eval(Frame &f) const override;
};

// An operand read in place when it is a variable, else evaluated into tmp.
inline const Value &operand(const Expr &e, Frame &f, Value &tmp)
{
    if (e.isName)
        if (const Value *v = static_cast<const NameExpr &>(e).peek(f))
            return *v;
    tmp = e.eval(f);
    return tmp;
}

template <BinOp Op>
struct FastBinaryExpr final : BinaryExpr
{
    Value eval(Frame &f) const override
    {
        Value ta, tb;
        // The left operand is read in place only when the right one cannot
        // change it (a call on the right could assign the left variable).
        const bool rightPure = right->hard || (right->isName && static_cast<const NameExpr &>(*right).peek(f));
        const Value &a = rightPure ? operand(*left, f, ta) : (ta = left->eval(f), ta);
        const Value &b = operand(*right, f, tb);
        if constexpr (Op == BinOp::Add)
            return add(a, b);
        else if constexpr (Op == BinOp::Sub)
            return sub(a, b);
        else if constexpr (Op == BinOp::Mul)
            return mul(a, b);
        else if constexpr (Op == BinOp::Mod)
            return mod(a, b);
        else
            return binary(Op, a, b, left->hard, right->hard);
    }
};

struct MemberExpr final : Expr
{
    ExprP object;
    MemberSite site;
    Value eval(Frame &f) const override;
    void assign(Frame &f, Value v, bool set) const override;
    void callStatement(Frame &f) const override;
    Value invoke(Frame &f, const ExprList &args, bool statement) const;
    void assignIndexed(Frame &f, const ExprList &args, Value v, bool set) const;
};

struct CallExpr final : Expr
{
    ExprP target;
    ExprList args;
    Value eval(Frame &f) const override;
    Value *ref(Frame &f) const override;
    Value *argRef(Frame &f, ArgList &call) const override;
    void assign(Frame &f, Value v, bool set) const override;
    void callStatement(Frame &f) const override;
};

// Statements

struct ExprStmt final : Stmt
{
    ExprP expr;
    Flow exec(Frame &f) const override;
};

struct AssignStmt final : Stmt
{
    ExprP target, value;
    bool set = false;
    Flow exec(Frame &f) const override;
};

struct IfStmt final : Stmt
{
    ExprList conditions;
    std::vector<StmtList> blocks;
    StmtList elseBlock;
    Flow exec(Frame &f) const override;
};

struct CaseItem
{
    enum Kind { Single, Range, Is } kind = Single;
    BinOp op = BinOp::Eq;
    ExprP a, b;
};

struct SelectStmt final : Stmt
{
    ExprP subject;
    std::vector<std::vector<CaseItem>> cases;
    std::vector<StmtList> blocks;
    StmtList elseBlock;
    bool hasElse = false;
    Flow exec(Frame &f) const override;
};

struct ForStmt final : Stmt
{
    ExprP var, from, to, step;
    StmtList body;
    Flow exec(Frame &f) const override;
};

struct ForEachStmt final : Stmt
{
    ExprP var, collection;
    StmtList body;
    Flow exec(Frame &f) const override;
};

struct DoStmt final : Stmt
{
    ExprP condition; // may be null
    bool isUntil = false;
    bool testFirst = true;
    StmtList body;
    Flow exec(Frame &f) const override;
};

struct ExitStmt final : Stmt
{
    Flow flow = Flow::ExitProc;
    Flow exec(Frame &f) const override;
};

struct OnErrorStmt final : Stmt
{
    bool resumeNext = true;
    Flow exec(Frame &f) const override;
};

struct DimItem
{
    ExprP target;
    ExprList bounds;
    bool hasBounds = false;
};

struct DimStmt final : Stmt
{
    std::vector<DimItem> items;
    bool redim = false;
    bool preserve = false;
    Flow exec(Frame &f) const override;
};

struct EraseStmt final : Stmt
{
    ExprP target;
    Flow exec(Frame &f) const override;
};

struct ExecuteStmt final : Stmt
{
    ExprP code;
    bool global = false;
    Flow exec(Frame &f) const override;
};

// With: the object is kept in a hidden variable that .Member refers to.
struct WithStmt final : Stmt
{
    ExprP holder, object;
    StmtList body;
    Flow exec(Frame &f) const override;
};

struct NoopStmt final : Stmt
{
    Flow exec(Frame &) const override { return Flow::Normal; }
};

} // namespace vbs
