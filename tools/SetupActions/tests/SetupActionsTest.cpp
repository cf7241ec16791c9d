/*
 * Runs the setup actions on keys written under HKEY_LOCAL_MACHINE and checks their results,
 * properties and messages. A recording session hands an action its data and keeps what comes back;
 * scope objects put a scripted feature tool on PATH or make the registry folder unwritable, and
 * undo it when they end. Cases sit in tables whose loop runs the action and compares whole lists,
 * so an extra message or property fails too. Registry and PATH are shared state, so tests first
 * reset the keys they rely on. Two tests also start the host program.
 */
#include "platform/registry/Registry.h"
#include "tools/SetupActions/SetupActionData.h"
#include "tools/SetupActions/SetupActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Plays the installer: it answers only "CustomActionData" and gives an empty string for other
// names. What it is told is kept in call order for the test to compare.
class FakeSession : public ISetupSession
{
public:
    explicit FakeSession(const QString &data) : m_data(data) {}
    QString GetProperty(const QString &name) override { return name == u"CustomActionData" ? m_data : QString(); }
    void SetProperty(const QString &name, const QString &value) override { properties.append(name + u'=' + value); }
    void PostMessage(std::uint32_t type, const QString &text) override
    {
        // Type and text go into two lists at the same index: messageTypes[i] belongs to
        // messages[i].
        messageTypes.append(type);
        messages.append(text);
    }

    QStringList properties;
    QStringList messages;
    QList<std::uint32_t> messageTypes;

private:
    QString m_data;
};

// The tests delete and rewrite this key, so nothing that must last may be kept under it.
const QString kTestKey = QStringLiteral("SOFTWARE\\Zent\\SetupTest");
// Its sub-keys, such as "v2.0.50727", describe the runtimes InstallFramework2 looks for. Tests
// delete it and so decide for themselves whether a runtime counts as present.
const QString kRuntimeKey = QStringLiteral("SOFTWARE\\Microsoft\\NET Framework Setup\\NDP");

// Returns its argument so that choosing the root and the call that needs it fit in one expression.
TRegistry &machine(TRegistry &reg)
{
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    return reg;
}

void resetMachineKey(const QString &path)
{
    TRegistry reg;
    machine(reg).DeleteKey(QLatin1Char('\\') + path);
}

// A failed ASSERT_TRUE leaves only this helper, not the test that called it: the failure is
// recorded, `fill` is skipped and the test goes on.
void writeKey(const QString &path, const std::function<void(TRegistry &)> &fill)
{
    TRegistry reg;
    ASSERT_TRUE(machine(reg).OpenKey(QLatin1Char('\\') + path, true)) << qPrintable(path);
    fill(reg);
}

// Sorted, so comparisons do not depend on the order in which values are listed; expected lists
// must be sorted too. "<no key>" keeps a missing key apart from one that has no values.
QStringList valuesOf(const QString &path)
{
    TRegistry reg(KEY_READ);
    if (!machine(reg).OpenKeyReadOnly(QLatin1Char('\\') + path))
        return {QStringLiteral("<no key>")};
    QStringList names = reg.GetValueNames();
    names.sort();
    return names;
}

bool keyExists(const QString &path)
{
    TRegistry reg(KEY_READ);
    return machine(reg).KeyExists(QLatin1Char('\\') + path);
}

