#include "symedit/model/ModelDump.h"
#include "symedit/model/Obfuscate.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/Symbol.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/FrmConflict.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/NavigatorNode.h"

#include <QAction>
#include <QListWidget>

#include <cstdio>

#include <gtest/gtest.h>

using namespace symedit;
using namespace symedit::test;

namespace {

struct TDocumentTest : ::testing::Test, TDocumentFixture
{
    QByteArray read(const QString &file) const
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST(FileKinds, ByExtensionAndAttributes)
{
    QTemporaryDir dir;
    auto make = [&](const QString &name) {
        QFile f(QDir(dir.path()).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return f.fileName();
    };
    EXPECT_EQ(FileKindOf(make("a.SYM"), false), ftNormal);
    const QString ro = make("ro.sym");
    QFile::setPermissions(ro, QFileDevice::ReadOwner);
    if (QFileInfo(ro).isWritable())
        std::printf("running with rights that write read-only files: the read-only kind is not seen\n");
    else
        EXPECT_EQ(FileKindOf(ro, false), ftReadOnly);
    EXPECT_EQ(FileKindOf(make("b.dbc"), false), ftReadOnlyDBC);
    EXPECT_EQ(FileKindOf(make("c.arxml"), false), ftNone);
    EXPECT_EQ(FileKindOf(make("c2.arxml"), true), ftReadOnlyARXML);
    EXPECT_EQ(FileKindOf(make("d.txt"), true), ftNone);
    EXPECT_EQ(FileKindOf(QDir(dir.path()).filePath("missing.sym"), false), ftNone);
    QDir(dir.path()).mkdir(QStringLiteral("x.sym"));
    EXPECT_EQ(FileKindOf(QDir(dir.path()).filePath("x.sym"), false), ftNone);
}

TEST(FileKinds, ProposedNames)
{
    EXPECT_EQ(ProposedSaveName("/d/Net.dbc", ftReadOnlyDBC, ssNormal), QStringLiteral("Net.sym"));
    EXPECT_EQ(ProposedSaveName("/d/Net.arxml", ftReadOnlyARXML, ssNormal), QStringLiteral("Net.sym"));
    EXPECT_EQ(ProposedSaveName("/d/Car.sym", ftNormal, ssNormal), QStringLiteral("Car.sym"));
    EXPECT_EQ(ProposedSaveName("/d/Car.sym", ftNormal, ssObfuscate), QStringLiteral("Car_obfuscated.sym"));
}

TEST_F(TDocumentTest, OpenShowsTheFileAndItsState)
{
    const QString file = fixture(QStringLiteral("Fixture.SYM"));
    ASSERT_TRUE(doc->OpenFile(file, omNormal)) << lastBox().toStdString();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(misc->FileState(), fsOpen);
    EXPECT_EQ(misc->FileType(), ftNormal);
    EXPECT_FALSE(misc->FileModified());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Fixture.SYM - Mivo Symbol Editor"));
    EXPECT_FALSE(form->Action(QStringLiteral("File_Save"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("File_SaveAs"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("Edit_AddSignal"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("Edit_AddMsgKey"))->isEnabled());
}

TEST_F(TDocumentTest, BadFilesGiveTheirMessageAndKeepTheDocument)
{
    ASSERT_TRUE(doc->OpenFile(fixture(), omNormal));
    const QString before = DumpModel(model);
    QDir(dir.path()).mkdir(QStringLiteral("folder.sym"));
    const struct
    {
        QString File;
        TOpenMode Mode;
        QString Instruction;
        QString ContentPart;
    } cases[] = {
        {path("missing.sym"), omNormal, "File not found", "missing.sym"},
        {path("folder.sym"), omCommandLine, "File not found", "folder.sym"},
        {write("notes.txt", "x"), omNormal, "Invalid file type", "The specified file is not supported."},
        {write("n.arxml", "<x/>"), omNormal, "Invalid file type", "n.arxml"},
        {path("gone.sym"), omRecent, "File not found", "Remove file from Recent Files list?"},
    };
    for (const auto &c : cases) {
        boxes.clear();
        EXPECT_FALSE(doc->OpenFile(c.File, c.Mode));
        ASSERT_EQ(boxes.size(), 1) << c.File.toStdString();
        EXPECT_EQ(boxes[0].Instruction, c.Instruction);
        EXPECT_TRUE(boxes[0].Content.contains(c.ContentPart)) << boxes[0].Content.toStdString();
        EXPECT_EQ(misc->FileState(), fsOpen) << "the open document stays";
        EXPECT_EQ(DumpModel(model), before);
    }
}

TEST_F(TDocumentTest, UnreadableFilesSayWhy)
{
    const struct
    {
        QByteArray Text;
        QString Part;
    } cases[] = {
        {"", ""},
        {QByteArray("\x00\x01\x02\xff\xfe", 5), ""},
        {"FormatVersion=6.0\n{SEND}\n[S]\nID=xyz\n", "[Line "},
    };
    for (const auto &c : cases) {
        boxes.clear();
        EXPECT_FALSE(doc->OpenFile(write("bad.sym", c.Text), omNormal));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].Instruction, QStringLiteral("Error while opening"));
        EXPECT_FALSE(boxes[0].Content.isEmpty());
        EXPECT_TRUE(boxes[0].Content.contains(c.Part)) << boxes[0].Content.toStdString();
        EXPECT_NE(misc->FileState(), fsOpen);
    }
}

// A file the library refuses as a whole (one far larger than any real
// symbol file) is no text with an error in it: its reason goes to the box,
// and the error dialog, which would read the whole file into its editor,
// is not opened.
TEST_F(TDocumentTest, AFileLargerThanTheLimitIsRefusedWithItsNameAndTheLimit)
{
    const QString huge = write("huge.sym", "FormatVersion=6.0\n{SEND}\n");
    ASSERT_TRUE(QFile::resize(huge, 16 * 1024 * 1024 + 1)); // sparse: no disk needed
    int dialogs = 0;
    doc->ShowSymbolFileError = [&](const QString &, TFileType, const TParseErrorInfo &) {
        ++dialogs;
        return false;
    };
    boxes.clear();
    EXPECT_FALSE(doc->OpenFile(huge, omCommandLine));
    doc->ShowSymbolFileError = nullptr;
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].Content.contains(huge)) << boxes[0].Content.toStdString();
    EXPECT_TRUE(boxes[0].Content.contains(QLatin1String("larger than the 16 MiB a symbol file may have")))
        << boxes[0].Content.toStdString();
}

TEST_F(TDocumentTest, ReadOnlyFilesAreSavedUnderANewName)
{
    const QString file = fixture(QStringLiteral("ro.sym"));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    if (QFileInfo(file).isWritable())
        GTEST_SKIP() << "these rights write read-only files";
    ASSERT_TRUE(doc->OpenFile(file, omNormal));
    EXPECT_EQ(misc->FileType(), ftReadOnly);
    chosenFile = path("copy");
    form->Action(QStringLiteral("File_Save"))->setEnabled(true);
    doc->Save();
    ASSERT_EQ(dialogs, QStringList{"save:ro.sym"});
    EXPECT_TRUE(QFileInfo(path("copy.sym")).isFile()) << "a name without extension gets .sym";
    EXPECT_EQ(misc->OpenFileName(), path("copy.sym"));
    EXPECT_EQ(misc->FileState(), fsOpen);
}

TEST_F(TDocumentTest, SaveWritesAndAFailedSaveKeepsTheOldFile)
{
    const QString file = fixture();
    ASSERT_TRUE(doc->OpenFile(file, omNormal));
    model.FindSymbol(QStringLiteral("Cmd"))->SetComment(QStringLiteral("changed"));
    misc->SetFileModified(true);
    doc->Save();
    EXPECT_TRUE(read(file).contains("changed"));
    EXPECT_FALSE(misc->FileModified());

    // A folder that cannot be written (here: below a plain file, which fails
    // whatever the rights): the message names the file, the old one stays.
    const QString locked = write("plain", "x") + QStringLiteral("/x.sym");
    chosenFile = locked;
    boxes.clear();
    doc->SaveAs(ssNormal);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].Instruction, QStringLiteral("Error while saving"));
    EXPECT_TRUE(boxes[0].Content.contains(locked));
    EXPECT_EQ(misc->OpenFileName(), file);
    EXPECT_TRUE(read(file).contains("changed"));
}

