/*
 * Turns one macro source into a runnable program and drives its runs. UpdateEx reads the source,
 * then takes the program from the compiled file or goes through PreCompile and Compile; the
 * outcome is kept in m_fValid, m_program and m_ErrInfo. CanRun acts on those, reloading a changed
 * source first or offering the editor after an error. CreateThread builds a host and a run for the
 * worker, and BreakThread or ThreadFinished reports the end to the list. Settings, the program
 * interface and the status window are all reached through the list, which may be absent.
 */
#include "veltrix/stdmacros/StandardMacroFile.h"

#include "platform/threads/MainThread.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/stdmacros/MacroSource.h"
#include "veltrix/stdmacros/MacroStatusTool.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/StandardMacroHost.h"
#include "veltrix/stdmacros/StandardMacroProgram.h"
#include "veltrix/stdmacros/StandardMacroRun.h"
#include "veltrix/stdmacros/StdMacroTexts.h"
#include "common/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

using namespace StdMacro;

namespace {

TStandardMacroFiles *list()
{
    return TStandardMacroFiles::Instance();
}

// Without a list this gives a default program object, so callers need no null check.
IStandardMacroProgram &program()
{
    static IStandardMacroProgram none;
    return list() ? list()->Program() : none;
}

} // namespace

TStandardMacroFile::TStandardMacroFile(const QString &fullName) : TMacroFile(fullName)
{
    // The result is ignored: a source that is missing or too large leaves an object that exists
    // but is not valid.
    UpdateEx(false);
}

TStandardMacroFile::~TStandardMacroFile()
{
    // The base's destructor cannot reach BreakThread any more.
    Stop();
}

void TStandardMacroFile::clearProgram()
{
    // Only the size is reset; the other header fields, such as nDefaultBus, outlive the program.
    m_header.dwProgramSize = 0;
    m_program.clear();
    m_signals.clear();
    m_labels.Clear();
    m_fValid = false;
    m_bLoadedCompiled = false;
    m_ErrInfo.Clear();
}

QString TStandardMacroFile::CompiledFileName() const
{
    if (!list() || list()->CompiledFolder().isEmpty())
        return QString();
    // Only the last suffix is replaced: Gate.v2.mcr gives Gate.v2.cm. Sources with the same base
    // name in different folders share one compiled file.
    return QDir(list()->CompiledFolder()).filePath(QFileInfo(FullName()).completeBaseName() + ".cm");
}

bool TStandardMacroFile::UpdateEx(bool bForceCompile)
{
    QFile source(FullName());
    if (!source.exists() || !source.open(QIODevice::ReadOnly))
        return false;
    // This check and the one above return before clearProgram, so an already loaded program stays
    // as it was.
    if (const QString refusal = SourceSizeRefusal(FullName(), source.size()); !refusal.isEmpty()) {
        if (IOutputTool *output = OutputTool::Current())
            output->PrintToMessagesPane(refusal, 3);
        return false;
    }
    clearProgram();
    // Must precede loadCompiledFile, which compares the compiled file's time with FileDate().
    UpdateFileDate();
    const QString text = DecodeMacroSource(source.readAll());
    if (!bForceCompile && loadCompiledFile())
        return true;
    // An empty source counts as read, but m_fValid stays false and no error is recorded.
    if (text.isEmpty())
        return true;
    TMacroErrorInfo err;
    // On error type 253 with a project open and exactly one connection, that connection's bus
    // becomes the default before the real compilation.
    if (!PreCompile(text, err) && err.nType == 253 && program().ProjectOpen() && program().ConnectionCount() == 1)
        m_header.nDefaultBus = program().FirstConnectionBus();
    // A compile error does not change the result: true means that the source was read, and IsValid
    // tells whether it compiled.
    Compile(text, err);
    return true;
}

