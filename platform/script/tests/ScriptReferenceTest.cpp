// Areas of the language where its reference fixes the outcome exactly: the
// sign against ^, the texts Err.Description holds, Resume Next in the
// condition of a block, ReDim as a declaration, what IsNumeric accepts,
// array elements and properties as ByRef arguments, and the conversion
// functions with their errors.
#include "ScriptTestSupport.h"

namespace {

// Runs code, then evaluates expression; expects its text, or the error.
struct RefCase
{
    const char *code;
    const char *expression;
    const char *text;   // CStr of the result (when error is 0)
    int32_t error = 0;  // the number raised by code or expression
    const char *type = nullptr;
};

void expectCases(std::initializer_list<RefCase> cases)
{
    for (const RefCase &c : cases) {
        const ScriptOutcome r = runScript(QString::fromUtf8(c.code), QString::fromUtf8(c.expression));
        const std::string what = std::string(c.code) + " => " + c.expression;
        EXPECT_EQ(r.error, c.error) << what << ": " << qPrintable(r.description);
        if (c.error == 0) {
            EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << what;
            if (c.type) {
                EXPECT_EQ(r.type, QString::fromUtf8(c.type)) << what;
            }
        }
    }
}

} // namespace

TEST(LanguageReference, NegationBindsTighterThanExponentiation)
{
    expectCases({
        {"", "-2 ^ 2", "4", 0, "Double"},
        {"", "(-2) ^ 2", "4"},
        {"", "-(2 ^ 2)", "-4"},
        {"", "0 - 2 ^ 2", "-4"},
        {"", "- - 2 ^ 2", "4"},
        {"", "-3 ^ 3", "-27"},
        {"", "-3 ^ 2 ^ 2", "81"},
        {"x = 3", "-x ^ 2", "9"},
        {"a = 5", "2 * -a ^ 2", "50"},
        {"", "1 - -2 ^ 2", "-3"},
        {"", "-2 ^ 2 * 3", "12"},
        {"", "-2 ^ 0.5", "", 5},
        // A sign after ^ belongs to the exponent alone; ^ stays left-associative.
        {"", "2 ^ -2", "0.25"},
        {"", "-2 ^ -2", "0.25"},
        {"", "2 ^ -3 ^ 2", "0.015625"},
        {"", "2 ^ -2 * 3", "0.75"},
        {"", "4 ^ -1 / 2", "0.125"},
        {"", "2 ^ - - 2", "4"},
        {"", "2 ^ +1", "2"},
    });
}

TEST(LanguageReference, ErrDescriptionHoldsTheLanguagesOwnText)
{
    const char *const report = "Err.Number & \"|\" & Err.Description";
    expectCases({
        {"On Error Resume Next\nSet o = New RegExp\no.Foo", report, "438|Object doesn't support this property or method"},
        {"On Error Resume Next\nSet o = Nothing\no.Foo", report, "424|Object required"},
        {"On Error Resume Next\nDim s : s.Length", report, "424|Object required"},
        {"Option Explicit\nOn Error Resume Next\nundeclared = 1", report, "500|Variable is undefined"},
        {"On Error Resume Next\nNoSuchSub 1", report, "13|Type mismatch"},
        {"On Error Resume Next\nSet o = New NoSuchClass", report, "506|Class not defined"},
        {"On Error Resume Next\nx = 1 / 0", report, "11|Division by zero"},
        {"On Error Resume Next\nDim a(1) : a(2) = 0", report, "9|Subscript out of range"},
        {"On Error Resume Next\nErr.Raise 5", report, "5|Invalid procedure call or argument"},
        // A raised error is a run-time error, whatever range its number lies in.
        {"On Error Resume Next\nErr.Raise 1002", "Err.Description & \"|\" & Err.Source", "Syntax error|VBScript runtime error"},
    });
    // The host's own report still names what the error is about.
    const ScriptOutcome r = runScript(QStringLiteral("Option Explicit\nundeclared = 1"));
    EXPECT_EQ(r.description, QStringLiteral("Variable is undefined: 'undeclared'"));
}

