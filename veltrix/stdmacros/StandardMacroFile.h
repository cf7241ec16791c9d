// TStandardMacroFile: one standard macro source (.mcr) with its compiled
// program. It compiles at once (or loads its compiled file when the cache is
// on and the file is sound and not older than the source), runs the program
// on a worker (TStandardMacroRun) and hands the run the frames the receive
// dispatch passes to the list. Compile errors stay in ErrInfo with their text.
#pragma once

#include "veltrix/macros/MacroFile.h"
#include "veltrix/stdmacros/MacroCompiler.h"
#include "veltrix/stdmacros/MacroErrorInfo.h"
#include "veltrix/stdmacros/MacroProgram.h"

#include <QStringList>

#include <memory>
#include <stop_token>

namespace StdMacro {
class TStandardMacroRun;
class TStandardMacroHost;
struct TMacroMessage;
} // namespace StdMacro

class TStandardMacroFiles;

class TStandardMacroFile : public TMacroFile
{
public:
    explicit TStandardMacroFile(const QString &fullName);
    ~TStandardMacroFile() override;

    bool Update() override { return UpdateEx(false); }
    // Reads the source again and compiles it (or loads the compiled file,
    // unless forced); false when the source does not exist.
    bool UpdateEx(bool bForceCompile);
    bool PreCompile(const QString &text, StdMacro::TMacroErrorInfo &err);
    bool Compile(const QString &text, StdMacro::TMacroErrorInfo &err);

    bool IsValid() const { return m_fValid; }
    const StdMacro::TMacroErrorInfo &ErrInfo() const { return m_ErrInfo; }
    const StdMacro::TStandardMacroHeader &Header() const { return m_header; }
    const std::vector<uint8_t> &Program() const { return m_program; }
    const StdMacro::TLabelList &Labels() const { return m_labels; }
    const QStringList &Signals() const { return m_signals; }
    bool ResultFlag() const { return m_bResultFlag; }
    int DefaultBus() const { return m_header.nDefaultBus; }
    void SetDefaultBus(int bus)
    {
        if (bus >= 0 && bus <= 16)
            m_header.nDefaultBus = bus;
    }
    // Whether the program came from the compiled file.
    bool LoadedFromCompiledFile() const { return m_bLoadedCompiled; }
    QString CompiledFileName() const;
    // False with the system's reason when the file cannot be written.
    bool WriteCompiledFile(QString *reason = nullptr) const;

    bool CanRun() const override;
    bool RunFromLabel(const QString &label);
    void KeyPressed();
    void ClearOutput();
    // From the list, on the main thread, inside the receive dispatch.
    void ProcessMessage(uint8_t bus, const StdMacro::TMacroMessage &msg);
    // Status lines (any thread).
    void AddStatusEvent(const QString &text);
    void AppendStatusEvent(const QString &text);

protected:
    QThread *CreateThread() override;
    void BreakThread(QThread *thread) override;
    void ThreadFinished() override;

private:
    bool loadCompiledFile();
    void clearProgram();

    StdMacro::TStandardMacroHeader m_header;
    std::vector<uint8_t> m_program;
    QStringList m_signals;
    StdMacro::TLabelList m_labels;
    bool m_fValid = false;
    bool m_bLoadedCompiled = false;
    StdMacro::TMacroErrorInfo m_ErrInfo;
    bool m_bResultFlag = false;
    uint32_t m_dwStartPC = 0;
    std::stop_source m_stopSource;
    std::unique_ptr<StdMacro::TStandardMacroHost> m_host;
    std::unique_ptr<StdMacro::TStandardMacroRun> m_run;
};
