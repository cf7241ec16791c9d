/*
 * Reads lock states from lamp files under a folder held in a function-local static, which
 * SetLedFolder replaces for later IsLockOn calls.
 */
#include "platform/win/KeyState.h"

#include <QDir>
#include <QFile>

namespace {

QString &ledFolder()
{
    static QString folder = QStringLiteral("/sys/class/leds");
    return folder;
}

} // namespace

namespace platform {

void SetLedFolder(const QString &folder) { ledFolder() = folder; }

bool IsLockOn(LockKey key)
{
    const QString suffix = key == LockKey::CapsLock ? QStringLiteral("::capslock") : QStringLiteral("::numlock");
    const QDir dir(ledFolder());
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (!name.endsWith(suffix))
            continue;
        QFile file(dir.filePath(name + QStringLiteral("/brightness")));
        // Trimming drops a trailing line break, so "1\n" reads as 1, lit. Text that is no number
        // gives 0, and a file that does not open is passed over for the next keyboard.
        if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

} // namespace platform
