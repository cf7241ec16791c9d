/*
 * Runs the add-in list, its commands and its registry entries against a real test module loaded
 * into this process, and checks the state that a start, a switch or a failure leaves behind. The
 * fixture starts an application, sets up a temporary add-in folder and collects the messages
 * shown. A typical test goes through Initialize, some action and Cleanup; registry subkeys carry
 * the state from one Initialize to the next, and some tests write them directly to pose as an
 * earlier run. Environment variables choose how the module behaves, while its exported counters
 * tell what the host called.
 */
#include "common/vtcore/VTJ1939.h"
#include "platform/com/OleException.h"
#include "platform/com/TypeLib.h"
#include "platform/registry/Registry.h"
#include "platform/win/VersionInfo.h"
#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/InitAddInsDialog.h"
#include "veltrix/app/SplashScreen.h"
#include "platform/win/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

const QString kProgID = QStringLiteral("VTTestAddIn.VTAddIn");

// What the test add-in counted, through its own exports.
template <class R, class... A>
R addInCall(const char *name, A... args)
{
    // RTLD_NOLOAD gives a handle only if the module is in the process already, so asking for a
    // counter never loads it. Without the module or the export the answer is R(), for an int 0, so
    // a 0 can also mean that nobody was there to count.
    void *h = dlopen(TEST_ADDIN, RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return R();
    auto f = reinterpret_cast<R (*)(A...)>(dlsym(h, name));
    // dlopen took a reference of its own even with RTLD_NOLOAD, so it is given back here. The
    // function pointer stays good because whoever loaded the module still holds it.
    dlclose(h);
    return f ? f(args...) : R();
}

class AddInsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<TApplication>(TStartMode::Standalone);
        ASSERT_TRUE(m_app->Initialize());
        TApplication::SetShowMessage([this](TMsgKind, const QString &caption, const QString &text) {
            m_messages << caption + u'|' + text;
        });
        TAddIns::SetRegistrarPath(QStringLiteral(ADDIN_REGISTRAR));
        m_folder = m_dir.filePath(QStringLiteral("AddIns/"));
        QDir().mkpath(m_folder);
        TAddIns::SetAddInsFolder(m_folder);
        TAddIns::SetProgressPause(0);
        // The variables belong to the whole process, so one left by a test that stopped at an
        // ASSERT would steer the module in this one.
        qunsetenv("VELTRIX_TEST_ADDIN_MODE");
        qunsetenv("VELTRIX_TEST_ADDIN_IMAGES");
        // The module can still be loaded from an earlier test, with its counts; if it is not, the
        // call does nothing.
        addInCall<void>("TestAddInReset");
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        // Without the list key the next Initialize is a first start, which scans the folder. Tests
        // that want a later start write subkeys after this.
        reg.DeleteKey(TAddIns::kListKey);
    }
    void TearDown() override
    {
        // The add-ins are disconnected while the application still exists; m_app goes last.
        TAddIns::Cleanup();
        TAddIns::SetAddInsFolder(QString());
        TAddInCommands::SetCommandImageSize(16);
        TApplication::SetShowMessage(nullptr);
        m_app.reset();
    }
    // The module, as a link in the scanned folder.
    QString place(const char *name = "test_addin.so")
    {
        const QString link = m_folder + QString::fromLatin1(name);
        EXPECT_TRUE(QFile::link(QStringLiteral(TEST_ADDIN), link));
        return link;
    }
    static void writeSubKey(const QString &progId, const QString &state, const QString &file,
                            std::initializer_list<std::pair<const char *, const char *>> extra = {})
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(TAddIns::kListKey + u'\\' + progId, true));
        // The key's default value is the state, "1" for on and "0" for off. The name and
        // description written below are made up, so texts that come from the module can be told
        // apart from them.
        reg.WriteString(QString(), state);
        reg.WriteString(QStringLiteral("DisplayName"), progId + QStringLiteral(" name"));
        reg.WriteString(QStringLiteral("Description"), QStringLiteral("described"));
        reg.WriteString(QStringLiteral("Filename"), file);
        for (const auto &[name, value] : extra)
            reg.WriteString(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    // An absent key and an absent value both read as an empty string. A caller that has to tell
    // them apart passes exists, which reports on the key alone.
    static QString subKeyValue(const QString &progId, const char *name, bool *exists = nullptr)
    {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(HKEY_CURRENT_USER);
        const bool open = reg.OpenKeyReadOnly(TAddIns::kListKey + u'\\' + progId);
        if (exists)
            *exists = open;
        return open && reg.ValueExists(QString::fromLatin1(name)) ? reg.ReadString(QString::fromLatin1(name)) : QString();
    }
    // A first start: the module in the folder is registered and connected.
    TAddIn *startWithModule()
    {
        // The link has to be there before Initialize, which does the scan. The result is null when
        // nothing was registered, so a test can assert on it.
        place();
        TAddIns::Initialize();
        TAddIns *list = TAddIns::Instance();
        return list && list->Count() ? list->GetItem(0) : nullptr;
    }

    std::unique_ptr<TApplication> m_app;
    QTemporaryDir m_dir;
    QString m_folder;
    QStringList m_messages;
};

} // namespace

