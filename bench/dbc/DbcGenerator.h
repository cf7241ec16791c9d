/*
 * Builds the whole text in one string, section by section, and returns it as a byte array. Every
 * value follows from the message and signal index alone, so the same count gives the same bytes on
 * each call. The later sections name messages by number, so each loop computes the number with the
 * same expression as the loop that writes the BO_ lines; a change to one must be made in all of
 * them.
 */
#pragma once
// A generated DBC text of a given number of messages with ten signals each
// (a multiplexed message's switch comes on top of its ten): nodes,
// multiplexed messages, comments, cycle times, start values and value
// tables, in the shape that database tools write; about 1.2 kB a message.

#include <QByteArray>

#include <cstdio>
#include <string>
#include <utility>

namespace dbcbench {

inline QByteArray GenerateDbc(int messages)
{
    std::string t;
    // Reserves somewhat more than the expected text, so that the string seldom or never has to
    // grow and copy itself.
    t.reserve(std::size_t(messages) * 1400 + 1024);
    t += "VERSION \"\"\n\n\nNS_ : \n\tNS_DESC_\n\tCM_\n\tBA_DEF_\n\tBA_\n\tVAL_\n\tBA_DEF_DEF_\n\tBO_TX_BU_\n"
         "\tSIG_VALTYPE_\n\nBS_:\n\nBU_: Engine Gateway Brake Dash\n\n";
    const char *nodes[] = {"Engine", "Gateway", "Brake", "Dash"};
    auto id = [](int i) { return i % 2 ? 0x80000000u + 0x18F00000u + unsigned(i) : 0x100u + unsigned(i % 1700); };
    char line[256];
    for (int i = 0; i < messages; ++i) {
        // Bit 31 marks an extended identifier in DBC. Message 1 gets 0x98F00001 and message 2 gets
        // 0x80000002, so odd and even messages lie in separate ranges and no number occurs twice.
        const unsigned msgId = i % 2 ? id(i) : 0x80000000u + unsigned(i);
        std::snprintf(line, sizeof line, "BO_ %u Message_%d: 8 %s\n", msgId, i, nodes[i % 4]);
        t += line;
        const bool mux = i % 5 == 0;
        if (mux) {
            std::snprintf(line, sizeof line, " SG_ Switch_%d M : 60|4@1+ (1,0) [0|1] \"\" %s\n", i,
                          nodes[(i + 1) % 4]);
            t += line;
        }
        for (int s = 0; s < 10; ++s) {
            const char *indicator = "";
            char ind[8] = "";
            // In a multiplexed message signals 6 to 9 depend on the switch: 6 and 8 get m0, 7 and
            // 9 get m1. The first six are there for both switch values.
            if (mux && s >= 6) {
                std::snprintf(ind, sizeof ind, " m%d", s % 2);
                indicator = ind;
            }
            // Signals 1, 4 and 7 are Motorola, written as @0. Signal 1 becomes 13|6@0- (0.125,-40)
            // [-40|200] with the unit km/h.
            const bool motorola = s % 3 == 1;
            std::snprintf(line, sizeof line,
                          " SG_ Signal_%d_%d%s : %d|%d@%d%c (%s,%d) [%d|%d] \"%s\" %s,%s\n", i, s, indicator,
                          motorola ? s * 6 + 7 : s * 6, s == 0 ? 4 : 6, motorola ? 0 : 1, s % 2 ? '-' : '+',
                          s % 4 == 0 ? "1" : "0.125", s % 3 ? -40 : 0, s % 3 ? -40 : 0, s % 4 == 0 ? 15 : 200,
                          s % 2 ? "km/h" : "degC", nodes[(i + 1) % 4], nodes[(i + 2) % 4]);
            t += line;
        }
        t += "\n";
    }
    for (int i = 0; i < messages; ++i) {
        const unsigned msgId = i % 2 ? id(i) : 0x80000000u + unsigned(i);
        std::snprintf(line, sizeof line,
                      "CM_ BO_ %u \"Message number %d, sent by its transmitter once per cycle\";\n", msgId, i);
        t += line;
        for (const auto &[signal, word] : {std::pair{3, "three"}, std::pair{5, "five"}, std::pair{8, "eight"}}) {
            std::snprintf(line, sizeof line, "CM_ SG_ %u Signal_%d_%d \"Signal %s of message %d\";\n", msgId, i,
                          signal, word, i);
            t += line;
        }
    }
    // The attributes are defined, with their defaults, before the BA_ lines that give them values.
    t += "BA_DEF_ BO_  \"GenMsgCycleTime\" INT 0 10000;\nBA_DEF_ SG_  \"GenSigStartValue\" FLOAT 0 100;\n"
         "BA_DEF_DEF_  \"GenMsgCycleTime\" 100;\nBA_DEF_DEF_  \"GenSigStartValue\" 0;\n";
    for (int i = 0; i < messages; ++i) {
        const unsigned msgId = i % 2 ? id(i) : 0x80000000u + unsigned(i);
        // Cycle times run from 10 to 100 in steps of 10, inside the defined range: message 9 gets
        // 100 and message 10 gets 10 again.
        std::snprintf(line, sizeof line, "BA_ \"GenMsgCycleTime\" BO_ %u %d;\n", msgId, 10 * (1 + i % 10));
        t += line;
        std::snprintf(line, sizeof line, "BA_ \"GenSigStartValue\" SG_ %u Signal_%d_1 %d;\n", msgId, i, i % 7);
        t += line;
    }
    for (int i = 0; i < messages; ++i) {
        const unsigned msgId = i % 2 ? id(i) : 0x80000000u + unsigned(i);
        std::snprintf(line, sizeof line, "VAL_ %u Signal_%d_2 0 \"Off\" 1 \"On\" 2 \"Error\" 3 \"Not available\" ;\n",
                      msgId, i);
        t += line;
        // Must be the same condition as for the switch signal above, or the table would name a
        // signal that does not exist.
        if (i % 5 == 0) {
            std::snprintf(line, sizeof line, "VAL_ %u Switch_%d 0 \"Even\" 1 \"Odd\" ;\n", msgId, i);
            t += line;
        }
    }
    return QByteArray(t.data(), qsizetype(t.size()));
}

} // namespace dbcbench
