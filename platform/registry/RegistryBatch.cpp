#include "platform/registry/RegistryBatch.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRegistry)

TRegistryBatch::TRegistryBatch(HKEY root)
    : m_hive(RegistryHive(root))
{
    RegistryStore::instance().beginBatch(m_hive);
}

TRegistryBatch::~TRegistryBatch()
{
    try {
        Commit();
    } catch (const ERegistryException &e) {
        qCWarning(lcRegistry).noquote() << e.Message();
    }
}

void TRegistryBatch::Commit()
{
    if (!m_open)
        return;
    m_open = false;
    RegistryStore::instance().endBatch(m_hive);
}
