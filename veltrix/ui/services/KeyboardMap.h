// TKeyboardMap: the user's shortcut for each command id, kept between runs
// in the registry ("Keyboard": "Main", "NextCmdID"; "Keyboard\Aut": the ids
// given to commands that have none of their own, by command name), applied
// to the actions as they come into being and edited through working copies.
// Commands are QActions: the object name is the command name, the data the
// command id (0 or none: no fixed id).
#pragma once

#include "platform/com/ComObject.h"
#include "veltrix/app/KeyboardMapIntf.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class TKeyboardMap;

class TKeyboardMapItem final : public ComObject<IKeyboardMapItem>
{
public:
    TKeyboardMapItem(int id, const QString &name, TShortCut shortcut) : m_nCmdID(id), m_strCmdName(name), m_shortcut(shortcut) {}

    QString CommandName() override { return m_strCmdName; }
    int32_t CommandID() override { return m_nCmdID; }
    TShortCut ShortCut() override { return m_shortcut; }
    void SetShortCut(TShortCut shortcut) override;

    void setCommandID(int id) { m_nCmdID = id; }
    void setCommandName(const QString &name) { m_strCmdName = name; }
    // The stored shortcut alone, leaving the linked action as it is.
    void setShortCutField(TShortCut shortcut) { m_shortcut = shortcut; }
    QAction *action() const { return m_action; }
    void link(QAction *action) { m_action = action; }

private:
    int m_nCmdID;
    QString m_strCmdName;
    TShortCut m_shortcut;
    QPointer<QAction> m_action;
};

class TKeyboardMap final : public ComObject<IKeyboardMap>
{
public:
    // Finds the application's action of a command (main window first, then
    // user tools, add-ins and macro files); null when none.
    using TFindByName = std::function<QAction *(const QString &name)>;
    using TFindById = std::function<QAction *(int id)>;

    static QString RegistryKey();          // "\Software\Zent\Veltrix\6.0\Keyboard"
    static constexpr int kFirstAllocatedId = 40000;

    explicit TKeyboardMap(bool isCopy = false) : m_isCopy(isCopy) {}
    // The application's map, read from the registry; a damaged value keeps
    // the items read before it and is written to the log.
    static ComPtr<TKeyboardMap> Create(TFindByName byName = {}, TFindById byId = {});

    bool IsCopy() const { return m_isCopy; }
    void SetActionLookup(TFindByName byName, TFindById byId);

    // IKeyboardMap
    ComPtr<IKeyboardMapItem> Item(const Variant &index) override;
    int32_t GetCount() override { return int32_t(m_items.size()); }
    ComPtr<IKeyboardMapItem> FindByShortCut(TShortCut shortcut) override;
    ComPtr<IKeyboardMapItem> FindByCommandID(int32_t id) override;
    ComPtr<IKeyboardMap> Clone() override;
    void Assign(IKeyboardMap *source) override;
    void ResetFromActions() override;
    bool SaveToFile(QString *error) override;
    ComPtr<IKeyboardMapItem> AddCommand(const QString &name) override;
    void UpdateFromAction(QAction *action) override;

    void AddActions(const QList<QAction *> &actions);
    void AddAction(QAction *action);
    void Remove(QAction *action);
    void ClearShortcut(QAction *action);
    void Clear() { m_items.clear(); }

    // False with *error when "Main" could not be decoded to its end.
    bool ReadSettingsFromRegistry(QString *error = nullptr);
    void WriteSettingsToRegistry();
    // The id kept under "Keyboard\Aut" for that name; 0 when none.
    static int GetCommandID(const QString &name);
    // The next id of the process-wide counter, kept with the name.
    static int AllocateCommandID(const QString &name);
    static int NextCommandID();

    TKeyboardMapItem *Find(int id) const;
    TKeyboardMapItem *FindName(const QString &name) const;   // exact, with regard to case
    TKeyboardMapItem *FindShortCut(TShortCut shortcut) const;
    TKeyboardMapItem *At(int index) const { return m_items[size_t(index)].get(); }

    // The stream of all items ("Main" and "ShortCuts.dat").
    QByteArray Encoded() const;
    static QString ShortCutsFileName();

private:
    TKeyboardMapItem *append(int id, const QString &name, TShortCut shortcut, QAction *action);

    std::vector<ComPtr<TKeyboardMapItem>> m_items;
    bool m_isCopy;
    TFindByName m_findByName;
    TFindById m_findById;
};
