/*
 * Turns trace entries into fixed-width text lines and works out the matching column captions and
 * widths. SetFormat derives widths, blank fillers and type captions from the layout; FormatLine
 * and its append helpers rely on them, so a changed width has to change in the captions, the line
 * and DataAreaStart alike. FormatLine first deals with the entry kinds that have a line shape of
 * their own, then builds data and remote frames field by field in one growing string. The
 * constructor prepares a default layout, so lines can be formed before the first SetFormat call
 * from outside.
 */
#include "veltrix/trace/TraceLineFormatter.h"

#include "veltrix/trace/TraceWndTexts.h"

#include "common/J1939.h"

namespace {

// Eleven characters is the width of the type column. leftJustified pads but does not cut, so a
// longer translated caption would push the later fields to the right.
QString typeCaption(const TResStringRec &r) { return ZentGetResourceString(r).leftJustified(11); }

// Appends `v` in decimal (or upper-case hexadecimal) with at least `digits` digits.
void appendNumber(QString &s, uint64_t v, int digits = 1, int base = 10)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // Digits come out lowest first and are copied back in reverse. 24 places hold the 20 decimal
    // digits of the largest 64-bit value, and the do loop gives zero its one digit. 0x1A in base
    // 16 with three digits becomes 01A.
    char16_t tmp[24];
    int n = 0;
    do {
        tmp[n++] = char16_t(kDigits[v % unsigned(base)]);
        v /= unsigned(base);
    } while (v);
    while (n < digits && n < 24)
        tmp[n++] = u'0';
    while (n)
        s += QChar(tmp[--n]);
}

// Pads the text appended since `from` with blanks to `width` characters.
void padFrom(QString &s, qsizetype from, int width)
{
    // Text that already fills the width stays uncut, so callers pick widths that their longest
    // value fits.
    if (s.size() < from + width)
        s.resize(from + width, QLatin1Char(' '));
}

// At least `digits` digits, the separator before the last `decimals`, cut after `cut`
// characters, right-aligned in `width`. Computed in 64 bits: a 32-bit count of 100 µs
// would wrap after 59.6 hours.
void appendDecimal(QString &s, uint64_t value, int digits, int decimals, int cut, QChar separator, int width)
{
    char16_t d[32];
    int n = 0;
    do {
        d[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value);
    // `digits` has to exceed `decimals`, or a small value would start with the separator: 7 with
    // five digits and four decimals is filled to 00007 and reads 0.0007.
    while (n < digits)
        d[n++] = u'0';
    char16_t text[32];
    int k = 0;
    for (int i = n - 1; i >= 0; --i) {
        if (i == decimals - 1)
            text[k++] = separator.unicode();
        text[k++] = d[i];
    }
    // The cut drops trailing decimals without rounding, so a growing whole part eats into the
    // fraction: 123456789 with four decimals is 12345.6789, and cut at nine characters it reads
    // 12345.678.
    k = std::min(k, cut);
    for (int i = k; i < width; ++i)
        s += QLatin1Char(' ');
    s.append(QStringView(text, k));
}

} // namespace

TTraceLineFormatter::TTraceLineFormatter() { SetFormat(TTraceLineFormat{}); }

