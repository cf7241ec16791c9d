#pragma once
// Splits script text into tokens with their line, column and offset.
// Line ends may be LF, CR LF or CR; a "_" at the end of a line continues the
// statement; "'" and Rem start comments.

#include "platform/script/ScriptValue.h"

#include <QString>

#include <vector>

namespace vbs {

enum class Tok : uint8_t {
    Eof, Eol, Colon, Ident, Number, String, Date,
    LParen, RParen, Comma, Dot, Plus, Minus, Star, Slash, Backslash, Caret, Amp,
    Eq, Ne, Lt, Gt, Le, Ge,
};

// Reserved words; contextual ones (Error, Explicit, Step, Default, Get,
// Let, Preserve) are identifiers that the parser reads by name.
enum class Kw : uint8_t {
    None, And, ByRef, ByVal, Call, Case, Class, Const, Dim, Do, Each, Else, ElseIf, Empty, End, Eqv,
    Erase, Exit, False, For, Function, If, Imp, In, Is, Loop, Me, Mod, New, Next, Not, Nothing, Null,
    On, Option, Or, Private, Property, Public, ReDim, Resume, Select, Set, Stop, Sub, Then, To, True,
    Until, Wend, While, With, Xor, GoTo,
};

struct Token
{
    Tok type = Tok::Eof;
    Kw kw = Kw::None;
    bool spaceBefore = false;
    int line = 1;
    int column = 1;
    int offset = 0;
    int length = 0;
    QString text;  // identifier as written, string contents
    Value value;   // number or date literal
};

class ScriptLexer
{
public:
    // Throws a compile ScriptError with the position on bad input.
    static std::vector<Token> tokenize(const QString &source);
};

} // namespace vbs