TEST_F(AddInsTest, AFirstStartScansRegistersConnectsAndDeletesCheckNew)
{
    // Skipped by name, and a file that is no module: the others go on.
    QFile::link(QStringLiteral(TEST_ADDIN), m_folder + QStringLiteral("Interop.Other.so"));
    QFile text(m_folder + QStringLiteral("broken.so"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no module");
    text.close();
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(TAddIns::kListKey, true));
        // The value asks for a scan. It must be gone once the scan is done, or later starts would
        // scan the folder again.
        reg.WriteInteger(QStringLiteral("CheckNew"), 1);
    }
    TAddIn *addIn = startWithModule();
    ASSERT_TRUE(addIn);
    // Three files lie in the folder: the one skipped by name, the broken one and the link from
    // startWithModule. One add-in and one message, about broken.so, are to come out of them.
    EXPECT_EQ(TAddIns::Instance()->Count(), 1);
    ASSERT_TRUE(addIn->IsConnected()) << qPrintable(addIn->FailureReason() + m_messages.join(u'\n'));
    EXPECT_EQ(addIn->ProgID(), kProgID);
    EXPECT_EQ(addIn->Name(), QStringLiteral("Test Add-In"));
    EXPECT_EQ(addIn->GetToolbarCaption(), QStringLiteral("Test"));
    EXPECT_EQ(addIn->Version(), QStringLiteral("6.3.2"));
    EXPECT_EQ(subKeyValue(kProgID, ""), QStringLiteral("1"));
    EXPECT_EQ(subKeyValue(kProgID, "DisplayName"), QStringLiteral("Test Add-In"));
    EXPECT_EQ(QFileInfo(subKeyValue(kProgID, "Filename")).canonicalFilePath(), QFileInfo(QStringLiteral(TEST_ADDIN)).canonicalFilePath());
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKeyReadOnly(TAddIns::kListKey));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("CheckNew")));
    ASSERT_EQ(m_messages.size(), 1) << qPrintable(m_messages.join(u'\n'));
    EXPECT_TRUE(m_messages[0].contains(QLatin1String("broken.so")));

    // Commands: four fields, one field; toolbar with a group break; ten images of a 160 x 16 strip.
    TAddInAction *first = TAddInCommands::Find(QStringLiteral("testfirst"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(), QStringLiteral("First"));
    EXPECT_EQ(first->toolTip(), QStringLiteral("Runs the first"));
    EXPECT_EQ(first->statusTip(), QStringLiteral("Long help of the first"));
    EXPECT_TRUE(TAddInCommands::Find(QStringLiteral("TestSecond"))->text().isEmpty() ||
                TAddInCommands::Find(QStringLiteral("TestSecond"))->text() == QStringLiteral("TestSecond"));
    const QList<TAddInAction *> toolbar = TAddInCommands::ToolbarActions(addIn->Cookie());
    ASSERT_EQ(toolbar.size(), 2);
    EXPECT_FALSE(toolbar[0]->beginsGroup());
    EXPECT_TRUE(toolbar[1]->beginsGroup());
    const QList<QImage> images = TAddInCommands::Images(addIn->Cookie());
    // The strip is cut by its height: 160 / 16 = 10 images of 16 x 16.
    ASSERT_EQ(images.size(), 10);
    EXPECT_EQ(images[0].size(), QSize(16, 16));
    EXPECT_FALSE(first->icon().isNull());
    EXPECT_TRUE(TAddIns::Instance()->GetTypeLibConstants().contains(QLatin1String("const testRed=1")));
    // A VBS macro run gets the connected add-in's library.
    const std::vector<const TypeLib *> libs = TAddIns::Instance()->ScriptTypeLibraries();
    ASSERT_EQ(libs.size(), 1u);
    EXPECT_EQ(libs[0]->libid(), GUID::parse("{1F0C9A4E-3B2D-4C5E-8F71-A6B9D0E2C3F4}"));

    // Registering the same module again warns and adds nothing.
    m_messages.clear();
    EXPECT_FALSE(TAddIns::Instance()->RegisterAddIn(m_folder + QStringLiteral("test_addin.so"), true));
    EXPECT_EQ(TAddIns::Instance()->Count(), 1);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(QLatin1String("registered already")));

    // The program's end disconnects with last time false.
    TAddIns::Cleanup();
    // The argument picks the counter by the last-time flag: 0 for the program's end, 1 for
    // switching off. The count of 1 also shows that the module is still loaded after Cleanup, as
    // addInCall would answer 0 otherwise.
    EXPECT_EQ(addInCall<int>("TestAddInDisconnects", 0), 1);
    EXPECT_EQ(addInCall<int>("TestAddInDisconnects", 1), 0);
    EXPECT_FALSE(TAddInCommands::Find(QStringLiteral("TestFirst")));
}