void TTraceLineFormatter::SetFormat(const TTraceLineFormat &format)
{
    m_format = format;
    m_typeError = typeCaption(TraceWnd_TypeError);
    m_typeErrorCounter = typeCaption(TraceWnd_TypeErrorCounter);
    m_typeStatus = typeCaption(TraceWnd_TypeStatus);
    m_typeRTR = typeCaption(TraceWnd_TypeRTR);
    m_columns.clear();
    // -1 stands for a column that the layout lacks; the three J1939 indexes keep it unless those
    // columns are added below.
    m_nPGNColumnIndex = m_nSAColumnIndex = m_nDAColumnIndex = m_nDataColumnIndex = -1;

    m_nTimeCharCount = format.timestampFormat == 1 ? std::max(10, format.absoluteTimeChars) : 10;
    const TResStringRec &timeCaption = format.timestampFormat == 1   ? TraceWnd_CaptionTimeAbs
                                       : format.timestampFormat == 2 ? TraceWnd_CaptionTimeDiff
                                                                     : TraceWnd_CaptionTimeRel;
    // Each column starts one character left of its text in the line. With a ten-character time the
    // bus column begins at 11 and the bus number at 12, the identifier column at 16 and the
    // identifier at 17.
    m_columns.push_back({ZentGetResourceString(timeCaption), m_nTimeCharCount + 1});
    m_columns.push_back({ZentGetResourceString(TraceWnd_CaptionBus), 5});
    // The longest 29-bit identifier takes nine decimal digits and an x, or eight hexadecimal
    // digits, so both widths leave two blanks before the next field.
    m_nIDCharCount = format.canIdFormat == 1 ? 12 : 10;
    m_szEmptyIDBuff = QString(m_nIDCharCount, QLatin1Char(' '));
    m_columns.push_back({ZentGetResourceString(format.canIdFormat == 1 ? TraceWnd_CaptionIDDec : TraceWnd_CaptionIDHex),
                         m_nIDCharCount});
    if (format.symbols) {
        // Two blanks follow the longest text, within 11 to 80 characters: a longest text of 5
        // gives 11, one of 20 gives 22, one of 100 gives 80 and is cut in FormatLine.
        int n = format.longestSymbolText + 2;
        if (n <= 10)
            n = 11;
        m_nSymbolCharCount = std::min(n, 80);
        m_szEmptySymbolBuff = QString(m_nSymbolCharCount, QLatin1Char(' '));
        m_columns.push_back({ZentGetResourceString(TraceWnd_CaptionSymbol), m_nSymbolCharCount});
    } else {
        m_nSymbolCharCount = 0;
        m_szEmptySymbolBuff.clear();
    }
    m_columns.push_back({ZentGetResourceString(TraceWnd_CaptionRxTx), 6});
    m_columns.push_back({ZentGetResourceString(TraceWnd_CaptionType), 11});
    if (format.j1939) {
        m_columns.push_back({ZentGetResourceString(TraceWnd_CaptionPriority), 5});
        m_nPGNColumnIndex = int(m_columns.size());
        m_columns.push_back({ZentGetResourceString(TraceWnd_CaptionPGN), format.hexPGNs ? 6 : 7});
        m_nSAColumnIndex = int(m_columns.size());
        m_columns.push_back({ZentGetResourceString(TraceWnd_CaptionSA), format.hexAddresses ? 4 : 5});
        m_nDAColumnIndex = int(m_columns.size());
        m_columns.push_back({ZentGetResourceString(TraceWnd_CaptionDA), format.hexAddresses ? 4 : 5});
        // "%d    " + PGN + two addresses, written for four zeros.
        const int pgn = format.hexPGNs ? 6 : 7, addresses = format.hexAddresses ? 8 : 10;
        m_szJ1939SpacesBuff = QString(5 + pgn + addresses, QLatin1Char(' '));
    } else {
        m_szJ1939SpacesBuff.clear();
    }
    m_columns.push_back({ZentGetResourceString(format.showDLC ? TraceWnd_CaptionDLC : TraceWnd_CaptionLength), 7});
    m_nDataColumnIndex = int(m_columns.size());
    const TResStringRec &dataCaption = format.dataFormat == 1   ? TraceWnd_CaptionDataDec
                                       : format.dataFormat == 2 ? TraceWnd_CaptionDataASCII
                                                                : TraceWnd_CaptionDataHex;
    m_columns.push_back({ZentGetResourceString(dataCaption), 0, true});
}

int TTraceLineFormatter::DataAreaStart() const
{
    // 31 is the sum of the fixed parts: 7 for the bus with its blanks, 6 direction, 11 type, 6
    // length and the blank before the first byte. The J1939 fields add 19 in hexadecimal, one more
    // for decimal PGNs and two for decimal addresses. The default layout gives 10 + 0 + 10 + 31 =
    // 51.
    int f = 31;
    if (m_format.j1939)
        f = 50 + (m_format.hexPGNs ? 0 : 1) + (m_format.hexAddresses ? 0 : 2);
    return m_nIDCharCount + m_nSymbolCharCount + m_nTimeCharCount + f;
}

