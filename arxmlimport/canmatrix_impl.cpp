/*
 * Turns loosely typed import values into the fields of an in-memory CAN matrix and looks up the
 * parts by name. The signal and frame constructors take name and value pairs and pass each to
 * their apply, which converts the value through the conv helpers. Where text cannot be read, the
 * number helpers fall back to a default, usually the field's present value. Frames own their
 * signals, while the signal groups inside a frame only point at them, so signals must be in the
 * frame before a group names them. Lookups are linear and return the first match or null.
 */
#include "arxmlimport/canmatrix_impl.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace canmatrix {
namespace conv {
namespace {

// Bool is not among these types, so toInt and toReal return their default for a bool, and toBool
// has to test for it first.
bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long:
    case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isFloatType(int id) { return id == QMetaType::Double || id == QMetaType::Float; }

QByteArray latin(QStringView text) { return text.trimmed().toLatin1(); }

} // namespace

// Reads an optional sign, then decimal digits or hex digits after 0x or $, so "-0x10" gives -16.
// The whole text must be used up: "12 ms" and a bare "0x" are refused. On failure out keeps its
// value.
bool parseInt(QStringView text, int32_t &out)
{
    const QByteArray b = latin(text);
    const char *p = b.constData();
    const char *end = p + b.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    int base = 10;
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    } else if (end - p > 1 && p[0] == '$') {
        base = 16;
        p += 1;
    }
    // std::from_chars takes a minus sign itself, so without this test "--5" or "0x-5" would pass
    // as a number.
    if (p == end || *p == '+' || *p == '-')
        return false;
    // 64 bits, because -2147483648 is read as 2147483648 and negated afterwards, which would
    // overflow an int32_t. The range check below also refuses "0xFFFFFFFF" rather than wrapping it
    // to -1.
    int64_t v = 0;
    auto r = std::from_chars(p, end, v, base);
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    if (negative)
        v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = int32_t(v);
    return true;
}

bool parseReal(QStringView text, double &out)
{
    const QByteArray b = latin(text);
    const char *p = b.constData();
    const char *end = p + b.size();
    if (p < end && *p == '+')
        ++p;
    if (p == end || *p == '+')
        return false;
    double v = 0;
    // from_chars ignores the locale, so the decimal separator is a point and "1,5" is refused. It
    // also accepts "inf" and "nan", which the isfinite test turns away.
    auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

int32_t toInt(const QVariant &v, int32_t def)
{
    const int id = v.metaType().id();
    // Integers keep their low 32 bits instead of being range checked: an unsigned 4294967295
    // becomes -1. Text with the same number goes through parseInt and yields def.
    if (id == QMetaType::LongLong || id == QMetaType::ULongLong)
        return int32_t(uint32_t(v.toULongLong() & 0xFFFFFFFFu));
    if (isIntegerType(id))
        return int32_t(v.toLongLong());
    if (id == QMetaType::QString) {
        int32_t r;
        return parseInt(v.toString(), r) ? r : def;
    }
    if (isFloatType(id)) {
        // Fractions are cut towards zero, so -2.7 gives -2. The range is tested before the cast
        // because converting an out-of-range double to int32_t is undefined behaviour.
        const double d = std::trunc(v.toDouble());
        if (std::isfinite(d) && d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max())
            return int32_t(d);
        return def;
    }
    return def;
}

bool toBool(const QVariant &v, bool)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    // Only a value that converts to 1 is true. Text such as "true" does not parse and so counts as
    // false, as does 2.
    return toInt(v, 0) == 1;
}

// Text must hold a finite number to be taken, but a value that is already floating point passes
// unchanged, NaN included.
double toReal(const QVariant &v, double def)
{
    const int id = v.metaType().id();
    if (isFloatType(id) || isIntegerType(id))
        return v.toDouble();
    if (id == QMetaType::QString) {
        double r;
        return parseReal(v.toString(), r) ? r : def;
    }
    return def;
}

QString toText(const QVariant &v, const QString &def)
{
    const int id = v.metaType().id();
    if (id == QMetaType::QString)
        return v.toString();
    if (isIntegerType(id))
        return v.toString();
    // Fixed notation with eight decimals: 0.5 becomes "0.50000000", and anything that rounds below
    // the eighth decimal is lost.
    if (isFloatType(id))
        return QString::number(v.toDouble(), 'f', 8);
    return def;
}

// The old content goes even when v is not text. Empty parts are kept: "A, ,B" gives three entries,
// and an empty text gives one empty entry.
void toList(const QVariant &v, QStringList &list)
{
    list.clear();
    if (v.metaType().id() != QMetaType::QString)
        return;
    for (const QString &part : v.toString().split(QLatin1Char(',')))
        list.append(part.trimmed());
}

} // namespace conv

