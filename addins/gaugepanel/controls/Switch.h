/*
 * Provides a two-position switch base that holds the state, signal values and painting frame, and
 * two concrete switches that add their own texts, colours and drawing. The setters of the derived
 * classes run through SetField, which ends in ParamChange when a value differs, while the signal
 * settings are stored without a repaint. Painting reaches the derived classes through the pure
 * virtual DrawSwitch, which gets the drawn position and the orientation as arguments. The private
 * actor interface asks the switch for its loading state and its signal's cycle time. SigIsPaused
 * and SigPeriod are second names for IsPaused and CycleTime, marked STORED false.
 */
#pragma once

#include "addins/gaugepanel/controls/ActorSending.h"
#include "addins/gaugepanel/controls/BinGControl.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/PaintCache.h"

// The common part of the toggle and the rocker switch: orientation, the
// button colours, the values written in the two positions, the actor
// settings of cyclic sending and J1939 addressing, the click rule (only a
// press in the half away from the drawn position flips) and the frame.
class TSwitch : public TBinGControl, private TActorSettings::IOwner, public TActorSending
{
    Q_OBJECT
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_PROPERTY(quint32 BtnColorHighlight READ BtnColorHighlight WRITE SetBtnColorHighlight)
    Q_PROPERTY(quint32 BtnColorShadow READ BtnColorShadow WRITE SetBtnColorShadow)
    Q_PROPERTY(quint32 BtnColorFace READ BtnColorFace WRITE SetBtnColorFace)
    Q_PROPERTY(int BtnBevelWidth READ BtnBevelWidth WRITE SetBtnBevelWidth)
    Q_PROPERTY(TBtnOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(TMode Mode READ Mode WRITE SetMode)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(int StatusInt READ StatusInt WRITE SetStatusInt)
    Q_PROPERTY(int StatusBit READ StatusBit WRITE SetStatusBit)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(double OffValue READ OffValue WRITE SetOffValue)
    Q_PROPERTY(double OnValue READ OnValue WRITE SetOnValue)
    Q_PROPERTY(double SigMin READ SigMin WRITE SetSigMin)
    Q_PROPERTY(double SigMax READ SigMax WRITE SetSigMax)
    Q_PROPERTY(QString SigUnit READ SigUnit WRITE SetSigUnit)
    Q_PROPERTY(bool BinarySignal READ BinarySignal WRITE SetBinarySignal)
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE SetSignalFeedback)
    Q_PROPERTY(bool SigIsPaused READ IsPaused WRITE SetIsPaused STORED false)
    Q_PROPERTY(int SigPeriod READ CycleTime WRITE SetCycleTime STORED false)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE SetUseSignalCycleTime)
    Q_PROPERTY(int CycleTime READ CycleTime WRITE SetCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE SetIsPaused)
    Q_PROPERTY(QString SourceStr READ SourceStr WRITE SetSourceStr STORED false)
    Q_PROPERTY(QString DestinationStr READ DestinationStr WRITE SetDestinationStr STORED false)
    Q_PROPERTY(int Source READ Source WRITE SetSource)
    Q_PROPERTY(int Destination READ Destination WRITE SetDestination)
    Q_CLASSINFO("kind:BtnColorHighlight", "colour")
    Q_CLASSINFO("kind:BtnColorShadow", "colour")
    Q_CLASSINFO("kind:BtnColorFace", "colour")
    Q_CLASSINFO("default:SignalFeedback", "True")
    Q_CLASSINFO("stored:Source", "IsSourceStored")
    Q_CLASSINFO("stored:Destination", "IsDestinationStored")
