#pragma once

#include <QString>

// The folder service of the runtime package, numbered as its callers number
// the folders: 2 and 3 the user's documents, 13 the user's application data,
// 19 the system folder; empty for any other number.
namespace Environment {
QString GetFolderPath(int index);
}
