/*
 * Turns one uuencoded text line into bytes: it checks the length character, unpacks the rest four
 * characters to three bytes and cuts the result to the announced length.
 */
#include "busaccess/UUDecode.h"

namespace {
int sixBits(char c) { return c == '`' ? 0 : (uint8_t(c) - 32) & 0x3F; }
} // namespace

QByteArray UUDecodeLine(const QByteArray &line)
{
    if (line.isEmpty() || line[0] < '!' || line[0] > 'a')
        throw EUUDecodeError("Incorrect string format");
    const QByteArray chars = line.mid(1);
    QByteArray out;
    out.reserve((chars.size() + 2) / 4 * 3);
    for (qsizetype i = 0; i < chars.size(); i += 4) {
        int v[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4 && i + k < chars.size(); ++k)
            v[k] = sixBits(chars[i + k]);
        out += char((v[0] << 2) | (v[1] >> 4));
        out += char(((v[1] & 0x0F) << 4) | (v[2] >> 2));
        out += char(((v[2] & 0x03) << 6) | v[3]);
    }
    // A last group of one character yields nothing: 5 characters make 6 bytes in the loop, and (5
    // + 2) / 4 * 3 = 3 stay.
    out.truncate((chars.size() + 2) / 4 * 3);
    if (line[0] != '`')
        out.truncate(sixBits(line[0]));
    return out;
}
