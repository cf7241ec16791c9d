#include "veltrix/stdmacros/MacroCompiler.h"

#include "veltrix/stdmacros/MacroParameter.h"

#include <cstring>

namespace StdMacro {

namespace {

const char16_t *const kKeywords[KeywordCount] = {
    u"name", u"symbolfile", u"infinite", u"oo", u"formatversion", u"valueformat", u"bus", u"statusoutput",
    u"send", u"wait", u"waitmsg", u"waitid", u"waitrtr", u"waitdata", u"waitkey", u"if", u"goto", u"repeat",
    u"end", u"stop", u"call", u"return", u"starttrace", u"pausetrace", u"stoptrace", u"playtrace", u"opentrace",
    u"savetrace", u"print", u"printtooutputwindow", u"clearqueue", u"executecommand", u"checkdata", u"msgbox",
    u"setsignal", u"incsignal", u"decsignal", u"checkid", u"checkmsgtype", u"clearoutput", u"intel", u"motorola",
    u"rtr", u"anybus", u"true", u"false", u"FD", u"BRS", u"ESI", u"SS", u"std", u"ext"};

enum : int {
    kwName = 0, kwSymbolFile, kwInfinite, kwOo, kwFormatVersion, kwValueFormat, kwBus, kwStatusOutput,
    kwIntel = 40, kwMotorola, kwRtr, kwAnyBus, kwTrue, kwFalse,
};

// Surplus-argument limits of the commands by opcode; -1 = any number.
const int kLimits[opLast + 1] = {
    -1,          // nop
    -1, 1, -1, 3, 4, -1, 1, 1, -1, 0, 0, 0, -1, 0,  // send .. return
    1, 0, 0, 2, 1, 1,                                // trace
    1, 1, 0, 1, -1, 3, 2, 2, 2, -1, 1, 0};

constexpr uint32_t MaxLabelLength = 30;
constexpr uint32_t MaxSymbolLength = 32;
constexpr uint32_t MaxPrintLength = 30;
constexpr uint32_t MaxLongText = 255;

bool isWordEnd(char16_t c) { return c <= 32 || c == u'(' || c == u')' || c == u';' || c == u'='; }

bool isKeyword(QStringView word, int index) { return word.compare(QStringView(kKeywords[index]), Qt::CaseInsensitive) == 0; }

std::optional<uint32_t> decimal(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    uint32_t v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + uint32_t(c.unicode() - u'0');
    }
    return v;
}

} // namespace

QString Keyword(int index)
{
    return index >= 0 && index < KeywordCount ? QString::fromUtf16(kKeywords[index]) : QString();
}

int KeywordIndex(QStringView word)
{
    for (int i = 0; i < KeywordCount; ++i)
        if (isKeyword(word, i))
            return i;
    return -1;
}

bool TLabelList::FindPC(const QString &name, uint32_t &pc) const
{
    const auto it = m_firstPC.constFind(name);
    if (it == m_firstPC.cend())
        return false;
    pc = it.value();
    return true;
}

TMacroCompiler::TMacroCompiler(const TStandardMacroHeader &header, const IMacroCompileContext &context,
                               bool checkMaxArguments)
    : m_header(header), m_context(context), m_checkMaxArguments(checkMaxArguments)
{
}