// ---- attributes ------------------------------------------------------------------------

const QVariant *TcanAttributes::find(const QString &name) const
{
    // Names are compared exactly here, case included, unlike the ByName searches of signals,
    // frames and board units. The result points at the stored value itself, not at a copy.
    for (const auto &[key, value] : m_entries)
        if (key == name)
            return &value;
    return nullptr;
}

QVariant TcanAttributes::value(const QString &name) const
{
    // A missing name and a stored invalid value look the same to the caller; find tells them
    // apart.
    const QVariant *v = find(name);
    return v ? *v : QVariant();
}

void TcanAttributes::insert(const QString &name, const QVariant &value)
{
    for (auto &entry : m_entries)
        if (entry.first == name) {
            // Replacing in place keeps the entry's position and keeps names unique, so find has
            // just one candidate. The AddAttribute methods differ: they leave an existing value
            // alone.
            entry.second = value;
            return;
        }
    m_entries.emplace_back(name, value);
}

void TcanAttributes::remove(const QString &name)
{
    std::erase_if(m_entries, [&](const auto &entry) { return entry.first == name; });
}

// ---- signals ---------------------------------------------------------------------------

TcanSignal::TcanSignal(const QString &name, const TcanPairs &pairs)
    : FsName(name), FdMin(std::numeric_limits<double>::quiet_NaN()), FdMax(std::numeric_limits<double>::quiet_NaN())
{
    // Pairs are applied in order, so a later pair with the same key wins. FdMin and FdMax stay NaN
    // unless a pair sets them, and NaN must be tested with isnan because it equals nothing, itself
    // included.
    for (const TcanPair &p : pairs)
        apply(p);
}

void TcanSignal::apply(const TcanPair &pair)
{
    // Keys match in any case and unknown keys are ignored. Passing the present field as the
    // default means an unreadable number leaves the field as it was.
    const QString key = pair.first.toLower();
    const QVariant &v = pair.second;
    using namespace conv;
    if (key == u"startbit")
        FnStartBit = toInt(v, FnStartBit);
    else if (key == u"signalsize")
        FnBitSize = toInt(v, FnBitSize);
    else if (key == u"is_little_endian")
        FfIsLittleEndian = toBool(v, FfIsLittleEndian);
    else if (key == u"is_signed")
        FfIsSigned = toBool(v, FfIsSigned);
    else if (key == u"is_float")
        FfIsFloat = toBool(v, FfIsFloat);
    else if (key == u"factor")
        FdFactor = toReal(v, FdFactor);
    else if (key == u"offset")
        FdOffset = toReal(v, FdOffset);
    else if (key == u"min")
        FdMin = toReal(v, FdMin);
    else if (key == u"max")
        FdMax = toReal(v, FdMax);
    else if (key == u"unit")
        FsUnit = toText(v, FsUnit);
    else if (key == u"comment")
        FsComment = toText(v, FsComment);
    else if (key == u"receiver")
        toList(v, FReceiver);
    else if (key == u"multiplex") {
        if (!v.isValid())
            return;
        // What is stored is either the word itself or an int, and Type_ relies on that. Unreadable
        // text keeps an earlier int or becomes 0, so "abc" on a new signal makes it multiplexed
        // with value 0.
        if (v.metaType().id() == QMetaType::QString && v.toString().compare(u"Multiplexer", Qt::CaseInsensitive) == 0)
            FMultiplex = v;
        else
            FMultiplex = QVariant(toInt(v, toInt(FMultiplex, 0)));
    }
}

TcanSignalType TcanSignal::Type_() const
{
    if (!FMultiplex.isValid())
        return cstNormal;
    // The type of the stored value decides, not its content: an int 0 is a valid multiplex value
    // and not the absence of one.
    if (FMultiplex.metaType().id() == QMetaType::Int)
        return cstMultiplexed;
    if (FMultiplex.metaType().id() == QMetaType::QString &&
        FMultiplex.toString().compare(u"Multiplexer", Qt::CaseInsensitive) == 0)
        return cstMultiplexer;
    return cstNormal;
}

// 0 is also the answer for signals that are not multiplexed, so check Type_ where the difference
// matters.
int32_t TcanSignal::MuxValue() const { return Type_() == cstMultiplexed ? FMultiplex.toInt() : 0; }

void TcanSignal::AddAttribute(const QString &attribute, const QVariant &value)
{
    if (!FAttributes.contains(attribute))
        FAttributes.insert(attribute, value);
}

namespace {
// The bit index within its byte mirrored: 0<->7, 1<->6, 2<->5, 3<->4.
int32_t mirrored(int32_t value)
{
    // Bit 10 is bit 2 of byte 1: r is 2, and 10 - 2 + 7 - 2 gives 13, bit 5 of the same byte.
    const int32_t r = value % 8;  // the sign of value, as the division truncates
    return value - r + 7 - r;
}
} // namespace

