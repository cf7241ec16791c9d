/*
 * Binds one instrument of a panel to one signal and carries values both ways. The constructor
 * settles which kind of instrument it has; SetSignal then swaps the binding, registers for
 * callbacks and lets the instrument take over names, range and current value. Signal changes
 * arrive in OnChangeValue and end in DoChangeValue, while user actions arrive through Qt signals
 * and end in WriteValue, WriteStringValue or SetText. Two flags stop echoes: m_fValueChanging
 * while the code itself moves an actor or switch, m_fPreventOnChangeValue while it writes to the
 * signal. CheckPeriodicSending keeps the bus messages in step with the instrument's cycle time and
 * pause state.
 */
#include "addins/gaugepanel/panel/ControlData.h"

#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/BinGControl.h"
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/controls/ValueEdit.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "common/ZentResourceStrings.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PeriodicSending.h"
#include "addins/gaugepanel/panel/SignalRange.h"
#include "addins/gaugepanel/controls/ScaleSettings.h"
#include "addins/gaugepanel/controls/SignalSettings.h"
#include "typelibs/Veltrix6/Application.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include <cmath>

TControlData::TControlData(TInstrumentsPanel *panel, QWidget *instrument) : m_panel(panel), m_control(instrument)
{
    // m_sink and m_target are set as a pair, and the static_casts of m_target further down rely on
    // it. The order matters: a TSwitch is also a TBinGControl, so it has to be tried first or it
    // would be treated as a plain binary display.
    if (auto *a = qobject_cast<TAnalogGControl *>(instrument))
        m_sink = skAnalog, m_target = a;
    else if (auto *c = qobject_cast<TAnalogCControl *>(instrument))
        m_sink = skActor, m_target = c;
    else if (auto *led = qobject_cast<TLEDInstrument *>(instrument))
        m_sink = skLED, m_target = led;
    else if (auto *sw = qobject_cast<TSwitch *>(instrument))
        m_sink = skSwitch, m_target = sw;
    else if (auto *b = qobject_cast<TBinGControl *>(instrument))
        m_sink = skBinary, m_target = b;
    else if (auto *t = qobject_cast<TTrend *>(instrument))
        m_sink = skTrend, m_target = t;
    else if (auto *l = qobject_cast<TPanelLabel *>(instrument))
        m_sink = skLabel, m_target = l;
    else if (auto *bl = qobject_cast<TBitmapList *>(instrument))
        m_sink = skBitmapList, m_target = bl;
    else if (auto *ve = qobject_cast<TValueEdit *>(instrument))
        m_sink = skValueEdit, m_target = ve;
    const auto push = [this](const QString &text) { PushText(text); };
    // The instrument is the context object of these connections, so Qt drops them when it is
    // destroyed.
    if (m_sink == skActor)
        m_actorConnection = QObject::connect(static_cast<TAnalogCControl *>(m_target), &TAnalogCControl::OnValueChanged,
                                             instrument, [this] { ActorChanged(); });
    else if (m_sink == skSwitch)
        m_actorConnection = QObject::connect(static_cast<TSwitch *>(m_target), &TBinGControl::OnStatusChanged,
                                             instrument, [this] { SwitchChanged(); });
    else if (m_sink == skValueEdit)
        m_actorConnection = QObject::connect(static_cast<TValueEdit *>(m_target), &TValueEdit::OnSet, instrument,
                                             [this](const QString &text) { SetText(text); });
    else if (m_sink == skLabel)
        m_actorConnection = QObject::connect(static_cast<TPanelLabel *>(m_target), &TPanelLabel::OnValueFormatChanged,
                                             instrument, [this] {
                                                 // A changed format shows at once instead of waiting
                                                 // for the signal's next value.
                                                 if (m_pSignal)
                                                     DoChangeValue(m_pSignal.get());
                                             });
    else if (auto *box = qobject_cast<TPictureBox *>(instrument)) {
        m_actorConnection = QObject::connect(box, &TPictureBox::OnPush, instrument, push);
        m_releaseConnection = QObject::connect(box, &TPictureBox::OnRelease, instrument, push);
    } else if (auto *button = qobject_cast<TButtonInstrument *>(instrument)) {
        m_actorConnection = QObject::connect(button, &TButtonInstrument::OnPush, instrument, push);
        m_releaseConnection = QObject::connect(button, &TButtonInstrument::OnRelease, instrument, push);
    }
}

