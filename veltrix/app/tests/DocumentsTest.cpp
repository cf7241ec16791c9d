// The document layer without the application: types, recent lists, the open
// and save roads, backups, text files and the selection's line operations.
#include "common/AfxMessageBox.h"
#include "tests/support/FileSizeLimit.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/AutoDocuments.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/RecentFileList.h"
#include "veltrix/app/TextDocTemplate.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextSelection.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "platform/com/EnumVariant.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Message boxes and file dialogs answered by the test.
struct TUser {
    QList<TMessageBoxRequest> boxes;
    int answer = mrOk;
    QList<TFileDialogRequest> dialogs;
    QString chosenName;    // empty: cancel
    int chosenFilter = 1;
    TUser()
    {
        SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r;
            return answer;
        });
        FileDialogs::SetPresenter([this](TFileDialogRequest &r) {
            dialogs << r;
            if (chosenName.isEmpty())
                return false;
            r.fileName = chosenName;
            r.filterIndex = chosenFilter;
            return true;
        });
    }
    ~TUser()
    {
        SetMessageBoxPresenter({});
        FileDialogs::SetPresenter({});
    }
};

// A document whose store can be told to fail or throw.
class TFailingDocument : public TTextDocument
{
public:
    using TTextDocument::TTextDocument;
    enum { ok, fail, raise } mode = ok;

protected:
    bool StoreDocument(const QString &fileName) override
    {
        if (mode == ok)
            return TTextDocument::StoreDocument(fileName);
        writeAll(fileName, "half");
        if (mode == raise)
            throw std::runtime_error("disk full");
        return false;
    }
};

class Documents : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<TDocuments> docs;
    void SetUp() override
    {
        DocTexts::ApplyLanguage("enu");
        docs = std::make_unique<TDocuments>();
        docs->AddBuiltInTypes();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QString file(const QString &name, const QByteArray &bytes) const
    {
        writeAll(path(name), bytes);
        return path(name);
    }
    TTextDocument *openText(const QString &name) { return qobject_cast<TTextDocument *>(docs->DoFileOpen(name, false)); }
};

} // namespace

TEST_F(Documents, BuiltInTypesInBothLanguages)
{
    struct Row {
        const char *kind, *type, *docName, *newName, *deDocName, *deNewName, *defaultExt, *saveFilter;
        int filters, icon;
        const char *reserved;
    } rows[] = {
        {kKindProject, "Generic", "New Project", "Project file", "Neues Projekt", "Projektdatei", ".vtproj", "Project file (*.vtproj)|*.vtproj", 1, 7, ""},
        {kKindText, "Text", "Symbols file", "Symbols file", "Symboldatei", "Symboldatei", ".sym", "Symbols file (*.sym)|*.sym", 1, 1, "CAN Symbols"},
        {kKindText, "Text", "Symbols file", "", "Symboldatei", "", ".csym", "", 1, 8, "CAN Symbols (Encrypted)"},
        {kKindTransmitList, "XmtList", "Transmit List", "Transmit List", "Sendeliste", "Sendeliste", ".xmt", "Transmit List file (*.xmt)|*.xmt", 1, 3, ""},
        {kKindText, "Text", "Macro", "VBS Macro file", "Makro", "VBS-Makrodatei", ".vtm", "VBS Macro file (*.vtm)|*.vtm", 1, 6, "VBS Macro"},
        {kKindTrace, "Trace", "Trace", "Trace file", "Trace", "Trace-Datei", ".trc", "Trace file (*.trc)|*.trc", 3, 5, ""},
        {kKindText, "Text", "Macro", "Standard Macro", "Makro", "Standardmakro", ".mcr", "Macro file (*.mcr)|*.mcr", 1, 2, "Macro"},
        {kKindText, "Text", "Untitled", "Text file", "Unbenannt", "Textdatei", ".txt", "Text file (*.txt)|*.txt", 1, 4, ""},
        {kKindHtml, "HTML", "Untitled", "", "Unbenannt", "", ".html", "", 1, -1, ""},
        {kKindCallbackLibrary, "CallbackLibrary", "Untitled", "Callback Library", "Unbenannt", "Callback-Bibliothek", ".so", "", 1, -1, ""},
    };
    TDocuments german;
    DocTexts::ApplyLanguage("deu");
    german.AddBuiltInTypes();
    DocTexts::ApplyLanguage("enu");
    ASSERT_EQ(docs->Templates().size(), std::size(rows));
    ASSERT_EQ(german.Templates().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row &r = rows[i];
        const TDocTemplate &t = *docs->Templates()[i];
        const TDocTemplate &g = *german.Templates()[i];
        EXPECT_EQ(t.Kind(), r.kind) << i;
        EXPECT_EQ(t.Type(), r.type) << i;
        EXPECT_EQ(t.DocName(), r.docName) << i;
        EXPECT_EQ(t.FileNewName(), r.newName) << i;
        EXPECT_EQ(g.DocName(), QString::fromUtf8(r.deDocName)) << i;
        EXPECT_EQ(g.FileNewName(), QString::fromUtf8(r.deNewName)) << i;
        EXPECT_EQ(t.DefaultExt(), r.defaultExt) << i;
        EXPECT_EQ(t.SaveFilter(), r.saveFilter) << i;
        EXPECT_EQ(t.OpenFilterCount(), r.filters) << i;
        EXPECT_EQ(t.IconNo(), r.icon) << i;
        EXPECT_EQ(t.Reserved(), r.reserved) << i;
        EXPECT_EQ(t.RegFileTypeId(), g.RegFileTypeId()) << i;
    }
    EXPECT_EQ(german.Templates()[5]->GetOpenFilterEntry(1), QStringLiteral("MivoCord-Dateien (*.crd)|*.crd"));
    EXPECT_EQ(docs->Templates()[5]->InternGetOpenFilterExt(2), QStringLiteral(".asc"));
    EXPECT_EQ(docs->Templates()[8]->OpenFilterExts(), (QStringList{"*.html", "*.htm"}));
    EXPECT_EQ(docs->Templates()[8]->GetOpenFilterEntry(1), QString());   // one name: one entry
    EXPECT_TRUE(docs->Templates()[0]->RecentFileList());                  // projects always keep their list
    EXPECT_FALSE(docs->Templates()[0]->HasWindow());
}

