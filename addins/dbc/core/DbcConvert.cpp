/*
 * Copies a DBC model into a symbol library reached through COM interfaces, and reads such a
 * library back into the model. On import, TImport::start() clears the library and fetches its
 * table collection, so it must run before message() or nodeView(), which add symbols, the value
 * tables their signals name, and multiplexers with variables. On export, TExport::run() rewrites
 * the model in place, tables before symbols, because start values given as text are looked up in
 * those tables. Tables are found by case-folded name in both directions, the first of a name
 * winning. The two public functions turn a std::exception into a reported error and a false
 * result.
 */
#include "addins/dbc/core/DbcConvert.h"

#include "addins/dbc/core/DbcTexts.h"
#include "addins/dbc/core/File_Impl.h"
#include "common/J1939.h"
#include "platform/com/OleException.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

namespace dbc {
namespace {

template <class I, class From>
ComPtr<I> query(From *p)
{
    I *out = nullptr;
    // A missing interface is no error: the result is null, and callers then leave out the setting
    // that needs it.
    if (!p || p->QueryInterface(iidOf<I>(), reinterpret_cast<void **>(&out)) != S_OK || !out)
        return nullptr;
    ComPtr<I> r(out);
    // Gives back the reference QueryInterface took. By then r must hold its own, so the release
    // comes after r is built.
    out->Release();
    return r;
}

// A name as a key of the tables by folded name: what toCaseFolded gives, an ASCII name (nearly
// every one) lowered without the Unicode tables, one without capitals not copied at all.
QString folded(const QString &name)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(name.constData());
    const qsizetype n = name.size();
    bool capitals = false;
    for (qsizetype i = 0; i < n; ++i) {
        // One character outside ASCII sends the whole name through the Unicode folding, so both
        // ways give the same key for the same name.
        if (p[i] >= 0x80)
            return name.toCaseFolded();
        capitals = capitals || (p[i] >= u'A' && p[i] <= u'Z');
    }
    if (!capitals)
        return name;
    // Capitals and small letters lie 32 apart in ASCII: 'G' is 71 and 'g' 103, so "Gear_1" becomes
    // "gear_1". The buffer is uninitialised until the loop has written all n characters.
    QString out(n, Qt::Uninitialized);
    char16_t *q = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i)
        q[i] = p[i] >= u'A' && p[i] <= u'Z' ? char16_t(p[i] + 32) : p[i];
    return out;
}

// The order of the tests decides: a single bit is code 1 whatever its data type, and float, double
// and string come before the length test. A signed 12-bit signal gives 4, an unsigned one 5, a
// 100-bit raw one 9.
int dataTypeCode(const TVariable &v)
{
    if (v.nLength == 1)
        return 1;
    switch (v.dDataType) {
    case dtFloat: return 6;
    case dtDouble: return 8;
    case dtString: return 3;
    default: break;
    }
    if (v.nLength > 64)
        return 9;
    return v.fSigned ? 4 : 5;
}

// A message without one of the five listed frame types goes by fExtended. That is the case after
// an export of library types 0 and 1, which readSymbol stores as ftNone.
int symbolTypeCode(const TSymbol &s)
{
    switch (s.Type_) {
    case ftStandardCAN: return 0;
    case ftExtendedCAN: return 1;
    case ftJ1939PG: return 2;
    case ftStandardCAN_FD: return 3;
    case ftExtendedCAN_FD: return 4;
    default: return s.fExtended ? 1 : 0;
    }
}

// Serves one import. It keeps references into the file's model, and m_tables holds positions in
// Enums, so neither the model's tables nor the library object may go away or be rearranged while
// it lives.
class TImport
{
public:
    TImport(TDBCFile &file, ISymbols *symbols) : m_file(file), m_model(file.SymbolObjects()), m_sym(symbols)
    {
        for (std::size_t i = 0; i < m_model.Enums.size(); ++i) {
            const QString key = folded(m_model.Enums[i].sEnumName);
            // The first table of a folded name keeps the key; later ones that differ only in case
            // are not reachable by name.
            if (!m_tables.contains(key))
                m_tables.insert(key, int(i));
        }
    }
    void start(bool definitions);
    void message(const TSymbol &s);
    void nodeView(const TNetwork &node);

private:
    TDBCFile &m_file;
    TSymObject &m_model;
    ISymbols *m_sym;
    ComPtr<IEnums> m_enums;
    QHash<QString, int> m_tables;
    // Folded names of the tables already added to the library.
    QSet<QString> m_made;
    QSet<QString> m_seen;  // names as the signals give them
    // The values a freshly added variable reports, taken from the first one. This rests on all new
    // variables of the library starting out alike.
    struct TVarDefaults
    {
        bool known = false;
        int type = 0, start = 0, length = 0, display = 0, output = 0;
        double factor = 0, offset = 0, min = 0, max = 0;
        bool motorola = false, unitEmpty = true;
    } m_defaults;

    ComPtr<ISymbol> addSymbol(const TSymbol &s);
    void makeTables(const TSymbol &s);
    void makeTable(const QString &name);
    ComPtr<IMultiplexer> addMux(const TSymbol &s, ISymbol *symbol, const QString &name);
    void addVariable(IVariables *vars, const TVariable &v);
    const TEnumLink *switchTable(const TSymbol &s) const;
    static QString muxName(const TSymbol &s, const TMultiplexer &m, const TEnumLink *table);
    void setCycleTime(const TSymbol &s, IMultiplexer *m) const;
};

