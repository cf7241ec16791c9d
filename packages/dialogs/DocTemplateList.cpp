#include "packages/dialogs/DocTemplateList.h"

#include "packages/dialogs/DialogImages.h"

namespace {

TTemplateIcon defaultLookup(const QString &moduleName, int)
{
    TTemplateIcon result;
    result.moduleLoaded = !moduleName.isEmpty();
    QIcon icon;
    icon.addPixmap(DialogImages::Picture(DialogImages::piDocument, 32));
    icon.addPixmap(DialogImages::Picture(DialogImages::piDocument, 16));
    result.icon = icon;
    return result;
}

TTemplateIconLookup &lookup()
{
    static TTemplateIconLookup current = defaultLookup;
    return current;
}

} // namespace

TTemplateIconLookup SetTemplateIconLookup(TTemplateIconLookup newLookup)
{
    TTemplateIconLookup previous = lookup();
    lookup() = newLookup ? std::move(newLookup) : TTemplateIconLookup(defaultLookup);
    return previous;
}

TTemplateCheck CheckDocTemplate(IDocTemplate *type, bool requireDescription, QIcon *icon)
{
    if (!type->GetHasWindow())
        return tlNoWindow;
    if (type->GetKind().compare(QLatin1String(ProjectDocumentKind), Qt::CaseInsensitive) == 0)
        return tlProjectType;
    if (type->GetIconNo() < 0)
        return tlNoIcon;
    if (type->GetFileNewName().isEmpty())
        return tlNoNewName;
    if (requireDescription && type->GetCreationDescription().isEmpty())
        return tlNoDescription;
    if (type->GetOpenFilterCount() <= 0)
        return tlNoFilter;
    const QString module = type->GetModuleName();
    if (module.isEmpty())
        return tlNoModuleName;
    const TTemplateIcon found = lookup()(module, type->GetIconNo());
    if (!found.moduleLoaded)
        return tlModuleNotLoaded;
    if (found.icon.isNull())
        return tlIconNotFound;
    if (icon)
        *icon = found.icon;
    return tlListed;
}
