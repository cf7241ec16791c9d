/*
 * Turns one element and a column kind into the text a list cell shows. CellText looks at the row's
 * kind first: enums and keys are answered straight from the column kind, while the others go
 * through a per-kind table that turns the column into a numeric property tag, and a switch on that
 * tag reads the property. Signals and message signals are renumbered to the variable tags, so one
 * routine words what they share with variables. Reading is not free of effects, since display mode
 * 1 of a multiplexer becomes 2 in the model.
 */
#include "symedit/ui/ElementCellTexts.h"

#include "common/ZentResourceStrings.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/CustomSignal.h"
#include "symedit/ui/PropertyTags.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/views/core/NodeData.h"

#include <QHash>

#include <limits>

namespace symedit {

namespace {

using Tag = QHash<int, int>;

// Gives the column-to-tag table of a row kind. The same column can have different tags, so ctName
// is 4 for a symbol, 16 for a multiplexer and 28 for a variable. The tables are function statics,
// so the returned reference stays valid; a kind without a table gets the empty one, and the lookup
// then yields -1.
const QHash<int, int> &tagTable(TNodeKind kind)
{
    static const Tag symbol = {
        {ctName, 4}, {ctCANIdHex, 5}, {ctCANId, 120}, {ctCANIdHiHex, 6}, {ctCANIdHi, 121}, {ctDirection, 8},
        {ctType, 7}, {ctDataLen, 10}, {ctValidForAllDataLen, 101}, {ctDisplayMode, 9}, {ctPause, 11}, {ctTrace, 12},
        {ctPeriod, 13}, {ctTimeout, 14}, {ctMinInterval, 142}, {ctColor, 141}, {ctMuxCnt, 65}, {ctVarCnt, 66},
        {ctPriority, 102}, {ctPGN, 122}, {ctPGNHex, 103}, {ctSourceAddress, 125}, {ctSourceAddressHex, 106},
        {ctDestAddress, 126}, {ctDestAddressHex, 107}, {ctMultiPacket, 130}, {ctIgnoreSource, 131},
        {ctIgnoreDestination, 132}, {ctIgnorePriority, 133}, {ctBitrateSwitch, 134}};
    static const Tag mux = {{ctMuxVal, 21}, {ctName, 16}, {ctDataLen, 20}, {ctBitStart, 17}, {ctBitLength, 18},
                            {ctDataFormat, 26}, {ctDisplayMode, 19}, {ctValidForAllDataLen, 201}, {ctPause, 22},
                            {ctTrace, 23}, {ctPeriod, 24}, {ctTimeout, 25}, {ctMinInterval, 251}, {ctColor, 261},
                            {ctVarCnt, 67}, {ctLongName, 111}};
    static const Tag variable = {{ctName, 28}, {ctUnit, 29}, {ctDataType, 30}, {ctFactor, 32}, {ctOffset, 33},
                                 {ctBitStart, 35}, {ctBitLength, 36}, {ctDataFormat, 37}, {ctDisplayMode, 39},
                                 {ctSPN, 113}, {ctLongName, 112}, {ctOutputFrmt, 38}, {ctMin, 40}, {ctMax, 41},
                                 {ctDefValue, 43}, {ctEnum, 44}, {ctTrace, 45}, {ctStandard, 46}};
    // A virtual variable has a variable's columns except start, length and byte format. The table
    // is copied from the variable one, which must therefore stay declared before it. A column
    // added there appears here too unless it is removed.
    static const Tag virtualVar = [] {
        Tag t = variable;
        t.remove(ctBitStart);
        t.remove(ctBitLength);
        t.remove(ctDataFormat);
        return t;
    }();
    static const Tag signal = {{ctName, 300}, {ctUnit, 301}, {ctDataType, 302}, {ctFactor, 303}, {ctOffset, 304},
                               {ctBitLength, 305}, {ctDataFormat, 306}, {ctSPN, 115}, {ctLongName, 114},
                               {ctOutputFrmt, 308}, {ctMin, 309}, {ctMax, 310}, {ctDefValue, 312}, {ctEnum, 313},
                               {ctTrace, 314}};
    // Start bit, default value and output format have tags of their own, 320, 321 and 323, because
    // CellText reads them from the message signal and not from the signal behind it. The value -2
    // marks a column that shows "-", while -1 leaves the cell empty.
    static const Tag msgSignal = {{ctName, 300}, {ctUnit, 301}, {ctDataType, 302}, {ctFactor, 303}, {ctOffset, 304},
                                  {ctBitStart, 320}, {ctBitLength, 305}, {ctDataFormat, 306}, {ctDisplayMode, -2},
                                  {ctSPN, 115}, {ctLongName, 114}, {ctOutputFrmt, 323}, {ctMin, 309}, {ctMax, 310},
                                  {ctDefValue, 321}, {ctEnum, 313}, {ctTrace, 314}, {ctStandard, -2}};
    static const Tag none;
    switch (kind) {
    case nkSymbol: return symbol;
    case nkMux: return mux;
    case nkVariable: return variable;
    case nkVirtualVar: return virtualVar;
    case nkSignal: return signal;
    case nkMsgSignal: return msgSignal;
    default: return none;
    }
}

QString dash() { return QStringLiteral("-"); }
QString modeText(int mode)
{
    return mode == 0 ? ZentGetResourceString(Doc_Off) : mode == 2 ? ZentGetResourceString(Doc_OnStandard) : QString();
}
QString colorText(int color)
{
    // 0xFEFEFE stands for no colour of its own. Other values are padded to six hex digits in
    // capitals, so 255 gives "0000FF".
    return color == 0xFEFEFE ? ZentGetResourceString(Doc_Automatic)
                             : QStringLiteral("%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
}
QString outFormatText(int t, int f)
{
    // These types have no number format, so the answer is "-" before f is looked at. For the rest
    // f is a position in the list below: 1 gives the hexadecimal text, and a value outside 0 to 2
    // an empty one.
    if (t == dtBit || t == dtString || t == dtRaw)
        return dash();
    const TResStringRec *recs[] = {&Doc_Decimal, &Doc_Hexadecimal, &Doc_Binary};
    return f >= 0 && f <= 2 ? ZentGetResourceString(*recs[f]) : QString();
}

// Two switches in turn: the first serves properties of symbols in general, the second those of
// symbols of type stJ1939PG. A tag that neither knows ends as "-" for other symbols and as an
// empty text for a J1939 one.
QString symbolText(TSymbol &s, int tag)
{
    const bool j1939 = s.SymbolType() == stJ1939PG;
    TMultiplexor *first = s.Multiplexors().Count() ? s.Multiplexors().GetMultiplexor(0) : nullptr;
    // A symbol that is not multiplexed keeps its display mode, pause, trace and colour in its
    // first multiplexor, so they can be shown in the symbol's own row. A multiplexed symbol has a
    // value per multiplexer and no single answer. The test on first also guards the reads below
    // when the count is 0.
    const bool single = first && !s.IsMuxSymbol();
    switch (tag) {
    case 4: return s.Name();
    case 5: return s.CANIdAsHex();
    case 6: return s.Direction() == dirReceive ? s.CANIdHiAsHex() : dash();
    case 7: return s.SymbolTypeStr();
    case 8: return s.DirectionStr();
    case 9:
        if (!single)
            return dash();
        // The stored mode is changed, not just its wording, since modeText has no text for 1.
        // Painting or sorting the list is enough to trigger it.
        if (first->DisplayMode() == 1)
            first->SetDisplayMode(2);
        return modeText(first->DisplayMode());
    case 10: return s.DataLength() < 0 ? dash() : QString::number(s.DataLength());
    case 11: return single ? BoolText(first->IsPaused()) : dash();
    case 12: return single ? BoolText(first->IsTraced()) : dash();
    // A period applies to sending, a timeout and a minimum interval to receiving, so a symbol with
    // both directions can show all three. A negative number gives "-" as well, while 0 is printed.
    case 13: return s.Direction() == dirReceive || s.SendPeriod() < 0 ? dash() : QString::number(s.SendPeriod());
    case 14: return s.Direction() == dirSend || s.Timeout() < 0 ? dash() : QString::number(s.Timeout());
    case 142: return s.Direction() == dirSend || s.MinInterval() < 0 ? dash() : QString::number(s.MinInterval());
    case 65: return QString::number(s.IsMuxSymbol() ? s.Multiplexors().Count() : 0);
    case 66: {
        // Variables and signals are added up over the multiplexors: two of them with 3 variables
        // and 1 signal each give 8.
        int n = 0;
        for (const auto &m : s.Multiplexors())
            n += m->Variables().Count() + m->Signals().Count();
        return QString::number(n);
    }
    case 101: return s.IsAnyChildMuxDefined() ? dash() : BoolText(s.IsValidAllDataLength());
    case 120: return QString::number(s.CANIdAsInt());
    case 121: return QString::number(s.CANIdHiAsInt());
    case 134: return s.IsFD() ? BoolText(s.BRS()) : dash();
    case 141: return single ? colorText(first->Color()) : QString();
    default: break;
    }
    if (!j1939)
        return dash();
    const int sa = SymbolToSourceAddress(s);
    const int da = SymbolToDestinationAddress(s);
    // The second lowest byte of the PGN is the PDU format, and from 240 up a J1939 message has no
    // destination address. PGN 65262 is 0xFEEE, its format is 254, so tag 132 shows "-"; 61184 is
    // 0xEF00, its format is 239, and the flag is shown.
    const bool broadcast = ((SymbolToPGN(s) >> 8) & 0xFF) >= 240;
    // 254 and 255 are special J1939 addresses and are not printed as numbers; 255 is blank as a
    // source. Other addresses get two hex digits and an "h", so 10 gives "0Ah", or plain decimal,
    // "10".
    auto address = [](int a, bool hex, bool destination) {
        if (a == 254)
            return QStringLiteral("Null");
        if (a == 255)
            return destination ? QStringLiteral("Global") : QString();
        return hex ? QString::number(a, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h') : QString::number(a);
    };
    switch (tag) {
    case 102: return QString::number(SymbolToPriority(s));
    case 103: return QString::number(SymbolToPGN(s), 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char('h');
    case 122: return QString::number(SymbolToPGN(s));
    case 106: return address(sa, true, false);
    case 125: return address(sa, false, false);
    case 107: return address(da, true, true);
    case 126: return address(da, false, true);
    case 130: return BoolText(s.Multipacket());
    case 131: return BoolText(s.IsValidAllSourceAddresses());
    case 132: return broadcast ? dash() : BoolText(s.IsValidAllDestinationAddresses());
    case 133: return BoolText(s.IsValidAllPriorities());
    default: return QString();
    }
}

QString muxText(TMultiplexor &m, int tag)
{
    const TSymbol *s = m.ParentSymbol();
    // Without a parent symbol the direction counts as both, so period, timeout and minimum
    // interval are all shown.
    const int dir = s ? s->Direction() : dirBoth;
    switch (tag) {
    case 16: return m.Name();
    case 17: return m.MuxLength() < 1 ? dash() : QString::number(m.MuxStart());
    case 18: return QString::number(m.MuxLength());
    case 19:
        if (m.DisplayMode() == 1)
            m.SetDisplayMode(2);
        return modeText(m.DisplayMode());
    case 20: return m.DataLength() < 0 ? dash() : QString::number(m.DataLength());
    case 21: return m.MuxValue();
    case 22: return BoolText(m.IsPaused());
    case 23: return BoolText(m.IsTraced());
    case 24: return dir == dirReceive ? dash() : QString::number(m.SendPeriod());
    case 25: return dir == dirSend ? dash() : QString::number(m.Timeout());
    case 251: return dir == dirSend ? dash() : QString::number(m.MinInterval());
    case 26: return m.IsMotorola() ? QStringLiteral("Motorola") : QStringLiteral("Intel");
    case 67: return QString::number(m.Variables().Count() + m.Signals().Count());
    case 111: return m.LongName();
    case 201: return BoolText(m.IsValidAllDataLength());
    case 261: return colorText(m.Color());
    default: return QString();
    }
}

// Variable tags 28..49, 112, 113; signal tags 300..317, 114, 115 are mapped to the variable ones.
QString valueText(const TCustomSignal &v, int tag, bool isVirtual, const TAppSymbols *root)
{
    const int t = v.DataType();
    // Limits are left out for values longer than 64 bits: a length of 64 still prints Min and Max,
    // 65 gives "-". Virtual variables are exempt, as they have no length column.
    const bool wide = !isVirtual && v.BitLength() > 64;
    // Fifteen significant digits give a decimal number back as it was typed: 0.1 prints as "0.1",
    // where 17 digits would show 0.10000000000000001.
    auto num = [](double d) { return QString::number(d, 'g', 15); };
    switch (tag) {
    case 28: return v.Name();
    case 29: return v.Unit_();
    case 30: return DataTypeText(t); // the pick list's words, in the window's language
    case 32:
    case 33:
        if (t == dtBit || t == dtChar || t == dtString || t == dtEnum || t == dtRaw)
            return dash();
        return num(tag == 32 ? v.Factor() : v.Offset());
    case 36: return QString::number(v.BitLength());
    case 37: return t == dtRaw ? dash() : (v.IsMotorola() ? QStringLiteral("Motorola") : QStringLiteral("Intel"));
    case 38: return outFormatText(t, v.OutputFormat());
    case 40:
    case 41:
        if (t == dtRaw || t == dtString || wide)
            return dash();
        return num(tag == 40 ? v.Min() : v.Max());
    case 43: return t == dtRaw ? dash() : v.DefaultValue();
    case 44: return t == dtString || t == dtRaw ? dash() : v.EnumName();
    case 112: return v.LongName();
    // The SPN is hidden when the owning file is known and has J1939 support off; with a null root
    // it is shown.
    case 113: return root && !root->J1939Support() ? dash() : v.SPN();
    case 45: return t == dtRaw ? dash() : BoolText(v.IsTraced());
    default: return QString();
    }
}

// valueText knows the variable numbering, so 310 becomes 41 and 114 becomes 112. A tag missing
// here, such as 320, gives -1, which valueText answers with an empty text; the tags special to
// message signals must therefore be handled before this call.
int signalToVariableTag(int tag)
{
    static const QHash<int, int> map = {{300, 28}, {301, 29}, {302, 30}, {303, 32}, {304, 33}, {305, 36},
                                        {306, 37}, {308, 38}, {309, 40}, {310, 41}, {312, 43}, {313, 44},
                                        {314, 45}, {114, 112}, {115, 113}};
    return map.value(tag, -1);
}

QString enumText(const TEnum &e, TElementListColumnType column)
{
    switch (column) {
    case ctName: return e.Name();
    case ctOrdinalCnt: return QString::number(e.Count());
    case ctMinOrdinal:
    case ctMaxOrdinal: {
        const TAppSymbols *root = FindAppSymbols(&e);
        // The upper bound of an entry counts only in kFormat60 files; otherwise the lower one
        // serves both columns. Entries 1 to 3 and 7 to 9 give 1 and 9 with ranges, 1 and 7
        // without.
        const bool ranges = root && root->FormatVersionAsInt() == kFormat60;
        std::int32_t low = std::numeric_limits<std::int32_t>::max();
        std::int32_t high = 0;
        for (int i = 0; i < e.Count(); ++i) {
            low = std::min(low, e.GetOrdinalMin(i));
            high = std::max(high, ranges ? e.GetOrdinalMax(i) : e.GetOrdinalMin(i));
        }
        return QString::number(column == ctMinOrdinal ? low : high);
    }
    default: return QString();
    }
}

QString keyText(const TTreeNodeData &row, TElementListColumnType column)
{
    if (row.Kind() == nkMacroKey) {
        const TMacroKey *k = row._ObjectAsMacroKey();
        return column == ctFunctionKey ? k->Key_() : column == ctFileName ? k->Macro() : QString();
    }
    const TMessageKey *k = row._ObjectAsMsgKey();
    const int dlc = k->CANMsg().DLC;
    const bool rtr = k->IsRTR();
    const bool ext = k->IsExtended();
    switch (column) {
    case ctFunctionKey: return k->Key_();
    case ctCANIdHex: return k->CANId_() + (k->UsedSymbol() ? QStringLiteral(" (%1)").arg(k->UsedSymbolName()) : QString());
    case ctDataLen: return QString::number(dlc);
    case ctData: {
        // A remote request carries no data bytes, so the cell stays empty even if the DLC, which
        // ctDataLen still shows, is above 0.
        if (rtr)
            return QString();
        QString text;
        for (int i = 0; i < dlc; ++i)
            text += k->DataText(i) + QLatin1Char(' ');
        return text;
    }
    case ctType:
        if (ext && !rtr)
            return QStringLiteral("Extended Frame");
        if (rtr)
            return ext ? QStringLiteral("Extended Frame / Remote Request")
                              : QStringLiteral("Standard Frame / Remote Request");
        return QStringLiteral("Standard Frame");
    default: return QString();
    }
}

} // namespace

// The words are fixed and not translated: the list's check box editor compares the cell text with
// exactly "True".
QString BoolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

int CellTagOf(TNodeKind rowKind, TElementListColumnType column) { return tagTable(rowKind).value(column, -1); }

QString CellText(const TTreeNodeData &row, TElementListColumnType column)
{
    if (!row._Object())
        return QString();
    const TNodeKind kind = row.Kind();
    // Enums and keys must branch off before the tag lookup. They have no table, so the lookup
    // would give -1 and an empty cell.
    if (kind == nkEnum)
        return enumText(*row._ObjectAsEnum(), column);
    if (kind == nkMsgKey || kind == nkMacroKey)
        return keyText(row, column);
    const int tag = CellTagOf(kind, column);
    if (tag == -2)
        return dash();
    if (tag < 0)
        return QString();
    switch (kind) {
    case nkSymbol: return symbolText(*row._ObjectAsSymbol(), tag);
    case nkMux: return muxText(*row._ObjectAsMultiplexer(), tag);
    case nkVariable:
    case nkVirtualVar: {
        TVariable *v = row._ObjectAsVariable();
        const TAppSymbols *root = FindAppSymbols(v);
        switch (tag) {
        case 35: return QString::number(v->BitStart());
        case 39: return v->DataType() == dtRaw ? dash() : QStringList{ZentGetResourceString(Doc_Off), ZentGetResourceString(Doc_OnlyValue), ZentGetResourceString(Doc_AllStandard)}.value(v->DisplayMode());
        case 46: return v->DataType() == dtRaw ? dash() : BoolText(v->IsStandard());
        default: return valueText(*v, tag, kind == nkVirtualVar, root);
        }
    }
    case nkSignal: {
        const TSignal *s = row._ObjectAsSignal();
        return valueText(*s, signalToVariableTag(tag), false, FindAppSymbols(s));
    }
    case nkMsgSignal: {
        const TMessageSignal *m = row._ObjectAsMessageSignal();
        const TSignal *s = m->Signal();
        // The start bit belongs to the message signal and is shown even if there is no signal
        // behind it. What follows the null check needs the signal.
        if (tag == 320)
            return QString::number(m->BitStart());
        if (!s)
            return QString();
        // The value comes from the message signal, but the data type of its signal decides whether
        // it applies. The output format below works the same way.
        if (tag == 321)
            return s->DataType() == dtRaw ? dash() : m->DefaultValue();
        if (tag == 323)
            return outFormatText(s->DataType(), m->OutputFormat());
        return valueText(*s, signalToVariableTag(tag), false, FindAppSymbols(s));
    }
    default: return QString();
    }
}

} // namespace symedit
