// Add-in documents: the header the host writes in front of an add-in's
// content, reading older and damaged files, and the save and load roads of
// a type with a window and of a windowless one.
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/Extensibility.h"
#include "common/AfxMessageBox.h"
#include "veltrix/app/AddInDocFormat.h"
#include "veltrix/app/AddInDocTemplate.h"
#include "veltrix/app/AddInDocument.h"
#include "veltrix/app/App.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/VTStream.h"
#include "common/IniFile.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowTexts.h"
#include "veltrix/app/Windows.h"
#include "common/WindowContentIntf.h"
#include "common/AfxMessageBox.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The document kind has 38 characters with its braces; the length fields and sizes in the binary
// header cases rest on that number.
const QString kKind = QStringLiteral("{6A0D2B9E-1C4F-4E8B-9D3A-5B7C8E9F0A11}");
const QString kWindowClass = QStringLiteral("{6A0D2B9E-1C4F-4E8B-9D3A-5B7C8E9F0A12}");
const QString kPlainClass = QStringLiteral("{6A0D2B9E-1C4F-4E8B-9D3A-5B7C8E9F0A13}");

// Answers "<missing>" for a file that can't be opened, so that a comparison tells an absent file
// from an empty one.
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

QByteArray streamBytes(const ComPtr<IVTStream> &stream)
{
    if (!stream)
        return "<none>";
    QByteArray bytes(stream->Size(), '\0');
    stream->Seek(0, 0);
    stream->Read(reinterpret_cast<uint8_t *>(bytes.data()), int32_t(bytes.size()));
    return bytes;
}

// Builds a header of one type byte, a four-byte little-endian length and the text. The length is
// an argument of its own rather than taken from the text, so a case can claim 200 where 38 bytes
// follow. An honest one for kKind takes 1 + 4 + 38 = 43 bytes.
QByteArray longHeader(quint8 type, quint32 length, const QByteArray &text)
{
    QByteArray h(1, char(type));
    char len[4];
    qToLittleEndian(length, len);
    h.append(len, 4);
    return h + text;
}

// The add-in's control: saves what it was given or told, keeps what it loads.
class TFakeControl : public QWidget, public IVTToolDocument
{
public:
    QByteArray saved;
    QByteArray loaded;
    void OnDocumentCreate(IVTDocument *) override {}
    void OnDocumentDestroy() override {}
    void OnSave(IVTStream *stream) override { stream->Write(reinterpret_cast<const uint8_t *>(saved.constData()), int32_t(saved.size())); }
    bool OnLoad(IVTStream *stream) override
    {
        loaded = streamBytes(ComPtr<IVTStream>(stream));
        return true;
    }
    // Offers no interface, and the two counts below are constant: the control's life is governed
    // by its C++ owner, a test's stack frame or a parent widget, so a Release can't delete it.
    HRESULT QueryInterface(const IID &, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
};

class AddInDocuments : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<TDocuments> docs;
    // Two separate channels: warnings takes the texts from the application's ShowMessage hook,
    // boxes the requests to the message box presenter. Tests also check which of the two a failure
    // used.
    QStringList warnings;
    QList<TMessageBoxRequest> boxes;