void TImport::start(bool definitions)
{
    m_sym->Clear();
    // Drops the last four characters, so "engine.dbc" gives "engine". The minimum keeps chopped()
    // within its precondition for names shorter than that: "abc" gives an empty title.
    m_sym->SetTitle(QFileInfo(m_file.FileName()).fileName().chopped(std::min<qsizetype>(4, QFileInfo(m_file.FileName()).fileName().size())));
    m_sym->SetDecimalSeparator(QStringLiteral("."));
    m_sym->SetMuxChar(QStringLiteral("*"));
    // A node view passes false and leaves these two settings as they are after Clear().
    if (definitions) {
        m_sym->SetDefaultBRS(m_model.Bus.DefaultBRS);
        // 0x600 is also the version at which TExport reads placed signals besides variables.
        m_sym->SetFormatVersion(m_model.Bus.Type == btCANFD ? 0x600 : 0x500);
    }
    m_enums = m_sym->GetEnums();
}

void TImport::makeTable(const QString &name)
{
    // Shared tables are named by many signals: a name met before is done
    // with, without folding it again.
    if (name.isEmpty() || m_seen.contains(name))
        return;
    // The spelling is noted before the lookup, so a name without a table is also searched for only
    // once.
    m_seen.insert(name);
    const QString key = folded(name);
    // "Gear" and "GEAR" are two spellings with the one key "gear": the second ends here and the
    // table is not added twice.
    if (m_made.contains(key))
        return;
    const auto it = m_tables.constFind(key);
    if (it == m_tables.cend())
        return;
    m_made.insert(key);
    // The table is added under the model's spelling, which may differ in case from that of the
    // signal naming it.
    ComPtr<IEnum> e = m_enums->Add(m_model.Enums[std::size_t(*it)].sEnumName);
    for (const TEnumValue &v : m_model.Enums[std::size_t(*it)].Values)
        if (v.nOrdinal >= INT32_MIN && v.nOrdinal <= INT32_MAX)  // the library keeps 32-bit values
            e->SetText(std::int32_t(v.nOrdinal), v.sValue);
}

// Only tables named by signals of imported messages reach the library. The table of the switch
// itself is not made here, even when muxName takes names from it. Callers run this before adding
// variables, so a table exists by the time a variable names it.
void TImport::makeTables(const TSymbol &s)
{
    for (const TVariable &v : s.Mux.GlVars)
        makeTable(v.sEnumName);
    for (const TMultiplexer &m : s.Mux.Muxs)
        for (const TVariable &v : m.Vars)
            makeTable(v.sEnumName);
}

ComPtr<ISymbol> TImport::addSymbol(const TSymbol &s)
{
    ComPtr<ISymbol> symbol = m_sym->AddSymbol();
    symbol->SetName(s.sName);
    symbol->SetComment(s.sComment);
    symbol->SetID(std::int32_t(s.nCanID));
    // Both ends of the ID range get the same value: the symbol stands for a single ID.
    symbol->SetIDHigh(std::int32_t(s.nCanID));
    return symbol;
}

// The switch's value table when multiplexers are named by it, looked up once per message.
const TEnumLink *TImport::switchTable(const TSymbol &s) const
{
    // Null sends muxName to its numbered names. Otherwise the pointer goes into m_model.Enums and
    // is good while that vector is unchanged.
    if (!m_file.Options().AssignMuxVtNames || s.Mux.sEnumName.isEmpty())
        return nullptr;
    const auto it = m_tables.constFind(folded(s.Mux.sEnumName));
    return it == m_tables.cend() ? nullptr : &m_model.Enums[std::size_t(*it)];
}

QString TImport::muxName(const TSymbol &s, const TMultiplexer &m, const TEnumLink *table)
{
    // The first entry with the switch's value gives the name. Without a table, or for a value it
    // lacks, the name is built from the switch: Engine_Mux with value 3 gives Engine_Mux_3.
    if (table)
        for (const TEnumValue &v : table->Values)
            if (v.nOrdinal == m.nValue)
                return v.sValue;
    return s.Mux.sName + u'_' + QString::number(m.nValue);
}

void TImport::setCycleTime(const TSymbol &s, IMultiplexer *m) const
{
    // The message's own time goes before the model's default. With neither defined the library
    // keeps what a new multiplexer has.
    if (s.Mux.CycleTime.IsDefined)
        m->SetCycleTime(s.Mux.CycleTime.nValue);
    else if (m_model.CycleTime.IsDefined)
        m->SetCycleTime(m_model.CycleTime.nValue);
}

// Length and cycle time sit on the multiplexer in the library, so each multiplexer of a message
// gets the same ones. On the way back readSymbol takes the largest length and the first cycle
// time.
ComPtr<IMultiplexer> TImport::addMux(const TSymbol &s, ISymbol *symbol, const QString &name)
{
    ComPtr<IMultiplexer> m = symbol->GetMultiplexers()->Add(name);
    m->SetDLC(s.nDLC);
    setCycleTime(s, m.get());
    return m;
}

