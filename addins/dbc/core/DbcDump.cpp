/*
 * Writes the model as sorted text: an N line per node in the order given, then per message an M
 * line, its S lines and, under a signal with a value table, the V lines. The nodes' links are
 * walked first, since they hold who sends and receives by index, and the names gathered there are
 * looked up while the messages are printed. Sorting goes through index, signal and pointer lists,
 * so the model keeps its own order.
 */
#include "addins/dbc/core/DbcDump.h"

#include "common/ReprText.h"

#include <QHash>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace dbc {
namespace {

std::string utf8(const QString &s) { return s.toStdString(); }

// The set has already sorted the names and dropped duplicates, so B, A, B comes out as "A,B"; no
// names give "-", which keeps the field count of a line constant.
std::string joined(std::set<std::string> items)
{
    if (items.empty())
        return "-";
    std::string out;
    for (const std::string &s : items) {
        if (!out.empty())
            out += ',';
        out += s;
    }
    return out;
}

// One S line before sorting. The pointers lead into the model, which must stay unchanged while the
// list is in use; value counts only for kind 2.
struct TDumpSignal
{
    std::string name;
    int kind;  // 0 plain, 1 switch, 2 multiplexed
    std::int64_t value;
    const TVariable *var;
    std::set<std::string> receivers;
    const TEnumLink *table;
};

// Finds value tables by name regardless of case. When names differ only in case, the first table
// in the model wins. It stores pointers into model.Enums, so that vector must not grow or go away
// meanwhile.
class TTables
{
public:
    explicit TTables(const TSymObject &model)
    {
        for (const TEnumLink &t : model.Enums) {
            const QString key = t.sEnumName.toCaseFolded();
            if (!m_byName.contains(key))
                m_byName.insert(key, &t);
        }
    }
    const TEnumLink *find(const QString &name) const
    {
        return name.isEmpty() ? nullptr : m_byName.value(name.toCaseFolded(), nullptr);
    }

private:
    QHash<QString, const TEnumLink *> m_byName;
};

} // namespace