public:
    // The numbers matter: 0 and 1 are the values PutOrientation accepts as a plain int, so
    // reordering the members changes what such a caller gets.
    enum TBtnOrientation { boHorizontal, boVertical };
    Q_ENUM(TBtnOrientation)
    using TChanged = TActorSettings::TChanged;

    // Bevel and font keep a pointer to m_state, which belongs to a base class and is therefore
    // constructed before them and destroyed after them.
    TControlBevel BevelOuter{QStringLiteral("BevelOuter"), &m_state};
    TGaugeFont Font{QStringLiteral("Arial"), 8, 0, QStringLiteral("Font"), &m_state};

    TColor BtnColorHighlight() const { return m_btnHighlight; }
    // Putting the colour already set does nothing, because SetField compares first; a caller may
    // write it repeatedly without causing repaints.
    void SetBtnColorHighlight(TColor c) { SetField(m_btnHighlight, c); }
    TColor BtnColorShadow() const { return m_btnShadow; }
    void SetBtnColorShadow(TColor c) { SetField(m_btnShadow, c); }
    TColor BtnColorFace() const { return m_btnFace; }
    void SetBtnColorFace(TColor c) { SetField(m_btnFace, c); }
    int BtnBevelWidth() const { return m_btnBevelWidth; }
    // Negative widths are ignored.
    void SetBtnBevelWidth(int w);
    TBtnOrientation Orientation() const { return m_orientation; }
    // Turns the switch: the long side follows the orientation.
    void SetOrientation(TBtnOrientation o);
    // The automation put: values above 1 (and negative ones) are ignored.
    void PutOrientation(int o);
    bool Vertical() const { return m_orientation == boVertical; }
    // The accessors live here, but the Qt property is declared in the toggle and in the rocker
    // separately; a further switch class has to declare it itself to expose it.
    bool SwapGraphic() const { return m_swapGraphic; }
    void SetSwapGraphic(bool on);

    // The setters from here to SetSignalFeedback assign directly and do not call ParamChange, so a
    // new value is used the next time something reads it and does not redraw the switch.
    double OnValue() const { return m_onValue; }
    void SetOnValue(double v) { m_onValue = v; }
    double OffValue() const { return m_offValue; }
    void SetOffValue(double v) { m_offValue = v; }
    double SigMin() const { return m_sigMin; }
    void SetSigMin(double v) { m_sigMin = v; }
    double SigMax() const { return m_sigMax; }
    void SetSigMax(double v) { m_sigMax = v; }
    QString SigUnit() const { return m_sigUnit; }
    void SetSigUnit(const QString &v) { m_sigUnit = v; }
    bool BinarySignal() const { return m_binarySignal; }
    void SetBinarySignal(bool on) { m_binarySignal = on; }
    bool SignalFeedback() const { return m_signalFeedback; }
    void SetSignalFeedback(bool on) { m_signalFeedback = on; }

    // The value a status gives the signal, and the status a fed-back value
    // gives (-1: the switch stays as it is).
    double ValueToWrite() const;
    int StatusFor(double value) const;

    // The class info "stored:Source" names this method as text, so the two must be renamed
    // together. Address 0 counts as stored; a negative one means that none is set.
    // IsDestinationStored follows the same rule.
    Q_INVOKABLE bool IsSourceStored() const { return Source() >= 0; }
    Q_INVOKABLE bool IsDestinationStored() const { return Destination() >= 0; }

    // The drawn position: Checked, turned over by SwapGraphic (the upper
    // or left half when true).
    bool DrawnUpperLeft() const { return Checked() != m_swapGraphic; }
    // The area inside the frame as the last paint found it.
    AbMath::TRectEdges SwitchRect() const { return m_rSwitch; }

    // Adds nothing to the inherited call except Q_INVOKABLE, which makes it reachable by name
    // through the meta-object, like Loaded below.
    Q_INVOKABLE void BeginLoading() { TBinGControl::BeginLoading(); }
    Q_INVOKABLE void Loaded() override;
    void ParamChange(QObject *sender) override;
    void Paint(QPainter &painter);
    const TPaintCache &Cache() const { return m_cache; }