TEST_F(AddInsTest, ALaterStartConnectsFromTheSubkeysWithoutScanning)
{
    startWithModule();
    TAddIns::Cleanup();
    // A module placed since is not looked at without "CheckNew".
    writeSubKey(QStringLiteral("Other.VTAddIn"), QStringLiteral("0"), QStringLiteral("/nowhere/other.so"));
    QFile::link(QStringLiteral(TEST_ADDIN), m_folder + QStringLiteral("second.so"));
    TAddIns::Initialize();
    TAddIns *list = TAddIns::Instance();
    ASSERT_EQ(list->Count(), 2);
    TAddIn *addIn = list->GetItem(list->FindAddInIndex(kProgID));
    ASSERT_TRUE(addIn);
    EXPECT_TRUE(addIn->IsConnected());
    EXPECT_FALSE(addIn->FirstTime());

    // Item: a 1-based position, a name, a variant holding text; 0 and Count + 1 give nothing.
    EXPECT_EQ(list->Item(Variant(int32_t(1))).get(), static_cast<IVTAddIn *>(list->GetItem(0)));
    EXPECT_EQ(list->Item(Variant(int16_t(2))).get(), static_cast<IVTAddIn *>(list->GetItem(1)));
    EXPECT_EQ(list->Item(Variant(QStringLiteral("test add-in"))).get(), static_cast<IVTAddIn *>(addIn));
    EXPECT_FALSE(list->Item(Variant(int32_t(0))));
    EXPECT_FALSE(list->Item(Variant(int32_t(list->Count() + 1))));
    // Text that holds a valid position counts as one, so "2" below gives the second add-in; "0"
    // lies outside the range, and no add-in has that name either.
    Variant zero(QStringLiteral("0"));
    EXPECT_FALSE(list->Item(Variant::byRef(&zero)));  // looked up as the name "0"
    Variant two(QStringLiteral("2"));
    EXPECT_EQ(list->Item(Variant::byRef(&two)).get(), static_cast<IVTAddIn *>(list->GetItem(1)));

    // Cookies: the smallest that no add-in holds.
    const int32_t before = list->NextFreeCookie();
    // Two add-ins hold 1 and 2, so 3 is next. Moving one of them to 7 opens a gap, and the gap is
    // handed out before 3.
    EXPECT_EQ(before, 3);
    TAddIn *other = list->GetItem(list->FindAddInIndex(QStringLiteral("Other.VTAddIn")));
    const int32_t freed = other->Cookie();
    other->SetCookie(7);
    EXPECT_EQ(list->NextFreeCookie(), freed);

    // A deleted module: a warning naming the file, its subkey goes, the others stay.
    m_messages.clear();
    QFile::remove(m_folder + QStringLiteral("second.so"));
    // This folder was never made, so no new module can be found and the call is left with dropping
    // entries whose file is gone.
    list->UpdateAddIns(m_dir.filePath(QStringLiteral("empty")), true, false);
    EXPECT_EQ(list->Count(), 1);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(QLatin1String("/nowhere/other.so")));
    // Starts true, so the check below passes only if the lookup really answered false.
    bool exists = true;
    subKeyValue(QStringLiteral("Other.VTAddIn"), "", &exists);
    EXPECT_FALSE(exists);
    EXPECT_TRUE(addIn->IsConnected());
}

