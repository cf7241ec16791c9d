/*
 * Turns a symbols library into a searchable collection in memory and tells which symbol and
 * multiplexer a CAN frame belongs to. DescOf reads the library interface into a plain description,
 * and the constructor builds value tables, symbols, variables and function-key entries from it.
 * m_symbols owns the symbols; the buckets, the range list and the send and receive lists hold raw
 * pointers to them. GetSymbol tries the J1939 buckets, then the identifier buckets, then the wide
 * ranges. Further methods take a multiplexer and a frame and read, format, describe or encode
 * variables in the frame's data.
 */
#include "veltrix/symbols/Symbols.h"

#include "veltrix/symbols/ShownPropertySet.h"
#include "veltrix/symbols/FrameData.h"
#include "veltrix/symbols/SymbolsTexts.h"

#include "common/DataBuff.h"
#include "common/J1939.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "veltrix/app/Language.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Defaults shared by all collections in the process. A collection copies the format when it is
// built and picks up the decimal places in formFloatFormat, so a later change does not reach its
// finished format text by itself.
VtFloatFormat g_appFloatFormat = vtFloatFormatFixed;
int g_appDecimalPlaces = 1;

// The letters are the format codes of QString::number, and the same letter ends the printf-like
// text in m_strFloatFmt. A value that is neither scientific nor shortest counts as fixed.
char kindOf(VtFloatFormat f)
{
    return f == vtFloatFormatScientific ? 'e' : f == vtFloatFormatShortest ? 'g' : 'f';
}


} // namespace

QString TSymbols::ApplicationFloatText(double value)
{
    // QString::number writes a point whatever the locale is, so the separator is exchanged
    // afterwards. With the initial settings 3.14159 becomes 3.1, or 3,1 where the separator is a
    // comma. For the shortest format the second number means significant digits, not decimal
    // places.
    QString text = QString::number(value, kindOf(g_appFloatFormat), g_appDecimalPlaces);
    return text.replace(u'.', FormatSettings().DecimalSeparator);
}

void TSymbols::SetApplicationFloatFormat(VtFloatFormat format, int decimalPlaces)
{
    g_appFloatFormat = format;
    g_appDecimalPlaces = decimalPlaces;
}