// Converts a start bit to the stored form using the present byte order and size, so both must be
// set first. For a 16-bit big-endian signal with both flags true, 8 is mirrored to 15, then 15 + 1
// - 16 stores 0. From 0 the result would be -8: the call returns false and FnStartBit stays.
bool TcanSignal::SetBitstart(int32_t value, bool bitNumbering, bool startLittle)
{
    if (bitNumbering != FfIsLittleEndian)
        value = mirrored(value);
    if (startLittle && !FfIsLittleEndian)
        value = value + 1 - FnBitSize;
    if (value < 0)
        return false;
    FnStartBit = value;
    return true;
}

// Undoes SetBitstart in reverse order, the shift first and then the mirroring. The stored 0 of a
// 16-bit big-endian signal becomes 15 and then 8; mirroring first would give 7 + 15 = 22.
int32_t TcanSignal::GetBitstart(bool bitNumbering, bool startLittle) const
{
    int32_t v = FnStartBit;
    if (startLittle && !FfIsLittleEndian)
        v = v + FnBitSize - 1;
    return bitNumbering == FfIsLittleEndian ? v : mirrored(v);
}

// ---- groups and frames -----------------------------------------------------------------

TcanSignalGroup::~TcanSignalGroup()
{
    if (FfOwnsObjects)
        for (TcanSignal *s : m_signals)
            delete s;
}

void TcanSignalGroup::DeleteSignal(TcanSignal *value)
{
    // Removes the first match and returns at once, as the erase ends the iterator's validity. An
    // owning group also frees the signal, after which the caller's pointer is dead; a pointer not
    // in the list is left untouched.
    for (auto it = m_signals.begin(); it != m_signals.end(); ++it)
        if (*it == value) {
            m_signals.erase(it);
            if (FfOwnsObjects)
                delete value;
            return;
        }
}

