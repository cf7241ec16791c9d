#include "veltrix/symbols/ui/WatchList.h"

#include "common/IniFile.h"

#include <QFileInfo>

#include <utility>

namespace {

TWatchWindowManager *g_manager = nullptr;
int g_lastWatchId = 0;   // IDs of the whole program run, never reused
const QString kSection = QStringLiteral("WatchWindow");

} // namespace

TWatchWindowManager *TWatchWindowManager::Initialize()
{
    if (!g_manager)
        g_manager = new TWatchWindowManager;
    return g_manager;
}

void TWatchWindowManager::Cleanup() { delete std::exchange(g_manager, nullptr); }

TWatchWindowManager *TWatchWindowManager::Instance() { return g_manager; }

int TWatchWindowManager::AddWatch(const QString &name, int tab)
{
    if (tab < 0 || tab >= kTabs)
        return 0;
    m_watches.push_back({name, tab, ++g_lastWatchId});
    return g_lastWatchId;
}

int TWatchWindowManager::FindWatch(const QString &name, int tab) const
{
    for (size_t i = 0; i < m_watches.size(); ++i)
        if (m_watches[i].tab == tab && m_watches[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TWatchWindowManager::FindWatchById(int id) const
{
    for (size_t i = 0; i < m_watches.size(); ++i)
        if (m_watches[i].id == id)
            return int(i);
    return -1;
}

void TWatchWindowManager::DeleteWatch(int id)
{
    const int i = FindWatchById(id);
    if (i >= 0)
        m_watches.erase(m_watches.begin() + i);
}

void TWatchWindowManager::DeleteWatches(int tab)
{
    std::erase_if(m_watches, [tab](const TWatch &w) { return w.tab == tab; });
}

bool TWatchWindowManager::ExchangeWatches(int id1, int id2)
{
    const int a = FindWatchById(id1);
    const int b = FindWatchById(id2);
    if (a < 0 || b < 0)
        return false;
    std::swap(m_watches[size_t(a)], m_watches[size_t(b)]);
    return true;
}

void TWatchWindowManager::RenameWatch(int id, const QString &name)
{
    const int i = FindWatchById(id);
    if (i >= 0)
        m_watches[size_t(i)].name = name;
}

void TWatchWindowManager::Clear()
{
    m_watches.clear();
    if (onReset)
        onReset();
}

std::vector<TWatch> TWatchWindowManager::WatchesOfTab(int tab) const
{
    std::vector<TWatch> out;
    for (const TWatch &w : m_watches)
        if (w.tab == tab)
            out.push_back(w);
    return out;
}

void TWatchWindowManager::OnLoadLayout(const QString &layoutFile)
{
    m_watches.clear();
    if (QFileInfo::exists(layoutFile)) {
        const TMemIniFile ini(layoutFile);
        for (int i = 0;; ++i) {
            const QString value = ini.ReadString(kSection, QStringLiteral("Watch%1").arg(i), QString());
            if (value.isEmpty())
                break;
            const int comma = value.lastIndexOf(u',');
            if (comma < 0)
                continue;
            bool ok = false;
            const int tab = value.mid(comma + 1).trimmed().toInt(&ok);
            AddWatch(value.left(comma), ok ? tab : 0);
        }
    }
    if (onReset)
        onReset();
}

bool TWatchWindowManager::OnSaveLayout(const QString &layoutFile, QString *error) const
{
    TMemIniFile ini(layoutFile);
    ini.EraseSection(kSection);
    for (size_t i = 0; i < m_watches.size(); ++i)
        ini.WriteString(kSection, QStringLiteral("Watch%1").arg(i),
                        QStringLiteral("%1,%2").arg(m_watches[i].name).arg(m_watches[i].tab));
    return ini.UpdateFile(error);
}