TSymbols::TSymbols(const TSymbolFileDesc &d, const QString &documentName, TDocument *document)
    : m_document(document)
{
    // The base name loses only the last suffix, then its spaces and remaining dots: "my.net
    // v2.sym" gives "my.net v2" and finally "mynetv2". Without a document name the base name is
    // not set here.
    if (!documentName.isEmpty()) {
        m_strBaseName = QFileInfo(documentName).completeBaseName();
        m_strBaseName.remove(QLatin1Char(' '));
        m_strBaseName.remove(QLatin1Char('.'));
    }
    m_enums.SetOwner(this);
    m_FloatFormat = g_appFloatFormat;
    m_strTitle = d.title;
    m_strComment = d.comment;
    m_wFormatVersion = d.formatVersion;
    m_fUniqueVariables = d.uniqueVariables;
    m_nDecimalPlaces = d.decimalPlaces;
    // A negative count means that the file sets no decimal places. Zero or more, zero included,
    // fixes the format for good: SetFloatFormat and SetDecimalPlaces do nothing from then on.
    if (m_nDecimalPlaces >= 0) {
        m_fCustomDecimalPlaces = true;
        m_FloatFormat = vtFloatFormatFixed;
    }
    formFloatFormat();
    // Set before the symbols are built and filed, because the lookups apply this mask to an
    // identifier before they choose a bucket.
    m_dwCanIdMask = d.canIdMask;
    // The high byte is the major version, so 0x0600 is 6.0. For older files the list of names
    // stays empty, and the loop over the stand-alone signals below then adds nothing.
    if ((m_wFormatVersion >> 8) >= 6)
        m_SignalNames = d.signalNames;
    // The value tables come before the symbols and variables because variables refer to them.
    for (const TEnumDesc &ed : d.enums) {
        auto table = std::make_unique<TEnum>(nullptr, ed.name);
        table->SetBitMaskMode(ed.bitMask);
        for (const auto &e : ed.entries)
            table->AddValue(e.lo, e.hi, e.text);
        m_enums.AddEnum(std::move(table));
    }
    // The stand-alone sigList that a multiplexer places leave the list.
    for (const TSymbolDesc &sd : d.symbols)
        for (const TMultiplexerDesc &md : sd.multiplexers)
            for (const QString &n : md.messageSignalNames)
                m_SignalNames.removeAll(n);
    // Each symbol is a heap object of its own, so the raw pointers filed here stay valid when
    // m_symbols grows and moves its owners.
    for (const TSymbolDesc &sd : d.symbols) {
        m_symbols.push_back(std::make_unique<TSymbol>(this, sd));
        TSymbol *s = m_symbols.back().get();
        addToBuckets(s);
        if (s->IsSend())
            m_SendSymbols.push_back(s);
        if (s->IsReceive())
            m_RcvSymbols.push_back(s);
    }
    // Sorting waits until all symbols are filed, since a symbol appended later would land behind
    // less specific ones.
    sortPGNBuckets();
    for (const TVariableDesc &vd : d.virtualVariables) {
        auto v = std::make_unique<TVariable>(this, nullptr, vd);
        m_VirtualVars.Add(v);
    }
    for (const TVariableDesc &sd : d.standAloneSignals) {
        // Names that a multiplexer places were removed above, so those signals are skipped here
        // and do not appear a second time among the virtual variables.
        if (!m_SignalNames.contains(sd.name, Qt::CaseInsensitive))
            continue;
        auto v = std::make_unique<TVariable>(this, nullptr, sd);
        m_VirtualVars.Add(v);
    }
    // Slots 2 to 12 match the slot numbers that GetMessageKey and GetMacroKey compute from key
    // codes. A message takes precedence: a macro is stored only where no message is defined.
    for (int k = 2; k <= 12; ++k) {
        const TMessageKeyDesc &key = d.messageKeys[size_t(k)];
        if (key.defined && !m_MsgKeys[size_t(k)]) {
            auto msg = std::make_unique<TMsgBuff>();
            msg->SetID(key.id);
            msg->SetBusApi2MsgType(key.msgType);
            msg->SetDLC(key.dlc);
            // The two words are unpacked low byte first: dataLo 0x44332211 gives bytes 0x11, 0x22,
            // 0x33, 0x44 at positions 0 to 3, and dataHi fills positions 4 to 7. All eight bytes
            // are written whatever the DLC says.
            for (int i = 0; i < 4; ++i) {
                msg->SetData8(i, uint8_t(key.dataLo >> (8 * i)));
                msg->SetData8(i + 4, uint8_t(key.dataHi >> (8 * i)));
            }
            m_MsgKeys[size_t(k)] = std::move(msg);
        } else if (!d.macroKeys[size_t(k)].isEmpty() && m_MacroKeys[size_t(k)].isEmpty()) {
            m_MacroKeys[size_t(k)] = d.macroKeys[size_t(k)];
        }
    }
}

// Compares the collection pointer and does not search m_symbols, so both arguments must be null or
// still alive. One match is enough: a null or foreign symbol does not rule out a multiplexer of
// this collection.
bool TSymbols::Owns(const TSymbol *symbol, const TMultiplexer *mux) const
{
    if (symbol && symbol->Symbols() == this)
        return true;
    return mux && mux->Symbol() && mux->Symbol()->Symbols() == this;
}

TSymbols::~TSymbols()
{
    {
        // A reader on another thread finishes its frame first and then sees the collection gone.
        TSymbolsWriteLock lock;
        *m_loaded = false;
    }
    // A shown property set leaves the properties window with its collection.
    SymbolsAuto::WithdrawShownProperties(m_auto);
    // Variables refer to the value tables: they go first.
    m_VirtualVars.Clear();
    // From here on the pointers in the buckets and in the send and receive lists refer to
    // destroyed symbols, so no lookup may follow.
    m_symbols.clear();
}

void TSymbols::addToBuckets(TSymbol *s)
{
    const uint32_t lo = s->CanId(), hi = s->CanIdHi();
    // Ranges that span more than 10 go to a list that is searched one by one, instead of filling
    // many buckets: 0x100 to 0x10A is filed under its 11 identifiers, 0x100 to 0x10B becomes a
    // range symbol. The second test is needed near the top of the number range, where lo + 10
    // wraps: for lo and hi both 0xFFFFFFFF the sum is 9, and the first test alone would be true.
    if (hi > lo + 10u && hi > lo) {
        m_IDRangeSymbols.push_back(s);
        return;
    }
    // A symbol whose upper limit is below its lower one is filed nowhere. It is found by name or
    // index but not by identifier.
    if (hi < lo)
        return;
    // The 64-bit counter lets the loop end when hi is 0xFFFFFFFF; a 32-bit one would wrap to 0 and
    // run on.
    for (uint64_t id = lo; id <= hi; ++id) {
        // J1939 symbols are filed by the low byte of the parameter group number: group 0xFEF1 goes
        // to bucket 0xF1, or 241. Groups that share this byte share the bucket, so a lookup still
        // has to test the match.
        std::vector<TSymbol *> &bucket = s->IsJ1939() ? m_HashedJ1939PGs[J1939::IDtoPGN(uint32_t(id)) % 256]
                                                      : *idBucket(uint32_t(id));
        // Neighbouring identifiers can lead to the same bucket, for instance J1939 ones that
        // differ only in the source address. The symbol must then be entered once.
        if (std::find(bucket.begin(), bucket.end(), s) == bucket.end())
            bucket.push_back(s);
    }
}

