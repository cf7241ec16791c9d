#include "veltrix/app/PathVariables.h"
#include "veltrix/app/ToolCommandLine.h"

#include <QHash>

#include <chrono>

#include <gtest/gtest.h>

namespace {

using V = TPathVariables;

// Values of a user whose library root is below the documents folder.
QString sampleValue(V::Variable v, const QString &file)
{
    switch (v) {
    case V::FilePath: return file.isEmpty() ? QStringLiteral("/home/u/act.sym") : file;
    case V::LibDir: return QStringLiteral("$(MyDocsDir)/Veltrix 6");
    case V::LibSymDir: return QStringLiteral("/lib/sym/");
    case V::MyDocsDir: return QStringLiteral("/home/u/Documents");
    case V::Desktop: return QStringLiteral("/home/u/Desktop");
    case V::PrjDir: return QStringLiteral("$(PrjDir)/x");   // refers to itself
    default: return QString();
    }
}

TEST(PathVariables, ExpansionAndCollapsing)
{
    const V vars(&sampleValue);
    const struct {
        const char *text;
        const char *expanded;
    } expansions[] = {
        {"$(mydocsdir)/a", "/home/u/Documents/a"},                 // names match in any case
        {"$(LibDir)/Symbols", "/home/u/Documents/Veltrix 6/Symbols"}, // LibDir -> MyDocsDir: two passes
        {"$(LibSymDir)/x.sym", "/lib/sym/x.sym"},                   // trailing delimiter of the value goes
        {"$(DefSymDir)/x.sym", "$(DefSymDir)/x.sym"},               // older names only in tool arguments
        {"$(NoSuch)/x", "$(NoSuch)/x"},
    };
    for (const auto &e : expansions)
        EXPECT_EQ(vars.ExpandArgumentVariables(e.text), e.expanded) << e.text;

    // A value holding its own form stops after the bound instead of growing for ever.
    const QString self = vars.ExpandArgumentVariables(QStringLiteral("$(PrjDir)"));
    EXPECT_EQ(self.count(QStringLiteral("/x")), V::kMaxPasses);

    EXPECT_EQ(vars.ExpandArgumentVariables("$(LibDir)", V::Of({V::MyDocsDir})), "$(MyDocsDir)/Veltrix 6");
    EXPECT_EQ(vars.ExpandSelectedArgumentVariables("$(Desktop) $(MyDocsDir)", V::Of({V::Desktop})),
              "/home/u/Desktop $(MyDocsDir)");

    const struct {
        const char *path;
        const char *collapsed;
    } collapses[] = {
        {"/home/u/Documents/a/b", "$(MyDocsDir)/a/b"},
        {"/HOME/U/documents2/x", "$(MyDocsDir)2/x"},   // a plain prefix test, without regard to case
        {"/elsewhere/x", "/elsewhere/x"},
    };
    for (const auto &c : collapses)
        EXPECT_EQ(vars.CollapseToArgumentVariable(c.path), c.collapsed) << c.path;
    EXPECT_EQ(vars.CollapseToArgumentVariable("/home/u/Documents/a", V::Of({V::MyDocsDir})), "/home/u/Documents/a");

    // Stored paths are written with the settings' backslash: as paths they
    // take this system's separator, so no folder is named "Documents\Veltrix 6".
    const struct {
        const char *text;
        const char *path;
    } paths[] = {
        {"$(MyDocsDir)\\Veltrix 6", "/home/u/Documents/Veltrix 6"},
        {"$(LibDir)\\Projects\\Demo.vtproj", "/home/u/Documents/Veltrix 6/Projects/Demo.vtproj"},
        {"/home/u/odd\\name.txt", "/home/u/odd\\name.txt"},   // a file name of this system stays as it is
    };
    for (const auto &p : paths)
        EXPECT_EQ(vars.ExpandPath(p.text), p.path) << p.text;
}

// A value holding its own form three times tripled the text at each of the
// sixteen passes (43 million forms from one); the expansion now ends once the
// text is longer than any path, at once.
TEST(PathVariables, AValueHoldingItsOwnFormSeveralTimesEndsBounded)
{
    const V vars([](V::Variable v, const QString &) {
        return v == V::AppDir ? QStringLiteral("$(AppDir)/$(AppDir)/$(AppDir)") : QString();
    });
    const auto start = std::chrono::steady_clock::now();
    const QString path = vars.ExpandPath(QStringLiteral("$(AppDir)/tools"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_LE(path.size(), 4 * V::kMaxLength);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/tools")));
}

TEST(PathVariables, ToolTextsTakeOlderNamesAndNeverSearchValuesAgain)
{
    const V vars(&sampleValue);
    EXPECT_EQ(vars.ExpandToolText("$(defsymdir)/a $(LibSymDir)", QString()), "/lib/sym/a /lib/sym");
    EXPECT_EQ(vars.ExpandToolText("$(FilePath)", QStringLiteral("/t/$(MyDocsDir).sym")), "/t/$(MyDocsDir).sym");
    EXPECT_EQ(vars.ExpandToolText("$(FilePath)", QString()), "/home/u/act.sym");   // the active document
    EXPECT_EQ(vars.ExpandToolText("$(Unknown) $(", QString()), "$(Unknown) $(");
}

TEST(ToolCommandLine, ArgumentsArriveOneByOne)
{
    const V vars(&sampleValue);
    const struct {
        const char *arguments;
        const char *file;
        QStringList argv;
    } cases[] = {
        {"", "", {}},
        {"   ", "", {}},
        {"-a -b", "", {"-a", "-b"}},
        {"\"\"", "", {""}},
        {"/f:\"$(FilePath)\"", "/my docs/a b.sym", {"/f:/my docs/a b.sym"}},
        {"$(FilePath) -x", "/t/a\"b;c.sym", {"/t/a\"b;c.sym", "-x"}},
        {"$(FilePath)", "/t/x $(LibSymDir) -rf.sym", {"/t/x $(LibSymDir) -rf.sym"}},
        {"-o \"two words\" last", "", {"-o", "two words", "last"}},
    };
    for (const auto &c : cases) {
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(ToolCommandLine::Arguments(c.arguments, [&](const QString &a) { return vars.ExpandToolText(a, file); }),
                  c.argv)
            << c.arguments;
    }
}

} // namespace
