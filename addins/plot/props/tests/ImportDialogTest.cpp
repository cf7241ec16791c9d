// The trace import dialog over a test host: the rows of both lists, trace
// descriptions as files carry them, one selection across the lists, the
// results of OK, double click and Browse, and the tracer of the last import.
#include "addins/plot/props/DlgImport.h"

#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentListView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class TTestImportHost final : public IImportHost
{
public:
    // The lists are handed out by value, so a test that wants other rows has to change these
    // fields before it calls Initialize.
    QList<TImportTracerRow> tracers;
    QList<TImportProjectFile> project;
    QString library;
    QList<TImportTracerRow> OpenTracers() override { return tracers; }
    QList<TImportProjectFile> ProjectTraceFiles() override { return project; }
    QString LibraryFolder() override { return library; }
    // Fixed to English because the tests compare captions and the file filter as English text.
    bool German() override { return false; }
};

// ASSERT_TRUE needs a function returning void and leaves only this helper. The failure still
// counts as fatal for the test, so gtest skips the test body when the failure happens during
// SetUp. The file is closed when f goes out of scope, so it can be read as soon as write returns.
void write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A trace header with the description line at a line number (1-based).
QByteArray header(int line, const QByteArray &description)
{
    QByteArray bytes;
    for (int i = 1; i < line; ++i)
        bytes += i % 2 ? ";   Start time: 1.1.2026\r\n" : "\r\n";
    bytes += ";   $DESCRIPTION=" + description + "\r\n";
    bytes += "   1)       0.1  Rx  0100  8  00 00 00 00 00 00 00 00\r\n";
    return bytes;
}

class ImportDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.library = dir.filePath(QStringLiteral("lib"));
        QDir().mkpath(host.library);
        // The description sits on another line in each file: 3 is an ordinary place, and 51 is the
        // first line past the fifty that are read.
        write(host.library + "/brakes.trc", header(3, "Brake test"));
        write(host.library + "/late.trc", header(51, "too late"));
        write(host.library + "/umlaut.trc", header(2, "Prüfstand \xE2\x82\xAC"));
        // The bytes FC and 80 are not valid UTF-8 here, so the reader has to fall back to
        // Windows-1252, where they are ü and €. The literal is split after \xFC because the f of
        // "fung" would otherwise be read as one more hex digit of the escape.
        write(host.library + "/ansi.trc", header(2, "Pr\xFC" "fung \x80"));
        // This file and the folder below must stay out of the library list: one has the wrong
        // extension, the other has the right one but is a directory.
        write(host.library + "/notrace.txt", "x");
        QDir().mkpath(host.library + "/folder.trc");
        // Lies beside the library folder, not in it, so it reaches the dialog only as a project
        // file.
        write(dir.filePath("project.trc"), header(1, "Project run"));
        // These become rows 0 and 1 of the current list and the project file becomes row 2, which
        // is why the tests address them by number.
        host.tracers = {{QStringLiteral("Trace1"), QStringLiteral("live bus")}, {QStringLiteral("Trace2"), QString()}};
        // The caption is a project path with backslashes and differs from the real location, so a
        // test can tell the shown text from the file that is returned.
        host.project = {{QStringLiteral("Runs\\Winter\\project.trc"), dir.filePath("project.trc")}};
    }

    QTemporaryDir dir;
    TTestImportHost host;
};

