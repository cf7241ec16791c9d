/*
 * Turns error numbers into message text, COM result codes into error numbers, and either kind of
 * number into the exception that carries a script failure. The text table at the bottom of it all
 * serves both run-time and compile numbers. The ScriptError constructor fills in whatever the
 * caller left empty, using the number alone, and named() and the two raise() functions build on
 * that constructor. Position fields are not touched here; code that knows the place in the source
 * sets them on the exception before throwing it.
 */
#include "platform/script/ScriptError.h"

#include <QHash>

namespace vbs {

namespace {

// The table is built on the first call and shared from then on; initialisation of a local static
// is thread-safe in C++. Run-time and compile errors can share one map because their numbers do
// not collide, even where the texts do: 7 and 1001 both read "Out of memory".
const QHash<int32_t, QString> &texts()
{
    static const QHash<int32_t, QString> table = {
        {5, QStringLiteral("Invalid procedure call or argument")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {10, QStringLiteral("This array is fixed or temporarily locked")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {14, QStringLiteral("Out of string space")},
        {17, QStringLiteral("Can't perform requested operation")},
        {28, QStringLiteral("Out of stack space")},
        {35, QStringLiteral("Sub or Function not defined")},
        {48, QStringLiteral("Error in loading DLL")},
        {51, QStringLiteral("Internal error")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {54, QStringLiteral("Bad file mode")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {67, QStringLiteral("Too many files")},
        {68, QStringLiteral("Device unavailable")},
        {70, QStringLiteral("Permission denied")},
        {71, QStringLiteral("Disk not ready")},
        {74, QStringLiteral("Can't rename with different drive")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable not set")},
        {92, QStringLiteral("For loop not initialized")},
        {94, QStringLiteral("Invalid use of Null")},
        {322, QStringLiteral("Can't create necessary temporary file")},
        {424, QStringLiteral("Object required")},
        {429, QStringLiteral("ActiveX component can't create object")},
        {430, QStringLiteral("Class doesn't support Automation")},
        {432, QStringLiteral("File name or class name not found during Automation operation")},
        {438, QStringLiteral("Object doesn't support this property or method")},
        {440, QStringLiteral("Automation error")},
        {445, QStringLiteral("Object doesn't support this action")},
        {446, QStringLiteral("Object doesn't support named arguments")},
        {447, QStringLiteral("Object doesn't support current locale setting")},
        {448, QStringLiteral("Named argument not found")},
        {449, QStringLiteral("Argument not optional")},
        {450, QStringLiteral("Wrong number of arguments or invalid property assignment")},
        {451, QStringLiteral("Object not a collection")},
        {453, QStringLiteral("Specified DLL function not found")},
        {457, QStringLiteral("This key is already associated with an element of this collection")},
        {458, QStringLiteral("Variable uses an Automation type not supported in VBScript")},
        {462, QStringLiteral("The remote server machine does not exist or is unavailable")},
        {500, QStringLiteral("Variable is undefined")},
        {501, QStringLiteral("Illegal assignment")},
        {502, QStringLiteral("Object not safe for scripting")},
        {503, QStringLiteral("Object not safe for initializing")},
        {504, QStringLiteral("Object not safe for creating")},
        {505, QStringLiteral("Invalid or unqualified reference")},
        {506, QStringLiteral("Class not defined")},
        {507, QStringLiteral("An exception occurred")},
        {5016, QStringLiteral("Regular expression object expected")},
        {5017, QStringLiteral("Syntax error in regular expression")},
        {5018, QStringLiteral("Unexpected quantifier")},
        {5019, QStringLiteral("Expected ']' in regular expression")},
        {5020, QStringLiteral("Expected ')' in regular expression")},
        {5021, QStringLiteral("Invalid range in character set")},
        {ErrTimeout, QStringLiteral("script timed out")},
        {ErrInterrupted, QStringLiteral("script interrupted")},
        {1001, QStringLiteral("Out of memory")},
        {1002, QStringLiteral("Syntax error")},
        {1003, QStringLiteral("Expected ':'")},
        {1005, QStringLiteral("Expected '('")},
        {1006, QStringLiteral("Expected ')'")},
        {1007, QStringLiteral("Expected ']'")},
        {1010, QStringLiteral("Expected identifier")},
        {1011, QStringLiteral("Expected '='")},
        {1012, QStringLiteral("Expected 'If'")},
        {1013, QStringLiteral("Expected 'To'")},
        {1014, QStringLiteral("Expected 'End'")},
        {1015, QStringLiteral("Expected 'Function'")},
        {1016, QStringLiteral("Expected 'Sub'")},
        {1017, QStringLiteral("Expected 'Then'")},
        {1018, QStringLiteral("Expected 'Wend'")},
        {1019, QStringLiteral("Expected 'Loop'")},
        {1020, QStringLiteral("Expected 'Next'")},
        {1021, QStringLiteral("Expected 'Case'")},
        {1022, QStringLiteral("Expected 'Select'")},
        {1023, QStringLiteral("Expected expression")},
        {1024, QStringLiteral("Expected statement")},
        {1025, QStringLiteral("Expected end of statement")},
        {1026, QStringLiteral("Expected integer constant")},
        {1027, QStringLiteral("Expected 'While' or 'Until'")},
        {1028, QStringLiteral("Expected 'While', 'Until' or end of statement")},
        {1029, QStringLiteral("Expected 'With'")},
        {1030, QStringLiteral("Identifier too long")},
        {1031, QStringLiteral("Invalid number")},
        {1032, QStringLiteral("Invalid character")},
        {1033, QStringLiteral("Unterminated string constant")},
        {1034, QStringLiteral("Unterminated comment")},
        {1037, QStringLiteral("Invalid use of 'Me' keyword")},
        {1038, QStringLiteral("'loop' without 'do'")},
        {1039, QStringLiteral("Invalid 'exit' statement")},
        {1040, QStringLiteral("Invalid 'for' loop control variable")},
        {1041, QStringLiteral("Name redefined")},
        {1042, QStringLiteral("Must be first statement on the line")},
        {1043, QStringLiteral("Cannot assign to non-ByVal argument")},
        {1044, QStringLiteral("Cannot use parentheses when calling a Sub")},
        {1045, QStringLiteral("Expected literal constant")},
        {1046, QStringLiteral("Expected 'In'")},
        {1047, QStringLiteral("Expected 'Class'")},
        {1048, QStringLiteral("Must be defined inside a Class")},
        {1049, QStringLiteral("Expected Let or Set or Get in property declaration")},
        {1050, QStringLiteral("Expected 'Property'")},
        {1051, QStringLiteral("Number of arguments must be consistent across the declarations of a property")},
        {1052, QStringLiteral("Cannot have multiple default property/method in a Class")},
        {1053, QStringLiteral("Class initialize or terminate do not have arguments")},
        {1054, QStringLiteral("Property set or let must have at least one argument")},
        {1055, QStringLiteral("Unexpected 'Next'")},
        {1056, QStringLiteral("'Default' can be specified only on 'Property' or 'Function' or 'Sub'")},
        {1057, QStringLiteral("'Default' must be used together with 'Public'")},
        {1058, QStringLiteral("'Default' can only be used on Property Get")},
    };
    return table;
}

} // namespace

QString errorText(int32_t number)
{
    // value() gives an empty string for a number that is not in the table and does not insert it.
    // ErrQuit is such a number.
    return texts().value(number);
}

int32_t errorNumberOfHResult(HRESULT hr)
{
    // This undoes errorHResult(): 0x800A01B6 has the high word 0x800A, so the low word 0x1B6 comes
    // back as 438. The casts to unsigned keep the mask and the comparison free of sign extension,
    // since failing HRESULTs are negative.
    if ((uint32_t(hr) & 0xFFFF0000u) == 0x800A0000u)
        return int32_t(uint32_t(hr) & 0xFFFFu);
    switch (hr) {
    // Several codes share one number here and in the class creation group below, so the original
    // HRESULT cannot be recovered from the result.
    case DISP_E_UNKNOWNNAME:
    case DISP_E_MEMBERNOTFOUND: return ErrNoMember;
    case DISP_E_TYPEMISMATCH: return ErrTypeMismatch;
    case DISP_E_BADPARAMCOUNT: return ErrWrongArgs;
    case DISP_E_OVERFLOW: return ErrOverflow;
    case DISP_E_BADINDEX: return ErrSubscript;
    case DISP_E_PARAMNOTOPTIONAL: return ErrArgNotOptional;
    case DISP_E_DIVBYZERO: return ErrDivByZero;
    case DISP_E_NONAMEDARGS: return ErrNoNamedArgs;
    case DISP_E_NOTACOLLECTION: return ErrNotCollection;
    case E_OUTOFMEMORY: return ErrOutOfMemory;
    case E_INVALIDARG: return ErrInvalidCall;
    case E_NOINTERFACE: return ErrNoAutomation;
    case REGDB_E_CLASSNOTREG:
    case CO_E_CLASSSTRING:
    case CLASS_E_CLASSNOTAVAILABLE: return ErrCannotCreate;
    // Any other code passes through unchanged. A failure such as E_FAIL (0x80004005) becomes the
    // negative number -2147467259, for which the table has no text and the constructor supplies no
    // source, so whoever builds the error should pass both. errorHResult() turns such a number
    // back into the same HRESULT. S_OK also lands here and gives 0.
    default: return int32_t(hr);
    }
}

// An empty description, whether left out or passed as "", is replaced by the table's text. The
// emptiness test is evaluated before the move in the same expression, so d is still intact when it
// is looked at.
ScriptError::ScriptError(int32_t n, QString d, QString s)
    : number(n), description(d.isEmpty() ? errorText(n) : std::move(d)), source(std::move(s))
{
    // A source given by the caller is kept. Otherwise numbers that fit in 16 bits get one by
    // range: 1002 is a compilation error, 13 and 5017 are runtime errors. Negative host codes and
    // ErrTimeout (0x7FFF0001) lie outside the range and keep an empty source.
    if (source.isEmpty() && n > 0 && n <= 0xFFFF)
        source = n >= 1000 && n < 1100 ? QStringLiteral("VBScript compilation error")
                                      : QStringLiteral("VBScript runtime error");
    // This depends on the number alone, so an error from 1000 to 1099 counts as a compile error
    // even when the caller supplied its own source.
    compile = n >= 1000 && n < 1100;
}

ScriptError ScriptError::named(int32_t number, const QString &name)
{
    // For 500 and x this gives "Variable is undefined: 'x'". The two-argument form of arg()
    // replaces both markers in one pass, so a name that itself contains "%1" is inserted
    // literally.
    ScriptError e(number, QStringLiteral("%1: '%2'").arg(errorText(number), name));
    // errDescription() tests this field: once it is set, the script sees the table's text without
    // the name.
    e.name = name;
    return e;
}

// The exception leaves here without a position: positioned stays false and line stays 0 until a
// handler that knows the place fills them in. The header declares both overloads [[noreturn]], so
// a caller needs no return statement after the call.
void raise(int32_t number)
{
    throw ScriptError(number);
}

// An empty description falls back to the table's text, which makes the call equal to the overload
// above.
void raise(int32_t number, const QString &description)
{
    throw ScriptError(number, description);
}

} // namespace vbs
