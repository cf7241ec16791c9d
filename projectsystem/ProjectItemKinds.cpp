/*
 * Keeps one constant table with a row per known item kind and scans it to get from a kind to its
 * row, or from a kind text or file element back to the kind. Which child may go below which parent
 * is decided by a separate switch, and macro files are told by their suffix. A lookup that finds
 * nothing yields Unknown or the Unknown row instead of an error, so callers must test for it.
 */
#include "projectsystem/ProjectItemKinds.h"

#include "typelibs/VT6ProjectSystem/Constants.h"

#include <QFileInfo>

#include <array>

using namespace VT6ProjectSystem;
using K = TProjectItemKind;
using N = TNameMode;
using R = TRenameRule;

namespace {

// Rows are found by their kind field, so their order is free, but the array size must match the
// row count. With fewer rows the rest would be zero-filled, with kind File and a null text, and
// fromText would take an empty text for a File.
const std::array<TProjectItemKindInfo, 19> kKinds = {{
    {K::File, vtProjectItemKindFile, "File", N::Derived, R::FileOnDisk, false, "RelativePath"},
    {K::PhysicalFolder, vtProjectItemKindPhysicalFolder, nullptr, N::None, R::Never, false, nullptr},
    {K::VirtualFolder, vtProjectItemKindVirtualFolder, "Folder", N::Stored, R::UniqueAmongChildren, true, nullptr},
    {K::Connection, vtProjectItemKindConnection, "Connection", N::Stored, R::UniqueAmongSiblings, false, "Name"},
    {K::Connections, vtProjectItemKindConnections, "Connections", N::None, R::Never, true, nullptr},
    {K::MessageFilter, vtProjectItemKindMessageFilter, "MessageFilter", N::Stored, R::UniqueAmongSiblings, true, nullptr},
    {K::MessageFilters, vtProjectItemKindMessageFilters, "MessageFilters", N::None, R::Never, true, nullptr},
    {K::MessageFilterItem, vtProjectItemKindMessageFilterItem, "MessageFilterItem", N::None, R::Never, false, nullptr},
    {K::ReceiveList, vtProjectItemKindReceiveList, "ReceiveList", N::None, R::Never, false, nullptr},
    {K::TransmitList, vtProjectItemKindTransmitList, "TransmitList", N::None, R::Never, true, nullptr},
    {K::TransmitListItem, vtProjectItemKindTransmitListItem, "TransmitListItem", N::None, R::Never, false, nullptr},
    {K::FileConfiguration, vtProjectItemKindFileConfiguration, "FileConfiguration", N::None, R::Never, false, nullptr},
    {K::Macros, vtProjectItemKindMacros, "Macros", N::None, R::Never, true, nullptr},
    {K::Macro, vtProjectItemKindMacro, nullptr, N::Derived, R::Never, false, nullptr},
    {K::Signals, vtProjectItemKindSignals, "Signals", N::None, R::Never, true, nullptr},
    {K::Signal, vtProjectItemKindSignal, "Signal", N::Stored, R::Never, false, nullptr},
    {K::Timings, vtProjectItemKindTimings, "Timings", N::None, R::Never, false, nullptr},
    {K::Shortcuts, vtProjectItemKindShortcuts, "Shortcuts", N::None, R::Never, true, nullptr},
    {K::Shortcut, vtProjectItemKindShortcut, "Shortcut", N::Stored, R::Never, false, nullptr},
}};

const TProjectItemKindInfo kUnknown = {K::Unknown, "", nullptr, N::None, R::Never, false, nullptr};

} // namespace

// The reference points to constant data and stays valid. A kind without a row gets the Unknown
// row: no name, no renaming, no element.
const TProjectItemKindInfo &ProjectItemKinds::info(TProjectItemKind kind)
{
    for (const TProjectItemKindInfo &i : kKinds)
        if (i.kind == kind)
            return i;
    return kUnknown;
}

TProjectItemKind ProjectItemKinds::fromText(const QString &text)
{
    for (const TProjectItemKindInfo &i : kKinds)
        if (text.compare(QLatin1String(i.text), Qt::CaseInsensitive) == 0)
            return i.kind;
    return K::Unknown;
}

QString ProjectItemKinds::text(TProjectItemKind kind)
{
    return QString::fromLatin1(info(kind).text);
}

TProjectItemKind ProjectItemKinds::fromElement(const QString &element)
{
    // The null test must come first: a null string equals an empty name, which would then match
    // PhysicalFolder. Case counts, so "Folder" gives VirtualFolder and "folder" gives Unknown.
    for (const TProjectItemKindInfo &i : kKinds)
        if (i.element && element == QLatin1String(i.element))
            return i.kind;
    return K::Unknown;
}

// Independent of the container flag: File is no container, yet it takes FileConfiguration items
// into a collection made on demand.
bool ProjectItemKinds::accepts(TProjectItemKind parent, TProjectItemKind child)
{
    switch (parent) {
    case K::File:
        return child == K::FileConfiguration;
    case K::VirtualFolder:
        return child == K::File || child == K::VirtualFolder;
    case K::Connections:
        // Any kind but a physical folder; the duplicate-name check of
        // connections is the collection's.
        return child != K::PhysicalFolder && child != K::Unknown;
    case K::MessageFilter:
        return child == K::MessageFilterItem;
    case K::MessageFilters:
        return child == K::MessageFilter;
    case K::TransmitList:
        return child == K::TransmitListItem;
    case K::Macros:
        return child == K::Macro;
    case K::Signals:
        return child == K::Signal;
    case K::Shortcuts:
        return child == K::Shortcut;
    default:
        return false;
    }
}

bool ProjectItemKinds::isMacroFile(const QString &path)
{
    // The text after the last dot, read without touching the disk: "Build.VTM" matches,
    // "a.mcr.bak" does not.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("vtm"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("mcr"), Qt::CaseInsensitive) == 0;
}