void TImport::addVariable(IVariables *vars, const TVariable &v)
{
    ComPtr<IVariable> var = vars->Add(v.sName);
    // What a new variable holds is read once; values equal to it are not
    // set again (most signals differ from it in a few fields only).
    TVarDefaults &d = m_defaults;
    // Read before any setter is called on this variable, or the values would no longer be those of
    // a new one.
    if (!d.known) {
        d.known = true;
        d.type = var->GetType();
        d.factor = var->GetFactor();
        d.offset = var->GetOffset();
        d.motorola = var->GetMotorola();
        d.start = var->GetStartBit();
        d.length = var->GetLength();
        d.display = var->GetDisplayMode();
        d.output = var->GetOutputFormat();
        d.min = var->GetMin();
        d.max = var->GetMax();
        d.unitEmpty = var->GetUnit().isEmpty();
    }
    // The unit is skipped only when both the new variable's and the signal's are empty.
    if (!v.sUnit.isEmpty() || !d.unitEmpty)
        var->SetUnit(v.sUnit);
    const int type = dataTypeCode(v);
    if (type != d.type)
        var->SetType(type);
    if (v.dFactor != d.factor)
        var->SetFactor(v.dFactor);
    if (v.dOffset != d.offset)
        var->SetOffset(v.dOffset);
    if (v.fMotorola != d.motorola)
        var->SetMotorola(v.fMotorola);
    if (v.nStart != d.start)
        var->SetStartBit(v.nStart);
    if (v.nLength != d.length)
        var->SetLength(v.nLength);
    // Display mode and output format are the same for all signals and do not come from the model.
    if (d.display != 2)
        var->SetDisplayMode(2);
    if (d.output != 0)
        var->SetOutputFormat(0);
    if (v.dMin != d.min)
        var->SetMin(v.dMin);
    if (v.dMax != d.max)
        var->SetMax(v.dMax);
    // An invalid QVariant means the signal has no start value. Text is passed on as it is; numbers
    // are raw and have to be scaled first.
    if (v.oDefaultValue.isValid()) {
        const QMetaType::Type t = QMetaType::Type(v.oDefaultValue.typeId());
        if (t == QMetaType::QString) {
            var->SetDefaultValue(Variant(v.oDefaultValue.toString()));
        } else {
            // Most start values are whole raw numbers: read without the variant's conversion.
            const double raw = t == QMetaType::Int ? double(v.oDefaultValue.value<int>()) : v.oDefaultValue.toDouble();
            // Factor, offset and range are read back from the variable, so this must stay after
            // their setters. A raw 100 with factor 0.5 and offset -40 gives -40 + 100 * 0.5 = 10.
            // A result outside the range is not set.
            const double physical = var->GetOffset() + raw * var->GetFactor();
            const double lo = var->GetMin(), hi = var->GetMax();  // the library's own range
            // [0|0] is no range at all: every start value fits.
            if ((lo == 0 && hi == 0) || (physical >= lo && physical <= hi))
                var->SetDefaultValue(Variant(physical));
        }
    }
    if (!v.sEnumName.isEmpty())
        var->SetEnumName(v.sEnumName);
    // -1 stands for no number. The number is also left out when the variable has no J1939
    // interface.
    if (v.nSPN >= 0)
        if (ComPtr<IJ1939Variable> j = query<IJ1939Variable>(var.get()))
            j->SetSPN(v.nSPN);
    if (!v.sComment.isEmpty())
        var->SetComment(v.sComment);
}

void TImport::message(const TSymbol &s)
{
    ComPtr<ISymbol> symbol = addSymbol(s);
    symbol->SetDirection(3);
    // Frame types are set only for a defined J1939 or ISO11783 protocol or a CAN FD bus. In other
    // models, NMEA2000 included, the message goes by fExtended alone.
    const bool typed = (m_model.Protocol.IsDefined
                        && (m_model.Protocol.Type == ptJ1939 || m_model.Protocol.Type == ptISO11783))
                       || m_model.Bus.Type == btCANFD;
    if (typed) {
        symbol->SetType(symbolTypeCode(s));
        // The type is read back, so the steps below follow what the library holds and not what was
        // asked for.
        const int t = symbol->GetType();
        // Of the codes symbolTypeCode gives, 1, 2 and 4 are the ones with extended IDs.
        if (t == 1 || t == 2 || t == 4)
            symbol->SetExtended(true);
    } else {
        symbol->SetExtended(s.fExtended);
    }
    const int type = symbol->GetType();
    if (type == 2) {
        if (ComPtr<IJ1939Symbol> j = query<IJ1939Symbol>(symbol.get())) {
            // More than 8 bytes do not fit one classic CAN frame, so such a message is marked as
            // multipacket.
            j->SetMultipacket(s.nDLC > 8);
            // Address 254 is the J1939 null address. An ID such as 0x18FEF1FE, whose low byte is
            // 0xFE, therefore gets 2, and one ending in another byte gets 10.
            j->SetMatchFlags(J1939::IDtoSourceAddress(std::uint32_t(s.nCanID)) == 254 ? 2 : 10);
        }
    } else if (type == 3 || type == 4) {
        symbol->SetBRS(s.fBRS);
    }
    makeTables(s);
    const TMuxObject &mux = s.Mux;
    // With extended multiplexing the symbol and its tables remain, but no multiplexers or signals
    // are added.
    if (mux.MuxType == mtExtMux)
        return;
    if (mux.MuxType == mtMux) {
        const TEnumLink *table = switchTable(s);
        for (const TMultiplexer &entry : mux.Muxs) {
            if (entry.nValue < 0)
                continue;  // a slot of the switch's table that no value took
            ComPtr<IMultiplexer> m = addMux(s, symbol.get(), muxName(s, entry, table));
            m->SetComment(mux.sComment);
            m->SetMuxStart(mux.nStart);
            m->SetMuxLength(mux.nLength);
            m->SetDisplayMode(2);
            m->SetMotorola(mux.fMotorola);
            // Without the 64-bit interface the multiplexer is still added, only its value is not
            // set here.
            if (ComPtr<IMultiplexer64> m64 = query<IMultiplexer64>(m.get()))
                m64->SetMuxValue(entry.nValue);
            ComPtr<IVariables> vars = m->GetVariables();
            // The library has no place for signals common to the message, so each multiplexer gets
            // a copy: 2 common signals and 3 values make 6 variables. TExport::splitCommon joins
            // them again.
            for (const TVariable &v : mux.GlVars)
                addVariable(vars.get(), v);
            for (const TVariable &v : entry.Vars)
                addVariable(vars.get(), v);
        }
        return;
    }
    ComPtr<IMultiplexer> m = addMux(s, symbol.get(), mux.sName);
    // Length 0 marks the one multiplexer of a plain message; readSymbol treats a first multiplexer
    // shorter than one bit as no switch.
    m->SetMuxLength(0);
    ComPtr<IVariables> vars = m->GetVariables();
    for (const TVariable &v : mux.GlVars)
        addVariable(vars.get(), v);
}