    void SetUp() override
    {
        // Fixes the language, because tests compare message texts with English words.
        DocTexts::ApplyLanguage("enu");
        TApplication::SetShowMessage([this](TMsgKind, const QString &caption, const QString &text) {
            warnings << text;
        });
        SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r;
            return int(mrOk);
        });
        TRegistry reg;
        reg.SetRootKey(HKEY_CLASSES_ROOT);
        for (const QString &cls : {kWindowClass, kPlainClass}) {
            ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\CLSID\\") + cls + QStringLiteral("\\InprocServer32"), true));
            reg.WriteString(QString(), QStringLiteral("/opt/addin/libtool.so"));
            reg.CloseKey();
        }
        // The mere presence of a Control key, empty here, makes HasWindow true for this class;
        // kPlainClass goes without one and so gives a windowless type.
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\CLSID\\") + kWindowClass + QStringLiteral("\\Control"), true));
        reg.CloseKey();
        docs = std::make_unique<TDocuments>();
    }
    void TearDown() override
    {
        // Both hooks capture this fixture and must be gone before it is destroyed.
        TApplication::SetShowMessage({});
        SetMessageBoxPresenter({});
    }

    TAddInDocTemplate *addType(bool binary, const QString &windowClass = kWindowClass, const QString &ext = ".mtl",
                               const QString &kind = kKind)
    {
        // The first line is the kind; arg binds to the literal alone, so it puts the extension
        // into each %1 and leaves the kind untouched. With .mt2 the filter line becomes "Tool
        // files (*.mt2)".
        const QString docString =
            kind + QStringLiteral("\nTool%1\nTool file %1\nTool files (*%1)\n%1\nTool file (*%1)\n%1\n\n\n\n\n\n").arg(ext);
        // EXPECT instead of ASSERT, which cannot stand in a function that returns a value. The
        // types made here all get cookie 7, the number OnDisconnectAddIn looks them up by.
        EXPECT_TRUE(docs->AddDocumentType(docString, windowClass, 7, binary, windowClass));
        return static_cast<TAddInDocTemplate *>(docs->Templates().back().get());
    }
    QString file(const QString &name, const QByteArray &bytes) const
    {
        writeAll(dir.filePath(name), bytes);
        return dir.filePath(name);
    }
    TAddInDocument *open(const QString &path) { return qobject_cast<TAddInDocument *>(docs->DoFileOpen(path, false)); }
};

} // namespace

TEST(AddInDocFormat, OnlyTheLeadingRunOfHeaderLinesIsStripped)
{
    // The cases fix the rule: the run has to begin with the CLSID line, names match whatever their
    // case or the spaces round the equals sign, and the first foreign line ends it. In the fourth
    // case five lines go and the second Height stays as content. "Leftover=1" shows that the whole
    // name counts, not its beginning.
    struct Case {
        QStringList lines;
        QStringList left;
    } cases[] = {
        {{"CLSID = {K}", "Left=1", "Top = 2", "object Panel1", "end"}, {"object Panel1", "end"}},
        // a content line below the CLSID line that merely looks like a header stays
        {{"CLSID = {K}", "object Form1", "Left = 10", "Width = 20", "end"}, {"object Form1", "Left = 10", "Width = 20", "end"}},
        {{"a", "b", "c", "d", "e", "CLSID = {K}"}, {"a", "b", "c", "d", "e", "CLSID = {K}"}},
        {{"clsid={K}", "LEFT=0", "top=0", "width=1", "height=1", "Height=2", "x"}, {"Height=2", "x"}},
        {{"Leftover=1", "text"}, {"Leftover=1", "text"}},
        {{}, {}},
    };
    for (Case &c : cases) {
        QStringList lines = c.lines;
        AddInDocFormat::StripTextHeader(lines);
        EXPECT_EQ(lines, c.left) << c.lines.join('|').toStdString();
    }
}

// UTF-8 files skip the line list but reach the add-in as the lines would.
TEST(AddInDocFormat, Utf8ContentComesAsTheLinesWouldGiveIt)
{
    // The content has CRLF between its lines and none after the last, whatever line ends the file
    // used, and loses a leading byte order mark. The last case is refused because DF opens a
    // two-byte sequence and the CR after it cannot continue one. The mark is a literal of its own,
    // since the C of CLSID would otherwise be read as another hex digit.
    struct Case {
        QByteArray file;
        bool taken;
        QByteArray content;
    } cases[] = {
        {"CLSID = {K}\r\nobject P\r\nend\r\n", true, "object P\r\nend"},
        {"\xEF\xBB\xBF" "CLSID = {K}\nLeft=1\nMa\xC3\x9F\nx\n", true, "Ma\xC3\x9F\r\nx"},
        {"a\nb\r\nc", true, "a\r\nb\r\nc"},
        {"CLSID = {K}\r\n", true, ""},
        {"CLSID = {K}\r\nMa\xDF\r\n", false, ""},  // Windows-1252: the line road decodes it
    };
    for (const Case &c : cases) {
        QByteArray content;
        EXPECT_EQ(AddInDocFormat::TakeUtf8Content(c.file, &content), c.taken) << c.file.toStdString();
        EXPECT_EQ(content, c.content) << c.file.toStdString();
    }
}

