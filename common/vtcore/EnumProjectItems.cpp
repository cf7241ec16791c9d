#include "common/vtcore/EnumProjectItems.h"

namespace {

bool hasExtension(const QString &name, const QString &extension)
{
    if (extension.isEmpty())
        return true;
    const QString suffix = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    return name.endsWith(suffix, Qt::CaseInsensitive);
}

void collect(QList<TProjectItemEntry> &list, IVTProjectItems *items, const QString &kind, const QString &extension)
{
    if (!items)
        return;
    const int32_t count = items->Count();
    for (int32_t position = 1; position <= count; ++position) {
        ComPtr<IVTProjectItem> item = items->Item(Variant(position));
        if (!item)
            continue;
        const QString name = item->Name();
        if (item->Kind().compare(kind, Qt::CaseInsensitive) == 0 && hasExtension(name, extension))
            list.append({name, item});
        collect(list, item->ProjectItems().get(), kind, extension);
    }
}

} // namespace

void EnumProjectItems(QList<TProjectItemEntry> &list, IVTProjectItems *items, const QString &kind,
                      const QString &extension)
{
    list.clear();
    collect(list, items, kind, extension);
}
