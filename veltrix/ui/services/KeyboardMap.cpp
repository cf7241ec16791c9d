#include "veltrix/ui/services/KeyboardMap.h"

#include "platform/registry/Registry.h"
#include "veltrix/app/App.h"
#include "veltrix/ui/services/KeyboardStream.h"
#include "veltrix/ui/services/VirtualKeys.h"
#include "common/Debug.h"
#include "common/SaveFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

int g_nextCmdId = TKeyboardMap::kFirstAllocatedId;

int tagOf(const QAction *action)
{
    return action ? action->data().toInt() : 0;
}

TShortCut shortcutOf(const QAction *action)
{
    return VirtualKeys::FromSequence(action->shortcut());
}

void setActionShortcut(QAction *action, TShortCut shortcut)
{
    if (action)
        action->setShortcut(VirtualKeys::ToSequence(shortcut));
}

QString autKey() { return TKeyboardMap::RegistryKey() + QStringLiteral("\\Aut"); }

} // namespace

void TKeyboardMapItem::SetShortCut(TShortCut shortcut)
{
    m_shortcut = shortcut;
    setActionShortcut(m_action, shortcut);
}

QString TKeyboardMap::RegistryKey() { return QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\Keyboard"); }

ComPtr<TKeyboardMap> TKeyboardMap::Create(TFindByName byName, TFindById byId)
{
    ComPtr<TKeyboardMap> map = makeComObject<TKeyboardMap>();
    map->SetActionLookup(std::move(byName), std::move(byId));
    QString error;
    if (!map->ReadSettingsFromRegistry(&error)) {
        // The items read before the damage stay; the user's keys are not
        // worth a box at start-up, the debug log is where one looks.
        const TApplication *app = TApplication::Instance();
        if (!app || app->DebugLogEnabled())
            DebugOut(QStringLiteral("KeyboardMap"), QStringLiteral("Create"), error);
    }
    return map;
}

void TKeyboardMap::SetActionLookup(TFindByName byName, TFindById byId)
{
    m_findByName = std::move(byName);
    m_findById = std::move(byId);
}

TKeyboardMapItem *TKeyboardMap::append(int id, const QString &name, TShortCut shortcut, QAction *action)
{
    m_items.push_back(makeComObject<TKeyboardMapItem>(id, name, shortcut));
    m_items.back()->link(m_isCopy ? nullptr : action);
    return m_items.back().get();
}

TKeyboardMapItem *TKeyboardMap::Find(int id) const
{
    for (const auto &i : m_items)
        if (i->CommandID() == id)
            return i.get();
    return nullptr;
}

TKeyboardMapItem *TKeyboardMap::FindName(const QString &name) const
{
    for (const auto &i : m_items)
        if (i->CommandName() == name)
            return i.get();
    return nullptr;
}

TKeyboardMapItem *TKeyboardMap::FindShortCut(TShortCut shortcut) const
{
    for (const auto &i : m_items)
        if (i->ShortCut() == shortcut)
            return i.get();
    return nullptr;
}

ComPtr<IKeyboardMapItem> TKeyboardMap::Item(const Variant &index)
{
    auto at = [this](int position) -> ComPtr<IKeyboardMapItem> {
        return position >= 1 && position <= GetCount() ? ComPtr<IKeyboardMapItem>(m_items[size_t(position - 1)].get())
                                                       : nullptr;
    };
    auto named = [this](const QString &name) -> ComPtr<IKeyboardMapItem> {
        for (const auto &i : m_items)
            if (i->CommandName().compare(name, Qt::CaseInsensitive) == 0)
                return ComPtr<IKeyboardMapItem>(i.get());
        return nullptr;
    };
    const VARTYPE type = VARTYPE(index.vt() & ~VT_BYREF);
    if (index.isByRef() && (type == VT_BSTR || type == VT_VARIANT) && index.valueType() == VT_BSTR) {
        bool ok = false;
        const int position = index.toString().toInt(&ok);
        return ok && position != 0 ? at(position) : named(index.toString());
    }
    switch (index.valueType()) {
    case VT_I2:
    case VT_I4: return at(index.toInt());
    case VT_BSTR: return named(index.toString());
    default: return nullptr;
    }
}

ComPtr<IKeyboardMapItem> TKeyboardMap::FindByShortCut(TShortCut shortcut)
{
    return ComPtr<IKeyboardMapItem>(FindShortCut(shortcut));
}

ComPtr<IKeyboardMapItem> TKeyboardMap::FindByCommandID(int32_t id)
{
    return ComPtr<IKeyboardMapItem>(Find(id));
}

ComPtr<IKeyboardMap> TKeyboardMap::Clone()
{
    ComPtr<TKeyboardMap> copy = makeComObject<TKeyboardMap>(true);
    copy->SetActionLookup(m_findByName, m_findById);
    for (const auto &i : m_items)
        copy->append(i->CommandID(), i->CommandName(), i->ShortCut(), nullptr);
    return ComPtr<IKeyboardMap>(copy.get());
}

void TKeyboardMap::Assign(IKeyboardMap *source)
{
    if (!source || source == this)
        return;
    std::vector<ComPtr<IKeyboardMapItem>> from;
    for (int p = 1; p <= source->GetCount(); ++p)
        if (ComPtr<IKeyboardMapItem> i = source->Item(Variant(int32_t(p))))
            from.push_back(i);
    m_items.clear();
    for (const auto &i : from) {
        QAction *action = !m_isCopy && m_findByName ? m_findByName(i->CommandName()) : nullptr;
        TKeyboardMapItem *item = append(i->CommandID(), i->CommandName(), i->ShortCut(), action);
        if (action)
            setActionShortcut(action, item->ShortCut());
    }
}

void TKeyboardMap::ResetFromActions()
{
    for (const auto &i : m_items) {
        QAction *action = m_findById ? m_findById(i->CommandID()) : nullptr;
        // The field only: the actions already carry these shortcuts.
        const TShortCut sc = action ? shortcutOf(action) : 0;
        i->setShortCutField(sc);
    }
}

QString TKeyboardMap::ShortCutsFileName()
{
    return QDir(TApplication::GetUserDataDir()).filePath(QStringLiteral("ShortCuts.dat"));
}

QByteArray TKeyboardMap::Encoded() const
{
    KeyboardStream::TPairs pairs;
    for (const auto &i : m_items)
        pairs.emplace_back(i->CommandID(), i->ShortCut());
    return KeyboardStream::Encode(pairs);
}

bool TKeyboardMap::SaveToFile(QString *error)
{
    const QString name = ShortCutsFileName();
    QDir().mkpath(QFileInfo(name).absolutePath());
    TSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(Encoded()) < 0 || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), file.errorString());
        return false;
    }
    return true;
}