QString TTraceLineFormatter::TimeText(uint64_t time) const
{
    QString t;
    appendTime(t, time);
    return t;
}

void TTraceLineFormatter::appendTime(QString &s, uint64_t time) const
{
    switch (m_format.timestampFormat) {
    case 1: {
        // Without a conversion function the field is all blanks, which keeps the later columns in
        // place.
        const QString t = (m_format.timestampToString ? m_format.timestampToString(time) : QString())
                              .leftJustified(m_nTimeCharCount);
        s += t.rightJustified(10);
        return;
    }
    case 2:
        if (time == 0)
            s += QLatin1String("         -");
        else
            appendDecimal(s, time / 100, 5, 4, 9, m_format.decimalSeparator, 10);
        return;
    default: {
        // A stamp before the trace start counts as zero; the unsigned subtraction would otherwise
        // wrap to a huge time.
        const uint64_t offset = time >= m_format.traceStart ? time - m_format.traceStart : 0;
        // File versions above 0x0100 show four decimals, older ones three: an offset of 1234567 µs
        // reads 1.2345 or 1.234, both right-aligned in ten characters.
        if (m_format.fileVersion > 0x0100)
            appendDecimal(s, offset / 100, 5, 4, 9, m_format.decimalSeparator, 10);
        else
            appendDecimal(s, offset / 1000, 4, 3, 8, m_format.decimalSeparator, 10);
        return;
    }
    }
}

void TTraceLineFormatter::appendId(QString &s, const TMsgBuff &m) const
{
    const qsizetype from = s.size();
    if (m_format.canIdFormat == 1) {
        appendNumber(s, m.ID());
        // The x tells an extended identifier from a standard one of the same number. A standard
        // one is filled to 4 + 6 = 10 characters, the width of the longest extended one.
        if (m.IsExtended())
            s += QLatin1Char('x');
        else {
            padFrom(s, from, 4);
            s += QLatin1String("      ");
        }
    } else {
        appendNumber(s, m.ID(), m.IsExtended() ? 8 : 3, 16);
        if (!m.IsExtended())
            s += QLatin1String("     ");
    }
    padFrom(s, from, m_nIDCharCount);
}

int TTraceLineFormatter::ShownBytes(int length, int room, int dataFormat, bool &cut)
{
    // The room counts characters: a byte takes three (hexadecimal), four (decimal) or one.
    const int fits = dataFormat == 0 ? room / 3 : dataFormat == 1 ? room / 4 : room;
    cut = length > fits;
    if (!cut)
        return length;
    // The cut mark needs four characters. With room 24 and 64 bytes, hexadecimal fits 8 and shows
    // 7, and ASCII shows 20. A very small or negative room gives 0 rather than a negative count.
    return std::max(0, dataFormat == 2 ? room - 4 : fits - 1);
}

void TTraceLineFormatter::appendData(QString &s, const TMsgBuff &m, int room) const
{
    bool cut = false;
    const int n = ShownBytes(m.DataLength(), room, m_format.dataFormat, cut);
    const uint8_t *d = m.GetDataPointer();
    if (m_format.dataFormat == 2) {
        s += QLatin1Char(' ');
        // One blank leads the whole text here, not each byte. Codes below 32 become dots so that
        // tabs or line breaks cannot disturb the line.
        for (int i = 0; i < n && i < 64; ++i)
            s += d[i] < 32 ? QLatin1Char('.') : QChar(char16_t(d[i]));
    } else {
        static const char kDigits[] = "0123456789ABCDEF";
        for (int i = 0; i < n; ++i) {
            s += QLatin1Char(' ');
            if (m_format.dataFormat == 1)
                appendNumber(s, d[i], 3);
            else {
                s += QLatin1Char(kDigits[d[i] >> 4]);
                s += QLatin1Char(kDigits[d[i] & 15]);
            }
        }
    }
    if (cut)
        s += QLatin1String(" ...");
}