TEST_F(ImportDialog, DescriptionsAreReadFromTheFirstFiftyLinesInUtf8OrWindows1252)
{
    using D = TImportDialog;
    EXPECT_EQ(D::TraceDescription(host.library + "/brakes.trc"), "Brake test");
    EXPECT_EQ(D::TraceDescription(host.library + "/late.trc"), "");
    EXPECT_EQ(D::TraceDescription(host.library + "/umlaut.trc"), QString::fromUtf8("Prüfstand €"));
    EXPECT_EQ(D::TraceDescription(host.library + "/ansi.trc"), QString::fromUtf8("Prüfung €"));
    // A file that cannot be opened gives an empty description, the same answer as a file without
    // one.
    EXPECT_EQ(D::TraceDescription(dir.filePath("missing.trc")), "");
    // The key counts only in a comment line: without the leading semicolon it is not taken as a
    // description.
    write(dir.filePath("nosemicolon.trc"), "$DESCRIPTION=not a comment\r\n");
    EXPECT_EQ(D::TraceDescription(dir.filePath("nosemicolon.trc")), "");
    write(dir.filePath("line50.trc"), header(50, "just in"));
    EXPECT_EQ(D::TraceDescription(dir.filePath("line50.trc")), "just in");
}

TEST_F(ImportDialog, ListsOpenTracersProjectFilesAndTheLibrary)
{
    TImportDialog dialog;
    dialog.Initialize(host, QString());
    QTreeWidget *current = dialog.CurrentList();
    // Two open tracers and then one project file, in that order.
    ASSERT_EQ(current->topLevelItemCount(), 3);
    EXPECT_EQ(current->topLevelItem(0)->text(0), "Trace1");
    EXPECT_EQ(current->topLevelItem(0)->text(1), "live bus");
    EXPECT_EQ(current->topLevelItem(2)->text(0), "Runs\\Winter\\project.trc");
    // The host supplies only a caption and a full name for a project file, so this text must have
    // been read from the file's header.
    EXPECT_EQ(current->topLevelItem(2)->text(1), "Project run");
    QTreeWidget *library = dialog.LibraryList();
    QStringList names;
    for (int i = 0; i < library->topLevelItemCount(); ++i)
        names << library->topLevelItem(i)->text(0);
    // The rows come in alphabetical order, and late.trc is listed although no description was
    // found for it.
    EXPECT_EQ(names, QStringList({"ansi.trc", "brakes.trc", "late.trc", "umlaut.trc"})) << "files only, *.trc only";
    EXPECT_EQ(dialog.LibraryCaption()->text(), " &Trace files in " + host.library + ":");
    // No last tracer was passed, so nothing is selected and there is nothing to accept yet.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

TEST_F(ImportDialog, WithoutALibraryFolderTheCaptionSaysSo)
{
    host.library.clear();
    TImportDialog dialog;
    dialog.Initialize(host, QString());
    EXPECT_EQ(dialog.LibraryCaption()->text(), "No Trace file Library directory specified in Veltrix options.");
    EXPECT_EQ(dialog.LibraryList()->topLevelItemCount(), 0);
}

TEST_F(ImportDialog, OneSelectionAcrossBothListsGivesOneResult)
{
    TImportDialog dialog;
    dialog.Initialize(host, QString());
    dialog.CurrentList()->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    // Row 1 is brakes.trc in the sorted library list. Selecting it has to clear the other list, or
    // the dialog would hold two candidates for its one result.
    dialog.LibraryList()->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(dialog.CurrentList()->selectedItems().isEmpty());
    // click() does nothing on a disabled button, so this also depends on OK having stayed enabled
    // while the selection moved from one list to the other.
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.TraceFile(), host.library + "/brakes.trc");
    // A file result leaves the tracer empty, and a tracer result leaves the file empty; a caller
    // can tell the two kinds of import apart by this.
    EXPECT_TRUE(dialog.TracerDocument().isEmpty());

    TImportDialog again;
    again.Initialize(host, QString());
    // The row is selected by hand because the emitted signal, unlike a real double click, selects
    // nothing by itself.
    again.CurrentList()->topLevelItem(2)->setSelected(true);
    emit again.CurrentList()->itemDoubleClicked(again.CurrentList()->topLevelItem(2), 0);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.TraceFile(), dir.filePath("project.trc"));
}

