// The symbol editor's views: repainting the bit-layout grid (a 64-byte frame with 60 bands,
// all rows shown, and a grid of usual height), filling it with a J1939 multipacket frame, one
// drag step, filling the Item Navigator with a model of 5,000 symbols of 8 variables, and the
// model's open plus that filling.
//
//   QT_QPA_PLATFORM=offscreen bench_symedit_views    prints BENCH lines
#include "common/controls/ZentTreeView.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/model/ModelUi.h"
#include "symedit/views/BitGrid.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/GridBinding.h"
#include "symedit/views/NavigatorNode.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace symedit;

namespace {

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }
void bench(const char *name, double value, const char *unit) { std::printf("BENCH symedit_views.%s %.3f %s\n", name, value, unit); }

// Takes the samples by value, so sorting leaves the caller's order alone. The rank p * (n - 1) is
// rounded to the nearest index: for 200 samples the median is index 100 and p = 0.99 gives 197.01,
// so index 197. The vector must not be empty, because v.size() - 1 is unsigned and would wrap.
double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Paints the grid's viewport into an image, as a repaint does.
std::vector<double> repaints(TzentBitGrid &box, int n)
{
    // The image gets its size once, before the loop first processes events, so a caller that
    // resizes the box has to let the new layout settle first.
    QImage img(box.Grid()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        // As between two frames of a running program: what the last paint posted is delivered.
        QApplication::processEvents();
        // The clock covers the render alone; the event processing above stays outside the figure.
        const auto a = Clock::now();
        box.Grid()->viewport()->render(&img);
        times.push_back(ms(a, Clock::now()));
    }
    return times;
}

void fd64(TzentBitGrid &box)
{
    TCustomBitGrid *g = box.Grid();
    g->BeginUpdate();
    g->SetCellAutoSize(csColumn | csRow);
    g->SetByteCount(64);
    g->SetDataLength(64);
    // Start bits run from 0 to 59 * 8 + 2 = 474, below the frame's 64 * 8 = 512 bits. The second
    // argument cycles through 5 to 13.
    for (int i = 0; i < 60; ++i) {
        TVarItem *item = g->Items().Add(i * 8 + (i % 3), 5 + (i % 9), i % 4 == 0);
        item->SetName(QStringLiteral("Signal_%1").arg(i));
        item->SetCaption(item->Name());
        // Adds i to each of the three colour bytes, carries included, so each band gets its own
        // colour. The last one is 0xCACA31, still within 24 bits.
        item->SetColor(0x8F8EF6 + i * 0x10101);
    }
    g->EndUpdate();
}

QString bigFile()
{
    QString t;
    QTextStream s(&t);
    s << "FormatVersion=6.0\nTitle=\"Large\"\n{SENDRECEIVE}\n";
    for (int m = 0; m < 5000; ++m) {
        // Identifiers run from 100h to 1487h, one per message. Those above 7FFh do not fit in 11
        // bits, hence the extended type. Eight variables of 8 bits at 0, 8, ... 56 exactly fill
        // Len=8.
        s << "[Message_" << m << "]\nID=" << QString::number(0x100 + m, 16).toUpper() << "h\nType=Extended\nLen=8\n";
        for (int v = 0; v < 8; ++v)
            s << "Var=Signal_" << m << "_" << v << " unsigned " << v * 8 << ",8\n";
    }
    return t;
}