TEST_F(Documents, ExtensionsMatchWholeWithoutRegardToCase)
{
    struct Case {
        const char *ext;
        int type;   // index of the first matching type, -1 none
    } cases[] = {
        {".sym", 1}, {".SYM", 1}, {".csym", 2}, {".c", -1}, {".sy", -1}, {".tr", -1}, {".trc", 5},
        {".crd", 5}, {".asc", 5}, {".htm", 8}, {".html", 8}, {".h", -1}, {".vtm", 4}, {"", -1}, {".", -1},
    };
    for (const Case &c : cases) {
        TDocTemplate *t = docs->FindDocTemplateByFileExt(c.ext);
        const int index = [&] {
            for (size_t i = 0; i < docs->Templates().size(); ++i)
                if (docs->Templates()[i].get() == t)
                    return int(i);
            return -1;
        }();
        EXPECT_EQ(index, c.type) << c.ext;
    }
    // "x.c" is no encrypted symbol file: it opens as plain text.
    TUser user;
    TTextDocument *doc = openText(file("x.c", "int x;\n"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetLanguage(), QStringLiteral("None"));
    EXPECT_EQ(doc->Template(), docs->FindDocTemplate(kKindText, QString()));
}

TEST_F(Documents, OpenFilterListsEveryTypeSorted)
{
    const QString filter = docs->GetOpenFilter(false);
    EXPECT_TRUE(filter.startsWith("Veltrix files|*.vtproj;*.sym;*.csym;*.xmt;*.vtm;*.trc;*.crd;*.asc;*.mcr;*.txt;"
                                  "*.html;*.htm;*.so|"))
        << filter.toStdString();
    EXPECT_FALSE(filter.contains("Project files"));
    EXPECT_TRUE(docs->GetOpenFilter(true).contains("|Project files (*.vtproj)|*.vtproj|"));
    EXPECT_TRUE(filter.contains("|ASCII CAN logging files (*.asc)|*.asc|Callback Libraries"));
    EXPECT_TRUE(filter.endsWith("|All files (*.*)|*"));
}

TEST(RecentFileList, AddMoveEvictClearAndWriteOrder)
{
    const QString key = "\\Software\\Zent\\Veltrix\\6.0\\TestMRU";
    {
        TRecentFileList list(10, false, "TestMRU", nullptr);
        for (int i = 0; i < 10; ++i)
            list.Add(QStringLiteral("/f/%1.txt").arg(i));
        EXPECT_EQ(list.Sequence(), QStringLiteral("jihgfedcba"));
        list.Add("/f/3.txt");   // already there: moved to the front
        EXPECT_EQ(list.Sequence(), QStringLiteral("djihgfecba"));
        list.Add("/f/new.txt");   // full: the least recently used ("a", /f/0.txt) goes
        EXPECT_EQ(list.Sequence(), QStringLiteral("adjihgfecb"));
        EXPECT_FALSE(list.ContainsFile("/f/0.txt"));
        EXPECT_EQ(list.MostRecent(), QStringLiteral("/f/new.txt"));
        list.Remove("/f/5.txt");
        EXPECT_EQ(list.Sequence(), QStringLiteral("adjihgecb"));
        list.Clear();
        EXPECT_EQ(list.MostRecent(), QString());
        EXPECT_TRUE(list.ContainsFile("/f/7.txt"));   // the slots keep their names
        list.Add("/f/7.txt");
        EXPECT_EQ(list.Sequence(), QStringLiteral("h"));   // its old letter back in front
        list.Add("/f/8.txt");
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_EQ(reg.ReadString("MRUList"), QStringLiteral("ih"));
    EXPECT_EQ(reg.ReadString("i"), QStringLiteral("/f/8.txt"));
    // Written in the order of use, then the order itself.
    EXPECT_EQ(reg.GetValueNames(), (QStringList{"i", "h", "MRUList"}));
    TRecentFileList again(10, false, "TestMRU", nullptr);
    EXPECT_EQ(again.Files(), (QStringList{"/f/8.txt", "/f/7.txt"}));
    EXPECT_FALSE(again.ContainsFile("/F/8.TXT"));   // paths compare exactly: another file

    // A combo box of the files, most recent first, folders shortened.
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem("stale");
    again.FilesToComboBox(&combo, [](const QString &f) { return QString(f).replace("/f/", "$(Files)/"); });
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "$(Files)/8.txt");
    EXPECT_EQ(combo.currentText(), "$(Files)/8.txt");
    EXPECT_EQ(combo.maxVisibleItems(), 2);
}

TEST_F(Documents, RecentListOfATypeDropsForeignAndDamagedEntries)
{
    TDocTemplate *text = docs->FindDocTemplate(kKindText, QString());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zent\\Veltrix\\6.0\\Text\\MRU", true));
    reg.WriteString("MRUList", "cbazzaq");   // unknown letters and repeats in a damaged list
    reg.WriteString("a", "/x/notes.txt");
    reg.WriteString("b", "/x/image.png");
    reg.WriteString("c", "/x/report.TXT");
    reg.CloseKey();
    TRecentFileList list(10, true, "MRU", text);
    EXPECT_EQ(list.Files(), (QStringList{"/x/report.TXT", "/x/notes.txt"}));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zent\\Veltrix\\6.0\\Text\\MRU", false));
    EXPECT_FALSE(reg.ValueExists("b"));   // the foreign entry is deleted
}

// Every type whose files are opened remembers them from the first start
// (File > Recent Files and the start page list them); a type the user
// switched off keeps none, also after a restart.
TEST_F(Documents, OpenedFilesAreRememberedUntilTheUserSwitchesTheListOff)
{
    for (const auto &t : docs->Templates())
        if (t->OpenFilterCount() > 0 && !t->RegSubKey().isEmpty())
            EXPECT_TRUE(t->RecentFileList()) << t->FileNewName().toStdString();
    const QString name = file("notes.txt", "one\n");
    ASSERT_TRUE(openText(name));
    TDocTemplate *text = docs->FindDocTemplate(kKindText, QString());
    ASSERT_TRUE(text->RecentFileList());
    EXPECT_TRUE(text->RecentFileList()->ContainsFile(name));

    text->ChangeStoreMRU(false);
    text->WriteSettings();
    docs = std::make_unique<TDocuments>();
    docs->AddBuiltInTypes();
    EXPECT_FALSE(docs->FindDocTemplate(kKindText, QString())->RecentFileList());
}

TEST_F(Documents, OpeningTheSameFileTwiceReloadsOnlyWithoutChanges)
{
    TUser user;
    const QString name = file("a.txt", "one\n");
    TTextDocument *doc = openText(name);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Name(), QStringLiteral("a.txt"));
    writeAll(name, "two\n");
    EXPECT_EQ(openText(name), doc);
    EXPECT_EQ(doc->GetText(), QStringLiteral("two"));   // saved: read again
    doc->SetText("mine");
    doc->SetIsSaved(false);
    writeAll(name, "three\n");
    EXPECT_EQ(openText(name), doc);
    EXPECT_EQ(doc->GetText(), QStringLiteral("mine"));   // changed: kept
    EXPECT_EQ(docs->GetCount(), 1);
}

