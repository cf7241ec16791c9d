#pragma once
// Errors of the script language: a number from the language's own list (or a
// host's result code), its text, and where in which code block it happened.
// Compile errors and run-time errors share the type; the engine reports both
// with line and column so that a message can point at the source.

#include "platform/com/HResult.h"

#include <QString>

#include <exception>

namespace vbs {

// Numbers of the language's errors that the engine raises itself.
enum ErrorNumber : int32_t {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscript = 9,
    ErrArrayLocked = 10,
    ErrDivByZero = 11,
    ErrTypeMismatch = 13,
    ErrOutOfStack = 28,
    ErrNotDefined = 35,
    ErrObjectNotSet = 91,
    ErrForNotInit = 92,
    ErrInvalidNull = 94,
    ErrObjectRequired = 424,
    ErrCannotCreate = 429,
    ErrNoAutomation = 430,
    ErrNoMember = 438,
    ErrNoNamedArgs = 446,
    ErrArgNotOptional = 449,
    ErrWrongArgs = 450,
    ErrNotCollection = 451,
    ErrUndefined = 500,
    ErrIllegalAssign = 501,
    ErrClassNotDefined = 506,
    ErrRegExpSyntax = 5017,
    ErrTimeout = 0x7FFF0001, // the engine's time limit; not a language number
    ErrInterrupted = 0x7FFF0002,
    ErrQuit = 0x7FFF0003, // a host ended the script on purpose (WScript.Quit)
    // Compile errors
    ErrSyntax = 1002,
    ErrExpectedColon = 1003,
    ErrExpectedLParen = 1005,
    ErrExpectedRParen = 1006,
    ErrExpectedIdent = 1010,
    ErrExpectedEquals = 1011,
    ErrExpectedIf = 1012,
    ErrExpectedTo = 1013,
    ErrExpectedEnd = 1014,
    ErrExpectedFunction = 1015,
    ErrExpectedSub = 1016,
    ErrExpectedThen = 1017,
    ErrExpectedWend = 1018,
    ErrExpectedLoop = 1019,
    ErrExpectedNext = 1020,
    ErrExpectedCase = 1021,
    ErrExpectedSelect = 1022,
    ErrExpectedExpression = 1023,
    ErrExpectedStatement = 1024,
    ErrExpectedEndOfStatement = 1025,
    ErrExpectedInteger = 1026,
    ErrExpectedWhileUntil = 1027,
    ErrExpectedWhileUntilEos = 1028,
    ErrExpectedWith = 1029,
    ErrInvalidNumber = 1031,
    ErrInvalidChar = 1032,
    ErrUnterminatedString = 1033,
    ErrInvalidMe = 1037,
    ErrLoopWithoutDo = 1038,
    ErrInvalidExit = 1039,
    ErrInvalidForVar = 1040,
    ErrNameRedefined = 1041,
    ErrFirstOnLine = 1042,
    ErrParensOnSub = 1044,
    ErrExpectedLiteral = 1045,
    ErrExpectedIn = 1046,
    ErrExpectedClass = 1047,
    ErrInsideClass = 1048,
    ErrExpectedLetSetGet = 1049,
    ErrExpectedProperty = 1050,
    ErrPropertyArgs = 1051,
    ErrMultipleDefault = 1052,
    ErrInitTermArgs = 1053,
    ErrPropertyLetArgs = 1054,
    ErrUnexpectedNext = 1055,
    ErrDefaultOnly = 1056,
    ErrDefaultPublic = 1057,
    ErrDefaultGet = 1058,
};

// The language's text for one of its error numbers; empty for unknown ones.
QString errorText(int32_t number);

// The HRESULT a language error number stands for towards automation callers.
inline HRESULT errorHResult(int32_t number)
{
    return number > 0 && number <= 0xFFFF ? hresult(0x800A0000u | uint32_t(number)) : HRESULT(number);
}

// The language number of a host's failure (a DISP_E_ code becomes the error
// the language documents for it; a control-facility code its low word).
int32_t errorNumberOfHResult(HRESULT hr);

class ScriptError : public std::exception
{
public:
    ScriptError(int32_t number, QString description = QString(), QString source = QString());

    // An error about a name: the host's message names it ("Variable is
    // undefined: 'x'"), while the script's Err.Description holds the
    // language's text alone.
    static ScriptError named(int32_t number, const QString &name);

    // What Err.Description holds for this error.
    QString errDescription() const { return name.isEmpty() ? description : errorText(number); }

    int32_t number;
    QString description;
    QString name;         // the name a named() error is about
    QString source;       // "VBScript runtime error" and the like, or the host's source
    QString helpFile;
    int32_t helpContext = 0;
    bool compile = false; // found while reading the code
    bool positioned = false;
    int line = 0;         // 1-based within its code block
    int column = 0;       // 1-based
    int offset = 0;       // 0-based character offset within its code block
    int length = 0;       // length of the token found there
    int block = -1;       // code block (AddCode call) the position belongs to
    QString lineText;     // the source line, for messages

    const char *what() const noexcept override { return "script error"; }
};

[[noreturn]] void raise(int32_t number);
[[noreturn]] void raise(int32_t number, const QString &description);

} // namespace vbs
