#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_root;

void makePrivate(const QString &path)
{
    QDir().mkpath(path);
    // The runtime folder must be private (Qt and the named objects check it).
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void setDefault(const char *name, const QString &path)
{
    makePrivate(path);
    if (!std::getenv(name))
        qputenv(name, QFile::encodeName(path));
}

} // namespace

namespace TestEnvironment {

void setUp()
{
    g_root = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/veltrix-test-XXXXXX");
    const QString base = g_root->path();
    setDefault("VELTRIX_REGISTRY_DIR", base + "/registry");
    setDefault("XDG_CONFIG_HOME", base + "/config");
    setDefault("XDG_DATA_HOME", base + "/data");
    setDefault("XDG_CACHE_HOME", base + "/cache");
    // A runtime folder of this test process, even when the caller's
    // environment names one: processes meet there (the driver service and
    // its virtual nets, named objects, sockets), so test processes run side
    // by side would otherwise share a net and claim each other's J1939
    // addresses. Only a test program started by another test (the folder it
    // inherits is the one that test marked) keeps it, to meet its parent.
    const QByteArray inherited = qgetenv("XDG_RUNTIME_DIR");
    if (inherited.isEmpty() || inherited != qgetenv("VELTRIX_TEST_RUNTIME_DIR")) {
        makePrivate(base + "/runtime");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base + "/runtime"));
        qputenv("VELTRIX_TEST_RUNTIME_DIR", QFile::encodeName(base + "/runtime"));
    }
    if (!std::getenv("VELTRIX_TEST_BIN"))
        qputenv("VELTRIX_TEST_BIN", VELTRIX_TEST_BIN_DIR);
}

QString root()
{
    return g_root ? g_root->path() : QString();
}

void tearDown()
{
    g_root.reset();
}

} // namespace TestEnvironment
