#include "veltrix/stdmacros/StandardMacroRun.h"

#include "veltrix/stdmacros/StdMacroTexts.h"

#include <cstring>

namespace StdMacro {

TStandardMacroRun::TStandardMacroRun(const TStandardMacroHeader &header, std::vector<uint8_t> program,
                                     IMacroRunHost &host, TMacroRunOptions options)
    : m_header(header), m_program(std::move(program)), m_host(host), m_options(std::move(options))
{
    m_header.dwProgramSize = uint32_t(m_program.size());
    m_single = m_header.IsSingleBus();
    const int bus = m_header.nDefaultBus != 0 ? m_header.nDefaultBus : m_options.defaultBusSetting;
    m_defaultBus = uint8_t(bus >= 0 && bus <= 16 ? bus : 0);
    m_filterCode = m_header.dwRcvFilterCode;
    m_filterMask = m_header.dwRcvFilterMask;
}

QString TStandardMacroRun::TimeText(uint64_t elapsedMicros, QChar decimalSeparator)
{
    QString digits = QString::number(elapsedMicros / 100).rightJustified(5, u'0');
    digits.insert(digits.size() - 4, decimalSeparator);
    return digits.left(9);
}

QString TStandardMacroRun::IdText(uint32_t id, bool extended)
{
    return QString::number(id, 16).toUpper().rightJustified(extended ? 8 : 3, u'0') + u'h';
}

void TStandardMacroRun::status(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!m_options.showTimestamps) {
        m_host.Status(text);
        return;
    }
    const QString time = TimeText(m_llCurrentTime - m_llStartTime, m_options.decimalSeparator) + QStringLiteral("  ");
    if (text[0] == u'!' || text[0] == u'>')
        m_host.Status(text.left(1) + time + text.mid(1));
    else
        m_host.Status(time + text);
}

void TStandardMacroRun::RequestStop()
{
    m_stop.store(true, std::memory_order_release);
    m_queue.PutEvent().Set();
    m_keyEvent.Set();
    m_stopEvent.Set();
}

