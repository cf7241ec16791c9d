#include "common/AfxTools.h"

#include "common/tests/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(AfxTools, ExtractSubString)
{
    QString field = QStringLiteral("unchanged");
    EXPECT_FALSE(AfxExtractSubString(field, QString(), 0, u'.'));
    EXPECT_EQ(field, QStringLiteral("unchanged"));
    struct { const char *source; int index; char sep; bool found; const char *field; } cases[] = {
        {"6.0.2", 0, '.', true, "6"}, {"6.0.2", 2, '.', true, "2"}, {"6.0.2", 3, '.', false, ""},
        {"a||b", 1, '|', true, ""}, {"a||b", 2, '|', true, "b"}, {"6.0.2", -3, '.', true, "6"},
        {"abc", 0, ',', true, "abc"}, {"a,", 1, ',', true, ""},
    };
    for (const auto &c : cases) {
        field = QStringLiteral("x");
        EXPECT_EQ(AfxExtractSubString(field, QString::fromLatin1(c.source), c.index, QChar::fromLatin1(c.sep)), c.found)
            << c.source << " " << c.index;
        EXPECT_EQ(field, QString::fromLatin1(c.field)) << c.source << " " << c.index;
    }
    const QString withNul = QStringLiteral("a.b") + QChar(u'\0') + QStringLiteral(".c");
    EXPECT_FALSE(AfxExtractSubString(field, withNul, 2, u'.')); // the text ends at the NUL
}

TEST(AfxTools, ExtractFileTitle)
{
    EXPECT_EQ(AfxExtractFileTitle(QStringLiteral("C:\\Data\\run.1.plt")), QStringLiteral("run.1"));
    EXPECT_EQ(AfxExtractFileTitle(QStringLiteral("/home/u/trace.trc")), QStringLiteral("trace"));
    EXPECT_EQ(AfxExtractFileTitle(QStringLiteral("C:\\a.b\\file")), QStringLiteral("file"));
    EXPECT_EQ(AfxExtractFileTitle(QStringLiteral("C:\\Data\\")), QString());
}

TEST(AfxTools, CreateDirMakesTheWholeChain)
{
    QTemporaryDir dir;
    const QString chain = dir.path() + QStringLiteral("\\one/two\\three\\");
    EXPECT_TRUE(AfxCreateDir(chain));
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/one/two/three")).exists());
    EXPECT_TRUE(AfxCreateDir(QString()));
    QFile blocker(dir.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(AfxCreateDir(dir.path() + QStringLiteral("/file/sub")));
}

TEST(AfxTools, FileVersionOfFilesWithout)
{
    EXPECT_EQ(AfxGetFileVersion(QStringLiteral("/nonexistent/Veltrix"), 4), QString());
    EXPECT_EQ(AfxGetFileVersion(QStringLiteral("/bin/sh"), 0), QString());
    EXPECT_EQ(AfxGetCopyright(QStringLiteral("/nonexistent/Veltrix")), QString());
}

struct AbbreviateCase
{
    const char *name;
    int maxLength;
    bool atLeastName;
    const char *expected;

    friend void PrintTo(const AbbreviateCase &c, std::ostream *os) { *os << c.name << " max " << c.maxLength << (c.atLeastName ? " name" : ""); }
};

class AfxToolsAbbreviateName : public ::testing::TestWithParam<AbbreviateCase> {};

TEST_P(AfxToolsAbbreviateName, Shortens)
{
    const AbbreviateCase &c = GetParam();
    QString name = QString::fromLatin1(c.name);
    AfxAbbreviateName(name, c.maxLength, c.atLeastName);
    EXPECT_EQ(name, QString::fromLatin1(c.expected));
    EXPECT_LE(name.size(), std::max<qsizetype>(c.maxLength, c.atLeastName ? name.size() : 0));
}

INSTANTIATE_TEST_SUITE_P(AfxTools, AfxToolsAbbreviateName, ::testing::Values(
    AbbreviateCase{"C:\\Program Files\\Data\\Sub\\file.txt", 25, false, "C:\\...\\Data\\Sub\\file.txt"},
    AbbreviateCase{"C:\\Program Files\\Data\\Sub\\file.txt", 34, false, "C:\\Program Files\\Data\\Sub\\file.txt"},
    AbbreviateCase{"C:\\Program Files\\Data\\Sub\\file.txt", 20, true, "C:\\...\\Sub\\file.txt"},
    AbbreviateCase{"C:\\Program Files\\Data\\Sub\\file.txt", 14, true, "file.txt"},     // volume + \...\ + name do not fit
    AbbreviateCase{"C:\\a.txt", 3, false, ""},
    AbbreviateCase{"C:\\a.txt", 3, true, "a.txt"},
    AbbreviateCase{"C:\\a.txt", 8, false, "C:\\a.txt"},
    AbbreviateCase{"\\\\server\\share\\dir\\deeper\\f.txt", 28, false, "\\\\server\\share\\...\\f.txt"},
    AbbreviateCase{"\\\\server\\longsharename", 10, true, "longsharename"},
    AbbreviateCase{"/home/user/projects/bus/trace.trc", 22, false, "/.../bus/trace.trc"}));

} // namespace
