#pragma once

#include "platform/registry/ERegistryException.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/RegistryTree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The registry as the suite's modules use it: a root key, one open key at a
// time, and typed values in it, with the operations and rules of the class
// library's registry object so that settings code reads as it always has:
//
//   TRegistry reg;                                  // HKEY_CURRENT_USER, full access
//   if (reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\General", true)) {
//       reg.WriteString("Language", "deu");
//       int places = reg.ReadIntegerDef("DecimalPlaces", 1);
//       reg.CloseKey();
//   }
//
// Keys and values:
// - A key path is a list of names joined by backslashes. A path that starts
//   with a backslash is taken from the root key; any other path is taken from
//   the open key (from the root when none is open). Names are matched without
//   regard to case and keep the case they were created with; subkeys are
//   listed in the order of their names, values in the order they were made.
// - Values are strings, 32-bit numbers or binary blocks; Booleans are numbers
//   0 and 1, floating-point numbers 8-byte binary blocks. The empty name is the
//   key's default value. Value names may hold any character.
// - With no key open, the value operations work on the root key itself.
//
// Reading follows the class library: ReadString gives "" for a missing value,
// ReadBinaryData an empty block; ReadInteger, ReadBool and ReadFloat raise
// ERegistryException for a missing value; every typed read of a value stored
// with another type raises ERegistryException. The ...Def helpers give their
// default instead, both for a missing value and for one of another type.
//
// Writing raises ERegistryException when the key was opened for reading only,
// was deleted meanwhile, or the registry file cannot be written. Each change
// is written to the registry file at once (see RegistryStore.h for the files,
// locking and the handling of damaged files), so every process sees it.
//
// HKEY_CLASSES_ROOT is the current user's "Software\Classes": the suite's
// servers are registered per user. The current user's shell folders key is
// answered from the shell folder layer (RegistryShellFolders.h).

enum class TRegRootKey : quint32 {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
};
using HKEY = TRegRootKey;
inline constexpr HKEY HKEY_CLASSES_ROOT = TRegRootKey::ClassesRoot;
inline constexpr HKEY HKEY_CURRENT_USER = TRegRootKey::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = TRegRootKey::LocalMachine;

// Access rights with the numbers the suite's code passes.
using REGSAM = quint32;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_DELETE = 0x00010000;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

// The Windows error codes that LastError() reports, for callers that log them.
inline constexpr int ERROR_SUCCESS = 0;
inline constexpr int ERROR_FILE_NOT_FOUND = 2;
inline constexpr int ERROR_ACCESS_DENIED = 5;
inline constexpr int ERROR_WRITE_FAULT = 29;
inline constexpr int ERROR_INVALID_PARAMETER = 87;
inline constexpr int ERROR_KEY_DELETED = 1018;

// The file-backed root that holds a root key's data.
RegHive RegistryHive(HKEY root);

struct TRegDataInfo
{
    TRegDataType RegData = TRegDataType::rdUnknown;
    int DataSize = 0;
};

class TRegistry
{
public:
    explicit TRegistry(REGSAM access = KEY_ALL_ACCESS);
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    HKEY RootKey() const { return m_rootKey; }
    void SetRootKey(HKEY root);          // closes the open key
    REGSAM Access() const { return m_access; }
    void SetAccess(REGSAM access) { m_access = access; }

    // Opens a key; with canCreate the missing keys of the path are made.
    // False when the key does not exist (and is not to be made) or the
    // access asked for is not granted; LastError() tells which.
    bool OpenKey(const QString &key, bool canCreate);
    bool OpenKeyReadOnly(const QString &key);
    void CloseKey();
    bool HasCurrentKey() const { return m_open; }
    // The open key's path below the root, without a leading backslash.
    QString CurrentPath() const;

    // Makes a key without opening it; raises when it cannot be made.
    bool CreateKey(const QString &key);
    bool KeyExists(const QString &key) const;
    // Deletes a key with all its subkeys and values.
    bool DeleteKey(const QString &key);

    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;
    bool HasSubKeys() const;

    bool ValueExists(const QString &name) const;
    bool GetDataInfo(const QString &name, TRegDataInfo &info) const;
    TRegDataType GetDataType(const QString &name) const;   // rdUnknown when missing
    int GetDataSize(const QString &name) const;            // -1 when missing
    bool DeleteValue(const QString &name);
    bool RenameValue(const QString &oldName, const QString &newName);

    QString ReadString(const QString &name) const;
    qint32 ReadInteger(const QString &name) const;
    bool ReadBool(const QString &name) const;
    double ReadFloat(const QString &name) const;
    QByteArray ReadBinaryData(const QString &name) const;
    // Copies the block into buffer; raises when it is larger than bufSize.
    int ReadBinaryData(const QString &name, void *buffer, int bufSize) const;

    QString ReadStringDef(const QString &name, const QString &def) const;
    qint32 ReadIntegerDef(const QString &name, qint32 def) const;
    bool ReadBoolDef(const QString &name, bool def) const;
    double ReadFloatDef(const QString &name, double def) const;
    QByteArray ReadBinaryDataDef(const QString &name, const QByteArray &def) const;

    void WriteString(const QString &name, const QString &value);
    void WriteExpandString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, qint32 value);
    void WriteBool(const QString &name, bool value);
    void WriteFloat(const QString &name, double value);
    void WriteBinaryData(const QString &name, const QByteArray &value);
    void WriteBinaryData(const QString &name, const void *buffer, int bufSize);

    // The Windows error code of the last operation that answered false.
    int LastError() const { return m_lastError; }
    QString LastErrorMsg() const;

    // Where a root is stored and the faults found when its file was read.
    static QString FileName(HKEY root);
    static QStringList LoadErrors(HKEY root);
    static QString RootName(HKEY root);

private:
    HKEY m_rootKey = HKEY_CURRENT_USER;
    REGSAM m_access;
    REGSAM m_openAccess = 0;
    QStringList m_currentPath;
    bool m_open = false;
    mutable int m_lastError = ERROR_SUCCESS;

    RegHive hive() const;
    QStringList basePath() const;
    QStringList resolve(const QString &key) const;
    QStringList storePath(const QStringList &path) const;
    QString displayPath(const QStringList &path) const;
    bool canWriteRoot() const;
    bool isShellFolders(const QStringList &full) const;
    bool isVirtualKey(const QStringList &full) const;

    // The open key's value, copied out of the store; false when missing.
    bool lookup(const QString &name, RegValue &value) const;
    RegValue need(const QString &name, TRegDataType type, const char *typeName) const;
    [[noreturn]] void wrongType(const QString &name, const RegValue &value, const char *asked) const;
    void write(RegValue value);
    // Applies an edit that reports whether it found what it changes; sets
    // LastError (success, not found, write fault) and returns the same.
    bool change(const std::function<bool(RegKey &)> &edit);
};