ComPtr<IKeyboardMapItem> TKeyboardMap::AddCommand(const QString &name)
{
    int id = GetCommandID(name);
    if (id == 0)
        id = AllocateCommandID(name);
    QAction *action = !m_isCopy && m_findByName ? m_findByName(name) : nullptr;
    return ComPtr<IKeyboardMapItem>(append(id, name, 0, action));
}

void TKeyboardMap::UpdateFromAction(QAction *action)
{
    const TShortCut sc = action ? shortcutOf(action) : 0;
    if (sc == 0)
        return;
    TKeyboardMapItem *item = nullptr;
    int id = tagOf(action);
    if (id == 0) {
        id = GetCommandID(action->objectName());
        if (id == 0)
            id = AllocateCommandID(action->objectName());
        action->setData(id);
        item = append(id, action->objectName(), 0, nullptr);
    } else {
        item = Find(id);
        if (!item)
            item = append(id, action->objectName(), 0, nullptr);
    }
    item->setShortCutField(sc);   // the action already has it
}

void TKeyboardMap::AddActions(const QList<QAction *> &actions)
{
    for (QAction *action : actions) {
        if (!action)
            continue;
        TKeyboardMapItem *item = nullptr;
        const int tag = tagOf(action);
        if (tag != 0) {
            item = Find(tag);
        } else {
            item = FindName(action->objectName());
            if (!item)
                continue;
            action->setData(item->CommandID());
        }
        if (item) {
            // The user's shortcut wins over the built-in one.
            setActionShortcut(action, item->ShortCut());
            item->setCommandName(action->objectName());
            item->link(m_isCopy ? nullptr : action);
        } else {
            append(tag, action->objectName(), shortcutOf(action), action);
        }
    }
}

