#pragma once

#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <memory>

class TSendTarget;

class TInstrumentsPanel;
class TAnalogGControl;
class TAnalogCControl;
class TBinGControl;
class TPanelLabel;
class TTrend;

// The binding of one instrument to a host signal. The signal calls
// OnChangeValue on the main thread for every new value; that path resolves
// nothing: the instrument's value setter was chosen when binding, so a value
// costs two virtual calls, no text and no allocation (labels excepted, whose
// caption is a text). Counted: the panel's list holds one reference, the
// signal's callback list another while registered.
class TControlData final : public IVTSignalCallback
{
public:
    TControlData(TInstrumentsPanel *panel, QWidget *instrument);

    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override;

    void OnChangeValue(IVTSignal *pSignal) override;
    void OnRemove(IVTSignal *pSignal) override;
    void OnChange(IVTSignal *pSignal) override;

    // Registers with the signal (nullptr: unbinds) and shows its value. A
    // signal chosen for the instrument (selecting) also gives its range,
    // scale steps and number format.
    void SetSignal(IVTSignal *signal, bool selecting = false);
    // The number format from the range: the decimals of the signal (initial)
    // or of the present format.
    void UpdateValueFormat(bool initial);
    // The binding is being removed: captions that followed the signal say
    // "No signal", names and unit empty, a value edit's field plain again.
    void OnClearSignal();
    IVTSignal *Signal() const { return m_pSignal.get(); }
    QWidget *Control() const { return m_control; }
    // Writes an actor's value to the signal; its echo is not shown back.
    // Raw signals are never written.
    void WriteValue(double x);
    void WriteStringValue(const QString &text);
    int Source() const;
    int Destination() const;

    // Why the periodic message is checked (a set of these).
    enum TCheckType { cptSelectedSignal = 1, cptCycleTime = 2, cptTransmissionPaused = 4, cptUseSignalCycleTime = 8 };
    // Keeps the periodic transmit message of the signal's multiplexer in the
    // host's list as the actor's cycle time, pause state and the mode say.
    void CheckPeriodicSending(int types);
    // An actor: its instrument publishes CycleTime and IsPaused.
    bool IsActor() const;
    // The signal's multiplexer (nullptr for a signal without a message).
    IVTMultiplexer *Mux() const;
    const TSendTarget *Target() const { return m_sendTarget.get(); }
    // The cycle time of the signal's message in the transmit list (running
    // or made by the panel), else of its definition; 0 unbound.
    int SignalCycleTime() const;

    // A value edit's range line for a signal of its data type.
    static QString RangeText(IVTSignal *signal);
    // A caption that is the user's: neither the text of an unbound
    // instrument (nor empty, which a new instrument has) nor the last part
    // of the bound signal's name; the binding replaces only the others.
    bool IsUserCaption(const QString &caption, const QString &unbound) const;

private:
    ~TControlData();
    // The text that follows the signal's name besides the signal settings'
    // Name1 (LED and button caption, rocker text, trend caption, value
    // edit caption), and its text while unbound; false when none.
    bool FollowedText(QString &text, QString &unbound) const;
    void SetFollowedText(const QString &text);
    void ShowSignalNames(bool loading, bool userName1, bool userText);
    void OnSignalRenamed(const QString &oldName);
    void AdoptBinary(bool loading, bool selecting);
    void ShowValueEditSignal();
    void ClearValueEdit();
    enum TSink { skNone, skAnalog, skActor, skLED, skSwitch, skBinary, skTrend, skLabel, skBitmapList, skValueEdit };
    void DoChangeValue(IVTSignal *signal);
    class TSignalSettings *Settings() const;
    class TScaleSettings *Scale() const;
    void AdoptRange();
    void SetScaleSteps(double from, double to);
    void ActorChanged();
    void SwitchChanged();
    // A picture box's or button's push or release text, a value edit's set.
    void PushText(const QString &text);
    void SetText(const QString &text);
    // A text to the signal, by the binding's addresses for a J1939 signal.
    void PutText(const QString &text);

    std::atomic<uint32_t> m_refs {0};
    TInstrumentsPanel *m_panel;
    QPointer<QWidget> m_control;
    ComPtr<IVTSignal> m_pSignal;
    // The signal's full name as last read from it (a rename compares with it).
    QString m_strSignalName;
    TSink m_sink = skNone;
    // The instrument behind m_control, cast once when binding.
    void *m_target = nullptr;
    bool m_registered = false;
    bool m_fPreventOnChangeValue = false;
    bool m_fValueChanging = false;
    bool m_fJ1939Signal = false;
    QMetaObject::Connection m_actorConnection;
    QMetaObject::Connection m_releaseConnection;
    std::unique_ptr<TSendTarget> m_sendTarget;
    bool m_fChecking = false;
};
