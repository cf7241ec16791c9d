// libFuzzer entry for the signal server's wire format: the bytes a peer sends
// are split into frames and decoded as the server does; any stream gives
// messages, a wait for more or a refusal, never a crash, and what decodes
// travels back unchanged.
#include "platform/win/DdeWire.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray stream(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray frame;
    while (DdeWire::TakeFrame(stream, &frame) == DdeWire::TTake::Frame) {
        DdeWire::TMessage m;
        if (!DdeWire::Decode(frame, &m))
            break;   // the server drops such a peer
        m.name.truncate(DdeWire::MaxName);
        DdeWire::TMessage again;
        if (!DdeWire::Decode(DdeWire::Encode(m), &again) || again.verb != m.verb || again.name != m.name ||
            again.value != m.value)
            std::abort();
    }
    return 0;
}
