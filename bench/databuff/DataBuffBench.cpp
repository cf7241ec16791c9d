// Bit-field reads and writes of the signal decoding path, through the base
// class as the decoders call them.
#include "common/DataBuff.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kCalls = 20'000'000;

// A template, not a std::function: the call itself is what is measured.
template <typename Body>
void report(const char *name, Body body)
{
    std::uint64_t sink = 0;
    for (int i = 0; i < kCalls / 10; ++i) // warm up
        sink += body(i);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i)
        sink += body(i);
    const auto end = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(end - start).count() / kCalls;
    std::printf("BENCH %s %.2f ns\n", name, ns);
    if (sink == 42)
        std::printf("#\n"); // keeps the work observable
}

} // namespace

int main()
{
    std::unique_ptr<TDataBuff> data = TDataBuff::Create(8, 0);
    data->SetAsString(QStringLiteral("123456789ABCDEF0"));
    TDataBuff64 mask12;
    mask12.CreateMask(12);
    TDataBuff64 mask64;
    mask64.CreateMask(64);
    TDataBuff &buffer = *data;

    // 12-bit Motorola field at start 4: crosses from byte 0 into byte 1.
    report("databuff.get_unsigned_motorola12", [&](int i) {
        return buffer.GetUnsigned(std::uint16_t(4 + (i & 1)), 12, true, &mask12);
    });
    report("databuff.get_signed_motorola12", [&](int i) {
        return std::uint64_t(buffer.GetSigned(std::uint16_t(4 + (i & 1)), 12, true, mask12));
    });
    report("databuff.get_unsigned_intel64", [&](int i) {
        return buffer.GetUnsigned(0, 64, false, (i & 1) ? &mask64 : nullptr);
    });
    report("databuff.set_motorola12", [&](int i) {
        buffer.CopyBits(std::uint64_t(i), 0xFFF, 4, 12, true);
        return buffer.GetData64();
    });
    report("databuff.set_signed_motorola12", [&](int i) {
        buffer.CopyBits(std::uint64_t(std::int64_t(-i)), 0xFFF, 4, 12, true);
        return buffer.GetData64();
    });
    report("databuff.set_intel64", [&](int i) {
        buffer.CopyBits(std::uint64_t(i) * 0x9E3779B97F4A7C15ull, ~0ull, 0, 64, false);
        return buffer.GetData64();
    });

    // The same on a CAN FD buffer of 64 bytes.
    std::unique_ptr<TDataBuff> fd = TDataBuff::Create(64, 0x5A);
    TDataBuff &fdBuffer = *fd;
    report("databuff.fd_get_unsigned_motorola12", [&](int i) {
        return fdBuffer.GetUnsigned(std::uint16_t(300 + (i & 1)), 12, true, &mask12);
    });
    report("databuff.fd_set_motorola12", [&](int i) {
        fdBuffer.CopyBits(std::uint64_t(i), 0xFFF, 300, 12, true);
        return std::uint64_t(fdBuffer.GetData8(37));
    });
    return 0;
}
