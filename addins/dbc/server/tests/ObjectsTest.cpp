// The add-in's objects in process: the symbol editor's file and translation
// objects over the real symbols library, and the add-in object's document
// type and its answer to a host of another version.
#include "addins/dbc/server/CANdbFile.h"
#include "addins/dbc/server/CANdbImport.h"
#include "addins/dbc/server/CANdbTranslate.h"
#include "addins/dbc/server/ProjectCopy.h"
#include "addins/dbc/server/SymbolsSource.h"
#include "addins/dbc/server/VTAddIn.h"
#include "addins/dbc/ui/CANdbForm.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "mivosym/automation/SymbolsAutomation.h"
#include "addins/dbc/ui/DbcAddInTexts.h"
#include "common/ZentLanguage.h"
#include "platform/com/ComObject.h"
#include "platform/com/OleException.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/ServerModules.h"
#include "tests/support/MemoryStream.h"
#include "platform/registry/Registry.h"
#include "packages/dialogs/tests/FakeHost.h"

#include <QDir>

#include <cstring>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kJ1939 =
    "BU_: N1\n"
    "BA_DEF_ \"ProtocolType\" STRING ;\nBA_ \"ProtocolType\" \"J1939\";\n"
    "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\";\n"
    "BO_ 100 Plain: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1\n"
    "BO_ 2566844705 Long: 20 N1\n SG_ B : 0|8@1+ (1,0) [0|0] \"\" N1\n"
    "BA_ \"VFrameFormat\" BO_ 2566844705 3;\n";

template <class T> T *made()
{
    auto *object = new T;
    object->Initialize();
    return object;
}

struct DbcObjects : ::testing::Test
{
    QTemporaryDir dir;
    QStringList boxes;
    void SetUp() override
    {
        dbcaddin::SetSymbolsLibraryPath(QStringLiteral(MIVOSYM_MODULE));
        dbcaddin::SetMessagePresenter([this](dbcaddin::TMsgKind, const QString &, const QString &text, int) {
            boxes << text;
            return int(dbcaddin::idOK);
        });
    }
    void TearDown() override
    {
        dbcaddin::SetMessagePresenter({});
        TCANdbTranslate::SetDialogRunner({});
    }
    QString file(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static int count(const ComPtr<IDispatch> &symbols)
    {
        ComPtr<ISymbols> s = symbols ? symbols.as<ISymbols>() : ComPtr<ISymbols>();
        return s ? s->GetSymbolCount() : -1;
    }
};

} // namespace

TEST_F(DbcObjects, OpenFileOfGoodMissingAndBrokenFiles)
{
    ComPtr<ICANdbFile> doc(static_cast<ICANdbFile *>(made<TCANdbFile>()));
    const ComPtr<IDispatch> good = doc->OpenFileEx(file("good.dbc", kJ1939), DbcAddIn6::J1939Flags);
    EXPECT_EQ(count(good), 2);
    EXPECT_FALSE(doc->IsLoading());
    // A missing file: the object as it stands, no failure.
    EXPECT_EQ(count(doc->OpenFile(dir.filePath("gone.dbc"))), 2);
    // A broken one fails with the place of the error instead of handing out a part.
    try {
        doc->OpenFile(file("broken.dbc", "BU_: N1\nBO_ 1 A: 8 N1\nCM_ BO_ 1 \"never closed;\n"));
        ADD_FAILURE() << "no failure";
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), E_FAIL);
        EXPECT_TRUE(e.message().startsWith(QLatin1String("broken.dbc - Parsing Error!"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("on line 3"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("broken.dbc:3:11: "))) << e.message().toStdString();
    }
    int32_t status = 5;
    doc->QueryCommandStatus(1, status);
    EXPECT_EQ(status, 0) << "no project item to store the selection with";
}

TEST_F(DbcObjects, ImportLetsJ1939GroupsThroughOnlyWithAllThreeFlagBits)
{
    const QString path = file("j1939.dbc", kJ1939);
    // The presenter stands for the user: loads the file in the dialog and imports.
    TCANdbTranslate::SetDialogRunner([&](dbc::TDBCFile &model, TCANdbDialogKind kind, int32_t) {
        EXPECT_EQ(kind, TCANdbDialogKind::Import);
        model.LoadFromFile(path);
        model.SetSelectedSymbols(QStringLiteral("ALL"));
        return model.CopyImportSymbols();
    });
    for (const auto &[flags, symbols] : {std::pair {0xA1, 2}, std::pair {0x21, 1}, std::pair {0xFF, 2}}) {
        ComPtr<ICANdbTranslate> translate(static_cast<ICANdbTranslate *>(made<TCANdbTranslate>()));
        EXPECT_EQ(count(translate->ImportDBEx(0, flags)), symbols) << std::hex << flags;
    }
    TCANdbTranslate::SetDialogRunner([](dbc::TDBCFile &, TCANdbDialogKind, int32_t) { return false; });
    ComPtr<ICANdbTranslate> translate(static_cast<ICANdbTranslate *>(made<TCANdbTranslate>()));
    EXPECT_FALSE(translate->ImportDB(0)) << "a cancelled dialog gives no object";
}

