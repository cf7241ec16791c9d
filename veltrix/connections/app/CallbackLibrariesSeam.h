// The receive dispatch's road to the callback libraries: the seam of the
// receive path, answered by the callback library manager while it exists.
// The exports get the plain C face of the row's own event (made once per
// row). Per frame it reads two pointers and tests one flag: no lock, no
// allocation.
#pragma once

namespace CallbackLibrariesSeam {

// Sets or clears the receive seam's callback libraries.
void Install();
void Uninstall();

} // namespace CallbackLibrariesSeam