// The list speaks the program's language, whatever language the add-in was
// registered in: its name and description come from the module.
TEST_F(AddInsTest, NamesAndDescriptionsAreInTheProgramsLanguage)
{
    ASSERT_TRUE(startWithModule());
    TAddIns::Cleanup();
    // Overwrites the stored name with "VTTestAddIn.VTAddIn name" and the description with
    // "described", texts that must not show up in the list.
    writeSubKey(kProgID, QStringLiteral("1"), m_folder + QStringLiteral("test_addin.so"));
    for (const auto &[language, name] : {std::pair{"deu", "Test-Add-In"}, std::pair{"enu", "Test Add-In"}}) {
        {
            TRegistry reg;
            ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General"), true));
            // The language is written before Initialize, and Cleanup ends the round, so each round
            // reads the module's texts anew.
            reg.WriteString(QStringLiteral("Language"), QLatin1String(language));
        }
        TAddIns::Initialize();
        TAddIn *addIn = TAddIns::Instance()->GetItem(TAddIns::Instance()->FindAddInIndex(kProgID));
        ASSERT_TRUE(addIn) << language;
        EXPECT_EQ(addIn->DisplayName(), QString::fromUtf8(name)) << language;
        EXPECT_NE(addIn->Description(), QStringLiteral("described")) << language;
        TAddIns::Cleanup();
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General"), true));
    reg.DeleteValue(QStringLiteral("Language"));
}

// The manager's Version column: the module's own version, else the suite's
// (the suite's add-ins carry none of their own).
TEST_F(AddInsTest, EveryAddInHasAVersion)
{
    ASSERT_TRUE(startWithModule());
    TAddIns::Cleanup();
    writeSubKey(QStringLiteral("Other.VTAddIn"), QStringLiteral("0"), QStringLiteral(ADDIN_REGISTRAR));
    TAddIns::Initialize();
    TAddIns *list = TAddIns::Instance();
    TAddIn *own = list->GetItem(list->FindAddInIndex(kProgID));
    TAddIn *other = list->GetItem(list->FindAddInIndex(QStringLiteral("Other.VTAddIn")));
    ASSERT_TRUE(own && other);
    EXPECT_EQ(own->Version(), QStringLiteral("6.3.2"));
    EXPECT_EQ(other->Version(), platform::VersionInfo::productVersion().text(3));
    // Two empty texts would satisfy the comparison above, hence this check.
    EXPECT_FALSE(other->Version().isEmpty());
}

TEST_F(AddInsTest, EachFailureModeLeavesTheAddInNotConnectedEverywhere)
{
    startWithModule();
    TAddIn *addIn = TAddIns::Instance()->GetItem(0);
    ASSERT_TRUE(addIn && addIn->IsConnected());
    struct Case {
        const char *mode;
        const char *message; // part of the one message shown, or "" for none beyond the warning
    } cases[] = {
        {"refuse", "could not be connected"},
        {"noinfo", "did not call SetAddInInfo"},
        {"throw", "refuses with an exception"},
    };
    for (const Case &c : cases) {
        // Connecting happens on the change from off to on, so the add-in has to be off before the
        // next mode is tried. In the second and third round it is off already from the failure
        // before.
        addIn->SetEnabled(false);
        ASSERT_FALSE(addIn->IsConnected());
        qputenv("VELTRIX_TEST_ADDIN_MODE", c.mode);
        m_messages.clear();
        addIn->SetEnabled(true);
        // A failed connection has to leave nothing of the add-in behind: no object, no commands,
        // and a stored state of "0", so that the next start does not try again.
        EXPECT_FALSE(addIn->IsConnected()) << c.mode;
        EXPECT_FALSE(addIn->ExtensibilityObject()) << c.mode;
        EXPECT_FALSE(addIn->Enabled()) << c.mode;
        EXPECT_FALSE(TAddInCommands::IsRegistered(addIn->Cookie())) << c.mode;
        EXPECT_FALSE(TAddInCommands::Find(QStringLiteral("TestFirst"))) << c.mode;
        EXPECT_TRUE(m_messages.join(u'\n').contains(QLatin1String(c.message))) << c.mode << qPrintable(m_messages.join(u'\n'));
        EXPECT_EQ(subKeyValue(kProgID, ""), QStringLiteral("0")) << c.mode;
        bool exists = false;
        // The marker stands in the subkey while OnConnection runs. Left behind after a failure
        // that returned, it would make the next start take the add-in for one that ended the
        // program.
        EXPECT_TRUE(subKeyValue(kProgID, TAddIn::kConnectingMarker).isEmpty()) << c.mode;
        (void)exists;
    }
    qunsetenv("VELTRIX_TEST_ADDIN_MODE");
    addIn->SetEnabled(true);
    EXPECT_TRUE(addIn->IsConnected());
}

TEST_F(AddInsTest, CommandsRunStatusIsAskedAndSwitchingOffRemovesThem)
{
    TAddIn *addIn = startWithModule();
    ASSERT_TRUE(addIn && addIn->IsConnected());
    TAddInCommands::UpdateStatus();
    EXPECT_GE(addInCall<int>("TestAddInStatusQueries"), 3);
    EXPECT_TRUE(TAddInCommands::Find(QStringLiteral("TestFirst"))->isEnabled());
    EXPECT_FALSE(TAddInCommands::Find(QStringLiteral("TestSecond"))->isEnabled());
    EXPECT_FALSE(TAddInCommands::Find(QStringLiteral("TestLatch"))->isChecked());
    // Running the command flips the latch inside the module; UpdateStatus then asks the module
    // again, and the action shows the check mark.
    EXPECT_TRUE(TAddInCommands::Execute(QStringLiteral("TestLatch")));
    TAddInCommands::UpdateStatus();
    EXPECT_TRUE(TAddInCommands::Find(QStringLiteral("TestLatch"))->isChecked());
    EXPECT_EQ(addInCall<int>("TestAddInCommandRuns"), 1);

    // An exception thrown by a command passes through Execute to the caller as EOleSysError with
    // the module's text, and it does not cost the add-in its connection.
    qputenv("VELTRIX_TEST_ADDIN_MODE", "throwcmd");
    try {
        TAddInCommands::Execute(QStringLiteral("TestFirst"));
        ADD_FAILURE() << "no error";
    } catch (const EOleSysError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("failed on purpose")));
    }
    qunsetenv("VELTRIX_TEST_ADDIN_MODE");
    EXPECT_TRUE(addIn->IsConnected());

    int32_t removedDocumentType = 0;
    // The remover gets the cookie, by which the add-in's document types are found. It captures a
    // local variable, so it is taken out again right after the call.
    TAddIns::SetDocumentTypeRemover([&](int32_t cookie) { removedDocumentType = cookie; });
    addIn->SetEnabled(false);
    TAddIns::SetDocumentTypeRemover(nullptr);
    EXPECT_EQ(removedDocumentType, addIn->Cookie());
    // Switching off disconnects with last time true, unlike the program's end, and FirstTime below
    // answers true again, so the next connection counts as a first one.
    EXPECT_EQ(addInCall<int>("TestAddInDisconnects", 1), 1);
    EXPECT_FALSE(TAddInCommands::Find(QStringLiteral("TestFirst")));
    EXPECT_TRUE(TAddInCommands::ToolbarActions(addIn->Cookie()).isEmpty());
    EXPECT_TRUE(TAddIns::Instance()->GetTypeLibConstants().isEmpty());
    EXPECT_TRUE(addIn->FirstTime());
}