void TSymbols::sortPGNBuckets()
{
    // The most specific symbol of a parameter group is tried first.
    for (auto &bucket : m_HashedJ1939PGs)
        std::stable_sort(bucket.begin(), bucket.end(), [](const TSymbol *a, const TSymbol *b) {
            // Groups that share a bucket are kept apart first; the flag count decides only within
            // one group. A symbol matching group and source address (2 flags) comes before one
            // matching the group alone (1 flag), which would otherwise take its frames. Ties keep
            // their file order because the sort is stable.
            if (a->PGN() != b->PGN())
                return a->PGN() < b->PGN();
            return a->J1939MaskFlagsCount() > b->J1939MaskFlagsCount();
        });
}

// Searches by identifier alone. Without frame data no multiplexer can be checked, so the first
// receiving symbol that matches wins, in the order J1939 buckets, identifier buckets, wide ranges.
// Null means that none matched.
TSymbol *TSymbols::GetRcvSymbolByIdEx(uint32_t id, bool extended, bool fd, bool j1939Allowed) const
{
    if (extended && !fd && m_fJ1939 && j1939Allowed)
        for (TSymbol *s : m_HashedJ1939PGs[J1939::IDtoPGN(id) % 256])
            if (s->IsReceive() && s->TestCanIdMatch(id, true, false))
                return s;
    // Different identifiers can share a bucket: if the mask keeps the low 11 bits, 0x7FF is 2047
    // and falls into bucket 0 beside identifier 0. The bucket therefore only narrows the search,
    // and TestCanIdMatch decides.
    for (TSymbol *s : m_HashedSymbols[(id & m_dwCanIdMask) % 2047]) {
        if (s->IsJ1939() && !j1939Allowed)
            continue;
        if (s->TestCanIdMatch(id, extended, fd) && s->IsReceive())
            return s;
    }
    for (TSymbol *s : m_IDRangeSymbols) {
        if (s->IsJ1939() && !j1939Allowed)
            continue;
        if (s->TestCanIdMatch(id, extended, fd) && s->IsReceive())
            return s;
    }
    return nullptr;
}

namespace {

// A symbol marked as send-only or receive-only fits just that side. Any other direction value, 0
// included, fits both.
bool directionFits(const TSymbol *s, bool receive)
{
    switch (s->XferDirection()) {
    case vtXferSend: return !receive;
    case vtXferReceive: return receive;
    default: return true;
    }
}

} // namespace

bool TSymbols::GetHashedJ1939Symbol(const TMsgBuff &msg, bool receive, TSymbol **symbol, TMultiplexer **mux) const
{
    for (TSymbol *s : m_HashedJ1939PGs[J1939::IDtoPGN(msg.ID()) % 256]) {
        if (!s->TestCanIdMatch(msg.ID(), msg.IsExtended(), false) || !directionFits(s, receive))
            continue;
        // A symbol with no multiplexer for this frame is passed over, so a later and less specific
        // symbol of the bucket can still take it. The outputs are written only on success, and the
        // multiplexer is then not null.
        if (TMultiplexer *m = s->GetRightMultiplexer(msg)) {
            *symbol = s;
            *mux = m;
            return true;
        }
    }
    return false;
}

bool TSymbols::GetHashedSymbol(const TMsgBuff &msg, bool receive, TSymbol **symbol, TMultiplexer **mux) const
{
    for (TSymbol *s : m_HashedSymbols[(msg.ID() & m_dwCanIdMask) % 2047]) {
        if (s->IsExtended() != msg.IsExtended() || s->IsFD() != msg.IsFD())
            continue;
        // Here the match of identifier and direction settles the search, even if no multiplexer
        // fits. Callers must be ready for a true result with a null multiplexer.
        if (s->TestCanIdMatch(msg.ID(), msg.IsExtended(), msg.IsFD()) && directionFits(s, receive)) {
            *symbol = s;
            *mux = s->GetRightMultiplexer(msg);
            return true;
        }
    }
    return false;
}