bool TStandardMacroFile::loadCompiledFile()
{
    const QString name = CompiledFileName();
    if (!list() || !list()->SaveCompiledMacros() || name.isEmpty())
        return false;
    const QFileInfo info(name);
    // Equal times are accepted; only a compiled file strictly older than the source is passed
    // over.
    if (!info.exists() || info.lastModified() < FileDate())
        return false;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString reason;
    TStandardMacroHeader header;
    std::vector<uint8_t> bytes;
    // Read into locals, so a refused image leaves the members cleared and UpdateEx goes on to
    // compile. Damage is reported, while HasSignals falls back silently, since compiling is what
    // fills m_signals.
    switch (ReadCompiledImage(f.readAll(), header, bytes, &reason)) {
    case TCompiledRead::Ok:
        m_header = header;
        m_program = std::move(bytes);
        m_fValid = true;
        m_bLoadedCompiled = true;
        return true;
    case TCompiledRead::Damaged:
        if (IOutputTool *output = OutputTool::Current())
            output->PrintToMessagesPane(ZentFormat(Macro_DamagedCompiledFileFmt, {name, reason}), 3);
        return false;
    case TCompiledRead::HasSignals:
        return false;
    }
    return false;
}

bool TStandardMacroFile::PreCompile(const QString &text, TMacroErrorInfo &err)
{
    return PreCompileMacro(text, m_header, program(), list() ? list()->CheckMaxArguments() : true, err);
}

bool TStandardMacroFile::Compile(const QString &text, TMacroErrorInfo &err)
{
    Stop();
    // clearProgram resets the program size in the header; the copy hands CompileMacro the header
    // as it was before, including a default bus chosen by UpdateEx.
    const TStandardMacroHeader header = m_header;
    clearProgram();
    m_header = header;
    TCompiledMacro result;
    if (!CompileMacro(text, m_header, program(), list() ? list()->CheckMaxArguments() : true, result, err)) {
        StdMacroTexts::FormatMacroError(err);
        // m_fValid is still false from clearProgram; CanRun shows this text to the user.
        m_ErrInfo = err;
        return false;
    }
    m_header = result.header;
    m_program = std::move(result.program);
    m_labels = std::move(result.labels);
    m_signals = std::move(result.signalNames);
    m_fValid = true;
    if (list() && list()->SaveCompiledMacros() && !list()->CompiledFolder().isEmpty()) {
        list()->CheckCompiledDirectory();
        QString reason;
        // The compilation itself succeeded and the macro runs; only the
        // cache is missing, which the user is told of in the messages pane
        // (this also runs while a project opens, where a box per macro or
        // an exception that drops the macro from its list would be worse).
        if (!WriteCompiledFile(&reason))
            if (IOutputTool *output = OutputTool::Current())
                output->PrintToMessagesPane(ZentFormat(Macro_CannotWriteCompiledFileFmt, {CompiledFileName(), reason}), 3);
    }
    return true;
}

bool TStandardMacroFile::WriteCompiledFile(QString *reason) const
{
    const QString name = CompiledFileName();
    // Without a compiled folder nothing is written and reason is left untouched.
    if (name.isEmpty())
        return false;
    // Written beside and renamed over, so a failed write keeps the old file.
    TSaveFile f(name);
    if (f.open(QIODevice::WriteOnly) && f.write(CompiledImage(m_header, m_program)) >= 0 && f.commit())
        return true;
    if (reason)
        *reason = f.errorString();
    return false;
}

bool TStandardMacroFile::CanRun() const
{
    auto *self = const_cast<TStandardMacroFile *>(this);
    if (CheckFileDateModified() && list()) {
        // Mode 0 compiles from the source without asking. Mode 2 asks, and on Yes Update may still
        // take a compiled file that is new enough; on No the new file date is recorded and the
        // loaded program is kept. With another mode the loaded program runs as it is.
        const int mode = list()->ReloadMode();
        if (mode == 0) {
            self->UpdateEx(true);
            list()->ListChanged();
        } else if (mode == 2) {
            if (list()->Ask(ZentGetResourceString(Macro_MacroModified))) {
                self->Update();
                list()->ListChanged();
            } else {
                self->UpdateFileDate();
            }
        }
    }
    if (m_fValid) {
        // From here the list passes received frames to this macro, before its thread exists.
        if (list())
            list()->SetRunningMacro(self);
        return true;
    }
    const QString text = FullName() + "\n\n" + ZentGetResourceString(Macro_MacroError) + "\n\n" + m_ErrInfo.strText +
                         "\n\n" + ZentGetResourceString(Macro_EditMacroFile);
    if (list() && list()->Ask(text))
        list()->Edit(self);
    return false;
}

