// The format conversion on the 5,000-symbol model, pause 0 (copy, steps and validation):
//   symedit.convert_ms.60to31, .60to50, .50to60 (with assignment)   target 250 ms each
//   symedit.conflict_grid_fill_ms   5,000 conflicts into the grid and painted   target 30 ms

#include "platform/threads/MainThread.h"
#include "symedit/convert/Converter.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/ui/ConflictGrid.h"
#include "symedit/ui/ConflictTable.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace symedit;

namespace {

// 5,000 symbols of eight variables; in 6.0 every fourth variable is a placed signal instead.
void Fill(TAppSymbols &m, int format, bool sameId)
{
    m.SetFormatVersionAsInt(format);
    // Stays null outside 6.0, and that decides below whether a multiplexer gets eight variables or
    // seven plus this signal.
    TSignal *shared = nullptr;
    if (format == kFormat60) {
        shared = m.Signals().Add();
        shared->SetName(QStringLiteral("Shared"));
        shared->SetBitLength(8);
    }
    for (int i = 0; i < 5000; ++i) {
        TSymbol *s = m.Add();
        s->SetName(QStringLiteral("Message_%1").arg(i));
        s->SetSymbolType(format == kFormat60 && i % 2 ? stFDExtended : stExtended);
        s->SetDirection(sameId ? dirReceive : dirSend);
        // With sameId all symbols get 0x100 and the receive direction, which produces the
        // conflicts for the grid; otherwise the identifiers run from 0x100 to 0x1487.
        s->SetCANIdAsInt(sameId ? 0x100 : 0x100 + i);
        TMultiplexor *mux = s->Multiplexors().Add();
        // Positions 0 to 6 are variables when the shared signal takes position 7, so the eight
        // places are filled in either case.
        for (int v = 0; v < (shared ? 7 : 8); ++v) {
            TVariable *var = mux->Variables().Add();
            var->SetName(QStringLiteral("Signal_%1_%2").arg(i).arg(v));
            var->SetBitLength(8);
            var->SetPosition(v, 0);
        }
        if (shared)
            if (TMessageSignal *p = mux->Signals().Add(shared))
                p->SetPosition(7, 0);
    }
    // Gives the conversion from 5.0 virtual variables to work on, as its settings include
    // csConvertVirtualVars.
    if (format == kFormat50)
        for (int v = 0; v < 200; ++v)
            m.VirtualVariables().Add()->SetName(QStringLiteral("Virtual_%1").arg(v));
    m.Validate();
}

// Times one conversion from Start until the finished callback has run. The source is taken by
// const reference, so one model can serve several runs.
double ConvertMs(const TAppSymbols &source, int target, TConvertSettings settings)
{
    TConverter c;
    c.SetSleepTime(0);
    bool done = false;
    // Set before Start so that the end cannot be missed. The callback writes to a local variable,
    // so the function must not return before it has run.
    c.SetOnFinished([&](TConverter *, bool, bool) { done = true; });
    QElapsedTimer t;
    t.start();
    c.Start(source, source.FormatVersionAsInt(), target, settings);
    // Serves the main thread's work while waiting instead of blocking it.
    platform::MainThread::waitServing([&] { return done; });
    return t.nsecsElapsed() / 1e6;
}

} // namespace

void BenchConversion()
{
    // Both models are filled before any clock starts, so building them is not part of the figures.
    TAppSymbols m60, m50;
    Fill(m60, kFormat60, false);
    Fill(m50, kFormat50, false);
    std::printf("BENCH symedit.convert_ms.60to31 %.1f ms\n",
                ConvertMs(m60, kFormat31, settingBits(csConvertSymTypes, csConvertSigs, csModifyDataLen, csAlignVars)));
    std::printf("BENCH symedit.convert_ms.60to50 %.1f ms\n",
                ConvertMs(m60, kFormat50, settingBits(csConvertSymTypes, csConvertSigs, csConvertUnusedSigs)));
    std::printf("BENCH symedit.convert_ms.50to60 %.1f ms\n",
                ConvertMs(m50, kFormat60, settingBits(csConvertVirtualVars, csConvertVars, csAssignSigs)));

    TAppSymbols conflicts;
    Fill(conflicts, kFormat50, true);
    TConflictTable table;
    TConflictGrid grid(&table, nullptr);
    grid.resize(600, 300);
    grid.show();
    QElapsedTimer t;
    // The grid is already shown and attached to the table, so its reaction to the fill is timed,
    // but its creation is not.
    t.start();
    table.Fill(&conflicts);
    // The grab that follows renders the grid at once, which brings the painting inside the
    // measured time rather than leaving it to a later event.
    grid.SelectRow(0);
    (void)grid.grab();
    std::printf("BENCH symedit.conflict_grid_fill_ms %.1f ms (%d rows)\n", t.nsecsElapsed() / 1e6, table.rowCount());
}
