#pragma once
// What a tracer needs of its neighbours that live outside this module: its document (a
// window-less trace document until the trace windows fill it in), the output window, the
// overwrite question, the application's events and the message filter. Each is a small
// interface or function set by whoever owns the neighbour; a missing one is skipped, and
// a question nobody can ask is answered with the safe choice.

#include "busaccess/MsgBuff.h"

#include <QString>

#include <cstdint>
#include <functional>

class TTracer;
class TTraceFileFormat;
class TSymbol;
class TMultiplexer;

// The document that owns a tracer.
class ITraceDocument
{
public:
    virtual ~ITraceDocument() = default;
    virtual bool IsSaved() const = 0;
    virtual void SetModified() = 0;
    virtual QString FullName() const = 0;
    // The name the user knows the file by: its name inside the open project, else the path.
    virtual QString DisplayName() const = 0;
    // Saves under a new name; for a file-type tracer this attaches the file.
    virtual bool SaveAs(const QString &fileName, QString &error) = 0;
    // Numbered backup of the document's file before it is overwritten.
    virtual bool CreateBackup(QString &error) = 0;
    virtual void RememberFileDate() {}
    // A load or save of the tracer ended, on the main thread (`imported`: the load read
    // another format, so the document holds no file of its own yet).
    virtual void LoadSaveFinished(bool /*load*/, bool /*success*/, bool /*imported*/) {}
};

// A tracer's message filter.
class ITraceFilter
{
public:
    virtual ~ITraceFilter() = default;
    virtual QString Name() const = 0;
    virtual bool ReturnsJ1939() const { return false; }
    virtual bool UsesBus(int bus) const = 0;
    virtual bool FilterRxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol) = 0;
    virtual bool FilterTxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol) = 0;
    virtual bool FilterErrorWarning(int bus, uint32_t status) = 0;
    virtual bool FilterEvent(int bus) = 0;
};

enum class TOverwriteAnswer { Yes, No, Retry, Cancel };
enum class TTracerEvent { Start, Pause, Stop, Full };

// Output window line types.
enum TTraceOutputType : int { otStandard = 1, otWarning = 2, otError = 3 };

struct TTracerPorts {
    // A line for the output window's messages pane.
    std::function<void(const QString &text, int type)> output;
    // The overwrite question for the file `fileText`; without it the answer is Cancel, so
    // that no recorded file is lost because nobody could be asked.
    std::function<TOverwriteAnswer(const QString &fileText)> askOverwrite;
    // An error box (file cannot be created) when prompts are allowed.
    std::function<void(const QString &text)> showError;
    // The application's tracer events (start, pause, stop, full).
    std::function<void(TTracer *, TTracerEvent)> fire;
    // The main window updates its trace commands.
    std::function<void()> updateTraceCommands;
    // The connections re-check which buses must echo what they send.
    std::function<void()> checkSelfReceive;
    // The time-out and minimum interval of a multiplexer, in ms (0 = none).
    std::function<void(int bus, TMultiplexer *mux, uint32_t &timeout, uint32_t &minInterval)> muxTiming;
    // Fills what a written trace file tells of the program and its connections (version,
    // the user's date and time formats, the connection table, J1939 buses).
    std::function<void(TTraceFileFormat &format)> describeConnections;
    // A command line of a played trace ("EXECUTE"), for the application's command queue.
    std::function<void(const QString &command)> executeCommand;
};
