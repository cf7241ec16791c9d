// Renders the edit-message dialog to PNG files in English or German
// (take-screenshots.sh): a new CAN message on a symbol with multiplexers, an
// edited custom CAN FD message and a new J1939 message.
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/J1939Protocol.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/EditMsgSymbols.h"
#include "veltrix/connections/ui/EditMessageDialog.h"
#include "veltrix/connections/ui/EditMessageTexts.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>

#include <cstdio>

namespace {

// A J1939 protocol object that only answers the preferred address.
class TSampleJ1939Protocol final : public TConnectionProtocol, public IJ1939Protocol
{
public:
    using TConnectionProtocol::TConnectionProtocol;
    uint8_t GetPreferredAddress() override { return 0x21; }
    void SetPreferredAddress(uint8_t) override {}
};

// Stands in for a symbol file behind the dialog. The list is built anew on each call, and the
// entries carry null in place of a real multiplexer object.
class TSampleSymbols final : public IEditMsgSymbols
{
public:
    std::vector<TEditMsgSymbol> SendSymbols(TConnection *connection) override
    {
        std::vector<TEditMsgSymbol> out;
        // The protocol of the connection decides the list: J1939 gets one symbol described by PGN
        // and priority, everything else gets two symbols with a CAN identifier.
        if (connection->Protocol() == vtProtocolJ1939) {
            TEditMsgSymbol eec;
            eec.name = QStringLiteral("EEC1");
            eec.comment = QStringLiteral("Electronic Engine Controller 1");
            eec.j1939 = eec.extended = true;
            // PGN 61444 is 0xF004. In the J1939 identifier layout, priority 3 and this PGN give
            // 0x0CF004 followed by the source address, so 0x0CF00421 for address 0x21.
            eec.pgn = 61444;
            eec.priority = 3;
            eec.muxes.push_back({nullptr, QStringLiteral("EEC1"), {}, false, false, false, false, 8, 8, 50, {}, 0});
            out.push_back(eec);
            return out;
        }
        TEditMsgSymbol engine;
        engine.name = QStringLiteral("EngineStatus");
        engine.comment = QStringLiteral("Speed, torque and temperatures of the engine");
        engine.canId = 0x123;
        engine.muxStart = 0;
        engine.muxLength = 8;
        engine.muxes.push_back({nullptr, QStringLiteral("Speed"), QStringLiteral("Engine speed and torque"), false,
                                false, false, false, 8, 8, 10, QByteArray(8, '\0'), 1});
        engine.muxes.push_back({nullptr, QStringLiteral("Temperatures"), QStringLiteral("Coolant and oil"), false,
                                false, false, true, 6, 6, 100, QByteArray(6, '\0'), 2});
        out.push_back(engine);
        // The case without real multiplexers: a single entry repeats the symbol's name, and
        // muxStart and muxLength keep their defaults.
        TEditMsgSymbol doors;
        doors.name = QStringLiteral("DoorControl");
        doors.canId = 0x2A0;
        doors.muxes.push_back({nullptr, QStringLiteral("DoorControl"), {}, false, true, false, false, 4, 4, 0, {}, 0});
        out.push_back(doors);
        return out;
    }
    // No message is ever matched to a symbol, and the two output pointers are left as the caller
    // set them.
    bool FindForMessage(TConnection *, const TMsgBuff &, TSymbol *&, TMultiplexer *&) override { return false; }
};

// Events are processed between show and grab so that layout and painting are done when the picture
// is taken. The path is printed even if saving failed; the result tells the caller. Hiding the
// widget at the end lets the same dialog be changed and saved a second time.
bool save(QWidget &w, const QString &out, const QString &name, bool german)
{
    w.show();
    QApplication::processEvents();
    const QString file = QDir(out).filePath(name + (german ? "-de.png" : "-en.png"));
    const bool ok = w.grab().save(file);
    std::printf("%s\n", qPrintable(file));
    w.hide();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool german = argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("de");
    const int language = german ? 7 : 9;
    ConnectionTexts::ApplyLanguage(language);
    EditMessageTexts::ApplyLanguage(language);
    ConnectionProtocolJ1939Texts::ApplyLanguage(language);
    QDir().mkpath(out);
    TSampleSymbols symbols;
    // The source is a global pointer to a local object, so it is set before the first dialog is
    // built and cleared again before main returns.
    EditMsgSymbols::SetSource(&symbols);

    // Must be installed before SetProtocol below: without something to create the J1939 protocol,
    // a connection stays on CAN and the third picture would show the wrong kind of message.
    ReceiveSeams().createJ1939Protocol = [](TConnection *c) { return new TSampleJ1939Protocol(c); };
    TConnections all;
    TConnection *body = all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("Body"));
    TConnection *truck = all.AddConnection(QStringLiteral("Virtual2@mivo_virtual"), QStringLiteral("Truck"));
    truck->SetProtocol(vtProtocolJ1939);
    // Each result is combined as save(...) && ok, with the call on the left. The other way round,
    // the first failure would skip all later pictures.
    bool ok = true;
    {
        TEditMessageDialog dialog({body, truck}, nullptr);
        dialog.SetConnection(body);
        dialog.resize(640, 520);
        dialog.PrepareShow();
        // Selected after PrepareShow, once the dialog has been set up for its connection. Rows
        // count from 0, so this is the second one.
        dialog.Controls().symbols->setCurrentRow(1);
        ok = save(dialog, out, QStringLiteral("edit-message-symbol"), german) && ok;
        // The search marks its matches in the symbols list.
        dialog.Controls().search->setText(QStringLiteral("e"));
        // Moves the focus out of the search field, so the picture shows the list as the active
        // control.
        dialog.Controls().symbols->setFocus();
        ok = save(dialog, out, QStringLiteral("edit-message-search"), german) && ok;
    }
    {
        TEditMessageDialog dialog({body, truck}, nullptr);
        dialog.SetEdit(true);
        dialog.SetConnection(body);
        // This is a reference to the dialog's own message, so the setters below change the
        // dialog's content directly. They run before PrepareShow, as do the cycle time and the
        // comment.
        TMsgBuff &m = dialog.MsgBuff();
        m.SetIsFD(true);
        m.SetID(0x18FF0010);
        // Counts bytes, unlike SetDLC: 12 bytes in a CAN FD frame correspond to DLC 9. The loop
        // fills them with 0x00, 0x11, 0x22 and so on up to 0xBB.
        m.SetDataLength(12);
        for (int i = 0; i < 12; ++i)
            m.SetData8(i, uint8_t(0x11 * i));
        dialog.SetMillisCycleTime(20);
        dialog.SetComment(QStringLiteral("Test pattern"));
        dialog.resize(640, 520);
        dialog.PrepareShow();
        ok = save(dialog, out, QStringLiteral("edit-message-custom"), german) && ok;
    }
    {
        TEditMessageDialog dialog({body, truck}, nullptr);
        dialog.SetConnection(truck);
        dialog.resize(640, 520);
        dialog.PrepareShow();
        ok = save(dialog, out, QStringLiteral("edit-message-j1939"), german) && ok;
    }
    // The dialogs are gone by now, each having ended with its block, so nothing still needs the
    // source.
    EditMsgSymbols::SetSource(nullptr);
    return ok ? 0 : 1;
}
