#pragma once

// The picture holder of the extended dialogs: the common button pictures
// (0 help, 1 add, 2 delete, 3 delete disabled, 4 move up, 5 disabled,
// 6 move down, 7 disabled, 8 browse, 9 insert a variable, 10 disabled).
// Initialize and Finalize count the host's package initializations; the
// holder lives from the first to the last.
#include <QPixmap>

class TDataModuleExt
{
public:
    QPixmap CommonButtonImage(int index) const;
};

TDataModuleExt &DataModuleExt();

namespace DataModuleExtended {
void Initialize();
void Finalize();
bool Exists();
} // namespace DataModuleExtended
