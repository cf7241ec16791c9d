/*
 * Wraps an object in a property set that takes over its ownership, then adds one row per pair,
 * using the Latin-1 row name for both name arguments of Add.
 */
#include "veltrix/app/OwnedPropertySet.h"

#include "common/automation/Properties.h"

ComPtr<IVTProperties> OwnedPropertySet(QObject *owner, const QString &name, std::initializer_list<TOwnedPropertyRow> rows)
{
    auto *set = new TProperties(owner, nullptr, &VTPropertiesTypeLib(), nullptr, name, name);
    set->setOwnsParent(true);
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    for (const auto &[row, type] : rows)
        set->Add(nullptr, QString(), QString::fromLatin1(row), QString::fromLatin1(row), QString(), type);
    return result;
}
