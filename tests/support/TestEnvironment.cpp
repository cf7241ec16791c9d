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

// The settings folders of a test process are its own, whatever the caller's
// environment names (a folder shared by several runs lets one test's
// leftovers, a language, an add-in registration, decide another's result).
// Only a test program started by another test keeps the folders it
// inherits, the ones that test marked, to see what its parent wrote.
void setOwn(const char *name, const char *marker, const QString &path)
{
    const QByteArray inherited = qgetenv(name);
    if (!inherited.isEmpty() && inherited == qgetenv(marker))
        return;
    makePrivate(path);
    qputenv(name, QFile::encodeName(path));
    qputenv(marker, QFile::encodeName(path));
}

} // namespace

namespace TestEnvironment {

void setUp()
{
    g_root = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/veltrix-test-XXXXXX");
    const QString base = g_root->path();
    setOwn("VELTRIX_REGISTRY_DIR", "VELTRIX_TEST_REGISTRY_DIR", base + "/registry");
    setOwn("XDG_CONFIG_HOME", "VELTRIX_TEST_CONFIG_HOME", base + "/config");
    setOwn("XDG_DATA_HOME", "VELTRIX_TEST_DATA_HOME", base + "/data");
    setOwn("XDG_CACHE_HOME", "VELTRIX_TEST_CACHE_HOME", base + "/cache");
    // The programs' own folders (documents, the start page's recent files)
    // lie below the home folder.
    setOwn("HOME", "VELTRIX_TEST_HOME", base + "/home");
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