// Adds the messages linked to one node. The links hold positions in GlSyms, Muxs and the variable
// lists, so each is checked against its list before use and passed over when it does not fit.
void TImport::nodeView(const TNetwork &node)
{
    for (const TSymLink &link : node.SymLnks) {
        if (!link.fSelected || link.nIdx < 0 || link.nIdx >= int(m_model.GlSyms.size()))
            continue;
        const TSymbol &s = m_model.GlSyms[std::size_t(link.nIdx)];
        ComPtr<ISymbol> symbol = addSymbol(s);
        symbol->SetDirection(link.xfDirect);
        // Unlike message(), this sets no frame type, whatever the protocol or bus.
        symbol->SetExtended(s.fExtended);
        makeTables(s);
        const TMuxObject &mux = s.Mux;
        if (mux.MuxType == mtExtMux)
            continue;
        // The direction is read back from the library. With 1 the symbol gets all signals of the
        // message, otherwise only those the link names.
        const bool all = symbol->GetDirection() == 1;
        auto muxFor = [&](const TMultiplexer &entry) {
            // The null table means that a node view numbers its multiplexers even when the option
            // asks for table names.
            ComPtr<IMultiplexer> m = addMux(s, symbol.get(), muxName(s, entry, nullptr));
            m->SetComment(mux.sComment);
            m->SetMuxStart(mux.nStart);
            m->SetMuxLength(mux.nLength);
            m->SetDisplayMode(2);
            m->SetMotorola(mux.fMotorola);
            if (ComPtr<IMultiplexer64> m64 = query<IMultiplexer64>(m.get()))
                m64->SetMuxValue(entry.nValue);
            return m;
        };
        if (mux.MuxType == mtMux) {
            if (all) {
                for (const TMultiplexer &entry : mux.Muxs) {
                    if (entry.nValue < 0)
                        continue;
                    ComPtr<IVariables> vars = muxFor(entry)->GetVariables();
                    for (const TVariable &v : mux.GlVars)
                        addVariable(vars.get(), v);
                    for (const TVariable &v : entry.Vars)
                        addVariable(vars.get(), v);
                }
                continue;
            }
            for (const TMuxLink &ml : link.MuxLnks) {
                // The bounds are tested before the element is touched. The last test leaves out
                // slots of the switch's table that no value took.
                if (ml.nIdx < 0 || ml.nIdx >= int(mux.Muxs.size()) || mux.Muxs[std::size_t(ml.nIdx)].nValue < 0)
                    continue;
                const TMultiplexer &entry = mux.Muxs[std::size_t(ml.nIdx)];
                ComPtr<IVariables> vars = muxFor(entry)->GetVariables();
                // The links to common signals belong to the message, so they are applied again for
                // each linked multiplexer.
                for (const TVarLink &vl : link.GlVarLnks)
                    if (vl.nIdx >= 0 && vl.nIdx < int(mux.GlVars.size()))
                        addVariable(vars.get(), mux.GlVars[std::size_t(vl.nIdx)]);
                for (const TVarLink &vl : ml.VarLnks)
                    if (vl.nIdx >= 0 && vl.nIdx < int(entry.Vars.size()))
                        addVariable(vars.get(), entry.Vars[std::size_t(vl.nIdx)]);
            }
            continue;
        }
        // A plain message has one multiplexer of length 0, added even when none of its signals is
        // linked.
        ComPtr<IMultiplexer> m = addMux(s, symbol.get(), mux.sName);
        m->SetMuxLength(0);
        ComPtr<IVariables> vars = m->GetVariables();
        if (all) {
            for (const TVariable &v : mux.GlVars)
                addVariable(vars.get(), v);
        } else {
            for (const TVarLink &vl : link.GlVarLnks)
                if (vl.nIdx >= 0 && vl.nIdx < int(mux.GlVars.size()))
                    addVariable(vars.get(), mux.GlVars[std::size_t(vl.nIdx)]);
        }
    }
}

// ---- export ----

TDataType modelType(int code)
{
    // The inverse of dataTypeCode for the three types the model names. Other codes give dtNone;
    // for them readSignal keeps the sign in fSigned and the size in nLength.
    switch (code) {
    case 6: return dtFloat;
    case 8: return dtDouble;
    case 3: return dtString;
    default: return dtNone;
    }
}

// Decides whether signals of the same name are one definition. Differences in comment or unit
// alone do not count. Numbers are compared exactly, without tolerance, and the type codes come
// from the caller because the model's data type does not tell all codes apart.
bool sameDefinition(const TVariable &x, int xType, const TVariable &y, int yType, bool compareSpn)
{
    return x.nStart == y.nStart && x.nLength == y.nLength && xType == yType && x.dFactor == y.dFactor
           && x.dOffset == y.dOffset && x.dMin == y.dMin && x.dMax == y.dMax && x.oDefaultValue == y.oDefaultValue
           && (!compareSpn || x.nSPN == y.nSPN);
}

// Serves one run(): m_enumByName fills up as the tables are read and is not emptied in between.
class TExport
{
public:
    TExport(TDBCFile &file, ISymbols *symbols) : m_file(file), m_model(file.SymbolObjects()), m_sym(symbols) {}
    void run();

private:
    TDBCFile &m_file;
    TSymObject &m_model;
    ISymbols *m_sym;
    // Set from the library's format version; readSignals looks for placed signals only when it is
    // true.
    bool m_is600 = false;
    ComPtr<IEnums> m_enums;
    QHash<QString, int> m_enumByName;  // folded name -> 1-based table index, first one kept