// A feature tool on PATH that notes its arguments and ends with `exitCode`;
// without one PATH holds only an empty folder.
class FeatureToolPath
{
public:
    // The old PATH is copied before the body replaces it, since the initializer list runs first.
    explicit FeatureToolPath(int exitCode = -1) : m_oldPath(qgetenv("PATH"))
    {
        m_marker = m_dir.filePath(QStringLiteral("ran.txt"));
        if (exitCode >= 0) {
            QFile tool(m_dir.filePath(QString::fromLatin1(SetupActions::kFeatureTool)));
            EXPECT_TRUE(tool.open(QIODevice::WriteOnly));
            // The script needs no PATH of its own: it names /bin/sh in full, and echo is built
            // into the shell. The marker file shows both that the tool ran and what it was given.
            tool.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\nexit %2\n").arg(m_marker).arg(exitCode).toUtf8());
            tool.close();
            tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH is replaced, not extended, so a search does not find a real tool of the same name
        // on this machine.
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    // This runs before the members are destroyed, so PATH no longer points to the temporary folder
    // when that is deleted.
    ~FeatureToolPath() { qputenv("PATH", m_oldPath); }
    // Empty when there is no marker file, which the tests read as "the tool did not run". The trim
    // takes off the line break echo adds.
    QString ran() const
    {
        QFile f(m_marker);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    QString m_marker;
};

// The local machine's registry folder made unwritable for this process: the
// immutable flag for root (whom permissions do not stop), no write
// permission for anyone else. Restored when the object ends.
class ReadOnlyMachineRegistry
{
public:
    ReadOnlyMachineRegistry() : m_folder(QFileInfo(TRegistry::FileName(HKEY_LOCAL_MACHINE)).path())
    {
        // Stored, because the destructor must undo the same kind of protection that was set here.
        m_root = ::geteuid() == 0;
        // Mode 0500 still lets the process list and enter the folder, so reading goes on while
        // creating, renaming or deleting entries in it fails.
        m_ok = m_root ? setImmutable(true) : ::chmod(QFile::encodeName(m_folder).constData(), 0500) == 0;
    }
    ~ReadOnlyMachineRegistry()
    {
        if (!m_ok)
            return;
        if (m_root)
            setImmutable(false);
        else
            ::chmod(QFile::encodeName(m_folder).constData(), 0700);
    }
    bool ok() const { return m_ok; }

private:
    // Reads the current flags first and changes only the immutable bit, so the folder's other
    // flags survive. File systems without these flags, or a process without the needed capability,
    // end in false, and the test is then skipped.
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    }

    QString m_folder;
    bool m_root = false;
    bool m_ok = false;
};

// Tests append these to the error text they expect from InstallFramework2, so wording and line
// breaks must match the action's output exactly.
const char *const kGermanTail = "\n\nBitte installieren sie das Microsoft .NET Framework 2 manuell,\nbevor Sie das Setup erneut starten.";
const char *const kEnglishTail = "\n\nPlease install the Microsoft. NET framework 2 manually\nbefore you start the setup again.";

} // namespace

TEST(SetupActionData, ReadsWithinTheBufferAndSplitsAtStarRuns)
{
    // Data of 259 characters comes through whole, data of 260 gives no parts at all. The limit
    // counts the whole string, not one part: "a*" plus 258 letters is also 260 long, and even the
    // "a" is gone. Stars at either end add no empty parts.
    struct Case {
        QString data;
        QStringList parts;
    } cases[] = {
        {QStringLiteral("*a**b*"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("***"), {}},
        {QString(), {}},
        {QStringLiteral("C:\\Program Files\\Zent*tool.exe*HIDE"),
         {QStringLiteral("C:\\Program Files\\Zent"), QStringLiteral("tool.exe"), QStringLiteral("HIDE")}},
        {QString(259, u'x'), {QString(259, u'x')}},
        {QString(260, u'x'), {}},
        {QStringLiteral("a*") + QString(258, u'b'), {}},
    };
    for (const Case &c : cases) {
        FakeSession session(c.data);
        EXPECT_EQ(SetupActionData::Split(SetupActionData::Read(session)), c.parts) << c.data.size();
    }
    // 1031 is the language number of German, 1033 that of US English. A missing language counts as
    // not German.
    EXPECT_TRUE(SetupActionData::IsGerman(QStringLiteral("1031")));
    EXPECT_FALSE(SetupActionData::IsGerman(QStringLiteral("1033")));
    EXPECT_FALSE(SetupActionData::IsGerman(QString()));
}

TEST(SetupActions, ClearInstallDriverRegistryValues)
{
    // Each row starts from the same values and sub-key B. The last backslash splits the data:
    // "...\SetupTest\Driver" names the value Driver, while "...\SetupTest\B\" has nothing after it
    // and names the key B. A doubled backslash at that split is accepted; one at the start or a
    // doubled one further inside leaves everything as it was.
    struct Case {
        const char *data;
        QStringList values;  // left in the key
        bool subKeyB;        // the sub-key B is left
    } cases[] = {
        {"SOFTWARE\\Zent\\SetupTest\\Driver", {"Keep"}, true},
        {"SOFTWARE\\Zent\\SetupTest\\\\Driver", {"Keep"}, true},  // key path's own trailing backslash
        {"SOFTWARE\\Zent\\SetupTest\\B\\", {"Driver", "Driver_Text", "Keep"}, false},
        {"SOFTWARE\\Zent\\SetupTest\\Missing", {"Driver", "Driver_Text", "Keep"}, true},
        {"SOFTWARE\\Zent\\Nowhere\\Driver", {"Driver", "Driver_Text", "Keep"}, true},
        {"SOFTWARE\\\\Zent\\SetupTest\\Driver", {"Driver", "Driver_Text", "Keep"}, true},
        {"\\SOFTWARE\\Zent\\SetupTest\\Driver", {"Driver", "Driver_Text", "Keep"}, true},
        {"0", {"Driver", "Driver_Text", "Keep"}, true},
        {"", {"Driver", "Driver_Text", "Keep"}, true},
    };
    for (const Case &c : cases) {
        resetMachineKey(kTestKey);
        writeKey(kTestKey, [](TRegistry &reg) {
            reg.WriteString(QStringLiteral("Driver"), QStringLiteral("zentcan.ko"));
            reg.WriteString(QStringLiteral("Driver_Text"), QStringLiteral("Zent CAN"));
            reg.WriteInteger(QStringLiteral("Keep"), 1);
        });
        // B holds a value, so the row that deletes it also shows that values do not keep a key
        // from being deleted.
        writeKey(kTestKey + QStringLiteral("\\B"), [](TRegistry &reg) { reg.WriteInteger(QStringLiteral("X"), 1); });
        FakeSession session(QString::fromUtf8(c.data));
        EXPECT_EQ(SetupActions::ClearInstallDriverRegistryValues(session), 0) << c.data;
        EXPECT_EQ(valuesOf(kTestKey), c.values) << c.data;
        EXPECT_EQ(keyExists(kTestKey + QStringLiteral("\\B")), c.subKeyB) << c.data;
        // Looking for a missing key must not create it.
        EXPECT_FALSE(keyExists(QStringLiteral("SOFTWARE\\Zent\\Nowhere")));
        EXPECT_TRUE(session.messages.isEmpty());
    }
    // A sub-key with sub-keys of its own stays.
    writeKey(kTestKey + QStringLiteral("\\B\\C"), [](TRegistry &) {});
    FakeSession session(QStringLiteral("SOFTWARE\\Zent\\SetupTest\\B\\"));
    EXPECT_EQ(SetupActions::ClearInstallDriverRegistryValues(session), 0);
    // C can exist only inside B, so this one check covers both keys.
    EXPECT_TRUE(keyExists(kTestKey + QStringLiteral("\\B\\C")));
}

TEST(SetupActions, ARegistryThatCannotBeChangedIsLoggedAndStillRead)
{
    resetMachineKey(kTestKey);
    writeKey(kTestKey, [](TRegistry &reg) {
        reg.WriteString(QStringLiteral("Driver"), QStringLiteral("zentcan.ko"));
        reg.WriteString(QStringLiteral("Driver_Text"), QStringLiteral("Zent CAN"));
        reg.WriteInteger(QStringLiteral("Pending"), 3);
    });
    writeKey(kTestKey + QStringLiteral("\\B"), [](TRegistry &) {});
    const QStringList before = valuesOf(kTestKey);
    // The keys are written before this point, because the object is there to make changes fail. It
    // is undone when the test ends, also when an ASSERT leaves early.
    ReadOnlyMachineRegistry readOnly;
    if (!readOnly.ok())
        GTEST_SKIP() << "the registry folder cannot be made unwritable here";

    // A refusal is logged only when there is something to change. Deleting the key B names its
    // parent SetupTest in the log, as the parent is what has to be opened for changing.
    struct Case {
        const char *data;
        QString logged; // "" for no line
    } cases[] = {
        {"SOFTWARE\\Zent\\SetupTest\\Driver",
         QStringLiteral("Cannot open HKEY_LOCAL_MACHINE\\SOFTWARE\\Zent\\SetupTest for changing: Access is denied.")},
        {"SOFTWARE\\Zent\\SetupTest\\B\\",
         QStringLiteral("Cannot open HKEY_LOCAL_MACHINE\\SOFTWARE\\Zent\\SetupTest for changing: Access is denied.")},
        // A key that is not there is no fault, writable or not.
        {"SOFTWARE\\Zent\\Nowhere\\Driver", QString()},
        {"SOFTWARE\\Zent\\SetupTest\\Nowhere\\", QString()},
        {"SOFTWARE\\Zent\\SetupTest\\Missing", QString()},
    };
    for (const Case &c : cases) {
        FakeSession session(QString::fromUtf8(c.data));
        EXPECT_EQ(SetupActions::ClearInstallDriverRegistryValues(session), 0) << c.data;
        EXPECT_EQ(session.messages, c.logged.isEmpty() ? QStringList() : QStringList{c.logged}) << c.data;
        for (std::uint32_t type : session.messageTypes)
            EXPECT_EQ(type, kSetupMessageInfo);
    }
    // Nothing was half done: the values and the sub-key are as they were before the protection.
    EXPECT_EQ(valuesOf(kTestKey), before);
    EXPECT_TRUE(keyExists(kTestKey + QStringLiteral("\\B")));

    // The reboot check only reads.
    FakeSession reboot(kTestKey + u'\\');
    // Pending, written above, is the DWORD 3 that sets the property.
    EXPECT_EQ(SetupActions::CheckAndSetRebootStatus(reboot), 0);
    EXPECT_EQ(reboot.properties, QStringList{QStringLiteral("REBOOT=Force")});

    // The host program logs on standard error, outside the lines a script reads.
    QProcess p;
    // SETUP_ACTIONS must be defined as a string literal, since QStringLiteral takes nothing else.
    // The child runs as the same user, so the folder is unwritable for it too.
    p.start(QStringLiteral(SETUP_ACTIONS), {QStringLiteral("ClearInstallDriverRegistryValues"), kTestKey + QStringLiteral("\\Driver")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray());
    // The host's line has its backslashes doubled. replace() edits cases[0].logged itself, so this
    // has to come after the loop that compares it.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              QStringLiteral("SetupActions: ") + cases[0].logged.replace(QStringLiteral("\\"), QStringLiteral("\\\\")) + u'\n');
}

TEST(SetupActions, CheckAndSetRebootStatus)
{
    // The longest value name that still counts: with one more character the DWORD 3 is passed
    // over.
    const QString longName(259, u'n');
    // Only a DWORD equal to 3 counts, also when it is not the first value. The string "3" does
    // not, nor do four binary bytes that would read as 3. The data must end in a backslash;
    // without it the same existing key sets nothing.
    struct Case {
        std::function<void(TRegistry &)> fill;
        const char *data;
        bool reboot;
    } cases[] = {
        {[](TRegistry &r) { r.WriteInteger("A", 1); r.WriteInteger("B", 3); }, "SOFTWARE\\Zent\\SetupTest\\", true},
        {[](TRegistry &r) { r.WriteInteger("A", 1); r.WriteInteger("B", 3); }, "SOFTWARE\\Zent\\SetupTest", false},
        {[](TRegistry &r) { r.WriteInteger("A", 1); }, "SOFTWARE\\Zent\\SetupTest\\", false},
        {[](TRegistry &r) { r.WriteString("A", "3"); }, "SOFTWARE\\Zent\\SetupTest\\", false},
        {[](TRegistry &r) { r.WriteBinaryData("A", QByteArray("\x03\0\0\0", 4)); }, "SOFTWARE\\Zent\\SetupTest\\", false},
        {[&](TRegistry &r) { r.WriteInteger(longName, 3); }, "SOFTWARE\\Zent\\SetupTest\\", true},
        {[&](TRegistry &r) { r.WriteInteger(longName + u'n', 3); }, "SOFTWARE\\Zent\\SetupTest\\", false},
        {[](TRegistry &r) { r.WriteInteger("B", 3); }, "SOFTWARE\\Zent\\\\SetupTest\\", false},
        {[](TRegistry &r) { r.WriteInteger("B", 3); }, "SOFTWARE\\Zent\\Nowhere\\", false},
        {[](TRegistry &r) { r.WriteInteger("B", 3); }, "0", false},
    };
    for (const Case &c : cases) {
        resetMachineKey(kTestKey);
        writeKey(kTestKey, c.fill);
        FakeSession session(QString::fromUtf8(c.data));
        EXPECT_EQ(SetupActions::CheckAndSetRebootStatus(session), 0);
        // Comparing the whole list means the property must be set exactly once, or not at all.
        EXPECT_EQ(session.properties, c.reboot ? QStringList{QStringLiteral("REBOOT=Force")} : QStringList()) << c.data;
    }
}

TEST(SetupActions, FrameworkRuntimeTestDecidesWhetherTheFeatureToolRuns)
{
    // A runtime counts when a sub-key named with a leading "v" holds a usable Version string and a
    // DWORD Install of 1. "2" alone and "2.-1.0" are not usable, 260 characters are too many,
    // Install as a string does not count, and the v4 values sit one level deeper, in Full.
    struct Case {
        const char *name;
        std::function<void(TRegistry &)> fill;
        bool installed;
    } cases[] = {
        {"v2.0.50727", [](TRegistry &r) { r.WriteString("Version", "2.0.50727.4927"); r.WriteInteger("Install", 1); }, true},
        {"v3.5", [](TRegistry &r) { r.WriteString("Version", "3.5.30729.4926"); r.WriteInteger("Install", 1); }, true},
        {"v2.0.50727", [](TRegistry &r) { r.WriteString("Version", "2.0.50727.4927"); r.WriteInteger("Install", 0); }, false},
        {"v2.0.50727", [](TRegistry &r) { r.WriteString("Version", ""); r.WriteInteger("Install", 1); }, false},
        {"v2.0.50727", [](TRegistry &r) { r.WriteString("Version", "2"); r.WriteInteger("Install", 1); }, false},
        {"v2.0.50727", [](TRegistry &r) { r.WriteString("Version", "2.-1.0"); r.WriteInteger("Install", 1); }, false},
        {"v2.0.50727", [](TRegistry &r) { r.WriteString("Version", "2.0"); r.WriteString("Install", "1"); }, false},
        {"v2.0.50727", [](TRegistry &r) { r.WriteString("Version", QString(260, u'2')); r.WriteInteger("Install", 1); }, false},
        {"2.0.50727", [](TRegistry &r) { r.WriteString("Version", "2.0.50727.4927"); r.WriteInteger("Install", 1); }, false},
        {"v4\\Full", [](TRegistry &r) { r.WriteString("Version", "4.8.09032"); r.WriteInteger("Install", 1); }, false},
    };
    for (const Case &c : cases) {
        resetMachineKey(kRuntimeKey);
        writeKey(kRuntimeKey + u'\\' + QString::fromUtf8(c.name), c.fill);
        // A new object for each row starts without a marker file, so an earlier row's run cannot
        // be mistaken for this one.
        FeatureToolPath tool(0);
        FakeSession session(QStringLiteral("603*1033"));
        EXPECT_EQ(SetupActions::InstallFramework2(session), 0) << c.name;
        // Both outcomes return 0, as the tool here ends with 0; only the marker file tells them
        // apart.
        EXPECT_EQ(tool.ran().isEmpty(), c.installed) << c.name;
        EXPECT_TRUE(session.messages.isEmpty()) << c.name;
    }
    // Leaves no runtime behind that would let InstallFramework2 succeed elsewhere without its
    // tool.
    resetMachineKey(kRuntimeKey);
}

TEST(SetupActions, InstallFramework2MessagesAndResults)
{
    resetMachineKey(kRuntimeKey);
    // The data is version, star, language. A version of 601, or one that is not a number, fails
    // with 0xA. A missing tool gives 0x2, and a failing tool's exit code becomes the error code: 5
    // has a system text, 42 has none and is shown as 0x2A (2 * 16 + 10). Data without parts ends
    // with 0 and starts nothing. A missing language gives English.
    struct Case {
        const char *data;
        int tool;        // the feature tool's exit code; -1: there is none
        int result;
        QString message; // "" for none
        const char *ran;
    } cases[] = {
        {"601*1031", 0, 1,
         QStringLiteral("Der folgender Fehler ist aufgetreten:\n\nDie Umgebung ist falsch.\n(Fehlernummer: 0xA)") + kGermanTail, ""},
        {"601", 0, 1,
         QStringLiteral("The following error is occurred:\n\nThe environment is incorrect.\n(Error code: 0xA)") + kEnglishTail, ""},
        {"abc*1031", 0, 1,
         QStringLiteral("Der folgender Fehler ist aufgetreten:\n\nDie Umgebung ist falsch.\n(Fehlernummer: 0xA)") + kGermanTail, ""},
        // Leading separators are skipped: 1031 is the version, no language follows.
        {"*1031", -1, 1,
         QStringLiteral("The following error is occurred:\n\nThe system cannot find the file specified.\n(Error code: 0x2)") + kEnglishTail, ""},
        {"*1031", 0, 0, QString(), "/enable-feature:NetFx3"},
        {"602*1031", 0, 0, QString(), "/enable-feature:NetFx3"},
        {"602*1031", 5, 1,
         QStringLiteral("Der folgender Fehler ist aufgetreten:\n\nZugriff verweigert.\n(Fehlernummer: 0x5)") + kGermanTail,
         "/enable-feature:NetFx3"},
        {"602*1033", 42, 1, QStringLiteral("An unknown error occurred (Error code: 0x2A).") + kEnglishTail, "/enable-feature:NetFx3"},
        {"602*1031", 42, 1, QStringLiteral("Ein unbekannter Fehler ist aufgetreten (Fehlernummer: 0x2A).") + kGermanTail,
         "/enable-feature:NetFx3"},
        {"", 0, 0, QString(), ""},
        {"**", 0, 0, QString(), ""},
    };
    for (const Case &c : cases) {
        FeatureToolPath tool(c.tool);
        FakeSession session(QString::fromUtf8(c.data));
        EXPECT_EQ(SetupActions::InstallFramework2(session), c.result) << c.data;
        EXPECT_EQ(session.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.data;
        for (std::uint32_t type : session.messageTypes)
            EXPECT_EQ(type, 0x02000010u);
        // In the 601 and "abc" rows a working tool is on PATH, so an empty string shows that the
        // version was refused before the tool was started.
        EXPECT_EQ(tool.ran(), QString::fromUtf8(c.ran)) << c.data;
    }
}

TEST(SetupActions, EmptyActionsChangeNothing)
{
    const QString file = QDir::temp().filePath(QStringLiteral("setup-actions-attr.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Names a file that exists, so an action that did act on the data would have something to
    // change.
    const QString data = QDir::tempPath() + QStringLiteral("*setup-actions-attr.txt*HIDE");
    for (auto action : {SetupActions::ChangeFileAttributes, SetupActions::UninstallPreviousVersion,
                        SetupActions::CheckPreviousVersion}) {
        FakeSession session(data);
        EXPECT_EQ(action(session), 0);
        EXPECT_TRUE(session.messages.isEmpty() && session.properties.isEmpty());
    }
    // The file must still have its own name; hiding it with a leading dot would fail here.
    EXPECT_TRUE(QFile::exists(file));
    QFile::remove(file);
}

TEST(SetupActions, HostProgramPrintsPropertiesAndMessagesAndExitsWithTheResult)
{
    // A registered runtime could let the InstallFramework2 row succeed, though it expects exit
    // code 1.
    resetMachineKey(kRuntimeKey);
    resetMachineKey(kTestKey);
    writeKey(kTestKey, [](TRegistry &r) { r.WriteInteger("Pending", 3); });
    // Exit code 1 stands for a failed action as well as a wrong call, so `usage` tells the two
    // apart. Line breaks in a message are printed as a backslash and an n, which keeps the message
    // on one line for a script.
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;
        bool usage;
    } cases[] = {
        {{"CheckAndSetRebootStatus", kTestKey + u'\\'}, 0, "PROPERTY REBOOT=Force\n", false},
        {{"CheckAndSetRebootStatus"}, 0, "", false},
        {{"InstallFramework2", "601*1031"}, 1,
         "MESSAGE Der folgender Fehler ist aufgetreten:\\n\\nDie Umgebung ist falsch.\\n(Fehlernummer: 0xA)\\n\\n"
         "Bitte installieren sie das Microsoft .NET Framework 2 manuell,\\nbevor Sie das Setup erneut starten.\n",
         false},
        {{"UninstallPreviousVersion", "x"}, 0, "", false},
        {{"checkandsetrebootstatus", kTestKey + u'\\'}, 1, "", true},
        {{"Bogus"}, 1, "", true},
        {{}, 1, "", true},
        {{"CheckPreviousVersion", "a", "b"}, 1, "", true},
    };
    for (const Case &c : cases) {
        QProcess p;
        p.start(QStringLiteral(SETUP_ACTIONS), c.arguments);
        // A program that cannot be started fails here as well, before its exit code is read.
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << qPrintable(c.arguments.join(u' '));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), c.out) << qPrintable(c.arguments.join(u' '));
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        // Only the start is compared, since the list of action names follows it.
        EXPECT_EQ(errors.startsWith(QStringLiteral("usage: SetupActions ACTION [DATA]")), c.usage) << qPrintable(errors);
    }
}