TEST_F(AddInsTest, StripsAreCutByTheirHeightOrTheMainSizeAndABadStripIsReported)
{
    // A main size other than the usual 16 tells the two ways of cutting apart. The first strip
    // still gives 10 images, while strip "2" gives 5 that are 20 wide.
    TAddInCommands::SetCommandImageSize(20);
    qputenv("VELTRIX_TEST_ADDIN_IMAGES", "1");
    TAddIn *addIn = startWithModule();
    ASSERT_TRUE(addIn && addIn->IsConnected());
    EXPECT_EQ(TAddInCommands::Images(addIn->Cookie()).size(), 10);
    // A strip that can't be used gives no images and a message, but the add-in stays connected:
    // bad pictures are no reason to refuse it.
    struct Case {
        const char *id;
        int images;
        int size;
        bool reported;
    } cases[] = {{"2", 5, 20, false}, {"3", 0, 0, true}, {"9", 0, 0, true}};
    for (const Case &c : cases) {
        addIn->SetEnabled(false);
        qputenv("VELTRIX_TEST_ADDIN_IMAGES", c.id);
        m_messages.clear();
        addIn->SetEnabled(true);
        EXPECT_TRUE(addIn->IsConnected()) << c.id;
        const QList<QImage> images = TAddInCommands::Images(addIn->Cookie());
        EXPECT_EQ(images.size(), c.images) << c.id;
        if (!images.isEmpty()) {
            EXPECT_EQ(images[0].width(), c.size) << c.id;
        }
        EXPECT_EQ(!m_messages.isEmpty(), c.reported) << c.id << qPrintable(m_messages.join(u'\n'));
    }
    qunsetenv("VELTRIX_TEST_ADDIN_IMAGES");
}

