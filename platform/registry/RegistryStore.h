#pragma once

#include "platform/registry/RegistryTree.h"

#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The roots that live in files of their own. HKEY_CLASSES_ROOT is not among
// them: it is the current user's "Software\Classes" (see Registry.h).
enum class RegHive { CurrentUser, LocalMachine };

// Where the registry lives and how a root is read and changed, shared by all
// registry objects of the process.
//
// Files: each root is one file, "registry.ini", in its own folder:
//   VELTRIX_REGISTRY_DIR set:  $VELTRIX_REGISTRY_DIR/CurrentUser/registry.ini
//                              $VELTRIX_REGISTRY_DIR/LocalMachine/registry.ini
//   otherwise, current user:   $XDG_CONFIG_HOME/veltrix/registry/CurrentUser/registry.ini
//              local machine:  $VELTRIX_MACHINE_REGISTRY_DIR/registry.ini when set,
//                              else /etc/veltrix/registry/LocalMachine/registry.ini
// The whole root is one file because the suite's settings are small (a few
// hundred keys) and a single file makes every change one atomic rename. A
// root is parsed once and kept; a read costs one stat() to see whether
// another process replaced the file since.
//
// Changing a root: under an exclusive lock on "registry.lock" beside the file,
// the file is read again when another process changed it, the change is
// applied, and the whole root is written to a temporary file in the same
// folder that is then renamed over the old one. Two processes writing at the
// same time therefore lose none of each other's values, and a write that
// fails (full disk, read-only folder) leaves the old file as it was.
//
// A file with lines that cannot be read (cut short, edited by hand) is read
// as far as it is valid; each fault is reported once with file and line
// through the "veltrix.registry" log category and loadErrors(). Before such a
// file is first written again, it is copied to "registry.ini.broken" so that
// the lines that were skipped are not lost.
class RegistryStore
{
public:
    static RegistryStore &instance();

    static QString folder(RegHive hive);
    static QString fileName(RegHive hive);

    // Runs f on the current state of the root.
    void read(RegHive hive, const std::function<void(const RegKey &)> &f);

    // Runs f on the current state of the root under the file lock and writes
    // the root when f returns true. f may throw, but only before it changes
    // the tree. Throws ERegistryException when the lock cannot be taken or
    // the file cannot be read or written; the file is then unchanged and the
    // change is dropped.
    void modify(RegHive hive, const std::function<bool(RegKey &)> &f);

    // Between beginBatch and endBatch the calling thread holds the root and
    // its file lock: changes are applied at once in this process and written
    // together by the outermost endBatch. Other threads and processes wait
    // for the root meanwhile, so a batch must not wait for them.
    void beginBatch(RegHive hive);
    void endBatch(RegHive hive);

    // Whether this process may change the root (folder and file writable).
    bool canWrite(RegHive hive);

    // The faults found when the root's file was last read.
    QStringList loadErrors(RegHive hive);

    // Why the last write of the root's file failed (a full disk, say);
    // empty once a write succeeded again. Changes may be dropped quietly
    // (a batch's destructor only logs), so the program asks here whether
    // its settings reach the file.
    QString writeFailure(RegHive hive);

    // Drops what was read, so that the next access reads the files again
    // (for tests that check what the files hold).
    void forget();

private:
    RegistryStore();
    ~RegistryStore();

    struct FileSignature
    {
        bool exists = false;
        qint64 device = 0, inode = 0, size = 0, mtimeNs = 0, ctimeNs = 0;
        bool operator==(const FileSignature &) const = default;
    };
    struct Cache
    {
        QRecursiveMutex mutex;
        int batchDepth = 0;
        std::unique_ptr<class FileLock> batchLock;
        bool batchDirty = false;
        QString fileName;
        bool loaded = false;
        FileSignature signature;
        RegKey root;
        QStringList errors;
        bool unreadable = false;     // the file exists but cannot be read
        bool backedUp = false;       // the faulty file was copied aside
        QString writeFailure;        // of the last write; empty after a good one
    };

    Cache m_caches[2];

    Cache &cache(RegHive hive) { return m_caches[int(hive)]; }
    void refresh(Cache &c, RegHive hive);
    std::unique_ptr<FileLock> lockFile(RegHive hive);
    void writeFile(Cache &c, RegHive hive);
    static FileSignature signatureOf(const QString &fileName);
};
