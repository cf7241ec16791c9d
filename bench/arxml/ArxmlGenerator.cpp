/*
 * Builds an AUTOSAR 4 document with one CAN cluster as a string, sized by the number of frames and
 * of signals per frame. The packages are written one after another, and their elements refer to
 * each other by path, such as /Pdus/Pdu_7. Such a path holds only if the package name, the name
 * prefix and the numbering agree between the loop that writes the reference and the loop that
 * writes the target, so a change to one needs the same change in the other. Nothing random enters,
 * so equal arguments give equal bytes.
 */
#include "ArxmlGenerator.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace arxmlbench {
namespace {

// Derives a fixed value from n in the layout of a version 4 UUID, with 4 and 8 in the version and
// variant places. For n = 1 it gives 9e3779b1-0001-4001-8000-000000000001. The product wraps
// modulo 2^32, and since the factor is odd, different n give different first groups. The 36
// characters and the terminator fit the buffer.
std::string uuid(unsigned n)
{
    char b[48];
    std::snprintf(b, sizeof b, "%08x-%04x-4%03x-8%03x-%012x", n * 2654435761u, n & 0xFFFF, n & 0xFFF, (n >> 3) & 0xFFF, n);
    return b;
}

// Collects the document in s. The operator appends and returns the object so that calls can be
// chained, while open() just returns text that the caller still has to append.
struct Out
{
    std::string s;
    // Raised before each use, so the first UUID is made from 1. With three tagged elements per
    // frame, 1000 frames end at 3000.
    unsigned id = 0;
    Out &operator<<(const std::string &t)
    {
        s += t;
        return *this;
    }
    // Gives the start tag and the SHORT-NAME by which paths find the element; the caller writes
    // the end tag. The name goes in unescaped, so it must hold no XML special characters.
    std::string open(const char *tag, const std::string &name, int indent)
    {
        const std::string t = tag;
        // The whole tag is compared, so I-SIGNAL-I-PDU-GROUP gets no UUID although it begins like
        // I-SIGNAL-I-PDU.
        const bool withUuid = t == "CAN-FRAME" || t == "I-SIGNAL-I-PDU" || t == "CAN-FRAME-TRIGGERING";
        return std::string(size_t(indent / 4), ' ') + "<" + tag + (withUuid ? " UUID=\"" + uuid(++id) + "\"" : "") + ">\n" +
               std::string(size_t(indent / 4 + 1), ' ') + "<SHORT-NAME>" + name + "</SHORT-NAME>\n";
    }
};

// Indentation at a quarter of the depth keeps the files at the sizes a tool writes.
std::string sp(int n) { return std::string(size_t(n / 4), ' '); }

// The name becomes the first step of the paths to the elements inside. Each package has to be
// closed with kPackageEnd before the next one opens, or it would be nested and those paths would
// change.
std::string package(const char *name) { return "    <AR-PACKAGE>\n      <SHORT-NAME>" + std::string(name) + "</SHORT-NAME>\n      <ELEMENTS>\n"; }
const char *const kPackageEnd = "      </ELEMENTS>\n    </AR-PACKAGE>\n";

} // namespace

