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
    if (!p || p->QueryInterface(iidOf<I>(), reinterpret_cast<void **>(&out)) != S_OK || !out)
        return nullptr;
    ComPtr<I> r(out);
    out->Release();
    return r;
}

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

class TImport
{
public:
    TImport(TDBCFile &file, ISymbols *symbols) : m_file(file), m_model(file.SymbolObjects()), m_sym(symbols)
    {
        for (std::size_t i = 0; i < m_model.Enums.size(); ++i) {
            const QString key = m_model.Enums[i].sEnumName.toCaseFolded();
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
    QSet<QString> m_made;
    QSet<QString> m_seen;  // names as the signals give them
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
    QString muxName(const TSymbol &s, const TMultiplexer &m, bool lookup) const;
    void setCycleTime(const TSymbol &s, IMultiplexer *m) const;
};

void TImport::start(bool definitions)
{
    m_sym->Clear();
    m_sym->SetTitle(QFileInfo(m_file.FileName()).fileName().chopped(std::min<qsizetype>(4, QFileInfo(m_file.FileName()).fileName().size())));
    m_sym->SetDecimalSeparator(QStringLiteral("."));
    m_sym->SetMuxChar(QStringLiteral("*"));
    if (definitions) {
        m_sym->SetDefaultBRS(m_model.Bus.DefaultBRS);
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
    m_seen.insert(name);
    const QString key = name.toCaseFolded();
    if (m_made.contains(key))
        return;
    const auto it = m_tables.constFind(key);
    if (it == m_tables.cend())
        return;
    m_made.insert(key);
    ComPtr<IEnum> e = m_enums->Add(m_model.Enums[std::size_t(*it)].sEnumName);
    for (const TEnumValue &v : m_model.Enums[std::size_t(*it)].Values)
        if (v.nOrdinal >= INT32_MIN && v.nOrdinal <= INT32_MAX)  // the library keeps 32-bit values
            e->SetText(std::int32_t(v.nOrdinal), v.sValue);
}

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
    symbol->SetIDHigh(std::int32_t(s.nCanID));
    return symbol;
}

QString TImport::muxName(const TSymbol &s, const TMultiplexer &m, bool lookup) const
{
    if (lookup && m_file.Options().AssignMuxVtNames && !s.Mux.sEnumName.isEmpty()) {
        const auto it = m_tables.constFind(s.Mux.sEnumName.toCaseFolded());
        if (it != m_tables.cend())
            for (const TEnumValue &v : m_model.Enums[std::size_t(*it)].Values)
                if (v.nOrdinal == m.nValue)
                    return v.sValue;
    }
    return QStringLiteral("%1_%2").arg(s.Mux.sName).arg(m.nValue);
}

void TImport::setCycleTime(const TSymbol &s, IMultiplexer *m) const
{
    if (s.Mux.CycleTime.IsDefined)
        m->SetCycleTime(s.Mux.CycleTime.nValue);
    else if (m_model.CycleTime.IsDefined)
        m->SetCycleTime(m_model.CycleTime.nValue);
}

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
    if (d.display != 2)
        var->SetDisplayMode(2);
    if (d.output != 0)
        var->SetOutputFormat(0);
    if (v.dMin != d.min)
        var->SetMin(v.dMin);
    if (v.dMax != d.max)
        var->SetMax(v.dMax);
    if (v.oDefaultValue.isValid()) {
        const QMetaType::Type t = QMetaType::Type(v.oDefaultValue.typeId());
        if (t == QMetaType::QString) {
            var->SetDefaultValue(Variant(v.oDefaultValue.toString()));
        } else {
            const double physical = var->GetOffset() + v.oDefaultValue.toDouble() * var->GetFactor();
            const double lo = var->GetMin(), hi = var->GetMax();  // the library's own range
            // [0|0] is no range at all: every start value fits.
            if ((lo == 0 && hi == 0) || (physical >= lo && physical <= hi))
                var->SetDefaultValue(Variant(physical));
        }
    }
    if (!v.sEnumName.isEmpty())
        var->SetEnumName(v.sEnumName);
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
    const bool typed = (m_model.Protocol.IsDefined
                        && (m_model.Protocol.Type == ptJ1939 || m_model.Protocol.Type == ptISO11783))
                       || m_model.Bus.Type == btCANFD;
    if (typed) {
        symbol->SetType(symbolTypeCode(s));
        const int t = symbol->GetType();
        if (t == 1 || t == 2 || t == 4)
            symbol->SetExtended(true);
    } else {
        symbol->SetExtended(s.fExtended);
    }
    const int type = symbol->GetType();
    if (type == 2) {
        if (ComPtr<IJ1939Symbol> j = query<IJ1939Symbol>(symbol.get())) {
            j->SetMultipacket(s.nDLC > 8);
            j->SetMatchFlags(J1939::IDtoSourceAddress(std::uint32_t(s.nCanID)) == 254 ? 2 : 10);
        }
    } else if (type == 3 || type == 4) {
        symbol->SetBRS(s.fBRS);
    }
    makeTables(s);
    const TMuxObject &mux = s.Mux;
    if (mux.MuxType == mtExtMux)
        return;
    if (mux.MuxType == mtMux) {
        for (const TMultiplexer &entry : mux.Muxs) {
            if (entry.nValue < 0)
                continue;  // a slot of the switch's table that no value took
            ComPtr<IMultiplexer> m = addMux(s, symbol.get(), muxName(s, entry, true));
            m->SetComment(mux.sComment);
            m->SetMuxStart(mux.nStart);
            m->SetMuxLength(mux.nLength);
            m->SetDisplayMode(2);
            m->SetMotorola(mux.fMotorola);
            if (ComPtr<IMultiplexer64> m64 = query<IMultiplexer64>(m.get()))
                m64->SetMuxValue(entry.nValue);
            ComPtr<IVariables> vars = m->GetVariables();
            for (const TVariable &v : mux.GlVars)
                addVariable(vars.get(), v);
            for (const TVariable &v : entry.Vars)
                addVariable(vars.get(), v);
        }
        return;
    }
    ComPtr<IMultiplexer> m = addMux(s, symbol.get(), mux.sName);
    m->SetMuxLength(0);
    ComPtr<IVariables> vars = m->GetVariables();
    for (const TVariable &v : mux.GlVars)
        addVariable(vars.get(), v);
}

void TImport::nodeView(const TNetwork &node)
{
    for (const TSymLink &link : node.SymLnks) {
        if (!link.fSelected || link.nIdx < 0 || link.nIdx >= int(m_model.GlSyms.size()))
            continue;
        const TSymbol &s = m_model.GlSyms[std::size_t(link.nIdx)];
        ComPtr<ISymbol> symbol = addSymbol(s);
        symbol->SetDirection(link.xfDirect);
        symbol->SetExtended(s.fExtended);
        makeTables(s);
        const TMuxObject &mux = s.Mux;
        if (mux.MuxType == mtExtMux)
            continue;
        const bool all = symbol->GetDirection() == 1;
        auto muxFor = [&](const TMultiplexer &entry) {
            ComPtr<IMultiplexer> m = addMux(s, symbol.get(), muxName(s, entry, false));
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
                if (ml.nIdx < 0 || ml.nIdx >= int(mux.Muxs.size()) || mux.Muxs[std::size_t(ml.nIdx)].nValue < 0)
                    continue;
                const TMultiplexer &entry = mux.Muxs[std::size_t(ml.nIdx)];
                ComPtr<IVariables> vars = muxFor(entry)->GetVariables();
                for (const TVarLink &vl : link.GlVarLnks)
                    if (vl.nIdx >= 0 && vl.nIdx < int(mux.GlVars.size()))
                        addVariable(vars.get(), mux.GlVars[std::size_t(vl.nIdx)]);
                for (const TVarLink &vl : ml.VarLnks)
                    if (vl.nIdx >= 0 && vl.nIdx < int(entry.Vars.size()))
                        addVariable(vars.get(), entry.Vars[std::size_t(vl.nIdx)]);
            }
            continue;
        }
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

struct TReadSignal
{
    TVariable var;
    int dataType = 0;
};

TDataType modelType(int code)
{
    switch (code) {
    case 6: return dtFloat;
    case 8: return dtDouble;
    case 3: return dtString;
    default: return dtNone;
    }
}

bool sameDefinition(const TReadSignal &a, const TReadSignal &b, bool compareSpn)
{
    const TVariable &x = a.var, &y = b.var;
    return x.nStart == y.nStart && x.nLength == y.nLength && a.dataType == b.dataType && x.dFactor == y.dFactor
           && x.dOffset == y.dOffset && x.dMin == y.dMin && x.dMax == y.dMax && x.oDefaultValue == y.oDefaultValue
           && (!compareSpn || x.nSPN == y.nSPN);
}

class TExport
{
public:
    TExport(TDBCFile &file, ISymbols *symbols) : m_file(file), m_model(file.SymbolObjects()), m_sym(symbols) {}
    void run();

private:
    TDBCFile &m_file;
    TSymObject &m_model;
    ISymbols *m_sym;
    bool m_is600 = false;
    QHash<QString, ComPtr<IEnum>> m_enumByName;

    void readSymbol(ISymbol *symbol, TSymbol &out);
    template <class Item>
    bool readSignal(Item *item, int symbolType, TReadSignal &out);
    void startValue(TReadSignal &s, const Variant &physical, const QString &where);
    ComPtr<IEnum> enumFor(const QString &name);
};

ComPtr<IEnum> TExport::enumFor(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    return m_enumByName.value(name.toCaseFolded());
}

void TExport::startValue(TReadSignal &s, const Variant &value, const QString &where)
{
    if (value.isEmpty() || value.isNull())
        return;
    const int type = s.dataType;
    if (type == 2 || type == 3 || type == 9) {
        s.var.oDefaultValue = value.vt() == VT_BSTR ? QVariant(value.toString()) : QVariant(value.toDouble());
        return;
    }
    if (value.vt() == VT_BSTR) {
        const QString text = value.toString();
        if (ComPtr<IEnum> e = enumFor(s.var.sEnumName)) {
            std::int32_t ordinal = 0;
            if (e->FindOrdinal(text, ordinal))
                s.var.oDefaultValue = QVariant(ordinal);
        }
        return;
    }
    if (s.var.dFactor == 0) {
        TDBCFile::ReportError(ZentFormat(File_Impl_StartValueDropped, {s.var.sName, where}));
        return;
    }
    const double raw = (value.toDouble() - s.var.dOffset) / s.var.dFactor;
    const double rounded = std::round(raw);
    if (std::fabs(raw - rounded) < 1e-9 * std::max(1.0, std::fabs(raw)) && rounded >= INT32_MIN && rounded <= INT32_MAX)
        s.var.oDefaultValue = QVariant(std::int32_t(rounded));
    else
        s.var.oDefaultValue = QVariant(raw);
}

template <class Item>
bool TExport::readSignal(Item *item, int symbolType, TReadSignal &out)
{
    out.dataType = item->GetType();
    TVariable &v = out.var;
    v.nLength = item->GetLength();
    if (v.nLength > 64 && out.dataType != 3)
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
    v.dDataType = modelType(out.dataType);
    v.fSigned = out.dataType == 4 || out.dataType == 6 || out.dataType == 8;
    v.nSPN = -1;
    (void)symbolType;
    return true;
}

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
    default: m.Type_ = ftNone; break;
    }
    if (type == 3 || type == 4)
        m.fBRS = symbol->GetBRS();
    m.XferDirection = TDirection(symbol->GetDirection());
    m.Mux.sName = m.sName + QStringLiteral("_Mux");
    m.nDLC = 0;
    const bool spn = m_file.J1939Supported() && type == 2;

