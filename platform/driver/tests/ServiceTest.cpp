// The driver service: shared by processes, started on demand in this test's
// private runtime folder, ending soon after its last connection.

#include "platform/driver/DriverDevice.h"
#include "platform/driver/RecordLayout.h"
#include "platform/driver/ServiceDevice.h"
#include "platform/driver/ServiceProtocol.h"
#include "platform/driver/tests/ServiceKill.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/win/HandleTable.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

extern char **environ;

using namespace Driver;

namespace {

struct ServiceEnv : ::testing::Environment {
    void SetUp() override { setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1); }
};
[[maybe_unused]] auto *const g_env = ::testing::AddGlobalTestEnvironment(new ServiceEnv);

// One device connection with the calls the tests need.
struct Dev {
    std::unique_ptr<IDriverDevice> d = openDriverDevice("MIVO_VIRTUAL");
    std::vector<uint8_t> out = std::vector<uint8_t>(753672);

    uint32_t call(uint32_t op, const std::vector<uint8_t> &in, uint32_t outCap = 268)
    {
        uint32_t bytes = 0;
        if (!d->ioControl(recordCode(op), in.data(), uint32_t(in.size()), out.data(), outCap, bytes) || bytes < 4)
            return 0xFFFFFFFFu;
        return load<uint32_t>(out.data());
    }
    uint8_t client(const char *name, const char *net, uint8_t *hNet = nullptr)
    {
        std::vector<uint8_t> in(28, 0);
        std::memcpy(in.data(), name, std::strlen(name));
        if (call(OpRegisterClient, in, 8) != Ok)
            return 0;
        const uint8_t h = out[4];
        std::vector<uint8_t> c(22, 0);
        c[0] = h;
        std::memcpy(&c[1], net, std::strlen(net));
        if (call(OpConnectToNet, c, 8) != Ok)
            return 0;
        if (hNet)
            *hNet = out[4];
        return h;
    }
    uint32_t write(uint8_t h, uint8_t net, uint32_t id)
    {
        std::vector<uint8_t> w(24, 0);
        w[0] = h;
        w[1] = net;
        store<uint32_t>(&w[2], id);
        w[7] = 8;
        store<uint32_t>(&w[8], id * 3);
        return call(OpWrite, w, 4);
    }
    // Multi-read until count frames arrived or two seconds passed.
    std::vector<TMultiReadEntry> readFrames(uint8_t h, size_t count)
    {
        std::vector<TMultiReadEntry> got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::vector<uint8_t> in(8, 0);
        in[0] = h;
        store<int32_t>(&in[4], 32768);
        while (got.size() < count && std::chrono::steady_clock::now() < until) {
            const uint32_t r = call(OpReadMulti, in, 753672);
            const uint32_t n = load<uint32_t>(&out[4]);
            for (uint32_t i = 0; i < n; ++i)
                got.push_back(load<TMultiReadEntry>(&out[8 + 23 * i]));
            if (r & QRcvEmpty)
                d->waitForReceive(h, 20);
        }
        return got;
    }
    int clientsOnNet(uint8_t net)
    {
        std::vector<uint8_t> in = {net, 0, ParamNetClients, 0};
        if (call(OpGetNetParam, in) != Ok)
            return -1;
        int n = 0;
        for (int i = 1; i <= 64; ++i)
            n += out[8 + i] != 0;
        return n;
    }
};

// The other process of a two-process test is a fresh copy of this program
// running one disabled test of DriverServiceChild by name, with the pipe to
// report on. (Only forking would go on in a copy of a process with threads,
// where a lock that another thread held stays taken for good.)
pid_t startChild(const char *role, int reportFd)
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return -1;
    self[n] = 0;
    std::string filter = std::string("--gtest_filter=DriverServiceChild.DISABLED_") + role;
    std::string all = "--gtest_also_run_disabled_tests";
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("VELTRIX_TEST_CHILD_FD=" + std::to_string(reportFd));
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char *argv[] = {self, filter.data(), all.data(), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

// In a child: tells the parent one byte (0: fine).
void report(char c)
{
    if (const char *fd = std::getenv("VELTRIX_TEST_CHILD_FD"))
        (void)!::write(std::atoi(fd), &c, 1);
}

platform::LocalSocket rawConnect()
{
    return platform::LocalSocket::connectTo(QString::fromStdString(serviceSocketPath()), 5000, nullptr);
}

} // namespace

