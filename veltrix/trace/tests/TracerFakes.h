#pragma once
// Stand-ins for a tracer's neighbours: a document, a message filter and the buses of a
// player on a fake clock.

#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TransmitPass.h"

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
