#include "packages/toolwindows/ProjectManagerCommands.h"
#include "symedit/ui/CommandLine.h"

#include <gtest/gtest.h>

using namespace symedit;

TEST(CommandLine, Table)
{
    struct Case
    {
        QStringList args;
        QString file;
        QStringList path;
        QString wrong;
    };
    const QString longName = QStringLiteral("/data/") + QString(400, QLatin1Char('n')) + QStringLiteral(".sym");
    const Case cases[] = {
        {{"/data/a.sym"}, "/data/a.sym", {}, {}},
        {{"/f:/data/a.sym", "/s:Speed.Value"}, "/data/a.sym", {"Speed", "Value"}, {}},
        {{"/data/a.sym", "/x:ignored"}, "/data/a.sym", {}, {}},          // a bare argument ends the reading
        {{"/x:oops", "/data/a.sym"}, {}, {}, "/x:oops"},
        {{"/s:Sym.Var"}, {}, {"Sym", "Var"}, {}},                        // a path alone opens nothing
        {{"/f:"}, {}, {}, {}},
        {{"/F:/data/a.sym"}, {}, {}, "/F:/data/a.sym"},                  // switches are case-sensitive
        {{"/f:/one.sym", "/f:/two.sym"}, "/two.sym", {}, {}},
        {{" \t/data/a.sym\r\n"}, "/data/a.sym", {}, {}},
        {{"\"/data/my file.sym\""}, "/data/my file.sym", {}, {}},
        {{"/f:\"/data/say \"\"hi\"\".sym\""}, "/data/say \"hi\".sym", {}, {}},
        {{" \x01\t "}, {}, {}, {}},                                       // blanks and control characters only
        {{"/s:A..B", "/f:x.sym"}, "x.sym", {"A", "", "B"}, {}},
        {{"/s:", "/f:x.sym"}, "x.sym", {""}, {}},
        {{"/f:" + longName}, longName, {}, {}},
        {{"/f"}, {}, {}, "/f"},
        {{"/help"}, {}, {}, "/help"},
        {{"/x:/data/a.sym"}, {}, {}, "/x:/data/a.sym"},
        {{"relative/a.sym"}, "relative/a.sym", {}, {}},
    };
    for (const Case &c : cases) {
        const TCommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.FileName, c.file) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.ElementPath, c.path) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.WrongArgument, c.wrong) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.Failed(), !c.wrong.isEmpty());
    }
}

// The project manager and the main program start the editor with these
// arguments; the editor must read them back as the file and element.
TEST(CommandLine, ReadsWhatTheMainProgramPasses)
{
    const QString file = QStringLiteral("/home/user/Project A/cars & trucks.sym");
    const TCommandLine withElement =
        ParseCommandLine(TProjectManagerCommands::SymEditArguments(file, QStringLiteral("Engine.Speed")));
    EXPECT_EQ(withElement.FileName, file);
    EXPECT_EQ(withElement.ElementPath, (QStringList{"Engine", "Speed"}));
    const TCommandLine fileOnly = ParseCommandLine(TProjectManagerCommands::SymEditArguments(file, QString()));
    EXPECT_EQ(fileOnly.FileName, file);
    EXPECT_TRUE(fileOnly.ElementPath.isEmpty());
    // "Edit with symbol editor" of the main program passes "/f:" and the path.
    EXPECT_EQ(ParseCommandLine({QStringLiteral("/f:") + file}).FileName, file);
}
