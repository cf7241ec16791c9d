/*
 * Declares a widget that shows one picture and, when bound to a signal, sends one value on press
 * and another on release. The picture, the size mode and the two texts are the state. Several
 * properties marked STORED false are second names or forms of stored ones, such as FileName, which
 * uses the same accessors as ImageFile. Presses and releases leave through the two Qt signals,
 * while the sending settings call back through the privately inherited owner interface. A loading
 * flag in the shared control state is raised by BeginLoading and is what the sending settings see
 * as ActorLoading.
 */
#pragma once

#include "addins/gaugepanel/controls/ActorSending.h"
#include "addins/gaugepanel/controls/PanelPersistent.h"
#include "addins/gaugepanel/controls/PanelPicture.h"

#include <QWidget>

// One picture from a file, placed by a size mode. Bound to a signal it is
// also an actor: a left press writes its push value and the release its
// release value (the binding listens to OnPush and OnRelease).
class TPictureBox : public QWidget, private TActorSettings::IOwner, public TActorSending
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_PictureBox")
    Q_PROPERTY(QString FileName READ ImageFile WRITE SetImageFile STORED false)
    Q_PROPERTY(bool AutoSize READ OldAutoSize WRITE SetOldAutoSize STORED false)
    Q_PROPERTY(bool Center READ OldCenter WRITE SetOldCenter STORED false)
    Q_PROPERTY(bool Stretch READ OldStretch WRITE SetOldStretch STORED false)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QString ImageFile READ ImageFile WRITE SetImageFile)
    Q_PROPERTY(TSizeMode SizeMode READ SizeMode WRITE SetSizeMode)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QByteArray Picture READ PictureData WRITE SetPictureData)
    Q_PROPERTY(QString SignalName READ SignalName WRITE SetSignalName)
    Q_PROPERTY(double DownValue READ DownValue WRITE SetDownValue STORED false)
    Q_PROPERTY(QString PushValue READ PushValue WRITE SetPushValue)
    Q_PROPERTY(bool HasDownValue READ HasPushValue WRITE IgnoreBool STORED false)
    Q_PROPERTY(double UpValue READ UpValue WRITE SetUpValue STORED false)
    Q_PROPERTY(QString ReleaseValue READ ReleaseValue WRITE SetReleaseValue)
    Q_PROPERTY(bool HasUpValue READ HasReleaseValue WRITE IgnoreBool STORED false)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE SetUseSignalCycleTime)
    Q_PROPERTY(int CycleTime READ CycleTime WRITE SetCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE SetIsPaused)
    Q_PROPERTY(QString SourceStr READ SourceStr WRITE SetSourceStr STORED false)
    Q_PROPERTY(QString DestinationStr READ DestinationStr WRITE SetDestinationStr STORED false)
    Q_PROPERTY(int Source READ Source WRITE SetSource)
    Q_PROPERTY(int Destination READ Destination WRITE SetDestination)
    Q_CLASSINFO("default:Enabled", "True")
    Q_CLASSINFO("default:SizeMode", "vtSizeModeNormal")
    Q_CLASSINFO("default:Transparent", "False")
    Q_CLASSINFO("stored:Picture", "HasPicture")
    Q_CLASSINFO("stored:Source", "IsSourceStored")
    Q_CLASSINFO("stored:Destination", "IsDestinationStored")