TEST(AddInDocFormat, BinaryHeadersOfEveryEncodingAndDamagedLengths)
{
    const QByteArray kind = kKind.toLatin1();
    QByteArray wide;
    for (char ch : kind)
        wide.append(ch).append('\0');
    // size is the length of the whole header, so the content begins there. The short form has one
    // type and one length byte, 2 + 38 = 40; the long form has four length bytes, 5 + 38 = 43. The
    // wide form counts characters of two bytes, hence 5 + 76 for a length of 38, and the same
    // length over just 38 bytes is refused. The 300 bytes are really there, so that case meets a
    // limit on the length itself, not the end of the file.
    struct Case {
        const char *name;
        QByteArray file;
        bool ok;
        qsizetype size;
    } cases[] = {
        {"short", AddInDocFormat::BinaryHeader(kKind) + "DATA", true, 40},
        {"long", longHeader(12, 38, kind) + "DATA", true, 43},
        {"wide", longHeader(18, 38, wide) + "DATA", true, 5 + 76},
        {"utf8", longHeader(20, 38, kind) + "DATA", true, 43},
        {"length past the file", longHeader(12, 200, kind), false, 0},
        {"two billion", longHeader(20, 0x7FFFFFFF, kind), false, 0},
        {"above the longest kind", longHeader(12, 300, QByteArray(300, 'x')), false, 0},
        {"wide length past the file", longHeader(18, 38, kind), false, 0},
        {"cut length", QByteArray("\x0C\x26\x00", 3), false, 0},
        {"unknown type", QByteArray("\x07\x01x", 3), false, 0},
        {"short past the file", QByteArray("\x06\x30{6A0D", 7), false, 0},
        {"empty", QByteArray(), false, 0},
    };
    for (const Case &c : cases) {
        qsizetype size = 0;
        QString read;
        EXPECT_EQ(AddInDocFormat::ReadBinaryHeader(c.file, &size, &read), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(size, c.size) << c.name;
            EXPECT_EQ(read, kKind) << c.name;
        }
    }
}

TEST(AddInDocFormat, ByteOrderMarkOnlyForNonAsciiUtf8)
{
    const QByteArray line = "CLSID = " + kKind.toLatin1() + "\r\n";
    EXPECT_EQ(AddInDocFormat::TextHeader("plain text", kKind), line);
    EXPECT_EQ(AddInDocFormat::TextHeader(QString::fromUtf8("Grüße").toUtf8(), kKind), "\xEF\xBB\xBF" + line);
    // FC cannot begin a UTF-8 sequence, so these bytes are in some other encoding and get no mark;
    // with one, a reader would take them for UTF-8. The literal is split because the e would
    // extend the DF escape.
    EXPECT_EQ(AddInDocFormat::TextHeader("Gr\xFC\xDF" "e", kKind), line);
}

TEST_F(AddInDocuments, TypesTakeTheirWindowFlagFromTheRegistry)
{
    TAddInDocTemplate *control = addType(false);
    EXPECT_TRUE(control->HasWindow());
    EXPECT_FALSE(control->HasDocument());
    EXPECT_EQ(control->ModuleName(), QStringLiteral("/opt/addin/libtool.so"));
    EXPECT_EQ(control->Cookie(), 7u);
    EXPECT_EQ(control->Type(), QStringLiteral("Tool"));
    TAddInDocTemplate *plain = addType(false, kPlainClass, ".mt2");
    EXPECT_FALSE(plain->HasWindow());
    const QString docString = kKind + QStringLiteral("\nX\nX\nX (*.x)\n.x\n\n\n\n\n\n\n\n");
    EXPECT_FALSE(docs->AddDocumentType(docString, {}, 1, false, {}));
    EXPECT_FALSE(docs->AddDocumentType(docString, QStringLiteral("not a guid"), 1, false, {}));
}

TEST_F(AddInDocuments, TextFilesReachTheControlWithoutTheirHeader)
{
    addType(false);
    // Left=5 and Top=6 go with the CLSID line as header, while "Left = 1" below the object line is
    // content and stays. The last line end is dropped on the way to the stream.
    TAddInDocument *doc = open(file("a.mtl", "CLSID = " + kKind.toLatin1() + "\r\nLeft=5\r\nTop=6\r\nobject P\r\nLeft = 1\r\nend\r\n"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(streamBytes(doc->GetVTStream()), "object P\r\nLeft = 1\r\nend");
    EXPECT_TRUE(warnings.isEmpty());

    // A file of no bytes is no document: open gives null and there is one warning, made of the
    // path, a blank line and the reason.
    EXPECT_FALSE(open(file("empty.mtl", "")));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(dir.filePath("empty.mtl") + "\n\n")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].endsWith("invalid format and cannot be opened."));
}