QByteArray DumpModel(const TSymObject &model, const TNetworkNodes &nodes)
{
    std::string out;
    for (const TNetwork &n : nodes)
        out += "N " + utf8(n.sName) + "\n";

    // Who sends and who receives what, gathered from the nodes' links once.
    std::vector<std::set<std::string>> senders(model.GlSyms.size());
    std::map<std::tuple<int, int, int>, std::set<std::string>> receivers;  // (message, mux or -1, var)
    for (const TNetwork &n : nodes) {
        const std::string name = utf8(n.sName);
        for (const TSymLink &l : n.SymLnks) {
            // The index is used unchecked on senders below, so a link to no existing message is
            // dropped here.
            if (l.nIdx < 0 || l.nIdx >= int(model.GlSyms.size()))
                continue;
            if (l.xfDirect == xfSend || l.xfDirect == xfBidirectional)
                senders[std::size_t(l.nIdx)].insert(name);
            // The -1 keeps plain signals apart from the first multiplexer: variable 0 of message 4
            // is {4, -1, 0} when plain and {4, 0, 0} under multiplexer 0.
            for (const TVarLink &v : l.GlVarLnks)
                receivers[{l.nIdx, -1, v.nIdx}].insert(name);
            for (const TMuxLink &m : l.MuxLnks)
                for (const TVarLink &v : m.VarLnks)
                    receivers[{l.nIdx, m.nIdx, v.nIdx}].insert(name);
        }
    }

    const TTables tables(model);
    std::vector<int> order(model.GlSyms.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Compared as unsigned 32 bits, an identifier with bit 31 set sorts after those without it
    // instead of before them as a negative number. Equal identifiers keep the model's order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::uint32_t(model.GlSyms[std::size_t(a)].dbcId()) < std::uint32_t(model.GlSyms[std::size_t(b)].dbcId());
    });

    for (int index : order) {
        const TSymbol &s = model.GlSyms[std::size_t(index)];
        // A 64-bit value takes at most 16 hex digits, so 24 bytes also hold the terminator.
        char id[24];
        std::snprintf(id, sizeof id, "%llX", static_cast<unsigned long long>(s.nCanID));
        const char *kind = s.Mux.MuxType == mtMux ? "mux" : s.Mux.MuxType == mtExtMux ? "extmux" : "-";
        out += "M " + std::string(id) + (s.fExtended ? "x " : "s ") + utf8(s.sName) + " " + std::to_string(s.nDLC)
               + " " + joined(senders[std::size_t(index)]) + " " + kind + "\n";

        std::vector<TDumpSignal> sigList;
        const TMuxObject &mux = s.Mux;
        // Looking up a signal nobody receives adds an empty set, which joined() prints as "-".
        for (std::size_t i = 0; i < mux.GlVars.size(); ++i)
            sigList.push_back({utf8(mux.GlVars[i].sName), 0, 0, &mux.GlVars[i], receivers[{index, -1, int(i)}],
                               tables.find(mux.GlVars[i].sEnumName)});
        // keepSignal stores a switch's receivers as node indexes on the switch itself and makes no
        // links for it, so they are resolved here, not through the receivers map.
        if (mux.Switch) {
            std::set<std::string> r;
            for (int n : mux.Switch->Receivers)
                if (n >= 0 && n < int(nodes.size()))
                    r.insert(utf8(nodes[std::size_t(n)].sName));
            sigList.push_back({utf8(mux.Switch->Var.sName), 1, 0, &mux.Switch->Var, r, tables.find(mux.sEnumName)});
        }
        for (std::size_t k = 0; k < mux.Muxs.size(); ++k)
            for (std::size_t i = 0; i < mux.Muxs[k].Vars.size(); ++i) {
                const TVariable &v = mux.Muxs[k].Vars[i];
                // Receivers are keyed by the multiplexer's position k, while the line shows its
                // nValue.
                sigList.push_back({utf8(v.sName), 2, mux.Muxs[k].nValue, &v, receivers[{index, int(k), int(i)}],
                                   tables.find(v.sEnumName)});
            }
        std::stable_sort(sigList.begin(), sigList.end(), [](const TDumpSignal &a, const TDumpSignal &b) {
            if (a.name != b.name)
                return a.name < b.name;
            if (a.kind != b.kind)
                return a.kind < b.kind;
            return a.value < b.value;
        });
        for (const TDumpSignal &d : sigList) {
            const TVariable &v = *d.var;
            // Undoes the mirroring keepSignal applied to Motorola starts: a start of 12 in the
            // text is stored as 11, and 8 + 7 - 3 gives 12 again. Negative starts are left out
            // there and here.
            const int start = v.fMotorola && v.nStart >= 0 ? (v.nStart / 8) * 8 + 7 - v.nStart % 8 : v.nStart;
            const std::string muxText = d.kind == 0 ? "-" : d.kind == 1 ? "M" : "m" + std::to_string(d.value);
            out += "S " + d.name + " " + std::to_string(start) + " " + std::to_string(v.nLength) + " "
                   + (v.fMotorola ? "be " : "le ") + (v.fSigned ? "s " : "u ") + ReprNumber(v.dFactor) + " "
                   + ReprNumber(v.dOffset) + " " + ReprNumber(v.dMin) + " " + ReprNumber(v.dMax) + " "
                   + ReprQuoted(v.sUnit) + " " + joined(d.receivers) + " " + muxText + "\n";
            if (d.table) {
                std::vector<const TEnumValue *> values;
                for (const TEnumValue &e : d.table->Values)
                    values.push_back(&e);
                std::stable_sort(values.begin(), values.end(),
                                 [](const TEnumValue *a, const TEnumValue *b) { return a->nOrdinal < b->nOrdinal; });
                for (const TEnumValue *e : values)
                    out += "V " + std::to_string(e->nOrdinal) + " " + ReprQuoted(e->sValue) + "\n";
            }
        }
    }
    return QByteArray(out.data(), qsizetype(out.size()));
}

} // namespace dbc
