// The receive dispatch's road to the callback libraries: the seam of the
// receive path, answered by the callback library manager while it exists.
// The row's own receive event object is what the exports get; the rows give
// it through the function set here (until then nothing is called). Per frame
// it reads two pointers and tests one flag: no lock, no allocation.
#pragma once

class TRcvMsg;
struct IVTReceiveEvent;

namespace CallbackLibrariesSeam {

using TRowEvent = IVTReceiveEvent *(*)(TRcvMsg *row);
void SetRowEvent(TRowEvent rowEvent);
// Sets or clears the receive seam's callback libraries.
void Install();
void Uninstall();

} // namespace CallbackLibrariesSeam