QThread *TStandardMacroFile::CreateThread()
{
    TStandardMacroFiles *files = list();
    if (files) {
        if (files->AutoShowMacroStatus())
            files->ShowMacroStatus(this, true);
        files->WithStatusTool([](IMacroStatusTool &t) { t.MacroStarted(); });
    }
    // A stop request cannot be withdrawn from a stop_source, so each run needs a fresh one.
    m_stopSource = std::stop_source();
    m_host = std::make_unique<TStandardMacroHost>(program(), *this, m_stopSource.get_token());
    TMacroRunOptions options;
    options.defaultBusSetting = files ? files->DefaultBusSetting() : 0;
    options.showTimestamps = files ? files->ShowTimestamps() : true;
    options.displayName = DisplayName();
    options.startPC = m_dwStartPC;
    options.signalNames = m_signals;
    const QString dec = QLocale().decimalPoint();
    // The locale gives a string; its first character is used, or a point when it is empty.
    options.decimalSeparator = dec.isEmpty() ? QChar(u'.') : dec[0];
    m_run = std::make_unique<TStandardMacroRun>(m_header, m_program, *m_host, options);
    TStandardMacroRun *run = m_run.get();
    bool *result = &m_bResultFlag;
    // The worker holds plain pointers to m_run and m_bResultFlag, so this object must keep both
    // until the thread has ended.
    return QThread::create([run, result] {
        run->Execute();
        *result = run->ResultFlag();
    });
}

void TStandardMacroFile::BreakThread(QThread *thread)
{
    (void)thread;
    m_stopSource.request_stop();
    if (m_run)
        m_run->RequestStop();
    if (list()) {
        // The status ends saying so: its last line was what the macro waited for.
        list()->WithStatusTool([](IMacroStatusTool &t) {
            t.MacroStopped();
            t.AddEvent(ZentGetResourceString(Macro_Stopped));
        });
        // ThreadFinished may report the same run again; the list ignores a file that is no longer
        // its running macro.
        list()->MacroFinished(this);
    }
}

void TStandardMacroFile::ThreadFinished()
{
    AddStatusEvent(ZentGetResourceString(Macro_Ready));
    TMacroFile::ThreadFinished();
    if (list())
        list()->MacroFinished(this);
}

bool TStandardMacroFile::RunFromLabel(const QString &label)
{
    uint32_t pc = 0;
    if (!m_labels.FindPC(label, pc))
        return false;
    // CreateThread copies the start into the run's options, so it is needed only during Run.
    // Setting it back to 0 lets the next plain Run begin at the program's start.
    m_dwStartPC = pc;
    const bool started = Run();
    m_dwStartPC = 0;
    return started;
}

void TStandardMacroFile::KeyPressed()
{
    if (m_run && IsRunning())
        m_run->KeyPressed();
}

void TStandardMacroFile::ClearOutput()
{
    if (list())
        list()->WithStatusTool([](IMacroStatusTool &t) { t.Clear(); });
}

void TStandardMacroFile::ProcessMessage(uint8_t bus, const TMacroMessage &msg)
{
    // m_run stays after a run has ended, until CreateThread replaces it, so this test does not
    // mean that the macro is running.
    if (m_run)
        m_run->ProcessMessage(bus, msg);
}

void TStandardMacroFile::AddStatusEvent(const QString &text)
{
    if (list())
        list()->WithStatusTool([&](IMacroStatusTool &t) { t.AddEvent(text); });
}

void TStandardMacroFile::AppendStatusEvent(const QString &text)
{
    if (list())
        list()->WithStatusTool([&](IMacroStatusTool &t) { t.AppendToLastEvent(text); });
}
