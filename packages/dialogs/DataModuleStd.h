#pragma once

// The picture holder of the standard dialogs: the common button pictures
// (0 help, 1 browse) and the two view-button pictures, made on first use.
// Initialize and Finalize count the host's package initializations; the
// holder lives from the first to the last.
#include <QPixmap>

class TDataModuleStd
{
public:
    QPixmap CommonButtonImage(int index) const;
    QPixmap ListModeImage(int index) const; // 0 large icons, 1 small icons
};

TDataModuleStd &DataModuleStd();

namespace DataModuleStandard {
void Initialize();
void Finalize();
bool Exists();
} // namespace DataModuleStandard