    ComPtr<IMultiplexers> muxes = symbol->GetMultiplexers();
    const int count = muxes->GetCount();
    std::vector<std::vector<TReadSignal>> sigList(std::size_t(std::max(count, 0)));
    std::vector<std::int64_t> values(sigList.size(), 0);
    std::vector<QString> names(sigList.size());
    for (int j = 1; j <= count; ++j) {
        ComPtr<IMultiplexer> mx = muxes->GetItem(Variant(j));
        names[std::size_t(j - 1)] = mx->GetName();
        if (j == 1) {
            m.Mux.nStart = mx->GetMuxStart();
            m.Mux.nLength = mx->GetMuxLength();
            m.Mux.fMotorola = mx->GetMotorola();
            m.Mux.sComment = mx->GetComment();
            const int cycle = mx->GetCycleTime();
            m.Mux.CycleTime = {cycle, cycle > 0};
        }
        if (ComPtr<IMultiplexer64> m64 = query<IMultiplexer64>(mx.get()))
            values[std::size_t(j - 1)] = m64->GetMuxValue();
        m.nDLC = std::max(m.nDLC, mx->GetDLC());
        std::vector<TReadSignal> &list = sigList[std::size_t(j - 1)];
        ComPtr<IVariables> vars = mx->GetVariables();
        const int nv = vars->GetCount();
        list.reserve(std::size_t(std::max(nv, 0)));
        for (int k = 1; k <= nv; ++k) {
            ComPtr<IVariable> var = vars->GetItem(Variant(k));
            TReadSignal rs;
            if (!readSignal(var.get(), type, rs))
                continue;
            rs.var.nStart = var->GetStartBit();
            if (type == 2)
                if (ComPtr<IJ1939Variable> j1939 = query<IJ1939Variable>(var.get()))
                    rs.var.nSPN = j1939->GetSPN();
            startValue(rs, var->GetDefaultValue(), m.sName);
            list.push_back(std::move(rs));
        }
        if (m_is600) {
            ComPtr<IMessageSignals> ms = mx->GetMessageSignals();
            const int nm = ms->GetCount();
            for (int k = 1; k <= nm; ++k) {
                ComPtr<IMessageSignal> placed = ms->GetItem(Variant(k));
                ComPtr<ISignal> sig = placed->GetSignal();
                TReadSignal rs;
                if (!sig || !readSignal(sig.get(), type, rs))
                    continue;
                rs.var.nStart = placed->GetStartBit();
                if (type == 2)
                    if (ComPtr<IJ1939Signal> j1939 = query<IJ1939Signal>(sig.get()))
                        rs.var.nSPN = j1939->GetSPN();
                Variant value = placed->GetDefaultValue();
                if (value.isEmpty())
                    value = sig->GetDefaultValue();
                startValue(rs, value, m.sName);
                list.push_back(std::move(rs));
            }
        }
        for (const TReadSignal &rs : list)
            if (rs.var.nStart >= 0 && rs.var.nLength > 0)
                m.nDLC = std::int32_t(std::max<std::int64_t>(m.nDLC, (std::int64_t(rs.var.nStart) + rs.var.nLength + 7) / 8));
    }
    if (count == 1)
        m.Mux.MuxType = names[0] != QLatin1String("<Empty>") ? mtMux : mtNone;
    else if (count > 1)
        m.Mux.MuxType = mtMux;
    if (m.Mux.nLength < 1)
        m.Mux.MuxType = mtNone;

