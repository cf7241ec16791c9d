// TStandardMacroTraceSteps: what a standard macro's trace commands do in the
// program (main thread): start, pause, stop and play tracers of trace
// documents, open trace files and save the trace that the run used last.
// It remembers that trace by its document's full name, never by pointer, so
// a document closed meanwhile is simply no longer found.
#pragma once

#include "veltrix/stdmacros/MacroRunHost.h"

#include <QString>

#include <functional>

class TTracer;
class ITraceDocument;

class TStandardMacroTraceSteps
{
public:
    // Opens a file as a document (the program: the documents' file open);
    // the tracer of the trace document it became, else none.
    using TOpenFile = std::function<TTracer *(const QString &fileName)>;
    void SetOpenFile(TOpenFile open) { m_openFile = std::move(open); }

    StdMacro::TTraceStepResult Step(uint8_t opcode, const QString &name, bool repeat, int32_t count,
                                    uint32_t pause);
    // The remembered tracer is loading or saving.
    bool Busy() const;
    // A new run remembers nothing yet.
    void Reset() { m_strStartedTraceFile.clear(); }
    QString StartedTraceFile() const { return m_strStartedTraceFile; }

    // The save target for a name written in the macro: the folder part (or
    // the project folder), the name part (or the document's), ".trc" when
    // without extension, and "-1" ... "-1000" before the extension while the
    // file exists. Empty when no folder exists or every name is taken;
    // invalidFolder gets a folder that was written but does not exist.
    static QString SaveTarget(const QString &written, const QString &documentName, const QString &projectFolder,
                              QString *invalidFolder);

private:
    StdMacro::TTraceStepResult start(const QString &name);
    StdMacro::TTraceStepResult pauseOrStop(bool stop);
    StdMacro::TTraceStepResult play(bool repeat, int32_t count, uint32_t pause);
    StdMacro::TTraceStepResult open(const QString &name);
    StdMacro::TTraceStepResult save(const QString &name);
    TTracer *remembered();

    QString m_strStartedTraceFile;
    TOpenFile m_openFile;
};