TEST_F(TDocumentTest, ObfuscatedSaveBecomesTheDocumentOnlyAfterItWasWritten)
{
    const QString file = fixture(QStringLiteral("Car.sym"));
    ASSERT_TRUE(doc->OpenFile(file, omNormal));
    const QByteArray original = read(file);
    const QString before = DumpModel(model);

    // A refused save: document and files untouched.
    model.FindSymbol(QStringLiteral("Body"))->SetCANId(QStringLiteral("10h"));   // a warning
    model.Validate();
    chosenFile = path("Car_obfuscated.sym");
    answers = {mrNo};   // "save with warnings?"
    doc->SaveAs(ssObfuscate);
    EXPECT_EQ(dialogs.value(0), QStringLiteral("save:Car_obfuscated.sym"));
    EXPECT_FALSE(QFileInfo::exists(chosenFile));
    EXPECT_EQ(misc->OpenFileName(), file);
    EXPECT_TRUE(model.FindSymbol(QStringLiteral("Cmd")));
    EXPECT_EQ(read(file), original);

    // Accepted: the document is the written file with its random names.
    model.FindSymbol(QStringLiteral("Body"))->SetCANId(QStringLiteral("200h"));
    model.Validate();
    answers.clear();
    doc->SaveAs(ssObfuscate);
    ASSERT_TRUE(QFileInfo(chosenFile).isFile()) << lastBox().toStdString();
    EXPECT_EQ(misc->OpenFileName(), chosenFile);
    EXPECT_FALSE(model.FindSymbol(QStringLiteral("Cmd")));
    EXPECT_EQ(model.Count(), 3);
    EXPECT_FALSE(find(QStringLiteral("Cmd (010h)")));
    EXPECT_EQ(read(file), original);
    Q_UNUSED(before);
}

