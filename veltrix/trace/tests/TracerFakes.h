#pragma once
// Stand-ins for a tracer's neighbours: a document, a message filter and the buses of a
// player on a fake clock.

#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TraceEntrySymbol.h"
#include "veltrix/trace/TransmitPass.h"

#include "veltrix/connections/ReceiveSeams.h"

#include <QStringList>

#include <vector>

class TFakeDocument final : public ITraceDocument
{
public:
    bool saved = true;
    bool backupFails = false;
    int modified = 0;
    QString fullName;
    bool IsSaved() const override { return saved; }
    void SetModified() override
    {
        ++modified;
        saved = false;
    }
    QString FullName() const override { return fullName; }
    QString DisplayName() const override { return fullName; }
    bool SaveAs(const QString &fileName, QString &) override
    {
        fullName = fileName;
        return true;
    }
    bool CreateBackup(QString &error) override
    {
        if (backupFails)
            error = QStringLiteral("no room for the backup");
        return !backupFails;
    }
};

// Passes everything except the buses it blocks.
class TBusFilter final : public ITraceFilter
{
public:
    uint32_t blocked = 0;  // bit per bus
    QString Name() const override { return QStringLiteral("blocks"); }
    bool UsesBus(int bus) const override { return !(blocked & (1u << bus)); }
    bool FilterRxMessage(int bus, const TMsgBuff &, TMultiplexer *, TSymbol *) override { return UsesBus(bus); }
    bool FilterTxMessage(int bus, const TMsgBuff &, TMultiplexer *, TSymbol *) override { return UsesBus(bus); }
    bool FilterErrorWarning(int bus, uint32_t) override { return UsesBus(bus); }
    bool FilterEvent(int bus) override { return UsesBus(bus); }
};

// Buses 1..4 with a CAN connection each (bus 3 none), on a clock the test moves.
class TFakeBuses final : public ITransmitBuses
{
public:
    struct TSent {
        int bus;
        uint32_t id;
        uint64_t sendTime;  // the time the message is to go out
        uint64_t handedAt;  // the clock when it was handed to the driver
    };
    uint64_t now = 0;
    bool active = true;
    int beeps = 0;
    std::vector<TSent> sent;
    TTransmitPass pass;

    uint64_t CurrentTime() override { return now; }
    bool HasActiveConnections() override { return active; }
    bool IsCompatible(int bus, const TMsgBuff &msg) override
    {
        return bus >= 1 && bus <= 4 && bus != 3 && (msg.DataLength() <= 8 || msg.IsFD());
    }
    int Protocol(int bus) override { return bus == 3 ? -1 : 0; }
    bool Write(int bus, const TMsgBuff &msg, uint64_t sendTime) override
    {
        sent.push_back({bus, msg.ID(), sendTime, now});
        return true;
    }
    void RegisterSource(ITransmitSource *s) override { pass.Register(s); }
    void RemoveSource(ITransmitSource *s) override { pass.Remove(s); }
    void Beep() override { ++beeps; }
    // Runs the scheduler's 10 ms passes until `until` or until no source is left.
    void RunUntil(uint64_t until)
    {
        while (now < until && !pass.IsEmpty()) {
            pass.Run(now);
            now += 10000;
        }
    }
};

// Symbols of one bus: received 100h is "Engine" with multiplexer "Run" (variable "rpm",
// byte 0 times 10); sent 100h is "EngineCmd" without multiplexer.
class TFakeSymbols final : public IConnectionSymbols
{
public:
    TSymbol *engine = reinterpret_cast<TSymbol *>(&m_objects[0]);
    TSymbol *command = reinterpret_cast<TSymbol *>(&m_objects[1]);
    TMultiplexer *run = reinterpret_cast<TMultiplexer *>(&m_objects[2]);