void TTraceLineFormatter::appendJ1939(QString &s, const TLogEntry &e) const
{
    const TMsgBuff &m = *e.MsgBuff();
    // Without a busRunsJ1939 source no bus counts as J1939, and the fields stay blank at their
    // full width.
    const bool runs = m_sources.busRunsJ1939 && m_sources.busRunsJ1939(e.Bus());
    if (!runs || !m.IsJ1939()) {
        s += m_szJ1939SpacesBuff;
        return;
    }
    const uint32_t id = m.ID();
    uint32_t da = J1939::IDtoDestinationAddress(id);
    // From PDU2Start on, the identifier's second byte belongs to the PGN and names no destination.
    // The address shown is then 255, or the message's reserved byte when the DLC is 9 or more.
    // 0x18FEF100 with DLC 8 gives priority 6, PGN FEF1, source 00 and destination FF.
    if (J1939::IDtoPDUFormat(id) >= J1939::PDU2Start)
        da = m.DLC() < 9 ? 255 : m.m_bReserved;
    appendNumber(s, J1939::IDtoPriority(id));
    s += QLatin1String("    ");
    const uint32_t pgn = J1939::IDtoPGN(id);
    qsizetype from = s.size();
    // Five hexadecimal or six decimal places hold the largest 18-bit PGN. These widths have to add
    // up to the length of m_szJ1939SpacesBuff.
    if (m_format.hexPGNs)
        appendNumber(s, pgn, 4, 16), padFrom(s, from, 5);
    else
        appendNumber(s, pgn), padFrom(s, from, 6);
    s += QLatin1Char(' ');
    const uint32_t sa = J1939::IDtoSourceAddress(id);
    for (uint32_t address : {sa, da}) {
        from = s.size();
        if (m_format.hexAddresses)
            appendNumber(s, address, 2, 16);
        else
            appendNumber(s, address), padFrom(s, from, 3);
        s += QLatin1String("  ");
    }
}

QString TTraceLineFormatter::errorFrameText(const TMsgBuff &m) const
{
    QString s = MsgBuffErrorKindText(m.ID());
    // Only a four-byte error frame carries the details: byte 0 is the direction, byte 1 the error
    // code, and bytes 2 and 3 are the counters that FormatLine appends.
    if (m.DataLength() == 4) {
        s += m.GetData8(0) ? QStringLiteral(", Rx, ") : QStringLiteral(", Tx, ");
        s += MsgBuffEccText(m.GetData8(1));
    }
    return s;
}