protected:
    // Protected, because the class is abstract: a switch is created through a derived class that
    // supplies DrawSwitch and its own starting size.
    TSwitch(QSize size, QWidget *parent);
    virtual void DrawSwitch(TAbCanvas &canvas, const AbMath::TRectEdges &r, bool upperLeft, bool vertical) = 0;
    // The bound signal's cycle time (0 without a binding) and the panel's
    // reaction to changed sending settings.
    virtual int SignalCycleTime() const;
    // Empty rather than pure, so a switch used without a panel need not react to changed sending
    // settings.
    virtual void SendingChanged(TChanged /*what*/) {}
    void StatusChanged() override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The field is assigned before ParamChange runs, so whatever that call reads is already the
    // new value. T is deduced from both arguments, so the field and the value must have exactly
    // the same type or the call does not compile.
    template<typename T> void SetField(T &field, T v)
    {
        if (field != v)
            field = v, ParamChange(this);
    }

private:
    // The property getter has to be const yet return a plain QObject pointer, hence the cast. The
    // object is a member of the switch, so a caller may change it but must not delete it or keep
    // the pointer beyond the switch's life. FontObject works the same way.
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    bool ActorLoading() const override { return m_state.Loading; }
    // TActorSettings::IOwner is a private base, so this forwards to the protected virtual
    // SignalCycleTime, which is the one for derived classes to override.
    int ActorSignalCycleTime() const override { return SignalCycleTime(); }
    void ActorChanged(TChanged what) override;
    void ActorRefresh() override;
    void PaintPicture(QPainter &painter);

    TBtnOrientation m_orientation = boVertical;
    // DrawnUpperLeft compares this with Checked. When false, a checked switch is drawn in the
    // upper or left half; when true, checked gives true != true, which is false, so it is drawn in
    // the lower or right half.
    bool m_swapGraphic = false;
    TColor m_btnShadow, m_btnHighlight, m_btnFace;
    int m_btnBevelWidth = 2;
    bool m_binarySignal = false;
    // A new switch writes 1 and 0 in its two positions. Both limits start at 0, which is an empty
    // range until they are set.
    double m_onValue = 1, m_offValue = 0, m_sigMin = 0, m_sigMax = 0;
    QString m_sigUnit;
    bool m_signalFeedback = true;
    AbMath::TRectEdges m_rSwitch;
    // The whole picture, kept per settings, position and state.
    TPaintCache m_cache;
    std::uint64_t m_generation = 0;
};

// A switch with one text and one track colour per position. Its four setters share SetField, so a
// changed text or colour reports itself through ParamChange and an equal one is dropped.
class TToggleSwitch : public TSwitch
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_ToggleSwitch")
    Q_PROPERTY(bool SwapGraphic READ SwapGraphic WRITE SetSwapGraphic)
    Q_PROPERTY(QString TextOff READ TextOff WRITE SetTextOff)
    Q_PROPERTY(QString TextOn READ TextOn WRITE SetTextOn)
    Q_PROPERTY(quint32 ColorOn READ ColorOn WRITE SetColorOn)
    Q_PROPERTY(quint32 ColorOff READ ColorOff WRITE SetColorOff)
    Q_CLASSINFO("kind:ColorOn", "colour")
    Q_CLASSINFO("kind:ColorOff", "colour")
public:
    explicit TToggleSwitch(QWidget *parent = nullptr);

    QString TextOff() const { return m_textOff; }
    void SetTextOff(const QString &t) { SetField(m_textOff, t); }
    QString TextOn() const { return m_textOn; }
    void SetTextOn(const QString &t) { SetField(m_textOn, t); }
    TColor ColorOn() const { return m_colorOn; }
    void SetColorOn(TColor c) { SetField(m_colorOn, c); }
    TColor ColorOff() const { return m_colorOff; }
    void SetColorOff(TColor c) { SetField(m_colorOff, c); }

    // The track's colour as drawn.
    TColor TrackColor() const;

protected:
    // Called with the position already resolved: upperLeft has SwapGraphic worked in, so it must
    // not be applied a second time here.
    void DrawSwitch(TAbCanvas &canvas, const AbMath::TRectEdges &r, bool upperLeft, bool vertical) override;