    void readSymbol(ISymbol *symbol, TSymbol &out);
    void readSignals(IMultiplexer *mx, int symbolType, const QString &where, std::vector<TVariable> &out,
                     std::vector<int> *types);
    template <class Item>
    bool readSignal(Item *item, TVariable &v, int &dataType);
    template <class J1939, class Item>
    TVariable *readInto(Item *item, int symbolType, std::vector<TVariable> &out, std::vector<int> *types,
                        int &dataType);
    void startValue(TVariable &v, int dataType, const Variant &physical, const QString &where);
    void splitCommon(TSymbol &m, std::vector<std::vector<TVariable>> &lists, const std::vector<std::vector<int>> &types,
                     const std::vector<std::int64_t> &values, bool spn);
};

// Turns the library's physical start value into the raw one the model keeps. The signal's factor,
// offset and table name must already be filled in. Where no value can be given, oDefaultValue is
// left as it was.
void TExport::startValue(TVariable &v, int type, const Variant &value, const QString &where)
{
    if (value.isEmpty() || value.isNull())
        return;
    // These types are stored unscaled, as text or as a number.
    if (type == 2 || type == 3 || type == 9) {
        v.oDefaultValue = value.vt() == VT_BSTR ? QVariant(value.toString()) : QVariant(value.toDouble());
        return;
    }
    if (value.vt() == VT_BSTR) {
        const QString text = value.toString();
        // For the remaining types a text is an entry of the signal's value table and is replaced
        // by its ordinal. Without a table, or when the text is not found, there is no start value.
        if (v.sEnumName.isEmpty())
            return;
        const auto it = m_enumByName.constFind(folded(v.sEnumName));
        if (it == m_enumByName.cend())
            return;
        std::int32_t ordinal = 0;
        // The index is 1-based, as m_enumByName keeps it and the library's collections count.
        if (m_enums->GetItem(Variant(std::int32_t(*it)))->FindOrdinal(text, ordinal))
            v.oDefaultValue = QVariant(ordinal);
        return;
    }
    // A factor of 0 cannot be divided by: the start value is reported and dropped, the signal
    // itself stays.
    if (v.dFactor == 0) {
        TDBCFile::ReportError(ZentFormat(File_Impl_StartValueDropped, {v.sName, where}));
        return;
    }
    // Undoes the scaling of addVariable: a physical 10 with offset -40 and factor 0.5 gives (10 +
    // 40) / 0.5 = 100.
    const double raw = (value.toDouble() - v.dOffset) / v.dFactor;
    const double rounded = std::round(raw);
    // Division leaves small errors: 0.3 / 0.1 gives 2.9999999999999996, which is taken as the
    // integer 3. The tolerance grows with the size of the value. True fractions, and whole numbers
    // beyond 32 bits, stay doubles.
    if (std::fabs(raw - rounded) < 1e-9 * std::max(1.0, std::fabs(raw)) && rounded >= INT32_MIN && rounded <= INT32_MAX)
        v.oDefaultValue = QVariant(std::int32_t(rounded));
    else
        v.oDefaultValue = QVariant(raw);
}

template <class Item>
bool TExport::readSignal(Item *item, TVariable &v, int &dataType)
{
    dataType = item->GetType();
    v.nLength = item->GetLength();
    // Only strings may be longer than 64 bits. At this point v is only partly filled, so on false
    // the caller has to discard it.
    if (v.nLength > 64 && dataType != 3)
        return false;
    v.sName = item->GetName();
    v.sComment = item->GetComment();
    v.sUnit = item->GetUnit();
    v.sEnumName = item->GetEnumName();
    v.fMotorola = item->GetMotorola();
    v.dFactor = item->GetFactor();
    v.dOffset = item->GetOffset();
    v.dMin = item->GetMin();
    v.dMax = item->GetMax();
    v.dDataType = modelType(dataType);
    // Code 4 is the signed integer; float and double, 6 and 8, count as signed too.
    v.fSigned = dataType == 4 || dataType == 6 || dataType == 8;
    // No J1939 number yet; readInto sets it afterwards for symbols of type 2.
    v.nSPN = -1;
    return true;
}

// One signal appended to `out` in place, with its J1939 number and (when the caller compares
// definitions) its data type code in `types`; null when it has no DBC form.
template <class J1939, class Item>
TVariable *TExport::readInto(Item *item, int symbolType, std::vector<TVariable> &out, std::vector<int> *types,
                             int &dataType)
{
    // The signal is built in its final place. The reference, and the pointer returned, hold only
    // until the next append to out, so the caller must finish with one signal before reading
    // another.
    TVariable &v = out.emplace_back();
    if (!readSignal(item, v, dataType)) {
        out.pop_back();
        return nullptr;
    }
    if (symbolType == 2)
        if (ComPtr<J1939> j1939 = query<J1939>(item))
            v.nSPN = j1939->GetSPN();
    // Pushed only for a signal that was kept, so types and out stay parallel; splitCommon uses one
    // index for both.
    if (types)
        types->push_back(dataType);
    return &v;
}