TEST_F(AddInsTest, J1939IsAllowedOnlyWithItsClassRegisteredAndSwitchedOn)
{
    auto registerClass = [](const QString &progId) {
        TRegistry reg;
        reg.SetRootKey(HKEY_CLASSES_ROOT);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("CLSID\\") + J1939AddInCLSID.toString() + QStringLiteral("\\ProgID"), true));
        reg.WriteString(QString(), progId);
    };
    // Each condition is missing once: switched on but without the class, registered but switched
    // off, and then both fulfilled.
    struct Case {
        bool registered;
        const char *state;
        bool allowed;
    } cases[] = {{false, "1", false}, {true, "0", false}, {true, "1", true}};
    for (const Case &c : cases) {
        TRegistry reg;
        reg.SetRootKey(HKEY_CLASSES_ROOT);
        // Takes away the class that an earlier round registered, so a case with registered false
        // really has none.
        reg.DeleteKey(QStringLiteral("CLSID\\") + J1939AddInCLSID.toString());
        if (c.registered)
            registerClass(QStringLiteral("J1939AddIn.VTAddIn"));
        writeSubKey(QStringLiteral("J1939AddIn.VTAddIn"), QString::fromLatin1(c.state), QStringLiteral(TEST_ADDIN));
        TAddIns::Initialize();
        EXPECT_EQ(TAddIns::Instance()->CheckJ1939Allowed(), c.allowed) << c.registered << c.state;
        TAddIns::Cleanup();
    }
}

TEST_F(AddInsTest, ANetAddInIsKeptAndNeverConnected)
{
    // The file is the working test module, so it is the AssemblyType value that keeps it from
    // being connected.
    writeSubKey(QStringLiteral("Some.NetAddIn"), QStringLiteral("1"), QStringLiteral(TEST_ADDIN), {{"AssemblyType", "NETv4.0"}});
    TAddIns::Initialize();
    TAddIns *list = TAddIns::Instance();
    ASSERT_EQ(list->Count(), 1);
    TAddIn *addIn = list->GetItem(0);
    EXPECT_FALSE(addIn->IsConnected());
    EXPECT_TRUE(addIn->FailureReason().contains(QLatin1String(".NET")));
    EXPECT_TRUE(m_messages.isEmpty()) << qPrintable(m_messages.join(u'\n'));
    addIn->SetEnabled(true);
    EXPECT_FALSE(addIn->IsConnected());
    EXPECT_TRUE(list->ScriptTypeLibraries().empty()) << "a .NET add-in gives VBS macros no library";
    addIn->SetEnabled(false);
    // Writing the entry back must keep AssemblyType; without it the next start would take the
    // add-in for a native one.
    addIn->WriteRegistry();
    EXPECT_EQ(subKeyValue(QStringLiteral("Some.NetAddIn"), "AssemblyType"), QStringLiteral("NETv4.0"));
}

TEST_F(AddInsTest, AnAddInThatEndedTheLastStartIsNamedAndStaysOffUntilSwitchedOn)
{
    startWithModule();
    const QString file = TAddIns::Instance()->GetItem(0)->FileName();
    TAddIns::Cleanup();
    // What a start leaves that ended inside OnConnection.
    writeSubKey(kProgID, QStringLiteral("1"), file, {{TAddIn::kConnectingMarker, "1"}});
    m_messages.clear();
    TAddIns::Initialize();
    TAddIn *addIn = TAddIns::Instance()->GetItem(0);
    EXPECT_FALSE(addIn->IsConnected());
    EXPECT_FALSE(addIn->FailureReason().isEmpty());
    ASSERT_EQ(m_messages.size(), 1) << qPrintable(m_messages.join(u'\n'));
    EXPECT_TRUE(m_messages[0].contains(addIn->DisplayName(), Qt::CaseInsensitive)) << qPrintable(m_messages[0]);
    // Switching on by hand gives the add-in another chance: it connects, and the marker of the
    // failed start is gone.
    addIn->SetEnabled(true);
    EXPECT_TRUE(addIn->IsConnected());
    EXPECT_TRUE(subKeyValue(kProgID, TAddIn::kConnectingMarker).isEmpty());
}

