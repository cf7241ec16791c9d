/*
 * Maps a fixed variable number to a name by its position in one table; inserting a name before the
 * end would renumber those after it.
 */
#include "veltrix/app/ArgumentVariables.h"

#include <iterator>

namespace {

// The numbers are part of the host interface: add-ins store and pass them.
const char *const kNames[] = {
    "CurDir",    "FileDir",     "FileExt",       "FileName",       "FilePath",  "CurDevice",   "PrjFile",
    "PrjDir",    "PrjPath",     "MainHWnd",      "DefPrjDir",      "LibDir",    "LibSymDir",   "LibMacroDir",
    "LibVBSMacroDir", "LibXmtDir", "LibTraceDir", "Desktop",       "MyDocsDir", "CommonDocsDir", "AppDir",
    "Version",   "Platform",    "AppDataDir",    "DebugLogFile",   "Copyright",
};

} // namespace

QString ArgumentVariables::Name(int index)
{
    return index >= 0 && index < Count() ? QString::fromLatin1(kNames[index]) : QString();
}

int ArgumentVariables::Count()
{
    return int(std::size(kNames));
}
