// Loading and unloading of the shared library. Nothing runs at load: the
// first call initialises. The library is never unmapped before the process
// ends (linked with "nodelete"), since a receive thread of a user may still be
// inside a call when its owner releases the library; so the teardown runs when
// the process ends, and says so in the log.

#include "mivoapi/MivoLibrary.h"

namespace {

struct TAttachment {
    ~TAttachment() { TMivoLibrary::instance().detach(true); }
};

TAttachment g_attachment;

} // namespace
