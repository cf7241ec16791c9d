#pragma once

// Which document types the new-file and new-item dialogs offer, and the
// icon of a type. A type's icon lives in its module; the host installs the
// lookup (until then every named module counts as loaded and its types show
// a document picture).

#include "typelibs/Veltrix6/HostPrivate.h"

#include <QIcon>

#include <functional>

inline constexpr const char *ProjectDocumentKind = "{396418BD-5B27-43D6-B07C-266FBCDD8376}";
inline constexpr const char *FileProjectItemKind = "{BD403830-4B7E-450f-95F5-29DBCEFC83A0}";

struct TTemplateIcon
{
    bool moduleLoaded = false;
    QIcon icon; // null when the module has no icon of that number
};
using TTemplateIconLookup = std::function<TTemplateIcon(const QString &moduleName, int iconNo)>;
// The document types of the host's document list, in registration order:
// its interface list is walked as an enumeration of the types.
QList<ComPtr<IDocTemplate>> ReadDocTemplates(IDocuments *documents);

// Installs the lookup and returns the previous one; an empty one restores the default.
TTemplateIconLookup SetTemplateIconLookup(TTemplateIconLookup lookup);

// Why a type is not listed, or tlListed.
enum TTemplateCheck {
    tlListed, tlNoWindow, tlProjectType, tlNoIcon, tlNoNewName, tlNoFilter, tlNoDescription,
    tlNoModuleName, tlModuleNotLoaded, tlIconNotFound
};
// icon receives the type's icon when listed. requireDescription: the new-file dialog's rule.
TTemplateCheck CheckDocTemplate(IDocTemplate *type, bool requireDescription, QIcon *icon = nullptr);
