// "MivoApi2.log" at level 2 against golden files, in both layouts (times,
// process id, version and addresses masked).

#include "mivoapi/MivoApi.h"
#include "mivoapi/MivoLibrary.h"

#include "platform/driver/DriverConfig.h"
#include "platform/driver/DriverDevice.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void setLevel(HKEY root, int level)
{
    TRegistry reg;
    reg.SetRootKey(root);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zent\\MivoApi2"), true));
    reg.WriteInteger(QStringLiteral("LogLevel"), level);
}

QString masked(const QString &log)
{
    QString s = log;
    s.replace(QRegularExpression(QStringLiteral("^\\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}"),
                                 QRegularExpression::MultilineOption),
              QStringLiteral("TIME"));
    s.replace(QRegularExpression(QStringLiteral("Process id=\\d+ \\(.*\\)")), QStringLiteral("Process id=PID (PROGRAM)"));
    s.replace(QRegularExpression(QStringLiteral("MivoApi2 .* Logfile open")), QStringLiteral("MivoApi2 VERSION Logfile open"));
    s.replace(QRegularExpression(QStringLiteral("memptr=[0-9A-F]+h")), QStringLiteral("memptr=ADDRh"));
    s.replace(QRegularExpression(QStringLiteral("time=\\d+\\.\\d+ oflow=\\d+")), QStringLiteral("time=T"));
    s.replace(QRegularExpression(QStringLiteral("hClient=\\d+")), QStringLiteral("hClient=C"));
    s.replace(QRegularExpression(QStringLiteral("hNet=\\d+")), QStringLiteral("hNet=N"));
    s.replace(QRegularExpression(QStringLiteral("CreateMutex .*")), QStringLiteral("CreateMutex RESULT"));
    // The reads before the self-received frame came depend on the machine's pace.
    s.replace(QRegularExpression(QStringLiteral(
                  "(TIME  \\w+ - MIVO_Read -Enter  hClient=C\nTIME  \\w+ - MIVO_Read -Leave  OK, hClient=C, Queue Empty\n)+"
                  "(?=TIME  \\w+ - MIVO_Read -Enter  hClient=C\nTIME  \\w+ - MIVO_Read -Leave  OK, hClient=C, hNet)")),
              QString());
    return s;
}

struct MivoApiLogTest : ::testing::Test {
    void SetUp() override
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        ASSERT_TRUE(m_dir.isValid());
        m_old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        TMivoLibrary::instance().resetForTest();
    }
    void TearDown() override
    {
        TMivoLibrary::instance().resetForTest();
        QDir::setCurrent(m_old);
        Driver::unregisterLocalDevices();
    }
    void session(uint32_t device)
    {
        ASSERT_EQ(MIVO_OpenDevice(device), 0u);
        uint8_t c = 0, n = 0;
        ASSERT_EQ(MIVO_RegisterClient(device, "logger", 0, &c), 0u);
        ASSERT_EQ(MIVO_ConnectToNet(device, c, "Virtual2", &n), 0u);
        uint32_t v = 0;
        MIVO_GetNetParam(device, n, 7, &v, 4);
        char name[20];
        MIVO_GetNetParam(device, n, 3, name, sizeof name);
        MIVO_SetClientParam(device, c, 28, 1);
        MIVO_SetNetParam(device, n, 97, uintptr_t("text"));
        MIVO_CANMSG m {0x18FEF100u, 0x02, 2, {0xA1, 0xB2}};
        MIVO_TIMESTAMP t {5, 0, 0};
        MIVO_Write(device, c, n, &m, &t);
        MIVO_CANMSG r;
        uint8_t net;
        MIVO_TIMESTAMP rt;
        // The self-received frame, then an empty queue.
        for (int i = 0; i < 30000 && MIVO_Read(device, c, &r, &net, &rt) != 0; ++i)
            usleep(1000);
        MIVO_Read(device, c, &r, &net, &rt);
        uint32_t count = 0;
        // Room for the most that one call hands out (the count asked for is cut to it).
        static tagMivoMsg buffer[32768];
        MIVO_Read_Multi(device, c, buffer, 100000, &count);
        MIVO_RegisterMsg(device, c, n, &m, nullptr);
        MIVO_Status(12, 1);
        MIVO_DisconnectFromNet(device, c, n);
        MIVO_RemoveClient(device, c);
        static const char area[300] = "abc";  // more than the 256 bytes the data area takes
        MIVO_InternWrite(device, 1, 1, area, sizeof area);
        MIVO_CloseDevice(device);
    }
    void compare(const char *golden)
    {
        TMivoLibrary::instance().detach(true);
        QFile log(m_dir.filePath(QStringLiteral("MivoApi2.log")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(log.fileName()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "the log is the user's alone";
        const QString got = masked(QString::fromLatin1(log.readAll()));
        QFile expected(QStringLiteral(MIVOAPI_GOLDEN_DIR "/") + golden);
        const QString want = expected.open(QIODevice::ReadOnly) ? QString::fromLatin1(expected.readAll()) : QString();
        if (got != want) {
            QFile out(QDir::tempPath() + "/" + golden);
            if (out.open(QIODevice::WriteOnly))
                out.write(got.toLatin1());
        }
        EXPECT_EQ(got.toStdString(), want.toStdString());
    }
    QTemporaryDir m_dir;
    QString m_old;
};

} // namespace

TEST_F(MivoApiLogTest, RecordLayoutAtLevelTwo)
{
    setLevel(HKEY_CURRENT_USER, 2);
    setLevel(HKEY_LOCAL_MACHINE, 0);
    session(7);
    compare("record-level2.log");
}

TEST_F(MivoApiLogTest, PointerListLayoutAtLevelTwo)
{
    Driver::TDriverConfig config = Driver::TDriverConfig::virtualDefault("mivo_pci");
    config.pointerListOnly = true;
    Driver::registerLocalDevice(config);
    setLevel(HKEY_LOCAL_MACHINE, 2);
    session(4);
    compare("pointer-level2.log");
}

TEST_F(MivoApiLogTest, NoLevelNoFile)
{
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        TRegistry reg;
        reg.SetRootKey(root);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zent\\MivoApi2"), true));
        reg.WriteString(QStringLiteral("LogLevel"), QStringLiteral("2")); // not a DWORD: absent
    }
    ASSERT_EQ(MIVO_OpenDevice(7), 0u);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("MivoApi2.log"))));
}

TEST_F(MivoApiLogTest, APointerListDeviceWithoutMemoryKeepsTheLibrarysOwnParameterBlock)
{
    Driver::TDriverConfig config = Driver::TDriverConfig::virtualDefault("mivo_pci");
    config.pointerListOnly = true;
    config.memoryBlocks = 0;
    Driver::registerLocalDevice(config);
    setLevel(HKEY_CURRENT_USER, 1);
    ASSERT_EQ(MIVO_OpenDevice(4), 0u);
    uint8_t c = 0;
    EXPECT_EQ(MIVO_RegisterClient(4, "own block", 0, &c), 0u) << "the requests still go through the library's block";
    MIVO_RemoveClient(4, c);
    MIVO_CloseDevice(4);
    TMivoLibrary::instance().detach(true);
    QFile log(m_dir.filePath(QStringLiteral("MivoApi2.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = masked(QString::fromLatin1(log.readAll()));
    const qsizetype registered = text.indexOf(QStringLiteral("RegisterMemory (internal)"));
    ASSERT_GE(registered, 0) << text.toStdString();
    EXPECT_GT(text.indexOf(QStringLiteral("Device mivo_pci supports Record Interface")), registered) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("GetMemory (internal)")));
}
