// Renders the watch window, the variables dialog in edit and inspect mode
// and the signals export dialog to PNG files, in English or German, for a
// check by eye (signals.sh).
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/ui/SignalsExportDialog.h"
#include "veltrix/symbols/ui/SignalsExportTexts.h"
#include "veltrix/symbols/ui/VariablesDialog.h"
#include "veltrix/symbols/ui/VariablesTexts.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/symbols/ui/WatchTexts.h"
#include "veltrix/symbols/ui/WatchWindow.h"

#include "common/DataBuff.h"

#include <QApplication>
#include <QMenu>
#include <QDir>
#include <QTabWidget>

#include <cstdio>

namespace {

// Sample signals, symbols and trace rows are built in memory, shown in one window or dialog after
// another, and each is grabbed into a PNG file by save. The command line gives the output folder
// and, with de as second argument, German texts; both go into the globals that save reads for the
// path and the name's suffix. Texts are switched before the first widget is built, and the signals
// exist before the watch window refers to them. A picture that can't be written is reported on
// stderr and makes the exit code 1, but the others are still made.
QString g_out;
bool g_german = false;

bool save(QWidget *w, const char *name)
{
    w->show();
    // show leaves layout and paint work in the event queue; it is handled here so that grab sees
    // the finished widget.
    QApplication::processEvents();
    const QString file = QDir(g_out).filePath(QStringLiteral("%1-%2.png").arg(name, g_german ? "de" : "en"));
    if (!w->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

TVariableDesc var(const char *name, int start, int count, VtDataType type, const char *unit = "")
{
    TVariableDesc d;
    d.name = name;
    d.bitStart = start;
    d.bitCount = count;
    d.type = type;
    d.unit = unit;
    d.max = 250;
    return d;
}

class TTrace final : public ISignalsExportSource
{
public:
    // Only the addresses matter, as the identities of two multiplexers; the numbers are not read.
    int a = 0, b = 0;
    int EntryCount() override { return 40; }
    // Odd entries belong to a and even ones to b, so the 40 entries give 20 of each. RowsOf asks
    // this method, which keeps rows and identity in step.
    const void *MuxOf(int e) override { return e % 2 ? &a : &b; }
    std::vector<TSignalExportRow> RowsOf(int e) override
    {
        if (MuxOf(e) == &a)
            return {{nullptr, "Truck.EEC1.EngineSpeed", "EngineSpeed", "", "1200", 190},
                    {nullptr, "Truck.EEC1.Torque", "Torque", "", "40", 513}};
        return {{nullptr, "Truck.CCVS.WheelSpeed", "WheelSpeed", "", "80", 84}};
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    g_german = argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("de");
    const int language = g_german ? 7 : 9;
    SymbolsTexts::ApplyLanguage(language);
    WatchTexts::ApplyLanguage(language);
    VariablesTexts::ApplyLanguage(language);
    SignalsExportTexts::ApplyLanguage(language);
    QDir().mkpath(g_out);

    TSignals::Initialize();
    const struct {
        const char *name;
        double min, max, value;
        const char *unit;
    } signalList[] = {{"Car.Engine.Speed", 0, 8000, 3150, "rpm"},
                      {"Car.Engine.Temperature", -40, 150, 92.5, "°C"},
                      {"Car.Body.Level", -100, 100, -35, "%"}};
    for (const auto &s : signalList) {
        TSignal *sig = TSignals::Instance()->AddSignal(s.name);
        sig->SetMin(s.min);
        sig->SetMax(s.max);
        sig->SetUnit(s.unit);
        sig->SetDecimalPlaces(1);
        sig->SetComment(QStringLiteral("Comment of %1").arg(sig->ShortName()));
        sig->SetValue(s.value);
    }
    bool ok = true;
    {
        // The block destroys the window before the signals and the window manager are cleaned up
        // at the end.
        TWatchWindow watch;
        watch.Model()->Columns().Load(QStringLiteral("nvtmc,25,20,12,25,18"));
        watch.Model()->ColumnsChanged();
        for (const auto &s : signalList)
            watch.AddSignal(QString::fromLatin1(s.name), Variant());
        watch.AddSignal(QStringLiteral("Car.Body.Level"), Variant(int32_t(2)));
        watch.resize(620, 200);
        // save stands left of && so that it runs even after an earlier failure.
        ok = save(&watch, "watch-window") && ok;
    }

    TSymbolFileDesc file;
    TEnumDesc gear;
    gear.name = "Gear";
    gear.entries = {{0, 0, "Neutral", {}}, {1, 1, "First", {}}, {2, 5, "High", {}}};
    file.enums.push_back(gear);
    TSymbolDesc sym;
    sym.name = "Motor";
    TMultiplexerDesc mux;
    TVariableDesc rpm = var("Rpm", 0, 16, vtDataTypeUnsigned, "rpm");
    rpm.max = 16000;
    // The 16 bits reach 65535 * 0.25 = 16383.75, so the limit of 16000 lies inside the raw range.
    rpm.factor = 0.25;
    TVariableDesc g = var("Gear", 16, 4, vtDataTypeUnsigned);
    g.enumName = "Gear";
    mux.variables = {rpm, g, var("Temp", 24, 8, vtDataTypeSigned, "°C"), var("Serial", 32, 32, vtDataTypeRaw)};
    sym.multiplexers.push_back(mux);
    file.symbols.push_back(sym);
    TSymbols symbols(file, QStringLiteral("Engine"));
    TMultiplexer *m = symbols.Item(0)->Multiplexers().Item(0);
    std::unique_ptr<TDataBuff> data = TDataBuff::Create(8);
    // Read with the low byte first, A0 0F is 4000, which the factor 0.25 turns into 1000 rpm. The
    // last four bytes, DE AD BE EF, fill the raw variable at bit 32.
    data->SetAsString(QStringLiteral("A00F0256DEADBEEF"));
    {
        TVariablesDialog edit(*m, *data, false);
        edit.CommitValue(0, QStringLiteral("1000"));
        ok = save(&edit, "variables-edit") && ok;
        emit edit.OptionsMenu()->aboutToShow();   // the check marks, as a popup would set them
        ok = save(edit.OptionsMenu(), "variables-options-menu") && ok;
        // The first action must own a submenu; for a plain action menu() is null and save would
        // use that pointer.
        ok = save(edit.OptionsMenu()->actions().first()->menu(), "variables-list-menu") && ok;
        ok = save(edit.VariablesMenu(), "variables-row-menu") && ok;
        edit.Pages()->setCurrentIndex(1);
        ok = save(&edit, "variables-raw") && ok;
        ok = save(edit.HexMenu(), "variables-hex-menu") && ok;
    }
    {
        TVariablesDialog inspect(*m, *data, true);
        ok = save(&inspect, "variables-inspect") && ok;
    }
    {
        TTrace trace;
        TSignalsExportDialog dialog(trace, {QStringLiteral("Truck.EEC1.Torque")});
        // main never enters app.exec(), so the scan is called for directly before the picture is
        // taken.
        dialog.ScanAll();
        ok = save(&dialog, "signals-export") && ok;
    }
    TSignals::Cleanup();
    TWatchWindowManager::Cleanup();
    return ok ? 0 : 1;
}