// The variables (and, in format 6.0, the placed signals) of one multiplexer, appended to `out`.
void TExport::readSignals(IMultiplexer *mx, int type, const QString &where, std::vector<TVariable> &out,
                          std::vector<int> *types)
{
    ComPtr<IVariables> vars = mx->GetVariables();
    const int nv = vars->GetCount();
    // Room is made on top of what is already there, since out may hold the signals of earlier
    // multiplexers. A negative count is taken as 0.
    out.reserve(out.size() + std::size_t(std::max(nv, 0)));
    int dataType = 0;
    for (int k = 1; k <= nv; ++k) {
        ComPtr<IVariable> var = vars->GetItem(Variant(k));
        if (TVariable *v = readInto<IJ1939Variable>(var.get(), type, out, types, dataType)) {
            // The start bit is not part of readSignal because a placed signal has it on its
            // placement, not on the signal.
            v->nStart = var->GetStartBit();
            startValue(*v, dataType, var->GetDefaultValue(), where);
        }
    }
    if (!m_is600)
        return;
    ComPtr<IMessageSignals> ms = mx->GetMessageSignals();
    const int nm = ms->GetCount();
    for (int k = 1; k <= nm; ++k) {
        ComPtr<IMessageSignal> placed = ms->GetItem(Variant(k));
        ComPtr<ISignal> sig = placed->GetSignal();
        // A placement without a signal has nothing to read and is passed over.
        if (!sig)
            continue;
        if (TVariable *v = readInto<IJ1939Signal>(sig.get(), type, out, types, dataType)) {
            v->nStart = placed->GetStartBit();
            Variant value = placed->GetDefaultValue();
            // The placement's own start value goes first; the signal's fills in only when the
            // placement has none.
            if (value.isEmpty())
                value = sig->GetDefaultValue();
            startValue(*v, dataType, value, where);
        }
    }
}

// Raises the length to the bytes the signals reach and does not lower it. A signal at bit 12 with
// 8 bits needs (12 + 8 + 7) / 8 = 3 bytes. The sum is made in 64 bits so that large values cannot
// overflow; signals with a negative start or no length are ignored.
void growDlc(std::int32_t &dlc, const TVariable *first, const TVariable *last)
{
    for (const TVariable *v = first; v != last; ++v)
        if (v->nStart >= 0 && v->nLength > 0)
            dlc = std::int32_t(std::max<std::int64_t>(dlc, (std::int64_t(v->nStart) + v->nLength + 7) / 8));
}

// Expects a freshly renewed m: signals are appended to its lists, and fields such as fBRS are
// written only for some types.
void TExport::readSymbol(ISymbol *symbol, TSymbol &m)
{
    m.sName = symbol->GetName();
    m.sComment = symbol->GetComment();
    m.nCanID = std::int64_t(symbol->GetID());
    m.fExtended = symbol->GetExtended();
    const int type = symbol->GetType();
    switch (type) {
    case 2: m.Type_ = ftJ1939PG; break;
    case 3: m.Type_ = ftStandardCAN_FD; break;
    case 4: m.Type_ = ftExtendedCAN_FD; break;
    // Types 0 and 1 need no frame type of their own, as fExtended already tells them apart.
    default: m.Type_ = ftNone; break;
    }
    if (type == 3 || type == 4)
        m.fBRS = symbol->GetBRS();
    m.XferDirection = TDirection(symbol->GetDirection());
    QString switchName;
    switchName.reserve(m.sName.size() + 4);  // one allocation, not a copy and a regrowth
    switchName.append(m.sName).append(QLatin1String("_Mux"));
    m.Mux.sName = std::move(switchName);
    m.nDLC = 0;
    // Decides whether a different J1939 number alone makes two signals of one name different in
    // splitCommon.
    const bool spn = m_file.J1939Supported() && type == 2;

    ComPtr<IMultiplexers> muxes = symbol->GetMultiplexers();
    const int count = muxes->GetCount();
    if (count < 1)
        return;  // no multiplexer: no switch, no signals
    // Whether the message is multiplexed follows from the first multiplexer alone: a plain
    // message's signals are read straight into its signal list.
    bool multiplexed = false;
    std::vector<std::vector<TVariable>> lists;
    std::vector<std::vector<int>> types;
    std::vector<std::int64_t> values;
    for (int j = 1; j <= count; ++j) {
        ComPtr<IMultiplexer> mx = muxes->GetItem(Variant(j));
        const QString name = mx->GetName();
        if (j == 1) {
            // Position, byte order, comment and cycle time of the switch come from the first
            // multiplexer; those of the others are not looked at.
            m.Mux.nStart = mx->GetMuxStart();
            m.Mux.nLength = mx->GetMuxLength();
            m.Mux.fMotorola = mx->GetMotorola();
            m.Mux.sComment = mx->GetComment();
            const int cycle = mx->GetCycleTime();
            // A cycle time of 0 or less counts as not given.
            m.Mux.CycleTime = {cycle, cycle > 0};
            // A single multiplexer named "<Empty>" means a plain message even with a length set,
            // and so does any number of multiplexers when the first has length 0. One named
            // multiplexer with 8 bits is a switch.
            multiplexed = (count > 1 || name != QLatin1String("<Empty>")) && m.Mux.nLength >= 1;
            m.Mux.MuxType = multiplexed ? mtMux : mtNone;
            if (multiplexed) {
                // All four lists get one slot per multiplexer at once, so they can be filled by
                // the same index below.
                lists.resize(std::size_t(count));
                types.resize(std::size_t(count));
                values.resize(std::size_t(count), 0);
                m.Mux.Muxs.resize(std::size_t(count));
            }
        }
        m.nDLC = std::max(m.nDLC, mx->GetDLC());
        if (!multiplexed) {
            // Only the signals added in this round are measured. The pointers are taken after
            // readSignals, since appending may move the list.
            const std::size_t before = m.Mux.GlVars.size();
            readSignals(mx.get(), type, m.sName, m.Mux.GlVars, nullptr);
            growDlc(m.nDLC, m.Mux.GlVars.data() + before, m.Mux.GlVars.data() + m.Mux.GlVars.size());
            continue;
        }
        const std::size_t at = std::size_t(j - 1);
        // Without the 64-bit interface the value stays 0.
        if (ComPtr<IMultiplexer64> m64 = query<IMultiplexer64>(mx.get()))
            values[at] = m64->GetMuxValue();
        m.Mux.Muxs[at].sName = name;
        m.Mux.Muxs[at].nValue = values[at];
        readSignals(mx.get(), type, m.sName, lists[at], &types[at]);
        growDlc(m.nDLC, lists[at].data(), lists[at].data() + lists[at].size());
    }
    // The split has to wait until all multiplexers are read, because a signal is common only if
    // none of them lacks it.
    if (multiplexed)
        splitCommon(m, lists, types, values, spn);
}

