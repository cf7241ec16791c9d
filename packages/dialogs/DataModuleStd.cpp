#include "packages/dialogs/DataModuleStd.h"

#include "packages/dialogs/DialogImages.h"

#include <memory>

namespace {
std::unique_ptr<TDataModuleStd> g_module;
int g_counter = 0;
} // namespace

QPixmap TDataModuleStd::CommonButtonImage(int index) const
{
    switch (index) {
    case 0: return DialogImages::Picture(DialogImages::piHelp);
    case 1: return DialogImages::Picture(DialogImages::piBrowse);
    default: return {};
    }
}

QPixmap TDataModuleStd::ListModeImage(int index) const
{
    return DialogImages::Picture(index == 0 ? DialogImages::piLargeIcons : DialogImages::piSmallIcons, 16);
}

TDataModuleStd &DataModuleStd()
{
    // Made on first use as well, so that a dialog called before the host ran
    // the package initialization still has its pictures.
    if (!g_module)
        g_module = std::make_unique<TDataModuleStd>();
    return *g_module;
}

namespace DataModuleStandard {

void Initialize()
{
    if (g_counter-- == 0 && !g_module)
        g_module = std::make_unique<TDataModuleStd>();
}

void Finalize()
{
    if (++g_counter == 0)
        g_module.reset();
}

bool Exists() { return bool(g_module); }

} // namespace DataModuleStandard
