#pragma once

// The wire between a device connection and the driver service: a local
// stream socket in the user's runtime folder (folder 0700, socket 0600).
// Each request is a header and the record-layout input of one device call;
// each answer a header and the record-layout answer, byte for byte. Shared
// memory objects (receive rings, the transmit ring, the doorbell) travel as
// file descriptors beside the answers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Driver {

constexpr uint32_t ServiceProtocolVersion = 1;
constexpr uint32_t MaxRequestBytes = 4u * 1024 * 1024;
constexpr uint32_t TxRingCapacity = 1024;

// Request codes beside the device control codes.
constexpr uint32_t ReqOpen = 1;      // payload: device object name
constexpr uint32_t ReqPing = 2;

struct RequestHeader {
    uint32_t length;   // bytes of payload that follow
    uint32_t code;     // device control code, or a request code above
    uint32_t outCap;   // size of the caller's output buffer
    uint32_t reserved;
};

enum AnswerFd : uint32_t { FdNone = 0, FdClientRing = 1, FdOpen = 2 };

struct AnswerHeader {
    uint32_t length;    // bytes of answer that follow
    uint32_t ok;        // 1: the device answered; 0: the call failed
    uint32_t fdKind;    // what the passed descriptors are
    uint32_t fdHandle;  // the client handle of a ring
};

// Folder and socket of the service of this user.
std::string serviceFolder();
std::string serviceSocketPath();

// Whole-message transfers; false on a broken connection.
bool sendAll(int fd, const void *data, size_t len, const int *fds = nullptr, int nfds = 0);
// Receives exactly len bytes; descriptors that come along are appended.
bool recvAll(int fd, void *data, size_t len, std::vector<int> *fds = nullptr);

// A sealed shared memory object of the given size (the peer can neither
// shrink nor grow it), mapped here; -1 and null on failure.
int createSharedMemory(const char *name, size_t size, void **mapped);
void *mapSharedMemory(int fd, size_t size);

// The service program: VELTRIX_DRIVER_SERVICE, the calling program's folder,
// VELTRIX_TEST_BIN, then ../bin beside the program.
std::string findServiceProgram();
constexpr const char *ServiceProgramName = "veltrix-driver-service";

} // namespace Driver
