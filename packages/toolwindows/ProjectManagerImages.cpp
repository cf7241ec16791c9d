/*
 * Looks up an action's picture number in a fixed table and loads the matching SVG from the
 * program's Qt resources. An action without an entry yields -1, which the range check turns into a
 * null icon, so PrjMngrActionImage needs no test of its own.
 */
#include "packages/toolwindows/ProjectManagerImages.h"

#include <QLatin1StringView>

namespace {

struct TActionImage
{
    const char *action;
    int image;
};

// Several actions share a picture (Open, Properties, the filter edits).
constexpr TActionImage kActionImages[] = {
    {"FileApply", 0},          {"ItemNew", 1},
    {"ItemAdd", 2},            {"FolderNew", 3},
    {"ItemRemove", 4},         {"ItemProperties", 5},
    {"ProjectSettings", 5},    {"AddMessageFilter", 6},
    {"FileOpen", 8},           {"EditSymbols", 8},
    {"MacroEdit", 9},          {"MacroRun", 10},
    {"WatchSignal", 11},       {"AddConnection", 12},
    {"ChangeConnection", 13},  {"DisableConnection", 14},
    {"EnableConnection", 15},  {"OpenInSymbolEditor", 16},
    {"SymbolsDeactivate", 17}, {"FileRename", 18},
    {"EditMessageFilter", 19}, {"EditConnectionMessageFilter", 19},
    {"EnableMessageFilter", 20}, {"DisableMessageFilter", 21},
    {"OpenInExplorer", 22},
};

} // namespace

QIcon PrjMngrCommandImage(int index)
{
    // The highest picture this lets through is cmd22.svg. A new picture needs the count in the
    // header raised too, or its index is refused here.
    if (index < 0 || index >= PrjMngrCommandImageCount)
        return QIcon();
    return QIcon(QStringLiteral(":/PrjMngrImages/cmd%1.svg").arg(index));
}

int PrjMngrActionImageIndex(const QString &action)
{
    for (const TActionImage &a : kActionImages)
        if (action == QLatin1StringView(a.action))
            return a.image;
    return -1;
}

QIcon PrjMngrActionImage(const QString &action) { return PrjMngrCommandImage(PrjMngrActionImageIndex(action)); }