QString TTraceLineFormatter::FormatLine(const TLogEntry &e, uint64_t time, int dataRoom, TTraceLineColour &colour,
                                        int &muxColour) const
{
    // Both outputs are set before any return, so the caller gets valid values for an empty line
    // too.
    colour = lcView;
    muxColour = -1;
    auto bus = [&] { return QString::number(e.Bus()).leftJustified(2); };
    switch (e.Type()) {
    case ltEvent:
        colour = lcEvent;
        // Bus 0 means that the event belongs to no bus; the dash with its blanks fills the same
        // seven characters as a bus number.
        if (e.Bus())
            return TimeText(time) + QStringLiteral("  ") + bus() + QStringLiteral("   ") + e.Text();
        return TimeText(time) + QStringLiteral("  -    ") + e.Text();
    case ltComment:
        colour = lcComment;
        return e.Text();
    case ltCommand: {
        colour = lcCommand;
        QString label;
        if (e.Flags() == lfCommandPrint)
            label = ZentGetResourceString(TraceWnd_CommandPrint);
        else if (e.Flags() == lfCommandExecute)
            label = ZentGetResourceString(TraceWnd_CommandExecute);
        return label + QStringLiteral(": ") + e.Text();
    }
    case ltParseError:
        colour = lcParseError;
        return e.Text();
    case ltMessage: break;
    default: return {};
    }
    // Only ltMessage gets past the switch, and the code from here on relies on such an entry
    // having a message buffer.
    const TMsgBuff &m = *e.MsgBuff();
    // Status and error lines: time and bus, the identifier and symbol columns left empty.
    auto head = [&] {
        // This head is as long as the part of a data line before its type field, so the type
        // captions line up.
        return TimeText(time) + QStringLiteral("  ") + bus() + QStringLiteral("  ") + m_szEmptyIDBuff +
               m_szEmptySymbolBuff + QStringLiteral(" Rx    ");
    };
    const bool j = m_format.j1939;
    // The J1939 blanks follow the caption, and the callers' seven blanks then bring the text to
    // DataAreaStart.
    auto caption = [&](const QString &c) { return j ? c + m_szJ1939SpacesBuff : c; };
    if (m.IsStatus()) {
        colour = lcWarning;
        // The status value is stored with its highest byte first: bytes 00 00 00 08 give 8.
        const uint32_t status = (uint32_t(m.GetData8(0)) << 24) | (uint32_t(m.GetData8(1)) << 16) |
                                (uint32_t(m.GetData8(2)) << 8) | m.GetData8(3);
        const QString text = m_sources.canErrorText ? m_sources.canErrorText(e.Bus(), status) : m.StatusText().trimmed();
        return head() + caption(m_typeStatus) + QStringLiteral("       ") + text;
    }
    if (m.IsErrorFrame()) {
        colour = lcError;
        QString s = head() + caption(m_typeError) + QStringLiteral("       ") + errorFrameText(m);
        if (m.DataLength() == 4)
            s += QStringLiteral(", RxErr=%1 TxErr=%2").arg(m.GetData8(2)).arg(m.GetData8(3));
        return s;
    }
    if (m.IsErrorCounter()) {
        colour = lcErrorCounter;
        if (m.DataLength() == 4)
            return head() + caption(m_typeErrorCounter) + QStringLiteral("       RxErr=%1 TxErr=%2").arg(m.GetData8(2)).arg(m.GetData8(3));
        return head() + m_typeErrorCounter;
    }
    if (!m.IsDataFrame() && !m.IsRTR())
        return {};

    QString symbol;
    // Without a symbol column the source is not asked, so muxColour stays -1 and no line takes the
    // multiplexer colour.
    if (m_nSymbolCharCount > 0) {
        QString text;
        int c = -1;
        if (m_sources.symbol && m_sources.symbol(e, text, c)) {
            // Longer than the column (symbols loaded since the columns were laid out): cut, so
            // that the later columns keep their places.
            symbol = text.size() < m_nSymbolCharCount
                         ? text.leftJustified(m_nSymbolCharCount)
                         : text.left(m_nSymbolCharCount - 1) + QLatin1Char(' ');
            muxColour = c;
        } else {
            symbol = m_szEmptySymbolBuff;
        }
    }
    // Two blanks replace Rx or Tx in this case, so the width stays the same.
    const bool noDirection = m_format.fileVersion == 0x0100 && !j;
    QString s;
    s.reserve(96 + m_nSymbolCharCount + std::max(0, dataRoom));
    appendTime(s, time);
    s += QLatin1String("  ");
    qsizetype from = s.size();
    appendNumber(s, e.Bus());
    padFrom(s, from, 2);
    s += QLatin1String("   ");
    appendId(s, m);
    s += symbol;
    s += noDirection ? QLatin1String("  ") : e.IsReceived() ? QLatin1String("Rx") : QLatin1String("Tx");
    s += QLatin1String("    ");
    if (m.IsRTR())
        s += m_typeRTR;
    else {
        from = s.size();
        s += m.DataTypeText();
        padFrom(s, from, 11);
    }
    if (j)
        appendJ1939(s, e);
    from = s.size();
    appendNumber(s, m_format.showDLC ? m.DLC() : m.DataLength());
    padFrom(s, from, 4);
    s += QLatin1String("  ");
    // A remote frame shows its length but no bytes, as it carries none.
    if (m.IsDataFrame() && m.DataLength() > 0)
        appendData(s, m, dataRoom);
    // A timing error wins over the multiplexer colour for the line; muxColour is still handed
    // back.
    if (e.Flags() & (lfTimeout | lfMinIntervalError))
        colour = lcTimingError;
    else if (muxColour >= 0)
        colour = lcMux;
    return s;
}