// Linear search in file order for symbols too wide for the buckets; the first match wins.
// GetSymbol comes here only for received frames, so a sent frame gets no symbol from this list.
bool TSymbols::GetIDRangeSymbol(const TMsgBuff &msg, TSymbol **symbol, TMultiplexer **mux) const
{
    for (TSymbol *s : m_IDRangeSymbols)
        if (s->TestCanIdMatch(msg.ID(), msg.IsExtended(), msg.IsFD())) {
            *symbol = s;
            *mux = s->GetRightMultiplexer(msg);
            return true;
        }
    return false;
}

// Both outputs are set on every path: to null on failure, to the first hit otherwise. Only
// extended, non-FD frames try the J1939 buckets, and only when J1939 is enabled here and allowed
// by the caller. When that stage finds nothing, the plain identifier search still runs.
bool TSymbols::GetSymbol(const TMsgBuff &msg, bool receive, bool j1939Allowed, TSymbol **symbol,
                         TMultiplexer **mux) const
{
    *symbol = nullptr;
    *mux = nullptr;
    if (msg.IsExtended() && !msg.IsFD() && m_fJ1939 && j1939Allowed && GetHashedJ1939Symbol(msg, receive, symbol, mux))
        return true;
    if (GetHashedSymbol(msg, receive, symbol, mux))
        return true;
    if (receive && GetIDRangeSymbol(msg, symbol, mux))
        return true;
    *symbol = nullptr;
    *mux = nullptr;
    return false;
}

namespace {

// Works on lists of owners and on lists of raw pointers, because taking the address of *s gives a
// plain pointer for both. Case is ignored, the first of several equal names wins, and the output
// is null when nothing matches.
bool byName(const auto &list, const QString &name, TSymbol **symbol)
{
    for (const auto &s : list)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0) {
            *symbol = &*s;
            return true;
        }
    *symbol = nullptr;
    return false;
}

} // namespace

bool TSymbols::GetSymbolByName(const QString &name, TSymbol **symbol) const
{
    return byName(m_symbols, name, symbol);
}

