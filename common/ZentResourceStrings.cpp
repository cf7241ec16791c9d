#include "common/ZentResourceStrings.h"

#include <QHash>
#include <QReadWriteLock>

#include <algorithm>

namespace {

// Overrides keyed by record. Texts are read from any thread (error messages
// of workers); the lock keeps a read during a language switch from seeing a
// half-changed table.
struct TOverrideStore
{
    QReadWriteLock lock;
    QHash<const TResStringRec *, QString> texts;
};

// Never destroyed: localizers and listeners that are themselves static may
// still reset texts or unregister while the program ends.
TOverrideStore &overrides()
{
    static TOverrideStore *store = new TOverrideStore;
    return *store;
}

} // namespace

QString ZentGetResourceString(const TResStringRec &record)
{
    TOverrideStore &store = overrides();
    {
        QReadLocker locker(&store.lock);
        const auto it = store.texts.constFind(&record);
        if (it != store.texts.constEnd())
            return it.value();
    }
    return QString::fromUtf8(record.Text);
}

QString ZentFormat(const TResStringRec &record, const TFormatArgs &args)
{
    return Format(ZentGetResourceString(record), args);
}

void ZentSetResourceString(const TResStringRec &record, const QString &text)
{
    TOverrideStore &store = overrides();
    QWriteLocker locker(&store.lock);
    store.texts.insert(&record, text);
}

void ZentResetResourceString(const TResStringRec &record)
{
    TOverrideStore &store = overrides();
    QWriteLocker locker(&store.lock);
    store.texts.remove(&record);
}

void ZentClearResourceStrings()
{
    TOverrideStore &store = overrides();
    QWriteLocker locker(&store.lock);
    store.texts.clear();
}

void TzentResourceStrings::Add(const QString &name, const TResStringRec *record)
{
    if (!record)
        return;
    const auto [from, to] = m_names.equal_range(name);
    for (auto it = from; it != to; ++it)
        if (it->second == record)
            return;
    m_names.emplace_hint(to, name, record);
}

const TResStringRec *TzentResourceStrings::Find(const QString &name) const
{
    const auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

void TzentResourceStrings::ForEach(const std::function<void(const QString &, const TResStringRec *)> &visit) const
{
    for (const auto &[name, record] : m_names)
        visit(name, record);
}

void TzentResourceStringsRepository::RegisterStrings(TzentResourceStrings::TzentAddResourceString procedure)
{
    if (!procedure || std::find(m_procedures.begin(), m_procedures.end(), procedure) != m_procedures.end())
        return;
    m_procedures.push_back(procedure);
    procedure(m_strings);
}

void TzentResourceStringsRepository::AddListener(IzentLocalizerListener *listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void TzentResourceStringsRepository::RemoveListener(IzentLocalizerListener *listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void TzentResourceStringsRepository::NotifyListeners()
{
    // A listener may remove itself (a window that closes on a language
    // switch); work on a copy and skip the ones gone meanwhile.
    const std::vector<IzentLocalizerListener *> listeners = m_listeners;
    for (IzentLocalizerListener *listener : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->UpdateTexts();
}

QString TzentResourceStringsRepository::GetOriginalValue(const QString &name) const
{
    const TResStringRec *record = m_strings.Find(name);
    return record ? QString::fromUtf8(record->Text) : QString();
}

void TzentResourceStringsRepository::Translate()
{
    if (!OnTranslateResString)
        return;
    const TranslateHandler handler = OnTranslateResString;
    m_strings.ForEach(handler);
}

TzentResourceStringsRepository &ResourceStringsRepository()
{
    // Never destroyed, for the same reason as the override store.
    static TzentResourceStringsRepository *repository = new TzentResourceStringsRepository;
    return *repository;
}

TzentLocalizerListener::TzentLocalizerListener(std::function<void()> updateTexts)
    : m_update(std::move(updateTexts))
{
    ResourceStringsRepository().AddListener(this);
}

TzentLocalizerListener::~TzentLocalizerListener()
{
    ResourceStringsRepository().RemoveListener(this);
}