    // Buses 1 and 2 decode through these symbols (the trace's symbol search and the
    // connections' bus seam); Uninstall takes both away again.
    void Install()
    {
        ReceiveSeams().busSymbols = [this](int bus) -> IConnectionSymbols * { return bus <= 2 ? this : nullptr; };
        TTraceSymbolSearch &search = TraceSymbolSearch();
        search.decode = [](IConnectionSymbols *s, const TMsgBuff &msg, bool received, bool, TSymbol *&symbol,
                           TMultiplexer *&mux) { return static_cast<TFakeSymbols *>(s)->Decode(msg, received, symbol, mux); };
        search.symbolByName = [](IConnectionSymbols *s, const QString &name) {
            return static_cast<TFakeSymbols *>(s)->SymbolByName(name);
        };
        search.multiplexerByName = [this](TSymbol *symbol, const QString &name) { return MultiplexerByName(symbol, name); };
    }
    static void Uninstall()
    {
        TraceSymbolSearch() = {};
        ReceiveSeams().busSymbols = {};
    }

    bool Decode(const TMsgBuff &msg, bool received, TSymbol *&symbol, TMultiplexer *&mux) const
    {
        symbol = msg.ID() == 0x100 ? (received ? engine : command) : nullptr;
        mux = symbol == engine ? run : nullptr;
        return symbol != nullptr;
    }
    TSymbol *SymbolByName(const QString &name) const
    {
        return name == u"Engine" ? engine : name == u"EngineCmd" ? command : nullptr;
    }
    TMultiplexer *MultiplexerByName(TSymbol *symbol, const QString &name) const
    {
        return symbol == engine && name == u"Run" ? run : nullptr;
    }
    bool VariableValue(TMultiplexer *mux, const QString &name, const TMsgBuff &msg, double &value) override
    {
        if (mux != run || name != u"rpm")
            return false;
        value = msg.DataLength() ? msg.GetDataPointer()[0] * 10.0 : 0.0;
        return true;
    }
    bool VariableText(TMultiplexer *mux, const QString &name, const TMsgBuff &msg, QString &text) override
    {
        double v = 0;
        if (!VariableValue(mux, name, msg, v))
            return false;
        text = QString::number(v) + QStringLiteral(" rpm");
        return true;
    }
    bool SetVariableValue(TMultiplexer *mux, const QString &name, TMsgBuff &msg, double value) override
    {
        if (mux != run || name != u"rpm" || value < 0 || value > 2550)
            return false;
        msg.GetDataPointer()[0] = uint8_t(value / 10);
        return true;
    }
    bool SetVariableText(TMultiplexer *mux, const QString &name, TMsgBuff &msg, const QString &text) override
    {
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok && SetVariableValue(mux, name, msg, v);
    }

    TSymbol *GetRcvSymbolById(uint32_t, bool, bool, bool) override { return nullptr; }
    TReceivedMultiplexer *RegisterReceivedMultiplexer(TSymbol *, int, const TMsgBuff &) override { return nullptr; }
    void UnregisterReceivedMultiplexer(TReceivedMultiplexer *) override {}
    TMultiplexer *MultiplexerOf(TReceivedMultiplexer *) override { return nullptr; }
    bool SetRcvData(TReceivedMultiplexer *, const TMsgBuff &, uint64_t) override { return false; }
    TRcvMsg *LinkedRow(TReceivedMultiplexer *) override { return nullptr; }
    void LinkRow(TReceivedMultiplexer *, TRcvMsg *) override {}
    bool IsJ1939Symbol(TSymbol *) override { return false; }
    uint32_t SymbolPGN(TSymbol *) override { return 0; }
    QString SymbolText(TSymbol *, TMultiplexer *) override { return QString(); }
    int VisibleVariableCount(TMultiplexer *) override { return 1; }
    int DataLength(TMultiplexer *) override { return 8; }
    uint32_t TimeoutMs(TMultiplexer *) override { return 0; }
    uint32_t MinIntervalMs(TMultiplexer *) override { return 0; }

private:
    char m_objects[3] = {};
};
