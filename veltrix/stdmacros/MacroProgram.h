// The compiled form of a standard macro: a 36-byte header and a byte program
// of instructions (an opcode byte and its operands, little-endian, texts as
// UTF-16 code units). The same size table serves the compiler's label pass,
// its code generator, the interpreter's conditional skip and the validation
// of a compiled file read back from disk.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace StdMacro {

enum TOpcode : uint8_t {
    opNop, opSend, opWait, opWaitMsg, opWaitId, opWaitRTR, opWaitData, opWaitKey, opIf, opGoto, opRepeat, opEnd,
    opStop, opCall, opReturn, opStartTrace, opPauseTrace, opStopTrace, opPlayTrace, opOpenTrace, opSaveTrace,
    opPrint, opPrintToOutputWindow, opClearQueue, opExecuteCommand, opCheckData, opMsgBox, opSetSignal,
    opIncSignal, opDecSignal, opCheckId, opCheckMsgType, opClearOutput,
    opLast = opClearOutput,
};

constexpr uint32_t HeaderSize = 36;
constexpr uint16_t CurrentFormatVersion = 0x600;
constexpr uint16_t MultiBusFormatVersion = 0x500;
constexpr uint32_t PrintTextUnits = 31;     // fixed text fields of print and commands
constexpr uint32_t MsgBoxTextUnits = 256;
constexpr uint32_t MsgBoxCaptionUnits = 31;
constexpr uint32_t SignalValueUnits = 256;

struct TStandardMacroHeader {
    bool fReceiveMessages = false;
    uint32_t dwRcvFilterCode = 0xFFFFFFFFu;
    uint32_t dwRcvFilterMask = 0;
    uint32_t dwProgramSize = 0;
    uint16_t uFormatVersion = 0;
    int32_t nDefaultBus = 0;
    bool bStatusOutput = true;

    bool IsSingleBus() const { return uFormatVersion < MultiBusFormatVersion; }
    void Save(uint8_t *p) const;
    // Reads the 36 bytes; false (with a reason) when reserved or padding
    // bytes are not 0 or a boolean is neither 0 nor FFFFh.
    bool Load(const uint8_t *p, QString *reason);
};

// The fixed size of an instruction, opcode included (0 for an unknown opcode);
// for opcodes with a variable text the text's units are added by
// InstructionSize.
uint32_t FixedInstructionSize(uint8_t opcode);
bool HasVariableText(uint8_t opcode);
// The whole size of the instruction at pc, reading the text of the variable
// ones; 0 when the opcode is unknown or the instruction does not fit in size.
uint32_t InstructionSize(const uint8_t *program, uint32_t size, uint32_t pc);

// Checks a program read from a file: every instruction known and inside the
// program, texts ending in NUL, jumps to instruction starts, buses up to 16,
// data length codes the frame can carry. False with a reason otherwise.
// Signal operands are refused here too (allowSignals false), because their
// references are those of the program run that wrote the file.
bool ValidateProgram(const uint8_t *program, uint32_t size, bool allowSignals, QString *reason,
                     bool *hasSignals = nullptr);

// The compiled file: the header and exactly dwProgramSize program bytes.
QByteArray CompiledImage(const TStandardMacroHeader &header, const std::vector<uint8_t> &program);
// Reads a compiled file's bytes. Damaged: short, size field against length,
// version above 6.0, reserved bytes, a program ValidateProgram refuses (the
// reason says which). HasSignals: sound, but it changes signals, whose
// references only the run that wrote it knew, so the source is compiled.
enum class TCompiledRead { Ok, Damaged, HasSignals };
TCompiledRead ReadCompiledImage(const QByteArray &bytes, TStandardMacroHeader &header,
                                std::vector<uint8_t> &program, QString *reason);

// Little-endian access of the program bytes.
inline uint32_t Get32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t Get16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
inline void Put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline void Put16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace StdMacro