// A signal that every multiplexer has alike is common to the message; one that others have
// with another definition is its multiplexer's own under a name made unique by the value.
void TExport::splitCommon(TSymbol &m, std::vector<std::vector<TVariable>> &lists,
                          const std::vector<std::vector<int>> &types, const std::vector<std::int64_t> &values, bool spn)
{
    // Every signal once, by (multiplexer, position); signals of one name are chained.
    struct TPlace
    {
        // mux and index find the signal in lists; next is the place of the following signal with
        // the same name, -1 at the end of the chain.
        int mux, index, next;
    };
    std::vector<TPlace> places;
    std::vector<int> chainOf, heads, tails;
    // The names are pointed to, not copied, so lists must stay untouched until the last chain
    // lookup is done.
    std::vector<const QString *> chainNames;
    std::size_t total = 0;
    for (const auto &list : lists)
        total += list.size();
    places.reserve(total);
    chainOf.reserve(total);
    // A message has a few dozen signals at most as a rule: their names are compared directly,
    // a hash only pays for more.
    const bool hashed = total > 32;
    QHash<QString, int> chainByName;
    // Gives the chain of a name, or -1 for one not met yet. Both ways compare exactly, so "Speed"
    // and "speed" are different signals here.
    auto chainOfName = [&](const QString &name) {
        if (hashed)
            return chainByName.value(name, -1);
        for (std::size_t c = 0; c < chainNames.size(); ++c)
            if (*chainNames[c] == name)
                return int(c);
        return -1;
    };
    for (std::size_t j = 0; j < lists.size(); ++j)
        for (std::size_t k = 0; k < lists[j].size(); ++k) {
            const int id = int(places.size());
            const QString &name = lists[j][k].sName;
            // Places are numbered by multiplexer, then by position. The loop that moves the
            // signals at the end counts in the same order.
            places.push_back({int(j), int(k), -1});
            int chain = chainOfName(name);
            if (chain < 0) {
                chain = int(heads.size());
                if (hashed)
                    chainByName.insert(name, chain);
                chainNames.push_back(&name);
                heads.push_back(id);
                tails.push_back(id);
            } else {
                // Linked behind the last one, which keeps each chain in reading order.
                places[std::size_t(tails[std::size_t(chain)])].next = id;
                tails[std::size_t(chain)] = id;
            }
            chainOf.push_back(chain);
        }
    // wOwn stays with its multiplexer under its name, wRenamed stays there with the value added,
    // wCommon moves to the message, and wDropped is a further copy of a common signal.
    enum TWhere : char { wOwn, wCommon, wRenamed, wDropped };
    std::vector<TWhere> where(places.size(), wOwn);
    std::vector<char> common(heads.size(), 0);
    // The multiplexers a name was met in, marked with the signal's number.
    std::vector<int> seenIn(lists.size(), -1);
    for (std::size_t id = 0; id < places.size(); ++id) {
        const std::size_t j = std::size_t(places[id].mux);
        const TVariable &v = lists[j][std::size_t(places[id].index)];
        const int vType = types[j][std::size_t(places[id].index)];
        bool elsewhere = false, differs = false;
        // The signal's own multiplexer is counted beforehand, as the loop skips it. Using the
        // signal's number as the mark saves clearing seenIn for each signal.
        seenIn[j] = int(id);
        std::size_t seen = 1;
        for (int o = heads[std::size_t(chainOf[id])]; o >= 0; o = places[std::size_t(o)].next) {
            const TPlace &p = places[std::size_t(o)];
            if (std::size_t(p.mux) == j)
                continue;
            elsewhere = true;
            if (seenIn[std::size_t(p.mux)] != int(id)) {
                seenIn[std::size_t(p.mux)] = int(id);
                ++seen;
            }
            if (!sameDefinition(v, vType, lists[std::size_t(p.mux)][std::size_t(p.index)],
                                types[std::size_t(p.mux)][std::size_t(p.index)], spn))
                differs = true;
        }
        const bool everywhere = seen == lists.size();
        // With three multiplexers, a Speed alike in all three is common: the first is kept and the
        // other two are dropped. Alike in just two, it stays in both under its name. Present in
        // two with different definitions, it is renamed in both. A single multiplexer has nothing
        // to compare, so its signals go to the message.
        if (lists.size() == 1 || (everywhere && !differs)) {
            char &done = common[std::size_t(chainOf[id])];
            where[id] = done ? wDropped : wCommon;
            done = 1;
        } else {
            where[id] = elsewhere && differs ? wRenamed : wOwn;
        }
    }
    // Every comparison made: the signals move to their places.
    std::size_t id = 0;
    for (std::size_t j = 0; j < lists.size(); ++j) {
        std::vector<TVariable> &own = m.Mux.Muxs[j].Vars;
        own.reserve(lists[j].size());
        for (TVariable &v : lists[j]) {
            // id must advance once for each signal, dropped ones too, or the decisions would shift
            // to the wrong signals.
            switch (where[id++]) {
            case wCommon: m.Mux.GlVars.push_back(std::move(v)); break;
            case wDropped: break;
            case wRenamed:
                // Speed in the multiplexer with value 2 becomes Speed2.
                v.sName += QString::number(values[j]);
                own.push_back(std::move(v));
                break;
            case wOwn: own.push_back(std::move(v)); break;
            }
        }
    }
}