TEST(DriverService, TwoProcessesExchangeFramesThroughTheService)
{
    Dev parent;
    ASSERT_TRUE(parent.d) << "no service (is VELTRIX_TEST_BIN set?)";
    uint8_t net = 0;
    const uint8_t reader = parent.client("parent", "Virtual1", &net);
    ASSERT_NE(reader, 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = startChild("WritesAThousandFrames", ready[1]);
    ASSERT_GT(pid, 0);
    char c = 1;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 0) << "the child could not write";
    const std::vector<TMultiReadEntry> got = parent.readFrames(reader, 1000);
    ASSERT_EQ(got.size(), 1000u);
    for (uint32_t i = 0; i < 1000; ++i) {
        EXPECT_EQ(got[i].msg.dwID, i) << "in the order written";
        EXPECT_EQ(load<uint32_t>(got[i].msg.data), i * 3);
        EXPECT_EQ(got[i].hNet, net);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);
    close(ready[1]);
}

TEST(DriverService, AKilledClientIsRemovedAndTheOthersKeepWorking)
{
    Dev survivor;
    ASSERT_TRUE(survivor.d);
    uint8_t net = 0;
    const uint8_t a = survivor.client("survivor", "Virtual2", &net);
    ASSERT_NE(a, 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = startChild("JoinsAndWaitsToBeKilled", ready[1]);
    ASSERT_GT(pid, 0);
    char c = 1;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 0);
    EXPECT_EQ(survivor.clientsOnNet(net), 2);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (survivor.clientsOnNet(net) != 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(survivor.clientsOnNet(net), 1);
    EXPECT_EQ(survivor.write(a, net, 5), Ok);
    close(ready[0]);
    close(ready[1]);
}

TEST(DriverService, MalformedRequestsAreAnsweredOrEndTheirConnectionAndTheServiceStaysUsable)
{
    Dev keeper; // keeps the service alive and watches that it stays usable
    ASSERT_TRUE(keeper.d);
    platform::LocalSocket conn = rawConnect();
    ASSERT_TRUE(conn.isOpen());
    using Status = platform::LocalSocket::Status;
    auto request = [&](uint32_t code, const std::vector<uint8_t> &in, uint32_t outCap, std::vector<uint8_t> &answer) {
        RequestHeader req{uint32_t(in.size()), code, outCap, 0};
        QByteArray reply;
        if (conn.writeFrame(&req, sizeof req, in.data(), in.size(), 10000) != Status::Ok
            || conn.readFrame(&reply, 10000) != Status::Ok || size_t(reply.size()) < sizeof(AnswerHeader))
            return false;
        AnswerHeader ans;
        std::memcpy(&ans, reply.constData(), sizeof ans);
        answer.assign(reply.begin() + sizeof ans, reply.end());
        return ans.length == answer.size();
    };
    std::vector<uint8_t> answer;
    // Before the device is opened nothing is answered as a device.
    ASSERT_TRUE(request(recordCode(OpVersionInfo), {0, 0, 0, 0}, 264, answer));
    EXPECT_TRUE(answer.empty());
    const std::string name = "mivo_virtual";
    ASSERT_TRUE(request(ReqOpen, std::vector<uint8_t>(name.begin(), name.end()), 0, answer));
    struct Case {
        const char *what;
        uint32_t code;
        std::vector<uint8_t> in;
        uint32_t outCap;
        uint32_t result;
    } cases[] = {
        {"wrong length", recordCode(OpWrite), {1, 2, 3}, 4, IllParamVal},
        {"bad handle", recordCode(OpResetClient), {99}, 4, IllClient},
        {"unknown code", recordCode(170), {0, 0, 0, 0}, 4, IllFunction},
        {"string without terminator", recordCode(OpConnectToNet), std::vector<uint8_t>(22, 'z'), 8, IllParamVal},
        {"answer buffer too small", recordCode(OpGetDiagnostic), {0, 0, 0, 0}, 16, IllParamVal},
    };
    for (const Case &k : cases) {
        ASSERT_TRUE(request(k.code, k.in, k.outCap, answer)) << k.what;
        ASSERT_GE(answer.size(), 4u) << k.what;
        EXPECT_EQ(load<uint32_t>(answer.data()), k.result) << k.what;
    }
    ASSERT_TRUE(request(recordCode(OpVersionInfo), {0, 0, 0, 0}, 264, answer));
    EXPECT_EQ(load<uint32_t>(answer.data()), Ok);
    // A request whose header lies about its length ends that connection.
    {
        platform::LocalSocket liar = rawConnect();
        RequestHeader req{100, recordCode(OpWrite), 4, 0};
        ASSERT_EQ(liar.writeFrame(&req, sizeof req, nullptr, 0, 5000), Status::Ok);
        QByteArray reply;
        EXPECT_EQ(liar.readFrame(&reply, 10000), Status::Closed);
    }
    // A request larger than any device call is refused before it is read,
    // and ends that connection: its stream is out of step.
    ASSERT_FALSE(request(recordCode(OpWriteEx), std::vector<uint8_t>(MaxRequestBytes + 10, 0), 8, answer));
    // A client that stops in the middle of a request harms nobody else.
    platform::LocalSocket half = rawConnect();
    const char partial[6] = {100, 0, 0, 0, 1, 2};
    ASSERT_EQ(::write(half.fd(), partial, sizeof partial), ssize_t(sizeof partial));
    EXPECT_NE(keeper.client("still", "Virtual3"), 0);
    half.close();
    conn.close();
    EXPECT_NE(keeper.client("after", "Virtual3"), 0);
}

TEST(DriverService, SocketIsForThisUserOnlyAndTheServiceEndsAfterItsLastClient)
{
    {
        Dev dev;
        ASSERT_TRUE(dev.d);
        struct stat st;
        ASSERT_EQ(stat(serviceFolder().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(stat(serviceSocketPath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_FALSE(openDriverDevice("mivo_usb")) << "a device that is not present does not open";
    }
    // Connecting would keep it alive: watch its socket go instead.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    struct stat st;
    while (stat(serviceSocketPath().c_str(), &st) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_NE(stat(serviceSocketPath().c_str(), &st), 0) << "the service still listens";
}

TEST(DriverService, AServiceOnItsWayOutDoesNotHoldUpTheNextOne)
{
    // A lingering service that has stopped listening still holds the lock
    // until it has ended; a start in that moment finds "another service" and
    // must be tried again rather than waited for.
    const int lock = ::open((serviceFolder() + "/driver.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0) << "no service runs in this test's runtime folder";
    std::thread leaving([lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the old service's way out
        close(lock);
    });
    Dev dev;
    leaving.join();
    ASSERT_TRUE(dev.d) << "the device opens once the old service has gone";
    EXPECT_NE(dev.client("after", "Virtual1"), 0);
}

TEST(DriverService, SilentConnectionsMakeRoomForDevicesThatOpen)
{
    // Every connection is a thread of the service, so the places are
    // counted; silent connections of the same user once took every place and
    // every later device open was reset. Now the silent one idle longest
    // makes room, while a connection with its device open keeps its place.
    Dev dev;
    ASSERT_TRUE(dev.d);
    std::vector<platform::LocalSocket> flood;
    // A connect that finds the listening queue full is refused at once (it
    // reads as hung up): such a one is tried again, so that all 300 stand.
    auto connected = [](platform::LocalSocket &s) {
        pollfd p{s.fd(), POLLIN, 0};
        return s.isOpen() && ::poll(&p, 1, 0) == 0;
    };
    for (int i = 0; i < 300; ++i) {
        platform::LocalSocket s;
        for (int tries = 0; tries < 200 && !connected(s); ++tries) {
            if (tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            s = platform::LocalSocket::connectTo(QString::fromStdString(serviceSocketPath()), 2000, nullptr);
        }
        ASSERT_TRUE(connected(s)) << i;
        flood.push_back(std::move(s));
    }
    Dev again;
    ASSERT_TRUE(again.d) << "a device opens beside 300 silent connections";
    EXPECT_NE(again.client("again", "Virtual1"), 0);
    EXPECT_NE(dev.client("after", "Virtual1"), 0) << "the first device kept its place";
    // Silent ones were ended to make room, the first of them first.
    std::vector<pollfd> fds;
    for (platform::LocalSocket &s : flood)
        fds.push_back({s.fd(), POLLIN, 0});
    long ended = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ended < 46 && std::chrono::steady_clock::now() < until) {
        ::poll(fds.data(), fds.size(), 100);
        ended = std::count_if(fds.begin(), fds.end(), [](const pollfd &p) { return p.revents != 0; });
    }
    EXPECT_EQ(ended, 300 - 256 + 1 + 1) << "the flood past the cap, the first device's place and the second's";
    EXPECT_NE(fds.front().revents, 0);
    EXPECT_EQ(fds.back().revents, 0) << "the newest silent one stays";
}

// When every place of the service is held by an open device, a new open
// is told so by the service and fails at once, not after the deadline that
// waits out a service on its way out; a freed place is taken again.
TEST(DriverService, AFullServiceRefusesANewDeviceAtOnce)
{
    std::vector<std::unique_ptr<Dev>> open;
    for (int i = 0; i < 256; ++i) {
        open.push_back(std::make_unique<Dev>());
        ASSERT_TRUE(open.back()->d) << i;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        Dev refused;
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(refused.d) << "the 257th device";
        EXPECT_LT(took, std::chrono::seconds(1)) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
    open.pop_back();
    Dev again;
    EXPECT_TRUE(again.d) << "a freed place is taken";
}

TEST(DriverService, AMissingServiceProgramFailsAtOnceAndSaysWhy)
{
    // Nothing listens in a runtime folder of this test's own (a service of an
    // earlier test may still be on its way out of the shared one) and the
    // named program is not there: every open fails at once, not after the
    // start deadline.
    const char *old = std::getenv("VELTRIX_DRIVER_SERVICE");
    const std::string saved = old ? old : "";
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string own = runtime + "/missing-service-XXXXXX";
    ASSERT_NE(::mkdtemp(own.data()), nullptr);
    setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
    setenv("VELTRIX_DRIVER_SERVICE", "/nonexistent/veltrix-driver-service", 1);
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(TServiceDevice::open("mivo_virtual"), nullptr);
    EXPECT_EQ(TServiceDevice::open("mivo_virtual"), nullptr);
    const auto took = std::chrono::steady_clock::now() - start;
    const std::string said = testing::internal::GetCapturedStderr();
    if (old)
        setenv("VELTRIX_DRIVER_SERVICE", saved.c_str(), 1);
    else
        unsetenv("VELTRIX_DRIVER_SERVICE");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::filesystem::remove_all(own);
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_NE(said.find("/nonexistent/veltrix-driver-service"), std::string::npos) << said;
    EXPECT_NE(said.find("VELTRIX_DRIVER_SERVICE"), std::string::npos) << said;
    EXPECT_EQ(said.find("VELTRIX_DRIVER_SERVICE", said.find('\n')), std::string::npos) << "said once: " << said;
}

namespace {

int threadCount()
{
    int n = 0;
    for (const auto &e : std::filesystem::directory_iterator("/proc/self/task"))
        n += e.is_directory();
    return n;
}

} // namespace

TEST(DriverService, ClientReceiveEventIsSetForFramesFromAnotherProcess)
{
    Dev dev;
    ASSERT_TRUE(dev.d);
    uint8_t net = 0;
    const uint8_t reader = dev.client("event reader", "Virtual1", &net);
    const uint8_t writer = dev.client("event writer", "Virtual1");
    ASSERT_NE(reader, 0);
    ASSERT_NE(writer, 0);
    auto event = std::make_shared<platform::NamedEvent>(QString(), false);
    const uint32_t handle = platform::HandleTable::registerEvent(event);
    auto setEvent = [&](uint8_t h, uint32_t value) {
        std::vector<uint8_t> in(268, 0);
        in[0] = h;
        store<uint16_t>(&in[2], ParamOnRcvEventHandle);
        store<uint32_t>(&in[4], value);
        return dev.call(OpSetClientParam, in);
    };
    // ThreadSanitizer starts a thread of its own with the process's first
    // other thread: let that happen before counting.
    std::thread([] {}).join();
    const int threadsBefore = threadCount();
    ASSERT_EQ(setEvent(reader, handle), Ok);
    EXPECT_EQ(threadCount(), threadsBefore + 1) << "one waiter for the client";
    EXPECT_EQ(event->wait(150), platform::WaitResult::Timeout) << "nothing arrived";

    const pid_t pid = startChild("WritesOneFrame", -1);
    ASSERT_GT(pid, 0);
    // The child is a fresh copy of this program (slow to start under a
    // sanitizer): the limit only guards against a hang.
    EXPECT_EQ(event->wait(30000), platform::WaitResult::Signaled) << "a frame from another process";
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dev.readFrames(reader, 1).size(), 1u);

    // Parameter 0 removes the event: frames come, the event stays clear.
    ASSERT_EQ(setEvent(reader, 0), Ok);
    // A waiter ends on its own thread: wait for it (bounded), not for a time.
    const auto threadsSettleAt = [&](int n) {
        for (int i = 0; i < 30000 && threadCount() != n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return threadCount();
    };
    EXPECT_EQ(threadsSettleAt(threadsBefore), threadsBefore);
    event->reset();
    EXPECT_EQ(dev.write(writer, net, 0x124), Ok);
    EXPECT_EQ(dev.readFrames(reader, 1).size(), 1u);
    EXPECT_EQ(event->wait(150), platform::WaitResult::Timeout);

    // Removing the client ends its waiter.
    ASSERT_EQ(setEvent(reader, handle), Ok);
    EXPECT_EQ(threadCount(), threadsBefore + 1);
    EXPECT_EQ(dev.call(OpRemoveClient, {reader}), Ok);
    EXPECT_EQ(threadsSettleAt(threadsBefore), threadsBefore);
    platform::HandleTable::close(handle);
}

// Each driver library of a process opens its own connection; a client
// registered on one is read on another in place, without a socket call.
TEST(DriverService, AClientIsReadInPlaceThroughAnyConnectionOfItsProcess)
{
    Dev owner, other;
    ASSERT_TRUE(owner.d && other.d);
    uint8_t net = 0;
    const uint8_t reader = owner.client("in place reader", "Virtual1", &net);
    const uint8_t writer = owner.client("in place writer", "Virtual1");
    ASSERT_NE(reader, 0);
    ASSERT_NE(writer, 0);
    EXPECT_TRUE(other.d->waitForReceive(reader, 0)) << "the other connection holds the ring";
    for (uint32_t i = 0; i < 100; ++i)
        ASSERT_EQ(owner.write(writer, net, i), Ok);
    const std::vector<TMultiReadEntry> got = other.readFrames(reader, 100);
    ASSERT_EQ(got.size(), 100u);
    for (uint32_t i = 0; i < 100; ++i)
        EXPECT_EQ(got[i].msg.dwID, i);

    // A removed client's ring is read no more; a new client that gets the
    // same handle brings its own ring.
    ASSERT_EQ(owner.call(OpRemoveClient, {reader}), Ok);
    EXPECT_FALSE(other.d->waitForReceive(reader, 0));
    const uint8_t again = owner.client("in place again", "Virtual1");
    ASSERT_NE(again, 0);
    EXPECT_TRUE(other.d->waitForReceive(again, 0));
    ASSERT_EQ(owner.write(writer, net, 0x77), Ok);
    const std::vector<TMultiReadEntry> next = other.readFrames(again, 1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].msg.dwID, 0x77u);

    // The owner's connection closes: its clients go, and the other
    // connection, still holding the ring, reads nothing stale from it.
    owner.d.reset();
    // The service removes them once it has seen the connection end.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (other.d->waitForReceive(again, 0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(other.d->waitForReceive(again, 0));
    std::vector<uint8_t> in(8, 0);
    in[0] = again;
    store<int32_t>(&in[4], 16);
    EXPECT_NE(other.call(OpReadMulti, in, 1024), Ok) << "the client is gone";
}

TEST(DriverService, AKilledServiceIsNoticedByItsDevicesAndAFreshDeviceWorksAgain)
{
    Dev idle, reader;
    ASSERT_TRUE(idle.d && reader.d);
    uint8_t net = 0;
    const uint8_t h = reader.client("before the kill", "Virtual1", &net);
    const uint8_t w = reader.client("writer before", "Virtual1");
    ASSERT_NE(h, 0);
    ASSERT_NE(w, 0);
    ASSERT_EQ(reader.write(w, net, 1), Ok);
    ASSERT_EQ(reader.readFrames(h, 1).size(), 1u);
    EXPECT_FALSE(reader.d->lost());

    // Returns once every thread of the service has ended, and with the last
    // one its end of each device socket.
    ASSERT_TRUE(Driver::servicekill::killService());
    // A write goes into a ring that nobody empties any more: the first one
    // after the loss fails rather than being answered OK. A writing device
    // looks at its socket at most once a millisecond; this much is a least
    // time, which a slow machine only makes longer.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(reader.write(w, net, 2), uint32_t(NoDriver)) << "a frame nobody takes is not sent";
    // Reads go through the ring in place and see only silence: the device
    // must find the closed socket by itself, and say so in the result.
    std::vector<uint8_t> in(8, 0);
    in[0] = h;
    store<int32_t>(&in[4], 16);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!reader.d->lost() && std::chrono::steady_clock::now() < until) {
        reader.call(OpReadMulti, in, 1024);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(reader.d->lost());
    EXPECT_EQ(reader.call(OpReadMulti, in, 1024), uint32_t(NoDriver));
    EXPECT_TRUE(idle.d->lost()) << "a device that made no call spoke to the same service";
    EXPECT_EQ(idle.call(OpReadMulti, in, 1024), uint32_t(NoDriver)) << "it reads the same ring in place";
    EXPECT_EQ(idle.call(OpGetNetParam, {net, 0, ParamNetClients, 0}), 0xFFFFFFFFu) << "nor asks the socket";

    // A fresh device starts a fresh service, which knows none of the old clients.
    Dev fresh;
    ASSERT_TRUE(fresh.d);
    EXPECT_FALSE(fresh.d->lost());
    uint8_t net2 = 0;
    const uint8_t h2 = fresh.client("after the kill", "Virtual1", &net2);
    const uint8_t w2 = fresh.client("writer after", "Virtual1");
    ASSERT_NE(h2, 0);
    ASSERT_NE(w2, 0);
    EXPECT_EQ(fresh.clientsOnNet(net2), 2);
    ASSERT_EQ(fresh.write(w2, net2, 2), Ok);
    const std::vector<TMultiReadEntry> got = fresh.readFrames(h2, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg.dwID, 2u);
}

// The child sides of the two-process tests above (run only by startChild).
TEST(DriverServiceChild, DISABLED_WritesAThousandFrames)
{
    Dev child;
    uint8_t childNet = 0;
    const uint8_t writer = child.d ? child.client("child", "VirtualFD1", &childNet) : 0;
    int bad = writer ? 0 : 1;
    for (uint32_t i = 0; i < 1000 && !bad; ++i)
        bad = child.write(writer, childNet, i) != Ok;
    report(char(bad));
    _exit(bad);
}

TEST(DriverServiceChild, DISABLED_JoinsAndWaitsToBeKilled)
{
    Dev doomed;
    report(doomed.d && doomed.client("doomed", "Virtual2") ? 0 : 1);
    pause();
    _exit(0);
}

TEST(DriverServiceChild, DISABLED_WritesOneFrame)
{
    Dev child;
    uint8_t childNet = 0;
    const uint8_t w = child.d ? child.client("event child", "VirtualFD1", &childNet) : 0;
    _exit(w && child.write(w, childNet, 0x123) == Ok ? 0 : 1);
}
