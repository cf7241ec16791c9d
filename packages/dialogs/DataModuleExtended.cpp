#include "packages/dialogs/DataModuleExtended.h"

#include "packages/dialogs/DialogImages.h"

#include <memory>

namespace {
std::unique_ptr<TDataModuleExt> g_module;
int g_counter = 0;
} // namespace

QPixmap TDataModuleExt::CommonButtonImage(int index) const
{
    using namespace DialogImages;
    static const TPicture pictures[] = {piHelp, piAdd, piDelete, piDelete, piMoveUp, piMoveUp, piMoveDown,
                                        piMoveDown, piBrowse, piVariable, piVariable};
    if (index < 0 || index >= int(std::size(pictures)))
        return {};
    // The odd numbers from 3 to 7 and 10 are the disabled forms.
    const bool disabled = index == 3 || index == 5 || index == 7 || index == 10;
    return Picture(pictures[index], 16, disabled);
}

TDataModuleExt &DataModuleExt()
{
    // Made on first use as well, so that a dialog called before the host ran
    // the package initialization still has its pictures.
    if (!g_module)
        g_module = std::make_unique<TDataModuleExt>();
    return *g_module;
}

namespace DataModuleExtended {

void Initialize()
{
    if (g_counter-- == 0 && !g_module)
        g_module = std::make_unique<TDataModuleExt>();
}

void Finalize()
{
    if (++g_counter == 0)
        g_module.reset();
}

bool Exists() { return bool(g_module); }

} // namespace DataModuleExtended