public:
    // The default:SizeMode class info names an enumerator as text, so renaming vtSizeModeNormal
    // here needs the same change there.
    enum TSizeMode { vtSizeModeNormal, vtSizeModeStretchImage, vtSizeModeAutoSize, vtSizeModeCenterImage };
    Q_ENUM(TSizeMode)

    explicit TPictureBox(QWidget *parent = nullptr);


    QString ImageFile() const { return m_imageFile; }
    // Loads the picture; a missing file or one that does not decode clears it.
    void SetImageFile(const QString &fileName);
    TSizeMode SizeMode() const { return m_sizeMode; }
    void SetSizeMode(TSizeMode mode);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    // The reference points into this box, so it must not be kept longer than the box lives.
    const TPanelPicture &Picture() const { return m_picture; }
    // Sets the size to the picture's.
    void FitToImage();
    // Where a picture of `picture` goes in a control of `control` (an
    // auto-sized box takes the picture's size).
    static QRect Placement(TSizeMode mode, QSize control, QSize picture);

    QString SignalName() const { return m_signalName; }
    // Only stores the name; nothing is emitted or repainted here.
    void SetSignalName(const QString &name) { m_signalName = name; }
    QString PushValue() const { return m_pushValue; }
    void SetPushValue(const QString &v) { m_pushValue = v; }
    QString ReleaseValue() const { return m_releaseValue; }
    void SetReleaseValue(const QString &v) { m_releaseValue = v; }
    // Empty text is the mark for "no push value". The text "0" is not empty, so a push value of
    // zero still counts as present.
    bool HasPushValue() const { return !m_pushValue.isEmpty(); }
    bool HasReleaseValue() const { return !m_releaseValue.isEmpty(); }
    // The class has no double field behind this property; the push value is held as text in
    // m_pushValue, and PushValue is the form that gets stored.
    double DownValue() const;
    void SetDownValue(double v);
    double UpValue() const;
    void SetUpValue(double v);
    // Script puts from any thread, applied on the main thread.
    void PutPushValue(const QString &v);
    void PutReleaseValue(const QString &v);
    // The picture box takes no feedback: reads false, a put is ignored.
    bool SignalFeedback() const { return false; }

    // The "stored:Source" class info refers to this method by its name as text, so it has to stay
    // invokable and keep that name. Zero counts as a real source and is stored; a negative number
    // such as -1 is not.
    Q_INVOKABLE bool IsSourceStored() const { return Source() >= 0; }
    Q_INVOKABLE bool IsDestinationStored() const { return Destination() >= 0; }
    // Named by "stored:Picture", so a box without a picture has no Picture entry to store.
    Q_INVOKABLE bool HasPicture() const { return !m_picture.IsNull(); }

    bool Designing() const { return m_state.Designing; }
    void SetDesignMode(bool designing);
    // Raises the flag and does nothing else; ActorLoading passes it on to the sending settings
    // until it is cleared.
    Q_INVOKABLE void BeginLoading() { m_state.Loading = true; }
    Q_INVOKABLE void Loaded();
    bool PictureBroken() const { return m_pictureBroken; }

    void Paint(QPainter &painter);

signals:
    // Carries the value as text, the same form in which m_pushValue holds it.
    void OnPush(const QString &value);
    void OnRelease(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A subclass changes the cycle time by overriding this one; ActorSignalCycleTime forwards to
    // it, so the private owner interface need not be touched.
    virtual int SignalCycleTime() const;
    // Does nothing by default; it is a hook for subclasses that need to know about changes in the
    // sending settings.
    virtual void SendingChanged(TActorSettings::TChanged /*what*/) {}

private:
    // The three old flags have fields of their own, apart from m_sizeMode. Their setters only
    // record the value: setting Stretch to true leaves SizeMode as it was and triggers no repaint
    // by itself.
    bool OldAutoSize() const { return m_oldAutoSize; }
    void SetOldAutoSize(bool on) { m_oldAutoSize = on; }
    bool OldCenter() const { return m_oldCenter; }
    void SetOldCenter(bool on) { m_oldCenter = on; }
    bool OldStretch() const { return m_oldStretch; }
    void SetOldStretch(bool on) { m_oldStretch = on; }
    // Gives HasDownValue and HasUpValue a writer that accepts a value and drops it. What they read
    // follows from whether the texts are empty, so a written flag can never contradict them.
    void IgnoreBool(bool) {}
    // The Picture property carries the bytes that TPanelPicture keeps for storing.
    QByteArray PictureData() const { return m_picture.Stored(); }
    void SetPictureData(const QByteArray &data);
    // The word class in the return type declares TPanelHost on the spot, so this header needs no
    // include for it.
    class TPanelHost *Host() const;
    void ApplyAutoSize();
    // These overrides are private, and the owner interface is a private base too, so outside code
    // cannot call them through a TPictureBox.
    bool ActorLoading() const override { return m_state.Loading; }
    int ActorSignalCycleTime() const override { return SignalCycleTime(); }
    void ActorChanged(TActorSettings::TChanged what) override;
    void ActorRefresh() override;

    TControlState m_state;
    QString m_imageFile, m_signalName, m_pushValue, m_releaseValue;
    TSizeMode m_sizeMode = vtSizeModeNormal;
    bool m_transparent = false;
    bool m_oldAutoSize = false, m_oldCenter = false, m_oldStretch = false;
    TPanelPicture m_picture;
    bool m_pictureBroken = false;
};