private:
    QString m_textOff, m_textOn;
    TColor m_colorOn, m_colorOff;
};

// A switch with a caption and a lamp window. Two of its setters limit their value before SetField
// compares it, so an out-of-range put that ends at the current value causes no change.
class TRockerSwitch : public TSwitch
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_RockerSwitch")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int TextX READ TextX WRITE SetTextX)
    Q_PROPERTY(int TextY READ TextY WRITE SetTextY)
    Q_PROPERTY(bool SwapGraphic READ SwapGraphic WRITE SetSwapGraphic)
    Q_PROPERTY(int LEDHeight READ LEDHeight WRITE SetLEDHeight)
    Q_PROPERTY(quint32 BtnColorFaceHi READ BtnColorFaceHi WRITE SetBtnColorFaceHi)
    Q_PROPERTY(quint32 BtnColorFaceSh READ BtnColorFaceSh WRITE SetBtnColorFaceSh)
    Q_PROPERTY(int BtnBevel2Width READ BtnBevel2Width WRITE SetBtnBevel2Width)
    Q_PROPERTY(quint32 LEDColorOn READ LEDColorOn WRITE SetLEDColorOn)
    Q_PROPERTY(quint32 LEDColorOff READ LEDColorOff WRITE SetLEDColorOff)
    Q_CLASSINFO("kind:BtnColorFaceHi", "colour")
    Q_CLASSINFO("kind:BtnColorFaceSh", "colour")
    Q_CLASSINFO("kind:LEDColorOn", "colour")
    Q_CLASSINFO("kind:LEDColorOff", "colour")
public:
    explicit TRockerSwitch(QWidget *parent = nullptr);

    QString Text() const { return m_text; }
    void SetText(const QString &t) { SetField(m_text, t); }
    int TextX() const { return m_textX; }
    // Not limited: negative offsets are stored as given, as they are by SetTextY.
    void SetTextX(int v) { SetField(m_textX, v); }
    int TextY() const { return m_textY; }
    void SetTextY(int v) { SetField(m_textY, v); }
    int LEDHeight() const { return m_ledHeight; }
    // At least 3.
    void SetLEDHeight(int v) { SetField(m_ledHeight, std::max(v, 3)); }
    TColor BtnColorFaceHi() const { return m_faceHi; }
    void SetBtnColorFaceHi(TColor c) { SetField(m_faceHi, c); }
    TColor BtnColorFaceSh() const { return m_faceSh; }
    void SetBtnColorFaceSh(TColor c) { SetField(m_faceSh, c); }
    int BtnBevel2Width() const { return m_bevel2Width; }
    // A negative width becomes 0 here, unlike in SetBtnBevelWidth, which keeps the old one. From
    // the default 3, a put of -5 gives 0.
    void SetBtnBevel2Width(int v) { SetField(m_bevel2Width, std::max(v, 0)); }
    TColor LEDColorOn() const { return m_ledOn; }
    void SetLEDColorOn(TColor c) { SetField(m_ledOn, c); }
    TColor LEDColorOff() const { return m_ledOff; }
    void SetLEDColorOff(TColor c) { SetField(m_ledOff, c); }

    // The lamp window as the last paint placed it (switch coordinates).
    AbMath::TRectEdges LampRect() const { return m_lamp; }
    TColor LampColor() const;

protected:
    void DrawSwitch(TAbCanvas &canvas, const AbMath::TRectEdges &r, bool upperLeft, bool vertical) override;

private:
    QString m_text;
    int m_textX = 0, m_textY = 0;
    // The setter raises small values to 3. From 8, a put of 1 stores 3 and reports a change; a
    // following put of 2 is raised to 3 as well, equals the field and does nothing.
    int m_ledHeight = 8;
    TColor m_faceHi, m_faceSh;
    int m_bevel2Width = 3;
    TColor m_ledOn, m_ledOff;
    // Filled in by painting, so until the first paint LampRect returns a default-constructed
    // rectangle.
    AbMath::TRectEdges m_lamp;
};