TEST_F(Documents, UnknownMissingAndBrokenFiles)
{
    TUser user;
    TDocTemplate *text = docs->FindDocTemplate(kKindText, QString());
    text->ChangeStoreMRU(true);
    // Unknown extension: plain text. No extension: nothing, unasked.
    EXPECT_TRUE(openText(file("data.xyz", "x")));
    EXPECT_FALSE(docs->DoFileOpen(file("README", "x"), false));
    EXPECT_TRUE(user.boxes.isEmpty());
    // Binary bytes: refused with a message, nothing half open, the list unchanged.
    text->RecentFileList()->Add(path("bin.txt"));
    EXPECT_FALSE(openText(file("bin.txt", QByteArray("ab\0cd", 5))));
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_TRUE(user.boxes[0].Content.contains("binary")) << user.boxes[0].Content.toStdString();
    EXPECT_TRUE(text->RecentFileList()->ContainsFile(path("bin.txt")));
    // A line of megabytes would hold the editor for seconds: refused with
    // its line number; a line at the limit still opens.
    user.boxes.clear();
    const QByteArray atLimit(TTextDocument::MaxLineLength, 'a');
    EXPECT_FALSE(openText(file("long.txt", "first\r\n" + atLimit + "b\r\nlast\r\n")));
    ASSERT_EQ(user.boxes.size(), 1);
    const QString shown = user.boxes[0].Instruction + user.boxes[0].Content;
    EXPECT_TRUE(shown.contains(path("long.txt") + ", line 2")) << shown.toStdString();
    TTextDocument *limit = openText(file("limit.txt", atLimit));
    ASSERT_TRUE(limit);
    limit->Close(2);
    // A folder is no file.
    QDir().mkpath(path("folder.txt"));
    EXPECT_FALSE(openText(path("folder.txt")));
    // A missing file opened by name leaves the type's recent list.
    text->RecentFileList()->Add(path("gone.txt"));
    EXPECT_FALSE(openText(path("gone.txt")));
    EXPECT_FALSE(text->RecentFileList()->ContainsFile(path("gone.txt")));
    EXPECT_EQ(docs->GetCount(), 1);
}