    if (m.Mux.MuxType != mtMux) {
        std::size_t total = 0;
        for (const auto &list : sigList)
            total += list.size();
        m.Mux.GlVars.reserve(total);
        for (auto &list : sigList)
            for (TReadSignal &rs : list)
                m.Mux.GlVars.push_back(std::move(rs.var));
        return;
    }
    // Where each name occurs: a signal that every multiplexer has alike is common.
    QHash<QString, std::vector<std::pair<int, int>>> byName;
    for (std::size_t j = 0; j < sigList.size(); ++j)
        for (std::size_t k = 0; k < sigList[j].size(); ++k)
            byName[sigList[j][k].var.sName].push_back({int(j), int(k)});
    QSet<QString> inGlobal;
    m.Mux.Muxs.resize(sigList.size());
    // The multiplexers a name was met in, marked with the signal's number.
    std::vector<int> seenIn(sigList.size(), -1);
    int mark = 0;
    for (std::size_t j = 0; j < sigList.size(); ++j) {
        TMultiplexer &target = m.Mux.Muxs[j];
        target.nValue = values[j];
        target.sName = names[j];
        for (TReadSignal &rs : sigList[j]) {
            const auto &places = byName[rs.var.sName];
            bool elsewhere = false, differs = false;
            ++mark;
            seenIn[j] = mark;
            std::size_t seen = 1;
            for (const auto &[mj, mk] : places) {
                if (std::size_t(mj) == j)
                    continue;
                elsewhere = true;
                if (seenIn[std::size_t(mj)] != mark) {
                    seenIn[std::size_t(mj)] = mark;
                    ++seen;
                }
                if (!sameDefinition(rs, sigList[std::size_t(mj)][std::size_t(mk)], spn))
                    differs = true;
            }
            const bool everywhere = seen == sigList.size();
            if (sigList.size() == 1 || (everywhere && !differs)) {
                if (!inGlobal.contains(rs.var.sName)) {
                    inGlobal.insert(rs.var.sName);
                    m.Mux.GlVars.push_back(rs.var);
                }
            } else if (elsewhere && differs) {
                rs.var.sName += QString::number(values[j]);
                target.Vars.push_back(rs.var);
            } else {
                target.Vars.push_back(rs.var);
            }
        }
    }
}