bool TMacroCompiler::Compile(const QString &code, TCompileStep step, TMacroErrorInfo &err)
{
    TParameter p(code);
    const uint32_t len = p.BufLen();
    uint32_t pos = 0;
    m_dwPC = 0;
    m_signals.clear();
    m_lastOpcode = opNop;
    if (step == csGetLabels)
        m_labels.Clear();
    err.nType = 0;
    bool passEnded = false;
    while (pos < len && err.Ok() && !passEnded) {
        const char16_t c = p.At(pos);
        if (c <= 32) {
            ++pos;
            continue;
        }
        if (c == u'/') {
            ++pos;
            if (p.At(pos) == u'/')
                p.GotoNextLine(pos);
            continue;
        }
        if (c == u';') {
            p.GotoNextLine(pos);
            continue;
        }
        uint32_t wordEnd = pos;
        while (wordEnd < len && !isWordEnd(p.At(wordEnd)))
            ++wordEnd;
        if (wordEnd == pos) {
            p.GotoNextLine(pos);
            continue;
        }
        if (p.At(wordEnd - 1) == u':') {
            if (step == csGetLabels)
                m_labels.Add(m_dwPC, code.mid(qsizetype(pos), qsizetype(wordEnd - pos - 1)));
            pos = wordEnd;
            continue;
        }
        err.nLine = 0;
        if (p.ParseLine(pos, true, err)) {
            if (err.nType == 211 || !p.CheckQuotesClosed(err))
                break;
            const int keyword = KeywordIndex(p.Value(0).name);
            if (keyword < 0) {
                err.Set(202, p.Value(0).start, p.Value(0).length);
                break;
            }
            if (keyword >= FirstCommandKeyword && keyword < FirstCommandKeyword + opLast && step == csGetGlobalParameters)
                passEnded = true;
            else
                statement(p, keyword, step, err);
        }
        p.GotoNextLine(pos);
    }
    if (step == csGetLabels && err.Ok()) {
        m_header.dwProgramSize = m_dwPC;
        m_program.assign(m_dwPC, 0);
    }
    if (step == csMain && err.Ok() && m_dwPC != m_program.size()) {
        m_program.resize(m_dwPC);
        m_header.dwProgramSize = m_dwPC;
    }
    return err.Ok();
}

void TMacroCompiler::statement(TParameter &p, int keyword, TCompileStep step, TMacroErrorInfo &err)
{
    switch (keyword) {
    case kwName:
    case kwSymbolFile:
        return;
    case kwFormatVersion: {
        if (step != csGetGlobalParameters || !p.CheckValueCount(2, err))
            return;
        const QStringView value = p.Value(1).name;
        const qsizetype dot = value.indexOf(u'.');
        if (dot < 0)
            return;
        const uint32_t major = decimal(value.left(dot)).value_or(0);
        const uint32_t minor = decimal(value.mid(dot + 1)).value_or(0);
        const uint32_t version = major * 256 + minor;
        if (version > CurrentFormatVersion || major > 255 || minor > 255)
            err.Set(207, p.Value(1).start, p.Value(1).length);
        else
            m_header.uFormatVersion = uint16_t(version);
        return;
    }
    case kwValueFormat:
        if (!p.CheckValueCount(2, err))
            return;
        if (isKeyword(p.Value(1).name, kwIntel))
            m_bMotorolaValues = false;
        else if (isKeyword(p.Value(1).name, kwMotorola))
            m_bMotorolaValues = true;
        else
            err.Set(210, p.Value(1).start, p.Value(1).length);
        return;
    case kwBus:
        if (step != csGetGlobalParameters || !p.CheckValueCount(2, err))
            return;
    {
        const uint32_t bus = decimal(p.Value(1).name).value_or(uint32_t(m_context.DefaultBusSetting()));
        // The default bus becomes the bus operand of every instruction of a
        // single-bus macro, so it is held to the bus range here.
        if (bus > 16)
            err.Set(250, p.Value(1).start, p.Value(1).length);
        else
            m_header.nDefaultBus = int32_t(bus);
        return;
    }
    case kwStatusOutput:
        if (!p.CheckValueCount(2, err))
            return;
        if (isKeyword(p.Value(1).name, kwTrue))
            m_header.bStatusOutput = true;
        else if (isKeyword(p.Value(1).name, kwFalse))
            m_header.bStatusOutput = false;
        else
            err.Set(210, p.Value(1).start, p.Value(1).length);
        return;
    default:
        break;
    }
    if (keyword < FirstCommandKeyword || keyword >= FirstCommandKeyword + opLast) {
        err.Set(202, p.Value(0).start, p.Value(0).length);
        return;
    }
    const uint8_t op = uint8_t(keyword - FirstCommandKeyword + 1);
    if (step == csGetLabels) {
        m_dwPC += labelPassSize(p, op);
        return;
    }
    m_commandWord = keyword;
    if (generate(p, op, err) && err.Ok())
        m_lastOpcode = op;
}

uint32_t TMacroCompiler::labelPassSize(const TParameter &p, int op) const
{
    uint32_t size = FixedInstructionSize(uint8_t(op));
    if (HasVariableText(uint8_t(op)) && p.ValueCount() > 1) {
        QString name;
        bool quoted = false;
        TMacroErrorInfo ignored;
        if (p.GetStringValue(1, name, quoted, 0, ignored, false))
            size += 2 * uint32_t(name.size());
    }
    return size;
}

