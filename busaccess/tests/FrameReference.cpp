/*
 * Builds whole CAN frames as text, one character per bit. referenceClassic and referenceFD
 * assemble header and data, then differ in order: the classic frame takes its CRC over the
 * unstuffed bits and is stuffed afterwards, while the FD frame is stuffed first and the CRC runs
 * over the result. No state is kept between calls.
 */
#include "FrameReference.h"

namespace {

// Bits of value above width are dropped: binary(0x12, 4) gives "0010".
std::string binary(uint64_t value, int width)
{
    std::string s;
    for (int i = width - 1; i >= 0; --i)
        s += ((value >> i) & 1) ? '1' : '0';
    return s;
}

// Dynamic stuffing: after five equal bits the complement is inserted.
// Returns the stuffed string; count gets the number of inserted bits;
// timing gets one letter per output bit (stuff bits take their predecessor's).
std::string stuff(const std::string &in, const std::string &inTiming, std::string &timing, int &count,
                  bool &endsWithStuff)
{
    std::string out;
    timing.clear();
    count = 0;
    endsWithStuff = false;
    // The inserted bit opens the next run itself, so run restarts at 1: "000001111" becomes
    // "00000111110", the second stuff bit following only four further ones.
    int run = 0;
    char last = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        out += in[i];
        timing += inTiming[i];
        run = (in[i] == last) ? run + 1 : 1;
        last = in[i];
        endsWithStuff = false;
        if (run == 5) {
            const char s = last == '0' ? '1' : '0';
            out += s;
            timing += inTiming[i];
            ++count;
            last = s;
            run = 1;
            endsWithStuff = true;
        }
    }
    return out;
}

// Bytes missing from data are sent as zeros, so a frame keeps the length its DLC promises.
std::string dataBits(int n, const std::vector<uint8_t> &data)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += binary(i < int(data.size()) ? data[size_t(i)] : 0, 8);
    return s;
}

const int fdLengths[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};

} // namespace

uint32_t referenceCrc(const std::string &message, uint32_t generator, int degree, uint32_t init)
{
    std::string s = message + std::string(size_t(degree), '0');
    const std::string seed = binary(init, degree);
    for (int i = 0; i < degree; ++i)
        s[size_t(i)] = (s[size_t(i)] == seed[size_t(i)]) ? '0' : '1';
    const std::string g = binary(generator, degree + 1);
    // Each '1' reached is cancelled by the generator's leading term. Message "1" with generator
    // 1011 and degree 3 turns "1000" into "0011", remainder 3.
    for (size_t i = 0; i + g.size() <= s.size(); ++i) {
        if (s[i] != '1')
            continue;
        for (size_t k = 0; k < g.size(); ++k)
            s[i + k] = (s[i + k] == g[k]) ? '0' : '1';
    }
    uint32_t r = 0;
    for (size_t i = s.size() - size_t(degree); i < s.size(); ++i)
        r = (r << 1) | uint32_t(s[i] == '1');
    return r;
}

TReferenceFrame referenceClassic(uint32_t id, bool extended, bool remote, int dlc, const std::vector<uint8_t> &data)
{
    std::string f = "0";
    if (extended)
        f += binary(id >> 18, 11) + "11" + binary(id & 0x3FFFF, 18) + (remote ? "1" : "0") + "00";
    else
        f += binary(id, 11) + (remote ? "1" : "0") + "00";
    f += binary(uint32_t(dlc), 4);
    // A DLC above 8 stays as given in its field but carries 8 bytes; a remote frame carries none.
    f += dataBits(remote ? 0 : (dlc > 8 ? 8 : dlc), data);
    TReferenceFrame r;
    r.crc = referenceCrc(f, 0xC599, 15, 0);
    f += binary(r.crc, 15);
    std::string timing;
    bool tail;
    // The CRC is stuffed too, and a stuff bit after its last bit is kept, so tail is not read.
    r.bits = stuff(f, std::string(f.size(), 'N'), timing, r.stuffBits, tail);
    r.bits += "1" "01" "1111111" "111";
    r.timing = std::string(r.bits.size(), 'N');
    return r;
}

TReferenceFrame referenceFD(uint32_t id, bool extended, bool brs, bool esi, int dlc, const std::vector<uint8_t> &data,
                            bool iso)
{
    const char d = brs ? 'D' : 'N';
    std::string f = "0";
    if (extended)
        f += binary(id >> 18, 11) + "11" + binary(id & 0x3FFFF, 18) + "0";
    else
        f += binary(id, 11) + "00";
    f += std::string("10") + (brs ? "1" : "0");
    // Bits up to and including the BRS bit run at nominal speed; those from ESI on take d.
    std::string t(f.size(), 'N');
    const int n = fdLengths[dlc];
    const std::string tail = std::string(esi ? "1" : "0") + binary(uint32_t(dlc), 4) + dataBits(n, data);
    f += tail;
    t += std::string(tail.size(), d);

    TReferenceFrame r;
    std::string timing;
    bool endsWithStuff;
    int dynamic;
    std::string stuffed = stuff(f, t, timing, dynamic, endsWithStuff);
    // Has to happen before the stuff count is coded, as the dropped bit must not be counted.
    if (endsWithStuff) {  // the fixed stuff bit of the CRC field takes its place
        stuffed.pop_back();
        timing.pop_back();
        --dynamic;
    }
    std::string field;
    if (iso) {
        // Gray code plus even parity: a count of 13 gives 13 % 8 = 5, so "111" and "1".
        static const char *gray[8] = {"000", "001", "011", "010", "110", "111", "101", "100"};
        field = std::string(gray[dynamic % 8]) + ((dynamic % 8) % 2 ? "1" : "0");
    }
    const bool crc21 = n > 16;
    const int degree = crc21 ? 21 : 17;
    const uint32_t generator = crc21 ? 0x302899 : 0x3685B;
    const uint32_t init = iso ? (1u << (degree - 1)) : 0;
    r.crc = referenceCrc(stuffed + field, generator, degree, init);
    field += binary(r.crc, degree);
    // Fixed stuff bits: one before the field, then one after every 4 bits.
    std::string fixed;
    int fixedCount = 0;
    for (size_t i = 0; i < field.size(); ++i) {
        // With the stuff count, a 17-bit CRC makes 21 field bits and 6 fixed stuff bits.
        if (i % 4 == 0) {
            const char prev = fixed.empty() ? stuffed.back() : fixed.back();
            fixed += prev == '0' ? '1' : '0';
            ++fixedCount;
        }
        fixed += field[i];
    }
    r.bits = stuffed + fixed + "1";
    r.timing = timing + std::string(fixed.size() + 1, d);
    r.bits += "01" "1111111" "111";
    r.timing += std::string(12, 'N');
    r.stuffBits = dynamic + fixedCount;
    return r;
}