TEST_F(AddInDocuments, SavedFilesLoadBackExactly)
{
    // header is what must precede the content on disk, handedBack what the stream holds after
    // loading. The binary content starts with a zero byte and ends with CRLF, so treating it as
    // text or as lines would show.
    struct Case {
        bool binary;
        QByteArray content;
        QByteArray header;
        QByteArray handedBack;
    } cases[] = {
        {false, "line 1\r\nline 2", "CLSID = " + kKind.toLatin1() + "\r\n", "line 1\r\nline 2"},
        {false, QString::fromUtf8("Maß\r\nx").toUtf8(), "\xEF\xBB\xBF" "CLSID = " + kKind.toLatin1() + "\r\n",
         QString::fromUtf8("Maß\r\nx").toUtf8()},
        {true, QByteArray("\x00\x01\xFF\x06\r\n", 6), AddInDocFormat::BinaryHeader(kKind), QByteArray("\x00\x01\xFF\x06\r\n", 6)},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        // A fresh list per case, so that one type made here claims .mtl and back() below is the
        // one just added.
        docs = std::make_unique<TDocuments>();
        addType(c.binary);
        const QString path = dir.filePath(QStringLiteral("f%1.mtl").arg(n++));
        TAddInDocument *doc = qobject_cast<TAddInDocument *>(docs->Templates().back()->CreateNewDocument(docs.get()));
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Binary(), c.binary);
        EXPECT_FALSE(doc->SaveDocumentAs(path)) << "no window: nothing to save";
        TFakeControl control;
        control.saved = c.content;
        doc->SetActiveWindow(&control);
        ASSERT_TRUE(doc->SaveDocumentAs(path));
        EXPECT_EQ(readAll(path), c.header + c.content);
        // The document must let go of the control before the control leaves its scope. Then the
        // document itself is deleted, so that the open below reads the file instead of meeting a
        // document that already has this path.
        doc->SetActiveWindow(nullptr);
        delete doc;
        TAddInDocument *again = open(path);
        ASSERT_TRUE(again);
        EXPECT_EQ(streamBytes(again->GetVTStream()), c.handedBack);
    }
}

TEST_F(AddInDocuments, AWindowlessBinaryDocumentKeepsTheHeader)
{
    addType(true, kPlainClass);
    // With a window the binary header is cut off before the add-in sees the content; here the
    // stream gets the file byte for byte.
    const QByteArray bytes = AddInDocFormat::BinaryHeader(kKind) + "payload";
    TAddInDocument *doc = open(file("w.mtl", bytes));
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->IsWindowless());
    EXPECT_EQ(streamBytes(doc->GetVTStream()), bytes);
    EXPECT_FALSE(doc->GetToolObject());
}


TEST_F(AddInDocuments, SwitchingTheAddInOffTakesItsTypeOutUnlessADocumentStaysOpen)
{
    // Both types carry cookie 7. The one call with 7 below takes out the .mtl type alone: the
    // count drops by one and .mt2 is still found.
    addType(false);
    addType(false, kPlainClass, ".mt2");
    const size_t types = docs->Templates().size();
    EXPECT_FALSE(docs->OnDisconnectAddIn(8));  // no type holds that cookie
    EXPECT_EQ(docs->Templates().size(), types);

    // An open document of the type is closed first; the type goes with it.
    TAddInDocument *doc = open(file("a.mtl", "CLSID = " + kKind.toLatin1() + "\r\nobject P\r\nend\r\n"));
    ASSERT_TRUE(doc);
    EXPECT_TRUE(docs->OnDisconnectAddIn(7));
    EXPECT_EQ(docs->GetCount(), 0);
    EXPECT_EQ(docs->Templates().size(), types - 1);
    EXPECT_FALSE(docs->FindDocTemplateByFileExt(QStringLiteral(".mtl")));
    EXPECT_FALSE(docs->VTFilter().contains(QLatin1String(".mtl")));
    EXPECT_TRUE(docs->FindDocTemplateByFileExt(QStringLiteral(".mt2")));
}