bool TMacroCompiler::checkLimit(const TParameter &p, int limit, TMacroErrorInfo &err) const
{
    if (!m_checkMaxArguments || limit < 0 || p.CheckMaxValueCount(limit + 1, err))
        return true;
    err.strUser = p.Value(0).name.toString();
    return false;
}

uint8_t *TMacroCompiler::begin(uint8_t op, uint32_t size)
{
    if (m_program.size() < size_t(m_dwPC) + size)
        m_program.resize(size_t(m_dwPC) + size, 0);
    uint8_t *at = m_program.data() + m_dwPC;
    std::memset(at, 0, size);
    at[0] = op;
    m_dwPC += size;
    return at;
}

void TMacroCompiler::putText(uint8_t *p, const QString &text, uint32_t units)
{
    const uint32_t n = std::min<uint32_t>(uint32_t(text.size()), units - 1);
    for (uint32_t i = 0; i < n; ++i)
        Put16(p + 2 * i, text[qsizetype(i)].unicode());
}

bool TMacroCompiler::generate(TParameter &p, uint8_t op, TMacroErrorInfo &err)
{
    if (!checkLimit(p, kLimits[op], err))
        return false;
    switch (op) {
    case opSend:
        return genSend(p, err);
    case opWait:
    case opWaitMsg:
    case opWaitId:
    case opWaitRTR:
    case opWaitData:
    case opWaitKey:
        return genWaits(p, op, err);
    case opIf: {
        if (m_lastOpcode == opIf) {
            err.Set(205, p.Value(0).start, p.Value(0).length);
            return false;
        }
        if (!p.CheckValueCount(2, err))
            return false;
        const bool t = isKeyword(p.Value(1).name, kwTrue);
        if (!t && !isKeyword(p.Value(1).name, kwFalse)) {
            err.Set(204, p.Value(1).start, p.Value(1).length);
            return false;
        }
        begin(op, 2)[1] = t ? 1 : 0;
        return true;
    }
    case opGoto:
    case opCall:
        return genJump(p, op, err);
    case opStartTrace:
    case opOpenTrace:
    case opSaveTrace:
        return genTraceName(p, op, err);
    case opPlayTrace:
        return genPlayTrace(p, err);
    case opPrint:
    case opPrintToOutputWindow:
    case opExecuteCommand:
        return genText(p, op, err);
    case opCheckData:
        return genCheckData(p, err);
    case opMsgBox:
        return genMsgBox(p, err);
    case opSetSignal:
    case opIncSignal:
    case opDecSignal:
        return genSignal(p, op, err);
    case opCheckId:
        return genCheckId(p, err);
    case opCheckMsgType:
        return genCheckMsgType(p, err);
    default:
        begin(op, 1);
        return true;
    }
}

bool TMacroCompiler::readBus(const TParameter &p, int i, uint8_t &bus, TMacroErrorInfo &err) const
{
    if (i >= p.ValueCount()) {
        p.CheckValueCount(i + 1, err);
        err.strUser = QStringLiteral("Macro_MissingBus");
        return false;
    }
    const QStringView text = p.Value(i).name;
    if (const auto n = TParameter::ParseNumber(text)) {
        if (*n > 16) {
            err.Set(250, p.Value(i).start, p.Value(i).length);
            return false;
        }
        bus = uint8_t(*n);
        return true;
    }
    int b = 0;
    if (m_context.ConnectionBus(text.toString(), b) && b >= 0 && b <= 16) {
        bus = uint8_t(b);
        return true;
    }
    if (isKeyword(text, kwAnyBus)) {
        bus = 0;
        return true;
    }
    err.Set(251, p.Value(i).start, p.Value(i).length);
    return false;
}

bool TMacroCompiler::readWaitTime(const TParameter &p, int i, uint32_t &ms, TMacroErrorInfo &err) const
{
    if (i >= p.ValueCount()) {
        p.CheckValueCount(i + 1, err);
        err.strUser = QStringLiteral("Macro_MissingWaitTime");
        return false;
    }
    if (isKeyword(p.Value(i).name, kwInfinite) || isKeyword(p.Value(i).name, kwOo)) {
        ms = 0;
        return true;
    }
    return p.GetLongwordValue(i, ms, err);
}

