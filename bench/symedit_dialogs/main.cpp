// The symbol editor's search and insight over a file of 5,000 symbols of 8 variables and
// 10,000 signals (55,000 items), offscreen, with private registry folders:
//   symedit.insight_open_ms     all insight rows built and sorted (target 60 ms)
//   symedit.insight_key_ms_p99  one key of a typed sequence and its backspaces (target 4 ms)
//   symedit.search_step_ms      the next hit of an object search over 55,000 nodes (target 10 ms)
//   symedit.commit_us_p50, symedit.commit_ms_p99  1,000 commits of names, CAN IDs, start bits
//                               and data types with validation (target p99 4 ms)
//   symedit.commit_file_ms      the mask and unique-variables commits that revalidate the file (30 ms)
//   symedit.commit_rows_touched the refresh steps one commit names, on average

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/dialogs/InsightRows.h"
#include "symedit/ui/dialogs/PropertyCommit.h"
#include "symedit/views/core/SearchElement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace symedit;

namespace {

void bench(const char *name, double value, const char *unit) { std::printf("BENCH symedit.%s %.3f %s\n", name, value, unit); }

double percentile(std::vector<double> v, double p)
{
    // The vector is taken by value, so sorting leaves the caller's order alone. It must hold at
    // least one value. The index is cut to the last element: 1,000 values at 0.99 give index 990,
    // four values at 0.5 give index 2, the upper of the middle two.
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// BenchTree and benchCommits rely on this shape: each symbol has a multiplexor 0 with eight
// variables. The IDs run from 100h to 1487h without a duplicate.
void fill(TAppSymbols &m)
{
    for (int s = 0; s < 5000; ++s) {
        TSymbol *sym = m.Add();
        sym->SetName(QStringLiteral("Message_%1").arg(s));
        sym->SetCANIdAsInt(0x100 + s);
        TMultiplexor *mux = sym->Multiplexors().Add();
        for (int v = 0; v < 8; ++v) {
            TVariable *var = mux->Variables().Add();
            var->SetName(QStringLiteral("Value_%1_%2").arg(s).arg(v));
        }
    }
    for (int i = 0; i < 10000; ++i)
        m.Signals().Add()->SetName(QStringLiteral("Signal_%1").arg(i));
}

// The navigator's nodes in preorder, for the search element.
class BenchTree : public ISearchTree
{
public:
    // Names are copied here but objects are only pointed to, so the model must outlive the tree,
    // and later renames don't show in it. A symbol s sits at index s * 9 with its variables right
    // behind it, and the signals start at 45,000.
    explicit BenchTree(const TAppSymbols &m)
    {
        for (int s = 0; s < m.Count(); ++s) {
            TSymbol *sym = m.GetSymbol(s);
            add(sym->Name(), nkSymbol, sym);
            TMultiplexor *mux = sym->Multiplexors().GetMultiplexor(0);
            for (int v = 0; v < mux->Variables().Count(); ++v)
                add(mux->Variables().GetVariable(v)->Name(), nkVariable, mux->Variables().GetVariable(v));
        }
        for (int i = 0; i < m.Signals().Count(); ++i)
            add(m.Signals().GetSignal(i)->Name(), nkSignal, m.Signals().GetSignal(i));
    }
    // The node a search from the cursor starts at; main sets it back to 0 before each search.
    int current = 0;
    bool IsEditorTree() const override { return true; }
    int NodeCount() const override { return int(m_texts.size()); }
    QString NodeText(int i) const override { return m_texts[size_t(i)]; }
    const TTreeNodeData *NodeData(int i) const override { return m_data[size_t(i)].get(); }
    int CurrentIndex() const override { return current; }

private:
    // Both vectors grow together, so one index always names the text and the data of the same
    // node.
    void add(const QString &text, TNodeKind kind, void *object)
    {
        m_texts.push_back(text);
        m_data.push_back(std::make_unique<TTreeNodeData>(kind, object));
    }
    std::vector<QString> m_texts;
    // Held by pointer, so that an address given out by NodeData stays valid when the vector grows.
    std::vector<std::unique_ptr<TTreeNodeData>> m_data;
};

// Stands in for the window: it paints nothing and counts the refresh calls. Every node counts as
// shown, so no commit is told that its node is out of view.
class CountingRefresh : public ICommitRefresh
{
public:
    long steps = 0;
    void Refresh(TRefreshStep, void *, int, const QString &) override { ++steps; }
    bool IsShownNode(const TTreeNodeData *) const override { return true; }
};

void benchCommits(TAppSymbols &model)
{
    CountingRefresh refresh;
    TPropertyCommit commit(model, nullptr, refresh);
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < 1000; ++i) {
        // 7 and 5,000 share no factor, so the 1,000 rounds meet 1,000 different symbols; from i =
        // 715 on the index wraps (5005 becomes 5).
        TSymbol *s = model.GetSymbol((i * 7) % model.Count());
        TVariable *v = s->Multiplexors().GetMultiplexor(0)->Variables().GetVariable(i % 8);
        // The node data is made before the clock starts and lives for this round only; it points
        // at the model's own objects.
        TTreeNodeData symbolNode(nkSymbol, s), varNode(nkVariable, v);
        t.start();
        switch (i % 4) {
        case 0: {
            // Each case derives a value that differs from the present one, so that the commit has
            // a real change to handle. The strings and numbers are named variables because the
            // commit calls get them as in-out candidates or plain values alike, and they live
            // until the round ends.
            QString name = s->Name() + QStringLiteral("x");
            commit.CommitText(&symbolNode, name, 4);
            break;
        }
        case 1: {
            // From 20000h up, above the highest ID that fill gives, and different in each round,
            // so no two symbols come to share an ID.
            QString id = QString::number(0x20000 + i, 16) + QStringLiteral("h");
            commit.CommitText(&symbolNode, id, 5);
            break;
        }
        case 2: {
            // Stays within 0 to 55: a start of 55 goes back to 0.
            int start = (v->BitStart() + 1) % 56;
            commit.CommitIndex(&varNode, start, 35);
            break;
        }
        default: {
            // Steps through 1 to 5 and back to 1, so the type changes each time.
            int type = (v->DataType() % 5) + 1;
            commit.CommitIndex(&varNode, type, 30);
            break;
        }
        }
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    bench("commit_us_p50", percentile(times, 0.5) * 1000, "us");
    bench("commit_ms_p99", percentile(times, 0.99), "ms");
    // Must be printed before the file commits below, which add to the same counter. The 1000 is
    // the loop's count and has to change with it.
    bench("commit_rows_touched", double(refresh.steps) / 1000.0, "steps");

    TTreeNodeData root(nkSymbols, nullptr);
    std::vector<double> file;
    // The mask and the check box both flip on each round, so each commit is a change. A round
    // holds two commits, hence the division by 2: the sample is their mean.
    for (int i = 0; i < 4; ++i) {
        t.start();
        QString mask = i % 2 ? QStringLiteral("1FFFFFFFh") : QStringLiteral("7FFh");
        commit.CommitText(&root, mask, 80);
        commit.CommitCheck(&root, i % 2 == 0, 3);
        file.push_back(double(t.nsecsElapsed()) / 1e6 / 2);
    }
    bench("commit_file_ms", percentile(file, 0.5), "ms");
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir folders;
    // Set before the application and the model exist, so that whatever reads the variable later
    // finds the temporary folder.
    qputenv("VELTRIX_REGISTRY_DIR", QDir(folders.path()).filePath(QStringLiteral("registry")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    TAppSymbols model;
    fill(model);
    TInsightSources sources;
    sources.model = &model;

    QElapsedTimer t;
    std::vector<double> opens;
    TInsightRows rows;
    for (int i = 0; i < 5; ++i) {
        t.start();
        rows.Build(sources, AllInsightKinds(), 0x600);
        opens.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    bench("insight_open_ms", percentile(opens, 0.5), "ms");

    QStringList keys;
    const QString word = QStringLiteral("signal_42");
    for (int i = 1; i <= word.size(); ++i)
        keys << word.left(i);
    // The way back ends with the empty text. For the nine letters this makes 18 keys, and five
    // rounds give 90 samples; the 0.99 percentile then takes index 89, the slowest key of all.
    for (int i = word.size() - 1; i >= 0; --i)
        keys << word.left(i);
    std::vector<double> perKey;
    for (int round = 0; round < 5; ++round)
        for (const QString &k : keys) {
            t.start();
            rows.Filter(k);
            perKey.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    bench("insight_key_ms_p99", percentile(perKey, 0.99), "ms");

    BenchTree tree(model);
    TSearchElement search(&tree);
    search.SetLocation(slObjects);
    search.SetObjects(searchBit(nkSymbol) | searchBit(nkVariable) | searchBit(nkSignal));
    search.SetOrigin(sorCursor);
    std::vector<double> steps;
    // Each step from the start to a hit near the end of the tree.
    for (int i = 0; i < 20; ++i) {
        // Back to the first node, so that each search has the same long way: Signal_9900 is node
        // 54,900 of 55,000.
        tree.current = 0;
        t.start();
        const int found = search.Find(QStringLiteral("Signal_%1").arg(9900 + i), false);
        steps.push_back(double(t.nsecsElapsed()) / 1e6);
        if (found < 0)
            std::fprintf(stderr, "search found nothing\n");
    }
    bench("search_step_ms", percentile(steps, 0.5), "ms");
    // Comes last because it renames symbols and changes IDs, which would alter the data of the
    // figures above.
    benchCommits(model);
    return 0;
}
