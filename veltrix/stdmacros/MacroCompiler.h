// TMacroCompiler: translates the source text of a standard macro into the
// byte program of the compiled format, in three passes over the whole text:
// the header words (csGetGlobalParameters), the labels and the program size
// (csGetLabels) and the code (csMain). The first two passes must run on one
// compiler in that order before csMain; CompileMacro runs all three as the
// macro files do. The first error ends a pass and stays in the error record.
#pragma once

#include "veltrix/stdmacros/MacroCompileContext.h"
#include "veltrix/stdmacros/MacroErrorInfo.h"
#include "veltrix/stdmacros/MacroProgram.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace StdMacro {

class TParameter;

enum TCompileStep { csGetGlobalParameters = 0, csGetLabels = 1, csMain = 2 };

// The 52 words of the language by index (commands are indexes 8 to 39).
constexpr int KeywordCount = 52;
constexpr int FirstCommandKeyword = 8;
QString Keyword(int index);
// The index of a word (without regard to case), -1 for none.
int KeywordIndex(QStringView word);

struct TLabelInfo {
    uint32_t PC = 0;
    QString name;
};

class TLabelList
{
public:
    void Add(uint32_t pc, const QString &name)
    {
        m_labels.push_back({pc, name});
        if (!m_firstPC.contains(name))
            m_firstPC.insert(name, pc);
    }
    void Clear()
    {
        m_labels.clear();
        m_firstPC.clear();
    }
    // The first label of exactly that name.
    bool FindPC(const QString &name, uint32_t &pc) const;
    const std::vector<TLabelInfo> &Items() const { return m_labels; }

private:
    std::vector<TLabelInfo> m_labels;
    // Every goto and call looks its label up: by name, not by a walk.
    QHash<QString, uint32_t> m_firstPC;
};

class TMacroCompiler
{
public:
    TMacroCompiler(const TStandardMacroHeader &header, const IMacroCompileContext &context,
                   bool checkMaxArguments);

    bool Compile(const QString &code, TCompileStep step, TMacroErrorInfo &err);

    const TStandardMacroHeader &Header() const { return m_header; }
    const std::vector<uint8_t> &Program() const { return m_program; }
    // Hands the program over (the compiler is done with it).
    std::vector<uint8_t> TakeProgram() { return std::move(m_program); }
    const TLabelList &Labels() const { return m_labels; }
    // The signals of setsignal/incsignal/decsignal; an operand is an index here.
    const QStringList &Signals() const { return m_signals; }

private:
    void statement(TParameter &p, int keyword, TCompileStep step, TMacroErrorInfo &err);
    uint32_t labelPassSize(const TParameter &p, int keyword) const;
    bool generate(TParameter &p, uint8_t op, TMacroErrorInfo &err);

    // Argument readers.
    bool readBus(const TParameter &p, int i, uint8_t &bus, TMacroErrorInfo &err) const;
    bool readWaitTime(const TParameter &p, int i, uint32_t &ms, TMacroErrorInfo &err) const;
    bool readIdentifier(const TParameter &p, int i, int bus, uint32_t &id, bool &extended,
                        TMacroErrorInfo &err) const;
    bool readSignal(const TParameter &p, int i, uint32_t &index, TMacroErrorInfo &err);
    bool checkLimit(const TParameter &p, int limit, TMacroErrorInfo &err) const;
    void addToFilter(uint32_t id, bool extended);
    bool motorola(const TParameter &p) const;

    bool genSend(TParameter &p, TMacroErrorInfo &err);
    bool genWaits(TParameter &p, uint8_t op, TMacroErrorInfo &err);
    bool genWaitData(TParameter &p, int first, uint8_t bus, uint32_t time, TMacroErrorInfo &err);
    bool genJump(TParameter &p, uint8_t op, TMacroErrorInfo &err);
    bool genTraceName(TParameter &p, uint8_t op, TMacroErrorInfo &err);
    bool genPlayTrace(TParameter &p, TMacroErrorInfo &err);
    bool genText(TParameter &p, uint8_t op, TMacroErrorInfo &err);
    bool genCheckData(TParameter &p, TMacroErrorInfo &err);
    bool genMsgBox(TParameter &p, TMacroErrorInfo &err);
    bool genSignal(TParameter &p, uint8_t op, TMacroErrorInfo &err);
    bool genCheckId(TParameter &p, TMacroErrorInfo &err);
    bool genCheckMsgType(TParameter &p, TMacroErrorInfo &err);

    // The instruction being written.
    uint8_t *begin(uint8_t op, uint32_t size);
    static void putText(uint8_t *p, const QString &text, uint32_t units);

    TStandardMacroHeader m_header;
    const IMacroCompileContext &m_context;
    bool m_checkMaxArguments;
    std::vector<uint8_t> m_program;
    QStringList m_signals;
    uint8_t m_lastOpcode = opNop;
    uint32_t m_dwPC = 0;
    TLabelList m_labels;
    bool m_bMotorolaValues = false;
    int m_commandWord = 0;   // keyword of the statement being generated
};

// The three passes as the macro files run them: the header words on one
// compiler, labels and code on a second created with that header.
struct TCompiledMacro {
    TStandardMacroHeader header;
    std::vector<uint8_t> program;
    TLabelList labels;
    QStringList signalNames;
};
bool PreCompileMacro(const QString &code, TStandardMacroHeader &header, const IMacroCompileContext &context,
                     bool checkMaxArguments, TMacroErrorInfo &err);
bool CompileMacro(const QString &code, const TStandardMacroHeader &header, const IMacroCompileContext &context,
                  bool checkMaxArguments, TCompiledMacro &result, TMacroErrorInfo &err);

} // namespace StdMacro
