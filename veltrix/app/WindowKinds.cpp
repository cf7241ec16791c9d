/*
 * Keeps one table of window kinds for the whole process, searched from front to back without
 * regard to case.
 */
#include "veltrix/app/WindowKinds.h"

std::vector<TWindowKindClass> &TWindowKinds::table()
{
    static std::vector<TWindowKindClass> kinds;
    return kinds;
}

void TWindowKinds::Register(const TWindowKindClass &kindClass)
{
    Unregister(kindClass.strKind);
    table().push_back(kindClass);
}

void TWindowKinds::Unregister(const QString &kind)
{
    auto &kinds = table();
    std::erase_if(kinds, [&](const TWindowKindClass &k) { return k.strKind.compare(kind, Qt::CaseInsensitive) == 0; });
}

const TWindowKindClass *TWindowKinds::FindWindowKindClass(const QString &kind)
{
    // The result points into the vector, so it must not be kept across a later Register or
    // Unregister.
    for (const TWindowKindClass &k : table())
        if (k.strKind.compare(kind, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}
