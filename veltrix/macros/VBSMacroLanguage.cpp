/*
 * Gives the text editor its knowledge of VBS macros and connects it to the macro code. Register
 * installs a factory that makes an object for a given document; the word, operator and delimiter
 * tables then answer by index and return false outside their range. Parse sends the document's
 * text through CheckText to the script engine's syntax check and lists an error in the output
 * tool's editor pane, while Apply hands the document to VBSMacroApply. The tables are constant and
 * shared by all objects.
 */
#include "veltrix/macros/VBSMacroLanguage.h"

#include "veltrix/macros/VBSMacroApply.h"

#include "common/Format.h"
#include "platform/script/ScriptControl.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/macros/VBSMacroFiles.h"

#include <iterator>

namespace {

// Statement words and built-in functions stand together, all in lower case. GetKeyword's index is
// the position in this table and KeywordCount takes its size, so an added word needs no count
// changed.
const char *const kKeywords[] = {
    "abs", "array", "asc", "atn", "cbool", "cbyte", "ccur", "cdate", "cdbl", "chr", "cint", "clng", "cos", "csng",
    "cstr", "date", "dateadd", "datediff", "datepart", "datevalue", "day", "exp", "eval", "fix", "hex", "hour",
    "inputbox", "instr", "isarray", "isdate", "isempty", "isnull", "isnumeric", "isobject", "join", "lbound",
    "lcase", "left", "leftb", "len", "log", "ltrim", "mid", "midb", "minute", "month", "msgbox", "now", "oct",
    "replace", "right", "rightb", "rnd", "round", "rtrim", "second", "sgn", "sin", "space", "split", "sqr",
    "strcomp", "string", "tan", "time", "timer", "timeserial", "timevalue", "trim", "typename", "ubound", "ucase",
    "vartype", "weekday", "year", "call", "const", "dim", "do", "loop", "erase", "exit", "for", "to", "next",
    "each", "in", "function", "byref", "byval", "if", "then", "else", "elseif", "end", "on", "error", "resume",
    "goto", "option", "explicit", "private", "public", "randomize", "redim", "preserve", "select", "case", "set",
    "sub", "while", "wend", "with", "until", "step", "class", "property", "get", "let", "default", "as", "boolean",
    "byte", "currency", "debug", "double", "enum", "event", "implements", "integer", "like", "long", "lset", "me",
    "new", "optional", "paramarray", "raiseevent", "rset", "shared", "single", "static", "stop", "type", "typeof",
    "variant"};

const char *const kConstants[] = {
    "empty", "false", "nothing", "null", "true", "vbblack", "vbred", "vbgreen", "vbyellow", "vbblue", "vbmagenta",
    "vbcyan", "vbwhite", "vbbinarycompare", "vbtextcompare", "vbsunday", "vbmonday", "vbtuesday", "vbwednesday",
    "vbthursday", "vbfriday", "vbsaturday", "vbusesystemdayofweek", "vbfirstjan1", "vbfirstfourdays",
    "vbfirstfullweek", "vbgeneraldate", "vblongdate", "vbshortdate", "vblongtime", "vbshorttime", "vbobjecterror",
    "vbokonly", "vbokcancel", "vbabortretryignore", "vbyesnocancel", "vbyesno", "vbretrycancel", "vbcritical",
    "vbquestion", "vbexclamation", "vbinformation", "vbdefaultbutton1", "vbdefaultbutton2", "vbdefaultbutton3",
    "vbdefaultbutton4", "vbapplicationmodal", "vbsystemmodal", "vbok", "vbcancel", "vbabort", "vbretry",
    "vbignore", "vbyes", "vbno", "vbcr", "vbcrlf", "vbformfeed", "vblf", "vbnewline", "vbnullchar",
    "vbnullstring", "vbtab", "vbverticaltab", "vbusedefault", "vbtrue", "vbfalse", "vbempty", "vbnull",
    "vbinteger", "vblong", "vbsingle", "vbdouble", "vbcurrency", "vbdate", "vbstring", "vbobject", "vberror",
    "vbboolean", "vbvariant", "vbdataobject", "vbbyte", "vbarray"};

// Symbols and word operators share one table; the escaped entry is a single backslash, the integer
// division.
const char *const kOperators[] = {"+", "and", "=", "&", "/", "eqv", "^", "imp",
                                  "\\", "is", "mod", "*", "not", "or", "-", "xor"};

} // namespace

