#pragma once

#include <QString>

// The long, canonical form of an existing path (links resolved, "." and ".."
// removed); a path that does not exist comes back unchanged, since there is
// nothing on disk to take its long form from.
QString GetLongPathName(const QString &path);
