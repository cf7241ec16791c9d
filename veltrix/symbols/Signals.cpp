/*
 * Owns the signals and keeps a sorted list of their upper-case names beside them. The two must
 * change together, which is why adding, removing, renaming and clearing all go through here. Until
 * Initialize has run, and again once Cleanup starts, Instance and Find answer null. No method
 * takes a lock, so callers must keep to one thread.
 */
#include "veltrix/symbols/Signals.h"

#include <algorithm>

namespace {

TSignals *g_signals = nullptr;

bool same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

TSignals::~TSignals()
{
    Clear();
    m_auto.reset();
}

void TSignals::Initialize()
{
    if (!g_signals)
        g_signals = new TSignals;
}

void TSignals::Cleanup()
{
    // The global is null before the destructor runs, so code called during the teardown gets null
    // from Instance and not a half-destroyed collection.
    delete std::exchange(g_signals, nullptr);
}

TSignals *TSignals::Instance() { return g_signals; }

TSignal *TSignals::Find(const QString &name) { return g_signals ? g_signals->FindSignal(name) : nullptr; }

void TSignals::Clear()
{
    // The signals move to a local list first, so anything their destructors ask of the collection
    // finds it already empty.
    std::vector<std::unique_ptr<TSignal>> gone = std::move(m_signals);
    m_signals.clear();
    m_names.clear();
    gone.clear();
}

bool TSignals::IsNameTaken(const QString &name) const
{
    return std::binary_search(m_names.begin(), m_names.end(), name.toUpper());
}

void TSignals::addName(const QString &name)
{
    const QString key = name.toUpper();
    m_names.insert(std::lower_bound(m_names.begin(), m_names.end(), key), key);
}

void TSignals::removeName(const QString &name)
{
    const QString key = name.toUpper();
    auto it = std::lower_bound(m_names.begin(), m_names.end(), key);
    // lower_bound gives only the place where the key would stand, so the entry there must be
    // compared before it is erased.
    if (it != m_names.end() && *it == key)
        m_names.erase(it);
}

TSignal *TSignals::AddSignal(const QString &requested)
{
    QString name = requested;
    if (name.isEmpty()) {
        // With Signal1 and Signal2 taken, the third round yields Signal3.
        for (int i = 1; i <= 100 && name.isEmpty(); ++i) {
            const QString candidate = QStringLiteral("Signal%1").arg(i);
            if (!IsNameTaken(candidate))
                name = candidate;
        }
        if (name.isEmpty())
            return nullptr;
    } else if (IsNameTaken(name)) {
        return nullptr;
    }
    m_signals.push_back(std::make_unique<TSignal>(this, name));
    addName(name);
    return m_signals.back().get();
}

int TSignals::IndexOf(const TSignal *signal) const
{
    for (size_t i = 0; i < m_signals.size(); ++i)
        if (m_signals[i].get() == signal)
            return int(i);
    return -1;
}

void TSignals::RemoveSignal(TSignal *signal)
{
    const int i = IndexOf(signal);
    if (i < 0)
        return;
    // The signal leaves the list and frees its name before OnRemove, so callbacks see a collection
    // without it. It stays alive until this method returns.
    std::unique_ptr<TSignal> owned = std::move(m_signals[size_t(i)]);
    m_signals.erase(m_signals.begin() + i);
    removeName(owned->Name());
    owned->OnRemove();
}

bool TSignals::Rename(const QString &oldName, const QString &newName)
{
    // A change of case alone, such as speed to Speed, finds its own name taken and is still
    // allowed.
    if (newName.isEmpty() || (IsNameTaken(newName) && !same(oldName, newName)))
        return false;
    removeName(oldName);
    addName(newName);
    return true;
}

TSignal *TSignals::FindSignal(const QString &name) const
{
    // A text like spn:190 finds the first signal with that SPN. Without a match it goes on as an
    // ordinary name.
    const QStringList colon = name.split(u':');
    if (colon.size() == 2 && same(colon[0].trimmed(), QStringLiteral("spn"))) {
        bool ok = false;
        const int spn = colon[1].trimmed().toInt(&ok);
        if (ok)
            for (const auto &s : m_signals)
                if (s->SPN() == spn)
                    return s.get();
    }
    // One part means a short name, then a long name. Two or three parts try the full name, then
    // the name without file; four or more only the full name.
    const int parts = int(name.count(u'.')) + 1;
    if (parts < 2) {
        for (const auto &s : m_signals)
            if (same(s->ShortName(), name))
                return s.get();
        for (const auto &s : m_signals)
            if (!s->LongName().isEmpty() && same(s->LongName(), name))
                return s.get();
        return nullptr;
    }
    for (const auto &s : m_signals)
        if (same(s->Name(), name))
            return s.get();
    if (parts <= 3)
        for (const auto &s : m_signals)
            if (same(s->NameWithoutFile(), name))
                return s.get();
    return nullptr;
}

void TSignals::OnCloseDDEConversation()
{
    for (const auto &s : m_signals)
        s->DDEUnlisten();
}
