#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_root;

void setDefault(const char *name, const QString &path)
{
    QDir().mkpath(path);
    // The runtime folder must be private (Qt and the named objects check it).
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
    setDefault("XDG_RUNTIME_DIR", base + "/runtime");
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