TEST_F(ImportDialog, TheTracerOfTheLastImportIsSelectedAgain)
{
    TImportDialog dialog;
    // The remembered name is matched without regard to case: "trace2" finds the row "Trace2", and
    // the result further down carries the host's spelling, not the one passed in.
    dialog.Initialize(host, QStringLiteral("trace2"));
    ASSERT_EQ(dialog.CurrentList()->selectedItems().size(), 1);
    EXPECT_EQ(dialog.CurrentList()->selectedItems().first()->text(0), "Trace2");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.TracerDocument(), "Trace2");
    EXPECT_TRUE(dialog.TraceFile().isEmpty());
}

TEST_F(ImportDialog, BrowseClosesWithTheChosenFile)
{
    QString filter;
    // Stands in for the file dialog: it notes the filter, puts in a file name and returns true as
    // if the user had confirmed. It captures locals by reference, so the previous presenter must
    // be back in place before this test returns.
    auto previous = TOpenSaveFileDialog::SetPresenter([&](TOpenSaveFileDialog &d, bool save) {
        filter = d.Filter;
        EXPECT_FALSE(save);
        d.FileName = QStringLiteral("/data/other.trc");
        return true;
    });
    TImportDialog dialog;
    dialog.Initialize(host, QString());
    // No row is selected; the chosen file alone is enough to close the dialog as accepted.
    dialog.Browse();
    TOpenSaveFileDialog::SetPresenter(previous);
    EXPECT_EQ(filter, "Trace files (*.trc)|*.trc");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.TraceFile(), "/data/other.trc");
}

TEST_F(ImportDialog, WithoutAnyoneToAnswerTheDialogIsCancelled)
{
    TImportDialog dialog;
    dialog.Initialize(host, QString());
    // Nothing here clicks a button or answers for the user, so Run has to return by itself. If it
    // waited for input, the test would hang.
    EXPECT_EQ(dialog.Run(), QDialog::Rejected);
}

} // namespace

// --- the project walk over the project system's items ------------------------------

#include "platform/com/ComObject.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Documents.h"

