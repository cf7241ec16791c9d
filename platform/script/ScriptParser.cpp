/*
 * Compiles script text into a tree of statements and expressions in one recursive-descent pass,
 * then ties its names to storage. ScriptParser::compile() builds a throwaway Parser, whose run()
 * splits the text into tokens, parses them, commits the declarations to the runtime and links
 * every name node. While parsing, global variables, procedures and classes wait in lists inside
 * the parser, so a syntax error leaves the runtime's global tables as they were. Linking comes
 * last, which lets code use procedures and variables that are declared further down.
 */
#include "platform/script/ScriptParser.h"

#include "platform/script/ScriptBuiltins.h"
#include "platform/script/ScriptLexer.h"

#include <QSet>

#include <set>

namespace vbs {

namespace {

// A global variable or constant waiting for commit(). The value is used for constants; a
// variable's value is not looked at.
struct PendingGlobal
{
    QString name;
    Binding::Kind kind = Binding::Var;
    Value value;
};

// Good for one run(), since the position, scopes and pending lists are not reset. m_proc and m_cls
// say where the parser currently stands, and they decide where a declaration goes and which scope
// a name node remembers.
class Parser
{
public:
    // A procedure passed in means the text runs inside an already compiled procedure. Its names
    // can then bind to that procedure's locals, but new declarations become globals instead of
    // taking slots in it.
    Parser(Runtime &rt, int block, Procedure *scopeProc, ClassDef *scopeClass)
        : m_rt(rt), m_block(block), m_proc(scopeProc), m_cls(scopeClass), m_dynamicScope(scopeProc != nullptr)
    {
    }

    std::unique_ptr<CompiledCode> run(const QString &text, bool expression)
    {
        m_toks = ScriptLexer::tokenize(text);
        auto code = std::make_unique<CompiledCode>();
        code->block = m_block;
        if (expression) {
            // Expression mode takes exactly one expression, with blank lines allowed around it.
            // Anything left over is an error.
            skipEols();
            code->expression = parseExpr();
            skipEols();
            if (cur().type != Tok::Eof)
                fail(ErrExpectedEndOfStatement);
        } else {
            code->top = parseBlock(Top);
            if (cur().type != Tok::Eof)
                fail(ErrExpectedStatement);
        }
        code->explicitOption = m_explicit;
        // commit() must come first: link() looks names up in the runtime and takes addresses of
        // globals and procedures that commit() puts there.
        commit();
        for (NameExpr *n : m_names)
            link(*n);
        return code;
    }

private:
    // Top runs to the end of the text and treats closing words as errors. Body stops at a closing
    // word and leaves it for the caller to check.
    enum BlockKind { Top, Body };