namespace {

// A control that also has the host's tool interface; its answer to a load is set by the test.
class TReloadingControl : public TFakeControl, public IToolWindow
{
public:
    bool accept = true;
    int loads = 0, toolReloads = 0;
    bool OnLoad(IVTStream *stream) override
    {
        ++loads;
        TFakeControl::OnLoad(stream);
        return accept;
    }
    void Reload() override { ++toolReloads; }
};

// Windows make such controls; the classes asked for are noted.
void recordMadeControls(QStringList &made)
{
    // The list is captured by reference, so the test that owns it has to reset the factory before
    // the list goes out of scope.
    TWindow::SetControlFactory([&made](TWindow *owner, const QString &clsid) -> QWidget * {
        made << clsid;
        auto *control = new TReloadingControl;
        control->setParent(owner);
        return control;
    });
}

} // namespace

TEST_F(AddInDocuments, AChangedFileReloadsThroughTheContentStreamAndNamesARefusal)
{
    addType(false);
    TAddInDocument *doc = open(file("r.mtl", "CLSID = " + kKind.toLatin1() + "\r\nobject P\r\nend\r\n"));
    ASSERT_TRUE(doc);
    TWindows::Initialize();
    TReloadingControl *control = nullptr;
    TWindow::SetControlFactory([&](TWindow *owner, const QString &clsid) -> QWidget * {
        EXPECT_EQ(clsid, kWindowClass);
        control = new TReloadingControl;
        control->setParent(owner);
        return control;
    });
    {
        TWindow window;
        // Document first, kind second: when the control is made, the document is there to be
        // loaded, which gives the one load counted below.
        window.SetDocument(doc);
        window.SetObjectKind(kKind);
        ASSERT_TRUE(control);
        EXPECT_EQ(control->loads, 1);
        control->accept = false;
        // Raises the signal directly instead of changing the file on disk, so the test does not
        // depend on file watching.
        emit doc->reloaded();
        EXPECT_EQ(control->loads, 2);
        EXPECT_EQ(control->toolReloads, 0) << "an add-in document reloads only through its stream";
        // The refusal is the box's instruction, the file its text.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].Content, doc->FullName());
        EXPECT_EQ(boxes[0].Instruction, ZentGetResourceString(Window_ErrorLoadingDocument));
        EXPECT_TRUE(warnings.isEmpty());
        window.SetDocument(nullptr);
    }
    TWindow::SetControlFactory({});
    TWindows::Cleanup();
}

TEST_F(AddInDocuments, ALayoutSectionWithTheTextWindowKindBindsTheDocumentTypesControl)
{
    addType(false);
    const QString path = file("l.mtl", "CLSID = " + kKind.toLatin1() + "\r\nobject P\r\nend\r\n");
    TWindows::Initialize();
    QStringList made;
    recordMadeControls(made);
    TMemIniFile ini;
    // The section names a kind that isn't the document's; with a document already set, the
    // document's type wins. The window reports kKind, and a single control of kWindowClass is
    // made.
    ini.WriteString("Window1", "ObjectKind", "{80FDDCF6-A897-4A13-8893-1450FCB1754F}");
    ini.WriteString("Window1", "Style", "3");
    {
        // The document is the one the section's file opened.
        TWindow window;
        window.SetDocument(open(path));
        ASSERT_TRUE(window.Document());
        EXPECT_TRUE(window.LoadLayoutFromCustomIni(ini, nullptr, "Window1"));
        EXPECT_EQ(window.ObjectKind(), kKind);
        EXPECT_EQ(made, QStringList{kWindowClass});
        if (TDocument *doc = window.Document()) {
            window.SetDocument(nullptr);
            doc->Close(2);
        }
    }
    TWindow::SetControlFactory({});
    TWindows::Cleanup();
}

