// The attribute lines: definitions (BA_DEF_), defaults (BA_DEF_DEF_) and
// values (BA_) of the fixed set of attributes the model keeps.
#include "addins/dbc/core/DbcReaderState.h"

namespace dbc::reader {

// Linear search by sameName; null when no BO_ ENUM definition of that name was recorded. The
// pointer goes into m_boDefs, so it must not be kept across a later ruleBA_DEF, whose push_back
// may move the entries.
const TAttrDef *TReader::boDef(const QString &name) const
{
    for (const TAttrDef &d : m_boDefs)
        if (sameName(d.sName, name))
            return &d;
    return nullptr;
}

void TReader::ruleBA()
{
    // quickBA goes first; the token-by-token reading below runs only when it returns false.
    if (quickBA())
        return;
    next();
    if (tok() != TokString)
        return;
    const QString attrName = repeatedText();  // the same few names on every line
    const int attr = AttributeId(attrName);
    next();
    // The second operand: an object keyword or the value.
    const bool objBO = symbolIs("BO_");
    const bool objSG = symbolIs("SG_");
    // Steps over the second operand, but stays put at the end, at a semicolon or at a keyword
    // other than BO_, SG_ and BU_, so a line cut short does not swallow the start of the next
    // statement.
    auto takeSecond = [&] {
        if (tok() == TokEof || tok() == TokSemicolon)
            return;
        if (tok() == TokSymbol && keyword() != 0 && !objBO && !objSG && !symbolIs("BU_"))
            return;
        next();
    };
    switch (attr) {
    case atBusType:
        // The value is the current token, so it is read before takeSecond() moves on. Text other
        // than "CAN FD", in any case, gives btCAN.
        m_model.Bus.Type = P.TokenString().compare(QLatin1String("CAN FD"), Qt::CaseInsensitive) == 0 ? btCANFD : btCAN;
        takeSecond();
        return;
    case atProtocolType: {
        // Unknown protocol names fall to ptCAN. Protocol.IsDefined is not touched here; the STRING
        // definition in ruleBA_DEF sets it.
        const QString v = P.TokenString();
        m_model.Protocol.Type = v.compare(QLatin1String("J1939"), Qt::CaseInsensitive) == 0       ? ptJ1939
                                : v.compare(QLatin1String("ISO11783"), Qt::CaseInsensitive) == 0  ? ptISO11783
                                : v.compare(QLatin1String("NMEA2000"), Qt::CaseInsensitive) == 0  ? ptNMEA2000
                                                                                                   : ptCAN;
        takeSecond();
        return;
    }
    default: break;
    }
    // The operands are told apart by kind: the first integer is the message, the second the
    // number, the first symbol the signal. For SG_ 256 Speed 84; this gives message 256, name
    // Speed and nSPN 84.
    if (attr == atSPN && objSG) {
        next();
        int ints = 0;
        int msg = -1;
        std::int32_t spn = -1;
        bool haveSpn = false;
        QString name;
        // A symbol that is no keyword keeps the loop going even where atLineEnd() is true, so a
        // signal name there is still read.
        while (!atLineEnd() || (tok() == TokSymbol && keyword() == 0)) {
            if (tok() == TokInteger) {
                if (ints == 0)
                    msg = findMessage(bytes(), false);
                else if (ints == 1)
                    haveSpn = P.SafeTokenInt(spn);
                ++ints;
            } else if (tok() == TokSymbol && name.isEmpty()) {
                name = P.TokenString();
            }
            next();
        }
        skipSemicolon();
        // The signal is looked up only now, when both the message and the name are known; an
        // incomplete line changes nothing.
        if (msg >= 0 && haveSpn && spn >= 0 && !name.isEmpty())
            if (TVariable *v = variable(msg, findSignal(msg, name)))
                v->nSPN = spn;
        return;
    }
    const bool wantsBO = attr == atGenMsgCycleTime || attr == atCANFD_BRS || attr == atVFrameFormat;
    const bool wantsSG = attr == atGenSigStartValue || attr == atSigType;
    // An attribute counts only with the object keyword it belongs to; a cycle time given for SG_,
    // for example, is stepped over.
    if (!(wantsBO && objBO) && !(wantsSG && objSG)) {
        takeSecond();
        return;
    }
    next();
    if (tok() != TokInteger)
        return;
    // A negative index means the message is unknown. Reading goes on regardless, so that the rest
    // of the line is still consumed.
    const int msg = findMessage(bytes(), false);
    next();
    TSigLoc loc;
    if (wantsSG) {
        if (tok() != TokSymbol || keyword() != 0)
            return;
        if (msg >= 0)
            loc = findSignal(msg, bytes());
        next();
    }
    if (atLineEnd())
        return;
    std::int32_t number = 0;
    // isInt stays false for an integer that does not fit 32 bits, and applyAttribute then ignores
    // it where it needs a number.
    const bool isInt = tok() == TokInteger && P.SafeTokenInt(number);
    QVariant start;
    if (attr == atGenSigStartValue)
        start = tok() == TokString || tok() == TokWideString ? ParseDefaultValue(P.TokenString()) : ParseDefaultValue(bytes());
    applyAttribute(attr, attrName, msg, loc, isInt, number, start);
    next();
}

// The value of a known attribute for a message or signal: an integer that
// fits 32 bits (isInt), or the start value read from the value's text.
void TReader::applyAttribute(int attr, const QString &attrName, int msg, const TSigLoc &loc, bool isInt,
                             std::int32_t number, const QVariant &start)
{
    TSymbol *s = msg >= 0 ? &m_model.GlSyms[std::size_t(msg)] : nullptr;
    switch (attr) {
    case atGenMsgCycleTime:
        if (s && isInt)
            s->Mux.CycleTime = {number, true};
        break;
    case atGenSigStartValue:
        if (s)
            if (TVariable *v = variable(msg, loc))
                v->oDefaultValue = start;
        break;
    case atCANFD_BRS:
    case atVFrameFormat: {
        const std::int32_t index = number;
        if (!s || !isInt)
            break;
        // The number is an index into the ENUM values of the definition, which must have been read
        // before. With ENUM "0","1" the value 1 picks the text "1" and fBRS becomes true; an index
        // out of range changes nothing.
        const TAttrDef *def = boDef(attrName);
        if (!def || index < 0 || index >= int(def->sValues.size()))
            break;
        const QString &text = def->sValues[std::size_t(index)];
        if (attr == atCANFD_BRS) {
            if (!text.isEmpty()) {
                s->fBRS = text != QLatin1String("0");
                // Marks the message as having a value of its own; m_brsGiven is indexed like
                // GlSyms and must be as long.
                m_brsGiven[std::size_t(msg)] = true;
            }
        } else {
            int type = FrameFormatId(text);
            // Without J1939 support a message of up to 8 bytes becomes a plain extended frame. A
            // longer one keeps ftJ1939PG, the type ImportSymbols leaves out when the file does not
            // support it.
            if (type == ftJ1939PG && !m_opt.J1939Supported && s->nDLC <= 8)
                type = ftExtendedCAN;
            s->Type_ = TCanDBFrameType(type);
        }
        break;
    }
    case atSigType: {
        const std::int32_t ordinal = number;
        // The ordinal counts through m_sigTypes, filled by ruleBA_DEF. Only "ASCII" gives
        // dtString; other entries give dtRaw.
        if (isInt && ordinal >= 0 && ordinal < int(m_sigTypes.size()))
            if (TVariable *v = variable(msg, loc))
                v->dDataType = m_sigTypes[std::size_t(ordinal)].compare(QLatin1String("ASCII"), Qt::CaseInsensitive) == 0
                                   ? dtString
                                   : dtRaw;
        break;
    }
    default: break;
    }
}

void TReader::ruleBA_DEF()
{
    next();
    const bool sg = symbolIs("SG_");
    const bool bo = !sg && symbolIs("BO_");
    if (sg || bo) {
        next();
        if (tok() != TokString)
            return;
        const QString name = P.TokenString();
        next();
        // Of the object attributes only ENUM definitions are kept, because their values are later
        // referred to by position.
        if (!P.TokenSymbolIs("ENUM"))
            return;
        next();
        std::vector<QString> values;
        while (!atLineEnd()) {
            // Commas and other tokens are passed over, so a position in values counts strings
            // alone.
            if (tok() == TokString || tok() == TokWideString)
                values.push_back(P.TokenString());
            next();
        }
        skipSemicolon();
        if (sg) {
            // A further SigType definition is appended, which leaves the ordinals of the earlier
            // values as they were. For BO_ the first definition of a name stays.
            if (name.compare(QLatin1String("SigType"), Qt::CaseInsensitive) == 0)
                m_sigTypes.insert(m_sigTypes.end(), values.begin(), values.end());
        } else if (!boDef(name)) {
            // Recorded by name: a definition whose values another one also
            // has would otherwise lose its own (and its lookups).
            m_boDefs.push_back({name, std::move(values)});
        }
        return;
    }
    if (symbolIs("BU_") || symbolIs("EV_")) {
        next();
        return;
    }
    if (tok() != TokString)
        return;
    const int attr = AttributeId(P.TokenString());
    next();
    if (tok() != TokSymbol)
        return;
    // Bus.Type falls back to btCAN here until a default or value line sets it, so a definition
    // read after those would undo them.
    if (P.TokenSymbolIs("STRING")) {
        if (attr == atBusType)
            m_model.Bus.Type = btCAN;
        else if (attr == atProtocolType)
            m_model.Protocol.IsDefined = true;
    }
    next();
}

// Defaults for bus and protocol go into the same model fields that ruleBA writes, so whichever
// line comes later wins.
void TReader::ruleBA_DEF_DEF()
{
    next();
    if (tok() != TokString)
        return;
    const int attr = AttributeId(P.TokenString());
    next();
    if (atLineEnd())
        return;
    const QString v = P.TokenString();
    switch (attr) {
    case atBusType:
        if (tok() == TokString)
            m_model.Bus.Type = v.compare(QLatin1String("CAN FD"), Qt::CaseInsensitive) == 0 ? btCANFD : btCAN;
        break;
    case atProtocolType:
        if (tok() == TokString)
            m_model.Protocol.Type = v.compare(QLatin1String("J1939"), Qt::CaseInsensitive) == 0      ? ptJ1939
                                    : v.compare(QLatin1String("ISO11783"), Qt::CaseInsensitive) == 0 ? ptISO11783
                                    : v.compare(QLatin1String("NMEA2000"), Qt::CaseInsensitive) == 0 ? ptNMEA2000
                                                                                                      : ptCAN;
        break;
    case atGenMsgCycleTime:
        if (tok() == TokInteger) {
            std::int32_t c = 0;
            // A default too large for 32 bits resets the cycle time instead of leaving an earlier
            // one in force.
            m_model.CycleTime = P.SafeTokenInt(c) ? TCycleTime{c, true} : TCycleTime{};
        }
        break;
    case atCANFD_BRS:
        // Quoted and bare values are both taken: "1" and 1 turn the default on, "0" and 0 turn it
        // off.
        if (tok() == TokString || tok() == TokInteger)
            m_model.Bus.DefaultBRS = v != QLatin1String("0");
        break;
    default: break;
    }
    next();
}

} // namespace dbc::reader
