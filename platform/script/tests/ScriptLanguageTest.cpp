// The language as its reference documents it: operators and their
// precedence, conversions, the rounding of \ and Mod, Null and Empty,
// comparisons, arrays, loops, procedures and errors.
#include "ScriptTestSupport.h"

namespace {

// Checks the script language from tables: a row holds script source and the result expected from
// it, and one parameterized test body per row type runs it through runScript. Expression rows
// compare text and subtype, script rows run statements first and then read an expression, and
// error rows compare number, line and column. The plain tests at the end cover nesting depth and
// the line count of separate code blocks. Rows are numbered by their place in a list, so inserting
// one in the middle renames the tests after it.
struct ExprCase
{
    const char *expression;
    const char *text;
    // The subtype as TypeName spells it; a null pointer leaves it unchecked.
    const char *type;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExprCase. Without it a failing row would be shown as raw bytes instead of its expression.
void PrintTo(const ExprCase &c, std::ostream *os)
{
    *os << c.expression;
}

class Expressions : public testing::TestWithParam<ExprCase>
{
};

TEST_P(Expressions, GiveTheDocumentedValueAndSubtype)
{
    const ExprCase &c = GetParam();
    // The code is empty, so the expression alone decides the outcome.
    const ScriptOutcome r = runScript(QString(), QString::fromUtf8(c.expression));
    // ASSERT ends the test here on an error, since text and subtype mean nothing after a failed
    // run.
    ASSERT_EQ(r.error, 0) << qPrintable(r.description);
    EXPECT_EQ(r.text, QString::fromUtf8(c.text));
    if (c.type)
        EXPECT_EQ(r.type, QString::fromUtf8(c.type));
}

INSTANTIATE_TEST_SUITE_P(Precedence, Expressions, testing::Values(
    ExprCase{"1 + 2 * 3", "7", "Integer"},
    ExprCase{"(1 + 2) * 3", "9", "Integer"},
    ExprCase{"2 ^ 3 ^ 2", "64", "Double"},
    ExprCase{"-2 ^ 2", "4", "Double"},
    ExprCase{"2 ^ -1", "0.5", "Double"},
    ExprCase{"5 \\ 2 * 2", "1", "Integer"},
    ExprCase{"10 Mod 3 * 2", "4", "Integer"},
    ExprCase{"2 + 3 Mod 2", "3", "Integer"},
    ExprCase{"7 \\ 2 Mod 2", "1", "Integer"},
    ExprCase{"1 & 2 + 3", "15", "String"},
    ExprCase{"\"a\" & 1 = \"a1\"", "True", "Boolean"},
    ExprCase{"Not 1 = 2", "True", "Boolean"},
    ExprCase{"True And False Or True", "True", "Boolean"},
    ExprCase{"1 Or 2 And 0", "1", "Integer"},
    ExprCase{"True Xor True", "False", "Boolean"},
    ExprCase{"5 Xor 3", "6", "Integer"},
    ExprCase{"True Eqv False", "False", "Boolean"},
    ExprCase{"False Imp False", "True", "Boolean"},
    ExprCase{"12 And 10", "8", "Integer"},
    ExprCase{"Not 0", "-1", "Integer"},
    ExprCase{"-3 - -3", "0", "Integer"}));

INSTANTIATE_TEST_SUITE_P(Arithmetic, Expressions, testing::Values(
    ExprCase{"32767 + 1", "32768", "Long"},
    ExprCase{"2147483647 + 1", "2147483648", "Double"},
    ExprCase{"CByte(200) + CByte(100)", "300", "Integer"},
    ExprCase{"CByte(1) + CByte(2)", "3", "Byte"},
    ExprCase{"1 + \"2\"", "3", "Double"},
    ExprCase{"\"1\" + \"2\"", "12", "String"},
    ExprCase{"True + True", "-2", "Integer"},
    ExprCase{"1 / 2", "0.5", "Double"},
    ExprCase{"4 / 2", "2", "Double"},
    ExprCase{"1.5 + 1", "2.5", "Double"},
    ExprCase{"CCur(1.5) * 2", "3", "Currency"},
    ExprCase{"#1/1/2000# + 1", "1/2/2000", "Date"},
    ExprCase{"#1/2/2000# - #1/1/2000#", "1", "Double"},
    ExprCase{"10 \\ 3", "3", "Integer"},
    ExprCase{"-7 \\ 2", "-3", "Integer"},
    ExprCase{"7.5 \\ 2", "4", "Long"},
    ExprCase{"6.5 \\ 2", "3", "Long"},
    ExprCase{"10 Mod 3", "1", "Integer"},
    ExprCase{"-7 Mod 3", "-1", "Integer"},
    ExprCase{"7 Mod -3", "1", "Integer"},
    ExprCase{"5.5 Mod 2", "0", "Long"},
    ExprCase{"4.5 Mod 3", "1", "Long"},
    ExprCase{"8 Mod 2.5", "0", "Long"},
    ExprCase{"100000 Mod 7", "5", "Long"}));

// Null passes through arithmetic and comparison, but & treats it as an empty text. And and Or give
// a definite answer when the other operand settles it: Null And False is False, while Null And
// True stays Null. Empty acts as 0 or as "" depending on what it meets, so it equals both.
INSTANTIATE_TEST_SUITE_P(NullAndEmpty, Expressions, testing::Values(
    ExprCase{"Null + 1", "Null", "Null"},
    ExprCase{"Null & \"a\"", "a", "String"},
    ExprCase{"IsNull(Null = Null)", "True", "Boolean"},
    ExprCase{"Null And False", "False", "Boolean"},
    ExprCase{"Null Or True", "True", "Boolean"},
    ExprCase{"IsNull(Null And True)", "True", "Boolean"},
    ExprCase{"IsNull(Not Null)", "True", "Boolean"},
    ExprCase{"Empty + 1", "1", "Integer"},
    ExprCase{"Empty & \"x\"", "x", "String"},
    ExprCase{"Empty = 0", "True", "Boolean"},
    ExprCase{"Empty = \"\"", "True", "Boolean"},
    ExprCase{"IsEmpty(Empty)", "True", "Boolean"},
    ExprCase{"Len(Null)", "Null", "Null"},
    ExprCase{"IsNull(Left(Null, 2))", "True", "Boolean"},
    ExprCase{"VarType(Null)", "1", "Integer"}));

// Texts compare by character code unless text comparison is asked for: "a" (97) comes after "B"
// (66), so StrComp gives 1, and with mode 1 it gives -1. "10" < "9" holds because both sides are
// texts.
INSTANTIATE_TEST_SUITE_P(Comparison, Expressions, testing::Values(
    ExprCase{"\"A\" < \"a\"", "True", "Boolean"},
    ExprCase{"\"10\" < \"9\"", "True", "Boolean"},
    ExprCase{"1 = \"1\"", "True", "Boolean"},
    ExprCase{"StrComp(\"a\", \"B\")", "1", "Integer"},
    ExprCase{"StrComp(\"a\", \"B\", 1)", "-1", "Integer"},
    ExprCase{"StrComp(\"abc\", \"ABC\", vbTextCompare)", "0", "Integer"},
    ExprCase{"#1/1/2000# < #1/2/2000#", "True", "Boolean"},
    ExprCase{"Nothing Is Nothing", "True", "Boolean"}));

// CInt, CLng and Round take halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Int goes
// down and Fix towards zero, which only negative numbers show. Hex(-1) has four digits because -1
// is a 16-bit Integer, and &HFFFF reads back as -1 for the same reason, while &H10000 needs a
// Long. 8204 is the array flag 8192 plus 12 for Variant.
INSTANTIATE_TEST_SUITE_P(Conversion, Expressions, testing::Values(
    ExprCase{"CInt(2.5)", "2", "Integer"},
    ExprCase{"CInt(3.5)", "4", "Integer"},
    ExprCase{"CInt(-2.5)", "-2", "Integer"},
    ExprCase{"CInt(\"12\")", "12", "Integer"},
    ExprCase{"CLng(2.5)", "2", "Long"},
    ExprCase{"CLng(\"&HFF\")", "255", "Long"},
    ExprCase{"CBool(\"True\")", "True", "Boolean"},
    ExprCase{"CBool(0)", "False", "Boolean"},
    ExprCase{"CStr(True)", "True", "String"},
    ExprCase{"CStr(1 / 3)", "0.333333333333333", "String"},
    ExprCase{"CStr(1E20)", "1E+20", "String"},
    ExprCase{"CStr(0.00001)", "1E-05", "String"},
    ExprCase{"CStr(123456789012345)", "123456789012345", "String"},
    ExprCase{"CStr(-0.5)", "-0.5", "String"},
    ExprCase{"CDbl(\"1.5\")", "1.5", "Double"},
    ExprCase{"CCur(1.23456)", "1.2346", "Currency"},
    ExprCase{"CSng(1.5)", "1.5", "Single"},
    ExprCase{"Round(2.5)", "2", "Double"},
    ExprCase{"Round(3.5)", "4", "Double"},
    ExprCase{"Round(-2.5)", "-2", "Double"},
    ExprCase{"Round(1.2345, 2)", "1.23", "Double"},
    ExprCase{"Int(-1.5)", "-2", "Double"},
    ExprCase{"Fix(-1.5)", "-1", "Double"},
    ExprCase{"Hex(255)", "FF", "String"},
    ExprCase{"Hex(-1)", "FFFF", "String"},
    ExprCase{"Oct(8)", "10", "String"},
    ExprCase{"&HFFFF", "-1", "Integer"},
    ExprCase{"&H10000", "65536", "Long"},
    ExprCase{"TypeName(100000)", "Long", "String"},
    ExprCase{"TypeName(Nothing)", "Nothing", "String"},
    ExprCase{"TypeName(Array())", "Variant()", "String"},
    ExprCase{"VarType(Array())", "8204", "Integer"},
    ExprCase{"VarType(\"x\")", "8", "Integer"},
    ExprCase{"IsNumeric(\"1e3\")", "True", "Boolean"},
    ExprCase{"IsNumeric(\"abc\")", "False", "Boolean"},
    ExprCase{"IsDate(\"2020-02-30\")", "False", "Boolean"},
    ExprCase{"Abs(-32768)", "32768", "Long"},
    ExprCase{"Sgn(-0.5)", "-1", "Integer"}));

// Positions count from 1, and InStr with a start of 4 still answers from the beginning of the
// text, 6. Replace with a start drops what lies before it: from position 3 of "abcabc" only "cabc"
// remains, giving "caxc". Splitting an empty text gives an array without elements, hence the upper
// bound -1. A limit of 2 leaves "b,c" unsplit in the last element.
INSTANTIATE_TEST_SUITE_P(Texts, Expressions, testing::Values(
    ExprCase{"Left(\"hello\", 2)", "he", "String"},
    ExprCase{"Right(\"hello\", 3)", "llo", "String"},
    ExprCase{"Mid(\"hello\", 2, 3)", "ell", "String"},
    ExprCase{"Mid(\"hello\", 10)", "", "String"},
    ExprCase{"Len(\"abc\")", "3", "Long"},
    ExprCase{"InStr(\"abcabc\", \"c\")", "3", "Long"},
    ExprCase{"InStr(4, \"abcabc\", \"c\")", "6", "Long"},
    ExprCase{"InStr(1, \"ABC\", \"b\", 1)", "2", "Long"},
    ExprCase{"InStr(\"abc\", \"\")", "1", "Long"},
    ExprCase{"InStrRev(\"abcabc\", \"b\")", "5", "Long"},
    ExprCase{"Replace(\"aXbXc\", \"X\", \"-\")", "a-b-c", "String"},
    ExprCase{"Replace(\"abcabc\", \"b\", \"x\", 3)", "caxc", "String"},
    ExprCase{"Replace(\"aaa\", \"a\", \"b\", 1, 2)", "bba", "String"},
    ExprCase{"Replace(\"AbA\", \"a\", \"x\", 1, -1, 1)", "xbx", "String"},
    ExprCase{"Split(\"a,b,c\", \",\")(1)", "b", "String"},
    ExprCase{"UBound(Split(\"\"))", "-1", "Long"},
    ExprCase{"UBound(Split(\"a,b,c\", \",\", 2))", "1", "Long"},
    ExprCase{"Join(Array(1, 2, 3), \"-\")", "1-2-3", "String"},
    ExprCase{"Join(Array(\"a\", \"b\"))", "a b", "String"},
    ExprCase{"Trim(\"  a  \") & \"|\"", "a|", "String"},
    ExprCase{"String(3, \"x\")", "xxx", "String"},
    ExprCase{"StrReverse(\"abc\")", "cba", "String"},
    ExprCase{"Asc(\"A\")", "65", "Integer"},
    ExprCase{"Chr(65) & ChrW(66)", "AB", "String"},
    ExprCase{"UCase(\"abc\") & LCase(\"DEF\")", "ABCdef", "String"},
    ExprCase{"FormatNumber(1234.5678)", "1,234.57", "String"},
    ExprCase{"FormatNumber(-1234.5, 1)", "-1,234.5", "String"},
    ExprCase{"FormatPercent(0.25)", "25.00%", "String"},
    ExprCase{"Len(vbCrLf)", "2", "Long"},
    ExprCase{"\"say \"\"hi\"\"\"", "say \"hi\"", "String"}));

// DateSerial carries parts outside their range: month 13 is January of the next year, and day 0 is
// the last day of the month before. DateAdd by a month stops at the month's end, so January 31
// gives February 29 in 2020. Weekday counts from Sunday as 1. The expected texts have month before
// day and a 12-hour clock, and leave out a midnight time.
INSTANTIATE_TEST_SUITE_P(Dates, Expressions, testing::Values(
    ExprCase{"DateSerial(2020, 13, 1)", "1/1/2021", "Date"},
    ExprCase{"DateSerial(2020, 3, 0)", "2/29/2020", "Date"},
    ExprCase{"Year(#3/15/2021#) & \"-\" & Month(#3/15/2021#) & \"-\" & Day(#3/15/2021#)", "2021-3-15", "String"},
    ExprCase{"Weekday(#12/16/2026#)", "4", "Integer"},
    ExprCase{"DateAdd(\"m\", 1, #1/31/2020#)", "2/29/2020", "Date"},
    ExprCase{"DateDiff(\"d\", #1/1/2020#, #3/1/2020#)", "60", "Long"},
    ExprCase{"CStr(TimeSerial(13, 5, 9))", "1:05:09 PM", "String"},
    ExprCase{"CStr(#1/2/2000 6:30:00 AM#)", "1/2/2000 6:30:00 AM", "String"},
    ExprCase{"Hour(#1/2/2000 18:30:00#)", "18", "Integer"}));

// A row whose code runs first; the expression is then evaluated with the variables and procedures
// that code left behind.
struct ScriptCase
{
    const char *code;
    const char *expression;
    const char *text;
};

// Shows the script source in failure messages, as for ExprCase.
void PrintTo(const ScriptCase &c, std::ostream *os)
{
    *os << c.code;
}

class Scripts : public testing::TestWithParam<ScriptCase>
{
};

TEST_P(Scripts, LeaveTheDocumentedResult)
{
    const ScriptCase &c = GetParam();
    const ScriptOutcome r = runScript(QString::fromUtf8(c.code), QString::fromUtf8(c.expression));
    // The line helps to find the failing statement, since many rows span several lines.
    ASSERT_EQ(r.error, 0) << qPrintable(r.description) << " line " << r.line;
    EXPECT_EQ(r.text, QString::fromUtf8(c.text));
}

// Two variables holding 1 and "1" are not equal, yet comparing with a literal converts, so x = "1"
// is True. The text "abc" cannot become a number and ranks above 5.
INSTANTIATE_TEST_SUITE_P(Variables, Scripts, testing::Values(
    ScriptCase{"x = 1 : y = \"1\" : r = (x = y)", "r", "False"},
    ScriptCase{"x = 1 : r = (x = \"1\")", "r", "True"},
    ScriptCase{"x = \"abc\" : r = (x > 5)", "r", "True"},
    ScriptCase{"Const A = 5, B = \"t\"\nr = A & B", "r", "5t"},
    ScriptCase{"Const N = -3\nr = N * 2", "r", "-6"},
    ScriptCase{"Dim a, b\na = 1 : b = a : b = 2", "a & b", "12"}));

// Assigning an array copies it: after b(0) = 9, a(0) is still 1. Erase empties the elements of an
// array declared with bounds but keeps the bounds, hence "True1". ReDim Preserve changes only the
// last dimension in the two-dimensional row, which is the one the language lets grow.
INSTANTIATE_TEST_SUITE_P(Arrays, Scripts, testing::Values(
    ScriptCase{"Dim a(2)\na(0) = 1 : a(2) = 3", "UBound(a) & a(0) & a(2)", "213"},
    ScriptCase{"ReDim b(1)\nb(0) = 5\nReDim Preserve b(3)", "b(0) & UBound(b)", "53"},
    ScriptCase{"ReDim b(1)\nb(0) = 5\nReDim b(3)", "IsEmpty(b(0))", "True"},
    ScriptCase{"Dim m(2, 3)\nm(1, 2) = \"x\"", "UBound(m, 1) & UBound(m, 2) & m(1, 2)", "23x"},
    ScriptCase{"a = Array(1, 2)\nb = a\nb(0) = 9", "a(0) & b(0)", "19"},
    ScriptCase{"a = Array(1, 2, 3)\nFor Each v In a\ns = s & v\nNext", "s", "123"},
    ScriptCase{"a = Array(Array(1, 2), Array(3, 4))", "a(1)(0)", "3"},
    ScriptCase{"Dim a(1)\na(0) = 1\nErase a", "IsEmpty(a(0)) & UBound(a)", "True1"},
    ScriptCase{"ReDim a(2, 1)\nReDim Preserve a(2, 4)\na(2, 4) = 7", "a(2, 4)", "7"}));

// The counter ends one step past the limit, so 1 To 5 leaves 6. A condition after Loop is tested
// once the body has run, which takes i from 5 to 6 even though it ends the loop at once. Exit For
// leaves the innermost For, even from within a Do nested in it: in the last row n is not assigned
// and i stays 1.
INSTANTIATE_TEST_SUITE_P(Loops, Scripts, testing::Values(
    ScriptCase{"For i = 1 To 5 : s = s + i : Next", "s & \"/\" & i", "15/6"},
    ScriptCase{"For i = 10 To 1 Step -3 : s = s & i & \",\" : Next", "s", "10,7,4,1,"},
    ScriptCase{"s = \"x\"\nFor i = 1 To 0 : s = \"ran\" : Next", "s", "x"},
    ScriptCase{"For x = 0 To 1 Step 0.5 : n = n + 1 : Next", "n", "3"},
    ScriptCase{"For i = 1 To 3\nFor j = 1 To 3\nIf j = 2 Then Exit For\nn = n + 1\nNext\nNext", "n", "3"},
    ScriptCase{"i = 0\nDo While i < 3 : i = i + 1 : Loop", "i", "3"},
    ScriptCase{"i = 0\nDo Until i >= 3 : i = i + 1 : Loop", "i", "3"},
    ScriptCase{"i = 5\nDo : i = i + 1 : Loop While i < 3", "i", "6"},
    ScriptCase{"i = 5\nDo : i = i + 1 : Loop Until True", "i", "6"},
    ScriptCase{"Do\ni = i + 1\nIf i = 4 Then Exit Do\nLoop", "i", "4"},
    ScriptCase{"While i < 4\ni = i + 1\nWend", "i", "4"},
    ScriptCase{"For i = 1 To 3\nDo\nExit For\nLoop\nn = 1\nNext", "IsEmpty(n) & i", "True1"}));

// 5.5 lies outside 3 To 5 and is not above 10, so it falls to Case Else. Texts match by exact
// case, and without a matching case r stays Empty.
INSTANTIATE_TEST_SUITE_P(SelectCase, Scripts, testing::Values(
    ScriptCase{"Function k(v)\nSelect Case v\nCase 1, 3 To 5\nk = \"a\"\nCase Is > 10\nk = \"b\"\nCase Else\nk = \"c\"\nEnd Select\nEnd Function",
               "k(1) & k(4) & k(2) & k(11) & k(5.5)", "aacbc"},
    ScriptCase{"Select Case \"x\"\nCase \"X\"\nr = 1\nCase \"x\"\nr = 2\nEnd Select", "r", "2"},
    ScriptCase{"Select Case 3\nCase 1\nr = 1\nEnd Select", "IsEmpty(r)", "True"}));

// Parameters are by reference unless ByVal is given. Parentheses around an argument make it an
// expression, so inc (n) changes a temporary and n stays 1, whereas in Call inc(n) they only
// enclose the list. In s (5), 2 they belong to the first argument. Without a script-level Dim r,
// the r assigned in the Sub is local and the outer one stays Empty.
INSTANTIATE_TEST_SUITE_P(Procedures, Scripts, testing::Values(
    ScriptCase{"Sub inc(x) : x = x + 1 : End Sub\nn = 1\ninc n", "n", "2"},
    ScriptCase{"Sub inc(x) : x = x + 1 : End Sub\nn = 1\ninc (n)", "n", "1"},
    ScriptCase{"Sub inc(x) : x = x + 1 : End Sub\nn = 1\nCall inc(n)", "n", "2"},
    ScriptCase{"Sub inc(ByVal x) : x = x + 1 : End Sub\nn = 1\ninc n", "n", "1"},
    ScriptCase{"Function f(ByRef v) : v = 9 : f = 1 : End Function\nx = 1 : y = f((x))", "x", "1"},
    ScriptCase{"Function f(ByRef v) : v = 9 : f = 1 : End Function\nx = 1 : y = f(x)", "x", "9"},
    ScriptCase{"Function fact(n)\nIf n <= 1 Then\nfact = 1\nElse\nfact = n * fact(n - 1)\nEnd If\nEnd Function", "fact(10)", "3628800"},
    ScriptCase{"Function f()\nf = 1\nExit Function\nf = 2\nEnd Function", "f()", "1"},
    ScriptCase{"Sub s(a, b) : r = a & b : End Sub\ns 1, 2", "IsEmpty(r)", "True"},
    ScriptCase{"Dim r\nSub s(a, b) : r = a & b : End Sub\ns 1, 2", "r", "12"},
    ScriptCase{"Sub s(a, b) : g = a - b : End Sub\nDim g\ns (5), 2", "g", "3"},
    ScriptCase{"Function twice(x) : twice = x * 2 : End Function\nr = twice(twice(3))", "r", "12"}));

// An error in a procedure without its own handler leaves that procedure, and the caller resumes
// after the call: reached stays Empty while Err.Number is 11. When an If condition fails, resuming
// continues inside the block, so r becomes "inside". On Error GoTo 0 also clears Err.
INSTANTIATE_TEST_SUITE_P(Errors, Scripts, testing::Values(
    ScriptCase{"On Error Resume Next\nx = 1 / 0\nn = Err.Number : d = Err.Description", "n & \"|\" & d", "11|Division by zero"},
    ScriptCase{"On Error Resume Next\nx = 1 / 0\nErr.Clear", "Err.Number", "0"},
    ScriptCase{"Sub bad()\nx = 1 / 0\nreached = True\nEnd Sub\nDim reached\nOn Error Resume Next\nbad\nafter = Err.Number",
               "after & \"|\" & IsEmpty(reached)", "11|True"},
    ScriptCase{"On Error Resume Next\nErr.Raise 1000, \"src\", \"desc\"\nr = Err.Number & Err.Source & Err.Description", "r", "1000srcdesc"},
    ScriptCase{"On Error Resume Next\nIf 1 / 0 Then r = \"inside\"", "r", "inside"},
    ScriptCase{"On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0", "Err.Number", "0"},
    ScriptCase{"On Error Resume Next\nx = CInt(\"abc\")\nr = Err.Number", "r", "13"}));

// Eval reads = as a comparison, while Execute reads it as an assignment. Execute inside a Sub sees
// that Sub's locals, and ExecuteGlobal defines g where later script-level code can call it.
INSTANTIATE_TEST_SUITE_P(DynamicCode, Scripts, testing::Values(
    ScriptCase{"r = Eval(\"1 + 2 * 3\")", "r", "7"},
    ScriptCase{"x = 2\nr = Eval(\"x = 2\")", "r", "True"},
    ScriptCase{"Execute \"z = 5\"", "z", "5"},
    ScriptCase{"Sub s\nDim loc\nExecute \"loc = 7\"\nr = loc\nEnd Sub\nDim r\ns", "r", "7"},
    ScriptCase{"ExecuteGlobal \"Function g(x) : g = x + 1 : End Function\"\nr = g(1)", "r", "2"},
    ScriptCase{"x = 1 : Execute \"x = x + 1 : x = x * 10\"", "x", "20"}));

// A lone carriage return ends a line just as CR LF does. Rem is recognized in any case, so REM x =
// 2 must not run.
INSTANTIATE_TEST_SUITE_P(LineEnds, Scripts, testing::Values(
    ScriptCase{"x = 1\ry = 2\r\nz = x + y", "z", "3"},
    ScriptCase{"x = 1 + _\n  2", "x", "3"},
    ScriptCase{"' comment\nRem another\nx = 1 ' trailing\nREM x = 2", "x", "1"}));

// A script that must fail, with the number and the position, counted from 1, that the error has to
// report.
struct ErrorCase
{
    const char *code;
    int32_t number;
    int line;
    // 0 means the column is not checked.
    int column;
};

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.code;
}

class Failures : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(Failures, GiveNumberLineAndColumn)
{
    const ErrorCase &c = GetParam();
    const ScriptOutcome r = runScript(QString::fromUtf8(c.code));
    // These are EXPECT checks so that a failing row shows number and position together.
    EXPECT_EQ(r.error, c.number) << qPrintable(r.description);
    EXPECT_EQ(r.line, c.line);
    if (c.column)
        EXPECT_EQ(r.column, c.column);
    EXPECT_FALSE(r.description.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Runtime, Failures, testing::Values(
    ErrorCase{"x = 1\ny = 1 / 0", 11, 2, 1},
    ErrorCase{"x = CInt(32768)", 6, 1, 1},
    ErrorCase{"x = CByte(-1)", 6, 1, 1},
    ErrorCase{"x = CInt(\"abc\")", 13, 1, 1},
    ErrorCase{"x = \"a\" + 1", 13, 1, 1},
    ErrorCase{"x = CStr(Null)", 94, 1, 1},
    ErrorCase{"Dim a(2)\na(3) = 1", 9, 2, 1},
    ErrorCase{"Dim a(2)\nReDim a(5)", 10, 2, 1},
    ErrorCase{"ReDim a(2000000000)", 7, 1, 1},
    ErrorCase{"Option Explicit\nDim a\na = 1\n  b = 2", 500, 4, 3},
    ErrorCase{"Option Explicit\nSub s\nc = 1\nEnd Sub\ns", 500, 3, 1},
    ErrorCase{"undefinedThing 1", 13, 1, 1},
    ErrorCase{"Sub s(a) : End Sub\ns 1, 2", 450, 2, 1},
    ErrorCase{"Set x = 5", 424, 1, 1},
    ErrorCase{"Set o = Nothing\no.Foo", 424, 2, 1},
    ErrorCase{"x = Mid(\"abc\", 0)", 5, 1, 1},
    ErrorCase{"Err.Raise 513", 513, 1, 1},
    ErrorCase{"Function f(n) : f = f(n + 1) : End Function\nf 1", 28, 1, 0},
    ErrorCase{"Set o = New Missing", 506, 1, 1},
    ErrorCase{"For Each x In 5 : Next", 451, 1, 1},
    // found by fuzzing: indexing an array without elements
    ErrorCase{"Dim a()\n: a() ()", 9, 2, 3},
    ErrorCase{"ReDim a(1)\nErase a\na(0) = 1", 9, 3, 1}));

// Most positions here are those of the token that could not be accepted. When the text ends too
// early, the position is just past its end: "x = (1 + 2" has 10 characters and reports column 11,
// and a block left open after a final newline reports column 1 of the next line. An unclosed text
// is reported at its opening quote.
INSTANTIATE_TEST_SUITE_P(Syntax, Failures, testing::Values(
    ErrorCase{"x = (1 + 2", 1006, 1, 11},
    ErrorCase{"x = 1 +", 1023, 1, 8},
    ErrorCase{"Dim 1", 1010, 1, 5},
    ErrorCase{"x = \"abc", 1033, 1, 5},
    ErrorCase{"For i = 1 5\nNext", 1013, 1, 11},
    ErrorCase{"a = 1\nb = 2 3", 1025, 2, 7},
    ErrorCase{"x = 1 @ 2", 1032, 1, 7},
    ErrorCase{"Sub a\nEnd Function", 1016, 2, 5},
    ErrorCase{"If x Then\ny = 1\n", 1014, 3, 1},
    ErrorCase{"Do\nx = 1\n", 1019, 3, 1},
    ErrorCase{"Loop", 1038, 1, 1},
    ErrorCase{"Select Case x\nCase 1\ny = 1\nEnd If", 1022, 4, 5},
    ErrorCase{"Dim a\nDim a", 1041, 2, 5},
    ErrorCase{"foo(1, 2)", 1044, 1, 1},
    ErrorCase{"Sub s\nExit Function\nEnd Sub", 1039, 2, 6},
    ErrorCase{"x = Me", 1037, 1, 5},
    ErrorCase{"Class C\nx = 1\nEnd Class", 1024, 2, 1},
    ErrorCase{"Const c = x", 1045, 1, 11}));

TEST(Syntax, DeepNestingIsASyntaxErrorNotACrash)
{
    // The parentheses balance, so only their depth can make this text fail.
    const QString deep = QStringLiteral("x = ") + QString(5000, QLatin1Char('(')) + QLatin1Char('1') + QString(5000, QLatin1Char(')'));
    EXPECT_EQ(runScript(deep).error, vbs::ErrSyntax);
    QString ifs;
    for (int i = 0; i < 2000; ++i)
        ifs += QStringLiteral("If 1 Then\n");
    // The blocks are also left open; the table above expects 1014 for a single open If, this test
    // ErrSyntax.
    EXPECT_EQ(runScript(ifs).error, vbs::ErrSyntax);
}

TEST(Syntax, EachCodeBlockCountsItsOwnLines)
{
    // The engine is used directly because two addCode calls on the same one are needed.
    vbs::ScriptEngine engine;
    engine.addCode(QStringLiteral("const a=1\nconst b=2\nconst c=3"));
    try {
        // addCode also runs the script-level statements, so the division fails inside this call.
        engine.addCode(QStringLiteral("x = 1\ny = 1 / 0"));
        // Without this, an addCode that returned normally would skip the checks in the handler and
        // the test would pass.
        FAIL();
    } catch (const vbs::ScriptError &e) {
        EXPECT_EQ(e.line, 2);
        // Blocks count from 0, so the second one is 1.
        EXPECT_EQ(e.block, 1);
        EXPECT_EQ(e.lineText, QStringLiteral("y = 1 / 0"));
    }
}

} // namespace