TEST_F(TDocumentTest, NewFileAsksForTheFormatBeforeClosing)
{
    ASSERT_TRUE(doc->OpenFile(fixture(), omNormal));
    doc->AskNewFormat = [](int) { return 0; };
    doc->NewFile(true, 0, true);
    EXPECT_EQ(misc->FileState(), fsOpen) << "a cancelled format choice keeps the document";
    EXPECT_EQ(model.Count(), 3);
    doc->AskNewFormat = [](int) { return kFormat31; };
    doc->NewFile(true, 0, true);
    EXPECT_EQ(misc->FileState(), fsNew);
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.Settings().DefaultFormatAsInt(), kFormat31);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Untitled - Mivo Symbol Editor"));
    EXPECT_TRUE(form->Action(QStringLiteral("Edit_AddMsgKey"))->isEnabled());
}

TEST_F(TDocumentTest, CloseWithCancelKeepsTheDocument)
{
    ASSERT_TRUE(doc->OpenFile(fixture(), omNormal));
    misc->SetFileModified(true);
    answers = {mrCancel};
    EXPECT_FALSE(doc->CloseDocument(true, true));
    EXPECT_EQ(misc->FileState(), fsOpen);
    EXPECT_EQ(model.Count(), 3);
    answers = {mrNo};
    EXPECT_TRUE(doc->CloseDocument(true, true));
    EXPECT_EQ(misc->FileState(), fsClose);
    EXPECT_EQ(misc->FileType(), ftNone);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(model.Count(), 0);
    EXPECT_FALSE(form->Action(QStringLiteral("File_SaveAs"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("Edit_AddSymbol"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("File_Open"))->isEnabled());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Mivo Symbol Editor"));
    EXPECT_EQ(doc->PropertyArea().CurrentPage(), ppEmpty);
}

TEST_F(TDocumentTest, ConvertedIntoAFileAsksBeforeTheModifiedDocumentGoes)
{
    ASSERT_TRUE(doc->OpenFile(fixture(), omNormal));
    const QString target = fixture(QStringLiteral("converted.sym"));
    doc->ShowConvertFormatDlg = [&](int format, QString &name, bool saveAsNew) {
        EXPECT_EQ(format, kFormat60);
        EXPECT_FALSE(saveAsNew);
        name = target;
        return 3;
    };
    misc->SetFileModified(true);
    answers = {mrCancel};
    doc->ConvertDocument();
    EXPECT_EQ(boxes.size(), 1) << "the save question";
    EXPECT_NE(misc->OpenFileName(), target);
    answers = {mrNo};
    doc->ConvertDocument();
    EXPECT_EQ(misc->OpenFileName(), target);
}

TEST_F(TDocumentTest, ExportConflictsGoToTheChosenOneOrChangeNothing)
{
    ASSERT_TRUE(doc->OpenFile(fixture(), omNormal));
    TSymbol *body = model.FindSymbol(QStringLiteral("Body"));
    std::vector<TSyntaxConflict> conflicts{{1, QStringLiteral("Cmd"), model.FindSymbol(QStringLiteral("Cmd"))},
                                           {1, QStringLiteral("Body"), body}};
    const QString before = DumpModel(model);
    int pick = -1;
    bool correct = false;
    bool goOn = false;
    doc->ShowExportConflicts = [&](const std::vector<TSyntaxConflict> &, int &index, bool &c) {
        index = pick;
        c = correct;
        return goOn;
    };
    bool corrected = true;
    // Escape: no row, nothing selected, nothing written.
    QTreeWidgetItem *was = tree()->currentItem();
    EXPECT_EQ(doc->ShowDBCSyntaxConflicts(conflicts, corrected), 0);
    EXPECT_FALSE(corrected);
    EXPECT_EQ(tree()->currentItem(), was);
    // A double click on the second row selects Body.
    pick = 1;
    EXPECT_EQ(doc->ShowDBCSyntaxConflicts(conflicts, corrected), 0);
    EXPECT_EQ(tree()->currentItem(), FindNodeOfObject(tree(), body));
    EXPECT_EQ(DumpModel(model), before);
    EXPECT_TRUE(doc->WarningList()->parentWidget()->isHidden());
    // Correct fills the correction list and marks the file modified.
    pick = -1;
    goOn = correct = true;
    EXPECT_EQ(doc->ShowDBCSyntaxConflicts(conflicts, corrected), 1);
    EXPECT_TRUE(corrected);
    EXPECT_TRUE(misc->FileModified());
    ASSERT_GE(doc->WarningList()->count(), 1);
    EXPECT_TRUE(doc->WarningList()->item(doc->WarningList()->count() - 1)->text().endsWith("are corrected automatically."));
}

// Flag 4 sorts the element list again, also when the node is already shown and its page
// stays as it is.
TEST_F(TDocumentTest, ForcedSelectionSortsTheElementListAgain)
{
    ASSERT_TRUE(doc->OpenFile(fixture(), omNormal));
    QTreeWidgetItem *symbols = find(QStringLiteral("Symbols"));
    doc->SelectNavigatorNode(symbols, 1 | 2 | 4 | 8);
    TElementList &list = doc->PropertyArea().List();
    list.HeaderClicked(0);   // ascending by name
    const auto names = [&list] {
        QStringList out;
        for (int r = 0; r < list.Rows().rowCount(); ++r)
            out << list.Rows().index(r, 0).data().toString();
        return out;
    };
    ASSERT_EQ(names(), QStringList({"Body", "Cmd", "Range"}));
    NodeDataOf(find(QStringLiteral("Body (200h)")))->_ObjectAsSymbol()->SetName(QStringLiteral("Zone"));
    doc->SelectNavigatorNode(symbols, 1);
    EXPECT_EQ(names(), QStringList({"Zone", "Cmd", "Range"})) << "without flag 4 the order stays";
    doc->SelectNavigatorNode(symbols, 1 | 4);
    EXPECT_EQ(names(), QStringList({"Cmd", "Range", "Zone"}));
}

TEST_F(TDocumentTest, WarningListCountsAndHides)
{
    QList<QString> none;
    doc->ShowWarningList(&none, false);
    ASSERT_EQ(doc->WarningList()->count(), 1);
    EXPECT_EQ(doc->WarningList()->item(0)->text(), QStringLiteral("0 Warning(s) are detected."));
    EXPECT_FALSE(doc->WarningList()->parentWidget()->isHidden());
    QList<QString> two{QStringLiteral("a"), QStringLiteral("b")};
    doc->WarningList()->setCurrentRow(0);
    doc->ShowWarningList(&two, true);
    EXPECT_EQ(doc->WarningList()->currentRow(), 0) << "the kept line";
    doc->ShowWarningList(&two, false);
    EXPECT_EQ(doc->WarningList()->currentRow(), 2) << "the count line";
    doc->ShowWarningList(nullptr, false);
    EXPECT_TRUE(doc->WarningList()->parentWidget()->isHidden());
}

TEST_F(TDocumentTest, ImportIntoANewDocumentThatIsCancelledClosesIt)
{
    doc->ImportDbcInto(true);   // no DBC add-in here: the import fails
    EXPECT_EQ(misc->FileState(), fsClose);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
}

TEST_F(TDocumentTest, CommandLineSelectsTheElement)
{
    const QString file = fixture();
    ASSERT_TRUE(form->ReadCommandLine({QStringLiteral("/f:") + file, QStringLiteral("/s:Body.Lights.Level")}))
        << lastBox().toStdString();
    ASSERT_TRUE(tree()->currentItem());
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("Level"));
    EXPECT_EQ(doc->PropertyArea().CurrentPage(), ppVariable);
}

} // namespace

namespace {

TEST_F(TDocumentTest, ReadOnlyDbcNoticeUntilItIsDeclined)
{
    QStringList shown;
    int answer = 1;
    doc->ShowReadOnlyHint = [&](const QString &text) {
        shown << text;
        return answer;
    };
    doc->ShowReadOnlyDbcNotice();
    EXPECT_TRUE(shown.isEmpty()) << "no DBC file open";
    misc->SetFileType(ftReadOnlyDBC);
    misc->SetFileState(fsOpen);
    doc->ShowReadOnlyDbcNotice();
    answer = 2;
    doc->ShowReadOnlyDbcNotice();
    doc->ShowReadOnlyDbcNotice();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("This file is read-only.")));
    EXPECT_TRUE(misc->ConfirmedReadOnly());
}

} // namespace