TEST_F(Documents, ItemByPositionNameAndNestedText)
{
    TUser user;
    openText(file("one.txt", "1"));
    openText(file("two.txt", "2"));
    openText(file("three.txt", "3"));
    openText(file("0", "named zero"));   // no extension: not opened
    TAutoDocuments *autoDocs = docs->AutoObject();
    auto nameOf = [&](const Variant &v) {
        ComPtr<IVTDocument> d = autoDocs->Item(v);
        return d ? d->Name() : QStringLiteral("<none>");
    };
    Variant three(QStringLiteral("3"));
    Variant zero(QStringLiteral("0"));
    Variant byName(QStringLiteral("two.txt"));
    EXPECT_EQ(nameOf(Variant(int32_t(1))), QStringLiteral("one.txt"));
    EXPECT_EQ(nameOf(Variant(int16_t(3))), QStringLiteral("three.txt"));
    EXPECT_EQ(nameOf(Variant(int32_t(4))), QStringLiteral("<none>"));
    EXPECT_EQ(nameOf(Variant::byRef(&three)), QStringLiteral("three.txt"));
    EXPECT_EQ(nameOf(Variant::byRef(&zero)), QStringLiteral("<none>"));   // looked up as a name
    EXPECT_EQ(nameOf(Variant(QStringLiteral("3"))), QStringLiteral("<none>"));   // a plain string is a name
    EXPECT_EQ(nameOf(Variant::byRef(&byName)), QStringLiteral("two.txt"));
    EXPECT_EQ(nameOf(Variant(path("one.txt"))), QStringLiteral("one.txt"));
    EXPECT_EQ(nameOf(Variant(2.0)), QStringLiteral("<none>"));
    EXPECT_EQ(autoDocs->Count(), 3);
}

TEST_F(Documents, CloseAllGoesOnPastACancelAndAnswersTwo)
{
    TUser user;
    TTextDocument *a = openText(file("a.txt", "a"));
    TTextDocument *b = openText(file("b.txt", "b"));
    TTextDocument *c = openText(file("c.txt", "c"));
    for (TTextDocument *d : {a, b, c})
        d->SetIsSaved(false);
    int n = 0;
    SetMessageBoxPresenter([&](const TMessageBoxRequest &) { return ++n == 2 ? mrCancel : mrNo; });
    EXPECT_EQ(docs->CloseAll(scPrompt), 2);
    ASSERT_EQ(docs->GetCount(), 1);
    EXPECT_EQ(docs->GetDocument(0), b);
    EXPECT_EQ(docs->CloseAll(scNo), 2);   // a modified document closed unsaved answers 2
    EXPECT_EQ(docs->GetCount(), 0);
}

TEST_F(Documents, SaveRoadTable)
{
    TUser user;
    TTextDocument *doc = qobject_cast<TTextDocument *>(docs->Add(kKindText, QString()));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Name(), QStringLiteral("Untitled1"));
    doc->SetText("hello");
    doc->SetIsSaved(false);
    // The dialog proposes the name; cancel changes nothing.
    EXPECT_FALSE(doc->SaveDocument());
    ASSERT_EQ(user.dialogs.size(), 1);
    EXPECT_EQ(user.dialogs[0].fileName, QStringLiteral("Untitled1"));
    EXPECT_TRUE(user.dialogs[0].filter.startsWith("Text file (*.txt)|*.txt|All files"));
    EXPECT_FALSE(doc->IsSaved());
    // A name without extension gets the chosen filter's one.
    user.chosenName = path("report");
    EXPECT_TRUE(doc->SaveDocument());
    EXPECT_EQ(doc->FullName(), path("report.txt"));
    EXPECT_EQ(readAll(path("report.txt")), QByteArray("hello\r\n"));
    EXPECT_TRUE(doc->IsSaved());
    // All files: the name as chosen.
    user.chosenName = path("plain");
    user.chosenFilter = 2;
    doc->SetName("x#y");
    EXPECT_TRUE(doc->SaveDocumentAs(QString()));
    EXPECT_EQ(doc->FullName(), path("plain"));

    // A name cut at the first of # % / ; \ for the proposal.
    TDocument *other = docs->Add(kKindText, QString());
    other->SetName("part;two");
    user.chosenName.clear();
    other->SaveDocumentAs(QString());
    EXPECT_EQ(user.dialogs.last().fileName, QStringLiteral("part"));
    // The name of another open document is refused.
    other->SetIsSaved(true);
    EXPECT_FALSE(other->SaveDocumentAs(path("plain")));
    EXPECT_TRUE(user.boxes.last().Instruction.contains("already in use"));
    EXPECT_FALSE(other->IsSaved());
    // A read-only file is refused and left as it was.
    const QString ro = file("ro.txt", "keep");
    QFile::setPermissions(ro, QFile::ReadOwner);
    EXPECT_FALSE(other->SaveDocumentAs(ro));
    EXPECT_TRUE(user.boxes.last().Instruction.contains("Read-only"));
    EXPECT_EQ(readAll(ro), QByteArray("keep"));
    // A name without folder lands beside the document's file.
    EXPECT_TRUE(doc->SaveDocumentAs("beside.txt"));
    EXPECT_EQ(doc->FullName(), path("beside.txt"));
}