bool TMacroCompiler::readIdentifier(const TParameter &p, int i, int bus, uint32_t &id, bool &extended,
                                    TMacroErrorInfo &err) const
{
    if (i >= p.ValueCount()) {
        p.CheckValueCount(i + 1, err);
        err.strUser = QStringLiteral("Macro_MissingIDSymbol");
        return false;
    }
    const TParameter::TValueRecord &v = p.Value(i);
    if (TParameter::IsNumericIdentifier(v.name)) {
        if (!p.GetLongwordValue(i, id, err))
            return false;
        // Above 7FFh only an extended identifier can be meant, however short
        // its text; above 1FFFFFFFh none.
        if (id > MaxExtendedId) {
            err.Set(210, v.start, v.length);
            return false;
        }
        extended = v.length > 4 || id > MaxStandardId;
        return true;
    }
    if (v.length > MaxSymbolLength) {
        err.Set(211, v.start, v.length);
        return false;
    }
    if (!m_context.HasSymbols(bus)) {
        err.Set(203, v.start, v.length);
        return false;
    }
    uint32_t highest = 0;
    if (!m_context.FindReceiveSymbol(bus, v.name.toString(), id, highest, extended)) {
        err.Set(240, v.start, v.length);
        return false;
    }
    return true;
}

void TMacroCompiler::addToFilter(uint32_t id, bool extended)
{
    const uint32_t i = extended ? id : id << 18;
    if (m_header.fReceiveMessages)
        m_header.dwRcvFilterMask |= i ^ m_header.dwRcvFilterCode;
    m_header.dwRcvFilterCode = i;
    if (!extended)
        m_header.dwRcvFilterMask |= 0x3FFFF;
    m_header.fReceiveMessages = true;
}

bool TMacroCompiler::motorola(const TParameter &p) const
{
    return p.IsMotorola() || m_bMotorolaValues;
}

bool TMacroCompiler::genSend(TParameter &p, TMacroErrorInfo &err)
{
    const bool single = m_header.IsSingleBus();
    uint8_t bus = uint8_t(m_header.nDefaultBus);
    int first = 1;
    if (single) {
        if (!p.CheckValueCount(3, err))
            return false;
    } else {
        if (!readBus(p, 1, bus, err))
            return false;
        first = 2;
    }
    if (first >= p.ValueCount()) {
        p.CheckValueCount(first + 1, err);
        err.strUser = QStringLiteral("Macro_MissingIDSymbol");
        return false;
    }
    TMacroMessage msg;
    if (TParameter::IsNumericIdentifier(p.Value(first).name)) {
        if (!p.GetHexMessage(first, msg, m_header.uFormatVersion >= CurrentFormatVersion, motorola(p), nullptr, err))
            return false;
    } else if (bus == 0 && !single) {
        bool tried = false;
        bool built = false;
        for (int b : m_context.EnabledBuses()) {
            if (!m_context.HasSymbols(b))
                continue;
            tried = true;
            err.Clear();
            if (m_context.BuildSymbolMessage(b, p, first, false, msg, nullptr, err)) {
                built = true;
                break;
            }
        }
        if (!tried) {
            err.Set(203, p.Value(first).start, p.Value(first).length);
            return false;
        }
        if (!built)
            return false;
    } else {
        if (!m_context.HasSymbols(bus)) {
            err.Set(203, p.Value(first).start, p.Value(first).length);
            return false;
        }
        if (!m_context.BuildSymbolMessage(bus, p, first, false, msg, nullptr, err))
            return false;
    }
    uint8_t *at = begin(opSend, FixedInstructionSize(opSend));
    at[1] = bus;
    msg.SaveImage(at + 2);
    return true;
}