TEST_F(AddInsTest, AnAddInThatAbortsTheProgramIsNamedAtTheNextStartAndTheOthersConnect)
{
    startWithModule();
    TAddIns::Cleanup();
    writeSubKey(QStringLiteral("Other.VTAddIn"), QStringLiteral("0"), QStringLiteral(TEST_ADDIN));
    // This process gives up its application before the child runs and makes a new one afterwards
    // for the start under test.
    m_app.reset();
    // A run of the program whose add-in kills it while connecting.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Set in the child's environment alone, so the module does not abort this process as well.
    env.insert(QStringLiteral("VELTRIX_TEST_ADDIN_MODE"), QStringLiteral("abort"));
    child.setProcessEnvironment(env);
    QString bin = qEnvironmentVariable("VELTRIX_TEST_BIN");
    // FileExit ends the child in an orderly way if the module fails to abort it, so the test then
    // sees a normal exit instead of a time-out.
    child.start(bin + QStringLiteral("/Veltrix"), {QStringLiteral("-ex"), QStringLiteral("FileExit")});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().constData();
    // The marker has to reach the registry before the module is called, since nothing in the child
    // can write it after the abort.
    EXPECT_EQ(subKeyValue(kProgID, TAddIn::kConnectingMarker), QStringLiteral("1"));

    m_app = std::make_unique<TApplication>(TStartMode::Standalone);
    ASSERT_TRUE(m_app->Initialize());
    m_messages.clear();
    TAddIns::Initialize();
    TAddIns *list = TAddIns::Instance();
    ASSERT_EQ(list->Count(), 2);
    TAddIn *crashed = list->GetItem(list->FindAddInIndex(kProgID));
    EXPECT_FALSE(crashed->IsConnected());
    EXPECT_FALSE(crashed->FailureReason().isEmpty());
    ASSERT_EQ(m_messages.size(), 1) << qPrintable(m_messages.join(u'\n'));
    EXPECT_TRUE(m_messages[0].contains(QLatin1String("Test Add-In")));
}

namespace {

// The add-in events that the program's own listeners get.
struct TAddInEventLog final : IInternalEvents
{
    QList<std::pair<TEventKind, QObject *>> events;
    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        // Other internal events arrive by the same method and are left out, so the size of the
        // list counts add-in switches alone.
        if (kind == evOnAddInEnabled || kind == evOnAddInDisabled)
            events.append({kind, subject});
    }
};

} // namespace

TEST_F(AddInsTest, AScanHoldsTheSplashScreenAndClearsItsMessageAtTheEnd)
{
    // This clock moves when the test tells it to, so the time-out needs no waiting.
    platform::ManualClock clock;
    auto *splash = new TSplashScreen(&clock);
    // A QPointer turns null when the splash screen is deleted elsewhere, which gives the check
    // after the scan its meaning and makes the delete at the end harmless.
    QPointer<TSplashScreen> alive(splash);
    splash->show();
    // A step before the scan holds the splash screen past its time-out.
    splash->AddReference();
    splash->SetTimeout(10);
    // 20 ms pass against a time-out of 10, so the splash screen has timed out and is held by the
    // test's own reference.
    clock.advanceMs(20);
    splash->CheckTimeout();
    ASSERT_TRUE(splash->TimedOut());
    // Initialize runs on the empty folder. The module is placed afterwards, so that registering it
    // falls into the UpdateAddIns call below.
    TAddIns::Initialize();
    place();
    TAddIns::Instance()->UpdateAddIns(m_folder, true, false);
    EXPECT_EQ(TAddIns::Instance()->Count(), 1);
    ASSERT_TRUE(alive) << "the scan gives back only its own reference";
    EXPECT_EQ(splash->References(), 1);
    EXPECT_TRUE(splash->CurrentText().isEmpty()) << "the registering message is taken away";
    splash->ReleaseReference();
    EXPECT_FALSE(splash->isVisible()) << "the last release closes the splash screen that timed out";
    delete alive.data();
}

// The last registering message stays up for its reading time, but the scan
// (and so the start-up) does not stand still for it.
TEST_F(AddInsTest, TheScansLastMessageStaysWhileStartUpGoesOn)
{
    platform::ManualClock clock;
    auto *splash = new TSplashScreen(&clock);
    QPointer<TSplashScreen> alive(splash);
    splash->show();
    splash->AddReference();
    // A minute, in milliseconds. A scan that waited for it would take at least 60000, well over
    // the 30000 allowed below, while a slow machine still has room.
    TAddIns::SetProgressPause(60000);
    TAddIns::Initialize();
    place();
    QElapsedTimer t;
    t.start();
    TAddIns::Instance()->UpdateAddIns(m_folder, true, false);
    EXPECT_LT(t.elapsed(), 30000);
    EXPECT_EQ(TAddIns::Instance()->Count(), 1);
    EXPECT_FALSE(splash->CurrentText().isEmpty()) << "the message is still there to be read";
    // The test's own reference and one more that outlasts the scan, held for the message that is
    // still up.
    EXPECT_EQ(splash->References(), 2);
    TAddIns::SetProgressPause(0);
    splash->ReleaseReference();
    delete alive.data();
}

