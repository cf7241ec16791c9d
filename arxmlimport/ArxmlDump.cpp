/*
 * Writes clusters, frames, signals and value tables as text sorted by content, so the order in
 * which a reader found things does not show. DumpClusters sorts the clusters and passes each
 * matrix to dumpMatrix, which sorts its frames and signals and has dumpSignal write the lines. All
 * append to one string, so each signal follows its frame and each frame its cluster.
 */
#include "arxmlimport/ArxmlDump.h"

#include "common/ReprText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace arxml {

namespace {

using namespace canmatrix;

// An empty list gives "-", so the column is never blank; the names B and A give "A,B".
std::string list(QStringList items)
{
    if (items.isEmpty())
        return "-";
    std::vector<std::string> sorted;
    for (const QString &i : items)
        sorted.push_back(i.toStdString());
    std::sort(sorted.begin(), sorted.end());
    std::string out;
    for (const std::string &s : sorted)
        out += (out.empty() ? "" : ",") + s;
    return out;
}

// NaN means that no limit is set.
std::string limit(double v) { return std::isnan(v) ? "-" : ReprNumber(v); }

int kind(const TcanSignal &s) { return s.Type_() == cstNormal ? 0 : s.Type_() == cstMultiplexer ? 1 : 2; }

void dumpSignal(const TcanSignal &s, bool receivers, std::string &out)
{
    const int start = s.Type_() == cstMultiplexer || s.IsLittleEndian() ? s.BitStart() : s.GetBitstart(true, false);
    // The last column: "-" for a normal signal, "M" for the multiplexer, and for example "m3" for
    // a signal with multiplexer value 3.
    const std::string mux = s.Type_() == cstNormal ? "-" : s.Type_() == cstMultiplexer ? "M" : "m" + std::to_string(s.MuxValue());
    out += "S " + s.Name().toStdString() + " " + std::to_string(start) + " " + std::to_string(s.BitSize()) + " " +
           (s.IsLittleEndian() ? "le" : "be") + " " + (s.IsSigned() ? "s" : "u") + " " + ReprNumber(s.Factor()) + " " +
           ReprNumber(s.Offset()) + " " + limit(s.Minimum()) + " " + limit(s.Maximum()) + " " + ReprQuoted(s.Unit_()) +
           " " + (receivers ? list(s.Receiver()) : "-") + " " + mux + "\n";
    for (const auto &[value, text] : s.Values())
        out += "V " + std::to_string(value) + " " + ReprQuoted(text) + "\n";
}

void dumpMatrix(const TcanMatrix &m, bool receivers, std::string &out)
{
    std::vector<const TcanFrame *> frames;
    for (int i = 0; i < m.Frames().Count(); ++i)
        frames.push_back(m.Frames().Frame(i));
    // Extended frames get the top bit, so they sort after all standard ones: 0x123 stays 0x123, or
    // becomes 0x80000123 when extended. The comparison has to be unsigned for that.
    auto id = [](const TcanFrame *f) { return (uint32_t(f->Id()) & 0x7FFFFFFFu) | (f->Extended() ? 0x80000000u : 0u); };
    std::stable_sort(frames.begin(), frames.end(), [&](const TcanFrame *a, const TcanFrame *b) {
        if (id(a) != id(b))
            return id(a) < id(b);
        return a->Name().toUtf8() < b->Name().toUtf8();
    });
    for (const TcanFrame *f : frames) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", uint32_t(f->Id()) & 0x7FFFFFFFu);
        out += std::string("F ") + hex + (f->Extended() ? "x" : "s") + " " + f->Name().toStdString() + " " +
               std::to_string(f->Size()) + " " + list(f->Transmitter()) + "\n";
        std::vector<const TcanSignal *> sigs(f->Signals().begin(), f->Signals().end());
        // Signals may share a name under different multiplexer values, so kind and value decide
        // next. Full ties keep the order of the read.
        std::stable_sort(sigs.begin(), sigs.end(), [](const TcanSignal *a, const TcanSignal *b) {
            const QByteArray an = a->Name().toUtf8(), bn = b->Name().toUtf8();
            if (an != bn)
                return an < bn;
            if (kind(*a) != kind(*b))
                return kind(*a) < kind(*b);
            return a->MuxValue() < b->MuxValue();
        });
        for (const TcanSignal *s : sigs)
            dumpSignal(*s, receivers, out);
    }
}

} // namespace

QByteArray DumpClusters(const TcanClusters &clusters, bool withClusters)
{
    // Indices are sorted instead of the clusters, which are const here.
    std::vector<int> order;
    for (int i = 0; i < clusters.Count(); ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return clusters.Name(a).toUtf8() < clusters.Name(b).toUtf8(); });
    std::string out;
    for (int i : order) {
        // Also with clusters ignored: the one cluster the read makes, named "".
        out += "C " + ReprQuoted(clusters.Name(i)) + "\n";
        dumpMatrix(*clusters.Matrix(i), withClusters, out);
    }
    return QByteArray::fromStdString(out);
}

} // namespace arxml