// The plotter's and the panel's document kinds are no control classes: asked
// for by their document kind, the window makes the type's window class; a
// kind on the list that no add-in type claims is still refused.
TEST_F(AddInDocuments, AnAddInDocumentKindOnTheBlacklistBindsItsWindowClass)
{
    const QString unclaimedKind = QStringLiteral("{2f2a1f0c-d8ae-4431-b845-56ae4626c053}");
    const QString panelKind = QStringLiteral("{DFAFFAC0-2F50-428E-824C-B97089CD5F3F}");
    ASSERT_TRUE(TWindow::IsCLSIDOnBlacklist(panelKind));
    TDocuments::Initialize();
    TDocuments *global = TDocuments::Instance();
    // Registered on the global instance and not in docs: the first window below has no document
    // that could lead it to a list.
    ASSERT_TRUE(global->AddDocumentType(
        panelKind + QStringLiteral("\nPanel\nPanel file\nPanel files (*.ipx)\n.ipx\nPanel file (*.ipx)\n.ipx\n\n\n\n\n\n"),
        kWindowClass, 7, false, kWindowClass));
    const QString path = file("p.ipx", "CLSID = " + panelKind.toLatin1() + "\r\nobject P\r\nend\r\n");
    TWindows::Initialize();
    QStringList made;
    recordMadeControls(made);
    {
        TWindow window;  // IVTWindows.Add with the document kind
        // Lower case on purpose: the kind is matched whatever its case, and the window keeps the
        // spelling it was asked for. The layout road below reports the type's own spelling.
        window.SetObjectKind(panelKind.toLower());
        EXPECT_EQ(window.ObjectKind(), panelKind.toLower());
    }
    {
        TWindow window;  // an old layout entry that names the text window
        TMemIniFile ini;
        ini.WriteString("Window1", "ObjectKind", "{80FDDCF6-A897-4A13-8893-1450FCB1754F}");
        ini.WriteString("Window1", "Style", "3");
        window.SetDocument(global->DoFileOpen(path, false));
        ASSERT_TRUE(window.Document());
        EXPECT_TRUE(window.LoadLayoutFromCustomIni(ini, nullptr, "Window1"));
        EXPECT_EQ(window.ObjectKind(), panelKind);
        if (TDocument *doc = window.Document()) {
            window.SetDocument(nullptr);
            doc->Close(2);
        }
    }
    EXPECT_EQ(made, (QStringList{kWindowClass, kWindowClass}));
    TWindow unclaimed;
    EXPECT_THROW(unclaimed.SetObjectKind(unclaimedKind), std::runtime_error);
    TWindow::SetControlFactory({});
    TWindows::Cleanup();
    TDocuments::Cleanup();
}

// A file that cannot be written (a full disk, a folder that is no folder)
// is reported with the file and the system's reason, the document keeps its
// name and the old file, and automation's save of an unmodified document
// answers the failure rather than success.
TEST_F(AddInDocuments, AFailedSaveNamesTheFileAndTheReasonAndAnswersAFailure)
{
    addType(false);
    const QString old = file("old.mtl", "CLSID = " + kKind.toLatin1() + "\r\nold");
    TAddInDocument *doc = open(old);
    ASSERT_TRUE(doc);
    TFakeControl control;
    // The header takes 8 + 38 + 2 = 48 bytes and would fit under the limit of 100; the 4000 bytes
    // of content break it.
    control.saved = QByteArray(4000, 'x');
    doc->SetActiveWindow(&control);
    // Hides the fixture's list of the same name. The new presenter captures it by reference, so
    // the previous one has to be back before this function ends.
    QStringList boxes;
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r.Instruction + QLatin1Char('|') + r.Content;
        return int(mrOk);
    });
    // Each case has the target, the file size limit during the saves and the errno whose text the
    // message must hold. In the last one "plain" is an ordinary file, so a path below it gives
    // ENOTDIR without a limit.
    struct Case {
        QString target;
        rlim_t sizeLimit;
        int error;
    } cases[] = {
        {old, 100, EFBIG},
        {dir.filePath("elsewhere.mtl"), 100, EFBIG},
        {file("plain", "") + "/inside.mtl", RLIM_INFINITY, ENOTDIR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        boxes.clear();
        TSaveStatus status;
        bool saved;
        {
            const TFileSizeLimit limit(c.sizeLimit);
            saved = doc->SaveDocumentAs(c.target);
            status = doc->Save(c.target, false);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(status, ssCanceled) << "the document was unmodified; the write failed all the same";
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_TRUE(boxes[0].contains(c.target)) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(QString::fromLocal8Bit(std::strerror(c.error)))) << boxes[0].toStdString();
        EXPECT_EQ(doc->FullName(), old);
        // The first case writes onto this very file, so a save that began by truncating it would
        // fail here.
        EXPECT_EQ(readAll(old), "CLSID = " + kKind.toLatin1() + "\r\nold");
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere.mtl")));
    }
    // Hidden files are listed too, as a temporary file may have a name with a leading dot. "plain"
    // is the file made for the last case.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.mtl", "plain"}))
        << "no temporary file stays";
    SetMessageBoxPresenter(previous);
    doc->SetActiveWindow(nullptr);
}