// A signal takes 8 bits of an 8-byte PDU, so perFrame may be at most 8. With 0 frames the loops
// over frames write nothing and a well-formed skeleton remains.
QByteArray GenerateAr4(int frames, int perFrame)
{
    // Tools share computation methods among signals of one kind.
    const int kCompus = 2000;
    // Frame f is sent by ECU f % 16 and its signals are received by ECU (f + 1) % 16. The
    // triggerings use this rule directly, and the ECU and group loops near the end run it
    // backwards.
    const int ecus = 16;
    Out o;
    // About 2000 bytes per signal: 1000 frames of 8 signals reserve 16,000,000 bytes. This saves
    // repeated regrowth; a longer text would still fit, as the string grows by itself.
    o.s.reserve(size_t(frames) * size_t(perFrame) * 2000);
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<AUTOSAR xmlns=\"http://autosar.org/schema/r4.0\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "  <AR-PACKAGES>\n";
    // the cluster with its frame and signal triggerings
    o << package("Cluster") << o.open("CAN-CLUSTER", "CAN1", 8)
      << "          <CAN-CLUSTER-VARIANTS>\n            <CAN-CLUSTER-CONDITIONAL>\n"
         "              <BAUDRATE>500000</BAUDRATE>\n              <PHYSICAL-CHANNELS>\n"
      << o.open("CAN-PHYSICAL-CHANNEL", "Ch1", 16) << "                  <FRAME-TRIGGERINGS>\n";
    // Points to a port, a frame and a PDU triggering that are all written further down, so a
    // reader has to resolve references after it has seen the whole file.
    for (int f = 0; f < frames; ++f) {
        const std::string n = std::to_string(f);
        o << o.open("CAN-FRAME-TRIGGERING", "FT_" + n, 20)
          << sp(22) + "<FRAME-PORT-REFS>\n" + sp(24) + "<FRAME-PORT-REF DEST=\"FRAME-PORT\">/ECUs/ECU" +
                 std::to_string(f % ecus) + "/Conn/FP_" + n + "</FRAME-PORT-REF>\n" + sp(22) + "</FRAME-PORT-REFS>\n"
          << sp(22) + "<FRAME-REF DEST=\"CAN-FRAME\">/Frames/Frame_" + n + "</FRAME-REF>\n"
          << sp(22) + "<PDU-TRIGGERINGS>\n" + sp(24) + "<PDU-TRIGGERING-REF-CONDITIONAL>\n" + sp(26) +
                 "<PDU-TRIGGERING-REF DEST=\"PDU-TRIGGERING\">/Cluster/CAN1/Ch1/PT_" + n + "</PDU-TRIGGERING-REF>\n" +
                 sp(24) + "</PDU-TRIGGERING-REF-CONDITIONAL>\n" + sp(22) + "</PDU-TRIGGERINGS>\n"
          << sp(22) + "<CAN-ADDRESSING-MODE>" + (f % 5 == 4 ? "EXTENDED" : "STANDARD") + "</CAN-ADDRESSING-MODE>\n"

          << sp(22) + "<IDENTIFIER>" + std::to_string(f % 5 == 4 ? 0x18000000 + f : 0x100 + f % 0x600) + "</IDENTIFIER>\n"
          << sp(20) + "</CAN-FRAME-TRIGGERING>\n";
    }
    o << "                  </FRAME-TRIGGERINGS>\n                  <I-SIGNAL-TRIGGERINGS>\n";
    // Signals of frame 15 go to ECU (15 + 1) % 16 = 0, so receivers wrap round to the first ECU.
    for (int f = 0; f < frames; ++f)
        for (int k = 0; k < perFrame; ++k) {
            const std::string n = std::to_string(f) + "_" + std::to_string(k);
            o << o.open("I-SIGNAL-TRIGGERING", "ST_" + n, 20) << sp(22) + "<I-SIGNAL-PORT-REFS>\n"
              << sp(24) + "<I-SIGNAL-PORT-REF DEST=\"I-SIGNAL-PORT\">/ECUs/ECU" + std::to_string((f + 1) % ecus) +
                     "/Conn/SP_" + n + "</I-SIGNAL-PORT-REF>\n"
              << sp(22) + "</I-SIGNAL-PORT-REFS>\n"
              << sp(22) + "<I-SIGNAL-REF DEST=\"I-SIGNAL\">/Signals/Sig_" + n + "</I-SIGNAL-REF>\n" << sp(20) + "</I-SIGNAL-TRIGGERING>\n";
        }
    o << "                  </I-SIGNAL-TRIGGERINGS>\n                  <PDU-TRIGGERINGS>\n";
    for (int f = 0; f < frames; ++f) {
        const std::string n = std::to_string(f);
        o << o.open("PDU-TRIGGERING", "PT_" + n, 20) << sp(22) + "<I-PDU-REF DEST=\"I-SIGNAL-I-PDU\">/Pdus/Pdu_" + n + "</I-PDU-REF>\n"
          << sp(20) + "</PDU-TRIGGERING>\n";
    }
    o << "                  </PDU-TRIGGERINGS>\n                </CAN-PHYSICAL-CHANNEL>\n              </PHYSICAL-CHANNELS>\n"
         "            </CAN-CLUSTER-CONDITIONAL>\n          </CAN-CLUSTER-VARIANTS>\n        </CAN-CLUSTER>\n"
      << kPackageEnd;

    o << package("Frames");
    // One PDU per frame, placed at bit 0 and as long as the frame, so signal positions in the PDU
    // are also positions in the frame.
    for (int f = 0; f < frames; ++f) {
        const std::string n = std::to_string(f);
        o << o.open("CAN-FRAME", "Frame_" + n, 8) << sp(10) + "<DESC><L-2 L=\"EN\">Frame number " + n + " of the network</L-2></DESC>\n"
          << sp(10) + "<FRAME-LENGTH>8</FRAME-LENGTH>\n" + sp(10) + "<PDU-TO-FRAME-MAPPINGS>\n"
          << o.open("PDU-TO-FRAME-MAPPING", "Map_" + n, 12) << sp(14) + "<PACKING-BYTE-ORDER>MOST-SIGNIFICANT-BYTE-LAST</PACKING-BYTE-ORDER>\n"
          << sp(14) + "<PDU-REF DEST=\"I-SIGNAL-I-PDU\">/Pdus/Pdu_" + n + "</PDU-REF>\n" + sp(14) + "<START-POSITION>0</START-POSITION>\n"
          << sp(12) + "</PDU-TO-FRAME-MAPPING>\n" + sp(10) + "</PDU-TO-FRAME-MAPPINGS>\n" + sp(8) + "</CAN-FRAME>\n";
    }
    o << kPackageEnd << package("Pdus");
    // The cycle time runs from 10 to 100 ms in steps of 10 and is written with an exponent: frame
    // 0 has "10e-3" and frame 9 "100e-3" seconds.
    for (int f = 0; f < frames; ++f) {
        const std::string n = std::to_string(f);
        o << o.open("I-SIGNAL-I-PDU", "Pdu_" + n, 8) << sp(10) + "<LENGTH>8</LENGTH>\n"
          << sp(10) + "<I-PDU-TIMING-SPECIFICATIONS><I-PDU-TIMING><MINIMUM-DELAY>0.01</MINIMUM-DELAY><TRANSMISSION-MODE-DECLARATION>"
                      "<TRANSMISSION-MODE-TRUE-TIMING><CYCLIC-TIMING><TIME-PERIOD><VALUE>" +
                 std::to_string(10 * (1 + f % 10)) + "e-3</VALUE></TIME-PERIOD></CYCLIC-TIMING></TRANSMISSION-MODE-TRUE-TIMING>"
                                                       "</TRANSMISSION-MODE-DECLARATION></I-PDU-TIMING></I-PDU-TIMING-SPECIFICATIONS>\n"
          << sp(10) + "<I-SIGNAL-TO-PDU-MAPPINGS>\n";
        for (int k = 0; k < perFrame; ++k) {
            const std::string s = n + "_" + std::to_string(k);
            // Signals 2 and 5 of 8 are big-endian. Their start position is the most significant
            // bit, that of the others the least significant: signal 1 starts at 8, signal 2 at 2 *
            // 8 + 7 = 23. Either way signal k fills byte k, so none overlap.
            const bool big = k % 3 == 2;
            o << o.open("I-SIGNAL-TO-I-PDU-MAPPING", "SM_" + s, 12)
              << sp(14) + "<I-SIGNAL-REF DEST=\"I-SIGNAL\">/Signals/Sig_" + s + "</I-SIGNAL-REF>\n"
              << sp(14) + "<PACKING-BYTE-ORDER>" + (big ? "MOST-SIGNIFICANT-BYTE-FIRST" : "MOST-SIGNIFICANT-BYTE-LAST") +
                     "</PACKING-BYTE-ORDER>\n"
              << sp(14) + "<START-POSITION>" + std::to_string(big ? k * 8 + 7 : k * 8) + "</START-POSITION>\n"
              << sp(12) + "</I-SIGNAL-TO-I-PDU-MAPPING>\n";
        }
        o << sp(10) + "</I-SIGNAL-TO-PDU-MAPPINGS>\n" + sp(8) + "</I-SIGNAL-I-PDU>\n";
    }
    o << kPackageEnd << package("Signals");
    for (int f = 0; f < frames; ++f)
        for (int k = 0; k < perFrame; ++k) {
            const std::string s = std::to_string(f) + "_" + std::to_string(k);
            // The base type alternates, with unsigned for even k and signed for odd k, and the
            // initial value runs through 0 to 3.
            o << o.open("I-SIGNAL", "Sig_" + s, 8)
              << sp(10) + "<INIT-VALUE><NUMERICAL-VALUE-SPECIFICATION><VALUE>" + std::to_string(k % 4) +
                     "</VALUE></NUMERICAL-VALUE-SPECIFICATION></INIT-VALUE>\n"
              << sp(10) + "<LENGTH>8</LENGTH>\n" + sp(10) + "<NETWORK-REPRESENTATION-PROPS>\n" + sp(12) +
                     "<SW-DATA-DEF-PROPS-VARIANTS>\n" + sp(14) + "<SW-DATA-DEF-PROPS-CONDITIONAL>\n"
              << sp(16) + "<BASE-TYPE-REF DEST=\"SW-BASE-TYPE\">/Types/" + (k % 2 ? "sint8" : "uint8") + "</BASE-TYPE-REF>\n"
              << sp(16) + "<COMPU-METHOD-REF DEST=\"COMPU-METHOD\">/Compus/CM_" + std::to_string((f * perFrame + k) % kCompus) + "</COMPU-METHOD-REF>\n"
              << sp(14) + "</SW-DATA-DEF-PROPS-CONDITIONAL>\n" + sp(12) + "</SW-DATA-DEF-PROPS-VARIANTS>\n" + sp(10) +
                     "</NETWORK-REPRESENTATION-PROPS>\n"
              << sp(10) + "<SYSTEM-SIGNAL-REF DEST=\"SYSTEM-SIGNAL\">/SysSignals/Sys_" + s + "</SYSTEM-SIGNAL-REF>\n" + sp(8) +
                     "</I-SIGNAL>\n";
        }
    o << kPackageEnd << package("SysSignals");
    // One system signal for each I-SIGNAL, under the same number, so that every SYSTEM-SIGNAL-REF
    // finds its target.
    for (int f = 0; f < frames; ++f)
        for (int k = 0; k < perFrame; ++k) {
            const std::string s = std::to_string(f) + "_" + std::to_string(k);
            o << o.open("SYSTEM-SIGNAL", "Sys_" + s, 8)
              << sp(10) + "<DESC><L-2 L=\"EN\">Signal " + s + " as measured</L-2></DESC>\n"
              << sp(8) + "</SYSTEM-SIGNAL>\n";
        }
    o << kPackageEnd << package("Compus");
    // Writes just the methods that are referred to: 10 frames of 8 signals need 80, and from 250
    // frames on it stays at 2000.
    for (int c = 0; c < std::min(kCompus, frames * perFrame); ++c) {
            // Recovers the position of the signal in its frame. This matches the referring signals
            // if perFrame divides 2000, as 8 does: CM_11 gives k = 3, a text table, and it is used
            // by signals with k = 3.
            const int k = c % perFrame;
            const std::string s = std::to_string(c);
            o << o.open("COMPU-METHOD", "CM_" + s, 8) << sp(10) + "<CATEGORY>" + (k % 4 == 3 ? "TEXTTABLE" : "LINEAR") + "</CATEGORY>\n";
            // Text tables have no unit. The others take one of the three units written below, so k
            // % 3 and that loop have to agree.
            if (k % 4 != 3)
                o << sp(10) + "<UNIT-REF DEST=\"UNIT\">/Units/U" + std::to_string(k % 3) + "</UNIT-REF>\n";
            o << sp(10) + "<COMPU-INTERNAL-TO-PHYS>\n" + sp(12) + "<COMPU-SCALES>\n";
            if (k % 4 == 3) {
                // Lower and upper limit are equal, so each entry names exactly one raw value.
                for (int v = 0; v < 3; ++v)
                    o << sp(14) + "<COMPU-SCALE><SHORT-LABEL>State" + std::to_string(v) + "</SHORT-LABEL><LOWER-LIMIT>" +
                             std::to_string(v) + "</LOWER-LIMIT><UPPER-LIMIT>" + std::to_string(v) +
                             "</UPPER-LIMIT><COMPU-CONST><VT>State" + std::to_string(v) + "</VT></COMPU-CONST></COMPU-SCALE>\n";
            } else {
                // The numerator holds offset and factor, and the denominator is 1. For k = 2 that
                // is -2 and 0.3, so raw 10 becomes -2 + 0.3 * 10 = 1. The factor is made by
                // putting k + 1 as digits behind "0.".
                o << sp(14) + "<COMPU-SCALE>\n" + sp(16) + "<LOWER-LIMIT INTERVAL-TYPE=\"CLOSED\">0</LOWER-LIMIT>\n" + sp(16) +
                         "<UPPER-LIMIT INTERVAL-TYPE=\"CLOSED\">255</UPPER-LIMIT>\n" + sp(16) + "<COMPU-RATIONAL-COEFFS>\n" +
                         sp(18) + "<COMPU-NUMERATOR><V>" + std::to_string(-(k % 5)) + "</V><V>0." + std::to_string(k + 1) +
                         "</V></COMPU-NUMERATOR>\n" + sp(18) + "<COMPU-DENOMINATOR><V>1</V></COMPU-DENOMINATOR>\n" + sp(16) +
                         "</COMPU-RATIONAL-COEFFS>\n" + sp(14) + "</COMPU-SCALE>\n";
            }
            o << sp(12) + "</COMPU-SCALES>\n" + sp(10) + "</COMPU-INTERNAL-TO-PHYS>\n" + sp(8) + "</COMPU-METHOD>\n";
    }
    o << kPackageEnd << package("Units");
    for (int u = 0; u < 3; ++u)
        o << o.open("UNIT", "U" + std::to_string(u), 8) << sp(10) + "<DISPLAY-NAME>" + (u == 0 ? "km/h" : u == 1 ? "rpm" : "degC") +
                                                              "</DISPLAY-NAME>\n" + sp(8) + "</UNIT>\n";
    o << kPackageEnd << package("Types");
    // These names are the last step of the /Types/ paths in the signals; 2C marks two's
    // complement, which makes sint8 signed.
    o << "        <SW-BASE-TYPE><SHORT-NAME>uint8</SHORT-NAME><BASE-TYPE-ENCODING>NONE</BASE-TYPE-ENCODING></SW-BASE-TYPE>\n"
         "        <SW-BASE-TYPE><SHORT-NAME>sint8</SHORT-NAME><BASE-TYPE-ENCODING>2C</BASE-TYPE-ENCODING></SW-BASE-TYPE>\n"
      << kPackageEnd << package("ECUs");
    for (int e = 0; e < ecus; ++e) {
        const std::string n = std::to_string(e);
        // The connector is called Conn in every ECU, since the port paths of the triggerings
        // contain that name.
        o << o.open("ECU-INSTANCE", "ECU" + n, 8)
          << sp(10) + "<ASSOCIATED-COM-I-PDU-GROUP-REFS><ASSOCIATED-COM-I-PDU-GROUP-REF DEST=\"I-SIGNAL-I-PDU-GROUP\">/PduGroups/Tx" + n +
                 "</ASSOCIATED-COM-I-PDU-GROUP-REF></ASSOCIATED-COM-I-PDU-GROUP-REFS>\n"
          << sp(10) + "<CONNECTORS>\n" << o.open("CAN-COMMUNICATION-CONNECTOR", "Conn", 12) << sp(14) + "<ECU-COMM-PORT-INSTANCES>\n";
        // Visits the frames with f % 16 == e without testing each one: ECU 3 gets the ports of
        // frames 3, 19, 35 and so on.
        for (int f = e; f < frames; f += ecus) {
            o << sp(16) + "<FRAME-PORT><SHORT-NAME>FP_" + std::to_string(f) +
                     "</SHORT-NAME><COMMUNICATION-DIRECTION>OUT</COMMUNICATION-DIRECTION></FRAME-PORT>\n";
        }
        // Starts at the frame before e, the reverse of (f + 1) % 16: ECU 3 receives from frames 2,
        // 18, 34. Adding ecus - 1 rather than subtracting 1 keeps the start from going negative,
        // so ECU 0 begins at 15.
        for (int f = (e + ecus - 1) % ecus; f < frames; f += ecus)
            for (int k = 0; k < perFrame; ++k)
                o << sp(16) + "<I-SIGNAL-PORT><SHORT-NAME>SP_" + std::to_string(f) + "_" + std::to_string(k) +
                         "</SHORT-NAME><COMMUNICATION-DIRECTION>IN</COMMUNICATION-DIRECTION></I-SIGNAL-PORT>\n";
        o << sp(14) + "</ECU-COMM-PORT-INSTANCES>\n" + sp(12) + "</CAN-COMMUNICATION-CONNECTOR>\n" + sp(10) + "</CONNECTORS>\n" +
                 sp(8) + "</ECU-INSTANCE>\n";
    }
    o << kPackageEnd << package("PduGroups");
    // One group per ECU, named in its ECU-INSTANCE above. It lists the PDUs of the frames that ECU
    // sends, with the same start and step as the frame ports.
    for (int e = 0; e < ecus; ++e) {
        o << o.open("I-SIGNAL-I-PDU-GROUP", "Tx" + std::to_string(e), 8)
          << sp(10) + "<COMMUNICATION-DIRECTION>OUT</COMMUNICATION-DIRECTION>\n" + sp(10) + "<I-SIGNAL-I-PDUS>\n";
        for (int f = e; f < frames; f += ecus)
            o << sp(12) + "<I-SIGNAL-I-PDU-REF-CONDITIONAL><I-SIGNAL-I-PDU-REF DEST=\"I-SIGNAL-I-PDU\">/Pdus/Pdu_" + std::to_string(f) +
                     "</I-SIGNAL-I-PDU-REF></I-SIGNAL-I-PDU-REF-CONDITIONAL>\n";
        o << sp(10) + "</I-SIGNAL-I-PDUS>\n" + sp(8) + "</I-SIGNAL-I-PDU-GROUP>\n";
    }
    o << kPackageEnd << "  </AR-PACKAGES>\n</AUTOSAR>\n";
    // Copies the text, so for a moment the document is in memory twice.
    return QByteArray::fromStdString(o.s);
}

} // namespace arxmlbench