bool TMacroCompiler::genWaits(TParameter &p, uint8_t op, TMacroErrorInfo &err)
{
    const bool single = m_header.IsSingleBus();
    uint32_t time = 0;
    if (op == opWaitKey) {
        if (p.ValueCount() > 1 && !readWaitTime(p, 1, time, err))
            return false;
        Put32(begin(op, 5) + 1, time);
        return true;
    }
    if (!readWaitTime(p, 1, time, err))
        return false;
    if (op == opWait) {
        Put32(begin(op, 5) + 1, time);
        return true;
    }
    uint8_t bus = 0;
    int next = 2;
    if (op == opWaitMsg) {
        if (!single && p.ValueCount() > 2 && !readBus(p, 2, bus, err))
            return false;
        uint8_t *at = begin(op, 6);
        Put32(at + 1, time);
        at[5] = bus;
        m_header.dwRcvFilterCode = 0;
        m_header.dwRcvFilterMask = MaxExtendedId;
        m_header.fReceiveMessages = true;
        return true;
    }
    if (!single) {
        if (!readBus(p, 2, bus, err))
            return false;
        next = 3;
    }
    const int symbolBus = single ? m_header.nDefaultBus : bus;
    if (op == opWaitData)
        return genWaitData(p, next, bus, time, err);
    uint32_t id = 0;
    bool extended = false;
    if (!readIdentifier(p, next, symbolBus, id, extended, err))
        return false;
    if (op == opWaitId) {
        uint8_t *at = begin(op, 11);
        Put32(at + 1, time);
        at[5] = bus;
        Put32(at + 6, id);
        at[10] = extended ? 1 : 0;
    } else {
        uint8_t dlc = 0xFF;
        TMacroErrorInfo ignored;
        if (next + 1 < p.ValueCount() && p.GetByteValue(next + 1, dlc, ignored) && dlc > 8) {
            err.Set(230, p.Value(next + 1).start, p.Value(next + 1).length);
            return false;
        }
        if (next + 1 < p.ValueCount() && ignored.nType != 0)
            dlc = 0xFF;
        uint8_t *at = begin(op, 12);
        Put32(at + 1, time);
        at[5] = bus;
        Put32(at + 6, id);
        at[10] = dlc;
        at[11] = extended ? 1 : 0;
    }
    addToFilter(id, extended);
    return true;
}

bool TMacroCompiler::genWaitData(TParameter &p, int first, uint8_t bus, uint32_t time, TMacroErrorInfo &err)
{
    const bool single = m_header.IsSingleBus();
    if (first >= p.ValueCount()) {
        p.CheckValueCount(first + 1, err);
        err.strUser = QStringLiteral("Macro_MissingIDSymbol");
        return false;
    }
    TMacroMessage msg;
    uint8_t mask[64] = {};
    if (TParameter::IsNumericIdentifier(p.Value(first).name)) {
        if (!p.GetHexMessage(first, msg, m_header.uFormatVersion >= CurrentFormatVersion, motorola(p), mask, err))
            return false;
    } else {
        const int symbolBus = single ? m_header.nDefaultBus : bus;
        if (!m_context.HasSymbols(symbolBus)) {
            if (!single && bus == 0)
                err.Set(252, p.Value(2).start, p.Value(2).length);
            else
                err.Set(203, p.Value(first).start, p.Value(first).length);
            return false;
        }
        if (!m_context.BuildSymbolMessage(symbolBus, p, first, true, msg, mask, err))
            return false;
    }
    for (uint32_t k = msg.length; k < 64; ++k)
        mask[k] = 0;
    uint8_t *at = begin(opWaitData, FixedInstructionSize(opWaitData));
    Put32(at + 1, time);
    at[5] = bus;
    msg.SaveImage(at + 6);
    std::memcpy(at + 6 + MessageImageSize, mask, 64);
    addToFilter(msg.id, msg.IsExtended());
    return true;
}

bool TMacroCompiler::genJump(TParameter &p, uint8_t op, TMacroErrorInfo &err)
{
    if (!p.CheckValueCount(2, err))
        return false;
    const TParameter::TValueRecord &v = p.Value(1);
    if (v.length > MaxLabelLength) {
        err.Set(211, v.start, v.length);
        return false;
    }
    uint32_t target = 0;
    if (!m_labels.FindPC(v.name.toString(), target)) {
        err.Set(206, v.start, v.length);
        return false;
    }
    Put32(begin(op, 5) + 1, target);
    return true;
}

bool TMacroCompiler::genTraceName(TParameter &p, uint8_t op, TMacroErrorInfo &err)
{
    QString name;
    bool quoted = false;
    if (p.ValueCount() > 1 && !p.GetStringValue(1, name, quoted, 0, err, false))
        return false;
    const uint32_t units = uint32_t(name.size()) + 1;
    uint8_t *at = begin(op, 1 + 2 * units);
    putText(at + 1, name, units);
    return true;
}