// The save dialog of a document without a file starts in its type's folder
// (made at the first start), not wherever the program was started from.
TEST_F(Documents, SaveDialogOfANewDocumentStartsInItsTypesFolder)
{
    TUser user;
    TDocTemplate *type = docs->FindDocTemplate(kKindText, QString());
    ASSERT_TRUE(type);
    const QString folder = path("Texts");
    ASSERT_TRUE(QDir().mkpath(folder));
    type->SetDefaultFolder(folder);
    TDocument *doc = docs->Add(kKindText, QString());
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->SaveDocumentAs(QString()));
    ASSERT_EQ(user.dialogs.size(), 1);
    EXPECT_EQ(QDir::cleanPath(user.dialogs[0].initialDir), QDir::cleanPath(folder));
    // Written with a backslash, as the stored folders are ("$(LibDir)\\Texts").
    type->SetDefaultFolder(dir.path() + QStringLiteral("\\Texts"));
    EXPECT_FALSE(doc->SaveDocumentAs(QString()));
    EXPECT_EQ(QDir::cleanPath(user.dialogs.last().initialDir), QDir::cleanPath(folder));
    // A folder that is gone: the current one, as before.
    type->SetDefaultFolder(path("Gone"));
    EXPECT_FALSE(doc->SaveDocumentAs(QString()));
    EXPECT_EQ(user.dialogs.last().initialDir, QDir::currentPath());
    // A document with a file keeps starting beside it.
    type->SetDefaultFolder(folder);
    user.chosenName = path("saved.txt");
    ASSERT_TRUE(doc->SaveDocumentAs(QString()));
    user.chosenName.clear();
    EXPECT_FALSE(doc->SaveDocumentAs(QString()));
    EXPECT_EQ(QDir::cleanPath(user.dialogs.last().initialDir), QDir::cleanPath(dir.path()));
}

TEST_F(Documents, AFailingStoreKeepsTheOldFile)
{
    TUser user;
    const QString name = file("keep.txt", "old bytes");
    auto *doc = new TFailingDocument(docs.get());
    doc->AttachTemplate(docs->FindDocTemplate(kKindText, QString()));
    for (auto mode : {TFailingDocument::fail, TFailingDocument::raise}) {
        doc->mode = mode;
        EXPECT_FALSE(doc->SaveDocumentAs(name));
        EXPECT_EQ(readAll(name), QByteArray("old bytes"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});
    }
    EXPECT_TRUE(user.boxes.last().Content.contains("disk full") || user.boxes.last().Instruction.contains("disk full"));
    // A new file that fails is not left behind either.
    EXPECT_FALSE(doc->SaveDocumentAs(path("new.txt")));
    EXPECT_FALSE(QFile::exists(path("new.txt")));
    delete doc;
}

