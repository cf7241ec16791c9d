#pragma once

#include <QString>

namespace platform {

// The toggle state of the lock keys, as the keyboard's lamps show it. The
// kernel lists every keyboard lamp below /sys/class/leds as
// "<device>::capslock" (or "::numlock") with its brightness; a lock counts
// as on when any keyboard's lamp is lit. False where nothing tells.
enum class LockKey { CapsLock, NumLock };
bool IsLockOn(LockKey key);

// The folder the lamps are read from; tests point it at a fixture.
void SetLedFolder(const QString &folder);

} // namespace platform
