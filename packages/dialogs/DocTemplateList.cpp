#include "packages/dialogs/DocTemplateList.h"

#include "platform/com/EnumVariant.h"

#include <QFile>

#include <dlfcn.h>

namespace {

// A host that hands out no icon of its own: the type's module must be loaded
// in the process, and no icon of it is known here, so the type is not listed
// (a placeholder picture would offer a type whose module brings none).
TTemplateIcon defaultLookup(const QString &moduleName, int)
{
    TTemplateIcon result;
    if (!moduleName.isEmpty()) {
        const QByteArray path = QFile::encodeName(moduleName);
        if (void *handle = dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD)) {
            result.moduleLoaded = true;
            dlclose(handle);
        }
    }
    return result;
}

TTemplateIconLookup &lookup()
{
    static TTemplateIconLookup current = defaultLookup;
    return current;
}

} // namespace

QList<ComPtr<IDocTemplate>> ReadDocTemplates(IDocuments *documents)
{
    QList<ComPtr<IDocTemplate>> types;
    ComPtr<IUnknown> list = documents ? documents->DocTemplates() : ComPtr<IUnknown>();
    auto enumerator = list ? list.as<IEnumVARIANT>() : ComPtr<IEnumVARIANT>();
    if (!enumerator)
        return types;
    enumerator->Reset();
    Variant item;
    while (enumerator->Next(1, &item, nullptr) == S_OK) {
        if (auto type = item.toUnknown().as<IDocTemplate>())
            types.append(type);
        item.clear();
    }
    return types;
}

TTemplateIconLookup SetTemplateIconLookup(TTemplateIconLookup newLookup)
{
    TTemplateIconLookup previous = lookup();
    lookup() = newLookup ? std::move(newLookup) : TTemplateIconLookup(defaultLookup);
    return previous;
}

TTemplateCheck CheckDocTemplate(IDocTemplate *type, bool requireDescription, QIcon *icon)
{
    if (!type->HasWindow())
        return tlNoWindow;
    if (type->Kind().toString().compare(QLatin1String(ProjectDocumentKind), Qt::CaseInsensitive) == 0)
        return tlProjectType;
    if (type->IconNo() < 0)
        return tlNoIcon;
    if (type->FileNewName().isEmpty())
        return tlNoNewName;
    if (requireDescription && type->CreationDescription().isEmpty())
        return tlNoDescription;
    if (type->OpenFilterCount() <= 0)
        return tlNoFilter;
    const QString module = type->ModuleName();
    if (module.isEmpty())
        return tlNoModuleName;
    // The program hands out the type's own icon; other hosts are asked by
    // module and number.
    if (const intptr_t handle = type->IconHandle(); handle != 0) {
        if (icon)
            *icon = *reinterpret_cast<const QIcon *>(handle);
        return tlListed;
    }
    const TTemplateIcon found = lookup()(module, type->IconNo());
    if (!found.moduleLoaded)
        return tlModuleNotLoaded;
    if (found.icon.isNull())
        return tlIconNotFound;
    if (icon)
        *icon = found.icon;
    return tlListed;
}
