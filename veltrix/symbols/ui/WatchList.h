// The watches of the watch window's four tabs: one list in display order,
// each entry a signal name (which may name no signal at the moment), its tab
// and an ID that is never reused and never stored. The list lives in the
// "WatchWindow" section of the window layout file.
#pragma once

#include <QString>

#include <functional>
#include <vector>

struct TWatch {
    QString name;
    int tab = 0;
    int id = 0;
};

class TWatchWindowManager
{
public:
    static constexpr int kTabs = 4;

    static TWatchWindowManager *Initialize();
    static void Cleanup();
    static TWatchWindowManager *Instance();

    // The new watch's ID; 0 (nothing added) for a tab outside 0 to 3.
    int AddWatch(const QString &name, int tab);
    int FindWatch(const QString &name, int tab) const;   // list index or -1
    int FindWatchById(int id) const;
    void DeleteWatch(int id);
    void DeleteWatches(int tab);
    bool ExchangeWatches(int id1, int id2);
    void RenameWatch(int id, const QString &name);
    void Clear();
    const std::vector<TWatch> &Watches() const { return m_watches; }
    std::vector<TWatch> WatchesOfTab(int tab) const;

    // Reads the keys "Watch0", "Watch1", ... ("name,tab") up to the first
    // missing one; damaged entries are skipped.
    void OnLoadLayout(const QString &layoutFile);
    // Erases the section and writes the list; false with *error when the file cannot be written.
    bool OnSaveLayout(const QString &layoutFile, QString *error = nullptr) const;

    // Told after the list changed in a way the window must show (cleared, loaded).
    std::function<void()> onReset;

private:
    std::vector<TWatch> m_watches;
};
