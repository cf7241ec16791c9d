#pragma once

#include <QString>

// The sending settings of the actors that are not analog (switches,
// picture box, button): own cycle time (never negative) or the signal's,
// pause, and the J1939 source and destination addresses, with their text
// forms. The owner is told of every change and asked for what it knows.
class TActorSettings
{
public:
    enum TChanged { cptCycleTime, cptTransmissionPaused, cptUseSignalCycleTime, cptAddress };

    class IOwner
    {
    public:
        virtual ~IOwner() = default;
        virtual bool ActorLoading() const = 0;
        // The bound signal's cycle time (0 without a binding).
        virtual int ActorSignalCycleTime() const = 0;
        // A sending setting changed (the panel spreads it to the actors of
        // the signal and updates the periodic message).
        virtual void ActorChanged(TChanged what) = 0;
        // The properties window shows the values again.
        virtual void ActorRefresh() = 0;
    };

    explicit TActorSettings(IOwner &owner) : m_owner(owner) {}

    // A push or release value text as a number with the process's number
    // settings (0 when it is none), and back.
    static double TextToNumber(const QString &text);
    static QString NumberToText(double v);

    bool UseSignalCycleTime() const { return m_useSignalCycleTime; }
    void SetUseSignalCycleTime(bool use);
    int CycleTime() const { return m_useSignalCycleTime ? m_owner.ActorSignalCycleTime() : m_cycleTime; }
    // Ignored while the signal's cycle time is used; negative gives 0.
    void SetCycleTime(int ms);
    bool IsPaused() const { return m_isPaused; }
    void SetIsPaused(bool paused);
    int Source() const { return m_source; }
    int Destination() const { return m_destination; }
    // The file's writes: kept within -1..254 and -1..255.
    void SetSource(int address);
    void SetDestination(int address);
    QString SourceStr() const;
    QString DestinationStr() const;
    // Texts that name no address leave it as it is; the properties window
    // then shows the address again.
    void SetSourceStr(const QString &text);
    void SetDestinationStr(const QString &text);

private:
    void TextSet(const QString &text, const QString &now);

    IOwner &m_owner;
    int m_cycleTime = 0;
    bool m_isPaused = false;
    bool m_useSignalCycleTime = true;
    int m_source = -1, m_destination = -1;
};
