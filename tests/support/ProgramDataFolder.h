#pragma once

#include <QDir>
#include <QLockFile>
#include <QString>

// The "Data" folder beside the program is one folder for every test program
// built into the same place. A test that builds files there holds this for its
// whole run: it waits for any other test process that holds it, starts from
// an empty folder (a test that failed half-way may have left files) and
// removes the folder again when it goes, also after a failed assertion.
class TProgramDataFolder
{
public:
    explicit TProgramDataFolder(const QString &programDir)
        : m_lock(programDir + QStringLiteral("Data.lock")), m_path(programDir + QStringLiteral("Data"))
    {
        m_lock.setStaleLockTime(0);
        m_lock.lock();
        QDir(m_path).removeRecursively();
    }
    ~TProgramDataFolder()
    {
        QDir(m_path).removeRecursively();
        m_lock.unlock();
    }
    TProgramDataFolder(const TProgramDataFolder &) = delete;
    TProgramDataFolder &operator=(const TProgramDataFolder &) = delete;

private:
    QLockFile m_lock;
    QString m_path;
};
