#include "common/vtcore/GetLongPathName.h"

#include <QFileInfo>

QString GetLongPathName(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}