bool TMacroCompiler::genPlayTrace(TParameter &p, TMacroErrorInfo &err)
{
    (void)err;
    uint8_t repeat = 0;
    int32_t count = 0;
    uint32_t pause = 0;
    if (p.ValueCount() > 1) {
        const QStringView v = p.Value(1).name;
        if (isKeyword(v, kwInfinite) || isKeyword(v, kwOo)) {
            repeat = 1;
        } else if (const auto n = TParameter::ParseNumber(v)) {
            repeat = *n > 1 ? 1 : 0;
            count = int32_t(*n);
        }
    }
    if (p.ValueCount() > 2)
        pause = TParameter::ParseNumber(p.Value(2).name).value_or(0);
    uint8_t *at = begin(opPlayTrace, 10);
    at[1] = repeat;
    Put32(at + 2, uint32_t(count));
    Put32(at + 6, pause);
    return true;
}

bool TMacroCompiler::genText(TParameter &p, uint8_t op, TMacroErrorInfo &err)
{
    QString text;
    bool quoted = false;
    if (!p.GetStringValue(1, text, quoted, int(MaxPrintLength), err, false))
        return false;
    putText(begin(op, FixedInstructionSize(op)) + 1, text, PrintTextUnits);
    return true;
}

bool TMacroCompiler::genCheckData(TParameter &p, TMacroErrorInfo &err)
{
    if (!p.CheckValueCount(3, err))
        return false;
    uint8_t length = 0;
    if (!p.GetByteValue(1, length, err))
        return false;
    uint16_t code = 0;
    if (length > 8 && !FDLengthToCode(length, code)) {
        err.Set(232, p.Value(1).start, p.Value(1).length);
        return false;
    }
    uint8_t data[64] = {}, mask[64] = {};
    if (!p.GetDataBytes(2, data, mask, length, p.IsMotorola(), err))
        return false;
    uint8_t *at = begin(opCheckData, FixedInstructionSize(opCheckData));
    at[1] = length;
    std::memcpy(at + 2, data, 64);
    std::memcpy(at + 66, mask, 64);
    return true;
}

bool TMacroCompiler::genMsgBox(TParameter &p, TMacroErrorInfo &err)
{
    QString text, caption;
    bool quoted = false;
    if (!p.GetStringValue(1, text, quoted, int(MaxLongText), err, true))
        return false;
    if (p.ValueCount() > 2 && p.Value(2).name.front() == u'"' && p.Value(2).length > 2) {
        if (!p.GetStringValue(2, caption, quoted, int(MaxPrintLength), err, true))
            return false;
    }
    uint32_t style = 0;
    if (p.ValueCount() > 3 && !p.GetLongwordValue(3, style, err))
        return false;
    uint8_t *at = begin(opMsgBox, FixedInstructionSize(opMsgBox));
    putText(at + 1, text, MsgBoxTextUnits);
    putText(at + 1 + 2 * MsgBoxTextUnits, caption, MsgBoxCaptionUnits);
    Put32(at + 1 + 2 * (MsgBoxTextUnits + MsgBoxCaptionUnits), style);
    return true;
}

bool TMacroCompiler::readSignal(const TParameter &p, int i, uint32_t &index, TMacroErrorInfo &err)
{
    QString name, canonical;
    bool quoted = false;
    if (!p.GetStringValue(i, name, quoted, int(MaxLongText), err, true))
        return false;
    if (!m_context.FindSignal(name, canonical)) {
        err.Set(242, p.Value(i).start, p.Value(i).length);
        return false;
    }
    qsizetype at = m_signals.indexOf(canonical);
    if (at < 0) {
        at = m_signals.size();
        m_signals << canonical;
    }
    index = uint32_t(at);
    return true;
}

bool TMacroCompiler::genSignal(TParameter &p, uint8_t op, TMacroErrorInfo &err)
{
    uint32_t index = 0;
    if (!readSignal(p, 1, index, err))
        return false;
    if (op == opSetSignal) {
        QString value;
        bool quoted = false;
        if (!p.GetStringValue(2, value, quoted, int(MaxLongText), err, true))
            return false;
        uint8_t *at = begin(op, FixedInstructionSize(op));
        Put32(at + 1, index);
        putText(at + 5, value, SignalValueUnits);
        return true;
    }
    uint32_t step = 1;
    if (p.ValueCount() > 2 && !p.GetLongwordValue(2, step, err))
        return false;
    uint8_t *at = begin(op, 9);
    Put32(at + 1, index);
    Put32(at + 5, step);
    return true;
}

