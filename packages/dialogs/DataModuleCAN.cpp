#include "packages/dialogs/DataModuleCAN.h"

#include "packages/dialogs/DialogImages.h"

#include <memory>

using namespace DialogImages;

namespace {
std::unique_ptr<TDataModuleCAN> g_module;
int g_counter = 0;
} // namespace

QPixmap TDataModuleCAN::CommonButtonImage(int index) const
{
    switch (index) {
    case 0: return Picture(piHelp);
    case 1: return Picture(piAdd);
    case 2: return Picture(piDelete);
    case 3: return Picture(piDelete, 16, true);
    case 4: return Picture(piMoveDown);
    case 5: return Picture(piMoveUp, 16, true);
    case 6: return Picture(piMoveUp);
    case 7: return Picture(piMoveDown, 16, true);
    case 8: return Picture(piRefresh);
    default: return {};
    }
}

QPixmap TDataModuleCAN::HardwareImage(int index) const
{
    static const TPicture pictures[HardwareImageCount] = {piHardwareVirtual, piHardwareCard, piHardwareOther,
                                                          piHardwareUSB, piHardwareDongle, piHardwarePCCard,
                                                          piHardwareLAN};
    return index >= 0 && index < HardwareImageCount ? Picture(pictures[index]) : QPixmap();
}

QPixmap TDataModuleCAN::NetListImage(int index) const
{
    return Picture(index == 1 ? piNetFD : piNetCAN, 16);
}

TDataModuleCAN &DataModuleCAN()
{
    if (!g_module)
        g_module = std::make_unique<TDataModuleCAN>();
    return *g_module;
}

int GetHardwareImageIndex(int deviceKind)
{
    static const int table[10] = {0, 0, 1, 2, 1, 2, 3, 5, 6, 3};
    const int kind = deviceKind & 0x7F;
    return kind < 10 ? table[kind] : 0;
}

namespace DataModule_CAN {

void Initialize()
{
    if (g_counter-- == 0 && !g_module)
        g_module = std::make_unique<TDataModuleCAN>();
}

void Finalize()
{
    if (++g_counter == 0)
        g_module.reset();
}

bool Exists() { return bool(g_module); }

} // namespace DataModule_CAN
