#include "veltrix/ui/main/MacroList.h"

#include <algorithm>
#include <memory>

namespace {
TMacroList::TSource &vbsSource()
{
    static TMacroList::TSource source;
    return source;
}
TMacroList::TSource &standardSource()
{
    static TMacroList::TSource source;
    return source;
}
TMacroList::TRunner &runner()
{
    static TMacroList::TRunner r;
    return r;
}
TMacroList::TRunner &standardRunner()
{
    static TMacroList::TRunner r;
    return r;
}
TMacroList::TFileCommands &fileCommands(TMacroEntry::TKind kind)
{
    static TMacroList::TFileCommands commands[2];
    return commands[kind == TMacroEntry::mkVBS ? 0 : 1];
}
} // namespace

void TMacroList::SetRunner(TRunner r) { runner() = std::move(r); }
void TMacroList::SetStandardRunner(TRunner r) { standardRunner() = std::move(r); }

const TMacroList::TRunner &TMacroList::runnerFor(TMacroEntry::TKind kind)
{
    return kind != TMacroEntry::mkVBS && standardRunner().start ? standardRunner() : runner();
}

void TMacroList::SetFileCommands(TMacroEntry::TKind kind, TFileCommands commands)
{
    fileCommands(kind) = std::move(commands);
}

const TMacroList::TFileCommands &TMacroList::FileCommands(TMacroEntry::TKind kind) { return fileCommands(kind); }

bool TMacroList::Start(const TMacroEntry &entry, const QString &parameter)
{
    const TRunner &run = runnerFor(entry.kind);
    if (m_running || !run.start)
        return false;
    m_running = true;
    m_runningEntry = entry;
    const int number = ++m_run;
    // A run that ends inside start reports its end only after the start;
    // an end reported after this list is gone is dropped.
    struct TState {
        bool starting = true;
        bool done = false;
    };
    auto state = std::make_shared<TState>();
    std::weak_ptr<int> alive = m_alive;
    const bool started = run.start(entry, parameter, [this, number, state, alive] {
        if (state->starting)
            state->done = true;
        else if (!alive.expired())
            finished(number);
    });
    state->starting = false;
    if (!started) {
        m_running = false;
        m_runningEntry = TMacroEntry();
        return false;
    }
    if (m_runningChanged)
        m_runningChanged(true);
    if (state->done)
        finished(number);
    return true;
}

void TMacroList::Stop()
{
    if (m_running && runnerFor(m_runningEntry.kind).stop)
        runnerFor(m_runningEntry.kind).stop();
}

void TMacroList::finished(int run)
{
    if (!m_running || run != m_run)
        return;
    m_running = false;
    m_lastKind = m_runningEntry.kind;
    m_runningEntry = TMacroEntry();
    if (m_runningChanged)
        m_runningChanged(false);
}

void TMacroList::SetVBSSource(TSource source) { vbsSource() = std::move(source); }
void TMacroList::SetStandardSource(TSource source) { standardSource() = std::move(source); }

int TMacroList::Rebuild(const QString &selectedName)
{
    m_entries.clear();
    if (vbsSource()) {
        m_entries = vbsSource()();
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const TMacroEntry &a, const TMacroEntry &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    }
    if (standardSource())
        m_entries += standardSource()();
    return selectedName.isEmpty() ? -1 : IndexOf(selectedName);
}

int TMacroList::IndexOf(const QString &name) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name == name)
            return i;
    return -1;
}

int TMacroList::SearchKey(QChar key)
{
    if (key == QChar(8)) {
        m_strSearch.clear();
        return -1;
    }
    m_strSearch += key.toLower();
    // An entry that starts with all that was typed wins; else the first one
    // that agrees over the shorter of the two texts.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name.toLower().startsWith(m_strSearch))
            return i;
    for (int i = 0; i < m_entries.size(); ++i) {
        const QString text = m_entries[i].name.toLower();
        if (text.isEmpty())
            continue;
        const int n = int(std::min(text.size(), m_strSearch.size()));
        if (text.left(n) == m_strSearch.left(n))
            return i;
    }
    return -1;
}