TControlData::~TControlData()
{
    // The lambdas hold this, and the instrument may live longer than this object; a connection
    // left in place would call into freed memory.
    QObject::disconnect(m_actorConnection);
    QObject::disconnect(m_releaseConnection);
}

HRESULT TControlData::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (iid == iidOf<IUnknown>() || iid == iidOf<IVTSignalCallback>()) {
        *object = static_cast<IVTSignalCallback *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

uint32_t TControlData::Release()
{
    // The count is copied because m_refs no longer exists after the delete.
    const uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

namespace {

// "Engine.Speed" gives "Speed"; a name without a dot comes back whole.
QString LastPart(const QString &name) { return name.section(QLatin1Char('.'), -1); }
QString NoSignal() { return ZentGetResourceString(GaugeTexts_NoSignal); }

} // namespace

// Swaps the binding in a fixed order: judge the captions by the old signal, let go of it, then set
// up the new one. selecting is true when the user picks the signal, and only then does the
// instrument take over the signal's range; otherwise it keeps the one it has. A null signal just
// unbinds.
void TControlData::SetSignal(IVTSignal *signal, bool selecting)
{
    if (signal == m_pSignal.get())
        return;
    // The signal may hold the last reference besides the panel's list.
    ComPtr<IVTSignalCallback> self(static_cast<IVTSignalCallback *>(this));
    // Whose captions these are is decided by the old binding's name.
    const bool loading = m_panel->IsLoading();
    TSignalSettings *ss = Settings();
    // A new trend's channel says "Name1" until it is bound.
    const bool userName1 = ss && IsUserCaption(ss->Name1(), NoSignal())
                           && !(m_sink == skTrend && ss->Name1() == QLatin1String("Name1"));
    QString text, unbound;
    const bool userText = FollowedText(text, unbound) && IsUserCaption(text, unbound);
    if (m_pSignal && m_registered)
        m_pSignal->UnregisterCallback(this);
    if (m_pSignal && ss)
        ss->SetValueUnit(QString());
    m_registered = false;
    m_pSignal = ComPtr<IVTSignal>(signal);
    m_sendTarget.reset();
    if (m_sink == skLabel)
        static_cast<TPanelLabel *>(m_target)->SetDigitLengths(false, 0, 0);
    if (!m_pSignal) {
        // Only the reading is reset here; captions and units shown for the old signal are the
        // business of OnClearSignal.
        if (m_sink == skAnalog)
            static_cast<TAnalogGControl *>(m_target)->SetValue(0);
        else if (m_sink == skTrend)
            static_cast<TTrend *>(m_target)->SetFlow(false);
        return;
    }
    m_sendTarget = std::make_unique<TSendTarget>(m_pSignal.get());
    // Decides in PutText and WriteValue whether a write carries source and destination addresses.
    m_fJ1939Signal = m_sendTarget->Symbol() && int(m_sendTarget->Symbol()->Type()) == 2;
    if (m_sink == skLabel) {
        const int type = int(m_pSignal->DataType());
        const bool integer = type != vtDataTypeFloat && type != vtDataTypeDouble;
        if (integer && m_sendTarget->Mux())
            static_cast<TPanelLabel *>(m_target)->SetDigitLengths(true, m_pSignal->Min(), m_pSignal->Max());
    }
    m_pSignal->RegisterCallback(this);
    // Remembered so that UnregisterCallback is called only for a registration that was made.
    m_registered = true;
    m_strSignalName = m_pSignal->Name();
    if (m_control)
        InstrumentAccess::SetSignalName(m_control, m_strSignalName);
    ShowSignalNames(loading, userName1, userText);
    if (selecting)
        AdoptRange();
    AdoptBinary(loading, selecting);
    if (m_sink == skValueEdit)
        ShowValueEditSignal();
    else if (m_sink == skTrend)
        static_cast<TTrend *>(m_target)->SetFlow(true);
    // Called directly rather than through OnChangeValue, so the current value also shows on a
    // panel that isn't locked.
    DoChangeValue(m_pSignal.get());
    if (m_sink == skAnalog)
        static_cast<TAnalogGControl *>(m_target)->ResetMinMax();
}

// Tells a caption the user typed from one that was filled in. Bound to "Engine.Speed", "Speed"
// counts as filled in and may be replaced, while "Speed left" is the user's and stays. The answer
// depends on m_pSignal and m_strSignalName, so it has to be asked before either changes.
bool TControlData::IsUserCaption(const QString &caption, const QString &unbound) const
{
    // Empty is what a new instrument starts with; a file written in the
    // other language says "No signal" in its words.
    if (caption.isEmpty())
        return false;
    if (!m_pSignal)
        return caption != unbound && caption != QLatin1String(GaugeTexts_NoSignal.Text);
    return caption != LastPart(m_strSignalName);
}

// Fetches the text that follows the signal's name and, in unbound, what it says without a signal.
// False means the instrument has no such text. The cases must match those of SetFollowedText, or a
// text would be judged in one place and not replaced in the other.
bool TControlData::FollowedText(QString &text, QString &unbound) const
{
    unbound = NoSignal();
    switch (m_sink) {
    case skLED:
        text = static_cast<TLEDInstrument *>(m_target)->Caption();
        return true;
    case skSwitch:
        if (auto *rocker = qobject_cast<TRockerSwitch *>(m_control)) {
            // A rocker without a signal shows a blank, not the "no signal" words.
            text = rocker->Text(), unbound = QStringLiteral(" ");
            return true;
        }
        return false;
    case skTrend:
        text = static_cast<TTrend *>(m_target)->Caption();
        return true;
    case skValueEdit:
        text = static_cast<TValueEdit *>(m_target)->Caption();
        return true;
    default:
        // Buttons have no sink of their own in this switch, so they are found through the widget.
        if (auto *button = qobject_cast<TButtonInstrument *>(m_control)) {
            text = button->Caption();
            return true;
        }
        return false;
    }
}

void TControlData::SetFollowedText(const QString &text)
{
    switch (m_sink) {
    case skLED:
        static_cast<TLEDInstrument *>(m_target)->SetCaption(text);
        break;
    case skSwitch:
        if (auto *rocker = qobject_cast<TRockerSwitch *>(m_control))
            rocker->SetText(text);
        break;
    case skTrend:
        static_cast<TTrend *>(m_target)->SetCaption(text);
        break;
    case skValueEdit:
        static_cast<TValueEdit *>(m_target)->SetCaption(text);
        break;
    default:
        if (auto *button = qobject_cast<TButtonInstrument *>(m_control))
            button->SetCaption(text);
        break;
    }
}

// Puts the new signal's names on the instrument. The two user flags were worked out under the old
// binding and can't be worked out again here, since m_strSignalName already holds the new name.
void TControlData::ShowSignalNames(bool loading, bool userName1, bool userText)
{
    const QString last = LastPart(m_strSignalName);
    if (TSignalSettings *ss = Settings()) {
        if (!loading && !userName1)
            ss->SetName1(last);
        ss->SetValueUnit(m_pSignal->Unit());
        ss->SetName2(m_strSignalName);
    }
    if (m_sink == skValueEdit)
        static_cast<TValueEdit *>(m_target)->SetBoundCaption(last);
    QString text, unbound;
    if (userText || !FollowedText(text, unbound))
        return;
    // A file keeps its own lamp, rocker and trend captions; a button's and a
    // value edit's follow the signal also then.
    const bool keptWhileLoading = m_sink == skLED || m_sink == skSwitch || m_sink == skTrend;
    if (loading && keptWhileLoading)
        return;
    // A trend takes its first channel's name, set just above, so a name the user gave that channel
    // becomes the caption too. Settings() can't be null for a trend.
    if (m_sink == skTrend)
        SetFollowedText(Settings()->Name1());
    else
        SetFollowedText(last);
}

// Fits lamps and switches to the signal. Bit signals set their limits also while a file loads; for
// other signals the file's own limits stay unless the user is selecting.
void TControlData::AdoptBinary(bool loading, bool selecting)
{
    const bool bit = m_pSignal->DataType() == vtDataTypeBit;
    if (m_sink == skLED) {
        auto *led = static_cast<TLEDInstrument *>(m_target);
        led->SetBinarySignal(bit);
        if (bit)
            led->SetThreshold(1.0);
        else if (!loading && selecting)
            // The middle of the signal's range: half its width alone would
            // lie below a range that does not start at 0.
            led->SetThreshold(m_pSignal->Min() + (m_pSignal->Max() - m_pSignal->Min()) / 2);
        return;
    }
    if (m_sink != skSwitch)
        return;
    auto *sw = static_cast<TSwitch *>(m_target);
    if (selecting) {
        double min = m_pSignal->Min(), max = m_pSignal->Max();
        SignalRange::AdoptedRange(min, max);
        sw->SetSigMin(min);
        sw->SetSigMax(max);
    }
    sw->SetBinarySignal(bit);
    // An empty range would make the on and off values equal, so the switch then keeps those it
    // has.
    if ((bit || (!loading && selecting)) && sw->SigMax() > sw->SigMin()) {
        sw->SetOnValue(sw->SigMax());
        sw->SetOffValue(sw->SigMin());
    }
    const double v = m_pSignal->Value();
    // -1 stands for "no status", so a signal without a value leaves the switch where it is.
    const int status = std::isnan(v) ? -1 : sw->StatusFor(v);
    if (status >= 0 && (bit || (!loading && selecting))) {
        // The flag keeps SwitchChanged from writing this status back to the signal. The switch is
        // set here even with SignalFeedback off, when DoChangeValue would leave it alone.
        m_fValueChanging = true;
        sw->SetStatusInt(status);
        m_fValueChanging = false;
    }
}

// Range as shown beside a value edit: characters 65 to 90 give "#65..#90", an enumeration "0..3",
// and numbers have up to six significant digits, as in "0.1..6553.5". Types without a meaningful
// range give an empty text.
QString TControlData::RangeText(IVTSignal *signal)
{
    const double min = signal->Min(), max = signal->Max();
    switch (signal->DataType()) {
    case vtDataTypeBit:
        return QStringLiteral("0..1");
    case vtDataTypeChar:
        return QStringLiteral("#%1..#%2").arg(qint64(std::trunc(min))).arg(qint64(std::trunc(max)));
    case vtDataTypeSigned:
    case vtDataTypeUnsigned:
    case vtDataTypeFloat:
    case vtDataTypeDouble:
        return QStringLiteral("%1..%2").arg(min, 0, 'g', 6).arg(max, 0, 'g', 6);
    case vtDataTypeEnum:
        return QStringLiteral("%1..%2").arg(qint64(std::trunc(min))).arg(qint64(std::trunc(max)));
    default:
        return QString();
    }
}

void TControlData::ShowValueEditSignal()
{
    auto *edit = static_cast<TValueEdit *>(m_target);
    // Read before the choices are replaced, so that filling the list can't lose what the user
    // typed.
    const QString typed = edit->Value();
    QStringList names;
    // The enumeration counts from 1. For a signal without one the list stays empty, which also
    // removes the previous signal's choices.
    if (ComPtr<IVTEnum> values = m_pSignal->Enum())
        for (int i = 1, count = values->Count(); i <= count; ++i)
            names << values->GetString(i);
    edit->SetChoices(names);
    edit->SetSignalTexts(m_pSignal->Unit(), RangeText(m_pSignal.get()));
    // Shown at once, not at the next frame of a rate-limited panel.
    edit->SetValue(edit->SignalFeedback() ? m_pSignal->StringValue() : typed);
    edit->UpdateComboBoxText();
}

void TControlData::ClearValueEdit()
{
    auto *edit = static_cast<TValueEdit *>(m_target);
    edit->SetChoices({});
    edit->SetSignalTexts(QString(), QString());
}

// Puts the "no signal" texts back but spares the user's own. It has to run while the old signal is
// still bound: afterwards "Speed" from "Engine.Speed" would no longer be known as the signal's
// name and would stay as if typed.
void TControlData::OnClearSignal()
{
    if (!m_control)
        return;
    if (TSignalSettings *ss = Settings()) {
        ss->SetName2(QString());
        if (!IsUserCaption(ss->Name1(), NoSignal()))
            ss->SetName1(NoSignal());
    }
    QString text, unbound;
    if (FollowedText(text, unbound) && !IsUserCaption(text, unbound))
        SetFollowedText(unbound);
    if (m_sink == skValueEdit) {
        static_cast<TValueEdit *>(m_target)->SetBoundCaption(NoSignal());
        ClearValueEdit();
    }
}

// Called by OnChange once m_strSignalName holds the new name, hence the old one as a parameter.
// After "Engine.Speed" becomes "Engine.Rpm", a caption "Speed" turns into "Rpm" and any other
// stays. m_pSignal must be set, since a value edit reads its unit and range.
void TControlData::OnSignalRenamed(const QString &oldName)
{
    QString text, unbound;
    if (FollowedText(text, unbound) && text == LastPart(oldName))
        SetFollowedText(LastPart(m_strSignalName));
    if (m_sink != skValueEdit)
        return;
    auto *edit = static_cast<TValueEdit *>(m_target);
    edit->SetBoundCaption(LastPart(m_strSignalName));
    edit->SetSignalTexts(m_pSignal->Unit(), RangeText(m_pSignal.get()));
}

// Entry for the signal's own notifications. They are dropped while this object is writing, so an
// actor isn't moved by the echo of its own value, and while the panel isn't locked.
void TControlData::OnChangeValue(IVTSignal *pSignal)
{
    if (m_fPreventOnChangeValue || !pSignal || !m_panel->Locked())
        return;
    DoChangeValue(pSignal);
}

// Shows the signal's value in the way the instrument needs. A missing value (NaN) goes through to
// analog displays and trends, which have their own way of showing it; lamps, switches, actors and
// bitmaps skip it and keep their last state.
void TControlData::DoChangeValue(IVTSignal *signal)
{
    if (!m_control || !m_control->isEnabled())
        return;
    switch (m_sink) {
    case skAnalog:
        static_cast<TAnalogGControl *>(m_target)->SetValue(signal->Value());
        break;
    case skActor: {
        auto *actor = static_cast<TAnalogCControl *>(m_target);
        const double v = signal->Value();
        if (std::isnan(v) || !actor->SignalFeedback())
            break;
        // Setting the actor fires OnValueChanged; without the flag ActorChanged would send the
        // value just received back to the signal.
        m_fValueChanging = true;
        actor->SetValue(v);
        m_fValueChanging = false;
        break;
    }
    case skLED: {
        auto *led = static_cast<TLEDInstrument *>(m_target);
        const double v = signal->Value();
        if (!std::isnan(v))
            led->SetStatusInt(led->StatusFor(v));
        break;
    }
    case skSwitch: {
        auto *sw = static_cast<TSwitch *>(m_target);
        const double v = signal->Value();
        // No value and no feedback are both folded into -1, so the switch doesn't move.
        const int status = std::isnan(v) || !sw->SignalFeedback() ? -1 : sw->StatusFor(v);
        if (status < 0)
            break;
        m_fValueChanging = true;
        sw->SetStatusInt(status);
        m_fValueChanging = false;
        break;
    }
    case skBinary: {
        const double v = signal->Value();
        // Cut off, not rounded: 1.9 shows status 1.
        if (!std::isnan(v))
            static_cast<TBinGControl *>(m_target)->SetStatusInt(int(std::trunc(v)));
        break;
    }
    case skBitmapList: {
        const double v = signal->Value();
        if (!std::isnan(v))
            static_cast<TBitmapList *>(m_target)->ShowValue(v);
        break;
    }
    case skValueEdit: {
        auto *edit = static_cast<TValueEdit *>(m_target);
        // While the user is typing in the field, an incoming value must not overwrite the text.
        if (edit->SignalFeedback() && !(edit->ComboBox() && edit->ComboBox()->hasFocus()))
            edit->SetValue(signal->StringValue());
        break;
    }
    case skTrend:
        static_cast<TTrend *>(m_target)->SetValueCh1(signal->Value());
        break;
    case skLabel: {
        auto *label = static_cast<TPanelLabel *>(m_target);
        label->SetCaption(label->ValueText({int(signal->DataType()), signal->Value(), signal->StringValue(),
                                            signal->Unit()}));
        break;
    }
    case skNone:
        break;
    }
}

// The signal is going away. The instrument keeps its texts and last value; only the binding is
// dropped. The reference in self keeps this object alive should unregistering release the last
// other one.
void TControlData::OnRemove(IVTSignal *)
{
    ComPtr<IVTSignalCallback> self(static_cast<IVTSignalCallback *>(this));
    if (m_pSignal && m_registered)
        m_pSignal->UnregisterCallback(this);
    m_registered = false;
    m_pSignal = {};
    m_sendTarget.reset();
}

void TControlData::OnChange(IVTSignal *pSignal)
{
    if (!pSignal || !m_control || pSignal != m_pSignal.get())
        return;
    // Saved before it is overwritten, because captions are recognised by comparing them with the
    // old name.
    const QString oldName = m_strSignalName;
    m_strSignalName = pSignal->Name();
    InstrumentAccess::SetSignalName(m_control, m_strSignalName);
    if (TSignalSettings *ss = Settings()) {
        if (ss->Name1() == LastPart(oldName))
            ss->SetName1(LastPart(m_strSignalName));
        ss->SetName2(m_strSignalName);
        ss->SetValueUnit(pSignal->Unit());
    }
    OnSignalRenamed(oldName);
}

// Read as a Qt property, since not each kind of instrument has one; -1 means there is no such
// property.
int TControlData::Source() const
{
    const QVariant v = m_control ? m_control->property("Source") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

int TControlData::Destination() const
{
    const QVariant v = m_control ? m_control->property("Destination") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void TControlData::ActorChanged()
{
    if (m_fValueChanging || m_sink != skActor)
        return;
    WriteValue(static_cast<TAnalogCControl *>(m_target)->Value());
}

// Restoring a switch while the panel loads also changes its status, and that must not reach the
// signal.
void TControlData::SwitchChanged()
{
    if (m_fValueChanging || m_sink != skSwitch || m_panel->IsLoading())
        return;
    WriteValue(static_cast<TSwitch *>(m_target)->ValueToWrite());
}

// An empty text means that this push or release has nothing to send.
void TControlData::PushText(const QString &text)
{
    if (!text.isEmpty())
        WriteStringValue(text);
}

void TControlData::SetText(const QString &text)
{
    // The value edit shows what the signal makes of the text: no echo guard.
    if (m_pSignal)
        PutText(text);
}

// Expects m_pSignal to be set; its callers check that.
void TControlData::PutText(const QString &text)
{
    if (m_fJ1939Signal)
        m_pSignal->SetStringValue(text, Source(), Destination());
    else
        m_pSignal->setStringValue(text);
}

// Sends a number from an actor or switch. Raw signals take no number and are left out; string
// signals get it as text.
void TControlData::WriteValue(double x)
{
    if (!m_pSignal || m_pSignal->DataType() == vtDataTypeRaw)
        return;
    m_fPreventOnChangeValue = true;
    // Clears the flag on each way out, an exception included; if it stayed set, the instrument
    // would ignore its signal from then on.
    struct TClear { bool &flag; ~TClear() { flag = false; } } clear {m_fPreventOnChangeValue};
    if (m_pSignal->DataType() == vtDataTypeString)
        PutText(QString::number(x));
    else if (m_fJ1939Signal)
        m_pSignal->SetValue(x, Source(), Destination());
    else
        m_pSignal->setValue(x);
}

void TControlData::WriteStringValue(const QString &text)
{
    if (!m_pSignal)
        return;
    m_fPreventOnChangeValue = true;
    struct TClear { bool &flag; ~TClear() { flag = false; } } clear {m_fPreventOnChangeValue};
    PutText(text);
}

// Period in which the signal is sent: that of a matching transmit message if there is one, else
// that of the signal's own message, and 0 if it belongs to none.
int TControlData::SignalCycleTime() const
{
    if (!m_pSignal || !m_sendTarget || !m_sendTarget->HasMessage())
        return 0;
    IVTConnections *connections = m_panel->Connections();
    ComPtr<IVTTransmitMessages> list = connections ? connections->TransmitMessages() : ComPtr<IVTTransmitMessages>();
    if (ComPtr<IVTTransmitMessage> m = m_sendTarget->FindTransmitMessage(list.get(), Source(), Destination()))
        return m->SendPeriod();
    return m_sendTarget->Mux()->SendPeriod();
}

// An actor here is whatever declares both properties in its class. Properties added at run time
// are not found by indexOfProperty and don't count.
bool TControlData::IsActor() const
{
    return m_control && m_control->metaObject()->indexOfProperty("CycleTime") >= 0
           && m_control->metaObject()->indexOfProperty("IsPaused") >= 0;
}

IVTMultiplexer *TControlData::Mux() const { return m_sendTarget ? m_sendTarget->Mux() : nullptr; }

// Brings the periodic messages on each connection in line with the control. First it settles the
// period, the pause state and whether the signal's own cycle time is used, then it updates or
// creates the messages, and at last it writes the result back to the control if the signal or that
// choice changed.
void TControlData::CheckPeriodicSending(int types)
{
    if (m_fChecking || !m_sendTarget || !m_sendTarget->HasMessage() || !m_sendTarget->IsSendable() || !IsActor())
        return;
    IVTConnections *connections = m_panel->Connections();
    ComPtr<IVTTransmitMessages> list = connections ? connections->TransmitMessages() : ComPtr<IVTTransmitMessages>();
    if (!list)
        return;
    IVTMultiplexer *mux = m_sendTarget->Mux();
    const bool selected = types & cptSelectedSignal;
    const bool shared = selected || m_panel->SelectingSignal();
    const bool run = m_panel->Locked();
    int c = m_control->property("CycleTime").toInt();
    bool p = m_control->property("IsPaused").toBool();
    const QVariant useProperty = m_control->property("UseSignalCycleTime");
    // An instrument without the property uses the signal's cycle time when its own is 0.
    bool u = useProperty.isValid() ? useProperty.toBool() : c == 0;
    if (u) {
        c = mux->SendPeriod();
        if (selected || (types & cptUseSignalCycleTime))
            p = mux->IsPaused();
    }
    // connections can't be null here: without it there would be no list either.
    const int count = connections->Count();
    // The panel is asked first. If it returns false, the first connection that already sends the
    // signal periodically sets the period, so choosing a signal doesn't change a running rate.
    if (shared && !m_panel->GetControlSendParameter(this, mux, c, p, u)) {
        for (int i = 1; i <= count; ++i) {
            ComPtr<IVTConnection> conn = connections->Item(Variant(int32_t(i)));
            const TSendTarget::TAddress a = m_sendTarget->Address(conn.get(), Source(), Destination());
            if (ComPtr<IVTTransmitMessage> m = m_sendTarget->FindPeriodicMessage(list.get(), conn.get(), a)) {
                c = m->SendPeriod();
                p = false;
                break;
            }
        }
    }
    for (int i = 1; i <= count; ++i) {
        ComPtr<IVTConnection> conn = connections->Item(Variant(int32_t(i)));
        const TSendTarget::TAddress a = m_sendTarget->Address(conn.get(), Source(), Destination());
        ComPtr<IVTTransmitMessage> m = m_sendTarget->FindPeriodicMessage(list.get(), conn.get(), a);
        // Someone else's message that already sends the signal stops, so the
        // panel's own takes over.
        if (m && m->Creator() != QLatin1String(TSendTarget::PanelCreator) && !p) {
            m->setIsPaused(true);
            m = {};
        }
        if (!m)
            m = m_sendTarget->FindPanelMessage(list.get(), conn.get(), a);
        if (m) {
            m->setSendPeriod(c);
            // A stopped panel pauses its messages instead of removing them, and the next run finds
            // them again.
            m->setIsPaused(run ? p : true);
        } else if (a.CanSend && c > 0 && !p && run) {
            ComPtr<IVTTransmitMessage> made = a.J1939 ? mux->SendEx(conn->Bus(), a.Source, a.Destination, Variant(int32_t(1)), Variant(int32_t(c)))
                                                      : mux->Send(conn->Bus(), Variant(int32_t(1)), Variant(int32_t(c)));
            if (made) {
                // The creator mark is how the comparison above tells the panel's messages from
                // others.
                made->setCreator(QString::fromLatin1(TSendTarget::PanelCreator));
                made->setIsPaused(false);
            }
        }
    }
    if (selected || (types & cptUseSignalCycleTime)) {
        // Setting the properties below can lead back into this method; the flag makes such a call
        // return at the top.
        m_fChecking = true;
        struct TClear { bool &flag; ~TClear() { flag = false; } } clear {m_fChecking};
        // Setting a property the class doesn't declare would add a dynamic one to the widget.
        if (useProperty.isValid())
            m_control->setProperty("UseSignalCycleTime", u);
        m_control->setProperty("CycleTime", c);
        m_control->setProperty("IsPaused", p);
        m_panel->RefreshPropertyValues();
    }
}

// Null for instruments without an analog range, so callers have to check. For a trend these are
// the settings of its first channel.
TSignalSettings *TControlData::Settings() const
{
    if (m_sink == skAnalog)
        return &static_cast<TAnalogGControl *>(m_target)->SignalSettings;
    if (m_sink == skActor)
        return &static_cast<TAnalogCControl *>(m_target)->SignalSettings;
    if (m_sink == skTrend)
        return &static_cast<TTrend *>(m_target)->SettingsCh1;
    return nullptr;
}

// An instrument without the property gives an empty variant, which ends as null.
TScaleSettings *TControlData::Scale() const
{
    const QVariant v = m_control ? m_control->property("ScaleSettings") : QVariant();
    return qobject_cast<TScaleSettings *>(v.value<QObject *>());
}

// Takes over the signal's range, in an order that matters: limits first, then the number format,
// which is fitted to them, then the scale, which may move the upper limit again.
void TControlData::AdoptRange()
{
    TSignalSettings *ss = Settings();
    if (!ss || !m_pSignal)
        return;
    double min = m_pSignal->Min(), max = m_pSignal->Max();
    SignalRange::AdoptedRange(min, max);
    // Written this way round so that a NaN limit is refused as well as an empty range.
    if (!(max > min))
        return;
    ss->SetValueFrom(min);
    ss->SetValueTo(max);
    UpdateValueFormat(true);
    SetScaleSteps(ss->ValueFrom(), ss->ValueTo());
    // A value outside the new range shows at its nearest limit.
    const double from = ss->ValueFrom(), to = ss->ValueTo();
    if (m_sink == skTrend)
        return;
    if (m_sink == skAnalog) {
        auto *a = static_cast<TAnalogGControl *>(m_target);
        a->SetValue(std::clamp(a->Value(), from, to));
        a->ResetMinMax();
    } else {
        auto *c = static_cast<TAnalogCControl *>(m_target);
        // Moving the actor into its new range is not a user action and must not write to the
        // signal.
        m_fValueChanging = true;
        c->SetValue(std::clamp(c->Value(), from, to));
        m_fValueChanging = false;
        // Comes last, since the change steps are worked out from the scale's steps.
        SetActorChangeSteps(c);
    }
}

// Picks the divisions that suit the shape of the instrument; kinds not listed keep their scale.
void TControlData::SetScaleSteps(double from, double to)
{
    TScaleSettings *scale = Scale();
    if (!scale)
        return;
    using namespace GaugeTypes;
    const TControlType kind = InstrumentAccess::Kind(m_control);
    int first = 0;
    // These tests rely on the order of the control types, so a new type placed between them falls
    // under the same rule. An upper limit of 2 starts with 2 steps, one of 100 with 3.
    if ((kind >= ctVMeter && kind <= ct180Meter) || (kind >= ctDial && kind <= ctHSlider))
        first = to > 3 ? 3 : int(to);
    else if (kind == ct270Meter || kind == ct360Meter)
        first = to > 4 ? 5 : int(to);
    else
        return;
    const SignalRange::TSteps steps = SignalRange::ScaleSteps(from, to, first);
    scale->SetSteps(steps.Steps);
    if (m_sink == skAnalog) {
        // Only displays have their limit moved to the end of the last step. An actor keeps the
        // signal's limit, so it can't be dragged beyond it.
        Settings()->SetValueTo(steps.To);
        scale->SetSubSteps(to == 1 ? 10 : to == 2 ? 5 : 2);
    } else if (kind == ctDial) {
        scale->SetSubSteps(to == 1 ? 5 : 2);
    }
}

// Fits the number format to the range. On first adoption the decimals come from the signal, or
// from the panel if the signal reports a negative count; later calls keep the decimals already in
// the format.
void TControlData::UpdateValueFormat(bool initial)
{
    TSignalSettings *ss = Settings();
    if (!ss || !m_pSignal)
        return;
    int decimals = SignalRange::Decimals(ss->ValueFormat());
    if (initial) {
        decimals = m_pSignal->DecimalPlaces();
        if (decimals < 0)
            decimals = m_panel->DecimalPlaces();
    }
    ss->SetValueFormat(SignalRange::ValueFormat(decimals, ss->ValueFrom(), ss->ValueTo()));
    TScaleSettings *scale = Scale();
    // On a span below 5, such as 0 to 2, steps can fall between whole numbers and need a decimal;
    // a scale format that already has a point stays as it is.
    if (initial && scale && ss->ValueTo() - ss->ValueFrom() < 5 && !scale->ValueFormat().contains(QLatin1Char('.')))
        scale->SetValueFormat(QStringLiteral("##0.0"));
}
