// libFuzzer entry for the trace file line parsers: any line must give an entry or a refusal
// with a reason under every version, never a crash; a frame line the quick road takes must
// read as the general parser reads it; a data frame that was read must write as a 2.1 line
// that reads back to the same frame.
#include "veltrix/trace/TraceFileFormat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Cuts the input into lines and runs each one through every version. A broken rule ends in abort,
// which libFuzzer records as a crash together with the input; the text on stderr says which rule
// it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    static const uint16_t versions[] = {0x0100, 0x0101, 0x0102, 0x0103, 0x0200, 0x0201};
    // One header object serves the whole input, so parameters of several lines add up in it. The
    // line parsers below do not use it; they get fixed settings.
    TTraceFileFormat header;
    header.ResetHeaderDefaults();
    size_t start = 0;
    // The comparison includes the end, so an empty input still gives one empty line, and "a\n"
    // gives "a" and then an empty line.
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == ';') {
            header.ParseHeaderParameter(line.substr(1));
            bool needsBus;
            (void)header.ProcessHeaderParameters(needsBus);
        }
        // The header parameter above saw the line untrimmed; the frame parsers get it without
        // trailing carriage returns and blanks.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        for (uint16_t v : versions) {
            // A new object for each version, so nothing one parse leaves behind can change the
            // next.
            TTraceFileFormat f;
            f.m_version = v;
            f.m_defaultBus = 1;
            f.m_startTime = 1000;
            f.m_J1939Connections[2] = true;
            TLogEntry e;
            QString error;
            TTraceFrameLine frame;
            // The quick road may decline a line, and then there is nothing to compare. Once it
            // accepts, the general parser must accept too.
            if (f.ParseFrameLine(line, frame)) {
                TLogEntry quick, general;
                TTraceFileFormat::FrameLineToEntry(frame, quick);
                const bool read = v >= TTraceFileFormat::Version20 ? f.ParseLine2x(1, line, general, &error)
                                                                  : f.ParseLine1x(1, line, general, &error);
                const TMsgBuff *a = quick.MsgBuff(), *b = general.MsgBuff();
                // The order matters: b is tested before it is used, and the lengths are compared
                // before memcmp, which so stays within both frames.
                if (!read || !b || a->MsgType() != b->MsgType() || a->ID() != b->ID() || a->DLC() != b->DLC() ||
                    a->DataLength() != b->DataLength() || a->m_bReserved != b->m_bReserved ||
                    std::memcmp(a->GetDataPointer(), b->GetDataPointer(), a->DataLength()) != 0 ||
                    quick.Time() != general.Time() || quick.Index() != general.Index() ||
                    quick.Bus() != general.Bus() || quick.Flags() != general.Flags()) {
                    std::fprintf(stderr, "quick road differs from the general parser (version %x): %.*s\n", v,
                                 int(line.size()), line.data());
                    std::abort();
                }
            }
            if (!f.ParseLine(1, line, e, &error)) {
                // Only an empty line may be refused without a text.
                if (error.isEmpty() && !line.empty()) {
                    std::fprintf(stderr, "refused without a reason: %.*s\n", int(line.size()), line.data());
                    std::abort();
                }
                continue;
            }
            // Only plain data frames go through the write-back; other entries end here.
            if (!e.IsMessage() || !e.MsgBuff()->IsDataFrame() || e.MsgBuff()->IsJ1939())
                continue;
            TTraceFileFormat w;
            w.m_version = TTraceFileFormat::Version21;
            // The writer is 2.1 whatever version the line was read under, so 1.x lines are
            // converted on the way. Its start time equals the reader's, because the times are
            // compared below.
            w.m_startTime = 1000;
            QByteArray out;
            w.WriteEntry21(out, e, 1);
            // Takes off the line end, since ParseLine is given lines without one.
            out.chop(2);
            TLogEntry back;
            if (!w.ParseLine(1, std::string_view(out.constData(), size_t(out.size())), back, &error) ||
                !back.IsMessage() || back.MsgBuff()->ID() != e.MsgBuff()->ID() ||
                back.MsgBuff()->DataLength() != e.MsgBuff()->DataLength() || back.Time() != e.Time() ||
                back.Bus() != e.Bus()) {
                std::fprintf(stderr, "written line does not read back: %s (%s)\n", out.constData(), qPrintable(error));
                std::abort();
            }
        }
        if (end == input.size())
            break;
    }
    return 0;
}
