// Renders the receive/transmit window in its three split states with the
// hex view, the column dialog and the connections window with bus-load
// meters to PNG files, in English or German (take-screenshots.sh).
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ui/ConnectionsWindow.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"
#include "veltrix/connections/ui/XmtWindow.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtTexts.h"
#include "veltrix/connections/ui/SelectColumnsDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>

#include <cstdio>
#include <memory>

namespace {

// Fills one receive list and one transmit list with sample rows and renders several windows,
// dialogs and menus over them, one PNG file per state. The lists and column sets are shared by the
// windows, so they are declared first and outlive them, and a state changed for one picture must
// be put back if a later one depends on it. Before a grab, row changes go through UpdateRows and
// TGridUpdater::TimerEvent, and the save helper then processes the pending events. A failed
// picture does not stop the run; it only turns the exit code to 1.
bool save(QWidget &w, const QString &out, const QString &name, bool german)
{
    QApplication::processEvents();
    const QString file = QDir(out).filePath(name + (german ? "-de.png" : "-en.png"));
    if (!w.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// Sends count messages of one identifier, 10000 apart, with byte 0 counting up. The identifier is
// added to the stamp, so two feeds with the same i do not share a time.
void feed(TRcvMessages &list, TConnection *c, uint32_t id, uint16_t dlc, int count)
{
    TMsgBuff m;
    m.SetID(id);
    m.SetDLC(dlc);
    for (int i = 0; i < count; ++i) {
        m.SetData8(0, uint8_t(i));
        list.ProcessMessage(c, m, nullptr, nullptr, 36000000000ull + uint64_t(i) * 10000 + id);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool german = argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("de");
    const int language = german ? 7 : 9;
    ConnectionTexts::ApplyLanguage(language);
    MsgListColumnTexts::ApplyLanguage(language);
    ConnectionsWindowTexts::ApplyWindowLanguage(language);
    SelectColumnsTexts::ApplyLanguage(language);
    RcvXmtTexts::ApplyLanguage(language);
    XmtTexts::ApplyLanguage(language);
    QDir().mkpath(out);
    bool ok = true;

    TConnections all;
    TConnection *body = all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("Body"));
    TConnection *engine = all.AddConnection(QStringLiteral("Virtual2@mivo_virtual"), QStringLiteral("Engine"));
    feed(all.RcvMessages(), body, 0x123, 8, 40);
    feed(all.RcvMessages(), engine, 0x456, 4, 12);

    // The receive/transmit window in its three split states, with the hex view.
    TMsgListColumns rcvColumns(QStringLiteral("xbBhXIYLNSDtPiymCl"), QStringLiteral("RcvColumnsCAN"),
                               QStringLiteral("bXYNSDtPC"), QStringLiteral("xbBhXIYqLNSDtPiymCTlcn"));
    TMsgListColumns xmtColumns(QStringLiteral("xbBhXIYLNSDPCTcnl"), QStringLiteral("XmtColumnsCAN"),
                               QStringLiteral("bXYNSDPCTc"), QStringLiteral("xbBhXIYqLNSDtPiymCTlcn"));
    TXmtMessages xmt;
    // The sample transmit rows: one running, one paused, and one with cycle time 0, which is
    // marked below as sent by hand.
    struct {
        TConnection *connection;
        uint32_t id;
        uint32_t cycleMs;
        bool paused;
        const char *comment;
    } const rows[] = {{body, 0x100, 100, false, "Door status"}, {body, 0x101, 20, true, "Lamps"},
                      {engine, 0x200, 0, false, ""}};
    for (const auto &r : rows) {
        TMsgBuff m;
        m.SetID(r.id);
        m.SetDLC(8);
        m.SetData64(0x1122334455667788ull);
        TXmtMsg *row = xmt.UpdateMsg(r.connection, m);
        // The table holds milliseconds and the row takes microseconds: 100 becomes 100000. The
        // factor is widened to 64 bits before multiplying.
        row->StoreCycleTime(uint64_t(r.cycleMs) * 1000);
        row->StorePaused(r.paused);
        row->StoreComment(QString::fromLatin1(r.comment));
        row->SetCreator(ZentGetResourceString(MsgList_CreatorUser));
    }
    // Relies on the rows standing in the order of the table: row 0 is 0x100 and row 2 is 0x200.
    // The paused row 1 is given no send reason.
    xmt.XmtRow(0)->SetSendReason(srTime);
    xmt.XmtRow(2)->SetSendReason(srManual);
    TRcvXmtWindow rcvXmt(all.RcvMessages(), xmt, rcvColumns, xmtColumns);
    // The main window's four transmit actions, with their captions there.
    const char *transmitTexts[][2] = {{"&New Message", "&Neue Nachricht"},
                                      {"&Edit Message...", "Nachricht &bearbeiten..."},
                                      {"Edit &Variables...", "&Variablen bearbeiten..."},
                                      {"&Pause Message", "Nachricht &anhalten"}};
    // Each action gets the window as its parent, which deletes it; the list itself owns nothing.
    // Column 1 of the text table is German, column 0 English.
    QList<QAction *> transmitActions;
    for (const auto &t : transmitTexts)
        transmitActions << new QAction(QString::fromUtf8(t[german ? 1 : 0]), &rcvXmt);
    rcvXmt.SetTransmitActions(transmitActions);
    // Both lists take their row height from the window's font, with two pixels to spare, so the
    // window has to exist first.
    all.RcvMessages().SetLineHeight(rcvXmt.fontMetrics().height() + 2);
    xmt.SetLineHeight(rcvXmt.fontMetrics().height() + 2);
    // Goes through the same entry as a stored layout, with the values given by name, to open the
    // hex view at a known size.
    rcvXmt.OnLoadLayout({{"HexViewVisible", true}, {"HexViewSize", 70}});
    rcvXmt.resize(900, 420);
    rcvXmt.show();
    all.RcvMessages().UpdateRows(true);
    xmt.UpdateRows(true);
    TGridUpdater::TimerEvent();
    // Done after the row update, so that the first receive row is up to date when the hex view
    // takes it over.
    rcvXmt.ShowHexMessage(true, all.RcvMessages().Row(0), true);
    // Indexed by the split state itself. States start at 1, so entry 0 is an unused filler.
    const char *names[] = {"", "rcvxmt-both", "rcvxmt-receive", "rcvxmt-transmit"};
    for (int state : {1, 2, 3}) {
        rcvXmt.SetSplitState(state);
        ok = save(rcvXmt, out, QString::fromLatin1(names[state]), german) && ok;
    }

    // The same window in the fonts and colours of the settings.
    {
        TListAppearance styled;
        styled.font = QFont(rcvXmt.font().family(), 12);
        styled.text = QColor(0, 0, 128);
        styled.back = QColor(255, 255, 235);
        // The loop above ended in state 3; the styled picture needs both grids again.
        rcvXmt.SetSplitState(1);
        rcvXmt.UIElementChanged(styled);
        // The new font and colours came after the last row update, so both lists and the grid
        // updater are run once more before the grab.
        all.RcvMessages().UpdateRows(true);
        xmt.UpdateRows(true);
        TGridUpdater::TimerEvent();
        ok = save(rcvXmt, out, QStringLiteral("rcvxmt-styled"), german) && ok;
    }

    // The transmit-list window over the same rows, sorted by identifier.
    {
        TXmtWindow xmtWindow(xmt);
        // Replaces the confirmation with a function that agrees at once, so the header click below
        // cannot be held up waiting for an answer.
        xmtWindow.m_confirmCancelManualSort = [] { return true; };
        xmtWindow.resize(900, 160);
        xmtWindow.show();
        // Calls the click handler directly instead of sending a mouse event. The index is looked
        // up from the column type because the position depends on which columns are shown and in
        // what order.
        xmtWindow.HeaderSectionClicked(xmtWindow.Columns().ColumnTypeToColumnIndex(ctHexID));
        xmt.UpdateRows(true);
        TGridUpdater::TimerEvent();
        ok = save(xmtWindow, out, QStringLiteral("xmt-window"), german) && ok;
        // The sort order belongs to the shared transmit list, not to this window, so it would
        // otherwise carry over to the other windows that show the list.
        xmt.SetSortColumn(ctNone);
    }

    // The column dialog over the receive list's columns.
    TSelectColumnsDialog dialog(rcvColumns, false);
    dialog.show();
    dialog.list()->setCurrentRow(2);
    ok = save(dialog, out, QStringLiteral("columns-dialog"), german) && ok;

    // The connections window with two meters.
    TConnectionsWindow window(all);
    window.columns().SetColumns(QStringLiteral("ebncBslk"));
    // The column set was changed behind the model's back; the reset makes the model follow it
    // before the window is shown and laid out.
    window.model().ResetColumns();
    window.resize(1000, 140);
    window.show();
    window.LayoutColumns();
    // One entry per connection in row order: Body shows 23.4 with a peak of 61.0, Engine 71.8 with
    // a peak of 88.5.
    struct { double value, peak; } meters[] = {{23.4, 61.0}, {71.8, 88.5}};
    for (int row = 0; row < 2; ++row) {
        // A reference into the model, so the assignments change the shown cell itself. They tell
        // no view, which is why RepaintRow follows for each row.
        TBusLoadCell &cell = window.model().BusLoad(row);
        cell.measured = true;
        cell.value = meters[row].value;
        cell.peak = meters[row].peak;
        cell.peakTime = 36000000000ull;
        window.model().RepaintRow(row);
    }
    ok = save(window, out, QStringLiteral("connections-window"), german) && ok;
    TListAppearance meterColours;
    meterColours.font = QFont(window.font().family(), 11);
    meterColours.meter = QColor(0, 150, 70);
    meterColours.meterBack = QColor(235, 245, 235);
    meterColours.peak = QColor(255, 140, 0);
    window.ApplyAppearance(meterColours);
    ok = save(window, out, QStringLiteral("connections-window-styled"), german) && ok;

    // The menus of the connections window and of the hex view.
    window.SelectRow(1);
    // The caller owns the header menu, hence the unique_ptr. The other three menus in the loop are
    // only borrowed from their windows and must not be deleted here.
    std::unique_ptr<QMenu> headerMenu(rcvXmt.headerMenu(rcvXmt.receiveGrid()));
    for (auto [menu, name] : {std::pair{window.gridMenu(), "connections-grid-menu"},
                              std::pair{headerMenu.get(), "rcvxmt-header-menu"},
                              std::pair{window.columnMenu(), "connections-column-menu"},
                              std::pair{rcvXmt.hexMenu(), "rcvxmt-hex-menu"}}) {
        menu->adjustSize();
        // Uses show, which returns at once. QMenu::exec would wait for a choice and stop the run.
        menu->show();
        ok = save(*menu, out, QString::fromLatin1(name), german) && ok;
        menu->hide();
    }
    // The transmit list window's header menu.
    TXmtWindow transmit(xmt);
    transmit.resize(700, 200);
    transmit.show();
    // As with the other header menu, the built menu belongs to the caller. It is shown over a
    // second transmit window, since the first one ended with its block.
    std::unique_ptr<QMenu> transmitHeader(transmit.BuildHeaderMenu());
    transmitHeader->adjustSize();
    transmitHeader->show();
    ok = save(*transmitHeader, out, QStringLiteral("xmt-header-menu"), german) && ok;
    transmitHeader->hide();
    return ok ? 0 : 1;
}
