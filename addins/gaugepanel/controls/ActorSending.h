#pragma once

#include "addins/gaugepanel/controls/ActorSettings.h"

#include <QString>

// The sending settings of an actor instrument that keeps its own (button,
// picture box, switches), published by the instrument under the names the
// panel file and the properties window use. The forwarders stand here once:
// moc takes Q_PROPERTY READ and WRITE members from a base that is no
// QObject, so each instrument declares only its properties.
class TActorSending
{
public:
    TActorSettings Actor;

    bool UseSignalCycleTime() const { return Actor.UseSignalCycleTime(); }
    void SetUseSignalCycleTime(bool use) { Actor.SetUseSignalCycleTime(use); }
    int CycleTime() const { return Actor.CycleTime(); }
    void SetCycleTime(int ms) { Actor.SetCycleTime(ms); }
    bool IsPaused() const { return Actor.IsPaused(); }
    void SetIsPaused(bool paused) { Actor.SetIsPaused(paused); }
    int Source() const { return Actor.Source(); }
    int Destination() const { return Actor.Destination(); }
    void SetSource(int address) { Actor.SetSource(address); }
    void SetDestination(int address) { Actor.SetDestination(address); }
    QString SourceStr() const { return Actor.SourceStr(); }
    QString DestinationStr() const { return Actor.DestinationStr(); }
    void SetSourceStr(const QString &text) { Actor.SetSourceStr(text); }
    void SetDestinationStr(const QString &text) { Actor.SetDestinationStr(text); }

protected:
    // owner: the instrument itself, a base constructed before this one.
    explicit TActorSending(TActorSettings::IOwner *owner) : Actor(*owner) {}
    ~TActorSending() = default;
};
