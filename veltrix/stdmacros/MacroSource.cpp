/*
 * Turns the bytes of a macro source into text, maps a text index to a line and column, and lists a
 * compiled program as readable lines. SourceSizeRefusal can be asked before the bytes are decoded;
 * DecodeMacroSource does not check the size itself. Disassemble steps through the program with
 * InstructionSize, the same measure ValidateProgram uses, and formats operands with the small
 * helpers above it.
 */
#include "veltrix/stdmacros/MacroSource.h"

#include "common/CodePage.h"
#include "veltrix/stdmacros/StdMacroTexts.h"
#include "veltrix/stdmacros/MacroCompiler.h"
#include "veltrix/stdmacros/MacroMessage.h"
#include "veltrix/stdmacros/MacroProgram.h"

#include <QStringDecoder>

namespace StdMacro {

// An empty result means the size is accepted, and a file of exactly MaxSourceBytes still is. The
// shift by 20 gives the limit in units of 1024 x 1024 bytes.
QString SourceSizeRefusal(const QString &fileName, qint64 size)
{
    if (size <= MaxSourceBytes)
        return QString();
    return ZentFormat(Macro_FileTooLargeFmt, {fileName, static_cast<long long>(size), int(MaxSourceBytes >> 20)});
}

// A byte order mark decides the encoding. Without one, strict UTF-8 is tried first and code page
// 1252 is the fallback: a lone E4h before a space is not valid UTF-8, so it is read as 1252.
QString DecodeMacroSource(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder(bytes.mid(2));
    }
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a state kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing into a QString runs the conversion, so hasError below must come after it.
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return CodePage::Decode(bytes, 1252);
}

void TextPosition(const QString &text, uint32_t index, int &line, int &column)
{
    const qsizetype end = std::min<qsizetype>(qsizetype(index), text.size());
    line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                // The index points at the LF of a CR LF pair, which still belongs to the line it
                // ends. Going on would put lineStart behind end and give column 0.
                if (i + 1 == end)
                    break;
                ++i;
            }
            ++line;
            lineStart = i + 1;
        }
    }
    column = int(end - lineStart) + 1;
}

namespace {

QString text(const uint8_t *p, uint32_t units)
{
    QString t;
    for (uint32_t i = 0; i < units && Get16(p + 2 * i); ++i)
        t += QChar(Get16(p + 2 * i));
    return u'"' + t + u'"';
}

QString message(const uint8_t *p)
{
    // The image is decoded first, since the count of data bytes printed comes from the decoded
    // length.
    TMacroMessage m;
    if (!m.LoadImage(p))
        return QStringLiteral("<bad image>");
    QString s = QStringLiteral("id=%1 flags=%2 dlc=%3 data=")
                    .arg(m.id, 0, 16)
                    .arg(m.flags, 4, 16, QChar(u'0'))
                    .arg(m.dlc);
    for (uint32_t k = 0; k < m.length; ++k)
        s += QStringLiteral("%1").arg(m.data[k], 2, 16, QChar(u'0'));
    return s;
}

QString bytes(const uint8_t *p, uint32_t n)
{
    QString s;
    for (uint32_t k = 0; k < n; ++k)
        s += QStringLiteral("%1").arg(p[k], 2, 16, QChar(u'0'));
    return s;
}

} // namespace

// Does not validate operands, so a program that ValidateProgram would refuse can still be listed.
QStringList Disassemble(const std::vector<uint8_t> &program)
{
    QStringList lines;
    const uint32_t size = uint32_t(program.size());
    uint32_t pc = 0;
    while (pc < size) {
        const uint8_t op = program[pc];
        const uint32_t n = InstructionSize(program.data(), size, pc);
        // Also taken when the instruction runs past the end. The listing stops, because without a
        // size the next instruction cannot be found.
        if (op == opNop || n == 0) {
            lines << QStringLiteral("%1: <bad opcode %2>").arg(pc, 4, 10, QChar(u'0')).arg(op);
            break;
        }
        const uint8_t *o = program.data() + pc + 1;
        QString args;
        switch (op) {
        case opSend: args = QStringLiteral("bus=%1 %2").arg(o[0]).arg(message(o + 1)); break;
        case opWait: case opWaitKey: case opGoto: case opCall: args = QString::number(Get32(o)); break;
        case opWaitMsg: args = QStringLiteral("%1 bus=%2").arg(Get32(o)).arg(o[4]); break;
        case opWaitId: args = QStringLiteral("%1 bus=%2 id=%3 ext=%4").arg(Get32(o)).arg(o[4]).arg(Get32(o + 5), 0, 16).arg(o[9]); break;
        case opWaitRTR: args = QStringLiteral("%1 bus=%2 id=%3 dlc=%4 ext=%5").arg(Get32(o)).arg(o[4]).arg(Get32(o + 5), 0, 16).arg(o[9]).arg(o[10]); break;
        case opWaitData: args = QStringLiteral("%1 bus=%2 %3 mask=%4").arg(Get32(o)).arg(o[4]).arg(message(o + 5)).arg(bytes(o + 5 + MessageImageSize, 8)); break;
        case opIf: args = o[0] ? QStringLiteral("true") : QStringLiteral("false"); break;
        // The unit count includes the NUL: for "AB" n is 7, giving 3 units, and text() stops at
        // the third.
        case opStartTrace: case opOpenTrace: case opSaveTrace: args = text(o, (n - 1) / 2); break;
        case opPlayTrace: args = QStringLiteral("repeat=%1 count=%2 pause=%3").arg(o[0]).arg(int32_t(Get32(o + 1))).arg(Get32(o + 5)); break;
        case opPrint: case opPrintToOutputWindow: case opExecuteCommand: args = text(o, PrintTextUnits); break;
        // Data and mask are 64-byte fields at o + 1 and o + 65. A length above 64 prints no bytes,
        // as it would read beyond them.
        case opCheckData: args = QStringLiteral("len=%1 data=%2 mask=%3").arg(o[0]).arg(bytes(o + 1, o[0] <= 64 ? o[0] : 0)).arg(bytes(o + 65, o[0] <= 64 ? o[0] : 0)); break;
        case opMsgBox: args = QStringLiteral("%1 %2 style=%3").arg(text(o, MsgBoxTextUnits), text(o + 512, MsgBoxCaptionUnits)).arg(Get32(o + 574)); break;
        case opSetSignal: args = QStringLiteral("signal#%1 %2").arg(Get32(o)).arg(text(o + 4, SignalValueUnits)); break;
        case opIncSignal: case opDecSignal: args = QStringLiteral("signal#%1 step=%2").arg(Get32(o)).arg(Get32(o + 4)); break;
        case opCheckId: args = QStringLiteral("%1..%2 ext=%3").arg(Get32(o), 0, 16).arg(Get32(o + 4), 0, 16).arg(o[8]); break;
        case opCheckMsgType: args = QStringLiteral("flags=%1 std=%2").arg(Get16(o), 4, 16, QChar(u'0')).arg(o[2]); break;
        default: break;
        }
        // Relies on the command keywords standing in opcode order, with opSend (1) at
        // FirstCommandKeyword.
        QString line = QStringLiteral("%1: %2").arg(pc, 4, 10, QChar(u'0')).arg(Keyword(FirstCommandKeyword + op - 1));
        if (!args.isEmpty())
            line += u' ' + args;
        lines << line;
        pc += n;
    }
    return lines;
}

} // namespace StdMacro