TEST_F(DbcObjects, TheDialogSpeaksTheSymbolEditorsLanguage)
{
    QString shown;
    TCANdbTranslate::SetDialogRunner([&](dbc::TDBCFile &, TCANdbDialogKind, int32_t) {
        shown = ZentGetResourceString(dbcaddin::DlgCANdbForm_ButtonImport);
        return false;
    });
    for (const auto &[value, text] : {std::pair {7, "Importieren"}, std::pair {9, "Import"}, std::pair {3, "Import"}}) {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Zent\\Mivo Symbol Editor\\6.0\\General"), true));
        reg.WriteInteger(QStringLiteral("Language"), value);
        reg.CloseKey();
        ComPtr<ICANdbTranslate>(static_cast<ICANdbTranslate *>(made<TCANdbTranslate>()))->ImportDB(0);
        EXPECT_EQ(shown, QString::fromUtf8(text)) << value;
    }
    dbcaddin::ApplyDbcAddInLanguage(ZENT_LANGUAGE_ENGLISH);
}

// The symbol editor opens files with no host connected: a broken file's
// reason is in the editor's language, its reader's line as well as the title.
TEST_F(DbcObjects, ABrokenFileIsSaidInTheSymbolEditorsLanguage)
{
    const auto setLanguage = [](int value) {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Zent\\Mivo Symbol Editor\\6.0\\General"), true));
        reg.WriteInteger(QStringLiteral("Language"), value);
    };
    setLanguage(ZENT_LANGUAGE_GERMAN);
    ComPtr<ICANdbFile> doc(static_cast<ICANdbFile *>(made<TCANdbFile>()));
    QString message;
    try {
        doc->OpenFile(file("broken.dbc", "BU_: N1\nBO_ 1 A: 8 N1\nCM_ BO_ 1 \"never closed;\n"));
    } catch (const EOleSysError &e) {
        message = e.message();
    }
    setLanguage(ZENT_LANGUAGE_ENGLISH);
    dbcaddin::ApplyDbcAddInLanguage(ZENT_LANGUAGE_ENGLISH);
    EXPECT_TRUE(message.startsWith(QStringLiteral("broken.dbc - Parse-Fehler!"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Ung\u00fcltige Stringkonstante in Zeile 3"))) << message.toStdString();
}

TEST_F(DbcObjects, ExportNeedsASymbolsObjectAndWritesTheCoresBytes)
{
    int dialogs = 0;
    QByteArray written;
    TCANdbTranslate::SetDialogRunner([&](dbc::TDBCFile &model, TCANdbDialogKind kind, int32_t) {
        ++dialogs;
        EXPECT_EQ(kind, TCANdbDialogKind::Export);
        written = model.WriteToBytes();
        return true;
    });
    ComPtr<ICANdbTranslate> translate(static_cast<ICANdbTranslate *>(made<TCANdbTranslate>()));
    EXPECT_FALSE(translate->ExportDB(nullptr, 0));
    EXPECT_EQ(dialogs, 0);

    ComPtr<ICANdbFile> doc(static_cast<ICANdbFile *>(made<TCANdbFile>()));
    ComPtr<IDispatch> symbols = doc->OpenFile(file("plain.dbc", "BU_: N1\nBO_ 100 Plain: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1\n"));
    ASSERT_EQ(count(symbols), 1);
    EXPECT_TRUE(translate->ExportDB(symbols.get(), 0));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(written.contains("BO_ 100 Plain: 8")) << written.toStdString();
    EXPECT_TRUE(written.contains("SG_ A : 0|8@1+")) << written.toStdString();
}

TEST_F(DbcObjects, TheDocumentTypeHasTwelveFieldsAndOtherHostVersionsAreRefused)
{
    const QString docString = TVTAddIn::DocumentString();
    EXPECT_EQ(docString.count(QLatin1Char('\n')), 11);
    EXPECT_EQ(docString,
              QStringLiteral("{2F2A1F0C-D8AE-4431-B845-56AE4626C053}\nCANdb Import\nCANdb Network file\n"
                             "CANdb Network files (*.dbc)\n.dbc\n\n\n\n\n\n1\nCANdbImport"));
    // The host lists the type only with its icon, which it takes by number from the module.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/addins/DbcAddIn/%1.svg").arg(docString.section(u'\n', 10, 10))));
    for (const char *version : {"5.4.1", "7.0", ""}) {
        boxes.clear();
        TFakeApp app;
        app.f_Version = QString::fromLatin1(version);
        ComPtr<IVTExtensibility> addIn(static_cast<IVTExtensibility *>(made<TVTAddIn>()));
        EXPECT_FALSE(addIn->OnConnection(app.dispatch(), true, 3)) << version;
        EXPECT_EQ(boxes, QStringList {QStringLiteral("This CANdb-Import Add-in requires Veltrix Version 6!")}) << version;
    }
    EXPECT_THROW(ComPtr<IVTExtensibility>(static_cast<IVTExtensibility *>(made<TVTAddIn>()))->OnConnection(nullptr, true, 1),
                 EOleSysError);
}

TEST(DbcProjectCopy, TheSameFileIsLeftAloneAndAFailedCopyKeepsTheOldTarget)
{
    using dbcaddin::TCopyResult;
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("project"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QDir().mkpath(project);
    QDir().mkpath(outside);
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QString inProject = project + QStringLiteral("/net.dbc");
    const QString source = outside + QStringLiteral("/net.dbc");
    write(inProject, "OLD");
    write(source, "NEW");
    QString target, error;
    int asked = 0;
    const auto yes = [&](const QString &) { return ++asked, true; };
    const auto no = [&](const QString &) { return ++asked, false; };

    // The document already lies in the project folder (also by another path).
    EXPECT_EQ(dbcaddin::CopyIntoFolder(inProject, project, yes, target, error), TCopyResult::SameFile);
    EXPECT_EQ(dbcaddin::CopyIntoFolder(project + QStringLiteral("/../project/net.dbc"), project, yes, target, error),
              TCopyResult::SameFile);
    EXPECT_EQ(read(inProject), "OLD");
    EXPECT_EQ(asked, 0);

    EXPECT_EQ(dbcaddin::CopyIntoFolder(source, project, no, target, error), TCopyResult::Declined);
    EXPECT_EQ(read(inProject), "OLD");

    // A source that cannot be read: the old target stays whole.
    EXPECT_EQ(dbcaddin::CopyIntoFolder(outside + QStringLiteral("/gone/net.dbc"), project, yes, target, error),
              TCopyResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(inProject), "OLD");
    EXPECT_FALSE(QFileInfo::exists(inProject + QStringLiteral(".dbccopy~")));
    // A target folder that takes no new file (not for a superuser): the same.
    QFile::setPermissions(project, QFile::ReadOwner | QFile::ExeOwner);
    const bool readOnly = !QFile(project + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
    if (readOnly) {
        EXPECT_EQ(dbcaddin::CopyIntoFolder(source, project, yes, target, error), TCopyResult::Failed);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(read(inProject), "OLD");
    }
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(dbcaddin::CopyIntoFolder(source, project, yes, target, error), TCopyResult::Copied);
    EXPECT_EQ(target, inProject);
    EXPECT_EQ(read(inProject), "NEW");
    EXPECT_FALSE(QFileInfo::exists(inProject + QStringLiteral(".dbccopy~")));
    // A new file is copied without a question.
    asked = 0;
    write(outside + QStringLiteral("/other.dbc"), "OTHER");
    EXPECT_EQ(dbcaddin::CopyIntoFolder(outside + QStringLiteral("/other.dbc"), project, no, target, error), TCopyResult::Copied);
    EXPECT_EQ(asked, 0);
}

// Command status: the add-in's command (offset 0) is enabled and no other;
// with a DBC window active the question goes to that window, which answers
// alike; the document object's command 1 stores the selection and reports
// whether it could.
TEST_F(DbcObjects, CommandStatusTables)
{
    TFakeApp app;
    app.f_Version = QStringLiteral("6.0.3");
    ComPtr<IVTExtensibility> addIn(static_cast<IVTExtensibility *>(made<TVTAddIn>()));
    auto *vtAddIn = static_cast<TVTAddIn *>(addIn.get());
    const auto status = [&](int32_t offset) {
        VtCommandStatus s = VtCommandStatus(7);
        vtAddIn->QueryCommandStatus(offset, s);
        return int(s);
    };
    // Before connecting, and connected without an active window.
    EXPECT_EQ(status(0), 1);
    EXPECT_EQ(status(1), 0);
    addIn->OnConnection(app.dispatch(), true, 3);
    EXPECT_EQ(status(0), 1);
    EXPECT_EQ(status(2), 0);

    // A DBC window active: its control answers (1 for 0, else 0).
    auto *control = made<TCANdbImport>();
    ComPtr<ICANdbImport> controlRef(static_cast<ICANdbImport *>(control));
    TFakeWindow window;
    window.f_ObjectKind = CLSID_CANdbImport.toString();
    window.f_Object = ComPtr<IDispatch>(control->dispatch());
    app.f_ActiveWindow = ComPtr<IVTWindow>(static_cast<IVTWindow *>(&window));
    EXPECT_EQ(status(0), 1);
    EXPECT_EQ(status(5), 0);
    for (const auto &[id, want] : {std::pair {0, 1}, std::pair {1, 0}, std::pair {-1, 0}}) {
        int32_t s = 9;
        controlRef->QueryCommandStatus(id, s);
        EXPECT_EQ(s, want) << id;
    }
    app.f_ActiveWindow = {};
    addIn->OnDisconnection(true);

    // The document object without a project item cannot store: 0, for every id.
    ComPtr<ICANdbFile> doc(static_cast<ICANdbFile *>(made<TCANdbFile>()));
    for (int32_t id : {0, 1, 2}) {
        int32_t s = 9;
        doc->QueryCommandStatus(id, s);
        EXPECT_EQ(s, 0) << id;
    }
}

// SetDBCFileName takes ".dbc" names only (in any letter case); a missing
// one is named in the not-found box.
TEST_F(DbcObjects, SetDbcFileNameTakesDbcFilesOnly)
{
    auto *control = made<TCANdbImport>();
    ComPtr<ICANdbImport> ref(static_cast<ICANdbImport *>(control));
    const QString text = dir.filePath(QStringLiteral("gone.txt"));
    ref->SetDBCFileName(text);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(control->Form()->FileEdit()->text().isEmpty());
    const QString missing = dir.filePath(QStringLiteral("gone.DBC"));
    ref->SetDBCFileName(missing);
    EXPECT_EQ(boxes, QStringList {QStringLiteral("File ''%1'' not found!").arg(missing)});
    EXPECT_FALSE(ref->IsLoading());
}

// The symbols library is there but cannot be loaded: the registered class
// stands in (every import and export would fail without it), and the
// loader's reason is told once.
TEST_F(DbcObjects, AnUnloadableSymbolsLibraryFallsBackToTheRegisteredClassAndSaysWhy)
{
    QString error;
    DllGetClassObjectFunc entry = ServerModules::classObjectEntry(QStringLiteral(MIVOSYM_MODULE), &error);
    ASSERT_TRUE(entry) << error.toStdString();
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(entry(CLSID_Symbols, IID_IClassFactory, factory.putVoid()), S_OK);
    uint32_t cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_Symbols, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    const QString broken = file("MivoSym.so", "not a library");
    dbcaddin::SetSymbolsLibraryPath(broken);
    EXPECT_TRUE(dbcaddin::NewSymbolsObject());
    EXPECT_TRUE(dbcaddin::NewSymbolsObject());
    CoRevokeClassObject(cookie);
    dbcaddin::SetSymbolsLibraryPath(QStringLiteral(MIVOSYM_MODULE));
    ASSERT_EQ(boxes.size(), 1) << "said once";
    EXPECT_TRUE(boxes[0].startsWith(QLatin1String("Exception while TIInterfaceHelper.LoadInterface: LoadLibrary\n\n")))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(broken)) << boxes[0].toStdString();
}

// A file that stopped parsing before anything was read is no document: the
// host makes no empty window for it. One read in part is listed as far as it goes.
TEST_F(DbcObjects, ADocumentWithNothingReadRefusesTheLoad)
{
    for (const QByteArray &bytes : {kJ1939, QByteArray("BU_: N1\nBO_ 1 A: 8 N1\nCM_ BO_ 1 \"never closed;\n")}) {
        ComPtr<TCANdbFile> doc(made<TCANdbFile>());
        ComPtr<TMemoryStream> stream(new TMemoryStream);
        stream->bytes = bytes;
        EXPECT_TRUE(doc->OnLoad(stream.get())) << bytes.left(12).toStdString();
    }
    ComPtr<TCANdbFile> doc(made<TCANdbFile>());
    ComPtr<TMemoryStream> stream(new TMemoryStream);
    stream->bytes = QByteArray("\x00\x9F\xFF\x12\"\x01garbage\xFE", 13);
    try {
        doc->OnLoad(stream.get());
        ADD_FAILURE() << "a binary file loaded";
    } catch (const EOleSysError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("on line 1"))) << e.message().toStdString();
    }
}