namespace {

// Answers the IDispatch part once for the fakes below, which then implement just their own
// interface. Late-bound calls get E_NOTIMPL, so code under test has to use the typed methods.
template <class I>
class TFakeDispatch : public ComObject<I>
{
public:
    // The comma expression first stores 0, meaning no type information, and then yields S_OK as
    // the return value.
    HRESULT GetTypeInfoCount(uint32_t *c) override { return *c = 0, S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return E_NOTIMPL;
    }
};

class TFakeFile final : public TFakeDispatch<VTFile>
{
public:
    QString name, fullName;
    ComPtr<IVTProject> Project() override { return {}; }
    ComPtr<IVTProjectItem> Parent() override { return {}; }
    // fileItem copies this value into the project item, so the item and the file behind it report
    // the same kind.
    QString Kind() override { return QStringLiteral("{BD403830-4B7E-450f-95F5-29DBCEFC83A0}"); }
    ComPtr<VTAttributes> Attributes() override { return {}; }
    QString Name() override { return name; }
    void setName(const QString &n) override { name = n; }
    ComPtr<IVTDocument> Document() override { return {}; }
    QString FullName() override { return fullName; }
    QString Extension() override { return {}; }
    QString RelativePath() override { return {}; }
};

class TFakeItems;

// Serves as a file or as a folder depending on what is filled in: fileItem sets object and leaves
// children null, folderItem does the reverse. A walk over these items has to cope with either
// pointer being null.
class TFakeItem final : public TFakeDispatch<IVTProjectItem>
{
public:
    QString name, kind;
    ComPtr<IDispatch> object;
    ComPtr<IVTProjectItems> children;
    QString Name() override { return name; }
    ComPtr<IDispatch> Application() override { return {}; }
    ComPtr<IVTProjectItems> Collection() override { return {}; }
    ComPtr<IVTProject> Project() override { return {}; }
    ComPtr<IVTProjectItems> ProjectItems() override { return children; }
    QString Kind() override { return kind; }
    ComPtr<IDispatch> Object() override { return object; }
    void BeginUpdate() override {}
    void EndUpdate() override {}
};

class TFakeItems final : public TFakeDispatch<IVTProjectItems>
{
public:
    QList<ComPtr<IVTProjectItem>> items;
    // The index is one-based, as in COM collections: Item(1) is items[0]. QList::value returns a
    // null pointer for an index out of range, so Item(0) and Item(Count() + 1) give null and do
    // not crash.
    ComPtr<IVTProjectItem> Item(const Variant &index) override { return items.value(index.toInt() - 1); }
    ComPtr<IDispatch> Application() override { return {}; }
    ComPtr<IDispatch> Parent() override { return {}; }
    int32_t Count() override { return int32_t(items.size()); }
    ComPtr<IVTProject> Project() override { return {}; }
    bool CanAddItem(const QString &, const QString &) override { return false; }
    ComPtr<IVTProjectItem> AddItem(const QString &, const QString &) override { return {}; }
    void RemoveItem(IVTProjectItem *) override {}
    void RenameItem(const QString &, const QString &) override {}
    void Clear() override {}
    // There is no enumerator, so the items can be reached only through Count and Item.
    ComPtr<IUnknown> NewEnum() override { return {}; }
};

ComPtr<IVTProjectItem> fileItem(const QString &name)
{
    auto file = makeComObject<TFakeFile>();
    file->name = name;
    // The full name is flat, whatever folder the item is put in later. A folder path in a caption
    // can thus come only from the walk itself.
    file->fullName = QStringLiteral("/project/") + name;
    auto item = makeComObject<TFakeItem>();
    item->name = name;
    item->kind = file->Kind();
    item->object = ComPtr<IDispatch>(static_cast<IDispatch *>(file.get()));
    return ComPtr<IVTProjectItem>(item.get());
}

ComPtr<IVTProjectItem> folderItem(const QString &name, QList<ComPtr<IVTProjectItem>> children)
{
    auto list = makeComObject<TFakeItems>();
    list->items = std::move(children);
    auto item = makeComObject<TFakeItem>();
    item->name = name;
    // Differs from the kind that file items carry, and the item has no object; its content is
    // reachable through children alone.
    item->kind = QStringLiteral("{folder}");
    item->children = ComPtr<IVTProjectItems>(list.get());
    return ComPtr<IVTProjectItem>(item.get());
}

TEST(ImportProject, TraceFilesOfNestedFoldersAreListedWithTheirPathAndOpenOnesLeftOut)
{
    auto root = makeComObject<TFakeItems>();
    // The tree covers each reason to keep or drop a file: top.TRC stays because case does not
    // matter in the extension, notes.txt goes for its extension, and open.trc goes because the
    // predicate below reports it as open.
    root->items = {fileItem(QStringLiteral("top.TRC")), fileItem(QStringLiteral("notes.txt")),
                   folderItem(QStringLiteral("Runs"), {fileItem(QStringLiteral("a.trc")),
                                                       folderItem(QStringLiteral("Winter"), {fileItem(QStringLiteral("b.trc")),
                                                                                             fileItem(QStringLiteral("open.trc"))})})};
    QList<TImportProjectFile> files;
    // WalkProject is called on the class, so no import host with a running application is needed.
    // It appends to files in tree order.
    TVTImportHost::WalkProject(root.get(), [](const QString &f) { return f.endsWith(QLatin1String("open.trc")); }, files);
    QStringList captions;
    for (const TImportProjectFile &f : files)
        captions << f.Caption;
    EXPECT_EQ(captions, QStringList({"top.TRC", "Runs\\a.trc", "Runs\\Winter\\b.trc"}));
    // The caption of this entry is Runs\Winter\b.trc, while the full name is passed on as the file
    // object gave it.
    EXPECT_EQ(files[2].FullName, "/project/b.trc");
}

} // namespace
