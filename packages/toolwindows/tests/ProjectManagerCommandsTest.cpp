// The project manager's commands: menus by node kind, renaming per kind,
// removing with its confirmations, the symbol editor's start and the
// deactivation of symbol files.
#include "packages/toolwindows/ProjectManagerCommands.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "tests/support/WaitFor.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &text = "x\n")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class ProjectManagerCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
        project.setName(QStringLiteral("Demo"));
        TProjectManagerCommandHost host;
        host.confirm = [this](const QString &instruction, const QString &content) {
            questions << instruction + QLatin1Char('|') + content;
            return answer;
        };
        host.closeDocument = [this](const QString &) { return saveAccepted; };
        host.showError = [this](const QString &m) { errors << m; };
        host.programFolder = [this] { return programFolder; };
        commands.SetHost(host);
    }
    TProjectTreeNode *fileNode(const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeFile(path);
        TProjectItem *item = project.addItem(path, TProjectItemKind::File);
        return model.FindFileNode(item);
    }

    QTemporaryDir dir;
    TProject project;
    TProjectManagerModel model;
    TProjectManagerCommands commands{model};
    QStringList questions;
    QStringList errors;
    bool answer = true;
    bool saveAccepted = true;
    QString programFolder;
};

} // namespace

TEST_F(ProjectManagerCommandsTest, FileMenusOfferTheSymbolEntriesWhereTheyApply)
{
    model.SetProject(&project);
    const struct {
        const char *file;
        bool editor, deactivate;
    } cases[] = {
        {"a.sym", true, true}, {"b.SYM", true, true}, {"c.csym", false, true}, {"d.dbc", true, true}, {"e.trc", false, false}};
    for (const auto &c : cases) {
        const QStringList actions = commands.MenuActions(fileNode(c.file));
        EXPECT_EQ(actions.contains("OpenInSymbolEditor"), c.editor) << c.file;
        EXPECT_EQ(actions.contains("SymbolsDeactivate"), c.deactivate) << c.file;
        EXPECT_EQ(actions.front(), QStringLiteral("FileOpen"));
    }
    EXPECT_TRUE(commands.MenuActions(model.Files()->Root()->children.front().get()).contains("OpenInExplorer"));
    EXPECT_TRUE(commands.MenuActions(nullptr).isEmpty());
}

TEST_F(ProjectManagerCommandsTest, RenamePerKind)
{
    TProjectItem *conn = project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    model.SetProject(&project);
    TProjectTreeNode *file = fileNode("old.sym");
    TProjectTreeNode *root = model.Files()->Root()->children.front().get();
    EXPECT_EQ(commands.RenameText(root), QStringLiteral("Demo"));
    EXPECT_TRUE(commands.CommitRename(model.Files(), root, QStringLiteral("Bench")));
    EXPECT_EQ(project.name(), QStringLiteral("Bench"));
    EXPECT_EQ(root->caption, QStringLiteral("Project 'Bench'"));
    EXPECT_FALSE(model.m_fRenaming);

    EXPECT_TRUE(commands.CommitRename(model.Files(), file, QStringLiteral("new.sym")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("new.sym"))));
    EXPECT_EQ(file->caption, QStringLiteral("new.sym"));
    EXPECT_EQ(file->data->FullName(), dir.filePath(QStringLiteral("new.sym")));

    TProjectTreeNode *connNode = model.FindItemNode(conn);
    EXPECT_TRUE(commands.CommitRename(model.Items(), connNode, QStringLiteral("Chassis")));
    EXPECT_EQ(conn->name(), QStringLiteral("Chassis"));
    EXPECT_EQ(connNode->caption, QStringLiteral("Chassis"));

    // A missing file and a group node never get a new name.
    const QString gone = dir.filePath(QStringLiteral("gone.trc"));
    writeFile(gone);
    TProjectItem *goneItem = project.addItem(gone, TProjectItemKind::File);
    QFile::remove(gone);
    model.DoUpdate();
    EXPECT_FALSE(commands.CanRename(model.FindFileNode(goneItem)));
    EXPECT_FALSE(commands.CanRename(model.FindItemsMainNode(PrjMngrGroup::Signals)));
}

