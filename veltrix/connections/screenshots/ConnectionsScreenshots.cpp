// Renders the receive list's grid with a few rows of two buses to PNG
// files, in English or German, for a check by eye (take-screenshots.sh).
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ui/MsgGridView.h"
// The sample symbols of the list tests: one symbol of a few variables.
#include "veltrix/connections/tests/FakeSymbols.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

// Feeds made-up traffic of two virtual buses into a receive list, shows the list in a grid and
// saves the grabbed widget as one PNG file. The first argument is the output folder and the
// second, "de", selects German. Texts are set before any widget exists, rows are added before the
// grid is built, and the pending row updates are pushed through by hand before the grab. Time
// stamps are fixed numbers, so they do not differ between runs. The exit code is 1 if the picture
// cannot be written.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool german = argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("de");
    ConnectionTexts::ApplyLanguage(german ? 7 : 9);
    MsgListColumnTexts::ApplyLanguage(german ? 7 : 9);
    QDir().mkpath(out);

    TFakeSymbols symbols;  // outlives the connections that use it
    TConnections all;
    TConnection *body = all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("Body"));
    TConnection *engine = all.AddConnection(QStringLiteral("Virtual2@mivo_virtual"), QStringLiteral("Engine"));
    TRcvMessages &list = all.RcvMessages();
    // Stamps message i with a fixed base plus i * period plus the identifier: for 0x123 (291) and
    // period 10000 the first two stamps end in 00291 and 10291. Byte 0 counts up, while byte 1
    // stays the low byte of the identifier, 0xFF for 0x7FF.
    auto feed = [&](TConnection *c, uint32_t id, uint16_t dlc, bool ext, bool fd, int count, uint64_t period) {
        TMsgBuff m;
        m.SetIsExtended(ext);
        m.SetIsFD(fd);
        m.SetID(id);
        m.SetDLC(dlc);
        for (int i = 0; i < count; ++i) {
            m.SetData8(0, uint8_t(i));
            m.SetData8(1, uint8_t(id));
            list.ProcessMessage(c, m, nullptr, nullptr, 36000000000ull + uint64_t(i) * period + id);
        }
    };
    feed(body, 0x123, 8, false, false, 120, 10000);
    feed(body, 0x7FF, 2, false, false, 12, 100000);
    feed(engine, 0x18FEF100, 8, true, false, 50, 20000);
    // In a CAN FD frame DLC 12 is a code for 24 data bytes, not a byte count.
    feed(engine, 0x456, 12, false, true, 30, 50000);
    feed(engine, 0x0C0, 0, false, false, 1, 1);
    TMsgBuff error;
    error.SetIsErrorFrame(true);
    list.ProcessMessage(body, error, nullptr, nullptr, 36001000000ull);
    // A decoded message, expanded: its variables line by line.
    symbols.visible = 3;
    engine->SetSymbols(&symbols);
    TMsgBuff decoded;
    decoded.SetID(symbols.symbolId);
    decoded.SetDLC(8);
    TSymbol *symbol = symbols.GetRcvSymbolById(decoded.ID(), false, false, false);
    // The expanded state is toggled for the first message alone; a second toggle would fold the
    // row again.
    for (int i = 0; i < 20; ++i)
        if (TRcvMsg *row = list.ProcessMessage(engine, decoded, symbols.RegisterReceivedMultiplexer(symbol, 2, decoded),
                                               symbol, 36000000000ull + uint64_t(i) * 10000);
            row && i == 0)
            row->ToggleExpanded();

    TMsgListColumns columns(QStringLiteral("bBXIYLNSDtPiymCTcnlh"), QStringLiteral("RcvColumns"),
                            QStringLiteral("bBXYLNSDPimyCl"), QStringLiteral("bBXIYLNSDPimyCl"));
    TMsgGridView grid(list, columns);
    // The row height belongs to the list but depends on the grid's font, so it can be set only
    // once the grid exists.
    list.SetLineHeight(grid.fontMetrics().height() + 2);
    grid.resize(1300, 300);
    grid.show();
    grid.resizeColumnsToContents();
    list.UpdateRows(true);
    // The event loop is never started here, so the updater's timer step is called directly and
    // processEvents then delivers what is pending before the grab.
    TGridUpdater::TimerEvent();
    app.processEvents();
    const QString file = QDir(out).filePath(german ? QStringLiteral("receive-list-de.png") : QStringLiteral("receive-list-en.png"));
    if (!grid.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    return 0;
}
