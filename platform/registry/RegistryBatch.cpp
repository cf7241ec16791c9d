/*
 * Begins a batch on one hive in the constructor and ends it once, in Commit or else in the
 * destructor, with m_open guarding against a second end.
 */
#include "platform/registry/RegistryBatch.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRegistry)

TRegistryBatch::TRegistryBatch(HKEY root)
    : m_hive(RegistryHive(root))
{
    RegistryStore::instance().beginBatch(m_hive);
}

TRegistryBatch::TRegistryBatch(HKEY root, const std::nothrow_t &) noexcept
    : m_hive(RegistryHive(root))
{
    try {
        RegistryStore::instance().beginBatch(m_hive);
    } catch (const ERegistryException &e) {
        m_open = false;
        qCWarning(lcRegistry).noquote() << e.Message();
    }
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
    // Cleared first, so that when endBatch raises, the destructor does not end the batch again.
    m_open = false;
    RegistryStore::instance().endBatch(m_hive);
}