// Builds the whole subtree detached and hands it to the tree in one insertion, so the widget is
// not told about each node. Returns the number of nodes made, the root included: 1 + 5,000 +
// 40,000 = 45,001 for the model of bigFile(). The nodes are given raw pointers into the model, and
// the tree owns the nodes once they are added.
int fillNavigator(TzentTreeView &tree, TAppSymbols &model)
{
    tree.setUpdatesEnabled(false);
    tree.clear();
    auto *symbols = new TNavigatorNode(nkSymbols, nullptr, QStringLiteral("Symbols"));
    QList<QTreeWidgetItem *> children;
    children.reserve(model.Count());
    int n = 1;
    for (const auto &s : model) {
        auto *sn = new TNavigatorNode(nkSymbol, s.get(), s->Name());
        for (const auto &mux : s->Multiplexors())
            for (const auto &v : mux->Variables()) {
                sn->addChild(new TNavigatorNode(nkVariable, v.get(), v->Name()));
                ++n;
            }
        children << sn;
        ++n;
    }
    symbols->addChildren(children);
    tree.addTopLevelItem(symbols);
    tree.setUpdatesEnabled(true);
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    {
        TzentBitGrid box;
        box.resize(820, 1650 + 24);
        box.show();
        fd64(box);
        // Warm-up: these 20 repaints are thrown away, so first-paint costs do not reach the
        // samples.
        repaints(box, 20);
        { auto r = box.Grid()->CellRect(1, 1); std::printf("cell %d %d vp %d %d\n", r.width(), r.height(), box.Grid()->viewport()->width(), box.Grid()->viewport()->height()); }
        const std::vector<double> t = repaints(box, 200);
        bench("repaint_fd64_ms", percentile(t, 0.5), "ms");
        bench("repaint_fd64_p99_ms", percentile(t, 0.99), "ms");
        box.resize(820, 600);
        box.Grid()->SetCellAutoSize(csColumn);
        // Delivers what the resize and the new auto-size mode posted before repaints() reads the
        // viewport's size for its image.
        QApplication::processEvents();
        repaints(box, 20);
        bench("repaint_view_ms", percentile(repaints(box, 200), 0.5), "ms");
        { auto r = box.Grid()->CellRect(1, 1); std::printf("cell %d %d vp %d %d\n", r.width(), r.height(), box.Grid()->viewport()->width(), box.Grid()->viewport()->height()); }
        // With PROF set, the program only repeats the repaint for a profiler and leaves before the
        // remaining figures.
        if (qEnvironmentVariableIsSet("PROF")) { repaints(box, 5000); return 0; }

        // One drag step: the mouse moves to the next cell with a band grabbed, the shadow
        // follows and the grid repaints what changed.
        TCustomBitGrid *g = box.Grid();
        QWidget *vp = g->viewport();
        TVarItem *item = g->Items().GetItem(10);
        const TCell grab = item->CellPos().FirstCell;
        // sendEvent runs the handler before it returns, so a timed step includes the grid's whole
        // reaction to the mouse.
        auto send = [&](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(at), vp->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        };
        const QPoint start = g->CellRect(grab.Col, grab.Row).center();
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // The first move with the button held is not timed, which keeps the cost of starting the
        // drag out of the steps.
        send(QEvent::MouseMove, start + QPoint(12, 0), Qt::NoButton, Qt::LeftButton);
        QImage img(vp->size(), QImage::Format_ARGB32_Premultiplied);
        std::vector<double> steps;
        for (int i = 0; i < 200; ++i) {
            // The row swings from 3 above the grabbed cell to 2 below it, clamped to the rows in
            // view. std::clamp needs its lower bound not above the upper one, so at least two rows
            // must be visible. The column changes at each step as well, so no two successive moves
            // aim at the same cell.
            const int row = std::clamp(grab.Row + (i % 6) - 3, g->TopRow(), g->TopRow() + g->VisibleRowCount() - 2);
            const QPoint to = g->CellRect(1 + (i % 8), row).center();
            const auto a = Clock::now();
            send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            vp->render(&img);
            steps.push_back(ms(a, Clock::now()));
        }
        // Ends the drag where it began, while the box still exists.
        send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        bench("drag_step_ms", percentile(steps, 0.5), "ms");
    }
    {
        // 1,785 rows, 200 items: the binding's filling of a J1939 multipacket frame.
        TAppSymbols model;
        model.SetJ1939Support(true);
        TSymbol *s = model.Add();
        s->SetSymbolType(stJ1939PG);
        s->SetMultipacket(true);
        s->SetDataLength(1785);
        // Uses the symbol's first multiplexor if it already has one, and adds one only when the
        // list is empty.
        TMultiplexor *mux = s->Multiplexors().Count() ? s->Multiplexors().GetMultiplexor(0) : s->Multiplexors().Add();
        for (int i = 0; i < 200; ++i) {
            TVariable *v = mux->Variables().Add();
            v->SetName(QStringLiteral("V%1").arg(i));
            v->SetBitLength(16);
            // One 16-bit variable every 8 bytes: the last covers bits 12,736 to 12,751, inside the
            // 1,785 * 8 = 14,280 bits of the frame.
            v->SetBitStart(i * 64);
        }
        TGLMisc misc(&model);
        TzentBitGrid box;
        box.resize(820, 600);
        box.show();
        misc.SetLayoutGrid(&box);
        std::vector<double> t;
        // The same grid is filled again each round, so all samples but the first replace an
        // earlier filling.
        for (int i = 0; i < 30; ++i) {
            const auto a = Clock::now();
            misc.Binding()->FillGrid(mux, stJ1939PG, false, true);
            t.push_back(ms(a, Clock::now()));
        }
        bench("fill_j1939_ms", percentile(t, 0.5), "ms");
    }
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("large.sym"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(bigFile().toUtf8());
        // Closing flushes the buffered bytes; f stays in scope, so without this the model could
        // open an incomplete file.
        f.close();
        TIInterfaceHelper helper(false, QStringLiteral(MIVOSYM_SERVER_MODULE));
        TSilentModelUi ui;
        TzentTreeView tree;
        tree.resize(300, 700);
        tree.show();
        std::vector<double> fill, total;
        for (int round = 0; round < 3; ++round) {
            TAppSymbols model;
            model.SetUi(&ui);
            // The factory captures helper by reference, which holds because helper is declared
            // outside the loop and outlives each model.
            model.SetLibraryFactory([&](ComPtr<ISymbols> &lib, QString &e) { return helper.GetISymbolsObject(lib, e); });
            QString why;
            TParseErrorInfo err;
            const auto a = Clock::now();
            if (!model.LoadFromFile(file, ftNormal, why, err)) {
                std::fprintf(stderr, "open failed: %s\n", qPrintable(why));
                return 1;
            }
            // b ends the open and starts the filling; the total runs from a to c and so contains
            // both.
            const auto b = Clock::now();
            fillNavigator(tree, model);
            const auto c = Clock::now();
            fill.push_back(ms(b, c));
            total.push_back(ms(a, c));
            // Drops the nodes before the model they were built from is destroyed at the end of the
            // round, and keeps their deletion out of the next round's fill time.
            tree.clear();
        }
        bench("navigator_fill_ms", percentile(fill, 0.5), "ms");
        bench("open_to_navigator_ms", percentile(total, 0.5), "ms");
    }
    return 0;
}