TVBSMacro::TVBSMacro(TTextDocument *doc) : TLanguage(doc, QString::fromLatin1(kName)) {}

void TVBSMacro::Register()
{
    TLanguage::RegisterFactory(QString::fromLatin1(kName), [](TTextDocument *doc, const QString &) {
        return std::unique_ptr<TLanguage>(new TVBSMacro(doc));
    });
}

int TVBSMacro::KeywordCount() { return int(std::size(kKeywords)); }
int TVBSMacro::ConstantCount() { return int(std::size(kConstants)); }

bool TVBSMacro::GetKeyword(int index, QString *keyword) const
{
    const bool ok = index >= 0 && index < KeywordCount();
    // Out of range, the keyword is emptied rather than left with an old value; a null pointer asks
    // only whether the index exists. GetOperator and GetStartStopKey work the same way.
    if (keyword)
        *keyword = ok ? QString::fromLatin1(kKeywords[index]) : QString();
    return ok;
}

void TVBSMacro::GetConstants(QStringList *constants) const
{
    if (!constants)
        return;
    // The words are appended, so whatever the list held before stays in front of them.
    for (const char *c : kConstants)
        constants->append(QString::fromLatin1(c));
}

bool TVBSMacro::GetOperator(int index, QString *op) const
{
    const bool ok = index >= 0 && index < int(std::size(kOperators));
    if (op)
        *op = ok ? QString::fromLatin1(kOperators[index]) : QString();
    return ok;
}

bool TVBSMacro::GetStartStopKey(int index, TStartStopKey *key) const
{
    // A VBS comment runs to the end of its line and has no closing mark, so only the string entry
    // names one.
    static const TStartStopKey kKeys[] = {
        {QStringLiteral("Comment"), QStringLiteral("'"), QString(), false},
        {QStringLiteral("Comment"), QStringLiteral("rem"), QString(), true},
        {QStringLiteral("String"), QStringLiteral("\""), QStringLiteral("\""), false},
    };
    const bool ok = index >= 0 && index < int(std::size(kKeys));
    if (key)
        *key = ok ? kKeys[index] : TStartStopKey();
    return ok;
}

bool TVBSMacro::CheckText(const QString &text, TParseErrorInfo *errInfo)
{
    // A fresh info has type 0, which stands for no error, and the result is read from that field
    // alone; kSyntaxErrorType must therefore differ from 0.
    TParseErrorInfo info;
    if (const std::optional<vbs::ScriptError> e = vbs::ScriptControl::checkSyntax(text)) {
        info.type = kSyntaxErrorType;
        info.line = e->line;
        info.index = e->offset;
        info.length = e->length;
        info.text = ZentFormat(VBSMacro_ScriptErrorLineFmt, {e->line, e->description});
        // The source line is added when the engine supplies one: "  x = " appends "; x =".
        if (!e->lineText.trimmed().isEmpty())
            info.text += QStringLiteral("; ") + e->lineText.trimmed();
    }
    // Copied after a success too, so errInfo does not keep an earlier error.
    if (errInfo)
        *errInfo = info;
    return info.type == 0;
}

bool TVBSMacro::Parse(TParseErrorInfo *errInfo)
{
    TParseErrorInfo info;
    // Without a document an empty text is checked. A success leaves the output pane alone, with
    // any errors listed there before.
    if (CheckText(Document() ? Document()->GetText() : QString(), &info)) {
        if (errInfo)
            *errInfo = info;
        return true;
    }
    // The caller gets the error even when there is no output tool to show it.
    if (errInfo)
        *errInfo = info;
    // The error is listed for the file, where a double click leads to it.
    if (IOutputTool *output = OutputTool::Current()) {
        output->SetActivePaneIndex(opEditor);
        output->AddErrorToEditorPane(Document() ? Document()->FullName() : QString(), &info);
        output->ShowTool();
    }
    return false;
}

// No syntax check is made first: the document goes to the apply step as it stands, and false says
// nothing about how that went.
bool TVBSMacro::Apply()
{
    // The editor learns nothing from the result: what the apply step did
    // shows in the macro box and the project.
    VBSMacroApply::Apply(Document());
    return false;
}
