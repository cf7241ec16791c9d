#pragma once

// The picture holder of the connection and filter dialogs, made on first use:
// the common button pictures (0 help, 1 add, 2 delete, 3 delete disabled,
// 4 move down, 5 move up disabled, 6 move up, 7 move down disabled,
// 8 update), one picture per kind of interface hardware and the two net
// pictures (0 classic CAN, 1 CAN FD).
#include <QPixmap>

class TDataModuleCAN
{
public:
    QPixmap CommonButtonImage(int index) const;
    QPixmap HardwareImage(int index) const;
    QPixmap NetListImage(int index) const;
    static constexpr int HardwareImageCount = 7;
};

TDataModuleCAN &DataModuleCAN();

// The picture of a device kind of driver API 2 (only its low 7 bits count).
int GetHardwareImageIndex(int deviceKind);

namespace DataModule_CAN {
void Initialize();
void Finalize();
bool Exists();
} // namespace DataModule_CAN
