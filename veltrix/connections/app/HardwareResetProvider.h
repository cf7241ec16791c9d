// The connections' answer to the main window's reset commands
// (veltrix/app/HardwareResetIntf.h), set while the connections exist.
#pragma once

namespace HardwareResetProvider {
void Install();
void Uninstall();
}