// A save the disk stops short names the file the user chose and the
// system's reason, not the temporary file nor "Unknown error".
TEST_F(Documents, AShortWriteNamesTheTargetAndTheSystemsReason)
{
    TUser user;
    const QString name = file("big.txt", "old bytes");
    TTextDocument *doc = openText(name);
    ASSERT_NE(doc, nullptr);
    doc->SetText(QString(200 * 1024, u'x'));
    {
        TFileSizeLimit limit(16 * 1024);
        EXPECT_FALSE(doc->SaveDocumentAs(name));
    }
    EXPECT_EQ(readAll(name), QByteArray("old bytes"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.txt"});
    ASSERT_FALSE(user.boxes.isEmpty());
    const QString shown = user.boxes.last().Instruction + u'\n' + user.boxes.last().Content;
    EXPECT_TRUE(shown.contains(QFileInfo(name).absoluteFilePath())) << shown.toStdString();
    EXPECT_FALSE(shown.contains(".tmp")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << shown.toStdString();
}

TEST_F(Documents, CloseModes)
{
    TUser user;
    auto modified = [&](const char *name) {
        TTextDocument *d = openText(file(name, "x"));
        d->SetText("changed");
        d->SetIsSaved(false);
        return d;
    };
    EXPECT_EQ(modified("no.txt")->Close(scNo), ssCanceled);
    EXPECT_EQ(readAll(path("no.txt")), QByteArray("x"));
    user.answer = mrCancel;
    TTextDocument *prompt = modified("prompt.txt");
    EXPECT_EQ(prompt->Close(scPrompt), ssCanceled);
    EXPECT_TRUE(docs->Documents().contains(prompt));
    EXPECT_EQ(prompt->Close(scYes), ssSucceeded);
    EXPECT_EQ(readAll(path("prompt.txt")), QByteArray("changed"));   // no final line break, as read
    auto *failing = new TFailingDocument(docs.get());
    failing->AttachTemplate(docs->FindDocTemplate(kKindText, QString()));
    failing->_SetFullName(path("f.txt"));
    failing->SetIsSaved(false);
    failing->mode = TFailingDocument::fail;
    EXPECT_EQ(failing->Close(scYes), ssCanceled);
    EXPECT_FALSE(failing->IsSaved());   // stays open
    delete failing;
    EXPECT_EQ(docs->GetCount(), 0);
}

TEST_F(Documents, BackupsNumberUpKeepTheLimitAndNeverLoseTheFile)
{
    TUser user;
    const QString name = file("trace.trc", "v1");
    TTextDocument *doc = qobject_cast<TTextDocument *>(docs->Add(kKindText, QString()));
    doc->_SetFullName(name);
    QString error;
    EXPECT_TRUE(doc->CreateBackup(10, true, &error));
    EXPECT_EQ(readAll(path("_backups/trace.trc.~1~")), QByteArray("v1"));
    EXPECT_EQ(readAll(name), QByteArray("v1"));   // still in place for a write that fails
    for (int i = 2; i <= 11; ++i) {
        writeAll(name, QByteArray("v") + QByteArray::number(i));
        EXPECT_TRUE(doc->CreateBackup(10, i % 2 == 0, &error));
    }
    const QStringList copies = QDir(path("_backups")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(copies.size(), 10);
    EXPECT_FALSE(copies.contains("trace.trc.~1~"));
    EXPECT_EQ(readAll(path("_backups/trace.trc.~11~")), QByteArray("v11"));
    // A limit of 0 keeps the copy just made.
    EXPECT_TRUE(doc->CreateBackup(0, true, &error));
    EXPECT_EQ(QDir(path("_backups")).entryList(QDir::Files), QStringList{"trace.trc.~12~"});
    // The hard link keeps the old bytes when the file is written anew by rename.
    doc->SetText("v13");
    EXPECT_TRUE(doc->SaveDocument());
    EXPECT_EQ(readAll(path("_backups/trace.trc.~12~")), QByteArray("v11"));
    // No file: no backup.
    doc->_SetFullName(path("none.trc"));
    EXPECT_FALSE(doc->CreateBackup(10, false, &error));
}

TEST_F(Documents, TextEncodingsRoundTripByteForByte)
{
    TUser user;
    struct Case {
        const char *name;
        QByteArray bytes;
        bool autoCheck;
        const char *encoding;
        const char *text;
    } cases[] = {
        {"bom8.txt", "\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F\r\nzwei\r\n", true, "UTF-8", "grüß\nzwei"},
        {"plain8.txt", "gr\xC3\xBC\xC3\x9F\nno final break", true, "UTF-8", "grüß\nno final break"},
        {"plain8off.txt", "gr\xC3\xBC\n", false, "ANSI", "grÃ¼"},
        {"ansi.txt", "M\xFCller \x80 \x81\r\n", true, "ANSI", "Müller € \u0081"},
        {"le.txt", QByteArray("\xFF\xFEh\0i\0\r\0\n\0", 10), true, "UCS-2 Little Endian", "hi"},
        {"be.txt", QByteArray("\xFE\xFF\0h\0i", 6), true, "UCS-2 Big Endian", "hi"},
        {"empty.txt", "", true, "UTF-8", ""},
    };
    for (const Case &c : cases) {
        TTextDocument::SetUTF8AutoCheck(c.autoCheck);
        const QString name = file(c.name, c.bytes);
        TTextDocument *doc = openText(name);
        ASSERT_TRUE(doc) << c.name;
        EXPECT_EQ(doc->EncodingName(), c.encoding) << c.name;
        EXPECT_EQ(doc->GetText(), QString::fromUtf8(c.text)) << c.name;
        doc->SetIsSaved(false);
        EXPECT_TRUE(doc->SaveDocument()) << c.name;
        EXPECT_EQ(readAll(name), c.bytes) << c.name;
        doc->Close(scNo);
    }
    TTextDocument::SetUTF8AutoCheck(true);
    // An ANSI file that gets a character outside the code page is written as UTF-8.
    const QString name = file("omega.txt", "ohm \xB5\r\n");
    TTextDocument *doc = openText(name);
    EXPECT_EQ(doc->EncodingName(), QStringLiteral("ANSI"));
    doc->SetText(doc->GetText() + QStringLiteral(" Ω"));
    EXPECT_TRUE(doc->SaveDocument());
    EXPECT_EQ(readAll(name), QByteArray("\xEF\xBB\xBFohm \xC2\xB5 \xCE\xA9\r\n"));
    EXPECT_EQ(doc->EncodingName(), QStringLiteral("UTF-8"));
}

// Commenting in the editor changes only the lines' starts: the file keeps
// its line ends (CR LF or LF) and empty lines, and one undo gives the text
// back. A few lines of a longer text are read block by block, most of a
// text at once; both roads are taken.
TEST_F(Documents, CommentedTextKeepsItsLineEndsAndUndoesInOneStep)
{
    const char *const lines[] = {"[Symbol]", "ID=100h", "", "Len=8", "Var=a unsigned 0,8", "Var=b unsigned 8,8",
                                 "Var=c unsigned 16,8", "Var=d unsigned 24,8"};
    struct Case {
        const char *end;
        int from, to;   // the selection, in characters of the editor's text
        const char *commented;   // "x": the line gets the mark
    } cases[] = {
        {"\r\n", 0, -1, "xx-xxxxx"},
        {"\n", 0, -1, "xx-xxxxx"},
        {"\r\n", 20, 30, "---xx---"},   // line 4 column 2 to line 5 column 6
        {"\n", 30, 20, "---xx---"},      // the same, extended backwards
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.end[1] ? "CR LF " : "LF ") << c.from << ".." << c.to);
        QByteArray bytes, expected;
        for (size_t i = 0; i < std::size(lines); ++i) {
            bytes += QByteArray(lines[i]) + c.end;
            expected += (c.commented[i] == 'x' ? "//" : "") + QByteArray(lines[i]) + c.end;
        }
        const QString name = file("comment.txt", bytes);
        TTextDocument *doc = openText(name);
        ASSERT_TRUE(doc);
        doc->CreateNewWindow();
        TPlusMemo *memo = doc->Editor();
        ASSERT_TRUE(memo);
        const QString before = memo->toPlainText();
        memo->document()->clearUndoRedoStacks();
        memo->SetSelection(c.from, (c.to < 0 ? int(before.size()) : c.to) - c.from);
        doc->Selection()->Comment("//");
        EXPECT_TRUE(doc->SaveDocument());
        EXPECT_EQ(readAll(name), expected);
        memo->undo();
        EXPECT_EQ(memo->toPlainText(), before);
        EXPECT_FALSE(memo->document()->isUndoAvailable());
        doc->Close(scNo);
    }
}

TEST_F(Documents, LanguagesOfNewTextDocuments)
{
    auto *sym = qobject_cast<TTextDocument *>(docs->Add(kKindText, "CAN Symbols"));
    auto *text = qobject_cast<TTextDocument *>(docs->Add(kKindText, QString()));
    ASSERT_TRUE(sym && text);
    EXPECT_EQ(sym->GetLanguage(), QStringLiteral("CAN Symbols"));
    EXPECT_EQ(sym->Name(), QStringLiteral("Symbols file1"));
    EXPECT_EQ(text->GetLanguage(), QStringLiteral("None"));
    TLanguage *before = sym->Language();
    sym->AssignLanguage("can symbols");
    EXPECT_EQ(sym->Language(), before);   // same name in other case: unchanged
    sym->AssignLanguage("Pascal");
    EXPECT_EQ(sym->GetLanguage(), QStringLiteral("None"));
    text->SetText(";c1\n// c2\n  ;c3\n\nreal");
    EXPECT_EQ(text->FindFirstNonCommentLine(), 3);
    text->SetText("; only\n//comments");
    EXPECT_EQ(text->FindFirstNonCommentLine(), 0);
    ComPtr<IVTTextDocument> auto_(static_cast<IVTTextDocument *>(text->AutoObject()));
    EXPECT_EQ(auto_->TabSize(), 4);
    text->Close(scNo);
    EXPECT_EQ(auto_->TabSize(), -1);   // the document is gone
    EXPECT_EQ(auto_->Name(), QString());
    EXPECT_TRUE(auto_->IsSaved());
}

TEST_F(Documents, ChangedOnDiskIsAskedOnceAndModifiedDocumentsAreLeftAlone)
{
    TUser user;
    const QString name = file("watch.txt", "one");
    TTextDocument *doc = openText(name);
    TTextDocument *modified = openText(file("mine.txt", "mine"));
    modified->SetText("kept");
    modified->SetIsSaved(false);
    auto touch = [&](const QString &path, const QByteArray &bytes, int seconds) {
        writeAll(path, bytes);
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime);
    };
    touch(name, "two", 10);
    touch(path("mine.txt"), "theirs", 10);
    user.answer = mrNo;
    docs->CheckFileDates();
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_TRUE(user.boxes[0].Content.contains("watch.txt") || user.boxes[0].Instruction.contains("watch.txt"));
    EXPECT_EQ(doc->GetText(), QStringLiteral("one"));
    docs->CheckFileDates();   // No: not asked again until the file changes again
    EXPECT_EQ(user.boxes.size(), 1);
    touch(name, "three", 20);
    user.answer = mrYes;
    docs->CheckFileDates();
    EXPECT_EQ(user.boxes.size(), 2);
    EXPECT_EQ(doc->GetText(), QStringLiteral("three"));
    EXPECT_EQ(modified->GetText(), QStringLiteral("kept"));
}

TEST_F(Documents, NameByAutomationAndProjectRenames)
{
    TUser user;
    TTextDocument *saved = openText(file("saved.txt", "x"));
    TDocument *fresh = docs->Add(kKindText, QString());
    ComPtr<IVTDocument> a(static_cast<IVTDocument *>(saved->AutoObject()));
    ComPtr<IVTDocument> b(static_cast<IVTDocument *>(fresh->AutoObject()));
    a->setName("renamed");
    b->setName("Report");
    EXPECT_EQ(saved->Name(), QStringLiteral("saved.txt"));   // a saved document keeps its name
    EXPECT_EQ(fresh->Name(), QStringLiteral("Report"));
    // A rename in the project moves only documents that have a window.
    docs->OnProjectRenameFile(path("saved.txt"), path("moved.txt"));
    EXPECT_EQ(saved->FullName(), path("saved.txt"));
    saved->CreateNewWindow();
    docs->OnProjectRenameFile(path("saved.txt"), path("moved.txt"));
    EXPECT_EQ(saved->FullName(), path("moved.txt"));
    EXPECT_EQ(a->Path(), dir.path());
}

// The types' icons: one image per type with a program icon, in type order;
// lookups by open extension (index) and by default extension (icon).
TEST_F(Documents, FileTypeImagesFollowTheTypesIcons)
{
    EXPECT_EQ(docs->FileTypeImages().size(), 8) << "HTML and callback libraries have no icon number";
    const struct {
        const char *ext;
        int index;
        bool icon;
    } rows[] = {
        {".vtproj", 0, true}, {".sym", 1, true}, {".SYM", 1, true}, {".csym", 2, true}, {".xmt", 3, true},
        {".trc", 5, true},    {".crd", 5, false}, {".txt", 7, true}, {".html", -1, false}, {".dll", -1, false},
        {".c", -1, false},    {"sym", -1, false}, {"", -1, false},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(docs->GetFileTypeImageIndex(QLatin1String(r.ext)), r.index) << r.ext;
        EXPECT_EQ(!docs->GetFileTypeIcon(QLatin1String(r.ext)).isNull(), r.icon) << r.ext;
    }
    for (int i = 0; i < docs->FileTypeImages().size(); ++i)
        EXPECT_FALSE(docs->FileTypeImage(i).pixmap(16, 16).isNull()) << i;
}

// What packages see through IVTApplication.Documents: the private list and
// type interfaces on the real objects.
TEST_F(Documents, PackagesReachTheListAndItsTypesByInterface)
{
    TUser user;
    ComPtr<IDocuments> list = queryInterface<IDocuments>(static_cast<IVTDocuments *>(docs->AutoObject()));
    ASSERT_TRUE(list);
    QStringList types;
    auto enumerator = list->DocTemplates().as<IEnumVARIANT>();
    ASSERT_TRUE(enumerator);
    Variant item;
    while (enumerator->Next(1, &item, nullptr) == S_OK) {
        auto type = item.toUnknown().as<IDocTemplate>();
        ASSERT_TRUE(type);
        types << type->Type() + QLatin1Char(' ') + type->DefaultExt();
        item.clear();
    }
    EXPECT_EQ(types, QStringList({"Generic .vtproj", "Text .sym", "Text .csym", "XmtList .xmt", "Text .vtm", "Trace .trc",
                                  "Text .mcr", "Text .txt", "HTML .html", "CallbackLibrary .so"}));

    IDocTemplate *symbols = list->FindDocTemplate(QLatin1String(kKindText), QStringLiteral("can symbols"));
    ASSERT_TRUE(symbols);
    EXPECT_EQ(symbols->Kind(), GUID::parse(kKindText));
    EXPECT_EQ(symbols->OpenFilterEntry(0), "Symbols files (*.sym)|*.sym");
    EXPECT_EQ(symbols->OpenFilterExt(0), ".sym");
    EXPECT_EQ(symbols->OpenFilterName(1), "");
    EXPECT_EQ(symbols->FileTypeImageIndex(), 1);
    EXPECT_EQ(symbols->GetTemplate(), docs->FindDocTemplate(QLatin1String(kKindText), QStringLiteral("CAN Symbols")));
    ASSERT_NE(symbols->IconHandle(), 0);
    EXPECT_FALSE(reinterpret_cast<const QIcon *>(symbols->IconHandle())->isNull());
    EXPECT_EQ(list->FileTypeIcon(QStringLiteral(".sym")), symbols->IconHandle());
    EXPECT_EQ(list->FileTypeIcon(QStringLiteral(".html")), 0);
    EXPECT_EQ(list->FileTypeImageIndex(QStringLiteral(".xmt")), 3);
    EXPECT_EQ(list->OpenFilter(false), docs->GetOpenFilter(false));
    EXPECT_EQ(list->FindDocTemplate(QLatin1String(kKindText), QStringLiteral("nothing")), nullptr);

    // Line numbers of a text type; the project type is no text type.
    auto text = queryInterface<ITextDocTemplate>(symbols);
    ASSERT_TRUE(text);
    text->setEditorLineNumbers(true);
    EXPECT_TRUE(static_cast<TTextDocTemplate *>(symbols->GetTemplate())->EditorLineNumbers());
    EXPECT_FALSE(queryInterface<ITextDocTemplate>(list->FindDocTemplate(QLatin1String(kKindProject), QString())));

    // Opening by name answers the document's automation object; a text
    // document answers its private interface too.
    ComPtr<IDispatch> opened = list->OpenFileByName(file("notes.txt", "a"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened.as<IVTDocument>()->Name(), "notes.txt");
    EXPECT_TRUE(opened.as<ITextDocument>());
    auto renamed = opened.as<IDocument>();
    ASSERT_TRUE(renamed);
    renamed->SetDocumentFullName(file("renamed.txt", "b"));
    EXPECT_EQ(opened.as<IVTDocument>()->Name(), "renamed.txt");
    EXPECT_FALSE(list->OpenFileByName(path("missing.txt")));
}