TcanSignal *TcanSignalGroup::ByName(const QString &name) const
{
    for (TcanSignal *s : m_signals)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

// The true makes the frame the owner of its signals, so the base destructor deletes them.
TcanFrame::TcanFrame(const QString &name, const TcanPairs &pairs) : TcanSignalGroup(name, 0, true)
{
    for (const TcanPair &p : pairs)
        apply(p);
}

TcanFrame::~TcanFrame()
{
    // The groups refer to the frame's signals: they go before the signals.
    FSignalGroups.clear();
}

void TcanFrame::apply(const TcanPair &pair)
{
    const QString key = pair.first.toLower();
    const QVariant &v = pair.second;
    if (key == u"id")
        FnId = conv::toInt(v, FnId);
    else if (key == u"dlc")
        FnSize = conv::toInt(v, FnSize);
    else if (key == u"transmitter")
        conv::toList(v, FTransmitter);
    else if (key == u"extended")
        FfExtended = conv::toBool(v, FfExtended);
    else if (key == u"comment")
        FsComment = conv::toText(v, FsComment);
}

int32_t TcanFrame::CycleTime() const
{
    // A missing attribute and one that cannot be read as a number both give 0.
    const QVariant *v = FAttributes.find(QStringLiteral("GenMsgCycleTime"));
    return v ? conv::toInt(*v, 0) : 0;
}

void TcanFrame::AddTransmitter(const QString &ecu)
{
    if (!FTransmitter.contains(ecu))
        FTransmitter.append(ecu);
}

TcanSignalGroup *TcanFrame::SignalGroupByName(const QString &name) const
{
    for (const auto &g : FSignalGroups)
        if (g->Name().compare(name, Qt::CaseInsensitive) == 0)
            return g.get();
    return nullptr;
}

void TcanFrame::AddSignalGroup(const QString &name, int32_t id, const QStringList &signalNames)
{
    // The false keeps the group from owning its signals; the frame deletes them, and a second
    // owner would free them twice.
    auto group = std::make_unique<TcanSignalGroup>(name, id, false);
    for (const QString &n : signalNames) {
        const QString trimmed = n.trimmed();
        if (trimmed.isEmpty())
            continue;
        // A name the frame does not know is skipped without a message. The group is added all the
        // same, even when it ends up empty.
        if (TcanSignal *s = SignalByName(trimmed))
            group->AddSignal(s);
    }
    FSignalGroups.push_back(std::move(group));
}

void TcanFrame::AddAttribute(const QString &attribute, const QVariant &value)
{
    if (!FAttributes.contains(attribute))
        FAttributes.insert(attribute, value);
}

int TcanFrames::AddFrame(std::unique_ptr<TcanFrame> frame)
{
    // Duplicate names are not refused; ByName then finds the frame added first. The returned index
    // is the new frame's position at the end.
    m_frames.push_back(std::move(frame));
    return int(m_frames.size() - 1);
}

TcanFrame *TcanFrames::ByName(const QString &name) const
{
    for (const auto &f : m_frames)
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

// ---- board units, definitions, matrix --------------------------------------------------

void TcanBoardUnit::AddAttribute(const QString &attribute, const QVariant &value)
{
    if (!FAttributes.contains(attribute))
        FAttributes.insert(attribute, value);
}

void TcanBoardUnits::AddUnit(std::unique_ptr<TcanBoardUnit> boardUnit)
{
    // The unit was passed by value, so a rejected one is destroyed on return and raw pointers to
    // it become invalid.
    if (!boardUnit || Exists(boardUnit->Name()))
        return;
    m_units.push_back(std::move(boardUnit));
}

TcanBoardUnit *TcanBoardUnits::ByName(const QString &name) const
{
    for (const auto &u : m_units)
        if (u->Name().compare(name, Qt::CaseInsensitive) == 0)
            return u.get();
    return nullptr;
}

// The leading keyword, in any case, selects how the rest is read: "INT 0 100" gives the limits 0
// and 100. With no known keyword, type, limits and values are left as they were initialised.
TcanDefine::TcanDefine(const QString &definition)
{
    const QString d = definition.trimmed();
    auto starts = [&](const char *word) { return d.startsWith(QLatin1String(word), Qt::CaseInsensitive); };
    auto limits = [&](int from, bool real) {
        const QStringList parts = d.mid(from).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // With fewer than two numbers both limits stay untouched, whereas a limit that is present
        // but unreadable becomes 0, as "1.5" does for INT.
        if (parts.size() < 2)
            return;
        if (real) {
            double a = 0, b = 0;
            FvMin = conv::parseReal(parts[0], a) ? a : 0.0;
            FvMax = conv::parseReal(parts[1], b) ? b : 0.0;
        } else {
            int32_t a = 0, b = 0;
            FvMin = conv::parseInt(parts[0], a) ? a : 0;
            FvMax = conv::parseInt(parts[1], b) ? b : 0;
        }
    };
    if (starts("INT")) {
        FsType = QStringLiteral("INT");
        limits(3, false);
    } else if (starts("STRING")) {
        FsType = QStringLiteral("STRING");
    } else if (starts("ENUM")) {
        FsType = QStringLiteral("ENUM");
        // Split at commas only, without trimming the parts: "ENUM A, B" keeps the blank before B.
        FvValues = d.mid(4).trimmed().split(QLatin1Char(','));
    } else if (starts("HEX")) {
        FsType = QStringLiteral("HEX");
        limits(3, false);
    } else if (starts("FLOAT")) {
        FsType = QStringLiteral("FLOAT");
        limits(5, true);
    }
}

bool TcanClusters::Add(const QString &name, std::unique_ptr<TcanMatrix> matrix)
{
    // Cluster names are compared exactly, case included. On a duplicate the matrix passed in is
    // destroyed and the stored one stays.
    if (Contains(name))
        return false;
    m_entries.emplace_back(name, std::move(matrix));
    return true;
}

TcanMatrix *TcanClusters::ByName(const QString &name) const
{
    for (const auto &e : m_entries)
        if (e.first == name)
            return e.second.get();
    return nullptr;
}

TcanMatrix::~TcanMatrix()
{
    FGlobalDefines.clear();
    FBuDefines.clear();
    FFrameDefines.clear();
    FSignalDefines.clear();
}

QString TcanMatrix::BusName() const
{
    if (!FParent)
        return QString();
    // The name is kept in the parent's entry, not in the matrix, so it is found by comparing
    // addresses. A matrix without a parent, or not in its list, has an empty name.
    for (int i = 0; i < FParent->Count(); ++i)
        if (FParent->Matrix(i) == this)
            return FParent->Name(i);
    return QString();
}

void TcanMatrix::add(TcanDefines &to, const QString &name, const QString &definition)
{
    // The first definition of a name wins; later ones are dropped without being parsed.
    if (to.find(name) == to.end())
        to.emplace(name, std::make_unique<TcanDefine>(definition));
}

void TcanLogger::add(TcanLogType type, const QString &text)
{
    if (text.isEmpty() || (type == cltDebug && !m_keepDebug))
        return;
    m_entries.push_back({type, text});
}

void TcanLogger::add(TcanLogType type, const QString &format, const TFormatArgs &args)
{
    // Tested before formatting, so a suppressed debug message costs no Format call. The plain add
    // tests again, which also drops a message whose formatted text is empty.
    if (format.isEmpty() || (type == cltDebug && !m_keepDebug))
        return;
    add(type, Format(format, args));
}

} // namespace canmatrix