// The index is zero-based and follows the order of the file; -1 stands for an unknown name.
int TSymbols::GetSymbolIndexByName(const QString &name) const
{
    for (size_t i = 0; i < m_symbols.size(); ++i)
        if (m_symbols[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TSymbols::GetRcvSymbolByName(const QString &name, TSymbol **symbol) const
{
    return byName(m_RcvSymbols, name, symbol);
}

bool TSymbols::GetSendSymbolByName(const QString &name, TSymbol **symbol) const
{
    return byName(m_SendSymbols, name, symbol);
}

void TSymbols::UnregisterAllReceivedSymbols()
{
    // Covers the symbols listed as receiving. The records of a symbol that only sends are not
    // touched.
    for (TSymbol *s : m_RcvSymbols)
        s->UnregisterAllReceivedMultiplexer();
}

void TSymbols::UnregisterReceivedMultiplexer(TReceivedMultiplexer *record)
{
    // The record leads through its multiplexer to the symbol that keeps it. If any link of this
    // chain is null, nothing happens.
    if (record && record->Multiplexer() && record->Multiplexer()->Symbol())
        record->Multiplexer()->Symbol()->UnregisterReceivedMultiplexer(record);
}

const TMsgBuff *TSymbols::GetMessageKey(uint16_t keyCode) const
{
    // The codes 113 to 123 are the Windows virtual-key codes of F2 to F12; subtracting 111 gives
    // slots 2 to 12. Other keys and slots without a message give null. The collection keeps
    // ownership of the returned message.
    return keyCode >= 113 && keyCode <= 123 ? m_MsgKeys[size_t(keyCode - 111)].get() : nullptr;
}

QString TSymbols::GetMacroKey(uint16_t keyCode) const
{
    return keyCode >= 113 && keyCode <= 123 ? m_MacroKeys[size_t(keyCode - 111)] : QString();
}

int TSymbols::GetMaxSymbolNameLength() const
{
    // Starting from 0 makes a collection without symbols give 0. The length counts UTF-16 units,
    // not pixels or visible characters.
    int n = 0;
    for (const auto &s : m_symbols)
        n = std::max(n, int(s->Name().size()));
    return n;
}

int TSymbols::GetMaxMuxTextWithSymbolLength() const
{
    int n = 0;
    for (const auto &s : m_symbols)
        for (const auto &m : s->Multiplexers())
            n = std::max(n, int(m->MuxTextWithSymbol().size()));
    return n;
}

int TSymbols::GetMaxQualifiedNamesLength() const
{
    int n = 0;
    for (const auto &s : m_symbols)
        for (const auto &m : s->Multiplexers())
            n = std::max(n, int(m->QualifiedNameNoEmpty().size()));
    return n;
}

QString TSymbols::FormatVersionStr() const
{
    // Major version in the high byte, minor in the low byte, both printed as decimal: 0x0602 gives
    // 6.2 and 0x060A gives 6.10.
    return QStringLiteral("%1.%2").arg(m_wFormatVersion >> 8).arg(m_wFormatVersion & 0xFF);
}

// Rebuilds the letter, the precision and the combined text together so that they agree. Decimal
// places from the file win over the application's: the fixed format with 2 places gives "%.2f".
void TSymbols::formFloatFormat()
{
    if (!m_fCustomDecimalPlaces || m_nDecimalPlaces < 0) {
        m_chFloatKind = kindOf(m_FloatFormat);
        m_nFloatPrecision = g_appDecimalPlaces;
    } else {
        m_chFloatKind = kindOf(m_FloatFormat);
        m_nFloatPrecision = m_nDecimalPlaces;
    }
    m_strFloatFmt = QStringLiteral("%.%1%2").arg(m_nFloatPrecision).arg(QLatin1Char(m_chFloatKind));
}

void TSymbols::SetFloatFormat(VtFloatFormat v)
{
    if (m_fCustomDecimalPlaces)
        return;
    m_FloatFormat = v;
    // This reads the application's decimal places again and so replaces a precision set by
    // SetDecimalPlaces. To change both, set the format first and the places second.
    formFloatFormat();
}

void TSymbols::SetDecimalPlaces(int v)
{
    if (m_fCustomDecimalPlaces)
        return;
    m_nFloatPrecision = v;
    m_strFloatFmt = QStringLiteral("%.%1%2").arg(v).arg(QLatin1Char(m_chFloatKind));
}

QString TSymbols::SymbolText(TSymbol *symbol, TMultiplexer *mux)
{
    // The multiplexer text already includes the symbol, so the bare name is used only when there
    // is no multiplexer. With neither, the text is empty.
    return mux ? mux->MuxTextWithSymbol() : symbol ? symbol->Name() : QString();
}

bool TSymbols::VariableValue(TMultiplexer *mux, const QString &name, const TMsgBuff &msg, double &value)
{
    TVariable *v = nullptr;
    if (!mux || !mux->Variables().GetVariableByName(name, &v))
        return false;
    // The result of the lambda passes through WithFrameData, which supplies the frame's bytes as a
    // data buffer. On an unknown name or a null multiplexer the output keeps its old value.
    value = WithFrameData(msg, [v](const TDataBuff &data) { return v->GetValueFromData(data); });
    return true;
}

bool TSymbols::VariableText(TMultiplexer *mux, const QString &name, const TMsgBuff &msg, QString &text)
{
    TVariable *v = nullptr;
    if (!mux || !mux->Variables().GetVariableByName(name, &v))
        return false;
    // Default-constructed settings are used here and in SetVariableText, not the application's
    // own, so reading and writing a value as text follow the same settings.
    static const TFormatSettings kDefault;
    text = WithFrameData(msg, [v](const TDataBuff &data) { return v->GetStringValueFromData(data, kDefault, true); });
    return true;
}

QStringList TSymbols::VariableValueTexts(TMultiplexer *mux, const TMsgBuff &msg, bool markedOnly, bool aligned,
                                         bool qualified, QChar decimal)
{
    QStringList texts;
    if (!mux)
        return texts;
    TFormatSettings settings;
    settings.DecimalSeparator = decimal;
    WithFrameData(msg, [&](const TDataBuff &data) {
        for (int i = 0; i < mux->Variables().Count(); ++i) {
            const TVariable *v = mux->Variables().Item(i);
            // With markedOnly set, only traced variables are listed; the texts keep the order of
            // the multiplexer's variables.
            if (!markedOnly || v->IsTraced())
                texts << v->GetValueText(data, settings, aligned, qualified);
        }
        // WithFrameData hands back what the lambda returns; the 0 is only a filler, as the texts
        // are collected through the captured list.
        return 0;
    });
    return texts;
}

QString TSymbols::QualifiedName(TMultiplexer *mux) { return mux ? mux->QualifiedNameNoEmpty() : QString(); }

bool TSymbols::DataCellLines(TReceivedMultiplexer *rcvMux, TMultiplexer *mux, const TMsgBuff &msg, int firstLine,
                             int lineCount, bool expanded, QString &names, QString &values)
{
    // The grid's cell text buffer: 16384 characters per column.
    constexpr int kCap = 16384;
    // One extra element leaves room for the terminating zero. The buffers start zeroed, so with
    // neither a record nor a multiplexer both texts come out empty and the result is false.
    std::vector<char16_t> n(kCap + 1), v(kCap + 1);
    // A received record takes precedence and supplies its own data; the message is used only when
    // there is just a multiplexer.
    if (rcvMux)
        rcvMux->GetAllRcvDataTextColumn(n.data(), kCap, v.data(), kCap, firstLine, lineCount, false, expanded);
    else if (mux)
        WithFrameData(msg, [&](const TDataBuff &data) {
            mux->GetAllDataText(n.data(), kCap, v.data(), kCap, data, firstLine, lineCount, expanded);
            return 0;
        });
    names = QString::fromUtf16(n.data());
    values = QString::fromUtf16(v.data());
    return !names.isEmpty();
}

QString TSymbols::SymbolHint(TSymbol *symbol, TMultiplexer *mux)
{
    QString text = symbol ? symbol->Comment() : QString();
    // The multiplexer's comment is added only when it has a multiplexer value, that is, a length
    // above 0.
    if (mux && mux->Length() > 0 && !mux->Comment().isEmpty())
        text += QStringLiteral("\r\n") + mux->Comment();
    return text;
}

namespace {

// The variable a line of a data cell shows: a collapsed row shows the
// standard variable (or the first visible one), an expanded one its visible
// variables in order.
const TVariable *variableOfLine(TMultiplexer *mux, int visibleIndex, bool canExpand)
{
    if (!mux)
        return nullptr;
    // A negative index stands for the collapsed row.
    if (visibleIndex < 0)
        return canExpand ? mux->StandardVariable() : mux->GetFirstVisibleVariable();
    int seen = 0;
    for (int i = 0; i < mux->Variables().Count(); ++i) {
        const TVariable *v = mux->Variables().Item(i);
        // The counter moves only for visible variables, because the display mode is tested first.
        // With A visible, B hidden and C visible, index 1 gives C. An index past the last visible
        // variable gives null.
        if (v->DisplayMode() != vtDisplayOff && seen++ == visibleIndex)
            return v;
    }
    return nullptr;
}

} // namespace

QString TSymbols::VariableHint(TMultiplexer *mux, int visibleIndex, bool canExpand, bool overValue,
                               const TMsgBuff &msg)
{
    const TVariable *var = variableOfLine(mux, visibleIndex, canExpand);
    if (!var)
        return {};
    // Over the value only the comment of the current enum entry is of use, so a variable without a
    // value table gives no hint there. Over the name, the long name replaces the short one if
    // there is one, and the comment follows on its own line.
    if (overValue)
        return var->Enum() ? WithFrameData(msg, [var](const TDataBuff &data) { return var->GetEnumComment(data); })
                           : QString();
    QString text = var->LongName().isEmpty() ? var->Name() : var->LongName();
    if (!var->Comment().isEmpty())
        text += QStringLiteral("\r\n") + var->Comment();
    return text;
}

QString TSymbols::VariableQualifiedName(TMultiplexer *mux, int visibleIndex, bool canExpand)
{
    const TVariable *var = variableOfLine(mux, visibleIndex, canExpand);
    return var ? var->GetQualifiedName() : QString();
}

namespace {

// Runs an encoder on the row's data as whole message data and copies the
// bytes back when it succeeded.
template <class F>
bool encodeInto(TMsgBuff &msg, F &&encode)
{
    // The encoder works on a copy, so if it fails halfway the message keeps its old bytes.
    TDynamicDataBuff data(msg.DataLength());
    std::copy_n(msg.GetDataPointer(), msg.DataLength(), data.GetDataPointer());
    data.ParentIsMsg = true;
    if (!encode(static_cast<TDataBuff &>(data)))
        return false;
    msg.SetData(data.GetDataPointer(), msg.DataLength());
    return true;
}

} // namespace

bool TSymbols::SetVariableValue(TMultiplexer *mux, const QString &name, TMsgBuff &msg, double value)
{
    TVariable *v = nullptr;
    if (!mux || !mux->Variables().GetVariableByName(name, &v))
        return false;
    // A false result can mean an unknown name or a value that the encoder refused; the message is
    // unchanged in both cases.
    return encodeInto(msg, [&](TDataBuff &data) { return v->DoubleToData(value, data); });
}

bool TSymbols::SetVariableText(TMultiplexer *mux, const QString &name, TMsgBuff &msg, const QString &text)
{
    TVariable *v = nullptr;
    if (!mux || !mux->Variables().GetVariableByName(name, &v))
        return false;
    static const TFormatSettings kDefault;
    return encodeInto(msg, [&](TDataBuff &data) {
        TParseErrorInfo err;
        return v->StringToData(text, data, err, kDefault, true);
    });
}

// Builds a message from text parameters: the symbol name at index first, the multiplexer name
// next, then either RTR or the data bytes. An unknown symbol leaves msg as it was, but later
// errors return after msg has been reset and partly filled, so callers must not use it when the
// result is false.
bool TSymbols::GetSymMessage(const std::vector<TParam> &params, int first, TMsgBuff &msg, int direction,
                             bool motorolaValues, TParseErrorInfo &err) const
{
    // An index outside the list gives null, so a missing parameter is reported at position 0 with
    // length 0 instead of being read out of bounds.
    auto param = [&](int i) -> const TParam * { return i >= 0 && i < int(params.size()) ? &params[size_t(i)] : nullptr; };
    const TParam *symParam = param(first);
    TSymbol *symbol = nullptr;
    // Direction 1 searches the sending symbols, any other value the receiving ones. Only the first
    // 32 characters of the parameter are compared.
    if (!symParam || !(direction == 1 ? GetSendSymbolByName(symParam->text.left(32), &symbol)
                                      : GetRcvSymbolByName(symParam->text.left(32), &symbol))) {
        TextDoc::InitParseErrorInfo(err, 240, symParam ? symParam->pos : 0, symParam ? symParam->length : 0);
        err.text = ZentGetResourceString(Symbols_ErrSymbolNotFound);
        return false;
    }
    msg = TMsgBuff();
    msg.SetIsExtended(symbol->IsExtended());
    msg.SetIsFD(symbol->IsFD());
    msg.SetIsBRS(symbol->IsBRS());
    // For a symbol that covers a range, the message gets the lowest identifier.
    msg.SetID(symbol->CanId());
    const TParam *muxParam = param(first + 1);
    TMultiplexer *mux = nullptr;
    if (!muxParam || !symbol->Multiplexers().GetMultiplexerByName(muxParam->text, &mux)) {
        TextDoc::InitParseErrorInfo(err, 241, muxParam ? muxParam->pos : 0, muxParam ? muxParam->length : 0);
        err.text = ZentGetResourceString(Symbols_ErrMultiplexerNotFound);
        return false;
    }
    // The multiplexer fixes the data length, so the length must be set before the bytes are
    // written. Surplus parameters are ignored further down.
    msg.SetDataLength(mux->DefaultXmtDataLength());
    const TParam *third = param(first + 2);
    // A remote request ends here with zeroed bytes: no data parameters are read and no multiplexer
    // value is written.
    if (third && third->text.compare(QLatin1String("RTR"), Qt::CaseInsensitive) == 0) {
        for (int i = 0; i < msg.DataLength(); ++i)
            msg.SetData8(i, 0);
        msg.SetIsRTR(true);
        return true;
    }
    std::vector<const TParam *> bytes;
    for (int i = first + 2; i < int(params.size()) && bytes.size() < 73; ++i)
        if (!params[size_t(i)].text.isEmpty())
            bytes.push_back(&params[size_t(i)]);
    if (bytes.empty()) {
        TextDoc::InitParseErrorInfo(err, 201, muxParam->pos + muxParam->length, 0);
        return false;
    }
    // The data bytes as numbers, in the order of the Motorola-values flag.
    const int n = std::min<int>(int(bytes.size()), msg.DataLength());
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        QString t = bytes[size_t(i)]->text;
        // A trailing lower-case h means hexadecimal: 1Fh is 31. Otherwise the prefix decides, as
        // in C: 0x1F is 31, 31 is decimal, and 010 is octal and gives 8.
        uint v = t.endsWith(QLatin1Char('h')) ? t.chopped(1).toUInt(&ok, 16) : t.toUInt(&ok, 0);
        if (!ok || v > 255) {
            TextDoc::InitParseErrorInfo(err, 222, bytes[size_t(i)]->pos, bytes[size_t(i)]->length);
            err.text = ZentGetResourceString(Symbols_ErrBadValueLength);
            return false;
        }
        msg.SetData8(i, uint8_t(v));
        (void)motorolaValues;
    }
    // The multiplexer's own value overrides what the user typed in its bits, since the frame would
    // otherwise belong to another multiplexer. With mask 0xFF, multiplexer data 0x05 and a typed
    // first byte 0x10, byte 0 becomes 0x05 and the others stay. Only the first eight bytes can
    // change, and none beyond the data length.
    if (mux->Length() > 0) {
        const uint64_t mask = symbol->MuxMask().GetData64();
        uint64_t data = msg.GetData64();
        data = (data & ~mask) | (mux->MuxData().GetData64() & mask);
        for (int i = 0; i < std::min<int>(8, msg.DataLength()); ++i)
            msg.SetData8(i, uint8_t(data >> (8 * i)));
    }
    return true;
}

// ---- reading the symbols library ----

namespace {

TEnumDesc enumDescOf(IEnum *e)
{
    TEnumDesc d;
    d.name = e->GetName();
    d.description = e->GetComment();
    const int n = e->GetCount();
    // The library's collections count from 1, so the loop includes n.
    for (int i = 1; i <= n; ++i) {
        int32_t lo = 0, hi = 0;
        e->GetRange(i, lo, hi);
        d.entries.push_back({lo, hi, e->GetTextAt(i), e->GetValueComment(i)});
    }
    return d;
}

} // namespace

// Copies everything the constructor needs into plain values, so building the collection makes no
// calls to the library interface. Null items are skipped, which means that positions in the
// description can differ from the library's.
TSymbolFileDesc TSymbols::DescOf(ISymbols *lib)
{
    TSymbolFileDesc d;
    d.title = lib->GetTitle();
    d.comment = lib->GetComment();
    d.formatVersion = uint16_t(lib->GetFormatVersion());
    d.uniqueVariables = lib->GetUniqueVariables();
    d.decimalPlaces = lib->GetFloatDecimalPlaces();
    d.canIdMask = uint32_t(lib->GetCANIdMask());
    d.formatVersion = uint16_t(lib->GetFormatVersion());
    // Signals are asked for only from major version 6 on. For older files the pointer stays null,
    // and both signal passes below are skipped.
    ComPtr<ISignals> sigList = (d.formatVersion >> 8) >= 6 ? lib->GetSignals() : nullptr;
    if (sigList)
        for (int i = 1, n = sigList->GetCount(); i <= n; ++i)
            if (ComPtr<ISignal> s = sigList->GetItem(Variant(int32_t(i))))
                d.signalNames.append(s->GetName());
    if (ComPtr<IEnums> enums = lib->GetEnums())
        for (int i = 1, n = enums->GetCount(); i <= n; ++i)
            if (ComPtr<IEnum> e = enums->GetItem(Variant(int32_t(i))))
                d.enums.push_back(enumDescOf(e.get()));
    for (int i = 1, n = lib->GetSymbolCount(); i <= n; ++i)
        if (ComPtr<ISymbol> s = lib->GetSymbol(i))
            d.symbols.push_back(TSymbol::DescOf(s.get()));
    if (ComPtr<IVariables> vv = lib->GetVirtualVariables())
        for (int i = 1, n = vv->GetCount(); i <= n; ++i)
            if (ComPtr<IVariable> v = vv->GetItem(Variant(int32_t(i))))
                d.virtualVariables.push_back(TVariable::DescOf(v.get()));
    // A second pass fetches each signal by its name and stores the full description. Signals that
    // a multiplexer places are included here too; the constructor sorts them out.
    if (sigList)
        for (const QString &name : d.signalNames)
            if (ComPtr<ISignal> s = sigList->GetItem(Variant(name)))
                d.standAloneSignals.push_back(TVariable::DescOf(s.get()));
    for (int k = 2; k <= 12; ++k) {
        // The locals start at 0, so the key fields hold zeros where the library reports no message
        // and leaves them alone.
        int32_t id = 0, dlc = 0, type = 0, lo = 0, hi = 0;
        TMessageKeyDesc &key = d.messageKeys[size_t(k)];
        key.defined = lib->GetMessageKey(k, id, dlc, type, lo, hi);
        key.id = uint32_t(id);
        key.dlc = uint16_t(dlc);
        key.msgType = uint8_t(type);
        // The interface delivers signed numbers; the cast keeps the bits, so -1 becomes
        // 0xFFFFFFFF.
        key.dataLo = uint32_t(lo);
        key.dataHi = uint32_t(hi);
        // A macro is read only for a key without a message, which matches the precedence in the
        // constructor.
        if (!key.defined)
            d.macroKeys[size_t(k)] = lib->GetMacroKey(k);
    }
    return d;
}
