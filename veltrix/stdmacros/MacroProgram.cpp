/*
 * Writes and reads the compiled image of a macro, and decides whether a program read back can be
 * accepted. CompiledImage puts a saved header in front of the program bytes; ReadCompiledImage
 * goes the other way, through Load, the size comparison and ValidateProgram, and fills its outputs
 * after the last check has passed. The walk over a program rests on InstructionSize, which takes
 * its numbers from kSizes and measures variable texts itself. Failing steps leave their reason
 * through fail().
 */
#include "veltrix/stdmacros/MacroProgram.h"

#include "veltrix/stdmacros/MacroMessage.h"

#include <cstring>

namespace StdMacro {

namespace {

// Indexed by opcode, so the order must follow TOpcode. Each size counts the opcode byte: opMsgBox
// is 1 + 2 x 256 text + 2 x 31 caption + 4 style = 579. For the three trace opcodes with a text, 3
// is the opcode plus the NUL unit of an empty text.
const uint16_t kSizes[opLast + 1] = {
    1,   // opNop
    74,  // opSend: bus, message image
    5,   // opWait
    6,   // opWaitMsg
    11,  // opWaitId
    12,  // opWaitRTR
    142, // opWaitData: time, bus, image, mask
    5,   // opWaitKey
    2,   // opIf
    5,   // opGoto
    1,   // opRepeat
    1,   // opEnd
    1,   // opStop
    5,   // opCall
    1,   // opReturn
    3,   // opStartTrace + 2 x text length
    1,   // opPauseTrace
    1,   // opStopTrace
    10,  // opPlayTrace
    3,   // opOpenTrace + 2 x text length
    3,   // opSaveTrace + 2 x text length
    63,  // opPrint
    63,  // opPrintToOutputWindow
    1,   // opClearQueue
    63,  // opExecuteCommand
    130, // opCheckData
    579, // opMsgBox
    517, // opSetSignal
    9,   // opIncSignal
    9,   // opDecSignal
    10,  // opCheckId
    4,   // opCheckMsgType
    1,   // opClearOutput
};

// Leaves value untouched when the field holds anything but the two accepted patterns.
bool boolField(const uint8_t *p, bool &value)
{
    const uint16_t v = Get16(p);
    if (v != 0 && v != 0xFFFF)
        return false;
    value = v != 0;
    return true;
}

bool zero(const uint8_t *p, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

// Returns false so that a check can report and leave in one statement; reason may be null.
bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

// A fixed text field of `units` code units holds a NUL.
bool fieldTerminated(const uint8_t *p, uint32_t units)
{
    for (uint32_t i = 0; i < units; ++i)
        if (Get16(p + 2 * i) == 0)
            return true;
    return false;
}

} // namespace

void TStandardMacroHeader::Save(uint8_t *p) const
{
    // Clears the padding and reserved bytes too, which Load requires to be 0.
    std::memset(p, 0, HeaderSize);
    Put16(p, fReceiveMessages ? 0xFFFF : 0);
    Put32(p + 4, dwRcvFilterCode);
    Put32(p + 8, dwRcvFilterMask);
    Put32(p + 12, dwProgramSize);
    Put16(p + 16, uFormatVersion);
    Put32(p + 20, uint32_t(nDefaultBus));
    Put16(p + 24, bStatusOutput ? 0xFFFF : 0);
}

bool TStandardMacroHeader::Load(const uint8_t *p, QString *reason)
{
    // Filled aside and copied at the end, so a refused header leaves this object as it was.
    TStandardMacroHeader h;
    if (!boolField(p, h.fReceiveMessages) || !boolField(p + 24, h.bStatusOutput))
        return fail(reason, QStringLiteral("a boolean of the header is neither 0 nor FFFFh"));
    // These ranges are the gaps between the stored fields. With them checked, saving a loaded
    // header gives back the same 36 bytes.
    if (!zero(p + 2, 2) || !zero(p + 18, 2) || !zero(p + 26, 2) || !zero(p + 28, 8))
        return fail(reason, QStringLiteral("reserved bytes of the header are not 0"));
    h.dwRcvFilterCode = Get32(p + 4);
    h.dwRcvFilterMask = Get32(p + 8);
    h.dwProgramSize = Get32(p + 12);
    h.uFormatVersion = Get16(p + 16);
    h.nDefaultBus = int32_t(Get32(p + 20));
    *this = h;
    return true;
}

uint32_t FixedInstructionSize(uint8_t opcode)
{
    return opcode <= opLast ? kSizes[opcode] : 0;
}

bool HasVariableText(uint8_t opcode)
{
    return opcode == opStartTrace || opcode == opOpenTrace || opcode == opSaveTrace;
}

uint32_t InstructionSize(const uint8_t *program, uint32_t size, uint32_t pc)
{
    if (pc >= size)
        return 0;
    const uint8_t op = program[pc];
    const uint32_t fixed = FixedInstructionSize(op);
    if (fixed == 0)
        return 0;
    // The sum is formed in 64 bits, because pc + fixed could wrap in 32 bits and seem to fit.
    if (!HasVariableText(op))
        return uint64_t(pc) + fixed <= size ? fixed : 0;
    // The text runs from pc + 1 to its NUL unit.
    for (uint64_t at = uint64_t(pc) + 1; at + 2 <= size; at += 2)
        if (Get16(program + at) == 0)
            return uint32_t(at + 2 - pc);
    return 0;
}

// Walks the program once from offset 0, marking where each instruction starts, and checks the
// jumps afterwards, since a forward target has not been reached while its jump is being read. The
// first problem found ends the walk.
bool ValidateProgram(const uint8_t *program, uint32_t size, bool allowSignals, QString *reason, bool *hasSignals)
{
    if (hasSignals)
        *hasSignals = false;
    // One entry more than there are bytes, for the offset just past the end.
    std::vector<bool> starts(size_t(size) + 1, false);
    std::vector<uint32_t> jumps;
    uint32_t pc = 0;
    while (pc < size) {
        starts[pc] = true;
        const uint8_t op = program[pc];
        // opNop has a size in the table, yet it is refused here, so a program with zero bytes
        // between its instructions does not pass.
        if (op == opNop || op > opLast)
            return fail(reason, QStringLiteral("unknown opcode %1 at offset %2").arg(op).arg(pc));
        // A size other than 0 means the whole instruction lies inside the program, which the
        // operand reads below depend on.
        const uint32_t n = InstructionSize(program, size, pc);
        if (n == 0)
            return fail(reason, HasVariableText(op)
                                    ? QStringLiteral("text without its NUL at offset %1").arg(pc)
                                    : QStringLiteral("operands past the end at offset %1").arg(pc));
        const uint8_t *o = program + pc + 1;
        TMacroMessage msg;
        switch (op) {
        case opSend:
            if (o[0] > 16)
                return fail(reason, QStringLiteral("bus above 16 at offset %1").arg(pc));
            if (!msg.LoadImage(o + 1))
                return fail(reason, QStringLiteral("bad data length code at offset %1").arg(pc));
            break;
        case opWaitMsg:
        case opWaitId:
        case opWaitRTR:
        case opWaitData:
            // The bus follows the four-byte time, hence o[4]; the message image of opWaitData
            // starts right after it at o + 5.
            if (o[4] > 16)
                return fail(reason, QStringLiteral("bus above 16 at offset %1").arg(pc));
            if (op == opWaitRTR && o[9] > 8 && o[9] != 0xFF)
                return fail(reason, QStringLiteral("bad data length code at offset %1").arg(pc));
            if (op == opWaitData && !msg.LoadImage(o + 5))
                return fail(reason, QStringLiteral("bad data length code at offset %1").arg(pc));
            break;
        case opCheckData: {
            uint16_t code = 0;
            // Lengths 0 to 8 pass as they are. From 9 to 64 the length must be one that
            // FDLengthToCode has a code for.
            if (o[0] > 64 || (o[0] > 8 && !FDLengthToCode(o[0], code)))
                return fail(reason, QStringLiteral("bad data length at offset %1").arg(pc));
            break;
        }
        case opGoto:
        case opCall:
            jumps.push_back(pc);
            break;
        case opPrint:
        case opPrintToOutputWindow:
        case opExecuteCommand:
            if (!fieldTerminated(o, PrintTextUnits))
                return fail(reason, QStringLiteral("text without its NUL at offset %1").arg(pc));
            break;
        case opMsgBox:
            if (!fieldTerminated(o, MsgBoxTextUnits) || !fieldTerminated(o + 2 * MsgBoxTextUnits, MsgBoxCaptionUnits))
                return fail(reason, QStringLiteral("text without its NUL at offset %1").arg(pc));
            break;
        case opSetSignal:
        case opIncSignal:
        case opDecSignal:
            if (op == opSetSignal && !fieldTerminated(o + 4, SignalValueUnits))
                return fail(reason, QStringLiteral("text without its NUL at offset %1").arg(pc));
            // Set before the refusal, because ReadCompiledImage tells HasSignals from Damaged by
            // this flag. A problem met ahead of the first signal instruction returns with the flag
            // still false.
            if (hasSignals)
                *hasSignals = true;
            if (!allowSignals)
                return fail(reason, QStringLiteral("signal operands at offset %1").arg(pc));
            break;
        default:
            break;
        }
        // n is at least 1 and fits in the rest, so the loop ends with pc exactly at size.
        pc += n;
    }
    // A jump to the very end of the program is allowed: with 20 program bytes, target 20 passes
    // and 21 does not.
    starts[size] = true;
    for (uint32_t at : jumps) {
        const uint32_t target = Get32(program + at + 1);
        if (target > size || !starts[target])
            return fail(reason, QStringLiteral("jump off an instruction boundary at offset %1").arg(at));
    }
    return true;
}

QByteArray CompiledImage(const TStandardMacroHeader &header, const std::vector<uint8_t> &program)
{
    // The size field is taken from the program itself, whatever the caller's header holds, so the
    // image meets the size check in ReadCompiledImage.
    TStandardMacroHeader h = header;
    h.dwProgramSize = uint32_t(program.size());
    QByteArray bytes(qsizetype(HeaderSize + program.size()), '\0');
    h.Save(reinterpret_cast<uint8_t *>(bytes.data()));
    // An empty vector may give a null data pointer, which memcpy must not receive even for 0
    // bytes.
    if (!program.empty())
        std::memcpy(bytes.data() + HeaderSize, program.data(), program.size());
    return bytes;
}

TCompiledRead ReadCompiledImage(const QByteArray &bytes, TStandardMacroHeader &header,
                                std::vector<uint8_t> &program, QString *reason)
{
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.constData());
    // Must come first, as Load reads 36 bytes without knowing the length.
    if (bytes.size() < qsizetype(HeaderSize)) {
        fail(reason, QStringLiteral("the file is shorter than its header"));
        return TCompiledRead::Damaged;
    }
    TStandardMacroHeader h;
    if (!h.Load(p, reason))
        return TCompiledRead::Damaged;
    // Both too few and too many bytes are refused: a 136-byte file must state 100. The match also
    // keeps ValidateProgram within the buffer.
    if (uint64_t(h.dwProgramSize) != uint64_t(bytes.size()) - HeaderSize) {
        fail(reason, QStringLiteral("the program size %1 differs from the file's %2 bytes after the header")
                         .arg(h.dwProgramSize)
                         .arg(bytes.size() - qsizetype(HeaderSize)));
        return TCompiledRead::Damaged;
    }
    if (h.uFormatVersion > CurrentFormatVersion) {
        fail(reason, QStringLiteral("format version %1 is above 6.0").arg(h.uFormatVersion, 0, 16));
        return TCompiledRead::Damaged;
    }
    bool hasSignals = false;
    if (!ValidateProgram(p + HeaderSize, h.dwProgramSize, false, reason, &hasSignals))
        return hasSignals ? TCompiledRead::HasSignals : TCompiledRead::Damaged;
    // Reached on success alone; with any other result the caller's header and program keep their
    // old contents.
    header = h;
    program.assign(p + HeaderSize, p + bytes.size());
    return TCompiledRead::Ok;
}

} // namespace StdMacro
