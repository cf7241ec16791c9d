#pragma once

// The wire between a device connection and the driver service: frames of
// platform/ipc's LocalSocket in the user's runtime folder (folder 0700,
// socket 0600). Each request is one frame of a header and the record-layout
// input of one device call; each answer one frame of a header and the
// record-layout answer, byte for byte. Shared memory objects (receive rings,
// the transmit ring, the doorbell) travel as file descriptors with the
// answers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Driver {

constexpr uint32_t ServiceProtocolVersion = 1;
constexpr uint32_t MaxRequestBytes = 4u * 1024 * 1024;
constexpr uint32_t TxRingCapacity = 1024;
// A request or answer once begun must arrive whole within this time; a
// device call must be answered within it.
constexpr int CallTimeoutMs = 30000;

// Request codes beside the device control codes.
constexpr uint32_t ReqOpen = 1;      // payload: device object name
constexpr uint32_t ReqPing = 2;

struct RequestHeader {
    uint32_t length;   // bytes of payload that follow in the frame
    uint32_t code;     // device control code, or a request code above
    uint32_t outCap;   // size of the caller's output buffer
    uint32_t reserved;
};

enum AnswerFd : uint32_t { FdNone = 0, FdClientRing = 1, FdOpen = 2 };

struct AnswerHeader {
    uint32_t length;    // bytes of answer that follow in the frame
    uint32_t ok;        // 1: the device answered; 0: the call failed; AnswerFull
    uint32_t fdKind;    // what the passed descriptors are
    uint32_t fdHandle;  // the client handle of a ring
};

// The answer a new connection gets, unasked, when open devices hold every
// place of the service; the service closes it then. A device open that reads
// it fails at once: waiting would not free a place.
constexpr uint32_t AnswerFull = 2;

// Largest frames of either direction.
constexpr uint32_t MaxRequestFrame = sizeof(RequestHeader) + MaxRequestBytes;
constexpr uint32_t MaxAnswerFrame = sizeof(AnswerHeader) + MaxRequestBytes;

// Folder and socket of the service of this user; the folder is made (0700)
// if missing, and is empty when no private folder can be had.
std::string serviceFolder();
std::string serviceSocketPath();

// A sealed shared memory object of the given size (the peer can neither
// shrink nor grow it), mapped here; -1 and null on failure.
int createSharedMemory(const char *name, size_t size, void **mapped);
// populate: the page tables are filled at once, so the first pass of a reader
// over a receive ring takes no page fault per page.
void *mapSharedMemory(int fd, size_t size, bool populate = false);

// The service program: VELTRIX_DRIVER_SERVICE (only that, when it is set),
// else the calling program's folder, VELTRIX_TEST_BIN, then ../bin beside the
// program. Empty when none is there.
std::string findServiceProgram();
// Why no service can be started: the program and the variable that names it.
std::string missingServiceText();
constexpr const char *ServiceProgramName = "veltrix-driver-service";

} // namespace Driver