TEST(LanguageReference, ResumeNextAfterAFailingConditionGoesIntoTheBlock)
{
    const char *const failsOnce = "Dim n, r\nFunction C()\nn = n + 1\nIf n = 1 Then C = 1 / 0 Else C = n < 3\nEnd Function\n"
                                  "On Error Resume Next\n";
    expectCases({
        {"On Error Resume Next\nIf 1 / 0 > 1 Then\nr = \"then\"\nElse\nr = \"else\"\nEnd If\nr = r & \";after\"", "r",
         "then;after"},
        {"On Error Resume Next\nIf False Then\nr = \"no\"\nElseIf 1 / 0 Then\nr = \"elseif\"\nEnd If", "r", "elseif"},
        {"On Error Resume Next\nDo While 1 / 0\nr = r & \"body;\"\nExit Do\nLoop\nr = r & \"after\"", "r & Err.Number",
         "body;after11"},
        {"On Error Resume Next\nDo Until 1 / 0\nr = r & \"body;\"\nExit Do\nLoop", "r", "body;"},
        // While: the body runs after the failed test, then the loop goes on testing.
        {(std::string(failsOnce) + "While C()\nr = r & \"b\"\nWend\nr = r & \";after\"").c_str(), "r & n", "bb;after3"},
        {(std::string(failsOnce) + "Do While C()\nr = r & \"b\"\nLoop").c_str(), "r & n", "bb3"},
        // A test at the bottom is followed by the statement after the loop.
        {"On Error Resume Next\nDo\nr = r & \"b\"\nLoop Until 1 / 0\nr = r & \";after\"", "r", "b;after"},
        {"On Error Resume Next\nDo\nr = r & \"b\"\nLoop While CInt(\"x\")\nr = r & \";after\"", "r & Err.Number",
         "b;after13"},
    });
    // Without Resume Next the error leaves the loop.
    const ScriptOutcome r = runScript(QStringLiteral("n = 0\nDo While 1 / 0\nn = 1\nLoop"));
    EXPECT_EQ(r.error, 11);
    EXPECT_EQ(r.line, 2);
}

TEST(LanguageReference, ReDimDeclaresItsVariableUnderOptionExplicit)
{
    expectCases({
        {"Option Explicit\nReDim a(3)\na(3) = 7", "UBound(a) & a(3)", "37"},
        {"Option Explicit\nReDim Preserve a(2)", "UBound(a)", "2"},
        {"Option Explicit\nReDim a(1), b(2, 3)", "UBound(a) & UBound(b, 2)", "13"},
        {"Option Explicit\nDim a\nReDim a(1)\nReDim a(4)", "UBound(a)", "4"},
        // In a procedure: a variable of its own, unless a global of the name exists.
        {"Option Explicit\nDim r\nSub P\nReDim z(2)\nz(1) = 4\nr = z(1) & UBound(z)\nEnd Sub\nP", "r", "42"},
        {"Option Explicit\nDim g()\nSub Grow\nReDim Preserve g(4)\nEnd Sub\nReDim g(1) : g(1) = 3\nGrow", "UBound(g) & g(1)",
         "43"},
        // Other names stay undeclared.
        {"Option Explicit\nReDim a(1)\nb = 1", "", "", 500},
        {"Option Explicit\nSub P\nReDim z(1)\nEnd Sub\nP\nz(0) = 1", "", "", 500},
    });
}

TEST(LanguageReference, IsNumericAcceptsWhatTheConversionsTakeAsNumbers)
{
    struct Case {
        const char *argument;
        bool numeric;
    } cases[] = {
        {"12", true}, {"\"12\"", true}, {"\" 12 \"", true}, {"\"-5\"", true}, {"\"+5\"", true}, {"\"1.5\"", true},
        {"\".5\"", true}, {"\"5.\"", true}, {"\"1e3\"", true}, {"\"1E-3\"", true}, {"\"1d2\"", true},
        {"\"&H1F\"", true}, {"\"&O17\"", true}, {"\"1,000\"", true}, {"\"1,000.25\"", true}, {"\"$12\"", true},
        {"\"(5)\"", true}, {"\"5-\"", true}, {"Empty", true}, {"True", true}, {"CByte(1)", true}, {"CCur(1)", true},
        {"1.5", true},
        {"\"\"", false}, {"\" \"", false}, {"\"abc\"", false}, {"\"12abc\"", false}, {"\"1e\"", false},
        {"\"1 2\"", false}, {"\",5\"", false}, {"\"0x10\"", false}, {"\"&H\"", false}, {"\"1e400\"", false},
        {"\"1/1/2000\"", false}, {"#1/1/2000#", false}, {"Null", false}, {"Array(1)", false}, {"Nothing", false},
        {"\"True\"", false}, {"\"(5\"", false}, {"\"-5-\"", false},
    };
    for (const Case &c : cases) {
        const ScriptOutcome r = runScript(QString(), QStringLiteral("IsNumeric(%1)").arg(QString::fromUtf8(c.argument)));
        ASSERT_EQ(r.error, 0) << c.argument;
        EXPECT_EQ(r.text, c.numeric ? QStringLiteral("True") : QStringLiteral("False")) << c.argument;
    }
}

