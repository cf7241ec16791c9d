#pragma once

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Gives each test its own registry folder and forgets what earlier tests
// left in the process-wide cache.
class RegistryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldDir = qgetenv("VELTRIX_REGISTRY_DIR");
        qputenv("VELTRIX_REGISTRY_DIR", QFile::encodeName(m_dir.path()));
        RegistryStore::instance().forget();
    }
    void TearDown() override
    {
        qputenv("VELTRIX_REGISTRY_DIR", m_oldDir);
        RegistryStore::instance().forget();
    }

    // Makes the next access read the files, so checks see what was stored.
    static void reload() { RegistryStore::instance().forget(); }

    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldDir;
};