QString TStandardMacroRun::fieldText(const uint8_t *p, uint32_t units)
{
    QString text;
    for (uint32_t i = 0; i < units; ++i) {
        const uint16_t c = Get16(p + 2 * i);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

QString TStandardMacroRun::signalName(uint32_t index) const
{
    return index < uint32_t(m_options.signalNames.size()) ? m_options.signalNames[qsizetype(index)] : QString();
}

int TStandardMacroRun::Execute()
{
    m_pc = m_options.startPC;
    m_R = false;
    m_M = false;
    int exitCode = ecNormal;
    const TDefaultConnection dc = m_host.DefaultConnection(m_single, m_defaultBus);
    m_llStartTime = m_llCurrentTime = m_host.Now();
    if (!dc.found) {
        error(m_defaultBus < 1 || !m_single ? ZentGetResourceString(Macro_NoBusEnabled)
                                             : ZentFormat(Macro_DefaultBusNotFoundFmt, {int(m_defaultBus)}));
        return exitCode;
    }
    if (!dc.enabled) {
        error(ZentFormat(Macro_DefaultBusNotEnabledFmt, {dc.bus}));
        return exitCode;
    }
    if (m_single)
        status(ZentFormat(Macro_UsingBusFmt, {int(m_defaultBus)}));
    status(ZentFormat(Macro_StartTimeFmt, {m_host.StartTimeText()}));
    m_receiving.store(m_header.fReceiveMessages, std::memory_order_release);
    const uint32_t size = uint32_t(m_program.size());
    while (!StopRequested()) {
        if (m_pc >= size) {
            exitCode = ecPastEnd;
            break;
        }
        const uint8_t op = m_program[m_pc];
        m_llCurrentTime = m_host.Now();
        const uint32_t n = (op == opNop || op > opLast) ? 0 : InstructionSize(m_program.data(), size, m_pc);
        if (n == 0) {
            error(ZentGetResourceString(Macro_InvalidOpcode));
            break;
        }
        const uint8_t *o = m_program.data() + m_pc + 1;
        m_pc += n;
        if (step(op, o, exitCode) == stEnd)
            break;
    }
    m_receiving.store(false, std::memory_order_release);
    if (m_traced)
        m_host.TraceStep(opStopTrace, QString(), false, 0, 0);
    return exitCode;
}

TStandardMacroRun::TStep TStandardMacroRun::step(uint8_t op, const uint8_t *o, int &exitCode)
{
    const uint32_t size = uint32_t(m_program.size());
    switch (op) {
    case opSend:
        return send(o, exitCode);
    case opWait: {
        const uint32_t ms = Get32(o);
        statusIf(ZentGetResourceString(Macro_Waiting) + QStringLiteral(" %1 ms...").arg(ms));
        plainWait(ms);
        return stNext;
    }
    case opWaitMsg:
    case opWaitId:
    case opWaitRTR:
    case opWaitData:
        receiveWait(op, o);
        return stNext;
    case opWaitKey:
        waitKey(Get32(o));
        return stNext;
    case opIf:
        if (m_R != (o[0] != 0)) {
            const uint32_t skip = InstructionSize(m_program.data(), size, m_pc);
            m_pc = skip ? m_pc + skip : m_pc;
        }
        return stNext;
    case opGoto:
        m_pc = Get32(o);
        return stNext;
    case opCall:
        if (m_depth >= MaxCallDepth) {
            error(ZentGetResourceString(Macro_StackOverflow));
            m_host.Beep();
            return stEnd;
        }
        m_stack[m_depth++] = m_pc;
        m_pc = Get32(o);
        return stNext;
    case opReturn:
        if (m_depth == 0) {
            error(ZentGetResourceString(Macro_StackEmpty));
            m_host.Beep();
            return stEnd;
        }
        m_pc = m_stack[--m_depth];
        return stNext;
    case opRepeat:
        m_pc = 0;
        statusIf(ZentGetResourceString(Macro_RepeatingMacro));
        statusIf(QString(29, u'-'));
        m_host.Sleep(1);
        return stNext;
    case opEnd:
    case opStop:
        return stEnd;
    case opStartTrace:
    case opPauseTrace:
    case opStopTrace:
    case opPlayTrace:
    case opOpenTrace:
    case opSaveTrace:
        traceStep(op, o);
        return stNext;
    case opPrint:
        status(QLatin1Char('>') + fieldText(o, PrintTextUnits).left(30));
        return stNext;
    case opPrintToOutputWindow:
        m_host.PrintToOutputWindow(fieldText(o, PrintTextUnits));
        return stNext;
    case opClearQueue:
        m_queue.Clear();
        return stNext;
    case opExecuteCommand:
        m_host.ExecuteCommand(fieldText(o, PrintTextUnits));
        return stNext;
    case opCheckData: {
        const uint8_t length = o[0];
        m_R = false;
        if (m_M && !m_B.msg.IsRemote() && m_B.msg.length == length && length <= 64) {
            m_R = true;
            for (uint32_t k = 0; k < length; ++k)
                if ((m_B.msg.data[k] & o[65 + k]) != o[1 + k])
                    m_R = false;
        }
        statusIf(ZentGetResourceString(m_R ? Macro_CheckDataTrue : Macro_CheckDataFalse));
        return stNext;
    }
    case opMsgBox: {
        QString caption = fieldText(o + 2 * MsgBoxTextUnits, MsgBoxCaptionUnits);
        if (caption.isEmpty())
            caption = m_options.displayName.left(30);
        const int button = m_host.MessageBox(fieldText(o, MsgBoxTextUnits), caption,
                                             Get32(o + 2 * (MsgBoxTextUnits + MsgBoxCaptionUnits)));
        m_R = button == 1 || button == 6 || button == 4;
        return stNext;
    }
    case opSetSignal: {
        const QString name = signalName(Get32(o));
        const QString value = fieldText(o + 4, SignalValueUnits);
        const QString shown = name.isEmpty() ? QString() : m_host.SetSignal(name, value);
        if (!shown.isEmpty())
            statusIf(ZentFormat(Macro_SetSignalFmt, {shown, value}));
        return stNext;
    }
    case opIncSignal:
    case opDecSignal: {
        const QString name = signalName(Get32(o));
        const uint32_t stepBy = Get32(o + 4);
        const QString shown = name.isEmpty() ? QString() : m_host.StepSignal(name, stepBy, op == opIncSignal);
        if (!shown.isEmpty())
            statusIf(ZentFormat(op == opIncSignal ? Macro_IncreaseSignalFmt : Macro_DecreaseSignalFmt,
                                {shown, stepBy}));
        return stNext;
    }
    case opCheckId: {
        const uint32_t lowest = Get32(o), highest = Get32(o + 4);
        m_R = m_M && m_B.msg.id >= lowest && m_B.msg.id <= highest && m_B.msg.IsExtended() == (o[8] != 0);
        return stNext;
    }
    case opCheckMsgType: {
        const uint16_t flags = Get16(o);
        const bool standard = o[2] != 0;
        if (!m_M)
            m_R = false;
        else if (flags != 0)
            m_R = (m_B.msg.flags & flags) == flags && (!standard || !m_B.msg.IsExtended());
        else
            m_R = !m_B.msg.IsExtended();
        return stNext;
    }
    case opClearOutput:
        m_host.ClearStatus();
        return stNext;
    default:
        error(ZentGetResourceString(Macro_InvalidOpcode));
        return stEnd;
    }
}

TStandardMacroRun::TStep TStandardMacroRun::send(const uint8_t *o, int &exitCode)
{
    m_nBus = m_single ? m_defaultBus : o[0];
    TMacroMessage msg;
    if (!msg.LoadImage(o + 1)) {
        error(ZentGetResourceString(Macro_SendFailed));
        exitCode = ecSendFailed;
        return stEnd;
    }
    const TSendResult result = m_host.Send(m_nBus, msg);
    if (result == TSendResult::Failed) {
        error(ZentGetResourceString(Macro_SendFailed));
        exitCode = ecSendFailed;
        return stEnd;
    }
    if (!m_header.bStatusOutput)
        return stNext;
    const QString id = IdText(msg.id, msg.IsExtended());
    if (m_nBus == 0) {
        status(ZentFormat(Macro_SendingAnyBusFmt, {id}));
        return stNext;
    }
    status(ZentFormat(Macro_SendingFmt, {id, int(m_nBus)}));
    if (result == TSendResult::NoConnection)
        error(ZentFormat(Macro_BusNotFoundFmt, {int(m_nBus)}));
    else if (result == TSendResult::NotEnabled)
        error(ZentFormat(Macro_BusNotEnabledFmt, {int(m_nBus)}));
    return stNext;
}

void TStandardMacroRun::plainWait(uint32_t ms)
{
    // The stop request wakes the wait; the clock decides when it is over.
    const uint64_t end = m_llCurrentTime + uint64_t(ms) * 1000;
    while (!StopRequested()) {
        const uint64_t now = m_host.Now();
        if (now >= end)
            break;
        m_host.Wait(m_stopEvent, int64_t((end - now + 999) / 1000));
    }
}

void TStandardMacroRun::waitingLine(uint8_t op, uint32_t time, uint8_t bus, const QString &id)
{
    struct Texts {
        const TResStringRec *timedBus, *timedAny, *endlessBus, *endlessAny;
    };
    static const Texts kTexts[] = {
        {&Macro_WaitingForNextMsgFmt, &Macro_WaitingForNextMsgAnyBusFmt, &Macro_WaitingForNextMsgInfiniteFmt,
         &Macro_WaitingForNextMsgInfiniteAnyBus},
        {&Macro_WaitingForIDFmt, &Macro_WaitingForIDAnyBusFmt, &Macro_WaitingForIDInfiniteFmt,
         &Macro_WaitingForIDInfiniteAnyBusFmt},
        {&Macro_WaitingForRTRFmt, &Macro_WaitingForRTRAnyBusFmt, &Macro_WaitingForRTRInfiniteFmt,
         &Macro_WaitingForRTRInfiniteAnyBusFmt},
        {&Macro_WaitingForSpecMsgFmt, &Macro_WaitingForSpecMsgAnyBusFmt, &Macro_WaitingForSpecMsgInfiniteFmt,
         &Macro_WaitingForSpecMsgInfiniteAnyBusFmt},
    };
    const Texts &t = kTexts[op - opWaitMsg];
    const int b = bus, ms = int(time);
    if (op == opWaitMsg) {
        if (time > 0)
            statusIf(bus > 0 ? ZentFormat(*t.timedBus, {ms, b}) : ZentFormat(*t.timedAny, {ms}));
        else
            statusIf(bus > 0 ? ZentFormat(*t.endlessBus, {b}) : ZentGetResourceString(*t.endlessAny));
        return;
    }
    if (time > 0)
        statusIf(bus > 0 ? ZentFormat(*t.timedBus, {ms, id, b}) : ZentFormat(*t.timedAny, {ms, id}));
    else
        statusIf(bus > 0 ? ZentFormat(*t.endlessBus, {id, b}) : ZentFormat(*t.endlessAny, {id}));
}

bool TStandardMacroRun::matches(uint8_t op, TRcvFrame &frame) const
{
    TMacroMessage &m = frame.msg;
    switch (op) {
    case opWaitMsg:
        return true;
    case opWaitId:
        return m.IsExtended() == m_expected.IsExtended() && m.id == m_expected.id && !m.IsRemote();
    case opWaitRTR:
        return m.IsExtended() == m_expected.IsExtended() && m.id == m_expected.id && m.IsRemote() &&
               (m_expectedDlc == 0xFF || m.dlc == m_expectedDlc);
    case opWaitData: {
        if (m.IsExtended() != m_expected.IsExtended() || m.id != m_expected.id || m.dlc != m_expected.dlc ||
            m.IsRemote() || m.IsFD() != m_expected.IsFD())
            return false;
        bool equal = true;
        for (uint32_t k = 0; k < m.length && k < 64; ++k) {
            m.data[k] = uint8_t(m.data[k] & m_expectedMask[k]);
            equal = equal && m.data[k] == m_expected.data[k];
        }
        return equal;
    }
    default:
        return false;
    }
}

void TStandardMacroRun::receiveWait(uint8_t op, const uint8_t *o)
{
    m_R = false;
    m_M = false;
    const uint32_t time = Get32(o);
    m_nBus = m_single ? m_defaultBus : o[4];
    m_expected = TMacroMessage();
    m_expectedDlc = 0xFF;
    QString id;
    if (op == opWaitId || op == opWaitRTR) {
        m_expected.id = Get32(o + 5);
        const bool extended = (op == opWaitId ? o[9] : o[10]) != 0;
        m_expected.flags = extended ? mfExtended : 0;
        if (op == opWaitRTR)
            m_expectedDlc = o[9];
        id = IdText(m_expected.id, extended);
    } else if (op == opWaitData) {
        m_expected.LoadImage(o + 5);
        std::memcpy(m_expectedMask, o + 5 + MessageImageSize, 64);
        id = IdText(m_expected.id, m_expected.IsExtended());
    }
    waitingLine(op, time, m_nBus, id);
    const uint64_t start = m_llCurrentTime;
    bool done = false;
    // Armed for the frames that can end this wait, for the whole wait. Frames
    // queued before (or while arming) are taken without blocking; from then on
    // every frame that can end the wait, and a half-full queue, sets the event,
    // so after a drain the worker blocks at once instead of following the
    // receive path frame by frame (which would share its lines with every
    // push). Arming once keeps the worker from writing the line the receive
    // path reads with every frame.
    m_queue.Arm(m_nBus, op == opWaitMsg ? TMacroReceiveQueue::AnyId
                                        : TMacroReceiveQueue::IdKey(m_expected.id, m_expected.IsExtended()));
    bool queued = !m_queue.Empty();
    while (!done && !StopRequested()) {
        int64_t remaining = TMacroWakeEvent::Infinite;
        if (time > 0) {
            const uint64_t elapsed = (m_host.Now() - start) / 1000;
            if (elapsed >= time)
                break;
            remaining = int64_t(time - elapsed);
        }
        if (!queued) {
            m_queue.Block();
            if (m_queue.Empty())
                m_host.Wait(m_queue.PutEvent(), remaining);
            m_queue.Unblock();
        }
        queued = false;
        TRcvFrame frame;
        while (!StopRequested() && m_queue.Pop(frame)) {
            if (m_nBus != 0 && frame.bus != m_nBus)
                continue;
            if (!matches(op, frame))
                continue;
            m_llCurrentTime = m_host.Now();
            status(m_nBus == 0 ? ZentFormat(Macro_ConfirmBusFmt, {int(frame.bus)})
                               : ZentGetResourceString(Macro_Confirm));
            m_R = true;
            m_M = op != opWaitRTR;   // the check instructions do not see a remote frame's wait
            m_B = frame;
            done = true;
            break;
        }
    }
    m_queue.Disarm();
}

void TStandardMacroRun::waitKey(uint32_t ms)
{
    m_R = false;
    status(ms > 0 ? ZentFormat(Macro_WaitingForKeyFmt, {int(ms)}) : ZentGetResourceString(Macro_WaitingForKeyInfinite));
    const bool set = m_host.Wait(m_keyEvent, ms > 0 ? int64_t(ms) : TMacroWakeEvent::Infinite);
    if (set && !StopRequested()) {
        m_R = true;
        m_llCurrentTime = m_host.Now();
        status(ZentGetResourceString(Macro_Confirm));
    }
}

void TStandardMacroRun::traceStep(uint8_t op, const uint8_t *o)
{
    QString name;
    bool repeat = false;
    int32_t count = 0;
    uint32_t pause = 0;
    if (HasVariableText(op)) {
        for (const uint8_t *p = o; Get16(p) != 0; p += 2)
            name += QChar(Get16(p));
    } else if (op == opPlayTrace) {
        repeat = o[0] != 0;
        count = int32_t(Get32(o + 1));
        pause = Get32(o + 5);
    }
    const TTraceStepResult r = m_host.TraceStep(op, name, repeat, count, pause);
    if (op == opStartTrace || op == opOpenTrace || op == opSaveTrace)
        m_traced = true;
    if (!r.errorBefore.isEmpty())
        error(r.errorBefore);
    if (r.error)
        error(r.line);
    else
        statusIf(r.line);
    while (r.waitWhileBusy && !StopRequested() && m_host.TraceBusy())
        m_host.Sleep(10);
}

} // namespace StdMacro