TEST(LanguageReference, ArrayElementsGoByReferencePropertiesByValue)
{
    const char *const inc = "Sub Inc(ByRef v) : v = v + 1 : End Sub\n"
                            "Sub IncDefault(v) : v = v + 1 : End Sub\n"
                            "Sub IncVal(ByVal v) : v = v + 1 : End Sub\n";
    auto with = [&](const char *code) { return std::string(inc) + code; };
    const std::string cases[][3] = {
        {with("Dim a(2) : a(1) = 10\nInc a(1)"), "a(1)", "11"},
        {with("b = Array(1, 2, 3)\nIncDefault b(2)"), "b(2)", "4"},
        {with("Dim m(1, 1) : m(1, 1) = 100\nInc m(1, 1)"), "m(1, 1)", "101"},
        {with("Dim a(3) : a(1) = 5 : i = 1\nInc a(i)"), "a(1)", "6"},
        {with("Dim a(1) : a(0) = 1\nCall Inc(a(0))"), "a(0)", "2"},
        {with("Function Twice(ByRef v) : v = v * 2 : Twice = v : End Function\nDim a(1) : a(0) = 3\nr = Twice(a(0))"),
         "a(0) & r", "66"},
        {with("Dim a(1) : a(0) = 1\nInc (a(0))"), "a(0)", "1"},
        {with("Dim a(1) : a(0) = 1\nIncVal a(0)"), "a(0)", "1"},
        // The parameter is the element itself while the call runs.
        {with("Dim a(1), r\nSub S(ByRef v) : v = 5 : r = a(0) : End Sub\nS a(0)"), "r", "5"},
        // A copy made during the call does not take the call's writes.
        {with("Dim h, h2 : h = Array(1, 2)\nSub S(ByRef v) : h2 = h : v = 5 : End Sub\nS h(0)"), "h(0) & h2(0)", "51"},
        {with("Class C\nPublic Arr\nSub Class_Initialize : Arr = Array(1, 2) : End Sub\nSub Bump : Inc Arr(0) : End Sub\n"
              "End Class\nSet o = New C\no.Bump"),
         "o.Arr(0)", "2"},
        // Properties pass their value; the callee's writes do not reach them.
        {with("Class C\nPublic P\nEnd Class\nSet o = New C : o.P = 5\nInc o.P"), "o.P", "5"},
        {with("Class Q\nPublic n\nPrivate m\nPublic Property Get V : V = m : End Property\n"
              "Public Property Let V(x) : m = x : n = n + 1 : End Property\nEnd Class\nSet o = New Q : o.V = 1\nInc o.V"),
         "o.V & \"/\" & o.n", "1/1"},
        {with("Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", 1\nInc d(\"a\")\nInc d.Item(\"a\")"),
         "d(\"a\")", "1"},
    };
    for (const auto &c : cases) {
        const ScriptOutcome r = runScript(QString::fromStdString(c[0]), QString::fromStdString(c[1]));
        ASSERT_EQ(r.error, 0) << c[0] << ": " << qPrintable(r.description);
        EXPECT_EQ(r.text, QString::fromStdString(c[2])) << c[0];
    }
    // An array whose element a call holds keeps its size until the call ends.
    const ScriptOutcome locked = runScript(QString::fromUtf8(inc) +
                                           QStringLiteral("ReDim b(2)\nSub Grow(ByRef v) : ReDim b(10) : End Sub\nGrow b(1)"));
    EXPECT_EQ(locked.error, 10);
    const ScriptOutcome after = runScript(QString::fromUtf8(inc) + QStringLiteral("ReDim b(2)\nInc b(1)\nReDim b(10)"),
                                          QStringLiteral("UBound(b)"));
    EXPECT_EQ(after.error, 0);
    EXPECT_EQ(after.text, QStringLiteral("10"));
}

TEST(LanguageReference, ConversionFunctionsOverTheirDocumentedInputs)
{
    expectCases({
        {"", "CBool(0)", "False", 0, "Boolean"},
        {"", "CBool(-1)", "True"},
        {"", "CBool(0.1)", "True"},
        {"", "CBool(Empty)", "False"},
        {"", "CBool(\"True\")", "True"},
        {"", "CBool(\"false\")", "False"},
        {"", "CBool(\"0\")", "False"},
        {"", "CBool(\"2.5\")", "True"},
        {"", "CBool(\"\")", "", 13},
        {"", "CBool(\"yes\")", "", 13},
        {"", "CBool(Null)", "", 94},
        {"", "CBool(Array(1))", "", 13},

        {"", "CByte(255)", "255", 0, "Byte"},
        {"", "CByte(254.5)", "254"},  // halves round to even
        {"", "CByte(1.5)", "2"},
        {"", "CByte(0.5)", "0"},
        {"", "CByte(-0.5)", "0"},
        {"", "CByte(\"12\")", "12"},
        {"", "CByte(\"255.4\")", "255"},
        {"", "CByte(Empty)", "0"},
        {"", "CByte(256)", "", 6},
        {"", "CByte(-1)", "", 6},
        {"", "CByte(255.5)", "", 6},
        {"", "CByte(True)", "255", 0, "Byte"},  // the bit pattern of True
        {"", "CByte(False)", "0"},
        {"", "CByte(\"256\")", "", 6},
        {"", "CByte(\"abc\")", "", 13},
        {"", "CByte(\"\")", "", 13},
        {"", "CByte(Null)", "", 94},

        {"", "CDbl(\"1.5\")", "1.5", 0, "Double"},
        {"", "CDbl(\" 12 \")", "12"},
        {"", "CDbl(\"1,000.25\")", "1000.25"},
        {"", "CDbl(\"(2.5)\")", "-2.5"},
        {"", "CDbl(\"1e3\")", "1000"},
        {"", "CDbl(True)", "-1"},
        {"", "CDbl(Empty)", "0"},
        {"", "CDbl(CByte(7))", "7"},
        {"", "CDbl(#1/2/2000#)", "36527"},
        {"", "CDbl(\"1e400\")", "", 6},
        {"", "CDbl(\"-1e400\")", "", 6},
        {"", "CDbl(\"abc\")", "", 13},
        {"", "CDbl(\"\")", "", 13},
        {"", "CDbl(Null)", "", 94},
        {"", "CDbl(Array(1))", "", 13},
        {"", "CDbl(\"1/2/2000\")", "", 13},  // a date text is no number

        {"", "CStr(True)", "True", 0, "String"},
        {"", "CStr(False)", "False"},
        {"", "CStr(Empty)", ""},
        {"", "CStr(1.5)", "1.5"},
        {"", "CStr(-0.25)", "-0.25"},
        {"", "CStr(CByte(5))", "5"},
        {"", "CStr(100000)", "100000"},
        {"", "CStr(1E+20)", "1E+20"},
        {"", "CStr(1234567890123456)", "1.23456789012346E+15"},
        {"", "CStr(123456789012345)", "123456789012345"},
        // Fixed form only while 15 digits after the point suffice.
        {"", "CStr(1 / 3)", "0.333333333333333"},
        {"", "CStr(1 / 30)", "3.33333333333333E-02"},
        {"", "CStr(-1 / 30)", "-3.33333333333333E-02"},
        {"", "CStr(0.05)", "0.05"},
        {"", "CStr(0.0001)", "0.0001"},
        {"", "CStr(0.00001)", "1E-05"},
        {"", "CStr(CSng(1 / 3))", "0.3333333"},
        {"", "CStr(CSng(0.025))", "0.025"},
        {"", "CStr(CSng(1 / 30))", "3.333334E-02"},
        {"", "CStr(#1/2/2000#)", "1/2/2000"},
        {"", "CStr(Null)", "", 94},
        {"", "CStr(Array(1))", "", 13},
    });
}

// Every numeric conversion takes a text only when it is a number (a date
// text included: that is CDate's alone), and True as -1 but for the one
// unsigned type, Byte, where it is its bit pattern.
TEST(LanguageReference, ConversionsOfTextsThatAreNoNumberAndOfTrue)
{
    for (const char *function : {"CByte", "CInt", "CLng", "CSng", "CDbl", "CCur", "CDate", "CBool"}) {
        const QString f = QString::fromLatin1(function);
        for (const char *text : {"abc", "1x", "--1", "1/2/2000 x"}) {
            const ScriptOutcome r = runScript(QString(), f + QStringLiteral("(\"%1\")").arg(QLatin1String(text)));
            EXPECT_EQ(r.error, 13) << function << "(\"" << text << "\")";
        }
    }
    expectCases({
        {"", "CInt(\"1/2/2000\")", "", 13},
        {"", "CLng(\"1/2/2000\")", "", 13},
        {"", "CSng(\"1/2/2000\")", "", 13},
        {"", "CCur(\"1/2/2000\")", "", 13},
        {"", "CByte(\"1/2/2000\")", "", 13},
        {"", "CDate(\"1/2/2000\")", "1/2/2000", 0, "Date"},
        {"", "CDate(\"36527\")", "1/2/2000"},
        {"", "CInt(True)", "-1", 0, "Integer"},
        {"", "CLng(True)", "-1", 0, "Long"},
        {"", "CSng(True)", "-1", 0, "Single"},
        {"", "CCur(True)", "-1", 0, "Currency"},
        {"", "CDate(True)", "12/29/1899", 0, "Date"},
        {"", "CBool(True)", "True", 0, "Boolean"},
        {"", "CInt(False) + CByte(False)", "0"},
    });
}