TEST_F(ProjectManagerCommandsTest, RemovingAsksAndACancelledSaveKeepsTheFile)
{
    TProjectItem *conn = project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    model.SetProject(&project);
    TProjectTreeNode *file = fileNode("keep.sym");
    const QString path = file->data->FullName();

    saveAccepted = false;
    EXPECT_FALSE(commands.RemoveSelected(file));
    EXPECT_TRUE(project.containsFile(path));
    EXPECT_EQ(questions.last(), QStringLiteral("Remove this file from the project?|") + path);

    answer = false;
    EXPECT_FALSE(commands.RemoveSelected(model.FindItemNode(conn)));
    EXPECT_TRUE(model.FindItemNode(conn));
    answer = true;
    EXPECT_TRUE(commands.RemoveSelected(model.FindItemNode(conn)));
    EXPECT_FALSE(model.FindItemNode(conn));

    saveAccepted = true;
    EXPECT_TRUE(commands.RemoveSelected(model.FindFileNode(project.findFileItem(path))));
    EXPECT_FALSE(project.containsFile(path));
    EXPECT_TRUE(QFile::exists(path)); // removing from the project leaves the file on disk
}

TEST_F(ProjectManagerCommandsTest, SymbolEditorGetsEachArgumentWholeOrAMessageWhenAbsent)
{
    EXPECT_EQ(TProjectManagerCommands::ElementOfQualifiedName(QStringLiteral("Car.Speed.Main")),
              QStringLiteral("Speed.Main"));
    EXPECT_EQ(TProjectManagerCommands::ElementOfQualifiedName(QStringLiteral("Car")), QString());
    const QString file = dir.filePath(QStringLiteral("with blank \"quoted\".sym"));
    writeFile(file);
    EXPECT_EQ(TProjectManagerCommands::SymEditArguments(file, QStringLiteral("Speed")),
              (QStringList{QStringLiteral("/f:") + file, QStringLiteral("/s:Speed")}));

    programFolder = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    const QString message = commands.StartSymEdit(file, QString());
    EXPECT_TRUE(message.contains(programFolder + QStringLiteral("/SymEdit"))) << message.toStdString();
    EXPECT_EQ(errors.size(), 1);

    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QString stub = programFolder + QStringLiteral("/SymEdit");
    writeFile(stub, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                        .arg(out)
                        .toUtf8());
    QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(commands.StartSymEdit(file, QStringLiteral("Speed.Main")), QString());
    ASSERT_TRUE(TestWait::until([&] { return QFile::exists(out); }, 20000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("/f:%1\n/s:Speed.Main\n").arg(file));
}

TEST_F(ProjectManagerCommandsTest, EverySymbolsAndDbcFileCanBeDeactivated)
{
    QStringList released;
    TProjectManagerCommandHost host;
    host.confirm = [this](const QString &i, const QString &c) {
        questions << i + QLatin1Char('|') + c;
        return true;
    };
    host.symbolsUsers = [](const QString &) { return QStringList{QStringLiteral("CAN1"), QStringLiteral("CAN2")}; };
    host.releaseSymbols = [&](const QString &f) { released << f; };
    commands.SetHost(host);
    model.SetProject(&project);
    for (const char *name : {"a.sym", "b.csym", "c.dbc"})
        EXPECT_TRUE(commands.DeactivateSymbols(fileNode(name))) << name;
    EXPECT_FALSE(commands.DeactivateSymbols(fileNode("d.trc")));
    EXPECT_EQ(released.size(), 3);
    EXPECT_TRUE(released[1].endsWith(QLatin1String("b.csym")));
    EXPECT_EQ(questions.front(), QStringLiteral("Deactivate these symbols?|The symbol file a.sym is used by these "
                                                "connections:\r\n\r\nCAN1\r\nCAN2"));
}
