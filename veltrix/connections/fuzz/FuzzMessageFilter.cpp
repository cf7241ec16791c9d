// libFuzzer entry for the message filters as a project stores them: any
// project file loads its filters or none, never crashes; every filter decides
// a set of frames on every bus, and written back into a project item and read
// again it decides each of them the same way.
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilters.h"

#include "projectsystem/ProjectFile.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Frames of every kind a rule tells apart: standard, extended, remote, error,
// status, FD; with identifiers taken from the input's last bytes.
std::vector<TMsgBuff> framesOf(const uint8_t *data, size_t size)
{
    std::vector<TMsgBuff> frames;
    uint32_t id = 0x18FEF121;
    for (size_t i = size >= 4 ? size - 4 : 0; i < size; ++i)
        id = (id << 8) | data[i];
    for (uint32_t v : {id & 0x7FF, id & 0x1FFFFFFF, 0x100u, 0x7FFu}) {
        for (int kind = 0; kind < 6; ++kind) {
            TMsgBuff m;
            m.SetIsExtended(kind == 1 || v > 0x7FF);
            m.SetID(v);
            m.SetDataLength(8);
            m.SetIsRTR(kind == 2);
            m.SetIsErrorFrame(kind == 3);
            m.SetIsStatus(kind == 4);
            m.SetIsFD(kind == 5);
            frames.push_back(m);
        }
    }
    return frames;
}

std::vector<bool> decisions(TMessageFilter &filter, const std::vector<TMsgBuff> &frames)
{
    std::vector<bool> d;
    for (int bus = 0; bus <= 17; ++bus) {
        for (const TMsgBuff &m : frames) {
            d.push_back(filter.FilterRxMessage(bus, m, nullptr, nullptr));
            d.push_back(filter.FilterTxMessage(bus, m, nullptr, nullptr));
        }
        d.push_back(filter.FilterErrorWarning(bus));
        d.push_back(filter.FilterErrorFrame(bus));
        d.push_back(filter.FilterEvent(bus));
    }
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QDir::tempPath() + QStringLiteral("/fuzz_messagefilter_%1.vtproj").arg(getpid());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TMessageFilters::Host().j1939Allowed = [] { return true; };
    TProject project;
    if (!TProjectFile::load(project, path))
        return 0;
    TMessageFilters filters;
    filters.Update(&project);
    const std::vector<TMsgBuff> frames = framesOf(data, size);
    TProject scratch;
    TProjectItem *item =
        scratch.messageFilters().projectItemsRequired().append(TProjectItemKind::MessageFilter, QStringLiteral("F"));
    for (int i = 0; i < filters.Count(); ++i) {
        TMessageFilter *filter = filters.Item(i);
        const std::vector<bool> first = decisions(*filter, frames);
        filter->SaveToProjectItem(item);
        TMessageFilter back(nullptr, filter->Name());
        back.SetEnabled(filter->Enabled());
        back.LoadFromProjectItem(item);
        if (decisions(back, frames) != first) {
            std::fprintf(stderr, "filter %d (%s) decides otherwise once written and read again\n", i,
                         qPrintable(filter->Name()));
            std::abort();
        }
    }
    return 0;
}
