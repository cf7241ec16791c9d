// The macro step of start-up as the main window sees it: the macro box
// lists the standard macros (valid or not) after the VBS ones, starts one
// through the standard runner and learns its end, and shutdown takes the
// entries away again.
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/app/StandardMacrosStartup.h"

#include "tests/support/WaitFor.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/ui/main/MacroList.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString write(const QTemporaryDir &dir, const char *name, const QByteArray &text)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

} // namespace

TEST(StandardMacrosStartup, TheMacroBoxListsStartsAndForgetsStandardMacros)
{
    QTemporaryDir dir;
    StandardMacrosStartup::Initialize();
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    ASSERT_TRUE(files);
    // The application hands out one object for the list while it exists.
    const ComPtr<IUnknown> listObject = TAppObjects::Get(TAppObjectKind::StandardMacroFiles);
    EXPECT_TRUE(listObject);
    EXPECT_EQ(TAppObjects::Get(TAppObjectKind::StandardMacroFiles).get(), listObject.get());
    files->AddProjectMacro(write(dir, "Quick.mcr", "FormatVersion=6.0\r\nprint \"hi\"\r\nend\r\n"));
    files->AddProjectMacro(write(dir, "Broken.mcr", "FormatVersion=6.0\r\nnosuchword\r\n"));
    int vbsStarts = 0;
    TMacroList::SetRunner({[&](const TMacroEntry &, const QString &, std::function<void()>) { return ++vbsStarts, false; },
                           [] {}});

    TMacroList list;
    QList<bool> running;
    list.SetRunningChanged([&](bool r) { running << r; });
    list.Rebuild(QString());
    ASSERT_EQ(list.Entries().size(), 2);
    EXPECT_EQ(list.Entries()[0].name, "Quick");
    EXPECT_EQ(list.Entries()[0].kind, TMacroEntry::mkStandard);
    EXPECT_EQ(list.Entries()[1].kind, TMacroEntry::mkStandardInvalid);

    ASSERT_TRUE(list.Start(list.Entries()[0], QString()));
    ASSERT_TRUE(TestWait::until([&] { return !list.Running(); }));
    EXPECT_EQ(vbsStarts, 0) << "a standard entry never reaches the VBS runner";
    EXPECT_EQ(running, (QList<bool>{true, false}));
    EXPECT_EQ(list.LastRunKind(), TMacroEntry::mkStandard);
    EXPECT_TRUE(TMacroList::FileCommands(TMacroEntry::mkStandard).reload);

    StandardMacrosStartup::Cleanup();
    TMacroList::SetRunner({});
    EXPECT_FALSE(TStandardMacroFiles::Instance());
    EXPECT_FALSE(TAppObjects::IsRegistered(TAppObjectKind::StandardMacroFiles));
    list.Rebuild(QString());
    EXPECT_TRUE(list.Entries().isEmpty());
    EXPECT_FALSE(TMacroList::FileCommands(TMacroEntry::mkStandard).reload);
}

// A macro saved by the program's own editor is the program's change, not
// one made outside: the next run asks nothing and runs the saved text.
TEST(StandardMacrosStartup, TheProgramsOwnSaveIsNoChangeOutside)
{
    QTemporaryDir dir;
    TAppEvents::Initialize();
    StandardMacrosStartup::Initialize();
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    ASSERT_TRUE(files);
    QStringList asked;
    files->SetAsk([&](const QString &text) { asked << text; return false; });
    const QString path = write(dir, "Walk.mcr", "FormatVersion=6.0\r\nprint \"one\"\r\nend\r\n");
    TStandardMacroFile *macro = files->AddProjectMacro(path);
    ASSERT_TRUE(macro);
    // The editor writes the file anew, a little later than the macro read it.
    write(dir, "Walk.mcr", "FormatVersion=6.0\r\nprint \"two\"\r\nend\r\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    ASSERT_TRUE(macro->CheckFileDateModified());
    TTextDocument doc(nullptr);
    doc._SetFullName(path);
    TAppEvents::FireOnDocumentSave(doc.AutoObject());
    EXPECT_FALSE(macro->CheckFileDateModified());
    EXPECT_TRUE(macro->CanRun());
    EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
    files->SetRunningMacro(nullptr);

    // A change made outside is still asked about.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    f.close();
    macro->CanRun();
    EXPECT_EQ(asked.size(), 1);
    StandardMacrosStartup::Cleanup();
    TAppEvents::Cleanup();
}