void TKeyboardMap::AddAction(QAction *action)
{
    const int tag = tagOf(action);
    if (tag == 0 || Find(tag) || shortcutOf(action) == 0)
        return;
    append(tag, action->objectName(), shortcutOf(action), action);
}

void TKeyboardMap::Remove(QAction *action)
{
    const int tag = tagOf(action);
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if ((*it)->CommandID() == tag) {
            m_items.erase(it);
            return;
        }
}

void TKeyboardMap::ClearShortcut(QAction *action)
{
    if (TKeyboardMapItem *item = Find(tagOf(action)))
        item->SetShortCut(0);
    if (action)
        action->setShortcut(QKeySequence());
}

bool TKeyboardMap::ReadSettingsFromRegistry(QString *error)
{
    bool ok = true;
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(RegistryKey())) {
        if (reg.GetDataType(QStringLiteral("NextCmdID")) == TRegDataType::rdInteger)
            g_nextCmdId = std::max(kFirstAllocatedId, int(reg.ReadInteger(QStringLiteral("NextCmdID"))));
        if (reg.GetDataType(QStringLiteral("Main")) == TRegDataType::rdBinary) {
            KeyboardStream::TPairs pairs;
            QString why;
            ok = KeyboardStream::Decode(reg.ReadBinaryData(QStringLiteral("Main")), &pairs, &why);
            if (!ok && error)
                *error = QStringLiteral("\"Main\": ") + why;
            for (const auto &[id, sc] : pairs) {
                TKeyboardMapItem *item = Find(id);
                if (!item)
                    item = append(id, QString(), 0, nullptr);
                item->SetShortCut(sc);
            }
        }
    }
    TRegistry aut(KEY_READ);
    if (aut.OpenKeyReadOnly(autKey())) {
        for (const QString &name : aut.GetValueNames()) {
            if (aut.GetDataType(name) != TRegDataType::rdInteger)
                continue;
            if (TKeyboardMapItem *item = Find(aut.ReadInteger(name)))
                item->setCommandName(name);
        }
    }
    return ok;
}

void TKeyboardMap::WriteSettingsToRegistry()
{
    std::erase_if(m_items, [](const ComPtr<TKeyboardMapItem> &i) { return i->CommandName().isEmpty() && !i->action(); });
    TRegistry reg;
    if (reg.OpenKey(RegistryKey(), true))
        reg.WriteBinaryData(QStringLiteral("Main"), Encoded());
}

int TKeyboardMap::GetCommandID(const QString &name)
{
    TRegistry reg(KEY_READ);
    if (name.isEmpty() || !reg.OpenKeyReadOnly(autKey()) || reg.GetDataType(name) != TRegDataType::rdInteger)
        return 0;
    return reg.ReadInteger(name);
}

int TKeyboardMap::AllocateCommandID(const QString &name)
{
    const int id = g_nextCmdId++;
    TRegistry reg;
    if (reg.OpenKey(RegistryKey(), true))
        reg.WriteInteger(QStringLiteral("NextCmdID"), g_nextCmdId);
    TRegistry aut;
    if (aut.OpenKey(autKey(), true))
        aut.WriteInteger(name, id);
    return id;
}

int TKeyboardMap::NextCommandID() { return g_nextCmdId; }
