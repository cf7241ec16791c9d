// IHardwareReset: what the main window's reset commands need of the
// connections (which the window does not link): one menu item per
// connection with its include-in-reset flag, and the reset itself. The
// connections set the provider while they exist; without one there is
// nothing to reset.
#pragma once

#include <QList>
#include <QString>

struct THardwareResetItem {
    QString caption;
    bool included = true;
};

class IHardwareReset
{
public:
    virtual ~IHardwareReset() = default;
    virtual QList<THardwareResetItem> ResetItems() const = 0;
    // Index as in ResetItems.
    virtual void SetIncludedInReset(int index, bool included) = 0;
    // Resets the included connections with their hardware and the receive
    // list; with signalValues also the variable values of the symbols.
    virtual void ResetHardware(bool signalValues) = 0;
};

namespace HardwareReset {
inline IHardwareReset *&Provider()
{
    static IHardwareReset *provider = nullptr;
    return provider;
}
} // namespace HardwareReset
