/*
 * Holds one multiplexer of a symbol: its mux value, default data, last received data and
 * variables, and turns them into display text. DescOf reads a library object into a plain
 * description, from which the constructor builds the multiplexer. SetData stores a frame's bytes
 * and passes them to the variables; the text methods decode whatever data the caller hands them.
 * The received and the default data are separate buffers, created together with the same size.
 */
#include "veltrix/symbols/Multiplexer.h"

#include "veltrix/symbols/ShownPropertySet.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/TextBuffer.h"

#include "busaccess/MsgBuff.h"

#include "common/Format.h"
#include "mivosym/automation/MivoSymIntf.h"

#include <algorithm>
#include <cstring>

namespace {

// Placeholder that stands for no name; it is compared literally, so the spelling matters.
const QString kEmptyName = QStringLiteral("<Empty>");

// The CAN FD data lengths a frame can have.
uint16_t fdLength(int n)
{
    // Rounds up to the next length that exists: 9 gives 12 and 33 gives 48. Anything above 64 is
    // held at 64.
    static const int kLengths[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
    for (int l : kLengths)
        if (n <= l)
            return uint16_t(l);
    return 64;
}

} // namespace

TMultiplexer::TMultiplexer(TSymbols *symbols, TSymbol *parent) : m_symbols(symbols), m_parent(parent), m_variables(64)
{
    m_MuxData.SetSize(8);
    createData(8);
    m_variables.SetOwner(this);
}

// The order matters: the buffers need the data length, and the trace state, the visible count and
// the send length need all variables in place.
TMultiplexer::TMultiplexer(TSymbols *symbols, TSymbol *parent, const TMultiplexerDesc &d)
    : m_symbols(symbols), m_parent(parent)
{
    m_variables.SetOwner(this);
    m_strName = d.name.left(32);
    m_strComment = d.comment;
    m_fNameAssigned = d.name != kEmptyName;
    // A negative length means that any length is valid; the buffer then takes the largest size the
    // symbol type allows.
    if (d.dataLength < 0) {
        m_bValidForAllDataLengths = true;
        m_wDataLength = AllLengthsSize(parent ? parent->Type() : vtSymbolTypeStandard);
    } else {
        m_wDataLength = uint16_t(d.dataLength);
    }
    createData(m_wDataLength);
    m_nStart = d.muxStart;
    m_nLength = d.muxLength;
    // The mux value is handled as a 64-bit number, so its buffer never exceeds 8 bytes.
    m_MuxData.SetSize(std::min<uint16_t>(m_wDataLength, 8));
    if (m_nLength > 0)
        m_MuxData.SetData64(d.muxValue);
    m_DisplayMode = d.displayMode;
    auto add = [this](const TVariableDesc &vd) {
        auto v = std::make_unique<TVariable>(m_symbols, this, vd);
        // Asked before Add, which receives the pointer by reference and can empty it.
        const bool standard = v->IsStandard();
        if (m_variables.Add(v) && standard)
            m_nStandardVariable = m_variables.Count();
    };
    for (const TVariableDesc &vd : d.variables)
        add(vd);
    for (const TVariableDesc &vd : d.messageSignals)
        add(vd);
    m_dwCycleTime = d.cycleTime;
    m_fPaused = d.paused;
    m_fIsMotorola = d.motorola;
    m_nTimeout = d.timeout;
    m_nMinInterval = d.minInterval;
    m_nRepetitionCount = d.repetitionCount;
    m_nStartDelay = d.startDelay;
    m_fTrace = d.trace;
    m_nColor = d.color;
    // Tracing works both ways: a traced multiplexer marks all its variables, and otherwise a
    // single traced variable marks the multiplexer.
    if (m_fTrace) {
        for (const auto &v : m_variables)
            v->SetTraced(true);
    } else {
        m_fTrace = std::any_of(m_variables.begin(), m_variables.end(), [](const auto &v) { return v->IsTraced(); });
    }
    // A given count leaves out the message signals, so they are added: 3 signals and a count of 2
    // make 5. A negative count means that the variables not switched off are counted here.
    if (d.visibleVariables >= 0) {
        m_nVisibleVariablesCount = int(d.messageSignals.size()) + d.visibleVariables;
    } else {
        m_nVisibleVariablesCount = int(std::count_if(m_variables.begin(), m_variables.end(),
                                                     [](const auto &v) { return v->DisplayMode() != vtDisplayOff; }));
    }
    m_wDefaultXmtDataLength = m_bValidForAllDataLengths ? SendDataLength() : m_wDataLength;
    // Surplus default bytes are dropped; with too few, the rest of the buffer stays as it was
    // created.
    const int n = std::min<int>(int(d.defaultData.size()), m_DefaultData->Size());
    for (int i = 0; i < n; ++i)
        m_DefaultData->SetData8(i, uint8_t(d.defaultData[i]));
    // The current data starts as a copy of the defaults, so the variables have something to decode
    // before the first frame.
    m_data->Assign(*m_DefaultData);
    m_data->ParentIsMsg = true;
    m_variables.OnSetData(*m_data);
    m_variables.CreateAlignedNames();
}

TMultiplexer::~TMultiplexer()
{
    // A shown property set leaves the properties window with its multiplexer.
    SymbolsAuto::WithdrawShownProperties(m_auto);
}

// Replaces both buffers, so contents set earlier are lost and defaults must be filled in
// afterwards.
void TMultiplexer::createData(uint16_t length)
{
    m_data = TDataBuff::Create(length);
    m_data->ParentIsMsg = true;
    m_DefaultData = TDataBuff::Create(length);
    m_DefaultData->ParentIsMsg = true;
}

void TMultiplexer::SetupEmpty(bool rtr, int muxLength, uint16_t dataLength, bool validForAll, VtDisplayMode mode)
{
    m_fRTR = rtr;
    m_nLength = muxLength;
    m_bValidForAllDataLengths = validForAll;
    m_DisplayMode = mode;
    m_wDataLength = dataLength;
    createData(dataLength);
    // For all lengths the default send length follows from the bytes in use, not from the buffer
    // size.
    m_wDefaultXmtDataLength = validForAll ? SendDataLength() : dataLength;
}

uint16_t TMultiplexer::AllLengthsSize(VtSymbolType symbolType)
{
    switch (symbolType) {
    // The most a J1939 transport protocol transfer can carry: 255 packets of 7 bytes.
    case vtSymbolTypeJ1939PG: return 1785;
    case vtSymbolTypeFDStandard:
    case vtSymbolTypeFDExtended: return 64;
    default: return 8;
    }
}

// A fixed length wins. Otherwise the library's default length is cut to the buffer: 12 on a
// standard symbol gives 8. If that is unknown too, the whole buffer is used, 64 for FD.
int TMultiplexer::DefaultByteCount(int dataLength, int libraryDefaultLength, VtSymbolType symbolType)
{
    if (dataLength >= 0)
        return dataLength;
    const int buffer = AllLengthsSize(symbolType);
    return libraryDefaultLength < 0 ? buffer : std::min(libraryDefaultLength, buffer);
}

TMultiplexerDesc TMultiplexer::DescOf(IMultiplexer *m, VtSymbolType symbolType)
{
    TMultiplexerDesc d;
    d.name = m->GetName();
    d.comment = m->GetComment();
    d.dataLength = m->GetDLC();
    d.muxStart = m->GetMuxStart();
    d.muxLength = m->GetMuxLength();
    // Byte 0 becomes the lowest byte: 12h followed by 34h gives 3412h.
    if (d.muxLength > 0)
        for (int i = 0; i < 8; ++i)
            d.muxValue |= uint64_t(uint8_t(m->GetMuxValue(i))) << (8 * i);
    d.displayMode = VtDisplayMode(m->GetDisplayMode());
    ComPtr<IVariables> vars = m->GetVariables();
    const int nv = vars ? vars->GetCount() : 0;
    // The library's collections count from 1, while the data bytes further down count from 0.
    for (int i = 1; i <= nv; ++i)
        if (ComPtr<IVariable> v = vars->GetItem(Variant(int32_t(i))))
            d.variables.push_back(TVariable::DescOf(v.get()));
    ComPtr<IMessageSignals> sigs = m->GetMessageSignals();
    const int ns = sigs ? sigs->GetCount() : 0;
    for (int i = 1; i <= ns; ++i)
        if (ComPtr<IMessageSignal> s = sigs->GetItem(Variant(int32_t(i)))) {
            d.messageSignals.push_back(TVariable::DescOf(s.get()));
            d.messageSignalNames.push_back(d.messageSignals.back().name);
        }
    // Negative cycle times become 0, as the field is unsigned.
    d.cycleTime = uint32_t(std::max(0, m->GetCycleTime()));
    d.paused = m->GetPaused();
    d.motorola = m->GetMotorola();
    d.timeout = m->GetTimeout();
    d.minInterval = m->GetMinInterval();
    d.repetitionCount = m->GetRepetitions();
    d.startDelay = m->GetStartDelay();
    d.trace = m->GetTraced();
    d.color = m->GetColor();
    d.visibleVariables = m->GetVisibleVariablesCount();
    int libraryDefaults = -1;
    // Only the extended interface knows a default length. If it is missing or its call throws, -1
    // stays and DefaultByteCount falls back to the full buffer.
    if (d.dataLength < 0)
        if (auto m64 = queryInterface<IMultiplexer64>(m)) {
            try {
                libraryDefaults = m64->GetDefaultLength();
            } catch (...) {
                libraryDefaults = -1;
            }
        }
    const int defaults = DefaultByteCount(d.dataLength, libraryDefaults, symbolType);
    for (int i = 0; i < defaults; ++i)
        d.defaultData.append(char(m->GetDefaultData(i)));
    return d;
}

void TMultiplexer::SetData(const uint8_t *bytes, uint16_t length, uint64_t micros)
{
    // A remote request carries no data, so the stored bytes, the time and the variables stay as
    // they are.
    if (m_fRTR)
        return;
    const uint16_t size = m_data->Size();
    // The length test comes first, so memcmp sees equal sizes, and it is skipped for empty data.
    const bool differs = size != length || (length && std::memcmp(m_data->GetDataPointer(), bytes, length) != 0);
    if (differs) {
        // Only multiplexers with a flexible length follow the frame's size. A fixed one of 8 bytes
        // that gets 5 keeps its old bytes 5 to 7, and one that gets more takes the first 8.
        if ((m_bValidForAllDataLengths || m_bDynamicDataLength) && size != length)
            m_data->SetSize(length);
        const uint16_t n = std::min(length, m_data->Size());
        if (n)
            std::memcpy(m_data->GetDataPointer(), bytes, n);
        // The mux bits are cleared from the stored data: with a mask of 0Fh, 53h is kept as 50h.
        if (m_parent && m_parent->MuxLength() > 0)
            m_data->SetData64(m_data->GetData64() & ~m_parent->MuxMask().GetData64());
    }
    // Time and variables are updated even when the bytes are unchanged, so a repeated frame still
    // counts as new data.
    m_llDataTime = micros;
    m_variables.OnSetData(*m_data);
}

void TMultiplexer::SetData(const TDataBuff &data, uint64_t micros)
{
    SetData(data.GetDataPointer(), data.Size(), micros);
}

// Unlike SetData, this sets the time to 0 and also applies to remote requests.
void TMultiplexer::SetDataToDefault()
{
    m_data->Assign(*m_DefaultData);
    m_data->ParentIsMsg = true;
    m_llDataTime = 0;
    m_variables.OnSetData(*m_data);
}

uint64_t TMultiplexer::Value() const
{
    if (m_nLength <= 0)
        return 0;
    const uint64_t v = m_MuxData.GetData64();
    // Intel order: data 0300h with start 8 gives 3. A start beyond the 64 bits gives 0, because a
    // shift that wide is undefined.
    if (!m_fIsMotorola)
        return m_nStart >= 64 ? 0 : v >> m_nStart;
    // Motorola order: the swap puts byte 0 on top. With start 8, length 8 and the bytes 00 03, the
    // shift is 48 and the result 3.
    const int shift = 64 - m_nStart - m_nLength;
    return shift < 0 || shift >= 64 ? 0 : __builtin_bswap64(v) >> shift;
}

QString TMultiplexer::MuxText() const
{
    // Without a mux field only a name that was really assigned is shown, and only in the mode that
    // shows everything.
    if (m_nLength < 1)
        return m_DisplayMode == vtDisplayAll && m_fNameAssigned ? m_strName : QString();
    if (m_fRTR)
        return QString();
    // Data 1200h with start 8 reads "12h".
    if (m_DisplayMode == vtDisplayValue)
        return Format(QStringLiteral("%xh"), {(unsigned long long)(m_nStart >= 64 ? 0 : m_MuxData.GetData64() >> m_nStart)});
    return m_DisplayMode == vtDisplayAll ? m_strName : QString();
}

QString TMultiplexer::MuxTextWithSymbol() const
{
    const QString symbol = m_parent ? m_parent->Name() : QString();
    const QString text = MuxText();
    // The placeholder and an empty text add nothing, so the result has no trailing dot.
    return text.isEmpty() || text == kEmptyName ? symbol : symbol + QLatin1Char('.') + text;
}

QString TMultiplexer::QualifiedName() const
{
    const QString base = m_symbols ? m_symbols->BaseName() : QString();
    return base + QLatin1Char('.') + (m_parent ? m_parent->Name() : QString()) + QLatin1Char('.') + m_strName;
}

// Drops the last part and its dot when the multiplexer has no real name.
QString TMultiplexer::QualifiedNameNoEmpty() const
{
    if (!m_strName.isEmpty() && m_strName != kEmptyName)
        return QualifiedName();
    const QString base = m_symbols ? m_symbols->BaseName() : QString();
    return base + QLatin1Char('.') + (m_parent ? m_parent->Name() : QString());
}

int TMultiplexer::UsedDataBytes() const
{
    if (m_nStart < 0 || m_nLength <= 0)
        return 0;
    // Counts up to the byte holding the field's last bit: start 12 and length 8 end in bit 19,
    // which makes 3 bytes.
    return (m_nStart + m_nLength - 1) / 8 + 1;
}

int TMultiplexer::VisibleVariablesValuesBufferLength() const
{
    int n = 0;
    // Allows 100 characters for each visible variable, but for strings their byte count plus 10: a
    // string of 160 bits gets 30.
    for (const auto &v : m_variables)
        if (v->DisplayMode() != vtDisplayOff)
            n += v->DataType() == vtDataTypeString ? v->BitCount() / 8 + 10 : 100;
    return n;
}

TVariable *TMultiplexer::GetFirstVisibleVariable() const
{
    for (const auto &v : m_variables)
        if (v->DisplayMode() != vtDisplayOff)
            return v.get();
    return nullptr;
}

// The data must reach both the mux field and the last variable, so the larger need counts; for FD
// it is rounded up to a valid length, such as 9 to 12.
uint16_t TMultiplexer::SendDataLength() const
{
    const int n = std::max(UsedDataBytes(), m_variables.UsedDataBytes());
    if (m_parent && m_parent->IsFD())
        return fdLength(n);
    return uint16_t(n);
}

// *mux is set to null when the name is unknown, so it is written in either case.
bool TMultiplexers::GetMultiplexerByName(const QString &name, TMultiplexer **mux) const
{
    const int i = GetMultiplexerIndexByName(name);
    *mux = i < 0 ? nullptr : m_multiplexers[size_t(i)].get();
    return i >= 0;
}

int TMultiplexers::GetMultiplexerIndexByName(const QString &name) const
{
    for (size_t i = 0; i < m_multiplexers.size(); ++i)
        if (m_multiplexers[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// ---- texts ----

QString TMultiplexer::ValueTextOf(const TVariable &v, const TDataBuff &data, bool received) const
{
    // Raw data wider than 64 bits is not spelled out; a hint to double-click stands in, worded for
    // inspecting or for editing.
    if (v.DataType() == vtDataTypeRaw && v.BitCount() > 64)
        return ZentGetResourceString(received ? MsgList_DoubleClickToInspectData : MsgList_DoubleClickToEditData);
    // The one value buffer of the main thread: texts are built here and copied out.
    static char16_t buffer[TVariable::kTextBufferLength - 1];
    static const TFormatSettings kDefault;
    const int n = v.GetValueTextOnly(buffer, int(std::size(buffer)), data, kDefault, true);
    return QString::fromUtf16(buffer, n);
}

void TMultiplexer::GetAllDataText(char16_t *names, int namesCap, char16_t *values, int valuesCap,
                                  const TDataBuff &data, int firstLine, int lineCount, bool expanded) const
{
    // With no visible variable to show, the raw bytes go into the name column as hex and the value
    // column gets no text.
    if (m_bValidForAllDataLengths && m_nVisibleVariablesCount == 0) {
        TTextBuffer n(names, namesCap), v(values, valuesCap);
        n.appendHexBytes(data.GetDataPointer(), data.Size());
        n.append(u'\r');
        return;
    }
    variableLines(names, namesCap, values, valuesCap, data, firstLine, lineCount, expanded, false);
}

// Never falls back to raw hex, and marks the data as received, which selects the inspecting hint.
void TMultiplexer::GetAllRcvDataText(char16_t *names, int namesCap, char16_t *values, int valuesCap,
                                     const TDataBuff &data, int firstLine, int lineCount, bool expanded) const
{
    variableLines(names, namesCap, values, valuesCap, data, firstLine, lineCount, expanded, true);
}

void TMultiplexer::variableLines(char16_t *names, int namesCap, char16_t *values, int valuesCap,
                                 const TDataBuff &data, int firstLine, int lineCount, bool expanded,
                                 bool received) const
{
    TTextBuffer n(names, namesCap), v(values, valuesCap);
    // A single visible variable is listed as if expanded, since there is nothing to fold away.
    if (expanded || m_nVisibleVariablesCount == 1) {
        int line = 0, written = 0;
        for (const auto &var : m_variables) {
            if (var->DisplayMode() == vtDisplayOff)
                continue;
            // Hidden variables are not counted: firstLine 2 with lineCount 3 writes the third to
            // fifth visible ones. Names and values advance together, so their lines stay paired.
            if (line++ < firstLine)
                continue;
            if (written++ >= lineCount)
                break;
            n.append(var->Name());
            n.append(u'\r');
            v.append(" = ");
            v.append(ValueTextOf(*var, data, received));
            v.append(u'\r');
        }
    } else if (TVariable *standard = StandardVariable()) {
        // Collapsed, the standard variable stands for all; firstLine and lineCount play no part
        // and no line end is written.
        n.append(standard->Name());
        v.append(" = ");
        v.append(ValueTextOf(*standard, data, received));
    }
}

int TMultiplexer::TraceGetAllAlignedDataText(char16_t *buffer, int capacity, const TDataBuff &data, int firstLine,
                                             int lineCount) const
{
    TTextBuffer out(buffer, capacity);
    // Shared by all calls, so two of them must not run at the same time.
    static char16_t line[TVariable::kTextBufferLength];
    int index = 0, written = 0;
    for (const auto &var : m_variables) {
        const int len = var->TraceGetAlignedValueText(line, int(std::size(line)), data);
        // Variables without aligned text take up no line, so they do not count towards firstLine
        // either.
        if (len <= 0)
            continue;
        if (index++ < firstLine)
            continue;
        if (written++ >= lineCount)
            break;
        out.append(line, len);
        out.append(u'\r');
    }
    return out.length();
}

// An index without a variable writes no text.
int TMultiplexer::GetVariableDataText(int index, char16_t *buffer, int capacity, const TDataBuff &data) const
{
    TTextBuffer out(buffer, capacity);
    if (const TVariable *var = m_variables.Item(index))
        out.append(ValueTextOf(*var, data, false));
    return out.length();
}

QString TMultiplexer::GetExportMuxText(const TMsgBuff &msg) const
{
    // A remote request has no mux value to name, so its text is built from the requested length
    // instead.
    if (m_fRTR)
        return ZentFormat(Symbols_RemoteRequestFmt, {int(msg.DataLength())});
    return MuxText();
}
