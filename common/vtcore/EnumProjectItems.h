#pragma once

#include "typelibs/VT6ProjectSystem/ProjectSystem.h"

#include <QList>
#include <QString>

// A project item found by EnumProjectItems, with the name it is listed under.
struct TProjectItemEntry
{
    QString name;
    ComPtr<IVTProjectItem> item;
};

// Replaces `list` with the items of `items` and of all their sub-items, in
// tree order, whose kind is `kind` (a GUID text, compared without regard to
// case) and, when `extension` is not empty, whose name ends in that extension
// (".trc" or "trc", without regard to case).
void EnumProjectItems(QList<TProjectItemEntry> &list, IVTProjectItems *items, const QString &kind,
                      const QString &extension);
