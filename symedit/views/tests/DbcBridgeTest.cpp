#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/model/ModelUi.h"
#include "symedit/model/SymEditTexts.h"

#include "mivosym/automation/MivoSymIntf.h"
#include "platform/com/TypeLibRegistration.h"
#include "typelibs/DbcAddIn6.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QDir>
#include <dlfcn.h>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace symedit {
namespace {

// An editor folder beside a main program registered there (or elsewhere).
// Each test starts with neither the main program nor the add-in registered:
// an earlier test's registrations would point into its folders, gone now.
struct DbcBridge : ::testing::Test
{
    QTemporaryDir editor;
    QTemporaryDir elsewhere;
    DbcBridge()
    {
        UnregisterTypeLib(Veltrix6TypeLib());
        UnregisterTypeLib(DbcAddIn6TypeLib());
    }
    // Puts an empty program file into the folder and registers either that file or one elsewhere.
    // A failed ASSERT in here leaves only this function, not the calling test.
    void mainProgram(const QString &folder, bool registerHere)
    {
        QFile f(QDir(folder).filePath("Veltrix"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const QString registered = registerHere ? f.fileName() : QDir(elsewhere.path()).filePath("Veltrix");
        // The other file is really created, so a refusal comes from its folder and not from a
        // registration that points nowhere.
        if (!registerHere) {
            QFile other(registered);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(RegisterTypeLib(Veltrix6TypeLib(), registered));
    }
    // Writes a file with one message, Engine, and one 16-bit signal. It returns a value, so it
    // must use EXPECT, as ASSERT works only in void functions. The file is flushed and closed when
    // f goes out of scope.
    QString dbcFile()
    {
        const QString path = QDir(editor.path()).filePath("bus.dbc");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("VERSION \"\"\n\nNS_ :\n\nBS_:\n\nBU_: ECU\n\nBO_ 256 Engine: 8 ECU\n"
                " SG_ Speed : 0|16@1+ (1,0) [0|65535] \"rpm\" ECU\n");
        return path;
    }
};

TEST_F(DbcBridge, WithoutTheMainProgramTheAddInIsNotUsed)
{
    TIInterfaceHelper helper(false, QStringLiteral(MIVOSYM_SERVER_MODULE), editor.path());
    EXPECT_EQ(helper.MainProgramVersion(), -1);
    EXPECT_EQ(helper.GetUsedCANdbVersion(), -1);
    ComPtr<ISymbols> lib;
    QString error;
    // Without an add-in the import counts as cancelled and gives no text, while opening a named
    // file below fails with a message.
    EXPECT_EQ(helper.ImportCANdb(false, lib, error), resCanceled);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(helper.OpenCANdb(dbcFile(), false, lib, error));
    EXPECT_EQ(error, ZentGetResourceString(SYMObj_ErrCANdbNotInstalled));
}

TEST_F(DbcBridge, AMainProgramRegisteredElsewhereIsNotOurs)
{
    mainProgram(editor.path(), false);
    // The add-in is properly registered, so the main program's foreign location is the only reason
    // left for the refusal.
    ASSERT_TRUE(RegisterTypeLib(DbcAddIn6TypeLib(), QStringLiteral(DBC_ADDIN_MODULE)));
    TIInterfaceHelper helper(false, QStringLiteral(MIVOSYM_SERVER_MODULE), editor.path());
    EXPECT_EQ(helper.MainProgramVersion(), -1);
    QString path;
    EXPECT_FALSE(helper.GetRegisteredCANdbPath(path));
}

TEST_F(DbcBridge, MissingAddInFileIsNotInstalled)
{
    mainProgram(editor.path(), true);
    // Nothing was put at this path: the main program is found as version 6, but a registration
    // without its file does not count as an add-in.
    ASSERT_TRUE(RegisterTypeLib(DbcAddIn6TypeLib(), QDir(editor.path()).filePath("DbcAddIn.so")));
    TIInterfaceHelper helper(false, QStringLiteral(MIVOSYM_SERVER_MODULE), editor.path());
    EXPECT_EQ(helper.MainProgramVersion(), 6);
    EXPECT_EQ(helper.GetUsedCANdbVersion(), -1);
    ComPtr<IDispatch> object;
    QString error;
    EXPECT_FALSE(helper.GetICANdbFileObject(object, error));
    EXPECT_EQ(error, ZentGetResourceString(SYMObj_ErrCANdbNotInstalled));
}

// The real add-in, found through its registration and loaded by its absolute path. It makes
// its symbols objects from the registered class when no library lies beside the program.
TEST_F(DbcBridge, OpeningADbcFileThroughTheRegisteredAddIn)
{
    // RTLD_NOW resolves all functions at load, so a missing one fails here and not in the middle
    // of an import. RTLD_LOCAL keeps the module's symbols from libraries loaded later.
    void *symbolsServer = dlopen(MIVOSYM_SERVER_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(symbolsServer, nullptr);
    using TRegister = HRESULT (*)();
    // DllRegisterServer is the usual COM entry point for self-registration. It has to run before
    // symbols objects are asked for, since they are made from the registered class.
    auto registerServer = reinterpret_cast<TRegister>(dlsym(symbolsServer, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_TRUE(SUCCEEDED(registerServer()));
    mainProgram(editor.path(), true);
    ASSERT_TRUE(RegisterTypeLib(DbcAddIn6TypeLib(), QStringLiteral(DBC_ADDIN_MODULE)));
    TIInterfaceHelper helper(false, QStringLiteral(MIVOSYM_SERVER_MODULE), editor.path());
    ASSERT_EQ(helper.GetUsedCANdbVersion(), 6);
    ComPtr<ISymbols> lib;
    QString error;
    ASSERT_TRUE(helper.OpenCANdb(dbcFile(), false, lib, error)) << error.toStdString();
    ASSERT_TRUE(lib);
    ASSERT_EQ(lib->GetSymbolCount(), 1);
    // The COM interface counts symbols from 1, whereas the model below counts from 0.
    EXPECT_EQ(lib->GetSymbol(1)->GetName(), "Engine");

    TAppSymbols model;
    // Messages end up in LastMessage instead of a dialog, so the test can read them and nothing
    // waits for a user.
    TSilentModelUi ui;
    model.SetUi(&ui);
    model.SetInterfaceHelper(&helper);
    // The model gets its library objects from this factory; here the helper makes them.
    model.SetLibraryFactory([&](ComPtr<ISymbols> &l, QString &e) { return helper.GetISymbolsObject(l, e); });
    ASSERT_TRUE(model.OldImportDBCFileEx(dbcFile())) << ui.LastMessage.toStdString();
    ASSERT_EQ(model.Count(), 1);
    EXPECT_EQ(model.GetSymbol(0)->Name(), "Engine");
    // A missing file makes the import return false, and the message names the file.
    EXPECT_FALSE(model.OldImportDBCFileEx(QDir(editor.path()).filePath("missing.dbc")));
    EXPECT_TRUE(ui.LastMessage.contains("missing.dbc")) << ui.LastMessage.toStdString();

    // Copied as the document: a file without messages opens, empty.
    const QString empty = QDir(editor.path()).filePath("empty.dbc");
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VERSION \"\"\n\nNS_ :\n\nBS_:\n\nBU_: ECU\n");
    // Closed before the import, since text still in the buffer would not be in the file.
    f.close();
    // A fresh model, so that a count of 0 is not mixed up with the Engine symbol imported above.
    TAppSymbols copy;
    copy.SetUi(&ui);
    copy.SetInterfaceHelper(&helper);
    copy.SetLibraryFactory([&](ComPtr<ISymbols> &l, QString &e) { return helper.GetISymbolsObject(l, e); });
    EXPECT_TRUE(copy.OldImportDBCFileEx(empty)) << ui.LastMessage.toStdString();
    EXPECT_EQ(copy.Count(), 0);
}

// A fresh installation: the main program has never run, so neither it nor its add-ins are
// registered; the add-in lies where the installation puts it, or is registered later on.
TEST_F(DbcBridge, AFreshInstallationFindsItsAddIn)
{
    void *symbolsServer = dlopen(MIVOSYM_SERVER_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(symbolsServer, nullptr);
    auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(symbolsServer, "DllRegisterServer"));
    ASSERT_TRUE(registerServer && SUCCEEDED(registerServer()));
    // Opening for writing creates the empty file, and the temporary closes it at the end of the
    // statement. It is not registered: here its presence in the folder is enough.
    QFile(QDir(editor.path()).filePath("Veltrix")).open(QIODevice::WriteOnly);
    // The folder must come first, because QFile::copy() does not create it.
    ASSERT_TRUE(QDir(editor.path()).mkdir("AddIns"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DBC_ADDIN_MODULE), QDir(editor.path()).filePath("AddIns/DbcAddIn.so")));
    TIInterfaceHelper helper(false, QStringLiteral(MIVOSYM_SERVER_MODULE), editor.path());
    // Version 6 is found by the file's place alone, as the add-in has no registration in this
    // test.
    ASSERT_EQ(helper.GetUsedCANdbVersion(), 6);
    ComPtr<ISymbols> lib;
    QString error;
    ASSERT_TRUE(helper.OpenCANdb(dbcFile(), false, lib, error)) << error.toStdString();
    EXPECT_EQ(lib->GetSymbolCount(), 1);
}

TEST_F(DbcBridge, AnAddInRegisteredLaterIsSeenWithoutARestart)
{
    QFile(QDir(editor.path()).filePath("Veltrix")).open(QIODevice::WriteOnly);
    TIInterfaceHelper helper(false, QStringLiteral(MIVOSYM_SERVER_MODULE), editor.path());
    // The same helper is asked again after the registration below and then answers 6, so a
    // negative answer must not be kept.
    EXPECT_EQ(helper.GetUsedCANdbVersion(), -1);
    ComPtr<IDispatch> object;
    QString error;
    EXPECT_FALSE(helper.GetICANdbTranslateObject(object, error));
    EXPECT_EQ(error, ZentGetResourceString(SYMObj_ErrCANdbNotInstalled));
    ASSERT_TRUE(RegisterTypeLib(DbcAddIn6TypeLib(), QStringLiteral(DBC_ADDIN_MODULE)));
    EXPECT_EQ(helper.GetUsedCANdbVersion(), 6);
    EXPECT_TRUE(helper.GetICANdbTranslateObject(object, error)) << error.toStdString();
}

// The add-in's dialog cannot run here: a stand-in translate object answers for it.
struct FakeDbc : DbcBridge
{
    // A pointer, so that the helper can be built in SetUp() once the program file and the
    // registrations are there.
    std::unique_ptr<TIInterfaceHelper> helper;
    TAppSymbols model;
    TSilentModelUi ui;
    // Done here and not in a constructor, where ASSERT cannot be used; a fatal failure in SetUp()
    // also keeps the test body from running.
    void SetUp() override
    {
        void *symbolsServer = dlopen(MIVOSYM_SERVER_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(symbolsServer, nullptr);
        auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(symbolsServer, "DllRegisterServer"));
        ASSERT_TRUE(registerServer && SUCCEEDED(registerServer()));
        mainProgram(editor.path(), true);
        ASSERT_TRUE(RegisterTypeLib(DbcAddIn6TypeLib(), QStringLiteral(FAKE_DBC_ADDIN)));
        helper = std::make_unique<TIInterfaceHelper>(false, QStringLiteral(MIVOSYM_SERVER_MODULE), editor.path());
        model.SetUi(&ui);
        model.SetInterfaceHelper(helper.get());
        model.SetLibraryFactory([this](ComPtr<ISymbols> &l, QString &e) { return helper->GetISymbolsObject(l, e); });
    }
};

TEST_F(FakeDbc, ImportAnsweredOkCancelledAndRaising)
{
    std::vector<TConflict> conflicts;
    qputenv("FAKE_DBC_IMPORT", "ok");
    // Must precede the import, as the flags passed to the add-in depend on it.
    model.SetJ1939Support(true);
    ASSERT_TRUE(model.OldImportDBCFile(true, conflicts)) << ui.LastMessage.toStdString();
    EXPECT_EQ(qgetenv("FAKE_DBC_FLAGS"), "161");             // 0xA1: J1939 groups let through
    ASSERT_EQ(model.Count(), 1);
    EXPECT_EQ(model.GetSymbol(0)->Name(), "FromDbc");

    qputenv("FAKE_DBC_IMPORT", "cancel");
    // Emptied first, so that a text left by an earlier call cannot pass for one from the cancel.
    ui.LastMessage.clear();
    EXPECT_FALSE(model.OldImportDBCFile(true, conflicts));
    EXPECT_TRUE(ui.LastMessage.isEmpty());                    // a cancel is no error
    ComPtr<ISymbols> lib;
    QString error;
    EXPECT_EQ(helper->ImportCANdb(false, lib, error), resCanceled);
    EXPECT_TRUE(error.isEmpty());

    qputenv("FAKE_DBC_IMPORT", "raise");
    // An exception in the add-in comes back as a result code, with its own message kept inside the
    // error text.
    EXPECT_EQ(helper->ImportCANdb(false, lib, error), resError);
    EXPECT_TRUE(error.startsWith("Unhandled exception is occured."));
    EXPECT_TRUE(error.contains("The DBC window could not be created.")) << error.toStdString();
    EXPECT_FALSE(model.OldImportDBCFile(true, conflicts));    // shown, nothing raised into the window
    EXPECT_EQ(ui.LastMessage, error);
    // Neither the cancelled nor the failed import touched the symbol from the first one.
    EXPECT_EQ(model.Count(), 1);
}

TEST_F(FakeDbc, AFileObjectTheAddInLacksIsReported)
{
    ComPtr<IDispatch> object;
    QString error;
    EXPECT_FALSE(helper->GetICANdbFileObject(object, error));
    // The add-in is present, so the error is the failure text with its version, 6, and not the one
    // for a missing installation.
    EXPECT_EQ(error, ZentFormat(SYMObj_ErrCANdbFailed, {6}));
    ComPtr<ISymbols> lib;
    EXPECT_FALSE(helper->OpenCANdb("/x.dbc", false, lib, error));
}

} // namespace
} // namespace symedit
