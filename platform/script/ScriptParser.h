#pragma once
// Reads a code block into a syntax tree and resolves its names.

#include "platform/script/ScriptAst.h"

namespace vbs {

// One compiled text: its top-level statements (or its expression) and the
// procedures and classes it declared, which join the runtime.
struct CompiledCode
{
    StmtList top;
    ExprP expression;
    bool explicitOption = false;
    int block = 0;
};

class ScriptParser
{
public:
    // Compiles text as code block number block. In a procedure's scope
    // (Execute and Eval inside a procedure) names resolve to its locals first.
    // Throws a compile ScriptError with line and column.
    static std::unique_ptr<CompiledCode> compile(Runtime &rt, const QString &text, int block,
                                                 Procedure *scopeProc = nullptr, ClassDef *scopeClass = nullptr,
                                                 bool expression = false);
    static constexpr int kMaxNesting = 200;
    // The height of one expression's tree (a chain like a+b+c+... or a.b.c...).
    static constexpr int kMaxExpressionDepth = 1000;
};

} // namespace vbs
