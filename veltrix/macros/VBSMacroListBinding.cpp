/*
 * Hands the macro box a set of callbacks that work on the shared list of macro files. Entries
 * carry plain file pointers, so Start, Stop and Edit look a pointer up in the list before they use
 * the file. A run is tracked by g_running and g_finished, which are set once it has started and
 * cleared by whichever comes first, its end or Stop.
 */
#include "veltrix/macros/VBSMacroListBinding.h"

#include "veltrix/app/TextDocument.h"
#include "veltrix/macros/VBSMacroEditing.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/ui/main/MacroList.h"

#include <QPointer>
#include <algorithm>

namespace {

// The file whose run the main window started (one at a time there) and
// what to tell when it ends: a stopped run has no finished handler of its
// own, and the macro box must still learn that it is over.
TVBSMacroFile *g_running = nullptr;
std::function<void()> g_finished;

// Compares addresses only and never reads through file, so a pointer kept from an earlier listing
// can be asked about.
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
    if (entry.kind != TMacroEntry::mkVBS || !IsListed(file) || !VBSMacroEditing::SaveBeforeRun(file))
        return false;
    file->SetOnThreadFinished([](TMacroFile *sender) {
        // Stop clears g_running, so a stopped run that ends later fails this test and cannot
        // report its end a second time.
        if (g_running != sender)
            return;
        g_running = nullptr;
        // Both variables are emptied before the call, so a callback that starts another run does
        // not get its new state wiped.
        if (auto finished = std::exchange(g_finished, {}))
            finished();
    });
    if (!file->Run(entry.name, parameter, true)) {
        // The run did not start: the handler is taken back and finished is dropped uncalled, the
        // caller learning it from the result.
        file->SetOnThreadFinished({});
        return false;
    }
    g_running = file;
    g_finished = std::move(finished);
    return true;
}

void Stop()
{
    // Cleared before the file is stopped, so the finished handler ignores this run and the
    // callback is called once, below. With nothing running, both steps do nothing.
    TVBSMacroFile *file = std::exchange(g_running, nullptr);
    if (file && IsListed(file))
        file->Stop();
    if (auto finished = std::exchange(g_finished, {}))
        finished();
}

bool Edit(const TMacroEntry &entry)
{
    auto *file = static_cast<TVBSMacroFile *>(entry.file);
    return entry.kind == TMacroEntry::mkVBS && IsListed(file)
           && VBSMacroEditing::EditMacro(file->FullName(), entry.name) != nullptr;
}

bool Add(QObject *document) { return VBSMacroEditing::AddMacro(qobject_cast<TTextDocument *>(document)); }

} // namespace

void VBSMacroListBinding::Install()
{
    TMacroList::SetVBSSource(Entries);
    TMacroList::SetRunner({Start, Stop});
    TMacroList::SetFileCommands(TMacroEntry::mkVBS, {Edit, ReloadFile, Add});
}

bool VBSMacroListBinding::ReloadFile(const QString &fullName)
{
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    TVBSMacroFile *file = list ? list->FindMacroFile(fullName) : nullptr;
    if (!file)
        return false;
    // Stopped while the file is still listed, as Stop leaves an unlisted file alone.
    if (file == g_running)
        Stop();
    return list->ReloadFile(fullName);
}

void VBSMacroListBinding::Uninstall()
{
    TMacroList::SetVBSSource({});
    TMacroList::SetRunner({});
    TMacroList::SetFileCommands(TMacroEntry::mkVBS, {});
    g_running = nullptr;
    g_finished = {};
}