bool TMacroCompiler::genCheckId(TParameter &p, TMacroErrorInfo &err)
{
    if (p.ValueCount() < 2) {
        p.CheckValueCount(2, err);
        err.strUser = QStringLiteral("Macro_MissingIDSymbol");
        return false;
    }
    uint32_t lowest = 0, highest = 0;
    bool extended = false;
    if (p.ValueCount() >= 3) {
        uint8_t bus = 0;
        if (!readBus(p, 1, bus, err))
            return false;
        const TParameter::TValueRecord &v = p.Value(2);
        if (v.length > MaxSymbolLength) {
            err.Set(211, v.start, v.length);
            return false;
        }
        if (!m_context.HasSymbols(bus)) {
            err.Set(203, v.start, v.length);
            return false;
        }
        if (!m_context.FindReceiveSymbol(bus, v.name.toString(), lowest, highest, extended)) {
            err.Set(240, v.start, v.length);
            return false;
        }
    } else {
        const TParameter::TValueRecord &v = p.Value(1);
        if (!p.GetLongwordValue(1, lowest, err))
            return false;
        if (lowest > MaxExtendedId) {
            err.Set(210, v.start, v.length);
            return false;
        }
        highest = lowest;
        extended = v.length > 4 || lowest > MaxStandardId;
    }
    uint8_t *at = begin(opCheckId, 10);
    Put32(at + 1, lowest);
    Put32(at + 5, highest);
    at[9] = extended ? 1 : 0;
    return true;
}

bool TMacroCompiler::genCheckMsgType(TParameter &p, TMacroErrorInfo &err)
{
    if (!p.CheckValueCount(2, err))
        return false;
    const TParameter::TValueRecord &v = p.Value(1);
    uint16_t flags = 0;
    uint8_t standard = 0;
    qsizetype offset = 0;
    for (QStringView item : v.name.split(u',')) {
        const qsizetype at = offset;
        offset += item.size() + 1;
        if (item.compare(u"RTR", Qt::CaseInsensitive) == 0) {
            flags |= mfRemote;
            break;
        }
        if (item.compare(u"FD", Qt::CaseInsensitive) == 0)
            flags |= mfFD;
        else if (item.compare(u"BRS", Qt::CaseInsensitive) == 0)
            flags |= mfFD | mfBRS;
        else if (item.compare(u"ESI", Qt::CaseInsensitive) == 0)
            flags |= mfFD | mfESI;
        else if (item.compare(u"STD", Qt::CaseInsensitive) == 0) {
            flags &= uint16_t(~mfExtended);
            standard = 1;
        } else if (item.compare(u"EXT", Qt::CaseInsensitive) == 0)
            flags |= mfExtended;
        else {
            err.Set(210, v.start + uint32_t(at), uint32_t(item.size()));
            return false;
        }
    }
    uint8_t *at = begin(opCheckMsgType, 4);
    Put16(at + 1, flags);
    at[3] = standard;
    return true;
}

bool PreCompileMacro(const QString &code, TStandardMacroHeader &header, const IMacroCompileContext &context,
                     bool checkMaxArguments, TMacroErrorInfo &err)
{
    header = TStandardMacroHeader();
    TMacroCompiler compiler(header, context, checkMaxArguments);
    if (!compiler.Compile(code, csGetGlobalParameters, err))
        return false;
    header = compiler.Header();
    if (header.IsSingleBus() && header.nDefaultBus == 0) {
        err.Set(253, 0, 0);
        return false;
    }
    return true;
}

bool CompileMacro(const QString &code, const TStandardMacroHeader &header, const IMacroCompileContext &context,
                  bool checkMaxArguments, TCompiledMacro &result, TMacroErrorInfo &err)
{
    if (header.IsSingleBus() && header.nDefaultBus == 0) {
        err.Set(253, 0, 0);
        return false;
    }
    TMacroCompiler compiler(header, context, checkMaxArguments);
    if (!compiler.Compile(code, csGetLabels, err) || !compiler.Compile(code, csMain, err))
        return false;
    result.header = compiler.Header();
    result.program = compiler.TakeProgram();
    result.labels = compiler.Labels();
    result.signalNames = compiler.Signals();
    return true;
}

} // namespace StdMacro
