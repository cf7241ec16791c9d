// Classes, With, and the engine's own objects.
#include "ScriptTestSupport.h"

namespace {

// Runs small scripts through runScript and compares the error number and the text of one final
// expression with fixed values. The class tests put this Account source in front of their own
// statements, so its closing newline has to stay. Its log variable is declared at script level,
// which lets Class_Initialize and Class_Terminate leave a trace that the test reads afterwards.
// The object tests need no prefix and use RegExp, Scripting.Dictionary and CreateObject directly.
const char *kAccount = R"(
Dim log
Class Account
    Public Owner
    Private m_balance
    Private Sub Class_Initialize
        m_balance = 10
        log = log & "init;"
    End Sub
    Private Sub Class_Terminate
        log = log & "term;"
    End Sub
    Public Default Property Get Balance
        Balance = m_balance
    End Property
    Public Property Let Balance(v)
        If v < 0 Then Err.Raise 5
        m_balance = v
    End Property
    Public Function Deposit(amount)
        m_balance = m_balance + amount
        Deposit = Me.Balance
    End Function
    Public Sub Reset
        Balance = 0
    End Sub
End Class
)";

TEST(ScriptClasses, PropertiesMethodsAndDefaultMember)
{
    // The balance starts at 10, so Deposit(5) returns 15; the bare a in the concatenation then
    // reads the default property Balance, 15 again. Reset assigns to Balance without Me and must
    // still go through the Property Let, which leaves 0.
    const ScriptOutcome r = runScript(QString::fromUtf8(kAccount) + QStringLiteral(
        "Set a = New Account\na.Owner = \"Ann\"\nr = a.Deposit(5) & \"|\" & a & \"|\" & a.Owner\n"
        "a.Balance = 3\nr = r & \"|\" & a.Balance\na.Reset\nr = r & \"|\" & a.Balance"),
        QStringLiteral("r"));
    ASSERT_EQ(r.error, 0) << qPrintable(r.description);
    EXPECT_EQ(r.text, QStringLiteral("15|15|Ann|3|0"));
}

TEST(ScriptClasses, InitializeAndTerminateRunOnceEach)
{
    // b holds a second reference, so Set a = Nothing must not end the object: "mid;" has to come
    // before "term;".
    const ScriptOutcome r = runScript(QString::fromUtf8(kAccount) + QStringLiteral(
        "Set a = New Account\nSet b = a\nSet a = Nothing\nlog = log & \"mid;\"\nSet b = Nothing"), QStringLiteral("log"));
    ASSERT_EQ(r.error, 0) << qPrintable(r.description);
    EXPECT_EQ(r.text, QStringLiteral("init;mid;term;"));
}

TEST(ScriptClasses, PrivateMembersAreHiddenAndErrorsTravel)
{
    // A private member answers with the same error as the name Nope below, which does not exist.
    EXPECT_EQ(runScript(QString::fromUtf8(kAccount) + QStringLiteral("Set a = New Account\nx = a.m_balance")).error,
              vbs::ErrNoMember);
    // Err.Raise 5 inside the Property Let has no handler in the script, so it must come out as the
    // error of the whole run.
    EXPECT_EQ(runScript(QString::fromUtf8(kAccount) + QStringLiteral("Set a = New Account\na.Balance = -1")).error,
              vbs::ErrInvalidCall);
    EXPECT_EQ(runScript(QString::fromUtf8(kAccount) + QStringLiteral("Set a = New Account\na.Nope")).error,
              vbs::ErrNoMember);
    // The parentheses keep & from joining its operands before Is compares them.
    const ScriptOutcome r = runScript(QString::fromUtf8(kAccount) + QStringLiteral(
        "Set a = New Account\nSet b = New Account\nr = (a Is b) & (a Is a) & TypeName(a) & IsObject(a)"), QStringLiteral("r"));
    EXPECT_EQ(r.text, QStringLiteral("FalseTrueAccountTrue"));
}

TEST(ScriptClasses, WithBlocksReachTheObject)
{
    // .Deposit 2 is called as a statement and its result dropped; the 12 read afterwards is 10 +
    // 2.
    const ScriptOutcome r = runScript(QString::fromUtf8(kAccount) + QStringLiteral(
        "Set a = New Account\nWith a\n.Owner = \"Bo\"\n.Deposit 2\nr = .Owner & .Balance\nEnd With"), QStringLiteral("r"));
    ASSERT_EQ(r.error, 0) << qPrintable(r.description);
    EXPECT_EQ(r.text, QStringLiteral("Bo12"));
}

TEST(ScriptObjects, RegExpAndDictionary)
{
    // FirstIndex counts from 0 and SubMatches(1) is the second group, so "1-2" gives 2:2 and
    // "30-40" gives 8:40. Dictionary keys keep their subtype: 3 is found, "3" is not.
    const ScriptOutcome r = runScript(QStringLiteral(
        "Set re = New RegExp\nre.Pattern = \"(\\d+)-(\\d+)\"\nre.Global = True\n"
        "Set ms = re.Execute(\"a 1-2 b 30-40\")\nFor Each m In ms\ns = s & m.FirstIndex & \":\" & m.SubMatches(1) & \";\"\nNext\n"
        "s = s & ms.Count & re.Replace(\"1-2\", \"$2-$1\") & re.Test(\"x\")\n"
        "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"k\", 1\nd(3) = \"n\"\n"
        "s = s & \"|\" & d.Count & d(\"k\") & d(3) & d.Exists(\"3\") & d.Exists(3)\n"
        "For Each k In d.Keys\ns = s & k\nNext"), QStringLiteral("s"));
    ASSERT_EQ(r.error, 0) << qPrintable(r.description);
    EXPECT_EQ(r.text, QStringLiteral("2:2;8:40;22-1False|21nFalseTruek3"));
}

TEST(ScriptObjects, UnknownProgIdIsError429)
{
    const ScriptOutcome r = runScript(QStringLiteral("Set x = CreateObject(\"No.SuchThing\")"));
    EXPECT_EQ(r.error, vbs::ErrCannotCreate);
    // The description must name the class asked for, so that a script's user can tell which one
    // failed.
    EXPECT_TRUE(r.description.contains(QStringLiteral("No.SuchThing")));
}

} // namespace
