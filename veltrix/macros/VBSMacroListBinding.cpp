#include "veltrix/macros/VBSMacroListBinding.h"

#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/ui/main/MacroList.h"

#include <QPointer>
#include <algorithm>

namespace {

// The file whose run the main window started; one at a time there.
TVBSMacroFile *g_running = nullptr;

bool IsListed(const TVBSMacroFile *file)
{
    const TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    for (int i = 0; list && i < list->Count(); ++i)
        if (list->GetItem(i) == file)
            return true;
    return false;
}

QList<TMacroEntry> Entries()
{
    QList<TMacroEntry> entries;
    const TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    for (int i = 0; list && i < list->Count(); ++i) {
        TVBSMacroFile *file = list->GetItem(i);
        for (const TVBSMacroCommand &c : file->Commands())
            entries.append({c.name, TMacroEntry::mkVBS, file});
    }
    std::sort(entries.begin(), entries.end(), [](const TMacroEntry &a, const TMacroEntry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

bool Start(const TMacroEntry &entry, const QString &parameter, std::function<void()> finished)
{
    auto *file = static_cast<TVBSMacroFile *>(entry.file);
    if (entry.kind != TMacroEntry::mkVBS || !IsListed(file))
        return false;
    file->SetOnThreadFinished([finished](TMacroFile *sender) {
        if (g_running == sender)
            g_running = nullptr;
        if (finished)
            finished();
    });
    if (!file->Run(entry.name, parameter, true)) {
        file->SetOnThreadFinished({});
        return false;
    }
    g_running = file;
    return true;
}

void Stop()
{
    TVBSMacroFile *file = std::exchange(g_running, nullptr);
    if (file && IsListed(file))
        file->Stop();
}

} // namespace

void VBSMacroListBinding::Install()
{
    TMacroList::SetVBSSource(Entries);
    TMacroList::SetRunner({Start, Stop});
}

void VBSMacroListBinding::Uninstall()
{
    TMacroList::SetVBSSource({});
    TMacroList::SetRunner({});
    g_running = nullptr;
}