void TExport::run()
{
    m_model.GlSyms.clear();
    m_model.Enums.clear();
    QString title = m_sym->GetTitle();
    if (!title.isEmpty()) {
        const QChar c = title[0];
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'))
            title.prepend(u'_');
    }
    m_model.sTitle = title;
    m_model.Bus.Type = btCAN;
    m_model.Bus.DefaultBRS = m_sym->GetDefaultBRS();
    m_model.Protocol = {ptCAN, false};
    m_is600 = m_sym->GetFormatVersion() == 0x600;

    ComPtr<IEnums> enums = m_sym->GetEnums();
    const int ne = enums->GetCount();
    for (int i = 1; i <= ne; ++i) {
        ComPtr<IEnum> e = enums->GetItem(Variant(i));
        TEnumLink link;
        link.sEnumName = e->GetName();
        const int n = e->GetCount();
        for (int k = 1; k <= n; ++k)
            link.Values.push_back({e->GetOrdinalAt(k), e->GetTextAt(k)});
        const QString key = link.sEnumName.toCaseFolded();
        if (!m_enumByName.contains(key))
            m_enumByName.insert(key, e);
        m_model.Enums.push_back(std::move(link));
    }

    const int count = m_sym->GetSymbolCount();
    m_model.GlSyms.resize(std::size_t(std::max(count, 0)));
    for (int i = 1; i <= count; ++i) {
        ComPtr<ISymbol> symbol = m_sym->GetSymbol(i);
        readSymbol(symbol.get(), m_model.GlSyms[std::size_t(i - 1)]);
    }
}

QString exceptionText(const std::exception &e)
{
    if (const auto *ole = dynamic_cast<const Exception *>(&e))
        return ole->message();
    return QString::fromUtf8(e.what());
}

} // namespace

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
                    break;
                }
        } else {
            for (const TSymbol &s : model.GlSyms) {
                if (!s.fSelected || (s.Type_ == ftJ1939PG && !file.J1939Supported()))
                    continue;
                import.message(s);
            }
        }
        return symbols->GetSymbolCount() > 0;
    } catch (const std::exception &e) {
        TDBCFile::ReportError(ZentFormat(File_Impl_ImportError, {exceptionText(e)}));
        return false;
    }
}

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
