/*
 * Builds a lamp folder shaped like /sys/class/leds in a temporary place, points the lock query at
 * it and checks which locks count as on.
 */
#include "platform/win/KeyState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::IsLockOn;
using platform::LockKey;

namespace {

// A failed ASSERT here ends only this helper, not the calling test.
void lamp(const QTemporaryDir &dir, const QString &name, const char *brightness)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(name));
    QFile f(dir.filePath(name + QStringLiteral("/brightness")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(brightness);
}

} // namespace

TEST(KeyState, ALockIsOnWhenAnyKeyboardLampOfItIsLit)
{
    QTemporaryDir dir;
    platform::SetLedFolder(dir.path());
    EXPECT_FALSE(IsLockOn(LockKey::CapsLock)); // no lamps: nothing tells
    lamp(dir, QStringLiteral("input3::capslock"), "0\n");
    lamp(dir, QStringLiteral("input3::numlock"), "1\n");
    lamp(dir, QStringLiteral("input3::scrolllock"), "1\n");
    EXPECT_FALSE(IsLockOn(LockKey::CapsLock));
    EXPECT_TRUE(IsLockOn(LockKey::NumLock));
    // input3 still reads 0, so the one lit lamp decides.
    lamp(dir, QStringLiteral("input7::capslock"), "1\n"); // a second keyboard
    EXPECT_TRUE(IsLockOn(LockKey::CapsLock));
    platform::SetLedFolder(QStringLiteral("/nonexistent-led-folder"));
    EXPECT_FALSE(IsLockOn(LockKey::NumLock));
    // The folder setting outlives this test, so the usual one is put back.
    platform::SetLedFolder(QStringLiteral("/sys/class/leds"));
}
