#pragma once

// Which document types the new-file and new-item dialogs offer, and the
// icon of a type. The program hands out each type's icon itself; for a type
// without one the lookup is asked by module and number (the default answers
// whether the module is loaded in the process, and knows no icon).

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
