/*
 * Carries out registry calls on the trees kept by RegistryStore. A key path goes through resolve,
 * which joins it to the open key, and storePath, which puts the root's base path in front; the
 * result is looked up inside a read or modify callback on the hive. Typed reads go through lookup,
 * typed writes through write, deletions and renames through change. Opening a key only records its
 * path and rights, so the operations search for the key again and may find it deleted. Writes
 * raise ERegistryException on failure, while opening, deleting and renaming return false and set
 * m_lastError.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryShellFolders.h"

#include <algorithm>
#include <cstring>

namespace {

// KEY_READ (0x00020019) shares no bit with this mask, while KEY_WRITE (0x00020006) shares 0x0002
// and 0x0004, so only the latter makes OpenKey ask for a writable root.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | KEY_DELETE;

const char *typeName(TRegDataType type)
{
    switch (type) {
    case TRegDataType::rdString: return "string";
    case TRegDataType::rdExpandString: return "expandable string";
    case TRegDataType::rdInteger: return "integer";
    case TRegDataType::rdBinary: return "binary";
    case TRegDataType::rdUnknown: break;
    }
    return "unknown";
}

bool isString(TRegDataType type)
{
    return type == TRegDataType::rdString || type == TRegDataType::rdExpandString;
}

} // namespace

TRegistry::TRegistry(REGSAM access) : m_access(access) {}

TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY root)
{
    // The open path is relative to the old root, so it must not outlive it. Setting the same root
    // again closes the key too.
    CloseKey();
    m_rootKey = root;
}

// HKEY_CLASSES_ROOT has no hive of its own: it falls to the current user's, where basePath puts it
// below Software\Classes.
RegHive RegistryHive(HKEY root)
{
    return root == HKEY_LOCAL_MACHINE ? RegHive::LocalMachine : RegHive::CurrentUser;
}

RegHive TRegistry::hive() const
{
    return RegistryHive(m_rootKey);
}

QStringList TRegistry::basePath() const
{
    if (m_rootKey == HKEY_CLASSES_ROOT)
        return {QStringLiteral("Software"), QStringLiteral("Classes")};
    return {};
}

// With Software\Zent open, "Veltrix" gives Software, Zent, Veltrix, while "\Veltrix" gives just
// Veltrix. The result lacks the base path, which storePath adds.
QStringList TRegistry::resolve(const QString &key) const
{
    QStringList path;
    if (!key.startsWith(QLatin1Char('\\')) && m_open)
        path = m_currentPath;
    path += splitKeyPath(key);
    return path;
}

QStringList TRegistry::storePath(const QStringList &path) const
{
    return basePath() + path;
}

QString TRegistry::RootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_CURRENT_USER: break;
    }
    return QStringLiteral("HKEY_CURRENT_USER");
}

// Expects a path without the base path, so messages name the key as the caller knows it, below
// HKEY_CLASSES_ROOT and not below Software\Classes.
QString TRegistry::displayPath(const QStringList &path) const
{
    QString text = RootName(m_rootKey);
    for (const QString &part : path)
        text += QLatin1Char('\\') + part;
    return text;
}

bool TRegistry::isShellFolders(const QStringList &full) const
{
    return m_rootKey == HKEY_CURRENT_USER && RegistryShellFolders::isKey(full);
}

bool TRegistry::isVirtualKey(const QStringList &full) const
{
    // For the roots with an empty base path this test means the root key itself, which can
    // therefore be opened even while nothing is stored.
    if (full == basePath())
        return true;   // the base of HKEY_CLASSES_ROOT counts as there before it is made
    return m_rootKey == HKEY_CURRENT_USER
        && (RegistryShellFolders::isKey(full) || RegistryShellFolders::isAncestor(full));
}

bool TRegistry::canWriteRoot() const
{
    return RegistryStore::instance().canWrite(hive());
}

// Rights are checked before existence, so asking for write rights in a root that cannot be written
// gives ERROR_ACCESS_DENIED even when the key is missing. The path and rights change only at the
// end, so a failed call leaves the key opened before still open.
bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QStringList path = resolve(key);
    const bool wantsWrite = (m_access & kWriteRights) != 0;
    if (wantsWrite && !canWriteRoot()) {
        m_lastError = ERROR_ACCESS_DENIED;
        return false;
    }
    // The path is already complete; the leading backslash keeps KeyExists from putting the open
    // key in front of it a second time.
    bool exists = KeyExists(QLatin1Char('\\') + path.join(QLatin1Char('\\')));
    if (!exists && canCreate) {
        // Read rights alone do not stop canCreate from making the key, but the root must still be
        // writable for that.
        if (!wantsWrite && !canWriteRoot()) {
            m_lastError = ERROR_ACCESS_DENIED;
            return false;
        }
        try {
            const QStringList full = storePath(path);
            RegistryStore::instance().modify(hive(), [&](RegKey &root) {
                // The key may have been made elsewhere since KeyExists looked; false then reports
                // that nothing changed.
                if (root.find(full))
                    return false;
                root.make(full);
                return true;
            });
            exists = true;
        } catch (const ERegistryException &) {
            m_lastError = ERROR_WRITE_FAULT;
            return false;
        }
    }
    if (!exists) {
        m_lastError = ERROR_FILE_NOT_FOUND;
        return false;
    }
    m_currentPath = path;
    m_open = true;
    // A copy, so a later SetAccess counts for the next OpenKey and not for this key.
    m_openAccess = m_access;
    m_lastError = ERROR_SUCCESS;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    const QStringList path = resolve(key);
    if (!KeyExists(QLatin1Char('\\') + path.join(QLatin1Char('\\')))) {
        m_lastError = ERROR_FILE_NOT_FOUND;
        return false;
    }
    m_currentPath = path;
    m_open = true;
    // The writing methods test this copy, so they refuse even when m_access grants everything.
    m_openAccess = KEY_READ;
    m_lastError = ERROR_SUCCESS;
    return true;
}

void TRegistry::CloseKey()
{
    m_open = false;
    m_currentPath.clear();
    m_openAccess = 0;
}

QString TRegistry::CurrentPath() const
{
    return m_currentPath.join(QLatin1Char('\\'));
}

// Raises where OpenKey would return false, and returns true also for a key that was already there.
// m_access is not consulted, only whether the root can be written.
bool TRegistry::CreateKey(const QString &key)
{
    const QStringList full = storePath(resolve(key));
    if (!canWriteRoot())
        throw ERegistryException(QStringLiteral("Failed to create key %1: access denied")
                                     .arg(displayPath(resolve(key))));
    RegistryStore::instance().modify(hive(), [&](RegKey &root) {
        if (root.find(full))
            return false;
        root.make(full);
        return true;
    });
    return true;
}

bool TRegistry::KeyExists(const QString &key) const
{
    const QStringList full = storePath(resolve(key));
    bool exists = false;
    RegistryStore::instance().read(hive(), [&](const RegKey &root) {
        exists = root.find(full) != nullptr;
    });
    // Virtual keys count as present though the store may hold nothing for them; OpenKey and
    // OpenKeyReadOnly rely on this to open them.
    return exists || isVirtualKey(full);
}

bool TRegistry::DeleteKey(const QString &key)
{
    const QStringList path = resolve(key);
    // The root key cannot be deleted. An empty path would leave full.last() without an element, or
    // under HKEY_CLASSES_ROOT make it name Classes and remove that whole branch.
    if (path.isEmpty()) {
        m_lastError = ERROR_ACCESS_DENIED;
        return false;
    }
    if (!canWriteRoot()) {
        m_lastError = ERROR_ACCESS_DENIED;
        return false;
    }
    const QStringList full = storePath(path);
    return change([&](RegKey &root) {
        // A key is removed through its parent: for Software\Zent, the key Software drops its child
        // Zent. If that was the open key, m_currentPath still names it and the object still counts
        // as open.
        RegKey *parent = root.find(full.mid(0, full.size() - 1));
        return parent && parent->removeChild(full.last());
    });
}

QStringList TRegistry::GetKeyNames() const
{
    QStringList names;
    const QStringList full = storePath(m_currentPath);
    RegistryStore::instance().read(hive(), [&](const RegKey &root) {
        if (const RegKey *key = root.find(full))
            names = key->childNames();
    });
    QString child;
    // On the way to the shell folders key the next name is listed even if the store lacks it. It
    // is appended at the end, so the list has to be sorted again by folded name.
    if (m_rootKey == HKEY_CURRENT_USER && RegistryShellFolders::isAncestor(full, &child)
        && !names.contains(child, Qt::CaseInsensitive)) {
        names.append(child);
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            return RegKey::foldName(a) < RegKey::foldName(b);
        });
    }
    return names;
}

QStringList TRegistry::GetValueNames() const
{
    QStringList names;
    const QStringList full = storePath(m_currentPath);
    RegistryStore::instance().read(hive(), [&](const RegKey &root) {
        if (const RegKey *key = root.find(full))
            names = key->valueNames();
    });
    // Stored names come first, and a layer name that differs from one only in case is left out,
    // just as a stored value wins in lookup.
    if (isShellFolders(full)) {
        for (const QString &name : RegistryShellFolders::valueNames()) {
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
        }
    }
    return names;
}

bool TRegistry::HasSubKeys() const
{
    bool has = false;
    const QStringList full = storePath(m_currentPath);
    RegistryStore::instance().read(hive(), [&](const RegKey &root) {
        const RegKey *key = root.find(full);
        has = key && key->hasChildren();
    });
    return has || (m_rootKey == HKEY_CURRENT_USER && RegistryShellFolders::isAncestor(full));
}

// Copies the value inside the callback, so no pointer into the store's tree is used after the read
// ends. A stored value takes precedence over the shell folder layer, and the output is left
// untouched when neither has the name.
bool TRegistry::lookup(const QString &name, RegValue &value) const
{
    bool found = false;
    const QStringList full = storePath(m_currentPath);
    RegistryStore::instance().read(hive(), [&](const RegKey &root) {
        const RegKey *key = root.find(full);
        const RegValue *v = key ? key->value(name) : nullptr;
        if (v) {
            value = *v;
            found = true;
        }
    });
    if (!found && isShellFolders(full)) {
        if (const auto path = RegistryShellFolders::value(name)) {
            value = RegValue();
            value.name = name;
            value.type = TRegDataType::rdString;
            value.text = *path;
            found = true;
        }
    }
    return found;
}

bool TRegistry::ValueExists(const QString &name) const
{
    RegValue v;
    return lookup(name, v);
}

bool TRegistry::GetDataInfo(const QString &name, TRegDataInfo &info) const
{
    RegValue v;
    if (!lookup(name, v)) {
        // GetDataType relies on this reset: it ignores the result and returns RegData, which is
        // then rdUnknown.
        info = TRegDataInfo();
        return false;
    }
    info.RegData = v.type;
    info.DataSize = v.dataSize();
    return true;
}

TRegDataType TRegistry::GetDataType(const QString &name) const
{
    TRegDataInfo info;
    GetDataInfo(name, info);
    return info.RegData;
}

int TRegistry::GetDataSize(const QString &name) const
{
    TRegDataInfo info;
    // DataSize is 0 after a failed lookup, so the returned flag decides and a missing value gives
    // -1 instead.
    return GetDataInfo(name, info) ? info.DataSize : -1;
}

void TRegistry::wrongType(const QString &name, const RegValue &value, const char *asked) const
{
    // The strings are passed in one call, which fills all the places in a single pass; a value
    // name that contains "%2" is therefore shown as it is and not replaced by the path.
    throw ERegistryException(QStringLiteral("Invalid data type for '%1' in %2: stored as %3, read as %4")
                                 .arg(name, displayPath(m_currentPath),
                                      QLatin1StringView(typeName(value.type)),
                                      QLatin1StringView(asked)));
}

// Accepts exactly one type and raises for a missing value. ReadString and ReadBinaryData call
// lookup themselves, because they answer a missing value with an empty result.
RegValue TRegistry::need(const QString &name, TRegDataType type, const char *asked) const
{
    RegValue v;
    if (!lookup(name, v))
        throw ERegistryException(QStringLiteral("Registry value '%1' does not exist in %2")
                                     .arg(name, displayPath(m_currentPath)));
    if (v.type != type)
        wrongType(name, v, asked);
    return v;
}

QString TRegistry::ReadString(const QString &name) const
{
    RegValue v;
    if (!lookup(name, v))
        return QString();
    // Expandable strings are accepted too and come back as stored, with nothing in them replaced.
    if (!isString(v.type))
        wrongType(name, v, "string");
    return v.text;
}

qint32 TRegistry::ReadInteger(const QString &name) const
{
    return need(name, TRegDataType::rdInteger, "integer").number;
}

bool TRegistry::ReadBool(const QString &name) const
{
    // Any number but 0 is true, so a stored 2 reads as true.
    return ReadInteger(name) != 0;
}

double TRegistry::ReadFloat(const QString &name) const
{
    const RegValue v = need(name, TRegDataType::rdBinary, "floating-point number");
    // Other binary blocks have the same type, so the length is the only test that the block can be
    // a double. The bytes are then copied unchanged, the reverse of WriteFloat.
    if (v.bytes.size() != qsizetype(sizeof(double)))
        throw ERegistryException(QStringLiteral("Invalid data size for '%1' in %2: %3 bytes, "
                                                "a floating-point number needs 8")
                                     .arg(name, displayPath(m_currentPath))
                                     .arg(v.bytes.size()));
    double d;
    std::memcpy(&d, v.bytes.constData(), sizeof d);
    return d;
}

QByteArray TRegistry::ReadBinaryData(const QString &name) const
{
    RegValue v;
    if (!lookup(name, v))
        return QByteArray();
    if (v.type != TRegDataType::rdBinary)
        wrongType(name, v, "binary");
    return v.bytes;
}

// A block larger than bufSize raises before anything is copied. A smaller one leaves the rest of
// the buffer as it was, and the returned count tells how much was filled: 0 for a missing or empty
// value.
int TRegistry::ReadBinaryData(const QString &name, void *buffer, int bufSize) const
{
    const QByteArray bytes = ReadBinaryData(name);
    if (bytes.size() > bufSize)
        throw ERegistryException(QStringLiteral("Registry value '%1' in %2 holds %3 bytes, more than "
                                                "the %4 bytes asked for")
                                     .arg(name, displayPath(m_currentPath))
                                     .arg(bytes.size())
                                     .arg(bufSize));
    if (!bytes.isEmpty())
        std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    return int(bytes.size());
}

QString TRegistry::ReadStringDef(const QString &name, const QString &def) const
{
    RegValue v;
    return lookup(name, v) && isString(v.type) ? v.text : def;
}

qint32 TRegistry::ReadIntegerDef(const QString &name, qint32 def) const
{
    RegValue v;
    return lookup(name, v) && v.type == TRegDataType::rdInteger ? v.number : def;
}

bool TRegistry::ReadBoolDef(const QString &name, bool def) const
{
    RegValue v;
    return lookup(name, v) && v.type == TRegDataType::rdInteger ? v.number != 0 : def;
}

double TRegistry::ReadFloatDef(const QString &name, double def) const
{
    RegValue v;
    // A block of the wrong length gives the default as well, where ReadFloat raises.
    if (!lookup(name, v) || v.type != TRegDataType::rdBinary
        || v.bytes.size() != qsizetype(sizeof(double)))
        return def;
    double d;
    std::memcpy(&d, v.bytes.constData(), sizeof d);
    return d;
}

QByteArray TRegistry::ReadBinaryDataDef(const QString &name, const QByteArray &def) const
{
    RegValue v;
    return lookup(name, v) && v.type == TRegDataType::rdBinary ? v.bytes : def;
}

void TRegistry::write(RegValue value)
{
    // An open key is bound by the rights it was opened with; with none open, m_access decides for
    // the root key.
    const REGSAM rights = m_open ? m_openAccess : m_access;
    if (!(rights & KEY_SET_VALUE))
        throw ERegistryException(QStringLiteral("Failed to set data for '%1' in %2: the key is open "
                                                "for reading only")
                                     .arg(value.name, displayPath(m_currentPath)));
    const QStringList full = storePath(m_currentPath);
    // The root key and the virtual keys need not be in the store yet, so a write makes them. Any
    // other key was there when it was opened; if it is gone now, the write raises instead of
    // bringing it back.
    const bool alwaysThere = m_currentPath.isEmpty() || isVirtualKey(full);
    RegistryStore::instance().modify(hive(), [&](RegKey &root) {
        RegKey *key = alwaysThere ? &root.make(full) : root.find(full);
        if (!key)
            throw ERegistryException(QStringLiteral("Failed to set data for '%1': the key %2 was deleted")
                                         .arg(value.name, displayPath(m_currentPath)));
        // Type and data are all compared. Writing 5 over 5 changes nothing, while the string "5"
        // over the number 5 differs in type and is stored.
        const RegValue *old = key->value(value.name);
        if (old && old->type == value.type && old->text == value.text
            && old->number == value.number && old->bytes == value.bytes)
            return false;   // unchanged: spare the file a rewrite
        key->setValue(std::move(value));
        return true;
    });
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    RegValue v;
    v.name = name;
    v.type = TRegDataType::rdString;
    v.text = value;
    write(std::move(v));
}

void TRegistry::WriteExpandString(const QString &name, const QString &value)
{
    RegValue v;
    v.name = name;
    v.type = TRegDataType::rdExpandString;
    v.text = value;
    write(std::move(v));
}

void TRegistry::WriteInteger(const QString &name, qint32 value)
{
    RegValue v;
    v.name = name;
    v.type = TRegDataType::rdInteger;
    v.number = value;
    write(std::move(v));
}

void TRegistry::WriteBool(const QString &name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void TRegistry::WriteFloat(const QString &name, double value)
{
    WriteBinaryData(name, &value, int(sizeof value));
}

void TRegistry::WriteBinaryData(const QString &name, const QByteArray &value)
{
    RegValue v;
    v.name = name;
    v.type = TRegDataType::rdBinary;
    v.bytes = value;
    write(std::move(v));
}

void TRegistry::WriteBinaryData(const QString &name, const void *buffer, int bufSize)
{
    // QByteArray takes a negative length as an order to search for a terminating zero, so such a
    // size is raised to 0 and gives an empty block.
    WriteBinaryData(name, QByteArray(static_cast<const char *>(buffer), qMax(bufSize, 0)));
}

// A key opened without KEY_SET_VALUE shows as false with ERROR_ACCESS_DENIED here, where write
// raises.
bool TRegistry::DeleteValue(const QString &name)
{
    if (m_open && !(m_openAccess & KEY_SET_VALUE)) {
        m_lastError = ERROR_ACCESS_DENIED;
        return false;
    }
    const QStringList full = storePath(m_currentPath);
    return change([&](RegKey &root) {
        RegKey *key = root.find(full);
        return key && key->removeValue(name);
    });
}

bool TRegistry::RenameValue(const QString &oldName, const QString &newName)
{
    if (m_open && !(m_openAccess & KEY_SET_VALUE)) {
        m_lastError = ERROR_ACCESS_DENIED;
        return false;
    }
    const QStringList full = storePath(m_currentPath);
    return change([&](RegKey &root) {
        RegKey *key = root.find(full);
        // When only the case changes, as from "lang" to "LANG", looking up the new name finds the
        // value itself; comparing the folded names lets that rename through. A target that is
        // taken ends as ERROR_FILE_NOT_FOUND, like a missing source.
        const RegValue *old = key ? key->value(oldName) : nullptr;
        // As the class library does: an existing target is not replaced.
        if (!old || (key->value(newName) && RegKey::foldName(oldName) != RegKey::foldName(newName)))
            return false;
        // Copied first, because old points into the key and must not be used once removeValue has
        // run.
        RegValue moved = *old;
        key->removeValue(oldName);
        moved.name = newName;
        key->setValue(std::move(moved));
        return true;
    });
}

bool TRegistry::change(const std::function<bool(RegKey &)> &edit)
{
    bool done = false;
    try {
        // The edit's answer serves twice: it tells the store whether anything changed, and done
        // keeps it for the caller.
        RegistryStore::instance().modify(hive(), [&](RegKey &root) { return done = edit(root); });
    } catch (const ERegistryException &) {
        // The edit may already have set done to true before the write failed, so false is returned
        // explicitly.
        m_lastError = ERROR_WRITE_FAULT;
        return false;
    }
    m_lastError = done ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    return done;
}

QString TRegistry::LastErrorMsg() const
{
    switch (m_lastError) {
    case ERROR_SUCCESS: return QStringLiteral("The operation completed successfully.");
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("The system cannot find the file specified.");
    case ERROR_ACCESS_DENIED: return QStringLiteral("Access is denied.");
    case ERROR_WRITE_FAULT: return QStringLiteral("The system cannot write to the specified device.");
    case ERROR_KEY_DELETED:
        return QStringLiteral("Illegal operation attempted on a registry key that has been marked for deletion.");
    default: break;
    }
    // A code without a text of its own, such as ERROR_INVALID_PARAMETER, reads "Error 87".
    return QStringLiteral("Error %1").arg(m_lastError);
}

// HKEY_CLASSES_ROOT and HKEY_CURRENT_USER give the same file, since both map to one hive.
QString TRegistry::FileName(HKEY root)
{
    return RegistryStore::fileName(RegistryHive(root));
}

QStringList TRegistry::LoadErrors(HKEY root)
{
    return RegistryStore::instance().loadErrors(RegistryHive(root));
}