// The model's previous content is replaced element by element, and the signal or value list of
// an element at the same place keeps its storage (a model rebuilt after an edit mostly has the
// shape it had): freeing the old model costs no trip through the allocator per list.
void renew(TSymbol &m)
{
    // The list is taken out before the reset and put back empty; clear() destroys the signals but
    // keeps the capacity. The per-multiplexer lists are not saved and go with the old value.
    std::vector<TVariable> vars = std::move(m.Mux.GlVars);
    vars.clear();
    m = TSymbol();
    m.Mux.GlVars = std::move(vars);
}

void renew(TEnumLink &e)
{
    // The same exchange for a value table: emptied, with its storage kept.
    std::vector<TEnumValue> values = std::move(e.Values);
    values.clear();
    e = TEnumLink();
    e.Values = std::move(values);
}

// Reads in three stages, head data, tables and symbols, each with its own clean-up, because what
// may remain of the old model differs from stage to stage. The exception is passed on to
// ExportSymbols in each case.
void TExport::run()
{
    std::vector<TEnumLink> &tables = m_model.Enums;
    std::size_t ne = 0;
    try {
        QString title = m_sym->GetTitle();
        if (!title.isEmpty()) {
            const QChar c = title[0];
            // A title has to begin with a letter or an underscore: "7Gear" becomes "_7Gear". An
            // empty one stays empty.
            if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'))
                title.prepend(u'_');
        }
        m_model.sTitle = title;
        m_model.Bus.Type = btCAN;
        m_model.Bus.DefaultBRS = m_sym->GetDefaultBRS();
        // The protocol of the earlier model is reset and not derived from the library.
        m_model.Protocol = {ptCAN, false};
        m_is600 = m_sym->GetFormatVersion() == 0x600;
        m_enums = m_sym->GetEnums();
        ne = std::size_t(std::max(m_enums->GetCount(), 0));
    } catch (...) {
        // Whenever it fails, nothing of the model before stays: only what was read so far.
        m_model.GlSyms.clear();
        tables.clear();
        throw;
    }
    // Elements within the new size survive the resize with their old content, which is what lets
    // renew() reuse their storage.
    tables.resize(ne);
    std::size_t i = 0;
    try {
        for (; i < ne; ++i) {
            ComPtr<IEnum> e = m_enums->GetItem(Variant(std::int32_t(i + 1)));
            TEnumLink &link = tables[i];
            renew(link);
            link.sEnumName = e->GetName();
            const int n = e->GetCount();
            link.Values.reserve(std::size_t(std::max(n, 0)));
            for (int k = 1; k <= n; ++k)
                link.Values.push_back({e->GetOrdinalAt(k), e->GetTextAt(k)});
            // The first table of a folded name keeps its index, stored 1-based as startValue hands
            // it to the library.
            const QString key = folded(link.sEnumName);
            if (!m_enumByName.contains(key))
                m_enumByName.insert(key, int(i + 1));
        }
    } catch (...) {
        // i is the table that failed, so it and the old ones behind it are cut off. The old
        // symbols have to go too, as none has been read anew yet.
        tables.resize(i);  // the tables read before the failure, as they came
        m_model.GlSyms.clear();
        throw;
    }

    const std::size_t count = std::size_t(std::max(m_sym->GetSymbolCount(), 0));
    std::vector<TSymbol> &symbols = m_model.GlSyms;
    symbols.resize(count);
    i = 0;
    try {
        for (; i < count; ++i) {
            ComPtr<ISymbol> symbol = m_sym->GetSymbol(std::int32_t(i + 1));
            // The old content must be gone before readSymbol appends signals to the element.
            renew(symbols[i]);
            // If this fails, the partly read symbol stays and the list keeps its full length, with
            // emptied entries behind it.
            readSymbol(symbol.get(), symbols[i]);
        }
    } catch (...) {
        // Those not reached hold nothing of the old model.
        for (++i; i < count; ++i)
            renew(symbols[i]);
        throw;
    }
}

QString exceptionText(const std::exception &e)
{
    // The COM exception carries its own message text and is asked first; other exceptions give
    // what(), read as UTF-8.
    if (const auto *ole = dynamic_cast<const Exception *>(&e))
        return ole->message();
    return QString::fromUtf8(e.what());
}

} // namespace

// With fromNets the library shows one node's view, otherwise the selected messages. A null library
// gives false without a report. After a failure, symbols added so far stay in the library, since
// nothing clears it again.
bool ImportSymbols(TDBCFile &file, ISymbols *symbols, bool fromNets)
{
    if (!symbols)
        return false;
    try {
        TImport import(file, symbols);
        import.start(!fromNets);
        const TSymObject &model = file.SymbolObjects();
        if (fromNets) {
            for (const TNetwork &node : file.Networks())
                if (node.fSelected) {
                    import.nodeView(node);
                    // Only the first selected node is imported; further selected ones are not
                    // looked at.
                    break;
                }
        } else {
            for (const TSymbol &s : model.GlSyms) {
                // J1939 messages are left out when the file does not support them, even if
                // selected.
                if (!s.fSelected || (s.Type_ == ftJ1939PG && !file.J1939Supported()))
                    continue;
                import.message(s);
            }
        }
        // An import that adds no symbol also returns false, but reports no error.
        return symbols->GetSymbolCount() > 0;
    } catch (const std::exception &e) {
        TDBCFile::ReportError(ZentFormat(File_Impl_ImportError, {exceptionText(e)}));
        return false;
    }
}

// Returns true once run() has gone through, even for a library without symbols. On failure the
// model holds what run() left of it, so it is not the previous model.
bool ExportSymbols(TDBCFile &file, ISymbols *symbols)
{
    if (!symbols)
        return false;
    try {
        TExport(file, symbols).run();
        return true;
    } catch (const std::exception &e) {
        TDBCFile::ReportError(ZentFormat(File_Impl_ExportError, {exceptionText(e)}));
        return false;
    }
}

} // namespace dbc