TEST_F(AddInsTest, TheManagerSideListenersShortcutsAndKeyboardIds)
{
    // Knows one name and answers 0 for the others. So 0 means that a command has no id, and
    // FindAddInAction(0) must not return one of those.
    TAddInCommands::SetCommandIdLookup([](const QString &name) { return name == QLatin1String("TestLatch") ? 4711 : 0; });
    TAddInEventLog log;
    TAppEvents::RegisterInternalEvents(&log);
    int changes = 0;
    TAddIns::SetAddInsChanged([&] { ++changes; });
    TAddIn *addIn = startWithModule();
    ASSERT_TRUE(addIn && addIn->IsConnected());
    ASSERT_EQ(log.events.size(), 1);
    EXPECT_EQ(log.events[0], std::make_pair(evOnAddInEnabled, static_cast<QObject *>(addIn)));

    // The private sides, by QueryInterface on what scripts see.
    ComPtr<IAddIns> manager = ComPtr<IVTAddIns>(static_cast<IVTAddIns *>(TAddIns::Instance())).as<IAddIns>();
    ASSERT_TRUE(manager);
    ComPtr<IAddIn> one = ComPtr<IVTAddIn>(static_cast<IVTAddIn *>(addIn)).as<IAddIn>();
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->GetEnabled());
    EXPECT_FALSE(manager->RegisterAddIn(addIn->FileName(), true));  // registered already

    // Changes inside an update bracket are told once, at its end.
    changes = 0;
    manager->BeginUpdate();
    manager->SetAddInEnabled(addIn->FileName(), false);
    EXPECT_EQ(changes, 0);
    manager->EndUpdate();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(one->GetEnabled());
    ASSERT_EQ(log.events.size(), 2);
    EXPECT_EQ(log.events[1], std::make_pair(evOnAddInDisabled, static_cast<QObject *>(addIn)));

    // Commands by keyboard id and by shortcut, only while connected.
    manager->SetAddInEnabled(addIn->FileName(), true);
    TAddIns *list = TAddIns::Instance();
    ASSERT_TRUE(list->FindAddInAction(4711));
    EXPECT_EQ(list->FindAddInAction(4711)->objectName(), QStringLiteral("TestLatch"));
    EXPECT_FALSE(list->FindAddInAction(0));
    EXPECT_EQ(list->FindAddInAction(QStringLiteral("testfirst")), TAddInCommands::Find(QStringLiteral("TestFirst")));
    const QKeySequence key(QStringLiteral("Ctrl+Shift+F9"));
    EXPECT_FALSE(list->IsShortCut(key));
    TAddInCommands::Find(QStringLiteral("TestFirst"))->setShortcut(key);
    EXPECT_TRUE(list->IsShortCut(key));
    EXPECT_FALSE(list->IsShortCut(QKeySequence(QStringLiteral("Ctrl+F9"))));
    // Commands without a shortcut have an empty key sequence too, so an empty one must not match
    // them.
    EXPECT_FALSE(list->IsShortCut(QKeySequence()));
    manager->SetAddInEnabled(addIn->FileName(), false);
    EXPECT_FALSE(list->IsShortCut(key));

    // log and changes are locals that the registrations still refer to, so these go first.
    TAppEvents::UnregisterInternalEvents(&log);
    TAddIns::SetAddInsChanged(nullptr);
    TAddInCommands::SetCommandIdLookup(nullptr);
}

TEST(InitAddInsDialog, AFramelessWindowOnTopWhoseMessageLineNamesTheStep)
{
    TInitAddInsDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(418, 91));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // The waiting text is there from the start; ShowMessage replaces it in the same line and also
    // makes the dialog visible.
    EXPECT_EQ(dialog.Message(), QStringLiteral("Checking for new Add-ins. Please wait..."));
    EXPECT_TRUE(dialog.RegisteringLabel()->text().isEmpty());
    dialog.ShowMessage(QStringLiteral("Registering add-in Test..."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Message(), QStringLiteral("Registering add-in Test..."));
}