    const Token &cur() const { return m_toks[m_pos]; }
    // Looking past the end yields the last token, which is the end marker, so callers need no
    // bounds test.
    const Token &peekTok(int k = 1) const { return m_toks[std::min(m_pos + size_t(k), m_toks.size() - 1)]; }
    void advance()
    {
        // Stays on the last token, so loops that test for Eof end even after repeated calls.
        if (m_pos + 1 < m_toks.size())
            ++m_pos;
    }
    bool isKw(Kw k) const { return cur().type == Tok::Ident && cur().kw == k; }
    // Matches words that are not reserved, such as explicit, default, step, preserve and error.
    // They have a meaning in certain places and remain usable as ordinary names elsewhere.
    bool isWord(const char *w) const
    {
        return cur().type == Tok::Ident && cur().kw == Kw::None && cur().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isTok(Tok t) const { return cur().type == t; }
    bool endOfStatement() const
    {
        // Else closes a statement just while a single-line If is open, as in "If a Then b = 1 Else
        // b = 2".
        return isTok(Tok::Eol) || isTok(Tok::Colon) || isTok(Tok::Eof) || (m_singleLineIf > 0 && isKw(Kw::Else));
    }

    [[noreturn]] void fail(int32_t number) const { failAt(number, cur()); }
    // The token is a parameter so that an error found late, such as a duplicate name, can still
    // point at the name and not at the current position.
    [[noreturn]] void failAt(int32_t number, const Token &t) const
    {
        ScriptError e(number);
        e.compile = true;
        e.positioned = true;
        e.line = t.line;
        e.column = t.column;
        e.offset = t.offset;
        e.length = t.length;
        e.block = m_block;
        throw e;
    }

    void expectKw(Kw k, int32_t err)
    {
        if (!isKw(k))
            fail(err);
        advance();
    }
    void expectTok(Tok t, int32_t err)
    {
        if (!isTok(t))
            fail(err);
        advance();
    }

    // Copies the token's position into the node and returns the node in its own type, so it can
    // wrap a new expression.
    template <class T>
    T *at(T *node, const Token &t) const
    {
        node->line = t.line;
        node->column = t.column;
        node->offset = t.offset;
        node->length = t.length;
        return node;
    }

    void skipEols()
    {
        while (isTok(Tok::Eol) || isTok(Tok::Colon))
            advance();
    }

    // Limits recursion so that deeply nested text ends in a syntax error and not in an exhausted
    // stack. Blocks, statements, expressions and operands share one counter, so each nested
    // parenthesis costs two levels: one in continueExpr() and one in parseOperand().
    struct DepthGuard
    {
        Parser &p;
        explicit DepthGuard(Parser &parser) : p(parser)
        {
            if (++p.m_depth > ScriptParser::kMaxNesting)
                p.fail(ErrSyntax);
        }
        ~DepthGuard() { --p.m_depth; }
    };

    // ---- names

    QString identifier()
    {
        // Reserved words are refused here, while memberName() accepts them after a dot.
        if (!isTok(Tok::Ident) || cur().kw != Kw::None)
            fail(ErrExpectedIdent);
        QString s = cur().text;
        advance();
        return s;
    }

    // Makes an unbound name node that remembers the scope it was read in. The caller owns the
    // node; m_names keeps a plain pointer for link(), so the node must stay in the tree until
    // run() has finished.
    NameExpr *makeName(const QString &name, const Token &t)
    {
        auto *n = at(new NameExpr, t);
        n->name = name;
        n->lname = name.toLower();
        n->scopeProc = m_proc;
        n->scopeClass = m_cls;
        // Takes the state at this point of the text, so Option Explicit affects the names read
        // after it.
        n->explicitOption = m_explicit;
        n->block = m_block;
        m_names.push_back(n);
        return n;
    }

    // Declares a variable in the current scope (procedure, class or global).
    void declare(const QString &name, const Token &t, std::vector<ScriptArray::Bound> fieldBounds = {},
                 bool isPublic = true)
    {
        const QString l = name.toLower();
        // Inside a procedure a name takes the next local slot, and it must clash neither with a
        // local nor with a constant of that procedure.
        if (m_proc && !m_dynamicScope) {
            if (m_proc->localNames.contains(l) || m_proc->constants.contains(l))
                failAt(ErrNameRedefined, t);
            m_proc->localNames.insert(l, m_proc->nLocals++);
        } else if (m_cls && !m_proc) {
            if (m_cls->members.contains(l))
                failAt(ErrNameRedefined, t);
            ClassDef::Member m;
            // The field number is the position in fieldNames, and fieldBounds grows in step with
            // it. The two lists must stay the same length.
            m.field = int(m_cls->fieldNames.size());
            m.isPublic = isPublic;
            m_cls->fieldNames.push_back(name);
            m_cls->fieldBounds.push_back(std::move(fieldBounds));
            m_cls->members.insert(l, m);
            if (isPublic)
                m_cls->memberOrder.push_back(l);
        } else {
            // Duplicates are refused within this text alone. Repeating a Dim from an earlier text
            // is fine, because commit() keeps the existing variable.
            if (m_declaredHere.contains(l))
                failAt(ErrNameRedefined, t);
            m_declaredHere.insert(l);
            m_globals.push_back({name, Binding::Var, Value()});
        }
    }

    // ReDim declares what it names when nothing else has: at the top level a
    // global, in a procedure a variable of its own (see link()).
    void redimDeclares(const QString &name)
    {
        // A global named here is not entered in m_declaredHere, so a later Dim of the same name is
        // no redefinition. In a procedure the pair is just noted, and link() marks the names that
        // find nothing else.
        const QString l = name.toLower();
        if (m_dynamicScope)
            return;
        if (m_proc)
            m_redimmed.insert({m_proc, l});
        else if (!m_cls && !m_declaredHere.contains(l))
            m_globals.push_back({name, Binding::Var, Value()});
    }

    QString hiddenName()
    {
        // The leading space keeps the name apart from plain identifiers, and the running number
        // separates nested With blocks.
        return QStringLiteral(" with%1").arg(++m_hidden);
    }

    // ---- blocks

    bool atBlockEnd() const
    {
        // These words close or continue some enclosing construct. Whether it is the right one is
        // checked by whoever opened the block.
        if (!isTok(Tok::Ident))
            return isTok(Tok::Eof);
        switch (cur().kw) {
        case Kw::End: case Kw::Next: case Kw::Loop: case Kw::Wend: case Kw::Else: case Kw::ElseIf: case Kw::Case:
            return true;
        default: return false;
        }
    }

    // Reads statements until a closing word or the end of the text. A Body that hits the end of
    // the text simply returns, and the caller's expectKw() then reports which closing word was
    // wanted.
    StmtList parseBlock(BlockKind kind)
    {
        DepthGuard guard(*this);
        StmtList out;
        while (true) {
            skipEols();
            if (isTok(Tok::Eof))
                break;
            if (kind == Top && isKw(Kw::End) && peekTok().type == Tok::Ident && peekTok().kw == Kw::None)
                fail(ErrExpectedStatement);
            if (atBlockEnd()) {
                // No block is open at the top level, so a stray Loop or Next gets its own error
                // and other closing words a general one.
                if (kind == Top)
                    fail(isKw(Kw::Loop) ? ErrLoopWithoutDo : isKw(Kw::Next) ? ErrUnexpectedNext : ErrExpectedStatement);
                break;
            }
            parseStatementInto(out, kind == Top);
            // Two statements need a line end or colon between them, so "x = 1 y = 2" fails at y.
            if (!endOfStatement())
                fail(ErrExpectedEndOfStatement);
        }
        return out;
    }

    // Handles the declarations that leave no statement behind, since they go into the class or the
    // pending lists. Everything else goes to parseStatement().
    void parseStatementInto(StmtList &out, bool top)
    {
        const Token &t = cur();
        if (t.type == Tok::Ident) {
            switch (t.kw) {
            case Kw::Option:
                advance();
                if (!isWord("explicit"))
                    fail(ErrExpectedIdent);
                advance();
                m_explicit = true;
                return;
            case Kw::Sub: case Kw::Function:
                parseProcedure(top, true, false);
                return;
            case Kw::Property:
                if (!m_cls)
                    fail(ErrInsideClass);
                parseProcedure(top, true, false);
                return;
            case Kw::Class:
                // Classes cannot be nested in blocks or procedures, nor declared by text that runs
                // inside a procedure.
                if (!top || m_proc)
                    fail(ErrExpectedStatement);
                parseClass();
                return;
            case Kw::Public: case Kw::Private:
                parseVisibility(out, top);
                return;
            default: break;
            }
        }
        if (auto s = parseStatement())
            out.push_back(std::move(s));
    }

    void parseVisibility(StmtList &out, bool top)
    {
        const bool isPublic = isKw(Kw::Public);
        // A copy, because an error found further on has to point back at the visibility word.
        const Token vis = cur();
        advance();
        bool isDefault = false;
        if (isWord("default")) {
            // Default needs Public before it and, as checked below, a procedure or property after
            // it.
            if (!isPublic)
                fail(ErrDefaultPublic);
            isDefault = true;
            advance();
        }
        if (isKw(Kw::Sub) || isKw(Kw::Function) || isKw(Kw::Property)) {
            if (isKw(Kw::Property) && !m_cls)
                fail(ErrInsideClass);
            parseProcedure(top, isPublic, isDefault);
            return;
        }
        if (isDefault)
            fail(ErrDefaultOnly);
        // Variables with a visibility are refused inside a procedure, but allowed in text that is
        // run from one, where they become globals.
        if (m_proc && !m_dynamicScope)
            failAt(ErrExpectedStatement, vis);
        if (isKw(Kw::Const)) {
            out.push_back(parseConst());
            return;
        }
        // The current token is already the first variable name; parseDim() skips the word Dim only
        // if it is there.
        out.push_back(parseDim(isPublic));
    }

    // ---- declarations

    std::vector<ScriptArray::Bound> constantBounds(const ExprList &bounds)
    {
        // Class fields get their size at compile time, so each bound must be an integer literal;
        // "2 + 3" is refused. The added 1 turns the highest index into a count: a(5) has 6
        // elements, 0 to 5.
        std::vector<ScriptArray::Bound> out;
        for (const auto &b : bounds) {
            auto *c = dynamic_cast<ConstExpr *>(b.get());
            if (!c || !c->value.isIntegral())
                failAt(ErrExpectedInteger, cur());
            out.push_back({0, int32_t(c->value.rawInt()) + 1});
        }
        return out;
    }

    std::unique_ptr<Stmt> parseDim(bool isPublic = true)
    {
        // Plain variables need no work at run time, so the statement receives items for arrays
        // alone. In a class body it stays empty, as the bounds go into the class definition.
        auto stmt = std::make_unique<DimStmt>();
        at(stmt.get(), cur());
        if (isKw(Kw::Dim))
            advance();
        while (true) {
            const Token t = cur();
            const QString name = identifier();
            DimItem item;
            if (isTok(Tok::LParen)) {
                advance();
                item.hasBounds = true;
                while (!isTok(Tok::RParen)) {
                    // A bound must begin with a number but may go on as an expression, such as 2 +
                    // 3. Empty parentheses leave the bounds list empty while hasBounds stays true.
                    if (!isTok(Tok::Number))
                        fail(ErrExpectedInteger);
                    item.bounds.push_back(parseExpr());
                    if (isTok(Tok::Comma))
                        advance();
                    else
                        break;
                }
                expectTok(Tok::RParen, ErrExpectedRParen);
            }
            if (m_cls && !m_proc)
                declare(name, t, constantBounds(item.bounds), isPublic);
            else
                declare(name, t);
            // Outside a class, the array is created when the statement runs, through a name node
            // that link() binds like any other.
            if (item.hasBounds && !(m_cls && !m_proc)) {
                item.target.reset(makeName(name, t));
                stmt->items.push_back(std::move(item));
            }
            if (!isTok(Tok::Comma))
                break;
            advance();
        }
        return stmt;
    }

    // Accepts a literal with optional signs and parentheses, not a general expression, so the
    // value is known while parsing.
    Value literalConstant()
    {
        bool negative = false;
        while (isTok(Tok::Minus) || isTok(Tok::Plus)) {
            // Each minus flips the sign, so "--5" is 5 again.
            negative ^= isTok(Tok::Minus);
            advance();
        }
        Value v;
        const Token &t = cur();
        if (t.type == Tok::Number || t.type == Tok::Date)
            v = t.value;
        else if (t.type == Tok::String)
            v = Value::str(t.text);
        else if (t.type == Tok::Ident && (t.kw == Kw::True || t.kw == Kw::False))
            v = Value::boolean(t.kw == Kw::True);
        else if (t.type == Tok::Ident && t.kw == Kw::Empty)
            v = Value();
        else if (t.type == Tok::Ident && t.kw == Kw::Null)
            v = Value::null();
        else if (t.type == Tok::Ident && t.kw == Kw::Nothing)
            v = Value::nothing();
        else if (t.type == Tok::LParen) {
            advance();
            // The inner call consumes the literal and leaves the closing parenthesis to the shared
            // advance() below, which eats the last token of every form.
            v = literalConstant();
            if (!isTok(Tok::RParen))
                fail(ErrExpectedRParen);
        } else
            fail(ErrExpectedLiteral);
        advance();
        if (negative)
            v = negate(v);
        return v;
    }

    // Constants take effect during compilation: the value goes to the procedure or to the pending
    // globals, and what remains is a statement that does nothing. A constant therefore holds its
    // value even before its line is reached.
    std::unique_ptr<Stmt> parseConst()
    {
        advance(); // Const
        while (true) {
            const Token t = cur();
            const QString name = identifier();
            expectTok(Tok::Eq, ErrExpectedEquals);
            const Value v = literalConstant();
            const QString l = name.toLower();
            if (m_proc && !m_dynamicScope) {
                if (m_proc->localNames.contains(l) || m_proc->constants.contains(l))
                    failAt(ErrNameRedefined, t);
                m_proc->constants.insert(l, v);
            } else {
                if (m_declaredHere.contains(l))
                    failAt(ErrNameRedefined, t);
                m_declaredHere.insert(l);
                m_globals.push_back({name, Binding::Const, v});
            }
            if (!isTok(Tok::Comma))
                break;
            advance();
        }
        return std::make_unique<NoopStmt>();
    }

    // Parameters must take their slots before the body declares anything, because link()
    // recognises a parameter by its slot lying between 1 and the number of parameters.
    void parseParams(Procedure &p)
    {
        if (!isTok(Tok::LParen))
            return;
        advance();
        while (!isTok(Tok::RParen)) {
            Param param;
            if (isKw(Kw::ByVal)) {
                param.byRef = false;
                advance();
            } else if (isKw(Kw::ByRef)) {
                advance();
            }
            const Token t = cur();
            param.name = identifier();
            // Empty parentheses after a parameter name are accepted and have no effect.
            if (isTok(Tok::LParen)) {
                advance();
                expectTok(Tok::RParen, ErrExpectedRParen);
            }
            const QString l = param.name.toLower();
            if (p.localNames.contains(l))
                failAt(ErrNameRedefined, t);
            p.localNames.insert(l, p.nLocals++);
            p.params.push_back(param);
            if (isTok(Tok::Comma))
                advance();
            else
                break;
        }
        expectTok(Tok::RParen, ErrExpectedRParen);
    }

    // Parses a Sub, Function or Property from its header to its End line. The procedure is
    // registered after its body, so calls to itself or to later procedures rely on link().
    void parseProcedure(bool top, bool isPublic, bool isDefault)
    {
        // Procedures belong at the top level or directly in a class. With any procedure in scope,
        // including one whose running text is being compiled, they are refused.
        if ((!top && !m_cls) || (m_proc && !m_dynamicScope) || (m_proc && m_dynamicScope))
            fail(ErrExpectedStatement);
        auto p = std::make_unique<Procedure>();
        const Token start = cur();
        // The word that must follow End. A Property replaces it below, since Get, Let and Set all
        // close with End Property.
        Kw endKw = cur().kw;
        if (isKw(Kw::Sub)) {
            p->kind = Procedure::Sub;
        } else if (isKw(Kw::Function)) {
            p->kind = Procedure::Function;
        } else {
            advance();
            if (isWord("get"))
                p->kind = Procedure::PropGet;
            else if (isWord("let"))
                p->kind = Procedure::PropLet;
            else if (isKw(Kw::Set))
                p->kind = Procedure::PropSet;
            else
                fail(ErrExpectedLetSetGet);
            endKw = Kw::Property;
        }
        advance();
        const Token nameTok = cur();
        p->name = identifier();
        p->isPublic = isPublic;
        p->isDefault = isDefault;
        p->owner = m_cls;
        p->block = m_block;
        p->line = start.line;
        parseParams(*p);
        const QString l = p->name.toLower();
        if (isDefault && m_cls && (p->kind == Procedure::PropLet || p->kind == Procedure::PropSet))
            failAt(ErrDefaultGet, nameTok);
        // The last argument of an assignment to a property is the assigned value, so Let and Set
        // need at least one parameter.
        if ((p->kind == Procedure::PropLet || p->kind == Procedure::PropSet) && p->params.empty())
            failAt(ErrPropertyLetArgs, nameTok);
        if (m_cls && (l == QLatin1String("class_initialize") || l == QLatin1String("class_terminate")) && !p->params.empty())
            failAt(ErrInitTermArgs, nameTok);
        // While m_proc points at the new procedure, declarations become its locals and name nodes
        // record it as their scope. It must be put back before the next declaration is read.
        Procedure *saved = m_proc;
        const bool savedExplicit = m_explicit;
        m_proc = p.get();
        // Lets parseExit() accept only the Exit form that matches this procedure.
        m_exitKind = endKw;
        p->body = parseBlock(Body);
        m_proc = saved;
        m_exitKind = Kw::None;
        p->explicitOption = savedExplicit;
        expectKw(Kw::End, ErrExpectedEnd);
        if (!isKw(endKw))
            fail(endKw == Kw::Sub ? ErrExpectedSub : endKw == Kw::Function ? ErrExpectedFunction : ErrExpectedProperty);
        advance();
        registerProcedure(std::move(p), nameTok);
    }

    // Takes ownership of the finished procedure. In a class it fills one role of the named member;
    // elsewhere it waits for commit().
    void registerProcedure(std::unique_ptr<Procedure> p, const Token &nameTok)
    {
        const QString l = p->name.toLower();
        if (m_cls) {
            // The lookup creates the member when it is new, and fresh records that. Property Get,
            // Let and Set may share one name, while a Sub or Function must have its name to
            // itself.
            ClassDef::Member &m = m_cls->members[l];
            const bool fresh = !m.method && !m.get && !m.let && !m.set && m.field < 0;
            // Depends on Sub and Function coming before the property kinds in the enum.
            if (m.field >= 0 || m.method || (p->kind <= Procedure::Function && !fresh))
                failAt(ErrNameRedefined, nameTok);
            Procedure **slot = p->kind == Procedure::PropGet ? &m.get
                             : p->kind == Procedure::PropLet ? &m.let
                             : p->kind == Procedure::PropSet ? &m.set
                                                             : &m.method;
            if (*slot)
                failAt(ErrNameRedefined, nameTok);
            *slot = p.get();
            // The first accessor settles whether the member is public and where it stands in the
            // order. Later accessors of the same name do not change that.
            if (fresh) {
                m.isPublic = p->isPublic;
                if (p->isPublic)
                    m_cls->memberOrder.push_back(l);
            }
            if (p->isDefault) {
                // Repeating Default for the same member is allowed; naming a second member as
                // default is not.
                if (!m_cls->defaultMember.isEmpty() && m_cls->defaultMember != l)
                    failAt(ErrMultipleDefault, nameTok);
                m_cls->defaultMember = l;
            }
            if (l == QLatin1String("class_initialize"))
                m_cls->initialize = p.get();
            if (l == QLatin1String("class_terminate"))
                m_cls->terminate = p.get();
            // The member keeps plain pointers to the procedure. They stay valid because moving a
            // unique_ptr does not move the object it owns.
            m_classProcs.push_back(std::move(p));
            return;
        }
        if (m_declaredHere.contains(l))
            failAt(ErrNameRedefined, nameTok);
        m_declaredHere.insert(l);
        m_procs.push_back(std::move(p));
    }

    // Reads the class body directly and not through parseBlock(), since nothing but member
    // declarations may stand there.
    void parseClass()
    {
        advance();
        const Token nameTok = cur();
        const QString name = identifier();
        const QString l = name.toLower();
        if (m_declaredHere.contains(l))
            failAt(ErrNameRedefined, nameTok);
        m_declaredHere.insert(l);
        auto cls = std::make_shared<ClassDef>();
        cls->name = name;
        cls->runtime = &m_rt;
        // From here to the end of the class, declarations outside procedures become fields and
        // procedures become members.
        m_cls = cls.get();
        while (true) {
            skipEols();
            if (isKw(Kw::End))
                break;
            if (isTok(Tok::Eof))
                fail(ErrExpectedEnd);
            if (isKw(Kw::Public) || isKw(Kw::Private)) {
                StmtList ignored;
                // Member declarations have no run-time statement worth keeping: fields and their
                // bounds are already in the class definition.
                parseVisibility(ignored, true);
            } else if (isKw(Kw::Dim)) {
                parseDim(true);
            } else if (isKw(Kw::Sub) || isKw(Kw::Function) || isKw(Kw::Property)) {
                parseProcedure(true, true, false);
            } else {
                fail(ErrExpectedStatement);
            }
            if (!endOfStatement())
                fail(ErrExpectedEndOfStatement);
        }
        advance();
        expectKw(Kw::Class, ErrExpectedClass);
        // Cleared so that what follows is global again. Name nodes still point at the class, which
        // commit() hands to the runtime to keep alive.
        m_cls = nullptr;
        m_classes.push_back(std::move(cls));
    }

    // ---- statements

    std::unique_ptr<Stmt> parseStatement()
    {
        DepthGuard guard(*this);
        const Token t = cur();
        // A leading dot is a statement too: ".Value = 1" inside a With block.
        if (t.type != Tok::Ident && t.type != Tok::Dot)
            fail(ErrExpectedStatement);
        switch (t.kw) {
        case Kw::Dim: return parseDim();
        case Kw::Const: return parseConst();
        case Kw::ReDim: return parseRedim();
        case Kw::If: return parseIf();
        case Kw::For: return parseFor();
        case Kw::Do: return parseDo();
        case Kw::While: return parseWhile();
        case Kw::Select: return parseSelect();
        case Kw::With: return parseWith();
        case Kw::Exit: return parseExit();
        case Kw::On: return parseOnError();
        case Kw::Erase: {
            advance();
            auto s = std::make_unique<EraseStmt>();
            at(s.get(), t);
            const Token nt = cur();
            s->target.reset(makeName(identifier(), nt));
            return s;
        }
        case Kw::Stop: advance(); return std::make_unique<NoopStmt>();
        case Kw::Set: {
            advance();
            auto s = std::make_unique<AssignStmt>();
            at(s.get(), t);
            s->set = true;
            // The target is read with parseChain() because parseExpr() would take the equals sign
            // for a comparison.
            s->target = parseChain();
            expectTok(Tok::Eq, ErrExpectedEquals);
            s->value = parseExpr();
            return s;
        }
        case Kw::Call: {
            advance();
            auto s = std::make_unique<ExprStmt>();
            at(s.get(), t);
            s->expr = parseChain();
            return s;
        }
        case Kw::None: break;
        default:
            if (t.type == Tok::Ident && t.kw != Kw::Me)
                fail(ErrExpectedStatement);
            break;
        }
        // Execute and ExecuteGlobal are not reserved. Followed by "=" or "." the word is treated
        // as an ordinary name, so "execute = 1" is an assignment.
        if (t.type == Tok::Ident && t.kw == Kw::None &&
            (t.text.compare(QLatin1String("execute"), Qt::CaseInsensitive) == 0 ||
             t.text.compare(QLatin1String("executeglobal"), Qt::CaseInsensitive) == 0) &&
            peekTok().type != Tok::Eq && peekTok().type != Tok::Dot) {
            advance();
            auto s = std::make_unique<ExecuteStmt>();
            at(s.get(), t);
            // "execute" has 7 letters, so a longer match can only be executeglobal.
            s->global = t.text.size() > 7;
            s->code = parseExpr();
            return s;
        }
        return parseCallOrAssign();
    }

    // Decides between an assignment and a call after reading the target, as both start alike. A
    // call may list its arguments without parentheses, which makes a group after the name
    // ambiguous: "f (a)", "f (a) + 1, b" and "f (a).g" all begin the same way.
    std::unique_ptr<Stmt> parseCallOrAssign()
    {
        const Token t = cur();
        const size_t parensBefore = m_pos;
        ExprP target = parseChain();
        if (isTok(Tok::Eq)) {
            advance();
            auto s = std::make_unique<AssignStmt>();
            at(s.get(), t);
            s->target = std::move(target);
            s->value = parseExpr();
            return s;
        }
        auto s = std::make_unique<ExprStmt>();
        at(s.get(), t);
        auto *call = dynamic_cast<CallExpr *>(target.get());
        // The last group of a chain written "name (x)" may be the first argument.
        const bool lastIsParens = call && m_lastChainParens && m_pos > parensBefore;
        if (endOfStatement()) {
            if (call && lastIsParens) {
                // "f (a, b)" as a statement is an error; several arguments need Call or no
                // parentheses.
                if (call->args.size() > 1)
                    failAt(ErrParensOnSub, t);
                if (call->args.size() == 1) {
                    // In "f (a)" the parentheses belong to the argument, which the language passes
                    // by value. Wrapping it in a ParenExpr keeps that difference from "f a".
                    auto *paren = new ParenExpr;
                    *static_cast<Node *>(paren) = *call->args[0];
                    paren->inner = std::move(call->args[0]);
                    call->args[0].reset(paren);
                }
            }
            s->expr = std::move(target);
            return s;
        }
        auto stmtCall = std::make_unique<CallExpr>();
        at(stmtCall.get(), t);
        if (call && lastIsParens && call->args.size() == 1 && !isTok(Tok::LParen)) {
            // "f (a) + 1, b": the group starts the first argument.
            auto *paren = new ParenExpr;
            paren->inner = std::move(call->args[0]);
            stmtCall->target = std::move(call->target);
            // Resumes operator parsing with the group as the left operand, so "f (a) + 1, b"
            // passes (a) + 1 and b.
            ExprP first = continueExpr(ExprP(paren));
            stmtCall->args.push_back(std::move(first));
            if (isTok(Tok::Comma)) {
                advance();
                parseArgsInto(stmtCall->args, false);
            }
        } else {
            // The chain is complete and the arguments follow it, as in "obj.Add 1, 2".
            stmtCall->target = std::move(target);
            parseArgsInto(stmtCall->args, false);
        }
        s->expr = std::move(stmtCall);
        return s;
    }

    // Arguments up to the end of the statement (or a closing parenthesis).
    void parseArgsInto(ExprList &args, bool parens)
    {
        while (true) {
            if (parens ? isTok(Tok::RParen) : endOfStatement()) {
                if (!args.empty() || isTok(Tok::Comma))
                    args.push_back(std::make_unique<ConstExpr>(Value::missing()));
                break;
            }
            if (isTok(Tok::Comma)) {
                // A skipped argument is kept as a Missing value so that later ones hold their
                // positions: "f(1,,3)" gives 1, Missing, 3.
                args.push_back(std::make_unique<ConstExpr>(Value::missing()));
                advance();
                continue;
            }
            args.push_back(parseExpr());
            if (!isTok(Tok::Comma))
                break;
            advance();
            if (parens ? isTok(Tok::RParen) : endOfStatement())
                args.push_back(std::make_unique<ConstExpr>(Value::missing()));
        }
        if (!args.empty()) {
            if (auto *c = dynamic_cast<ConstExpr *>(args.back().get()); c && c->value.isMissing() && args.size() == 1)
                args.clear();
        }
    }

    // Unlike Dim, each item must have bounds, and any expression will do because they are
    // evaluated when the statement runs.
    std::unique_ptr<Stmt> parseRedim()
    {
        auto s = std::make_unique<DimStmt>();
        at(s.get(), cur());
        advance();
        s->redim = true;
        if (isWord("preserve")) {
            s->preserve = true;
            advance();
        }
        while (true) {
            const Token t = cur();
            DimItem item;
            item.hasBounds = true;
            const QString name = identifier();
            item.target.reset(makeName(name, t));
            redimDeclares(name);
            expectTok(Tok::LParen, ErrExpectedLParen);
            while (true) {
                item.bounds.push_back(parseExpr());
                if (!isTok(Tok::Comma))
                    break;
                advance();
            }
            expectTok(Tok::RParen, ErrExpectedRParen);
            s->items.push_back(std::move(item));
            if (!isTok(Tok::Comma))
                break;
            advance();
        }
        return s;
    }

    // The branch lists run in parallel: conditions[i] guards blocks[i], and the final Else is kept
    // apart in elseBlock.
    std::unique_ptr<Stmt> parseIf()
    {
        auto s = std::make_unique<IfStmt>();
        at(s.get(), cur());
        advance();
        s->conditions.push_back(parseExpr());
        expectKw(Kw::Then, ErrExpectedThen);
        // Anything on the line after Then, apart from a colon, makes this the single-line form,
        // which needs no End If.
        if (!isTok(Tok::Eol) && !isTok(Tok::Eof) && !isTok(Tok::Colon)) {
            // single-line form
            ++m_singleLineIf;
            // m_singleLineIf is a counter and not a flag, so an inner single-line If does not end
            // the state of the outer one. The inner If also takes the first Else it meets.
            s->blocks.push_back(parseLineStatements());
            if (isKw(Kw::Else)) {
                advance();
                s->elseBlock = parseLineStatements();
            }
            --m_singleLineIf;
            if (isKw(Kw::End) && peekTok().kw == Kw::If) { // tolerated "End If" on the line
                advance();
                advance();
            }
            return s;
        }
        s->blocks.push_back(parseBlock(Body));
        while (isKw(Kw::ElseIf)) {
            advance();
            s->conditions.push_back(parseExpr());
            expectKw(Kw::Then, ErrExpectedThen);
            // Statements on the ElseIf line itself are joined with those on the following lines
            // into one block.
            if (!isTok(Tok::Eol) && !isTok(Tok::Colon)) {
                ++m_singleLineIf;
                StmtList line = parseLineStatements();
                --m_singleLineIf;
                StmtList rest = parseBlock(Body);
                for (auto &r : rest)
                    line.push_back(std::move(r));
                s->blocks.push_back(std::move(line));
            } else {
                s->blocks.push_back(parseBlock(Body));
            }
        }
        if (isKw(Kw::Else)) {
            advance();
            s->elseBlock = parseBlock(Body);
        }
        expectKw(Kw::End, ErrExpectedEnd);
        expectKw(Kw::If, ErrExpectedIf);
        return s;
    }

    StmtList parseLineStatements()
    {
        StmtList out;
        while (true) {
            // Stops in front of the line end or Else without consuming it, so parseIf() can see
            // which one it was. Colons separate statements that all belong to the same branch.
            if (isTok(Tok::Eol) || isTok(Tok::Eof) || isKw(Kw::Else))
                break;
            if (isTok(Tok::Colon)) {
                advance();
                continue;
            }
            if (isKw(Kw::End) && peekTok().kw == Kw::If)
                break;
            if (auto st = parseStatement())
                out.push_back(std::move(st));
            if (!endOfStatement())
                fail(ErrExpectedEndOfStatement);
        }
        return out;
    }

    // Covers both loop forms. A name after Next is accepted but not compared with the loop
    // variable.
    std::unique_ptr<Stmt> parseFor()
    {
        const Token t = cur();
        advance();
        if (isKw(Kw::Each)) {
            advance();
            auto s = std::make_unique<ForEachStmt>();
            at(s.get(), t);
            const Token vt = cur();
            s->var.reset(makeName(identifier(), vt));
            expectKw(Kw::In, ErrExpectedIn);
            s->collection = parseExpr();
            // Raised only while the body is parsed, which is how parseExit() knows that Exit For
            // has a loop to leave.
            ++m_forDepth;
            s->body = parseBlock(Body);
            --m_forDepth;
            expectKw(Kw::Next, ErrExpectedNext);
            if (isTok(Tok::Ident) && cur().kw == Kw::None)
                advance();
            return s;
        }
        auto s = std::make_unique<ForStmt>();
        at(s.get(), t);
        const Token vt = cur();
        // Checked ahead of identifier() so that a bad loop variable gets its own error.
        if (!isTok(Tok::Ident) || cur().kw != Kw::None)
            fail(ErrInvalidForVar);
        s->var.reset(makeName(identifier(), vt));
        expectTok(Tok::Eq, ErrExpectedEquals);
        s->from = parseExpr();
        expectKw(Kw::To, ErrExpectedTo);
        s->to = parseExpr();
        // The limit expression ends here by itself, because step is no operator. Without a step
        // the field stays unset.
        if (isWord("step")) {
            advance();
            s->step = parseExpr();
        }
        ++m_forDepth;
        s->body = parseBlock(Body);
        --m_forDepth;
        expectKw(Kw::Next, ErrExpectedNext);
        if (isTok(Tok::Ident) && cur().kw == Kw::None)
            advance();
        return s;
    }

    // The condition may stand after Do or after Loop, but not both. Without one, the loop has no
    // test of its own.
    std::unique_ptr<Stmt> parseDo()
    {
        auto s = std::make_unique<DoStmt>();
        at(s.get(), cur());
        advance();
        if (isKw(Kw::While) || isKw(Kw::Until)) {
            s->isUntil = isKw(Kw::Until);
            advance();
            s->condition = parseExpr();
        } else if (!endOfStatement()) {
            fail(ErrExpectedWhileUntilEos);
        }
        ++m_doDepth;
        s->body = parseBlock(Body);
        --m_doDepth;
        expectKw(Kw::Loop, ErrExpectedLoop);
        if (isKw(Kw::While) || isKw(Kw::Until)) {
            if (s->condition)
                fail(ErrExpectedEndOfStatement);
            s->isUntil = isKw(Kw::Until);
            // A condition after Loop is tested once the body has run, so the body runs at least
            // once.
            s->testFirst = false;
            advance();
            s->condition = parseExpr();
        }
        return s;
    }

    // While...Wend reuses the Do statement with its default settings. It does not raise m_doDepth,
    // so Exit Do inside it needs a real Do loop around it.
    std::unique_ptr<Stmt> parseWhile()
    {
        auto s = std::make_unique<DoStmt>();
        at(s.get(), cur());
        advance();
        s->condition = parseExpr();
        s->body = parseBlock(Body);
        expectKw(Kw::Wend, ErrExpectedWend);
        return s;
    }

    // cases[i] holds the alternatives that lead to blocks[i], so both lists must grow together.
    std::unique_ptr<Stmt> parseSelect()
    {
        auto s = std::make_unique<SelectStmt>();
        at(s.get(), cur());
        advance();
        expectKw(Kw::Case, ErrExpectedCase);
        s->subject = parseExpr();
        if (!endOfStatement())
            fail(ErrExpectedEndOfStatement);
        skipEols();
        while (isKw(Kw::Case)) {
            advance();
            if (isKw(Kw::Else)) {
                advance();
                s->hasElse = true;
                s->elseBlock = parseBlock(Body);
                // Case Else has to be the last branch; a further Case would meet the check for End
                // below and fail.
                break;
            }
            std::vector<CaseItem> items;
            while (true) {
                CaseItem item;
                // An alternative is a comparison such as "Is > 5", a range such as "1 To 5", or a
                // single value.
                if (isKw(Kw::Is)) {
                    advance();
                    item.kind = CaseItem::Is;
                    switch (cur().type) {
                    case Tok::Eq: item.op = BinOp::Eq; break;
                    case Tok::Ne: item.op = BinOp::Ne; break;
                    case Tok::Lt: item.op = BinOp::Lt; break;
                    case Tok::Gt: item.op = BinOp::Gt; break;
                    case Tok::Le: item.op = BinOp::Le; break;
                    case Tok::Ge: item.op = BinOp::Ge; break;
                    default: fail(ErrSyntax);
                    }
                    advance();
                    item.a = parseExpr();
                } else {
                    item.a = parseExpr();
                    if (isKw(Kw::To)) {
                        advance();
                        item.kind = CaseItem::Range;
                        item.b = parseExpr();
                    }
                }
                items.push_back(std::move(item));
                if (!isTok(Tok::Comma))
                    break;
                advance();
            }
            s->cases.push_back(std::move(items));
            s->blocks.push_back(parseBlock(Body));
        }
        expectKw(Kw::End, ErrExpectedEnd);
        expectKw(Kw::Select, ErrExpectedSelect);
        return s;
    }

    // The object is kept in a hidden variable, so its expression is written into the tree once,
    // and each leading dot in the body reads that variable.
    std::unique_ptr<Stmt> parseWith()
    {
        auto s = std::make_unique<WithStmt>();
        const Token t = cur();
        at(s.get(), t);
        advance();
        // Parsed before the new name is pushed, so in a nested "With .Child" the dot still refers
        // to the outer object.
        s->object = parseExpr();
        const QString hidden = hiddenName();
        declareHidden(hidden, t);
        s->holder.reset(makeName(hidden, t));
        m_with.push_back(hidden);
        s->body = parseBlock(Body);
        m_with.pop_back();
        expectKw(Kw::End, ErrExpectedEnd);
        expectKw(Kw::With, ErrExpectedWith);
        return s;
    }

    void declareHidden(const QString &name, const Token &t)
    {
        // No duplicate check is needed, as hiddenName() does not repeat a number within one text.
        if (m_proc && !m_dynamicScope) {
            m_proc->localNames.insert(name.toLower(), m_proc->nLocals++);
            return;
        }
        if (!m_declaredHere.contains(name.toLower())) {
            m_declaredHere.insert(name.toLower());
            m_globals.push_back({name, Binding::Var, Value()});
        }
        Q_UNUSED(t);
    }

    std::unique_ptr<Stmt> parseExit()
    {
        auto s = std::make_unique<ExitStmt>();
        at(s.get(), cur());
        advance();
        if (isKw(Kw::Do)) {
            // Exits are checked while parsing, so an Exit Do outside any Do loop is a compile
            // error and not a run-time one.
            if (!m_doDepth)
                fail(ErrInvalidExit);
            s->flow = Flow::ExitDo;
        } else if (isKw(Kw::For)) {
            if (!m_forDepth)
                fail(ErrInvalidExit);
            s->flow = Flow::ExitFor;
        } else if (isKw(Kw::Sub) || isKw(Kw::Function) || isKw(Kw::Property)) {
            // The word must match the enclosing procedure: Exit Sub is refused in a Function, and
            // outside any procedure as well.
            if (!m_proc || m_exitKind != cur().kw)
                fail(ErrInvalidExit);
            s->flow = Flow::ExitProc;
        } else {
            fail(ErrInvalidExit);
        }
        advance();
        return s;
    }

    std::unique_ptr<Stmt> parseOnError()
    {
        auto s = std::make_unique<OnErrorStmt>();
        at(s.get(), cur());
        advance();
        if (!isWord("error"))
            fail(ErrSyntax);
        advance();
        if (isKw(Kw::Resume)) {
            advance();
            expectKw(Kw::Next, ErrSyntax);
            s->resumeNext = true;
        } else if (isKw(Kw::GoTo)) {
            advance();
            // The only target accepted after GoTo is the number 0, which switches error handling
            // back to normal.
            if (!isTok(Tok::Number) || !cur().value.isIntegral() || cur().value.rawInt() != 0)
                fail(ErrSyntax);
            advance();
            s->resumeNext = false;
        } else {
            fail(ErrSyntax);
        }
        return s;
    }

    // ---- expressions

    // Above every binary operator: what a sign takes is one operand alone.
    static constexpr int kSignedOperand = 15;

    // Larger numbers bind tighter. A result of 0 means the token is no binary operator, and op is
    // then left unset, so callers must test the result before using op.
    static int precedenceOf(const Token &t, BinOp &op)
    {
        switch (t.type) {
        case Tok::Caret: op = BinOp::Pow; return 14;
        case Tok::Star: op = BinOp::Mul; return 12;
        case Tok::Slash: op = BinOp::Div; return 12;
        case Tok::Backslash: op = BinOp::IntDiv; return 11;
        case Tok::Plus: op = BinOp::Add; return 9;
        case Tok::Minus: op = BinOp::Sub; return 9;
        case Tok::Amp: op = BinOp::Concat; return 8;
        case Tok::Eq: op = BinOp::Eq; return 7;
        case Tok::Ne: op = BinOp::Ne; return 7;
        case Tok::Lt: op = BinOp::Lt; return 7;
        case Tok::Gt: op = BinOp::Gt; return 7;
        case Tok::Le: op = BinOp::Le; return 7;
        case Tok::Ge: op = BinOp::Ge; return 7;
        case Tok::Ident:
            switch (t.kw) {
            case Kw::Mod: op = BinOp::Mod; return 10;
            case Kw::Is: op = BinOp::Is; return 7;
            case Kw::And: op = BinOp::And; return 5;
            case Kw::Or: op = BinOp::Or; return 4;
            case Kw::Xor: op = BinOp::Xor; return 3;
            case Kw::Eqv: op = BinOp::Eqv; return 2;
            case Kw::Imp: op = BinOp::Imp; return 1;
            default: return 0;
            }
        default: return 0;
        }
    }

    // A tree too high to evaluate without exhausting the stack is refused here.
    void setDepth(Expr &e, int below)
    {
        // DepthGuard does not see long operator chains, because they are built in a loop. Each
        // term of a + b + c + d still makes the tree one level higher, and evaluation recurses
        // into it.
        e.depth = below + 1;
        if (e.depth > ScriptParser::kMaxExpressionDepth)
            fail(ErrSyntax);
    }

    ExprP makeBinary(BinOp op, ExprP l, ExprP r)
    {
        BinaryExpr *b = nullptr;
        // Some common operators get a node type specialised at compile time; the rest share the
        // general node, which goes by its op field.
        switch (op) {
        case BinOp::Add: b = new FastBinaryExpr<BinOp::Add>; break;
        case BinOp::Sub: b = new FastBinaryExpr<BinOp::Sub>; break;
        case BinOp::Mul: b = new FastBinaryExpr<BinOp::Mul>; break;
        case BinOp::Mod: b = new FastBinaryExpr<BinOp::Mod>; break;
        case BinOp::Eq: b = new FastBinaryExpr<BinOp::Eq>; break;
        case BinOp::Lt: b = new FastBinaryExpr<BinOp::Lt>; break;
        default: b = new BinaryExpr; break;
        }
        // Ownership is taken before setDepth(), which may throw.
        ExprP owner(b);
        b->op = op;
        *static_cast<Node *>(b) = *l;
        // Has to run before the operands are moved into the node, since it reads their depths.
        setDepth(*b, std::max(l->depth, r->depth));
        b->left = std::move(l);
        b->right = std::move(r);
        return owner;
    }

    ExprP parseExpr(int minPrec = 1) { return continueExpr(nullptr, minPrec); }

    // Precedence climbing: takes operators while they bind at least as tightly as minPrec. In 1 +
    // 2 * 3 the "+" has 9 and asks for a right side from 10 up, so 2 * 3 (12) is read whole. A
    // caller may pass in a left operand it has already parsed.
    ExprP continueExpr(ExprP left, int minPrec = 1)
    {
        DepthGuard guard(*this);
        if (!left)
            left = parseOperand();
        while (true) {
            BinOp op;
            const int p = precedenceOf(cur(), op);
            if (!p || p < minPrec)
                break;
            advance();
            // Asking for p + 1 makes equal operators group to the left, including ^: 2 ^ 3 ^ 2 is
            // (2 ^ 3) ^ 2 = 64.
            ExprP right = parseExpr(p + 1);
            left = makeBinary(op, std::move(left), std::move(right));
        }
        return left;
    }

    ExprP negation(ExprP inner, const Token &t)
    {
        // Folding the sign into a number keeps the node a literal. Text is left out, so a sign
        // before a string is evaluated at run time.
        if (auto *c = dynamic_cast<ConstExpr *>(inner.get()); c && (c->value.isIntegral() || c->value.isFloating() || c->value.vt() == VT_CY)) {
            c->value = negate(c->value); // -32768 stays an Integer literal
            return inner;
        }
        auto *n = at(new NegExpr, t);
        n->operand = std::move(inner);
        setDepth(*n, n->operand->depth);
        return ExprP(n);
    }

    ExprP parseOperand()
    {
        DepthGuard guard(*this);
        const Token t = cur();
        if (isKw(Kw::Not)) {
            advance();
            std::unique_ptr<NotExpr> n(at(new NotExpr, t));
            // Level 7 takes in comparisons but not And or Or: "Not a = b" is Not (a = b), and "Not
            // a And b" is (Not a) And b.
            n->operand = parseExpr(7);
            setDepth(*n, n->operand->depth);
            return n;
        }
        // A sign binds tighter than ^, as the language runs it: "-2 ^ 2" is
        // (-2) ^ 2, while "0 - 2 ^ 2" is still 0 - (2 ^ 2). The same rule
        // keeps ^ left-associative after a signed exponent ("2 ^ -3 ^ 2").
        if (isTok(Tok::Minus)) {
            advance();
            return negation(parseExpr(kSignedOperand), t);
        }
        if (isTok(Tok::Plus)) {
            advance();
            // A plus sign leaves no node in the tree.
            return parseExpr(kSignedOperand);
        }
        return parseChainFrom(parsePrimary());
    }

    ExprP parsePrimary()
    {
        const Token t = cur();
        switch (t.type) {
        case Tok::Number: case Tok::Date: advance(); return ExprP(at(new ConstExpr(t.value), t));
        case Tok::String: advance(); return ExprP(at(new ConstExpr(Value::str(t.text)), t));
        case Tok::LParen: {
            advance();
            // Parentheses get a node of their own instead of vanishing, since they matter when an
            // argument is passed. Owning the node from the start frees it if the inner expression
            // fails to parse.
            std::unique_ptr<ParenExpr> p(at(new ParenExpr, t));
            p->inner = parseExpr();
            setDepth(*p, p->inner->depth);
            expectTok(Tok::RParen, ErrExpectedRParen);
            return p;
        }
        case Tok::Dot: {
            if (m_with.empty())
                fail(ErrSyntax);
            advance();
            std::unique_ptr<MemberExpr> m(at(new MemberExpr, t));
            // A leading dot means the innermost With, reached through a fresh name node for its
            // hidden variable.
            m->object.reset(makeName(m_with.back(), t));
            memberName(m->site);
            return m;
        }
        case Tok::Ident: break;
        default: fail(ErrExpectedExpression);
        }
        switch (t.kw) {
        case Kw::True: advance(); return ExprP(at(new ConstExpr(Value::boolean(true)), t));
        case Kw::False: advance(); return ExprP(at(new ConstExpr(Value::boolean(false)), t));
        case Kw::Empty: advance(); return ExprP(at(new ConstExpr(Value()), t));
        case Kw::Null: advance(); return ExprP(at(new ConstExpr(Value::null()), t));
        case Kw::Nothing: {
            advance();
            auto *c = at(new ConstExpr(Value::nothing()), t);
            // Nothing is not to count as a literal operand in comparisons.
            c->hard = false;
            return ExprP(c);
        }
        case Kw::Me:
            if (!m_cls)
                fail(ErrInvalidMe);
            advance();
            return ExprP(at(new MeExpr, t));
        case Kw::New: {
            advance();
            std::unique_ptr<NewExpr> n(at(new NewExpr, t));
            // The class is stored by name. No name node is made, so link() does not touch it.
            n->className = identifier().toLower();
            return n;
        }
        case Kw::None: {
            advance();
            return ExprP(makeName(t.text, t));
        }
        default: fail(ErrExpectedExpression);
        }
    }

    void memberName(MemberSite &site)
    {
        // Any word will do after a dot, reserved or not, so members called Next or End can be
        // reached.
        if (!isTok(Tok::Ident))
            fail(ErrExpectedIdent);
        site.name = cur().text;
        site.lname = site.name.toLower();
        advance();
    }

    // A target: a name or With member followed by .member and (args) groups.
    ExprP parseChain()
    {
        const Token &t = cur();
        if (t.type == Tok::Ident && t.kw != Kw::None && t.kw != Kw::Me)
            fail(ErrExpectedStatement);
        return parseChainFrom(parsePrimary());
    }

    // Builds the tree from left to right: "a.b(1).c" becomes member c of a call of member b of a,
    // with each step wrapping the one before.
    ExprP parseChainFrom(ExprP e)
    {
        m_lastChainParens = false;
        while (true) {
            if (isTok(Tok::LParen)) {
                const Token t = cur();
                advance();
                std::unique_ptr<CallExpr> c(at(new CallExpr, t));
                *static_cast<Node *>(c.get()) = *e;
                c->target = std::move(e);
                parseArgsInto(c->args, true);
                expectTok(Tok::RParen, ErrExpectedRParen);
                // A call is as high as its highest part, be it the target or one of the arguments.
                int below = c->target->depth;
                for (const auto &a : c->args)
                    below = std::max(below, a->depth);
                setDepth(*c, below);
                e = std::move(c);
                // Set after the arguments are read, because parsing them comes through this
                // function again and overwrites the flag.
                m_lastChainParens = true;
            } else if (isTok(Tok::Dot) && !cur().spaceBefore) {
                const Token t = cur();
                advance();
                std::unique_ptr<MemberExpr> m(at(new MemberExpr, t));
                *static_cast<Node *>(m.get()) = *e;
                m->object = std::move(e);
                setDepth(*m, m->object->depth);
                memberName(m->site);
                e = std::move(m);
                m_lastChainParens = false;
            } else {
                break;
            }
        }
        return e;
    }

    // ---- after reading: the declarations join the runtime, then names bind

    void commit()
    {
        for (PendingGlobal &g : m_globals) {
            const QString l = g.name.toLower();
            Binding *b = m_rt.findGlobal(l);
            if (g.kind == Binding::Const) {
                // Declaring a constant again reuses its slot and replaces the value. A name bound
                // to something else gets a new slot.
                const int slot = b && b->kind == Binding::Const ? b->index : m_rt.addGlobal(g.name, Binding::Const);
                m_rt.globals[size_t(slot)] = g.value;
            } else if (!b || b->kind != Binding::Var) {
                m_rt.addGlobal(g.name, Binding::Var);
            }
        }
        // Methods are owned by the runtime like other procedures but get no global name; they are
        // reached through their class.
        for (auto &p : m_classProcs)
            m_rt.procedures.push_back(std::move(p));
        for (auto &p : m_procs) {
            const QString l = p->name.toLower();
            const int index = int(m_rt.procedures.size());
            m_rt.procedures.push_back(std::move(p));
            // The new binding replaces any earlier one of that name. The old procedure stays in
            // the list, where compiled code that points to it still finds it.
            m_rt.globalNames.insert(l, Binding{Binding::Proc, index});
            ++m_rt.generation;
        }
        for (auto &c : m_classes) {
            const int index = int(m_rt.classes.size());
            m_rt.globalNames.insert(c->name.toLower(), Binding{Binding::Class, index});
            m_rt.classes.push_back(std::move(c));
            ++m_rt.generation;
        }
    }

    // Binds a name to the first match, from the innermost scope outwards: the function's own
    // result, constants, locals, class members, globals, built-in constants and built-in
    // functions. A script can thus hide a built-in by declaring its name.
    void link(NameExpr &n)
    {
        Procedure *p = n.scopeProc;
        if (p) {
            // Inside a procedure with a result, its own name stands for the result in slot 0.
            // selfName marks the node so that this case can be told from an ordinary local.
            if (n.lname == p->name.toLower() && p->hasResult()) {
                n.kind = NameExpr::Local;
                n.slot = 0;
                n.selfName = true;
                return;
            }
            const auto c = p->constants.find(n.lname);
            if (c != p->constants.end()) {
                n.kind = NameExpr::Const;
                n.constant = *c;
                return;
            }
            const auto it = p->localNames.find(n.lname);
            if (it != p->localNames.end()) {
                const int slot = *it;
                // Slot 0 is the result and parameters follow from 1. With two parameters, slots 1
                // and 2 are parameters and slot 3 is the first declared local.
                const bool isParam = slot >= 1 && slot <= int(p->params.size());
                n.kind = isParam ? NameExpr::RefParam : NameExpr::Local;
                n.slot = slot;
                return;
            }
        }
        if (ClassDef *cls = n.scopeClass) {
            const auto it = cls->members.find(n.lname);
            if (it != cls->members.end()) {
                if (it->field >= 0) {
                    n.kind = NameExpr::Member;
                    n.slot = it->field;
                } else {
                    // Only the kind is set; the member itself is still to be found by its name.
                    n.kind = NameExpr::MemberProc;
                }
                return;
            }
        }
        if (Binding *b = m_rt.findGlobal(n.lname)) {
            switch (b->kind) {
            case Binding::Var:
                n.kind = NameExpr::Global;
                // The node keeps the address of the slot, so the globals must not move in memory
                // while compiled code refers to them.
                n.global = &m_rt.globals[size_t(b->index)];
                return;
            case Binding::Const:
                n.kind = NameExpr::Const;
                n.constant = m_rt.globals[size_t(b->index)];
                // A named constant counts as a literal in comparisons, just like the value written
                // out.
                n.hard = true;
                return;
            case Binding::Proc:
                n.kind = NameExpr::Proc;
                n.proc = m_rt.procedures[size_t(b->index)].get();
                return;
            // The node stays unbound, because a class name is no value, and built-ins are not
            // tried either.
            case Binding::Class: return;
            }
        }
        Value constant;
        if (builtinConstant(n.lname, constant)) {
            n.kind = NameExpr::Const;
            n.constant = constant;
            n.hard = true;
            return;
        }
        const int b = findBuiltin(n.lname);
        if (b >= 0) {
            n.kind = NameExpr::Builtin;
            n.builtin = b;
            return;
        }
        // A name that matched nothing gets a spare slot, shared by all its uses in the procedure.
        // Text run inside a procedure is left out, since the slots of that procedure were counted
        // when it was compiled.
        if (p && !m_dynamicScope) {
            const auto it = p->implicitSlots.find(n.lname);
            n.fallbackSlot = it != p->implicitSlots.end() ? *it : (p->implicitSlots[n.lname] = p->nLocals++);
            n.declaredByRedim = m_redimmed.count({p, n.lname}) != 0;
        }
    }

    Runtime &m_rt;
    int m_block;
    Procedure *m_proc;
    ClassDef *m_cls;
    bool m_dynamicScope;
    std::vector<Token> m_toks;
    size_t m_pos = 0;
    // Switches on at Option Explicit and stays on for the rest of the text.
    bool m_explicit = false;
    int m_depth = 0;
    int m_singleLineIf = 0;
    // Kept apart from m_forDepth, so Exit For works from a Do loop nested in a For, and the other
    // way round.
    int m_doDepth = 0;
    int m_forDepth = 0;
    int m_hidden = 0;
    Kw m_exitKind = Kw::None;
    // Tells parseCallOrAssign() whether the chain just read ended in a parenthesised group.
    bool m_lastChainParens = false;
    // Hidden variable names of the open With blocks, innermost last.
    std::vector<QString> m_with;
    std::vector<NameExpr *> m_names;
    // Lower-case names declared at global level by this text. Variables, constants, procedures and
    // classes share it, so they cannot reuse each other's names.
    QSet<QString> m_declaredHere;
    std::vector<PendingGlobal> m_globals;
    // Keyed by procedure as well as name, so a ReDim in one procedure does not affect the same
    // name in another.
    std::set<std::pair<const Procedure *, QString>> m_redimmed;
    std::vector<std::unique_ptr<Procedure>> m_procs;
    std::vector<std::unique_ptr<Procedure>> m_classProcs;
    std::vector<std::shared_ptr<ClassDef>> m_classes;
};

} // namespace

std::unique_ptr<CompiledCode> ScriptParser::compile(Runtime &rt, const QString &text, int block, Procedure *scopeProc,
                                                    ClassDef *scopeClass, bool expression)
{
    try {
        // Errors from the tokenizer or from folding a constant do not pass through failAt(), so
        // the handler marks them as compile errors of this block. Catching by reference lets the
        // rethrow carry the changes.
        return Parser(rt, block, scopeProc, scopeClass).run(text, expression);
    } catch (ScriptError &e) {
        e.compile = true;
        e.block = block;
        throw;
    }
}

} // namespace vbs
